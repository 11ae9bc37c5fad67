/*
 * Shows the week cards, each with two texts, a button and a group of reward slots, and claims
 * their rewards. Entering hides these parts and asks for the cards; the answer fills the page and
 * is kept in rewardList_ and weekCardType_. A press then decides by weekCardType_, and a tap on a
 * slot looks into rewardList_. Cards are told apart by their place in the server's list and not by
 * an id, so place, button number and slot range have to agree.
 */
#include "events/sales/WeekCard.h"

#include "OP_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = WeekCard_pb;
}  // namespace

// Keeps the end of the name, at most the given number of bytes, without cutting a UTF-8 character.
// With five three-byte characters and a limit of 10, the cut falls on byte 5, inside the second
// character, and moves on to 6; three characters, 9 bytes, come back.
std::string nameTail(const std::string& name, std::size_t bytes) {
  if (name.size() <= bytes) return name;
  std::size_t at = name.size() - bytes;
  // A continuation byte is 10xxxxxx: step to the start of the next character.
  while (at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) ++at;
  return name.substr(at);
}

WeekCard::WeekCard(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.numbered("onMonthCarBuy", 1, kCards, [this](int n) { press(n); })
      .numbered("onGoodsBtn", 1, kCards * kSlotsPerCard, [this](int slot) { showGiftDescription(slot); });
  fl::pages::defineCreationHook(layer_, answers_, "OnCreate_WeekCard", guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle WeekCard::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("WeekCar.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); });
}

void WeekCard::onEnter(host::PageContainer& c) {
  layer_.log("WeekCard.onenter ");
  // Prompts, texts and slots stay hidden until the answer fills them, so the page shows no
  // placeholder content while it waits.
  for (int k = 1; k <= 3; ++k) fl::pages::setVisible(layer_, c, "mWeekCarPrompt" + std::to_string(k), false);
  for (int k = 1; k <= 2 * kCards; ++k) fl::pages::setVisible(layer_, c, "mWeekCarTex" + std::to_string(k), false);
  for (int s = 1; s <= kCards * kSlotsPerCard; ++s)
    for (const char* part : {"mGoodsPic", "mGoodsNum", "mGoodsBtn", "mGoodsNumBG"})
      fl::pages::setVisible(layer_, c, part + std::to_string(s), false);
  pb::OPWeekCardInfo m;
  m.set_adventureid(kAdventureId);
  m.set_bneedupdate(1);
  m.set_version(1);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_WEEK_CARD_INFO_S, OP_pb::OPCODE_WEEK_CARD_INFO_C, m, true);
}

// A list shorter than kCards leaves the remaining states untouched; records past kCards are
// skipped, as the page has no button for them.
void WeekCard::takeCards(const google::protobuf::RepeatedPtrField<Status>& list) {
  for (int i = 0; i < list.size() && i < kCards; ++i) {
    CardState& state = weekCardType_[static_cast<std::size_t>(i)];
    state.statue = list.Get(i).status();
    state.canTouch = list.Get(i).cantouch();
  }
}

void WeekCard::drawCard(host::PageContainer& c, int n, const Status& card) {
  // Card n owns the texts 2n - 1 and 2n, so card 2 writes mWeekCarTex3 and mWeekCarTex4.
  fl::pages::setLabel(layer_, c, "mWeekCarTex" + std::to_string(2 * n - 1), card.boughtmsg());
  fl::pages::setLabel(layer_, c, "mWeekCarTex" + std::to_string(2 * n), card.surplus());
  const bool open = card.cantouch() == 1;
  const char* text = card.status() == 0 ? "@Buy" : open ? "@LvUpReceive" : "@AlreadyGetReward";
  fl::pages::setLabel(layer_, c, "mBuyBtn" + std::to_string(n), fl::pages::str(layer_, text));
  // A card not yet bought keeps its button open even when cantouch is not 1, so that press can
  // tell why it cannot be bought. A bought card is open just while cantouch is 1.
  fl::pages::setEnabled(layer_, c, "mBuyingButten" + std::to_string(n), card.status() == 0 || open);
}

// Rewrites texts and buttons alone; the reward slots stay as the info answer drew them.
void WeekCard::drawCards(host::PageContainer& c, const google::protobuf::RepeatedPtrField<Status>& list) {
  for (int i = 0; i < list.size(); ++i) {
    if (i >= kCards) {
      layer_.log(std::string(kName) + ": card record " + std::to_string(i + 1) + " has no place on the page");
      break;
    }
    drawCard(c, i + 1, list.Get(i));
  }
}

void WeekCard::drawSlot(host::PageContainer& c, int s, const pb::Reward& reward) {
  const std::string k = std::to_string(s);
  for (const char* part : {"mGoodsPic", "mGoodsNum", "mGoodsBtn", "mGoodsNumBG"}) fl::pages::setVisible(layer_, c, part + k, true);
  host::ResManager& resources = layer_.host().resources();
  auto res = resources.getResInfoByTypeAndId(reward.itemtype(), reward.itemid(), reward.count());
  if (!res) {
    layer_.log(std::string(kName) + ": no resource " + std::to_string(reward.itemtype()) + ":" + std::to_string(reward.itemid()));
    return;
  }
  const int mainType = resources.getResMainType(res->type());
  if (host::Sprite* pic = c.getVarSprite("mGoodsPic" + k)) {
    pic->setTexture(res->icon());
    pic->setScale(mainType == 31 || mainType == 32 ? 0.7f : 0.25f);
    if (fl::Common* common = layer_.module<fl::Common>())
      common->addSeedIcon(host::Value(reward.itemtype()), host::Value(reward.itemid()), pic);
  }
  // The id alone does not mark the soul, so main type 32 is tested as well. The name is cut before
  // the count is added, which keeps the count whole.
  std::string name = res->name();
  // Soul 201's name carries a prefix that the slot has no room for.
  if (reward.itemid() == 201 && mainType == 32) name = nameTail(name, 12);
  fl::pages::setLabel(layer_, c, "mGoodsNum" + k, name + "*" + fl::numberToText(static_cast<double>(res->count())));
}

void WeekCard::declareAnswers() {
  // The cards' states are the module's and a claim's rewards the player's:
  // taken once as each answer comes, whichever visit asked; the cards and
  // the reward list show on the visit that asked.
  answers_.on<pb::OPWeekCardInfoRet>(
      OP_pb::OPCODE_WEEK_CARD_INFO_S, [this](host::PageContainer& c, const pb::OPWeekCardInfoRet& m) {
        fl::pages::setLabel(layer_, c, "mWeekCarPrompt1", m.weekcardtitlemsg());
        fl::pages::setVisible(layer_, c, "mWeekCarPrompt1", true);
        std::string bottom = m.weekcardbottommsg();
        if (auto width = fl::pages::settingNumber(layer_, "MonthCarPromptLineCount"))
          bottom = fl::pages::autoReturn(layer_, bottom, *width);
        fl::pages::setLabel(layer_, c, "mWeekCarPrompt2", bottom);
        fl::pages::setVisible(layer_, c, "mWeekCarPrompt2", true);
        fl::pages::setVisible(layer_, c, "mWeekCarPrompt3", false);
        for (int i = 0; i < m.weekcardstatus_size() && i < kCards; ++i) {
          const int n = i + 1;
          const Status& card = m.weekcardstatus(i);
          fl::pages::setVisible(layer_, c, "mWeekCarTex" + std::to_string(2 * n - 1), true);
          fl::pages::setVisible(layer_, c, "mWeekCarTex" + std::to_string(2 * n), true);
          drawCard(c, n, card);
          int k = 1;
          // k carries over to the loop that hides the unused slots. Were kSlotsPerCard 4, card 2
          // with three rewards would fill slots 5 to 7 and hide slot 8.
          for (; k <= card.reward_size() && k <= kSlotsPerCard; ++k)
            drawSlot(c, k + kSlotsPerCard * (n - 1), card.reward(k - 1));
          if (card.reward_size() > kSlotsPerCard)
            layer_.log(std::string(kName) + ": card " + std::to_string(n) + " has more rewards than slots");
          for (; k <= kSlotsPerCard; ++k)
            for (const char* part : {"mGoodsPic", "mGoodsNum", "mGoodsBtn", "mGoodsNumBG"})
              fl::pages::setVisible(layer_, c, part + std::to_string(k + kSlotsPerCard * (n - 1)), false);
        }
        if (m.weekcardstatus_size() > kCards)
          layer_.log(std::string(kName) + ": card records past the second are not drawn");
      })
      .records([this](const pb::OPWeekCardInfoRet& m) {
        // Kept whole for showGiftDescription, which checks its own bounds. Claim and purchase
        // answers leave this copy alone.
        rewardList_.assign(m.weekcardstatus().begin(), m.weekcardstatus().end());
        takeCards(m.weekcardstatus());
      });
  answers_
      .on<pb::OPWeekCardGetRewardRet>(
          OP_pb::OPCODE_WEEK_CARD_GET_REWARD_S,
          [this](host::PageContainer& c, const pb::OPWeekCardGetRewardRet& m) {
            if (m.status() != 1) return;
            // rewards(0) needs an entry, so the empty case is handled first; the cards are redrawn
            // either way.
            if (m.rewards_size() == 0) return drawCards(c, m.weekcardstatus());
            showClaimedRewards(layer_, m.rewards(0).reward(), "@AutumnPurchaseRewardTitle", "@AutumnPurchaseRewardContent");
            drawCards(c, m.weekcardstatus());
          })
      .records([this](const pb::OPWeekCardGetRewardRet& m) {
        // With any status but 1, the card states, records and totals stay as they were.
        if (m.status() != 1) return;
        takeCards(m.weekcardstatus());
        if (m.rewards_size() == 0) {
          // A payment that names nothing paid: nothing to list or apply.
          layer_.log(std::string(kName) + ": a paid claim without rewards; nothing applied");
          return;
        }
        const auto& paid = m.rewards(0);
        takeRecords(layer_, paid);
        PlayerTotals totals;
        // A figure of 0 or less is left unset in the totals. Silver is parsed just for this test
        // and handed on in the form it came in.
        if (paid.gold() > 0) totals.gold = paid.gold();
        if (auto silver = fl::toInteger<std::int64_t>(paid.silver()); silver && *silver > 0)
          totals.silver = paid.silver();
        applyTotals(layer_, totals);
      });
  answers_
      .on<pb::OPWeekCardBuyRet>(OP_pb::OPCODE_WEEK_CARD_GET_WEEKCARD_S,
                                [this](host::PageContainer& c, const pb::OPWeekCardBuyRet& m) { drawCards(c, m.weekcardstatus()); })
      .records([this](const pb::OPWeekCardBuyRet& m) { takeCards(m.weekcardstatus()); });
}

// For a card not bought, canTouch 1 leads to the recharge page, and otherwise a text says it can
// be bought just once. For a bought card, canTouch 1 sends the claim, and otherwise a text says
// the reward was taken. Another state does nothing.
void WeekCard::press(int n) {
  const CardState& state = weekCardType_[static_cast<std::size_t>(n - 1)];
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (state.statue == 0) {
    if (state.canTouch == 1) return postRechargePage(layer_);
    return box.Msg_Box(fl::pages::str(layer_, "@BuyWeekCardOnlyOnce"));
  }
  if (state.statue == 1) {
    if (state.canTouch == 1) {
      pb::OPWeekCardGetReward m;
      m.set_adventureid(kAdventureId);
      // The request names no card: one claim at a time, from either button.
      fl::pages::ask(layer_, answers_, OP_pb::OPCODE_WEEK_CARD_GET_REWARD_S, OP_pb::OPCODE_WEEK_CARD_GET_REWARD_C, m,
                     true);
      return;
    }
    return box.Msg_Box(fl::pages::str(layer_, "@AlreadyGetReward"));
  }
}

// Undoes the page-wide slot numbering. Were kSlotsPerCard 4, slot 6 would give card 1 and k 1,
// both counted from 0: the second reward of the second card.
void WeekCard::showGiftDescription(int slot) {
  const std::size_t card = static_cast<std::size_t>((slot - 1) / kSlotsPerCard);
  const int k = (slot - 1) % kSlotsPerCard;
  // Before the first info answer rewardList_ is empty, so this check also covers an early tap.
  if (card >= rewardList_.size() || k >= rewardList_[card].reward_size()) return;
  const auto& r = rewardList_[card].reward(k);
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(r.itemtype(), r.itemid());
}

}  // namespace events

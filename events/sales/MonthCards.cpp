/*
 * Runs two pages over the same monthly-card messages. Both ask for the card list when entered,
 * claim by card id and leave buying to the recharge page; a purchase then reaches them as an
 * answer of its own. SuperMonthCard folds each list into a cache by card id and draws from that
 * cache, so an answer's records step has to run before its drawing step. MonthCard keeps just the
 * id a claim will name and draws straight from the list in the answer.
 */
#include "events/sales/MonthCards.h"

#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/pages/MessageBoxPopupPage.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace events {

namespace {
namespace pb = MonthlyCard_pb;

pb::OPMonthlyCardInfo infoRequest() {
  pb::OPMonthlyCardInfo m;
  m.set_adventureid(MonthCardOpcodes::kAdventureId);
  m.set_version(1);
  return m;
}
}  // namespace

// The 0 doubles as "no gold", which lets a caller test and use the result in one step. A reward of
// main type 10, item 1001 and count 50 gives 50; item 1002 of the same type gives 0, whatever its
// count.
std::int64_t monthCardGoldOf(const host::ResManager& res, const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& reward) {
  if (res.getResMainType(reward.itemtype()) != 10 || reward.itemid() != 1001) return 0;
  return reward.count();
}

SuperMonthCard::SuperMonthCard(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.numbered("onBuyBtn", 1, 3, [this](int) { postRechargePage(layer_); })
      .on("onDrawBtn1",
          [this] {
            if (claimable(FOREVER)) claim(FOREVER);
          })
      .on("onDrawBtn2",
          [this] {
            // RMB30 and RMB50 share this button, and one tap claims at most one of them. With both
            // claimable, the first tap asks for RMB30; once the answer marks it claimed, the next
            // tap falls through to RMB50.
            if (claimable(RMB30)) return claim(RMB30);
            if (claimable(RMB50)) return claim(RMB50);
          })
      .on("onHelp1", [this] { fl::pages::showTableHelp(layer_, "MonthCardHelp1", "@MonthCardHelp1"); })
      .on("onHelp2", [this] { fl::pages::showTableHelp(layer_, "MonthCardHelp2", "@MonthCardHelp2"); });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

// Uses find because operator[] would insert an empty card. A card that no list has named yet
// counts as not bought.
bool SuperMonthCard::bought(int id) const {
  auto it = cardInfo_.find(id);
  return it != cardInfo_.end() && it->second.buy;
}

bool SuperMonthCard::claimable(int id) const {
  auto it = cardInfo_.find(id);
  return it != cardInfo_.end() && it->second.reward;
}

fl::LifeCycle SuperMonthCard::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("MonthCardSuperPage.ccbi"); })
      .enter([this](host::PageContainer& c) {
        // The flag is false until the first exit sets it. A first visit thus waits for the answer
        // to draw, while a later one shows the cached cards at once and is drawn again when the
        // answer comes.
        if (bFirstEnter_) refreshPage(c);
        fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_MONTHLY_CARD_INFO_S, OP_pb::OPCODE_MONTHLY_CARD_INFO_C,
                       infoRequest(), false);
      })
      .exit([this] { bFirstEnter_ = true; });
}

// Leaves the cache alone: the card stays claimable until the answer's list goes through
// getCardInfo. The key made from the id keeps the cards apart, so a pending claim of card 1 does
// not hold back one of card 3.
void SuperMonthCard::claim(int id) {
  pb::OPMonthlyCardGetReward m;
  m.set_adventureid(kAdventureId);
  m.set_id(id);
  // The button stays enabled until an answer redraws it: one claim per card at a time.
  fl::pages::askFor(layer_, answers_, fl::pages::rowKey(id), OP_pb::OPCODE_MONTHLY_CARD_GET_REWARD_S,
                    OP_pb::OPCODE_MONTHLY_CARD_GET_REWARD_C, m, false);
}

// Merges the list into the cache: a card the list leaves out keeps its last state, and one seen
// for the first time starts from the CardInfo defaults.
void SuperMonthCard::getCardInfo(const Status& list) {
  for (const auto& r : list) {
    CardInfo& card = cardInfo_[r.id()];
    card.id = r.id();
    card.surplus = r.surplus();
    card.cost = r.cost();
    // Status 0 is not bought, 1 is bought with a reward to claim, 2 is bought with nothing to
    // claim. Another status leaves both flags alone, though surplus and cost are already the new
    // ones; a new card then stays unbought.
    switch (r.status()) {
      case 0: card.buy = false; card.reward = false; break;
      case 1: card.buy = true; card.reward = true; break;
      case 2: card.buy = true; card.reward = false; break;
      default: layer_.log(std::string(kName) + ": card " + std::to_string(r.id()) + " with status " +
                          std::to_string(r.status()) + " keeps its state");
    }
  }
}

void SuperMonthCard::declareAnswers() {
  // The card cache is the module's and the claimed gold the player's: both
  // are taken once as each answer comes, whichever visit asked; the screen
  // follows on the visit that stands.
  answers_
      .on<pb::OPMonthlyCardInfoRet>(OP_pb::OPCODE_MONTHLY_CARD_INFO_S,
                                    [this](host::PageContainer& c, const pb::OPMonthlyCardInfoRet&) { refreshPage(c); })
      .records([this](const pb::OPMonthlyCardInfoRet& m) { getCardInfo(m.monthlycardstatus()); });
  answers_
      .on<pb::OPMonthlyCardGetRewardRet>(
          OP_pb::OPCODE_MONTHLY_CARD_GET_REWARD_S,
          [this](const pb::OPMonthlyCardGetRewardRet& m) {
            if (m.status() == 0) return;
            std::vector<UserRewardInfo_pb::OPRewardInfoRet::RewardInfo> one{m.reward()};
            showClaimedRewards(layer_, one);
          })
      .records([this](const pb::OPMonthlyCardGetRewardRet& m) {
        // Comes before redraw, which reads the cache, and before the status check, so an answer
        // with status 0 still updates the cards.
        getCardInfo(m.monthlycardstatus());
        // The page standing shows the card as claimed, also on a visit after
        // the one that asked (which alone lists the reward).
        redraw();
        if (m.status() == 0) return;
        // Only a gold reward adds to the gold; any other is listed and left.
        if (const std::int64_t gold = monthCardGoldOf(layer_.host().resources(), m.reward()))
          addToGold(layer_, gold);
        else
          layer_.log(std::string(kName) + ": claimed reward " + std::to_string(m.reward().itemtype()) + ":" +
                     std::to_string(m.reward().itemid()) + " is no gold; the gold stays");
      });
  answers_
      .on<pb::OPMonthlyCardBuyRet>(
          OP_pb::OPCODE_MONTHLY_CARD_GET_MONTHLYCARD_S,
          [this](host::PageContainer& c, const pb::OPMonthlyCardBuyRet& m) {
            // An id of 0 names no card, so nothing is announced, but the page is still drawn.
            if (m.id() != 0) {
              fl::pages::openNow<fl::MessageBoxPopupPage>(
                  layer_, {"@BuyCardSuccess", fl::pages::str(layer_, m.id() == FOREVER ? "@BuyForeverCard" : "@BuyMonthCard"),
                           "@ToGetReward", ""});
            }
            refreshPage(c);
          })
      .records([this](const pb::OPMonthlyCardBuyRet& m) { getCardInfo(m.monthlycardstatus()); });
}

void SuperMonthCard::redraw() {
  if (host::PageContainer* c = answers_.entered()) refreshPage(*c);
}

// Reads nothing but the cache, so it can run whenever a page stands. Each half of the page has one
// node for before and one for after buying, and the paired conditions keep exactly one of the two
// visible.
void SuperMonthCard::refreshPage(host::PageContainer& c) {
  using fl::pages::setEnabled;
  using fl::pages::setLabel;
  using fl::pages::setVisible;
  auto drawText = [&](int id) { return fl::pages::str(layer_, claimable(id) ? "@Draw" : "@AlreadyGetReward"); };
  setEnabled(layer_, c, "mDrawBtn1", claimable(FOREVER));
  setEnabled(layer_, c, "mDrawBtn2", claimable(RMB30) || claimable(RMB50));
  setVisible(layer_, c, "mLifeLongNode1", !bought(FOREVER));
  setVisible(layer_, c, "mLifeLongNode2", bought(FOREVER));
  const bool month = bought(RMB30) || bought(RMB50);
  setVisible(layer_, c, "mNormalNode1", !month);
  setVisible(layer_, c, "mNormalNode2", month);
  // Past bought() the id is known to be in the map, so operator[] reads here and does not insert.
  if (bought(FOREVER)) {
    setLabel(layer_, c, "mDiamondNum1", std::to_string(cardInfo_[FOREVER].cost));
    setLabel(layer_, c, "mDrawText1", drawText(FOREVER));
  }
  // The 30 card takes the slot whenever it is held.
  const int shown = bought(RMB30) ? RMB30 : bought(RMB50) ? RMB50 : 0;
  // Neither card is held. Leaving here also keeps cardInfo_[0] from being created below.
  if (shown == 0) return;
  setVisible(layer_, c, "mCarSumContent1", shown == RMB50);
  setVisible(layer_, c, "mCarSumContent2", shown == RMB30);
  setLabel(layer_, c, "mDiamondNum2", std::to_string(cardInfo_[shown].cost));
  setLabel(layer_, c, "mSurplusTex", cardInfo_[shown].surplus);
  setLabel(layer_, c, "mDrawText2", drawText(shown));
}

MonthCard::MonthCard(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  const auto recharge = [this] { postRechargePage(layer_); };
  presses_.on("onMonthCar30Buy", recharge)
      .on("onMonthCar60Buy", recharge)
      .on("onMonthCarGetReward", [this] { claim(); });
  fl::pages::defineCreationHook(layer_, answers_, "OnCreate_MonthCard", guard_.wrap(presses_.routed(lifeCycle())));
}

void MonthCard::claim() {
  // cardId_ stays kNoCard until a list with a bought card arrives; until then a tap sends nothing.
  if (cardId_ == kNoCard) return;
  pb::OPMonthlyCardGetReward m;
  m.set_adventureid(kAdventureId);
  m.set_id(cardId_);
  // One claim at a time: a second tap before its answer sends nothing.
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_MONTHLY_CARD_GET_REWARD_S, OP_pb::OPCODE_MONTHLY_CARD_GET_REWARD_C, m,
                 true);
}

fl::LifeCycle MonthCard::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile("MonthCar.ccbi");
        // Both views stay hidden until the answer tells which one applies.
        fl::pages::setVisible(layer_, c, "mBeforeBuying", false);
        fl::pages::setVisible(layer_, c, "mAfterBuying", false);
      })
      .enter([this](host::PageContainer& c) {
        fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_MONTHLY_CARD_INFO_S, OP_pb::OPCODE_MONTHLY_CARD_INFO_C,
                       infoRequest(), true);
      });
}

// Any status but 0 counts as bought: statuses 1, 0 and 2 for cards 1, 2 and 3 leave cardId_ at 3.
void MonthCard::remember(const Status& list) {
  // The last bought card of the list is the one a claim names.
  for (const auto& r : list)
    if (r.status() != 0) cardId_ = r.id();
}

void MonthCard::drawList(host::PageContainer& c, const Status& list) {
  for (const auto& r : list) {
    const bool held = r.status() != 0;
    fl::pages::setVisible(layer_, c, "mBeforeBuying", !held);
    fl::pages::setVisible(layer_, c, "mAfterBuying", held);
    if (!held) continue;
    // Ids 1 and 2 have a picture each. Another id leaves both pictures as they are, but its
    // surplus is still written.
    if (r.id() == 1 || r.id() == 2) {
      fl::pages::setVisible(layer_, c, "m30CarPic", r.id() == 1);
      fl::pages::setVisible(layer_, c, "m60CarPic", r.id() == 2);
    }
    fl::pages::setLabel(layer_, c, "mSurplusTex", r.surplus());
  }
}

void MonthCard::declareAnswers() {
  answers_
      .on<pb::OPMonthlyCardInfoRet>(
          OP_pb::OPCODE_MONTHLY_CARD_INFO_S,
          [this](host::PageContainer& c, const pb::OPMonthlyCardInfoRet& m) { drawList(c, m.monthlycardstatus()); })
      .records([this](const pb::OPMonthlyCardInfoRet& m) { remember(m.monthlycardstatus()); });
  answers_
      .on<pb::OPMonthlyCardBuyRet>(
          OP_pb::OPCODE_MONTHLY_CARD_GET_MONTHLYCARD_S,
          [this](host::PageContainer& c, const pb::OPMonthlyCardBuyRet& m) { drawList(c, m.monthlycardstatus()); })
      .records([this](const pb::OPMonthlyCardBuyRet& m) { remember(m.monthlycardstatus()); });
  answers_
      .on<pb::OPMonthlyCardGetRewardRet>(
          OP_pb::OPCODE_MONTHLY_CARD_GET_REWARD_S,
          [this](host::PageContainer& c, const pb::OPMonthlyCardGetRewardRet& m) {
            host::MessageBoxPage& box = layer_.host().messageBox();
            // 1 is success, 3 and 4 are failures with texts of their own, and all three go on to
            // draw the list. Another status shows no box and leaves the page as it is.
            switch (m.status()) {
              case 1:
                box.Msg_Box(fl::pages::str(layer_, "@MonthCardGetSuccess") + std::to_string(m.reward().count()));
                break;
              case 3:
                box.Msg_Box(fl::pages::str(layer_, "@MonthCardGetFailed3"));
                break;
              case 4:
                box.Msg_Box(fl::pages::str(layer_, "@MonthCardGetFailed4"));
                break;
              default:
                return;
            }
            drawList(c, m.monthlycardstatus());
          })
      .records([this](const pb::OPMonthlyCardGetRewardRet& m) {
        // The same three statuses as in the switch above, so the card a claim names and the view
        // on screen come from the same answers. A status added there has to be added here.
        if (m.status() == 1 || m.status() == 3 || m.status() == 4) remember(m.monthlycardstatus());
      });
}

}  // namespace events

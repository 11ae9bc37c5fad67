/*
 * Runs a prize draw over three tiers of slots, each with its own price and number of spins left. A
 * request without a kind fetches the data, and one with a kind spins that tier; both are answered
 * by the same message. recordAnswer stores counts, prices, slots and prize, and onAnswer depends
 * on that having happened when it queues the highlight timelines and redraws the tier. Each
 * timeline that ends starts the next through onAnimationDone, until the queue is empty and the
 * prize preview opens. Touches are blocked from the start of the highlights until they end or the
 * page is left.
 */
#include "events/voyage/DeepSeaTreasure.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/GoodsShowSinglePage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/Packets.h"
#include "host/GameMessage.h"
#include "host/Host.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = DeepwaterExplore_pb;
// Element 0 is blank in both tables so that a tier, 1 to 3, indexes them directly.
constexpr const char* kTabs[] = {"", "mTab1", "mTab2", "mTab3"};
constexpr const char* kSpinButtons[] = {"", "mGetReward1", "mGetReward2", "mGetReward3"};
}  // namespace

DeepSeaTreasure::DeepSeaTreasure(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onShowNormal", [this](host::PageContainer& c) { showTier(c, 1); })
      .on("onShowBoutique", [this](host::PageContainer& c) { showTier(c, 2); })
      .on("onShowNosuch", [this](host::PageContainer& c) { showTier(c, 3); })
      .numbered("onGetReward", 1, 3, [this](int tier) { spin(tier); })
      .numbered("onHeadInfo", 1, TreasureCountPerTab, [this](int slot) { showSlotDetails(slot); });
  fl::pages::defineCreationHook(layer_, answers_, "OnCreat_DeepSeaTreasure", guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle DeepSeaTreasure::lifeCycle() {
  return fl::LifeCycle()
      .init([this] {
        mShowAni = false;
        // Entering frees the touches, whoever blocked them.
        touch_ = {};
        fl::pages::freeTouches(layer_);
      })
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile("DeepSeaTreasure.ccbi");
        tierOneLook(c);
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .unload([this] { layer_.log("DeepSeaTreasure.onUnLoad"); })
      .animationDone([this](host::PageContainer& c) { onAnimationDone(c); })
      .message([this](host::PageContainer& c) {
        // Runs when a page is popped, the message registered in onEnter. The visible slots are
        // recoloured, and if the latest prize held a skill book the player is taken on to
        // AdventurePage.
        recolourFrames(c);
        if (isHavSkillBook) fl::pages::postChangePage(layer_, "AdventurePage");
      })
      // An event the page does not name passes without a word.
      .silent();
}

// --- life cycle

void DeepSeaTreasure::tierOneLook(host::PageContainer& c) {
  // Tier 1 is paid in silver and the other two in gold, so this is the look of tier 1, used until
  // showTier has data to draw from.
  fl::pages::setVisible(layer_, c, "mSilverCoin", true);
  fl::pages::setVisible(layer_, c, "mGoldCoin", false);
  for (int t = 1; t <= 3; ++t) fl::pages::setVisible(layer_, c, kSpinButtons[t], t == 1);
}

void DeepSeaTreasure::onEnter(host::PageContainer& c) {
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  tierOneLook(c);
  // A tab outside 1 to 3 draws nothing here; the first answer chooses the tier to open.
  if (mCurrTab >= 1 && mCurrTab <= 3) showTier(c, mCurrTab);
  c.runAnimation("Default Timeline");
  const host::LocalClockFields now = layer_.host().deviceClock().now();
  // Day 0 stands for no earlier visit: today is noted and mIsInitData alone decides whether to
  // ask.
  if (mLastInitDay == 0) {
    mLastInitDay = now.dayOfMonth;
  } else if (dayChanged(mLastInitDay, now.dayOfMonth, now.minute)) {
    // A new day only marks the data as stale. The tier was drawn above from the held counts, and
    // these stay on screen until the fresh answer redraws it.
    mIsInitData = false;
    mLastInitDay = now.dayOfMonth;
  }
  // Without a kind the request fetches the data and spins nothing.
  if (!mIsInitData) sendRequest(std::nullopt);
}

void DeepSeaTreasure::onExit(host::PageContainer& c) {
  layer_.log("DeepSeaTreasure.onExit");
  // A spin cut short by leaving shows no preview and holds no touches.
  mShowAni = false;
  // Only the show is dropped: recordAnswer wrote the prize's items when the answer came, so
  // leaving early costs the player nothing but the preview.
  mAnimationTable.clear();
  mAnimationIndex = 0;
  mRewardRes.reset();
  touch_.lift(layer_);
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
}

void DeepSeaTreasure::sendRequest(std::optional<int> kind) {
  pb::OPDeepWaterExplore m;
  m.set_version(1);
  if (kind) m.set_kind(*kind);
  // One spin at a time: a second tap before the answer sends nothing.
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_DEEP_WATER_EXPLORERET_S, OP_pb::OPCODE_DEEP_WATER_EXPLORE_C, m, true);
}

// --- drawing

const DeepSeaTreasure::Slot* DeepSeaTreasure::entry(int index) const {
  // The table is one flat list, tier after tier, counted from 1. Null is returned before the first
  // answer and for an index past either end.
  if (!DeepSeaTreasureTable || index < 1 || index > static_cast<int>(DeepSeaTreasureTable->size())) return nullptr;
  return &(*DeepSeaTreasureTable)[static_cast<std::size_t>(index - 1)];
}

int DeepSeaTreasure::tierSpinsLeft(int tier) const {
  // Any tier other than 1 or 2 reads the count of tier 3.
  return tier == 1 ? msg.lastTimes1 : tier == 2 ? msg.lastTimes2 : msg.lastTimes3;
}

void DeepSeaTreasure::showTier(host::PageContainer& c, int tier) {
  mCurrTab = tier;
  for (int t = 1; t <= 3; ++t) fl::pages::setSelected(layer_, c, kTabs[t], t == tier);
  // Offset of the shown tier in the flat table, kept for recolourFrames. With 8 slots a tier, tier
  // 3 gives 16, so its slot 2 is entry 18.
  buttonFlag_ = TreasureCountPerTab * (tier - 1);
  for (int i = 1; i <= TreasureCountPerTab; ++i) drawSlot(c, i, entry(entryOf(tier, i)));
  // Before the first answer the tab and empty slots are drawn, but counts, balance and price are
  // left alone because nothing has been received to fill them.
  if (!mIsInitData) return;
  using fl::pages::setLabel;
  setLabel(layer_, c, "mSurplusDay", fl::pages::langString(layer_, "@lastDays", {host::Value(msg.lastDays)}));
  setLabel(layer_, c, "mSurplusTimes",
           fl::pages::langString(layer_, "@DeeSeaSurplusTimes", {host::Value(tierSpinsLeft(tier))}));
  const host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  // Silver comes from the script math helper already as text, while gold is a number to convert.
  setLabel(layer_, c, "mAlreadyGotNum", tier == 1 ? layer_.host().scriptMath().getSilverCoins() : std::to_string(basic.goldcoins()));
  setLabel(layer_, c, "mNeedNum", std::to_string(mConsume[static_cast<std::size_t>(tier)].price));
  fl::pages::setVisible(layer_, c, "mSilverCoin", tier == 1);
  fl::pages::setVisible(layer_, c, "mGoldCoin", tier != 1);
  for (int t = 1; t <= 3; ++t) fl::pages::setVisible(layer_, c, kSpinButtons[t], t == tier);
}

void DeepSeaTreasure::drawSlot(host::PageContainer& c, int i, const Slot* e) {
  const std::string k = std::to_string(i);
  host::Sprite* icon = c.getVarSprite("mHeadPic" + k);
  // The sprite's own scale is remembered the first time it is met, before any setScale below
  // changes it; reading it later could return the 1.0 given to a disciple or soul.
  if (icon && !iconScale_[static_cast<std::size_t>(i)]) iconScale_[static_cast<std::size_t>(i)] = icon->getScaleX();
  std::optional<host::ResInfo> info;
  // The text "none" means the slot has no picture of its own and takes the item's icon and quality
  // from the host. A slot with its own picture is drawn with quality 4.
  if (e && e->iconpic == "none") info = layer_.host().resources().getResInfoByTypeAndId(e->type, e->itemId, e->count);
  // A slot the answer did not define, or whose item the host does not know, stays empty.
  const bool drawn = e && (e->iconpic != "none" || info);
  if (icon) {
    icon->setVisible(drawn);
    if (drawn) icon->setTexture(e->iconpic != "none" ? e->iconpic : info->icon());
  }
  if (!drawn) {
    // The same nodes serve all three tiers, so whatever another tier left visible must be hidden.
    for (const char* name : {"mGrade", "mcontrollable", "mPic", "mNumber"}) fl::pages::setVisible(layer_, c, name + k, false);
    return;
  }
  int quality = e->iconpic != "none" ? 4 : info->quality();
  fl::pages::setVisible(layer_, c, "mGrade" + k, e->symbolpic != "none");
  if (e->symbolpic != "none") fl::pages::setSprite(layer_, c, "mGrade" + k, e->symbolpic);
  const int main = layer_.host().resources().getResMainType(e->type);
  // Other types go back to the remembered scale, since the previous tier may have set this sprite
  // to 1.0.
  if (icon) icon->setScale(main == DISCIPLE_TYPE || main == SOUL_TYPE ? 1.0f : iconScale_[static_cast<std::size_t>(i)].value_or(1.0f));
  if (main == USER_PROPERTY_TYPE || main == TOOLS_TYPE) quality = 4;
  fl::Common* common = layer_.module<fl::Common>();
  if (common) common->setQualityColor(c.getVarNode("mFace" + k), host::Value(quality));
  const bool level = e->level > 0;
  fl::pages::setVisible(layer_, c, "mcontrollable" + k, level);
  if (level) {
    if (common) common->setQualityColor(c.getVarNode("mQlyFrame" + k), host::Value(quality));
    fl::pages::setLabel(layer_, c, "mQuantity" + k, std::to_string(e->level));
  }
  // A single item carries no number; the badge starts at 2.
  const bool badge = e->count > 1;
  fl::pages::setVisible(layer_, c, "mPic" + k, badge);
  fl::pages::setVisible(layer_, c, "mNumber" + k, badge);
  if (badge) fl::pages::setLabel(layer_, c, "mNumber" + k, std::to_string(e->count));
}

void DeepSeaTreasure::recolourFrames(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  for (int i = 1; i <= TreasureCountPerTab; ++i) {
    // Works on the tier last drawn, through the offset showTier left. Slots without an entry or
    // with an unknown item keep their look.
    const Slot* e = entry(buttonFlag_ + i);
    if (!e) continue;
    auto info = layer_.host().resources().getResInfoByTypeAndId(e->type, e->itemId, e->count);
    if (!info) continue;
    const int main = layer_.host().resources().getResMainType(e->type);
    if (main == DISCIPLE_TYPE || main == SOUL_TYPE)
      if (host::Sprite* icon = c.getVarSprite("mHeadPic" + std::to_string(i))) icon->setScale(1.0f);
    const int quality = main == USER_PROPERTY_TYPE || main == TOOLS_TYPE ? 4 : info->quality();
    common->setQualityColor(c.getVarNode("mFace" + std::to_string(i)), host::Value(quality));
  }
}

// --- spinning

void DeepSeaTreasure::spin(int tier) {
  host::Host& h = layer_.host();
  // Room for equipment is checked before price and spins, whichever tier is pressed; without the
  // setting there is no limit to check.
  if (auto limit = fl::pages::settingNumber(layer_, "EquipNumLimit"); limit && h.serverData().equips().count() >= *limit) {
    fl::pages::pushPageNow(layer_, "EquipSellFullPage");
    return;
  }
  // Presses are ignored while the highlights of an earlier spin are still running.
  if (mShowAni) return;
  const int price = mConsume[static_cast<std::size_t>(tier)].price;
  if (tier == 1) {
    if (h.scriptMath().compareSilverCoins(std::to_string(price)) && msg.lastTimes1 > 0) return sendRequest(1);
    // When both spins and silver are short, the player is told about the spins. Tiers 2 and 3 go
    // the other way round and report missing gold first.
    return h.messageBox().Msg_Box_Lan(msg.lastTimes1 <= 0 ? "@DeeSeaTreasureTimesNotEnougth" : "@SilverCoinsNotEnougth");
  }
  if (price > h.serverData().getUserBasicInfo().goldcoins()) return h.popupPage().Pop_Box("NotEnoughGold");
  if (tierSpinsLeft(tier) <= 0) return h.messageBox().Msg_Box_Lan("@DeeSeaTreasureTimesNotEnougth");
  // Nothing is deducted here; counts and balances change when recordAnswer stores the answer.
  sendRequest(tier);
}

void DeepSeaTreasure::declareAnswers() {
  answers_.on<pb::OPDeepWaterExploreRet>(
      OP_pb::OPCODE_DEEP_WATER_EXPLORERET_S,
      [this](host::PageContainer& c, const pb::OPDeepWaterExploreRet& m, const pb::OPDeepWaterExplore* asked) {
        // The prize is on the tier the spin was for, whichever tier shows now.
        const int tier = asked && asked->has_kind() ? asked->kind() : mCurrTab;
        // The opening fetch carries no kind, so its answer is handled for the current tab.
        onAnswer(c, m, tier);
      })
      // Counts, currencies, slots, prices and the prize's items are the
      // player's: taken once, whichever page stands.
      .records([this](const pb::OPDeepWaterExploreRet& m) { recordAnswer(m); });
}

void DeepSeaTreasure::recordAnswer(const pb::OPDeepWaterExploreRet& m) {
  mIsInitData = true;
  // Spins and days the answer leaves out stay as they were, not 0.
  if (m.has_lasttimes1()) msg.lastTimes1 = m.lasttimes1();
  if (m.has_lasttimes2()) msg.lastTimes2 = m.lasttimes2();
  if (m.has_lasttimes3()) msg.lastTimes3 = m.lasttimes3();
  if (m.has_lastdays()) msg.lastDays = m.lastdays();
  fl::RewardRecord totals;
  if (m.has_goldcoins()) totals.gold = m.goldcoins();
  if (m.has_silvercoins()) totals.silver = m.silvercoins();
  fl::DropManager* drops = layer_.module<fl::DropManager>();
  if (drops && (totals.gold || totals.silver)) drops->gotRewards(totals);
  // The slots are taken from the first answer and later answers do not replace them, so indexes
  // and entry pointers stay good.
  if (!DeepSeaTreasureTable) {
    std::vector<Slot> slots;
    for (const auto& s : m.clientinfo())
      slots.push_back({s.id(), s.type(), s.itemid(), s.level(), s.count(), s.icon(), s.mark()});
    DeepSeaTreasureTable = std::move(slots);
  }
  // The prize is read while its items are written (a tool's gain is its new
  // total less what was held), for the spin's preview.
  answeredPrize_.reset();
  if (m.has_selectedid()) {
    Prize prize;
    takePrize(m, prize);
    answeredPrize_ = prize;
    if (m.has_addexp()) layer_.log("DeepSeaTreasure addExp " + std::to_string(m.addexp()));
  }
  if (mIsFirstIn) {
    // Prices are stored by tier; a kind outside 1 to 3 is skipped because it would miss the tiers
    // showTier and spin read.
    for (const auto& cost : m.costinfo())
      if (cost.kind() >= 1 && cost.kind() <= 3) mConsume[static_cast<std::size_t>(cost.kind())] = {cost.costtype(), cost.price()};
    // Opens the first tier with spins left: counts of 0, 2 and 5 open tier 2, and all zeros open
    // tier 3.
    mCurrTab = msg.lastTimes1 != 0 ? 1 : msg.lastTimes2 != 0 ? 2 : 3;
    mIsFirstIn = false;
  }
}

void DeepSeaTreasure::onAnswer(host::PageContainer& c, const pb::OPDeepWaterExploreRet& m, int tier) {
  if (m.has_selectedid() && answeredPrize_) {
    Prize prize = *answeredPrize_;
    // Only slots 1 to 8 of a tier have a highlight: another prize is
    // written into the data above and plays nothing.
    const int selected = m.selectedid();
    if (tier >= 1 && tier <= 3 && selected >= 0 && selected < TreasureCountPerTab) {
      // selectedid counts from 0 within its tier and slots from 1, so a selected 4 lights slot 5.
      prize.index = entryOf(tier, selected + 1);
      mRewardRes = prize;
      mAnimationTable.clear();
      // Fills all but one place with random slots and then adds the winner, so the run always
      // stops on the prize. With 8 slots that is seven random highlights and the winning one.
      for (int i = 1; i < TreasureCountPerTab; ++i) mAnimationTable.push_back(layer_.host().random().uniform(1, TreasureCountPerTab));
      mAnimationTable.push_back(selected + 1);
      mAnimationIndex = 0;
      mShowAni = true;
      touch_.block(layer_);
      // "Start" is not in the queue; its end calls onAnimationDone, which plays the first queued
      // highlight.
      c.runAnimation("Start");
    } else {
      layer_.log("DeepSeaTreasure: no slot " + std::to_string(selected) + " to highlight on tier " + std::to_string(tier));
    }
  }
  // Redrawn for every answer, with or without a prize, so that new counts and balances show; a tab
  // other than 1 or 2 becomes 3.
  showTier(c, mCurrTab == 1 || mCurrTab == 2 ? mCurrTab : 3);
}

// Writes the won items into the player's data and fills the preview's prize on the way. It must
// run once per answer, which is why recordAnswer calls it and keeps the result for onAnswer.
void DeepSeaTreasure::takePrize(const pb::OPDeepWaterExploreRet& m, Prize& prize) {
  if (m.has_addsilvercoins()) prize.count = m.addsilvercoins();
  // When an answer adds both currencies, the gold amount is the one previewed.
  if (m.has_addgoldcoins()) prize.count = m.addgoldcoins();
  // Cleared for each prize, so an earlier skill book does not send the player to AdventurePage
  // after this one.
  isHavSkillBook = false;
  fl::DropManager* drops = layer_.module<fl::DropManager>();
  // Each record overwrites the preview's item: the last one handled decides.
  for (const auto& r : m.skillbookinfo()) {
    prize.count = 1;
    prize.itemId = r.skillid();
    if (drops) drops->gotSkillBook(r);
    isHavSkillBook = true;
  }
  for (const auto& r : m.soulinfo()) {
    if (drops) drops->gotSoul(r);
    prize.count = r.count();
    prize.itemId = r.itemid();
  }
  for (const auto& r : m.skillinfo()) {
    if (drops) drops->gotSkill(r);
    // For skills, equipment and disciples the preview's count holds the level.
    prize.count = r.level();
    prize.itemId = r.itemid();
  }
  for (const auto& r : m.equipinfo()) {
    prize.count = r.level();
    prize.itemId = r.itemid();
    if (drops) drops->gotEquipment(r);
  }
  for (const auto& r : m.toolinfo()) {
    // The answer carries the new total: the prize is what it adds.
    const long long owned = layer_.host().serverData().tools().getAndCreate(r.id())->count();
    // Held 5 and a new total of 8 previews 3; a total not above what was held is shown as it is.
    // The held count has to be read before gotTool stores the new total.
    prize.count = r.count() > owned ? r.count() - owned : r.count();
    prize.itemId = r.itemid();
    if (drops) drops->gotTool(r);
  }
  for (const auto& r : m.discipleinfo()) {
    prize.count = r.level();
    prize.itemId = r.itemid();
    if (drops) drops->gotDisciple(r);
  }
}

void DeepSeaTreasure::onAnimationDone(host::PageContainer& c) {
  // Other timelines, such as the default one run on entry, end here too and must not advance a
  // spin.
  if (!mShowAni) return;
  if (mAnimationIndex < static_cast<int>(mAnimationTable.size())) {
    const int slot = mAnimationTable[static_cast<std::size_t>(mAnimationIndex)];
    // Advanced before the timeline runs, because its end comes back here and must find the next
    // slot.
    ++mAnimationIndex;
    return c.runAnimation("animation" + std::to_string(slot));
  }
  // Ends the spin before the default timeline starts, so the end of that timeline is ignored by
  // the check at the top.
  endSpin();
  c.runAnimation("Default Timeline");
  const std::optional<Prize> prize = mRewardRes;
  // Taken and cleared together, so one spin opens one preview.
  mRewardRes.reset();
  const Slot* e = prize ? entry(prize->index) : nullptr;
  if (!e) return;
  // An item id or count of 0 means the answer named none, and the slot's own value is used. An
  // added 500 silver with no item record previews the slot's item with count 500.
  fl::pages::open<fl::GoodsShowSinglePage>(layer_, {e->type, prize->itemId != 0 ? prize->itemId : e->itemId,
                                                    prize->count != 0 ? prize->count : e->count, 0, "@DeepSeaHelp"});
}

void DeepSeaTreasure::endSpin() {
  mShowAni = false;
  mAnimationIndex = 0;
  mAnimationTable.clear();
  touch_.lift(layer_);
}

void DeepSeaTreasure::showSlotDetails(int slot) {
  // The same offset as in showTier, worked out from the tab: with 8 slots a tier, slot 3 on tab 2
  // is entry 11. An empty slot opens nothing.
  const Slot* e = entry(slot + TreasureCountPerTab * (mCurrTab - 1));
  if (mCurrTab < 1 || !e) return;
  // These two types open the skill piece popup in place of the common item details.
  if (e->type == 42 || e->type == 42000) return layer_.host().popupPageManager().showSkillPieceInfo(2, false);
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(e->type, e->itemId);
}

}  // namespace events

/*
 * Shows a board of ten prizes, sends a draw when the player asks for one, and spins to the slot
 * that was won. Each answer is handled in two halves: the record half stores pool, rewards and
 * totals in info_ and the player's data, and the screen half then draws from what was stored, so
 * it relies on the record having run. A draw travels through status_: the press sets btnClicked,
 * showDraw raises canShowAni, the next tick starts the timeline, and its end opens the reward list
 * and frees the taps.
 */
#include "events/draws/LuckyPrize.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/AnalyticsManager.h"
#include "framework/runtime/Packets.h"
#include "host/GameMessage.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = LuckyDraw_pb;
using Reward = UserRewardInfo_pb::OPRewardInfoRet::RewardInfo;
// Type and id must both match for a prize to count as silver; redraw then hides its count node.
constexpr int kSilverType = 11001;
constexpr int kSilverId = 1002;
// The device keys of the held texts; the version's key is the bare "1".
const TextCacheKeys kKeys{"LuckyPrizeHelp", "LuckyPrizeHeadTitle", "LuckyPrizeTailTitle", "1"};

}  // namespace

// Answers and presses are declared before the creation hook is defined, and the life cycle goes
// through presses_.routed so that taps on the page find the handlers declared here.
LuckyPrize::LuckyPrize(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  declarePresses();
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
  // openRank pushes the ranking by this same name, and the message handler compares the popped
  // page with it, so the strings must stay equal.
  layer_.host().registerScriptPage("LuckyPrizeRank");
}

void LuckyPrize::declarePresses() {
  presses_.on("mStar", [this](host::PageContainer& c) { onDraw(c); })
      .on("onFair", [this] { fl::pages::postChangePage(layer_, "MarketPage", true); })
      .on("onLuckyRank", [this](host::PageContainer& c) { openRank(c); })
      .on("onPlainLucky", [this](host::PageContainer& c) { chooseType(c, kPlain); })
      .on("onHightLucky", [this](host::PageContainer& c) { chooseType(c, kHigh); })
      .numbered("onInfo", 1, kPoolSize, [this](int slot) { showPrizeItemInfo(slot); });
}

// The count is part of the match: if slot 3 holds 10 of an item and slot 7 holds 50 of it, a win
// of 50 gives 7. The result is 1-based because it completes the timeline name "Ani1" to "Ani10".
int LuckyPrize::winningSlot(const std::vector<pb::ItemInfo>& pool, const Reward* won) {
  if (!won) return 1;
  // Bounds the search both ways: a short pool is not read past its end, and entries beyond the
  // tenth, which have no slot on the board, are ignored.
  const int slots = std::min(static_cast<int>(pool.size()), kPoolSize);
  for (int i = 0; i < slots; ++i) {
    const Reward& r = pool[static_cast<std::size_t>(i)].reward();
    if (r.itemtype() == won->itemtype() && r.itemid() == won->itemid() && r.count() == won->count()) return i + 1;
  }
  return 1;
}

// A failure frees btnClicked; without that the page would go on refusing draws and pool changes
// after a request that got no answer.
fl::LifeCycle LuckyPrize::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("LuckyPrize.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .animationDone([this](host::PageContainer& c) { onAnimationDone(c); })
      .message([this](host::PageContainer& c) {
        if (fl::pages::poppedPage(c) == "LuckyPrizeRank") {
          // Heard again once the rank page above is gone.
          answers_.enter(c);
          // The pool is asked for again with the type chosen before the ranking opened, since
          // info_.drawType outlives the detour.
          sendPoolRequest(info_.drawType);
        }
      })
      .failure([this] { status_.btnClicked = false; });
}

void LuckyPrize::analytics(const std::string& description, int tag) {
  if (auto* a = layer_.module<fl::AnalyticsManager>()) a->AnalyticsByDescriptionAndTag(description, std::to_string(tag));
}

// --- life cycle

void LuckyPrize::onEnter(host::PageContainer& c) {
  // Kept for onExecute, which passes it to removeFromHub when the event's show time is over.
  info_.tag = c.getTag();
  // Without this registration the message handler would not learn that the ranking closed, and the
  // page would stay deaf to its answers. onExit removes it again.
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  sendPoolRequest(info_.drawType);
  setTabs(c);
  // The flag lives in the module rather than the page, so the entry is reported once however often
  // the page is reopened.
  if (status_.isFirstEnter) {
    analytics("onEnterLuckyDraw", 0);
    status_.isFirstEnter = false;
  }
}

void LuckyPrize::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  // A draw's timeline cut short by leaving never reports its end: the touch
  // block and the busy flag go with the page, and the next visit starts idle.
  touch_.lift(layer_);
  // Only a draw whose answer has come is reset here. If the player leaves while a request is still
  // waiting, btnClicked stays set until the next visit's pool answer, or a failure, clears it.
  if (status_.animation == Animation::drawDone) {
    status_.animation = Animation::none;
    status_.canShowAni = false;
    status_.rewardIndex = 0;
    status_.btnClicked = false;
  }
}

// Serves entering, switching type and returning from the ranking. The texts make a round trip
// through loadCachedTexts, whose result goes out as bneedupdate and tells the server whether to
// send them.
void LuckyPrize::sendPoolRequest(int type) {
  ActivityTexts texts;
  texts.help = info_.help;
  texts.head = info_.contentHeadTitle;
  texts.tail = info_.contentTailTitle;
  texts.version = info_.version;
  const int needUpdate = loadCachedTexts(layer_.host().userDefaults(), kKeys, texts);
  // Copied back before the request is built, because set_version below reads info_.version.
  info_.help = texts.help;
  info_.contentHeadTitle = texts.head;
  info_.contentTailTitle = texts.tail;
  info_.version = texts.version;
  pb::OPLuckyDrawInfo m;
  m.set_adventureid(kAdventureId);
  m.set_bneedupdate(needUpdate);
  m.set_version(info_.version);
  m.set_id(type);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LUCKY_DRAW_GET_INFORET_S, OP_pb::OPCODE_LUCKY_DRAW_GET_INFO_C, m, true);
}

// --- answers

void LuckyPrize::declareAnswers() {
  // The pool and the player's rewards and totals are taken once as each
  // answer comes, whichever visit asked (also while the ranking covers the
  // page and its answers are not heard); the screen follows on the visit
  // that asked.
  answers_
      .on<pb::OPluckyDrawInfoRet>(OP_pb::OPCODE_LUCKY_DRAW_GET_INFORET_S,
                                  [this](host::PageContainer& c, const pb::OPluckyDrawInfoRet& m) {
                                    // Draws the pool that takePool has just stored; the message
                                    // itself is used here only for the timers.
                                    redraw(c);
                                    host::TimeCalculator& timers = layer_.host().timers();
                                    // A countdown already running under its key is left alone, so
                                    // switching between the pools does not restart it.
                                    if (!timers.hasKey(kLastTimeKey)) timers.createTimeCalcultor(kLastTimeKey, m.lasttime());
                                    if (!timers.hasKey(kShowTimeKey)) timers.createTimeCalcultor(kShowTimeKey, m.lastshowtime());
                                    setTabs(c);
                                    // Ends the wait begun by chooseType.
                                    status_.btnClicked = false;
                                  })
      .records([this](const pb::OPluckyDrawInfoRet& m) { takePool(m); });
  answers_
      .on<pb::OPLuckyDrawRet>(OP_pb::OPCODE_LUCKY_DRAWRET_S,
                              [this](host::PageContainer& c, const pb::OPLuckyDrawRet& m) {
                                if (m.has_errorcode()) {
                                  layer_.host().messageBox().Msg_Box(
                                      fl::pages::str(layer_, keyWithCode("@LPDrawResultError", m.errorcode())));
                                  status_.btnClicked = false;
                                  // onDraw disabled both tabs, and with no animation to follow,
                                  // nothing else would enable them again.
                                  return setTabs(c);
                                }
                                // Busy until the animation ends, also for an answer
                                // that comes after a failure freed the taps.
                                status_.btnClicked = true;
                                showDraw(m);
                              })
      .records([this](const pb::OPLuckyDrawRet& m) {
        // A refused draw gives nothing and leaves the held pool and points as they were.
        if (!m.has_errorcode()) takeDraw(m);
      });
}

// Used for a pool answer and for the pool that a draw's answer may carry, so both keep the same
// fields and device texts up to date.
void LuckyPrize::takePool(const pb::OPluckyDrawInfoRet& m) {
  host::UserDefaults& store = layer_.host().userDefaults();
  if (m.has_help()) {
    // The three texts come together; an absent one is held and stored empty.
    info_.contentHeadTitle = m.contentheadtitle();
    info_.contentTailTitle = m.contenttailtitle();
    info_.help = m.help();
    store.set(kKeys.help, m.help());
    store.set(kKeys.head, m.contentheadtitle());
    store.set(kKeys.tail, m.contenttailtitle());
    store.flush();
  }
  // Checked apart from the texts, so a new version is stored even when no help came with it. An
  // unchanged version costs no write.
  if (m.version() != info_.version) {
    info_.version = m.version();
    store.set(kKeys.version, std::to_string(m.version()));
    store.flush();
  }
  info_.lastTime = m.lasttime();
  info_.lastShowTime = m.lastshowtime();
  // Replaces the whole pool whatever its size; redraw is where a size other than ten is turned
  // away.
  info_.pool.assign(m.item().begin(), m.item().end());
  info_.luckyPoint = m.luckypoint();
  info_.needPoint = m.needpoint();
}

// Only totals present in the answer are filled in, so an absent coin field is not mistaken for a
// balance of 0.
void LuckyPrize::takeDraw(const pb::OPLuckyDrawRet& m) {
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m);
  PlayerTotals totals;
  if (m.has_goldcoins()) totals.gold = m.goldcoins();
  if (m.has_silvercoins()) totals.silver = std::to_string(m.silvercoins());
  applyTotals(layer_, totals);
  // Must happen before showDraw looks for the slot. A draw answer without a pool leaves the former
  // one to be searched.
  if (m.has_luckydrawinfo()) takePool(m.luckydrawinfo());
}

// Of several rewards the last decides the slot: with three, index 2 is looked up. The reward list
// is only prepared here; onAnimationDone opens it, so the prize is not revealed before the spin
// ends.
void LuckyPrize::showDraw(const pb::OPLuckyDrawRet& m) {
  // The slot is found in the pool the answer brought.
  status_.rewardIndex = winningSlot(info_.pool, m.reward_size() > 0 ? &m.reward(m.reward_size() - 1) : nullptr);
  status_.animation = Animation::drawDone;
  status_.canShowAni = true;
  if (fl::Common* common = layer_.module<fl::Common>())
    common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
}

// --- every tick

void LuckyPrize::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  // Before the first pool answer neither a timer nor a time may exist, and the countdown is then
  // skipped. A held time of 0 still counts as known, since the test is on the optional and not its
  // value.
  if (timers.hasKey(kLastTimeKey) || info_.lastTime) {
    if (timers.hasKey(kShowTimeKey) && timers.getTimeLeft(kShowTimeKey) <= 0) {
      removeFromHub(layer_, info_.tag);
    } else {
      // Reached without a timer only when lastTime is set, as the outer test demands one of the
      // two; the fallback 0 is therefore never used.
      if (!timers.hasKey(kLastTimeKey)) timers.createTimeCalcultor(kLastTimeKey, info_.lastTime.value_or(0));
      const double left = timers.getTimeLeft(kLastTimeKey);
      fl::Common* common = layer_.module<fl::Common>();
      // A timer that has run out reads below 0: that is the end of drawing too.
      fl::pages::setLabel(layer_, c, "mLPTime",
                          left <= 0 || !common ? fl::pages::str(layer_, "@TimeEnd") : common->secondToDateXXYY(left));
    }
  }
  // One-shot: lowering canShowAni after the start keeps the next tick from starting the timeline
  // again. A rewardIndex of 3 plays "Ani3", with touches blocked until onAnimationDone or onExit
  // lifts them.
  if (status_.canShowAni) {
    touch_.block(layer_);
    c.runAnimation("Ani" + std::to_string(status_.rewardIndex));
    status_.canShowAni = false;
  }
}

void LuckyPrize::onAnimationDone(host::PageContainer& c) {
  // Ends of other timelines are ignored. If canShowAni is still up, the draw's own timeline has
  // not begun, so the end reported cannot be its own.
  if (status_.animation != Animation::drawDone || status_.canShowAni) return;
  touch_.lift(layer_);
  fl::pages::openRewardListNow(layer_);
  // The pool and points the draw brought are shown now, because showDraw stores no change on the
  // screen while the spin runs.
  redraw(c);
  status_.animation = Animation::none;
  status_.rewardIndex = 0;
  status_.btnClicked = false;
  setTabs(c);
}

// --- redraw

void LuckyPrize::redraw(host::PageContainer& c) {
  // The loop below indexes ten entries, so any other size is logged and the screen keeps what it
  // showed, points and bar included.
  if (info_.pool.size() != static_cast<std::size_t>(kPoolSize)) return layer_.log("wrong pool size!!");
  host::ResManager& res = layer_.host().resources();
  fl::Common* common = layer_.module<fl::Common>();
  for (int i = 1; i <= kPoolSize; ++i) {
    const pb::ItemInfo& slot = info_.pool[static_cast<std::size_t>(i - 1)];
    const Reward& prize = slot.reward();
    const std::string k = std::to_string(i);
    // May come back empty for an unknown item: the icon then keeps its texture and the frame falls
    // back to quality 4.
    auto r = res.getResInfoByTypeAndId(prize.itemtype(), prize.itemid(), prize.count());
    const int main = res.getResMainType(prize.itemtype());
    if (host::Sprite* icon = c.getVarSprite("mItem" + k)) {
      if (r) icon->setTexture(r->icon());
      icon->setScale(main == 32 || main == 31 ? 0.7f : 0.25f);
    }
    fl::pages::setVisible(layer_, c, "mSoul" + k, main == 32);
    if (common) common->setFrameQuality(c.getVarMenuItemImage("mFace" + k), host::Value(r ? r->quality() : 4));
    // A limit of -1 stands for no limit and shows a text; other values, 0 included, show as
    // numbers.
    fl::pages::setLabel(layer_, c, "mItemNum" + k, slot.limitcount() == -1 ? fl::pages::str(layer_, "@LPNoLimit") : std::to_string(slot.limitcount()));
    const bool silver = prize.itemtype() == kSilverType && prize.itemid() == kSilverId;
    fl::pages::setVisible(layer_, c, "mSubsNode" + k, !silver);
    if (!silver) fl::pages::setLabel(layer_, c, "mSubsNum" + k, std::to_string(prize.count()));
  }
  fl::pages::setLabel(layer_, c, "mLuckyPointsNum", std::to_string(info_.luckyPoint) + "/" + std::to_string(info_.needPoint));
  // Sets the bar: 30 points of 120 scale it to 0.25, 150 of 120 give a full 1.0 rather than 1.25,
  // and negative points count as 0.
  const bool short_ = info_.luckyPoint < info_.needPoint;
  if (host::Sprite* bar = c.getVarSprite("mLuckyEXP")) {
    // A need of 0 or less leaves nothing to divide by: a shortfall then shows an empty bar.
    const double part = info_.needPoint > 0 ? std::max(0, info_.luckyPoint) / static_cast<double>(info_.needPoint) : 0.0;
    bar->setScaleX(short_ ? static_cast<float>(part) : 1.0f);
  }
  fl::pages::setVisible(layer_, c, "uLuckyEnough", short_);
}

// Enables both tabs, undoing what onDraw or chooseType disabled. The chosen tab takes the
// unselected state and the other the selected one; chooseType relies on the same convention, so
// the two must change together.
void LuckyPrize::setTabs(host::PageContainer& c) {
  host::MenuItemImage* plain = c.getVarMenuItemImage("mPlainLucky");
  host::MenuItemImage* high = c.getVarMenuItemImage("mHightLucky");
  for (host::MenuItemImage* tab : {plain, high}) {
    if (!tab) continue;
    tab->setEnabled(true);
    if (tab == (info_.drawType == kPlain ? plain : high))
      tab->unselected();
    else
      tab->selected();
  }
}

// --- presses

void LuckyPrize::chooseType(host::PageContainer& c, int type) {
  // One flag guards both draws and type changes, so the type cannot change while a draw is waiting
  // or spinning.
  if (status_.btnClicked) return;
  status_.btnClicked = true;
  host::MenuItemImage* chosen = c.getVarMenuItemImage(type == kPlain ? "mPlainLucky" : "mHightLucky");
  host::MenuItemImage* other = c.getVarMenuItemImage(type == kPlain ? "mHightLucky" : "mPlainLucky");
  if (chosen) chosen->unselected();
  // Stays disabled until the pool answer calls setTabs.
  if (other) other->setEnabled(false);
  info_.drawType = type;
  sendPoolRequest(type);
}

void LuckyPrize::openRank(host::PageContainer& c) {
  // Once open, the ranking stands over the page: a second tap opens nothing more.
  if (layer_.host().mainFrame().isPageShowing("LuckyPrizeRank"))
    return layer_.log(std::string(kName) + ": the ranking is open; the tap does nothing");
  // The page stops listening while the ranking is open: a draw or a pool
  // asked for by a tap would lose its answer (and a draw its rewards), so
  // the ranking waits for it.
  for (int answer : {OP_pb::OPCODE_LUCKY_DRAWRET_S, OP_pb::OPCODE_LUCKY_DRAW_GET_INFORET_S})
    if (answers_.tapsRequestOnItsWay(answer))
      return layer_.log(std::string(kName) + ": the request answered by " + std::to_string(answer) +
                        " is on its way; the ranking does not open");
  analytics("onLuckyRank", 0);
  // Listening stops before the ranking is pushed; the message handler takes it up again when that
  // page pops.
  answers_.exit(c);
  fl::pages::pushPageNow(layer_, "LuckyPrizeRank");
}

void LuckyPrize::onDraw(host::PageContainer& c) {
  if (status_.btnClicked) return;
  // Raised before sending, so a quick second tap cannot ask for another draw. It falls when the
  // animation ends, on an error answer, on a failure, or when the page is left mid-spin.
  status_.btnClicked = true;
  fl::pages::setEnabled(layer_, c, "mPlainLucky", false);
  fl::pages::setEnabled(layer_, c, "mHightLucky", false);
  analytics("onLuckyDraw", info_.drawType);
  pb::OPLuckyDraw m;
  m.set_adventureid(kAdventureId);
  m.set_id(info_.drawType);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LUCKY_DRAWRET_S, OP_pb::OPCODE_LUCKY_DRAW_C, m, true);
}

void LuckyPrize::showPrizeItemInfo(int slot) {
  // Slots are 1-based, and a tap can come before the first pool answer, when the pool is empty and
  // even slot 1 has nothing to show.
  if (slot < 1 || slot > static_cast<int>(info_.pool.size())) return;
  const Reward& r = info_.pool[static_cast<std::size_t>(slot - 1)].reward();
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(r.itemtype(), r.itemid());
}

}  // namespace events

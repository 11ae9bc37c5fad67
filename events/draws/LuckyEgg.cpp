/*
 * Plays an egg-smashing round whose state the server keeps: the player starts a round, smashes
 * eggs one by one or all at once, claims boxes along a row of lucky-dot thresholds and refreshes
 * the eggs for a price. A tap that would change the round only sends a request; the answer changes
 * info. Most answers have two steps: a record step that updates info or the player whichever visit
 * asked, and a showing step for messages, lists and timelines. takeIn replaces the kept record
 * whole and draw paints the page from it, so anything patched into the record lasts until the next
 * full one. A timeline holds the touch block until animationDone or exit lifts it.
 */
#include "events/draws/LuckyEgg.h"

#include <algorithm>
#include <iterator>

#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = LuckyEgg_pb;
using Page = LuckyEggPage;
// The horizontal scale of mExp when the bar is full; barScale returns values from 0 up to this.
constexpr double kBarWidth = 14;

fl::RewardItem rewardOf(const pb::OPLuckyEggRet::RewardItem& r) { return {r.type(), r.id(), r.quantity()}; }
}  // namespace

// The creation hook is defined last, once the answers and presses that a created page works with
// are declared.
LuckyEggPage::LuckyEggPage(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  declarePresses();
  fl::pages::defineCreationHook(layer_, answers_, "lucCreate_LuckyEggPage", guard_.wrap(presses_.routed(lifeCycle())));
}

// The three round buttons check roundChanging first, because roundOn and allSmashed describe the
// last answer taken in, not a request still under way.
void LuckyEggPage::declarePresses() {
  presses_
      .on("onHelp",
          [this] {
            if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(info.helpContent);
          })
      .on("onRecharge", [this] { pushRechargePage(layer_); })
      .on("onDropEggBtn",
          [this] {
            // An unanswered egg smash counts here too: its answer may bring a whole new record,
            // which would replace what the start answer patches in.
            if (roundChanging(true)) return;
            // A round that is on cannot be started again. The message depends on what is left to
            // do: refresh once every egg is smashed, otherwise go on smashing.
            if (roundOn())
              return layer_.host().messageBox().Msg_Box_Lan(allSmashed() ? "@LuckyEggClickRefresh" : "@LuckyEggOnGoing");
            pb::OPBrokenEgg m;
            m.set_version(1);
            fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LUCKT_EGG_START_POUND_RET_S,
                           OP_pb::OPCODE_LUCKY_EGG_START_POUND_C, m, true);
          })
      .on("onDropEggAllBtn",
          [this] {
            // Smashing all waits for single smashes as well, so the two kinds of request do not
            // overlap.
            if (roundChanging(true)) return;
            host::MessageBoxPage& box = layer_.host().messageBox();
            if (!roundOn()) return box.Msg_Box_Lan("@LuckyEggStart");
            if (allSmashed()) return box.Msg_Box_Lan("@LuckyEggClickRefresh");
            pb::OPOneKey m;
            m.set_version(1);
            fl::pages::ask(layer_, answers_, OP_pb::OPCODE_ONEKEY_POUND_RET_S, OP_pb::OPCODE_ONEKEY_POUND_C, m, true);
          })
      .on("onRefreshEggs",
          [this] {
            // The price is on the button; the server decides.
            pb::OPRefresh m;
            m.set_version(1);
            fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LUCKY_EGG_REFRESH_RET_S, OP_pb::OPCODE_LUCKY_EGG_REFRESH_C, m,
                           true);
          })
      .numbered("onFrame", 1, kEggs, [this](int k) { onEgg(k); })
      .numbered("onEncBox", 1, kBoxes, [this](int k) { onBox(k); });
}

// Each threshold gets an equal share of the bar, however far apart the values lie, and the share
// being filled grows in proportion. With thresholds 10, 30 and 60 and a dot of 20, one threshold
// is reached (1/3), and 20 is halfway from 10 to 30 (half of 1/3), so fill is 0.5 and the scale 7.
// The thresholds must ascend, as counting stops at the first one not reached. No thresholds give
// 0.
double LuckyEggPage::barScale(const std::vector<int>& line, std::int64_t dot) {
  const std::size_t n = line.size();
  if (n == 0) return 0;
  std::size_t t = 0;
  while (t < n && dot >= line[t]) ++t;
  double fill = static_cast<double>(t) / static_cast<double>(n);
  // Past the last threshold there is no next share to measure, and fill is already 1.
  if (t < n) {
    const double from = t == 0 ? 0 : line[t - 1];
    const double span = static_cast<double>(line[t]) - from;
    // Guards the division: with a first threshold of zero or less and a dot below it, the span
    // from 0 is not positive. The clamp below then keeps a negative fill from turning the bar
    // round.
    if (span > 0) fill += (static_cast<double>(dot) - from) / span / static_cast<double>(n);
  }
  return kBarWidth * std::clamp(fill, 0.0, 1.0);
}

fl::LifeCycle LuckyEggPage::lifeCycle() {
  // These events are only logged, by name.
  const auto logEvent = [this](host::PageContainer&, const std::string& event) { layer_.log("LuckyEggPage." + event); };
  return fl::LifeCycle()
      .init(logEvent)
      .unload(logEvent)
      .message(logEvent)
      .load([this](host::PageContainer& c) {
        layer_.log("LuckyEggPage.onLoad");
        c.loadCcbiFile("LuckyPaintedEggshell.ccbi");
      })
      .enter([this](host::PageContainer& c) {
        layer_.log("LuckyEggPage.onEnter");
        // Both keys must be set before the request goes out, because takeIn reads them when the
        // answer arrives.
        helpKey_ = "AdventureHelp_" + std::to_string(kAdventureId);
        coolTimeKey_ = "AdventureColdTime_" + std::to_string(kAdventureId);
        // Marks the page as standing: takeIn starts a countdown and tick writes the label only
        // while this is set.
        timeContainer_ = &c;
        pb::OPLuckyEgg m;
        m.set_version(adventureInfo.version);
        // Carries what the last record's version left here, so the request tells the server
        // whether this side wants an update.
        m.set_bneedupdate(adventureInfo.bNeedUpdate);
        fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_LUCKY_EGG_INFO_RET_S, OP_pb::OPCODE_LUCKY_EGG_INFO_C, m, true);
      })
      .execute([this] { tick(); })
      .exit([this] {
        layer_.log("LuckyEggPage.onExit");
        host::TimeCalculator& timers = layer_.host().timers();
        // With the old timer left in place, takeIn on the next visit would find the key and ignore
        // the server's newer time.
        if (timers.hasKey(coolTimeKey_)) timers.removeTimeCalcultor(coolTimeKey_);
        timeContainer_ = nullptr;
        // No timeline ends on a page that is gone.
        adventureInfo.isLuckyEggShowAni = false;
        touch_.lift(layer_);
      })
      .animationDone([this] {
        // The end of a timeline that startAnimation did not begin, or one that exit has already
        // dealt with, must not lift the block.
        if (!adventureInfo.isLuckyEggShowAni) return;
        touch_.lift(layer_);
        adventureInfo.isLuckyEggShowAni = false;
      });
}

// Replaces the whole record and rebuilds what is derived from it. It does not draw; callers follow
// it with redraw.
void LuckyEggPage::takeIn(const pb::OPLuckyEggRet& record) {
  // Version 1 turns the update flag off for the next entry's request, and any other version turns
  // it on.
  adventureInfo.bNeedUpdate = record.version() == 1 ? 0 : 1;
  info.record = record;
  host::UserDefaults& store = layer_.host().userDefaults();
  // The server may leave the help text out. The text is therefore stored whenever it comes and
  // read back when it does not, ending up empty if none was ever stored.
  if (record.has_help()) {
    info.helpContent = record.help();
    store.set(helpKey_, record.help());
  } else {
    info.helpContent = store.get(helpKey_).value_or("");
  }
  // Both sets are rebuilt rather than added to, so the server's lists also override a box that the
  // box answer marked on this side.
  info.claimedBoxes = {record.requiedboxrewardnumlist().begin(), record.requiedboxrewardnumlist().end()};
  info.smashed = {record.alreadybrokeposition().begin(), record.alreadybrokeposition().end()};
  info.alreadyBrokePositionNum = record.alreadybrokeposition_size();
  // The countdown runs while the page stands; a record taken in while it is
  // away starts none.
  host::TimeCalculator& timers = layer_.host().timers();
  // A running countdown is not restarted by later records, such as the one that comes with a
  // smash; only the first record of a visit with time left creates it.
  if (timeContainer_ && record.cooltime() > 0 && !timers.hasKey(coolTimeKey_))
    timers.createTimeCalcultor(coolTimeKey_, record.cooltime());
}

// Paints everything from info and changes none of it, so it can run after any record. Labels, eggs
// and boxes count from 1 while the record's lists count from 0, hence the k - 1.
void LuckyEggPage::draw(host::PageContainer& c) {
  const pb::OPLuckyEggRet& r = info.record;
  using fl::pages::langString;
  using fl::pages::setLabel;
  setLabel(layer_, c, "mExistingNum", std::to_string(r.chargecount()));
  setLabel(layer_, c, "mSurplusNum", std::to_string(r.currentluckydot()));
  setLabel(layer_, c, "mTimeConsumptionNum", langString(layer_, "@LuckyEggBrokeConsume", {host::Value(r.consumeluckydot())}));
  for (int k = 1; k <= r.luckydotline_size(); ++k)
    setLabel(layer_, c, "mRewardTex" + std::to_string(k),
             langString(layer_, "@LuckyEggLuckyDotLine", {host::Value(r.luckydotline(k - 1))}));
  setLabel(layer_, c, "mRefreshTex", langString(layer_, "@LuckyEggRefresh", {host::Value(r.refreshconsume().consumequantity())}));
  std::string explain = langString(layer_, "@LuckyEggBoxContent", {host::Value(r.luckydot()), host::Value(r.remainluckydot())});
  // Without this setting the text goes out unbroken.
  if (const auto width = fl::pages::settingNumber(layer_, "LUckyEggLineCount"))
    explain = layer_.host().maths().stringAutoReturnForLua(explain, *width, 0);
  setLabel(layer_, c, "mExplainTex", explain);

  host::Host& h = layer_.host();
  fl::Common* common = layer_.module<fl::Common>();
  for (int k = 1; k <= r.rewarditemlist_size(); ++k) {
    const std::string n = std::to_string(k);
    const auto& prize = r.rewarditemlist(k - 1);
    // An egg covers its prize only during a round and only until smashed. With a round on and
    // position 2 smashed, prize 2 is drawn and the others stay covered; with no round on, every
    // prize is drawn.
    const bool hidden = roundOn() && !info.smashed.contains(k);
    fl::pages::setVisible(layer_, c, "mEggPic" + n, hidden);
    if (hidden) continue;
    host::Sprite* icon = c.getVarSprite("mItem" + n);
    if (const auto res = h.resources().getResInfoByTypeAndId(prize.type(), prize.id(), prize.quantity())) {
      if (icon) icon->setTexture(res->icon());
      if (common) common->setFrameQuality(c.getVarMenuItemImage("mFrame" + n), host::Value(res->quality()));
    } else {
      layer_.log("LuckyEggPage: no resource " + std::to_string(prize.type()) + ":" + std::to_string(prize.id()));
    }
    if (common) common->addSeedIcon(host::Value(prize.type()), host::Value(prize.id()), icon);
  }
  std::vector<int> line(r.luckydotline().begin(), r.luckydotline().end());
  // The bar follows luckydot, the value the thresholds are measured against, not the
  // currentluckydot shown in mSurplusNum.
  if (host::Node* bar = c.getVarSprite("mExp")) bar->setScaleX(static_cast<float>(barScale(line, r.luckydot())));
  const std::string gray = h.settings().find("LuckyEgg_GrayBox").value_or("");
  for (int k = 1; k <= r.luckydotline_size(); ++k)
    if (info.claimedBoxes.contains(k))
      if (host::MenuItemImage* b = c.getVarMenuItemImage("mEncBox" + std::to_string(k))) b->setNormalImage(gray);
}

// Runs on each execute while the page stands, and does nothing once the timer is gone.
void LuckyEggPage::tick() {
  host::TimeCalculator& timers = layer_.host().timers();
  if (!timeContainer_ || !timers.hasKey(coolTimeKey_)) return;
  double left = timers.getTimeLeft(coolTimeKey_);
  // The timer goes only when the time has dropped below zero. This last pass still writes zero to
  // the label, and later passes return at the top.
  if (left < 0) {
    left = 0;
    timers.removeTimeCalcultor(coolTimeKey_);
  }
  // Keeps the record's time in step with the countdown; the clamp makes the double fit the 32-bit
  // field.
  info.record.set_cooltime(fl::toIntegerClamped<std::int32_t>(left));
  fl::Common* common = layer_.module<fl::Common>();
  const std::string span = common ? common->second2DateHourString(left) : std::string();
  fl::pages::setLabel(layer_, *timeContainer_, "mCD", fl::pages::langString(layer_, "@LuckyEggTimeLeft", {host::Value(span)}));
}

// Tells whether a tap must wait because a start, smash-all or refresh is unanswered. With eggsToo,
// an unanswered single smash counts as well. Box claims never count, as they leave the round
// alone.
bool LuckyEggPage::roundChanging(bool eggsToo) const {
  constexpr int kRound[] = {OP_pb::OPCODE_LUCKT_EGG_START_POUND_RET_S, OP_pb::OPCODE_ONEKEY_POUND_RET_S,
                            OP_pb::OPCODE_LUCKY_EGG_REFRESH_RET_S};
  bool changing = std::any_of(std::begin(kRound), std::end(kRound),
                              [this](int answer) { return answers_.tapsRequestOnItsWay(answer); });
  if (eggsToo) changing = changing || answers_.tapsRequestOnItsWay(OP_pb::OPCODE_LUCKY_EGG_POUND_RET_S);
  if (changing) layer_.log(std::string(kName) + ": the round has a request on its way; the tap sends nothing");
  return changing;
}

// A covered egg is asked for; an open one, or any egg outside a round, only lists its prize.
void LuckyEggPage::onEgg(int k) {
  // Passes false so that a second egg can be tapped while the first is still unanswered.
  if (roundChanging(false)) return;
  if (roundOn() && !info.smashed.contains(k)) {
    pb::OPGetReward m;
    m.set_version(1);
    m.set_index(k);
    // All eggs share one answer opcode, so the request is labelled with the egg's number to tell
    // them apart.
    fl::pages::askFor(layer_, answers_, "egg " + std::to_string(k), OP_pb::OPCODE_LUCKY_EGG_POUND_RET_S,
                      OP_pb::OPCODE_LUCKY_EGG_POUND_C, m, true);
    return;
  }
  // The layout has kEggs buttons whatever the record holds, so before the first record, or with a
  // shorter list, there may be no prize to show.
  if (k < 1 || k > info.record.rewarditemlist_size()) return layer_.log("LuckyEggPage: no prize at position " + std::to_string(k));
  showPrizes({&info.record.rewarditemlist(k - 1)});
}

// An unclaimed box is asked for without checking the threshold here; the server's error code says
// if it is too early.
void LuckyEggPage::onBox(int k) {
  if (!info.claimedBoxes.contains(k)) {
    pb::OPBox m;
    m.set_version(1);
    m.set_index(k);
    fl::pages::askFor(layer_, answers_, "box " + std::to_string(k), OP_pb::OPCODE_LUCKY_EGG_GET_LEVEL_BOX_RET_S,
                      OP_pb::OPCODE_LUCKY_EGG_GET_LEVEL_BOX_C, m, true);
    return;
  }
  layer_.host().messageBox().Msg_Box_Lan("@AlreadyGetReward");
  showBoxPrizes(k);
}

// The pointers lead into info.record, which takeIn overwrites, so they are copied into items at
// once and must not be kept.
void LuckyEggPage::showPrizes(const std::vector<const pb::OPLuckyEggRet::RewardItem*>& prizes) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  std::vector<fl::RewardItem> items;
  for (const auto* p : prizes) items.push_back(rewardOf(*p));
  // The list keeps the title and message it last held.
  common->prepareRewardPage(items);
  fl::pages::openRewardList(layer_);
}

void LuckyEggPage::showBoxPrizes(int box) {
  // Entry box + 1 counting from 1: the first entry belongs to no box.
  const auto& lists = info.record.boxrewarditemlist();
  // Four entries therefore serve boxes 1 to 3, and box 4 is turned away along with 0.
  if (box < 1 || box >= lists.size()) return layer_.log("LuckyEggPage: no prizes for box " + std::to_string(box));
  std::vector<const pb::OPLuckyEggRet::RewardItem*> prizes;
  for (const auto& p : lists[box].rewarditems()) prizes.push_back(&p);
  showPrizes(prizes);
}

// The flag goes up before the timeline runs, so that animationDone recognises its end and lifts
// the block taken here.
void LuckyEggPage::startAnimation(host::PageContainer& c, const char* timeline) {
  touch_.block(layer_);
  adventureInfo.isLuckyEggShowAni = true;
  c.runAnimation(timeline);
}

// The player's half of a reward push, which gives the rewards whether or not the page stands;
// listRewardPush only shows them.
void LuckyEggPage::applyRewardPush(const UserRewards_pb::OPUserRewardRet& m) {
  if (m.errorcode() != 0) return;
  takeRecords(layer_, m);
  PlayerTotals totals;
  // Only the totals present in the push are set, so a missing gold or silver is not mistaken for
  // zero.
  if (m.has_gold()) totals.gold = m.gold();
  if (m.has_silver()) totals.silver = m.silver();
  applyTotals(layer_, totals);
}

void LuckyEggPage::listRewardPush(const UserRewards_pb::OPUserRewardRet& m) {
  if (m.errorcode() != 0) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->prepareRewardPage(fl::Common::rewardItems(m.reward()));
  fl::pages::openRewardList(layer_);
}

// --- answers

void LuckyEggPage::redraw() {
  // Nothing is drawn when no page stands; the record waits for the next draw.
  if (host::PageContainer* c = answers_.entered()) draw(*c);
}

// A code of 0 counts as success here, unlike the refresh and box answers, where the mere presence
// of a code means refusal.
bool LuckyEggPage::smashFailed(const pb::OPGetRewardRet& m) { return m.has_errorcode() && m.errorcode() != 0; }

void LuckyEggPage::declareAnswers() {
  using Push = UserRewards_pb::OPUserRewardRet;
  // Every state record is the module's, whichever visit asked for it: it is
  // taken in (and drawn while the page stands) as it comes; what the answer
  // shows besides stays with the visit that asked.
  answers_
      .on<pb::OPLuckyEggRet>(OP_pb::OPCODE_LUCKY_EGG_INFO_RET_S,
                             [this](const pb::OPLuckyEggRet&) {
                               // Reads info.record, not the answer, and so relies on the record
                               // step below having run first.
                               const int level = info.record.level();
                               if (level > 0 && !info.claimedBoxes.contains(level))
                                 layer_.host().messageBox().Msg_Box_Lan("@LottoCanGetBoxReward");
                             })
      .records([this](const pb::OPLuckyEggRet& m) {
        takeIn(m);
        redraw();
      })
      .on<pb::OPBrokenEggRet>(OP_pb::OPCODE_LUCKT_EGG_START_POUND_RET_S,
                              [this](host::PageContainer& c, const pb::OPBrokenEggRet& m) {
                                fl::pages::setLabel(layer_, c, "mSurplusNum", std::to_string(m.currentluckydot()));
                                // Covers every egg again directly, since this answer brings no
                                // full record to draw from.
                                for (int k = 1; k <= info.record.rewarditemlist_size(); ++k)
                                  fl::pages::setVisible(layer_, c, fl::pages::numbered("mEggPic", k), true);
                                startAnimation(c, "Ani");
                              })
      .records([this](const pb::OPBrokenEggRet& m) {
        // Only these two fields change; the prizes, thresholds and price of the kept record stay
        // as they are.
        info.record.set_currentluckydot(m.currentluckydot());
        info.record.set_ongoing(true);
      })
      .on<pb::OPGetRewardRet>(OP_pb::OPCODE_LUCKY_EGG_POUND_RET_S,
                              [this](const pb::OPGetRewardRet& m) {
                                if (smashFailed(m))
                                  layer_.host().messageBox().Msg_Box_Lan(keyWithCode("@LuckyEggError", m.errorcode()));
                              })
      // The prize itself comes with the reward push.
      .records([this](const pb::OPGetRewardRet& m) {
        if (smashFailed(m) || !m.has_luckyegginfo()) return;
        takeIn(m.luckyegginfo());
        redraw();
      })
      .on<pb::OPRefreshRet>(OP_pb::OPCODE_LUCKY_EGG_REFRESH_RET_S,
                            [this](host::PageContainer&, const pb::OPRefreshRet& m, const pb::OPRefresh* asked) {
                              if (!asked)
                                return layer_.log("LuckyEggPage: a refresh answer no refresh waits for; nothing is paid or drawn");
                              host::MessageBoxPage& box = layer_.host().messageBox();
                              if (m.errorcode() == 1) box.Msg_Box_Lan("@AutumnPurchaseFailed3");
                              if (m.errorcode() == 2) box.Msg_Box_Lan("@AutumnPurchaseFailed4");
                            })
      .records([this](const pb::OPRefreshRet& m, const pb::OPRefresh&) { takeRefresh(m); })
      .on<pb::OPBoxRet>(OP_pb::OPCODE_LUCKY_EGG_GET_LEVEL_BOX_RET_S,
                        [this](host::PageContainer&, const pb::OPBoxRet& m, const pb::OPBox* asked) {
                          if (!m.has_errorcode()) return;
                          host::MessageBoxPage& box = layer_.host().messageBox();
                          if (m.errorcode() == 1) box.Msg_Box_Lan("@DropEggAlreadyReceive");
                          if (m.errorcode() == 2) box.Msg_Box_Lan("@DropEggLevelNotEn");
                          // Even a refused claim lists what the box holds; boxOf finds which box
                          // when the answer does not say.
                          showBoxPrizes(boxOf(m, asked));
                        })
      // The prizes come with the box's reward push.
      .records([this](const pb::OPBoxRet& m, const pb::OPBox* asked) {
        // A refused box stays unclaimed and can be tapped again.
        if (m.has_errorcode()) return;
        const int index = boxOf(m, asked);
        info.claimedBoxes.insert(index);
        if (host::PageContainer* c = answers_.entered())
          if (host::MenuItemImage* b = c->getVarMenuItemImage(fl::pages::numbered("mEncBox", index)))
            b->setNormalImage(layer_.host().settings().find("LuckyEgg_GrayBox").value_or(""));
      })
      .names([](const pb::OPBoxRet& m, const pb::OPBox& asked) { return !m.has_index() || m.index() == asked.index(); })
      .on<pb::OPOneKeyRet>(OP_pb::OPCODE_ONEKEY_POUND_RET_S,
                           [this](host::PageContainer& c, const pb::OPOneKeyRet& m) {
                             if (m.status() != 1)
                               return layer_.host().messageBox().Msg_Box_Lan(keyWithCode("@LuckyEggOneKeyError", m.status()));
                             startAnimation(c, "Ani2");
                           })
      .records([this](const pb::OPOneKeyRet& m) {
        // A success without a record leaves info untouched, though the timeline still plays.
        if (m.status() != 1 || !m.has_luckyegginfo()) return;
        takeIn(m.luckyegginfo());
        redraw();
      })
      .on<Push>(OP_pb::OPCODE_LUCKY_EGG_POUND_REWARD_RET_S, [this](const Push& m) { listRewardPush(m); })
      .records([this](const Push& m) { applyRewardPush(m); })
      .on<Push>(OP_pb::OPCODE_LUCKY_EGG_GET_LEVEL_BOX_REWARD_RET_S, [this](const Push& m) { listRewardPush(m); })
      .records([this](const Push& m) { applyRewardPush(m); });
}

int LuckyEggPage::boxOf(const pb::OPBoxRet& m, const pb::OPBox* asked) {
  // The answer names its box; one that does not is the box asked for.
  return !m.has_index() && asked ? asked->index() : m.index();
}

// The steps depend on their order: charge the old price, take in the new record, then store the
// new price. With 50 kept and 100 in the answer, gold falls by 50 and the button then shows 100.
void LuckyEggPage::takeRefresh(const pb::OPRefreshRet& m) {
  if (m.has_errorcode()) return;
  // A paid refresh costs the price kept before this answer; only gold is
  // taken off on this side.
  const auto kept = info.record.refreshconsume();
  if (m.has_refreshconsume() && kept.consumetype() == USER_PROPERTY && kept.consumeid() == GOLD_ID) {
    addToGold(layer_, -static_cast<std::int64_t>(kept.consumequantity()));
  }
  // Matters when the answer carries no record; otherwise takeIn brings the server's own value.
  info.record.set_ongoing(false);
  // Must come before the price is stored, since it replaces the whole record, price included.
  if (m.has_luckyegginfo()) takeIn(m.luckyegginfo());
  // The answer's price is the next refresh's: kept before drawing, so the
  // button shows what the next tap costs.
  if (m.has_refreshconsume()) *info.record.mutable_refreshconsume() = m.refreshconsume();
  redraw();
}

}  // namespace events

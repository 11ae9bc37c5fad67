/*
 * Runs the tournament's main view as a loop between server state and the clock. Entering asks for
 * the state; onState stores the term, stage and rounds and redraws the view for that stage. On
 * each tick onExecute compares the server time with the next stage's time, asks for the state
 * again once it has passed, and keeps the round or sub-phase countdown going. Presses read the
 * same stored stage to choose a request, a message or another page. mainPageData, warPageData and
 * PeakWarInfo carry all this between calls, and onExit resets what belongs to one visit.
 */
#include "competitions/peak-war/PeakSpanServicePage.h"

#include <algorithm>
#include <limits>

#include "OP_pb.pb.h"
#include "competitions/peak-war/PeakWarBattlePage.h"
#include "competitions/peak-war/PeakWarHallOfFamePage.h"
#include "competitions/peak-war/PeakWarIntegralViewPage.h"
#include "competitions/peak-war/PeakWarRewardPage.h"
#include "competitions/peak-war/PeakWarTools.h"
#include "competitions/WarKit.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace pb = CSSuperBattle_pb;

constexpr const char* kNowLabels[] = {"mNowDay1", "mNowDay2", "mNowTex01", "mNowTex02", "mNowTime1", "mNowTime2"};

}  // namespace

// Answers are declared before the creation hook is defined, so the page's first request already
// has its handlers in place. The press handlers capture this and read the term and stage when
// pressed, not when declared here.
PeakSpanServicePage::PeakSpanServicePage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  for (const char* page : {PeakWarHallOfFamePage::kName, PeakWarIntegralViewPage::kName, PeakWarBattlePage::kName})
    layer_.host().registerScriptPage(page);
  presses_.on("onFirstPic", [this] { onShowFirstBattleInfo(); })
      .on("onEnrollBtn", [this] { onEnrollBtn(); })
      .on("onViewMatchBtn", [this] { onViewMatchBtn(); })
      .on("onFightGetRewardBtn",
          [this] {
            fl::pages::open<PeakWarRewardPage>(
                layer_, {mainPageData.currentTerm, mainPageData.stage, PeakWarRewardPage::IntegralReward});
          })
      .on("onRankBtn", [this] { onRankBtn(); })
      // Back from the worship view: the state's answer shows the main view again.
      .on("onBack", [this] { askCSBState(); })
      .on("onRuleBtn", [this] { onRoleBtn(); })
      .on("onWorshipButton", [this](host::PageContainer& c) { onWorshipButton(c); })
      .on("onLWBtn", [this] { worship(1); })
      .on("onIWBtn", [this] { worship(2); })
      .on("onSWBtn", [this] { worship(3); });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

// The module is looked up anew at each use and may be null. Callers check it, apart from
// roundCountdown, subPhaseCountdown and displayTopBattlePage, which run only under onExecute after
// its own check; a call from elsewhere needs a check first.
PeakWarTools* PeakSpanServicePage::tools() { return layer_.module<PeakWarTools>(); }

// Much of the code that logs runs on every tick, so a line is written only the first time its
// exact text turns up. onExit leaves the set alone, so a later visit does not repeat the line
// either.
void PeakSpanServicePage::logOnce(const std::string& line) {
  if (logged_.insert(line).second) layer_.log(line);
}

// The sum is made in 64 bits and then narrowed: term 7 gives 8, while the largest int gives no
// value instead of overflowing. Callers must handle the empty result.
std::optional<int> PeakSpanServicePage::termAfter(int term) {
  const std::optional<int> next = fl::narrowed<int>(std::int64_t{term} + 1);
  if (!next) logOnce("no term next to " + std::to_string(term));
  return next;
}

fl::LifeCycle PeakSpanServicePage::lifeCycle() {
  // The animation handler does not look at which animation has ended, so the StarAni started by
  // the drawing methods passes into ContinueAni.
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .animationDone([](host::PageContainer& c) { c.runAnimation("ContinueAni"); });
}

void PeakSpanServicePage::onEnter(host::PageContainer&) {
  PeakWarTools* t = tools();
  // The times are read before the state is asked for, because drawing the answer and the tick both
  // look stages up in this table.
  if (t) t->timeTable.readTable(layer_);
  askCSBState();
  // Zeroed first, so that a missing or malformed setting leaves no lead time and not the value of
  // an earlier visit.
  durationTime = 0;
  const auto text = layer_.host().settings().find("PWBattleRiichiToTopDuration");
  const auto parts = text ? fl::Split(fl::trim(*text), ":") : std::vector<std::string>{};
  std::optional<std::int64_t> h, m, s;
  if (parts.size() == 3) {
    h = fl::toInteger<std::int64_t>(fl::trim(parts[0]));
    m = fl::toInteger<std::int64_t>(fl::trim(parts[1]));
    s = fl::toInteger<std::int64_t>(fl::trim(parts[2]));
  }
  // All three parts must parse and be non-negative. Minutes and seconds may exceed 59: both 1:30:0
  // and 0:90:0 give 5400 seconds. The upper bounds keep the sum near 1.1 billion at most, far from
  // overflow.
  if (h && m && s && *h >= 0 && *h < 10000 && *m >= 0 && *s >= 0 && *m < 1000000 && *s < 1000000000)
    durationTime = *h * 3600 + *m * 60 + *s;
  else
    layer_.log("PeakSpanServicePage: setting PWBattleRiichiToTopDuration is not hh:mm:ss");
}

void PeakSpanServicePage::onExit(host::PageContainer& c) {
  mainPageData = MainPageData{};
  CSSBPlayerInfo = FirstPlace{};
  hasWorshiped = false;
  // The once-only displays belong to one visit: the next visit of the same
  // stage shows them again rather than a stale view without a countdown.
  warPageData.canDisplayTopBattlePage = true;
  warPageData.canshowReviewPage = true;
  // The countdowns belong to this visit too: one left running would move a
  // later visit's round or sub-phase on by a stale time. The next visit
  // starts them afresh from its state answer.
  host::TimeCalculator& timers = layer_.host().timers();
  // The sub-phase timer is found by the name PeakWarInfo holds now, so this loop has to run before
  // PeakWarInfo is reset below. The list holds copies of both names.
  for (const std::string& key : {std::string(kRoundTimer), PeakWarInfo.timerName})
    if (timers.hasKey(key)) timers.removeTimeCalcultor(key);
  warPageData.defaultTime = 0;
  PeakWarInfo = BattleInfo{};
  // A visit may end in the worship view; the next one must start in the main view.
  fl::pages::setVisible(layer_, c, "mWTKNode", false);
  fl::pages::setVisible(layer_, c, "mMainNode", true);
}

// --- requests

void PeakSpanServicePage::askCSBState() {
  fl::pages::ask<pb::OPCSSBState>(layer_, answers_, OP_pb::OPCODE_CSSB_STATE_S, OP_pb::OPCODE_CSSB_STATE_C, true,
                                  [](pb::OPCSSBState& m) { m.set_version(1); });
}

// Asks for the state once the server time is strictly past the given time, and returns true only
// if it did ask. With time 1000 nothing happens at 1000; at 1001 the request goes out and
// canRequistPacket closes, so later ticks send nothing until refreshMainPage opens it again with
// the answer. askCSBState called directly, as on entry, ignores this latch.
bool PeakSpanServicePage::requestAt(std::optional<std::int64_t> time) {
  // A stage without a time has no boundary to pass.
  if (!time) return false;
  if (layer_.host().gamePrecedure().getServerTime() <= *time || !warPageData.canRequistPacket) return false;
  warPageData.canRequistPacket = false;
  askCSBState();
  return true;
}

// The stage passed in is the one about to begin, not the current one: its start time is the
// boundary to cross. Without tools or without a time for it, nothing is asked.
bool PeakSpanServicePage::requestCSBState(int stage) {
  PeakWarTools* t = tools();
  return t && requestAt(t->stageTime(stage));
}

// --- per tick

void PeakSpanServicePage::onExecute(host::PageContainer& c) {
  PeakWarTools* t = tools();
  if (!t) return;
  const int s = mainPageData.stage;
  // s + 1 stands for the following stage here and in the betting branch, so both depend on the
  // stage values being consecutive in order of time.
  if (s >= peak::NOTSTART && s <= peak::SIGNUPEND) {
    requestCSBState(s + 1);
  } else if (s == peak::ROUND_MATCH) {
    // The countdown goes on while the state is asked for: the answer may be slow.
    requestCSBState(peak::RIICHI_16_8);
    roundCountdown(c);
  } else if (PeakWarTools::isCanBet(s)) {
    requestCSBState(s + 1);
    subPhaseCountdown(c);
  } else if (s == peak::REVIEW) {
    // The review view is drawn on the first tick that sends no request, and only once, since
    // showReviewPage clears its flag. A tick that has just asked for the next state skips the
    // drawing.
    if (!requestCSBState(peak::FINISH) && warPageData.canshowReviewPage) showReviewPage(c);
  } else if (s == peak::FINISH) {
    // The term is over: ask again once the next term's sign-up opens.
    if (const auto next = termAfter(mainPageData.currentTerm))
      requestAt(PeakWarTools::strToTime(t->getTimeStr(*next, TimeColumn::RegisterStartTime)));
  } else if (s == peak::PLAYERNOTENOUGH) {
    requestCSBState(peak::FINISH);
  }
}

// Shows the time left in the current round and moves the round on locally when its timer runs out,
// without asking the server. Times are counted from the start of ROUND_MATCH, and rounds are taken
// to follow each other without a gap, each lasting EveryRoundContiTime seconds.
void PeakSpanServicePage::roundCountdown(host::PageContainer& c) {
  PeakWarTools* t = tools();
  const auto start = t->stageTime(peak::ROUND_MATCH);
  const auto round = fl::pages::settingNumber(layer_, "EveryRoundContiTime");
  if (!start || !round || *round <= 0) {
    if (!round || *round <= 0) logOnce("PeakSpanServicePage: setting EveryRoundContiTime is not a number of seconds");
    return;
  }
  const std::int64_t R = *round;
  const std::int64_t elapsed = layer_.host().gamePrecedure().getServerTime() - *start;
  host::TimeCalculator& timers = layer_.host().timers();
  // All rounds are played: with 5 rounds of 600 seconds this holds from second 3000 on. isWait
  // makes the labels be cleared once and not on every tick; onState resets it, because its redraw
  // fills them again.
  if (elapsed >= warPageData.roundTimes * R) {
    if (!warPageData.isWait) {
      warPageData.isWait = true;
      hideNowNode(c);
    }
    return;
  }
  if (timers.hasKey(kRoundTimer)) {
    const double left = timers.getTimeLeft(kRoundTimer);
    warPageData.defaultTime = fl::toIntegerClamped<std::int64_t>(left);
    if (left <= 0) {
      // The round grows before refreshCurrentRound, which caps it at roundTimes and draws it.
      // Removing the timer then lets the next tick start one for the new round, and the next state
      // answer that carries a round state overwrites this local count.
      if (warPageData.currentRound < std::numeric_limits<int>::max()) ++warPageData.currentRound;
      refreshCurrentRound(c);
      timers.removeTimeCalcultor(kRoundTimer);
      warPageData.defaultTime = 0;
    }
    refreshCountdownLabel(c);
    return;
  }
  // Time already spent in earlier rounds is taken off first. In round 3 with R = 600 and 1300
  // seconds elapsed, 1300 - 1200 = 100 seconds of the round are gone and 500 are left. The cast
  // keeps the subtraction and the product in 64 bits. The label is drawn from the timer on the
  // next tick.
  warPageData.defaultTime = R - (elapsed - (static_cast<std::int64_t>(warPageData.currentRound) - 1) * R);
  timers.createTimeCalcultor(kRoundTimer, static_cast<double>(warPageData.defaultTime));
}

// Counts down the betting, battle or remaining part of a knockout stage. The part itself comes
// from refreshBattlePage, which stores it in PeakWarInfo; this method only measures it and calls
// back there when it ends.
void PeakSpanServicePage::subPhaseCountdown(host::PageContainer& c) {
  PeakWarTools* t = tools();
  const int s = mainPageData.stage;
  const auto start = t->stageTime(s), next = t->stageTime(s + 1);
  if (!start || !next) return;
  const std::int64_t now = layer_.host().gamePrecedure().getServerTime();
  // The last durationTime seconds of RIICHI_2_1 announce the top bracket instead. If the next
  // stage starts at 10000 and durationTime is 600, this holds from 9401 on; the return keeps the
  // normal countdown from drawing over that view.
  if (s == peak::RIICHI_2_1 && now > *next - durationTime) {
    if (warPageData.canDisplayTopBattlePage) displayTopBattlePage(c);
    return;
  }
  host::TimeCalculator& timers = layer_.host().timers();
  const std::string& key = PeakWarInfo.timerName;
  if (timers.hasKey(key)) {
    const double left = timers.getTimeLeft(key);
    warPageData.defaultTime = fl::toIntegerClamped<std::int64_t>(left);
    if (left <= 0) {
      warPageData.defaultTime = 0;
      // The old timer goes before the redraw. refreshBattlePage then works out the new sub-phase,
      // and the next tick finds no timer and creates one of the right length.
      timers.removeTimeCalcultor(key);
      refreshBattlePage(c);
    }
    refreshCountdownLabel(c);
    return;
  }
  if (!PeakWarInfo.peakWarBattleStage || !t->betDuration() || !t->battleDuration()) return;
  const std::int64_t elapsed = now - *start, bet = *t->betDuration(), battle = *t->battleDuration();
  // Betting comes first, then the battle, then the rest of the stage. With 300 seconds of betting,
  // 120 of battle and 350 elapsed, the battle has 300 + 120 - 350 = 70 left. The last part runs to
  // the next stage, less durationTime in RIICHI_2_1, so that it ends where the top bracket view
  // takes over.
  switch (*PeakWarInfo.peakWarBattleStage) {
    case peak::kBet: warPageData.defaultTime = bet - elapsed; break;
    case peak::kBattle: warPageData.defaultTime = bet + battle - elapsed; break;
    default:
      warPageData.defaultTime = (*next - *start) - elapsed - (s == peak::RIICHI_2_1 ? durationTime : 0);
      break;
  }
  timers.createTimeCalcultor(key, static_cast<double>(warPageData.defaultTime));
}

// --- presses

void PeakSpanServicePage::onShowFirstBattleInfo() {
  // There is no first place until a state answer brings one, and none again after onExit, so the
  // press can come without a player to ask about.
  if (!CSSBPlayerInfo.playerIdentify) return showMessage(layer_, "@CSNoBattleArray");
  // In REVIEW the line-up is asked for under the running term, in other stages under the one
  // before: term 7 gives 7 or 6. When idPlus yields no term, nothing is sent.
  const auto term =
      mainPageData.stage == peak::REVIEW ? std::optional<int>(mainPageData.currentTerm) : idPlus(layer_, "term", mainPageData.currentTerm, -1);
  if (term) requestPeakLineup(layer_, answers_, *CSSBPlayerInfo.playerIdentify, *term);
}

// One button with a meaning per stage, which must agree with the caption chosen in
// refreshNoWarPage: sign up, then update the line-up once signed up, and view the matches in
// REVIEW. In the remaining stages the press does nothing.
void PeakSpanServicePage::onEnrollBtn() {
  const int s = mainPageData.stage;
  if (s == peak::NOTSTART) return showMessage(layer_, "@PeakWarEnrollDescription");
  if (s == peak::SIGNUPSTART || s == peak::SIGNUPEND) {
    if (!mainPageData.signUp) {
      fl::pages::ask<pb::OPCSSBSignup>(layer_, answers_, OP_pb::OPCODE_CSSB_SIGNUP_S, OP_pb::OPCODE_CSSB_SIGNUP_C, true,
                                       [](pb::OPCSSBSignup& m) { m.set_version(1); });
      return;
    }
    fl::pages::ask<pb::OPCSSBUpdateBattleArray>(layer_, answers_, OP_pb::OPCODE_CSSB_UPDATE_BATTLEARRAY_S,
                                                OP_pb::OPCODE_CSSB_UPDATE_BATTLEARRAY_C, true,
                                                [](pb::OPCSSBUpdateBattleArray& m) { m.set_version(1); });
    return;
  }
  if (s == peak::REVIEW) fl::pages::open<PeakWarBattlePage>(layer_, {mainPageData.currentTerm, s});
}

void PeakSpanServicePage::onViewMatchBtn() {
  const int s = mainPageData.stage;
  // Tested ahead of the knockout range because the round stage has its own page, which also needs
  // the round count and the current round. Stages before SIGNUPEND give no reaction at all.
  if (s == peak::ROUND_MATCH) {
    return fl::pages::open<PeakWarIntegralViewPage>(
        layer_, {warPageData.roundTimes, warPageData.currentRound, mainPageData.currentTerm, 1});
  }
  if (s >= peak::RIICHI_16_8) return fl::pages::open<PeakWarBattlePage>(layer_, {mainPageData.currentTerm, s});
  if (s == peak::SIGNUPEND) showMessage(layer_, "@PeakWarViewMatchStage2");
}

void PeakSpanServicePage::onRankBtn() {
  if (mainPageData.currentTerm <= 0) return showMessage(layer_, "@HallOfFameIsNil");
  fl::pages::ask<pb::OPCSSBHallOfFame>(layer_, answers_, OP_pb::OPCODE_CSSB_HALLOFFAME_S, OP_pb::OPCODE_CSSB_HALLOFFAME_C,
                                       true, [](pb::OPCSSBHallOfFame& m) { m.set_version(1); });
}

// --- answers

void PeakSpanServicePage::declareAnswers() {
  // Every state answer is drawn while the page is entered, whoever asked and
  // whenever it comes; the term is the other pages' too.
  answers_
      .on<pb::OPCSSBStateRet>(OP_pb::OPCODE_CSSB_STATE_S,
                              [this](host::PageContainer& c, const pb::OPCSSBStateRet& m) { onState(c, m); })
      .records([this](const pb::OPCSSBStateRet& m) {
        if (PeakWarTools* t = tools()) t->curTerm = m.currentterm();
      })
      .takenWhenever();
  answers_.on<pb::OPCSSBSignupRet>(OP_pb::OPCODE_CSSB_SIGNUP_S, [this](host::PageContainer& c, const pb::OPCSSBSignupRet& m) {
    mainPageData.signUp = m.signupsucc();
    if (!mainPageData.signUp) return showMessage(layer_, "@CSSignUpFailed");
    showMessage(layer_, "@CSSignUpSuccess");
    // The count is raised locally so the label is right without another state request; the next
    // state answer that carries a count replaces it. The limit check avoids overflow.
    if (mainPageData.signUpCount < std::numeric_limits<int>::max()) ++mainPageData.signUpCount;
    refreshNoWarPage(c);
  });
  answers_.on<pb::OPCSSBUpdateBattleArrayRet>(
      OP_pb::OPCODE_CSSB_UPDATE_BATTLEARRAY_S,
      [this](host::PageContainer&, const pb::OPCSSBUpdateBattleArrayRet& m, const pb::OPCSSBUpdateBattleArray* asked) {
        // The bracket page sends the same request; the page that sent it says so.
        if (!asked) return;
        showMessage(layer_, m.updatesucc() ? "@CSRefershBattleArraySuccess" : "@CSRefershBattleArrayFailed");
      });
  answers_.on<pb::OPCSSBHallOfFameRet>(OP_pb::OPCODE_CSSB_HALLOFFAME_S, [this](const pb::OPCSSBHallOfFameRet& m) {
    mainPageData.currentTerm = m.currentterm();
    // A second answer while the hall stands redraws it with these champions.
    fl::pages::open<PeakWarHallOfFamePage>(layer_, {PeakWarHallOfFamePage::rowsOf(m.winners())});
  });
  // The host shows the line-up itself; the page only holds the answer.
  answers_.onReceiver<pb::OPCSBattleArrayInfoRet>(OP_pb::OPCODE_CSSB_BATTLEARRAY_INFO_S, [](host::PageContainer&) {});
  answers_.on<pb::OPCSSBWorshipInfoRet>(
      OP_pb::OPCODE_CSSB_WORSHIP_INFO_S,
      [this](host::PageContainer& c, const pb::OPCSSBWorshipInfoRet& m) { onWorshipInfo(c, m); });
  answers_.on<pb::OPCSSBWorshipRet>(OP_pb::OPCODE_CSSB_WORSHIP_S,
                                    [this](host::PageContainer& c, const pb::OPCSSBWorshipRet& m) { onWorship(c, m); });
  // The rules text is built once a run: the servers' names complete it even
  // when the page was left before they came.
  answers_.on<pb::OPCSSBRuleRet>(OP_pb::OPCODE_CSSB_RULE_S, [this](const pb::OPCSSBRuleRet& m) { onRule(m); })
      .records([this](const pb::OPCSSBRuleRet& m) {
        // value_or copies the present text before emplace destroys it, so text already held is
        // kept and a missing one starts out empty. The names are then appended at the end.
        std::string& text = PeakSpanServicePageData.helpInfo.emplace(PeakSpanServicePageData.helpInfo.value_or(""));
        text += m.servernames();
      });
}

// Takes over what the answer carries and then redraws. Optional parts that are absent leave the
// stored values alone: without a signup state the first place, count and signUp flag stay, and
// without a round state the rounds do.
void PeakSpanServicePage::onState(host::PageContainer& c, const pb::OPCSSBStateRet& m) {
  mainPageData.currentTerm = m.currentterm();
  mainPageData.stage = m.stage();
  if (m.has_signupstate()) {
    const auto& s = m.signupstate();
    // Inside a signup state, a missing first place does mean that there is none, so the old one is
    // cleared rather than kept.
    if (s.has_top1player())
      CSSBPlayerInfo = FirstPlace{s.top1player().playeridentify(), s.top1player().playername()};
    else
      CSSBPlayerInfo = FirstPlace{};
    if (s.has_signupcount()) mainPageData.signUpCount = s.signupcount();
    mainPageData.signUp = s.signup();
  }
  if (m.has_roundstate()) {
    warPageData.roundTimes = m.roundstate().totalroundtimes();
    warPageData.currentRound = m.roundstate().currentround();
  }
  warPageData.isWait = false;
  refreshMainPage(c);
}

// --- drawing

void PeakSpanServicePage::refreshMainPage(host::PageContainer& c) {
  // The answer has arrived, so the tick may ask again at the next boundary. Without this the page
  // would stay on its stage once that had passed.
  warPageData.canRequistPacket = true;
  fl::pages::setVisible(layer_, c, "mWTKNode", false);
  fl::pages::setVisible(layer_, c, "mMainNode", true);
  fl::pages::setVisible(layer_, c, "mCDNode", true);
  setCDString(c);
  const int s = mainPageData.stage;
  if (s == peak::NOTSTART || s == peak::SIGNUPSTART) {
    fl::pages::setVisible(layer_, c, "mNoWar", true);
    fl::pages::setVisible(layer_, c, "mMakeWar", false);
    refreshNoWarPage(c);
  } else if (s >= peak::SIGNUPEND && s <= peak::TOP_2_1) {
    fl::pages::setVisible(layer_, c, "mNoWar", false);
    fl::pages::setVisible(layer_, c, "mMakeWar", true);
    // FINISH matches none of these branches: it gets only the time line above and the term number
    // below. For REVIEW the switch between the two panels is left to showReviewPage on a later
    // tick.
    refreshHasWarPage(c);
  } else if (s == peak::REVIEW || s == peak::PLAYERNOTENOUGH) {
    refreshNoWarPage(c);
  }
  drawTerm(c, "mTitleNum1", "mTitleNode1", "mTitleNode3", "mTitleNumSub1", "mTitleNumSub2");
}

void PeakSpanServicePage::drawTerm(host::PageContainer& c, const char* single, const char* singleNode,
                                   const char* doubleNode, const char* tens, const char* units) {
  // A term below zero is drawn as 0.
  drawTitleDigits(layer_, c, std::max(mainPageData.currentTerm, 0), {single, singleNode, doubleNode, tens, units});
}

// Picks a caption and the two table columns that bound the current period, then prints both as
// date and time. An unlisted stage leaves the label as it is.
void PeakSpanServicePage::setCDString(host::PageContainer& c) {
  PeakWarTools* t = tools();
  if (!t) return;
  const int s = mainPageData.stage, term = mainPageData.currentTerm;
  const char* key = nullptr;
  TimeColumn first{}, second{};
  int row = term;
  if (s >= peak::NOTSTART && s <= peak::SIGNUPEND) {
    key = "@PeakWarEnrollTimeDes", first = TimeColumn::RegisterStartTime, second = TimeColumn::RegisterEndTime;
  } else if (s >= peak::ROUND_MATCH && s <= peak::TOP_2_1) {
    key = "@PeakWarBattleTimeDes", first = TimeColumn::RoundBattleBeginTime, second = TimeColumn::ReviewEndTime;
  } else if (s == peak::REVIEW) {
    key = "@PeakWarRewardTimeDes", first = TimeColumn::ReviewEndTime, second = TimeColumn::PeakWarFinishTime;
  } else if (s == peak::FINISH || s == peak::PLAYERNOTENOUGH) {
    key = "@PeakWarNextEnrollTimeDes", first = TimeColumn::RegisterStartTime, second = TimeColumn::RegisterEndTime;
    // Once a term is over or cancelled, the sign-up times shown are those of the following row:
    // term 7 reads row 8.
    const auto next = idPlus(layer_, "term", term, 1);
    if (!next) return;
    row = *next;
  } else {
    return;
  }
  if (!t->timeTable.cell(row, first)) logOnce("PeakSpanServicePage: no time row of term " + std::to_string(row));
  const auto a = t->dateConvert2(t->getTimeStr(row, first)), b = t->dateConvert2(t->getTimeStr(row, second));
  fl::pages::setLabel(layer_, c, "mCD",
                      fl::pages::langString(layer_, key,
                                            {host::Value(a.first), host::Value(a.second), host::Value(b.first),
                                             host::Value(b.second)}));
}

void PeakSpanServicePage::refreshNoWarPage(host::PageContainer& c) {
  const int s = mainPageData.stage;
  fl::pages::setTTFLabel(layer_, c, "mFirstName",
                         CSSBPlayerInfo.playerName ? *CSSBPlayerInfo.playerName : fl::pages::str(layer_, "@PeakWarPlayerIsNil"));
  // REVIEW is tested first, so a signed-up player also sees the caption for viewing matches there.
  const char* caption = s == peak::REVIEW ? "@ViewMatch" : mainPageData.signUp ? "@CSUpdateBattleArray" : "@Enroll";
  fl::pages::setLabel(layer_, c, "mEnrollTex", fl::pages::str(layer_, caption));
  const bool enough = s != peak::PLAYERNOTENOUGH;
  fl::pages::setEnabled(layer_, c, "mFightGetRewardBtn", enough);
  fl::pages::setEnabled(layer_, c, "mEnrollBtn", enough);
  fl::pages::setVisible(layer_, c, "mRegistrationText", !enough);
  if (!enough) fl::pages::setLabel(layer_, c, "mRegistrationText", fl::pages::str(layer_, "@PeakWarEnrollNotEnough"));
  fl::pages::setVisible(layer_, c, "mRegistrationNode1", s == peak::SIGNUPSTART);
  if (s == peak::SIGNUPSTART) fl::pages::setLabel(layer_, c, "mRegistrationNum", std::to_string(mainPageData.signUpCount));
}

// Empties the labels but leaves them visible, so a caller can fill some of them again with
// setLabel alone. It therefore has to run before the new texts are set.
void PeakSpanServicePage::hideNowNode(host::PageContainer& c) {
  for (const char* n : kNowLabels) fl::pages::setLabel(layer_, c, n, "");
}

void PeakSpanServicePage::refreshHasWarPage(host::PageContainer& c) {
  PeakWarTools* t = tools();
  if (!t) return;
  warPageData.canRequistPacket = true;
  fl::pages::setVisible(layer_, c, "mExpNode", true);
  hideNowNode(c);
  fl::pages::setLabel(layer_, c, "mNextTex01", "");
  const int s = mainPageData.stage;
  // Splits the start of a stage into the day as first and the time of day as second, which go to
  // separate labels.
  const auto dates = [&](int stage) { return t->dateConvert2(t->getCurrentTimeStr(stage)); };
  if (s == peak::SIGNUPEND) {
    c.runAnimation("StarAni");
    fl::pages::setVisible(layer_, c, "mExpNode", false);
    const auto d = dates(peak::ROUND_MATCH);
    fl::pages::setLabel(layer_, c, "mNextDay", d.first);
    fl::pages::setLabel(layer_, c, "mNextTex01", fl::pages::langString(layer_, "@PeakWarTimeStage1", {host::Value(d.second)}));
  } else if (s == peak::ROUND_MATCH) {
    c.runAnimation("StarAni");
    fl::pages::setVisible(layer_, c, "mExpNode", false);
    fl::pages::setVisible(layer_, c, "mViewMatchNode", true);
    fl::pages::setLabel(layer_, c, "mNowDay1", dates(peak::ROUND_MATCH).first);
    fl::pages::setLabel(layer_, c, "mNowTex01", fl::pages::langString(layer_, "@PeakWarTimeStage1", {host::Value("")}));
    refreshCurrentRound(c);
    const auto d = dates(peak::RIICHI_16_8);
    fl::pages::setLabel(layer_, c, "mNextDay", d.first);
    fl::pages::setLabel(layer_, c, "mNextTex01", fl::pages::langString(layer_, "@PeakWarTimeStage4", {host::Value(d.second)}));
    // No knockout stage has been reached yet, so the bar is empty, while the four times below it
    // already announce the coming RIICHI stages.
    if (host::Node* bar = c.getVarNode("mExp")) bar->setScaleX(0);
    setTimeString(c, peak::RIICHI_16_8);
  } else if (PeakWarTools::isCanBet(s)) {
    refreshBattlePage(c);
  }
}

void PeakSpanServicePage::refreshCurrentRound(host::PageContainer& c) {
  // Both the local step in roundCountdown and a state answer can put the round past the last one;
  // round 6 of 5 is stored and shown as 5.
  if (warPageData.currentRound >= warPageData.roundTimes) warPageData.currentRound = warPageData.roundTimes;
  fl::pages::setLabel(layer_, c, "mNowTex02",
                      fl::pages::langString(layer_, "@PeakWarCurrentRound", {host::Value(warPageData.currentRound)}));
}

// Redraws a knockout stage and decides its sub-phase. It runs on a state answer and again whenever
// the sub-phase timer ends, so it must work from the current time alone and not count on the
// labels' earlier contents.
void PeakSpanServicePage::refreshBattlePage(host::PageContainer& c) {
  PeakWarTools* t = tools();
  if (!t) return;
  const int s = mainPageData.stage;
  c.runAnimation("StarAni");
  fl::pages::setVisible(layer_, c, "mExpNode", true);
  hideNowNode(c);
  fl::pages::setVisible(layer_, c, "mViewMatchNode", true);
  fl::pages::setLabel(layer_, c, "mNowDay1", t->dateConvert2(t->getCurrentTimeStr(s)).first);
  fl::pages::setLabel(layer_, c, "mNowTex01", fl::pages::str(layer_, s < peak::TOP_16_8 ? "@RIICHIStage" : "@TOPStage"));
  // subPhaseCountdown chooses the length of its timer by this value; when it is empty, no
  // countdown is started.
  PeakWarInfo.peakWarBattleStage = t->getCurrentBattleState(s);
  std::string now = t->getNowBattleStage(s).value_or("");
  // Without a sub-phase (a stage past its time, or no times) the title stands alone.
  if (PeakWarInfo.peakWarBattleStage)
    now += fl::pages::str(layer_, "@PeakWarBattleStage" + std::to_string(*PeakWarInfo.peakWarBattleStage));
  fl::pages::setLabel(layer_, c, "mNowTex02", now);
  const int n = s + 1;
  const auto d = t->dateConvert2(t->getCurrentTimeStr(n));
  fl::pages::setLabel(layer_, c, "mNextDay", d.first);
  const std::string title = t->getNowBattleStage(n).value_or("");
  // After the last knockout stage comes the review, which has a fixed text. Otherwise the next
  // stage's own bracket decides the wording, so during RIICHI_2_1 the line already speaks of the
  // top bracket.
  if (n == peak::REVIEW)
    fl::pages::setLabel(layer_, c, "mNextTex01", fl::pages::str(layer_, "@PeakWarBattleName_12"));
  else
    fl::pages::setLabel(layer_, c, "mNextTex01",
                        fl::pages::langString(layer_, n < peak::TOP_16_8 ? "@PeakWarTimeStage4" : "@PeakWarTimeStage8",
                                              {host::Value(d.second + " " + title)}));
  setTimeString(c, s);
  refreshExp(c, s);
}

void PeakSpanServicePage::setTimeString(host::PageContainer& c, int stage) {
  PeakWarTools* t = tools();
  if (!t) return;
  // Both brackets have four consecutive stages, so the base plus 0 to 3 covers one of them:
  // TOP_8_4 starts from TOP_16_8 and lists the times of all four top stages.
  const int base = stage < peak::TOP_16_8 ? peak::RIICHI_16_8 : peak::TOP_16_8;
  constexpr const char* kInto[] = {"@Peakwar16To8Title", "@Peakwar8To4Title", "@Peakwar4To2Title", "@Peakwar2To1Title"};
  for (int i = 0; i < 4; ++i) {
    const std::string k = std::to_string(i + 1);
    fl::pages::setLabel(layer_, c, "mTime" + k, t->dateConvert2(t->getCurrentTimeStr(base + i)).second);
    fl::pages::setLabel(layer_, c, "mInto" + k, fl::pages::str(layer_, kInto[i]));
  }
}

// Gives the width of the bar and how many of the four points are lit. The brackets share the same
// steps, so the bar starts again from zero with TOP_16_8.
std::pair<double, int> PeakSpanServicePage::progressOf(int stage) {
  switch (stage) {
    case peak::RIICHI_16_8:
    case peak::TOP_16_8: return {0, 1};
    case peak::RIICHI_8_4:
    case peak::TOP_8_4: return {0.3, 2};
    case peak::RIICHI_4_2:
    case peak::TOP_4_2: return {0.68, 3};
    case peak::RIICHI_2_1:
    case peak::TOP_2_1: return {1.0, 4};
    default: return {0, 0};
  }
}

void PeakSpanServicePage::refreshExp(host::PageContainer& c, int stage) {
  const auto [scale, open] = progressOf(stage);
  if (host::Node* bar = c.getVarNode("mExp")) bar->setScaleX(static_cast<float>(scale));
  // Points up to the open count get the lit picture and the others the dim one: for RIICHI_4_2
  // points 1 to 3 are lit and point 4 is not. Setting all four also undoes the previous stage's
  // pictures.
  for (int i = 1; i <= 4; ++i)
    fl::pages::setSprite(layer_, c, "mExpPoint" + std::to_string(i),
                         i <= open ? "mainScene/u_CrossServerWarEventsExp1.png" : "mainScene/u_CrossServerWarEventsExp1B.png");
}

void PeakSpanServicePage::displayTopBattlePage(host::PageContainer& c) {
  PeakWarTools* t = tools();
  // Cleared at once, as the tick comes back here for as long as the lead time lasts; onExit sets
  // it again.
  warPageData.canDisplayTopBattlePage = false;
  c.runAnimation("StarAni");
  hideNowNode(c);
  fl::pages::setVisible(layer_, c, "mExpNode", false);
  fl::pages::setLabel(layer_, c, "mNextDay", "");
  const std::string hm = t->dateConvert2(t->getCurrentTimeStr(peak::TOP_16_8)).second;
  fl::pages::setLabel(layer_, c, "mNextTex01",
                      fl::pages::langString(layer_, "@PeakWarTimeStage8", {host::Value(hm)}) +
                          t->getNowBattleStage(peak::TOP_16_8).value_or(""));
  setTimeString(c, peak::TOP_16_8);
}

void PeakSpanServicePage::showReviewPage(host::PageContainer& c) {
  warPageData.canshowReviewPage = false;
  fl::pages::setVisible(layer_, c, "mNoWar", true);
  fl::pages::setVisible(layer_, c, "mMakeWar", false);
  hideNowNode(c);
  fl::pages::setVisible(layer_, c, "mExpNode", false);
  // Set after hideNowNode, which empties this label along with the other five.
  fl::pages::setLabel(layer_, c, "mNowTex02", fl::pages::str(layer_, "@PeakWarReviewDescription"));
  fl::pages::setVisible(layer_, c, "mNextDay", false);
  fl::pages::setVisible(layer_, c, "mNextTex01", true);
}

void PeakSpanServicePage::refreshCountdownLabel(host::PageContainer& c) {
  if (mainPageData.stage < peak::ROUND_MATCH) return fl::pages::setLabel(layer_, c, "mNowTime2", "");
  // Both countdowns turn a spent timer into 0 before they call this, so zero is still drawn as the
  // last value. A negative time leaves the label unchanged.
  if (warPageData.defaultTime < 0) return;
  fl::pages::setLabel(layer_, c, "mNowTime2",
                      fl::pages::langString(layer_, "@CSTimeLeft",
                                            {host::Value(layer_.host().maths().formatSecondsToTime(warPageData.defaultTime))}));
}

}  // namespace competitions

// The trial page's spine: module load, the table, the event table, entering
// and leaving, the ground screen, the trial-info answer and the countdown.
#include "modes/trial/UltimateTest.h"

#include "FinalTrial_pb.pb.h"
#include "UltimateTrialQuickBattle_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/runtime/Main.h"
#include "host/Records.h"
#include "host/ServerDateManager.h"
#include "modes/trial/UltimateTestBossNoTimes.h"
#include "modes/trial/UltimateTestLottery.h"
#include "modes/trial/UltimateTestQuickBattle.h"

namespace modes {

// --- rules

int UltimateTest::LevelRow::dayLimit() const { return fl::toInteger<int>(dayLimitCounts).value_or(0); }

// Only the last four digits of the id count, and the hundreds among them give the chapter: 20315
// leaves 315 and yields 3. A negative id still gives 0 to 99; -1 becomes 9999 and yields 99.
int UltimateTest::chapterOfCareer(int careerId) {
  // The remainder is taken as a floored modulo, so it never goes negative.
  const int rest = ((careerId % 10000) + 10000) % 10000;
  return rest / 100;
}

// The first three columns must be numeric, since the filters below compare ground and chapter as
// numbers. The remaining cells are kept as text, so a bad one does not reject the row; dayLimit(),
// for one, converts its cell only when asked. Column 6 is not read.
std::optional<UltimateTest::LevelRow> UltimateTest::readRow(const host::TableReader& table, int line) {
  const auto id = fl::toInteger<int>(table.getData(line, 0));
  const auto ground = fl::toInteger<int>(table.getData(line, 1));
  const auto chapter = fl::toInteger<int>(table.getData(line, 2));
  if (!id || !ground || !chapter) return std::nullopt;
  LevelRow r;
  r.id = *id;
  r.groundId = *ground;
  r.chapterId = *chapter;
  r.chapterName = table.getData(line, 3);
  r.levelName = table.getData(line, 4);
  r.bossType = table.getData(line, 5);
  r.energyExpendCounts = table.getData(line, 7);
  r.dayLimitCounts = table.getData(line, 8);
  r.rewardExperience = table.getData(line, 9);
  r.rewardCoins = table.getData(line, 10);
  r.rewardItems = table.getData(line, 11);
  r.headPic = table.getData(line, 12);
  r.fightBackgroundPic = table.getData(line, 13);
  return r;
}

// With limit 0, "1_1001_5,x,2_7_3" gives {1, 1001, 5}, nullopt and {2, 7, 3}. An empty text gives
// an empty list.
std::vector<std::optional<UltimateTest::RewardEntry>> UltimateTest::rewardEntries(const std::string& items, int limit) {
  std::vector<std::optional<RewardEntry>> out;
  if (items.empty()) return out;
  for (const std::string& entry : fl::Split(items, ",", limit)) {
    const std::vector<std::string> parts = fl::Split(entry, "_", 3);
    std::optional<RewardEntry> e;
    if (parts.size() == 3) {
      const auto type = fl::toInteger<int>(parts[0]);
      const auto id = fl::toInteger<int>(parts[1]);
      const auto count = fl::toInteger<std::int64_t>(parts[2]);
      if (type && id && count) e = RewardEntry{*type, *id, *count};
    }
    // A bad entry is pushed as nullopt rather than dropped, so an index into the result still
    // matches the entry's position in the text.
    out.push_back(e);
  }
  return out;
}

// Both chapter filters read the list built here, so this one has to run first when the ground
// changes. The rows are copies in table order, and a ground without rows leaves the list empty.
void UltimateTest::trialLevelsFilter(int ground) {
  currentTrialInfo.clear();
  for (const LevelRow& r : allLevelsInfo)
    if (r.groundId == ground) currentTrialInfo.push_back(r);
}

void UltimateTest::chaptersNameFilter(int ground) {
  (void)ground;
  currentTrialChapterNamesInfo.clear();
  for (const LevelRow& r : currentTrialInfo) {
    // Only the last entry is compared, which relies on a chapter's rows standing together in the
    // table. Chapters 1, 1, 2 give two entries, but 1, 2, 1 would give three.
    if (!currentTrialChapterNamesInfo.empty() && currentTrialChapterNamesInfo.back().chapterId == r.chapterId) continue;
    // This id is the running position in the strip, counted from 1, and need not equal the
    // chapterId stored beside it.
    const int id = static_cast<int>(currentTrialChapterNamesInfo.size()) + 1;
    currentTrialChapterNamesInfo.push_back({id, r.chapterName, r.chapterId});
  }
}

// This narrows the current ground's rows, not the whole table, so a chapter number that another
// ground also uses brings in none of that ground's levels.
void UltimateTest::currentChapterFilter(int chapter) {
  currentChapterInfo.clear();
  for (const LevelRow& r : currentTrialInfo)
    if (r.chapterId == chapter) currentChapterInfo.push_back(r);
}

// --- module load

UltimateTest::UltimateTest(fl::FeatureLayer& layer) : layer_(layer) {
  // The answers and presses are filled in before the creation hook below receives them, so the
  // page has its handlers from its first event.
  declareAnswers();
  presses_.on("onUTContentA", [this](host::PageContainer& c) { chooseGround(c, 1); })
      .on("onUTContentB", [this](host::PageContainer& c) { chooseGround(c, 2); })
      .on("onUTContentC", [this](host::PageContainer& c) { chooseGround(c, 3); })
      .on("onHelp", [this] { onHelpButton(); })
      .close("onback", [this](host::PageContainer& c) { backToTrialPage(c); })
      .row(kChapterStrip, "onCareerChapterButton", [this](host::PageContainer& cell) { onChapterButton(cell); });
  declareFightPresses();
  fl::pages::defineCreationHook(layer_, answers_, "luaCreat_UltimateTest", guard_.wrap(presses_.routed(lifeCycle())));
  // Registering loads the popups, so their parameter tables exist before the
  // page first runs.
  layer_.host().registerScriptPage(UltimateTestLottery::kName);
  layer_.host().registerScriptPage(UltimateTestBossNoTimes::kName);
  layer_.host().registerScriptPage(UltimateTestQuickBattle::kName);
}

fl::Common* UltimateTest::common() { return layer_.module<fl::Common>(); }

// --- page events

fl::LifeCycle UltimateTest::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .init([] {})
      .execute([] {})
      // The host names the unload event luaUnLoad; the other spelling passes too.
      .on("luaUnload", [] {})
      .unload([] {})
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onGameMessage(c); })
      .unexpected(layer_, "unExpected eventName : ");
}

void UltimateTest::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  // Grounds B and C start disabled and stay so until a trial-info answer reports a current level
  // of 2 or 3.
  fl::pages::setEnabled(layer_, c, "mUTContentB", false);
  fl::pages::setEnabled(layer_, c, "mUTContentC", false);
}

void UltimateTest::readTable() {
  // The rows outlive the visit, so the table is parsed only while the list is empty. After a
  // missing table the next entry tries again.
  if (!allLevelsInfo.empty()) return;
  const host::TableReader* table = layer_.host().tables().getTableReader(kTable);
  if (!table) {
    layer_.log("UltimateTest: the table UltimateTest.txt is missing; no levels");
    return;
  }
  for (int line = 1; line < table->getLineCount(); ++line) {
    if (auto row = readRow(*table, line)) {
      allLevelsInfo.push_back(std::move(*row));
    } else {
      layer_.log("UltimateTest: line " + std::to_string(line) +
                 " of UltimateTest.txt has no numeric id, ground or chapter; skipped");
    }
  }
}

void UltimateTest::onEnter(host::PageContainer& c) {
  // The tag is kept because the end of the countdown needs it to remove this activity from the
  // hub, and the tick receives no container to ask.
  ADVENTURE_TAG = c.getTag();
  readTable();
  controlViewVisible(c, 1);
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  requireTrialGroundInfo();
  MainCCBIContainer = &c;
  // The strip and column of an earlier visit were released on exit, so the flag makes sure they
  // count as not built yet.
  viewsBuilt_ = false;
}

// Leaving undoes what entering and the answers set up: message registrations, the pending fight,
// the strip, the update handler and the stored container pointers. The table rows and the trial's
// state stay for the next visit.
void UltimateTest::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  // A fight still waiting for its answer would otherwise hand this page's
  // opponent to the next battle of any feature.
  dropBattleWait();
  // The fight page's close is watched only at times, so its message is removed only when the flag
  // says it was registered.
  if (watchingFightExit_) {
    c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
    watchingFightExit_ = false;
  }
  releaseChapterStrip();
  // The tick is registered with the main module and would go on running after the page is gone, so
  // it is removed by the name it was registered under. The flag skips this when the countdown
  // never started or already ran out.
  if (Timer_.ticking) {
    if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(Timer_.timerName);
    Timer_.ticking = false;
  }
  Timer_.timerContainer = nullptr;
  viewsBuilt_ = false;
  MainCCBIContainer = nullptr;
}

void UltimateTest::requireTrialGroundInfo() {
  FinalTrial_pb::OPFinalTrialInfo m;
  m.set_adventureid(ADVENTURE_ID);
  m.set_bneedupdate(1);
  m.set_version(1);
  fl::pages::send(layer_, OP_pb::OPCODE_FINAL_TRIAL_GET_INFO_C, m, true);
}

void UltimateTest::declareAnswers() {
  using namespace FinalTrial_pb;
  answers_
      .on<OPFinalTrialInfoRet>(OP_pb::OPCODE_FINAL_TRIAL_GET_INFORET_S,
                               [this](host::PageContainer& c, const OPFinalTrialInfoRet& m) { onTrialInfo(c, m); })
      .on<OPFinalTrialCareerInfoRet>(
          OP_pb::OPCODE_FINAL_TRIAL_CAREER_INFORET_S,
          [this](host::PageContainer& c, const OPFinalTrialCareerInfoRet& m) { onLevelInfo(c, m); })
      // The player's power as the server counts it, also when the trial was
      // left before the answer.
      .records([this](const OPFinalTrialCareerInfoRet& m) {
        // The field is optional, and without this check an answer lacking it would overwrite the
        // stored power with the field's default.
        if (m.has_userpower()) layer_.host().serverData().getUserBasicInfo().set_power(m.userpower());
      })
      .on<OPFinalTrialBattleNoMoreTimeRet>(
          OP_pb::OPCODE_FINAL_TRIAL_FIGHTRET_NO_MORE_TIME_S,
          [this](host::PageContainer& c, const OPFinalTrialBattleNoMoreTimeRet& m) { onNoMoreTimes(c, m); })
      .on<OPFinalTrialBattleResultInfoRet>(
          OP_pb::OPCODE_FINAL_TRIAL_FIGHTENDRET_S,
          [this](host::PageContainer& c, const OPFinalTrialBattleResultInfoRet& m) { onFightEnd(c, m); })
      .on<UserRewards_pb::OPUserRewardRet>(
          OPCODE_REWARD_NORMAL,
          [this](host::PageContainer& c, const UserRewards_pb::OPUserRewardRet& m) { onReward(c, m); })
      // The fight request's own answer carries nothing the page uses.
      .unread(OP_pb::OPCODE_FINAL_TRIAL_FIGHTRET_S)
      .on<UltimateTrialQuickBattle_pb::OPUltimateTrialQuickBattleRet>(
          OP_pb::OPCODE_FINAL_TRIAL_QUICK_BATTLE_RET_S,
          [this](host::PageContainer& c, const UltimateTrialQuickBattle_pb::OPUltimateTrialQuickBattleRet& m) {
            onQuickBattle(c, m);
          })
      // What a quick battle gives (crew, line-up, power, gold, silver) is the
      // player's even when the trial was left before its answer.
      .records([this](const UltimateTrialQuickBattle_pb::OPUltimateTrialQuickBattleRet& m) {
        // Only status 0 changes the player's data, whereas the page's own handler above gets the
        // answer whatever its status.
        if (m.status() == 0) refreshLocalDataAfterQuickBattle(m);
      })
      // The fight itself comes as the battle answer, asked for by each fight.
      .onReceiver<UserBattle_pb::OPUserBattleRet>(
          OP_pb::OPCODE_USER_BATTLERET_S, [this](host::PageContainer& c) { onBattle(c); }, true);
}

void UltimateTest::onGameMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m) return;
  if (m->getTypeId() == host::MSG_FIGHTPAGE_EXIT) return onFightPageExit();
  // The page that was popped may be one of the trial's popups, which change the level states, so
  // the lists are redrawn from the current state.
  if (m->getTypeId() == host::MSG_MAINFRAME_POPPAGE) return refreshScrollsData();
}

// --- ground screen

void UltimateTest::controlViewVisible(host::PageContainer& c, int view) {
  // Any other number leaves both nodes as they are. With 1 or 2 exactly one of them is shown, 1
  // being the ground screen.
  if (view != 1 && view != 2) return;
  fl::pages::setVisible(layer_, c, "mNode1", view == 1);
  fl::pages::setVisible(layer_, c, "mNode2", view == 2);
}

void UltimateTest::onTrialInfo(host::PageContainer& c, const FinalTrial_pb::OPFinalTrialInfoRet& m) {
  // A fresh record is filled and then replaces the old one, so a title or help text absent from
  // this answer does not survive from an earlier one.
  TrialInfo info;
  if (m.has_help()) info.helpInfo = m.help();
  if (m.has_contentheadtitle()) info.headTitle = m.contentheadtitle();
  if (m.has_contenttailtitle()) info.tailTitle = m.contenttailtitle();
  info.lastTime = m.lasttime();
  if (m.has_currentlevel()) info.currentLevel = m.currentlevel();
  trialInfoTable = std::move(info);
  hasTrialInfo = true;
  setTitlesAndClockLabelAndTrialGround(c);
  startCountdown(c);
}

void UltimateTest::setTitlesAndClockLabelAndTrialGround(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mTestExplain", fl::pages::str(layer_, "@ShowHelpLabel"));
  if (trialInfoTable.headTitle) fl::pages::setLabel(layer_, c, "mUTTitle", *trialInfoTable.headTitle);
  if (trialInfoTable.tailTitle) {
    fl::pages::setLabel(layer_, c, "mUTPrompt2", *trialInfoTable.tailTitle);
    fl::pages::setLabel(layer_, c, "mUTPrompt1", *trialInfoTable.tailTitle);
  }
  // A missing level counts as 0. Level 2 opens ground B, level 3 opens B and C, and any other
  // value leaves the buttons as they stand.
  const int level = trialInfoTable.currentLevel.value_or(0);
  if (level == 2) {
    fl::pages::setEnabled(layer_, c, "mUTContentB", true);
    fl::pages::setEnabled(layer_, c, "mUTContentC", false);
  } else if (level == 3) {
    fl::pages::setEnabled(layer_, c, "mUTContentB", true);
    fl::pages::setEnabled(layer_, c, "mUTContentC", true);
  }
}

void UltimateTest::startCountdown(host::PageContainer& c) {
  // Without time left or without the label nothing is registered, so ticking stays false and
  // onExit has no handler to remove.
  if (trialInfoTable.lastTime <= 0 || !c.getVarLabelBMFont("mUTCD")) return;
  fl::Main* main = fl::pages::need<fl::Main>(layer_, kName);
  if (!main) return;
  // From here on endTime holds the seconds last shown, not a fixed deadline; the tick lowers it
  // and compares against it.
  Timer_.endTime = trialInfoTable.lastTime;
  Timer_.timerName = "UltimateTest_" + std::to_string(ADVENTURE_ID);
  Timer_.timerContainer = &c;
  // The timer is created before the handler is registered, because each tick looks up the time
  // left under this name, "UltimateTest_37".
  layer_.host().timers().createTimeCalcultor(Timer_.timerName, trialInfoTable.lastTime);
  main->RegisterUpdateHandler(Timer_.timerName, guard_.wrap([this] { countdownTick(); }));
  Timer_.ticking = true;
}

void UltimateTest::countdownTick() {
  fl::Common* helpers = common();
  if (!helpers) return;
  const double left = helpers->getLeftTimeByKey(Timer_.timerName);
  // The label changes only once a whole second has passed since its value.
  if (left + 1 > Timer_.endTime) return;
  Timer_.endTime = fl::toIntegerClamped<int>(left, 0);
  // At zero the handler goes first and ticking is cleared, so the removal from the hub happens
  // once and onExit does not remove the handler again. The code then still writes the final zero
  // to the label.
  if (Timer_.endTime <= 0) {
    Timer_.endTime = 0;
    if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(Timer_.timerName);
    Timer_.ticking = false;
    if (fl::PageManager* pm = layer_.module<fl::PageManager>()) pm->removeAdventure(host::Value(ADVENTURE_TAG));
  }
  // onExit clears this pointer, so the expiry above does not depend on the page being there, but
  // the label does.
  if (!Timer_.timerContainer) return;
  const std::string duration = helpers->second2DateHourString(Timer_.endTime);
  fl::pages::setLabel(layer_, *Timer_.timerContainer, "mUTCD",
                      fl::pages::langString(layer_, "@TimeLeft", {host::Value(duration)}));
}

void UltimateTest::onHelpButton() {
  // The help page opens only when an answer has arrived and carried a help text; otherwise the
  // player gets a message box.
  if (hasTrialInfo && trialInfoTable.helpInfo) {
    if (fl::Common* helpers = common()) helpers->goHelpPage(*trialInfoTable.helpInfo);
    return;
  }
  layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@UpgradeCardsErrorNoHelpInfo"));
}

void UltimateTest::backToTrialPage(host::PageContainer& c) {
  controlViewVisible(c, 1);
  // The ground screen is redrawn from the stored answer, with no new request and with the
  // countdown left running.
  setTitlesAndClockLabelAndTrialGround(c);
}

}  // namespace modes

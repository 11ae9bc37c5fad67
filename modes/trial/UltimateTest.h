#pragma once
// The ultimate trial, an activity of the hub: three grounds of chapters and
// levels with a boss at the foot of every chapter. The ground screen shows the
// trial's titles, help and countdown; the levels screen shows a ground's
// chapters as a strip and the chosen chapter's levels as a column, from which
// the player fights, resets used-up plays and quick-fights the boss. The
// module also keeps the trial's state for the whole run, which the reset,
// quick-battle and card-pick popups read and write.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FinalTrial_pb.pb.h"
#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace UltimateTrialQuickBattle_pb {
class OPUltimateTrialQuickBattleRet;
}

namespace modes {

class UltimateTest final : public fl::Module {
 public:
  static constexpr const char* kName = "UltimateTest";
  static constexpr const char* kLayout = "UltimateTrial.ccbi";
  static constexpr const char* kTable = "UltimateTest.txt";
  // The chapter strip's scroll view, and the level column's, which holds the
  // level cells and the boss block.
  static constexpr const char* kChapterStrip = "mChapterNav";
  static constexpr const char* kLevelColumn = "mUTContent";
  static constexpr int ADVENTURE_ID = 37;
  static constexpr int ERROR_NO_POWER = 2;

  // The reward push the trial takes, under the name the trial gives it.
  static constexpr int OPCODE_REWARD_NORMAL = OP_pb::OPCODE_GOT_REWARDS;

  // One level: a line of the trial's table.
  struct LevelRow {
    int id = 0;
    int groundId = 0;
    int chapterId = 0;
    std::string chapterName;
    std::string levelName;
    std::string bossType;
    std::string energyExpendCounts;
    std::string dayLimitCounts;
    std::string rewardExperience;
    std::string rewardCoins;
    std::string rewardItems;
    std::string headPic;
    std::string fightBackgroundPic;
    // The daily limit as a number; 0 when the cell holds none.
    int dayLimit() const;
  };
  struct ChapterEntry {
    int id = 0;
    std::string name;
    int chapterId = 0;
  };
  // A level's state as the server sent it.
  struct CareerState {
    int careerId = 0;
    int bossType = 0;
    int playTimes = 0;
    int canPlay = 0;
    bool canQuickBattle = false;
  };
  struct TrialStatus {
    int currentLevel = -1;
    int currentChapter = -1;
    std::vector<CareerState> career;
    std::vector<fl::RewardItem> bossReward;
  };
  struct TrialInfo {
    std::optional<std::string> helpInfo;
    std::optional<std::string> headTitle;
    std::optional<std::string> tailTitle;
    int lastTime = 0;
    std::optional<int> currentLevel;
  };
  // A boss-reward entry of a level's reward items.
  struct RewardEntry {
    int type = 0;
    int itemId = 0;
    std::int64_t count = 0;
  };

  explicit UltimateTest(fl::FeatureLayer& layer);

  // The chapter a career id belongs to: floor((id mod 10000) / 100).
  static int chapterOfCareer(int careerId);
  // A line of the table; nullopt when its id, ground or chapter is no number.
  static std::optional<LevelRow> readRow(const host::TableReader& table, int line);
  // Entries "type_id_count" joined by ","; at most `limit` entries are read
  // (0: all), and an entry without three numeric parts is skipped (nullopt
  // keeps its place).
  static std::vector<std::optional<RewardEntry>> rewardEntries(const std::string& items, int limit);

  void trialLevelsFilter(int ground);
  // Redraws the level column and the chapter strip while they stand (a
  // level's plays changed by an answer).
  void levelStatesChanged() { refreshScrollsData(); }
  void chaptersNameFilter(int ground);
  void currentChapterFilter(int chapter);

  // Module state: it lives for the run, so a later visit starts from it.
  std::vector<LevelRow> allLevelsInfo;
  std::vector<LevelRow> currentTrialInfo;
  std::vector<ChapterEntry> currentTrialChapterNamesInfo;
  std::vector<LevelRow> currentChapterInfo;
  int currentChapterId = 1;
  TrialInfo trialInfoTable;
  bool hasTrialInfo = false;
  TrialStatus currentChapterAndLevelStatus;
  int fightCareerId = 0;
  std::string fightTitle = "???";
  std::optional<UserRewards_pb::OPUserRewardRet> rewardMsg;

 private:
  // --- page events (UltimateTest.cpp)
  fl::LifeCycle lifeCycle();
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void onGameMessage(host::PageContainer& c);
  void readTable();
  void requireTrialGroundInfo();
  void onTrialInfo(host::PageContainer& c, const FinalTrial_pb::OPFinalTrialInfoRet& m);
  void controlViewVisible(host::PageContainer& c, int view);
  void setTitlesAndClockLabelAndTrialGround(host::PageContainer& c);
  void startCountdown(host::PageContainer& c);
  void countdownTick();
  void onHelpButton();
  void backToTrialPage(host::PageContainer& c);

  // --- levels screen (UltimateTestLevels.cpp)
  void chooseGround(host::PageContainer& c, int ground);
  // False, with nothing sent, while a tap's request for the levels is on its way.
  bool requireLevelInfo(int ground);
  void initScrolls(host::PageContainer& c);
  void buildChapterStrip(host::PageContainer& c);
  void releaseChapterStrip();
  void drawChapterCell(host::PageContainer& cell);
  void onChapterButton(host::PageContainer& cell);
  void setChapterItemSelectedStatus(int chapter, bool first);
  void buildLevelColumn(host::PageContainer& c);
  void drawBossRewards(host::PageContainer& block, const LevelRow& boss);
  void clickChapterByChapterId(int chapter);
  void refreshScrollsData();
  void refreshLevelsScrollData();
  void refreshChaptersScrollData();
  void onLevelInfo(host::PageContainer& c, const FinalTrial_pb::OPFinalTrialCareerInfoRet& m);
  const ChapterEntry* chapterOfRow(const host::PageContainer& cell) const;

  // --- fights (UltimateTestFights.cpp)
  void declareFightPresses();
  void requireFightInfo(int careerId);
  void requireQuickBattle(int careerId);
  void dropBattleWait();
  void onBattle(host::PageContainer& c);
  void onNoMoreTimes(host::PageContainer& c, const FinalTrial_pb::OPFinalTrialBattleNoMoreTimeRet& m);
  void onFightEnd(host::PageContainer& c, const FinalTrial_pb::OPFinalTrialBattleResultInfoRet& m);
  void onReward(host::PageContainer& c, const UserRewards_pb::OPUserRewardRet& m);
  void onFightPageExit();
  void popTheRewardResultPage();
  void onQuickBattle(host::PageContainer& c, const UltimateTrialQuickBattle_pb::OPUltimateTrialQuickBattleRet& m);
  void refreshLocalDataAfterQuickBattle(const UltimateTrialQuickBattle_pb::OPUltimateTrialQuickBattleRet& m);
  void pushQuickBattleResultPage(const UltimateTrialQuickBattle_pb::OPUltimateTrialQuickBattleRet& m);
  const LevelRow* chapterRow(int careerId) const;

  fl::Common* common();

  struct Timer {
    int endTime = 0;
    std::string timerName;
    host::PageContainer* timerContainer = nullptr;
    bool ticking = false;
  };
  struct LevelsCellUI {
    std::shared_ptr<host::PageContainer> bossMain;
    std::vector<std::shared_ptr<host::PageContainer>> allCells;
  };

  fl::FeatureLayer& layer_;
  fl::Answers answers_{layer_, kName};
  fl::Presses presses_{layer_, kName};
  Timer Timer_;
  int ADVENTURE_TAG = 0;
  host::PageContainer* MainCCBIContainer = nullptr;
  // The chapter strip.
  host::ScrollView* chapterView_ = nullptr;
  std::shared_ptr<host::CCReViScrollViewFacade> chapterFacade_;
  std::vector<std::shared_ptr<host::PageContainer>> chapterCells_;
  host::PageContainer* currentSelectedChapterUIItem = nullptr;
  LevelsCellUI levelsCellUI;
  // The strip and column were built since the page was last entered.
  bool viewsBuilt_ = false;
  std::optional<float> curScale;
  // A fight request is waiting for its battle answer.
  bool awaitingBattle_ = false;
  // The fight page's close is watched.
  bool watchingFightExit_ = false;
  fl::Guard guard_;
};

}  // namespace modes

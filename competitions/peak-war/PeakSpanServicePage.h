#pragma once
// The peak war's main page: the term and its dates, sign-up and line-up,
// last term's first place, the round match and knockout progress with their
// countdowns, and the ways into the brackets, the round-match view, the hall
// of fame and the rewards. The worship view and the rules help live on the
// same page. The page follows the schedule every tick and asks for the state
// again once a stage time has passed.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "CSSuperBattle_pb.pb.h"
#include "competitions/peak-war/PeakWarTools.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PeakSpanServicePage final : public fl::Module {
 public:
  static constexpr const char* kName = "PeakSpanServicePage";
  static constexpr const char* kLayout = "CrossServerAllWar.ccbi";
  static constexpr const char* kRoundTimer = "RoundContinueTimer";
  static constexpr const char* kWorshipTable = "PeakWarWorshipReward.txt";
  static constexpr const char* kHelpTable = "PeakWarHelpInfoConfig.txt";

  explicit PeakSpanServicePage(fl::FeatureLayer& layer);

  struct MainPageData {
    int currentTerm = 0;
    int stage = peak::NOTSTART;
    bool signUp = false;
    int signUpCount = 0;
  };
  struct FirstPlace {
    std::optional<std::string> playerIdentify, playerName;
  };
  struct WarPageData {
    int roundTimes = 10;
    int currentRound = 1;
    bool isWait = false;
    std::int64_t defaultTime = 0;
    bool canRequistPacket = true;
    bool canDisplayTopBattlePage = true;
    bool canshowReviewPage = true;
  };
  struct BattleInfo {
    std::string timerName = "PeakWarInBattle";
    // None when the clock gives the stage no sub-phase.
    std::optional<int> peakWarBattleStage = peak::kBet;
  };
  struct WorshipRow {
    std::string WorshipType;
    bool isCostGold = false;
    std::string costCount;
    std::string WorshipReward;
  };
  struct WorshipTable {
    std::optional<std::map<int, WorshipRow>> data;
    void readTable(fl::FeatureLayer& layer);
  };
  struct RoleTable {
    std::optional<std::map<int, std::string>> data;
    void readTable(fl::FeatureLayer& layer);
  };
  struct RulesData {
    bool isFirstRequestRole = true;
    std::optional<std::string> helpInfo;
  };

  MainPageData mainPageData;
  FirstPlace CSSBPlayerInfo;
  WarPageData warPageData;
  BattleInfo PeakWarInfo;
  bool hasWorshiped = false;
  WorshipTable PeakWarWorshipTable;
  RoleTable PeakWarRoleTable;
  RulesData PeakSpanServicePageData;
  std::int64_t durationTime = 0;

  // A silver cost of the worship view: the amount in ten thousands, without
  // trailing zeros.
  static std::string tenThousands(const std::string& amount);
  // The knockout progress of a stage: the bar's scale and the points open.
  static std::pair<double, int> progressOf(int stage);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void logOnce(const std::string& line);
  // The term after `term`, or nullopt with its line written once: the tick
  // asks for it on every frame.
  std::optional<int> termAfter(int term);
  PeakWarTools* tools();

  // --- requests
  void askCSBState();
  bool requestCSBState(int stage);
  bool requestAt(std::optional<std::int64_t> time);

  // --- drawing
  void refreshMainPage(host::PageContainer& c);
  void setCDString(host::PageContainer& c);
  void drawTerm(host::PageContainer& c, const char* single, const char* singleNode, const char* doubleNode,
                const char* tens, const char* units);
  void refreshNoWarPage(host::PageContainer& c);
  void refreshHasWarPage(host::PageContainer& c);
  void refreshCurrentRound(host::PageContainer& c);
  void refreshBattlePage(host::PageContainer& c);
  void setTimeString(host::PageContainer& c, int stage);
  void refreshExp(host::PageContainer& c, int stage);
  void displayTopBattlePage(host::PageContainer& c);
  void showReviewPage(host::PageContainer& c);
  void refreshCountdownLabel(host::PageContainer& c);
  void hideNowNode(host::PageContainer& c);

  // --- per-tick steps
  void roundCountdown(host::PageContainer& c);
  void subPhaseCountdown(host::PageContainer& c);

  // --- presses
  void onShowFirstBattleInfo();
  void onEnrollBtn();
  void onViewMatchBtn();
  void onRankBtn();

  // --- worship and rules
  void onWorshipButton(host::PageContainer& c);
  void refreshWTKPage(host::PageContainer& c);
  void refreshWorShipBtnStatus(host::PageContainer& c);
  void worship(int type);
  void onRoleBtn();
  std::string initHelpInfo();
  void onWorshipInfo(host::PageContainer& c, const CSSuperBattle_pb::OPCSSBWorshipInfoRet& m);
  void onWorship(host::PageContainer& c, const CSSuperBattle_pb::OPCSSBWorshipRet& m);
  void onRule(const CSSuperBattle_pb::OPCSSBRuleRet& m);

  // --- answers
  void onState(host::PageContainer& c, const CSSuperBattle_pb::OPCSSBStateRet& m);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  std::set<std::string> logged_;
};

}  // namespace competitions

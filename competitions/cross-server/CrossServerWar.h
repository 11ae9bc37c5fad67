#pragma once
// The entry page of the cross-server knockout war (activity 49 of the hub):
// the open view of a running edition with its countdowns and progress bar,
// the closed view between editions with sign-up and the first three places,
// and the worship view. What it learns from the server outlives the page.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CsBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class CSTools;

class CrossServerWar final : public fl::Module {
 public:
  static constexpr const char* kName = "CrossServerWar";
  static constexpr const char* kLayout = "CrossServerWar.ccbi";

  enum View { kOpenView = 1, kClosedView = 2, kWorshipView = 3 };

  struct Place {
    std::string playerIdentify, playerName, serverName;
  };
  struct CloseState {
    int battleId = 0, latestBattleId = 0;
    bool signUp = false;
    std::optional<int> signUpCount;
    std::array<std::optional<Place>, 3> places;  // champion, second, third
  };
  struct OpenState {
    int battleId = 0;
  };
  // WarStateCache: lives as long as the feature layer.
  struct WarState {
    std::optional<int> state;
    std::string playerIdentify;
    std::optional<OpenState> openState;
    std::optional<CloseState> closeState;
  };
  struct Rule {
    std::optional<std::string> csDesc, serverNames;
  };
  struct WorshipEntry {
    std::string itemType, itemId, counts;
  };
  // A countdown of the open view; its label is found by name on the live page.
  struct Countdown {
    TimerRecord timer;
    std::string label;
  };

  explicit CrossServerWar(fl::FeatureLayer& layer);

  WarState WarStateCache;
  Rule RuleCache;
  std::optional<CsBattle_pb::OPCSBattleRequestWorshipRet> WorshipStateCache;
  std::optional<CsBattle_pb::OPCSBattleWorshipRet> WorshipRewardCache;
  TimerRecord WarStateTimer{"WarStateTimer", false, 1, 10};
  TimerRecord OpenWarStateTimer{"OpenWarStateTimer", false, 1, 0};
  Countdown OngoingOneTimer{{"OngoingOneTimer", false, 0, 0}, "mNowTime1"};
  Countdown OngoingTwoTimer{{"OngoingTwoTimer", false, 0, 0}, "mNowTime2"};
  // The big stage last drawn: empty at load, 0 after every exit.
  std::optional<int> buildStateFlag;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void declarePresses();
  // What the state and sign-up answers keep, apart from what they show.
  void recordState(const CsBattle_pb::OPCSBattleStateRet& m);
  void onState(host::PageContainer& c, const CsBattle_pb::OPCSBattleStateRet& m);
  void recordSignUp(const CsBattle_pb::OPCSBattleSignupRet& m);
  void onSignUp(host::PageContainer& c, const CsBattle_pb::OPCSBattleSignupRet& m);

  void switchView(host::PageContainer& c, int view);
  void drawClosedView(host::PageContainer& c);
  void refreshSignUpButton(host::PageContainer& c);
  void signUpOrRefreshBattleArray(host::PageContainer& c);
  void showPlaceBattleArray(int place);
  void showRule();
  void showRulePage();
  void goRewardPage();
  void goWarViewPage();
  void backToWarPage(host::PageContainer& c);
  void sendState();

  // --- worship
  void goToWorshipPage(host::PageContainer& c);
  void worship(host::PageContainer& c, int level);
  bool moneyEnough(int level) const;
  void applyWorshipStates(host::PageContainer& c);
  void onWorshipAnswer(host::PageContainer& c, const CsBattle_pb::OPCSBattleWorshipRet& m,
                       const CsBattle_pb::OPCSBattleWorship* asked);
  std::vector<WorshipEntry> parseRow(const std::string& text) const;
  std::string entryText(const std::vector<WorshipEntry>& entries) const;

  // --- open view and tick
  void drawOpenView(host::PageContainer& c);
  void startCountdown(host::PageContainer& c, Countdown& cd, std::int64_t seconds);
  void stepCountdown(host::PageContainer& c, Countdown& cd);
  std::string timeText(std::int64_t seconds) const;
  void showOwnGamesButton(host::PageContainer& c);
  int openBattleId() const { return WarStateCache.openState ? WarStateCache.openState->battleId : 0; }
  int closedBattleId() const { return WarStateCache.closeState ? WarStateCache.closeState->battleId : 0; }

  CSTools& tools() { return tools_; }

  fl::FeatureLayer& layer_;
  CSTools& tools_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace competitions

#pragma once
// The card-level war's main page: the edition, the last edition's champions,
// the panel of the current stage (not started, sign-up, points race,
// championship), sign-up by division, line-up views and updates, the
// championship entry and the help text. What it learns from the server and
// its stage countdown outlive the page.
#include <cstdint>
#include <optional>
#include <string>

#include "LimitCardLevelCsBattle_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

namespace LimitCardStatus {
constexpr int NOTSTART = 0, SIGNUP = 2, INTEGRALS = 4, CROWNBOUTREADY = 6, CROWNBOUT8To4 = 8, CROWNBOUT4To2 = 10,
              CROWNBOUT2To1 = 12, REVIEW = 14, FINISH = 16;
}

struct LimitCardServiceState {
  int battleId = 0;
  int battleStage = 0;
  bool isSignUp = false;
  std::optional<LimitCardLevelCsBattle_pb::ChampionInfo> championInfo;
  std::optional<LimitCardLevelCsBattle_pb::PointRaceInfo> pointRaceInfo;
  int countDownTime = 0;
  int curChallengePlayer = 0;
  std::optional<std::string> helpInfo;
  std::string startTimeStr;
  int battleCount = 5;
  std::int64_t serverTime = 0;
};

class LimitCardServicePage final : public fl::Module {
 public:
  static constexpr const char* kName = "LimitCardServicePage";
  static constexpr const char* kLayout = "LimitLevelWar.ccbi";
  static constexpr const char* kStatusTimer = "StatusTimer";
  static constexpr int kDefaultCountDown = 9999;
  static constexpr int kConfirmUpdateLevel = 26;

  explicit LimitCardServicePage(fl::FeatureLayer& layer);

  LimitCardServiceState LimitCardServiceInfo;
  // StatusTimerInfo.leftTime: the seconds left at the last poll.
  double statusLeftTime = 0;

  // The bounty value left after the shop's exchanges.
  void takeBountyValue(int value);

  // The division badge of division 5 to 7; none for any other.
  static std::optional<std::string> badgeOf(int battleCount);
  // The refresh of the opponents is open once all three were challenged.
  static bool allChallenged(const LimitCardLevelCsBattle_pb::PointRaceInfo& race);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void onSignedUp(host::PageContainer& c, const LimitCardLevelCsBattle_pb::OPSignUpRet& m);
  void onEntered(const LimitCardLevelCsBattle_pb::OPEnterChampionShipInfoRet& m);
  // The points race answers: what each keeps (from the request it pays),
  // apart from what it shows.
  void recordRefreshed(const LimitCardLevelCsBattle_pb::OPRefreshChallengePlayerListRet& m);
  void onRefreshed(host::PageContainer& c, const LimitCardLevelCsBattle_pb::OPRefreshChallengePlayerListRet& m);
  void recordChallenge(const LimitCardLevelCsBattle_pb::OPChallengePlayerRet& m,
                       const LimitCardLevelCsBattle_pb::OPChallengePlayer& asked);
  // `asked`: the answer pays one of this page's challenges.
  void onChallenged(host::PageContainer& c, const LimitCardLevelCsBattle_pb::OPChallengePlayerRet& m, bool asked);
  void recordBought(const LimitCardLevelCsBattle_pb::OPBuyChallengeNumRet& m);
  void onBought(host::PageContainer& c, const LimitCardLevelCsBattle_pb::OPBuyChallengeNumRet& m);
  void onPacketError(host::PageContainer& c);

  void sendBasicInfo();
  void hideAllNode(host::PageContainer& c);
  void dealClBasicInfo(const LimitCardLevelCsBattle_pb::OPBasicInfoRet& m);
  void countDownInfo(int seconds);
  void refreshPage(host::PageContainer& c);
  void setNodeStatus(host::PageContainer& c);
  void refreshTitleNode(host::PageContainer& c);
  void refreshVardNotStart(host::PageContainer& c);
  void refreshSignUp(host::PageContainer& c);
  void refreshChampionNode(host::PageContainer& c);
  void setBattleCountSp(host::PageContainer& c);
  void refreshFateNode(host::PageContainer& c);
  void refreshStatusCountDownTime(host::PageContainer& c);
  void onEnrollBtn(int division);
  void onPicBtn(int division);
  void onUpdataTeamBtn();
  void onIntoBtn();
  void onHelpBtn();
  void onBountyShopBtn(host::PageContainer& c);
  void keepHelp(const LimitCardLevelCsBattle_pb::OPGetHelpInfoRet& m);
  void openHelp();

  // The points race panel.
  void refreshPointRace(host::PageContainer& c);
  void refreshThreePlayer(host::PageContainer& c);
  void refreshChallenge(host::PageContainer& c);
  void refreshRewardValue(host::PageContainer& c);
  void setRefreshPlayer(host::PageContainer& c);
  void refreshCountDownLabel(host::PageContainer& c);
  void challengePlayer(int index);
  void onBuyBtn();
  void onUpdataBtn();
  void liftChallengeBlock();

  void show(const std::string& key);
  void sendUpdateBattleArray();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  // A challenge is out: the touch block is up until its answer or a failure.
  fl::pages::TouchBlock challengeBlock_;
  // The fight of a challenge answered as taken place is this page's to play.
  bool fightOwed_ = false;
};

}  // namespace competitions

#pragma once
// The team battle's entry page: the two servers' battle in its stages
// (audition, ready, scramble, award) with the stage countdown and the cheer
// bonus, and one main button that opens a menu of three actions that change
// with the stage: line-up refresh, cheering, turn reports, watching the
// battle, the rank, claiming the score award and the shop.
#include <memory>
#include <optional>
#include <string>

#include "CSTeamBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class CSTeamBattleMainPage final : public fl::Module {
 public:
  static constexpr const char* kName = "CSTeamBattleMainPage";
  static constexpr const char* kLayout = "MarineCastlePage.ccbi";
  static constexpr const char* kPanelLayout = "MarineCastlePageAni2.ccbi";
  static constexpr const char* kStageTimer = "TEAM_BATTLE_LEFT_TIME";
  static constexpr const char* kRefreshTimer = "TEAM_BATTLE_REFRESHTEAM_LEFT_TIME";
  static constexpr int coldDownTime = 5;

  enum EnumTeamBattleStatus { CLOSE_STAGE = 0, AUDITION_STAGE = 1, READY_STAGE = 2, SCRAMBLE_STAGE = 3, AWARD_STAGE = 4 };
  enum EnumButtonStatus { CLOSE_STATUS = 0, OPEN_STATUS = 1 };
  enum EnumRewardStatue { RECEIVE_STATUES = 0, HAVE_RECEIVED_STATUES = 1 };

  explicit CSTeamBattleMainPage(fl::FeatureLayer& layer);

  // Kept while the client runs; the pages read them afresh when entered.
  std::optional<CSTeamBattle_pb::OPCstbStatusRet> CSTeamBattleStatusInfo;
  // The last successful claim, for the score popup.
  std::optional<CSTeamBattle_pb::OPCstbRewardRet> rewardList;
  int buttonStatus = CLOSE_STATUS;
  std::shared_ptr<host::PageContainer> MainAnimate;

  // A stage code as the page draws it: anything outside 0 to 4 is closed.
  static int stageOf(int code) { return code >= CLOSE_STAGE && code <= AWARD_STAGE ? code : CLOSE_STAGE; }
  // The cheer bonus as shown: the fraction times 100 with two decimals.
  static std::string buffText(double fraction);

  bool waitingForNext() const { return CSTBWatiForNext; }

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void onCheered(host::PageContainer& c, const CSTeamBattle_pb::OPCheerRet& m);
  void onReward(host::PageContainer& c, const CSTeamBattle_pb::OPCstbRewardRet& m);
  void onMainButtonHandle(host::PageContainer& c);
  void onSubButtonHandle(host::PageContainer& c, int button);
  // restartCountdown is false after a claim: the running countdown stays.
  void redrawStage(host::PageContainer& c, bool restartCountdown);
  void drawAudition(host::PageContainer& c);
  void drawAward(host::PageContainer& c, const CSTeamBattle_pb::OPCstbStatusRet& s);
  void drawCheerFace(host::PageContainer& c, int cost);
  void setMenu(host::PageContainer& c, bool open);
  void cheer();
  void say(const std::string& key);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  // The menu's timeline holds touches until it completes.
  fl::pages::TouchBlock touch_;
  // The battle view is awaited from entering and again after each tap on it;
  // a shown view takes no further answer until asked again.
  bool viewAwaited_ = false;
  bool isDownTime = false;
  bool coldDownEmbattle = false;
  bool CSTBWatiForNext = false;
};

}  // namespace competitions

#pragma once
// The card-level war's championship: per division the matches of the running
// knockout stage, each stage split into line-up update, battle and playback
// by the time left, with line-up views, the own line-up update, and the
// match list of a match's replays or of the player's own games. The page asks
// the server again at every stage and sub-phase boundary.
#include <optional>
#include <string>

#include "LimitCardLevelCsBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

namespace CENTER_BUTTON_STAGE {
constexpr int UPSTATE_STAGE = 1, BATTLE_STAGE = 2, REVIEW_STAGE = 3;
}

class LimitCardChampionShipPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LimitCardChampionShipPage";
  static constexpr const char* kLayout = "LimitLevelEventView.ccbi";
  static constexpr const char* kCell = "LimitLevelEventViewContent.ccbi";
  static constexpr const char* kBattleStageTimer = "BattleStage";
  static constexpr const char* kSmallBattleTimer = "SmallBattle";

  explicit LimitCardChampionShipPage(fl::FeatureLayer& layer);

  struct ChampionInfo {
    int stage = 0;
    LimitCardLevelCsBattle_pb::ChampionShipInfo championShipInfo;
    int curSelectIndex = 1;
    int countDownTime = 0;
  };
  ChampionInfo LimitCardChampionInfo;

  // The sub-phase lengths in seconds; none when the setting is missing or no
  // whole number.
  struct Durations {
    std::optional<int> Battle, Playback;
  };
  Durations LMBattle_Duration;

  // The last polled seconds of the two countdowns.
  double battleStageLeft = 0;
  double smallBattleLeft = 0;

  // Keeps an accepted championship answer and opens the page; a page already
  // showing redraws in place instead.
  void ShowEnterChampionShipPage(const LimitCardLevelCsBattle_pb::ChampionShipInfo& info, int stage);

  // What the main page opens it with: the accepted championship and its stage.
  struct Opening {
    LimitCardLevelCsBattle_pb::ChampionShipInfo info;
    int stage = 0;
  };
  // The page standing on top redraws with the championship it is opened with.
  void onOpen(const Opening& opening, host::PageContainer* shown);

  struct SubPhase {
    int stage = 0;
    int seconds = 0;
  };
  // The sub-phase of a knockout stage with t seconds left, and the seconds to
  // its end: the stage closes with the battle, then the playback.
  static SubPhase calculatorSmallLeftTime(int t, int battle, int playback);
  // The match identifier of two players; the review names the final.
  static std::string matchIdentifier(int stage, const std::string& player1, const std::string& player2);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute();
  void declareAnswers();

  void dealWithChampionInfo(const LimitCardLevelCsBattle_pb::ChampionShipInfo& info, int stage);
  void refreshPage(host::PageContainer& c);
  void restartTimer(const char* key, double seconds);
  void setSelectButton(int index);
  void rebuildList();
  void setTitles(host::PageContainer& c);
  const LimitCardLevelCsBattle_pb::AreaPlayerFightInfo* currentDivision() const;
  void askAgain();
  void onUpdateTeamBtn();
  void onMyGameBtn();

  // The match a cell shows, when it is one of the division's matches.
  const LimitCardLevelCsBattle_pb::PlayerFightInfo* shownMatch(const host::PageContainer& cell) const;
  void refreshItemView(host::PageContainer& cell, const LimitCardLevelCsBattle_pb::PlayerFightInfo& match);
  void seeBattleArray(const LimitCardLevelCsBattle_pb::PlayerInfo& player);
  void onReplayBtn(const LimitCardLevelCsBattle_pb::PlayerFightInfo& match);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  WarList list_;
};

}  // namespace competitions

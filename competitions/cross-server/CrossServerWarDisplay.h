#pragma once
// The bracket of the current round of a running war: the winner and the
// loser group, one match per row, each row following the round's sub-phase
// (bet button, fight running, replay), with winner and bet marks. Its cache,
// group choice and timers outlive the page.
#include <string>
#include <vector>

#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class CSTools;

class CrossServerWarDisplay final : public fl::Module {
 public:
  static constexpr const char* kName = "CrossServerWarDisplay";
  static constexpr const char* kLayout = "CrossServerWarEventView.ccbi";
  static constexpr const char* kCell = "CrossServerWarEventViewContent.ccbi";

  enum CenterButtonStage { kNone = 0, BET_STAGE = 1, BATTLE_STAGE = 2, REVIEW_STAGE = 3 };

  // What the main page opens it with.
  struct Global {
    std::string playerIdentify;
    int battleId = 0;
  };
  struct ViewCache {
    std::string playerIdentify, betPlayer;
    int battleStage = 0;
    std::vector<VsRecord> winPlayers, losePlayers;
  };

  explicit CrossServerWarDisplay(fl::FeatureLayer& layer);

  using Opening = Global;
  // The bracket standing on top, opened for another war or player, asks for
  // that one's matches.
  void onOpen(const Opening& opening, host::PageContainer* shown);
  // The cells standing show the bet the popup has placed: its marks, and no
  // further bet offered.
  void showBet();

  Global CrossServerWarDisplayGlobal;
  ViewCache BattleViewCache;
  bool WINNER_SHOW = true;
  int buildStateFlag = -1;
  bool centerButtonRefreshKey = true;
  bool titleRefreshKey = true;
  TimerRecord BattleStateTimer{"BattleStateTimer", false, 1, 0};
  TimerRecord Battle16To8StateTimer{"Battle16To8StateTimer", false, 1, 10};
  TimerRecord BattleTitleTimer{"BattleTitleTimer", false, 1, 0};
  TimerRecord BattleListWinerOrLoserTimer{"BattleListWinerOrLoserTimer", false, 1, 10};

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void declarePresses();
  void onGameMessage(host::PageContainer& c);

  void sendStageInfo();
  void showGroup(host::PageContainer& c, bool winners);
  void setGroupButtons(host::PageContainer& c);
  void rebuildBattleList(host::PageContainer& c);
  void applyCellState();
  // Whether the round's bet is placed: no further bet is offered.
  bool betPlaced() const;
  void onStageInfo(host::PageContainer& c, const CsBattle_pb::OPCSBattleRequestStageInfoRet& m);
  CenterButtonStage subPhase() const;
  void setTitles(host::PageContainer& c);
  void lineUpButtonRule(host::PageContainer& c);
  bool checkPlayerInWar() const;
  void backToMain();
  void commitBattleArrayInfo(host::PageContainer& c);

  // --- cells
  void onCell(const std::string& event, host::PageContainer& cell);
  const VsRecord* recordOf(const host::PageContainer& cell) const;
  void drawCell(host::PageContainer& cell);
  void onCharge(const VsRecord& vs);
  void onReplay(const VsRecord& vs);
  void viewLineUp(const std::string& id);
  void drawBetMarks(host::PageContainer& cell, const VsRecord& vs);
  const std::vector<VsRecord>& shownGroup() const {
    return WINNER_SHOW ? BattleViewCache.winPlayers : BattleViewCache.losePlayers;
  }

  CSTools& tools() { return tools_; }

  fl::FeatureLayer& layer_;
  CSTools& tools_;
  fl::Answers answers_;
  fl::Presses presses_;
  WarList list_;
  host::PageContainer* page_ = nullptr;
  fl::Guard guard_;
};

}  // namespace competitions

#pragma once
// The peak war's bracket page: the matches of one knockout stage with their
// players, state, bet marks and replays. It follows the stage's bet, battle
// and playback by a countdown of each visit, asks for the matches
// again when the battle ends and when the next stage begins, and leads to the
// bet popup, the match list and the bet rewards.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CSSuperBattle_pb.pb.h"
#include "competitions/peak-war/PeakWarBetPage.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PeakWarBattlePage final : public fl::Module {
 public:
  static constexpr const char* kName = "PeakWarBattlePage";
  static constexpr const char* kLayout = "CrossServerAllWarEventView.ccbi";
  static constexpr const char* kCell = "CrossServerWarEventViewContent.ccbi";

  explicit PeakWarBattlePage(fl::FeatureLayer& layer);

  struct BattleInfo {
    int currentTerm = 0;
    int stage = 0;
    bool canRequestBattlePageInfo = true;
  };
  struct ViewInfo {
    int elimiBattleStage = 0;
    std::int64_t betCost = 0;
  };
  struct TimeInfo {
    std::string timerName = "PeakWarRefreshState";
    std::int64_t defaultTime = 0;
    // None when the clock gives the stage no sub-phase.
    std::optional<int> battleState = 1;
  };

  BattleInfo PeakWarBattleInfo;
  ViewInfo BattleViewInfo;
  TimeInfo PeakWarBattleTimeInfo;
  std::vector<PeakMatch> ElimiBattle;

  // What its callers open it with: the term and the stage it shows.
  struct Opening {
    int currentTerm = 0, stage = 0;
  };
  // The bracket standing on top, opened on another stage, shows its title
  // and asks for that stage's matches.
  void onOpen(const Opening& opening, host::PageContainer* shown);
  void setBetLayerState(int index);
  // The round picture of a stage's title; none for a stage that has none.
  static std::optional<std::string> titlePicture(int stage);

 private:
  // The term and stage shown, as an opening or the host's hook sets them.
  void initPeakWarBattleInfo(int curterm, int stage);
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onBracket(host::PageContainer& c, const CSSuperBattle_pb::OPCSSBElimiBattleInfoRet& m);
  void requestMatches();
  void drawTitle(host::PageContainer& c, int stage);
  void drawFinalTitle(host::PageContainer& c, bool final);
  void drawUpdateButton(host::PageContainer& c);
  void rebuild();

  // The match a cell shows, when it is one of the stage's matches.
  std::optional<int> rowOf(const host::PageContainer& cell) const;
  void drawCell(host::PageContainer& cell, int index);
  void drawBetMarks(host::PageContainer& cell, const PeakMatch& m, const std::string& bet);
  void drawBetState(host::PageContainer& cell, int index);
  void showLineUp(const std::string& identity);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  WarList list_;
  std::map<int, host::PageContainer*> BattleViewItemContainer;
};

}  // namespace competitions

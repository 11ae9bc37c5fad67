#pragma once
// The live battle for one stronghold: both alliances with their totems,
// restraint and scores, the fighters of the turn in two rows of five, the
// members left, the turns, the kill ranking and the player's own result, the
// countdowns, and the marks of winner and loser at the end. Each turn's
// answer is played as a short show of timed animations.
#include <array>
#include <memory>
#include <string>

#include "alliance/battle/BattlePage.h"
#include "alliance/battle/BattleTimeline.h"
#include "framework/pages/RowList.h"

namespace alliance {

// The dispatch notice's states.
struct LianMengReceiveDispatchStatus {
  static constexpr int RECEIVE = 1;
  static constexpr int READ = 0;
};
// How one side's totem stands to the other's.
struct restraintRelationship {
  static constexpr int RESTRAINT = 1;
  static constexpr int NORESTRAINT = 0;
  static constexpr int RESTRAINED = -1;
};

class LianMengBattleConfirmPage;

class LianMengBattleResaultNewPage final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengBattleResaultNewPage";
  static constexpr const char* kLayout = "LianMengBattleResault2.ccbi";
  static constexpr const char* kCell = "LianMengBattleResault2Ani01.ccbi";
  static constexpr const char* kBubble = "LianMengBattleResault2Ani02.ccbi";
  static constexpr const char* kProgress = "LianMengBattleResault2Ani03.ccbi";
  static constexpr const char* kTable = "LMBattleConfig.txt";
  static constexpr int PERSONNUMPERLINE = 5;

  explicit LianMengBattleResaultNewPage(fl::FeatureLayer& layer);

  // The four queues, in the order a frame advances them.
  BattleTaskQueue attacterListContentArray, defencerListContentArray, loadListContentArray,
      bubbleListContentArray;
  TimelineTable LMBattleConfig;

 private:
  using Row = std::array<std::shared_ptr<host::PageContainer>, PERSONNUMPERLINE>;

  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void buildNodes(host::PageContainer& c);
  void buildRow(fl::pages::RowList& list, Row& cells);
  void refreshContent(host::PageContainer& c);
  void countReliveTime(host::PageContainer& c);
  void sendPackageByHM(host::PageContainer& c);
  void playBubbleAnimation();
  void playPlayerAnimation(host::PageContainer& c);
  void playLoadAnimation();
  void fillRow(host::PageContainer& c, bool upper);
  void fillCell(host::PageContainer& cell, const LeagueStruct_battle_pb::BattleInfoList* fighter);
  // The cell at the position that fighter i (from 1) of a row goes to.
  host::PageContainer* cellFor(Row& cells, int i);
  void onQuit();
  void onDispatch(host::PageContainer& c);
  void onFightRecord(host::PageContainer& c);
  bool watching();
  void initTxt();

  fl::pages::RowList upperList_, lowerList_;
  Row attacterListItemArray{}, defencerListItemArray{};
  std::shared_ptr<host::PageContainer> bubbleItemUp, bubbleItemDown, loadItem;
  // The seconds of the battle countdown drawn last.
  int lastS = 0;
  bool fightShown_ = false;
};

// A side's restraint text: the relation's words, the amount and "%", with
// every "_" taken out; nullopt words for a relation outside -1 to 1.
std::string restraintText(fl::FeatureLayer& layer, int status, const std::string& restraintNum, bool withLead);

}  // namespace alliance

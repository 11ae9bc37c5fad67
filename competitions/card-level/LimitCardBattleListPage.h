#pragma once
// The card-level war's match list over the championship: the turns of one
// match or the player's own games, one row per turn, each with its replay.
// The list closes itself when the championship's stage ends.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LimitCardLevelCsBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class LimitCardBattleListPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LimitCardBattleListPage";
  static constexpr const char* kLayout = "CrossServerWarPopUp.ccbi";
  static constexpr const char* kCell = "CrossServerWarPopUpContent.ccbi";
  static constexpr const char* kTimer = "LimitCardBattleList";

  explicit LimitCardBattleListPage(fl::FeatureLayer& layer);

  struct BattleListInfo {
    bool isMyGame = false;
    int stage = 0;
    std::optional<std::string> vsIdentify;
    double leftTime = 0;
  };
  BattleListInfo LimitCardBattleListInfo;
  // The turns of the last list answer, in the order shown from the bottom.
  std::vector<LimitCardLevelCsBattle_pb::PlayerVsInfo> list;
  // BattleListTimer: the last polled seconds.
  double timerLeft = 0;

  // Opens the popup with the four values.
  void ShowLimitCardBattleListPage(bool isMyGame, int stage, const std::optional<std::string>& vsIdentify,
                                   double leftTime);

  using Opening = BattleListInfo;
  // The popup standing on top shows what it is opened with in place.
  void onOpen(const Opening& opening, host::PageContainer* shown);

  // Stage ascending, and within a stage the turns descending.
  static void sortTurns(std::vector<LimitCardLevelCsBattle_pb::PlayerVsInfo>& turns);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  // The title, the request and the countdown of what the popup lists.
  void show(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute();
  void declareAnswers();
  void takeList(const google::protobuf::RepeatedPtrField<LimitCardLevelCsBattle_pb::PlayerVsInfo>& turns);
  void rebuildList();

  void refreshItemView(host::PageContainer& cell, const LimitCardLevelCsBattle_pb::PlayerVsInfo& turn);
  void onView(const LimitCardLevelCsBattle_pb::PlayerVsInfo& turn);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  WarList list_;
  // A replay granted to this popup's request follows; only that one is played here.
  bool replayOwed_ = false;
};

}  // namespace competitions

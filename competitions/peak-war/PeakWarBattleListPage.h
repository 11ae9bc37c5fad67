#pragma once
// The peak war's match list: the player's own fights, or the fights of one
// bracket pair, each with its winner; any fight can be watched as a replay.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CSSuperBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PeakWarBattleListPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PeakWarBattleListPage";
  static constexpr const char* kLayout = "CrossServerWarPopUp.ccbi";
  static constexpr const char* kCell = "CrossServerWarPopUpContent.ccbi";

  explicit PeakWarBattleListPage(fl::FeatureLayer& layer);

  struct ListInfo {
    int currentTerm = 0;
    int stage = 0;
    bool isMyGame = false;
    std::optional<std::string> vsIdentify;
  };
  ListInfo PeakWarBattleListInfo;
  std::vector<CSSuperBattle_pb::PlayerVSInfo> playerVsInfoList;

  // What the next opening lists.
  void intiPeakWarbattleListInfo(int curterm, int stage, bool isMyGame, std::optional<std::string> vsIdentify);

  // Its callers open it with what it lists: the player's own fights, or a pair's.
  using Opening = ListInfo;
  // The popup standing on top, opened on other fights, asks for those.
  void onOpen(const Opening& opening, host::PageContainer* shown);
  // The match identifier of a fight, built from its own stage and players.
  static std::string vsIdentifyOf(const CSSuperBattle_pb::PlayerVSInfo& fight);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  // The title and the request of the fights it lists.
  void askFights(host::PageContainer& c);
  // The fights of an answer, listed anew.
  void take(const google::protobuf::RepeatedPtrField<CSSuperBattle_pb::PlayerVSInfo>& fights);
  void rebuild();
  void drawCell(host::PageContainer& cell, const CSSuperBattle_pb::PlayerVSInfo& fight);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  WarList list_;
};

}  // namespace competitions

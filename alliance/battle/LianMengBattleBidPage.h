#pragma once
// The stronghold picked on the battle map in the bidding stage: its name,
// its first two rewards, and for the officers the way to the bid itself.
#include <string>

#include "alliance/battle/BattlePage.h"

namespace alliance {

class LianMengBattleBidPage final : public StrongholdPage {
 public:
  static constexpr const char* kName = "LianMengBattleBidPage";
  static constexpr const char* kLayout = "LianMengBattleBid.ccbi";
  static constexpr const char* kPlaceholder = "mainScene/u_icobg02.png";

  explicit LianMengBattleBidPage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c, LianMeng& m, const LeagueStruct_battle_pb::StrongHold* hold) override;
  void drawReward(host::PageContainer& c, int slot, const LeagueStruct_battle_pb::StrongHoldReward& reward);
};

}  // namespace alliance

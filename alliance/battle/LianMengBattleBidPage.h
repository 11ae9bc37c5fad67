#pragma once
// The stronghold picked on the battle map in the bidding stage: its name,
// its first two rewards, and for the officers the way to the bid itself.
#include <optional>
#include <string>

#include "alliance/battle/BattlePage.h"

namespace alliance {

class LianMengBattleBidPage final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengBattleBidPage";
  static constexpr const char* kLayout = "LianMengBattleBid.ccbi";
  static constexpr const char* kPlaceholder = "mainScene/u_icobg02.png";

  explicit LianMengBattleBidPage(fl::FeatureLayer& layer);

 private:
  void onFunction(const std::string& event, host::PageContainer& c) override;
  void onEnter(host::PageContainer& c);
  void drawReward(host::PageContainer& c, int slot, const LeagueStruct_battle_pb::StrongHoldReward& reward);

  // The last stronghold read from the board, kept when the key is missing.
  std::optional<int> number_;
};

}  // namespace alliance

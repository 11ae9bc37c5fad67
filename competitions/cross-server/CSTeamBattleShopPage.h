#pragma once
// The team battle's points shop: items exchanged one at a time for the points
// earned in the battle, some reserved to the winning server; what an exchange
// gives arrives as the universal reward push.
#include "competitions/cross-server/CSTeamBattlePointsShop.h"

namespace competitions {

class CSTeamBattleShopPage final : public PointsShopPage {
 public:
  static constexpr const char* kName = "CSTeamBattleShopPage";
  explicit CSTeamBattleShopPage(fl::FeatureLayer& layer);

 private:
  void sendListRequest() override;
  void onRecieve(const Item& item) override;
};

}  // namespace competitions

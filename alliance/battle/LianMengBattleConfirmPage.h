#pragma once
// One stronghold's match in the publishing, preparing and fighting stages:
// the attacking alliance of the first bid against the owner. In the last two
// stages the player watches, or takes part when his alliance is one of the
// two; either starts the loop that asks for each turn of the battle.
#include <optional>
#include <string>

#include "alliance/battle/BattlePage.h"

namespace alliance {

class LianMengBattleConfirmPage final : public StrongholdPage {
 public:
  static constexpr const char* kName = "LianMengBattleConfirmPage";
  static constexpr const char* kLayout = "LianMengBattleConfirm.ccbi";
  static constexpr const char* LMBattleName = "LMBattleName";

  explicit LianMengBattleConfirmPage(fl::FeatureLayer& layer);

  // The refresh loop, once per host tick while it is registered.
  void LianMengBattleRefresh();

  // True while watching, false while taking part; none before the first choice.
  std::optional<bool> ViewLianMengBattle;
  bool watching() const { return ViewLianMengBattle.value_or(false); }
  // The host's running clock when the module loaded.
  double lastLMTotalTime = 0;

 private:
  void onEnter(host::PageContainer& c, LianMeng& m, const LeagueStruct_battle_pb::StrongHold* hold) override;
  void follow(bool watch);
};

}  // namespace alliance

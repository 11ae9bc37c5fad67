#pragma once
// The breakdown of a claimed team-battle award: points from cheering, kills,
// the team and the server's result, and their total.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class CSTeamBattleRewardPage final : public fl::Module {
 public:
  static constexpr const char* kName = "CSTeamBattleRewardPage";
  static constexpr const char* kLayout = "MarineCastleIntegralReceivePop.ccbi";

  explicit CSTeamBattleRewardPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void getBattleAward(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace competitions

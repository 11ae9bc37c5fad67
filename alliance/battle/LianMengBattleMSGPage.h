#pragma once
// The battle reports beside the map: one line per report of the last join
// answer, each with the stronghold, the two alliances and what happened.
#include <string>

#include "alliance/battle/BattlePage.h"

namespace alliance {

class LianMengBattleMSGPage final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengBattleMSGPage";
  static constexpr const char* kLayout = "LianMengBattleMSG.ccbi";

  explicit LianMengBattleMSGPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
};

// The reports' text: a line break before each report's line.
std::string battleReportText(fl::FeatureLayer& layer, const BattleInfo& battle);

}  // namespace alliance

#pragma once
// The alliance's construction page: the alliance's header figures, one icon
// per building of the building table and the details of the selected one,
// with the way to donate to it, the shop, the weekly rank and the help rows.
// The selection is kept for the whole run; the tribute page reads it.
#include <optional>
#include <string>

#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

// The description of a building with its "%d" placeholders filled from the
// level row by the building's kind; a placeholder without a value stays.
std::string fillBuildingDescribe(const std::string& describe, int buildingID, std::optional<int> buildingType,
                                 const BuildingLvlRow* row);

class LianMengBuildingPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengBuildingPage";
  static constexpr const char* kLayout = "LianMengjianshe.ccbi";
  static constexpr int kFundsBuilding = 2;
  static constexpr int kMaxLevel = 7;

  explicit LianMengBuildingPage(fl::FeatureLayer& layer);

  int getSellectedBuildingID() const { return sellectedItemID; }

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void select(host::PageContainer& c, int position);
  void onIcon(host::PageContainer& c, int position);
  void onDonate();
  void onContribution();
  LianMeng* model();

  fl::FeatureLayer& layer_;
  // Only the weekly rank's two answers, which the model and the main page
  // read: the table keeps what a tap has on its way.
  fl::Answers answers_;
  fl::Presses presses_;
  int sellectedItemID = 1;
  fl::Guard guard_;
};

}  // namespace alliance

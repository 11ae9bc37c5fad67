#pragma once
// The reward preview of the island war's rank boards: what each rank range of
// the 7-person and the 8-person board earns, from the two reward tables.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "modes/raids/NewSnatchRankPage.h"

namespace modes {

class NewSnatchAllRewardsPage final : public fl::Module {
 public:
  static constexpr const char* kName = "NewSnatchAllRewardsPage";
  static constexpr const char* kLayout = "LootRankRewardPage.ccbi";
  static constexpr const char* kCellLayout = "LootRankRewardPageContent.ccbi";

  explicit NewSnatchAllRewardsPage(fl::FeatureLayer& layer);

  // The text of a rank range: "3", "21-50" or "51-x".
  std::string rankText(const std::string& rank) const;

 private:
  // Rank and reward texts, in file order.
  using Rows = std::vector<std::pair<std::string, std::string>>;
  void showTab(host::PageContainer& c, PageType tab);
  void drawRow(host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  // Each table once taken, for the module's life.
  std::array<std::optional<Rows>, 2> tables_;
  PageType shown_ = kPeople8;
  fl::Guard guard_;
};

}  // namespace modes

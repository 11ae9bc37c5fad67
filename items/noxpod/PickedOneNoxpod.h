#pragma once
// The result of one pick, on the cover layer: the fruit's card, its ability
// names and the seeds that came with it.
#include <cstdint>
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "items/noxpod/NoxpodSeedPanel.h"

namespace items {

class PickedOneNoxpod final : public fl::Module {
 public:
  static constexpr const char* kName = "PickedOneNoxpod";
  static constexpr const char* kLayout = "NoxpodAniPick.ccbi";

  explicit PickedOneNoxpod(fl::FeatureLayer& layer);
  // SetPickedOneFruitId.
  void set(std::int64_t id, SeedMap seeds) {
    fruitId = id;
    seedMap = std::move(seeds);
  }

  std::int64_t fruitId = 0;
  SeedMap seedMap;

 private:
  void onEnter(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::unique_ptr<host::NoxpodCard> card_;
};

// The fruit bag: the equipment page on its fruit tab.
void showFruitBag(fl::FeatureLayer& layer, const char* coverPage);

}  // namespace items

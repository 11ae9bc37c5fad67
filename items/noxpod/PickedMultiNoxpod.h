#pragma once
// The result of ten picks, on the cover layer: up to ten fruit cards and the
// seeds that came with them. While shown it keeps the cover layer in step
// with the page stack.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "items/noxpod/NoxpodSeedPanel.h"

namespace items {

class PickedMultiNoxpod final : public fl::Module {
 public:
  static constexpr const char* kName = "PickedMultiNoxpod";
  static constexpr const char* kLayout = "NoxpodAniPickTen.ccbi";
  static constexpr int kCards = 10;

  explicit PickedMultiNoxpod(fl::FeatureLayer& layer);
  // SetPickedFruitIdList.
  void set(std::vector<std::int64_t> ids, SeedMap seeds) {
    fruitIds = std::move(ids);
    seedMap = std::move(seeds);
  }

  std::vector<std::int64_t> fruitIds;
  SeedMap seedMap;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onMessage(host::PageContainer& c);
  // The card at a position, from 1.
  void showFruit(int position);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
};

}  // namespace items

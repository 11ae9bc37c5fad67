#pragma once
// Seed breeding: one row per kind of fruit seed the player owns, with the
// owned and the needed count; a full set breeds one fruit of that kind.
#include <memory>
#include <optional>
#include <vector>

#include "PickNoxpod_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace items {

class ExchangeNoxpodPage final : public fl::Module {
 public:
  static constexpr const char* kName = "ExchangeNoxpodPage";
  static constexpr const char* kLayout = "NoxpodSeed.ccbi";
  static constexpr const char* kRowLayout = "NoxpodSeedContent.ccbi";
  static constexpr const char* kScrollView = "mEquipContent";

  explicit ExchangeNoxpodPage(fl::FeatureLayer& layer);

  // True until a seed list answer has reached the page.
  bool isFirstEnter = true;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onRefreshRow(host::PageContainer& cell);
  // The seed a row drew; none for a cell that drew none.
  static std::optional<int> drawnSeed(const host::PageContainer& cell);

  void onSeedList(const PickNoxpod_pb::OPUserFruitSeedsRet& m);
  void onBred(const PickNoxpod_pb::OPBreedSeedRet& m);

  void buildList();
  void drawRow(host::PageContainer& cell, int seedId);
  void breed(host::PageContainer& cell, int seedId);
  std::int64_t owned(int seedId);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  // The seed ids of the rows as last built, position 1 first.
  std::vector<int> rows_;
};

}  // namespace items

#pragma once
// The preview of one item, looked up by type and id; the count decides what
// the count area shows. It closes through the message bus.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace fl {

// The input of the single-item preview.
struct GoodsShowSingleFeed {
  int mType = 0;
  int mItemId = 0;
  std::int64_t mCount = 0;
  int mPartId = 0;
  std::string mHelp = "@DeepSeaHelp";  // callers read it; the page does not show it
};

class GoodsShowSinglePage final : public Module {
 public:
  static constexpr const char* kName = "GoodsShowSinglePage";
  static constexpr const char* kLayout = "DeepSeaTreasurePage.ccbi";

  explicit GoodsShowSinglePage(FeatureLayer& layer);

  GoodsShowSingleFeed GoodsShowSingleInfo;

  // Callers open the preview with its input (fl::pages::open); the input
  // stays where callers read it.
  using Opening = GoodsShowSingleFeed;
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);

  FeatureLayer& layer_;
  Presses presses_;
  Guard guard_;
  // The icon's scale as the layout gives it.
  std::optional<float> iconBaseScale_;
};

}  // namespace fl

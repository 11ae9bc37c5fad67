#pragma once
// The sea-god blessing's popups: one sub-system in detail with the way to
// the feature that earns its contribution.
#include <optional>
#include <string>

#include "events/voyage/SeaGodData.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class SeaGodSystemPopup final : public fl::Module {
 public:
  static constexpr const char* kName = "SeaGodSystemPopup";
  explicit SeaGodSystemPopup(fl::FeatureLayer& layer);

  // The choice, kept from one opening to the next.
  std::optional<SeaGod_pb::SubSystem> chosen;
  std::optional<fl::ConfigRow> row;

 private:
  fl::LifeCycle lifeCycle();
  void choose();
  void draw(host::PageContainer& c);
  void onGoAhead();

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  SeaGodDataManager& model_;
  fl::Guard guard_;
};

}  // namespace events

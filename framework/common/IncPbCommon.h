#pragma once
// The shared helper library as one module: loading it loads the helper
// table, reward application, page navigation, the resource types and the
// player-data views, before any feature module needs them.
#include "framework/FeatureLayer.h"

namespace fl {

class IncPbCommon final : public Module {
 public:
  static constexpr const char* kName = "IncPbCommon";
  explicit IncPbCommon(FeatureLayer& layer);
};

}  // namespace fl

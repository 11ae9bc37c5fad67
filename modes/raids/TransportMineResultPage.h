#pragma once
// The arrival popup of the mine transport: what the arrived cargo brought
// (gold, experience, a special reward) and the robs left today, from the
// arrival result the transport page kept.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace modes {

class TransportMineResultPage final : public fl::Module {
 public:
  static constexpr const char* kName = "TransportMineResultPage";

  explicit TransportMineResultPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::Presses presses_{layer_, kName};
  fl::Guard guard_;
};

}  // namespace modes

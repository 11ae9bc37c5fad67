#pragma once
// The cover popup after a totem attack that won a badge: the contribution and
// the badge; its button leads to the own totems page.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMengBitResault final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengBitResault";
  static constexpr const char* kLayout = "LianMengBitResault.ccbi";

  explicit LianMengBitResault(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace alliance

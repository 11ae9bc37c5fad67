#pragma once
// The result popup of a badge plunder.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

// The cover popup that tells whether a badge plunder won a badge.
class LianMengTotemRobFlagsPopPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengTotemRobFlagsPopPage";
  static constexpr const char* kLayout = "LianMengTotemRobFlagsPopUp.ccbi";

  explicit LianMengTotemRobFlagsPopPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace alliance

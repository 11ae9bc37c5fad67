#pragma once
// The cover popup after a totem attack without a badge: the contribution,
// the way back to the target list, and the same attack once more.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMengTotemRob;

class LianMengBitResault2 final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengBitResault2";
  static constexpr const char* kLayout = "LianMengBitResault2.ccbi";

  explicit LianMengBitResault2(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void again(host::PageContainer& c);
  void onFightExit(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  LianMengTotemRob& rob_;
  fl::Guard guard_;
};

}  // namespace alliance

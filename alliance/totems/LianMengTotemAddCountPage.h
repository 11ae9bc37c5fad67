#pragma once
// Buys further plunder attempts for 200 gold; the server says how many.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace alliance {

class LianMengTotemAddCountPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengTotemAddCountPage";
  static constexpr const char* kLayout = "LianMengTotemRobcococo.ccbi";
  static constexpr int kPrice = 200;

  explicit LianMengTotemAddCountPage(fl::FeatureLayer& layer);

 private:
  void onFunction(const std::string& event, host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::Guard guard_;
};

}  // namespace alliance

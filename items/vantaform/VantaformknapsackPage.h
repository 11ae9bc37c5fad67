#pragma once
// The Vantaform bag: every owned item, best first, with its properties,
// stars and carrier, an info button and a star-upgrade button.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace items {

class VantaformknapsackPage final : public fl::Module {
 public:
  static constexpr const char* kName = "VantaformknapsackPage";
  static constexpr const char* kLayout = "SkillPage.ccbi";
  static constexpr const char* kRowLayout = "FormvantaContent.ccbi";
  static constexpr const char* kScrollView = "mSkillContent";

  explicit VantaformknapsackPage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void drawRow(host::PageContainer& cell, std::int64_t id);
  void upgrade(std::int64_t id);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  // Instance ids of the rows as built, position 1 first.
  std::vector<std::int64_t> rows_;
};

}  // namespace items

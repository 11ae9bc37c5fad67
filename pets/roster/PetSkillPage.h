#pragma once
// The pet skill page: every pet skill the player owns, with its attributes,
// the pet that carries it and an upgrade button, and the way to the skill
// sell page.
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace pets {

class PetSkillPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSkillPage";
  static constexpr const char* kLayout = "SkillPage.ccbi";
  static constexpr const char* kCellLayout = "PetSkillContent.ccbi";
  explicit PetSkillPage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void drawRow(host::PageContainer& cell);
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace pets

#pragma once
// The pet skill upgrade's result: level and values before and after, then
// upgrade the same skill again or quit to the opener.
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "pets/growth/PetSkillUpgradePage.h"

namespace pets {

class PetSkillUpGradeResultPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSkillUpGradeResultPage";
  static constexpr const char* kLayout = "PetSkillUpgradeResult.ccbi";
  explicit PetSkillUpGradeResultPage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  PetSkillUpgradeBoard board_;
  std::shared_ptr<fl::CommonPage> page_;
};

}  // namespace pets

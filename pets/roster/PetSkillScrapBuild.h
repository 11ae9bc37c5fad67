#pragma once
// The fragment synthesis result: the built pet skill's card, revealed a
// second after the synthesis animation starts.
#include <cstdint>
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace pets {

class PetSkillScrapBuild final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSkillScrapBuild";
  static constexpr const char* kLayout = "PetChipBuildResult.ccbi";
  static constexpr const char* kAnimationLayout = "PetRaiseEvolutionAnim.ccbi";
  explicit PetSkillScrapBuild(fl::FeatureLayer& layer);

  void initPetSkillScrapBuildPageInfo(std::int64_t id, bool isItemID) {
    skillId_ = id;
    isItemID_ = isItemID;
  }
  // The synthesis answer opens the result with the skill it built.
  struct Opening {
    std::int64_t skillId = 0;
    bool isItemID = false;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  void onEnter(host::PageContainer& c);
  void back(int tab);
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::int64_t skillId_ = 0;
  bool isItemID_ = false;
  std::shared_ptr<host::PageContainer> card_, animation_;
};

}  // namespace pets

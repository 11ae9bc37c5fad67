#pragma once
// The fragment synthesis result: the built pet skill's card, revealed a
// second after the synthesis animation starts.
#include <cstdint>
#include <functional>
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

  // The synthesis answer opens the result with the skill it built, and
  // what its jump and back buttons hand the roster: the tab to show.
  struct Opening {
    std::int64_t skillId = 0;
    bool isItemID = false;
    std::function<void(int tab)> back;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  void onEnter(host::PageContainer& c);
  void back(int tab);
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::int64_t skillId_ = 0;
  bool isItemID_ = false;
  std::function<void(int tab)> back_;
  std::shared_ptr<host::PageContainer> card_, animation_;
};

}  // namespace pets

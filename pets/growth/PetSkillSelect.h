#pragma once
// The skill evolution's selection page: the player's A-quality pet skills,
// one of which may be ticked; the tick lives in the board variable
// "selectingPetSkillId" until the panel drops the choice.
#include <cstdint>
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetChooseUtility.h"

namespace pets {

class PetSkillSelect final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSkillSelect";
  static constexpr const char* kLayout = "SkillEvolutionChanged.ccbi";
  static constexpr const char* kBoardKey = "selectingPetSkillId";
  explicit PetSkillSelect(fl::FeatureLayer& layer);

  // getPetExcludeSkills: skills that are not A, then the upgrade's target.
  PetIds excludeSkills();

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void rebuild();
  void onTap(host::PageContainer& cell);
  std::int64_t boardChoice() const;

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  fl::pages::RowList list_;
  PetIds ticked_;
  bool desOrder_ = true;
  std::optional<std::int64_t> choice_;
  fl::Guard guard_;
};

}  // namespace pets

#pragma once
// The material chooser of the pet skill upgrade: up to five skills ticked by
// hand; the board's material set floats to the top at each build.
#include <cstdint>
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetChooseUtility.h"
#include "pets/growth/PetSkillUpgradePage.h"

namespace pets {

class PetSkillUpChoosePage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSkillUpChoosePage";
  static constexpr const char* kLayout = "SkillUpChoose.ccbi";
  explicit PetSkillUpChoosePage(fl::FeatureLayer& layer);

  // PetSkillSort_Upgrate_ASC: the board's materials first while desOrder
  // holds, last otherwise; then the plain descending quality order.
  bool sortUpgradeAsc(std::int64_t a, std::int64_t b);

  PetIds selSkills;
  bool desOrder = true;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void rebuild();
  void draw();
  void onTap(host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  PetSkillUpgradeBoard board_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace pets

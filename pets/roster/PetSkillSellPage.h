#pragma once
// Selling pet skills: the player ticks skills not in battle, or lets the
// one-key button tick every grade C and D skill, and sells them for silver,
// confirming first when a grade A or S skill is among them.
#include <memory>

#include "PetSkillSell_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetChooseUtility.h"
#include "pets/roster/PetSellPage.h"

namespace pets {

class PetSkillSellPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSkillSellPage";
  static constexpr const char* kLayout = "EquipmentSell.ccbi";
  explicit PetSkillSellPage(fl::FeatureLayer& layer);

  // The player's pet skills in battle, in store order.
  PetIds GetExcludeSellSkills();
  // The grade C and D skills not in battle, in store order.
  PetIds GetCDSellSkills();

  PetIds selSkills;

 private:
  void onEnter(host::PageContainer& c);
  void buildList();
  void drawTexts(host::PageContainer& c);
  void onTick(host::PageContainer& cell);
  void onConfirm();
  void send();
  void onSold(host::PageContainer& c, const PetSkillSell_pb::OPPetSkillSell* asked);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::pages::RowList list_;
  // The container while the page is entered.
  host::PageContainer* container_ = nullptr;
  SaleSilver sold_;
  fl::Guard guard_;
};

}  // namespace pets

#pragma once
// Selling pets: the player ticks pets outside the pet team and the trial,
// or lets the one-key button tick every grade C pet, and sells them for
// silver, confirming first when a grade A or S pet is among them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "PetSell_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetChooseUtility.h"

namespace pets {

// What a sale's records gained, for the message of the visit that asked: the
// request the answer paid (nullptr for none) and the silver it brought.
struct SaleSilver {
  const void* request = nullptr;
  double gained = 0;
};
// Sets the player's silver to the answer's total when it carries one; the
// gain is the total less the silver before. Without a total the silver stays
// as it was and nothing was gained.
SaleSilver recordSaleSilver(fl::FeatureLayer& layer, const void* request, std::optional<std::int64_t> total);
// Shows the gain the records found for this request (none when they did not run for it).
void showSaleSilver(fl::FeatureLayer& layer, const std::string& key, SaleSilver& recorded, const void* request);

class PetSellPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSellPage";
  static constexpr const char* kLayout = "EquipmentSell.ccbi";
  explicit PetSellPage(fl::FeatureLayer& layer);

  // The ticked pets in the order ticked; absent until the first tick, kept
  // when the page closes.
  std::optional<PetIds> selPets;
  // The one-key toggle: false means the next press ticks, true that it clears.
  bool oneKeySelection = false;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void buildList();
  void drawTexts(host::PageContainer& c);
  void onTick(host::PageContainer& cell);
  void onOneKey();
  void onConfirm();
  void send();
  void onSold(host::PageContainer& c, const PetSell_pb::OPPetSell* asked);
  // Ticks of pets sold since, or now in the pet team or on trial, go.
  void dropStaleTicks();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  SaleSilver sold_;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace pets

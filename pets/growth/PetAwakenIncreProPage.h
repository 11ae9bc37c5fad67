#pragma once
// What awakening would add: the bonus the S form's first fate would give on
// the chosen pet's ten fight attributes, with the S form's picture and name.
// Pushed over the awakening panel; it sends nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "pets/roster/PetTeamInfoPages.h"

namespace pets {

class PetAwakenIncreProPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetAwakenIncreProPage";
  static constexpr const char* kLayout = "PetTeamPop.ccbi";
  explicit PetAwakenIncreProPage(fl::FeatureLayer& layer);

  // The S form on show, recorded by getProperties.
  struct SForm {
    int itemId = 0;
    std::string icon;
    int quality = 0;
    std::string name;
    std::string describe;
    double increValue = 0;  // the first fate's percentage
  };
  // The ten bonuses, in the order of kAttributeLabels, for the owned pet;
  // nullopt when the pet, its S form or the fate row is missing.
  std::optional<AttributeSums> getProperties(std::int64_t petId);
  const SForm& shown() const { return shown_; }

 private:
  void onEnter(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  SForm shown_;
};

}  // namespace pets

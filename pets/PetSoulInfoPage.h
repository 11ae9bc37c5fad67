#pragma once
// The pet-soul popup: the card of the pet the soul belongs to, with the soul
// shadow, and only a close button.
#include <cstdint>
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace pets {

struct PetSoulInfoData {
  std::int64_t petID = 0;  // the pet table item id of the soul's pet
};

class PetSoulInfoPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSoulInfoPage";
  static constexpr const char* kLayout = "MemberInfo.ccbi";
  explicit PetSoulInfoPage(fl::FeatureLayer& layer);

  // Callers open the popup with the soul's pet.
  using Opening = PetSoulInfoData;
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  // The host's hook that names the soul's pet.
  void initPetSoulID(std::int64_t id) { data.petID = id; }
  PetSoulInfoData data;
  void onEnter(host::PageContainer& c);
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::shared_ptr<host::PageContainer> card_;
};

}  // namespace pets

#pragma once
// The fragment popup: one pet-skill fragment's card and description.
#include <cstdint>
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace pets {

struct ShowPetSkillScrapInfo {
  std::int64_t ScrapId = 0;
  bool isItemID = false;
};

class PetSkillScrapInfoPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSkillScrapInfoPage";
  static constexpr const char* kLayout = "PetChipInfo.ccbi";
  explicit PetSkillScrapInfoPage(fl::FeatureLayer& layer);

  // Callers open the popup with the fragment it shows.
  using Opening = ShowPetSkillScrapInfo;
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  ShowPetSkillScrapInfo data;
  void onEnter(host::PageContainer& c);
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::shared_ptr<host::PageContainer> card_;
};

}  // namespace pets

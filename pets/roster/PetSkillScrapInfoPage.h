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

  void initPetSkillScrapInfo(std::int64_t id, bool isItemID) {
    data.ScrapId = id;
    data.isItemID = isItemID;
  }
  ShowPetSkillScrapInfo data;
  // Callers open the popup with the fragment it shows; the input stays in `data`.
  using Opening = ShowPetSkillScrapInfo;
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  void onEnter(host::PageContainer& c);
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::shared_ptr<host::PageContainer> card_;
};

}  // namespace pets

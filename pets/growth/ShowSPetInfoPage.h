#pragma once
// The preview card of an A pet's S form: the S form's picture, name,
// quality, fates and soul skill, with the chosen pet's level, experience
// (against the S cap of 240) and evolution level. Pushed over the awakening
// panel; it sends nothing.
#include <cstdint>
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace pets {

// sPetInfoData: the chosen pet and its S form's table item id.
struct SPetInfoData {
  std::int64_t aPetId = 0;
  int sPetItemId = 0;
};

class ShowSPetInfoPage final : public fl::Module {
 public:
  static constexpr const char* kName = "ShowSPetInfoPage";
  static constexpr const char* kLayout = "MemberInfo.ccbi";
  static constexpr int kSLevelCap = 240;
  explicit ShowSPetInfoPage(fl::FeatureLayer& layer);

  // Callers open the card with the chosen pet and its S form.
  using Opening = SPetInfoData;
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  // The host's hook that names them.
  void initSPetInfoData(std::int64_t aPetId, int sPetItemId) { sPetInfoData = {aPetId, sPetItemId}; }
  SPetInfoData sPetInfoData;
  void onEnter(host::PageContainer& c);
  void close();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::shared_ptr<host::PageContainer> card_;
};

}  // namespace pets

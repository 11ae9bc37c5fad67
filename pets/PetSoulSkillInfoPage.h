#pragma once
// The soul-skill popup: a pet's soul skill with the level and effect value
// that the pet's quality and evolution level give it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/pages/PageKit.h"

namespace pets {

struct ShowPetSoulSkillInfoData {
  std::int64_t petId = 0;
  bool isItemID = false;
  // An owned pet whose quality and evolution level give the level instead.
  std::optional<std::int64_t> petAId;
};

class PetSoulSkillInfoPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSoulSkillInfoPage";
  static constexpr const char* kLayout = "SkillInfo.ccbi";
  explicit PetSoulSkillInfoPage(fl::FeatureLayer& layer);

  // Callers open the popup with the pet whose soul skill it shows.
  using Opening = ShowPetSoulSkillInfoData;
  void onOpen(const Opening& opening, host::PageContainer* shown);
  static Opening showing(std::int64_t petId, bool isItemID, std::optional<std::int64_t> petAId = std::nullopt) {
    return {petId, isItemID, petAId};
  }

  // The effect in percent of value v: v x 10000 cut to a whole number, over
  // 100, with 0.01 added back when the cut dropped more than 0.999.
  static double percentOf(double v);
  // A percentage as a plain decimal with at most two decimals, no trailing zeros.
  static std::string percentText(double p);

 private:
  // The host's hook ShowPetSoulSkillInfo.InitParameters: petAId is set only
  // when given.
  void InitParameters(std::int64_t petId, bool isItemID, std::optional<std::int64_t> petAId = {});
  void onEnter(host::PageContainer& c);
  void close() { fl::pages::popPageNow(layer_, kName); }
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  ShowPetSoulSkillInfoData data_;
  std::shared_ptr<host::PageContainer> card_;
};

}  // namespace pets

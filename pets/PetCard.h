#pragma once
// The pet card: the pet's big picture with its name, quality, level,
// evolution level and experience bar, optionally previewing what extra
// experience would do.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"

namespace pets {

class PetCard final : public fl::Module {
 public:
  static constexpr const char* kName = "PetCard";
  static constexpr const char* kLayout = "PetCard.ccbi";
  explicit PetCard(fl::FeatureLayer& layer) : layer_(layer) {}

  // The card's level cap: 180, 240 for quality 5.
  static int levelCap(int quality) { return quality == 5 ? 240 : 180; }
  // The level the pet would reach with that much more experience; a quality
  // of 5 raises the cap to 240 whatever the pet's own quality.
  static int canGetUpgradeLevel(const host::Pet& pet, double provideExp, std::optional<int> quality = {});

  // Draws the card of an owned pet, or of a pet table item when isItemID.
  void refresh(host::PageContainer& c, std::int64_t petID, bool isSoul, std::optional<double> extraExp,
               bool isItemID);
  void setExpInfo(host::PageContainer& c, const std::string& txt, double scale);

  // The bar a card draws: (scale, text); a preview when extraExp is above 0.
  struct Bar {
    double scale = 0;
    std::string text;
  };
  Bar expBar(const host::Pet& pet, std::optional<double> extraExp) const;

 private:
  fl::FeatureLayer& layer_;
};

}  // namespace pets

#pragma once
// What the pet shop may decompose: the rows of "PetShopDecompose.txt" (read
// on first use and kept), the owned pets and pet skills those rows name, and
// the ones the team and the trial keep out.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/FeatureLayer.h"
#include "pets/PetChooseUtility.h"

namespace pets {

struct DecomposeRow {
  int typeID = 0;  // 62 pet, 64 pet skill
  int itemID = 0;
  // The yield columns; the server decides the yield, so nothing shows them.
  double count = 0, outTypeID = 0, outItemID = 0, outCount = 0;
};

// DecomposeData and the picker's working lists: ids in the order chosen.
struct DecomposeSelection {
  std::optional<PetIds> selPets;
  std::optional<PetIds> selSkills;
  std::size_t size() const { return (selPets ? selPets->size() : 0) + (selSkills ? selSkills->size() : 0); }
  bool empty() const { return size() == 0; }
};

class PetShopDecompUtility final : public fl::Module {
 public:
  static constexpr const char* kName = "PetShopDecompUtility";
  static constexpr const char* kTable = "PetShopDecompose.txt";
  static constexpr int kPetType = 62;
  static constexpr int kSkillType = 64;
  static constexpr std::size_t kLimit = 4;
  explicit PetShopDecompUtility(fl::FeatureLayer& layer) : layer_(layer) {}

  // ShopTable.DecomposeTable, read on the first call.
  const std::vector<DecomposeRow>& PetShopTableReader();
  std::vector<int> getShowItemList(int typeID);
  // Owned pets (skills) whose item id the table lists, in the host's order.
  PetIds getShowPetList();
  PetIds getShowSkillList();
  // Pets in the team or on trial; skills carried by the team's pets.
  PetIds excludedPets();
  PetIds excludedSkills();
  // The selection less what is no longer owned or now excluded.
  DecomposeSelection stillChoosable(const DecomposeSelection& s);
  // Quality 1 or 5, or above level 5.
  static bool isPrecious(int quality, int level) { return quality == 1 || quality == 5 || level > 5; }

 private:
  fl::FeatureLayer& layer_;
  std::optional<std::vector<DecomposeRow>> table_;
};

}  // namespace pets

#pragma once
// The parameter blocks of the pet growth pages that the roster and the pet
// popup fill before changing to those pages. The pages' modules own the
// blocks; until such a module is built, filling its block is skipped with a
// log line and the page change happens all the same.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/pages/PageKit.h"

namespace pets {

// The exp-transfer page's block: the owned pet that is to receive exp, the
// pet to be swallowed, and what the page takes over on its next entry:
// 0 nothing, 1 the chooser's pet as the receiver, 2 as the swallowed pet.
struct PetInheritData {
  int toolID = 1508003;
  std::optional<std::int64_t> inheritPetID;
  std::optional<std::int64_t> swallowedID;
  int chooseType = 0;
};
class PetInheritDataOwner {
 public:
  virtual ~PetInheritDataOwner() = default;
  virtual PetInheritData& petInheritData() = 0;
};

// The evolution page's block: the owned pet to evolve, the feed in slot
// order (five at most) and what the page takes over on its next entry:
// 0 nothing, 1 the pet chooser's pet, 2 the feed chooser's list.
struct PetEvolutionData {
  std::optional<std::int64_t> chosenPet;
  std::optional<std::vector<std::int64_t>> petIDs;
  int chooseType = 0;
};
class PetEvolutionDataOwner {
 public:
  virtual ~PetEvolutionDataOwner() = default;
  virtual PetEvolutionData& petEvolutionData() = 0;
};

// The growth item exchange's block: the exchange table to show and whether
// the page reads it afresh.
struct PetAgentExchangeData {
  std::string curFileName;
  bool firstEnter = true;
};
class PetAgentExchangeDataOwner {
 public:
  virtual ~PetAgentExchangeDataOwner() = default;
  virtual PetAgentExchangeData& exchangeData() = 0;
};

// The awakening panel's block: the chosen pet (0 none), whether the panel
// itself moved on, and whether the page it returns from keeps the choice.
struct PetAwakeInfo {
  std::int64_t selectedPetId = 0;
  int changePageState = 0;
  bool confirmExit = false;
};
class PetAwakeInfoOwner {
 public:
  virtual ~PetAwakeInfoOwner() = default;
  virtual PetAwakeInfo& petAwakeInfo() = 0;
};

inline void setInheritPetID(fl::FeatureLayer& layer, std::int64_t petID) {
  if (auto* owner = dynamic_cast<PetInheritDataOwner*>(layer.require("PetInheritPage")))
    owner->petInheritData().inheritPetID = petID;
  else
    fl::pages::logNotBuilt(layer, "PetInheritData", "PetInheritPage");
}

inline void setEvolutionPet(fl::FeatureLayer& layer, std::int64_t petID) {
  if (auto* owner = dynamic_cast<PetEvolutionDataOwner*>(layer.require("PetEvolutionPage")))
    owner->petEvolutionData().chosenPet = petID;
  else
    fl::pages::logNotBuilt(layer, "PetEvolutionData", "PetEvolutionPage");
}

// Hands a skill upgrade over to the skill upgrade page, which returns to
// returnPage when the player is done.
inline void startPetSkillUpgrade(fl::FeatureLayer& layer, std::int64_t skillId, const std::string& returnPage) {
  host::BlackBoard& board = layer.host().board();
  board.resetPetSkillConsume();
  board.setField("jumpPetSkillPageName", host::Value(returnPage));
  board.setField("UpgradePetSkill", host::Value(static_cast<double>(skillId)));
}

}  // namespace pets

#pragma once
// Questions about the pet team, answered from the host's copy of the
// player's data: locked positions, the pets and skills of positions, the
// skill slots a pet's level still locks, and which pets and skills the team
// uses. The pet team page, the roster, the sell page and the pet growth
// pages ask them.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/FeatureLayer.h"

namespace pets {

// The pet team page's state as far as the queries read it.
struct PetTeamData {
  int curBattlePosition = 0;  // the position on show, 0 to 3
};

class PetTeamPageUtility final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTeamPageUtility";
  explicit PetTeamPageUtility(fl::FeatureLayer& layer);

  bool isPetSlotLocked(const PetTeamData& d);
  bool isPetSlotLockedByIndex(const PetTeamData& d, int index);
  bool isPetSlotHasPet(const PetTeamData& d);
  bool isPetSlotHasPetByIndex(const PetTeamData& d, int index);
  bool isOnBattle(const PetTeamData& d);
  // Whether a team record at one of the indices 0 to 4 holds the pet as the fighting pet.
  bool isPetOnBattle(std::int64_t petID);
  // The current position's pet; 0 for a locked position.
  std::int64_t getCurEquipedPet(const PetTeamData& d);

  struct SlotLock {
    bool locked = true;
    std::optional<int> level;  // the level that opens the slot, when the position holds a pet
  };
  // Skill slot 1 to 4 of the current position.
  SlotLock isSkillSlotLocked(const PetTeamData& d, int index);
  static std::int64_t getSkillByIndex(const host::PetBattleInfo* info, int index);
  bool isSkillSlotHasSkill(const PetTeamData& d, int index);
  std::int64_t getEquipedSkill(const PetTeamData& d, int index);

  // New lists on every call; callers may extend them.
  std::vector<std::int64_t> getInbattlePets();
  std::vector<std::int64_t> getInBattlePetSkills();

 private:
  host::PetBattleInfo* record(int index);
  fl::FeatureLayer& layer_;
};

}  // namespace pets

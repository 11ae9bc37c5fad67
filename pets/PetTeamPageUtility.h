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
#include "host/RecordTypes.h"

namespace pets {

// The pet team page's state, read by the panel, the queries and the
// attribute popups.
struct PetTeamData {
  int curBattlePosition = 0;  // the position on show, 0 to 3
  bool enterFromSellecingPage = false;
  int selSkillPosition = 0;  // the slot last tapped, counted from 0
  std::optional<std::int64_t> selPetSkillID;
};

// The fight attribute codes the team records are looked up by.
enum FightAttribute { BLOOD = 1, ATTACK = 2, DEFENCE = 3, WILL = 4, CRIT = 6, TOUGHNESS = 7, MISS = 8, HIT = 9, BLOCK = 10, ANTIBLOCK = 11 };
struct AttributeLabel {
  const char* label;
  int attribute;
};
// The ten attribute labels of the panel and the attribute popups.
inline constexpr AttributeLabel kAttributeLabels[] = {
    {"mBloodNum", BLOOD}, {"mAttacNum", ATTACK}, {"mDefenseNum", DEFENCE}, {"mWillNum", WILL},
    {"mHitNum", HIT},     {"mDodgeNum", MISS},   {"mCritNum", CRIT},       {"mToughressNum", TOUGHNESS},
    {"mParryNum", BLOCK}, {"mAntiBrokenNum", ANTIBLOCK}};
// A record's value of one attribute, 0 when it carries none.
double fightAttrById(const host::PetBattleInfo& info, int attribute);
// A record's status of one fate, 0 when it carries none.
int fateInfosByKey(const host::PetBattleInfo& info, int fateId);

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

  // The detail panel of the pet team page.
  void refreshPage(host::PageContainer& c, const PetTeamData& d);
  void refreshPageHavePet(host::PageContainer& c, const host::PetBattleInfo& info, const PetTeamData& d);
  void refreshPageNoPet(host::PageContainer& c);
  void refreshSkillSlots(host::PageContainer& c, const PetTeamData& d);
  void setClickBtnEnabled(host::PageContainer& c, bool flag);
  // The exp bar's full length, taken from the layout on the first redraw.
  std::optional<float> expBarScale;

 private:
  host::PetBattleInfo* record(int index);
  fl::FeatureLayer& layer_;
};

}  // namespace pets

#include "pets/PetTeamPageUtility.h"

#include "framework/common/LuaCompat.h"
#include "pets/PetTables.h"

namespace pets {

PetTeamPageUtility::PetTeamPageUtility(fl::FeatureLayer& layer) : layer_(layer) { layer_.require(PetTables::kName); }

host::PetBattleInfo* PetTeamPageUtility::record(int index) {
  return layer_.host().serverData().getPetBattleInfoByIndex(index);
}

bool PetTeamPageUtility::isPetSlotLocked(const PetTeamData& d) { return record(d.curBattlePosition) == nullptr; }

bool PetTeamPageUtility::isPetSlotLockedByIndex(const PetTeamData&, int index) {
  return index >= layer_.host().serverData().petBattles().count();
}

bool PetTeamPageUtility::isPetSlotHasPet(const PetTeamData& d) {
  const host::PetBattleInfo* r = record(d.curBattlePosition);
  return r && r->petid() > 0;
}

bool PetTeamPageUtility::isPetSlotHasPetByIndex(const PetTeamData& d, int index) {
  if (isPetSlotLockedByIndex(d, index)) return false;
  const host::PetBattleInfo* r = record(index);
  return r && r->petid() > 0;
}

bool PetTeamPageUtility::isOnBattle(const PetTeamData& d) {
  if (!isPetSlotHasPet(d)) return false;
  return record(d.curBattlePosition)->onbattle() != 0;
}

bool PetTeamPageUtility::isPetOnBattle(std::int64_t petID) {
  for (int i = 0; i <= 4; ++i)
    if (const host::PetBattleInfo* r = record(i); r && r->petid() == petID && r->onbattle() != 0) return true;
  return false;
}

std::int64_t PetTeamPageUtility::getCurEquipedPet(const PetTeamData& d) {
  const host::PetBattleInfo* r = record(d.curBattlePosition);
  return r ? r->petid() : 0;
}

PetTeamPageUtility::SlotLock PetTeamPageUtility::isSkillSlotLocked(const PetTeamData& d, int index) {
  const host::PetBattleInfo* r = record(d.curBattlePosition);
  if (!r || r->petid() <= 0) return {true, std::nullopt};
  auto pet = layer_.host().petViews().pet(r->petid());
  const int level = pet ? pet->level : 0;
  std::optional<int> opens;
  if (auto* tables = layer_.module<PetTables>())
    if (const PetSkillCountRow* row = tables->PetSkillCountTable.find(index)) opens = fl::toInteger<int>(row->level);
  // A slot without a level row (a short table) stays locked.
  if (!opens) return {true, std::nullopt};
  return {level < *opens, opens};
}

std::int64_t PetTeamPageUtility::getSkillByIndex(const host::PetBattleInfo* info, int index) {
  if (!info) return 0;
  switch (index) {
    case 1: return info->skill1();
    case 2: return info->skill2();
    case 3: return info->skill3();
    case 4: return info->skill4();
    default: return 0;
  }
}

bool PetTeamPageUtility::isSkillSlotHasSkill(const PetTeamData& d, int index) {
  return getSkillByIndex(record(d.curBattlePosition), index) > 0;
}

std::int64_t PetTeamPageUtility::getEquipedSkill(const PetTeamData& d, int index) {
  const std::int64_t id = getSkillByIndex(record(d.curBattlePosition), index);
  return id > 0 ? id : 0;
}

std::vector<std::int64_t> PetTeamPageUtility::getInbattlePets() {
  std::vector<std::int64_t> out;
  const int n = layer_.host().serverData().petBattles().count();
  for (int i = 0; i < n; ++i)
    if (const host::PetBattleInfo* r = record(i); r && r->petid() > 0) out.push_back(r->petid());
  return out;
}

std::vector<std::int64_t> PetTeamPageUtility::getInBattlePetSkills() {
  std::vector<std::int64_t> out;
  const int n = layer_.host().serverData().petBattles().count();
  for (int i = 0; i < n; ++i) {
    const host::PetBattleInfo* r = record(i);
    if (!r) continue;
    for (int slot = 1; slot <= 4; ++slot)
      if (std::int64_t id = getSkillByIndex(r, slot); id > 0) out.push_back(id);
  }
  return out;
}

}  // namespace pets

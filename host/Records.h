/*
 * Defines the inline members of ServerDateManager that need complete record types, since making,
 * emptying and matching records touches their fields. They work on the stores that the manager's
 * virtual accessors return. Creation and removal go by store key, while lookups on another field
 * scan a store in arrival order and stop at the first match.
 */
#pragma once
// The host's records whole, with the store spellings of host/ServerDateManager.h
// that make, remove or read them: what a source that reads a record's fields
// includes. A source that reads only table rows includes host/TableRows.h, one
// that reads only resource summaries host/ResourceSummaries.h.
#include "HostRecords.pb.h"
#include "HostResources.pb.h"
#include "HostTables.pb.h"
#include "host/ServerDateManager.h"

namespace host {

// An id already in the store gives back the existing record with its fields untouched; a new
// record has only its id set, so the caller fills in the rest.
inline DiscipleInfo* ServerDateManager::getAndCreatDiscipleInfo(std::int64_t id) {
  return disciples().getAndCreate(id);
}

inline DiscipleInfo* ServerDateManager::getUserDiscipleInfoByItemID(int itemId) {
  RecordStore<DiscipleInfo>& store = disciples();
  for (int i = 0; i < store.count(); ++i)
    if (DiscipleInfo* d = store.byIndex(i); d->itemid() == itemId) return d;
  return nullptr;
}

// Removal empties the record and keeps its memory for the next one created, so a pointer held
// across this call may later show a different record.
inline bool ServerDateManager::removeDiscipleInfoById(std::int64_t id) { return disciples().remove(id); }
inline bool ServerDateManager::removeSkillInfoById(std::int64_t id) { return skills().remove(id); }
inline SoulInfo* ServerDateManager::getAndCreatSoulInfo(std::int64_t id) { return souls().getAndCreate(id); }
inline ToolInfo* ServerDateManager::getAndCreatToolInfo(std::int64_t id) { return tools().getAndCreate(id); }
inline UserEquipInfo* ServerDateManager::getAndCreatUserEquipInfo(std::int64_t id) { return equips().getAndCreate(id); }
inline bool ServerDateManager::removeEquipInfoById(std::int64_t id) { return equips().remove(id); }
inline bool ServerDateManager::removePetInfoById(std::int64_t id) { return pets().remove(id); }
inline bool ServerDateManager::removePetSkillInfoById(std::int64_t id) { return petSkills().remove(id); }
inline SkillInfo* ServerDateManager::getAndCreatSkillInfo(std::int64_t id) { return skills().getAndCreate(id); }
inline PetInfo* ServerDateManager::getAndCreatPetInfo(std::int64_t id) { return pets().getAndCreate(id); }
inline PetSkillInfo* ServerDateManager::getAndCreatPetSkillInfo(std::int64_t id) {
  return petSkills().getAndCreate(id);
}
inline PetSoulInfo* ServerDateManager::getAndCreatPetSoulInfo(std::int64_t id) { return petSouls().getAndCreate(id); }
inline PetBattleInfo* ServerDateManager::getAndCreatPetBattleInfo(std::int64_t id) {
  return petBattles().getAndCreate(id);
}

// The position is a field of the record, not its index in the store: a record with position 3 that
// arrived first is found at i = 0.
inline PetBattleInfo* ServerDateManager::getPetBattleInfo(int position) {
  for (int i = 0; i < petBattles().count(); ++i)
    if (PetBattleInfo* r = petBattles().byIndex(i); r && r->position() == position) return r;
  return nullptr;
}

inline PetBattleInfo* ServerDateManager::getPetBattleInfoByPetID(std::int64_t petId) {
  for (int i = 0; i < petBattles().count(); ++i)
    if (PetBattleInfo* r = petBattles().byIndex(i); r && r->petid() == petId) return r;
  return nullptr;
}

inline VantaformInfo* ServerDateManager::getAndCreateVantaformInfo(std::int64_t id) {
  return vantaforms().getAndCreate(id);
}
inline bool ServerDateManager::removeVantaformInfoById(std::int64_t id) { return vantaforms().remove(id); }
inline bool ServerDateManager::removeUserNoxpodById(std::int64_t id) { return noxpods().remove(id); }
// A new record starts with its id field equal to the key; the two differ once the caller writes
// another id into it.
inline FriendInfo* ServerDateManager::getAndCreatFriendInfo(std::int64_t key) { return friends().getAndCreate(key); }

inline FriendInfo* ServerDateManager::getUserFriendsInfoByID(std::int64_t id, int nodeType) {
  if (nodeType != 1) return nullptr;
  RecordStore<FriendInfo>& store = friends();
  for (int i = 0; i < store.count(); ++i)
    if (FriendInfo* f = store.byIndex(i); f->id() == id) return f;
  return nullptr;
}

inline bool ServerDateManager::delUserFriendsInfoById(std::int64_t id) {
  RecordStore<FriendInfo>& store = friends();
  // The id field wins over the key. If key 7 names player 42 and key 42 names player 9, deleting
  // 42 removes the record under key 7 and leaves the other. removeRecord finds the key from the
  // pointer, as the id field may not match it.
  for (int i = 0; i < store.count(); ++i)
    if (FriendInfo* f = store.byIndex(i); f->id() == id) return store.removeRecord(f);
  return store.remove(id);
}

}  // namespace host

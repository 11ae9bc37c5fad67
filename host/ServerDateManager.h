#pragma once
// The host's client copy of the player's data. It names the records only:
// a source that reads a record's fields, or calls a store spelling that
// makes, removes or reads records, includes host/Records.h.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RecordStore.h"
#include "RecordTypes.h"

namespace host {

// The host's Pet view of one of the player's pets, made from its id: the
// record's numbers with what the host's pet tables add.
struct PetView {
  int quality = 0;
  int level = 0;
  int itemID = 0;
  bool isInBattle = false;
  std::int64_t levelExp = 0;          // getLevelExp: experience within the level
  std::int64_t levelupNeededExp = 0;  // getLevelupNeededExp: still needed for the next
  int evolutionLevel = 0;             // getEvolutionLevel
  std::int64_t expNextEvolution = 0;  // getExpNextEvolution
  std::int64_t evolutionExp = 0;
};

// The host's PetSkill view of one of the player's pet skills.
struct PetSkillView {
  int quality = 0;
  int level = 0;
  int itemID = 0;
  bool isPetSkillCarriedBy = false;
};

class ServerDateManager {
 public:
  virtual ~ServerDateManager() = default;

  virtual UserBasicInfo& getUserBasicInfo() = 0;
  // The player's activity data (the meal statuses among it).
  virtual AdventureDataInfo& getUserAdventureDataInfo() = 0;

  virtual RecordStore<DiscipleInfo>& disciples() = 0;
  virtual RecordStore<SoulInfo>& souls() = 0;
  virtual RecordStore<ToolInfo>& tools() = 0;
  virtual RecordStore<UserEquipInfo>& equips() = 0;
  virtual RecordStore<SkillInfo>& skills() = 0;
  virtual RecordStore<PetInfo>& pets() = 0;
  virtual RecordStore<PetSkillInfo>& petSkills() = 0;
  virtual RecordStore<PetSoulInfo>& petSouls() = 0;
  virtual RecordStore<PetSkillScrapInfo>& petSkillScraps() = 0;
  virtual RecordStore<PetBattleInfo>& petBattles() = 0;
  virtual RecordStore<VantaformInfo>& vantaforms() = 0;
  virtual RecordStore<NoxpodInfo>& noxpods() = 0;
  virtual RecordStore<EnergyCoreInfo>& energyCores() = 0;
  virtual RecordStore<AdventureItemInfo>& adventureItems() = 0;
  virtual RecordStore<SkillBookInfo>& skillBooks() = 0;
  virtual RecordStore<UserBattleInfo>& userBattles() = 0;
  virtual RecordStore<FriendInfo>& friends() = 0;

  // The tool lookup by table item id, kept by the host beside the store.
  virtual void creatUserToolKeyMapByToolItem(const ToolInfo& tool) = 0;
  virtual ToolInfo* getUserToolInfoByItemId(int itemId) = 0;
  // A hint that about `count` tools are to be keyed next, so the lookup grows once.
  virtual void reserveUserToolKeys(std::size_t count) { (void)count; }
  // Every tool of a list keyed at once, in order, as a reward list arrives.
  virtual void creatUserToolKeyMapByToolItems(const std::vector<ToolInfo*>& tools) {
    for (const ToolInfo* t : tools) creatUserToolKeyMapByToolItem(*t);
  }

  virtual void addSkillBookPieceChanceBySkillId(std::int64_t skillId, std::int64_t count) = 0;
  virtual void addSkillBookPartBySkillIdAndPartId(std::int64_t skillId, int partId, std::int64_t count) = 0;
  virtual bool isHaveSuitEffect(int itemId) const = 0;
  // Clears the host's own mark that a pet trial has finished.
  virtual void clearTrialFinishedStatus() = 0;

  // The player's experience toward the next level, as the host computes and
  // formats it: the level's requirement (0 or less at the top), the fraction
  // reached, and the text the title bar shows.
  virtual std::int64_t getNextLevelExp() = 0;
  virtual double getUserExpPercent() = 0;
  virtual std::string getUserExpPercentStr() = 0;

  // The views of one owned pet or pet skill; nullopt when none has the id.
  virtual std::optional<PetView> getPetView(std::int64_t petId) = 0;
  virtual std::optional<PetSkillView> getPetSkillView(std::int64_t petSkillId) = 0;
  // The resource slots (from 1) that the pack preview page shows.
  virtual ResInfo* getAndCreateResInfo(int slot) = 0;

  // The host's spellings of the store operations the feature layer calls.
  // What creates, removes or reads a record's fields is defined in
  // host/Records.h, with the records whole; a caller without it does not
  // compile ("used but never defined").
  inline DiscipleInfo* getAndCreatDiscipleInfo(std::int64_t id);
  DiscipleInfo* getUserDiscipleInfoByID(std::int64_t id) { return disciples().byId(id); }
  DiscipleInfo* getUserDiscipleInfoByIndex(int i) { return disciples().byIndex(i); }
  int getDiscipleInfoTotalNum() { return disciples().count(); }
  // The first owned crew record of that kind; nullptr when none.
  inline DiscipleInfo* getUserDiscipleInfoByItemID(int itemId);
  inline bool removeDiscipleInfoById(std::int64_t id);
  SkillInfo* getUserSkillInfoByID(std::int64_t id) { return skills().byId(id); }
  SkillInfo* getUserSkillInfoByIndex(int i) { return skills().byIndex(i); }
  int getSkillInfoTotalNum() { return skills().count(); }
  inline bool removeSkillInfoById(std::int64_t id);
  SoulInfo* getUserSoulInfoByID(std::int64_t id) { return souls().byId(id); }
  inline SoulInfo* getAndCreatSoulInfo(std::int64_t id);
  SoulInfo* getUserSoulInfoByIndex(int i) { return souls().byIndex(i); }
  int getSoulInfoTotalNum() { return souls().count(); }
  inline ToolInfo* getAndCreatToolInfo(std::int64_t id);
  inline UserEquipInfo* getAndCreatUserEquipInfo(std::int64_t id);
  UserEquipInfo* getUserEquipInfoByID(std::int64_t id) { return equips().byId(id); }
  UserEquipInfo* getEquipInfoByIndex(int i) { return equips().byIndex(i); }
  int getUserEquipInfoTotalNum() { return equips().count(); }
  inline bool removeEquipInfoById(std::int64_t id);
  inline bool removePetInfoById(std::int64_t id);
  inline bool removePetSkillInfoById(std::int64_t id);
  inline SkillInfo* getAndCreatSkillInfo(std::int64_t id);
  inline PetInfo* getAndCreatPetInfo(std::int64_t id);
  inline PetSkillInfo* getAndCreatPetSkillInfo(std::int64_t id);
  inline PetSoulInfo* getAndCreatPetSoulInfo(std::int64_t id);
  inline PetBattleInfo* getAndCreatPetBattleInfo(std::int64_t id);
  PetBattleInfo* getPetBattleInfoByIndex(int i) { return petBattles().byIndex(i); }
  // The record whose position field is the given position, or nullptr.
  inline PetBattleInfo* getPetBattleInfo(int position);
  // The pet team record that holds the pet, or nullptr.
  inline PetBattleInfo* getPetBattleInfoByPetID(std::int64_t petId);
  inline VantaformInfo* getAndCreateVantaformInfo(std::int64_t id);
  int getVantaformInfoSize() { return vantaforms().count(); }
  VantaformInfo* getVantaformInfoByIndex(int i) { return vantaforms().byIndex(i); }
  VantaformInfo* getVantaformInfoById(std::int64_t id) { return vantaforms().byId(id); }
  inline bool removeVantaformInfoById(std::int64_t id);
  PetSkillScrapInfo* getPetSkillScrapInfoByID(std::int64_t id) { return petSkillScraps().byId(id); }
  PetSkillScrapInfo* getPetSkillScrapInfoByIndex(int i) { return petSkillScraps().byIndex(i); }
  int getPetSkillScrapInfoTotalNum() { return petSkillScraps().count(); }
  NoxpodInfo* getUserNoxpodById(std::int64_t id) { return noxpods().byId(id); }
  int getUsrNoxpodCount() { return noxpods().count(); }
  NoxpodInfo* getUserNoxpodByIndex(int i) { return noxpods().byIndex(i); }
  inline bool removeUserNoxpodById(std::int64_t id);
  EnergyCoreInfo* getUserEnergyCoreByIndex(int i) { return energyCores().byIndex(i); }
  int getUserEnergyCoreTotalNum() { return energyCores().count(); }
  AdventureItemInfo* getAdventureItemInfoByID(std::int64_t id) { return adventureItems().byId(id); }
  int getAdventureItemInfoMapTotalNum() { return adventureItems().count(); }
  AdventureItemInfo* getAdventureItemInfoByIndex(int i) { return adventureItems().byIndex(i); }
  // Line-up slots by position from 0; every slot the host holds is enabled.
  int getUserBattleSize() { return userBattles().count(); }
  UserBattleInfo* getUserBattleInfo(int i) { return userBattles().byIndex(i); }
  int getBattleArraySize() { return userBattles().count(); }
  int getBattleEnableSize() { return userBattles().count(); }
  // The friend store is the list of node type 1 (friends and enemies); the
  // other node types hold nothing here. Records are kept under a key that
  // need not be the player id they name.
  int getUserFriendsInfoTotalNum(int nodeType) { return nodeType == 1 ? friends().count() : 0; }
  FriendInfo* getUserFriendsInfoIndex(int i, int nodeType) { return nodeType == 1 ? friends().byIndex(i) : nullptr; }
  inline FriendInfo* getAndCreatFriendInfo(std::int64_t key);
  // The friend record that names that player (its id field); nullptr when
  // none, and for any other node type.
  inline FriendInfo* getUserFriendsInfoByID(std::int64_t id, int nodeType);
  // Removes the friend record that names that player (its id field), else
  // the one kept under that key; false when neither exists.
  inline bool delUserFriendsInfoById(std::int64_t id);
};

}  // namespace host

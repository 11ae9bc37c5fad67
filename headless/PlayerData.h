#pragma once
// The player's data as the host keeps it from the server's answers: the
// basic info, one record store a kind, the tool keys, the suit effects and
// the host's own views over them.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "host/Records.h"
#include "host/IdIndex.h"
#include "host/ServerDateManager.h"

namespace headless {

class HeadlessHostImpl;

class HPlayerData final : public host::ServerDateManager {
 public:
  explicit HPlayerData(HeadlessHostImpl& host) : host_(host) {}

  host::UserBasicInfo& getUserBasicInfo() override { touchData("basic"); return basic_; }
  host::AdventureDataInfo& getUserAdventureDataInfo() override { touchData("AdventureData"); return adventureData_; }
  host::RecordStore<host::DiscipleInfo>& disciples() override { touchData("Disciple"); return disciples_; }
  host::RecordStore<host::SoulInfo>& souls() override { touchData("Soul"); return souls_; }
  host::RecordStore<host::ToolInfo>& tools() override { touchData("Tool"); return tools_; }
  host::RecordStore<host::UserEquipInfo>& equips() override { touchData("UserEquip"); return equips_; }
  host::RecordStore<host::SkillInfo>& skills() override { touchData("Skill"); return skills_; }
  host::RecordStore<host::PetInfo>& pets() override { touchData("Pet"); return pets_; }
  host::RecordStore<host::PetSkillInfo>& petSkills() override { touchData("PetSkill"); return petSkills_; }
  host::RecordStore<host::PetSoulInfo>& petSouls() override { touchData("PetSoul"); return petSouls_; }
  host::RecordStore<host::PetSkillScrapInfo>& petSkillScraps() override { touchData("PetSkillScrap"); return petSkillScraps_; }
  host::RecordStore<host::PetBattleInfo>& petBattles() override { touchData("PetBattle"); return petBattles_; }
  host::RecordStore<host::VantaformInfo>& vantaforms() override { touchData("Vantaform"); return vantaforms_; }
  host::RecordStore<host::NoxpodInfo>& noxpods() override { touchData("Noxpod"); return noxpods_; }
  host::RecordStore<host::EnergyCoreInfo>& energyCores() override { touchData("EnergyCore"); return energyCores_; }
  host::RecordStore<host::AdventureItemInfo>& adventureItems() override { touchData("AdventureItem"); return adventureItems_; }
  host::RecordStore<host::SkillBookInfo>& skillBooks() override { touchData("SkillBook"); return skillBooks_; }
  host::RecordStore<host::UserBattleInfo>& userBattles() override { touchData("UserBattle"); return userBattles_; }
  host::RecordStore<host::FriendInfo>& friends() override { touchData("Friend"); return friends_; }
  void creatUserToolKeyMapByToolItem(const host::ToolInfo& tool) override {
    touchData("Tool");
    keyedTools_.insert(tool.id(), true);
  }
  host::ToolInfo* getUserToolInfoByItemId(int itemId) override;
  void reserveUserToolKeys(std::size_t count) override { keyedTools_.reserve(keyedTools_.size() + count); }
  void creatUserToolKeyMapByToolItems(const std::vector<host::ToolInfo*>& tools) override;
  std::int64_t getNextLevelExp() override { return getUserBasicInfo().nextlevelexp(); }
  double getUserExpPercent() override;
  std::string getUserExpPercentStr() override;
  std::optional<host::PetView> getPetView(std::int64_t petId) override;
  std::optional<host::PetSkillView> getPetSkillView(std::int64_t petSkillId) override;
  void addSkillBookPieceChanceBySkillId(std::int64_t skillId, std::int64_t count) override;
  void addSkillBookPartBySkillIdAndPartId(std::int64_t skillId, int partId, std::int64_t count) override;
  bool isHaveSuitEffect(int itemId) const override {
    const auto& held = basic_.shipsuits();
    return suitEffects.count(itemId) != 0 || std::find(held.begin(), held.end(), itemId) != held.end();
  }
  void clearTrialFinishedStatus() override;
  host::ResInfo* getAndCreateResInfo(int slot) override { return &resSlots_[slot]; }

  // The basic info as the silver arithmetic reads and writes it: not
  // journalled as a read of "basic" (a silver change is journalled as "silver").
  host::UserBasicInfo& basicUnjournalled() { return basic_; }
  const host::UserBasicInfo& basicUnjournalled() const { return basic_; }
  // A record by store kind ("basic", "Disciple", ...); see HeadlessHost::dataRecord.
  google::protobuf::Message* dataRecord(const std::string& kind, std::int64_t id, bool create);
  bool deleteData(const std::string& kind, std::int64_t id);
  // Every record the store holds, one line each ("Disciple 2 { ... }"), by
  // kind and then in the store's order.
  std::vector<std::string> dataLines();
  // The friend-list answer replaces the friend store, and the pages are told
  // through the server-data update message; bytes that do not parse leave it.
  void applyFriendList(const std::string& bytes, int opcode);

  // Journals an access to a part of the player's data when asked to.
  void touchData(const char* kind);
  bool journalData = false;
  std::set<int> suitEffects;

 private:
  HeadlessHostImpl& host_;
  std::map<int, host::ResInfo> resSlots_;
  host::UserBasicInfo basic_;
  host::AdventureDataInfo adventureData_;
  host::RecordStore<host::DiscipleInfo> disciples_;
  host::RecordStore<host::SoulInfo> souls_;
  host::RecordStore<host::ToolInfo> tools_;
  host::RecordStore<host::UserEquipInfo> equips_;
  host::RecordStore<host::SkillInfo> skills_;
  host::RecordStore<host::PetInfo> pets_;
  host::RecordStore<host::PetSkillInfo> petSkills_;
  host::RecordStore<host::PetSoulInfo> petSouls_;
  host::RecordStore<host::PetSkillScrapInfo> petSkillScraps_;
  host::RecordStore<host::PetBattleInfo> petBattles_;
  host::RecordStore<host::VantaformInfo> vantaforms_;
  host::RecordStore<host::NoxpodInfo> noxpods_;
  host::RecordStore<host::EnergyCoreInfo> energyCores_;
  host::RecordStore<host::AdventureItemInfo> adventureItems_;
  host::RecordStore<host::SkillBookInfo> skillBooks_;
  host::RecordStore<host::UserBattleInfo> userBattles_;
  host::RecordStore<host::FriendInfo> friends_;
  // The tools kept under their item key (the value is unused).
  host::IdIndex<bool> keyedTools_;
};

}  // namespace headless

/*
 * Holds the player's records in one store per kind and answers the feature layer's questions about
 * them. The public accessors note each access through touchData, while dataRecord, deleteData and
 * dataLines work on the stores directly and leave the journal alone. A tool is found by item id
 * only if its own id is also in keyedTools_, so code that adds or removes tools has to keep that
 * index in step. The pet views combine stored records with table rows, and a friend-list answer
 * rebuilds its store before the update message is posted.
 */
#include "headless/PlayerData.h"

#include "UserFriendsInfo_pb.pb.h"
#include "headless/Impl.h"
#include "host/ServerDateManager.h"

namespace headless {

// Repeats in a row collapse into one entry: Tool, Tool, Pet, Tool is journalled as Tool, Pet,
// Tool. Nothing is written while journalData is off.
void HPlayerData::touchData(const char* kind) {
  auto& journal = host_.rec.dataAccess;
  if (journalData && (journal.empty() || journal.back() != kind)) journal.emplace_back(kind);
}

// Each pointer in the list is dereferenced, so none may be null.
void HPlayerData::creatUserToolKeyMapByToolItems(const std::vector<host::ToolInfo*>& tools) {
  touchData("Tool");
  // Once the keys outgrow the cache, the slot of a tool a few places on is
  // fetched while this one is keyed.
  constexpr std::size_t kAhead = 8;
  // With 20 tools the limit is 12: step 0 fetches for tool 8 and step 11 for tool 19, so the index
  // stays within the list. The size test also keeps the unsigned subtraction from wrapping when
  // there are 8 tools or fewer. The cache test is made once, before the first insertion.
  const std::size_t fetchUntil = keyedTools_.outgrowsCache() && tools.size() > kAhead ? tools.size() - kAhead : 0;
  for (std::size_t i = 0; i < tools.size(); ++i) {
    if (i < fetchUntil) keyedTools_.prefetch(tools[i + kAhead]->id());
    keyedTools_.insert(tools[i]->id(), true);
  }
}

// Leaves only a log line; no player data changes.
void HPlayerData::clearTrialFinishedStatus() { host_.log("ServerDateManager clearTrialFinishedStatus"); }

// Experience as a fraction of the level's requirement (uncapped, as a host
// may report more than the requirement), and its text "exp/next".
double HPlayerData::getUserExpPercent() {
  const host::UserBasicInfo& b = getUserBasicInfo();
  // An exp of 150 with 200 needed gives 0.75, and 300 gives 1.5. A requirement of zero or less
  // gives 0.0 rather than a division by zero.
  return b.nextlevelexp() > 0 ? static_cast<double>(b.exp()) / static_cast<double>(b.nextlevelexp()) : 0.0;
}

std::string HPlayerData::getUserExpPercentStr() {
  const host::UserBasicInfo& b = getUserBasicInfo();
  return std::to_string(b.exp()) + "/" + std::to_string(b.nextlevelexp());
}

// Qualities come from the pet tables' rows (PetTableManager,
// PetSkillTableManager); a pet stands in the team when a line-up slot holds it.
std::optional<host::PetView> HPlayerData::getPetView(std::int64_t petId) {
  // Read through the accessor, so the lookup is journalled as "Pet" even when the pet is unknown
  // and no view is returned.
  const host::PetInfo* pet = pets().byId(petId);
  if (!pet) return std::nullopt;
  host::PetView v;
  // Without a table row the quality keeps the view's default value.
  if (const host::TableItem* row = host_.tables.find("PetTableManager", pet->itemid())) v.quality = row->quality();
  v.level = pet->level();
  v.itemID = pet->itemid();
  // Every petBattles() call touches the journal, but the repeats follow one another and leave a
  // single "PetBattle" entry.
  for (int i = 0; i < petBattles().count(); ++i)
    if (const host::PetBattleInfo* slot = petBattles().byIndex(i); slot && slot->petid() == petId) v.isInBattle = true;
  // Falls back to the general exp when the record carries no level exp of its own.
  v.levelExp = pet->has_levelexp() ? pet->levelexp() : pet->exp();
  v.levelupNeededExp = pet->levelupneededexp();
  v.evolutionLevel = pet->evolutionlevel();
  v.expNextEvolution = pet->expnextevolution();
  v.evolutionExp = pet->evolutionexp();
  // The evolution level as the Pet view derives it from the evolution exp.
  if (auto full = host_.petViews.pet(petId, false)) {
    // Replaces the two values copied from the record above; they stand only when no derived view
    // comes back. The evolution exp itself stays as the record has it.
    v.evolutionLevel = full->evolutionLevel;
    v.expNextEvolution = full->expNextEvolution;
  }
  return v;
}

std::optional<host::PetSkillView> HPlayerData::getPetSkillView(std::int64_t petSkillId) {
  const host::PetSkillInfo* skill = petSkills().byId(petSkillId);
  if (!skill) return std::nullopt;
  host::PetSkillView v;
  if (const host::TableItem* row = host_.tables.find("PetSkillTableManager", skill->itemid())) v.quality = row->quality();
  v.level = skill->level();
  v.itemID = skill->itemid();
  // Either sign is enough: inbattle 0 with carriedby 7 counts as carried, and both at 0 does not.
  v.isPetSkillCarriedBy = skill->inbattle() != 0 || skill->carriedby() > 0;
  return v;
}

// Returns the first tool in store order that has this item id and whose own id is keyed. A tool
// that is stored but not keyed is passed over, and the result is null if none qualifies. It reads
// tools_ directly, so the search is not journalled.
host::ToolInfo* HPlayerData::getUserToolInfoByItemId(int itemId) {
  for (int i = 0; i < tools_.count(); ++i) {
    host::ToolInfo* t = tools_.byIndex(i);
    if (t->itemid() == itemId && keyedTools_.contains(t->id())) return t;
  }
  return nullptr;
}

// Adds to the present chance, creating the book's record first if there is none; the sum is not
// limited.
void HPlayerData::addSkillBookPieceChanceBySkillId(std::int64_t skillId, std::int64_t count) {
  touchData("SkillBook");
  auto* b = skillBooks_.getAndCreate(skillId);
  b->set_piecechance(b->piecechance() + count);
}

// Keeps one entry per part: with part 1 at count 2, adding 3 to part 1 makes it 5, while adding 3
// to part 2 appends a new entry. The return inside the loop is what prevents a second entry for a
// part already there.
void HPlayerData::addSkillBookPartBySkillIdAndPartId(std::int64_t skillId, int partId, std::int64_t count) {
  touchData("SkillBook");
  auto* b = skillBooks_.getAndCreate(skillId);
  for (auto& p : *b->mutable_parts()) {
    if (p.partid() == partId) {
      p.set_count(p.count() + count);
      return;
    }
  }
  auto* p = b->add_parts();
  p->set_partid(partId);
  p->set_count(count);
}

void HPlayerData::applyFriendList(const std::string& bytes, int opcode) {
  UserFriendsInfo_pb::OPUserFriendsInfoRet answer;
  // Parsed before the store is cleared, so a bad answer costs no data. Partial parsing accepts an
  // answer that lacks required fields.
  if (!answer.ParsePartialFromString(bytes)) {
    host_.log("ServerDateManager: the friend list answer does not parse; the friend store stays");
    return;
  }
  host::RecordStore<host::FriendInfo>& store = friends();
  // Friends missing from the answer disappear, and an empty list empties the store. An id sent
  // twice ends up with the later values.
  store.clear();
  for (const auto& f : answer.friendsinfo()) {
    host::FriendInfo* r = store.getAndCreate(f.id());
    r->set_name(f.name());
    r->set_level(f.level());
    r->set_type(f.type());
    r->set_escortstatus(f.escortstatus());
    r->set_guardseting(f.guardseting());
  }
  host::MsgSeverInfoUpdate update;
  update.set_opcode(opcode);
  // Posted after the store is filled, so whoever handles the message reads the new list.
  host_.bus.post(host::GameMessage::make(update));
}

// --- records by kind

namespace {
// A template because each store has its own record type; both ways of getting a record end as a
// plain protobuf message pointer. Without create, an unknown id gives null.
template <class Store>
google::protobuf::Message* record(Store& store, std::int64_t id, bool create) {
  return create ? store.getAndCreate(id) : store.byId(id);
}
}  // namespace

// Goes past the journalling accessors. The basic and adventure data exist once, so id and create
// mean nothing for them; an unknown kind gives null.
google::protobuf::Message* HPlayerData::dataRecord(const std::string& kind, std::int64_t id, bool create) {
  if (kind == "basic") return &basic_;
  if (kind == "AdventureData") return &adventureData_;
  if (kind == "Disciple") return record(disciples_, id, create);
  if (kind == "Soul") return record(souls_, id, create);
  if (kind == "Tool") {
    // A plain lookup leaves the key index as it is, so it does not make an unkeyed tool visible to
    // getUserToolInfoByItemId.
    auto* t = record(tools_, id, create);
    // Tools the host loads itself are found by item id.
    if (t && create) keyedTools_.insert(id, true);
    return t;
  }
  if (kind == "UserEquip") return record(equips_, id, create);
  if (kind == "Skill") return record(skills_, id, create);
  if (kind == "Pet") return record(pets_, id, create);
  if (kind == "PetSkill") return record(petSkills_, id, create);
  if (kind == "PetSoul") return record(petSouls_, id, create);
  if (kind == "PetSkillScrap") return record(petSkillScraps_, id, create);
  if (kind == "PetBattle") return record(petBattles_, id, create);
  if (kind == "Vantaform") return record(vantaforms_, id, create);
  if (kind == "Noxpod") return record(noxpods_, id, create);
  if (kind == "EnergyCore") return record(energyCores_, id, create);
  if (kind == "AdventureItem") return record(adventureItems_, id, create);
  if (kind == "SkillBook") return record(skillBooks_, id, create);
  if (kind == "UserBattle") return record(userBattles_, id, create);
  if (kind == "Friend") return record(friends_, id, create);
  if (kind == "Cabin") return record(host_.crewViews.cabins, id, create);
  return nullptr;
}

namespace {
template <class Store>
void linesOf(std::vector<std::string>& out, const char* kind, const Store& store) {
  for (int i = 0; i < store.count(); ++i)
    if (const auto* r = store.byIndex(i)) out.push_back(std::string(kind) + " " + std::to_string(r->id()) + " { " + r->ShortDebugString() + " }");
}
}  // namespace

// The basic and adventure lines come first even when the stores are empty, so the result has at
// least two lines. The stores follow in the order of dataKinds.
std::vector<std::string> HPlayerData::dataLines() {
  std::vector<std::string> out{"basic { " + basic_.ShortDebugString() + " }",
                               "AdventureData { " + adventureData_.ShortDebugString() + " }"};
  linesOf(out, "Disciple", disciples_);
  linesOf(out, "Soul", souls_);
  linesOf(out, "Tool", tools_);
  linesOf(out, "UserEquip", equips_);
  linesOf(out, "Skill", skills_);
  linesOf(out, "Pet", pets_);
  linesOf(out, "PetSkill", petSkills_);
  linesOf(out, "PetSoul", petSouls_);
  linesOf(out, "PetSkillScrap", petSkillScraps_);
  linesOf(out, "PetBattle", petBattles_);
  linesOf(out, "Vantaform", vantaforms_);
  linesOf(out, "Noxpod", noxpods_);
  linesOf(out, "EnergyCore", energyCores_);
  linesOf(out, "AdventureItem", adventureItems_);
  linesOf(out, "SkillBook", skillBooks_);
  linesOf(out, "UserBattle", userBattles_);
  linesOf(out, "Friend", friends_);
  linesOf(out, "Cabin", host_.crewViews.cabins);
  return out;
}

// The result is the store's own answer. The basic and adventure data cannot be deleted and give
// false, like an unknown kind.
bool HPlayerData::deleteData(const std::string& kind, std::int64_t id) {
  if (kind == "Disciple") return disciples_.remove(id);
  if (kind == "Soul") return souls_.remove(id);
  // The key goes with the tool; left behind, it would make a later tool with the same id count as
  // keyed.
  if (kind == "Tool") { keyedTools_.erase(id); return tools_.remove(id); }
  if (kind == "UserEquip") return equips_.remove(id);
  if (kind == "Skill") return skills_.remove(id);
  if (kind == "Pet") return pets_.remove(id);
  if (kind == "PetSkill") return petSkills_.remove(id);
  if (kind == "PetSoul") return petSouls_.remove(id);
  if (kind == "PetSkillScrap") return petSkillScraps_.remove(id);
  if (kind == "PetBattle") return petBattles_.remove(id);
  if (kind == "Vantaform") return vantaforms_.remove(id);
  if (kind == "Noxpod") return noxpods_.remove(id);
  if (kind == "EnergyCore") return energyCores_.remove(id);
  if (kind == "AdventureItem") return adventureItems_.remove(id);
  if (kind == "SkillBook") return skillBooks_.remove(id);
  if (kind == "UserBattle") return userBattles_.remove(id);
  if (kind == "Friend") return friends_.remove(id);
  if (kind == "Cabin") return host_.crewViews.cabins.remove(id);
  return false;
}

// --- the driver's side

host::ServerDateManager& HeadlessHost::serverData() { return impl_->data; }

void HeadlessHost::journalDataAccess(bool on) { impl_->data.journalData = on; }
void HeadlessHost::setSuitEffect(int itemId, bool active) {
  // Covers only the effects forced by the driver. Switching one off does not hide a suit listed in
  // the basic info, since isHaveSuitEffect accepts either source.
  if (active) impl_->data.suitEffects.insert(itemId); else impl_->data.suitEffects.erase(itemId);
}

google::protobuf::Message* HeadlessHost::dataRecord(const std::string& kind, std::int64_t id, bool create) {
  return impl_->data.dataRecord(kind, id, create);
}
bool HeadlessHost::deleteData(const std::string& kind, std::int64_t id) { return impl_->data.deleteData(kind, id); }
std::vector<std::string> HeadlessHost::dataLines() { return impl_->data.dataLines(); }
// Must list the same names that dataRecord and dataLines handle. A new kind of store needs adding
// there, here and in deleteData.
std::vector<std::string> HeadlessHost::dataKinds() {
  return {"basic", "AdventureData", "Disciple", "Soul", "Tool", "UserEquip", "Skill", "Pet", "PetSkill", "PetSoul",
          "PetSkillScrap", "PetBattle", "Vantaform", "Noxpod", "EnergyCore", "AdventureItem", "SkillBook",
          "UserBattle", "Friend", "Cabin"};
}

}  // namespace headless

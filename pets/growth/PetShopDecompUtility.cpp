/*
 * Decides which owned pets and pet skills may be offered for decomposition. The table rows are
 * parsed once and cached; the show lists match the item ids of owned entries against them, and the
 * exclusion lists come from the team and trial modules. stillChoosable joins both sides to filter
 * a selection made earlier, so it depends on the host's data at the time of the call.
 */
#include "pets/growth/PetShopDecompUtility.h"

#include <algorithm>

#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "pets/PetTeamPageUtility.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace {
bool holds(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
bool holds(const PetIds& list, std::int64_t v) { return std::find(list.begin(), list.end(), v) != list.end(); }
}  // namespace

const std::vector<DecomposeRow>& PetShopDecompUtility::PetShopTableReader() {
  if (table_) return *table_;
  // The cache is filled with an empty list before the table is looked up, so a missing table is
  // logged once and later calls return the same empty list without trying again.
  table_.emplace();
  const host::TableReader* t = layer_.host().tables().getTableReader(kTable);
  if (!t) {
    layer_.log(std::string("PetShopDecompUtility: no ") + kTable + "; nothing can be decomposed");
    return *table_;
  }
  // Row 0 is skipped. A cell that does not parse becomes 0, and a row whose type became 0 matches
  // neither kPetType nor kSkillType, so it offers nothing.
  for (int row = 1; row < t->getLineCount(); ++row) {
    auto number = [&](int col) { return fl::toNumber(t->getData(row, col)).value_or(0); };
    DecomposeRow r;
    r.typeID = fl::toInteger<int>(t->getData(row, 0)).value_or(0);
    r.itemID = fl::toInteger<int>(t->getData(row, 1)).value_or(0);
    r.count = number(2);
    r.outTypeID = number(3);
    r.outItemID = number(4);
    r.outCount = number(5);
    table_->push_back(r);
  }
  return *table_;
}

std::vector<int> PetShopDecompUtility::getShowItemList(int typeID) {
  std::vector<int> out;
  for (const DecomposeRow& r : PetShopTableReader())
    if (r.typeID == typeID) out.push_back(r.itemID);
  return out;
}

PetIds PetShopDecompUtility::getShowPetList() {
  const std::vector<int> items = getShowItemList(kPetType);
  PetIds out;
  auto& store = layer_.host().serverData().pets();
  for (int i = 0; i < store.count(); ++i)
    if (const host::PetInfo* p = store.byIndex(i); p && holds(items, p->itemid())) out.push_back(p->id());
  return out;
}

PetIds PetShopDecompUtility::getShowSkillList() {
  const std::vector<int> items = getShowItemList(kSkillType);
  PetIds out;
  auto& store = layer_.host().serverData().petSkills();
  for (int i = 0; i < store.count(); ++i)
    if (const host::PetSkillInfo* s = store.byIndex(i); s && holds(items, s->itemid())) out.push_back(s->id());
  return out;
}

PetIds PetShopDecompUtility::excludedPets() {
  PetIds out;
  if (auto* team = layer_.module<PetTeamPageUtility>()) out = team->getInbattlePets();
  if (auto* general = layer_.module<fl::GeneralPacketHandler>())
    for (std::int64_t id : general->petTrial().getPetIntrial()) out.push_back(id);
  return out;
}

PetIds PetShopDecompUtility::excludedSkills() {
  auto* team = layer_.module<PetTeamPageUtility>();
  return team ? team->getInBattlePetSkills() : PetIds{};
}

// Each list keeps its order and loses repeated ids, and an unset list stays unset rather than
// becoming empty. Anything over the limit is cut from the end, skills before pets: 3 pets and 3
// skills make 6, so two skills go and 3 pets and 1 skill remain.
DecomposeSelection PetShopDecompUtility::stillChoosable(const DecomposeSelection& s) {
  auto keep = [](const std::optional<PetIds>& chosen, const PetIds& shown, const PetIds& excluded) {
    std::optional<PetIds> out;
    if (!chosen) return out;
    out.emplace();
    for (std::int64_t id : *chosen)
      if (holds(shown, id) && !holds(excluded, id) && !holds(*out, id)) out->push_back(id);
    return out;
  };
  DecomposeSelection out{keep(s.selPets, getShowPetList(), excludedPets()),
                         keep(s.selSkills, getShowSkillList(), excludedSkills())};
  // The limit holds whatever the lists were handed in with.
  while (out.size() > kLimit) (out.selSkills && !out.selSkills->empty() ? *out.selSkills : *out.selPets).pop_back();
  return out;
}

}  // namespace pets

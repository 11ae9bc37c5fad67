/*
 * Orders the player's pets and pet skills, works out level caps and progress bars, and finds pets
 * and soul skills for the pages. Callers pass ids, and the pet and skill helpers read a fresh view
 * from the host on every call, so the player's pets must not change while a sort runs. The
 * orderings share one comparison by quality, level and item id; some first split on the battle or
 * carried flag.
 */
#include "framework/pages/PetUtility.h"

#include <algorithm>

#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "host/ServerDateManager.h"

namespace fl {

namespace {

// S (5) ranks first: a quality above 4 maps to 5 minus it; smaller ranks higher.
int rankOf(int quality) { return quality > 4 ? 5 - quality : quality; }

// Quality, then level, then the higher item id first in both directions.
template <class View>
bool byQualityAndLevel(const View& a, const View& b, bool up) {
  // Ranks are compared, not raw qualities: quality 5 gives 0 and quality 1 gives 1, so with up set
  // a level 1 pet of quality 5 goes before a level 90 pet of quality 1.
  const int ra = rankOf(a.quality), rb = rankOf(b.quality);
  if (ra != rb) return up ? ra < rb : ra > rb;
  // Up means best first, so the higher level leads there and the lower level leads otherwise.
  if (a.level != b.level) return up ? a.level > b.level : a.level < b.level;
  // Two entries with the same item id compare false both ways and so count as equal, which a
  // strict ordering needs; >= would break a sort.
  return a.itemID > b.itemID;
}

std::string barText(double current, double next) { return numberToText(current) + "/" + numberToText(next); }

}  // namespace

// The hooks capture this, so the module must stay alive at one address while the layer can call
// them. A missing argument, or one toInteger cannot read, reaches the lookups as nullopt and comes
// back as 0.
PetUtility::PetUtility(FeatureLayer& layer) : layer_(layer) {
  layer_.require("PetTables");
  auto id = [](const host::Args& a) -> std::optional<std::int64_t> {
    if (a.empty()) return std::nullopt;
    return toInteger<std::int64_t>(a[0]);
  };
  layer_.setHook("Global_GetPetItemIDfromID",
                 [this, id](const host::Args& a) -> host::Value { return Global_GetPetItemIDfromID(id(a)); });
  layer_.setHook("Global_GetPetSkillItemIDfromID",
                 [this, id](const host::Args& a) -> host::Value { return Global_GetPetSkillItemIDfromID(id(a)); });
}

host::PetView PetUtility::pet(std::int64_t id) {
  return layer_.host().serverData().getPetView(id).value_or(host::PetView{});
}

host::PetSkillView PetUtility::skill(std::int64_t id) {
  return layer_.host().serverData().getPetSkillView(id).value_or(host::PetSkillView{});
}

int PetUtility::sortQuality(int a, int b) {
  const int ra = rankOf(a), rb = rankOf(b);
  return ra < rb ? 1 : ra > rb ? -1 : 0;
}

bool PetUtility::sortPetByQualityAndLevel_Up(std::int64_t a, std::int64_t b) {
  return byQualityAndLevel(pet(a), pet(b), true);
}

bool PetUtility::sortPetByQualityAndLevel_Down(std::int64_t a, std::int64_t b) {
  return byQualityAndLevel(pet(a), pet(b), false);
}

bool PetUtility::sortPetByQualityAndLevelAndInBattle_Up(std::int64_t a, std::int64_t b) {
  const host::PetView pa = pet(a), pb = pet(b);
  if (pa.isInBattle != pb.isInBattle) return pa.isInBattle;
  return byQualityAndLevel(pa, pb, true);
}

bool PetUtility::sortPetByQualityAndLevelAndInBattle_Down(std::int64_t a, std::int64_t b) {
  const host::PetView pa = pet(a), pb = pet(b);
  // The flag is reversed too, so pets in battle go last here; quality and level decide only
  // between pets with the same flag.
  if (pa.isInBattle != pb.isInBattle) return pb.isInBattle;
  return byQualityAndLevel(pa, pb, false);
}

bool PetUtility::sortPetSkillByQualityAndLevel_Up(std::int64_t a, std::int64_t b) {
  return byQualityAndLevel(skill(a), skill(b), true);
}

bool PetUtility::sortPetSkillByQualityAndLevel_Down(std::int64_t a, std::int64_t b) {
  return byQualityAndLevel(skill(a), skill(b), false);
}

bool PetUtility::sortPetSkillByQualityAndLevelAndEquiped(std::int64_t a, std::int64_t b) {
  const host::PetSkillView sa = skill(a), sb = skill(b);
  if (sa.isPetSkillCarriedBy != sb.isPetSkillCarriedBy) return sa.isPetSkillCarriedBy;
  return byQualityAndLevel(sa, sb, true);
}

// The picker that uses this order reverses the sorted list itself.
bool PetUtility::sortPetSkillByQualityAndLevelAndEquipedDown(std::int64_t a, std::int64_t b) {
  return sortPetSkillByQualityAndLevelAndEquiped(a, b);
}

// With player level 50, a quality 3 pet is stopped from level 150 and a quality 5 pet from level
// 200; from player level 60 on, the fixed 180 and 240 take over. A missing level counts as not
// over the limit, a missing quality counts as 1, and qualities above 5 have no cap here.
bool PetUtility::isPetLevelOverLimit(std::optional<int> level, std::optional<int> quality) {
  if (!level) return false;
  const int q = quality.value_or(1);
  const long long playerLevel = layer_.host().serverData().getUserBasicInfo().level();
  if (q < 5) return *level >= 3 * playerLevel || *level >= 180;
  if (q == 5) return *level >= 4 * playerLevel || *level >= 240;
  return false;
}

PetUtility::Bar PetUtility::getPetSkillBarInfo(std::int64_t petId) {
  const host::PetView p = pet(petId);
  const int top = p.quality == 5 ? 240 : 180;
  if (p.level >= top) return {1.0, layer_.host().language().getString("@LevelFull")};
  const double current = static_cast<double>(p.levelExp);
  // levelupNeededExp is taken as what is still missing, so the full bar is that plus what the pet
  // has: 30 gained with 70 missing fills 0.3 of a bar to 100.
  const double next = static_cast<double>(p.levelupNeededExp) + current;
  const double fraction = next > 0 ? std::min(current / next, 1.0) : 0.0;
  return {fraction, barText(current, next)};
}

PetUtility::Bar PetUtility::getPetEvolutionInfo(std::int64_t petId, double addExp) {
  const host::PetView p = pet(petId);
  if (p.evolutionLevel >= 5) return {1.0, layer_.host().language().getString("@LevelFull")};
  // Here expNextEvolution is the whole requirement, not a remainder as in the level bar. With 80
  // gained, 50 added and 100 required, the fraction stops at 1 but the text still sets 130 against
  // 100.
  const double next = static_cast<double>(p.expNextEvolution);
  const double current = static_cast<double>(p.evolutionExp) + addExp;
  // A requirement of 0 or less draws nothing rather than dividing by it.
  const double fraction = next > 0 ? std::min(current / next, 1.0) : 0.0;
  return {fraction, barText(current, next)};
}

std::optional<PetUtility::SoulSkillRow> PetUtility::soulSkillRow(int soulSkillId) const {
  const host::TableReader* table = layer_.host().tables().getTableReader("PetSoulSkill.txt");
  if (!table) return std::nullopt;
  // Columns by the header's names; the table's usual order where it has none.
  auto column = [table](const std::string& name, int fallback) {
    for (int i = 0; i < table->getColumnCount(0); ++i)
      if (trim(table->getData(0, i)) == name) return i;
    return fallback;
  };
  const int idCol = column("id", 0), nameCol = column("name", 1), qualityCol = column("quality", 2),
            iconCol = column("icon", 8);
  // Row 0 holds the header, so the search starts at 1. Rows whose id is not a number are passed
  // over, and the first match wins.
  for (int row = 1; row < table->getLineCount(); ++row) {
    auto id = toNumber(table->getData(row, idCol));
    if (!id || *id != soulSkillId) continue;
    SoulSkillRow r;
    r.name = table->getData(row, nameCol);
    r.icon = table->getData(row, iconCol);
    r.quality = toInteger<int>(table->getData(row, qualityCol)).value_or(0);
    return r;
  }
  return std::nullopt;
}

void PetUtility::showPetSoulSkill(int soulSkillId, host::Sprite* icon, host::MenuItemImage* frame, host::Label* name,
                                  int petQuality) {
  // The row is looked up before a node is touched, so an unknown id leaves the previous drawing in
  // place. Each node may be null and is then skipped.
  auto row = soulSkillRow(soulSkillId);
  if (!row) {
    layer_.log("showPetSoulSkill: no soul skill " + std::to_string(soulSkillId));
    return;
  }
  if (icon) {
    icon->setTexture(row->icon);
    icon->setScale(1.0f);
  }
  if (name) {
    name->setString(row->name);
    name->setScale(petQuality == 5 ? 0.67f : 0.8f);
  }
  if (frame) {
    frame->setNormalImage(layer_.host().frames().getFrameNormalSpirte(row->quality));
    frame->setSelectedImage(layer_.host().frames().getFrameSelectedSpirte(row->quality));
  }
}

// Matches one owned pet by its own id; the item id returned can be shared by several pets, which
// getPetCountsByItemID counts.
int PetUtility::Global_GetPetItemIDfromID(std::optional<std::int64_t> petId) {
  if (!petId) return 0;
  auto& pets = layer_.host().serverData().pets();
  for (int i = 0; i < pets.count(); ++i)
    if (const host::PetInfo* p = pets.byIndex(i); p && p->id() == *petId) return p->itemid();
  return 0;
}

int PetUtility::Global_GetPetSkillItemIDfromID(std::optional<std::int64_t> petSkillId) {
  if (!petSkillId) return 0;
  const host::PetSkillInfo* s = layer_.host().serverData().petSkills().byId(*petSkillId);
  return s ? s->itemid() : 0;
}

int PetUtility::getPetCountsByItemID(int itemId) {
  auto& pets = layer_.host().serverData().pets();
  int n = 0;
  for (int i = 0; i < pets.count(); ++i)
    if (const host::PetInfo* p = pets.byIndex(i); p && p->itemid() == itemId) ++n;
  return n;
}

bool PetUtility::isHavePetById(std::int64_t petId) {
  auto& pets = layer_.host().serverData().pets();
  for (int i = 0; i < pets.count(); ++i)
    if (const host::PetInfo* p = pets.byIndex(i); p && p->id() == petId) return true;
  return false;
}

}  // namespace fl

#include "headless/views/HeadlessPetViews.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "headless/views/HeadlessCrewViews.h"
#include "headless/Impl.h"
#include "host/ServerDateManager.h"

namespace headless {

namespace {

// A table item id named by a 64-bit id; nullopt when no item can have it.
std::optional<int> itemIdOf(std::int64_t id) {
  if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(id);
}

// What a view of a pet or pet skill shows: by a record's id, the record and
// its item's table row (which may lack); by an item id, the row alone, which
// must be there. nullopt when there is nothing to show.
template <class Record>
struct Shown {
  const Record* record;
  int itemId;
  const host::TableItem* row;
};
template <class Record, class RowOf>
std::optional<Shown<Record>> shown(const Record* record, std::int64_t id, bool isItemID, RowOf rowOf) {
  if (!isItemID && !record) return std::nullopt;
  const std::optional<int> itemId = isItemID ? itemIdOf(id) : std::optional<int>(record->itemid());
  if (!itemId) return std::nullopt;
  const host::TableItem* row = rowOf(*itemId);
  if (isItemID && !row) return std::nullopt;
  return Shown<Record>{record, *itemId, row};
}

// Once "PetEvolutionParam.txt" has a row for the pet's quality, its columns
// 1 to 5 are the cumulative evolution exp of levels 1 to 5, and the level and
// the next level's need follow from the stored evolution exp; without a row
// (or with a non-numeric cell) the record's own numbers stand.
void applyEvolutionThresholds(const host::TableReader* table, host::Pet& v) {
  if (!table) return;
  for (int row = 1; row < table->getLineCount(); ++row) {
    if (table->getData(row, 0) != std::to_string(v.quality)) continue;
    std::int64_t need[5];
    for (int i = 0; i < 5; ++i) {
      const std::string cell = table->getData(row, i + 1);
      auto [ptr, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), need[i]);
      if (ec != std::errc() || ptr != cell.data() + cell.size()) return;
    }
    int level = 0;
    while (level < 5 && v.evolutionExp >= need[level]) ++level;
    v.evolutionLevel = level;
    v.expNextEvolution = need[level < 5 ? level : 4];
    return;  // the first row of a quality wins
  }
}

}  // namespace

std::optional<host::Pet> HPetViews::pet(std::int64_t id, bool isItemID) {
  const auto found = shown(isItemID ? nullptr : host_.data.pets().byId(id), id, isItemID,
                           [this](int item) { return host::getPetItemByID(host_.tables, item); });
  if (!found) return std::nullopt;
  const auto [record, itemId, row] = *found;

  host::Pet v;
  v.itemID = itemId;
  if (row) {
    v.name = row->name();
    v.iconPic = row->iconpic();
    v.bodyPic = row->bodypic();
    v.describe = row->describe();
    v.yuanfenDescribe = row->yuanfendescribe();
    v.quality = row->quality();
    v.soulSkill = row->soulskill();
    v.yuanfens.assign(row->yuanfens().begin(), row->yuanfens().end());
  }
  v.qualityImageFile = host_.resources.getQualityImageFile(v.quality);
  v.qualityBgImageFile = "quality_bg_" + std::to_string(v.quality) + ".png";
  v.frameColor = frameColorOf(v.quality);
  v.frameNormal = host_.resources.getFrameNormalSpirte(v.quality);
  v.frameSelected = host_.resources.getFrameSelectedSpirte(v.quality);
  // A table item is previewed at level 1 with no experience.
  v.level = 1;
  if (record) {
    v.level = record->level();
    v.exp = record->exp();
    v.levelExp = record->has_levelexp() ? record->levelexp() : record->exp();
    v.providerExp = record->has_providerexp() ? record->providerexp() : record->exp();
    v.levelupNeededExp = record->levelupneededexp();
    v.evolutionLevel = record->evolutionlevel();
    v.evolutionExp = record->evolutionexp();
    v.expNextEvolution = record->expnextevolution();
    v.evolutionSwallowExp = record->evolutionswallowexp();
    v.petValue = record->petvalue();
    applyEvolutionThresholds(host_.tables.getTableReader("PetEvolutionParam.txt"), v);
    if (record->has_soulskill()) v.soulSkill = record->soulskill();
    for (const host::FightAttr& a : record->fightattrs()) v.fightAttrs.emplace_back(a.attrid(), a.value());
    for (int i = 0; i < host_.data.petBattles().count(); ++i)
      if (const host::PetBattleInfo* slot = host_.data.petBattles().byIndex(i); slot && slot->petid() == id) v.isInBattle = true;
  }
  // A level without a row is out of reach.
  v.expForLevel = [this](int level) {
    const host::TableItem* r = host_.tables.find("PetLevelExpTableManager", level);
    return r ? r->exp() : std::numeric_limits<std::int64_t>::max();
  };
  return v;
}

std::optional<host::PetSoul> HPetViews::petSoul(std::int64_t id) {
  const host::PetSoulInfo* record = host_.data.petSouls().byId(id);
  if (!record) return std::nullopt;
  const host::TableItem* row = host::getPetItemByID(host_.tables, record->itemid());
  host::PetSoul v;
  v.id = id;
  v.itemID = record->itemid();
  v.count = record->count();
  const std::int64_t need = row ? row->soulcount() : 0;
  v.canRecruit = need > 0;
  v.gapNum = need - record->count();
  v.numText = std::to_string(record->count()) + "/" + std::to_string(need);
  v.oprText = host_.language.getString("@Recruit");
  if (row) {
    v.name = row->name();
    v.iconPic = row->iconpic();
    v.quality = row->quality();
  }
  return v;
}

std::optional<host::PetSkill> HPetViews::petSkill(std::int64_t id, bool isItemID) {
  const auto found = shown(isItemID ? nullptr : host_.data.petSkills().byId(id), id, isItemID,
                           [this](int item) { return host::getPetSkillItemByID(host_.tables, item); });
  if (!found) return std::nullopt;
  const auto [record, itemId, row] = *found;

  host::PetSkill v;
  v.itemID = itemId;
  if (row) {
    v.name = row->name();
    v.iconPic = row->iconpic();
    v.bodyPic = row->bodypic();
    v.describe = row->describe();
    v.quality = row->quality();
    v.attriTypeA = row->attritypea();
    v.quantityA = row->quantitya();
    v.attriTypeB = row->attritypeb();
    v.attriAIcon = row->attriaicon();
    v.attriBIcon = row->attribicon();
    v.quantityStrA = row->quantitystra();
    v.quantityStrB = row->quantitystrb();
  }
  v.qualityImageFile = host_.resources.getQualityImageFile(v.quality);
  v.frameNormal = host_.resources.getFrameNormalSpirte(v.quality);
  v.frameSelected = host_.resources.getFrameSelectedSpirte(v.quality);
  v.level = 1;
  if (record) {
    v.level = record->level();
    v.isInBattle = record->inbattle() != 0;
    v.isBornSkill = record->bornskill() != 0;
    std::int64_t carrier = record->carriedby();
    // A skill in battle without a named carrier is carried by the team pet whose slot holds it.
    for (int i = 0; carrier <= 0 && v.isInBattle && i < host_.data.petBattles().count(); ++i)
      if (const host::PetBattleInfo* s = host_.data.petBattles().byIndex(i))
        if (s->skill1() == id || s->skill2() == id || s->skill3() == id || s->skill4() == id) carrier = s->petid();
    v.isPetSkillCarriedBy = v.isInBattle || carrier > 0;
    // Headless rule: the materials' consume summed is the silver; each owned
    // material adds 20 points of rate, up to 100.
    int materials = 0;
    for (std::int64_t m : host_.board.petSkillConsume())
      if (const host::PetSkillInfo* r = host_.data.petSkills().byId(m)) {
        v.consumeMoneyNeeded += r->consume();
        ++materials;
      }
    v.curUpgradeRatioString = std::to_string(std::min(100, 20 * materials)) + "%";
    if (carrier > 0)
      if (const host::PetInfo* p = host_.data.pets().byId(carrier))
        if (const host::TableItem* petRow = host::getPetItemByID(host_.tables, p->itemid())) v.petSkillCarriedBy = petRow->name();
  }
  return v;
}

std::optional<host::PetSkillScrap> HPetViews::petSkillScrap(int itemId) {
  const host::TableItem* row = host::getSkillScrapItemByID(host_.tables, itemId);
  if (!row) return std::nullopt;
  host::PetSkillScrap v;
  v.itemID = itemId;
  v.name = row->name();
  v.iconPic = row->iconpic();
  v.bodyPic = row->bodypic();
  v.describe = row->describe();
  v.quality = row->quality();
  v.qualityImageFile = host_.resources.getQualityImageFile(v.quality);
  v.frameNormal = host_.resources.getFrameNormalSpirte(v.quality);
  v.frameSelected = host_.resources.getFrameSelectedSpirte(v.quality);
  v.attriAIcon = row->attriaicon();
  v.quantityStrA = row->quantitystra();
  return v;
}

host::PetViews& HeadlessHost::petViews() { return impl_->petViews; }

}  // namespace headless

/*
 * Builds display views of crew, souls and skills by joining a player's record with the table row
 * of its kind. A lookup by item id reads the table alone and fails without a row; a lookup by
 * record id starts from the server data and fails without a record. In both cases the row's fields
 * go in first, because the quality drawing and the values derived from quality come after them.
 * Views are built anew on each call, so they show the records as they stand then.
 */
#include "headless/views/HeadlessCrewViews.h"
#include "host/ServerDateManager.h"

#include <cmath>
#include <cstdio>

namespace headless {

host::Color3B frameColorOf(int quality) {
  static constexpr host::Color3B kColors[] = {{255, 150, 0}, {200, 60, 255}, {40, 120, 255}, {40, 200, 40}, {200, 200, 200}};
  // Quality 1 takes the first colour and 5 the last; a quality outside that range gets a default
  // Color3B instead of reading past the array.
  return quality >= 1 && quality <= 5 ? kColors[quality - 1] : host::Color3B{};
}

namespace {

constexpr const char* kCrewTable = "DiscipleTableManager";
constexpr const char* kSoulTable = "SoulTableManager";
constexpr const char* kSkillTable = "SkillTableManager";

// The headless host names a quality's card background after the quality.
std::string qualityBgOf(int quality) { return "quality_bg_" + std::to_string(quality) + ".png"; }

template <class View>
void takeKind(View& v, const host::TableItem* row) {
  // Without a row the view keeps its defaults, so an owned record whose kind is not in the table
  // still gives a view.
  if (!row) return;
  v.name = row->name();
  v.iconPic = row->iconpic();
  v.quality = row->quality();
}

// The crew kind's innate skill and fates.
void takeCrewKind(host::DiscipleView& v, const host::TableItem* row) {
  takeKind(v, row);
  if (!row) return;
  v.bornSkillItemID = row->bornskill();
  v.bodyPic = row->bodypic();
  v.battlePic = row->battlepic();
  v.yuanfens.assign(row->yuanfens().begin(), row->yuanfens().end());
}

// A template because battle slots and cabins are different record types that both carry fates; the
// pairs are (fate id, status) in record order.
template <class Record>
std::vector<std::pair<int, int>> fatesOf(const Record& r) {
  std::vector<std::pair<int, int>> out;
  for (const host::FateRecord& f : r.fates()) out.emplace_back(f.fateid(), f.status());
  return out;
}

// A whole quantity prints without a fraction.
std::string quantityText(float q) {
  // The size bound keeps the cast within the range of long long, and infinities and NaN fall
  // through to %g. So 3.0 prints as "3" and 2.5 as "2.5".
  if (std::isfinite(q) && q == std::floor(q) && std::fabs(q) < 1e15f)
    return std::to_string(static_cast<long long>(q));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(q));
  return buf;
}

}  // namespace

// Empty when either the record or its table row is missing, so a caller can set a carried flag and
// still have no name to show.
std::string HCrewViews::crewName(std::int64_t discipleId) {
  const host::DiscipleInfo* d = data_.getUserDiscipleInfoByID(discipleId);
  if (!d) return {};
  const host::TableItem* row = tables_.find(kCrewTable, d->itemid());
  return row ? row->name() : std::string{};
}

std::optional<host::DiscipleView> HCrewViews::disciple(std::int64_t id, bool byItemId) {
  host::DiscipleView v;
  if (byItemId) {
    const host::TableItem* row = tables_.find(kCrewTable, static_cast<int>(id));
    if (!row) return std::nullopt;
    v.itemID = static_cast<int>(id);
    takeCrewKind(v, row);
    drawQuality(v, frames_);
    // Both values come from v.quality, so they must follow takeCrewKind, which fills it from the
    // row.
    v.frameColor = frameColorOf(v.quality);
    v.qualityBgImage = qualityBgOf(v.quality);
    return v;
  }
  const host::DiscipleInfo* d = data_.getUserDiscipleInfoByID(id);
  if (!d) return std::nullopt;
  v.id = d->id();
  v.itemID = d->itemid();
  v.level = d->level();
  v.skill1 = d->skill1();
  takeCrewKind(v, tables_.find(kCrewTable, d->itemid()));
  drawQuality(v, frames_);
  v.frameColor = frameColorOf(v.quality);
  v.qualityBgImage = qualityBgOf(v.quality);
  // The crew member's value is the plain sum of its four stats.
  v.value = d->attack() + d->defence() + d->health() + d->rp();
  v.dollId = d->dollid();
  v.hostId = d->hostid();
  // Slots name crew by record id, so this can be answered for an owned member but not for a kind
  // looked up by item id.
  host::RecordStore<host::UserBattleInfo>& slots = data_.userBattles();
  for (int i = 0; i < slots.count(); ++i)
    if (slots.byIndex(i)->discipleid() == id) v.isInBattle = true;
  return v;
}

std::optional<host::SoulView> HCrewViews::soul(std::int64_t id, bool byItemId) {
  host::SoulView v;
  if (byItemId) {
    const host::TableItem* row = tables_.find(kSoulTable, static_cast<int>(id));
    if (!row) return std::nullopt;
    v.itemID = static_cast<int>(id);
    takeKind(v, row);
    drawQuality(v, frames_);
    return v;
  }
  const host::SoulInfo* s = data_.getUserSoulInfoByID(id);
  if (!s) return std::nullopt;
  v.id = s->id();
  v.itemID = s->itemid();
  v.count = s->count();
  takeKind(v, tables_.find(kSoulTable, s->itemid()));
  drawQuality(v, frames_);
  return v;
}

std::optional<host::SkillView> HCrewViews::skill(std::int64_t id, bool byItemId) {
  host::SkillView v;
  const host::SkillInfo* s = nullptr;
  if (byItemId) {
    v.itemID = static_cast<int>(id);
  } else {
    s = data_.getUserSkillInfoByID(id);
    if (!s) return std::nullopt;
    v.id = s->id();
    v.itemID = s->itemid();
    v.level = s->level();
    v.quantityStr = quantityText(s->quantity());
    v.isInBattle = s->inbattle();
    v.isBornSkill = s->isbornskill();
  }
  const host::TableItem* row = tables_.find(kSkillTable, v.itemID);
  // A missing row is fatal just for an item id; an owned skill goes on with what its record holds.
  if (byItemId && !row) return std::nullopt;
  takeKind(v, row);
  drawQuality(v, frames_);
  if (row) {
    v.atkType = language_.getString("@SkillAtkType" + std::to_string(row->type()));
    v.atkTypePic = "skillAtkType_" + std::to_string(row->type()) + ".png";
    // The cast comes first so that the product is not computed in int: level 3 at price 200 gives
    // 600. A view by item id has the default level here.
    v.value = static_cast<std::int64_t>(v.level) * row->price();
  }
  // Only an owned skill has a record that slots and crew can refer to, so a view by item id ends
  // here.
  if (!s) return v;
  host::RecordStore<host::UserBattleInfo>& slots = data_.userBattles();
  // The loop does not stop at a match: if several slots name the skill, the last one gives the
  // carrier's name.
  for (int i = 0; i < slots.count(); ++i) {
    const host::UserBattleInfo* slot = slots.byIndex(i);
    if (slot->skill1() == id || slot->skill2() == id) {
      v.isSkillCarriedBy = true;
      v.carriedBy = crewName(slot->discipleid());
    }
  }
  for (int i = 0; i < cabins.count(); ++i) {
    const host::CabinInfo* place = cabins.byIndex(i);
    if (place->skill1() == id || place->skill2() == id) {
      v.isSkillCarriedInCabin = true;
      v.cabinCarrier = crewName(place->discipleid());
    }
  }
  // A crew member counts as the skill's origin when its first skill is this record; skill1 alone
  // is compared.
  host::RecordStore<host::DiscipleInfo>& crew = data_.disciples();
  for (int i = 0; i < crew.count(); ++i)
    if (const host::DiscipleInfo* d = crew.byIndex(i); d->skill1() == id) v.bornedBy = crewName(d->id());
  return v;
}

// Battle slots are searched before cabins, so a member found in both gets the battle slot's fates.
// An empty list means a place without fates, while nullopt means no place at all.
std::optional<std::vector<std::pair<int, int>>> HCrewViews::lineupFates(std::int64_t discipleId) {
  host::RecordStore<host::UserBattleInfo>& slots = data_.userBattles();
  for (int i = 0; i < slots.count(); ++i)
    if (const host::UserBattleInfo* s = slots.byIndex(i); s->discipleid() == discipleId) return fatesOf(*s);
  for (int i = 0; i < cabins.count(); ++i)
    if (const host::CabinInfo* place = cabins.byIndex(i); place->discipleid() == discipleId) return fatesOf(*place);
  return std::nullopt;
}

bool HCrewViews::isInLineup(std::int64_t discipleId) {
  for (int i = 0; i < cabins.count(); ++i)
    if (cabins.byIndex(i)->discipleid() == discipleId) return true;
  return false;
}

}  // namespace headless

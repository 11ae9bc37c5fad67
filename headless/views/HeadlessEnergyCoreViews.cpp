/*
 * Joins an energy core's stored record with its type's table row into one view, and answers
 * questions about merging, levels and attribute growth from that same table. Each answer is looked
 * up afresh, so no row is kept between calls. The state held here is a queue of picks:
 * HeadlessHost::queueChooserPick fills it, and opening either chooser moves one entry to the
 * board. A pick must therefore be queued before the chooser that is to consume it opens.
 */
#include "headless/views/HeadlessEnergyCoreViews.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/Numbers.h"
#include "headless/HeadlessHost.h"
#include "headless/Impl.h"
#include "host/ServerDateManager.h"

namespace headless {

namespace {
constexpr const char* kTypeTable = "EnergyCoreTableManager";
constexpr const char* kCrewTable = "DiscipleTableManager";

std::string flag(bool b) { return b ? "true" : "false"; }
}  // namespace

std::optional<host::EnergyCoreView> HEnergyCoreServices::energyCore(std::int64_t id, bool byType) {
  host::EnergyCoreView v;
  const host::EnergyCoreInfo* record = nullptr;
  if (byType) {
    // Here the id is a type. Clamping keeps a 64-bit id from wrapping onto another type's number:
    // 4294967298 becomes 2147483647, where a plain cast would give 2.
    v.type = static_cast<int>(std::clamp<std::int64_t>(id, INT32_MIN, INT32_MAX));
    v.level = 1;
  } else {
    record = host_.data.energyCores().byId(id);
    if (!record) return std::nullopt;
    v.id = record->id();
    v.type = record->itemid();
    v.level = record->level();
    v.exp = record->exp();
    v.value = record->value();
    v.isFusionCore = record->isfusioncore();
  }
  const host::TableItem* row = host_.tables.find(kTypeTable, v.type);
  // A record whose type has no row still gives a view, with the table's fields left at their
  // defaults. A view by type has nothing else to show.
  if (byType && !row) return std::nullopt;
  if (row) {
    v.name = row->name();
    v.iconPic = row->iconpic();
    v.quality = row->quality();
    if (row->has_dynamicpic()) v.dynamicPic = row->dynamicpic();
    v.maxLevel = row->maxlevel();
    v.mergeCost = row->mergecost();
    v.mergeLimit = row->mergelimit();
    // The view has two attribute slots, so further ids in the row are ignored; an id without a
    // matching value counts as 0.
    for (int i = 0; i < 2 && i < row->coreattrids_size(); ++i) {
      v.attrIds[i] = row->coreattrids(i);
      v.initAttrValues[i] = i < row->coreattrvalues_size() ? row->coreattrvalues(i) : 0;
    }
  }
  // An owned core shows its record's own attributes, a previewed type the row's level 1 values.
  // Values are keyed by attribute id, so a repeated id keeps the last value.
  if (record) {
    for (int i = 0; i < record->attrids_size(); ++i)
      v.attrValues[record->attrids(i)] = i < record->attrvalues_size() ? record->attrvalues(i) : 0;
  } else {
    for (int i = 0; i < 2; ++i)
      if (v.attrIds[i] != 0) v.attrValues[v.attrIds[i]] = v.initAttrValues[i];
  }
  for (int i = 0; i < 2; ++i)
    if (v.attrIds[i] != 0) v.attrIcons[i] = "attr_" + std::to_string(v.attrIds[i]) + ".png";
  // The name needs both the crew record and its row; if either is missing, carriedBy stays as it
  // was.
  if (record && record->carrierid() != 0) {
    if (const host::DiscipleInfo* d = host_.data.getUserDiscipleInfoByID(record->carrierid()))
      if (const host::TableItem* crew = host_.tables.find(kCrewTable, d->itemid())) v.carriedBy = crew->name();
  }
  // This and the frames below depend on level, maxLevel and quality, so they come after both the
  // record and the row have been read.
  v.canUpgradeLevel = v.level < v.maxLevel;
  v.frameNormal = host_.resources.getFrameNormalSpirte(v.quality);
  v.frameSelected = host_.resources.getFrameSelectedSpirte(v.quality);
  v.qualityImage = host_.resources.getQualityImageFile(v.quality);
  return v;
}

int HEnergyCoreServices::getCanMergeCount() {
  const auto* rows = host_.tables.tableRows(kTypeTable);
  if (!rows) return 0;
  return static_cast<int>(std::count_if(rows->begin(), rows->end(), [](const auto& r) { return r.second.canmerge(); }));
}

int HEnergyCoreServices::getCanMergeEnergyCoreIdByIndex(int index) {
  const auto* rows = host_.tables.tableRows(kTypeTable);
  if (!rows || index < 0) return 0;
  // The index drops only on mergeable rows, because && skips the decrement for the others. With
  // rows 3 and 8 mergeable and 5 not, index 1 passes 3, skips 5 and returns 8. An index of
  // getCanMergeCount() or more runs out of rows and gives 0.
  for (const auto& [id, row] : *rows)
    if (row.canmerge() && index-- == 0) return id;
  return 0;
}

double HEnergyCoreServices::getEnergyCoreFusionWreckById(int targetType) {
  const host::TableItem* row = host_.tables.find(kTypeTable, targetType);
  return row ? row->fusionwreck() : 0;
}

// Counts each threshold reached instead of stopping at the first one missed, so the order of the
// thresholds does not matter. With 100, 300 and 600, an experience of 300 reaches two and gives
// level 3; an unknown type gives 1.
int HEnergyCoreServices::getlevelByCoreIDAndExp(int type, double exp) {
  const host::TableItem* row = host_.tables.find(kTypeTable, type);
  int level = 1;
  if (row)
    for (std::int64_t need : row->levelexps())
      if (exp >= static_cast<double>(need)) ++level;
  return level;
}

// The growth is rounded down after multiplying, not per level: base 100 with growth 2.5 at level 4
// adds floor(7.5) = 7 and gives 107. A level below 1 counts as 1, and an unknown type or index
// gives 0.
std::int64_t HEnergyCoreServices::getFightAttrValueByIndex(int type, int level, int index) {
  const host::TableItem* row = host_.tables.find(kTypeTable, type);
  if (!row || index < 0 || index >= row->coreattrvalues_size()) return 0;
  const double growth = index < row->coreattrgrowths_size() ? row->coreattrgrowths(index) : 0;
  // A table's growth may reach past the 64-bit range: the value holds at the
  // range's end instead of wrapping; a growth that is no number adds nothing.
  const double grown = std::floor(growth * (std::max(level, 1) - 1));
  const auto added = std::isnan(grown) ? 0 : fl::toIntegerClamped<std::int64_t>(std::clamp(grown, -DBL_MAX, DBL_MAX));
  return fl::saturatedAdd(row->coreattrvalues(index), added);
}

void HEnergyCoreServices::showEnergyCorePage(std::int64_t id, bool byType, bool f) {
  host_.log("EnergyCoreInfoPage showEnergyCorePage " + std::to_string(id) + " " + flag(byType) + " " + flag(f));
}

void HEnergyCoreServices::showEnergyCoreUpgradePage(std::int64_t coreId) {
  host_.log("EnergyCoreUpgradePage showEnergyCoreUpgradePage " + std::to_string(coreId));
}

// With nothing queued the board keeps what it held. The pair is written before the pop, which
// destroys the entry front() refers to.
void HEnergyCoreServices::takePick() {
  if (picks_.empty()) return;
  host_.board.setVarible(picks_.front().first, picks_.front().second);
  picks_.pop_front();
}

void HEnergyCoreServices::showFusionChoosePage() {
  host_.log("FusionChoosePage showFusionChoosePage");
  takePick();
}

void HEnergyCoreServices::showEnergyCoreFusionChoosePage() {
  // Logged before the pick is taken, since the pick may write this very key and the log should
  // show the type the chooser was opened with.
  host_.log("EnergyCoreFusionChoosePage showEnergyCoreFusionChoosePage " +
            (host_.board.hasVarible("CurrentChooseFusionType") ? host_.board.getVarible("CurrentChooseFusionType") : std::string("none")));
  takePick();
}

host::EnergyCoreServices& HeadlessHost::energyCoreServices() {
  // Built on first use and then kept, so picks queued early reach the same object whose choosers
  // take them later.
  if (!energyCores_) energyCores_ = std::make_unique<HEnergyCoreServices>(*impl_);
  return *energyCores_;
}

void HeadlessHost::queueChooserPick(const std::string& key, const std::string& value) {
  // The downcast relies on energyCoreServices() creating an HEnergyCoreServices; another
  // implementation there would break it.
  static_cast<HEnergyCoreServices&>(energyCoreServices()).queuePick(key, value);
}

}  // namespace headless

/*
 * Builds a Vantaform view by joining an owned record with its table row, or from the row alone
 * when asked by item id. The record part is filled first because it supplies the item id the row
 * is looked up with. Carrier and quality details are added last.
 */
#include "headless/views/HeadlessVantaform.h"

#include <algorithm>
#include <climits>

#include "headless/Impl.h"
#include "host/ServerDateManager.h"

namespace headless {

namespace {
constexpr const char* kTable = "VantaformTableManager";
}  // namespace

std::optional<host::VantaformView> HVantaformServices::vantaform(std::int64_t id, bool byItemId) {
  host::VantaformView v;
  const host::VantaformInfo* record = nullptr;
  if (byItemId) {
    // Clamped so that an oversized id can't wrap onto another item: 5000000000 becomes 2147483647,
    // not 705032704.
    v.itemId = static_cast<int>(std::clamp<std::int64_t>(id, INT32_MIN, INT32_MAX));
  } else {
    record = host_.data.vantaforms().byId(id);
    if (!record) return std::nullopt;
    v.id = record->id();
    v.itemId = record->itemid();
    v.quality = record->quality();
    v.starLevel = record->starlevel();
    v.value = record->value();
    for (const host::FightAttr& a : record->fightattrs())
      v.props.push_back({a.attrid(), a.value(), "attr_" + std::to_string(a.attrid()) + ".png"});
  }
  const host::TableItem* row = host_.tables.find(kTable, v.itemId);
  // A view by item id needs its row, but an owned record still yields a view without one, lacking
  // the row's fields.
  if (byItemId && !row) return std::nullopt;
  if (row) {
    v.name = row->name();
    v.iconPic = row->iconpic();
    v.bodyPic = row->bodypic();
    v.type = row->type();
    // An owned piece keeps the quality of its record.
    if (byItemId) v.quality = row->quality();
    v.canUpgradeLevel = v.starLevel < row->maxstarlevel();
  }
  if (record && record->carrierid() != 0) {
    v.isInBattle = true;
    v.carriedBy = host_.crewViews.crewName(record->carrierid());
  }
  // Comes after the quality has been settled from either source.
  drawQuality(v, host_.resources);
  return v;
}

void HVantaformServices::showVantaformPage(std::int64_t id, bool byItemId, bool flag) {
  host_.log("VantaformInfoPage showVantaformPage " + std::to_string(id) + (byItemId ? " true" : " false") +
            (flag ? " true" : " false"));
}

}  // namespace headless

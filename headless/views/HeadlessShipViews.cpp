/*
 * Answers ship questions from two sources: rows of the skin and part tables, and the ship fields
 * of the player's basic record. Nothing is cached here, so each call reads the current data. Table
 * lookups hand back copies wrapped in an optional, while record lookups hand back pointers into
 * the record itself.
 */
#include "headless/views/HeadlessShipViews.h"

#include "headless/HeadlessHost.h"
#include "headless/Impl.h"
#include "host/ServerDateManager.h"

namespace headless {

namespace {
constexpr const char* kSkins = "ShipSkinTableManager";
constexpr const char* kParts = "ShipPartTableManager";

// The values are positional, so their order must match the members of ShipSkinRow.
host::ShipSkinRow skinRow(const host::TableItem& t) {
  return {t.id(), t.name(), t.spinename(), t.spinescale(), t.activelevel(), t.addpercent()};
}
}  // namespace

int HShipViews::getTotalNum() const {
  const auto* rows = host_.tables.tableRows(kSkins);
  // An absent table counts as empty, so a loop up to this total does nothing.
  return rows ? static_cast<int>(rows->size()) : 0;
}

// The index is a position in row order, not an id: with ids 3, 7 and 9, index 1 gives row 7 and
// index 3 gives nullopt.
std::optional<host::ShipSkinRow> HShipViews::getItemByIndex(int index) const {
  const auto* rows = host_.tables.tableRows(kSkins);
  if (!rows || index < 0 || index >= static_cast<int>(rows->size())) return std::nullopt;
  auto it = rows->begin();
  std::advance(it, index);
  return skinRow(it->second);
}

std::optional<host::ShipSkinRow> HShipViews::getItemByID(int itemId) const {
  const host::TableItem* t = host_.tables.find(kSkins, itemId);
  return t ? std::optional(skinRow(*t)) : std::nullopt;
}

std::optional<host::ShipPartRow> HShipViews::getPartItemByID(int partId) const {
  const host::TableItem* t = host_.tables.find(kParts, partId);
  return t ? std::optional(host::ShipPartRow{t->name(), t->iconpic()}) : std::nullopt;
}

// The result points into the record's list, so don't keep it across a change of the record.
const host::ShipPartInfo* HShipViews::getCorsairDetailInfo(int partId) const {
  for (const auto& p : host_.data.getUserBasicInfo().shipparts())
    if (p.id() == partId) return &p;
  return nullptr;
}

double HShipViews::getCorsairFightAttriValue(int attribute) const {
  for (const auto& a : host_.data.getUserBasicInfo().shipattrs())
    if (a.attrid() == attribute) return a.value();
  // An attribute the record lacks reads the same as one whose value is 0.
  return 0;
}

double HShipViews::getPercentAttrValue() const { return host_.data.getUserBasicInfo().shipfactor(); }

int HShipViews::getActivedSuitEffect() const { return host_.data.getUserBasicInfo().shipskin(); }

int HShipViews::getTidespanShipInfoSize() const { return host_.data.getUserBasicInfo().searouteships_size(); }

const host::SeaRouteShip* HShipViews::getTidespanShipByIndex(int index) const {
  const auto& list = host_.data.getUserBasicInfo().searouteships();
  return index >= 0 && index < list.size() ? &list.Get(index) : nullptr;
}

host::ShipViews& HeadlessHost::shipViews() {
  if (!ship_) ship_ = std::make_unique<HShipViews>(*impl_);
  return *ship_;
}

}  // namespace headless

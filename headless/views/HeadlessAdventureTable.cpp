/*
 * Answers activity lookups by scanning the table's rows afresh on each call, through a view the
 * host builds on first request and then keeps.
 */
#include "headless/views/HeadlessAdventureTable.h"

#include "headless/HeadlessHost.h"
#include "headless/Impl.h"

namespace headless {

std::optional<host::AdventureItem> HAdventureTable::getAdventureItemByType(int type) const {
  const auto* rows = host_.tables.tableRows("AdventureTableManager");
  if (!rows) return std::nullopt;
  // The scan stops at the first match, so a later row of the same type is never reached.
  for (const auto& [id, row] : *rows)
    if (row.has_adventuretype() && row.adventuretype() == type) return host::AdventureItem{row.limitlevel(), row.maintype()};
  return std::nullopt;
}

host::AdventureTableManager& HeadlessHost::adventureTable() {
  if (!adventure_) adventure_ = std::make_unique<HAdventureTable>(*impl_);
  return *adventure_;
}

}  // namespace headless

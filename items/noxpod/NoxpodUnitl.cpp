/*
 * Loads the awakening costs into a map once, at construction, and answers lookups from it, next to
 * a list, a filter and an order for owned fruits. A missing table and a missing row end the same
 * way: a cost of tool 0, count 0.
 */
#include "items/noxpod/NoxpodUnitl.h"

#include <tuple>

#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "host/ServerDateManager.h"

namespace items {

NoxpodUnitl::NoxpodUnitl(fl::FeatureLayer& layer) : layer_(layer) {
  host::TableReaderManager& tables = layer.host().tables();
  const host::TableReader* reader = tables.getTableReader(kTable);
  if (!reader) {
    layer.log(std::string("NoxpodUnitl: ") + kTable + " cannot be read; every awakening costs nothing");
    return;
  }
  // Row 0 is skipped. A row whose first column is no integer is dropped, an unreadable tool or
  // count becomes 0, and emplace keeps the first of two rows with the same id.
  for (int row = 1; row < reader->getLineCount(); ++row) {
    const auto id = fl::toInteger<int>(reader->getData(row, 0));
    if (!id) continue;
    AwakeConsume c;
    c.itemID = *id;
    c.toolItemId = fl::toInteger<int>(reader->getData(row, 1)).value_or(0);
    c.count = fl::toInteger<std::int64_t>(reader->getData(row, 2)).value_or(0);
    rows_.emplace(*id, c);
  }
}

AwakeConsume NoxpodUnitl::getNoxpodConsumeInfoById(int itemId) const {
  auto it = rows_.find(itemId);
  return it == rows_.end() ? AwakeConsume{itemId, 0, 0} : it->second;
}

std::vector<std::int64_t> NoxpodUnitl::getAllNoxpodList() const {
  host::ServerDateManager& data = layer_.host().serverData();
  std::vector<std::int64_t> ids;
  for (int i = 0; i < data.getUsrNoxpodCount(); ++i) ids.push_back(data.getUserNoxpodByIndex(i)->id());
  return ids;
}

bool NoxpodUnitl::awakeNoxpodMainFilter(const host::NoxpodView& v) {
  return v.quality == 1 && !v.isInBattle && v.itemID != kExpFruit;
}

// Compares tuples, the smaller one first when descending is true: a free quality 5 fruit of level
// 3, (1, 0, -3, id), precedes a free quality 1 fruit of level 9, (1, 1, -9, id). Equal keys give
// false in both directions, as std::sort requires.
bool NoxpodUnitl::sortByQualityAndLevel(bool descending, const host::NoxpodView& a, const host::NoxpodView& b) {
  const auto rank = [](int quality) { return quality == 5 ? 0 : quality; };
  const auto key = [&rank](const host::NoxpodView& v) {
    return std::make_tuple(v.isInBattle ? 0 : 1, rank(v.quality), -v.level, v.itemID);
  };
  return descending ? key(a) < key(b) : key(b) < key(a);
}

}  // namespace items

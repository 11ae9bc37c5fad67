/*
 * Loads the awakening cost table into a map once, at construction, and answers lookups with a copy
 * of the row, whose cost text is parsed only when cost() is called.
 */
#include "pets/growth/PetAwakeConsumeInfo.h"

#include "framework/common/LuaCompat.h"

namespace pets {

PetAwakeCost PetAwakeConsumeRow::cost(std::size_t n) const {
  const std::vector<std::string> entries = fl::Split(toolIdsAndCounts, ",");
  if (n >= entries.size()) return {};
  // For "1:20:5,1:21:8", entry 1 gives item 21 and count 8; the first part is ignored.
  const std::vector<std::string> parts = fl::Split(entries[n], ":");
  if (parts.size() < 3) return {};
  auto item = fl::toInteger<int>(parts[1]);
  auto count = fl::toInteger<std::int64_t>(parts[2]);
  if (!item || !count) return {};
  return {*item, *count};
}

PetAwakeConsumeInfo::PetAwakeConsumeInfo(fl::FeatureLayer& layer) {
  const host::TableReader* t = layer.host().tables().getTableReader(kTable);
  if (!t) {
    layer.log("PetAwakeConsumeInfo: no " + std::string(kTable) + "; no pet can be awakened");
    return;
  }
  // Loading starts at row 1, so row 0 is skipped.
  for (int row = 1; row < t->getLineCount(); ++row) {
    PetAwakeConsumeRow r;
    r.itemID = fl::toInteger<int>(t->getData(row, 0)).value_or(0);
    r.toolIdsAndCounts = t->getData(row, 1);
    r.sItemId = fl::toInteger<int>(t->getData(row, 2)).value_or(0);
    r.listed = true;
    petAwakeTable.emplace(r.itemID, std::move(r));  // a later row of the same pet is ignored
  }
}

PetAwakeConsumeRow PetAwakeConsumeInfo::getPetConsumeInfoById(int itemId) const {
  if (auto it = petAwakeTable.find(itemId); it != petAwakeTable.end()) return it->second;
  PetAwakeConsumeRow r;
  r.itemID = itemId;
  // "0" has no colon, so cost() gives item 0 and count 0.
  r.toolIdsAndCounts = "0";
  return r;
}

}  // namespace pets

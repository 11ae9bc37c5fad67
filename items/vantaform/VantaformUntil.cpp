/*
 * Gives the item pages their shared lookups, sort orders and drawing helpers. The lists walk the
 * server data and test each item through its view, which carries quality, type, star level and
 * battle state; an item without a view passes no such test. The order tests all rest on one key
 * comparison, so both directions agree. The decomposition table is read on first use and kept. Two
 * free functions tie a list cell to the item drawn in it: one notes the id while drawing, the
 * other reads it back on a press.
 */
#include "items/vantaform/VantaformUntil.h"

#include "host/Records.h"
#include "crew/growth/PickerList.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "host/ServerDateManager.h"

namespace items {

namespace {
// Where a list cell notes the item it drew.
constexpr const char* kDrawnId = "drawnVantaform";

// Keys tried in order: in battle, quality, star level, table item id. A
// quality outside 1 to 5 ranks below D, so the order stays strict and weak.
int compareKeys(const host::VantaformView& a, const host::VantaformView& b) {
  // A positive result means a comes first in descending order. The first key that differs decides:
  // an item in battle precedes a free one of better quality, and stars count only between items of
  // equal quality rank.
  if (a.isInBattle != b.isInBattle) return a.isInBattle ? 1 : -1;
  const int qa = crew::qualityRank(a.quality), qb = crew::qualityRank(b.quality);
  if (qa != qb) return qa > qb ? 1 : -1;
  if (a.starLevel != b.starLevel) return a.starLevel > b.starLevel ? 1 : -1;
  if (a.itemId != b.itemId) return a.itemId > b.itemId ? 1 : -1;
  return 0;
}
}  // namespace

std::optional<host::VantaformView> VantaformManager::view(std::int64_t id) {
  return layer_.host().vantaformServices().vantaform(id);
}

// --- lists

std::vector<const host::VantaformInfo*> VantaformManager::getAllVantaformInfo() {
  // The result holds the server data's own records, not copies, and leaves out any index without
  // one.
  host::ServerDateManager& data = layer_.host().serverData();
  std::vector<const host::VantaformInfo*> out;
  for (int i = 0; i < data.getVantaformInfoSize(); ++i)
    if (const host::VantaformInfo* r = data.getVantaformInfoByIndex(i)) out.push_back(r);
  return out;
}

std::vector<const host::VantaformInfo*> VantaformManager::getAllVantaformInfoNotInbattle() {
  std::vector<const host::VantaformInfo*> out;
  for (const host::VantaformInfo* r : getAllVantaformInfo()) {
    // The battle state is in the view, not in the record, so every record is looked up again by
    // its id.
    const auto v = view(r->id());
    if (v && !v->isInBattle) out.push_back(r);
  }
  return out;
}

std::vector<std::int64_t> VantaformManager::getAllVantaformIdNotInbattle() {
  std::vector<std::int64_t> out;
  for (const host::VantaformInfo* r : getAllVantaformInfoNotInbattle()) out.push_back(r->id());
  return out;
}

std::vector<const host::VantaformInfo*> VantaformManager::getAllVantaformByQuality(int quality) {
  std::vector<const host::VantaformInfo*> out;
  for (const host::VantaformInfo* r : getAllVantaformInfo()) {
    const auto v = view(r->id());
    if (v && v->quality == quality) out.push_back(r);
  }
  return out;
}

std::vector<std::int64_t> VantaformManager::getVantaformInfoByType(int sixType, std::int64_t selectedId) {
  std::vector<std::int64_t> out;
  for (const host::VantaformInfo* r : getAllVantaformInfo()) {
    // Leaves out the item the caller already has, such as the one in the slot being filled.
    if (r->id() == selectedId) continue;
    const auto v = view(r->id());
    if (v && v->type == sixType) out.push_back(r->id());
  }
  return out;
}

// --- codes and stars

int VantaformManager::typeOfQuality(int quality) { return quality >= 1 && quality <= 5 ? 90000 + quality : 0; }

// Takes a table item id. Quality 3 gives 90003; an unknown item, or a quality outside 1 to 5,
// gives 0.
int VantaformManager::getTypeByItemId(int itemId) {
  const auto v = layer_.host().vantaformServices().vantaform(itemId, true);
  return v ? typeOfQuality(v->quality) : 0;
}

// Three levels share a star image, and the place within the three gives the number of stars. Level
// 4 gives tier 2 with one star, level 6 tier 2 with three. Above 6 the tier stays 3 while the
// count goes on cycling, so level 10 gives one star again.
std::pair<std::string, int> VantaformManager::getImageAndCountByVantaformLevel(int level) {
  const int tier = level > 6 ? 3 : level > 3 ? 2 : 1;
  int count = level % 3;
  // Multiples of 3 leave no remainder but mean a full row. The test also catches the negative
  // remainders of levels below 0.
  if (count <= 0) count = 3;
  std::string image = kStarPattern;
  // The pattern must contain %s: without it find returns npos and replace throws.
  image.replace(image.find("%s"), 2, std::to_string(tier));
  return {image, count};
}

void VantaformManager::drawStars(host::PageContainer& c, const std::string& prefix, int level) {
  const auto [image, count] = getImageAndCountByVantaformLevel(level);
  // All three star nodes are set each time, so a reused row does not keep stars from an item with
  // more of them.
  for (int i = 1; i <= 3; ++i) {
    const std::string name = prefix + std::to_string(i);
    if (i <= count) {
      fl::pages::setSprite(layer_, c, name, image);
      fl::pages::setVisible(layer_, c, name, true);
    } else {
      fl::pages::setVisible(layer_, c, name, false);
    }
  }
}

void VantaformManager::drawPlayerHeader(host::PageContainer& c) {
  const host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  fl::pages::setTTFLabel(layer_, c, "mPlayerName", basic.name());
  fl::pages::setLabel(layer_, c, "mPlayerLv", std::to_string(basic.level()));
  fl::pages::setLabel(layer_, c, "mGold", std::to_string(basic.goldcoins()));
  fl::pages::setLabel(layer_, c, "mCoin", basic.silvercoins());
}

std::string VantaformManager::carriedByText(const std::string& name) {
  std::string format = fl::pages::str(layer_, "@CarriedBy");
  // Only the first %s is filled in. A text without one is returned as it is, without the name.
  if (const std::size_t at = format.find("%s"); at != std::string::npos) format.replace(at, 2, name);
  return format;
}

void VantaformManager::backToPractice() {
  host::BlackBoard& board = layer_.host().board();
  // The target activity and tab are on the board before the page change is posted, so they are in
  // place when the change is carried out.
  board.setField("ToAdventruePageType", host::Value(kPracticeActivity));
  // The board's operation, not its plain field: the game host sets the hub's tab through it.
  board.setAdventureMainType(1);
  fl::pages::postChangePage(layer_, "AdventurePage");
}

// --- decomposition table

void VantaformManager::readTable() {
  // An engaged map means the table was already read, even if it holds no rows.
  if (VantaformDecmposeTable.data) return;
  host::TableReaderManager& tables = layer_.host().tables();
  std::map<int, DecomposeRow> data;
  if (const host::TableReader* reader = tables.getTableReader(kDecomposeTable)) {
    // Row 0 is not read; the data starts at row 1.
    for (int row = 1; row < reader->getLineCount(); ++row) {
      // The column count is tested first because columns 0 to 3 are read below.
      if (reader->getColumnCount(row) < 4) {
        layer_.log(std::string("VantaformUntil: ") + kDecomposeTable + " row " + std::to_string(row) +
                   " is short; skipped");
        continue;
      }
      const auto key = fl::toInteger<int>(reader->getData(row, 0));
      const auto sixId = fl::toInteger<int>(reader->getData(row, 1));
      const auto level = fl::toInteger<int>(reader->getData(row, 2));
      if (!key || !sixId || !level) {
        layer_.log(std::string("VantaformUntil: ") + kDecomposeTable + " row " + std::to_string(row) +
                   " holds no numbers; skipped");
        continue;
      }
      // When a key occurs twice, the first row stays and later ones are dropped.
      data.try_emplace(*key, DecomposeRow{*sixId, *level, reader->getData(row, 3)});
    }
    tables.removeTableReader(kDecomposeTable);
  } else {
    layer_.log(std::string("VantaformUntil: no table ") + kDecomposeTable);
  }
  // Stored even when the table is absent, so the reading and its log line happen once and later
  // calls find an empty map.
  VantaformDecmposeTable.data = std::move(data);
}

std::string VantaformManager::getToolInfoBySixIdAndLevel(int sixId, int level) {
  readTable();
  const auto& data = *VantaformDecmposeTable.data;
  // Walks the keys upward from 1 and ends at the first missing one. With keys 1, 2 and 4, the row
  // under 4 is not reached; a row skipped while reading ends the walk in the same way.
  for (int key = 1;; ++key) {
    auto it = data.find(key);
    if (it == data.end()) return "";
    if (it->second.sixId == sixId && it->second.level == level) return it->second.toolInfo;
  }
}

// --- order tests

bool VantaformManager::comesFirstDesc(const host::VantaformView& a, const host::VantaformView& b) {
  // Equal items give false in both orders, as std::sort requires.
  return compareKeys(a, b) > 0;
}

bool VantaformManager::comesFirstAsce(const host::VantaformView& a, const host::VantaformView& b) {
  // Every key reversed: free items first, worst quality, lower star, lower id.
  return compareKeys(a, b) < 0;
}

bool VantaformManager::sortVantaformIdByDesc(std::int64_t a, std::int64_t b) {
  // An id of 0, or one without a view, comes first in neither order.
  if (a == 0 || b == 0) return false;
  const auto va = view(a), vb = view(b);
  return va && vb && comesFirstDesc(*va, *vb);
}

bool VantaformManager::sortVantaformIdByAsce(std::int64_t a, std::int64_t b) {
  if (a == 0 || b == 0) return false;
  const auto va = view(a), vb = view(b);
  return va && vb && comesFirstAsce(*va, *vb);
}

bool VantaformManager::sortVantaformInfoByDesc(const host::VantaformInfo* a, const host::VantaformInfo* b) {
  // Null records are ruled out before their ids are read; the rest is left to the id version, so
  // both kinds of list sort alike.
  return a && b && sortVantaformIdByDesc(a->id(), b->id());
}

bool VantaformManager::sortVantaformInfoByAsce(const host::VantaformInfo* a, const host::VantaformInfo* b) {
  return a && b && sortVantaformIdByAsce(a->id(), b->id());
}

std::optional<std::int64_t> noteShownVantaform(host::PageContainer& cell, const std::vector<std::int64_t>& ids) {
  const std::optional<int> row = fl::pages::shownRow(cell, static_cast<int>(ids.size()));
  if (!row) {
    // A cell without a row loses its old note, so a later press cannot act on the item it showed
    // before.
    cell.setField(kDrawnId, {});
    return std::nullopt;
  }
  // Row numbers start at 1 and the vector at 0, so row 1 reads the first id.
  const std::int64_t id = ids[static_cast<std::size_t>(*row - 1)];
  // Stored as a double, which holds integers exactly up to 2 to the power of 53; drawnVantaform
  // turns it back into an integer.
  cell.setField(kDrawnId, host::Value(static_cast<double>(id)));
  return id;
}

std::optional<std::int64_t> drawnVantaform(const host::PageContainer& cell) {
  return fl::toInteger<std::int64_t>(cell.getField(kDrawnId));
}

}  // namespace items

/*
 * Turns tab rows into typed records and derives the keys and picture paths that go with them. Both
 * table readers hand a row builder to one shared loop, which finds the key, drops rows it cannot
 * use and leaves only the column layout to the builder. The rebirth map is loaded on first use and
 * stays in the module, so row pointers handed out keep pointing into it; readEvolutionTable caches
 * nothing and gives its map to the caller.
 */
#include "crew/upgrades/UpgradeFlows.h"

#include "framework/common/LuaCompat.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace crew {

namespace {

// Reads data rows 1 .. line count - 1 of a table into a map by the number in
// column 0, the first row of a key winning, and releases the reader.
template <class Row, class Make>
std::map<std::int64_t, Row> readKeyed(fl::FeatureLayer& layer, const std::string& file, Make make) {
  std::map<std::int64_t, Row> out;
  host::TableReaderManager& tables = layer.host().tables();
  const host::TableReader* reader = tables.getTableReader(file);
  if (!reader) {
    layer.log(file + ": no such table; read as empty");
    return out;
  }
  const int lines = reader->getLineCount();
  for (int row = 1; row < lines; ++row) {
    const std::string keyText = reader->getData(row, 0);
    const auto key = fl::toInteger<std::int64_t>(keyText);
    if (!key) {
      layer.log(file + ": row " + std::to_string(row) + " has no numeric key \"" + keyText + "\"; skipped");
      continue;
    }
    // Tested before make runs, so a repeated key costs no cell conversions.
    if (out.count(*key)) continue;
    const auto cell = [&](int column) { return reader->getData(row, column); };
    // An empty or non-numeric cell becomes 0 without a log line, so a caller cannot tell it from a
    // written 0.
    const auto number = [&](int column) -> std::int64_t {
      return fl::toInteger<std::int64_t>(cell(column)).value_or(0);
    };
    const auto real = [&](int column) -> double { return fl::toNumber(cell(column)).value_or(0); };
    out.emplace(*key, make(*key, cell, number, real));
  }
  // Comes after the last getData, because cell reads through this reader. The finished rows keep
  // their text in their own strings.
  tables.removeTableReader(file);
  return out;
}

}  // namespace

RebirthTable readRebirthTable(fl::FeatureLayer& layer) {
  return readKeyed<RebirthRow>(layer, UpgradeFlows::kRebirthTable,
                               [](std::int64_t key, auto cell, auto number, auto) {
                                 RebirthRow r;
                                 r.rebirthID = key;
                                 r.rebirthCount = cell(1);
                                 r.limitLevel = number(2);
                                 r.limitBreakLevel = number(3);
                                 r.expendDrugs = number(4);
                                 r.expendLevel = number(5);
                                 r.expendAttribute = number(6);
                                 r.rewardPotential = number(7);
                                 return r;
                               });
}

EvolutionTable readEvolutionTable(fl::FeatureLayer& layer, const std::string& file) {
  return readKeyed<EvolutionRow>(layer, file, [](std::int64_t key, auto cell, auto number, auto real) {
    EvolutionRow r;
    r.itemId = key;
    r.name = cell(1);
    r.canEvolution = number(2);
    r.evolutionId = number(3);
    r.limitLevel = number(4);
    r.limitBreakLevel = number(5);
    r.limitDrugCount = number(6);
    r.limitEssence = cell(7);
    r.limitEssenceCount = number(8);
    r.potentialValue = real(9);
    r.attackGrowthValue = real(10);
    r.defenseGrowthValue = real(11);
    r.healthGrowthValue = real(12);
    r.volutionGrowthValue = real(13);
    r.decreaseLVValue = number(14);
    return r;
  });
}

const RebirthTable& UpgradeFlows::rebirthTable() {
  // The optional tells "not read yet" from "read and empty": a missing file leaves an empty map
  // here, so it is neither looked for nor logged again.
  if (!rebirth_) rebirth_ = readRebirthTable(layer_);
  return *rebirth_;
}

const RebirthRow* UpgradeFlows::rebirthRow(std::int64_t key) {
  const RebirthTable& table = rebirthTable();
  const auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

int UpgradeFlows::cardQuality(int itemId) const {
  const host::TableItem* row = layer_.host().tableManagers().find("DiscipleTableManager", itemId);
  return row ? row->quality() : 0;
}

std::optional<std::int64_t> UpgradeFlows::rebirthKey(int itemId, int rebirthCount, bool next) const {
  // The row itself is checked because cardQuality answers 0 both for a missing card and for a
  // stored quality of 0.
  if (!layer_.host().tableManagers().find("DiscipleTableManager", itemId)) return std::nullopt;
  // Quality 3 with 2 rebirths gives 30002, or 30003 for the next one. A count of 10000 or more
  // would run into the keys of the next quality.
  return static_cast<std::int64_t>(cardQuality(itemId)) * 10000 + rebirthCount + (next ? 1 : 0);
}

}  // namespace crew

namespace crew {

namespace {
const char* gradeOf(int quality) {
  static constexpr const char* kGrades[] = {"A", "B", "C", "D", "S"};
  return quality >= 1 && quality <= 5 ? kGrades[quality - 1] : nullptr;
}
}  // namespace

std::string qualityBackground(int quality) {
  // The null must be caught before the join, since adding a null char pointer to a std::string is
  // undefined.
  const char* g = gradeOf(quality);
  return g ? std::string("person/u_q") + g + "bg.png" : std::string();
}

std::string gradePicture(int quality) {
  const char* g = gradeOf(quality);
  return g ? std::string("person/u_q") + g + ".png" : std::string();
}

}  // namespace crew

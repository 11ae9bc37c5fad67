/*
 * Turns a final rank and points into a title number and its text, and supplies the help template
 * and the filling of its slots. The help table is loaded on the first getHelpInfo call and kept in
 * roleTable.
 */
#include "competitions/card-level/LimitCardTools.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace competitions {

void LimitCardRoleTable::readTable(fl::FeatureLayer& layer) {
  if (data) return;
  std::map<int, Entry> rows;
  host::TableReaderManager& tables = layer.host().tables();
  if (const host::TableReader* reader = tables.getTableReader(LimitCardTools::kHelpTable)) {
    // Row 0 is skipped, so a table with one line gives no entries.
    for (int row = 1; row < reader->getLineCount(); ++row) {
      const std::optional<int> id = fl::toInteger<int>(reader->getData(row, 0));
      if (!id) {
        layer.log("LimitCardTools: help row " + std::to_string(row) + " has no id");
        continue;
      }
      if (!rows.count(*id)) rows[*id] = Entry{reader->getData(row, 1)};
    }
  } else {
    layer.log(std::string("LimitCardTools: cannot read ") + LimitCardTools::kHelpTable);
  }
  // Set even when the table could not be read: the empty map stops further attempts, and
  // getHelpInfo then returns an empty text.
  data = std::move(rows);
  tables.removeTableReader(LimitCardTools::kHelpTable);
}

std::optional<int> LimitCardTools::titleNumber(int point, int rank) {
  if (rank == 0) return kNoTitle;
  if (rank >= 1 && rank <= 8) return 2;
  if (rank > 8) {
    // The limits are tested from high to low, so 4999 points fail the first and get 4.
    if (point >= 5000) return 3;
    if (point >= 3000) return 4;
    if (point >= 1500) return 5;
    if (point > 0) return 6;
    if (point == 0) return kNoTitle;
  }
  return std::nullopt;
}

std::string LimitCardTools::titleText(int number) {
  return fl::pages::str(layer_, "@LimitCardTitle" + std::to_string(number));
}

std::optional<std::string> LimitCardTools::getTitleByRankAndPoint(int point, int rank) {
  const std::optional<int> n = titleNumber(point, rank);
  if (!n) return std::nullopt;
  return titleText(*n);
}

std::string LimitCardTools::getHelpInfo() {
  roleTable.readTable(layer_);
  auto it = roleTable.data->find(1);
  if (it == roleTable.data->end()) {
    layer_.log("LimitCardTools: no help entry 1");
    return {};
  }
  return it->second.helpInfo;
}

std::string LimitCardTools::fillHelp(const std::string& tmpl, const std::vector<std::string>& values) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] != '%' || i + 1 >= tmpl.size()) {
      out += tmpl[i];
      continue;
    }
    const char conv = tmpl[i + 1];
    if (conv == '%') {
      out += '%';
      ++i;
    } else if (conv == 's') {
      if (next < values.size() && next < static_cast<std::size_t>(kMaxHelpSlots)) out += values[next];
      // Counts empty slots too.
      ++next;
      ++i;
    } else {
      // Only the percent sign is written here; the next pass copies the character after it, so
      // "%d" comes out unchanged and uses up no value.
      out += '%';
    }
  }
  return out;
}

}  // namespace competitions

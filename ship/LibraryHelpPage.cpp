/*
 * Answers two help hooks by loading the table each one names into a single shared map, then asking
 * for the list page that reads it. The map is filled before the page change, so the list opens on
 * the new rows.
 */
#include "ship/LibraryHelpPage.h"

#include <cmath>

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace ship {

LibraryHelpPage::LibraryHelpPage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.setHook("TeamPage_onHelp", [this](const host::Args&) -> host::Value {
    showHelp(kTeamTable);
    return {};
  });
  layer_.setHook("TranslationPage_onHelp", [this](const host::Args&) -> host::Value {
    showHelp(kShipTable);
    return {};
  });
}

void LibraryHelpPage::showHelp(const std::string& table) {
  LibraryHelpInfo.clear();
  if (const host::TableReader* reader = layer_.host().tables().getTableReader(table)) {
    // Row 0 is skipped. An id of 3 is kept, 3.5 is dropped, and a repeated id keeps its last row.
    for (int row = 1; row < reader->getLineCount(); ++row) {
      // Only whole-number ids name a row; anything else is not a row.
      const auto n = fl::toNumber(reader->getData(row, 0));
      const auto id = n && *n == std::floor(*n) ? fl::toInteger<int>(*n) : std::nullopt;
      if (!id) continue;
      LibraryHelpInfo[*id] = {reader->getData(row, 1), reader->getData(row, 2)};
    }
  } else {
    layer_.log("LibraryHelpPage: no table " + table);
  }
  fl::pages::postChangePage(layer_, "LibraryHelpInfoPage");
}

}  // namespace ship

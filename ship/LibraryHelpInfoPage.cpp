/*
 * Draws a scrolling help list from rows owned by LibraryHelpPage and keeps no copy of them.
 * Entering the page sizes the list with rowCount, and each cell then looks up its own text by id
 * as the list asks for it, so LibraryHelpInfo must be filled before the page is entered.
 */
#include "ship/LibraryHelpInfoPage.h"

#include "framework/common/Common.h"
#include "framework/pages/ForgeEquipHelpPage.h"
#include "framework/pages/PageKit.h"
#include "ship/LibraryHelpPage.h"

namespace ship {

LibraryHelpInfoPage::LibraryHelpInfoPage(fl::FeatureLayer& layer)
    : layer_(layer), rows_(layer.required<LibraryHelpPage>()), presses_(layer, kName) {
  presses_.close("onReturn", [this] { fl::pages::postChangePage(layer_, "TeamPage"); });
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreat_LibraryHelpInfoPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

int LibraryHelpInfoPage::rowCount() const {
  // Ids 1, 2 and 4 give 2, so row 4 is not listed; an empty map gives 0.
  int n = 0;
  while (rows_.LibraryHelpInfo.count(n + 1)) ++n;
  return n;
}

fl::LifeCycle LibraryHelpInfoPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) {
        if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
      });
}

void LibraryHelpInfoPage::onEnter(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->initScrollView(&c, "mDZtuview", 6, 6);
  // The forge help's list without its margins.
  fl::fillHelpList(layer_, c, rowCount(), 0, 0, guard_.wrap([this](const std::string& event, host::PageContainer& cell) {
                     if (event == "luaRefreshItemView") refreshCell(cell);
                   }));
}

void LibraryHelpInfoPage::refreshCell(host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  if (!row) return;
  // Looked up with find because operator[] would insert a blank row for a missing id and could
  // change rowCount.
  auto it = rows_.LibraryHelpInfo.find(row->mID);
  if (it == rows_.LibraryHelpInfo.end()) return;
  fl::drawHelpRow(layer_, cell, it->second.name, it->second.describe);
}

}  // namespace ship

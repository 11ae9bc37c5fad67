#include "ship/LibraryHelpInfoPage.h"

#include <algorithm>

#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "ship/LibraryHelpPage.h"

namespace ship {

LibraryHelpInfoPage::LibraryHelpInfoPage(fl::FeatureLayer& layer)
    : layer_(layer), rows_(*layer.module<LibraryHelpPage>()) {
  fl::pages::defineCreationHook(layer_, kName, "OnCreat_LibraryHelpInfoPage",
                                guard_.wrap([this](const std::string& event, host::PageContainer& c) { onFunction(event, c); }));
}

int LibraryHelpInfoPage::rowCount() const {
  int n = 0;
  while (rows_.LibraryHelpInfo.count(n + 1)) ++n;
  return n;
}

void LibraryHelpInfoPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") return c.loadCcbiFile(kLayout);
  if (event == "luaEnter") return onEnter(c);
  if (event == "onReturn") return fl::pages::changePage(layer_, "TeamPage");
  if (event == "luaExit") {
    if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
  }
}

void LibraryHelpInfoPage::onEnter(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->initScrollView(&c, "mDZtuview", 6);
  host::CCReViScrollViewFacade* facade = c.getFacadeField("m_pScrollViewFacade");
  if (!facade) return;
  host::ScrollView* view = facade->scrollView();
  const int n = rowCount();
  const int live = facade->getMaxDynamicControledItemViewsNum();
  auto handler = guard_.wrap([this](const std::string& event, host::PageContainer& cell) {
    if (event == "luaRefreshItemView") refreshCell(cell);
  });
  // Rows are added from the last id down, so row 1 stands at the top.
  host::Size cellSize;
  for (int i = n, k = 0; i >= 1; --i, ++k) {
    host::CCReViSvItemData row{i, i, {0, cellSize.height * static_cast<float>(k)}};
    if (k < live) {
      auto cell = layer_.host().createContainer(kCellLayout);
      cell->setId(k);
      cell->registerFunctionHandler(handler);
      const host::Size s = cell->asNode()->getContentSize();
      cellSize = {std::max(cellSize.width, s.width), std::max(cellSize.height, s.height)};
      row.m_ptPosition.y = cellSize.height * static_cast<float>(k);
      facade->addItem(row, std::move(cell));
    } else {
      facade->addItem(row);
    }
  }
  if (!view || n == 0) return;
  const float contentHeight = cellSize.height * static_cast<float>(n);
  view->setContentSize({cellSize.width, contentHeight});
  view->setContentOffset({0, view->getViewSize().height - contentHeight * view->getScaleY()});
  facade->setDynamicItemsStartPosition(n - 1);
}

void LibraryHelpInfoPage::refreshCell(host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  if (!row) return;
  auto it = rows_.LibraryHelpInfo.find(row->mID);
  if (it == rows_.LibraryHelpInfo.end()) return;
  const int width = fl::pages::settingNumber(layer_, "ForgeEquipHelpLineCount").value_or(0);
  fl::pages::setLabel(layer_, cell, "mDZHelpT1", it->second.name);
  std::string text;
  for (const std::string& piece : fl::Split(it->second.describe, "#"))
    text += fl::pages::autoReturn(layer_, piece, width) + "\n";
  fl::pages::setLabel(layer_, cell, "mDZHelpT2", text);
}

}  // namespace ship

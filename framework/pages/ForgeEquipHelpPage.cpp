/*
 * Shows the rows of the shared ForgeEquipHelpInfo and, on return, changes to the page named in
 * HelpPageName. Entering counts the rows and hands them to fillHelpList; the list's refresh events
 * then lead through refreshCell to drawHelpRow. Exit empties the table and forgets the opener, so
 * both have to be supplied again for each opening. The two free functions work only on their
 * arguments, which lets other pages use them.
 */
#include "framework/pages/ForgeEquipHelpPage.h"

#include <algorithm>

#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"

namespace fl {

namespace {
// The list's margins below the first row and above the last.
constexpr float kBottomMargin = 20;
// This includes the bottom margin: three rows of height 100 make the content 325 high, the top row
// ends at 320, and 5 remain above it.
constexpr float kContentExtra = 25;
}  // namespace

ForgeEquipHelpPage::ForgeEquipHelpPage(FeatureLayer& layer)
    : layer_(layer), common_(layer.required<Common>()), presses_(layer, kName) {
  presses_.close("onReturn", [this] { onReturn(); });
  layer_.setHook("luaCreat_ForgeEquipHelpPage", [this](const host::Args& args) -> host::Value {
    host::PageContainer* c = pages::creationContainer(args);
    if (!c) return {};
    layer_.log("OnCreat_ForgeEquipHelpPage");
    c->registerFunctionHandler(guard_.wrap(presses_.routed(lifeCycle())));
    return {};
  });
}

// Keys 1, 2 and 4 give 2, so row 4 is not listed; an empty table gives 0.
int ForgeEquipHelpPage::rowCount() const {
  int n = 0;
  while (common_.ForgeEquipHelpInfo.count(n + 1)) ++n;
  return n;
}

fl::LifeCycle ForgeEquipHelpPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) {
        common_.deleteScrollView(&c);
        // Each opening fills the rows anew, and says who opened it.
        common_.ForgeEquipHelpInfo.clear();
        opener_.clear();
      });
}

void fillHelpList(FeatureLayer& layer, host::PageContainer& c, int rows, float margin, float extra,
                  const host::PageContainer::EventHandler& cellHandler) {
  host::CCReViScrollViewFacade* facade = c.getFacadeField("m_pScrollViewFacade");
  if (!facade) return;
  host::ScrollView* view = facade->scrollView();
  // Only this many rows get a cell of their own; the rest are added as bare row data.
  const int live = facade->getMaxDynamicControledItemViewsNum();
  host::Size cellSize;
  // While i counts down, k counts up from the bottom: of three rows, row 3 sits at the margin, row
  // 2 one cell height above it and row 1 two.
  for (int i = rows, k = 0; i >= 1; --i, ++k) {
    host::CCReViSvItemData row{i, i, {0, cellSize.height * static_cast<float>(k) + margin}};
    if (k < live) {
      auto cell = layer.host().createContainer(ForgeEquipHelpPage::kCellLayout);
      cell->setId(k);
      cell->registerFunctionHandler(cellHandler);
      const host::Size s = cell->asNode()->getContentSize();
      cellSize = {std::max(cellSize.width, s.width), std::max(cellSize.height, s.height)};
      // Computed again because the height is known only from measured cells, and this cell may
      // have raised it.
      row.m_ptPosition.y = cellSize.height * static_cast<float>(k) + margin;
      facade->addItem(row, std::move(cell));
    } else {
      facade->addItem(row);
    }
  }
  if (!view || rows == 0) return;
  const float contentHeight = cellSize.height * static_cast<float>(rows) + extra;
  view->setContentSize({cellSize.width, contentHeight});
  // Aligns the top of the content with the top of the view: a view of 400 over unscaled content of
  // 1000 gives -600, which puts row 1 in sight first.
  view->setContentOffset({0, view->getViewSize().height - contentHeight * view->getScaleY()});
  facade->setDynamicItemsStartPosition(rows - 1);
}

void drawHelpRow(FeatureLayer& layer, host::PageContainer& cell, const std::string& title, const std::string& content) {
  const int width = pages::settingNumber(layer, "ForgeEquipHelpLineCount").value_or(0);
  pages::setLabel(layer, cell, "mDZHelpT1", title);
  std::string text;
  // The text "a#b" becomes two wrapped pieces on separate lines, with a line break after the last
  // one too.
  for (const std::string& piece : Split(content, "#")) text += pages::autoReturn(layer, piece, width) + "\n";
  pages::setLabel(layer, cell, "mDZHelpT2", text);
}

void ForgeEquipHelpPage::onEnter(host::PageContainer& c) {
  common_.initScrollView(&c, "mDZtuview", 6);
  fillHelpList(layer_, c, rowCount(), kBottomMargin, kContentExtra,
               guard_.wrap([this](const std::string& event, host::PageContainer& cell) {
                 if (event == "luaRefreshItemView") refreshCell(cell);
               }));
}

void ForgeEquipHelpPage::refreshCell(host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  if (!row) return;
  auto it = common_.ForgeEquipHelpInfo.find(row->mID);
  if (it == common_.ForgeEquipHelpInfo.end()) return;
  drawHelpRow(layer_, cell, it->second.name, it->second.describe);
}

void ForgeEquipHelpPage::onReturn() {
  // Both loops walk over copies, so an action may add further actions without upsetting the
  // iteration.
  for (const auto& action : std::vector<std::function<void()>>(returnActions_))
    if (action) action();
  if (!opener_.empty())
    for (const auto& [opener, action] : std::vector(openerActions_))
      if (opener == opener_ && action) action();
  pages::postChangePage(layer_, common_.HelpPageName);
  // Reset only after the name has been passed on; an opening that sets no name of its own then
  // returns to "AdventurePage".
  common_.HelpPageName = "AdventurePage";
}

}  // namespace fl

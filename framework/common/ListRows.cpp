#include "framework/common/ListRows.h"

#include <algorithm>
#include <climits>

namespace fl::lists {

LiveCells makeCells(std::size_t count, const CellMaker& make, const host::PageContainer::EventHandler& handler) {
  LiveCells made;
  if (!make) return made;
  for (std::size_t k = 0; k < count; ++k) {
    std::shared_ptr<host::PageContainer> cell = make();
    if (!cell) break;
    cell->setId(static_cast<int>(std::min<std::size_t>(k, INT_MAX)));
    cell->registerFunctionHandler(handler);
    if (auto node = cell->asNode()) {
      const host::Size s = node->getContentSize();
      made.size.width = std::max(made.size.width, s.width);
      made.size.height = std::max(made.size.height, s.height);
    }
    made.cells.push_back(std::move(cell));
  }
  return made;
}

LiveCells makeLiveCells(host::Host& host, const host::CCReViScrollViewFacade& facade, std::size_t rows,
                        const std::string& cellLayout, const host::PageContainer::EventHandler& handler) {
  const std::size_t live = static_cast<std::size_t>(std::max(0, facade.getMaxDynamicControledItemViewsNum()));
  return makeCells(std::min(rows, live), [&host, &cellLayout] { return host.createContainer(cellLayout); }, handler);
}

namespace {
// Row k, shown by cells[k] while there is one.
void addRow(host::CCReViScrollViewFacade& facade, const host::CCReViSvItemData& row, const Cells& cells,
            std::size_t k) {
  if (k < cells.size())
    facade.addItem(row, cells[k]);
  else
    facade.addItem(row);
}

void reserve(host::CCReViScrollViewFacade& facade, std::size_t rows) {
  facade.reserveItems(static_cast<int>(std::min<std::size_t>(rows, INT_MAX)));
}
}  // namespace

void addRows(host::CCReViScrollViewFacade& facade, const std::vector<host::CCReViSvItemData>& rows,
             const Cells& cells) {
  reserve(facade, rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) addRow(facade, rows[k], cells, k);
}

Cells buildColumn(host::Host& host, host::CCReViScrollViewFacade& facade, host::ScrollView* view,
                  const std::vector<std::pair<int, int>>& rows, const std::string& cellLayout,
                  const host::PageContainer::EventHandler& handler, ColumnLayout layout) {
  LiveCells live = makeLiveCells(host, facade, rows.size(), cellLayout, handler);
  // Each row goes to the list as it is placed: a long list is not copied
  // once more on its way (its first opening pays for every byte it touches).
  reserve(facade, rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k)
    addRow(facade, {rows[k].first, rows[k].second, {0, layout.yOffset + live.size.height * static_cast<float>(k)}},
           live.cells, k);
  if (view) {
    const float height = live.size.height * static_cast<float>(rows.size()) + layout.extraHeight;
    view->setContentSize({live.size.width, height});
    scrollToTop(*view, height);
  }
  if (!rows.empty()) facade.setDynamicItemsStartPosition(static_cast<int>(std::min<std::size_t>(rows.size(), INT_MAX)) - 1);
  return std::move(live.cells);
}

std::vector<std::pair<int, int>> numberedRows(int count, bool firstOnTop) {
  std::vector<std::pair<int, int>> rows;
  if (count < 1) return rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const int id = firstOnTop ? count - k : k + 1;
    rows.emplace_back(id, id);
  }
  return rows;
}

void scrollToTop(host::ScrollView& view, float contentHeight) {
  view.setContentOffset({0, view.getViewSize().height - contentHeight * view.getScaleY()});
}

}  // namespace fl::lists

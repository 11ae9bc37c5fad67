/*
 * Shows many rows in a scroll view while creating cells just for those the facade keeps live. A
 * list is bound with make, filled with build, and released with destroy; build does nothing until
 * make has succeeded. The view and the facade are either both set or both null.
 */
#include "tasks/TaskList.h"

#include <algorithm>

namespace tasks {

bool TaskList::make(host::Host& host, host::PageContainer& page, const std::string& scrollView) {
  destroy();
  view_ = page.getVarScrollView(scrollView);
  if (!view_) return false;
  facade_ = host.createScrollViewFacade(*view_);
  if (!facade_) {
    view_ = nullptr;
    return false;
  }
  facade_->init(6, 6);
  return true;
}

void TaskList::clear() {
  if (!facade_) return;
  facade_->clearAllItems();
  // The view needs no check of its own, because a live facade implies a view.
  if (host::Node* content = view_->getContainer()) content->removeAllChildren();
}

// Clearing comes first, as it needs the facade that the next line drops.
void TaskList::destroy() {
  clear();
  facade_.reset();
  view_ = nullptr;
}

int TaskList::rowCount() const { return facade_ ? facade_->rowCount() : 0; }

void TaskList::build(host::Host& host, const std::vector<std::pair<int, int>>& rows, const std::string& cellLayout,
                     const host::PageContainer::EventHandler& handler) {
  if (!facade_ || rows.empty()) return;
  // Clamped before the cast, since a negative count would become a huge unsigned limit.
  const std::size_t live = static_cast<std::size_t>(std::max(0, facade_->getMaxDynamicControledItemViewsNum()));
  // Cells first: every row sits at a multiple of the tallest cell.
  std::vector<std::shared_ptr<host::PageContainer>> cells;
  float height = 0, width = 0;
  for (std::size_t k = 0; k < rows.size() && k < live; ++k) {
    auto cell = host.createContainer(cellLayout);
    if (!cell) break;
    cell->registerFunctionHandler(handler);
    if (auto node = cell->asNode()) {
      host::Size s = node->getContentSize();
      height = std::max(height, s.height);
      width = std::max(width, s.width);
    }
    cells.push_back(std::move(cell));
  }
  // With 10 rows and a tallest cell of 100, positions run from 0 to 900, the first pair lowest.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    host::CCReViSvItemData row;
    row.mID = rows[k].first;
    row.m_iIdx = rows[k].second;
    row.m_ptPosition = {0, height * static_cast<float>(k)};
    if (k < cells.size())
      facade_->addItem(row, cells[k]);
    else
      facade_->addItem(row);
  }
  const float contentHeight = height * static_cast<float>(rows.size());
  view_->setContentSize({width, contentHeight});
  // A view 400 high over content 1000 high at scale 1 gets offset -600, which shows the top end
  // first.
  view_->setContentOffset({0, view_->getViewSize().height - contentHeight * view_->getScaleY()});
  facade_->setDynamicItemsStartPosition(static_cast<int>(rows.size()) - 1);
  view_->forceRecaculateChildren();
}

}  // namespace tasks

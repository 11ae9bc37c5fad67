#include "framework/pages/RowList.h"

#include <algorithm>

namespace fl::pages {

bool RowList::make(host::Host& host, host::PageContainer& page, const std::string& scrollView, int setupSize,
                   int extra) {
  host::ScrollView* view = page.getVarScrollView(scrollView);
  if (view == view_) {
    destroy();
  } else {
    // The view held went with an earlier load of the layout: let go of the
    // list without reaching through it.
    cells_.clear();
    facade_.reset();
  }
  view_ = view;
  if (!view_) return false;
  facade_ = host.createScrollViewFacade(*view_);
  if (!facade_) {
    view_ = nullptr;
    return false;
  }
  facade_->init(setupSize, extra);
  return true;
}

void RowList::clear() {
  cells_.clear();
  if (!facade_) return;
  facade_->clearAllItems();
  if (host::Node* content = view_->getContainer()) content->removeAllChildren();
}

void RowList::destroy() {
  clear();
  facade_.reset();
  view_ = nullptr;
}

void RowList::build(host::Host& host, const std::vector<std::pair<int, int>>& rows, const std::string& cellLayout,
                    const host::PageContainer::EventHandler& handler, float below) {
  if (!facade_ || rows.empty()) return;
  const std::size_t live = static_cast<std::size_t>(std::max(0, facade_->getMaxDynamicControledItemViewsNum()));
  // Cells first: every row sits at a multiple of the tallest cell.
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
    cells_.push_back(std::move(cell));
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    host::CCReViSvItemData row;
    row.mID = rows[k].first;
    row.m_iIdx = rows[k].second;
    row.m_ptPosition = {0, below + height * static_cast<float>(k)};
    if (k < cells_.size())
      facade_->addItem(row, cells_[k]);
    else
      facade_->addItem(row);
  }
  const float contentHeight = below + height * static_cast<float>(rows.size());
  view_->setContentSize({width, contentHeight});
  view_->setContentOffset({0, view_->getViewSize().height - contentHeight * view_->getScaleY()});
  facade_->setDynamicItemsStartPosition(static_cast<int>(rows.size()) - 1);
  view_->forceRecaculateChildren();
}

void RowList::showBottom() {
  if (!facade_) return;
  view_->setContentOffset({0, 0});
  facade_->setDynamicItemsStartPosition(0);
  view_->forceRecaculateChildren();
}

void RowList::build(host::Host& host, const std::vector<int>& ids, const std::string& cellLayout,
                    const host::PageContainer::EventHandler& handler) {
  std::vector<std::pair<int, int>> rows;
  rows.reserve(ids.size());
  for (std::size_t k = 0; k < ids.size(); ++k) rows.emplace_back(ids[k], static_cast<int>(k) + 1);
  build(host, rows, cellLayout, handler);
}

void RowList::buildLines(host::Host& host, int count, int perLine, const std::string& cellLayout,
                         const host::PageContainer::EventHandler& handler) {
  if (!facade_ || count <= 0 || perLine <= 0) return;
  const int live = std::max(0, facade_->getMaxDynamicControledItemViewsNum());
  float height = 0, width = 0;
  for (int k = 0; k < count && k < live; ++k) {
    auto cell = host.createContainer(cellLayout);
    if (!cell) break;
    cell->registerFunctionHandler(handler);
    if (auto node = cell->asNode()) {
      host::Size s = node->getContentSize();
      height = std::max(height, s.height);
      width = std::max(width, s.width);
    }
    cells_.push_back(std::move(cell));
  }
  const int lines = count / perLine + 1;
  for (int id = count, k = 0; id >= 1; --id, ++k) {
    const int line = (id - 1) / perLine, column = (id - 1) % perLine;
    host::CCReViSvItemData row;
    row.mID = id;
    row.m_iIdx = id;
    row.m_ptPosition = {width * static_cast<float>(column), height * static_cast<float>(lines - 1 - line)};
    if (static_cast<std::size_t>(k) < cells_.size())
      facade_->addItem(row, cells_[static_cast<std::size_t>(k)]);
    else
      facade_->addItem(row);
  }
  const float contentHeight = height * static_cast<float>(lines);
  view_->setContentSize({width * static_cast<float>(perLine), contentHeight});
  view_->setContentOffset({0, view_->getViewSize().height - contentHeight * view_->getScaleY()});
  facade_->setDynamicItemsStartPosition(count - 1);
  view_->forceRecaculateChildren();
}

}  // namespace fl::pages

/*
 * Keeps one recycling list over a page's scroll view and fills it with rows. make pairs a facade
 * with the view; the builds then go through settle, which drops the list once the facade no longer
 * reports that view, hand rows and cells to the shared list helpers, and store the live cells that
 * come back. clear empties the list but leaves it usable, while forget and destroy need a new make
 * before the next build. The free functions at the end tell which row a cell shows.
 */
#include "framework/pages/RowList.h"

#include <algorithm>
#include <utility>

namespace fl::pages {

bool RowList::make(host::Host& host, host::PageContainer& page, const std::string& scrollView, int setupSize,
                   int extra) {
  host::ScrollView* view = page.getVarScrollView(scrollView);
  // The same view made again still holds the old rows, so they are removed before a new facade
  // takes it over.
  if (attached() && view == view_) {
    destroy();
  } else {
    // The view held went with an earlier load of the layout (a new view may
    // even sit where it was): let go of the list without reaching through it.
    forget();
  }
  if (!view) return false;
  facade_ = host.createScrollViewFacade(*view);
  // attached() compares the facade's view with view_, so a facade over some other view would count
  // as gone at once; it is refused here instead.
  if (!facade_ || facade_->scrollView() != view) {
    facade_.reset();
    return false;
  }
  view_ = view;
  facade_->init(setupSize, extra);
  return true;
}

bool RowList::settle() {
  if (attached()) return true;
  // A facade still held here has lost its view, so its cells are released along with it.
  if (facade_) forget();
  return false;
}

const std::vector<std::shared_ptr<host::PageContainer>>& RowList::cells() const {
  // The result is a reference, so the empty list must outlive the call.
  static const std::vector<std::shared_ptr<host::PageContainer>> kNone;
  return attached() ? cells_ : kNone;
}

bool RowList::make(FeatureLayer& layer, host::PageContainer& page, const std::string& scrollView, int setupSize,
                   int extra) {
  // Only the log line depends on this test. The other make still runs without the view, lets go of
  // the old list and returns false.
  if (!page.getVarScrollView(scrollView)) layer.log(page.pageName() + ": no list " + scrollView);
  return make(layer.host(), page, scrollView, setupSize, extra);
}

void RowList::clear() {
  // Dropped before settle, so the cells go even when the view is already gone.
  cells_.clear();
  if (!settle()) return;
  facade_->clearAllItems();
  if (host::Node* content = view_->getContainer()) content->removeAllChildren();
}

void RowList::destroy() {
  clear();
  forget();
}

void RowList::forget() {
  cells_.clear();
  facade_.reset();
  view_ = nullptr;
}

void RowList::keep(lists::Cells made) {
  // Appends, so two builds without a clear between them leave the cells of both in cells().
  for (auto& cell : made) cells_.push_back(std::move(cell));
}

void RowList::build(host::Host& host, const std::vector<std::pair<int, int>>& rows, const std::string& cellLayout,
                    const host::PageContainer::EventHandler& handler, float below) {
  // With no rows the content stays as it was, unlike buildNumbered, which still resizes it.
  if (!settle() || rows.empty()) return;
  // Cells first: every row sits at a multiple of the tallest cell.
  keep(lists::buildColumn(host, *facade_, view_, rows, cellLayout, handler, {below, below}));
  view_->forceRecaculateChildren();
}

void RowList::showBottom() {
  if (!settle()) return;
  // Offset zero shows the lower end of the content, where the first row added sits, so the items
  // start from index 0. buildLines shows the top and starts from its last index.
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

void RowList::buildTopFirst(host::Host& host, const std::vector<int>& ids, const std::string& cellLayout,
                            const host::PageContainer::EventHandler& handler, float below) {
  std::vector<std::pair<int, int>> rows;
  rows.reserve(ids.size());
  // k is unsigned, so the loop stops at 1 and reads k - 1. Ids 7, 8, 9 become {9, 1}, {8, 2}, {7,
  // 3}.
  for (std::size_t k = ids.size(); k >= 1; --k) rows.emplace_back(ids[k - 1], static_cast<int>(ids.size() - k) + 1);
  build(host, rows, cellLayout, handler, below);
}

void RowList::buildNumbered(host::Host& host, int count, const std::string& cellLayout,
                            const host::PageContainer::EventHandler& handler, float below) {
  if (!settle()) return;
  // No rows still sizes the content, so none of an earlier build is left to scroll.
  keep(lists::buildColumn(host, *facade_, view_, lists::numberedRows(count, true), cellLayout, handler,
                          {below, below}));
  view_->forceRecaculateChildren();
}

namespace {
// The rows of ids given top-first, bottom-first as a column takes them.
std::vector<std::pair<int, int>> idRows(FeatureLayer& layer, const std::string& listName,
                                        const std::vector<std::int64_t>& ids) {
  // Ids that do not fit are dropped before places are given, so the places have no gaps. With a
  // 32-bit int, 5, 3000000000, 7 gives {7, 2}, {5, 1}.
  std::vector<int> fit;
  fit.reserve(ids.size());
  for (std::int64_t id : ids) {
    if (std::in_range<int>(id))
      fit.push_back(static_cast<int>(id));
    else
      layer.log(listName + ": id " + std::to_string(id) + " does not fit a row; left out");
  }
  std::vector<std::pair<int, int>> rows;
  rows.reserve(fit.size());
  for (std::size_t place = fit.size(); place >= 1; --place)
    rows.emplace_back(fit[place - 1], static_cast<int>(place));
  return rows;
}
}  // namespace

void RowList::buildIds(FeatureLayer& layer, const std::string& listName, const std::vector<std::int64_t>& ids,
                       const std::string& cellLayout, const host::PageContainer::EventHandler& handler,
                       lists::ColumnLayout layout) {
  if (!settle()) return;
  keep(buildIdColumn(layer, listName, *facade_, ids, cellLayout, handler, layout));
  view_->forceRecaculateChildren();
}

lists::Cells buildIdColumn(FeatureLayer& layer, const std::string& listName, host::CCReViScrollViewFacade& facade,
                           const std::vector<std::int64_t>& ids, const std::string& cellLayout,
                           const host::PageContainer::EventHandler& handler, lists::ColumnLayout layout) {
  return lists::buildColumn(layer.host(), facade, facade.scrollView(), idRows(layer, listName, ids), cellLayout,
                            handler, layout);
}

void RowList::buildLines(host::Host& host, int count, int perLine, const std::string& cellLayout,
                         const host::PageContainer::EventHandler& handler) {
  // The perLine test also guards the divisions below.
  if (!settle() || count <= 0 || perLine <= 0) return;
  lists::LiveCells live = lists::makeLiveCells(host, *facade_, static_cast<std::size_t>(count), cellLayout, handler);
  const float width = live.size.width, height = live.size.height;
  // Seven rows at 3 to a line give 3 lines; six give 3 as well, the lowest one empty.
  const int lines = count / perLine + 1;
  std::vector<host::CCReViSvItemData> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int id = count; id >= 1; --id) {
    const int line = (id - 1) / perLine, column = (id - 1) % perLine;
    rows.push_back({id, id, {width * static_cast<float>(column), height * static_cast<float>(lines - 1 - line)}});
  }
  lists::addRows(*facade_, rows, live.cells);
  // addRows needs the cells first; after this move live.cells must not be used.
  keep(std::move(live.cells));
  const float contentHeight = height * static_cast<float>(lines);
  view_->setContentSize({width * static_cast<float>(perLine), contentHeight});
  lists::scrollToTop(*view_, contentHeight);
  // Ids were added from count down to 1, so the last index is row 1, at the top.
  facade_->setDynamicItemsStartPosition(count - 1);
  view_->forceRecaculateChildren();
}

std::optional<std::int64_t> shownId(const host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  if (!row) return std::nullopt;
  return row->mID;
}

std::optional<int> shownRow(const host::PageContainer& cell, int rows) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  // The check keeps shownIn's index within its rows; with no rows it refuses every id.
  if (!row || row->mID < 1 || row->mID > rows) return std::nullopt;
  return row->mID;
}

}  // namespace fl::pages

#pragma once
// A recycling list over one scroll view of a page: live cells only for the
// rows in view, the other rows drawn by reused cells. The pages that list
// their rows in one column of equal cells share it. The list watches its
// view: once the page's layout is unloaded or loaded anew, the list lets go
// of it by itself, draws nothing and counts no rows until it is made again.
//
// How each build numbers its rows (mID the row's id, m_iIdx its index):
//   build(rows)        as given, {mID, m_iIdx} each; the first at the bottom
//   build(ids)         the first id at the bottom; m_iIdx 1, 2, ... as given
//   buildTopFirst(ids) the first id on top; m_iIdx 1 at the bottom (so the
//                      top row of n has m_iIdx n), as build(ids) reversed
//   buildNumbered(n)   ids 1 to n, row 1 on top; m_iIdx equal to mID
//   buildIds(ids)      the first id on top; m_iIdx its place from the top
//   buildLines(n, k)   ids 1 to n, k to a line, row 1 top left; m_iIdx = mID
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/common/ListRows.h"
#include "host/Host.h"

namespace fl::pages {

class RowList {
 public:
  // Over the layout's scroll view; false (and no list) when the layout lacks it.
  bool make(host::Host& host, host::PageContainer& page, const std::string& scrollView, int setupSize = 6,
            int extra = 6);
  // The same, with the line "<page>: no list <scrollView>" when the layout
  // lacks the view.
  bool make(FeatureLayer& layer, host::PageContainer& page, const std::string& scrollView, int setupSize = 6,
            int extra = 6);
  bool exists() const { return attached(); }
  // Removes every row and every cell.
  void clear();
  // Clears and lets go of the list.
  void destroy();
  // Lets go of the list without reaching through its view, for a view that
  // went, or goes, with its layout.
  void forget();
  // Adds rows in the order given (the first at the bottom), each {mID, m_iIdx};
  // the first rows get live cells from the layout with the handler, every row
  // at a multiple of the tallest cell. Then the content fits the rows and the
  // list shows its top row. `below` leaves that much content under the
  // rows, for a node the page puts there.
  void build(host::Host& host, const std::vector<std::pair<int, int>>& rows, const std::string& cellLayout,
             const host::PageContainer::EventHandler& handler, float below = 0);
  // The same with the rows numbered 1, 2, ... in the order given.
  void build(host::Host& host, const std::vector<int>& ids, const std::string& cellLayout,
             const host::PageContainer::EventHandler& handler);
  // The ids in the order a player sees them, the first on top (see the
  // numbering above); `below` as for build.
  void buildTopFirst(host::Host& host, const std::vector<int>& ids, const std::string& cellLayout,
                     const host::PageContainer::EventHandler& handler, float below = 0);
  // Rows 1 to count, each {i, i}, row 1 on top; `below` as for build. With
  // no rows the content is emptied (to `below`).
  void buildNumbered(host::Host& host, int count, const std::string& cellLayout,
                     const host::PageContainer::EventHandler& handler, float below = 0);
  // One row per id, given top-first: mID the id, m_iIdx its place from the
  // top (1, 2, ...), placed as the layout says. An id that does not fit a row
  // id is left out, with a line naming the list.
  void buildIds(FeatureLayer& layer, const std::string& listName, const std::vector<std::int64_t>& ids,
                const std::string& cellLayout, const host::PageContainer::EventHandler& handler,
                lists::ColumnLayout layout = {});
  // Rows 1 to count laid out perLine to a line, row 1 top left, added from
  // the last row to the first; the content holds count / perLine + 1 lines
  // of the largest cell and shows its top.
  void buildLines(host::Host& host, int count, int perLine, const std::string& cellLayout,
                  const host::PageContainer::EventHandler& handler);
  // Shows the bottom row (the last one given to build) instead of the top.
  void showBottom();
  int rowCount() const { return attached() ? facade_->rowCount() : 0; }
  // The list and its scroll view, for a page that places its cells itself;
  // nullptr once the view is gone.
  host::CCReViScrollViewFacade* facade() const { return attached() ? facade_.get() : nullptr; }
  host::ScrollView* view() const { return attached() ? view_ : nullptr; }
  // The live cells the builds since the last clear have made (none once the
  // view is gone).
  const std::vector<std::shared_ptr<host::PageContainer>>& cells() const;

 private:
  // A list whose view is still in its page's scene: the host's list lets go
  // of a view that went with its layout.
  bool attached() const { return facade_ && facade_->scrollView() == view_; }
  // Lets go of a list whose view went; true while the list is live.
  bool settle();
  void keep(lists::Cells made);
  host::ScrollView* view_ = nullptr;
  std::shared_ptr<host::CCReViScrollViewFacade> facade_;
  std::vector<std::shared_ptr<host::PageContainer>> cells_;
};

// buildIds on a list that a page or a shared builder holds as a bare facade
// (the content is sized when the facade has a view); returns the live cells.
lists::Cells buildIdColumn(FeatureLayer& layer, const std::string& listName, host::CCReViScrollViewFacade& facade,
                           const std::vector<std::int64_t>& ids, const std::string& cellLayout,
                           const host::PageContainer::EventHandler& handler, lists::ColumnLayout layout = {});

// The id (mID) of the row a list cell shows; nullopt for a container that
// shows no row.
std::optional<std::int64_t> shownId(const host::PageContainer& cell);
// The row (mID) a cell shows when it lies within 1 to rows.
std::optional<int> shownRow(const host::PageContainer& cell, int rows);
// The entry of `rows` a list cell shows (row 1 the first entry); nullptr for
// a cell that shows none of them.
template <class Rows>
auto shownIn(const host::PageContainer& cell, const Rows& rows) -> decltype(&rows[0]) {
  const auto size = static_cast<std::size_t>(rows.size());
  const std::optional<int> row = shownRow(cell, static_cast<int>(std::min<std::size_t>(size, INT_MAX)));
  return row ? &rows[static_cast<std::size_t>(*row - 1)] : nullptr;
}

}  // namespace fl::pages

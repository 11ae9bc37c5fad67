#pragma once
// A recycling list over one scroll view of a page: live cells only for the
// rows in view, the other rows drawn by reused cells. The pages that list
// their rows in one column of equal cells share it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/Host.h"

namespace fl::pages {

class RowList {
 public:
  // Over the layout's scroll view; false (and no list) when the layout lacks it.
  bool make(host::Host& host, host::PageContainer& page, const std::string& scrollView, int setupSize = 6,
            int extra = 6);
  bool exists() const { return facade_ != nullptr; }
  // Removes every row and every cell.
  void clear();
  // Clears and lets go of the list.
  void destroy();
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
  // Rows 1 to count laid out perLine to a line, row 1 top left, added from
  // the last row to the first; the content holds count / perLine + 1 lines
  // of the largest cell and shows its top.
  void buildLines(host::Host& host, int count, int perLine, const std::string& cellLayout,
                  const host::PageContainer::EventHandler& handler);
  // Shows the bottom row (the last one given to build) instead of the top.
  void showBottom();
  int rowCount() const { return facade_ ? facade_->rowCount() : 0; }
  // The list and its scroll view, for a page that places its cells itself.
  host::CCReViScrollViewFacade* facade() const { return facade_.get(); }
  host::ScrollView* view() const { return view_; }
  // The live cells made by the last build.
  const std::vector<std::shared_ptr<host::PageContainer>>& cells() const { return cells_; }

 private:
  host::ScrollView* view_ = nullptr;
  std::shared_ptr<host::CCReViScrollViewFacade> facade_;
  std::vector<std::shared_ptr<host::PageContainer>> cells_;
};

}  // namespace fl::pages

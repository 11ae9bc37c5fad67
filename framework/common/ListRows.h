#pragma once
// What every recycling list of the layer does alike: the live cells made for
// the first rows (no more than the list keeps live), the rows handed to the
// list with or without a cell, and the column of equal rows that most lists
// are. The helper table's list recipe, the pages' RowList and the pages that
// lay their rows out themselves (a strip, a grid) all build on it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/Host.h"

namespace fl::lists {

using Cells = std::vector<std::shared_ptr<host::PageContainer>>;
using CellMaker = std::function<std::shared_ptr<host::PageContainer>()>;

struct LiveCells {
  Cells cells;       // numbered 0, 1, ... (setId) in the order made
  host::Size size;   // the widest and the tallest of them; zero when none was made
};

// Up to `count` cells from `make`, each numbered and given the handler. A
// cell the host fails to make ends the making: the rows after it go without.
LiveCells makeCells(std::size_t count, const CellMaker& make, const host::PageContainer::EventHandler& handler);
// The live cells of a list of `rows` rows, made from the cell layout.
LiveCells makeLiveCells(host::Host& host, const host::CCReViScrollViewFacade& facade, std::size_t rows,
                        const std::string& cellLayout, const host::PageContainer::EventHandler& handler);

// Hands the rows to the list in the order given (room for all of them is
// asked for first); row k is shown by cells[k] while there is one.
void addRows(host::CCReViScrollViewFacade& facade, const std::vector<host::CCReViSvItemData>& rows,
             const Cells& cells);

// Where a column of rows sits in its content.
struct ColumnLayout {
  float yOffset = 0;      // every row this much above the plain stacking
  float extraHeight = 0;  // the content this much taller than the rows
};

// One column of rows given bottom-first as {mID, m_iIdx}: live cells first,
// then every row at yOffset + k x the tallest cell; the content holds the
// rows (plus extraHeight) at the widest cell and shows its top, and the list
// starts at its top row. Without a view the content is left as it is.
// Returns the live cells made.
Cells buildColumn(host::Host& host, host::CCReViScrollViewFacade& facade, host::ScrollView* view,
                  const std::vector<std::pair<int, int>>& rows, const std::string& cellLayout,
                  const host::PageContainer::EventHandler& handler, ColumnLayout layout = {});

// Rows 1 to count as {id, id}, bottom-first: with firstOnTop from row count
// up to row 1, else from row 1 up. None for a count below 1.
std::vector<std::pair<int, int>> numberedRows(int count, bool firstOnTop);

// Shows the top of a vertical list whose content is that tall.
void scrollToTop(host::ScrollView& view, float contentHeight);

}  // namespace fl::lists

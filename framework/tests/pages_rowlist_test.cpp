// The recycling list the pages share, and the cell and row core under it: a
// list kept by a page object across two openings of the page must not reach
// through the view of the old one, nor through a view whose layout was
// unloaded, loaded anew or left with its page; rows given top-first stand where the page
// asked, only as many cells are made as the list keeps live, and ids that do
// not fit a row id are left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/common/ListRows.h"
#include "framework/pages/RowList.h"
#include "headless/HeadlessHost.h"
#include "pages_fixture.h"

namespace {

using pages_test::ctl;
using Rows = std::vector<std::pair<int, int>>;

TEST(RowList, MadeOnANewOpeningItLeavesTheOldViewAlone) {
  headless::HeadlessHost h;
  h.declareLayout("ListPage.ccbi", {ctl("mSV", host::NodeKind::ScrollView)});
  auto noEvents = [](const std::string&, host::PageContainer&) {};
  fl::pages::RowList list;
  {
    auto first = h.createContainer("ListPage.ccbi");
    ASSERT_TRUE(first);
    first->loadCcbiFile("ListPage.ccbi");
    ASSERT_TRUE(list.make(h, *first, "mSV"));
    list.build(h, Rows{{1, 0}, {2, 1}}, "ListCell.ccbi", noEvents);
  }  // the first opening's container and its views are gone (the sanitizer build shows any reach)
  auto second = h.createContainer("ListPage.ccbi");
  ASSERT_TRUE(second);
  second->loadCcbiFile("ListPage.ccbi");
  ASSERT_TRUE(list.make(h, *second, "mSV"));
  EXPECT_EQ(list.view(), second->getVarScrollView("mSV"));
  // Made again on the same view, the list is emptied and stays usable.
  list.build(h, Rows{{3, 0}}, "ListCell.ccbi", noEvents);
  ASSERT_TRUE(list.make(h, *second, "mSV"));
  list.destroy();
  EXPECT_EQ(list.view(), nullptr);
}

// A list whose view leaves the scene lets go of it by itself: it draws
// nothing, counts no rows and is made again onto the page's new view.
TEST(RowList, AListWhoseViewIsGoneIsEmptyUntilMadeAgain) {
  enum class Gone { Unloaded, UnloadedViewKept, Reloaded, PageLeft };
  struct Case {
    const char* what;
    Gone how;
  };
  const Case cases[] = {{"the layout unloaded with its container", Gone::Unloaded},
                        {"the container gone while something holds its view", Gone::UnloadedViewKept},
                        {"the layout loaded anew", Gone::Reloaded},
                        {"the page left", Gone::PageLeft}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    headless::HeadlessHost h;
    h.declareLayout("ListPage.ccbi", {ctl("mSV", host::NodeKind::ScrollView)});
    h.setLayoutSize("ListCell.ccbi", {100, 40});
    int drawn = 0;
    auto counter = [&drawn](const std::string& ev, host::PageContainer&) {
      if (ev == "luaRefreshItemView") ++drawn;
    };
    fl::pages::RowList list;
    std::shared_ptr<host::PageContainer> page = h.createContainer("ListPage.ccbi");
    h.pushPage("MainPage");
    host::PageContainer* shown = h.findPage("MainPage");
    ASSERT_TRUE(shown);
    host::PageContainer& holder = c.how == Gone::PageLeft ? *shown : *page;
    if (c.how == Gone::PageLeft) holder.loadCcbiFile("ListPage.ccbi");
    ASSERT_TRUE(list.make(h, holder, "mSV"));
    list.buildNumbered(h, 3, "ListCell.ccbi", counter);
    ASSERT_EQ(list.rowCount(), 3);
    std::shared_ptr<host::Node> keptView;
    for (const auto& child : page->asNode()->getChildren())
      if (child->name() == "mSV") keptView = child;
    ASSERT_TRUE(keptView);
    if (c.how != Gone::UnloadedViewKept) keptView.reset();
    switch (c.how) {
      case Gone::Unloaded:
      case Gone::UnloadedViewKept: page.reset(); break;
      case Gone::Reloaded: page->loadCcbiFile("ListPage.ccbi"); break;
      case Gone::PageLeft: h.popPage("MainPage"); break;
    }
    EXPECT_FALSE(list.exists());
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.view(), nullptr);
    EXPECT_EQ(list.facade(), nullptr);
    EXPECT_TRUE(list.cells().empty());
    // Building and clearing a gone list reach nothing and draw nothing.
    drawn = 0;
    list.buildNumbered(h, 5, "ListCell.ccbi", counter);
    list.showBottom();
    list.clear();
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(list.rowCount(), 0);
    // Made again on the page's new view, the list works there.
    auto again = c.how == Gone::Reloaded ? page : h.createContainer("ListPage.ccbi");
    ASSERT_TRUE(list.make(h, *again, "mSV"));
    EXPECT_EQ(list.view(), again->getVarScrollView("mSV"));
    list.buildNumbered(h, 2, "ListCell.ccbi", counter);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(drawn, 2);
  }
}

// --- the cell core

// A stand-in host that makes `made` cells and then fails.
struct FailingMaker {
  headless::HeadlessHost& h;
  int made;
  int calls = 0;
  std::shared_ptr<host::PageContainer> operator()() {
    ++calls;
    return calls <= made ? h.createContainer("Cell") : nullptr;
  }
};

TEST(ListRows, CellsAreNumberedFromZeroAndAFailedCellEndsTheMaking) {
  struct Case {
    std::size_t wanted;
    int hostMakes;
    std::size_t cells;
    int calls;  // a failed cell is asked for once, the ones after it never
  };
  const Case cases[] = {{0, 5, 0, 0}, {3, 5, 3, 3}, {5, 2, 2, 3}, {4, 0, 0, 1}};
  for (const Case& c : cases) {
    headless::HeadlessHost h;
    h.setLayoutSize("Cell", {120, 40});
    FailingMaker maker{h, c.hostMakes};
    int handled = 0;
    fl::lists::LiveCells live = fl::lists::makeCells(
        c.wanted, [&maker] { return maker(); }, [&handled](const std::string&, host::PageContainer&) { ++handled; });
    ASSERT_EQ(live.cells.size(), c.cells) << c.wanted << " wanted, " << c.hostMakes << " made";
    EXPECT_EQ(maker.calls, c.calls);
    for (std::size_t k = 0; k < live.cells.size(); ++k) EXPECT_EQ(live.cells[k]->getId(), static_cast<int>(k));
    EXPECT_EQ(live.size, (c.cells ? host::Size{120, 40} : host::Size{}));
  }
}

TEST(ListRows, RowsPastTheLiveCellsGoWithoutOne) {
  headless::HeadlessHost h;
  h.setLayoutSize("Cell", {100, 50});
  auto page = h.createContainer("ListPage");
  auto facade = h.createScrollViewFacade(*page->getVarScrollView("mList"));
  ASSERT_TRUE(facade);
  h.setListCells(2);
  auto noEvents = [](const std::string&, host::PageContainer&) {};
  fl::lists::LiveCells live = fl::lists::makeLiveCells(h, *facade, 5, "Cell", noEvents);
  ASSERT_EQ(live.cells.size(), 2u);
  std::vector<host::CCReViSvItemData> rows;
  for (int i = 1; i <= 5; ++i) rows.push_back({i, i, {0, 50.0f * static_cast<float>(i - 1)}});
  fl::lists::addRows(*facade, rows, live.cells);
  EXPECT_EQ(facade->rowCount(), 5);
  EXPECT_EQ(live.cells[0]->getItemDate()->mID, 1);
  EXPECT_EQ(live.cells[1]->getItemDate()->mID, 2);
  EXPECT_EQ(h.findCell(*page, 3), nullptr);
}

TEST(ListRows, NumberedRowsRunBottomFirst) {
  EXPECT_EQ(fl::lists::numberedRows(3, true), (Rows{{3, 3}, {2, 2}, {1, 1}}));
  EXPECT_EQ(fl::lists::numberedRows(3, false), (Rows{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_TRUE(fl::lists::numberedRows(0, true).empty());
  EXPECT_TRUE(fl::lists::numberedRows(-4, false).empty());
}

// --- rows by id, top-first

class RowListIds : public ::testing::Test {
 protected:
  void SetUp() override {
    h.setLayoutSize("Cell", {100, 50});
    page = h.createContainer("ListPage");
    ASSERT_TRUE(list.make(layer, *page, "mList", 4, 4));
  }
  bool logged(const std::string& line) {
    for (const auto& l : h.recording().logs)
      if (l == line) return true;
    return false;
  }
  // The rows as the list holds them, bottom-first: {mID, m_iIdx, y}.
  std::vector<std::tuple<int, int, float>> rows() const {
    std::vector<std::tuple<int, int, float>> out;
    for (int i = 0; i < list.rowCount(); ++i) {
      const auto* r = list.facade()->row(i);
      out.emplace_back(r->mID, r->m_iIdx, r->m_ptPosition.y);
    }
    return out;
  }
  headless::HeadlessHost h;
  fl::ModuleRegistry registry;
  fl::FeatureLayer layer{h, registry};
  std::shared_ptr<host::PageContainer> page;
  fl::pages::RowList list;
  std::vector<int> drawn;
  host::PageContainer::EventHandler recorder = [this](const std::string& ev, host::PageContainer& cell) {
    if (ev == "luaRefreshItemView") drawn.push_back(cell.getItemDate()->mID);
  };
};

TEST_F(RowListIds, TheFirstIdStandsOnTopAboveTheOffset) {
  struct Case {
    fl::lists::ColumnLayout layout;
    float scaleY;
  };
  const Case cases[] = {{{0, 0}, 1}, {{20, 25}, 1}, {{20, 25}, 2}};
  for (const Case& c : cases) {
    list.clear();
    drawn.clear();
    list.view()->setScaleY(c.scaleY);
    list.buildIds(layer, "test list", {30, 10, 20}, "Cell", recorder, c.layout);
    const float y = c.layout.yOffset;
    EXPECT_EQ(rows(), (std::vector<std::tuple<int, int, float>>{{20, 3, y}, {10, 2, y + 50}, {30, 1, y + 100}}));
    const float height = 150 + c.layout.extraHeight;
    EXPECT_EQ(list.view()->getContentSize(), (host::Size{100, height}));
    EXPECT_EQ(list.view()->getContentOffset(),
              (host::Point{0, list.view()->getViewSize().height - height * c.scaleY}));
    EXPECT_EQ(drawn, (std::vector<int>{30, 10, 20}));  // opened at the top
  }
}

TEST_F(RowListIds, OnlyTheLiveCellsAreMadeAndTheyDrawTheTopRows) {
  h.setListCells(3);
  list.buildIds(layer, "test list", {1, 2, 3, 4, 5, 6, 7}, "Cell", recorder);
  EXPECT_EQ(list.rowCount(), 7);
  EXPECT_EQ(list.cells().size(), 3u);
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
  for (std::size_t k = 0; k < list.cells().size(); ++k) EXPECT_EQ(list.cells()[k]->getId(), static_cast<int>(k));
}

TEST_F(RowListIds, IdsThatDoNotFitARowIdAreLeftOutAndNamed) {
  const std::int64_t tooBig = std::int64_t{1} << 40, tooSmall = -(std::int64_t{1} << 33);
  const std::int64_t justFits = std::numeric_limits<int>::max();
  list.buildIds(layer, "test list", {5, tooBig, justFits, tooSmall, 7}, "Cell", recorder);
  // Left out, the others close up: their places from the top are 1, 2, 3.
  EXPECT_EQ(rows(), (std::vector<std::tuple<int, int, float>>{{7, 3, 0}, {justFits, 2, 50}, {5, 1, 100}}));
  EXPECT_TRUE(logged("test list: id 1099511627776 does not fit a row; left out"));
  EXPECT_TRUE(logged("test list: id -8589934592 does not fit a row; left out"));
}

TEST_F(RowListIds, NoIdsEmptyTheContentToItsExtraHeight) {
  list.buildIds(layer, "test list", {1, 2}, "Cell", recorder);
  list.clear();
  list.buildIds(layer, "test list", {}, "Cell", recorder, {20, 25});
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_EQ(list.view()->getContentSize(), (host::Size{0, 25}));
}

TEST_F(RowListIds, NumberedRowsPutRowOneOnTopAboveWhatTheyLeaveBelow) {
  list.buildNumbered(h, 3, "Cell", recorder, 30);
  EXPECT_EQ(rows(), (std::vector<std::tuple<int, int, float>>{{3, 3, 30}, {2, 2, 80}, {1, 1, 130}}));
  EXPECT_EQ(list.view()->getContentSize(), (host::Size{100, 180}));
  // Built again with no rows, nothing of the first build is left to scroll.
  list.clear();
  list.buildNumbered(h, 0, "Cell", recorder);
  EXPECT_EQ(list.view()->getContentSize(), (host::Size{0, 0}));
  EXPECT_TRUE(list.cells().empty());
}

TEST_F(RowListIds, ALayoutWithoutTheViewIsNamedAndGivesNoList) {
  headless::HeadlessHost strict;
  strict.declareLayout("Bare", {ctl("mTitle", host::NodeKind::Label)});
  fl::FeatureLayer bareLayer{strict, registry};
  auto bare = strict.createContainer("Bare");
  fl::pages::RowList none;
  EXPECT_FALSE(none.make(bareLayer, *bare, "mList"));
  EXPECT_FALSE(none.exists());
  bool seen = false;
  for (const auto& l : strict.recording().logs) seen = seen || l == "Bare: no list mList";
  EXPECT_TRUE(seen);
  none.buildIds(bareLayer, "test list", {1}, "Cell", recorder);  // nothing to build on: no crash
  none.destroy();
}

TEST(RowListShown, RowsOutsideTheListAreNoRow) {
  headless::HeadlessHost h;
  auto page = h.createContainer("ListPage");
  fl::pages::RowList list;
  ASSERT_TRUE(list.make(h, *page, "mList"));
  list.buildNumbered(h, 2, "Cell", [](const std::string&, host::PageContainer&) {});
  ASSERT_EQ(list.cells().size(), 2u);
  for (const auto& cell : list.cells()) {
    const auto id = fl::pages::shownId(*cell);
    ASSERT_TRUE(id == 1 || id == 2);
    EXPECT_EQ(fl::pages::shownRow(*cell, 2), static_cast<int>(*id));
    // A row past the end of a shorter list is no row.
    EXPECT_EQ(fl::pages::shownRow(*cell, 1), *id == 1 ? std::optional<int>(1) : std::nullopt);
  }
  EXPECT_EQ(fl::pages::shownId(*page), std::nullopt);  // a page is no cell
}

// Rows given as a player sees them come out as the same ids reversed did:
// the first on top, its index counted from the bottom.
TEST_F(RowListIds, TopFirstRowsAreTheReversedBuild) {
  list.buildTopFirst(h, {30, 10, 20}, "Cell", recorder);
  const auto topFirst = rows();
  EXPECT_EQ(topFirst, (std::vector<std::tuple<int, int, float>>{{20, 1, 0}, {10, 2, 50}, {30, 3, 100}}));
  list.clear();
  list.build(h, std::vector<int>{20, 10, 30}, "Cell", recorder);
  EXPECT_EQ(rows(), topFirst);
}

}  // namespace

/*
 * Drives the scroll list helpers against the headless host and checks which rows get drawn, where
 * they lie and what is left after teardown. A list goes through a fixed cycle: initScrollView sets
 * the page's list fields, a build call adds the rows and a few live cells, and clearing or
 * deleting undoes that. Cells are fewer than rows and are reused, so drawing is observed through a
 * handler that notes the row on every refresh event. The last tests cover separately named lists,
 * a typed filler that hands out elements, and the attribute and suit display.
 */
#include <gtest/gtest.h>

#include <set>

#include "common_fixture.h"
#include "headless/HeadlessNodes.h"

namespace {

class commonLists : public commontest::LayerTest {
 protected:
  // Every position and content size expected below follows from this cell size of 100 by 50.
  void SetUp() override {
    host.setLayoutSize("Cell", {100, 50});
    page = host.createContainer("ListPage");
  }
  // Looked up anew on each call, because the field is null before initScrollView and again after
  // deleteScrollView.
  host::CCReViScrollViewFacade* facade() { return page->getFacadeField("m_pScrollViewFacade"); }
  host::ScrollView* view() { return page->getVarScrollView("mList"); }
  // The page's cell handler: records which row each live cell draws.
  host::PageContainer::EventHandler recorder() {
    // The handler captures the fixture and writes into its members, so it must not be called after
    // the test has ended.
    return [this](const std::string& ev, host::PageContainer& cell) {
      if (ev != "luaRefreshItemView") return;
      drawn.push_back(cell.getItemDate()->mID);
      cells.insert(&cell);
      ids.insert(cell.getId());
    };
  }
  std::shared_ptr<host::PageContainer> page;
  std::vector<int> drawn;
  // Cells are told apart by address, so a reused cell adds nothing here; the size is the number of
  // distinct cells that have drawn.
  std::set<host::PageContainer*> cells;
  std::set<int> ids;
};

TEST_F(commonLists, FiftyRowsWithSixLiveCellsOpenAtRowOne) {
  common.initScrollView(page.get(), "mList");
  ASSERT_NE(facade(), nullptr);
  common.buildItems(page.get(), 50, "Cell", recorder());

  EXPECT_EQ(host.rowCount(*page), 50);
  // Only six cells exist, and they draw the six rows at the top.
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(cells.size(), 6u);
  // Cell ids count from 0, while the row ids in drawn count from 1.
  EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(host.findCell(*page, 7), nullptr);
  // Row 50 at the bottom, row 1 highest; the spacing is the cell height.
  float highest = -1;
  int highestRow = 0;
  for (int i = 0; i < facade()->rowCount(); ++i) {
    const auto* r = facade()->row(i);
    EXPECT_EQ(r->mID, r->m_iIdx);
    // With y growing upwards, row 1 lies at 50 * 49 = 2450 and row 50 at 0.
    EXPECT_FLOAT_EQ(r->m_ptPosition.y, 50.0f * static_cast<float>(50 - r->mID));
    if (r->m_ptPosition.y > highest) highest = r->m_ptPosition.y, highestRow = r->mID;
  }
  EXPECT_EQ(highestRow, 1);
  EXPECT_EQ(view()->getContentSize(), (host::Size{100, 2500}));
  // The offset is -1900, which moves row 1, spanning 2450 to 2500 in the content, to between 550
  // and 600 in the view. An offset of 0 would show the last rows instead.
  EXPECT_EQ(view()->getContentOffset(), (host::Point{0, 600 - 2500}));

  // Scrolling moves a live cell onto the row, which the cell then draws.
  ASSERT_TRUE(host.refreshRow(*page, 37));
  EXPECT_EQ(drawn.back(), 37);
  EXPECT_EQ(cells.size(), 6u);
}

TEST_F(commonLists, TheLiveCellNumberIsTheHostsAndShortListsMakeOneCellPerRow) {
  // The number of live cells is set before the build that is to use it, here and again before the
  // second build.
  host.setListCells(3);
  common.initScrollView(page.get(), "mList");
  common.buildItems(page.get(), 10, "Cell", recorder());
  EXPECT_EQ(cells.size(), 3u);
  // Clearing keeps the list itself, so the next build needs no second initScrollView.
  common.clearScrollView(page.get());
  drawn.clear();
  cells.clear();
  host.setListCells(6);
  common.buildItems(page.get(), 2, "Cell", recorder());
  EXPECT_EQ(drawn, (std::vector<int>{1, 2}));
  EXPECT_EQ(host.rowCount(*page), 2);
}

TEST_F(commonLists, NothingIsBuiltForNoRowsNoLayoutNoHandlerOrNoList) {
  common.initScrollView(page.get(), "mList");
  // Each call lacks exactly one thing: rows, a layout name or a handler. The row count is checked
  // once after all of them.
  common.buildItems(page.get(), 0, "Cell", recorder());
  common.buildItems(page.get(), 5, "", recorder());
  common.buildItems(page.get(), 5, "Cell", nullptr);
  common.buildScrollViewHorizontalAscend(page.get(), 0, "Cell", recorder());
  EXPECT_EQ(host.rowCount(*page), 0);

  // A layout holding nothing but a label, so that initScrollView finds no list under the given
  // name and sets no fields.
  headless::ControlDecl label;
  label.name = "mTitle";
  label.kind = host::NodeKind::Label;
  host.declareLayout("NoList", {label});
  auto bare = host.createContainer("NoList");
  common.initScrollView(bare.get(), "mList");
  EXPECT_EQ(bare->getFacadeField("m_pScrollViewFacade"), nullptr);
  EXPECT_EQ(bare->getNodeField("mScrollView"), nullptr);
  // Building on a page without a list is refused, not a crash.
  common.buildItems(bare.get(), 5, "Cell", recorder());
  EXPECT_TRUE(logged("buildItems: NoList has no list; call initScrollView first"));
  EXPECT_TRUE(drawn.empty());
}

TEST_F(commonLists, ClearAndDeleteLeaveNoRowsCellsOrFields) {
  common.initScrollView(page.get(), "mList");
  common.buildItems(page.get(), 8, "Cell", recorder());
  // Fetched before the deletion, since the page field no longer leads to the container afterwards,
  // yet its children are still to be checked.
  auto* root = page->getNodeField("mScrollViewRootNode");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root, view()->getContainer());
  // Eight rows but six children: only live cells are nodes in the container.
  EXPECT_EQ(root->getChildren().size(), 6u);
  common.deleteScrollView(page.get());
  EXPECT_TRUE(root->getChildren().empty());
  EXPECT_EQ(host.rowCount(*page), 0);
  EXPECT_EQ(page->getFacadeField("m_pScrollViewFacade"), nullptr);
  EXPECT_EQ(page->getNodeField("mScrollView"), nullptr);
  EXPECT_EQ(page->getNodeField("mScrollViewRootNode"), nullptr);
  common.clearScrollView(page.get());  // nothing left to clear
}

TEST_F(commonLists, HorizontalListsOpenAtTheLeftAndSwallowTouches) {
  common.initScrollView(page.get(), "mList");
  common.buildScrollViewHorizontalAscend(page.get(), 5, "Cell", recorder());
  std::vector<float> xs;
  for (int i = 0; i < facade()->rowCount(); ++i) xs.push_back(facade()->row(i)->m_ptPosition.x);
  // The step of 200 is the cell width of 100 plus a default gap of 100. Gaps lie only between
  // cells, so the content is 5 * 100 + 4 * 100 = 900 wide.
  EXPECT_EQ(xs, (std::vector<float>{0, 200, 400, 600, 800}));
  EXPECT_EQ(view()->getContentSize(), (host::Size{900, 50}));
  EXPECT_EQ(view()->getContentOffset(), (host::Point{0, 0}));
  EXPECT_TRUE(dynamic_cast<headless::HNode*>(view())->swallowsTouches);
  EXPECT_EQ(drawn.front(), 1);

  common.clearScrollView(page.get());
  common.buildScrollViewHorizontalAscend(page.get(), 3, "Cell", recorder(), 10);
  // With a gap of 10 the width is 3 * 100 + 2 * 10 = 320.
  EXPECT_EQ(view()->getContentSize(), (host::Size{320, 50}));
}

TEST_F(commonLists, NamedListFieldsComeAndGo) {
  EXPECT_FALSE(common.createCommonScrollview(nullptr, "mOther"));
  ASSERT_TRUE(common.createCommonScrollview(page.get(), "mOther"));
  auto* other = page->getVarScrollView("mOther");
  EXPECT_EQ(page->getNodeField("mOther"), static_cast<host::Node*>(other));
  EXPECT_EQ(page->getNodeField("mOtherRootNode"), other->getContainer());
  // Gives the deletion something to remove; the container would otherwise be empty before and
  // after.
  other->getContainer()->addChild(host.createNode());
  common.deleteCommonScrollview(page.get(), "mOther");
  EXPECT_TRUE(other->getContainer()->getChildren().empty());
  EXPECT_EQ(page->getNodeField("mOther"), nullptr);
  EXPECT_EQ(page->getNodeField("mOtherRootNode"), nullptr);
}

TEST_F(commonLists, TheFillerHandsEachCellTheElementOfTheRowItShowsNow) {
  std::vector<std::string> elements;
  for (int i = 1; i <= 20; ++i) elements.push_back("e" + std::to_string(i));
  std::vector<std::pair<int, std::string>> handed;
  common.Global_FillScrollViewContent<std::string>(
      elements, *view(), "Cell", [&](const std::string& ev, host::PageContainer& cell, const std::string* e) {
        // The element comes as a pointer and may be null, in which case a marker is recorded
        // instead of dereferencing it.
        if (ev == "luaRefreshItemView") handed.emplace_back(cell.getItemDate()->mID, e ? *e : "(none)");
      });
  // The cells were made for elements 1 to 6; the list opens at its top,
  // where the last elements lie, and each cell is handed the element it shows.
  ASSERT_EQ(handed.size(), 6u);
  // This filler stacks rows the other way round from buildItems: row 20 lies highest, so the six
  // visible rows are 20 down to 15.
  EXPECT_EQ(handed.front(), (std::pair<int, std::string>{20, "e20"}));
  EXPECT_EQ(handed.back(), (std::pair<int, std::string>{15, "e15"}));
  EXPECT_EQ(host.rowCount(*page), 20);
  EXPECT_EQ(view()->getContentSize(), (host::Size{100, 1000}));
  ASSERT_TRUE(host.refreshRow(*page, 3));
  EXPECT_EQ(handed.back(), (std::pair<int, std::string>{3, "e3"}));
}

TEST_F(commonLists, FightAttributeAndSuitDisplay) {
  // The icon is looked up under a setting name that ends in the attribute type, here 3.
  host.setSetting("HandbookBuffType3", "buff3.png");
  auto* icon = page->getVarSprite("mType");
  auto* value = page->getVarLabelBMFont("mValue");
  common.Global_SetFightArrti(page.get(), 3, 25, "mType", "mValue");
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->getTexture(), "buff3.png");
  EXPECT_EQ(value->getString(), "25");
  // Type 0 means there is nothing to show. Both nodes are hidden and the text is left alone, so
  // the label still holds 25 and not 99.
  common.Global_SetFightArrti(page.get(), 0, 99, "mType", "mValue");
  EXPECT_FALSE(icon->isVisible());
  EXPECT_FALSE(value->isVisible());
  EXPECT_EQ(value->getString(), "25");

  // Item 700 is marked active and its value is drawn in white; item 701 below is never marked and
  // is drawn in black.
  host.setSuitEffect(700, true);
  common.Global_RefreshSuitEffect(page.get(), {3, 12, 700}, "mType", "mValue");
  EXPECT_EQ(value->getColor(), (host::Color3B{255, 255, 255}));
  EXPECT_EQ(value->getString(), "12");
  // Through its global name, for an item whose bonus is not active.
  auto suit = std::make_shared<host::Table>();
  suit->fields = {{"type", 3}, {"value", 8}, {"itemID", 701}};
  // The hook takes the page as a pointer wrapped in a host value and the attribute as a table with
  // named fields, where the direct call takes a struct.
  layer.callHook("Global_RefreshSuitEffect", {host::Value(page.get()), host::Value(suit), "mType", "mValue"});
  EXPECT_EQ(value->getColor(), (host::Color3B{0, 0, 0}));
  EXPECT_EQ(value->getString(), "8");
}

}  // namespace

// The headless host's scene: containers kept by the scene, rows of plain
// lists, random draws, input, the stamps of page writes, hostile data and
// what a page that left lets go of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/HeadlessHost.h"
#include "headless/HeadlessNodes.h"
#include "host/IdIndex.h"
#include "host/Motion.h"
#include "recording_runtime.h"

namespace {

using headless::HeadlessHost;
using headless_tests::RecordingRuntime;

TEST(HeadlessScene, AContainerInTheSceneIsKeptByItAndFreedWhenTakenOut) {
  HeadlessHost h;
  auto parent = h.createNode();
  std::weak_ptr<host::PageContainer> watch;
  {
    auto cell = h.createContainer("Row.ccbi");
    cell->getVarLabelBMFont("mText")->setString("kept");
    parent->addChild(cell->asNode());
    watch = cell;
  }
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(watch.lock()->getVarLabelBMFont("mText")->getString(), "kept");
  parent->removeAllChildren();
  EXPECT_TRUE(watch.expired());

  // Moving a cell between parents keeps it; dropping the last parent frees it.
  auto other = h.createNode();
  {
    auto cell = h.createContainer("Row.ccbi");
    parent->addChild(cell->asNode());
    watch = cell;
  }
  other->addChild(watch.lock()->asNode());
  EXPECT_TRUE(parent->getChildren().empty());
  ASSERT_FALSE(watch.expired());
  other.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(HeadlessScene, CellsAPageAddsUnderAPlainScrollViewAreRowsFromTheTop) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  rt.onEvent["P:luaEnter"] = [&](host::PageContainer& c) {
    c.loadCcbiFile("P.ccbi");
    host::Node* inner = c.getVarScrollView("mList")->getContainer();
    for (int i = 3; i >= 1; --i) {
      auto cell = h.createContainer("Row.ccbi");
      cell->getVarLabelBMFont("mText")->setString("row " + std::to_string(i));
      cell->asNode()->setPosition({0, 40.0f * static_cast<float>(3 - i)});
      inner->addChild(cell->asNode());
    }
  };
  h.showPage("P");
  auto* page = h.findPage("P");
  EXPECT_EQ(h.rowCount(*page, "mList"), 3);
  ASSERT_NE(h.findCell(*page, 1, "mList"), nullptr);
  EXPECT_EQ(h.findCell(*page, 1, "mList")->getVarLabelBMFont("mText")->getString(), "row 1");
  EXPECT_EQ(h.findCell(*page, 3)->getVarLabelBMFont("mText")->getString(), "row 3");
  EXPECT_EQ(h.findCell(*page, 4), nullptr);
}

// Cells without a height all stand at one position: they are rows in the
// order the page added them, however many there are.
TEST(HeadlessScene, PlainRowsAtOnePositionKeepTheOrderThePageAddedThem) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  constexpr int kRows = 40;
  rt.onEvent["P:luaEnter"] = [&](host::PageContainer& c) {
    c.loadCcbiFile("P.ccbi");
    host::Node* inner = c.getVarScrollView("mList")->getContainer();
    for (int i = 1; i <= kRows; ++i) {
      auto cell = h.createContainer("Row.ccbi");
      cell->getVarLabelBMFont("mText")->setString("row " + std::to_string(i));
      inner->addChild(cell->asNode());
    }
  };
  h.showPage("P");
  auto* page = h.findPage("P");
  ASSERT_EQ(h.rowCount(*page, "mList"), kRows);
  for (int i = 1; i <= kRows; ++i) {
    ASSERT_NE(h.findCell(*page, i), nullptr) << i;
    EXPECT_EQ(h.findCell(*page, i)->getVarLabelBMFont("mText")->getString(), "row " + std::to_string(i));
  }
}

// Cells of a layout without a declared size have the default cell height,
// so that rows a page stacks by their height are numbered top to bottom
// whichever way the page builds them.
TEST(HeadlessScene, StackedCellsWithoutADeclaredSizeAreRowsFromTheTop) {
  struct Case {
    const char* name;
    bool lastAddedOnTop;  // the help page's way: from the bottom up, the last entry first
  };
  for (const Case& k : {Case{"built from the bottom", true}, Case{"built from the top", false}}) {
    HeadlessHost h;
    RecordingRuntime rt(h);
    rt.onEvent["P:luaEnter"] = [&](host::PageContainer& c) {
      c.loadCcbiFile("P.ccbi");
      host::Node* inner = c.getVarScrollView("mList")->getContainer();
      float y = 0;
      for (int n = 1; n <= 3; ++n) {
        const int entry = k.lastAddedOnTop ? 4 - n : n;
        auto cell = h.createContainer("Row.ccbi");
        cell->getVarLabelBMFont("mText")->setString("entry " + std::to_string(entry));
        const float height = cell->asNode()->getContentSize().height;
        if (!k.lastAddedOnTop) y -= height;
        cell->asNode()->setPosition({0, y});
        if (k.lastAddedOnTop) y += height;
        inner->addChild(cell->asNode());
      }
    };
    h.showPage("P");
    auto* page = h.findPage("P");
    ASSERT_EQ(h.rowCount(*page), 3) << k.name;
    for (int row = 1; row <= 3; ++row)
      EXPECT_EQ(h.findCell(*page, row)->getVarLabelBMFont("mText")->getString(), "entry " + std::to_string(row))
          << k.name;
  }
}

TEST(HeadlessScene, ADeclaredCellSizeWinsAndAPageKeepsItsOwnSize) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  rt.onEvent["P:luaLoad"] = [](host::PageContainer& c) { c.loadCcbiFile("P.ccbi"); };
  h.setLayoutSize("Sized.ccbi", {200, 0});
  EXPECT_EQ(h.createContainer("Row.ccbi")->asNode()->getContentSize(), (host::Size{640, 100}));
  EXPECT_EQ(h.createContainer("Sized")->asNode()->getContentSize(), (host::Size{200, 0}));
  h.showPage("P");
  EXPECT_EQ(h.findPage("P")->asNode()->getContentSize(), (host::Size{0, 0}));
}

TEST(HeadlessRandom, SameSeedSameDrawsWithinBounds) {
  HeadlessHost a, b;
  a.random().seed(654321);
  b.random().seed(654321);
  std::vector<int> first, second;
  for (int i = 0; i < 64; ++i) {
    first.push_back(a.random().uniform(1, 2));
    second.push_back(b.random().uniform(1, 2));
  }
  EXPECT_EQ(first, second);
  for (int v : first) EXPECT_TRUE(v == 1 || v == 2) << v;
  EXPECT_NE(std::count(first.begin(), first.end(), 1), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), 2), 0);
  EXPECT_EQ(a.random().uniform(7, 3), 7);
}

// Queued values come first, clamped, for every user of the one source: the
// fruit services draw from it too.
TEST(HeadlessRandom, QueuedValuesComeFirstForEveryDrawer) {
  HeadlessHost h;
  h.queueRandom(9);
  h.queueRandom(-4);
  h.queueRandom(2);
  EXPECT_EQ(h.random().uniform(0, 5), 5);
  EXPECT_EQ(h.noxpodServices().randomInt(3, 1), 1);
  EXPECT_EQ(h.noxpodServices().randomInt(0, 2), 2);
  const int drawn = h.noxpodServices().randomInt(10, 12);
  EXPECT_TRUE(drawn >= 10 && drawn <= 12) << drawn;
}

TEST(HeadlessInput, TypedTextIsTheInputboxContent) {
  HeadlessHost h;
  auto c = h.createContainer("Cell.ccbi");
  EXPECT_EQ(c->getInputboxContent(), "");
  h.input(*c, "+120");
  EXPECT_EQ(c->getInputboxContent(), "+120");
}

// What the host does itself is no page's write: a layout's declared values,
// a list placing its cells, the player's scroll. A page's writes and the
// steps of the actions it runs are.
TEST(HeadlessWrites, OnlyThePagesWritesAreStamped) {
  HeadlessHost h;
  headless::ControlDecl title;
  title.name = "mTitle";
  title.kind = host::NodeKind::Label;
  title.text = "declared";
  title.position = host::Point{1, 2};
  headless::ControlDecl list;
  list.name = "mList";
  list.kind = host::NodeKind::ScrollView;
  h.declareLayout("Page", {title, list});
  auto page = h.createContainer("Page.ccbi");
  auto stamp = [&](const char* control, headless::Written w) {
    return dynamic_cast<headless::HNode*>(h.findControl(*page, control))->lastWrite(w);
  };
  EXPECT_EQ(stamp("mTitle", headless::Written::Text), 0u);
  EXPECT_EQ(stamp("mTitle", headless::Written::Position), 0u);

  auto facade = h.createScrollViewFacade(*page->getVarScrollView("mList"));
  auto cell = h.createContainer("Cell.ccbi");
  host::CCReViSvItemData row;
  row.mID = 1;
  row.m_ptPosition = {0, 40};
  facade->addItem(row, cell);
  EXPECT_EQ(dynamic_cast<headless::HNode&>(*cell->asNode()).lastWrite(headless::Written::Position), 0u);
  h.playerScroll(*page->getVarScrollView("mList"), {0, 30});
  EXPECT_EQ(stamp("mList", headless::Written::Offset), 0u);

  const std::uint64_t mark = h.writeMark();
  page->getVarLabelBMFont("mTitle")->setString("written");
  EXPECT_GT(stamp("mTitle", headless::Written::Text), mark);
  EXPECT_EQ(stamp("mTitle", headless::Written::Visible), 0u);
  page->getVarLabelBMFont("mTitle")->runAction(host::Action::moveBy(1, {10, 0}));
  const std::uint64_t moved = h.writeMark();
  h.advance(0.5);
  EXPECT_GT(stamp("mTitle", headless::Written::Position), moved);
}

TEST(HeadlessHostileData, EveryReadIsTheSourcesAnswerUntilTheSourceEnds) {
  HeadlessHost h;
  h.setSetting("Speed", "2");
  h.setLanguage("@Gold", "Gold");
  h.setTable("Items.txt", {{"id", "name", "count"}, {"1", "Oar", "4"}});
  h.setHostileData([](const std::string& where) { return where.rfind("table", 0) == 0 ? "1e30" : "-2147483649"; });

  EXPECT_EQ(h.settings().getSetting("Speed"), "-2147483649");
  EXPECT_EQ(h.settings().getSetting("NoSuchKey"), "-2147483649");
  EXPECT_EQ(h.language().getString("@Gold"), "-2147483649");
  EXPECT_TRUE(h.board().hasVarible("Anything"));
  EXPECT_EQ(h.board().getVarible("Anything"), "-2147483649");

  // A table keeps its header, so a column found by name is found, and its
  // rows are hostile, the later ones cut short; one the host lacks is made up.
  const host::TableReader* items = h.tables().getTableReader("Items.txt");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->getData(0, 1), "name");
  EXPECT_EQ(items->getLineCount(), 5);
  EXPECT_EQ(items->getData(1, 2), "1e30");
  EXPECT_LT(items->getColumnCount(4), items->getColumnCount(1));
  EXPECT_NE(h.tables().getTableReader("Missing.txt"), nullptr);
  EXPECT_EQ(h.tables().getTableReader("Items.txt"), items);  // one reader while the source is set

  const std::vector<std::string> reads = h.hostileReads();
  ASSERT_FALSE(reads.empty());
  EXPECT_NE(reads.back().find("table Missing.txt row "), std::string::npos);

  h.setHostileData({});
  EXPECT_EQ(h.settings().getSetting("Speed"), "2");
  EXPECT_EQ(h.language().getString("@Gold"), "Gold");
  EXPECT_FALSE(h.board().hasVarible("Anything"));
  EXPECT_EQ(h.tables().getTableReader("Items.txt")->getData(1, 1), "Oar");
  EXPECT_EQ(h.tables().getTableReader("Missing.txt"), nullptr);
  EXPECT_TRUE(h.hostileReads().empty());
}

// What a page made while it was shown (cells, tap items, touch layers and
// what their handlers hold) goes when the page leaves, not when a later page
// happens to make the next one.
TEST(HeadlessPageStack, APageThatLeftKeepsNothingOfWhatItMade) {
  HeadlessHost host;
  RecordingRuntime runtime(host);
  auto token = std::make_shared<int>(0);
  std::weak_ptr<host::PageContainer> cell;
  std::weak_ptr<host::Node> item;
  runtime.onEvent["Rows:luaLoad"] = [](host::PageContainer& c) { c.loadCcbiFile("Rows.ccbi"); };
  runtime.onEvent["Rows:luaEnter"] = [&](host::PageContainer& c) {
    host::ScrollView* view = c.getVarScrollView("mList");
    ASSERT_NE(view, nullptr);
    auto made = host.createContainer("Cell.ccbi");
    cell = made;
    view->getContainer()->addChild(made->asNode());
    auto tap = host.handBuiltNodes().createTapItem(nullptr, [token](int) {});
    item = tap;
    auto layer =
        host.sceneEffects().createTouchLayer({10, 10}, [token](host::TouchEvent, host::Point) { return true; });
    view->getContainer()->addChild(tap);
    view->getContainer()->addChild(layer);
  };
  host.pushPage("Rows");
  ASSERT_FALSE(cell.expired());
  ASSERT_FALSE(item.expired());
  EXPECT_EQ(token.use_count(), 3);
  host.popPage("Rows");
  EXPECT_TRUE(cell.expired());
  EXPECT_TRUE(item.expired());
  EXPECT_EQ(token.use_count(), 1);
}

// A run that ends while a page's action is under way lets go of what the
// action's callback holds (its own node, a node above it, its cell), and
// plays nothing of it on the way out.
TEST(HeadlessPageStack, ARunEndingWhileAPagesActionRunsLetsGoOfItsNodes) {
  using Start = std::function<std::weak_ptr<void>(HeadlessHost&, host::PageContainer&, int& ran)>;
  const struct {
    const char* what;
    Start start;
  } cases[] = {
      {"a delayed call that holds its node",
       [](HeadlessHost& h, host::PageContainer& page, int& ran) -> std::weak_ptr<void> {
         auto n = h.createNode();
         page.asNode()->addChild(n);
         n->runAction(host::Action::sequence({host::Action::delay(5), host::Action::callFunc([n, &ran] { ++ran; })}));
         return n;
       }},
      {"a delayed call for ever that holds its node",
       [](HeadlessHost& h, host::PageContainer& page, int& ran) -> std::weak_ptr<void> {
         auto n = h.createNode();
         page.asNode()->addChild(n);
         n->runAction(host::Action::repeatForever(
             host::Action::sequence({host::Action::delay(5), host::Action::callFunc([n, &ran] { ++ran; })})));
         return n;
       }},
      {"a move whose end holds the node above it",
       [](HeadlessHost& h, host::PageContainer& page, int& ran) -> std::weak_ptr<void> {
         auto above = h.createNode();
         auto moving = h.createNode();
         above->addChild(moving);
         page.asNode()->addChild(above);
         auto* motion = dynamic_cast<host::EasedMotion*>(moving.get());
         if (motion) motion->runEasedMoveBy(5, {10, 0}, 2, true, [above, &ran] { ++ran; });
         return above;
       }},
      {"a cell whose own delayed call holds it",
       [](HeadlessHost& h, host::PageContainer& page, int& ran) -> std::weak_ptr<void> {
         auto cell = h.createContainer("Cell.ccbi");
         page.asNode()->addChild(cell->asNode());
         cell->asNode()->runAction(
             host::Action::sequence({host::Action::delay(5), host::Action::callFunc([cell, &ran] { ++ran; })}));
         return cell;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::weak_ptr<void> held;
    int ran = 0;
    {
      HeadlessHost h;
      RecordingRuntime rt(h);
      rt.onEvent["Fx:luaEnter"] = [&](host::PageContainer& page) { held = c.start(h, page, ran); };
      h.pushPage("Fx");
      h.advance(1);
      ASSERT_FALSE(held.expired());
    }
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(ran, 0);
  }
}

// A node outlives the container that made it for as long as something holds
// it: when the container's tree goes, the held node is left detached, keeps
// its own state while other containers come and go, and can join a tree
// again.
TEST(HeadlessScene, ANodeHeldPastItsContainerIsDetachedAndKeepsItsState) {
  struct Case {
    const char* what;
    bool inScene;     // the container's root sits under a parent that lets go of it
    bool grandchild;  // the node held is one a page put under a control
    bool reloaded;    // the container loaded another layout after making it
  };
  for (const Case& k : {Case{"a control, its container let go", false, false, false},
                        Case{"a control, its cell taken out of the scene", true, false, false},
                        Case{"a node a page put under a control of a cell", true, true, false},
                        Case{"a control of a layout the cell loaded before", true, false, true}}) {
    SCOPED_TRACE(k.what);
    HeadlessHost h;
    auto parent = h.createNode();
    std::shared_ptr<host::Node> held;
    std::weak_ptr<host::PageContainer> watch;
    {
      auto cell = h.createContainer("Row.ccbi");
      cell->getVarLabelBMFont("mFirst")->setString("first");
      cell->getVarLabelBMFont("mHeldLabelWithALongName")->setString("held text that needs a block of its own");
      cell->getVarLabelBMFont("mLast")->setString("last");
      for (const auto& child : cell->asNode()->getChildren())
        if (child->name() == "mHeldLabelWithALongName") held = child;
      ASSERT_NE(held, nullptr);
      if (k.grandchild) {
        auto mine = h.createNode();
        mine->setTag(7);
        held->addChild(mine);
        held = mine;
      }
      if (k.reloaded) cell->loadCcbiFile("Other.ccbi");
      if (k.inScene) parent->addChild(cell->asNode());
      watch = cell;
    }
    if (k.inScene) {
      ASSERT_FALSE(watch.expired());
      parent->removeAllChildren();
    }
    ASSERT_TRUE(watch.expired());
    EXPECT_EQ(held->getParent(), nullptr);

    // Other containers made and let go after it leave it as it was.
    for (int i = 0; i < 3; ++i) {
      auto other = h.createContainer("Row.ccbi");
      for (const char* name : {"mFirst", "mHeldLabelWithALongName", "mLast", "mMore"})
        other->getVarLabelBMFont(name)->setString(std::string("other ") + name);
      parent->addChild(other->asNode());
    }
    if (k.grandchild) {
      EXPECT_EQ(held->getTag(), 7);
    } else {
      EXPECT_EQ(held->name(), "mHeldLabelWithALongName");
      auto* label = dynamic_cast<host::Label*>(held.get());
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->getString(), "held text that needs a block of its own");
      EXPECT_EQ(h.handBuiltFont(*held), "layout");
    }

    auto again = h.createNode();
    again->addChild(held);
    EXPECT_EQ(held->getParent(), again.get());
    held->setTag(9);
    EXPECT_EQ(again->getChildByTag(9), held.get());
    parent.reset();
    again.reset();
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(held->getTag(), 9);
  }
}

// Controls a container let go of make room for its later ones, never over a
// control still held.
TEST(HeadlessScene, AContainersLaterControlsLeaveOneStillHeldAsItWas) {
  HeadlessHost h;
  auto page = h.createContainer("First.ccbi");
  std::shared_ptr<host::Node> held;
  for (int i = 1; i <= 20; ++i) page->getVarLabelBMFont("mLine" + std::to_string(i))->setString(std::to_string(i));
  for (const auto& child : page->asNode()->getChildren())
    if (child->name() == "mLine7") held = child;
  ASSERT_NE(held, nullptr);
  std::weak_ptr<host::Node> other;
  for (const auto& child : page->asNode()->getChildren())
    if (child->name() == "mLine8") other = child;
  page->asNode()->removeAllChildren();
  page->loadCcbiFile("Second.ccbi");
  EXPECT_TRUE(other.expired());

  for (int i = 1; i <= 20; ++i)
    page->getVarLabelBMFont("mRow" + std::to_string(i))->setString("row " + std::to_string(i));
  for (int i = 1; i <= 20; ++i)
    EXPECT_EQ(page->getVarLabelBMFont("mRow" + std::to_string(i))->getString(), "row " + std::to_string(i)) << i;
  EXPECT_EQ(held->name(), "mLine7");
  EXPECT_EQ(dynamic_cast<host::Label*>(held.get())->getString(), "7");
  EXPECT_EQ(held->getParent(), nullptr);
  EXPECT_EQ(page->asNode()->getChildren().size(), 20u);
}

// The blocks of a container that went serve the next container's nodes:
// a node made there starts as any new node does, nothing of the one before.
TEST(HeadlessScene, ANodeInABlockAContainerLetGoOfStartsAfresh) {
  using headless::NodeStore;
  HeadlessHost h;
  constexpr int kLabels = 40;  // enough for blocks of every size
  {
    auto first = h.createContainer("First.ccbi");
    auto mine = h.createNode();
    for (int i = 0; i < kLabels; ++i) {
      host::Label* label = first->getVarLabelBMFont("mLabel" + std::to_string(i));
      label->setString("a text long enough to need a block of its own " + std::to_string(i));
      label->setVisible(false);
      label->setTag(100 + i);
      label->setScaleX(3);
      label->setFontSize(31);
    }
    first->getVarLabelBMFont("mLabel0")->addChild(mine);
  }
  const std::size_t keptBefore = NodeStore::keptBytes();
  if (NodeStore::sharesBlocks()) {
    EXPECT_GT(keptBefore, 0u);
  }

  auto second = h.createContainer("Second.ccbi");
  for (int i = 0; i < kLabels; ++i) {
    SCOPED_TRACE(i);
    host::Label* label = second->getVarLabelBMFont("mLabel" + std::to_string(i));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getTag(), -1);
    EXPECT_EQ(label->getScaleX(), 1);
    EXPECT_EQ(label->getParent(), second->asNode().get());
    EXPECT_TRUE(label->getChildren().empty());
    EXPECT_EQ(h.handBuiltFont(*label), "layout");
    auto* node = dynamic_cast<headless::HNode*>(label);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->lastWriteOfAny().second, 0u);
    EXPECT_FALSE(node->fontSize().has_value());
  }
  if (NodeStore::sharesBlocks()) {
    EXPECT_LT(NodeStore::keptBytes(), keptBefore);
  }
}

// However many nodes go at once, the blocks kept for later hold no more than
// the cap; the rest go back to the allocator.
TEST(HeadlessScene, TheBlocksKeptForLaterStayWithinTheirCap) {
  using headless::NodeStore;
  HeadlessHost h;
  {
    std::vector<std::shared_ptr<host::PageContainer>> many;
    // Far more node memory than the cap, alive at once.
    for (int c = 0; c < 40; ++c) {
      many.push_back(h.createContainer("Row.ccbi"));
      for (int i = 0; i < 60; ++i) many.back()->getVarLabelBMFont("mLabel" + std::to_string(i))->setString("x");
    }
  }
  EXPECT_LE(NodeStore::keptBytes(), NodeStore::kMostKeptBytes);
  if (NodeStore::sharesBlocks()) {
    EXPECT_GT(NodeStore::keptBytes(), NodeStore::kMostKeptBytes / 2);
  }
  // Another host of the thread takes from the same kept blocks.
  const std::size_t kept = NodeStore::keptBytes();
  {
    HeadlessHost other;
    auto cell = other.createContainer("Row.ccbi");
    for (int i = 0; i < 20; ++i) cell->getVarLabelBMFont("mLabel" + std::to_string(i))->setString("y");
    EXPECT_EQ(cell->getVarLabelBMFont("mLabel3")->getString(), "y");
    if (NodeStore::sharesBlocks()) {
      EXPECT_LT(NodeStore::keptBytes(), kept);
    }
  }
  EXPECT_LE(NodeStore::keptBytes(), NodeStore::kMostKeptBytes);
}

}  // namespace

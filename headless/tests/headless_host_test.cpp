/*
 * Drives a HeadlessHost through its own calls and compares what comes back with written-out
 * expectations: page events, messages, packets, layouts, list cells, text and number helpers, data
 * stores and energy core growth. Tests about pages attach a RecordingRuntime, whose `events` lists
 * what the pages received and whose `onEvent` entries, keyed "page:event", run test code inside
 * such an event, so an entry has to be set before the call that triggers it. The list tests work
 * through TestList, which notes the rows drawn, and check it against a plain search or sort of the
 * same rows. No state passes from one test to another; table-driven tests that need a host make a
 * new one for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Records.h"
#include "headless/HeadlessHost.h"
#include "headless/HeadlessNodes.h"
#include "host/IdIndex.h"
#include "host/Motion.h"
#include "recording_runtime.h"
#include "host/ServerDateManager.h"


namespace {

using headless::HeadlessHost;
using headless_tests::RecordingRuntime;

TEST(HeadlessPageStack, EventsFollowTheContractOrder) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  h.showPage("A");
  h.pushPage("B");
  h.tick();
  h.popPage("B");
  h.showPage("C");
  // A tick runs luaExecute from the main page up to the pushed one, so A comes before B. Replacing
  // the main page finishes the old one first: A exits and unloads before C is even initialised.
  std::vector<std::string> want = {"A:luaInit", "A:luaLoad", "A:luaEnter", "B:luaInit",   "B:luaLoad",
                                   "B:luaEnter", "A:luaExecute", "B:luaExecute", "B:luaExit", "B:luaUnLoad",
                                   "A:luaExit", "A:luaUnLoad", "C:luaInit", "C:luaLoad", "C:luaEnter"};
  EXPECT_EQ(rt.events, want);
  EXPECT_EQ(h.mainPageName(), "C");
  EXPECT_EQ(h.topPageName(), "");
  EXPECT_EQ(rt.ticks, 1);
}

TEST(HeadlessPageStack, NativePagesArePlaceholdersAndPopAllClosesEveryPushedPage) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  h.showPage("NativeLike");
  EXPECT_TRUE(h.isNativePage("NativeLike"));
  h.pushPage("P1");
  h.pushPage("P2");
  EXPECT_EQ(h.topPageName(), "P2");
  host::MsgMainFramePopPage pop;
  // Here the page name is a command: no page is called "popAllPage", yet the one message closes
  // both P1 and P2 and leaves the top page name empty.
  pop.set_pagename("popAllPage");
  h.postMessage(host::GameMessage::make(pop));
  EXPECT_EQ(h.topPageName(), "");
  EXPECT_EQ(h.findPage("P1"), nullptr);
}

TEST(HeadlessMessages, APostedMessageIsHandledAfterThePostingHandlerReturns) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  std::vector<std::string> order;
  h.messageManager().regisiterMessageHandler(host::MSG_TITLESTATUS_CHANGE,
                                             [&](const host::GameMessage&) { order.push_back("delivered"); });
  // The handler posts first and notes its own end second. Delivery inside the send call would put
  // "delivered" first, so the order of these two lines is what the test rests on.
  rt.onEvent["A:onPost"] = [&](host::PageContainer&) {
    h.messageManager().sendMessageForScript(host::GameMessage::make(host::MsgTitleStatusChange{}));
    order.push_back("handler returns");
  };
  h.showPage("A");
  h.press(*h.findPage("A"), "onPost");
  EXPECT_EQ(order, (std::vector<std::string>{"handler returns", "delivered"}));
  ASSERT_EQ(h.recording().posted.size(), 1u);
  EXPECT_EQ(h.recording().posted[0].getTypeId(), host::MSG_TITLESTATUS_CHANGE);
}

TEST(HeadlessMessages, ChangePageMessageRunsThePageStackAndPagesGetTheirRegisteredTypes) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  // The page asks for the message type in its enter event, so showPage must come before the post.
  // It is the one type A registers, which is why the handler below names the record type without
  // looking at the type id.
  rt.onEvent["A:luaEnter"] = [](host::PageContainer& c) { c.registerMessage(host::MSG_MAINFRAME_REFRESH); };
  std::string seen;
  rt.onEvent["A:luaGameMessage"] = [&](host::PageContainer& c) {
    seen = c.getMessage()->getTrueType<host::MsgMainFrameRefreshPage>()->pagename();
  };
  h.showPage("A");
  host::MsgMainFrameRefreshPage refresh;
  refresh.set_pagename("A");
  h.postMessage(host::GameMessage::make(refresh));
  EXPECT_EQ(seen, "A");
  host::MsgMainFrameChangePage change;
  change.set_pagename("B");
  h.postMessage(host::GameMessage::make(change));
  EXPECT_EQ(h.mainPageName(), "B");
  // Host-posted messages are not the feature layer's.
  EXPECT_TRUE(h.recording().posted.empty());
}

TEST(HeadlessPackets, EveryHolderGetsTheArrivalWithOneIdentity) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  std::vector<std::uint64_t> arrivals;
  rt.onEvent["A:luaEnter"] = [](host::PageContainer& c) { c.registerPacket(1002); };
  rt.onEvent["A:luaReceivePacket"] = [&](host::PageContainer& c) {
    EXPECT_EQ(c.getRecPacketOpcode(), 1002);
    // Both deliveries carry the same opcode and the same bytes, so nothing but the arrival number
    // can tell them apart.
    EXPECT_EQ(c.getRecPacketBuffer(), "xy");
    arrivals.push_back(h.packetManager().currentArrival());
  };
  auto permanent = h.newPacketScriptHandler(1002, [&](const std::string& ev, host::PacketScriptHandler& ph) {
    EXPECT_EQ(ev, "luaReceivePacket");
    arrivals.push_back(ph.getRecPacketArrival());
  });
  h.luaPacketHandler().registerPacket(1002);
  h.luaPacketHandler().registerFunctionHandler([&](const std::string&) {
    arrivals.push_back(h.luaPacketHandler().getRecPacketArrival());
  });
  h.showPage("A");
  h.deliverPacket(1002, "xy");
  h.deliverPacket(1002, "xy");
  // Two deliveries to three holders (page, script handler, Lua packet handler) make six entries: 0
  // to 2 belong to the first packet and 3 to 5 to the second. The size is asserted before the
  // entries are indexed.
  ASSERT_EQ(arrivals.size(), 6u);
  EXPECT_EQ(arrivals[0], arrivals[1]);
  EXPECT_EQ(arrivals[1], arrivals[2]);
  EXPECT_NE(arrivals[2], arrivals[3]);
  // Zero means that no packet is being delivered, so a holder has to read the number while it
  // handles the packet.
  EXPECT_EQ(h.packetManager().currentArrival(), 0u);
}

TEST(HeadlessPackets, AReceiverThatLetsGoBeforeItsTurnIsSkipped) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  int pageGot = 0;
  rt.onEvent["A:luaEnter"] = [](host::PageContainer& c) { c.registerPacket(7); };
  rt.onEvent["A:luaReceivePacket"] = [&](host::PageContainer&) { ++pageGot; };
  auto first = h.newPacketScriptHandler(7, [&](const std::string&, host::PacketScriptHandler&) {});
  h.showPage("A");
  // The page leaves while an earlier receiver handles the packet.
  h.luaPacketHandler().registerPacket(8);
  h.deliverPacket(7, "");
  EXPECT_EQ(pageGot, 1);
  // Showing B replaces A, and A's registration for 7 goes with it, so the second delivery leaves
  // the count at 1.
  h.showPage("B");
  h.deliverPacket(7, "");
  EXPECT_EQ(pageGot, 1);
}

TEST(HeadlessLayouts, StrictLayoutsHaveOnlyTheirControlsPermissiveOnesAnything) {
  HeadlessHost h;
  headless::ControlDecl title;
  title.name = "mTitle";
  title.kind = host::NodeKind::Label;
  title.text = "hello";
  // Declaring a layout is what makes it strict: "Loose.ccbi" is never declared, so it makes a
  // control of whatever kind is asked for. In the strict one a name is served only as a kind that
  // fits, so mTitle is found as a label and as a plain node, but not as a sprite.
  h.declareLayout("Strict.ccbi", {title});
  auto strict = h.createContainer("Strict.ccbi");
  ASSERT_NE(strict->getVarLabelBMFont("mTitle"), nullptr);
  EXPECT_EQ(strict->getVarLabelBMFont("mTitle")->getString(), "hello");
  EXPECT_NE(strict->getVarNode("mTitle"), nullptr);
  EXPECT_EQ(strict->getVarSprite("mTitle"), nullptr);
  EXPECT_EQ(strict->getVarSprite("mIcon"), nullptr);
  auto loose = h.createContainer("Loose.ccbi");
  ASSERT_NE(loose->getVarSprite("mIcon"), nullptr);
  loose->getVarSprite("mIcon")->setTexture("a.png");
  // The name is looked up afresh here; finding the texture shows that the second request returns
  // the control made by the first and not a new one.
  EXPECT_EQ(loose->getVarSprite("mIcon")->getTexture(), "a.png");
  EXPECT_NE(h.dump(*loose).find("sprite mIcon image=\"a.png\""), std::string::npos);
}

TEST(HeadlessLayouts, ControlsKeepTheOrderTheyCameInAndAreFoundAmongMany) {
  HeadlessHost h;
  auto loose = h.createContainer("Many.ccbi");
  // More controls than the index first has room for, asked for out of name order.
  std::vector<std::string> names;
  // 37 and 150 share no factor, so the products run through all 150 numbers once each, in the
  // order 0, 37, 74, 111, 148, 35 and so on. Names therefore do not repeat, and their order of
  // arrival differs from their sorted order.
  for (int i = 0; i < 150; ++i) names.push_back("mLabel" + std::to_string((i * 37) % 150));
  std::vector<host::Label*> made;
  for (const auto& name : names) {
    made.push_back(loose->getVarLabelBMFont(name));
    made.back()->setString("text of " + name);
  }
  // The pointers were taken while controls were still being added, so this also checks that growth
  // neither moves nor replaces a control already handed out.
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(loose->getVarLabelBMFont(names[i]), made[i]) << names[i];
  const std::string dump = h.dump(*loose);
  std::size_t at = 0;
  for (const auto& name : names) {
    // Each search starts where the previous name was found, so a control dumped earlier than its
    // turn is missed and the assertion fails. The space after the name keeps "mLabel3" from
    // matching "mLabel37".
    const std::size_t found = dump.find("label " + name + " text=\"text of " + name + "\"", at);
    ASSERT_NE(found, std::string::npos) << name << " is not where it came";
    at = found;
  }
  // A layout that declares a name twice serves the later control.
  headless::ControlDecl first, other, again;
  first.name = again.name = "mTitle";
  other.name = "mOther";
  first.kind = other.kind = again.kind = host::NodeKind::Label;
  first.text = "first";
  again.text = "again";
  h.declareLayout("Twice.ccbi", {first, other, again});
  auto strict = h.createContainer("Twice.ccbi");
  ASSERT_NE(strict->getVarLabelBMFont("mTitle"), nullptr);
  EXPECT_EQ(strict->getVarLabelBMFont("mTitle")->getString(), "again");
  EXPECT_NE(strict->getVarLabelBMFont("mOther"), nullptr);
  EXPECT_EQ(strict->getVarLabelBMFont("mNone"), nullptr);
}

TEST(HeadlessLists, LiveCellsAreBoundedAndRecycledOntoTheRowAsked) {
  HeadlessHost h;
  h.setListCells(3);
  RecordingRuntime rt(h);
  std::vector<int> refreshed;
  std::vector<std::shared_ptr<host::PageContainer>> keep;
  std::shared_ptr<host::CCReViScrollViewFacade> facade;
  rt.onEvent["L:luaEnter"] = [&](host::PageContainer& c) {
    c.loadCcbiFile("L.ccbi");
    facade = h.createScrollViewFacade(*c.getVarScrollView("mContent"));
    int n = facade->getMaxDynamicControledItemViewsNum();
    // Rows are added from the bottom up: id 10 at height 0, id 1 at height 450. The three cells
    // thus come in with rows 10, 9 and 8, and must be moved to rows 1, 2 and 3 when the list
    // opens.
    for (int i = 10, k = 0; i >= 1; --i, ++k) {
      host::CCReViSvItemData row{i, i, {0, 50.0f * static_cast<float>(k)}};
      if (k < n) {
        auto cell = h.createContainer("Cell.ccbi");
        cell->registerFunctionHandler([&](const std::string& ev, host::PageContainer& cc) {
          if (ev == "luaRefreshItemView") refreshed.push_back(cc.getItemDate()->mID);
        });
        facade->addItem(row, cell);
      } else {
        facade->addItem(row);
      }
    }
    // The position is the zero-based index of the last row added, 9 for ten rows, and is set once
    // all of them are in.
    facade->setDynamicItemsStartPosition(9);
  };
  h.showPage("L");
  auto* page = h.findPage("L");
  // The list opens at its top: rows 1 to 3.
  EXPECT_EQ(refreshed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(h.rowCount(*page), 10);
  EXPECT_EQ(h.findCell(*page, 7), nullptr);
  // Row 7 has no cell until it is asked for; the refresh brings one of the three live cells to it
  // and draws it. An id without a row, such as 11, gives false.
  EXPECT_TRUE(h.refreshRow(*page, 7));
  ASSERT_NE(h.findCell(*page, 7), nullptr);
  EXPECT_EQ(h.findCell(*page, 7)->getItemDate()->mID, 7);
  EXPECT_EQ(refreshed.back(), 7);
  EXPECT_FALSE(h.refreshRow(*page, 11));
}

// A list over a container's scroll view, its first rows with live cells that
// note the place (m_iIdx) of each row they draw.
struct TestList {
  // The number of live cells is set before the facade is made, because add() reads the limit back
  // from the facade. The host is held by reference and must outlive the list.
  explicit TestList(HeadlessHost& host, int live) : h(host) {
    h.setListCells(live);
    page = h.createContainer("ListPage");
    facade = h.createScrollViewFacade(*page->getVarScrollView("mList"));
  }
  // Rows get a cell of their own until the limit is reached; later rows are added as data alone.
  // With a limit of 2 and five rows, places 1 and 2 bring cells and 3 to 5 do not. The cell
  // handlers capture `this`, so a TestList must stay where it was built while its cells live.
  void add(const host::CCReViSvItemData& row) {
    if (static_cast<int>(cells.size()) < facade->getMaxDynamicControledItemViewsNum()) {
      cells.push_back(h.createContainer("Cell"));
      cells.back()->registerFunctionHandler([this](const std::string& ev, host::PageContainer& c) {
        if (ev == "luaRefreshItemView") drawn.push_back(c.getItemDate()->m_iIdx);
      });
      facade->addItem(row, cells.back());
    } else {
      facade->addItem(row);
    }
  }
  HeadlessHost& h;
  std::shared_ptr<host::PageContainer> page;
  std::shared_ptr<host::CCReViScrollViewFacade> facade;
  // Its size decides whether add() makes another cell, so it has to be emptied together with the
  // facade's items; otherwise the rows of a refilled list would come without cells.
  std::vector<std::shared_ptr<host::PageContainer>> cells;
  std::vector<int> drawn;  // the places of the rows drawn, in order
};

struct RowIdCase {
  const char* what;
  std::vector<int> ids;   // in the order the rows are added
  std::vector<int> more;  // added once every id has been asked for
};

// Asking for an id must reach the first row that has it, whether the ids run evenly, break off,
// repeat or lie at the ends of int. With ids 4, 4, 2, 4, id 4 means place 1 and id 2 place 3;
// adding another 2 at place 5 does not change that.
TEST(HeadlessLists, AScrollFindsTheFirstRowOfItsIdHoweverTheIdsRun) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const RowIdCase cases[] = {
      {"ids 1 up", {1, 2, 3, 4, 5, 6, 7, 8}, {9, 10}},
      {"ids down to 1", {8, 7, 6, 5, 4, 3, 2, 1}, {0, -1}},
      {"a run that breaks", {1, 2, 3, 7, 5}, {4}},
      {"a run that breaks late", {10, 11, 12, 13, 15}, {14}},
      {"ids given twice", {4, 4, 2, 4}, {2}},
      {"one row", {42}, {43}},
      {"ids at the ends of their range", {kMax, kMax - 1, kMax - 2}, {kMin}},
      {"ids far apart", {kMin, kMax, 0}, {kMin}},
      {"a run that the rows added later break", {5, 6, 7}, {9, 8}},
  };
  for (const RowIdCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessHost h;
    TestList list(h, 2);
    std::vector<int> added;
    // The place of the first row of that id, as a reading of the whole list finds it.
    auto firstPlace = [&added](int id) -> std::optional<int> {
      auto it = std::find(added.begin(), added.end(), id);
      if (it == added.end()) return std::nullopt;
      return static_cast<int>(it - added.begin()) + 1;
    };
    auto addAll = [&](const std::vector<int>& ids) {
      for (int id : ids) {
        // The id is noted before the row is built, so the size just after it is the row's place
        // counted from 1, the same number firstPlace works out.
        added.push_back(id);
        list.add({id, static_cast<int>(added.size()), {0, -50.0f * static_cast<float>(added.size())}});
      }
    };
    auto askEach = [&](const std::vector<int>& ids) {
      // Besides the ids themselves, their neighbours on both sides are asked for, which covers ids
      // just outside a run and in its gaps. The bounds checks keep the step of one from
      // overflowing at either end of int.
      std::vector<int> asked = ids;
      for (int id : ids) {
        if (id > kMin) asked.push_back(id - 1);
        if (id < kMax) asked.push_back(id + 1);
      }
      for (int id : asked) {
        SCOPED_TRACE("id " + std::to_string(id));
        const std::optional<int> place = firstPlace(id);
        // Inside a lambda a failed ASSERT returns from the lambda only, so the test carries on
        // with its next step. Such a lambda has to return void.
        ASSERT_EQ(h.refreshRow(*list.page, id), place.has_value());
        if (!place) continue;
        host::PageContainer* cell = h.findCell(*list.page, id);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getItemDate()->m_iIdx, *place);
        // A row that already has a cell must be drawn again when asked for, since the last draw
        // noted has to be this one.
        EXPECT_EQ(list.drawn.back(), *place);
      }
    };
    addAll(c.ids);
    askEach(c.ids);
    addAll(c.more);
    askEach(added);
    // A cleared list starts again: its old ids are gone, its new ones found.
    list.facade->clearAllItems();
    list.cells.clear();
    added.clear();
    addAll(c.more);
    askEach(c.ids);
    askEach(c.more);
  }
}

struct OpeningCase {
  const char* what;
  std::vector<host::CCReViSvItemData> rows;  // m_iIdx is filled in as the place
};

TEST(HeadlessLists, AListOpensOnTheRowsInViewWhicheverWayItsRowsCame) {
  // Both directions give the same picture, id 1 on top at height 550 and id 12 at 0, but add the
  // rows in opposite order. The rows in view are therefore places 12, 11, 10 when built upward and
  // 1, 2, 3 when given top first.
  auto column = [](int n, bool topFirst) {
    std::vector<host::CCReViSvItemData> rows;
    for (int k = 0; k < n; ++k) {
      const int id = topFirst ? k + 1 : n - k;
      const float y = topFirst ? 50.0f * static_cast<float>(n - 1 - k) : 50.0f * static_cast<float>(k);
      rows.push_back({id, 0, {0, y}});
    }
    return rows;
  };
  const OpeningCase cases[] = {
      {"a column built upward", column(12, false)},
      {"a column given top first", column(12, true)},
      {"rows of no size in id order", {{1, 0, {0, 0}}, {2, 0, {0, 0}}, {3, 0, {0, 0}}, {4, 0, {0, 0}}}},
      {"rows of no size, ids shuffled", {{3, 0, {0, 0}}, {1, 0, {0, 0}}, {4, 0, {0, 0}}, {2, 0, {0, 0}}}},
      {"rows of no size, one id", {{7, 0, {0, 0}}, {7, 0, {0, 0}}, {7, 0, {0, 0}}, {7, 0, {0, 0}}}},
      {"a strip left to right", {{1, 0, {0, 0}}, {2, 0, {90, 0}}, {3, 0, {180, 0}}, {4, 0, {270, 0}}}},
      {"a strip right to left", {{4, 0, {270, 0}}, {3, 0, {180, 0}}, {2, 0, {90, 0}}, {1, 0, {0, 0}}}},
      {"a grid added from its last cell",
       {{6, 0, {90, 0}}, {5, 0, {0, 0}}, {4, 0, {90, 50}}, {3, 0, {0, 50}}, {2, 0, {90, 100}}, {1, 0, {0, 100}}}},
      {"rows out of order",
       {{1, 0, {0, 100}}, {2, 0, {0, 300}}, {3, 0, {0, 0}}, {4, 0, {0, 200}}, {5, 0, {0, 400}}, {6, 0, {0, 50}}}},
      {"in order, then one row out of it",
       {{1, 0, {0, 400}}, {2, 0, {0, 300}}, {3, 0, {0, 200}}, {4, 0, {0, 100}}, {5, 0, {0, 500}}}},
      {"fewer rows than live cells", {{2, 0, {0, 0}}, {1, 0, {0, 50}}}},
  };
  constexpr int kLive = 3;
  for (const OpeningCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessHost h;
    TestList list(h, kLive);
    std::vector<host::CCReViSvItemData> rows = c.rows;
    // Places are filled in before the rows are added, because the cells report them when drawn,
    // and before the sort below, after which nothing else tells where a row came in.
    for (std::size_t k = 0; k < rows.size(); ++k) rows[k].m_iIdx = static_cast<int>(k) + 1;
    for (const auto& row : rows) list.add(row);
    list.facade->setDynamicItemsStartPosition(static_cast<int>(rows.size()) - 1);
    // As a player sees them: top row first, then left to right, then by id;
    // the earlier row first where all of that is alike.
    std::stable_sort(rows.begin(), rows.end(), [](const host::CCReViSvItemData& a, const host::CCReViSvItemData& b) {
      // For the grid this order begins with ids 1, 2 and 3, which came in at places 6, 5 and 4.
      // Four rows alike in position and id stay at 1, 2, 3, which only a stable sort promises.
      if (a.m_ptPosition.y != b.m_ptPosition.y) return a.m_ptPosition.y > b.m_ptPosition.y;
      if (a.m_ptPosition.x != b.m_ptPosition.x) return a.m_ptPosition.x < b.m_ptPosition.x;
      return a.mID < b.mID;
    });
    std::vector<int> inView;
    for (std::size_t k = 0; k < rows.size() && k < kLive; ++k) inView.push_back(rows[k].m_iIdx);
    // The whole record is compared, so a row drawn while the list was still being filled, or drawn
    // twice, fails as well. With two rows and three live cells, just two draws are expected.
    EXPECT_EQ(list.drawn, inView);
  }
}


struct TextCase {
  std::string text;
  int width;
  std::string wrapped;
};

// Width counts characters, not bytes: the third case has three characters of three UTF-8 bytes
// each and breaks after the sixth byte. A break already in the text restarts the count, so "abc",
// break, "de" at width 2 becomes "ab", "c", "de".
TEST(HeadlessConventions, TextWrapCountsCodePointsAndKeepsBreaks) {
  HeadlessHost h;
  const TextCase cases[] = {
      {"abcdef", 2, "ab\ncd\nef"},
      {"abc\nde", 2, "ab\nc\nde"},
      {"\xe4\xbd\xa0\xe5\xa5\xbd\xe5\x90\x97", 2, "\xe4\xbd\xa0\xe5\xa5\xbd\n\xe5\x90\x97"},
      {"ab", 5, "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(h.maths().stringAutoReturnForLua(c.text, c.width, 0), c.wrapped) << c.text;
  EXPECT_EQ(h.maths().calculateStringCharacters("a\xe4\xbd\xa0"), 2);
  EXPECT_EQ(h.maths().getStringSubCharacters("a\xe4\xbd\xa0z", 1, 1), "\xe4\xbd\xa0");
  // One day and 3661 seconds after the epoch is 01:01:01 on 2 January, with no local time offset
  // added. The duration below does not roll over into days: 90061 seconds is 25 hours, 1 minute
  // and 1 second.
  EXPECT_EQ(h.maths().formatTimeToDate(86400 + 3661), "1970-01-02 01:01:01");
  EXPECT_EQ(h.maths().formatSecondsToTime(90061), "25:01:01");
}

TEST(HeadlessConventions, ColoursMainTypesAndSilver) {
  HeadlessHost h;
  EXPECT_EQ(h.strings().parseColor3B("1,2,3"), (host::Color3B{1, 2, 3}));
  // Too few parts or a part above 255 gives the default colour as a whole; the parts that could be
  // read are not kept.
  EXPECT_EQ(h.strings().parseColor3B("1,2"), host::Color3B{});
  EXPECT_EQ(h.strings().parseColor3B("300,2,3"), host::Color3B{});
  // 32001 is reduced to its thousands, 32, while 10000 and 60 come back unchanged.
  EXPECT_EQ(h.resources().getResMainType(32001), 32);
  EXPECT_EQ(h.resources().getResMainType(10000), 10000);
  EXPECT_EQ(h.resources().getResMainType(60), 60);
  // The amount has 24 digits, beyond any 64-bit integer. The run of nines is shorter and so the
  // smaller number, though compared as plain text it would rank higher. Text that is no number
  // counts as not covered.
  h.scriptMath().modifySilverCoins("123456789012345678901234");
  EXPECT_TRUE(h.scriptMath().compaerSilverCoinsOrEquals("123456789012345678901234"));
  EXPECT_TRUE(h.scriptMath().compaerSilverCoinsOrEquals("99999999999999999999999"));
  EXPECT_FALSE(h.scriptMath().compaerSilverCoinsOrEquals("123456789012345678901235"));
  EXPECT_FALSE(h.scriptMath().compaerSilverCoinsOrEquals("not a number at all"));
}

TEST(HeadlessData, StoresKeepHostOrderAndToolsAreFoundByItemIdOnceKeyed) {
  HeadlessHost h;
  auto& sd = h.serverData();
  sd.getAndCreatSoulInfo(30)->set_itemid(1);
  sd.getAndCreatSoulInfo(12)->set_itemid(2);
  // Index order is the order of creation, so id 30 stays ahead of 12; an index past the end gives
  // null.
  EXPECT_EQ(sd.getUserSoulInfoByIndex(0)->id(), 30);
  EXPECT_EQ(sd.getUserSoulInfoByIndex(2), nullptr);
  auto* t = sd.getAndCreatToolInfo(5);
  t->set_itemid(9001);
  // Setting the item id does not make the tool findable by it; the key map has to be told
  // afterwards. Deleting the tool by its own id, 5, also drops the key 9001.
  EXPECT_EQ(sd.getUserToolInfoByItemId(9001), nullptr);
  sd.creatUserToolKeyMapByToolItem(*t);
  EXPECT_EQ(sd.getUserToolInfoByItemId(9001), t);
  EXPECT_NE(h.dataRecord("Tool", 5, false), nullptr);
  EXPECT_TRUE(h.deleteData("Tool", 5));
  EXPECT_EQ(sd.getUserToolInfoByItemId(9001), nullptr);
  EXPECT_EQ(h.dataRecord("NoSuchKind", 1, true), nullptr);
}

// Records come from shared blocks and removed ones are reused: none of that
// may show as a moved record, a lost order or a reused record's old content.
TEST(HeadlessData, StoreRecordsStayPutAndAReusedPlaceStartsEmpty) {
  host::RecordStore<host::ToolInfo> store;
  store.reserve(3);
  std::vector<host::ToolInfo*> first;
  for (std::int64_t id = 1; id <= 40; ++id) {  // past the reserved room: more blocks
    first.push_back(store.getAndCreate(id));
    first.back()->set_count(id * 10);
  }
  for (std::int64_t id = 1; id <= 40; ++id) {
    EXPECT_EQ(store.byId(id), first[static_cast<std::size_t>(id - 1)]);
    EXPECT_EQ(store.byId(id)->count(), id * 10);
  }
  EXPECT_TRUE(store.remove(2));
  EXPECT_FALSE(store.remove(2));
  // Taken right after a removal, so it may get the freed place. It must still start without a
  // count and go to the end of the order, at index 39, while id 3 moves up to index 1. The total
  // is 40 again: 40 less one plus one.
  host::ToolInfo* again = store.getAndCreate(99);
  EXPECT_EQ(again->id(), 99);
  EXPECT_FALSE(again->has_count());
  EXPECT_EQ(store.count(), 40);
  EXPECT_EQ(store.byIndex(0)->id(), 1);
  EXPECT_EQ(store.byIndex(1)->id(), 3);
  EXPECT_EQ(store.byIndex(39), again);
  // This removes by the record's address, which works because records do not move. The pointer
  // must not be read after this.
  EXPECT_TRUE(store.removeRecord(first[0]));
  EXPECT_EQ(store.byId(1), nullptr);
  EXPECT_EQ(store.byIndex(0)->id(), 3);
  store.clear();
  EXPECT_EQ(store.count(), 0);
  EXPECT_EQ(store.getAndCreate(7)->id(), 7);
}

// The flat id index against a plain map, on id patterns that share their low
// bits or sit at the ends of the range, with removals that must close up
// probe runs (a lost entry or a stale one shows as a mismatch).
TEST(HeadlessData, IdIndexAgreesWithAMapThroughInsertsAndRemovals) {
  const std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Pattern {
    const char* name;
    std::int64_t (*id)(std::int64_t i);
  };
  const Pattern patterns[] = {
      {"sequential", [](std::int64_t i) { return i; }},
      {"multiples of 4096", [](std::int64_t i) { return i * 4096; }},
      {"negative", [](std::int64_t i) { return -i; }},
      {"range ends", [](std::int64_t i) { return i % 2 ? std::numeric_limits<std::int64_t>::min() + i
                                                        : std::numeric_limits<std::int64_t>::max() - i; }},
  };
  for (const Pattern& p : patterns) {
    SCOPED_TRACE(p.name);
    host::IdIndex<int> index;
    std::map<std::int64_t, int> reference;
    std::uint64_t state = 12345;
    // A linear congruential generator with a fixed seed, so each run repeats the same steps. The
    // shift keeps the upper 31 bits, as the low bits of such a generator repeat after short
    // periods; the unsigned product may wrap.
    auto roll = [&state] { return (state = state * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
    for (int step = 0; step < 20000; ++step) {
      // Only 600 ids for 20000 steps, so the same ids are inserted, refused, erased and inserted
      // again many times. About one step in three erases.
      const std::int64_t id = p.id(static_cast<std::int64_t>(roll() % 600));
      if (roll() % 3 == 0) {
        EXPECT_EQ(index.erase(id), reference.erase(id) == 1);
      } else {
        const int value = static_cast<int>(roll() % 1000);
        // Like emplace, an insert of an id already present must return false and keep the old
        // value; an overwrite would show in the value check below.
        EXPECT_EQ(index.insert(id, value), reference.emplace(id, value).second);
      }
    }
    ASSERT_EQ(index.size(), reference.size());
    for (std::int64_t i = 0; i < 600; ++i) {
      const std::int64_t id = p.id(i);
      const int* found = index.find(id);
      auto it = reference.find(id);
      ASSERT_EQ(found != nullptr, it != reference.end()) << id;
      if (found) {
        EXPECT_EQ(*found, it->second) << id;
      }
    }
    std::size_t visited = 0;
    index.forEach([&](std::int64_t id, int value) {
      ++visited;
      // at() throws for an id the map lacks. Together with the count of visits this catches
      // entries that are left out, stale or visited twice.
      EXPECT_EQ(reference.at(id), value);
    });
    EXPECT_EQ(visited, reference.size());
  }
  host::IdIndex<int> ends;
  EXPECT_TRUE(ends.insert(kMin, 1));
  EXPECT_TRUE(ends.insert(kMax, 2));
  EXPECT_TRUE(ends.insert(0, 3));
  EXPECT_EQ(*ends.find(kMin), 1);
  EXPECT_EQ(*ends.find(kMax), 2);
  ends.clear();
  EXPECT_EQ(ends.find(0), nullptr);
  EXPECT_FALSE(ends.erase(0));
  // A cleared index fills again from nothing, past several growths, as does
  // one that was given room first.
  host::IdIndex<int> reserved;
  reserved.reserve(100);
  for (host::IdIndex<int>* index : {&ends, &reserved}) {
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(index->insert(i * 7, i));
    // Id 7 was stored with value 1 by the loop above. The refused insert must not turn that into
    // 0, which the next loop checks.
    EXPECT_FALSE(index->insert(7, 0));
    ASSERT_EQ(index->size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
      const int* found = index->find(i * 7);
      ASSERT_NE(found, nullptr) << i;
      EXPECT_EQ(*found, i);
    }
    EXPECT_EQ(index->find(1), nullptr);
  }
}


TEST(HeadlessMessages, ARemovedListenerGetsNothingEvenMidDelivery) {
  HeadlessHost h;
  auto& bus = h.messageManager();
  std::vector<std::string> got;
  std::shared_ptr<host::MessageScriptHandler> second;
  // `second` is captured by reference because it is assigned only afterwards, and the first
  // listener must be registered first to have its turn first. The test keeps `second` alive
  // throughout, so its silence comes from the removal and not from the object being gone.
  auto first = std::make_shared<host::MessageScriptHandler>([&](const std::string& ev, const host::GameMessage&) {
    got.push_back("first " + ev);
    // The first listener drops the second before its turn.
    bus.removeMessageHandler(host::MSG_TITLESTATUS_CHANGE, second.get());
  });
  second = std::make_shared<host::MessageScriptHandler>(
      [&](const std::string&, const host::GameMessage&) { got.push_back("second"); });
  bus.regisiterMessageHandler(host::MSG_TITLESTATUS_CHANGE, first);
  bus.regisiterMessageHandler(host::MSG_TITLESTATUS_CHANGE, second);
  h.postMessage(host::GameMessage::make(host::MsgTitleStatusChange{}));
  EXPECT_EQ(got, (std::vector<std::string>{"first luaGameMessage"}));
  bus.removeMessageHandler(host::MSG_TITLESTATUS_CHANGE, first.get());
  h.postMessage(host::GameMessage::make(host::MsgTitleStatusChange{}));
  EXPECT_EQ(got.size(), 1u);
}


TEST(HeadlessPageStack, ShowingThePageAlreadyShownDoesNotEnterItAgain) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  h.showPage("A");
  h.pushPage("B");
  // Clears the events of the setup so that only those of the repeated showPage remain. That call
  // leaves B pushed, which is why the message below still has a page to close.
  rt.events.clear();
  h.showPage("A");
  EXPECT_TRUE(rt.events.empty());
  EXPECT_EQ(h.mainPageName(), "A");
  // A change message with pop-all still closes the pushed pages.
  host::MsgMainFrameChangePage change;
  change.set_pagename("A");
  change.set_needpopallpage(true);
  h.postMessage(host::GameMessage::make(change));
  std::vector<std::string> want = {"B:luaExit", "B:luaUnLoad"};
  EXPECT_EQ(rt.events, want);
  // Showing C takes A off, so A is no longer the page already shown and is entered again.
  h.showPage("C");
  h.showPage("A");
  EXPECT_EQ(rt.events.back(), "A:luaEnter");
}

// A core table's growth past the 64-bit range, or no number, holds the
// value at the range's end (the base alone for no number) instead of
// wrapping through the cast.
TEST(HeadlessEnergyCores, AFightValueGrowingPastTheRangeHoldsAtItsEnd) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::int64_t base;
    double growth;
    int level;
    // Expected is the base plus the growth times (level - 1): 10 + 2.5 * 2 = 15. The growth is
    // held to the range before the base is added, so a huge negative one ends at kMin + 10, not
    // kMin. Infinity at level 1 is multiplied by zero, which is no number, and leaves the base.
    // The lowest int as level adds nothing.
    std::int64_t want;
  } cases[] = {
      {10, 2.5, 3, 15},  // as ever: the growth of the levels past the first, rounded down
      {10, 2.5, 1, 10},
      {10, 9223372036854775808.0, 2, kMax},
      {10, 9223372036854775808.0, 1, 10},
      {10, -4 * 9223372036854775808.0, 3, kMin + 10},
      {10, 1e300, 5, kMax},
      {10, inf, 3, kMax},
      {10, inf, 1, 10},
      {10, std::numeric_limits<double>::quiet_NaN(), 3, 10},
      {kMax, 1, 2, kMax},
      {10, 1, std::numeric_limits<int>::min(), 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.growth) + " at level " + std::to_string(c.level));
    // The values are appended to the table row, so each case needs a new host; in a reused one,
    // index 0 would still give the first case's numbers.
    HeadlessHost h;
    host::TableItem& row = h.tableItem("EnergyCoreTableManager", 7);
    row.add_coreattrvalues(c.base);
    row.add_coreattrgrowths(c.growth);
    EXPECT_EQ(h.energyCoreServices().getFightAttrValueByIndex(7, c.level, 0), c.want);
  }
}

}  // namespace

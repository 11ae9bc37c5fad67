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
#include "headless/Nodes.h"
#include "host/IdIndex.h"
#include "host/Motion.h"

namespace {

using headless::HeadlessHost;

// A runtime whose pages record every event they get; a page named in
// `native` has no creation hook.
class RecordingRuntime : public host::ScriptRuntime {
 public:
  explicit RecordingRuntime(HeadlessHost& h) : host_(h) { h.attachRuntime(this); }
  ~RecordingRuntime() override { host_.attachRuntime(nullptr); }
  bool loadModule(std::string_view name) override {
    loaded.emplace_back(name);
    return true;
  }
  bool callCreationHook(const std::string& page, host::PageContainer& c) override {
    if (page == "NativeLike") return false;
    c.registerFunctionHandler([this, page](const std::string& ev, host::PageContainer& cont) {
      events.push_back(page + ":" + ev);
      if (auto it = onEvent.find(page + ":" + ev); it != onEvent.end()) it->second(cont);
    });
    return true;
  }
  std::optional<host::Value> callGlobal(const std::string& name, const host::Args&) override {
    if (name == "GamePrecedure_update") ++ticks;
    return std::nullopt;
  }
  HeadlessHost& host_;
  std::vector<std::string> loaded, events;
  std::map<std::string, std::function<void(host::PageContainer&)>> onEvent;
  int ticks = 0;
};

TEST(HeadlessPageStack, EventsFollowTheContractOrder) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  h.showPage("A");
  h.pushPage("B");
  h.tick();
  h.popPage("B");
  h.showPage("C");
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
  ASSERT_EQ(arrivals.size(), 6u);
  EXPECT_EQ(arrivals[0], arrivals[1]);
  EXPECT_EQ(arrivals[1], arrivals[2]);
  EXPECT_NE(arrivals[2], arrivals[3]);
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
  EXPECT_EQ(loose->getVarSprite("mIcon")->getTexture(), "a.png");
  EXPECT_NE(h.dump(*loose).find("sprite mIcon image=\"a.png\""), std::string::npos);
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
    facade->setDynamicItemsStartPosition(9);
  };
  h.showPage("L");
  auto* page = h.findPage("L");
  // The list opens at its top: rows 1 to 3.
  EXPECT_EQ(refreshed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(h.rowCount(*page), 10);
  EXPECT_EQ(h.findCell(*page, 7), nullptr);
  EXPECT_TRUE(h.refreshRow(*page, 7));
  ASSERT_NE(h.findCell(*page, 7), nullptr);
  EXPECT_EQ(h.findCell(*page, 7)->getItemDate()->mID, 7);
  EXPECT_EQ(refreshed.back(), 7);
  EXPECT_FALSE(h.refreshRow(*page, 11));
}

TEST(HeadlessClock, ActionsTimersAndScheduledFunctionsRunOnTheVirtualClock) {
  HeadlessHost h;
  h.setTime(1000);
  auto node = h.createNode();
  int called = 0;
  node->runAction(host::Action::sequence({host::Action::moveTo(2, {10, 20}), host::Action::callFunc([&] { ++called; })}));
  h.tick();
  EXPECT_EQ(called, 0);
  h.advance(1);
  EXPECT_FLOAT_EQ(node->getPosition().x, 5);
  h.advance(1);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(node->getPosition().y, 20);
  h.advance(5);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(node->numberOfRunningActions(), 0);

  h.timers().createTimeCalcultor("k", 30);
  h.advance(20);
  EXPECT_DOUBLE_EQ(h.timers().getTimeLeft("k"), 10);
  EXPECT_EQ(h.gamePrecedure().getServerTime(), 1027);

  int fired = 0;
  int id = h.scheduler().scheduleScriptFunc([&](double) { ++fired; }, 2, false);
  h.advance(7);
  EXPECT_EQ(fired, 3);
  h.scheduler().unscheduleScriptEntry(id);
  h.advance(7);
  EXPECT_EQ(fired, 3);
}

TEST(HeadlessClock, ANodeWithSeveralNewActionsStepsOnce) {
  HeadlessHost h;
  auto node = h.createNode();
  int calls = 0;
  auto later = [&](double seconds) {
    node->runAction(host::Action::sequence({host::Action::delay(seconds), host::Action::callFunc([&] { ++calls; })}));
  };
  later(30);
  h.advance(1);
  later(30);
  later(2.1);
  h.advance(2);
  EXPECT_EQ(calls, 0);
  h.advance(0.1);
  EXPECT_EQ(calls, 1);
}

TEST(HeadlessClock, ATurnByAddsItsAngleToTheRotationOverItsTime) {
  HeadlessHost h;
  auto node = h.createNode();
  node->setRotation(300);
  node->runAction(host::Action::sequence({host::Action::rotateBy(1, 90), host::Action::rotateBy(0.5, 45)}));
  h.advance(0.5);
  EXPECT_FLOAT_EQ(node->getRotation(), 345);
  h.advance(1);
  EXPECT_FLOAT_EQ(node->getRotation(), 435);
}

TEST(HeadlessClock, ARepeatForeverWithAnInstantBodyDoesNotLoop) {
  HeadlessHost h;
  auto node = h.createNode();
  int calls = 0;
  node->runAction(host::Action::repeatForever(host::Action::callFunc([&] { ++calls; })));
  h.tick(3);
  EXPECT_EQ(calls, 3);
  node->stopAllActions();
  h.tick();
  EXPECT_EQ(calls, 3);
}

// A body shorter than anything a step can count still runs its number of turns.
TEST(HeadlessClock, ARepeatOfAVeryShortBodyRunsItsTurns) {
  HeadlessHost h;
  auto node = h.createNode();
  int calls = 0;
  node->runAction(host::Action::repeat(
      host::Action::sequence({host::Action::delay(1e-300), host::Action::callFunc([&] { ++calls; })}), 3));
  h.advance(1);
  EXPECT_EQ(calls, 3);
}

TEST(HeadlessClock, AClockAtTheEndOfTheRangeReadsAsThatEnd) {
  HeadlessHost h;
  h.setTime(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(h.gamePrecedure().getServerTime(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(h.gamePrecedure().getLocalTime(), std::numeric_limits<std::int64_t>::max());
}

struct TextCase {
  std::string text;
  int width;
  std::string wrapped;
};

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
  EXPECT_EQ(h.maths().formatTimeToDate(86400 + 3661), "1970-01-02 01:01:01");
  EXPECT_EQ(h.maths().formatSecondsToTime(90061), "25:01:01");
}

TEST(HeadlessConventions, ColoursMainTypesAndSilver) {
  HeadlessHost h;
  EXPECT_EQ(h.strings().parseColor3B("1,2,3"), (host::Color3B{1, 2, 3}));
  EXPECT_EQ(h.strings().parseColor3B("1,2"), host::Color3B{});
  EXPECT_EQ(h.strings().parseColor3B("300,2,3"), host::Color3B{});
  EXPECT_EQ(h.resources().getResMainType(32001), 32);
  EXPECT_EQ(h.resources().getResMainType(10000), 10000);
  EXPECT_EQ(h.resources().getResMainType(60), 60);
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
  EXPECT_EQ(sd.getUserSoulInfoByIndex(0)->id(), 30);
  EXPECT_EQ(sd.getUserSoulInfoByIndex(2), nullptr);
  auto* t = sd.getAndCreatToolInfo(5);
  t->set_itemid(9001);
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
  host::ToolInfo* again = store.getAndCreate(99);
  EXPECT_EQ(again->id(), 99);
  EXPECT_FALSE(again->has_count());
  EXPECT_EQ(store.count(), 40);
  EXPECT_EQ(store.byIndex(0)->id(), 1);
  EXPECT_EQ(store.byIndex(1)->id(), 3);
  EXPECT_EQ(store.byIndex(39), again);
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
    auto roll = [&state] { return (state = state * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
    for (int step = 0; step < 20000; ++step) {
      const std::int64_t id = p.id(static_cast<std::int64_t>(roll() % 600));
      if (roll() % 3 == 0) {
        EXPECT_EQ(index.erase(id), reference.erase(id) == 1);
      } else {
        const int value = static_cast<int>(roll() % 1000);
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
}

}  // namespace

namespace {

TEST(HeadlessMessages, ARemovedListenerGetsNothingEvenMidDelivery) {
  HeadlessHost h;
  auto& bus = h.messageManager();
  std::vector<std::string> got;
  std::shared_ptr<host::MessageScriptHandler> second;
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

}  // namespace

namespace {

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
      EXPECT_EQ(h.findCell(*page, row)->getVarLabelBMFont("mText")->getString(), "entry " + std::to_string(row)) << k.name;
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

}  // namespace

namespace {

TEST(HeadlessPageStack, ShowingThePageAlreadyShownDoesNotEnterItAgain) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  h.showPage("A");
  h.pushPage("B");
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
  h.showPage("C");
  h.showPage("A");
  EXPECT_EQ(rt.events.back(), "A:luaEnter");
}

}  // namespace

namespace {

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

}  // namespace

namespace {

TEST(HeadlessClock, AJumpArcsOverAnEvenMove) {
  HeadlessHost h;
  auto node = h.createNode();
  node->setPosition({0, 0});
  node->runAction(host::Action::jumpBy(1, {100, 40}, 250, 1));
  h.tick();
  h.advance(0.5);
  // Half-way: half the move, and the arc at its top.
  EXPECT_FLOAT_EQ(node->getPosition().x, 50);
  EXPECT_FLOAT_EQ(node->getPosition().y, 20 + 250);
  h.advance(0.5);
  EXPECT_FLOAT_EQ(node->getPosition().x, 100);
  EXPECT_FLOAT_EQ(node->getPosition().y, 40);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST(HeadlessClock, PausedActionsWaitWhereTheyStand) {
  HeadlessHost h;
  auto node = h.createNode();
  int called = 0;
  node->runAction(host::Action::sequence({host::Action::moveTo(2, {20, 0}), host::Action::callFunc([&] { ++called; })}));
  h.tick();
  h.advance(1);
  node->pauseSchedulerAndActions();
  h.advance(5);
  EXPECT_FLOAT_EQ(node->getPosition().x, 10);
  EXPECT_EQ(called, 0);
  node->resumeSchedulerAndActions();
  h.advance(1);
  EXPECT_FLOAT_EQ(node->getPosition().x, 20);
  EXPECT_EQ(called, 1);
}

}  // namespace

namespace {

// --- the clock stops at every due time

// One link of a chain: after `seconds`, by the means named, the next link
// starts from the moment this one came due.
enum class Means { Action, Scheduled, Eased, OtherNode };
struct Link {
  Means means;
  double seconds;
};

struct ChainCase {
  const char* name;
  std::vector<Link> links;
};

// Runs a chain on a fresh host and returns the host's running clock at each
// link's call; `advances` are the steps the test drives the clock in.
std::vector<double> runChain(const std::vector<Link>& links, const std::vector<double>& advances) {
  HeadlessHost h;
  auto a = h.createNode(), b = h.createNode();
  std::vector<double> calls;
  std::function<void(std::size_t)> start = [&](std::size_t i) {
    if (i >= links.size()) return;
    auto next = [&, i] {
      calls.push_back(h.gamePrecedure().getTotalTime());
      start(i + 1);
    };
    const Link& l = links[i];
    switch (l.means) {
      case Means::Action:
      case Means::OtherNode:
        (l.means == Means::Action ? a : b)
            ->runAction(host::Action::sequence({host::Action::delay(l.seconds), host::Action::callFunc(next)}));
        break;
      case Means::Scheduled: {
        auto id = std::make_shared<int>(0);
        *id = h.scheduler().scheduleScriptFunc(
            [&, id, next](double) {
              h.scheduler().unscheduleScriptEntry(*id);
              next();
            },
            l.seconds, false);
        break;
      }
      case Means::Eased:
        dynamic_cast<host::EasedMotion&>(*a).runEasedMoveBy(l.seconds, {10, 0}, 2, true, next);
        break;
    }
  };
  start(0);
  for (double d : advances) h.advance(d);
  return calls;
}

TEST(HeadlessClock, ChainedDelaysRunAtTheirOwnTimesHoweverTheClockIsAdvanced) {
  const ChainCase cases[] = {
      {"reveals a tenth apart", {{Means::Action, 0.1}, {Means::Action, 0.1}, {Means::Action, 0.1}, {Means::Action, 0.1}}},
      {"a slide, then a long animation with sounds",
       {{Means::Action, 0.5}, {Means::Action, 1.2}, {Means::Action, 3.4}, {Means::Action, 3.6}}},
      {"scheduled functions", {{Means::Scheduled, 0.3}, {Means::Scheduled, 0.3}, {Means::Scheduled, 2.5}}},
      {"eased moves", {{Means::Eased, 0.5}, {Means::Eased, 0.25}, {Means::Eased, 1.75}}},
      {"every kind in turn",
       {{Means::Action, 0.1}, {Means::Scheduled, 0.7}, {Means::Eased, 0.2}, {Means::OtherNode, 1.5},
        {Means::Action, 0.05}, {Means::Scheduled, 0.45}}},
      {"across two nodes", {{Means::OtherNode, 0.3}, {Means::Action, 0.3}, {Means::OtherNode, 0.3}}},
      {"longer than the clock's longest step", {{Means::Action, 2.5}, {Means::Scheduled, 1.5}, {Means::Action, 8.2}}},
  };
  for (const auto& c : cases) {
    std::vector<double> due;
    double at = 0;
    for (const Link& l : c.links) due.push_back(at += l.seconds);
    const double total = at + 1;
    std::vector<double> split(static_cast<std::size_t>(total / 0.05 + 0.5), 0.05);
    const std::vector<double> once = runChain(c.links, {total});
    const std::vector<double> steps = runChain(c.links, split);
    ASSERT_EQ(once.size(), due.size()) << c.name;
    ASSERT_EQ(steps.size(), due.size()) << c.name;
    for (std::size_t i = 0; i < due.size(); ++i) {
      EXPECT_NEAR(once[i], due[i], 1e-9) << c.name << ", link " << i + 1 << " in one advance";
      EXPECT_NEAR(steps[i], due[i], 1e-6) << c.name << ", link " << i + 1 << " in steps of 50ms";
    }
  }
}

// The server and device clocks end where one step would leave them, however
// many moments the advance stopped at.
TEST(HeadlessClock, ManyStopsLeaveTheClocksWhereOneStepWould) {
  HeadlessHost h;
  h.setTime(1700000000);
  auto node = h.createNode();
  std::vector<std::int64_t> seen;
  node->runAction(host::Action::repeat(
      host::Action::sequence({host::Action::delay(0.1), host::Action::callFunc([&] {
                                seen.push_back(h.gamePrecedure().getServerTime());
                              })}),
      30));
  h.advance(3);
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_EQ(seen.front(), 1700000000);
  EXPECT_EQ(seen.back(), 1700000003);
  EXPECT_EQ(h.gamePrecedure().getServerTime(), 1700000003);
  EXPECT_EQ(h.gamePrecedure().getLocalTime(), 1700000003);
  EXPECT_DOUBLE_EQ(h.gamePrecedure().getTotalTime(), 3);
}

// Due times in one advance run in time order, whatever runs them.
TEST(HeadlessClock, WhatComesDueRunsInTimeOrder) {
  HeadlessHost h;
  auto a = h.createNode(), b = h.createNode();
  std::vector<std::string> order;
  auto note = [&](std::string what) { return [&order, what] { order.push_back(what); }; };
  a->runAction(host::Action::sequence({host::Action::delay(0.7), host::Action::callFunc(note("a 0.7"))}));
  b->runAction(host::Action::sequence({host::Action::delay(0.2), host::Action::callFunc(note("b 0.2")),
                                       host::Action::delay(0.6), host::Action::callFunc(note("b 0.8"))}));
  int fired = 0;
  h.scheduler().scheduleScriptFunc([&](double) { order.push_back("every 0.3 #" + std::to_string(++fired)); }, 0.3, false);
  h.advance(1);
  const std::vector<std::string> want = {"b 0.2", "every 0.3 #1", "every 0.3 #2", "a 0.7", "b 0.8", "every 0.3 #3"};
  EXPECT_EQ(order, want);
}

// An instant that starts an instant at the same moment for ever is cut short,
// said in the log, and the clock moves on.
TEST(HeadlessClock, EndlessInstantsAtOneMomentDoNotHoldTheClock) {
  HeadlessHost h;
  auto node = h.createNode();
  int calls = 0;
  std::function<void()> again = [&] {
    ++calls;
    node->runAction(host::Action::callFunc(again));
  };
  node->runAction(host::Action::callFunc(again));
  h.advance(0.5);
  EXPECT_GT(calls, 0);
  EXPECT_DOUBLE_EQ(h.gamePrecedure().getTotalTime(), 0.5);
  const auto& logs = h.recording().logs;
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(),
                          [](const std::string& l) { return l.find("at one moment; the clock moves on") != std::string::npos; }));
}

}  // namespace

namespace {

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

}  // namespace

namespace {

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
    auto layer = host.sceneEffects().createTouchLayer({10, 10}, [token](host::TouchEvent, host::Point) { return true; });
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

}  // namespace

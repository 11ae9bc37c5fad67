// The page contract and its page base.
#include "framework/runtime/CommonPage.h"
#include "runtime_fixture.h"

namespace rt {
namespace {

using fl::CommonPage;

// CommonPage objects are created with options and handlers, shown through the test host, and
// judged by the strings their handlers record. An event goes through the page's handler map to a
// handler name, and from there to the page's own handler, one inherited from a parent, or a
// default. Handlers have to be set before the event that needs them, and load and enter events
// already run inside show(). The page object must stay alive for as long as its events are to be
// served.
class RuntimeCommonPage : public RuntimeTest {
 protected:
  // Handlers that record (page, event) of each call.
  std::vector<std::string> calls;
  // The tag names the handler that ran and page.name() the page it ran for, which tells a handler
  // inherited by a sub page from the parent's own use of it.
  CommonPage::Handler recorder(const std::string& tag) {
    return [this, tag](CommonPage& page, host::PageContainer&, const std::string& event) {
      calls.push_back(tag + ":" + page.name() + ":" + event);
    };
  }
  // Gives null when the host has no such page open, so callers assert on the result before using
  // it.
  host::PageContainer* show(const std::string& page) {
    host.showPage(page);
    return host.findPage(page);
  }
};

TEST_F(RuntimeCommonPage, LifeCycleEventsGoToTheCommonHandlersWhateverThePageMaps) {
  CommonPage::Options o;
  // The page tries to send luaLoad elsewhere, and adds a callback of its own.
  o.handlerMap = {{"luaLoad", "myLoad"}, {"onClose", "onClose"}};
  auto page = CommonPage::create(layer, "P", o);
  // myLoad gets a recorder too, so that a luaLoad sent to the wrong handler would show up in the
  // list instead of passing silently.
  for (const char* name : {"onLoad", "myLoad", "onEnter", "onClose", "onPacketError"})
    page->setHandler(name, recorder(name));
  host::PageContainer* c = show("P");
  ASSERT_NE(c, nullptr);
  host.press(*c, "onClose");
  // A timeout and a packet error both end in onPacketError; only the event string tells them
  // apart.
  host.sendEvent(*c, "luaTimeout");
  host.sendEvent(*c, "luaPacketError");
  const std::vector<std::string> want = {"onLoad:P:luaLoad", "onEnter:P:luaEnter", "onClose:P:onClose",
                                         "onPacketError:P:luaTimeout", "onPacketError:P:luaPacketError"};
  EXPECT_EQ(calls, want);
  // The life-cycle mapping wins over the one in the options, so luaLoad still resolves to onLoad.
  // A name that is not mapped gives null.
  ASSERT_NE(page->handlerNameFor("luaLoad"), nullptr);
  EXPECT_EQ(*page->handlerNameFor("luaLoad"), "onLoad");
  EXPECT_EQ(page->handlerNameFor("onUnmapped"), nullptr);
  EXPECT_TRUE(logged("OnCreate__P"));
}

TEST_F(RuntimeCommonPage, TheDefaultOnLoadLoadsTheLayoutOnlyWithoutAnOnLoadOfThePage) {
  struct Case {
    std::optional<std::string> ccbi;
    bool ownOnLoad;
    std::string layout;
  };
  // A page's own onLoad replaces the default entirely, so the second case loads no layout although
  // it names a file. The third has the default but no file to load.
  const std::vector<Case> cases = {{"a.ccbi", false, "a.ccbi"}, {"a.ccbi", true, ""}, {std::nullopt, false, ""}};
  int n = 0;
  for (const Case& c : cases) {
    std::string name = "Load" + std::to_string(n++);
    SCOPED_TRACE(name);
    CommonPage::Options o;
    o.ccbiFile = c.ccbi;
    auto page = CommonPage::create(layer, name, o);
    // Has to precede show(), which already runs the load event.
    if (c.ownOnLoad) page->setHandler("onLoad", recorder("own"));
    host::PageContainer* container = show(name);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->loadedLayout(), c.layout);
  }
}

TEST_F(RuntimeCommonPage, RegisterPacketTakesOnlyOpcodeNamesEndingInS) {
  CommonPage::Options o;
  // Only OPCODE_PET_SELLRET_S qualifies. An S further inside the name, as in
  // OPCODE_PET_SKILL_S_RET, does not count, so of the four packets delivered below just 1052 is
  // recorded.
  o.opcode = {{"OPCODE_PET_SELL_C", 1051},
              {"OPCODE_PET_SELLRET_S", 1052},
              {"OPCODE_PET_SKILL_S_RET", 1054},
              {"OPCODE_FIREMEMBER_PUSH", 1056}};
  auto page = CommonPage::create(layer, "Sell", o);
  // Creating a page with an opcode table registers nothing by itself; the page's own enter and
  // exit handlers have to make these calls.
  page->setHandler("onEnter", [](CommonPage& p, host::PageContainer& c, const std::string&) { p.registerPacket(c); });
  page->setHandler("onExit", [](CommonPage& p, host::PageContainer& c, const std::string&) { p.removePacket(c); });
  page->setHandler("onReceivePacket", recorder("recv"));
  show("Sell");
  for (int op : {1051, 1052, 1054, 1056}) host.deliverPacket(op, "");
  EXPECT_EQ(calls, std::vector<std::string>{"recv:Sell:luaReceivePacket"});
  // Showing another page makes this one exit, which runs removePacket; the second 1052 then leaves
  // the count at one.
  host.showPage("Other");
  host.deliverPacket(1052, "");
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(page->hasPacketTable());
}

TEST_F(RuntimeCommonPage, APageWithoutAnOpcodeTableAndEverySubPageRegisterNothing) {
  CommonPage::Options o;
  o.opcode = {{"OPCODE_X_S", 77}};
  auto parent = CommonPage::create(layer, "Base", CommonPage::Options{});
  // The sub page is given a valid opcode table and is still reported as having none, so packet 77
  // reaches nobody even after an explicit registerPacket.
  auto sub = CommonPage::createSub(layer, parent, "Sub", o);
  host::PageContainer* c = show("Sub");
  ASSERT_NE(c, nullptr);
  parent->registerPacket(*c);
  sub->registerPacket(*c);
  EXPECT_FALSE(parent->hasPacketTable());
  EXPECT_FALSE(sub->hasPacketTable());
  sub->setHandler("onReceivePacket", recorder("recv"));
  host.deliverPacket(77, "");
  EXPECT_TRUE(calls.empty());
}

TEST_F(RuntimeCommonPage, UnmappedEventsAreLoggedOncePerEventAndThePageStaysUsable) {
  auto page = CommonPage::create(layer, "Q", CommonPage::Options{});
  page->setHandler("onExecute", recorder("exec"));
  host::PageContainer* c = show("Q");
  host.press(*c, "onUnmapped");
  host.press(*c, "onUnmapped");
  host.tick();
  // Two presses give two lines: the message is repeated for each event, not suppressed after the
  // first. The tick that follows shows that the page still handles what it does map.
  EXPECT_EQ(logCount("error===>unExpected event Name : Q->onUnmapped"), 2);
  EXPECT_EQ(calls, std::vector<std::string>{"exec:Q:luaExecute"});
}

TEST_F(RuntimeCommonPage, DefaultHandlersLogTheirCallsOnlyWithShowLog) {
  for (bool showLog : {true, false}) {
    std::string name = showLog ? "Loud" : "Quiet";
    CommonPage::Options o;
    o.showLog = showLog;
    // onHelpPressed is mapped but never set, so the default handler serves it. That makes the
    // event an expected one, and the line logged names the handler rather than the event.
    o.handlerMap = {{"onHelp", "onHelpPressed"}};
    auto page = CommonPage::create(layer, name, o);
    host::PageContainer* c = show(name);
    host.press(*c, "onHelp");
    EXPECT_EQ(logCount(name + "   onHelpPressed  called!"), showLog ? 1 : 0);
    EXPECT_EQ(logCount(name + "   onEnter  called!"), showLog ? 1 : 0);
    EXPECT_EQ(logCount("unExpected event Name : " + name), 0);
  }
}

TEST_F(RuntimeCommonPage, ALaterPageUnderTheSameNameOwnsTheCreationHook) {
  // Both pages stay alive through the test, so the first is silent because its hook was replaced
  // and not because its object was destroyed.
  auto first = CommonPage::create(layer, "Twice", CommonPage::Options{});
  auto second = CommonPage::create(layer, "Twice", CommonPage::Options{});
  first->setHandler("onEnter", recorder("first"));
  second->setHandler("onEnter", recorder("second"));
  show("Twice");
  EXPECT_EQ(calls, std::vector<std::string>{"second:Twice:luaEnter"});
}

TEST_F(RuntimeCommonPage, HandlersReplacedAfterCreationServeTheNextEvent) {
  auto page = CommonPage::create(layer, "R", CommonPage::Options{});
  // The handler replaces itself while it runs, so the call in progress must survive losing its
  // place in the page. The first tick records "old" and the second already reaches the new
  // handler.
  page->setHandler("onExecute", [this, page](CommonPage&, host::PageContainer&, const std::string&) {
    calls.push_back("old");
    // Replacing itself while it runs.
    page->setHandler("onExecute", recorder("new"));
  });
  show("R");
  host.tick(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"old", "new:R:luaExecute"}));
}

TEST_F(RuntimeCommonPage, ASubPageTakesWhatItLacksFromItsParentWhenCalled) {
  CommonPage::Options parentOptions;
  parentOptions.ccbiFile = "parent.ccbi";
  parentOptions.handlerMap = {{"onShared", "onShared"}};
  auto parent = CommonPage::create(layer, "Parent", parentOptions);
  parent->setHandler("onEnter", recorder("parentEnter"));

  CommonPage::Options subOptions;
  subOptions.ccbiFile = "sub.ccbi";
  // onLate is mapped but defined on neither page, so pressing it below must add nothing to the
  // recorded calls.
  subOptions.handlerMap = {{"onShared", "onShared"}, {"onLate", "onLate"}, {"onOwn", "onOwn"}};
  auto sub = CommonPage::createSub(layer, parent, "Sub", subOptions);
  sub->setHandler("onOwn", recorder("subOwn"));
  // Defined on the parent after the sub page was made: still found when called.
  parent->setHandler("onShared", recorder("parentShared"));
  parent->setMember("mode", "parent");

  host::PageContainer* c = show("Sub");
  ASSERT_NE(c, nullptr);
  host.press(*c, "onShared");
  host.press(*c, "onOwn");
  host.press(*c, "onLate");
  // The parent's onLoad (its default, loading its own layout) stays in force.
  EXPECT_EQ(c->loadedLayout(), "parent.ccbi");
  // The tag is the parent's while the page name is Sub: an inherited handler runs with the sub
  // page as its argument.
  const std::vector<std::string> want = {"parentEnter:Sub:luaEnter", "parentShared:Sub:onShared", "subOwn:Sub:onOwn"};
  EXPECT_EQ(calls, want);
  EXPECT_EQ(sub->member("mode").asString(), "parent");
  // Reading falls back to the parent, but writing stays on the sub page, so the parent keeps its
  // own value.
  sub->setMember("mode", "sub");
  EXPECT_EQ(sub->member("mode").asString(), "sub");
  EXPECT_EQ(parent->member("mode").asString(), "parent");
}

TEST_F(RuntimeCommonPage, ASubPageThatDefinesWhatItTookFromItsParentUsesItsOwn) {
  CommonPage::Options o;
  o.handlerMap = {{"onShared", "onShared"}};
  auto parent = CommonPage::create(layer, "Base2", o);
  parent->setHandler("onShared", recorder("parent"));
  parent->setHandler("onEnter", recorder("parentEnter"));
  auto sub = CommonPage::createSub(layer, parent, "Sub2", o);
  // Overrides the inherited handler for this sub page alone; onEnter is left unset and still comes
  // from the parent.
  sub->setHandler("onShared", recorder("sub"));
  host::PageContainer* c = show("Sub2");
  ASSERT_NE(c, nullptr);
  host.press(*c, "onShared");
  // The parent's own page keeps the parent's handler.
  host::PageContainer* base = show("Base2");
  ASSERT_NE(base, nullptr);
  host.press(*base, "onShared");
  const std::vector<std::string> want = {"parentEnter:Sub2:luaEnter", "sub:Sub2:onShared", "parentEnter:Base2:luaEnter",
                                         "parent:Base2:onShared"};
  EXPECT_EQ(calls, want);
}

TEST_F(RuntimeCommonPage, ASubPageWhoseParentLacksOnLoadLoadsItsOwnLayoutByDefault) {
  // No parent: nothing to inherit, so every mapped name gets its default.
  CommonPage::Options o;
  o.ccbiFile = "own.ccbi";
  // With a parent, the parent's default onLoad would take precedence and load the parent's layout.
  // With null there is none, so the sub page's own file is used.
  auto sub = CommonPage::createSub(layer, nullptr, "Own", o);
  host::PageContainer* c = show("Own");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->loadedLayout(), "own.ccbi");
  EXPECT_NE(sub->findHandler("onExit"), nullptr);
}

TEST_F(RuntimeCommonPage, EventsAfterThePageObjectIsGoneAreDropped) {
  {
    // The only owner of the page is this local, so the object goes at the end of the block while
    // its container is still showing. The tick afterwards would otherwise record an execute event.
    auto page = CommonPage::create(layer, "Gone", CommonPage::Options{});
    page->setHandler("onExecute", recorder("exec"));
    show("Gone");
  }
  host.tick();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace rt

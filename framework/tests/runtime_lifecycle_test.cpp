// A page's life cycle, declared once: which events reach its handlers, what
// an event no table and no handler takes gets, and the one word for a
// module a page cannot do without.
#include "framework/runtime/LifeCycle.h"

#include "framework/pages/PageKit.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Presses.h"
#include "runtime_fixture.h"

namespace rt {
namespace {

using fl::CommonPage;
using fl::LifeCycle;
using fl::Presses;

class RuntimeLifeCycle : public RuntimeTest {
 protected:
  std::vector<std::string> calls;
  std::function<void(host::PageContainer&, const std::string&)> record(const std::string& tag) {
    return [this, tag](host::PageContainer&, const std::string& event) { calls.push_back(tag + ":" + event); };
  }
  int unexpected(const std::string& page, const std::string& event) {
    return logCount("error===>unExpected event Name : " + page + "->" + event);
  }
};

// A press goes to the table, a declared event to its handler; a host page
// event the page does not take passes, and anything else, a press the
// layout names and no table declares among them, is named once in one line.
TEST_F(RuntimeLifeCycle, WhatNoTableAndNoHandlerTakesIsNamedInOneLine) {
  Presses table(layer, "Surface");
  table.on("onGo", [this] { calls.push_back("go"); });
  host::PageContainer::EventHandler routed = table.routed(LifeCycle().enter(record("enter")).exit(record("exit")));
  auto c = host.createContainer("probe.ccbi");
  struct Case {
    const char* event;
    const char* call;  // what the page runs; nullptr for nothing
    bool named;
  };
  const Case cases[] = {
      {"onGo", "go", false},
      {"luaEnter", "enter:luaEnter", false},
      {"luaExit", "exit:luaExit", false},
      // The host's page events the page has nothing to do on.
      {"luaInit", nullptr, false},
      {"luaLoad", nullptr, false},
      {"luaExecute", nullptr, false},
      {"luaGameMessage", nullptr, false},
      {"luaReceivePacket", nullptr, false},
      {"luaTimeout", nullptr, false},
      {"luaPacketError", nullptr, false},
      // Anything else is the page's fault, and said so.
      {"onGone", nullptr, true},
      {"onGo2", nullptr, true},
      {"luaInputboxCancel", nullptr, true},
  };
  for (const Case& k : cases) {
    calls.clear();
    routed(k.event, *c);
    EXPECT_EQ(calls, k.call ? std::vector<std::string>{k.call} : std::vector<std::string>{}) << k.event;
    EXPECT_EQ(unexpected("Surface", k.event), k.named ? 1 : 0) << k.event;
  }
}

// Where the page has its own line for what it does not take, that line runs
// for every event it does not declare, the host's page events among them,
// and the one line is not written.
TEST_F(RuntimeLifeCycle, APagesOwnLineStandsForTheOneLine) {
  Presses table(layer, "OwnLine");
  std::vector<std::string> own;
  host::PageContainer::EventHandler routed = table.routed(
      LifeCycle()
          .load(record("load"))
          .execute([] {})
          .unexpected([&own](const std::string& event) { own.push_back(event); }));
  auto c = host.createContainer("probe.ccbi");
  for (const char* e : {"luaLoad", "luaExecute", "luaInit", "onStray"}) routed(e, *c);
  EXPECT_EQ(calls, (std::vector<std::string>{"load:luaLoad"}));
  EXPECT_EQ(own, (std::vector<std::string>{"luaInit", "onStray"}));
  EXPECT_EQ(logCount("error===>unExpected event Name : OwnLine"), 0);

  // The usual own line is its words and the event; a silent page writes none.
  host::PageContainer::EventHandler worded = table.routed(LifeCycle().unexpected(layer, "unExpected eventName : "));
  host::PageContainer::EventHandler silent = table.routed(LifeCycle().silent());
  worded("onWorded", *c);
  silent("onSilent", *c);
  EXPECT_EQ(logCount("unExpected eventName : onWorded"), 1);
  EXPECT_EQ(logCount("onSilent"), 0);
  EXPECT_EQ(logCount("error===>unExpected event Name : OwnLine"), 0);
}

// `failure` declares each transport failure, told apart by the event; a later
// declaration of one of them replaces it alone.
TEST_F(RuntimeLifeCycle, FailureTakesEachTransportFailureAndALaterDeclarationReplacesOne) {
  Presses table(layer, "Failures");
  host::PageContainer::EventHandler routed =
      table.routed(LifeCycle().failure(record("failed")).on("luaTimeout", record("late")));
  auto c = host.createContainer("probe.ccbi");
  for (const char* e : {"luaSendPacketFailed", "luaConnectFailed", "luaTimeout", "luaPacketError"}) routed(e, *c);
  EXPECT_EQ(calls, (std::vector<std::string>{"failed:luaSendPacketFailed", "failed:luaConnectFailed",
                                             "late:luaTimeout", "failed:luaPacketError"}));
  // A layout callback is a press: the life cycle refuses it as the page is made.
  EXPECT_THROW(LifeCycle().on("onHelp", [] {}), std::logic_error);
}

// A row's press no table takes is named as the page's is, unless the cell
// names it itself; the cell still hears every event, its drawing unnamed.
TEST_F(RuntimeLifeCycle, ARowsPressNoTableTakesIsNamedAsThePagesIs) {
  Presses table(layer, "Rows");
  table.numberedRow("mList", "onFace", 1, 3, [this](int n) { calls.push_back("face" + std::to_string(n)); });
  host::PageContainer::EventHandler cell =
      table.rows("mList", [this](const std::string& e, host::PageContainer&) { calls.push_back("cell:" + e); });
  auto c = host.createContainer("probe.ccbi");
  for (const char* e : {"onFace1", "luaRefreshItemView", "onFace4"}) cell(e, *c);
  EXPECT_EQ(calls, (std::vector<std::string>{"face1", "cell:luaRefreshItemView", "cell:onFace4"}));
  EXPECT_EQ(unexpected("Rows", "onFace4"), 1);
  EXPECT_EQ(unexpected("Rows", "luaRefreshItemView"), 0);
  EXPECT_EQ(unexpected("Rows", "onFace1"), 0);

  // Where the cell has a line of its own for what it does not take, the kit
  // writes none beside it.
  host::PageContainer::EventHandler own = table.rows(
      "mList", [this](const std::string& e, host::PageContainer&) { calls.push_back("own:" + e); },
      Presses::Unknown::CellsOwnLine);
  calls.clear();
  own("onFace5", *c);
  EXPECT_EQ(calls, (std::vector<std::string>{"own:onFace5"}));
  EXPECT_EQ(unexpected("Rows", "onFace5"), 0);
}

// On the page base the answer table is entered before the declared entry
// runs, and a derived page takes what its parent declared unless it declares
// its own.
TEST_F(RuntimeLifeCycle, ACommonPagesLifeCycleRunsInsideItsAnswerTableAndPassesToADerivedPage) {
  auto parent = CommonPage::create(layer, "Declared", CommonPage::Options{});
  parent->answers().forPage(64001);
  parent->lifeCycle()
      .enter([this](host::PageContainer&) {
        const std::vector<int> held = host.heldOpcodesOf(std::string(layer.actingPageName()));
        const bool entered = std::find(held.begin(), held.end(), 64001) != held.end();
        calls.push_back(std::string("enter:") + (entered ? "table" : "none"));
      })
      .exit(record("exit"));
  auto sub = CommonPage::createSub(layer, parent, "DeclaredSub", CommonPage::Options{});
  sub->lifeCycle().exit(record("subExit"));

  host::PageContainer* c = (host.showPage("Declared"), host.findPage("Declared"));
  ASSERT_NE(c, nullptr);
  host.showPage("DeclaredSub");
  // The derived page has no answer table of its own to enter.
  EXPECT_EQ(calls, (std::vector<std::string>{"enter:table", "exit:luaExit", "enter:none"}));
  calls.clear();
  host.showPage("Declared");
  EXPECT_EQ(calls, (std::vector<std::string>{"subExit:luaExit", "enter:table"}));
  host::PageContainer* shown = host.findPage("Declared");
  ASSERT_NE(shown, nullptr);
  host.press(*shown, "onNowhere");
  EXPECT_EQ(unexpected("Declared", "onNowhere"), 1);
}

// A module a chore needs and the run lacks is named in one shape, by whoever
// asked; opening a page whose module is missing says so and opens nothing.
struct AbsentPage final : fl::Module {
  static constexpr const char* kName = "AbsentPage";
  struct Opening {};
  void onOpen(const Opening&, host::PageContainer*) {}
};

TEST_F(RuntimeLifeCycle, AMissingModuleIsNamedInOneShape) {
  startLayer();
  EXPECT_EQ(fl::pages::need<AbsentPage>(layer, "SomePage"), nullptr);
  EXPECT_EQ(logCount("SomePage: module AbsentPage is not built"), 1);
  const std::vector<std::string> shown = host.pushedPages();
  fl::pages::open<AbsentPage>(layer, {});
  host.pump();
  EXPECT_EQ(logCount("common pages: module AbsentPage is not built"), 1);
  EXPECT_EQ(host.pushedPages(), shown);
  // A module the run has is handed back without a word.
  EXPECT_NE(fl::pages::need<fl::PressCatalogue>(layer, "SomePage"), nullptr);
  EXPECT_EQ(logCount("module PressCatalogue is not built"), 0);
}

}  // namespace
}  // namespace rt

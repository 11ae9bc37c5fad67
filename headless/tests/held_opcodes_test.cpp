// What the pages of one name hold registered: the lead's check that a page
// let go of its answers, asked of the host rather than of the page.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/HeadlessHost.h"

namespace {

using headless::HeadlessHost;
using Opcodes = std::vector<int>;

// Every page registers the opcodes listed for it when it enters; `onExit`
// runs in a page's exit event, before the host takes its registrations.
class RegisteringRuntime : public host::ScriptRuntime {
 public:
  explicit RegisteringRuntime(HeadlessHost& h) : host_(h) { h.attachRuntime(this); }
  ~RegisteringRuntime() override { host_.attachRuntime(nullptr); }
  bool loadModule(std::string_view) override { return true; }
  bool callCreationHook(const std::string& page, host::PageContainer& c) override {
    c.registerFunctionHandler([this, page](const std::string& event, host::PageContainer& self) {
      if (event == "luaEnter")
        for (int opcode : enter[page]) self.registerPacket(opcode);
      if (event == "luaExit" && onExit) onExit(page);
    });
    return true;
  }
  std::optional<host::Value> callGlobal(const std::string&, const host::Args&) override { return std::nullopt; }

  HeadlessHost& host_;
  std::map<std::string, Opcodes> enter;
  std::function<void(const std::string&)> onExit;
};

TEST(HeldOpcodesOf, ShownPushedAndCoverPagesEachHoldTheirOwnAscending) {
  HeadlessHost h;
  RegisteringRuntime rt(h);
  rt.enter = {{"Main", {30, 10}}, {"Pushed", {7}}, {"Cover", {99, 5}}};
  h.showPage("Main");
  h.pushPage("Pushed");
  h.coverPage("Cover");
  EXPECT_EQ(h.heldOpcodesOf("Main"), (Opcodes{10, 30}));
  EXPECT_EQ(h.heldOpcodesOf("Pushed"), (Opcodes{7}));
  EXPECT_EQ(h.heldOpcodesOf("Cover"), (Opcodes{5, 99}));
  EXPECT_EQ(h.heldOpcodesOf("Nowhere"), Opcodes{});
  EXPECT_EQ(h.heldOpcodes(), (Opcodes{5, 7, 10, 30, 99}));
}

TEST(HeldOpcodesOf, ListCellsHandlersAndOtherPagesDoNotCount) {
  HeadlessHost h;
  RegisteringRuntime rt(h);
  rt.enter = {{"Main", {10}}};
  h.showPage("Main");
  // A container a page made (a list cell) named like the page is no page.
  auto cell = h.createContainer("Main");
  cell->registerPacket(20);
  auto script = h.newPacketScriptHandler(30, nullptr);
  auto lua = h.newLuaPacketHandler();
  lua->registerPacket(40);
  EXPECT_EQ(h.heldOpcodesOf("Main"), (Opcodes{10}));
  EXPECT_EQ(h.heldOpcodes(), (Opcodes{10, 20, 30, 40}));
}

TEST(HeldOpcodesOf, TwoCopiesOfAPageAddUpAndWhatOneLetsGoIsGone) {
  HeadlessHost h;
  RegisteringRuntime rt(h);
  h.pushPage("Pushed");
  h.findPage("Pushed")->registerPacket(1);
  h.pushPage("Pushed");
  h.findPage("Pushed")->registerPacket(3);
  h.findPage("Pushed")->registerPacket(4);
  EXPECT_EQ(h.heldOpcodesOf("Pushed"), (Opcodes{1, 3, 4}));
  h.findPage("Pushed")->removePacket(4);
  EXPECT_EQ(h.heldOpcodesOf("Pushed"), (Opcodes{1, 3}));
  // The lower copy keeps what it holds when the upper one leaves.
  h.popPage("Pushed");
  EXPECT_EQ(h.heldOpcodesOf("Pushed"), (Opcodes{1}));
  h.popPage("Pushed");
  EXPECT_EQ(h.heldOpcodesOf("Pushed"), Opcodes{});
}

TEST(HeldOpcodesOf, APageOnItsWayOutHoldsUntilItHasLetGo) {
  HeadlessHost h;
  RegisteringRuntime rt(h);
  rt.enter = {{"Main", {10, 11}}, {"Next", {12}}};
  std::map<std::string, Opcodes> duringExit;
  rt.onExit = [&](const std::string& page) { duringExit[page] = h.heldOpcodesOf(page); };
  h.showPage("Main");
  h.showPage("Next");
  // The page stack no longer shows it while its exit runs, but the host
  // still keeps it, and it holds what it registered until it has let go.
  EXPECT_EQ(duringExit["Main"], (Opcodes{10, 11}));
  EXPECT_EQ(h.heldOpcodesOf("Main"), Opcodes{});
  EXPECT_EQ(h.heldOpcodesOf("Next"), (Opcodes{12}));
}

TEST(HeldOpcodesOf, AContainerStillKeptAfterItsPageLeftShowsWhatIsRegisteredOnItLate) {
  HeadlessHost h;
  RegisteringRuntime rt(h);
  rt.enter = {{"Popped", {8}}};
  h.pushPage("Popped");
  host::PageContainer* page = h.findPage("Popped");
  ASSERT_NE(page, nullptr);
  // The page's node stays in a scene the test keeps, and with it the container.
  auto scene = h.createNode();
  scene->addChild(page->asNode());
  h.popPage("Popped");
  EXPECT_EQ(h.heldOpcodesOf("Popped"), Opcodes{});
  // A late registration (a timer of the page that left) is still held.
  page->registerPacket(9);
  EXPECT_EQ(h.heldOpcodesOf("Popped"), (Opcodes{9}));
  // No packet reaches it, so the host-wide list, which names what a packet
  // would reach, leaves it out.
  EXPECT_EQ(h.heldOpcodes(), Opcodes{});
  scene->removeAllChildren();
  EXPECT_EQ(h.heldOpcodesOf("Popped"), Opcodes{});
}

}  // namespace

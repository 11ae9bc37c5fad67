// The host's account of page visits: what a page's visit made keeps acting
// for that visit, and what it does after the page left is a stray.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/HeadlessHost.h"
#include "headless/tests/recording_runtime.h"
#include "host/Action.h"

namespace {

using headless::HeadlessHost;
using headless_tests::RecordingRuntime;
using Lines = std::vector<std::string>;

Lines strays(const HeadlessHost& h) {
  Lines out;
  for (const headless::Stray& s : h.strays()) out.push_back(s.page + ": " + s.what);
  return out;
}

// A page that schedules a countdown, listens to a message, runs a delayed
// call on a node it does not own and keeps a packet handler, and lets go of
// none of them when it leaves.
struct Leaky {
  HeadlessHost h;
  RecordingRuntime rt{h};
  std::shared_ptr<host::Node> shared = h.createNode();
  std::shared_ptr<host::PacketScriptHandler> handler;
  std::shared_ptr<host::MessageScriptHandler> listener;
  Leaky() {
    rt.onEvent["Leaky:luaEnter"] = [this](host::PageContainer& c) {
      h.scheduler().scheduleScriptFunc([this](double) { h.packetManager().sendPakcet(77, "", false); }, 1, false);
      listener = std::make_shared<host::MessageScriptHandler>(
          [this](const std::string&, const host::GameMessage&) { h.mainFrame().pushPage("Popup"); });
      h.messageManager().regisiterMessageHandler(host::MSG_MAINFRAME_REFRESH, listener);
      shared->runAction(host::Action::sequence({host::Action::delay(2), host::Action::callFunc([this] {
                                                  if (auto* label = dynamic_cast<host::Label*>(shared.get()))
                                                    label->setString("late");
                                                })}));
      handler = h.newPacketScriptHandler(88, [](const std::string&, host::PacketScriptHandler&) {});
      c.registerPacket(99);
    };
  }
};

TEST(Visits, WhatAVisitMadeRunsForItAndIsAStrayOnceThePageLeft) {
  Leaky t;
  t.h.pushPage("Leaky");
  // While the page is open, its countdown is its own doing: no stray.
  t.h.advance(1);
  EXPECT_EQ(strays(t.h), Lines{});
  t.h.popPage("Leaky");
  EXPECT_EQ(t.h.leftovers("Leaky"),
            (Lines{"opcode 99", "schedule 1", "packet handler 88",
                   "listener of message " + std::to_string(host::MSG_MAINFRAME_REFRESH), "delayed call on "}));
  t.h.advance(2);
  t.h.deliverPacket(88, "");
  host::MsgMainFrameRefreshPage refresh;
  t.h.postMessage(host::GameMessage::make(refresh));
  const Lines seen = strays(t.h);
  for (const char* expected : {"Leaky: schedule 1 ran", "Leaky: sent 77", "Leaky: delayed call ran",
                               "Leaky: packet handler 88 ran", "Leaky: push Popup"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;
  t.h.clearStrays();
  EXPECT_EQ(strays(t.h), Lines{});
}

TEST(Visits, TheLayersOwnSchedulesAndAPageThatLetGoLeaveNothing) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  // Made outside any page: the layer's own, never a stray.
  h.scheduler().scheduleScriptFunc([&h](double) { h.packetManager().sendPakcet(5, "", false); }, 1, false);
  int entry = 0;
  rt.onEvent["Tidy:luaEnter"] = [&](host::PageContainer&) {
    entry = h.scheduler().scheduleScriptFunc([](double) {}, 1, false);
  };
  rt.onEvent["Tidy:luaExit"] = [&](host::PageContainer&) { h.scheduler().unscheduleScriptEntry(entry); };
  h.pushPage("Tidy");
  h.popPage("Tidy");
  h.advance(3);
  EXPECT_EQ(h.leftovers("Tidy"), Lines{});
  EXPECT_EQ(strays(h), Lines{});
}

TEST(Visits, ASecondVisitIsNotBlamedForTheFirst) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  rt.onEvent["Page:luaEnter"] = [&](host::PageContainer&) {
    h.scheduler().scheduleScriptFunc([](double) {}, 1, false);
  };
  h.pushPage("Page");
  h.popPage("Page");
  h.pushPage("Page");
  h.advance(1);
  // The first visit's countdown is a stray; the second visit's is its own.
  EXPECT_EQ(strays(h), (Lines{"Page: schedule 1 ran"}));
}

// What the page checks ask of a visit before they look: the board keys it
// looked for in vain, what its taps left waiting, and the ends of its timelines.
TEST(Visits, TheDriverSeesWhatAVisitLooksForLeavesWaitingAndPlays) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  h.board().setVarible("Held", "1");
  rt.onEvent["Tapped:luaEnter"] = [&h](host::PageContainer& c) {
    h.board().hasVarible("Held");
    h.board().getVarible("Wanted");
    h.board().hasVarible("Asked");
    c.runAnimation("Timeline1");
  };
  int ran = 0;
  rt.onEvent["Tapped:onTap"] = [&](host::PageContainer& c) {
    c.asNode()->runAction(
        host::Action::sequence({host::Action::delay(1.5), host::Action::callFunc([&ran] { ++ran; })}));
  };
  h.clearBoardReads();
  h.pushPage("Tapped");
  EXPECT_EQ(h.boardKeysReadAbsent(), (Lines{"Asked", "Wanted"}));
  h.clearBoardReads();
  EXPECT_EQ(h.boardKeysReadAbsent(), Lines{});

  host::PageContainer* page = h.findPage("Tapped");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(h.timeToLastActionEnd(), 0);
  h.press(*page, "onTap");
  h.press(*page, "onTap");
  h.tick();
  // Two taps, two calls waiting on the page's node, the last 1.5 s away.
  const std::map<std::string, int> waiting = h.delayedCallsOf("Tapped");
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting.begin()->second, 2);
  EXPECT_NEAR(h.timeToLastActionEnd(), 1.5, 0.05);
  h.advance(h.timeToLastActionEnd());
  EXPECT_EQ(ran, 2);
  EXPECT_TRUE(h.delayedCallsOf("Tapped").empty());

  // The timeline the visit ran ends on its container; once the page left, it does not.
  const std::size_t from = rt.events.size();
  EXPECT_EQ(h.endTimelines(0), 1u);
  EXPECT_NE(std::find(rt.events.begin() + static_cast<long>(from), rt.events.end(), "Tapped:luaOnAnimationDone"),
            rt.events.end());
  h.popPage("Tapped");
  EXPECT_EQ(h.endTimelines(0), 0u);
}

// A call waits on the node it acts on, whichever visit started it: an
// overlay a dialog made runs its steps on the main frame's node, and the
// dialog's visit, not the overlay's, made them.
TEST(Visits, DelayedCallsAreCountedOnTheNodeTheyActOn) {
  HeadlessHost h;
  RecordingRuntime rt(h);
  std::shared_ptr<host::PageContainer> overlay;
  rt.onEvent["Dialog:onYes"] = [&](host::PageContainer&) {
    overlay = h.createContainer("Overlay");
    overlay->registerFunctionHandler([&h](const std::string& event, host::PageContainer&) {
      if (event != "onNext") return;
      h.mainFrame().getInstructionNode().runAction(
          host::Action::sequence({host::Action::delay(2), host::Action::callFunc([] {})}));
    });
  };
  h.pushPage("Dialog");
  h.press(*h.findPage("Dialog"), "onYes");
  h.popPage("Dialog");
  ASSERT_NE(overlay, nullptr);
  h.press(*overlay, "onNext");
  h.press(*overlay, "onNext");
  h.tick();
  EXPECT_TRUE(h.delayedCallsOf("Overlay").empty());
  const std::map<std::string, int> waiting = h.delayedCallsOf("");
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting.begin()->second, 2);
  h.advance(2);
  EXPECT_TRUE(h.delayedCallsOf("").empty());
}

}  // namespace

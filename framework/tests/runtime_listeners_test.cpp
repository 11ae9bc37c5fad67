// The game-message listener with its activity redirect, local notifications
// and button analytics.
#include "Notification_pb.pb.h"
#include "framework/runtime/AnalyticsManager.h"
#include "framework/runtime/ListenMessage.h"
#include "framework/runtime/Notification.h"
#include "runtime_fixture.h"

namespace rt {
namespace {

// Only the page name is set, so a needpopallpage flag seen later on a recorded change must come
// from the layer's own post.
host::GameMessage changeTo(const std::string& page) {
  host::MsgMainFrameChangePage m;
  m.set_pagename(page);
  return host::GameMessage::make(m);
}

class RuntimeListen : public RuntimeTest {
 protected:
  // The layer starts before any message is posted, so its listeners are in place for each test.
  void SetUp() override { layer.start(); }
  // Page names of the recorded changes, in post order; other message types are skipped. A message
  // handed to host.postMessage is not recorded here, which is why the pass-through cases can
  // expect an empty list.
  std::vector<std::string> postedPages() {
    std::vector<std::string> out;
    for (const auto& m : rec().posted)
      if (const auto* c = m.getTrueType<host::MsgMainFrameChangePage>()) out.push_back(c->pagename());
    return out;
  }
};

TEST_F(RuntimeListen, ChangesToTheSixActivityPagesAreRedirectedToTheHub) {
  struct Case {
    std::string page;
    // The number the redirect writes to the board for the hub; nullopt marks a page that goes
    // through unchanged. AdventurePage must be among those, because the redirect itself posts a
    // change to it.
    std::optional<int> type;
  };
  const std::vector<Case> cases = {
      {"WishingTree", 106},   {"TurnTable", 117},        {"PickNoxpodPage", 135},         {"ShareFriendPage", 137},
      {"WexloTreasure", 140}, {"FortuneWheelPage", 183}, {"AdventurePage", std::nullopt}, {"MarketPage", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    rec().posted.clear();
    // The host is shared by all cases, so the field is reset to a number no case uses. A value
    // left by the case before would otherwise pass for a fresh write, or hide that none was made.
    host.board().setField("ToAdventruePageType", host::Value(-1));
    host.postMessage(changeTo(c.page));
    if (c.type) {
      EXPECT_EQ(host.board().getField("ToAdventruePageType").asNumber(), *c.type);
      EXPECT_EQ(postedPages(), std::vector<std::string>{"AdventurePage"});
      // The host acted on both: the hub is what shows.
      EXPECT_EQ(host.mainPageName(), "AdventurePage");
      EXPECT_TRUE(rec().posted[0].getTrueType<host::MsgMainFrameChangePage>()->needpopallpage());
    } else {
      EXPECT_EQ(host.board().getField("ToAdventruePageType").asNumber(), -1);
      EXPECT_TRUE(rec().posted.empty());
      EXPECT_EQ(host.mainPageName(), c.page);
    }
  }
}

TEST_F(RuntimeListen, ContributionUpdatesReachTheAllianceStateWithWhatIsPresent) {
  std::vector<host::Args> calls;
  // The hook is replaced by a recorder, so the test sees exactly which arguments the listener
  // passes on, and in which order: left, then total.
  layer.setHook("UpdateLeaguaContribution", [&](const host::Args& a) {
    calls.push_back(a);
    return host::Value{};
  });
  host::MsgUpdateLeaguaContribution both;
  both.set_leftcontribution(40);
  both.set_totalcontribution(900);
  host.postMessage(host::GameMessage::make(both));
  host::MsgUpdateLeaguaContribution leftOnly;
  leftOnly.set_leftcontribution(5);
  host.postMessage(host::GameMessage::make(leftOnly));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], (host::Args{40, 900}));
  // A missing total keeps its place as an empty value and is not sent as 0, so the receiver can
  // tell "not in the message" from "nothing contributed".
  EXPECT_EQ(calls[1], (host::Args{5, host::Value{}}));
}

TEST_F(RuntimeListen, ClosingTheSkillUnlockPageClearsItsBoardKeyOnly) {
  host.board().setVarible("FinalOrCabinSkillType", "2");
  // A second key, there to show that the clearing goes by key and does not empty the board.
  host.board().setVarible("Other", "1");
  host::MsgMainFramePopPage other;
  other.set_pagename("SomePage");
  host.postMessage(host::GameMessage::make(other));
  EXPECT_TRUE(host.board().hasVarible("FinalOrCabinSkillType"));
  host::MsgMainFramePopPage unlock;
  unlock.set_pagename("FinalSkillUnlockPage");
  host.postMessage(host::GameMessage::make(unlock));
  EXPECT_FALSE(host.board().hasVarible("FinalOrCabinSkillType"));
  // Without the key nothing changes.
  host.postMessage(host::GameMessage::make(unlock));
  EXPECT_TRUE(host.board().hasVarible("Other"));
}

class RuntimeNotification : public RuntimeTest {
 protected:
  // Entering the main menu is what registers the handler for opcode 1514; without that hook the
  // pushes below would reach nobody.
  void SetUp() override {
    layer.start();
    host.callHook("GamePrecedure_preEnterMainMenu", {});
  }
  void push(std::vector<std::pair<std::string, int>> events) {
    Notification_pb::OPNotificationRet m;
    for (auto& [key, seconds] : events) {
      auto* e = m.add_events();
      e->set_notifykey(key);
      e->set_seconds(seconds);
    }
    deliver(1514, m);
  }
  void background() { host.callHook("GamePrecedure_enterBackGround", {}); }
  fl::GameNotification& notification() { return *layer.module<fl::GameNotification>(); }
};

// The second push restarts energy at 300, so after 100 seconds 200 are left, not 500. The key boss
// is listed too, but it has no setting and so is never scheduled.
TEST_F(RuntimeNotification, KeysAreListedOnceAndTheLatestPushCounts) {
  host.setSetting("Notification_energyStats", "1");
  host.setLanguage("@Notification_energy", "Energy is full");
  push({{"energy", 600}, {"boss", 60}});
  push({{"energy", 300}});
  // A push without events leaves the known keys and their timers as they are.
  push({});
  EXPECT_EQ(notification().serverKeys(), (std::vector<std::string>{"energy", "boss"}));
  host.advance(100);
  background();
  ASSERT_EQ(rec().notifications.size(), 1u);
  EXPECT_EQ(rec().notifications[0].text, "Energy is full");
  EXPECT_EQ(rec().notifications[0].seconds, 200);
  EXPECT_FALSE(rec().notifications[0].repeat);
  // Scheduled once: its timer is gone until the next push.
  background();
  EXPECT_EQ(rec().notifications.size(), 1u);
  EXPECT_FALSE(host.timers().hasKey("NotificationTimeenergy"));
}

// After 50 seconds "on" has 450 left and is scheduled, while "over" has 50 - 50 = 0 and loses its
// timer unscheduled although it is switched on. Only the setting "1" counts as on: "0", "true" and
// an absent setting all leave the timer running.
TEST_F(RuntimeNotification, ASwitchedOffKeyKeepsCountingAndAnOverKeyIsDropped) {
  struct Case {
    std::string key;
    std::optional<std::string> setting;
    int seconds;
    // Whether the background hook schedules the key, and whether its timer still exists
    // afterwards.
    bool scheduled, timerAfter;
  };
  const std::vector<Case> cases = {
      {"on", "1", 500, true, false},     {"off", "0", 500, false, true},  {"absent", std::nullopt, 500, false, true},
      {"yes", "true", 500, false, true}, {"over", "1", 50, false, false},
  };
  std::vector<std::pair<std::string, int>> events;
  for (const Case& c : cases) {
    if (c.setting) host.setSetting("Notification_" + c.key + "Stats", *c.setting);
    events.push_back({c.key, c.seconds});
  }
  push(events);
  host.advance(50);
  background();
  std::vector<std::string> scheduled;
  for (const auto& n : rec().notifications) scheduled.push_back(n.text);
  std::vector<std::string> want;
  for (const Case& c : cases) {
    // No language text is set in this test, so the notification shows the text key itself.
    if (c.scheduled) want.push_back("@Notification_" + c.key);
    EXPECT_EQ(host.timers().hasKey("NotificationTime" + c.key), c.timerAfter) << c.key;
  }
  EXPECT_EQ(scheduled, want);
  // Switched on later: scheduled with the seconds then left.
  host.setSetting("Notification_offStats", "1");
  host.advance(100);
  background();
  ASSERT_EQ(rec().notifications.size(), 2u);
  EXPECT_EQ(rec().notifications[1].text, "@Notification_off");
  // 500 less the 50 and the 100 seconds advanced: the time spent switched off counted as well.
  EXPECT_EQ(rec().notifications[1].seconds, 350);
}

// There is no SetUp here, because the tests that use a table must set it before they start the
// layer.
class RuntimeAnalytics : public RuntimeTest {
 protected:
  void press(const std::string& ccb, const std::string& func, int tag) {
    host::MsgButtonPressed m;
    m.set_ccb(ccb);
    m.set_func(func);
    m.set_tag(tag);
    host.postMessage(host::GameMessage::make(m));
  }
};

// The table's tag column is a switch, not a value to match: with "1" the pressed tag is appended,
// with "0" it is left out. So Main.ccbi with tag 7 gives ShopPressed, ShopTagged_tag:7 and Fourth,
// in index order, since one press reports every row it matches.
TEST_F(RuntimeAnalytics, PressesMatchTheTableUpToItsFirstMissingIndex) {
  host.setTable("AnalyticsButtonConfig.txt", {{"index", "ccb", "func", "tag", "description"},
                                              {"1", "Main.ccbi", "onShop", "0", "ShopPressed"},
                                              {"2", "Main.ccbi", "onShop", "1", "ShopTagged"},
                                              {"2", "Main.ccbi", "onShop", "0", "SecondRowOfIndex2"},
                                              {"4", "Main.ccbi", "onShop", "0", "Fourth"},
                                              {"x", "Main.ccbi", "onShop", "0", "NoIndex"},
                                              {"3", "Bag.ccbi", "onUse", "0", "UsePressed"}});
  layer.start();
  press("Main.ccbi", "onShop", 7);
  press("Bag.ccbi", "onUse", 1);
  // Both names occur in the table but in no row together, so nothing is reported.
  press("Bag.ccbi", "onShop", 1);
  // Index 4 is reached because 3 exists; the second row of index 2 is not kept.
  const std::vector<std::string> want = {"ShopPressed", "ShopTagged_tag:7", "Fourth", "UsePressed"};
  EXPECT_EQ(rec().analytics, want);
  // Rows are counted from 1 without the header, which makes the "x" row number 5.
  EXPECT_TRUE(logged("AnalyticsButtonConfig.txt row 5: index is not a number; skipped"));
}

// Index 3 is missing, so the row with index 4 is not reached, although it would match the press.
TEST_F(RuntimeAnalytics, AGapInTheIndicesEndsTheWalk) {
  host.setTable("AnalyticsButtonConfig.txt", {{"index", "ccb", "func", "tag", "description"},
                                              {"1", "A.ccbi", "onX", "0", "one"},
                                              {"2", "A.ccbi", "onX", "0", "two"},
                                              {"4", "A.ccbi", "onX", "0", "four"}});
  layer.start();
  press("A.ccbi", "onX", 0);
  EXPECT_EQ(rec().analytics, (std::vector<std::string>{"one", "two"}));
}

TEST_F(RuntimeAnalytics, APageButtonPressIsLoggedThroughTheHostsButtonMessage) {
  host.setTable("AnalyticsButtonConfig.txt",
                {{"index", "ccb", "func", "tag", "description"}, {"1", "Shop.ccbi", "onBuy", "1", "Buy"}});
  layer.start();
  host.showPage("ShopLike");
  host::PageContainer* c = host.findPage("ShopLike");
  ASSERT_NE(c, nullptr);
  // The row is matched by the layout file the page has loaded, Shop.ccbi, and not by the page name
  // ShopLike.
  c->loadCcbiFile("Shop.ccbi");
  host.press(*c, "onBuy", 3);
  EXPECT_EQ(rec().analytics, std::vector<std::string>{"Buy_tag:3"});
}

// Named events need no table: its absence is logged and they still go out. The tag may come as a
// number through the hook or as text through the method, and a tag of 0 is written too.
TEST_F(RuntimeAnalytics, NamedEventsCarryTheirTag) {
  layer.start();
  host.callHook("AnalyticsByDescriptionAndTag", {"onLuckyDraw", 2});
  layer.module<fl::AnalyticsManager>()->AnalyticsByDescriptionAndTag("WeChatShareOnShare", "0");
  EXPECT_EQ(rec().analytics, (std::vector<std::string>{"onLuckyDraw_tag:2", "WeChatShareOnShare_tag:0"}));
  EXPECT_TRUE(logged("AnalyticsManager: no table AnalyticsButtonConfig.txt"));
}

}  // namespace
}  // namespace rt

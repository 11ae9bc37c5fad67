// What the event shops and their pages share: the reward push a page lists
// itself, the score-shop popup and its rows, the two countdowns of an info
// answer and the records of a granted answer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FortuneWheel_pb.pb.h"
#include "host/Records.h"
#include "UserRewards_pb.pb.h"
#include "events/ActivityPage.h"
#include "events/ScoreShop.h"
#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "framework/runtime/CommonPage.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

// The reward push and the shop's own answer are separate opcodes on the same page, so a test can
// send either without the other.
constexpr int kRewardPush = 1002;
constexpr int kShopAnswer = 9002;

// Holds the host, the layer and the popups of one test, and writes down in order what reaches a
// popup, so that a test can compare the whole sequence.
class ShopHelpers : public ::testing::Test {
 protected:
  // A main page stands first, so the shops are pushed over it as popups.
  void SetUp() override { host.showPage("MainPage"); }

  // A popup on the score-shop layout that records what reaches it.
  void makeShop(const std::string& name) {
    events::SlotsShopHandlers handlers;
    handlers.onEnter = [this](host::PageContainer&) { seen.push_back("enter"); };
    handlers.onExit = [this](host::PageContainer&) { seen.push_back("exit"); };
    // The map keeps the page alive for the whole test; the handlers point back to the fixture,
    // which outlives it.
    shops[name] = events::createSlotsShopPage(layer, name, handlers);
    // 9001 is the shop's request: not an answer, so not heard.
    shops[name]
        ->answers()
        .onReceiver<UserRewards_pb::OPUserRewardRet>(kShopAnswer, [this](host::PageContainer& c) {
          seen.push_back("answer " + std::to_string(c.getRecPacketOpcode()));
        })
        .onReceiver<UserRewards_pb::OPUserRewardRet>(kRewardPush, [this](host::PageContainer& c) {
          seen.push_back("answer " + std::to_string(c.getRecPacketOpcode()));
          // Only the reward push goes on to the shared listing; the shop's answer is just noted.
          events::listRewardPush(layer, c);
        });
  }
  std::string pushed(const UserRewards_pb::OPUserRewardRet& m) { return m.SerializeAsString(); }

  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  // Declared after the host and the layer, so the pages are destroyed before the two they were
  // made with.
  std::map<std::string, std::shared_ptr<fl::CommonPage>> shops;
  std::vector<std::string> seen;
};

// Opcode 9001 leaves no entry between "enter" and "answer 9002", which shows that only declared
// answers reach the page.
TEST_F(ShopHelpers, SlotsShopPopupEntersHearsItsAnswersAndClosesItself) {
  makeShop("ProbeShop");
  host.pushPage("ProbeShop");
  ASSERT_EQ(host.topPageName(), "ProbeShop");
  host.deliverPacket(9001, "");
  host.deliverPacket(9002, "");
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "answer 9002"}));
  host.press(*host.findPage("ProbeShop"), "onClose");
  // The main page is no popup, so with the shop closed the top name is empty.
  EXPECT_EQ(host.topPageName(), "");
  EXPECT_EQ(seen.back(), "exit");
}

// The cases run in order on one host and each starts from the gold the last one left. Only the
// first is applied, so the total must stay at 500 through the other two.
TEST_F(ShopHelpers, RewardPushIsAppliedAndListedOrRefusedWithItsText) {
  host.setLanguage("@GetRewardError", "Not granted");
  makeShop("ProbeShop");
  struct Case {
    const char* what;
    std::string bytes;
    bool listed;
    std::vector<std::string> messages;
    std::int64_t goldAfter;
  };
  UserRewards_pb::OPUserRewardRet granted;
  granted.set_gold(500);
  auto* r = granted.add_reward();
  r->set_itemtype(10);
  r->set_itemid(1001);
  r->set_count(5);
  // The copy keeps the reward but carries 900 gold, so a refused push that was applied all the
  // same would show in the total.
  UserRewards_pb::OPUserRewardRet refused = granted;
  refused.set_gold(900);
  refused.set_errorcode(3);
  // The unreadable bytes all have the high bit set, which tells protobuf that more bytes follow,
  // so the message breaks off inside its first tag. It brings neither a list nor a message.
  const Case cases[] = {
      {"granted", pushed(granted), true, {}, 500},
      {"refused", pushed(refused), false, {"Not granted"}, 500},
      {"unreadable", std::string("\xff\xff\xff", 3), false, {}, 500},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    host.pushPage("ProbeShop");
    // The host keeps the messages of all cases, so only those added after this count belong to the
    // present one.
    const std::size_t messagesBefore = host.recording().msgboxes.size();
    host.deliverPacket(kRewardPush, k.bytes);
    EXPECT_EQ(host.topPageName(), k.listed ? "GoodsShowListPage" : "ProbeShop");
    const auto& boxes = host.recording().msgboxes;
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + static_cast<std::ptrdiff_t>(messagesBefore), boxes.end()),
              k.messages);
    EXPECT_EQ(host.serverData().getUserBasicInfo().goldcoins(), k.goldAfter);
    // The list lies on top of the shop and is taken off first, which leaves the next case a clean
    // stack.
    if (k.listed) host.popPage("GoodsShowListPage");
    host.popPage("ProbeShop");
  }
}

// The row counts go up and down on purpose: after 3 and then 0 rows a score of 77 must show 8
// rows, so the old ones are replaced and not added to.
TEST_F(ShopHelpers, ScoreShopRowsAreMadeAgainUnderTheScore) {
  int drawn = 0;
  events::SlotsShopHandlers handlers;
  // The scroll view is set up on entering, before the first rebuild puts rows into it.
  handlers.onEnter = [&](host::PageContainer& c) {
    layer.module<fl::Common>()->initScrollView(&c, "mSlotsScrollView", 6, 6);
  };
  handlers.onExit = [](host::PageContainer&) {};
  shops["RowsShop"] = events::createSlotsShopPage(layer, "RowsShop", handlers);
  host.pushPage("RowsShop");
  host::PageContainer& c = *host.findPage("RowsShop");
  // Adds 1 for a refresh and 0 for any other event of a row.
  const auto rowHandler = [&](const std::string& event, host::PageContainer&) { drawn += event == "luaRefreshItemView"; };
  struct Case {
    std::int64_t score;
    int rows;
  } cases[] = {{1234, 3}, {0, 0}, {77, 8}, {5, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rows);
    ASSERT_TRUE(events::rebuildSlotsShop(layer, c, k.score, k.rows, rowHandler));
    EXPECT_EQ(c.getVarLabelBMFont("mScore")->getString(), std::to_string(k.score));
    EXPECT_EQ(host.rowCount(c), k.rows);
  }
  // Shows that rows were drawn through the handler; how often depends on the view, so no exact
  // number is asked for.
  EXPECT_GT(drawn, 0);
}

// Goes through all four mixes of the two times. A field that is not set starts no timer, and the
// result is true when at least one was started.
TEST_F(ShopHelpers, InfoCountdownsStartOnlyWhenCarried) {
  struct Case {
    bool left, show;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.left) + std::to_string(k.show));
    // The same host serves all four cases, so the timers of the last one must go first, or hasKey
    // would find them in a case that carries none.
    for (const char* key : {"LeftKey", "ShowKey"})
      if (host.timers().hasKey(key)) host.timers().removeTimeCalcultor(key);
    FortuneWheel_pb::OPFortuneWheelInfoRet m;
    if (k.left) m.set_adventurelefttime(60);
    if (k.show) m.set_showlefttime(90);
    EXPECT_EQ(events::startEventTimers(host.timers(), "LeftKey", "ShowKey", m), k.left || k.show);
    EXPECT_EQ(host.timers().hasKey("LeftKey"), k.left);
    EXPECT_EQ(host.timers().hasKey("ShowKey"), k.show);
    if (k.left) {
      EXPECT_EQ(host.timers().getTimeLeft("LeftKey"), 60);
    }
    if (k.show) {
      EXPECT_EQ(host.timers().getTimeLeft("ShowKey"), 90);
    }
  }
}

// Each kind of record has its own id, 11 to 15, so one put into the wrong store is not found by
// its lookup. The tool is looked up by its item id 1300 and not by its own id 13.
TEST_F(ShopHelpers, GrantedRecordsReachEveryStore) {
  UserRewards_pb::OPUserRewardRet m;
  m.add_discipleinfo()->set_id(11);
  m.add_soulinfo()->set_id(12);
  auto* tool = m.add_toolinfo();
  tool->set_id(13);
  tool->set_itemid(1300);
  tool->set_count(2);
  m.add_equipinfo()->set_id(14);
  m.add_skillinfo()->set_id(15);
  events::takeRecords(layer, m);
  host::ServerDateManager& data = host.serverData();
  EXPECT_NE(data.getUserDiscipleInfoByID(11), nullptr);
  EXPECT_NE(data.getUserSoulInfoByID(12), nullptr);
  ASSERT_NE(data.getUserToolInfoByItemId(1300), nullptr);
  EXPECT_EQ(data.getUserToolInfoByItemId(1300)->count(), 2);
  EXPECT_NE(data.getUserEquipInfoByID(14), nullptr);
  EXPECT_NE(data.getUserSkillInfoByID(15), nullptr);
}

TEST_F(ShopHelpers, GrantedSkillBookPartsReachTheirBook) {
  // Skill books are recorded once the activity list is loaded.
  host.dataRecord("AdventureItem", 1, true);
  // The part names its book by skill id: part 2 of skill 7 is found in the book stored under 7.
  UserRewards_pb::OPUserRewardRet m;
  auto* part = m.add_skillbookpartitem();
  part->set_skillid(7);
  part->set_partid(2);
  part->set_count(3);
  events::takeRecords(layer, m);
  const auto* book = static_cast<host::SkillBookInfo*>(host.dataRecord("SkillBook", 7, false));
  ASSERT_NE(book, nullptr);
  // Starts at 0, so a part that never reached the book fails the check just as a wrong count does.
  std::int64_t count = 0;
  for (const auto& p : book->parts())
    if (p.partid() == 2) count = p.count();
  EXPECT_EQ(count, 3);
}

}  // namespace

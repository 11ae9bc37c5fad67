// The sea-god model's routing, sorts, placeholder and time left, and the
// blessing page's chest bar and rates.
#include <gtest/gtest.h>

#include "SeaGod_pb.pb.h"
#include "events/voyage/SeaGodData.h"
#include "events/voyage/SeaGodPage.h"
#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

namespace pb = SeaGod_pb;
using events::SeaGodDataManager;
using events::SeaGodPage;

// Starts the whole layer on a headless host with a small table. The host is declared before the
// layer, which refers to it and so has to be destroyed first.
class SeaGodModel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order column gives 3, 1, 2 for the ids 7, 8, 9, so a list sorted by it differs from the
    // file's order. Row 8 has no rates and row 9 has a contribution that is not a number.
    host.setTable("SeaGodSystems.txt",
                  {{"id", "name", "way", "contri", "contriLimit", "gainWay", "gainRates", "icon", "jumpPage", "subPage", "order"},
                   {"7", "Arena", "Fight,Win", "2,5", "100", "Attack", "5,10", "a.png", "ArenaPage", "10", "3"},
                   {"8", "Shop", "Buy", "1", "50", "Gold", "", "b.png", "RechargePage", "0", "1"},
                   {"9", "Hub", "Play", "x,4", "80", "Luck", "1,2,3", "c.png", "AdventurePage", "17", "2"}});
    layer.start();
    model = layer.module<SeaGodDataManager>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the model
    // without checking it.
    ASSERT_NE(model, nullptr);
  }
  // Hands the answer to the model through a page container as a page would.
  void deliver(int opcode, const google::protobuf::Message& m) {
    host.showPage("AdventurePage");
    host.pushPage("SeaGodPage");
    // The partial form also writes a message whose required fields are unset, such as the base
    // info below, which has no daily reward.
    host.deliverPacket(opcode, m.SerializePartialAsString());
  }
  std::vector<int> systemIds() const {
    std::vector<int> ids;
    for (const auto& s : model->seaGodInfo.systems()) ids.push_back(s.id());
    return ids;
  }
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  SeaGodDataManager* model = nullptr;
};

TEST_F(SeaGodModel, PlaceholderFollowsTheTableInOrderAndStartsNoTimer) {
  model->fillDefaultData();
  // By the order column: 8 has 1, 9 has 2, 7 has 3.
  EXPECT_EQ(systemIds(), (std::vector<int>{8, 9, 7}));
  ASSERT_EQ(model->accumRewards.size(), 5u);
  const int needs[] = {20, 60, 120, 200, 300};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(model->accumRewards[static_cast<std::size_t>(i)].contrineeded(), needs[i]);
  ASSERT_EQ(model->rewardItems.size(), 10u);
  // Status 3 stands before status 1 here, so the tiers are not sorted by status as the server
  // rewards below are.
  EXPECT_EQ(model->rewardItems[2].stats(), 3);
  EXPECT_EQ(model->rewardItems[3].stats(), 1);
  // Claimable first, then by need within a status.
  const auto& server = model->serverGoodInfo.serverrewards();
  EXPECT_EQ(server[0].rewardstatus(), 1);
  // The lowest need among the claimable rows comes first, even a negative one.
  EXPECT_EQ(server[0].contrineeded(), -35);
  EXPECT_EQ(server[server.size() - 1].rewardstatus(), 3);
  EXPECT_EQ(model->getLeftTimeInfo(), (std::pair<int, double>{1, 0}));
}

TEST_F(SeaGodModel, BaseInfoIsStoredSortedTimedAndAnnounced) {
  pb::OPGetSeaGodInfoRet info;
  info.set_stage(2);
  info.set_lefttime(90);
  // 42 has no row in the table, and it is sent between two that do, so its place at the end comes
  // from the sort.
  for (int id : {7, 42, 8}) {
    auto* s = info.add_systems();
    s->set_id(id);
    s->set_gainlevel(1);
  }
  info.add_accumrewards()->set_contrineeded(5);
  deliver(828, info);
  // A sub-system without a row goes last.
  EXPECT_EQ(systemIds(), (std::vector<int>{8, 7, 42}));
  EXPECT_EQ(model->accumRewards.size(), 1u);
  EXPECT_EQ(model->getLeftTimeInfo().first, 2);
  // The time left runs down from the arrival of the answer, so up to a second may have passed.
  EXPECT_NEAR(model->getLeftTimeInfo().second, 90, 1);
  ASSERT_FALSE(host.recording().posted.empty());
  const auto* update = host.recording().posted.back().getTrueType<host::MsgSeverInfoUpdate>();
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->opcode(), 828);
}

TEST_F(SeaGodModel, ChestClaimReplacesTheChestsGrantsAndShows) {
  pb::OPSeaGodGetAccumRewardRet claim;
  auto* chest = claim.add_accumrewards();
  chest->set_id(1);
  chest->set_contrineeded(20);
  chest->set_rewardstatus(3);
  auto* r = claim.mutable_rewards()->add_reward();
  r->set_itemid(1001);
  r->set_itemtype(10000);
  r->set_count(5);
  deliver(842, claim);
  ASSERT_EQ(model->accumRewards.size(), 1u);
  EXPECT_EQ(model->accumRewards[0].rewardstatus(), 3);
  // The claim's reward opens the list over the blessing page.
  EXPECT_EQ(host.topPageName(), "GoodsShowListPage");
}

TEST_F(SeaGodModel, MalformedAnswerChangesNothing) {
  model->fillDefaultData();
  host.recording().posted.clear();
  host.showPage("AdventurePage");
  host.pushPage("SeaGodPage");
  // Cleared once more after the pages are opened, so that only what the bad answer posts is looked
  // at.
  host.recording().posted.clear();
  // Each ff says that another byte follows, so the number never ends and the answer cannot be
  // parsed.
  host.deliverPacket(838, std::string("\xff\xff\xff", 3));
  // 101 is the placeholder's value, still in place.
  EXPECT_EQ(model->serverGoodInfo.servercontri(), 101);
  for (const auto& m : host.recording().posted) EXPECT_EQ(m.getTrueType<host::MsgSeverInfoUpdate>(), nullptr);
}

TEST(SeaGodBar, FillMovesFromMarkToMark) {
  // 60 fills 0.335 and 40, halfway up from 20, fills 0.23, which on a straight line puts the 20
  // mark at 0.125. Past the last mark the bar is full and the label stays on the last chest, 5 or
  // 3 by the length of the list. An empty list or marks of 0 give an empty bar and chest 1.
  const std::vector<double> five{20, 60, 120, 200, 300};
  struct Row {
    std::vector<double> t;
    double c, fill;
    int chest;
  };
  const Row rows[] = {
      {five, 0, 0, 1},        {five, 60, 0.335, 2},   {five, 40, 0.23, 2},
      {five, 301, 1, 5},      {{20, 60, 120}, 500, 1, 3},
      {{}, 10, 0, 1},         {{0, 0, 0, 0, 0}, 0, 0, 1},
  };
  for (const Row& r : rows) {
    const auto s = SeaGodPage::barState(r.t, r.c);
    EXPECT_NEAR(s.fill, r.fill, 1e-9) << r.c;
    EXPECT_EQ(s.labelChest, r.chest) << r.c;
  }
}

TEST(SeaGodRates, LevelZeroAndPastTheListHaveNoRate) {
  // Levels count from 1, so level 2 reads the 10. Level 3 is in the list but holds no rate, level
  // 4 is beyond it, and both read as 0.
  const std::vector<std::optional<double>> rates{5, 10, std::nullopt};
  EXPECT_EQ(events::gainRateText(events::currentGainRate(rates, 0)), "+0%");
  EXPECT_EQ(events::gainRateText(events::currentGainRate(rates, 2)), "+10%");
  EXPECT_EQ(events::gainRateText(events::currentGainRate(rates, 3)), "+0%");
  EXPECT_EQ(events::gainRateText(events::currentGainRate(rates, 4)), "+0%");
}

}  // namespace

// The energy core, fusion and Quobble rules that decide what a player sees:
// which tab a number names, the merge-count text, the fusion bar, the Quobble
// limit cells and ball states, and the ball order through the headless host.
#include <gtest/gtest.h>

#include "host/Records.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "ship/energy-cores/EnergyCorePage.h"
#include "ship/energy-cores/FusionPage.h"
#include "ship/quobble/QuobbleDataManager.h"
#include "host/ServerDateManager.h"

namespace {

// Tab 4 depends on fusion being open, while tabs 1 and 3 are accepted with it closed. Numbers
// outside the range, such as 0, 5 and -1, and an absent number give no tab.
TEST(EnergyCoreTabs, OnlyTabsThatCanBeShown) {
  struct Case {
    std::optional<std::int64_t> number;
    bool fusionOpen;
    std::optional<int> tab;
  };
  const Case cases[] = {{1, false, 1}, {3, false, 3}, {4, true, 4}, {4, false, std::nullopt},
                        {0, true, std::nullopt}, {5, true, std::nullopt}, {-1, true, std::nullopt},
                        {std::nullopt, true, std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(ship::tabOf(c.number, c.fusionOpen), c.tab) << c.number.value_or(-99) << " " << c.fusionOpen;
}

// A count above the limit is shown as the limit, so 3 of 2 reads "2/2". A limit of -1 means none
// and leaves the bare count, whereas a limit of 0 is a real limit and keeps the slash.
TEST(EnergyCoreTabs, MergeCountCappedAtTheLimitOrBareWithoutOne) {
  EXPECT_EQ(ship::mergeTimesText(0, 2), "0/2");
  EXPECT_EQ(ship::mergeTimesText(3, 2), "2/2");
  EXPECT_EQ(ship::mergeTimesText(7, -1), "7");
  EXPECT_EQ(ship::mergeTimesText(0, 0), "0/0");
}

TEST(FusionBar, PartOfTheFullBarAndWholePercent) {
  struct Case {
    std::int64_t count, maximum;
    double scale;
    const char* percent;
  };
  // The full bar has scale 4.09, so 1 of 3 gives a third of that and the percentage drops its
  // fraction to 33%. A maximum of zero or below yields an empty bar, whatever the count.
  const Case cases[] = {{1, 3, 4.09 / 3, "33%"}, {3, 3, 4.09, "100%"}, {0, 100, 0, "0%"},
                        {5, 0, 0, "0%"},         {5, -2, 0, "0%"}};
  for (const Case& c : cases) {
    const ship::FusionBar bar = ship::fusionBar(c.count, c.maximum);
    EXPECT_NEAR(bar.scale, c.scale, 1e-9) << c.count << "/" << c.maximum;
    EXPECT_EQ(bar.percent, c.percent) << c.count << "/" << c.maximum;
  }
}

TEST(QuobbleLimits, PairsReadAndOthersSkippedWithALogLine) {
  std::vector<std::string> logged;
  auto log = [&](const std::string& line) { logged.push_back(line); };
  using Map = std::map<std::string, std::int64_t>;
  EXPECT_EQ(ship::parseQuobbleLimits("7:2", log), (Map{{"7", 2}}));
  EXPECT_EQ(ship::parseQuobbleLimits("7:2,8:4", log), (Map{{"7", 2}, {"8", 4}}));
  EXPECT_TRUE(logged.empty());
  // Three of the four entries are malformed: "7" has no count, "8:x" has no numeric count and
  // "9:1:2" has a part too many. Each adds one log line, and the good entry after them is still
  // read.
  EXPECT_EQ(ship::parseQuobbleLimits("7,8:x,9:1:2,10:3", log), (Map{{"10", 3}}));
  EXPECT_EQ(logged.size(), 3u);
  EXPECT_EQ(ship::parseQuobbleLimits("", log), Map{});
}

// The arguments are limit, eaten and owned. A reached limit is tested first, so 3 of 3 eaten gives
// 1 even with 10 owned, and a limit of 0 counts as reached. Below the limit, 2 means none owned
// and 3 means usable.
TEST(QuobbleBalls, StateFromLimitEatenAndOwned) {
  EXPECT_EQ(ship::quobbleState(3, 1, 5), 3);
  EXPECT_EQ(ship::quobbleState(3, 1, 0), 2);
  EXPECT_EQ(ship::quobbleState(3, 3, 10), 1);
  EXPECT_EQ(ship::quobbleState(0, 0, 4), 1);
}

TEST(QuobbleBalls, OrderWithoutAndWithAChosenCrewMember) {
  headless::HeadlessHost host;
  host.setTable("Quobble.txt", {{"id", "tool", "quality", "attr", "value"},
                                {"9", "70009", "1", "2", "10"},
                                {"3", "70003", "2", "1", "50"},
                                {"4", "70004", "3", "3", "5"},
                                {"4", "70099", "1", "1", "1"}});
  host.setTable("QuobbleLimit.txt", {{"crew", "limits"}, {"7001", "9:3,3:3,4:3"}, {"7001", "9:9"}});
  fl::FeatureLayer layer{host, fl::productRegistry()};
  // The player owns five each of the items behind balls 9 and 4, and none for ball 3.
  for (auto [id, item] : {std::pair{1, 70009}, std::pair{2, 70004}}) {
    host::ToolInfo* t = host.serverData().getAndCreatToolInfo(id);
    t->set_itemid(item);
    t->set_count(5);
    host.serverData().creatUserToolKeyMapByToolItem(*t);
  }
  auto* data = layer.module<ship::QuobbleDataManager>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->getQuobbleTable().at(4).toolItemId, 70004);  // the first row of a key wins
  // The limit comes from the first of the two rows for crew 7001, so it is 3 and not 9. Crew 7002
  // has no row and gets 0.
  EXPECT_EQ(data->getDiscipleQuobbleLimitCount(7001, 9), 3);
  EXPECT_EQ(data->getDiscipleQuobbleLimitCount(7002, 9), 0);

  // The list is rebuilt on every call, so each check below sees the choices made just before it.
  auto order = [&] {
    data->setShowQuobbleList();
    std::vector<int> ids;
    for (const auto& r : data->getShowQuobbleTable()) ids.push_back(r.quobbleItemId);
    return ids;
  };
  // With no crew member chosen, the owned balls 4 and 9 come before ball 3.
  EXPECT_EQ(order(), (std::vector<int>{4, 9, 3}));

  // The selection uses the record id 70, while the limit table is keyed by the item id 7001 that
  // this record carries.
  auto* crew = host.serverData().getAndCreatDiscipleInfo(70);
  crew->set_itemid(7001);
  data->selectDisicipleId = 70;
  ship::QuobbleDataManager::DiscipleQuobbleInfo info;
  info.quobbleInfo = {{9, 3}, {4, 1}};
  data->setDiscipleQuobbleInfo(info);
  // 9: limit reached; 3: none owned; 4: usable.
  EXPECT_EQ(order(), (std::vector<int>{4, 3, 9}));
  data->setQuobble_type_State(2);
  EXPECT_EQ(order(), (std::vector<int>{3}));
}

}  // namespace

// The Vantaform helpers: the four order tests, the reward-type code, the star
// display and the decomposition lookup, as tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Records.h"
#include "headless/HeadlessHost.h"
#include "items/vantaform/VantaformPracticePage.h"
#include "items/vantaform/VantaformUntil.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

// A fresh host and feature layer for one test, so owned items and the table read once do not carry
// over. The host is declared before the layer because the layer is built on it and must be
// destroyed first.
struct Layer {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  items::VantaformManager* manager = nullptr;

  Layer() {
    layer.start();
    manager = layer.module<items::VantaformManager>();
  }
  // Adds an owned item to the player's data. A carrier of 0 means the item is not in battle.
  void own(std::int64_t id, int itemId, int quality, int star, std::int64_t carrier = 0) {
    host::VantaformInfo* r = host.serverData().vantaforms().getAndCreate(id);
    r->set_itemid(itemId);
    r->set_quality(quality);
    r->set_starlevel(star);
    r->set_carrierid(carrier);
  }
};

// Sets only the four fields the order tests compare, in the order in which they decide.
host::VantaformView View(bool battle, int quality, int star, int itemId) {
  host::VantaformView v;
  v.isInBattle = battle;
  v.quality = quality;
  v.starLevel = star;
  v.itemId = itemId;
  return v;
}

struct OrderCase {
  const char* name;
  host::VantaformView a, b;
  bool desc, asce;  // a before b in each order
};

// Several rows set the later keys against the expected winner, to show that the earlier key
// decides alone. In InBattleFirst the second item has the better quality, star and item id and
// still loses; in SAboveA quality 5 beats quality 1 despite star 1 against 9.
const OrderCase kOrders[] = {
    {"InBattleFirst", View(true, 4, 1, 1), View(false, 5, 9, 9), true, false},
    {"SAboveA", View(false, 5, 1, 1), View(false, 1, 9, 9), true, false},
    {"AAboveD", View(false, 1, 1, 1), View(false, 4, 1, 1), true, false},
    {"HigherStar", View(false, 2, 5, 1), View(false, 2, 4, 9), true, false},
    {"HigherItemId", View(false, 2, 5, 11), View(false, 2, 5, 10), true, false},
    {"EqualBothWays", View(false, 2, 5, 10), View(false, 2, 5, 10), false, false},
    {"OutOfRangeBelowD", View(false, 4, 1, 1), View(false, 9, 1, 1), true, false},
};

TEST(VantaformOrder, KeysDecideInTurn) {
  for (const OrderCase& c : kOrders) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(items::VantaformManager::comesFirstDesc(c.a, c.b), c.desc);
    EXPECT_EQ(items::VantaformManager::comesFirstAsce(c.a, c.b), c.asce);
    // Each order is strict: never both ways.
    EXPECT_FALSE(items::VantaformManager::comesFirstDesc(c.a, c.b) && items::VantaformManager::comesFirstDesc(c.b, c.a));
    // The ascending order is the descending one with its sides swapped. For the equal pair both
    // are false.
    EXPECT_EQ(items::VantaformManager::comesFirstAsce(c.b, c.a), c.desc);
  }
}

TEST(VantaformOrder, AbsentOrZeroIdsAnswerFalse) {
  Layer run;
  ASSERT_NE(run.manager, nullptr);
  run.own(1, 10, 5, 1);
  // Item 1 is the only one owned. Id 0 and the unknown id 99 are tried on either side, and both
  // orders must answer false.
  for (auto [a, b] : std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 1}, {1, 0}, {1, 99}, {99, 1}}) {
    EXPECT_FALSE(run.manager->sortVantaformIdByDesc(a, b));
    EXPECT_FALSE(run.manager->sortVantaformIdByAsce(a, b));
  }
  EXPECT_FALSE(run.manager->sortVantaformInfoByDesc(nullptr, run.host.serverData().getVantaformInfoById(1)));
}

TEST(VantaformCodes, QualityGivesRewardType) {
  Layer run;
  // Qualities 1 to 5 map to 90000 plus the quality; 0 and 6 lie just outside the range and give 0.
  const std::pair<int, int> cases[] = {{1, 90001}, {2, 90002}, {3, 90003}, {4, 90004}, {5, 90005}, {0, 0}, {6, 0}};
  for (auto [quality, code] : cases) {
    run.host.tableItem("VantaformTableManager", 100 + quality).set_quality(quality);
    EXPECT_EQ(run.manager->getTypeByItemId(100 + quality), code) << quality;
  }
  // No table item was set up for 555, so this covers an unknown kind rather than a bad quality.
  EXPECT_EQ(run.manager->getTypeByItemId(555), 0);
}

// From level 1 to 9 the tier is (level - 1) / 3 + 1 and the count (level - 1) % 3 + 1: level 4
// gives tier 2 with one star, level 9 tier 3 with three. Level 10 stays at tier 3 and starts again
// at one star, while level 0 shows three stars of tier 1.
TEST(VantaformStars, TierAndCount) {
  const struct {
    int level;
    int tier;
    int count;
  } cases[] = {{0, 1, 3}, {1, 1, 1}, {3, 1, 3}, {4, 2, 1}, {6, 2, 3}, {7, 3, 1}, {9, 3, 3}, {10, 3, 1}};
  for (const auto& c : cases) {
    const auto [image, count] = items::VantaformManager::getImageAndCountByVantaformLevel(c.level);
    EXPECT_EQ(image, "mainScene/u_FormvantaStar0" + std::to_string(c.tier) + ".png") << c.level;
    EXPECT_EQ(count, c.count) << c.level;
  }
}

TEST(VantaformDecompose, FirstKeyWinsAndLookupStopsAtAGap) {
  Layer run;
  // The second row with key 1 is dropped, so level 2 of item 10 yields the 4 of key 2 and not the
  // 99. The row of key 3 is too short to count, which leaves a gap after key 2; the lookup stops
  // there and never reaches key 4, so item 12 yields nothing.
  run.host.setTable("VantaformDecmposeConfig.txt", {{"id", "sixId", "level", "toolInfo"},
                                                    {"1", "10", "1", "60:1101022:2"},
                                                    {"1", "10", "2", "60:1101022:99"},
                                                    {"2", "10", "2", "60:1101022:4"},
                                                    {"3", "11"},
                                                    {"x", "12", "1", "60:1:1"},
                                                    {"4", "12", "1", "60:1101022:8"}});
  const struct {
    int sixId, level;
    const char* yield;
  } cases[] = {{10, 1, "60:1101022:2"}, {10, 2, "60:1101022:4"}, {12, 1, ""}, {11, 1, ""}, {99, 1, ""}};
  for (const auto& c : cases) EXPECT_EQ(run.manager->getToolInfoBySixIdAndLevel(c.sixId, c.level), c.yield);
  // Read once: a later table is not looked at.
  run.host.setTable("VantaformDecmposeConfig.txt", {{"id", "sixId", "level", "toolInfo"}, {"1", "99", "1", "x"}});
  // Had the new table been read, this would return "x".
  EXPECT_EQ(run.manager->getToolInfoBySixIdAndLevel(99, 1), "");
}

TEST(VantaformLists, ByTypeLeavesOutTheSlottedItem) {
  Layer run;
  run.host.tableItem("VantaformTableManager", 10).set_type(1);
  run.host.tableItem("VantaformTableManager", 11).set_type(2);
  run.own(1, 10, 1, 1);
  // Shares its kind with item 1 but has a carrier, which tells the battle filter apart from the
  // type filter.
  run.own(2, 10, 1, 1, 7);
  run.own(3, 11, 5, 1);
  EXPECT_EQ(run.manager->getVantaformInfoByType(1, 2), std::vector<std::int64_t>{1});
  // A selected id of 0 matches no item, so nothing is left out, not even the carried one.
  EXPECT_EQ(run.manager->getVantaformInfoByType(1, 0), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(run.manager->getAllVantaformIdNotInbattle(), (std::vector<std::int64_t>{1, 3}));
  EXPECT_EQ(run.manager->getAllVantaformByQuality(5).size(), 1u);
}

}  // namespace

namespace {

// The bounds are the uses left, the gold divided by the price, the room below 500 owned items, and
// 10. OwnedBound has 17 uses left, gold for 100 / 25 = 4 and room for 500 - 498 = 2, so 2 wins. A
// price of 0 drops the gold bound, and 5 - 7 uses left gives 0 instead of a negative number.
TEST(VantaformPractice, LargestSpeedUpIsTheLeastOfFourBounds) {
  const struct {
    const char* name;
    int limit, used, price;
    std::int64_t gold;
    int owned;
    int most;
  } cases[] = {
      {"OwnedBound", 20, 3, 25, 100, 498, 2},
      {"GoldBound", 20, 3, 25, 100, 0, 4},
      {"TenAtMost", 40, 0, 1, 1000, 0, 10},
      {"LimitBound", 20, 18, 1, 1000, 0, 2},
      {"FreeHasNoGoldBound", 20, 0, 0, 0, 0, 10},
      {"NothingLeft", 5, 7, 1, 1000, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Layer run;
    auto* page = run.layer.module<items::VantaformPracticePage>();
    ASSERT_NE(page, nullptr);
    // The fields are set directly, so the calculation is tested without showing the page or
    // waiting for an answer.
    page->speedLimit = c.limit;
    page->speedTimes = c.used;
    page->needGold = c.price;
    run.host.serverData().getUserBasicInfo().set_goldcoins(c.gold);
    for (int i = 1; i <= c.owned; ++i) run.own(i, 10, 1, 1);
    EXPECT_EQ(page->largestSpeedUp(), c.most);
  }
}

TEST(VantaformPractice, FiveHundredOwnedRefusesBeforeThePicker) {
  Layer run;
  auto* page = run.layer.module<items::VantaformPracticePage>();
  ASSERT_NE(page, nullptr);
  for (int i = 1; i <= 500; ++i) run.own(i, 10, 1, 1);
  run.host.serverData().getUserBasicInfo().set_goldcoins(100);
  run.host.showPage(items::VantaformPracticePage::kName, 198);
  // With 20 uses left and 100 gold at a price of 1, the other bounds leave room, so the refusal
  // can come only from the 500 owned items.
  page->speedLimit = 20;
  page->speedTimes = 0;
  page->needGold = 1;
  host::PageContainer* c = run.host.findPage(items::VantaformPracticePage::kName);
  ASSERT_NE(c, nullptr);
  run.host.press(*c, "onGetBtn");
  run.host.tick();
  ASSERT_FALSE(run.host.recording().msgboxes.empty());
  EXPECT_EQ(run.host.recording().msgboxes.back(), "@error_2034");
  // The message alone would not prove the refusal came first; the count picker must not have
  // opened either.
  EXPECT_NE(run.host.topPageName(), "BuyCountPage");
}

}  // namespace

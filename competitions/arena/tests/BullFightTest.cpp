// The arena's rules: what a purchase may buy, the gift bar, the state an
// answer leaves, and the rank board's reward bands.
#include <gtest/gtest.h>

#include <limits>

#include "competitions/arena/BullFight.h"
#include "competitions/arena/BullFightRankPage.h"
#include "competitions/Register.h"
#include "framework/FeatureLayer.h"
#include "framework/Modules.h"
#include "headless/HeadlessHost.h"

namespace {

using competitions::BullFight;
using competitions::BullFightRankPage;

// Each row gives the inputs, the count expected and the refusal expected, with nullptr for none.
// The count is the smallest of three limits: what the gold pays for, the purchases left and the
// room up to ten fights. With 7 fights held the room is 10 - 7 = 3, below the 5 purchases left; 45
// gold at a price of 20 pays for 2. TooPoorFirst fails on all three limits and pins that the gold
// refusal wins.
TEST(BullFightBuy, LimitsAndRefusalsInOrder) {
  struct Case {
    const char* name;
    std::int64_t gold;
    int price, leftBuy, leftFights;
    int count;
    const char* refusal;
  };
  const Case cases[] = {
      {"SevenHeldRoomForThree", 1000, 10, 5, 7, 3, nullptr},
      {"GoldForTwo", 45, 20, 5, 0, 2, nullptr},
      {"PurchasesLeftCap", 1000, 10, 2, 0, 2, nullptr},
      {"TooPoorFirst", 5, 20, 0, 10, 0, "@error_-3"},
      // A price of 0 divides nothing and buys nothing.
      {"PriceZero", 1000, 0, 5, 0, 0, "@error_-3"},
      {"NegativeGold", -50, 10, 5, 0, 0, "@error_-3"},
      {"NoPurchasesLeft", 1000, 10, 0, 0, 0, "@BullFightBuyNone"},
      {"TenHeld", 1000, 10, 5, 10, 0, "@BullFightBuyMax"},
      // The room left is worked out without overflow for any count held.
      {"LeastCountHeld", 1000, 10, 5, std::numeric_limits<int>::min(), 5, nullptr},
  };
  for (const Case& c : cases) {
    const BullFight::BuyLimit got = BullFight::buyLimit(c.gold, c.price, c.leftBuy, c.leftFights);
    EXPECT_EQ(got.count, c.count) << c.name;
    // An absent refusal and a null one both become an empty string, so the two compare equal. The
    // null check is needed because a std::string must not be built from a null pointer.
    EXPECT_EQ(got.refusal.value_or(""), std::string(c.refusal ? c.refusal : "")) << c.name;
  }
}

// The fraction is the value's place between the lower and the upper threshold, and a missing lower
// one counts as 0. So 150 in 100 to 200 gives 50 / 100 = 0.5. Values outside the band are held at
// the ends: 900 in 400 to 700 gives 1, and 50 below 100 gives 0.
TEST(BullFightGifts, BarFraction) {
  EXPECT_DOUBLE_EQ(BullFight::barFraction(50, std::nullopt, 100), 0.5);
  EXPECT_DOUBLE_EQ(BullFight::barFraction(150, 100.0, 200), 0.5);
  EXPECT_DOUBLE_EQ(BullFight::barFraction(900, 400.0, 700), 1.0);
  EXPECT_DOUBLE_EQ(BullFight::barFraction(50, 100.0, 200), 0.0);
  // Thresholds that leave no band make a full bar instead of a division by zero.
  EXPECT_DOUBLE_EQ(BullFight::barFraction(0, 700.0, 700), 1.0);
  EXPECT_DOUBLE_EQ(BullFight::barFraction(0, std::nullopt, 0), 1.0);
  // The level shown is one above the level given and stops at 5: 0 gives 1, 4 gives 5, and 7 still
  // gives 5.
  EXPECT_EQ(BullFight::giftLevelOnShow(0), 1);
  EXPECT_EQ(BullFight::giftLevelOnShow(4), 5);
  EXPECT_EQ(BullFight::giftLevelOnShow(7), 5);
}

class BullFightStateTest : public ::testing::Test {
 protected:
  static fl::ModuleRegistry registry() {
    fl::ModuleRegistry r;
    fl::registerFrameworkModules(r);
    fl::registerCompetitionModules(r);
    return r;
  }
  static BullFight_pb::OPBullFightPlayerInfo opponent(const std::string& id) {
    BullFight_pb::OPBullFightPlayerInfo p;
    p.mutable_playerinfo()->set_playeridentify(id);
    return p;
  }
  // The order of these three matters: layer is built from h and reg, so both must be constructed
  // before it and destroyed after it.
  headless::HeadlessHost h;
  fl::ModuleRegistry reg = registry();
  fl::FeatureLayer layer{h, reg};
};

TEST_F(BullFightStateTest, OpponentCountsDecideWhichSlotsChange) {
  BullFight* page = layer.module<BullFight>();
  ASSERT_NE(page, nullptr);
  BullFight_pb::OPBullFightInfoRet three;
  for (const char* id : {"a", "b", "c"}) *three.add_playerinfo() = opponent(id);
  page->applyState(three);
  // Slots count from 0, so 1 is the slot that holds "b". The later answer with one opponent
  // replaces just this slot, while the answer with two leaves "a" and "c" standing, which gives
  // "adc".
  page->BullFightData.chosenEnemy = 1;
  BullFight_pb::OPBullFightInfoRet one, two;
  *one.add_playerinfo() = opponent("d");
  *two.add_playerinfo() = opponent("e");
  *two.add_playerinfo() = opponent("f");
  page->applyState(two);
  page->applyState(one);
  const auto ids = [&] {
    std::string s;
    // An empty slot adds "-", so the string keeps each opponent's position.
    for (const auto& slot : page->BullFightData.playerinfo) s += slot ? slot->playerinfo().playeridentify() : "-";
    return s;
  };
  EXPECT_EQ(ids(), "adc");
}

TEST_F(BullFightStateTest, AbsentFieldsKeepTheirValues) {
  BullFight* page = layer.module<BullFight>();
  ASSERT_NE(page, nullptr);
  BullFight_pb::OPBullFightInfoRet first, second;
  first.set_leftfightcount(5);
  first.set_fightscore(120);
  first.set_buyprice(20);
  // A zero that is set counts as present and must overwrite the 120, while the fields left unset
  // here keep 5 and 20.
  second.set_fightscore(0);
  page->applyState(first);
  page->applyState(second);
  EXPECT_EQ(page->BullFightData.leftFightCount, 5);
  EXPECT_EQ(page->BullFightData.fightScore, 0);
  EXPECT_EQ(page->BullFightData.buyPrice, 20);
}

// rank_str is the last rank of a band, and the bands are tried in table order. Rank 4 is past 3
// and lands in the band up to 10; rank 11 is past both and falls to the "x" row, which takes any
// rank.
TEST(BullFightRankBands, RankFallsIntoTheFirstBandThatHoldsIt) {
  fl::ConfigTable table;
  table[1] = {{"rank_str", "3"}, {"reward1", "top3"}, {"reward4", "top3-t4"}};
  table[2] = {{"rank_str", "10"}, {"reward1", "top10"}};
  table[3] = {{"rank_str", "x"}, {"reward1", "rest"}};
  const std::pair<int, const char*> cases[] = {{1, "top3"}, {3, "top3"}, {4, "top10"}, {10, "top10"}, {11, "rest"}};
  for (const auto& [rank, reward] : cases) EXPECT_EQ(BullFightRankPage::bandReward(&table, 1, rank).value_or("none"), reward) << rank;
  // The second argument picks the reward column, so 4 reads reward4 from the band that rank 2
  // falls into.
  EXPECT_EQ(BullFightRankPage::bandReward(&table, 4, 2).value_or("none"), "top3-t4");
  EXPECT_FALSE(BullFightRankPage::bandReward(nullptr, 1, 1));
  // Without an "x" row, a rank past the last band has no reward.
  table.erase(3);
  EXPECT_FALSE(BullFightRankPage::bandReward(&table, 1, 11));
}

}  // namespace

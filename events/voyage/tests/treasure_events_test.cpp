// The arithmetic of the discount shop, the beast hunt and the roulette that
// the scenarios do not reach case by case.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "events/voyage/DeepSeaTreasure.h"
#include "events/voyage/HitBeastPage.h"
#include "events/voyage/HitBeastShopPage.h"
#include "events/voyage/LostTreasure.h"
#include "framework/FeatureLayer.h"
#include "base/FuzzSettings.h"
#include "events/tests/PageTestNames.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

// The percentage is divided by ten and a zero decimal is dropped: 85 gives 8.5 but 80 gives 8.
// Below ten the leading zero stays, so 5 gives 0.5.
TEST(DiscountShop, DiscountIsTenthsWithoutAWholeFraction) {
  const struct {
    int percent;
    const char* shown;
  } cases[] = {{85, "8.5"}, {80, "8"}, {75, "7.5"}, {100, "10"}, {5, "0.5"}, {0, "0"}};
  for (const auto& c : cases) EXPECT_EQ(events::LostTreasure::discountText(c.percent), c.shown) << c.percent;
}

// The result is the score divided by the price, rounded down and capped by each limit that is
// present: 900 / 100 is 9, cut to 3. A price of 0, a negative score and a negative stock each give
// 0.
TEST(BeastHuntShop, ExchangeMaximumFollowsScoreAndLimits) {
  struct Case {
    int score, needPoint;
    std::optional<int> left, personal;
    long long most;
  };
  const Case cases[] = {{250, 100, 5, std::nullopt, 2}, {250, 100, 5, 1, 1},  {50, 100, std::nullopt, std::nullopt, 0},
                        {500, 0, 5, 5, 0},              {900, 100, std::nullopt, 3, 3}, {-40, 10, std::nullopt, std::nullopt, 0},
                        {300, 100, -2, std::nullopt, 0}};
  for (const auto& c : cases) {
    HitBeast_pb::OPGetShopInfoRet::ShopItem item;
    item.set_needpoint(c.needPoint);
    // A limit is set only when the row has one, because an absent limit means no cap, while a
    // field set to 0 would be a limit.
    if (c.left) item.set_leftcount(*c.left);
    if (c.personal) item.set_personallimitcount(*c.personal);
    EXPECT_EQ(events::HitBeastShopPage::exchangeMaximum(c.score, item), c.most) << c.score << " " << c.needPoint;
  }
}

TEST(BeastHunt, GiftSeedIsTheFirstSixDigitsReversed) {
  EXPECT_EQ(events::HitBeastPage::giftSeed(1000000), 1u);
  // Six digits are kept, 170372, and read backwards as 273071. The last four digits of a ten-digit
  // time play no part, and zeros that end up in front vanish, as 100000 turning into 1 shows.
  EXPECT_EQ(events::HitBeastPage::giftSeed(1703721600), 273071u);
  EXPECT_EQ(events::HitBeastPage::giftSeed(12), 21u);
  // Two gifts within one second fall at the same place.
  EXPECT_EQ(events::HitBeastPage::giftSeed(1703721600), events::HitBeastPage::giftSeed(1703721601));
}

TEST(TreasureRoulette, ADayChangesOnlyAfterTenMinutesOfTheHour) {
  // The rows pin both edges: minute 10 is still too early and 11 is enough. A last day of 0 never
  // counts as a change here, and 31 to 1 does, so the days are compared for difference and not for
  // order.
  const struct {
    int lastDay, day, minute;
    bool changed;
  } cases[] = {{12, 12, 30, false}, {12, 13, 5, false}, {12, 13, 10, false},
               {12, 13, 11, true},  {0, 13, 30, false}, {31, 1, 59, true}};
  for (const auto& c : cases)
    EXPECT_EQ(events::DeepSeaTreasure::dayChanged(c.lastDay, c.day, c.minute), c.changed) << c.lastDay << " " << c.day << " " << c.minute;
}

// Each page, entered as the hub enters it, takes random bytes on every
// answer it holds, frees the touches on leaving and crashes on nothing.
class TreasurePagesFuzz : public ::testing::TestWithParam<const char*> {};

TEST_P(TreasurePagesFuzz, RandomBytesCrashNothing) {
  headless::HeadlessHost host;
  // Declared after the host because the layer keeps a reference to it and detaches itself from it
  // in its destructor.
  fl::FeatureLayer layer(host, fl::productRegistry());
  // Must run before the page is pushed: the creation hook loads an unmarked page's module on first
  // use only once the main module is loaded.
  layer.start();
  host.showPage("AdventurePage");
  const std::string page = GetParam();
  host.pushPage(page, 7);
  ASSERT_NE(host.findPage(page), nullptr);
  const fl::fuzz::Settings fuzzing = fl::fuzz::settings("TreasurePages", 150, 20261);
  std::mt19937 random(fuzzing.seed);
  // Both ends are included, so empty packets occur too. The bytes are drawn as int because the
  // standard distribution does not support char types.
  std::uniform_int_distribution<int> length(0, 48), byte(0, 255);
  for (int opcode : host.heldOpcodes())
    for (int round = 0; round < fuzzing.runs; ++round) {
      std::string bytes(static_cast<std::size_t>(length(random)), '\0');
      for (char& b : bytes) b = static_cast<char>(byte(random));
      host.deliverPacket(opcode, bytes);
    }
  host.advance(2);
  // The container is looked up again, since the answers may have changed the page stack, and the
  // check below guards the dereference.
  host::PageContainer* c = host.findPage(page);
  ASSERT_NE(c, nullptr) << page << " left the stack";
  host.refreshRow(*c, 1);
  host.popPage(page);
  host.advance(2);
  EXPECT_FALSE(host.mainFrame().isNoTouchShown()) << page;
}

INSTANTIATE_TEST_SUITE_P(TreasureEvents, TreasurePagesFuzz,
                         ::testing::Values("WexloTreasure", "DeepSeaTreasure", "LostTreasure", "LostTreasureReward",
                                           "HitBeastPage", "HitBeastShopPage"),
                         events::tests::pageName);

}  // namespace

// The sub-page helper and the tier rules the reward events share: the text
// cache and its single flush, help rows, the reward slot's scale on a
// recycled cell, the whole-second countdown, the status text, tier order and
// states, reward entries and the spending bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "host/Records.h"
#include "events/rewards/AccumulationConsume.h"
#include "events/rewards/AccumulationTiers.h"
#include "events/ActivityPage.h"
#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

// Runs the shared helpers against a headless host, so stored values, timers and logs are the
// host's own and start fresh for each test.
class EventHelpers : public ::testing::Test {
 protected:
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  // Counts the flush lines in the log since the host was made, so the number only grows: a store
  // that must not flush shows as the same count as before.
  int flushes() {
    int n = 0;
    for (const auto& l : host.recording().logs) n += l == "UserDefaults flush";
    return n;
  }
};

// Walks one set of texts through the store: nothing held, all filled, an empty head, then a broken
// version. The load's result is the flag a request would carry, 1 while a text is still needed and
// 0 once the store has them all.
TEST_F(EventHelpers, TextCacheNeedsUpdateUntilEveryKeyIsFilled) {
  events::ActivityTexts texts;
  const auto keys = events::TextCacheKeys::of(40);
  EXPECT_EQ(keys.help, "AdventureHelp_40");
  EXPECT_EQ(events::loadCachedTexts(host.userDefaults(), keys, texts), 1);
  EXPECT_EQ(texts.version, 1);

  events::AnsweredTexts a{"Head", "Tail", "T_c", 3};
  // The result says whether anything changed. Head, tail, help and version are all new here, yet
  // they cost one flush between them and not one each.
  EXPECT_TRUE(events::storeAnsweredTexts(host.userDefaults(), keys, texts, a));
  EXPECT_EQ(flushes(), 1);
  // The same texts again store nothing and do not flush.
  EXPECT_FALSE(events::storeAnsweredTexts(host.userDefaults(), keys, texts, a));
  EXPECT_EQ(flushes(), 1);

  // A new object holds none of the texts just stored, so what it has after loading can only come
  // from the user defaults.
  events::ActivityTexts fresh;
  EXPECT_EQ(events::loadCachedTexts(host.userDefaults(), keys, fresh), 0);
  EXPECT_EQ(fresh.head, "Head");
  EXPECT_EQ(fresh.version, 3);

  // An empty head title is held and stored, so the next request asks again;
  // the other texts still come from the store.
  events::storeAnsweredTexts(host.userDefaults(), keys, fresh, {std::string{}, {}, {}, 3});
  // Only the head was given as an empty string; the tail and help were given as no value, and that
  // leaves the stored ones standing.
  events::ActivityTexts again;
  EXPECT_EQ(events::loadCachedTexts(host.userDefaults(), keys, again), 1);
  EXPECT_EQ(again.tail, "Tail");
  EXPECT_EQ(again.help, "T_c");
  // A stored version that is no number keeps the held one.
  host.setUserDefault(keys.version, "three");
  events::ActivityTexts odd;
  events::loadCachedTexts(host.userDefaults(), keys, odd);
  EXPECT_EQ(odd.version, 1);
}

// A '#' parts the rows and a '_' parts a title from its text. A third part is dropped, and a title
// without '_' gets no text at all, which is not the same as an empty one.
TEST_F(EventHelpers, HelpRows) {
  struct Case {
    std::string help;
    std::vector<fl::HelpRecord> rows;
  };
  const Case cases[] = {
      {"A_a#B_b", {{"A", "a"}, {"B", "b"}}},
      {"A_mid_dropped", {{"A", "mid"}}},
      {"Title only", {{"Title only", std::nullopt}}},
  };
  for (const auto& c : cases) EXPECT_EQ(events::helpRows(c.help), c.rows) << c.help;
}

// Draws the same cell again and again, as a scrolling list does. An icon of type 60 has the
// layout's own scale and one of type 31 has full size, so each draw must start from the layout's
// scale and not from what the last draw left.
TEST_F(EventHelpers, RewardSlotScalesFromTheLayoutOnRecycledCells) {
  host.resInfo(60, 1).set_type(60);
  host.resInfo(60, 1).set_name("Tool");
  host.resInfo(31, 2).set_type(31);
  host.resInfo(31, 2).set_name("Crew");
  auto control = [](const char* name, host::NodeKind kind) {
    headless::ControlDecl d;
    d.name = name;
    d.kind = kind;
    return d;
  };
  auto icon = control("mIcon1", host::NodeKind::Sprite);
  icon.scaleX = icon.scaleY = 0.4f;
  host.declareLayout("Cell", {icon, control("mFrame1", host::NodeKind::MenuItem), control("mNode1", host::NodeKind::Node),
                              control("mName1", host::NodeKind::Label)});
  auto cell = host.createContainer("Cell");
  cell->loadCcbiFile("Cell");
  const events::SlotControls controls{"mIcon", "mFrame", "mNode", "mName"};
  // The slot number is added to each prefix, so slot 1 draws into mIcon1, mFrame1, mNode1 and
  // mName1.
  events::drawRewardSlot(layer, *cell, controls, 1, events::RewardTriple{60, 1, 3});
  EXPECT_FLOAT_EQ(cell->getVarSprite("mIcon1")->getScaleX(), 0.4f);
  events::drawRewardSlot(layer, *cell, controls, 1, events::RewardTriple{31, 2, 1});
  EXPECT_FLOAT_EQ(cell->getVarSprite("mIcon1")->getScaleX(), 1.0f);
  // Drawing the same reward twice catches a scale that builds up from draw to draw.
  events::drawRewardSlot(layer, *cell, controls, 1, events::RewardTriple{31, 2, 1});
  EXPECT_FLOAT_EQ(cell->getVarSprite("mIcon1")->getScaleX(), 1.0f);
  // Back to type 60 after two draws at 1.0: the icon returns to 0.4 only if the layout's scale was
  // kept somewhere other than on the sprite.
  events::drawRewardSlot(layer, *cell, controls, 1, events::RewardTriple{60, 1, 3});
  EXPECT_FLOAT_EQ(cell->getVarSprite("mIcon1")->getScaleX(), 0.4f);
  EXPECT_EQ(cell->getVarLabelBMFont("mName1")->getString(), "Tool*3");
  // A slot without a reward hides its whole node, so the last reward's icon and name do not stay
  // on a recycled cell.
  events::drawRewardSlot(layer, *cell, controls, 1, std::nullopt);
  EXPECT_FALSE(cell->getVarNode("mNode1")->isVisible());
}

// A step gives a value only when the whole seconds have moved, so a page need not redraw its label
// on each tick. No value and 0.0 differ: the first means nothing to draw, the second that the time
// has run out.
TEST_F(EventHelpers, CountdownMovesByWholeSeconds) {
  events::Countdown cd{"T", 0};
  EXPECT_FALSE(cd.step(host.timers()));  // no timer yet
  // A duration of 0 starts nothing and leaves no key behind.
  EXPECT_FALSE(cd.start(host.timers(), 0));
  EXPECT_FALSE(host.timers().hasKey("T"));
  ASSERT_TRUE(cd.start(host.timers(), 5));
  // After half a second of the 5 no whole second has passed; the second half brings the time left
  // to 4.
  host.advance(0.5);
  EXPECT_FALSE(cd.step(host.timers()));
  host.advance(0.5);
  EXPECT_EQ(cd.step(host.timers()), 4.0);
  // Ten seconds pass with only 4 left: the result stops at 0 and does not go negative.
  host.advance(10);
  EXPECT_EQ(cd.step(host.timers()), 0.0);
}

// A tier counts as claimed only when its value is the number 1: a 0, a 2 or the string "1" does
// not. A counter that is missing or not a number reads as 0, and so does text that is no JSON
// object.
TEST_F(EventHelpers, StatusTextReadsCounterAndClaims) {
  struct Case {
    const char* text;
    double counter;
    std::set<std::string> claimed;
  };
  const Case cases[] = {
      {R"({"1":1,"2":0,"s":1500})", 1500, {"1"}},
      {R"({"1":2,"2":"1","s":10})", 10, {}},
      {"not json", 0, {}},
      {"[1,2]", 0, {}},
      {R"({"1":1})", 0, {}},  // no counter: nothing claimed
      {R"({"s":"7"})", 0, {}},
  };
  for (const auto& c : cases) {
    auto s = events::readTierStatus(layer, "Test", c.text, "s");
    EXPECT_EQ(s.counter, c.counter) << c.text;
    EXPECT_EQ(s.claimed, c.claimed) << c.text;
  }
}

// Tiers come out with the highest threshold first: 300, 200, 100. The repeated id 2 adds no second
// tier, and the ids "x" and "1.5" are dropped because they are no whole numbers.
TEST_F(EventHelpers, TierTableOrderAndStates) {
  host.setTable("T.txt", {{"id", "n", "r"},
                          {"1", "100", "60:1:1"},
                          {"2", "300", "60:1:1"},
                          {"2", "999", "dup"},
                          {"x", "5", "bad id"},
                          {"1.5", "5", "fraction"},
                          {"3", "200", "60:1:1"}});
  auto tiers = events::readTierTable(layer, *host.tables().getTableReader("T.txt"), 1, false);
  ASSERT_EQ(tiers.size(), 3u);
  // With 250 reached, tier 3 at 200 can be claimed and tier 1 at 100 is claimed already, while
  // tier 2 at 300 is still out of reach.
  events::TierStatus status{250, {"1", "2"}};
  auto states = events::tierStates(tiers, status);
  EXPECT_EQ(tiers[0].index, "2");
  EXPECT_EQ(tiers[1].index, "3");
  EXPECT_EQ(tiers[2].index, "1");
  // Tier 2 is marked claimed above the amount: not yet reached.
  EXPECT_EQ(states, (std::vector<int>{events::kTierNotReached, events::kTierClaimable, events::kTierClaimed}));
  // Row 1 of three stands for position 3, the last one.
  EXPECT_EQ(events::positionOfRow(1, 3), 3);
}

TEST_F(EventHelpers, RewardEntriesHideOnlyTheirSlot) {
  // Five entries for four slots: the unreadable second one leaves its own slot empty and does not
  // pull the later ones forward, and the fifth is cut off.
  auto r = events::tierRewards("60:1:2,bad,31:7:1,10:1001:5,60:2:1,60:3:1", 4);
  ASSERT_EQ(r.size(), 4u);
  ASSERT_TRUE(r[0]);
  EXPECT_EQ(r[0]->count, 2);
  EXPECT_FALSE(r[1]);
  EXPECT_TRUE(r[2]);
  EXPECT_TRUE(r[3]);
  // An empty text still gives one entry per slot, so a caller can index all of them.
  auto none = events::tierRewards("", 3);
  EXPECT_EQ(none.size(), 3u);
  EXPECT_FALSE(none[0]);
}

// The bar runs in straight lines between the tiers' fills, with the tiers given highest first. For
// 300 spent, between 100 at 0.2 and 500 at 0.5, the fill is 0.2 + 0.3 * 200 / 400 = 0.35 and 200
// is missing to the next tier.
TEST_F(EventHelpers, SpendingBar) {
  auto tier = [](double threshold, double scale) {
    events::AccumulationTier t;
    t.threshold = threshold;
    t.scale = scale;
    return t;
  };
  const std::vector<events::AccumulationTier> tiers{tier(1000, 0.9), tier(500, 0.5), tier(100, 0.2)};
  struct Case {
    double spent, fill, missing;
  };
  const Case cases[] = {
      {0, 0, 100},        // nothing spent
      {50, 0.1, 50},      // below the lowest tier
      {100, 0.2, 400},    // on a threshold: its fill, the distance to the next
      {300, 0.35, 200},   // between two tiers
      {1000, 1, 0},       // at the top: full whatever the top fill
      {5000, 1, 0},
  };
  for (const auto& c : cases) {
    auto b = events::AccumulationConsume::barFor(tiers, c.spent);
    EXPECT_NEAR(b.fill, c.fill, 1e-9) << c.spent;
    EXPECT_NEAR(b.missing, c.missing, 1e-9) << c.spent;
  }
  // One tier at 0: nothing to divide by.
  EXPECT_EQ(events::AccumulationConsume::barFor({tier(0, 0.5)}, -1).fill, 0);
}

// The second case puts in a text that holds the pattern itself: the search must go on behind what
// it inserted, or it would find it again without end.
TEST_F(EventHelpers, ReplaceAll) {
  EXPECT_EQ(events::replaceAll("Code #v1# and #v1#", "#v1#", "AB"), "Code AB and AB");
  EXPECT_EQ(events::replaceAll("#v1#", "#v1#", "#v1#x"), "#v1#x");
}

}  // namespace

namespace {

// The sum stops at the largest 64-bit value, where a plain signed addition would overflow: 3 below
// the limit plus 10 gives the limit. A negative amount takes gold away, 30 - 12 = 18.
TEST(EventTotals, GoldTakesAmountsWithinTheRange) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  host::UserBasicInfo& basic = host.serverData().getUserBasicInfo();
  basic.set_goldcoins(std::numeric_limits<std::int64_t>::max() - 3);
  events::addToGold(layer, 10);
  EXPECT_EQ(basic.goldcoins(), std::numeric_limits<std::int64_t>::max());
  basic.set_goldcoins(30);
  events::addToGold(layer, -12);
  EXPECT_EQ(basic.goldcoins(), 18);
}

// Silver is held as text, so it must be read as a number before adding. "1e19" and "-1e30" lie
// outside the 64-bit range and "many" is no number; each stays exactly as held, while "70" becomes
// "120".
TEST(EventTotals, SilverThatIsNoWholeNumberIsLeftAsItIs) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  host::UserBasicInfo& basic = host.serverData().getUserBasicInfo();
  for (const char* held : {"1e19", "many", "-1e30"}) {
    basic.set_silvercoins(held);
    events::addToSilver(layer, 50, "Page");
    EXPECT_EQ(basic.silvercoins(), held);
  }
  basic.set_silvercoins("70");
  events::addToSilver(layer, 50, "Page");
  EXPECT_EQ(basic.silvercoins(), "120");
}

}  // namespace

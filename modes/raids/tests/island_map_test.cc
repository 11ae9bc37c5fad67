// The island view's paging and swipe rules, the island's art, the point
// popups' default force, and silver snatching's report ages, texts,
// cool-down text and midnight test.
#include <gtest/gtest.h>

#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "modes/raids/NewSnatchIslandContainer.h"
#include "modes/raids/NewSnatchIslandPage.h"
#include "modes/raids/SnatchPointPage.h"
#include "modes/raids/SnatchSilverPage.h"

namespace {

using Island = modes::NewSnatchIslandPage;
using Silver = modes::SnatchSilverPage;

TEST(IslandMap, PagesAndSlots) {
  struct Case {
    int page, perPage, count, first, last;
  };
  // Positions count from 1 and both ends are included. Page 3 of 25 points at ten a page would
  // reach 30 but stops at 25. An empty list gives 1 to 0, so a loop from first to last runs zero
  // times.
  const Case cases[] = {
      {1, 10, 25, 1, 10}, {3, 10, 25, 21, 25}, {1, 4, 4, 1, 4}, {2, 10, 20, 11, 20}, {1, 10, 0, 1, 0},
  };
  for (const Case& c : cases) {
    const auto r = Island::rangeOf(c.page, c.perPage, c.count);
    EXPECT_EQ(r.first, c.first) << c.page << "/" << c.count;
    EXPECT_EQ(r.last, c.last) << c.page << "/" << c.count;
  }
  EXPECT_EQ(Island::slotOf(13, 10), 3);
  // A plain remainder would give 0 here; a multiple of the page size has to land on the last slot
  // instead.
  EXPECT_EQ(Island::slotOf(20, 10), 10);
  EXPECT_EQ(Island::slotOf(4, 4), 4);
  // Slot 0 means no slot. A page size of 0 gives it too, rather than dividing by zero.
  EXPECT_EQ(Island::slotOf(0, 10), 0);
  EXPECT_EQ(Island::slotOf(3, 0), 0);
}

// The limit itself does not turn the page, and the sign is reversed: a positive distance gives -1,
// a negative one +1. The -50.5 case shows that fractions count.
TEST(IslandMap, SwipeNeedsMoreThanFifty) {
  EXPECT_EQ(Island::turnOf(51), -1);
  EXPECT_EQ(Island::turnOf(50), 0);
  EXPECT_EQ(Island::turnOf(0), 0);
  EXPECT_EQ(Island::turnOf(-50), 0);
  EXPECT_EQ(Island::turnOf(-50.5f), 1);
}

// The art is numbered against the mine ids: mine 1 has picture 03 and background c, mine 3 has
// picture 01 and background a.
TEST(IslandMap, ArtByMine) {
  using C = modes::NewSnatchIslandContainer;
  EXPECT_EQ(C::islandPicture(1), "mainScene/u_LootNewPic03.png");
  EXPECT_EQ(C::islandPicture(3), "mainScene/u_LootNewPic01.png");
  EXPECT_EQ(C::background(1), "mainScene/u_LootNewBG02c.jpg");
  EXPECT_EQ(C::background(2), "mainScene/u_LootNewBG02b.jpg");
  EXPECT_EQ(C::background(3), "mainScene/u_LootNewBG02a.jpg");
}

TEST(IslandMap, AnimationsOnASlotTheIslandLacksSayTheyCannotBeMade) {
  headless::HeadlessHost host;
  // The island has nodes for slots 1 and 3 only.
  headless::ControlDecl one, three;
  one.name = "mNode1";
  three.name = "mNode3";
  host.declareLayout("LootNewIsland", {one, three});
  fl::FeatureLayer layer{host, fl::productRegistry()};
  modes::NewSnatchIslandContainer island(layer, nullptr);
  struct Case {
    int slot;
    bool made;
  };
  // Slot 2 is within 1 to 10 but has no node in this layout, while 0 and 11 are outside the range.
  // All three must report false instead of reaching for a missing node.
  for (Case c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{11, false}}) {
    EXPECT_EQ(island.runOccupyAnimation(c.slot), c.made) << c.slot;
    EXPECT_EQ(island.runPreSnatchAnimation(c.slot), c.made) << c.slot;
    EXPECT_EQ(island.runPostSnatchAnimation(c.slot), c.made) << c.slot;
  }
}

TEST(IslandMap, IslandFillHidesSlotsPastThePage) {
  headless::HeadlessHost host;
  host.setLayoutSize("LootNewIsland", {668, 800});
  fl::FeatureLayer layer{host, fl::productRegistry()};
  modes::NewSnatchIslandContainer island(layer, nullptr);
  // The layout is 668 wide, so one step is 51 more than the width. The scroll at the end of the
  // test moves by this same amount.
  EXPECT_FLOAT_EQ(island.step(), 719);
  std::vector<NewSnatchWar_pb::ResourceInfo> points(27);
  for (int i = 0; i < 27; ++i) {
    points[static_cast<std::size_t>(i)].set_id(300001 + i);
    points[static_cast<std::size_t>(i)].set_playerid(i % 2 ? 5 : -1);
  }
  // Points 21 to 27 fill slots 1 to 7, which leaves 8 to 10 hidden. The label carries the number
  // within the mine, so slot 1 reads 21.
  island.refreshPage(3, points, std::vector<int>(27, 0), 21, 27);
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(island.container()->getVarNode("mNode" + std::to_string(k))->isVisible(), k <= 7) << k;
  EXPECT_EQ(island.slot(1)->getVarLabelBMFont("mNumber")->getString(), "21");
  // A list shorter than the page's end leaves the missing slots out.
  points.resize(23);
  // The range still ends at 27, but only points 21 to 23 exist, so slot 3 is the last one shown.
  // The list passed after the points may be empty as well.
  island.refreshPage(3, points, {}, 21, 27);
  EXPECT_TRUE(island.container()->getVarNode("mNode3")->isVisible());
  EXPECT_FALSE(island.container()->getVarNode("mNode4")->isVisible());
  // Highlights outside 1 to 10 do nothing.
  island.highlightResource(0);
  island.highlightResource(11);
  EXPECT_FALSE(host.board().hasVarible("NSHightLightAni"));
  // A scroll moves by one step in half a second.
  island.scrollToLeft();
  host.advance(0.5);
  EXPECT_FLOAT_EQ(island.container()->asNode()->getPosition().x, -719);
}

TEST(PointPages, DefaultForceAndToggle) {
  google::protobuf::RepeatedPtrField<NewSnatchWar_pb::TakenInfo> forces;
  // A mineid of -1 marks a force that is not placed. The result is the 1-based position of the
  // first such force, here 2, and falls back to 1 when all are placed or the list is empty.
  for (int mine : {2, -1, -1}) forces.Add()->set_mineid(mine);
  EXPECT_EQ(modes::SnatchPointPage::defaultForce(forces), 2);
  forces[1].set_mineid(3);
  EXPECT_EQ(modes::SnatchPointPage::defaultForce(forces), 3);
  forces[2].set_mineid(1);
  EXPECT_EQ(modes::SnatchPointPage::defaultForce(forces), 1);
  EXPECT_EQ(modes::SnatchPointPage::defaultForce({}), 1);
  // Choosing the selected force again clears the selection to 0; choosing another one replaces it.
  EXPECT_EQ(modes::SnatchPointPage::toggled(2, 2), 0);
  EXPECT_EQ(modes::SnatchPointPage::toggled(2, 3), 3);
  EXPECT_EQ(modes::SnatchPointPage::toggled(0, 1), 1);
}

TEST(SilverSnatch, ReportAges) {
  struct Case {
    std::int64_t seconds;
    const char* key;
    std::int64_t v1, v2, v3;
  };
  // The key changes at 60 minutes and at 1440 minutes, and leftover seconds are dropped. In the
  // last row 125 minutes beyond three days become 2 hours and 5 minutes. A report dated after the
  // current time counts as age 0.
  const Case cases[] = {
      {0, "@SnatchSilverBattleLastTime1", 0, 0, 0},
      {-500, "@SnatchSilverBattleLastTime1", 0, 0, 0},
      {59 * 60 + 59, "@SnatchSilverBattleLastTime1", 0, 0, 59},
      {60 * 60, "@SnatchSilverBattleLastTime2", 0, 1, 0},
      {1439 * 60, "@SnatchSilverBattleLastTime2", 0, 23, 59},
      {1440 * 60, "@SnatchSilverBattleLastTime3", 1, 0, 0},
      {(3 * 1440 + 125) * 60 + 30, "@SnatchSilverBattleLastTime3", 3, 2, 5},
  };
  for (const Case& c : cases) {
    const auto age = Silver::reportAge(1000000 + c.seconds, 1000000);
    EXPECT_EQ(age.key, c.key) << c.seconds;
    EXPECT_EQ(age.v1, c.v1) << c.seconds;
    EXPECT_EQ(age.v2, c.v2) << c.seconds;
    EXPECT_EQ(age.v3, c.v3) << c.seconds;
  }
}

TEST(SilverSnatch, ReportTextsAndMarks) {
  // The text numbers do not follow the report kinds, so the pairs are spelled out. A kind outside
  // 1 to 4 has no text, and kinds 1 and 3 are the wins.
  EXPECT_EQ(Silver::reportKey(1), "@SnatchSilverSituationMsg4");
  EXPECT_EQ(Silver::reportKey(2), "@SnatchSilverSituationMsg3");
  EXPECT_EQ(Silver::reportKey(3), "@SnatchSilverSituationMsg1");
  EXPECT_EQ(Silver::reportKey(4), "@SnatchSilverSituationMsg2");
  EXPECT_FALSE(Silver::reportKey(0));
  EXPECT_FALSE(Silver::reportKey(5));
  EXPECT_TRUE(Silver::isWin(1));
  EXPECT_TRUE(Silver::isWin(3));
  EXPECT_FALSE(Silver::isWin(2));
  EXPECT_FALSE(Silver::isWin(4));
}

TEST(SilverSnatch, CooldownTextAndMidnight) {
  // 245 seconds are 4 minutes and 5 seconds, the latter padded to two digits. Fractions are cut,
  // not rounded, and minutes run past 59 because there is no hour part.
  EXPECT_EQ(Silver::countdown(245), "4:05");
  EXPECT_EQ(Silver::countdown(0), "0:00");
  EXPECT_EQ(Silver::countdown(-3), "0:00");
  EXPECT_EQ(Silver::countdown(59.9), "0:59");
  EXPECT_EQ(Silver::countdown(3600), "60:00");
  // 16:00 UTC is midnight in UTC+8.
  EXPECT_TRUE(Silver::isMidnight(16 * 3600));
  // Only the time of day matters, so a day later still matches, while a single second past the
  // hour does not.
  EXPECT_TRUE(Silver::isMidnight(86400 + 16 * 3600));
  EXPECT_FALSE(Silver::isMidnight(0));
  EXPECT_FALSE(Silver::isMidnight(16 * 3600 + 1));
}

}  // namespace

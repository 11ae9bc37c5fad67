// The sea-shell bar and pick timelines, the sea-god ranking's place images
// and the help's six rate labels; the skeleton's track reports and the
// hub's activity table of the headless host; the pages taking hostile bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/FuzzSettings.h"
#include "events/tests/PageTestNames.h"
#include "events/voyage/SeaGodHelpDetailPage.h"
#include "events/voyage/SeaGodRankPopup.h"
#include "events/voyage/SeaShellPage.h"
#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"
#include "host/TableRows.h"
#include "layer/AllFeatures.h"

namespace {

using events::SeaShellPage;

// The whole bar is 200 * 2 = 400 wide, from 100 to 500, and each colour takes its share of it. In
// the first row 10 of 100 shells give scale 0.2 and a width of 40, so the centre is 120; the next
// segment starts at 140 and has its centre at 160.
TEST(SeaShellBar, SegmentsShareTheFirstSegmentsWidth) {
  struct Row {
    std::vector<int> counts;
    std::vector<float> scales, centres;
  };
  // The first segment is 200 wide at scale 2, its left edge at 100.
  const Row rows[] = {
      {{10, 10, 20, 30, 30}, {0.2f, 0.2f, 0.4f, 0.6f, 0.6f}, {120, 160, 220, 320, 440}},
      {{0, 0, 0, 0, 7}, {0, 0, 0, 0, 2}, {100, 100, 100, 100, 300}},
      // No shells at all: every segment empty at the left edge, nothing divided by zero.
      {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {100, 100, 100, 100, 100}},
      // A short list counts the missing colours as empty.
      {{1, 1}, {1, 1, 0, 0, 0}, {200, 400, 500, 500, 500}},
  };
  for (const Row& r : rows) {
    const auto bar = SeaShellPage::ratioBar(r.counts, 2, 200, 100);
    // Stops the test before the loop would index past a shorter result.
    ASSERT_EQ(bar.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_FLOAT_EQ(bar[i].scaleX, r.scales[i]) << "segment " << i + 1;
      EXPECT_FLOAT_EQ(bar[i].x, r.centres[i]) << "segment " << i + 1;
    }
  }
}

TEST(SeaShellBar, PickTimelineFollowsTheQuality) {
  // The timeline number is the quality modulo 5, plus 1, with the remainder taken as not negative:
  // 5 and 0 give 1, 12 gives 3, and -3 has the remainder 2 and so gives 3 as well. A plain C++
  // remainder would leave -3 negative.
  const std::pair<int, const char*> rows[] = {{1, "Timeline2"}, {2, "Timeline3"}, {4, "Timeline5"}, {5, "Timeline1"},
                                              {0, "Timeline1"}, {12, "Timeline3"}, {-3, "Timeline3"}};
  for (const auto& [quality, timeline] : rows) EXPECT_EQ(SeaShellPage::pickTimeline(quality), timeline) << quality;
}

TEST(SeaGodRankPlaces, CupsThenOneTwoAndThreeDigits) {
  using P = events::SeaGodRankPopup;
  // The group changes with the number of digits: one picture for places 1 to 3, then mRankNum1,
  // mNum and mNum2 for one, two and three digits. Place 0 has no group and no images.
  struct Row {
    int rank;
    std::string group;
    std::vector<std::string> images;
  };
  const std::string d = "u_LirielBlessText0";
  const Row rows[] = {
      {0, "", {}},
      {1, "mRankPic", {"mainScene/u_LirielBlessBG06.png"}},
      {3, "mRankPic", {"mainScene/u_LirielBlessBG08.png"}},
      {4, "mRankNum1", {d + "4.png"}},
      {10, "mNum", {d + "1.png", d + "0.png"}},
      {99, "mNum", {d + "9.png", d + "9.png"}},
      {105, "mNum2", {d + "1.png", d + "0.png", d + "5.png"}},
      {120, "mNum2", {d + "1.png", d + "2.png", d + "0.png"}},
      // No digit image past 9: a place of 1000 or more shows as 999.
      {1000, "mNum2", {d + "9.png", d + "9.png", d + "9.png"}},
  };
  for (const Row& r : rows) {
    const P::PlaceImages p = P::placeImages(r.rank);
    EXPECT_EQ(p.group, r.group) << r.rank;
    std::vector<std::string> images;
    // Only the files and their order are compared; the sprite names are left out of the check.
    for (const auto& [sprite, file] : p.sprites) images.push_back(file);
    EXPECT_EQ(images, r.images) << r.rank;
  }
}

TEST(SeaGodHelpLevels, SixRateLabelsWhateverTheListHolds) {
  using D = events::SeaGodHelpDetailPage;
  using R = std::vector<std::optional<double>>;
  // The seventh rate, 35, has no label and is dropped.
  EXPECT_EQ(D::levelRates(R{5, 10, 15, 20, 25, 30, 35}), (std::vector<std::string>{"5%", "10%", "15%", "20%", "25%", "30%"}));
  // The fraction is kept, and the labels beyond the list are blank, so no old text can stay on
  // them.
  EXPECT_EQ(D::levelRates(R{1, 2.5}), (std::vector<std::string>{"1%", "2.5%", "", "", "", ""}));
  EXPECT_EQ(D::levelRates(R{std::nullopt, 4}), (std::vector<std::string>{"", "4%", "", "", "", ""}));
  EXPECT_EQ(D::levelRates(R{}), std::vector<std::string>(6, ""));
}

TEST(HeadlessSkeleton, AStopReportsEveryRunningTrackAndADroppedListenerHearsNothing) {
  headless::HeadlessHost host;
  auto s = host.spines().create("spine/x", "fig");
  std::vector<std::string> heard;
  s->setAnimationEndListener([&](int t) { heard.push_back("end " + std::to_string(t)); });
  s->setLoopCompleteListener([&](int t) { heard.push_back("loop " + std::to_string(t)); });
  // Track 2 is started before track 1, yet the stop below reports 1 first: the ends come by track
  // number, not by start.
  s->runAnimation(2, "b", 1);
  s->runAnimation(1, "a", -1);
  // With true the host reports a finished loop, and the track keeps running: it still gets its end
  // from the stop.
  EXPECT_TRUE(host.reportSpineTrack("fig", 1, true));
  s->stopAllAnimations();
  EXPECT_EQ(heard, (std::vector<std::string>{"loop 1", "end 1", "end 2"}));
  // Stopped tracks have nothing to report.
  EXPECT_FALSE(host.reportSpineTrack("fig", 2, false));
  EXPECT_FALSE(host.reportSpineTrack("other", 1, false));
  s->runAnimation(2, "b", 1);
  // With false the host reports the end of the track. That finishes it, so the same report right
  // after finds nothing running.
  EXPECT_TRUE(host.reportSpineTrack("fig", 2, false));
  EXPECT_FALSE(host.reportSpineTrack("fig", 2, false));
  s->runAnimation(1, "a", -1);
  s->setAnimationEndListener(nullptr);
  s->stopAllAnimations();
  // Three entries from the first stop and one from the reported end of track 2. The last stop adds
  // none, since its listener was dropped first.
  EXPECT_EQ(heard.size(), 4u);
  // Once the last handle is released, the host no longer finds the skeleton by its name.
  s.reset();
  EXPECT_FALSE(host.reportSpineTrack("fig", 1, false));
}

TEST(HeadlessAdventureTable, ATypeNamesItsLowestRow) {
  headless::HeadlessHost host;
  EXPECT_FALSE(host.adventureTable().getAdventureItemByType(17));
  // Row 9 is added before row 4 with the same type, so an answer of level 30 shows that the lower
  // row number wins over the order of adding.
  auto& later = host.tableItem("AdventureTableManager", 9);
  later.set_adventuretype(17);
  later.set_limitlevel(40);
  auto& first = host.tableItem("AdventureTableManager", 4);
  first.set_adventuretype(17);
  first.set_limitlevel(30);
  first.set_maintype(2);
  // This row never gets a type. The lookup of type 0 at the end must not find it, although an
  // unset type reads as 0.
  host.tableItem("AdventureTableManager", 1).set_limitlevel(5);
  const auto item = host.adventureTable().getAdventureItemByType(17);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->limitLevel, 30);
  EXPECT_EQ(item->mainType, 2);
  EXPECT_FALSE(host.adventureTable().getAdventureItemByType(0));
}

// The picking page and the ranking popup over the blessing page take random
// bytes on every answer they hold and stay usable.
class SeaPagesFuzz : public ::testing::TestWithParam<const char*> {};

TEST_P(SeaPagesFuzz, RandomBytesCrashNothing) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  host.setTable("SeaGodSystems.txt", {{"id", "name", "way", "contri", "contriLimit", "gainWay", "gainRates", "icon", "jumpPage",
                                       "subPage", "order"},
                                      {"7", "Arena", "Fight", "2", "100", "Attack", "5,10", "a.png", "ArenaPage", "1", "1"}});
  layer.start();
  host.showPage("AdventurePage");
  const std::string page = GetParam();
  // The ranking popup is tested in the place it has in use, on top of the blessing page.
  if (page == "SeaGodRankPopup") host.pushPage("SeaGodPage", 7);
  host.pushPage(page, 7);
  ASSERT_NE(host.findPage(page), nullptr);
  const fl::fuzz::Settings fuzzing = fl::fuzz::settings("SeaPages", 150, 20391);
  // One generator serves all opcodes and rounds, so a failing run can be repeated with the same
  // seed, provided the rounds and the opcodes stay the same.
  std::mt19937 random(fuzzing.seed);
  std::uniform_int_distribution<int> length(0, 48), byte(0, 255);
  for (int opcode : host.heldOpcodes()) {
    for (int round = 0; round < fuzzing.runs; ++round) {
      // Lengths run from 0 to 48, so empty answers are sent too.
      std::string bytes(static_cast<std::size_t>(length(random)), '\0');
      for (char& b : bytes) b = static_cast<char>(byte(random));
      host.deliverPacket(opcode, bytes);
    }
  }
  // Lets time pass, so that work the answers started gets its turn before the page is checked.
  host.tick(3);
  // A reward list or an animation's touch block may stand over it; the page is still there.
  host::PageContainer* c = host.findPage(page);
  ASSERT_NE(c, nullptr) << page << " left the stack";
  host.refreshRow(*c, 1);
  // The page is looked up again before each press, because the press before it may have closed it
  // and left the pointer dangling.
  for (const char* button : {"onShellBtn1", "onHelp", "onRankBtn", "onContributionBtn"})
    if ((c = host.findPage(page))) host.press(*c, button);
  host.tick();
}

INSTANTIATE_TEST_SUITE_P(SeaEvents, SeaPagesFuzz, ::testing::Values("SeaShellPage", "SeaGodRankPopup"),
                         events::tests::pageName);

}  // namespace

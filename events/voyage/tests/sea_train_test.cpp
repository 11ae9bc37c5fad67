// The sea train's track rules: parity, the loop, facing by the next tile,
// reward strings, and the tables read by position and by case.
#include <gtest/gtest.h>

#include "events/voyage/OceanTrainTable.h"
#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"
#include "host/SpineContainer.h"
#include "layer/AllFeatures.h"

namespace {

using events::FaceDirection;

TEST(SeaTrainTrack, ParityIsTrueForEvenNumbers) {
  struct Case {
    int n;
    bool even;
  };
  // The name speaks of single, but the function returns true for an even number.
  for (Case c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{4, true}, Case{5, false}, Case{6, true}})
    EXPECT_EQ(events::judageAnumberisSingle(c.n), c.even) << c.n;
}

TEST(SeaTrainTrack, TheTileAfterTheLastIsTheFirst) {
  // Tiles are numbered from 0 to 59, so the loop has 60 of them, and the step count checked below
  // is the last number rather than how many there are.
  EXPECT_EQ(events::nextTile(59), 0);
  EXPECT_EQ(events::nextTile(0), 1);
  EXPECT_EQ(events::nextTile(30), 31);
  EXPECT_EQ(events::OceanTrainTable::getAllPathStepCount(), 59);
}

TEST(SeaTrainTrack, FacingFollowsTheNextTileSidewaysFirst) {
  struct Case {
    host::Point next;
    FaceDirection face;
    const char* skeleton;
  };
  const host::Point here{100, 100};
  // The first case differs on both axes, and the sideways one decides: right, not down. A larger y
  // faces down and a smaller one up. A next tile on the same spot falls back to up, and left and
  // right share one skeleton.
  for (Case c : {Case{{150, 180}, events::Face_Right, "Train_Side"}, Case{{100, 180}, events::Face_Down, "Train_Back"},
                 Case{{100, 20}, events::Face_Up, "Train_Fron"}, Case{{50, 100}, events::Face_Left, "Train_Side"},
                 Case{{100, 100}, events::Face_Up, "Train_Fron"}}) {
    EXPECT_EQ(events::faceBetween(here, c.next), c.face);
    EXPECT_STREQ(events::skeletonOf(c.face), c.skeleton);
  }
}

TEST(SeaTrainTrack, RewardStringsKeepWholeEntriesOnly) {
  // An entry is type, id and count, in that order.
  auto one = events::parseTrainRewards("60:5:2");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].itemType, 60);
  EXPECT_EQ(one[0].itemId, 5);
  EXPECT_EQ(one[0].count, 2);
  EXPECT_EQ(events::parseTrainRewards("31:9:1,60:5:2").size(), 2u);
  // The first entry has two parts and the second a type that is not a number. Both are dropped,
  // and the good one after them is still read.
  EXPECT_EQ(events::parseTrainRewards("31:9,x:1:1,60:5:2").size(), 1u);
  EXPECT_TRUE(events::parseTrainRewards("").empty());
}

TEST(SeaTrainTrack, KindsHavePicturesAndTimelines) {
  // Kinds 0 to 5 have a platform picture, with kind 0 using file 06. Anything outside gives no
  // value rather than a made-up path, while a timeline falls back to the default one.
  EXPECT_EQ(events::platformPicture(0), "mainScene/u_SeaTrainPlatForm06.png");
  EXPECT_EQ(events::eventPicture(5), "mainScene/u_SeaTrainEvent05.png");
  EXPECT_EQ(events::arrivalTimeline(4), "Timeline1");
  EXPECT_FALSE(events::platformPicture(6));
  EXPECT_FALSE(events::platformPicture(-1));
  EXPECT_EQ(events::arrivalTimeline(6), "Default_Timeline");
  EXPECT_EQ(events::arrivalTimeline(9), "Default_Timeline");
}

class SeaTrainTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows of cases 1 and 2 alternate, so a filter that stopped at the first change of case
    // would lose rows. The last row has an empty reward list.
    host.setTable("OceanTrainCircleCfg.txt", {{"caseId", "circleDes", "rewardlist"},
                                              {"2", "b1", "60:5:1"},
                                              {"1", "a1", "60:5:2"},
                                              {"2", "b2", "60:5:3"},
                                              {"1", "a2", ""}});
    // The case ids run 3, 1, against the row positions 1, 2, so a lookup by id cannot pass for one
    // by position.
    host.setTable("OceanTrainLevelCfg.txt", {{"caseId", "S", "A", "B", "C", "D", "O", "rewardlist"},
                                             {"3", "s", "first", "b", "c", "d", "o", "31:9:1"},
                                             {"1", "s", "second", "b", "c", "d", "o", "31:9:1"}});
    layer.start();
  }
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
};

TEST_F(SeaTrainTables, LapRowsOfACaseInFileOrder) {
  auto* table = layer.module<events::OceanTrainTable>();
  ASSERT_NE(table, nullptr);
  auto rows = table->filterCaseReward(2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].circleDes, "b1");
  EXPECT_EQ(rows[1].circleDes, "b2");
  // A row without rewards is kept, with an empty list, and does not vanish from its case.
  EXPECT_TRUE(table->filterCaseReward(1)[1].rewardlist.empty());
  EXPECT_TRUE(table->filterCaseReward(7).empty());
}

TEST_F(SeaTrainTables, LevelRowsByPositionAndNoneBeyond) {
  auto* table = layer.module<events::OceanTrainTable>();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->levelRowOf(1), nullptr);
  // Position 1 is the row with case id 3; the text comes from column A.
  EXPECT_EQ(table->levelRowOf(1)->ALVDes, "first");
  EXPECT_EQ(table->levelRowOf(2)->ALVDes, "second");
  // There are two rows, so position 3 gives null although a row has the case id 3. Positions start
  // at 1, and 0 gives null as well.
  EXPECT_EQ(table->levelRowOf(3), nullptr);
  EXPECT_EQ(table->levelRowOf(0), nullptr);
  // The fixture sets no path table, which reads as empty.
  EXPECT_TRUE(table->GetOceanTrainPathTable().empty());
}

}  // namespace

namespace {

TEST(SeaTrainFigures, MirroredForEveryFaceButRight) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  struct Case {
    events::FaceDirection face;
    float scaleX;
  };
  // The mirroring is a negative x scale of the same size. Up and down are mirrored as well, not
  // just left.
  for (Case c : {Case{events::Face_Right, 1.0f}, Case{events::Face_Left, -1.0f}, Case{events::Face_Up, -1.0f},
                 Case{events::Face_Down, -1.0f}}) {
    auto figure = events::drawFigure(layer, c.face);
    ASSERT_NE(figure, nullptr);
    EXPECT_FLOAT_EQ(figure->node()->getScaleX(), c.scaleX) << c.face;
  }
}

}  // namespace

// The shadow page's arithmetic (decayed costs, caption, rows that cannot be
// read) and its count limits driven through the headless host.
#include <gtest/gtest.h>

#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "ship/shadows/ShadowTransform.h"

namespace {

// Row 0 is the header, so the data starts at index 1. Each of rows 2 to 6 spoils a different cell,
// so a failure points at the check for that column.
TEST(ShadowRows, CellsThatAreNoNumbersMakeTheRowUnusable) {
  headless::HeadlessHost host;
  host.setTable("T.txt", {{"h"},
                          {"1", "1001:50", "1002", "100", "0:60001:10", "2.5", "1", "15"},
                          {"2", "1001", "1002", "100", "0:60001:10", "0", "0", "0"},     // no source count
                          {"3", "1001:5", "1002", "x", "0:60001:10", "0", "0", "0"},     // gold no number
                          {"4", "1001:5", "1002", "100", "60001:10", "0", "0", "0"},     // medicine part missing
                          {"5", "1001:5", "1002", "100", "0:60001:10", "fast", "0", "0"}, // rate no number
                          {"", "1001:5", "1002", "100", "0:60001:10", "0", "0", "0"}}); // no id
  const host::TableReader& t = *host.tables().getTableReader("T.txt");
  // In this first row the source cell splits at the colon into item 1001 and count 50. The
  // medicine cell has three parts, of which the second is the item id, 60001, and the third the
  // count, 10.
  const ship::ShadowRow first = ship::parseShadowRow(t, 1, true);
  ASSERT_TRUE(first.usable);
  EXPECT_EQ(first.fromSoulItemId, 1001);
  EXPECT_EQ(first.fromCount, 50);
  EXPECT_EQ(first.medicineItemId, 60001);
  EXPECT_EQ(first.medicineCount, 10);
  EXPECT_DOUBLE_EQ(first.shadowDecreaseRate, 2.5);
  for (int row = 2; row <= 6; ++row) EXPECT_FALSE(ship::parseShadowRow(t, row, true).usable) << row;
  // The transform table has no rate columns: row 5 reads without them.
  EXPECT_TRUE(ship::parseShadowRow(t, 5, false).usable);
}

// The rates are amounts taken off per level, not percentages. At level 3 souls are 50 - 2.5 * 3 =
// 42.5, floored to 42, medicine is 10 - 3 = 7 and gold is 100 - 45 = 55. At level 7 gold is 100 -
// 105 = -5, which shows that the function does not clamp at zero.
TEST(ShadowCosts, EachCostFlooredOnItsOwnAndUnbounded) {
  ship::ShadowRow row;
  row.fromCount = 50;
  row.medicineCount = 10;
  row.diamondConsume = 100;
  row.shadowDecreaseRate = 2.5;
  row.itemDecreaseRate = 1;
  row.diamondDecreaseRate = 15;
  const struct {
    int level;
    std::int64_t s, m, g;
  } cases[] = {{0, 50, 10, 100}, {3, 42, 7, 55}, {1, 47, 9, 85}, {7, 32, 3, -5}};
  for (const auto& c : cases) {
    const ship::ShadowCost cost = ship::decayedCost(row, c.level);
    EXPECT_EQ(cost.souls, c.s) << c.level;
    EXPECT_EQ(cost.medicine, c.m) << c.level;
    EXPECT_EQ(cost.gold, c.g) << c.level;
  }
}

TEST(ShadowCaption, ParenthesesBelowTenThousand) {
  EXPECT_EQ(ship::confirmCaption("Go", 9999), "Go(9999)");
  EXPECT_EQ(ship::confirmCaption("Go", 10000), "Go10000");
  EXPECT_EQ(ship::confirmCaption("Go", 0), "Go(0)");
}

TEST(ShadowLeftTimes, AMissingEntryCountsNone) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  layer.start();
  ship::ShadowTransform& page = *layer.module<ship::ShadowTransform>();
  // Rows count from 1 while the vector counts from 0, so row 1 reads the 4. Row 3 lies past the
  // end and row 0 before the start, and both must give 0.
  page.ShadowTransformData.leftTimesInfos = {4, 2};
  EXPECT_EQ(page.leftTimes(1), 4);
  EXPECT_EQ(page.leftTimes(2), 2);
  EXPECT_EQ(page.leftTimes(3), 0);
  EXPECT_EQ(page.leftTimes(0), 0);
  page.ShadowTransformData.leftTimesInfos.clear();
  EXPECT_EQ(page.leftTimes(1), 0);
}

}  // namespace

// The advancement cost string and the awakening chooser's filter and order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "items/noxpod/NoxpodAdvancePage.h"
#include "items/noxpod/NoxpodUnitl.h"

namespace {

// One cost string and the six numbers expected from it. Members left out of a want list are
// value-initialised, so {} stands for a default ConsumeTools.
struct CostCase {
  const char* name;
  std::string needTools;
  items::ConsumeTools want;
};

// The list of tests names each case by its name, not by its bytes.
void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

class ConsumeToolsTest : public ::testing::TestWithParam<CostCase> {};

// The fields are compared one at a time, so a failure names the number that differs.
TEST_P(ConsumeToolsTest, Parses) {
  const items::ConsumeTools got = items::parseConsumeTools(GetParam().needTools);
  const items::ConsumeTools& want = GetParam().want;
  EXPECT_EQ(got.toolType, want.toolType);
  EXPECT_EQ(got.toolItemId, want.toolItemId);
  EXPECT_EQ(got.toolCount, want.toolCount);
  EXPECT_EQ(got.fruitType, want.fruitType);
  EXPECT_EQ(got.fruitItemId, want.fruitItemId);
  EXPECT_EQ(got.fruitCount, want.fruitCount);
}

// An entry reads type:item:count, the tool first and the fruit second. A tool entry with too few
// parts leaves everything at its default, while one with an unreadable item id keeps its type,
// takes item 1101023 and has count 0, even though its own count of 5 could be read. A short fruit
// entry does not disturb the tool before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsumeToolsTest,
    ::testing::Values(CostCase{"Empty", "", {}},
                      CostCase{"ToolOnly", "61001:1101050:5", {61001, 1101050, 5, 0, 0, 0}},
                      CostCase{"ToolAndFruit", "61001:1101050:5,80:3001:2", {61001, 1101050, 5, 80, 3001, 2}},
                      CostCase{"EntriesPastTheSecondIgnored", "1:2:3,4:5:6,7:8:9", {1, 2, 3, 4, 5, 6}},
                      CostCase{"ToolNotNumbers", "61001:x:5,80:3001:1", {61001, 1101023, 0, 80, 3001, 1}},
                      CostCase{"ToolTooShort", "61001:1101050", {}},
                      CostCase{"FruitTooShort", "1:2:3,80:3001", {1, 2, 3, 0, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// Fills just the fields that the filter and the order are tested on; the rest keep the defaults of
// NoxpodView.
host::NoxpodView fruit(std::int64_t id, int itemId, int quality, int level, bool carried = false) {
  host::NoxpodView v;
  v.id = id;
  v.itemID = itemId;
  v.quality = quality;
  v.level = level;
  v.isInBattle = carried;
  return v;
}

// The accepted fruit has the lowest level of the four, so level does not decide. The others fail
// for being in battle, for item id 121 and for quality 5.
TEST(NoxpodAwakeChooser, FilterTakesFreeGradeAOtherThanTheExperienceFruit) {
  EXPECT_TRUE(items::NoxpodUnitl::awakeNoxpodMainFilter(fruit(1, 30, 1, 4)));
  EXPECT_FALSE(items::NoxpodUnitl::awakeNoxpodMainFilter(fruit(1, 30, 1, 9, true)));
  EXPECT_FALSE(items::NoxpodUnitl::awakeNoxpodMainFilter(fruit(1, 121, 1, 9)));
  EXPECT_FALSE(items::NoxpodUnitl::awakeNoxpodMainFilter(fruit(1, 30, 5, 9)));
}

// With true the higher level comes first and, at equal level, the lower item id; false turns both
// keys round.
TEST(NoxpodAwakeChooser, OrderAndItsReverse) {
  const host::NoxpodView high = fruit(1, 30, 1, 9), low12 = fruit(2, 12, 1, 7), low30 = fruit(3, 30, 1, 7);
  const auto less = &items::NoxpodUnitl::sortByQualityAndLevel;
  EXPECT_TRUE(less(true, high, low12));
  EXPECT_TRUE(less(true, low12, low30));
  EXPECT_FALSE(less(true, low30, low12));
  EXPECT_TRUE(less(false, low30, low12));
  EXPECT_TRUE(less(false, low12, high));
  // Equal in every key: neither comes first.
  EXPECT_FALSE(less(true, low30, fruit(4, 30, 1, 7)));
  // The reverse order cannot be the plain negation of the forward one: that would put equal fruits
  // before each other, which std::sort does not allow.
  EXPECT_FALSE(less(false, low30, fruit(4, 30, 1, 7)));
}

}  // namespace

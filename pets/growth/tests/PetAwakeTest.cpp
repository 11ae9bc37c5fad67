// The awakening cost rows: reading the two tool entries of a cost text, the
// first row of a pet winning, and the default row of an unlisted pet.
#include "pets/growth/PetAwakeConsumeInfo.h"
#include "pets/tests/pets_fixture.h"

namespace {

using pets::PetAwakeConsumeRow;

TEST(PetAwakeCost, EntriesOfTheCostText) {
  struct Case {
    const char* text;
    int item0;
    std::int64_t count0;
    int item1;
    std::int64_t count1;
  };
  const Case cases[] = {
      {"61001:2511005:3,61001:1513001:2", 2511005, 3, 1513001, 2},
      {"61001:2511005:3", 2511005, 3, 0, 0},        // one entry: the essence costs nothing
      {"0", 0, 0, 0, 0},                            // the default row
      {"61001:x:3,61001:7", 0, 0, 0, 0},            // malformed entries
      {"61001:5:1e300,61001:6:-2", 0, 0, 6, -2},    // a count past every integer is no count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PetAwakeConsumeRow row{1, c.text, 2, true};
    EXPECT_EQ(row.cost(0).itemId, c.item0);
    EXPECT_EQ(row.cost(0).count, c.count0);
    EXPECT_EQ(row.cost(1).itemId, c.item1);
    EXPECT_EQ(row.cost(1).count, c.count1);
  }
}

class PetAwakeTableTest : public pets_test::PetsTest {};

TEST_F(PetAwakeTableTest, FirstRowWinsAndUnlistedPetsGetAnEmptyRow) {
  h.setTable("PetAwakeConsume.txt", {{"itemID", "toolIdsAndCounts", "sItemId"},
                                     {"2001", "61001:1:3,61001:2:4", "2005"},
                                     {"2001", "61001:9:9,61001:9:9", "9"}});
  layer.start();
  auto& info = mod<pets::PetAwakeConsumeInfo>();
  const PetAwakeConsumeRow listed = info.getPetConsumeInfoById(2001);
  EXPECT_TRUE(listed.listed);
  EXPECT_EQ(listed.sItemId, 2005);
  EXPECT_EQ(listed.cost(1).count, 4);
  const PetAwakeConsumeRow unlisted = info.getPetConsumeInfoById(2004);
  EXPECT_FALSE(unlisted.listed);
  EXPECT_EQ(unlisted.itemID, 2004);
  EXPECT_EQ(unlisted.sItemId, 0);
  EXPECT_EQ(unlisted.cost(0).count, 0);
}

}  // namespace

// The pet tables: their key rules, absent numbers and reading once.
#include "pets/PetTables.h"
#include "pets/tests/pets_fixture.h"

namespace {

using pets_test::PetsTest;
using namespace pets;

// The files are set before the first tables() call, because a table keeps what it read first.
class PetTablesTest : public PetsTest {
 protected:
  void SetUp() override {
    h.setTable("PetSkillCount.txt", {{"level", "count"}, {"30", "1"}, {"10", ""}, {"x", "2"}});
    h.setTable("PetBattleArrayUnlock.txt", {{"pos", "consume"}, {"1", "100"}, {"1", "999"}, {"2", ""}, {"z", "5"}});
    h.setTable("PetHelpTrial.txt",
               {{"id", "name", "describe"}, {"1", "A", "a"}, {"note", "N", "n"}, {"2", "B", "b"}, {"1", "A2", "a2"}});
    h.setTable("PetSoulSkillLevelParam.txt", {{"quality", "l1", "l2", "l3", "l4", "l5"}, {"5", "1", "2", "4", "", "6"}});
    // The header names one column while the data row has twelve cells, so the columns are found by
    // their place, not by a header name.
    h.setTable("PetSoulSkill.txt",
               {{"id"}, {"7", "Fury", "2", "d", "1", "2", "0.05", "0.01", "fury.png", "body", "nameIcon", "3"}});
  }
  PetTables& tables() { return mod<PetTables>(); }
};

// Keys are the data rows counted from 1 after the header. The levels 30 and 10 are therefore not
// sorted, and the row with x still takes key 3.
TEST_F(PetTablesTest, SkillCountIsKeyedByRowNumberWhateverColumnZeroHolds) {
  const auto& data = *tables().PetSkillCountTable.data;
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data.at(1).level, 30);
  EXPECT_EQ(data.at(2).level, 10);
  EXPECT_FALSE(data.at(2).count.has_value());  // an empty cell is absent, not 0
  EXPECT_FALSE(data.at(3).level.has_value());  // a text cell is absent
  EXPECT_EQ(data.at(3).count, 2);
}

// Key 1 appears twice and keeps 100, not 999. The row number in the log counts data rows from 1,
// repeats included, which makes z row 4.
TEST_F(PetTablesTest, FirstRowWinsAndNonNumericKeysAreSkippedAndLogged) {
  const auto& data = *tables().PetBattleArrayUnlockTable.data;
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data.at(1).consume, 100);
  EXPECT_FALSE(data.at(2).consume.has_value());
  EXPECT_TRUE(logged("PetBattleArrayUnlock.txt row 4 has no numeric key"));
}

// The opposite of the unlock table on both points: the later A2 replaces A, and the note row
// leaves no log line.
TEST_F(PetTablesTest, HelpTablesTakeTheLastRowAndSkipTextKeysQuietly) {
  const auto& data = *tables().PetHelpTrialTable.data;
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data.at(1).name, "A2");
  EXPECT_EQ(data.at(1).describe, "a2");
  EXPECT_EQ(data.at(2).name, "B");
  EXPECT_FALSE(logged("PetHelpTrial.txt row"));
}

TEST_F(PetTablesTest, RowsReadEveryColumn) {
  const PetLevelsRow* row = tables().PetSoulSkillLevelParam.find(5);
  ASSERT_NE(row, nullptr);
  // level counts from 1, so 3 reads l3, which holds 4. Asking past the last column, l5, gives no
  // value rather than a failure.
  EXPECT_EQ(row->level(3), 4);
  EXPECT_FALSE(row->level(4).has_value());
  EXPECT_FALSE(row->level(6).has_value());
  const PetSoulSkillRow* soul = tables().PetSoulSkillTable.find(7);
  ASSERT_NE(soul, nullptr);
  EXPECT_EQ(soul->name, "Fury");
  EXPECT_DOUBLE_EQ(*soul->initValue, 0.05);
  EXPECT_EQ(soul->icon, "fury.png");
  EXPECT_EQ(soul->orderID, 3);
}

// The optional is set even without a file, so data can be dereferenced, and find answers nullptr
// as for an unknown key.
TEST_F(PetTablesTest, AMissingFileGivesAnEmptyTable) {
  EXPECT_TRUE(tables().PetTrialTable.data.has_value());
  EXPECT_TRUE(tables().PetTrialTable.data->empty());
  EXPECT_EQ(tables().PetTrialTable.find(1), nullptr);
}

// The tables() call has to come before setTable: the first read must have happened for the new row
// to be ignored. Both readTable and readAll then leave the three old rows, with 30 and not 99
// under key 1.
TEST_F(PetTablesTest, ReadingAgainKeepsWhatWasRead) {
  PetTables& t = tables();
  h.setTable("PetSkillCount.txt", {{"level", "count"}, {"99", "9"}});
  t.PetSkillCountTable.readTable(layer);
  t.readAll();
  EXPECT_EQ(t.PetSkillCountTable.data->size(), 3u);
  EXPECT_EQ(t.PetSkillCountTable.data->at(1).level, 30);
}

}  // namespace

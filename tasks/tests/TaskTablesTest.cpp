// The task tables, the badge rule, the list orders and the text helpers.
#include <gtest/gtest.h>

#include "headless/HeadlessHost.h"
#include "tasks/TaskSystem.h"
#include "tasks/TaskText.h"

namespace {

using tasks::TaskEntry;

// The first row given is the header. The reader returned belongs to the host, so h must outlive
// the reference.
const host::TableReader& table(headless::HeadlessHost& h, const std::string& name,
                               std::vector<std::vector<std::string>> rows) {
  h.setTable(name, std::move(rows));
  return *h.tables().getTableReader(name);
}

// Builds a full row of fifteen cells. The goal text contains the id, so a test can tell which row
// a value came from; the goal is cell 2, which some tests overwrite.
std::vector<std::string> taskRow(std::string id, std::string type, std::string cond = "none",
                                 std::string guide = "none") {
  return {id, type, "goal" + id, "desc", "A", "5", "10", "1:2:3", "ArenaPage", "2", "0", cond, guide, "icon.png",
          "fail"};
}

// Of the five data rows three remain: the empty id and "text" are skipped, " 9 " is read as 9
// despite its spaces, and the row with the lone cell "11" is kept.
TEST(TaskTable, ReadsColumnsAndSkipsRowsWithoutAnId) {
  headless::HeadlessHost h;
  const auto& t = table(h, "Task.txt",
                        {{"id", "type"},
                         taskRow("7", "1", "canArena", "Guide_EquipWeapon"),
                         taskRow("", "1"),
                         taskRow("text", "1"),
                         taskRow(" 9 ", "2", "0", "0"),
                         {"11"}});
  auto rows = tasks::parseTaskTable(t);
  ASSERT_EQ(rows.size(), 3u);
  const tasks::TaskRow& r = rows.at(7);
  EXPECT_EQ(r.taskType, 1);
  EXPECT_EQ(r.taskGoal, "goal7");
  EXPECT_EQ(r.taskTimes, "10");
  // Times and rewards stay text here; splitting "1:2:3" is not the table parser's work.
  EXPECT_EQ(r.taskRewards, "1:2:3");
  EXPECT_EQ(r.taskJumpPage, "ArenaPage");
  EXPECT_EQ(r.taskJumSubTabId, 2);
  EXPECT_EQ(r.taskJumpType, 0);
  EXPECT_EQ(r.taskJumpCondition, "canArena");
  EXPECT_EQ(r.taskGuideFunc, "Guide_EquipWeapon");
  EXPECT_EQ(r.taskJumpIcon, "icon.png");
  EXPECT_EQ(r.taskJumpFailedStr, "fail");
  EXPECT_FALSE(rows.at(9).taskJumpCondition.has_value());
  EXPECT_FALSE(rows.at(9).taskGuideFunc.has_value());
  // A short row reads its missing cells as empty and its numbers as absent.
  EXPECT_FALSE(rows.at(11).taskType.has_value());
  EXPECT_EQ(rows.at(11).taskJumpPage, "");
}

// Rows 1 and 2 swap the two spellings between the columns, so each column is tried with both
// "none" and "0".
TEST(TaskTable, NoneAndZeroBothMeanNoConditionOrGuide) {
  headless::HeadlessHost h;
  const auto& t = table(h, "Task.txt",
                        {{"h"}, taskRow("1", "1", "none", "0"), taskRow("2", "1", "0", "none"), taskRow("3", "1", "x", "y")});
  auto rows = tasks::parseTaskTable(t);
  // Tests whether the optionals hold a value, not what the text says; the result is false only
  // when both are absent.
  EXPECT_FALSE(rows.at(1).taskJumpCondition || rows.at(1).taskGuideFunc);
  EXPECT_FALSE(rows.at(2).taskJumpCondition || rows.at(2).taskGuideFunc);
  EXPECT_EQ(rows.at(3).taskJumpCondition, "x");
  EXPECT_EQ(rows.at(3).taskGuideFunc, "y");
}

// Checks goal and type together, since the later row has to replace the whole entry rather than
// fill gaps in the first.
TEST(TaskTable, LaterRowWithSameIdReplacesEarlier) {
  headless::HeadlessHost h;
  auto second = taskRow("4", "2");
  second[2] = "second";
  const auto& t = table(h, "Task.txt", {{"h"}, taskRow("4", "1"), second});
  auto rows = tasks::parseTaskTable(t);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.at(4).taskGoal, "second");
  EXPECT_EQ(rows.at(4).taskType, 2);
}

// Whoever debugs the data learns which rows were not read, or were replaced.
TEST(TaskTable, SkippedAndReplacedRowsAreLoggedWithTableAndRow) {
  headless::HeadlessHost h;
  auto second = taskRow("4", "2");
  second[2] = "second";
  // The header is not counted, so the rows are numbered 1 to 4 in the log. "2.5" must be refused
  // rather than cut down to 2, and the last row replaces row 1 with the two skipped rows between
  // them.
  const auto& t = table(h, "Task.txt", {{"h"}, taskRow("4", "1"), taskRow("x", "1"), taskRow("2.5", "1"), second});
  std::vector<std::string> lines;
  auto rows = tasks::parseTaskTable(t, [&lines](const std::string& line) { lines.push_back(line); });
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.at(4).taskGoal, "second");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "TaskSystem: Task.txt row 2 skipped: id \"x\" is no whole number",
                       "TaskSystem: Task.txt row 3 skipped: id \"2.5\" is no whole number",
                       "TaskSystem: Task.txt row 4 replaces row 1 of the same id 4",
                   }));
}

// The fifth cell decides: 1 makes a category, while 0 and 2 both make an entry. The "oops" row has
// a 1 there but no numeric id, so two categories remain, not three.
TEST(TaskHelpTable, SplitsCategoriesFromEntries) {
  headless::HeadlessHost h;
  const auto& t = table(h, "TaskHelp.txt",
                        {{"id", "name", "describe", "star", "kind", "owner", "page", "tab", "type", "cond", "fail"},
                         {"1", "Growth", "", "", "1", "", "", "", "", "", ""},
                         {"2", "Fights", "", "", "1", "", "", "", "", "", ""},
                         {"101", "Arena", "text", "3", "0", "1", "ArenaPage", "2", "1", "0", "no"},
                         {"102", "Bag", "more", "x", "2", "2", "none", "", "", "canArena", ""},
                         {"oops", "Bad", "", "", "1", "", "", "", "", "", ""}});
  auto help = tasks::parseTaskHelpTable(t);
  ASSERT_EQ(help.categories.size(), 2u);
  EXPECT_EQ(help.categories.at(2).name, "Fights");
  ASSERT_EQ(help.items.size(), 2u);
  const tasks::HelpItem& a = help.items.at(101);
  EXPECT_EQ(a.name, "Arena");
  EXPECT_EQ(a.describe, "text");
  EXPECT_EQ(a.starlevel, 3);
  // Refers to a category by its id, here 1, "Growth".
  EXPECT_EQ(a.ownerID, 1);
  EXPECT_EQ(a.taskJumpPage, "ArenaPage");
  EXPECT_EQ(a.taskJumSubTabId, 2);
  EXPECT_EQ(a.taskJumpType, 1);
  EXPECT_FALSE(a.taskJumpCondition.has_value());
  EXPECT_EQ(a.taskJumpFailedStr, "no");
  const tasks::HelpItem& b = help.items.at(102);
  // The star cell holds "x": a bad number leaves the field absent but does not drop the row.
  EXPECT_FALSE(b.starlevel.has_value());
  EXPECT_EQ(b.taskJumpCondition, "canArena");
}

struct BadgeCase {
  const char* name;
  std::vector<int> daily, growing;
  // Three outcomes: nullopt for no badge, 0 for the glow without a number, and a positive count of
  // waiting rewards.
  std::optional<int> badge;
};

// Status 3 counts for daily tasks and status 4 for growing ones, and neither counts in the other
// list. Daily {3, 2} with growing {4, 2} gives 1 + 1 = 2. A growing status 1 yields 0 only when
// nothing waits, so {3, 3} with {1} still gives 2.
TEST(Badge, CountsWaitingRewardsElseGlowsForNewGrowingTasks) {
  const BadgeCase cases[] = {
      {"one daily and one growing waiting", {3, 2}, {4, 2}, 2},
      {"only a new growing task", {2, 1}, {1, 3}, 0},
      {"nothing waiting, nothing new", {1, 2}, {2, 3}, std::nullopt},
      {"empty lists", {}, {}, std::nullopt},
      {"waiting wins over new", {3, 3}, {1}, 2},
      {"growing status 3 is not new", {}, {3}, std::nullopt},
      {"daily status 4 is not a daily claim", {4}, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::vector<TaskEntry> daily, growing;
    // Only the status varies; the ids and the zeros play no part in the expected badge.
    for (int s : c.daily) daily.push_back({1, s, 0, 0});
    for (int s : c.growing) growing.push_back({2, s, 0, 0});
    EXPECT_EQ(tasks::badgeValue(daily, growing), c.badge) << c.name;
  }
}

// Status 3 comes first, then 2, then 1. Tasks 2 and 4 share status 3, so 4 leads, giving 4, 2, 3,
// 1.
TEST(TaskOrder, DailyByStatusThenHigherIdFirst) {
  std::vector<TaskEntry> daily = {{1, 1, 0, 0}, {2, 3, 0, 0}, {3, 2, 0, 0}, {4, 3, 0, 0}};
  tasks::sortDailyTasks(daily);
  std::vector<int> ids;
  for (auto& e : daily) ids.push_back(e.taskID);
  EXPECT_EQ(ids, (std::vector<int>{4, 2, 3, 1}));
}

// A leads with status 4 although it is the oldest. The other statuses don't matter: B and C were
// both created at 300, so the lower id 5 goes before 7, and D from 200 comes last.
TEST(TaskOrder, GrowingClaimableFirstThenNewerThenLowerId) {
  // A (4, created 100, id 9), B (1, 300, 7), C (3, 300, 5), D (2, 200, 1).
  std::vector<TaskEntry> growing = {{9, 4, 0, 100}, {7, 1, 0, 300}, {5, 3, 0, 300}, {1, 2, 0, 200}};
  tasks::sortGrowingTasks(growing);
  std::vector<int> ids;
  for (auto& e : growing) ids.push_back(e.taskID);
  EXPECT_EQ(ids, (std::vector<int>{9, 5, 7, 1}));
}

// 9999 and 10000 sit on either side of the switch to units. Whole units show no decimals, and
// 123456 keeps all of its digits instead of being rounded.
TEST(TaskText, RewardCounts) {
  const struct {
    double count;
    const char* shown;
  } cases[] = {{9999, "9999"}, {10000, "1W"}, {15000, "1.5W"}, {0, "0"}, {123456, "12.3456W"}};
  for (const auto& c : cases) EXPECT_EQ(tasks::formatRewardCount(c.count), c.shown) << c.count;
}

}  // namespace

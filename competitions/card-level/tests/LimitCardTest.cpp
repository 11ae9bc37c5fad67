// The card-level war's titles, help text filling, division badges and the
// refresh rule of the points race.
#include <gtest/gtest.h>

#include <limits>

#include "competitions/card-level/LimitCardBattleListPage.h"
#include "competitions/card-level/LimitCardChampionShipPage.h"
#include "competitions/card-level/LimitCardServicePage.h"
#include "competitions/card-level/LimitCardTools.h"

namespace {

using competitions::LimitCardBattleListPage;
using competitions::LimitCardChampionShipPage;
using competitions::LimitCardServicePage;
using competitions::LimitCardTools;

// Rank is decided before points: rank 0 gives 7 even with 5000 points, and ranks 1 and 8 give 2
// with none. From rank 9 on, the cases sit on both sides of each limit.
TEST(LimitCardTitles, ByRankThenPoints) {
  struct Case {
    int point, rank;
    std::optional<int> title;
  };
  const Case cases[] = {
      {5000, 0, 7}, {0, 8, 2},    {0, 1, 2},    {0, 9, 7},    {5000, 9, 3}, {4999, 9, 4}, {3000, 9, 4},
      {2999, 9, 5}, {1500, 9, 5}, {1499, 9, 6}, {1, 9, 6},    {100, -1, std::nullopt}, {-5, 9, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LimitCardTools::titleNumber(c.point, c.rank), c.title) << c.point << " points, rank " << c.rank;
}

// In the mixed case "%s" still gets "a", the first value, because "%d" and "%n" before it use none
// up.
TEST(LimitCardHelp, FillsTextSlotsOnly) {
  const std::vector<std::string> six = {"a", "b", "c", "d", "e", "f"};
  struct Case {
    const char* name;
    const char* tmpl;
    std::vector<std::string> values;
    const char* filled;
  };
  const Case cases[] = {
      {"SixSlots", "%s/%s/%s/%s/%s/%s", six, "a/b/c/d/e/f"},
      {"FewerSlotsDropValues", "from %s to %s", six, "from a to b"},
      {"DoubledPercent", "100%% at %s", six, "100% at a"},
      // More slots than values, or than six, stay empty instead of reading
      // past the values.
      {"SlotsBeyondSix", "%s%s%s%s%s%s%s|", six, "abcdef|"},
      {"SlotsBeyondValues", "%s-%s", {"x"}, "x-"},
      // Other conversions are no slots and are kept as written.
      {"OtherConversions", "%d %n %s %", six, "%d %n a %"},
      {"NoSlots", "Title_Body#More_Text", six, "Title_Body#More_Text"},
  };
  for (const Case& c : cases) EXPECT_EQ(LimitCardTools::fillHelp(c.tmpl, c.values), c.filled) << c.name;
}

TEST(LimitCardBadges, DivisionsFiveToSeven) {
  // A missing badge becomes an empty text here, so the check fails with a readable message instead
  // of reading an empty optional.
  EXPECT_EQ(LimitCardServicePage::badgeOf(5).value_or(""), "mainScene/u_LimitLevelTex01.png");
  EXPECT_EQ(LimitCardServicePage::badgeOf(6).value_or(""), "mainScene/u_LimitLevelTex02.png");
  EXPECT_EQ(LimitCardServicePage::badgeOf(7).value_or(""), "mainScene/u_LimitLevelTex03.png");
  for (int none : {0, 4, 8, -3, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) EXPECT_FALSE(LimitCardServicePage::badgeOf(none).has_value()) << none;
}

TEST(LimitCardPointsRace, RefreshOnceAllThreeWereChallenged) {
  struct Case {
    std::vector<int> states;
    bool open;
  };
  // Three challenged entries are enough: {1, 1, 2, 0} opens although its last state is 0, while
  // {1, 1} has no 0 but is too short.
  const Case cases[] = {{{1, 2, 0}, false}, {{1, 2, 2}, true}, {{}, false}, {{1, 1}, false}, {{1, 1, 2, 0}, true}};
  for (const Case& c : cases) {
    LimitCardLevelCsBattle_pb::PointRaceInfo race;
    for (int s : c.states) race.add_challengeplayerinfo()->set_challengestate(s);
    // A failure prints only the number of states, which is 3 for both of the first two cases.
    EXPECT_EQ(LimitCardServicePage::allChallenged(race), c.open) << c.states.size();
  }
}

TEST(LimitCardChampionShip, SubPhaseFromTheTimeLeft) {
  struct Case {
    int t, battle, playback, stage, seconds;
  };
  // With 300 for battle and 600 for playback, stage 1 lasts down to 900, so 1000 leaves 100. Then
  // 899 is stage 2 with 899 - 600 = 299 left, and 599 is stage 3 with all 599 left. A limit itself
  // still belongs to the earlier stage, with 0 left. In the last case battle plus playback does
  // not fit in an int, so the sum must not be formed in one.
  const Case cases[] = {
      {1000, 300, 600, 1, 100}, {900, 300, 600, 1, 0},   {899, 300, 600, 2, 299}, {700, 300, 600, 2, 100},
      {600, 300, 600, 2, 0},    {599, 300, 600, 3, 599}, {500, 300, 600, 3, 500}, {0, 300, 600, 3, 0},
      {5, 0, 0, 1, 5},          {2147483647, 2147483647, 2147483647, 2, 0},
  };
  for (const Case& c : cases) {
    const auto sub = LimitCardChampionShipPage::calculatorSmallLeftTime(c.t, c.battle, c.playback);
    EXPECT_EQ(sub.stage, c.stage) << c.t;
    EXPECT_EQ(sub.seconds, c.seconds) << c.t;
  }
}

// Stage 14 is written as 12, so both give the same key for the same players; an empty second name
// keeps its separator.
TEST(LimitCardChampionShip, MatchIdentifierNamesTheFinalInTheReview) {
  EXPECT_EQ(LimitCardChampionShipPage::matchIdentifier(8, "a", "b"), "8*a*b");
  EXPECT_EQ(LimitCardChampionShipPage::matchIdentifier(12, "a", "b"), "12*a*b");
  EXPECT_EQ(LimitCardChampionShipPage::matchIdentifier(14, "a", ""), "12*a*");
}

TEST(LimitCardBattleList, StagesUpTurnsDown) {
  std::vector<LimitCardLevelCsBattle_pb::PlayerVsInfo> turns;
  // The stages are interleaved and the turns shuffled, so sorting by only one of the two cannot
  // give the expected order.
  for (auto [stage, turn] : {std::pair{8, 1}, {10, 2}, {8, 3}, {10, 1}, {8, 2}, {10, 3}}) {
    turns.emplace_back();
    turns.back().set_battlestage(stage);
    turns.back().set_turn(turn);
  }
  LimitCardBattleListPage::sortTurns(turns);
  // Reduced to pairs so that one comparison covers the whole order.
  std::vector<std::pair<int, int>> order;
  for (const auto& t : turns) order.emplace_back(t.battlestage(), t.turn());
  const std::vector<std::pair<int, int>> expected = {{8, 3}, {8, 2}, {8, 1}, {10, 3}, {10, 2}, {10, 1}};
  EXPECT_EQ(order, expected);
}

}  // namespace

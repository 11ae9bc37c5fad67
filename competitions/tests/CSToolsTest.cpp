// The war calendar: stage intervals with their inclusive ends, overlapping
// sub-phases, the running detail stages, countdown targets, bet costs and
// ranks, on one time row built around a fixed start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "competitions/CSTools.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace {

using competitions::Calendar;
using competitions::Durations;
namespace st = competitions::stage;

constexpr std::int64_t kT0 = 1388923200;  // 2014-01-05#20:00:00 in UTC+8
constexpr std::int64_t kH = 3600, kD = 86400;
// The order is period, bet, battle, playback. The three sub-phases add up to 3000 seconds, so the
// last 600 of each period belong to the round but to no sub-phase.
const Durations kDur{3600, 1200, 600, 1200};

// The wall-clock text in UTC+8 of an epoch time.
std::string text(std::int64_t t) {
  // Adding eight hours and then formatting as UTC gives UTC+8 wall-clock text without touching the
  // device's zone.
  std::time_t u = static_cast<std::time_t>(t + 8 * kH);
  std::tm tm{};
  gmtime_r(&u, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d#%H:%M:%S", &tm);
  return buf;
}

struct Row {
  // Most rounds follow each other directly, one hour apart, but ls4 starts two hours after ls8.
  // That leaves an hour in which no round runs, which the gap case below relies on.
  std::int64_t signUpStart = kT0, signUpEnd = kT0 + kD, lsKnockout = kT0 + kD + kH, ls16 = kT0 + 2 * kD,
               ls8 = kT0 + 2 * kD + kH, ls4 = kT0 + 2 * kD + 3 * kH, ls2 = kT0 + 2 * kD + 4 * kH, csKnockout = kT0 + 3 * kD,
               cs16 = kT0 + 4 * kD, cs8 = kT0 + 4 * kD + kH, cs4 = kT0 + 4 * kD + 2 * kH, cs2 = kT0 + 4 * kD + 3 * kH,
               review = kT0 + 5 * kD;
  // Builds a fresh row as texts, so a test can change a start before the call or blank a text
  // after it.
  host::TableItem item() const {
    host::TableItem r;
    r.set_signupstarttime(text(signUpStart));
    r.set_signupendtime(text(signUpEnd));
    r.set_perkonckoutstarttime(text(lsKnockout));
    r.set_per16to8starttime(text(ls16));
    r.set_per8to4starttime(text(ls8));
    r.set_per4to2starttime(text(ls4));
    r.set_per2to1starttime(text(ls2));
    r.set_crokonckoutstarttime(text(csKnockout));
    r.set_cro16to8starttime(text(cs16));
    r.set_cro8to4starttime(text(cs8));
    r.set_cro4to2starttime(text(cs4));
    r.set_cro2to1starttime(text(cs2));
    r.set_reviewtime(text(review));
    return r;
  }
};

TEST(CsTimeText, ReadsUtc8WallClockOnAnyDevice) {
  EXPECT_EQ(competitions::strToTime(std::string("2014-01-05#20:00:00")), kT0);
  EXPECT_EQ(competitions::strToTime(std::string("  2014-01-05#20:00:00 ")), kT0);
  // The device's zone, summer or winter, plays no part.
  const char* old = std::getenv("TZ");
  // The value is copied because a later setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  for (const char* zone : {"America/New_York", "Europe/Berlin", "Asia/Tokyo"}) {
    setenv("TZ", zone, 1);
    tzset();
    // The date is in July, 181 days after the start, so New York and Berlin are on summer time. A
    // conversion through the local zone would be off in a different way for each zone.
    EXPECT_EQ(competitions::strToTime(std::string("2014-07-05#20:00:00")), kT0 + 181 * kD) << zone;
  }
  // A variable that was not set before is removed, not left empty, and tzset makes the old zone
  // count again for later tests.
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(CsTimeText, MalformedTextsGiveNoTime) {
  // Beyond missing parts, the list covers values out of range, a fourth time part, a hexadecimal
  // year and a negative hour, which a lenient number parser might let through.
  for (const char* bad : {"", " ", "2014-01-05", "2014-13-05#20:00:00", "2014-01-05#25:00:00", "a-b-c#d:e:f",
                          "2014-01-05#20:00:00:00", "0x10-01-05#20:00:00", "2014-01-05#-1:00:00"})
    EXPECT_FALSE(competitions::strToTime(std::string(bad))) << bad;
  EXPECT_FALSE(competitions::strToTime(std::nullopt));
}

// One moment and what the calendar says there: the big stage, the detail stages running at that
// time, and the stage a countdown would name next, if any.
struct StageCase {
  const char* name;
  std::int64_t now;
  int stage;
  std::vector<int> ongoing;
  std::optional<int> next;
};

// Stages exclude their start second and include their end second: at signUpStart the stage is
// still 0, and at signUpEnd it is still 2. Where sub-phases share a second, ongoingStages reports
// the earlier one. During a round's bet the next stage is that round itself, and it moves on once
// the battle begins: 6 at ls16 + 1200, 8 at ls16 + 1201.
TEST(CsCalendar, StagesOngoingAndNextAtEveryBoundary) {
  const Row r;
  const host::TableItem row = r.item();
  const std::int64_t bet = kDur.bet, battle = kDur.battle, p = kDur.period;
  const StageCase cases[] = {
      {"sign-up start belongs to before", r.signUpStart, 0, {0}, 2},
      {"one second into sign-up", r.signUpStart + 1, 2, {1}, 4},
      {"sign-up end still sign-up", r.signUpEnd, 2, {1}, 4},
      {"local knockout before its fights", r.signUpEnd + 1, 4, {2, 3}, 6},
      {"round start belongs to the knockout", r.ls16, 4, {2, 3}, 6},
      {"first second of the round bets", r.ls16 + 1, 6, {3}, 6},
      {"bet end: bet test first", r.ls16 + bet, 6, {3}, 6},
      {"battle after bet", r.ls16 + bet + 1, 6, {4, 6}, 8},
      {"battle end: battle test first", r.ls16 + bet + battle, 6, {4, 6}, 8},
      {"playback", r.ls16 + bet + battle + 1, 6, {5, 6}, 8},
      {"after playback, inside the period", r.ls16 + bet + battle + kDur.playback + 1, 6, {}, 8},
      {"period end still the round", r.ls16 + p, 6, {}, 8},
      {"next round right after", r.ls16 + p + 1, 8, {6}, 8},
      {"gap between rounds", r.ls8 + p + 1, 0, {0}, 2},
      {"local final playback", r.ls2 + bet + battle + 1, 12, {14}, 14},
      {"cross knockout after the local final", r.ls2 + p + 1, 14, {15, 16}, 16},
      {"cross final battle", r.cs2 + bet + 1, 22, {26}, 24},
      {"review", r.cs2 + p + 1, 24, {28}, std::nullopt},
      {"review end still review", r.review, 24, {28}, std::nullopt},
      {"finished", r.review + 1, 26, {29}, std::nullopt},
  };
  for (const StageCase& c : cases) {
    // The calendar takes its moment as an argument, so each case gets its own object and no clock
    // is involved.
    const Calendar cal(&row, kDur, c.now);
    EXPECT_EQ(cal.currentStage(), c.stage) << c.name;
    EXPECT_EQ(cal.ongoingStages(), c.ongoing) << c.name;
    EXPECT_EQ(cal.nextStage(), c.next) << c.name;
  }
}

// Each check is tested alone here, so neighbours are both true in their shared second: bet and
// battle at 1200, battle and review at 1800. Callers that need one answer must choose an order.
// Playback ends at 1200 + 600 + 1200 = 3000.
TEST(CsCalendar, SubPhaseTestsOverlapAtTheirInclusiveEnds) {
  const Row r;
  const host::TableItem row = r.item();
  struct Case {
    std::int64_t offset;
    bool bet, battle, review;
  } cases[] = {
      {1, true, false, false},
      {1200, true, true, false},
      {1201, false, true, false},
      {1800, false, true, true},
      {1801, false, false, true},
      {3000, false, false, true},
      {3001, false, false, false},
  };
  for (const Case& c : cases) {
    const Calendar cal(&row, kDur, r.ls16 + c.offset);
    EXPECT_EQ(cal.checkBetStage(), c.bet) << c.offset;
    EXPECT_EQ(cal.checkBattleStage(), c.battle) << c.offset;
    EXPECT_EQ(cal.checkReviewStage(), c.review) << c.offset;
  }
  // The review check also holds in the closing review stage, not only in a round's playback.
  EXPECT_TRUE(Calendar(&row, kDur, r.review).checkReviewStage());
}

TEST(CsCalendar, OpenStateKnockoutEndAndReviewEnd) {
  const Row r;
  const host::TableItem row = r.item();
  // The war is open from the second after sign-up ends up to and including the review time.
  EXPECT_FALSE(Calendar(&row, kDur, r.signUpEnd).openWarState());
  EXPECT_TRUE(Calendar(&row, kDur, r.signUpEnd + 1).openWarState());
  EXPECT_TRUE(Calendar(&row, kDur, r.review).openWarState());
  EXPECT_FALSE(Calendar(&row, kDur, r.review + 1).openWarState());
  EXPECT_FALSE(Calendar(&row, kDur, r.lsKnockout + kDur.period).isKnockOutEnd());
  EXPECT_TRUE(Calendar(&row, kDur, r.lsKnockout + kDur.period + 1).isKnockOutEnd());
  // Two different moments satisfy this: the end of the local final's period and the time after the
  // closing review. It is false while the local knockout has yet to run.
  EXPECT_TRUE(Calendar(&row, kDur, r.ls2 + kDur.period + 1).battleReviewEnded());
  EXPECT_TRUE(Calendar(&row, kDur, r.review + 1).battleReviewEnded());
  EXPECT_FALSE(Calendar(&row, kDur, r.signUpEnd + 1).battleReviewEnded());
}

TEST(CsCalendar, CountdownTargetsOfDetailStages) {
  const Row r;
  const host::TableItem row = r.item();
  // The moment is one second after sign-up closes; it matters only for the remaining times at the
  // end, since the starts come from the row alone.
  const Calendar cal(&row, kDur, r.signUpEnd + 1);
  EXPECT_EQ(cal.detailStageStart(0), r.signUpStart);
  EXPECT_EQ(cal.detailStageStart(1), r.signUpStart);
  EXPECT_EQ(cal.detailStageStart(2), r.lsKnockout);
  EXPECT_EQ(cal.detailStageStart(3), r.ls16);
  // Battle and playback have no column of their own and are counted from the round's start: 1200
  // seconds in for stage 4, and 1200 + 600 = 1800 for stage 5.
  EXPECT_EQ(cal.detailStageStart(4), r.ls16 + kDur.bet);
  EXPECT_EQ(cal.detailStageStart(5), r.ls16 + kDur.bet + kDur.battle);
  EXPECT_EQ(cal.detailStageStart(15), r.csKnockout);
  EXPECT_EQ(cal.detailStageStart(27), r.cs2 + kDur.bet + kDur.battle);
  // The closing review begins when the period of the cross final ends; the review time in the row
  // is its end, and so the start of stage 29.
  EXPECT_EQ(cal.detailStageStart(28), r.cs2 + kDur.period);
  EXPECT_EQ(cal.detailStageStart(29), r.review);
  EXPECT_FALSE(cal.detailStageStart(30));
  // The knockout starts an hour after sign-up ends and one second has passed, which leaves 3599. A
  // start in the past gives 0, never a negative count.
  EXPECT_EQ(cal.stageRemainTime(2), kH - 1);
  EXPECT_EQ(cal.stageRemainTime(1), 0);  // started already
}

TEST(CsCalendar, BeforeTheFinalAndBetGoingOn) {
  const Row r;
  const host::TableItem row = r.item();
  // The argument picks the final: false for the local one, true for the cross one. The final's own
  // bet time still counts as before it, and the answer changes when its battle starts.
  EXPECT_TRUE(Calendar(&row, kDur, r.ls2 + 1).isBeforeTheFinal(false));
  EXPECT_FALSE(Calendar(&row, kDur, r.ls2 + kDur.bet + 1).isBeforeTheFinal(false));
  EXPECT_TRUE(Calendar(&row, kDur, r.signUpStart).isBeforeTheFinal(true));
  EXPECT_TRUE(Calendar(&row, kDur, r.cs8 + 1).isBeforeTheFinal(true));
  // Despite its name this also holds during the battle: it is true one second after the bet time
  // and false once the battle is over. It also needs the round asked about to be the running one.
  EXPECT_TRUE(Calendar(&row, kDur, r.ls16 + kDur.bet + 1).isBetGoingOn(6));
  EXPECT_FALSE(Calendar(&row, kDur, r.ls16 + kDur.bet + kDur.battle + 1).isBetGoingOn(6));
  EXPECT_FALSE(Calendar(&row, kDur, r.ls16 + 1).isBetGoingOn(8));
}

TEST(CsCalendar, WithoutATimeRowNothingRuns) {
  // Without a row the calendar answers as it does before sign-up, with stage 0 and next stage 2.
  // Stage 0 here is a fallback and not a running stage, so timeAtStage(0) is false and
  // ongoingStages is empty.
  const Calendar cal(nullptr, kDur, kT0);
  EXPECT_EQ(cal.currentStage(), 0);
  EXPECT_FALSE(cal.timeAtStage(0));
  EXPECT_TRUE(cal.ongoingStages().empty());
  EXPECT_EQ(cal.nextStage(), 2);
  EXPECT_FALSE(cal.openWarState());
  EXPECT_FALSE(cal.checkBetStage() || cal.checkBattleStage() || cal.checkReviewStage());
  EXPECT_FALSE(cal.isKnockOutEnd());
  EXPECT_FALSE(cal.isBetGoingOn(0));
  EXPECT_EQ(cal.stageRemainTime(1), 0);
  EXPECT_FALSE(cal.currentBattleTime());
}

TEST(CsCalendar, BlankTimeCountsAsZeroAndIsLogged) {
  host::TableItem row = Row{}.item();
  row.set_per16to8starttime(" ");
  std::vector<std::string> logs;
  // The moment is ten seconds into what would be round 16 to 8, so only the blank start keeps
  // stage 6 from running. The log list is declared first because the callback writes to it by
  // reference.
  const Calendar cal(&row, kDur, kT0 + 2 * kD + 10, [&](const std::string& l) { logs.push_back(l); });
  // Round 16 to 8 starts at 0, so its period is long over; the knockout runs
  // until that start, which has passed too.
  EXPECT_FALSE(cal.timeAtStage(6));
  EXPECT_FALSE(cal.timeAtStage(4));
  EXPECT_FALSE(logs.empty());
}

// The rank of a round is the number of players still in it: 16, 8, 4, 2. The odd stage right after
// a final stands for its winner and gives 1, but only on its own side: 13 is 1 for the local part
// and 0 for the cross part. Other stages give 0, meaning no rank.
TEST(CsCalendar, StageToRank) {
  struct Case {
    int stage;
    bool local;
    int rank;
  } cases[] = {{6, true, 16}, {8, true, 8}, {10, true, 4}, {12, true, 2}, {13, true, 1}, {13, false, 0},
               {16, false, 16}, {22, false, 2}, {23, false, 1}, {4, true, 0}, {7, true, 0}, {14, false, 0},
               {24, false, 0}, {0, true, 0}, {-5, false, 0}};
  for (const Case& c : cases) EXPECT_EQ(competitions::stageToRank(c.stage, c.local), c.rank) << c.stage << c.local;
}

// The result is the first detail stage of a big one. A round covers three, bet, battle and
// playback, so round 6 starts at 3 and round 8 at 6. Odd numbers are no big stages and give none,
// unlike stage 0, whose detail stage is a real 0.
TEST(CsCalendar, DetailStagesOfBigStages) {
  const std::pair<int, std::optional<int>> cases[] = {{0, 0},  {2, 1},  {4, 2},  {6, 3},  {8, 6},  {10, 9},
                                                      {12, 12}, {14, 15}, {16, 16}, {18, 19}, {20, 22}, {22, 25},
                                                      {24, 28}, {26, 29}, {3, std::nullopt}, {7, std::nullopt}};
  for (const auto& [big, detail] : cases) EXPECT_EQ(competitions::detailStageOf(big), detail) << big;
}

TEST(CsBetRow, CostIsTheThirdPartOfTheRoundsEntry) {
  // Only three of the eight rounds get a cost text, yet the configuration has an entry for each
  // round, so a lookup by round finds one even where the row says nothing.
  host::TableItem bet;
  bet.set_per16to8betcost("11001:1002:5000");
  bet.set_per16to8betreward("11001:1002:9000,10:2:1");
  bet.set_per8to4betcost("11001:1002");
  bet.set_cro2to1betcost("11001:1002:lots");
  const auto config = competitions::betConfigOf(&bet);
  EXPECT_EQ(config.size(), 8u);
  EXPECT_EQ(config.at(6).reward, "11001:1002:9000,10:2:1");
  EXPECT_EQ(competitions::betCostOf(config, 6), 5000);
  // A cost of 0 covers several situations: a text with two parts, a third part that is no number,
  // and stage 4, which is no betting round. A caller cannot tell these from a free bet.
  EXPECT_EQ(competitions::betCostOf(config, 8), 0);
  EXPECT_EQ(competitions::betCostOf(config, 22), 0);
  EXPECT_EQ(competitions::betCostOf(config, 4), 0);
  EXPECT_TRUE(competitions::betConfigOf(nullptr).empty());
}

}  // namespace

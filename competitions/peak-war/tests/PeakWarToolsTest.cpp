// The peak war's calendar: stage times of a term, the sub-phase bounds, the
// date texts, the reward tiers and the help template filling.
#include <gtest/gtest.h>

#include <string>

#include "CSSuperBattle_pb.pb.h"
#include "competitions/peak-war/PeakWarTools.h"
#include "competitions/Register.h"
#include "framework/FeatureLayer.h"
#include "framework/Modules.h"
#include "framework/common/Common.h"
#include "headless/HeadlessHost.h"

namespace {

using namespace competitions;

fl::ModuleRegistry peakRegistry() {
  fl::ModuleRegistry r;
  fl::registerFrameworkModules(r);
  fl::registerCompetitionModules(r);
  return r;
}

// Term 1 starts its knockout stage 4 at 2016-03-05 20:00 (UTC+8), stage 5 an
// hour later.
std::vector<std::string> termRow(const std::string& term, const std::string& stage4, const std::string& stage5) {
  // One cell for the term and fifteen for the time columns, sixteen in all: four fixed times, the
  // two stage times passed in, and nine fillers.
  std::vector<std::string> row = {term, "2016-03-01#10:00:00", "2016-03-02#10:00:00", "2016-03-03#09:05:00",
                                  "2016-03-04#10:00:00", stage4, stage5};
  // The fillers are only well-formed texts and do not follow the calendar: stage 6 gets
  // 2016-03-01#23:00:00, which lies before stage 4. A test that needs later stages in order must
  // set their times itself.
  for (int i = 0; i < 9; ++i) row.push_back("2016-03-0" + std::to_string(i + 1) + "#23:00:00");
  return row;
}

class PeakWarToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both durations are set before the module is first asked for, because it holds them as
    // members, whereas the round tiers are read from their setting on each call.
    h.setSetting("PWBattleDuration_Bet", "300");
    h.setSetting("PWBattleDuration_Battle", "600");
    // The table opens with a heading row, which must not be taken for a term.
    std::vector<std::vector<std::string>> rows = {{"term"}};
    rows.push_back(termRow("1", "2016-03-05#20:00:00", "2016-03-05#21:00:00"));
    // A second row of term 1 is ignored.
    rows.push_back(termRow("1", "2020-01-01#00:00:00", "2020-01-01#01:00:00"));
    // Term 2 has a blank for stage 4 and an empty text for stage 5, so a stage without a time can
    // be tried on an existing row.
    rows.push_back(termRow("2", " ", ""));
    h.setTable(PeakSpanServiceTimeTable::kFile, rows);
    tools = layer.module<PeakWarTools>();
    ASSERT_NE(tools, nullptr);
    // No page is opened in these tests, so the table is read here, after it has been handed to the
    // host.
    tools->timeTable.readTable(layer);
  }
  headless::HeadlessHost h;
  fl::ModuleRegistry registry = peakRegistry();
  fl::FeatureLayer layer{h, registry};
  PeakWarTools* tools = nullptr;
  // 2016-03-05 20:00:00 UTC+8.
  static constexpr std::int64_t kStage4 = 1457179200;
};

// Midnight in UTC+8 is 16:00 UTC of the day before. Blanks around the text are ignored. A missing
// time part, month 13 or letters give no value at all, since a 0 would pass for a real time in
// 1970.
TEST(PeakWarTime, WallClockOfUtcPlus8WhateverTheDevice) {
  // 2015-06-22 16:00:00 UTC.
  EXPECT_EQ(PeakWarTools::strToTime("2015-06-23#00:00:00"), 1434988800);
  EXPECT_EQ(PeakWarTools::strToTime("  2015-06-23#00:00:00 "), 1434988800);
  for (const char* none : {" ", "", "2015-06-23", "2015-13-01#00:00:00", "a-b-c#d:e:f"})
    EXPECT_FALSE(PeakWarTools::strToTime(none).has_value()) << '"' << none << '"';
}

// Bet lasts to 300, battle to 300 + 600 = 900 and playback to the end of the period at 3600. A
// negative elapsed time also counts as bet, so a result of 1 does not prove that the stage has
// begun.
TEST(PeakWarTime, SubPhaseBoundsAreInclusive) {
  struct Case {
    std::int64_t elapsed;
    std::optional<int> phase;
  };
  // Bet 300, battle 600, period 3600.
  const Case cases[] = {{-10, 1}, {0, 1}, {300, 1}, {301, 2}, {900, 2}, {901, 3}, {3600, 3}, {3601, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(subPhaseAt(c.elapsed, 3600, 300, 600), c.phase) << c.elapsed;
}

TEST(PeakWarTiers, RoundMatchUnderFiveBounds) {
  const std::array<std::int64_t, 5> bounds = {1, 10, 50, 100, 200};
  // The tier is one more than the number of bounds below the rank: for rank 50 only 1 and 10 are
  // below it, which gives 3. Zero and negative ranks land in tier 1, so callers must sort out
  // unranked players themselves.
  const std::pair<std::int64_t, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {10, 2}, {11, 3}, {50, 3},
                                                {100, 4}, {200, 5}, {201, 6}, {-4, 1}};
  for (const auto& [rank, tier] : cases) EXPECT_EQ(roundTierOf(rank, bounds), tier) << rank;
  EXPECT_EQ(roundBoundsOf(" 1, 10,50,100,200"), bounds);
  // In turn: no text, four numbers, a part that is no number, and the wrong separator. A partly
  // readable text gives no bounds rather than some of them.
  for (const char* bad : {"", "1,10,50,100", "1,10,x,100,200", "1;10;50;100;200"})
    EXPECT_FALSE(roundBoundsOf(bad).has_value()) << bad;
}

// The tiers widen by doubling: 1, 2, 3 to 4, 5 to 8 and 9 to 16. Unlike the round tiers, ranks
// outside 1 to 16 get 0, meaning no tier.
TEST(PeakWarTiers, KnockoutRanks) {
  const std::pair<std::int64_t, int> cases[] = {{1, 1}, {2, 2},  {3, 3},  {4, 3},  {5, 4}, {8, 4},
                                                {9, 5}, {16, 5}, {17, 0}, {0, 0},  {-1, 0}};
  for (const auto& [rank, tier] : cases) EXPECT_EQ(PeakWarTools::getEliminateRewardPart(rank), tier) << rank;
}

TEST(PeakWarStages, BetsOnlyInTheKnockoutStages) {
  // The loop goes one past each end of the stage numbers 0 to 15.
  for (int s = -1; s <= 16; ++s) EXPECT_EQ(PeakWarTools::isCanBet(s), s >= 4 && s <= 11) << s;
}

TEST(PeakWarNumbers, EqualAsNumbers) {
  EXPECT_TRUE(PeakWarTools::numAEqualsToNumB(host::Value("8"), host::Value(8)));
  EXPECT_FALSE(PeakWarTools::numAEqualsToNumB(host::Value("8"), host::Value(9)));
  // An empty value is not read as 0, so it does not equal the number 0.
  EXPECT_FALSE(PeakWarTools::numAEqualsToNumB(host::Value(), host::Value(0)));
}

TEST_F(PeakWarToolsTest, LineupRequestNamesThePlayerAndTheTerm) {
  const struct {
    const char* identify;
    int term;
  } cases[] = {{"s1_ann", 3}, {"", 0}, {"s2_bob", 17}};
  fl::Answers asking(layer, "LineupProbe");
  for (const auto& k : cases) {
    SCOPED_TRACE(k.identify);
    // The host's record of sent messages keeps growing, so each case checks for exactly one more.
    // None of these calls comes from a tap, and no answer arrives between them, yet each one
    // sends.
    const std::size_t before = h.recording().sent.size();
    requestPeakLineup(layer, asking, k.identify, k.term);
    ASSERT_EQ(h.recording().sent.size(), before + 1);
    const auto& sent = h.recording().sent.back();
    EXPECT_EQ(sent.opcode, 4073);
    EXPECT_TRUE(sent.wait);
    CSSuperBattle_pb::OPCSSBArrayInfo m;
    ASSERT_TRUE(m.ParseFromString(sent.bytes));
    EXPECT_EQ(m.version(), 1);
    EXPECT_EQ(m.viewidentify(), k.identify);
    EXPECT_EQ(m.termid(), k.term);
    // The player asked about travels in viewidentify; playeridentify must stay unset, not merely
    // empty.
    EXPECT_FALSE(m.has_playeridentify());
  }
}

TEST_F(PeakWarToolsTest, TimeTextsOfTheCurrentTermFirstRowWins) {
  // Stage 0 has no column of its own and reads the sign-up start, like stage 1.
  EXPECT_EQ(tools->getCurrentTimeStr(0), tools->getCurrentTimeStr(1));
  EXPECT_EQ(tools->getCurrentTimeStr(1), "2016-03-01#10:00:00");
  // This line proves that the first row wins: both rows of term 1 share the sign-up time above,
  // and only their stage times differ.
  EXPECT_EQ(tools->getCurrentTimeStr(4), "2016-03-05#20:00:00");
  EXPECT_EQ(tools->getCurrentTimeStr(14), "");
  EXPECT_EQ(tools->getCurrentTimeStr(16), "");
  tools->curTerm = 9;
  EXPECT_EQ(tools->getCurrentTimeStr(1), "");
}

TEST_F(PeakWarToolsTest, SubPhaseByTheServerClock) {
  const std::pair<std::int64_t, std::optional<int>> cases[] = {
      {-10, 1}, {300, 1}, {301, 2}, {900, 2}, {901, 3}, {3600, 3}, {3601, std::nullopt}};
  for (const auto& [offset, phase] : cases) {
    // The sub-phase is worked out from the host's clock on each call, so moving the clock is
    // enough to change it.
    h.setTime(kStage4 + offset);
    EXPECT_EQ(tools->getCurrentBattleState(4), phase) << offset;
  }
  // The clock stands inside stage 4's bet time, yet stages 3 and 12 have no sub-phase because they
  // are not knockout stages.
  h.setTime(kStage4 + 10);
  EXPECT_FALSE(tools->getCurrentBattleState(3).has_value());
  EXPECT_FALSE(tools->getCurrentBattleState(12).has_value());
  // A term whose stage times are blank has no sub-phase.
  tools->curTerm = 2;
  EXPECT_FALSE(tools->getCurrentBattleState(4).has_value());
  EXPECT_FALSE(tools->getCurrentStageBattleTime(4).has_value());
}

TEST_F(PeakWarToolsTest, DatesKeepTheirLeadingZeros) {
  h.setLanguage("@MonthDay", "#v1#/#v2#");
  h.setLanguage("@PeakWarHelpDes", "#v1#.#v2#.#v3#");
  h.setLanguage("@PeakWarHelpDes2", "#v1#h#v2#");
  EXPECT_EQ(tools->dateConvert2("2016-03-05#09:05:00"), std::make_pair(std::string("03/05"), std::string("09h05")));
  EXPECT_EQ(tools->dateConvert1("2016-03-05#09:05:00"), std::make_pair(std::string("2016.03.05"), std::string("09h05")));
  // A text without its time part gives empty slots, not a crash.
  EXPECT_EQ(tools->dateConvert2("2016-03").second, "h");
}

TEST_F(PeakWarToolsTest, BattleTimeTextOfAStage) {
  // Stage 4 starts at 20:00 in UTC+8, which is 12:00 UTC. Adding the 300 seconds of bet gives
  // 12:05, and 600 more give 12:15. The date goes into the first slot only.
  h.setLanguage("@CSBattleFightDuration", "#v1#~#v2#");
  // The battle sub-phase runs 12:05:00 to 12:15:00 UTC.
  EXPECT_EQ(tools->getCurrentStageBattleTime(4).value_or(""), "2016-03-05 12:05:00~12:15:00");
}

TEST_F(PeakWarToolsTest, RoundRewardPartReadsItsSettingEachCall) {
  // SetUp leaves this setting out, so the first call finds no bounds. The same module gives tiers
  // as soon as the setting exists.
  EXPECT_FALSE(tools->getRoundRewardPart(3).has_value());
  h.setSetting("PeakWarRoundRewardPart", "1,16,32,100,300");
  EXPECT_EQ(tools->getRoundRewardPart(50), 4);
  EXPECT_EQ(tools->getRoundRewardPart(301), 6);
}

TEST_F(PeakWarToolsTest, SilverCheckCoversTheAmount) {
  // The amount needs more than 32 bits, so a narrower type anywhere in the check would fail here.
  // Holding exactly the cost is enough.
  h.scriptMath().modifySilverCoins("5000000000");
  EXPECT_TRUE(tools->checkBetCostEnough(5000000000));
  EXPECT_FALSE(tools->checkBetCostEnough(5000000001));
}

TEST(PeakWarHelp, TemplateSlotsFilledSafely) {
  // Fewer values than slots, or another conversion, leave the slot as written.
  EXPECT_EQ(fl::Common::format("%s_%s#%s", {host::Value("a"), host::Value("b")}), "a_b#%s");
  // An unknown conversion is copied and uses up no value: "%s" still receives "a" after "%n". A
  // lone "%" at the end is copied too.
  EXPECT_EQ(fl::Common::format("%n %s %", {host::Value("a")}), "%n a %");
}

}  // namespace

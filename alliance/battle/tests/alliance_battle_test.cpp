// The alliance battle's rules that scenarios reach only in part: the
// countdown text, the typed bid, the restraint amount, the turn's show
// (table, progress budget, queues), the dispatch choices and the own
// battles.
#include <gtest/gtest.h>

#include "host/Records.h"
#include "alliance/battle/BattleTimeline.h"
#include "alliance/LianMeng.h"
#include "alliance/battle/LianMengBattleBidEnterPage.h"
#include "alliance/battle/LianMengBattleDistributionPage.h"
#include "alliance/battle/LianMengBattlePage.h"
#include "alliance/totems/LianMengTotemRob.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

using namespace alliance;

// A table held in memory, so the tests can feed readTimelineTable rows of uneven length. Cells and
// rows out of range read as empty instead of failing.
class Table final : public host::TableReader {
 public:
  explicit Table(std::vector<std::vector<std::string>> rows) : rows_(std::move(rows)) {}
  int getLineCount() const override { return static_cast<int>(rows_.size()); }
  std::string getData(int row, int column) const override {
    if (row < 0 || row >= getLineCount()) return {};
    const auto& r = rows_[static_cast<std::size_t>(row)];
    return column >= 0 && column < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(column)] : std::string{};
  }
  int getColumnCount(int row) const override {
    return row >= 0 && row < getLineCount() ? static_cast<int>(rows_[static_cast<std::size_t>(row)].size()) : 0;
  }

 private:
  std::vector<std::vector<std::string>> rows_;
};

// Minutes are not folded into hours, so 3725 gives 62:05, and fractions are cut off, so 59.9 gives
// 0:59. The 1e300 case stops at the largest 64-bit integer, 9223372036854775807, which is
// 153722867280912930 minutes and 7 seconds.
TEST(AllianceBattleClock, MinutesUnpaddedSecondsTwoDigitsNeverNegative) {
  struct Case {
    double left;
    const char* text;
  };
  for (Case c : {Case{65, "1:05"}, Case{600, "10:00"}, Case{0, "0:00"}, Case{3725, "62:05"}, Case{9, "0:09"},
                 Case{59.9, "0:59"}, Case{-5, "0:00"}, Case{-0.5, "0:00"}, Case{1e300, "153722867280912930:07"}})
    EXPECT_EQ(battleClock(c.left), c.text) << c.left;
}

// Both limits are allowed amounts: 50000000 and 9999000000 pass, while one less or one more is
// refused. A plus sign and leading zeros are accepted; blanks, separators, fractions, exponents
// and hex are not.
TEST(AllianceBattleBid, TypedAmountsByGrammarAndRange) {
  struct Case {
    const char* text;
    std::int64_t amount;
    const char* refusal;
  };
  const std::string huge(400, '9');
  // The last case is 2 to the power of 64 plus 1. Wrapped to 64 bits it would read as 1 and be
  // called too small, so the expected refusal shows that no wrapping takes place.
  for (Case c : {Case{"60000000", 60000000, ""}, Case{"+60000000", 60000000, ""}, Case{"0060000000", 60000000, ""},
                 Case{"9999000000", 9999000000, ""}, Case{"50000000", 50000000, ""},
                 Case{"0", 0, "@AuctionMustBeANumber"}, Case{"-0", 0, "@AuctionMustBeANumber"},
                 Case{"-60000000", 0, "@AuctionMustBeANumber"}, Case{"", 0, "@AuctionMustBeANumber"},
                 Case{"+", 0, "@AuctionMustBeANumber"}, Case{"60,000,000", 0, "@AuctionMustBeANumber"},
                 Case{"6e7", 0, "@AuctionMustBeANumber"}, Case{" 60000000", 0, "@AuctionMustBeANumber"},
                 Case{"60000000.0", 0, "@AuctionMustBeANumber"}, Case{"0x3938700", 0, "@AuctionMustBeANumber"},
                 Case{"49999999", 0, "@AuctionANumberIsSmall"}, Case{"9999000001", 0, "@AuctionANumberIsLarge"},
                 Case{"10000000000", 0, "@AuctionANumberIsLarge"},
                 Case{"18446744073709551617", 0, "@AuctionANumberIsLarge"}}) {
    const TypedBid got = readTypedBid(c.text);
    EXPECT_EQ(got.refusal, c.refusal) << c.text;
    // The amount counts only without a refusal; the 0 in the refused cases is a filler and is not
    // compared.
    if (got.refusal.empty()) {
      EXPECT_EQ(got.amount, c.amount) << c.text;
    }
  }
  // Any length reads saturating: never wrapped into a small amount.
  EXPECT_EQ(readTypedBid(huge).refusal, "@AuctionANumberIsLarge");
  // With a minus sign the text is refused as no number, however large its digits are.
  EXPECT_EQ(readTypedBid("-" + huge).refusal, "@AuctionMustBeANumber");
}

// Underscores go before the number is read: "_-2_0_" becomes "-20" and gives 20. Text that is no
// finite number, "inf" included, gives no amount.
TEST(AllianceBattleRestraint, UnderscoresOutAbsoluteValue) {
  struct Case {
    const char* text;
    std::optional<double> amount;
  };
  for (Case c : {Case{"-15", 15.0}, Case{"1_5", 15.0}, Case{"_-2_0_", 20.0}, Case{"7.5", 7.5}, Case{"", std::nullopt},
                 Case{"abc", std::nullopt}, Case{"inf", std::nullopt}})
    EXPECT_EQ(restraintAmount(c.text), c.amount) << c.text;
}

// --- the turn's show

TimelineTable progressTable(double start, double middle, double end) {
  // A header and one set of type 2, whose indexes 1, 2 and 3 are the start, middle and end; the
  // arguments are their lengths in the last column.
  Table t({{"type", "index", "begin", "action", "item", "last"},
           {"2", "1", "0", "Start", "0", std::to_string(start)},
           {"2", "2", "0", "Middle", "0", std::to_string(middle)},
           {"2", "3", "0", "End", "0", std::to_string(end)}});
  return readTimelineTable(t);
}

// Copies the names out, so the comparisons do not hold on to the row pointers.
std::vector<std::string> names(const std::vector<const TimelineRow*>& rows) {
  std::vector<std::string> out;
  for (const auto* r : rows) out.push_back(r->actionName);
  return out;
}

// Start and end take 5 seconds each and a middle 10. With 60 left and 30 elapsed, 20 remain for
// two middles; with 61 and 0 elapsed, 51 remain, and the odd second is given a sixth middle. Start
// and end are played even when no time is left.
TEST(AllianceBattleTimeline, ProgressBudgetFillsTheTurnWithMiddles) {
  const auto table = progressTable(5, 10, 5);
  struct Case {
    double turnLeft, elapsed;
    std::size_t middles;
  };
  for (Case c : {Case{60, 0, 5}, Case{60, 30, 2}, Case{60, 50, 0}, Case{60, 70, 0}, Case{10, 0, 0}, Case{0, 0, 0},
                 Case{-1, 0, 0}, Case{61, 0, 6}}) {
    const auto rows = names(progressRows(table, 2, c.turnLeft, c.elapsed));
    // An assertion that stops the test, because front() and back() need a row to look at.
    ASSERT_EQ(rows.size(), c.middles + 2) << c.turnLeft << " " << c.elapsed;
    EXPECT_EQ(rows.front(), "Start");
    EXPECT_EQ(rows.back(), "End");
  }
}

TEST(AllianceBattleTimeline, BadSetsQueueNoHang) {
  // A middle of no length, a set the table lacks, a turn no server plays.
  EXPECT_EQ(progressRows(progressTable(5, 0, 5), 2, 60, 0).size(), 2u);
  // A negative length adds no middle either, leaving the start and the end.
  EXPECT_EQ(progressRows(progressTable(5, -3, 5), 2, 60, 0).size(), 2u);
  EXPECT_TRUE(progressRows(progressTable(5, 10, 5), 3, 60, 0).empty());
  EXPECT_LE(progressRows(progressTable(5, 1e-9, 5), 2, 2e9, 0).size(), 10002u);
  // Type 4 has a start and an end but no index 2; such a set gives no rows at all, not a shortened
  // show.
  Table partial({{"h"}, {"4", "1", "0", "S", "0", "1"}, {"4", "3", "0", "E", "0", "1"}});
  EXPECT_TRUE(progressRows(readTimelineTable(partial), 4, 60, 0).empty());
}

TEST(AllianceBattleTimeline, RowsWithoutNumbersAreLeftOutAndLaterRowsWin) {
  // Four rows lack a usable type or index and are dropped, as is the header. Two rows share type 1
  // and index 1, and the later one replaces the earlier.
  Table t({{"type", "index", "begin", "action", "item", "last"},
           {"1", "1", "0.5", "A", "3", ""},
           {"x", "1", "0", "Bad", "1", "0"},
           {"1", "y", "0", "Bad", "1", "0"},
           {"", "2", "0", "Bad", "1", "0"},
           {"1", "1", "zz", "B", "4", "2"},
           {"6"}});
  const auto table = readTimelineTable(t);
  ASSERT_EQ(table.size(), 1u);
  // The table is keyed by type and then by index, so at(1).at(1) below is type 1, index 1.
  ASSERT_EQ(table.at(1).size(), 1u);
  const TimelineRow& r = table.at(1).at(1);
  EXPECT_EQ(r.actionName, "B");
  EXPECT_EQ(r.itemId, 4);
  // The begin "zz" reads as 0; the 0.5 of the replaced row does not show through.
  EXPECT_EQ(r.beginTime, 0);
  EXPECT_EQ(r.lastTime, 2);
}

// The position counts from 1 and names the next task to start, so it stands one past the size when
// all have started.
TEST(AllianceBattleTimeline, QueueStartsEachTaskAfterItsOwnDelay) {
  headless::HeadlessHost h;
  auto a = h.createContainer("cell");
  auto b = h.createContainer("cell");
  // Both cells start hidden, so being visible later proves that starting a task shows its cell.
  a->asNode()->setVisible(false);
  b->asNode()->setVisible(false);
  BattleTaskQueue q;
  TimelineRow first{1, 1, 0, "First", 1, 0}, zero{1, 2, 0, "Zero", 2, 0}, late{1, 3, 1.0, "Late", 1, 0};
  q.pushTask(first, a);
  q.pushTask(zero, b);
  q.pushTask(late, a);
  q.runTask(0);
  // A zero delay behind a started task starts in the same frame.
  EXPECT_EQ(q.position(), 3u);
  EXPECT_TRUE(a->asNode()->isVisible());
  EXPECT_TRUE(b->asNode()->isVisible());
  // The third task waits 1.0 second after the one before it: 0.6 is too little, and the second 0.6
  // brings the sum to 1.2.
  q.runTask(0.6);
  EXPECT_EQ(q.position(), 3u);
  q.runTask(0.6);
  EXPECT_EQ(q.position(), 4u);
  // Past its end the queue waits for more.
  q.runTask(5);
  EXPECT_EQ(q.position(), 4u);
  // A task without a container is still passed over and counted, so it cannot block the queue.
  q.pushTask(first, nullptr);
  q.runTask(0);
  EXPECT_EQ(q.position(), 5u);
  // Clearing also sets the position back to 1, ready for new tasks.
  q.clear();
  EXPECT_EQ(q.size(), 0u);
  EXPECT_EQ(q.position(), 1u);
}

// --- distribution and the map

std::vector<LeagueStruct_battle_pb::StrongHoldDistribution> holds(std::initializer_list<int> ids) {
  std::vector<LeagueStruct_battle_pb::StrongHoldDistribution> out;
  for (int id : ids) {
    out.emplace_back();
    out.back().set_index(id);
  }
  return out;
}

TEST(AllianceBattleDistribution, ChoiceSlotsSkipTheChosenStronghold) {
  // Index 3 stands before 2 on purpose, so that a position in the list cannot be mistaken for a
  // stronghold's index.
  const auto six = holds({1, 3, 2, 4, 5, 6});
  struct Case {
    int chosen, slot;
    std::optional<std::size_t> at;
  };
  // Slots count from 1 and skip the chosen stronghold, while the result is a position from 0 in
  // the full list. With 2 chosen, at position 2, slot 3 gives position 3; only five remain, so
  // slot 6 gives nothing.
  for (Case c : {Case{2, 1, 0u}, Case{2, 2, 1u}, Case{2, 3, 3u}, Case{2, 5, 5u}, Case{2, 6, std::nullopt},
                 Case{1, 1, 1u}, Case{6, 5, 4u}, Case{2, 0, std::nullopt}, Case{2, -1, std::nullopt},
                 // Without the chosen stronghold every one is offered.
                 Case{9, 1, 0u}, Case{9, 6, 5u}, Case{9, 7, std::nullopt}})
    EXPECT_EQ(dispatchTarget(six, c.chosen, c.slot), c.at) << c.chosen << " " << c.slot;
  EXPECT_EQ(dispatchTarget({}, 1, 1), std::nullopt);
}

// An alliance's battle is found whether it is named first or second. Each hold found takes a line
// ending in a line break, and no match gives an empty text.
TEST(AllianceBattleMap, OwnBattlesNameEitherSide) {
  BattleInfo b;
  auto add = [&](const char* hold, const char* first, const char* second) {
    b.battleMSG.emplace_back();
    b.battleMSG.back().set_holdname(hold);
    b.battleMSG.back().set_firstbidname(first);
    b.battleMSG.back().set_secondbidname(second);
  };
  EXPECT_EQ(ownBattlesText(b, "Tide"), "");
  add("North", "Tide", "Gulls");
  add("South", "Owls", "Crows");
  add("West", "Bats", "Tide");
  EXPECT_EQ(ownBattlesText(b, "Tide"), "North\nWest\n");
  EXPECT_EQ(ownBattlesText(b, "Nobody"), "");
}

// A started layer on a headless host, for a player at the level the alliance
// pages open at.
struct BattleRun {
  // Must stay declared before the layer, which is built with it. Members are destroyed in reverse
  // order, so the host outlives the layer.
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  BattleRun() {
    // The level is set before the layer starts.
    host.serverData().getUserBasicInfo().set_level(20);
    layer.start();
  }
};

// --- the older page's message window, which no answer fills yet

TEST(AllianceBattleOlderPage, TheWindowTakesEntriesTwoThreeAndOneThenRests) {
  BattleRun run;
  headless::HeadlessHost& host = run.host;
  LianMeng* m = run.layer.module<LianMeng>();
  ASSERT_NE(m, nullptr);
  host.setLanguage("@LMBattleScrollMSG1", "#v1# #v5# #v9#");
  host.setLanguage("@LMBattleScrollMSG2", "#v2# x#v8#");
  host.setLanguage("@LMBattleScrollMSG3", "#v1# alone #v6#");
  host.setLanguage("@LMBattleScrollMSGType1", "gains");
  host.setLanguage("@LMBattleScrollMSGType2", "loses");
  host.setLanguage("@LMRole4", "leader");
  // The second player's name and grade stay at their defaults, since none of the texts set above
  // uses their marks.
  auto msg = [](int index, const char* name2, int continuation, int contribution) {
    BattleScrollMessage s;
    s.index = index;
    s.lianmengName1 = "A" + std::to_string(index);
    s.lianmengName2 = name2;
    s.playerName1 = "P" + std::to_string(index);
    s.grade1 = 4;
    s.continuation = continuation;
    s.contribution = contribution;
    return s;
  };
  // One message for each text: the first has a second alliance and no continuation, the second a
  // continuation of 3, and the third no second alliance.
  m->LianmengBattleResultInfo.scrollMSG = {msg(1, "B", 0, -40), msg(2, "B", 3, 5), msg(3, "", 0, 0)};
  // Starting at 1 makes the second entry the first one shown.
  m->LianMengBattleResaultSecond = 1;
  // The page does nothing per frame without this timer. From 100 the seconds part runs down from
  // 40 to 35, clear of the marks 50, 30 and 10 that send a request.
  host.timers().createTimeCalcultor("LMBattleFinishTime", 100);
  host.showPage("LianMengBattleResaultPage");
  host::PageContainer* c = host.findPage("LianMengBattleResaultPage");
  ASSERT_NE(c, nullptr);
  auto notes = [&] {
    host::Label* l = c->getVarLabelBMFont("mLMBattleNotes");
    // A missing label gives "?", so the comparisons fail instead of the test crashing.
    return l ? l->getString() : std::string("?");
  };
  std::vector<std::string> seen;
  for (int second = 0; second < 5; ++second) {
    host.advance(1);
    seen.push_back(notes());
  }
  // The window starts with three empty lines and new text enters at the bottom, which leaves two
  // line breaks in front.
  EXPECT_EQ(seen[0], "\n\nP2 x3");
  EXPECT_EQ(seen[1], "\nP2 x3\nA3 alone leader");
  // Counter 3 wraps to the first entry, whose contribution of -40 is shown as "40 loses".
  EXPECT_EQ(seen[2], "P2 x3\nA3 alone leader\nA1 40 loses");
  // From here the counter is above 3, so the window no longer changes.
  EXPECT_EQ(seen[3], seen[2]);
  EXPECT_EQ(seen[4], seen[2]);
}

// --- fight records on the live battle page

TEST(AllianceBattleLivePage, EachFightRecordPlayedIsKeptWithTheAlliance) {
  BattleRun run;
  headless::HeadlessHost& host = run.host;
  LianMengTotemRob* rob = run.layer.module<LianMengTotemRob>();
  // The pointer is used below, so the test stops here if the module is absent.
  ASSERT_NE(rob, nullptr);
  host.showPage("LianMengBattleResaultNewPage");
  host.deliverPacket(108, std::string("\x08\x01", 2));
  EXPECT_EQ(rob->fightmessage, std::string("\x08\x01", 2));
  // While that fight plays, a further record is not played, and not kept.
  host.deliverPacket(108, std::string("\x08\x02", 2));
  // The two records differ in their last byte, so this comparison tells which of them was kept.
  EXPECT_EQ(rob->fightmessage, std::string("\x08\x01", 2));
}

}  // namespace

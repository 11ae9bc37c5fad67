// The alliance pages' rules that scenarios reach only in part: the ranking's
// rows and win rates, the cool-down text, the member order, the weekly ranks,
// the help rows, the badge grid, the log text, the local calendar, and the
// returns that hang on flags other features set.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/Records.h"
#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"
#include "OP_League_pb.pb.h"
#include "alliance/AllianceList.h"
#include "alliance/LianMeng.h"
#include "alliance/LianMengAddPage.h"
#include "alliance/LianMengHelpPage.h"
#include "alliance/LianMengMemberPage.h"
#include "alliance/LianMengMemberWeekRank.h"
#include "alliance/totems/lianmenghuizhang.h"
#include "headless/HeadlessHost.h"
#include "headless/HeadlessLocalClock.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

using namespace alliance;

// --- the ranking's rows

TEST(AllianceRanking, WinRatesRoundUpAndStopAtAHundred) {
  // The rate is a share of one and the percentage is rounded up: 0.571 gives 57.1 and so 58, and
  // even 0.00001 shows as 1. Only a true 0 shows 0, and a rate above 1 is held at 100.
  struct Case {
    float rate;
    int percent;
  };
  // The wire carries a float; the page rounds what it holds.
  for (Case c : {Case{0.004f, 1}, Case{0.5f, 50}, Case{0.571f, 58}, Case{1.2f, 100}, Case{0.0f, 0}, Case{1.0f, 100},
                 Case{0.00001f, 1}})
    EXPECT_EQ(winRatePercent(c.rate), c.percent) << c.rate;
}

// Rounding up must not count the float's own error as a fraction. 0.07f widens to about
// 0.0700000003, and a bare ceiling of a hundred times that would give 8 instead of 7.
TEST(AllianceRanking, AWholePercentageOnTheWireStaysWhole) {
  // Each of these floats lies a little above its decimal value.
  struct Case {
    float rate;
    int percent;
  };
  for (Case c : {Case{0.1f, 10}, Case{0.07f, 7}, Case{0.15f, 15}, Case{0.3f, 30}, Case{0.6f, 60}, Case{0.27f, 27}})
    EXPECT_EQ(winRatePercent(c.rate), c.percent) << c.rate;
  // The sweep covers each whole percentage from 0 to 100, so a tolerance changed in winRatePercent
  // cannot quietly break one of the values not picked by hand above.
  for (int p = 0; p <= 100; ++p) EXPECT_EQ(winRatePercent(static_cast<float>(p) / 100.0f), p) << p;
}

TEST(AllianceRanking, RowsRunFromRankOneToTheFirstGap) {
  // Key and leaguaRank are given the same number, so a returned row can be recognised by its rank.
  auto list = [](std::initializer_list<int> ranks) {
    std::map<int, RankEntry> m;
    for (int r : ranks) {
      RankEntry e;
      e.leaguaRank = r;
      m[r] = e;
    }
    return m;
  };
  EXPECT_TRUE(rankRows(list({})).empty());
  // Without rank 1 there is no start for the rows, so ranks 2 and 3 are not drawn either.
  EXPECT_TRUE(rankRows(list({2, 3})).empty());
  // Rank 4 is missing, so the rows end at 3 although 5 and 6 are in the map.
  auto rows = rankRows(list({1, 2, 3, 5, 6}));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].leaguaRank, 3);
  // Rank 3 still has a picture; 4 and the unranked 0 get an empty name.
  EXPECT_EQ(rankPicture(3), "mainScene/u_LianMengNum03.png");
  EXPECT_EQ(rankPicture(4), "");
  EXPECT_EQ(rankPicture(0), "");
}

TEST(AllianceJoin, CoolDownFillsEveryPlaceholderWithoutLeadingZeros) {
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The second #v1# must be filled like the
  // first, so replacing one occurrence is not enough.
  EXPECT_EQ(coolDownText("#v1#:#v2#:#v3# / #v1#", 3725), "1:2:5 / 1");
  EXPECT_EQ(coolDownText("#v1#h#v2#m#v3#s", 59), "0h0m59s");
  // Hours do not roll over into days: 90000 / 3600 gives 25.
  EXPECT_EQ(coolDownText("#v1#h", 90000), "25h");
  EXPECT_EQ(coolDownText("no placeholders", 10), "no placeholders");
  // Run out by the time the answer comes: 0 everywhere, the text kept.
  EXPECT_EQ(coolDownText("#v1#h#v2#m#v3#s", -1), "0h0m0s");
  // The whole time is held at 0 before it is split; splitting -3725 first would put a minus sign
  // on each part.
  EXPECT_EQ(coolDownText("#v1#h#v2#m#v3#s", -3725), "0h0m0s");
}

// --- members

TEST(AllianceMembers, SortedByGradeLevelContributionThenId) {
  // The arguments follow MemberEntry's field order, with level before grade, while the sort looks
  // at grade first.
  auto member = [](int id, int level, int grade, int contribution) {
    return MemberEntry{id, "", level, grade, contribution, 0};
  };
  // Each key runs upwards. Entry 5 comes first for its grade 1 despite level 99. Within grade 2,
  // level 25 precedes 26, contribution 40 precedes 41, and the tie between 3 and 4 falls to the
  // lower id.
  std::vector<MemberEntry> m = {member(4, 25, 2, 40), member(1, 30, 4, 90), member(3, 25, 2, 40),
                                member(7, 25, 2, 41), member(2, 26, 2, 1),  member(5, 99, 1, 999)};
  sortMembers(m);
  std::vector<int> ids;
  for (const auto& e : m) ids.push_back(e.playerID);
  // Entry 1 is drawn at the bottom: the leader ends last, on top.
  EXPECT_EQ(ids, (std::vector<int>{5, 3, 4, 7, 2, 1}));
}

TEST(AllianceWeekRank, TheLastEntryRanksFirstAndEntriesPastTheCountHaveNoRank) {
  // The arguments are the count and the entry's place counted from 1, and the rank is count -
  // place + 1: 5 - 5 + 1 = 1 for the last entry, 5 - 1 + 1 = 5 for the first.
  EXPECT_EQ(weekRankOf(5, 5), 1);
  EXPECT_EQ(weekRankOf(5, 1), 5);
  // A place outside 1 to the count gives no rank instead of a zero or negative one: 3 - 4 + 1
  // would be 0. That covers an empty list and place 0 as well.
  EXPECT_EQ(weekRankOf(3, 4), std::nullopt);
  EXPECT_EQ(weekRankOf(0, 1), std::nullopt);
  EXPECT_EQ(weekRankOf(5, 0), std::nullopt);
}

// --- help

TEST(AllianceHelp, AGroupsRowsInIdOrderUpToTheFirstGap) {
  std::map<int, HelpRow> rows;
  // Ids start at 1 and the array at 0, so id 2 takes groups[1], which is "4". Group 4 therefore
  // holds ids 2, 5 and 6.
  const char* groups[] = {"1", "4", "1", "2", "4", "4"};
  for (int id = 1; id <= 6; ++id) rows[id] = HelpRow{"t", "d", "none", groups[id - 1]};
  // Id 7 is missing, so row 8 must stay out although its group matches. Row 9, whose group is no
  // number, lies behind the same gap and must not disturb the result.
  rows[8] = HelpRow{"past the gap", "d", "none", "4"};
  rows[9] = HelpRow{"not a number", "d", "none", "x"};
  EXPECT_EQ(helpRowsOf(rows, 4), (std::vector<int>{2, 5, 6}));
  EXPECT_EQ(helpRowsOf(rows, 1), (std::vector<int>{1, 3}));
  EXPECT_TRUE(helpRowsOf(rows, 5).empty());
  // The group is compared as a number.
  rows[2].showType = "4.0";
  EXPECT_EQ(helpRowsOf(rows, 4), (std::vector<int>{2, 5, 6}));
}

// --- badges

std::map<int, BadgeRow> badgeTable(int n) {
  // Ids run from 1 to n without a gap, so the row count equals the highest id here; the test with
  // gaps builds its own table.
  std::map<int, BadgeRow> t;
  for (int id = 1; id <= n; ++id) t[id] = BadgeRow{std::to_string(id), "n", "f"};
  return t;
}
// Only the keys matter to the grid, so the entries stay empty.
std::map<int, MedalEntry> holders(std::initializer_list<int> ids) {
  std::map<int, MedalEntry> h;
  for (int id : ids) h[id] = MedalEntry{};
  return h;
}

TEST(AllianceBadges, GridCellsByWhetherBadgeTwoIsListed) {
  struct Case {
    // The table's row count sets the size of the grid, and the listed ids decide what fills it.
    int tableRows;
    std::initializer_list<int> listed;
    std::vector<int> cells;
  };
  // Badge 1 never gets a cell. With badge 2 listed there are rows - 1 cells and badge 2 takes the
  // last; without it there are rows - 2. The others fill up from the front in id order and 0 marks
  // an empty cell: six rows with 2 and 4 listed give 4, 0, 0, 0, 2.
  const Case cases[] = {
      {6, {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 2}},
      {6, {1, 3, 4, 5, 6}, {3, 4, 5, 6}},
      {6, {2, 4}, {4, 0, 0, 0, 2}},
      {2, {1, 2}, {2}},
      // Too short a table draws an empty grid.
      {1, {1, 2}, {}},
      {2, {1}, {}},
      {0, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(badgeGrid(badgeTable(c.tableRows), holders(c.listed)), c.cells) << c.tableRows;
}

TEST(AllianceBadges, ATableWithGapsNeverOverflowsItsGrid) {
  // Rows 2 and 3 were skipped when the table was read: three badges, ids 1, 4, 5.
  std::map<int, BadgeRow> t = {{1, {}}, {4, {}}, {5, {}}};
  // The size comes from the three rows and not from the highest id, 5. Without badge 2 that leaves
  // 3 - 2 = 1 cell, so 4 is drawn and 5 finds no room.
  EXPECT_EQ(badgeGrid(t, holders({1, 4, 5})), (std::vector<int>{4}));
  // Listing badge 2 makes two cells, but the table has no row for it, so its reserved last cell
  // stays 0 and badge 5 does not move into it.
  EXPECT_EQ(badgeGrid(t, holders({1, 2, 4, 5})), (std::vector<int>{4, 0}));
}

TEST(AllianceBadges, PlaceholdersAreFilledOnceAndValuesTakenLiterally) {
  // The values carry text that a second pass, a format call or a regex replacement would expand.
  // The {league2} inside the first value must come out as written, while the one in the template
  // becomes "Tide".
  const std::vector<std::pair<std::string, std::string>> values = {
      {"{league1}", "Gulls {league2} %s \\1"}, {"{league2}", "Tide"}, {"{player}", "$0"}};
  EXPECT_EQ(fillPlaceholders("{league1} took it from {league2}, {league2}! {player}", values),
            "Gulls {league2} %s \\1 took it from Tide, Tide! $0");
  // A name without a value and a brace that is never closed are both copied through unchanged.
  EXPECT_EQ(fillPlaceholders("{unknown} {league", values), "{unknown} {league");
  EXPECT_EQ(fillPlaceholders("", values), "");
}

TEST(LocalClock, DatesFollowTheDeviceOffset) {
  headless::HLocalClock clock;
  struct Case {
    std::int64_t offset, seconds;
    int y, m, d;
  };
  // 1773012600 is 23:30 UTC on 8 March, so an offset of one hour moves it to 00:30 on the 9th. In
  // the last case the local time is -3600 seconds, where the day must be rounded down: rounding
  // toward zero would give 1 January 1970.
  const Case cases[] = {
      {0, 0, 1970, 1, 1},
      {0, 1773012600, 2026, 3, 8},
      {3600, 1773012600, 2026, 3, 9},
      {0, 1767225599, 2025, 12, 31},
      {0, 951782400, 2000, 2, 29},
      {-3600, 0, 1969, 12, 31},
  };
  for (const Case& c : cases) {
    clock.setUtcOffset(c.offset);
    const host::LocalDate d = clock.localDate(c.seconds);
    EXPECT_EQ(d.year, c.y) << c.seconds;
    EXPECT_EQ(d.month, c.m) << c.seconds;
    EXPECT_EQ(d.day, c.d) << c.seconds;
  }
}

// --- returns that hang on flags of other features

struct PagesRun {
  // The layer keeps using the host it is built on, so the host must be declared first: members are
  // built in this order and destroyed in reverse.
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  // Belongs to the layer, and is null if the module is not there. A constructor cannot use ASSERT,
  // so the tests check the pointer themselves.
  LianMeng* model = nullptr;
  PagesRun() {
    host.serverData().getUserBasicInfo().set_level(20);
    layer.start();
    model = layer.module<LianMeng>();
  }
  // A failed ASSERT leaves only this function; the calling test runs on, with the failure
  // recorded.
  void press(const std::string& page, const std::string& callback) {
    host::PageContainer* c = host.findPage(page);
    ASSERT_NE(c, nullptr) << page;
    host.press(*c, callback);
  }
};

TEST(AllianceHelpReturn, BattleHelpGoesToTheLivePageWithARedrawWhenJoined) {
  PagesRun run;
  ASSERT_NE(run.model, nullptr);
  run.host.board().setField("LianMengHelpType", host::Value(4));
  run.model->LianMengJoinBattle = true;
  // Starts false, so that finding it true afterwards proves the return set it.
  run.model->RefreshLianMengBattle = false;
  run.host.showPage("LianMengHelpPage");
  run.press("LianMengHelpPage", "onRevert");
  EXPECT_EQ(run.host.mainPageName(), "LianMengBattleResaultNewPage");
  EXPECT_TRUE(run.model->RefreshLianMengBattle);

  // The same run goes on, so each flag the second return depends on is set anew. Not having joined
  // leads to LianMengBattlePage and clears InBattleResultPage.
  run.model->LianMengJoinBattle = false;
  run.model->InBattleResultPage = true;
  run.host.showPage("LianMengHelpPage");
  run.press("LianMengHelpPage", "onRevert");
  EXPECT_EQ(run.host.mainPageName(), "LianMengBattlePage");
  EXPECT_FALSE(run.model->InBattleResultPage);
}

TEST(AllianceWeekRankReturn, OpenedFromTheBuildingsBackAsksForTheBuildings) {
  PagesRun run;
  ASSERT_NE(run.model, nullptr);
  run.model->isLeagueWeekRank = true;
  run.model->isFromLeagueBuilding = true;
  run.host.showPage("LianMengMemberWeekRank");
  // Drops whatever opening the page sent, so the single request counted below can only come from
  // the press.
  run.host.recording().sent.clear();
  run.press("LianMengMemberWeekRank", "onBack");
  EXPECT_FALSE(run.model->isLeagueWeekRank);
  // Only the week rank flag is cleared on the way back; the flag for the buildings has to outlive
  // the press.
  EXPECT_TRUE(run.model->isFromLeagueBuilding);
  ASSERT_EQ(run.host.recording().sent.size(), 1u);
  EXPECT_EQ(run.host.recording().sent[0].opcode, OP_League_pb::OPCODE_GET_LEAGUABUILDING_C);
}

// --- totals an answer leaves out

TEST(AllianceTotems, ADrawWithoutTheContributionTotalKeepsIt) {
  PagesRun run;
  LianMeng* m = run.model;
  ASSERT_NE(m, nullptr);
  m->LeaguaBaseInfo.playerLeftContribution = 10;
  m->LeaguaBaseInfo.playerTotalContribution = 80;
  m->LeagueTotemInfo.status = 1;
  run.host.showPage("LianMengTotem");
  run.press("LianMengTotem", "onDraw");
  LeagueStruct_ext_pb::OPReceiveTotemContributionRet answer;
  answer.set_status(1);
  answer.set_receivecontribution(7);
  // The partial form skips the check for required fields, so an answer with fields left out can
  // still be delivered. The 7 received go onto the 10 left, giving 17, and the total stays at 80
  // instead of falling to the unset field's 0.
  run.host.deliverPacket(OP_League_pb::OPCODE_RECEIVE_TOTEMCONTRIBUTIONRET_S, answer.SerializePartialAsString());
  EXPECT_EQ(m->LeaguaBaseInfo.playerLeftContribution, 17);
  EXPECT_EQ(m->LeaguaBaseInfo.playerTotalContribution, 80);
  EXPECT_EQ(m->LeagueTotemInfo.status, 3);
}

// --- a change of the active badge answered late, or whose request is lost

// The change is answered after a timeout: the answer is the change's, and
// the badge it named becomes active. A change whose send failed is answered
// by nothing: an answer then takes no badge.
TEST(AllianceBadges, AnAnswerAfterALostChangeTakesNoBadge) {
  // Badge 4 is active at the start, so 2 means the answer was taken and 4 that it was ignored.
  const struct {
    const char* failure;
    int active;
  } cases[] = {
      {"luaTimeout", 2},
      {"luaSendPacketFailed", 4},
  };
  for (const auto& k : cases) {
    PagesRun run;
    LianMeng* m = run.model;
    ASSERT_NE(m, nullptr);
    m->LeaguaBaseInfo.leaguaID = 7;
    m->LeaguaBaseInfo.playerGrade = 3;
    m->LeaguaBaseInfo.leaguaActiveMedal = 4;
    for (int id : {1, 2, 3, 4}) m->LianMengBadges[id] = BadgeRow{std::to_string(id), "b", "b.png"};
    m->LeagueMedalInfoList[2] = MedalEntry{7, "Tide"};
    m->LeagueMedalInfoList[4] = MedalEntry{7, "Tide"};
    run.host.showPage("lianmenghuizhang");
    host::PageContainer* page = run.host.findPage("lianmenghuizhang");
    ASSERT_NE(page, nullptr);
    // The cell of badge 2, the own badge not active.
    host::PageContainer* cell = nullptr;
    // Copies are counted from 1. The loop ends at the cell with id 2, or at the ASSERT once no
    // further copy exists, so it cannot run forever.
    for (int copy = 1; !cell; ++copy) {
      host::PageContainer* c = run.host.findUnder(*page, "mEquipContent", copy);
      ASSERT_NE(c, nullptr) << "no cell shows badge 2";
      if (c->getId() == 2) cell = c;
    }
    run.host.press(*cell, "onLMHZ");
    run.press("DecisionPage", "onYes");
    ASSERT_FALSE(run.host.recording().sent.empty());
    EXPECT_EQ(run.host.recording().sent.back().opcode, OP_League_pb::OPCODE_CHANGE_LEAGUAMEDAL);
    // The failure is reported under the answer's opcode, not the request's.
    run.host.failPacket(OP_League_pb::OPCODE_CHANGE_LEAGUAMEDALRET, k.failure);
    LeagueStruct_ext_pb::OPChangeLeaguaActiveMedalRet answer;
    // The answer is the same in both cases and sets no badge, so the page must have remembered
    // which one it asked for.
    answer.set_status(true);
    run.host.deliverPacket(OP_League_pb::OPCODE_CHANGE_LEAGUAMEDALRET, answer.SerializePartialAsString());
    EXPECT_EQ(m->LeaguaBaseInfo.leaguaActiveMedal, k.active) << k.failure;
  }
}

// --- what a page registered, its exit takes back

bool holds(const std::vector<int>& held, int opcode) {
  return std::find(held.begin(), held.end(), opcode) != held.end();
}

// The page holds every one of the answers while it is open.
void expectHeld(PagesRun& run, const std::string& page, std::initializer_list<int> answers) {
  const std::vector<int> held = run.host.heldOpcodesOf(page);
  for (int op : answers) EXPECT_TRUE(holds(held, op)) << page << " does not hold " << op << " while shown";
}

// Once its exit has run, the page holds none of them.
void expectReleased(PagesRun& run, const std::string& page, std::initializer_list<int> answers) {
  // Two looks are needed: the list taken at the exit catches a page that leaves the release to
  // something later, and the present one catches an answer registered again afterwards.
  const std::vector<int> atExit = run.host.heldAtExit(page), now = run.host.heldOpcodesOf(page);
  for (int op : answers) {
    EXPECT_FALSE(holds(atExit, op)) << page << " still held " << op << " after its exit";
    EXPECT_FALSE(holds(now, op)) << page << " still holds " << op;
  }
}

// The page holds the answers while shown, and none once another page took its place.
void expectLeavingLetsGo(PagesRun& run, const std::string& page, std::initializer_list<int> answers) {
  expectHeld(run, page, answers);
  // Any other main page would do to force the exit, so the page under test must not be
  // LianMengHelpPage itself.
  run.host.showPage("LianMengHelpPage");
  expectReleased(run, page, answers);
}

// The popup holds its answer once the presses sent its request, and not once it closed.
void expectPopupLetsGo(PagesRun& run, const std::string& page, std::initializer_list<const char*> presses, int answer) {
  run.host.pushPage(page);
  for (const char* callback : presses) run.press(page, callback);
  expectHeld(run, page, {answer});
  run.host.popPage(page);
  expectReleased(run, page, {answer});
}

TEST(AllianceExits, TheTotemPageLetsGoOfItsRepairAndDrawAnswers) {
  PagesRun run;
  LianMeng* m = run.model;
  ASSERT_NE(m, nullptr);
  m->LeaguaBaseInfo.playerGrade = 4;
  m->LeagueTotemInfo.status = 1;
  m->LeagueTotemInfo._totemInfoList = {TotemEntry{3, 100, 40, 1, 0}};
  run.host.showPage("LianMengTotem");
  // Both presses come before the check, because answers registered along with a request are held
  // only once it has been made.
  run.press("LianMengTotem", "onDraw");
  run.press("LianMengTotem", "onLMT1");
  const std::initializer_list<int> answers = {OP_League_pb::OPCODE_RECEIVE_TOTEMCONTRIBUTIONRET_S,
                                              OP_League_pb::OPCODE_REPAIR_TOTEMRET_S,
                                              OP_League_pb::OPCODE_TOTEM_REPAIR_COSTRET_S};
  expectLeavingLetsGo(run, "LianMengTotem", answers);
}

TEST(AllianceExits, TheDonationPagesLetGoOfTheirAnswers) {
  PagesRun run;
  LianMeng* m = run.model;
  ASSERT_NE(m, nullptr);
  // The building and the silver are in place before the popups open. A press that ended before its
  // request would show up as an answer not held.
  m->LianMengBuildings[1] = BuildingRow{12.0, 1.0, "Hall", "", ""};
  run.host.serverData().getUserBasicInfo().set_silvercoins("100000000");

  expectPopupLetsGo(run, "LianMengJinGongPage", {"onlianmengjingong1"}, OP_League_pb::OPCODE_DONATE_BUILDINGRET_S);
  expectPopupLetsGo(run, "LianMengJuanXianPage", {"onAddNum", "onConfirm"}, OP_League_pb::OPCODE_DONATE_FOUNDSRET_S);
}

TEST(AllianceExits, TheMainPageLetsGoOfTheBadgeAndBroadcastAnswers) {
  PagesRun run;
  LianMeng* m = run.model;
  ASSERT_NE(m, nullptr);
  m->LeaguaBaseInfo.playerGrade = 4;
  run.host.showPage("LianMengPage");
  run.press("LianMengPage", "onLMBadgePage");
  run.press("LianMengPage", "onInput");
  host::PageContainer* page = run.host.findPage("LianMengPage");
  ASSERT_NE(page, nullptr);
  // The text has to follow the onInput press, as it would when a player types into the opened
  // field.
  run.host.input(*page, "Fair winds");
  const std::initializer_list<int> answers = {OP_League_pb::OPCODE_GET_LEAGUAMEDALRET_S,
                                              OP_League_pb::OPCODE_REFRESH_LEAGUA_BROADCASTRET_S};
  expectLeavingLetsGo(run, "LianMengPage", answers);
}

TEST(AllianceExits, TheShopLetsGoOfWhatEnteringAndTheCoolDownRegistered) {
  PagesRun run;
  LianMeng* m = run.model;
  ASSERT_NE(m, nullptr);
  // No buildings known: entering asks for them too.
  m->LeaguaBuildingInfoList.clear();
  run.host.showPage("LianMengShopPage");
  // The cool-down is cleared only after a confirmation, so its answer is expected after the second
  // press, on DecisionPage.
  run.press("LianMengShopPage", "onCOButton");
  run.press("DecisionPage", "onYes");
  const std::initializer_list<int> answers = {
      OP_League_pb::OPCODE_LEAGUASHOPBUYRET_S, OP_League_pb::OPCODE_GET_LEAGUASHOPINFORET_S,
      OP_League_pb::OPCODE_GET_LEAGUABUILDINGRET_S, OP_League_pb::OPCODE_CLEAR_SHOPBUY_CDRET};
  expectLeavingLetsGo(run, "LianMengShopPage", answers);
}

}  // namespace

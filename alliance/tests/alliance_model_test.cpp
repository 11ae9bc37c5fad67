// The alliance model and main page driven through the headless host: the
// tables, the page choices of the battle answers, the own side of a
// stronghold battle, and the counters that answers keep.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/Records.h"
#include "LeagueStruct_battle_pb.pb.h"
#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"
#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "alliance/LianMengPage.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

namespace op = OP_League_pb;
namespace battle = LeagueStruct_battle_pb;
using alliance::LianMeng;

// The partial form does not check for required fields, so a test can leave out whatever it does
// not care about and still deliver the message.
std::string bytesOf(const google::protobuf::Message& m) {
  std::string out;
  m.SerializePartialToString(&out);
  return out;
}

// A headless host with the whole product layer on top. The layer is built on the host, so the host
// must be declared first: it is then constructed before the layer and destroyed after it. The two
// pointers come from the layer and are valid only as long as the run.
struct AllianceRun {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  LianMeng* model = nullptr;
  alliance::LianMengPage* page = nullptr;

  explicit AllianceRun(std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> tables = {}) {
    // Tables and the player's level have to be in place before the layer starts, because the table
    // tests look at the model straight after construction.
    for (auto& [name, rows] : tables) host.setTable(name, rows);
    host.serverData().getUserBasicInfo().set_level(20);
    layer.start();
    model = layer.module<LianMeng>();
    page = layer.module<alliance::LianMengPage>();
  }
  // Messages travel as serialized bytes, so the receivers parse them just as they would a packet
  // from the server.
  void deliver(int opcode, const google::protobuf::Message& m) { host.deliverPacket(opcode, bytesOf(m)); }
  std::vector<headless::SentPacket>& sent() { return host.recording().sent; }
  std::size_t pageChanges() { return host.recording().pageChanges.size(); }
  // Joins through the server's answer instead of setting model fields, so page changes and the
  // base info follow as in play. The alliance's name is what the battle tests compare with the two
  // sides.
  void joinAlliance(const std::string& name, int grade = 2) {
    LeagueStruct_pb::OPGetUserLeaguaInfoRet info;
    info.set_hasleagua(true);
    auto* b = info.mutable__leaguabaseinfo();
    b->set_leaguaid(1);
    b->set_leaguaname(name);
    b->set_leagualevel(1);
    b->set_leaguamaxmembercount(10);
    b->set_playergrade(grade);
    deliver(op::OPCODE_GET_USERLEAGUAINFORET_S, info);
  }
};

// --- tables

TEST(AllianceTables, BadgesAreDataRowNumbersAndBuildingsKeyedByColumnFive) {
  // The first row of each table is a header and yields no entry. The remaining rows mix good ones
  // with ones whose key cell is empty or not a number.
  AllianceRun run({{"LianmengBadge.txt", {{"id", "name", "x", "file"}, {"40", "A", "", "a.png"}, {"", "B", "", "b.png"},
                                  {"7", "C", "", "c.png"}}},
           {"LianmengBuilding.txt",
            {{"id"}, {"3", "2", "Totem", "Guards", "t.png", "4"}, {"9", "1", "Hut", "", "h.png", "none"}}},
           {"LianmengBuildingLvlInfo.txt", {{"lv"}, {"1", "n", "b"}, {"x", "n", "b"}}},
           {"LianMengHelp.txt", {{"id"}, {"2", "Help", "Text", "none", "1"}, {"", "Lost"}}}});
  ASSERT_NE(run.model, nullptr);
  const auto& badges = run.model->LianMengBadges;
  ASSERT_EQ(badges.size(), 2u);
  // The key is the row's position among the data rows, not its id: the row with id 40 is badge 1.
  // The skipped second row still uses up its number, so id 7 lands at 3.
  EXPECT_EQ(badges.at(1).filename, "a.png");
  EXPECT_EQ(badges.count(2), 0u);  // no first cell
  EXPECT_EQ(badges.at(3).filename, "c.png");
  EXPECT_EQ(badges.at(3).index, "7");

  const auto& buildings = run.model->LianMengBuildings;
  // Buildings are keyed by the sixth cell, column five counted from zero. The row with "none"
  // there has no key and is dropped.
  ASSERT_EQ(buildings.size(), 1u);
  EXPECT_EQ(buildings.at(4).buildingID, 3.0);
  EXPECT_EQ(buildings.at(4).buildingIcon, "t.png");
  // The row whose first cell is "x" is dropped, as is the help row with an empty id below.
  EXPECT_EQ(run.model->LianmengBuildingLvlInfo.size(), 1u);
  ASSERT_EQ(run.model->LianmengHelpInfo.size(), 1u);
  EXPECT_EQ(run.model->LianmengHelpInfo.at(2).showType, "1");
}

// --- page choices

TEST(AllianceBattlePages, JoinAnswerPageByStageAndFlags) {
  using alliance::JoinPage;
  // A joined player in stage 4 asks for a refresh first, and this wins over the dispatch flag. In
  // the other stages shown the dispatch flag keeps the page; without it the battle map opens.
  const struct {
    int stage;
    bool joined, dispatched;
    JoinPage want;
  } cases[] = {
      {1, false, false, JoinPage::BattleMap}, {3, true, false, JoinPage::BattleMap},
      {4, false, false, JoinPage::BattleMap}, {4, true, false, JoinPage::RefreshFirst},
      {4, true, true, JoinPage::RefreshFirst}, {3, false, true, JoinPage::Stay},
      {2, true, true, JoinPage::Stay},
  };
  for (const auto& c : cases)
    EXPECT_EQ(alliance::joinPageFor(c.stage, c.joined, c.dispatched), c.want)
        << c.stage << " " << c.joined << " " << c.dispatched;
}

TEST(AllianceBattlePages, RefreshAnswerPageByTurnAndFlags) {
  using alliance::RefreshPage;
  // A last time of -1 leads to the join page whatever the flags say. Otherwise nothing opens off
  // the battle pages, and on them joining decides between live page and map. Zero still counts as
  // a turn, not as the end.
  const struct {
    int lastTime;
    bool onBattlePages, joined;
    RefreshPage want;
  } cases[] = {
      {-1, false, false, RefreshPage::JoinPage}, {-1, true, true, RefreshPage::JoinPage},
      {0, true, false, RefreshPage::BattleMap},  {12, true, true, RefreshPage::LivePage},
      {12, false, true, RefreshPage::None},      {0, false, false, RefreshPage::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(alliance::refreshPageFor(c.lastTime, c.onBattlePages, c.joined), c.want)
        << c.lastTime << " " << c.onBattlePages << " " << c.joined;
}

// Three strongholds: one owned by Tide with Gulls bidding, one the other way round, and one
// without bidders. Their order matters, since the bid number picks them by position.
alliance::BattleInfo twoStrongholds() {
  alliance::BattleInfo b;
  battle::StrongHold owned;
  owned.set_ownername("Tide");
  owned.add_strongholdbid()->set_bidname("Gulls");
  battle::StrongHold attacked;
  attacked.set_ownername("Gulls");
  attacked.add_strongholdbid()->set_bidname("Tide");
  battle::StrongHold empty;
  empty.set_ownername("Gulls");
  b.strongHold = {owned, attacked, empty};
  return b;
}

TEST(AllianceBattleSides, OnlyTheFirstBidderWhoIsNotTheOwnerAttacks) {
  const alliance::BattleInfo b = twoStrongholds();
  // The bid number counts from 1. Number 2 picks the stronghold of Gulls where Tide bids first, so
  // Tide attacks; Crows has no part in it. Number 3 has no bidder, 0 and 4 lie outside the list,
  // and an absent number picks nothing.
  const struct {
    const char* own;
    std::optional<int> bidNum;
    bool attacks;
  } cases[] = {
      {"Tide", 1, false},  {"Tide", 2, true},  {"Crows", 2, false}, {"Tide", 3, false},
      {"Tide", 4, false},  {"Tide", 0, false}, {"Tide", std::nullopt, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(alliance::ownSideAttacks(b, c.own, c.bidNum), c.attacks) << c.own << " " << c.bidNum.value_or(-9);
}

// One turn in stage 4 with ten seconds left. The names, lists and counts of the two sides all
// differ, so a test can see whether each of them was swapped.
battle::OPLianMengRefreshBattleRet turn() {
  battle::OPLianMengRefreshBattleRet r;
  r.set_battlestatus(4);
  r.set_lasttime(10);
  auto* up = r.add_lianmengbattle();
  up->set_index(1);
  up->set_lianmengname("Tide");
  auto* down = r.add_lianmengbattle();
  down->set_index(2);
  down->set_lianmengname("Gulls");
  r.add_attacterlist()->set_name("attacker");
  r.add_defencerlist()->set_name("defender");
  r.set_attackernumleft(5);
  r.set_defencernumleft(8);
  return r;
}

TEST(AllianceBattleSides, TheOwnSideEndsUpBelowWhenItAttacks) {
  const struct {
    const char* bidNum;  // board value; nullptr for no key
    bool swapped;
  } cases[] = {{"2", true}, {"1", false}, {"3", false}, {"x", false}, {nullptr, false}};
  for (const auto& c : cases) {
    // A new run for each case, so that the bid number put on the board by one case cannot reach
    // the next.
    AllianceRun run;
    // The own side is found by the alliance's name, so the player must belong to Tide before the
    // turn arrives.
    run.joinAlliance("Tide");
    run.model->LianmengBattleInfo = twoStrongholds();
    // The board holds text. "x" is no number and acts like a missing key: nothing is swapped.
    if (c.bidNum) run.host.board().addVarible("LianMengCurBidNum", c.bidNum);
    run.deliver(op::OPCODE_LIANMENG_REFRESH_BATTLERET_S, turn());
    const auto& r = run.model->LianmengBattleResultInfo;
    // Both slots are optional and are dereferenced below, so the test must stop here if one is
    // empty.
    ASSERT_TRUE(r.lianMengBattle[0] && r.lianMengBattle[1]);
    const std::string where = c.bidNum ? c.bidNum : "none";
    // Sides, lists and counts have to move together. With bid number 2 Tide goes to the second
    // slot, the defender list holds "attacker", and the counts 5 and 8 become 8 and 5.
    EXPECT_EQ(r.lianMengBattle[1]->lianmengname(), c.swapped ? "Tide" : "Gulls") << where;
    EXPECT_EQ(r.lianMengBattle[0]->lianmengname(), c.swapped ? "Gulls" : "Tide") << where;
    ASSERT_EQ(r.attacterList.size(), 1u);
    ASSERT_EQ(r.defencerList.size(), 1u);
    EXPECT_EQ(r.defencerList[0].name(), c.swapped ? "attacker" : "defender") << where;
    EXPECT_EQ(r.attacterList[0].name(), c.swapped ? "defender" : "attacker") << where;
    EXPECT_EQ(r.attackerNumLeft, c.swapped ? 8 : 5) << where;
    EXPECT_EQ(r.defencerNumLeft, c.swapped ? 5 : 8) << where;
  }
}

TEST(AllianceBattleSides, ASideWithAnUnknownIndexIsSkipped) {
  AllianceRun run;
  auto r = turn();
  // The index in the message picks the slot, not the position in the list. Index 7 fits neither
  // slot, so the second one stays empty instead of being filled by order.
  r.mutable_lianmengbattle(1)->set_index(7);
  run.deliver(op::OPCODE_LIANMENG_REFRESH_BATTLERET_S, r);
  EXPECT_TRUE(run.model->LianmengBattleResultInfo.lianMengBattle[0].has_value());
  EXPECT_FALSE(run.model->LianmengBattleResultInfo.lianMengBattle[1].has_value());
}

// --- the battle answers through the host

TEST(AllianceBattle, AJoinedPlayerInStageFourAsksForTheTurnInsteadOfChangingPage) {
  AllianceRun run;
  // Joined and in stage 4, this answer must lead to a refresh request. Requests sent so far are
  // cleared, so that the count below covers this answer alone.
  run.model->LianMengJoinBattle = true;
  run.model->InBattleResultPage = false;
  run.sent().clear();
  const std::size_t before = run.pageChanges();
  battle::OPLianMengJoinBattleRet join;
  join.set_battlestatus(4);
  join.set_finishtime(30);
  run.deliver(op::OPCODE_LIANMENG_JOIN_BATTLERET_S, join);
  EXPECT_EQ(run.pageChanges(), before);
  // This is a different flag from LianMengJoinBattle, which the test set itself; this one is
  // raised by the answer.
  EXPECT_TRUE(run.model->JoinLianMengBattle);
  ASSERT_EQ(run.sent().size(), 1u);
  EXPECT_EQ(run.sent()[0].opcode, op::OPCODE_LIANMENG_REFRESH_BATTLE_C);
  EXPECT_TRUE(run.sent()[0].wait);
  battle::OPLianMengRefreshBattle req;
  ASSERT_TRUE(req.ParseFromString(run.sent()[0].bytes));
  EXPECT_EQ(req.version(), 1);
  EXPECT_EQ(req.strongholdindex(), 1);
  // Presence matters as well as value: the operate type must be missing altogether, while the
  // battle-page flag must be written although it is false.
  EXPECT_FALSE(req.has_operatetype());
  EXPECT_TRUE(req.has_inbattlepage());
  EXPECT_FALSE(req.inbattlepage());
  // The finish time of 30 seconds starts the countdown. The lower bound leaves room for a fraction
  // of a second that may have passed.
  EXPECT_GT(run.host.timers().getTimeLeft("LianMengBattleCD"), 29);

  // The live page, drawn once, while the player is on the battle pages.
  run.model->InBattleResultPage = true;
  // Now on the battle pages, joined and with 10 seconds left, the same rule that gave no page off
  // them opens the live page.
  run.deliver(op::OPCODE_LIANMENG_REFRESH_BATTLERET_S, turn());
  EXPECT_EQ(run.host.mainPageName(), "LianMengBattleResaultNewPage");
  // The live page enters with the answer and draws it at once.
  EXPECT_FALSE(run.model->RefreshLianMengBattle);
  EXPECT_TRUE(run.model->InBattleResultPage);
  EXPECT_GT(run.host.timers().getTimeLeft("LMBattleLastTime"), 9);
}

TEST(AllianceBattle, AJoinAnswerAfterADispatchNoticeKeepsTheMatchPage) {
  AllianceRun run;
  run.host.showPage("LianMengBattleConfirmPage");
  // A dispatch notice came before the answer. In stage 3 the flag keeps the current page where the
  // battle map would otherwise open.
  run.model->LianMengDispatchFlag = true;
  battle::OPLianMengJoinBattleRet join;
  join.set_battlestatus(3);
  run.deliver(op::OPCODE_LIANMENG_JOIN_BATTLERET_S, join);
  // The answer uses the flag up, so it does not hold back later page changes.
  EXPECT_FALSE(run.model->LianMengDispatchFlag);
  EXPECT_EQ(run.host.mainPageName(), "LianMengBattleConfirmPage");
}

TEST(AllianceBattle, TheBattleButtonOpensTheLivePageOfAJoinedBattleAtOnce) {
  const struct {
    int stage;
    bool joined;
    bool opensLivePage;
  } cases[] = {{3, true, true}, {4, true, true}, {2, true, false}, {3, false, false}};
  for (const auto& c : cases) {
    AllianceRun run;
    run.model->LianmengBattleInfo.battleStatus = c.stage;
    run.model->LianMengJoinBattle = c.joined;
    // The flag starts out true, so it is cleared first; otherwise the check after the hook would
    // prove nothing.
    run.model->InBattleResultPage = false;
    run.sent().clear();
    run.layer.callHook("GoToLianMengBattlePage");
    EXPECT_TRUE(run.model->InBattleResultPage);
    EXPECT_EQ(run.host.mainPageName() == "LianMengBattleResaultNewPage", c.opensLivePage) << c.stage;
    // Opening the live page directly sends nothing. In the other cases one request goes out and
    // the page has to wait for its answer.
    EXPECT_EQ(run.sent().size(), c.opensLivePage ? 0u : 1u) << c.stage;
  }
}

TEST(AllianceBattle, TheRewardIsLookedUpAndTheDispatchKept) {
  AllianceRun run;
  // The answer carries only type, id and count. Name, icon and quality come from the host's
  // resource entry for the pair 60 and 3001, which must exist before the turn is delivered.
  auto& res = run.host.resInfo(60, 3001);
  res.set_name("Ration");
  res.set_icon("ration.png");
  res.set_quality(3);
  auto r = turn();
  r.mutable_rewardinfo()->set_type(60);
  r.mutable_rewardinfo()->set_itemid(3001);
  r.mutable_rewardinfo()->set_count(4);
  run.deliver(op::OPCODE_LIANMENG_REFRESH_BATTLERET_S, r);
  const auto& reward = run.model->LianmengBattleResultInfo.reward;
  EXPECT_EQ(reward.type, 60);
  EXPECT_EQ(reward.name, "Ration");
  EXPECT_EQ(reward.icon, "ration.png");
  EXPECT_EQ(reward.count, 4);
  EXPECT_EQ(reward.quality, 3);
  EXPECT_EQ(run.model->LianMengBattleResaultSecond, 1);

  // Before any push the status is absent and the stronghold is 1 by default; the push replaces
  // both.
  EXPECT_FALSE(run.model->LianMengReceiveDispatch.status.has_value());
  EXPECT_EQ(run.model->LianMengReceiveDispatch.strongHoldId, 1);
  battle::OPLianMengReceiveDispatchRet push;
  push.set_status(1);
  push.set_strongholdid(3);
  run.deliver(op::OPCODE_LIANMENG_RECEIVED_DISPATCHRET_V, push);
  EXPECT_EQ(run.model->LianMengReceiveDispatch.status, 1);
  EXPECT_EQ(run.model->LianMengReceiveDispatch.strongHoldId, 3);
}

// --- the user-alliance-info answer

TEST(AllianceEntry, WeeklyRankingOnlyForAMember) {
  AllianceRun run;
  // The wish for the weekly ranking is set before the page is asked for, and the membership answer
  // then decides whether it can be met.
  run.model->isLeagueWeekRank = true;
  run.layer.callHook("LianMeng_gotoMainPage");
  run.joinAlliance("Tide");
  EXPECT_EQ(run.host.mainPageName(), "LianMengMemberWeekRank");
  EXPECT_TRUE(run.model->needEnter());
  EXPECT_TRUE(run.model->isLeagueWeekRank);

  // Expelled meanwhile: not to the former alliance's ranking, but the join page.
  LeagueStruct_pb::OPGetUserLeaguaInfoRet none;
  none.set_hasleagua(false);
  run.deliver(op::OPCODE_GET_USERLEAGUAINFORET_S, none);
  EXPECT_EQ(run.host.mainPageName(), "LianMengAddPage");
  // The wish is dropped along with the membership, so a later entry does not lead to the ranking
  // by itself.
  EXPECT_FALSE(run.model->isLeagueWeekRank);
  EXPECT_FALSE(run.model->needEnter());
}

TEST(AllianceEntry, RanksByRankTheLaterWinsAndOptionalFieldsStay) {
  AllianceRun run;
  LeagueStruct_pb::OPGetUserLeaguaInfoRet info;
  info.set_hasleagua(true);
  // Both rows have rank 1. The list is keyed by rank, so the second replaces the first and one
  // entry remains.
  for (const char* name : {"First", "Second"}) {
    auto* r = info.add__leaguarankinfolist();
    r->set_leaguarank(1);
    r->set_leaguaname(name);
  }
  auto* b = info.mutable__leaguabaseinfo();
  b->set_leaguaname("Tide");
  b->set_transleadercooltime(40);
  b->set_robmaxtimes(6);
  run.deliver(op::OPCODE_GET_USERLEAGUAINFORET_S, info);
  ASSERT_EQ(run.model->LeaguaRankInfoList.size(), 1u);
  EXPECT_EQ(run.model->LeaguaRankInfoList.at(1).leaguaName, "Second");
  EXPECT_GT(run.host.timers().getTimeLeft("LMTransLeaderCoolTime"), 39);

  // Ten of the 40 seconds pass before an answer without the cool time arrives. About 30 must be
  // left: had the missing field restarted or cleared the timer, it would show 40 or 0.
  run.host.advance(10);
  info.mutable__leaguabaseinfo()->clear_transleadercooltime();
  info.mutable__leaguabaseinfo()->clear_robmaxtimes();
  run.deliver(op::OPCODE_GET_USERLEAGUAINFORET_S, info);
  const double left = run.host.timers().getTimeLeft("LMTransLeaderCoolTime");
  EXPECT_GT(left, 29);
  EXPECT_LT(left, 31);
  EXPECT_EQ(run.model->LeaguaBaseInfo.robMaxTimes, 6);
  // The model keeps the value last sent, not the time remaining, so it is still 40 while the timer
  // has run down to about 30.
  EXPECT_EQ(run.model->LeaguaBaseInfo.transLeaderCoolTime, 40);
}

TEST(AllianceEntry, ContributionUpdatesTakeNumbersAndLeaveAbsentFields) {
  AllianceRun run;
  // The arguments are the contribution left and the total, in that order. Numbers given as text
  // are converted.
  run.layer.callHook("UpdateLeaguaContribution", {host::Value("40"), host::Value("900")});
  EXPECT_EQ(run.model->LeaguaBaseInfo.playerLeftContribution, 40);
  EXPECT_EQ(run.model->LeaguaBaseInfo.playerTotalContribution, 900);
  // An empty value leaves its field alone while the other is updated. The call below shows the
  // same for text that is no number and for an argument that is not passed.
  run.layer.callHook("UpdateLeaguaContribution", {host::Value(), host::Value(950)});
  EXPECT_EQ(run.model->LeaguaBaseInfo.playerLeftContribution, 40);
  EXPECT_EQ(run.model->LeaguaBaseInfo.playerTotalContribution, 950);
  run.layer.callHook("UpdateLeaguaContribution", {host::Value("lots")});
  EXPECT_EQ(run.model->LeaguaBaseInfo.playerLeftContribution, 40);

  // From the host's message, through the global listener.
  host::MsgUpdateLeaguaContribution m;
  // Only the contribution left is set, so the total of 950 from the earlier call must survive.
  m.set_leftcontribution(12);
  run.host.postMessage(host::GameMessage::make(m));
  EXPECT_EQ(run.model->LeaguaBaseInfo.playerLeftContribution, 12);
  EXPECT_EQ(run.model->LeaguaBaseInfo.playerTotalContribution, 950);
}

TEST(AllianceEntry, ClearingTheServerDataKeepsTotemsWeeklyRankAndTables) {
  AllianceRun run({{"LianmengBadge.txt", {{"id"}, {"1", "A", "", "a.png"}}}});
  run.joinAlliance("Tide");
  run.model->LeagueTotemInfo._totemInfoList.push_back({3, 10, 10, 1, 0});
  run.model->LeagueWeekRankInfoList.push_back({});
  run.model->LeaguaMemberInfoList.push_back({});
  run.model->LeaguaShopInfo.cdTime = 5;
  run.layer.callHook("initLianMengServerData");
  // Compared with a freshly made base info, so the test holds whatever the default name is.
  EXPECT_EQ(run.model->LeaguaBaseInfo.leaguaName, alliance::LeaguaBase{}.leaguaName);
  EXPECT_TRUE(run.model->LeaguaMemberInfoList.empty());
  EXPECT_EQ(run.model->LeaguaShopInfo.cdTime, 0);
  EXPECT_EQ(run.model->LeagueTotemInfo._totemInfoList.size(), 1u);
  EXPECT_EQ(run.model->LeagueWeekRankInfoList.size(), 1u);
  EXPECT_EQ(run.model->LianMengBadges.size(), 1u);
  // Clearing the data does not end the membership; that takes an answer or a push from the server.
  EXPECT_TRUE(run.model->HasLeagua);
}

TEST(AllianceEntry, ExpulsionClearsTheBattleFlagsAndKeepsTheLists) {
  AllianceRun run;
  EXPECT_TRUE(run.model->InBattleResultPage);  // its start value
  // Grade 4 is the leader's, which is why no dialog is expected at the end.
  run.joinAlliance("Tide", 4);
  run.model->LianMengJoinBattle = true;
  run.model->InBattleResultPage = true;
  run.model->LeaguaMemberInfoList.push_back({});
  LeagueStruct_ext_pb::OPFireMemberPushMsg push;
  run.deliver(op::OPCODE_FIREMEMBER_PUSH, push);
  EXPECT_FALSE(run.model->HasLeagua);
  EXPECT_FALSE(run.model->LianMengJoinBattle);
  EXPECT_FALSE(run.model->InBattleResultPage);
  // The host's own player record has to be changed too, not just the model, or the two would
  // disagree about the membership.
  EXPECT_EQ(run.host.serverData().getUserBasicInfo().isleaguamember(), 0);
  EXPECT_EQ(run.model->LeaguaMemberInfoList.size(), 1u);
  EXPECT_EQ(run.model->LeaguaBaseInfo.leaguaName, "Tide");
  EXPECT_EQ(run.host.topPageName(), "");  // a leader sees no dialog
}

// --- the main page's receivers

TEST(AlliancePageAnswers, EachWeeklyAnswerCountsItsOwnRows) {
  AllianceRun run;
  run.model->isLeagueWeekRank = true;
  LeagueStruct_pb::OPGetLeaguaMemberRet members;
  for (int i = 1; i <= 3; ++i) members.add__memberinfolist()->set_playerid(i);
  members.set_inrank(2);
  run.deliver(op::OPCODE_GET_LEAGUAMEMBER_S, members);
  // The same answer twice: the count and the list must be 3 and not 6, so each answer replaces the
  // rows of the one before.
  run.deliver(op::OPCODE_GET_LEAGUAMEMBER_S, members);
  EXPECT_EQ(run.model->LianMengMemberWeekRankData.MemNumber, 3);
  EXPECT_EQ(run.model->LeagueWeekRankInfoList.size(), 3u);
  EXPECT_EQ(run.model->LeaguaBaseInfo.inRank, 2);
  EXPECT_EQ(run.host.mainPageName(), "LianMengMemberWeekRank");
  // The weekly rows go into a list of their own while the weekly flag is set; the ordinary member
  // list stays untouched.
  EXPECT_TRUE(run.model->LeaguaMemberInfoList.empty());
}

TEST(AlliancePageAnswers, ShorterTotemAnswersKeepTheLaterPositions) {
  AllianceRun run;
  // Builds n totems with ids from 3 upwards, all with the same hit points, so the value tells
  // which answer last wrote a position.
  auto totems = [](int n, int hp) {
    LeagueStruct_pb::OPGetTotemInfoRet t;
    for (int i = 0; i < n; ++i) {
      auto* r = t.add__toteminfolist();
      r->set_totemid(3 + i);
      r->set_totemlefthp(hp);
    }
    t.set_autorepair(true);
    t.set_receivecontribution(9);
    return t;
  };
  // Each call counts one pending request, and an answer is taken only against such a request, so
  // every delivery needs its own call first.
  run.layer.callHook("LianMeng_gotoTotem");
  run.deliver(op::OPCODE_GET_TOTEMINFORET_S, totems(5, 100));
  run.layer.callHook("LianMeng_gotoTotem");
  run.deliver(op::OPCODE_GET_TOTEMINFORET_S, totems(3, 50));
  const auto& list = run.model->LeagueTotemInfo._totemInfoList;
  // The second answer has three rows and overwrites positions 0 to 2 with 50. Positions 3 and 4
  // keep 100 from the first, and the list does not shrink.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[2].totemLeftHP, 50);
  EXPECT_EQ(list[3].totemLeftHP, 100);
  EXPECT_EQ(list[4].totemID, 7);
  EXPECT_TRUE(run.model->LeagueTotemInfo.autoRepairStatus);
  EXPECT_EQ(run.model->LeagueTotemInfo.ReceiveContribution, 9);
  EXPECT_EQ(run.page->totemRequestsPending(), 0);

  // A failure event gives one pending request up, never below none.
  run.layer.callHook("LianMeng_gotoTotem");
  run.host.failPacket(op::OPCODE_GET_TOTEMINFORET_S, "luaConnectFailed");
  // The lost connection has already ended the single request, so this second failure finds none
  // and the count must stay at 0.
  run.host.failPacket(op::OPCODE_GET_TOTEMINFORET_S, "luaTimeout");
  EXPECT_EQ(run.page->totemRequestsPending(), 0);
  // Nothing is pending, so this answer is ignored and the first totem keeps 50 instead of 1.
  run.deliver(op::OPCODE_GET_TOTEMINFORET_S, totems(1, 1));
  EXPECT_EQ(list[0].totemLeftHP, 50);
}

// What each failure event leaves of two own-totem requests: a timeout none
// (both answers still come), a failed send or a packet error one, a lost
// connection every one.
TEST(AlliancePageAnswers, AFailureGivesUpTheOwnTotemRequestsItEnds) {
  const struct {
    const char* failure;
    int pending;
  } cases[] = {
      {"luaTimeout", 2},
      {"luaSendPacketFailed", 1},
      {"luaPacketError", 1},
      {"luaConnectFailed", 0},
  };
  for (const auto& k : cases) {
    AllianceRun run;
    // Two requests are left open, because one alone could not tell a failure that ends a single
    // request from one that ends them all.
    run.layer.callHook("LianMeng_gotoTotem");
    run.layer.callHook("LianMeng_gotoTotem");
    run.host.failPacket(op::OPCODE_GET_TOTEMINFORET_S, k.failure);
    EXPECT_EQ(run.page->totemRequestsPending(), k.pending) << k.failure;
  }
}

TEST(AlliancePageAnswers, OneBuildingReceiverActsHoweverOftenThePageIsEntered) {
  AllianceRun run;
  LeagueStruct_pb::OPGetLeaguaBuildingRet buildings;
  auto* b = buildings.add__buildinginfolist();
  b->set_buildingid(12);
  b->set_buildinglevel(4);
  run.host.showPage("MainPage");
  run.deliver(op::OPCODE_GET_LEAGUABUILDINGRET_S, buildings);
  EXPECT_EQ(run.host.mainPageName(), "MainPage");  // not entered yet
  EXPECT_TRUE(run.model->LeaguaBuildingInfoList.empty());

  // The page is entered twice with another page in between. A receiver added on each entry without
  // removing the old one would act twice on the answer below.
  run.host.showPage("LianMengPage");
  run.host.showPage("MainPage");
  run.host.showPage("LianMengPage");
  auto& changes = run.host.recording().pageChanges;
  // The list of changes also holds those made by showPage, so only entries after this point are
  // counted. An index is kept rather than an iterator, because the delivery adds to the list and
  // may move its storage.
  const std::size_t before = changes.size();
  run.deliver(op::OPCODE_GET_LEAGUABUILDINGRET_S, buildings);
  EXPECT_EQ(run.host.mainPageName(), "LianMengBuildingPage");
  EXPECT_EQ(std::count(changes.begin() + static_cast<std::ptrdiff_t>(before), changes.end(),
                       "show LianMengBuildingPage"),
            1);
  EXPECT_EQ(run.model->LeaguaBuildingInfoList.at(12).buildingLevel, 4);
}

}  // namespace

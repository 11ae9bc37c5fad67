// The island war's data manager on the headless host: paging a mine into
// islands, the page and highlight slot to open, earnings, the countdowns,
// the merge, the router's switch and the take answer.
#include <gtest/gtest.h>

#include <string>

#include "host/Records.h"
#include "NewSnatchWar_pb.pb.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "modes/raids/NewSnatchDataManager.h"

namespace {

using modes::NewSnatchDataManager;
using NewSnatchWar_pb::OPSnatchBasicInfoRet;

// The partial form serializes messages whose required fields are unset, so a test can fill in just
// the fields it is about. The bytes serve both as packet contents and for comparing whole records.
std::string bytesOf(const google::protobuf::Message& m) {
  std::string out;
  m.SerializePartialToString(&out);
  return out;
}

// A started layer on a host of its own. Tests that loop over cases build one per case, so no
// manager state carries over. The host is declared before the layer because the layer is
// constructed from it.
struct IslandRun {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  NewSnatchDataManager* manager = nullptr;
  IslandRun() {
    layer.start();
    // The hook runs before the lookup because it is part of the start-up that loads the manager.
    host.callHook("GamePrecedure_preEnterMainMenu", {});
    manager = layer.module<NewSnatchDataManager>();
  }
  // Goes in as a packet, so the receiver and the parsing are exercised along with the manager.
  void basicInfo(const OPSnatchBasicInfoRet& m) { host.deliverPacket(4002, bytesOf(m)); }
  // Counts updates since the run was built, not since the last call. Messages of another type give
  // a null pointer and are skipped.
  int postedUpdates(int opcode) {
    int n = 0;
    for (const auto& m : host.recording().posted)
      if (const auto* u = m.getTrueType<host::MsgSeverInfoUpdate>(); u && u->opcode() == opcode) ++n;
    return n;
  }
  // A mine of that total with `points` points, the given ones held.
  modes::ResourceList mine(int id, int points, std::initializer_list<int> held = {}) {
    modes::ResourceList list;
    for (int i = 1; i <= points; ++i) {
      NewSnatchWar_pb::ResourceInfo p;
      // Ids are the mine's id times 100000 plus the point's number, so point 4 of mine 2 is
      // 200004. A player id of -1 marks the point as empty.
      p.set_id(id * 100000 + i);
      p.set_playerid(-1);
      list.push_back(p);
    }
    // The held numbers count from 1 and must lie within the list, since the index is not checked.
    for (int i : held) list[static_cast<std::size_t>(i - 1)].set_playerid(7);
    return list;
  }
  // Has to come before the resource answer, which derives the points per island from this mine's
  // total.
  void enter(int id, int total) {
    NewSnatchWar_pb::MineInfo m;
    m.set_id(id);
    m.set_resourcetotalcount(total);
    manager->setCurrentMineInfo(m);
  }
};

TEST(IslandWarManager, StartUpLoadsItAndThePageIndependentReceiverFeedsIt) {
  IslandRun run;
  ASSERT_NE(run.manager, nullptr);
  EXPECT_TRUE(run.layer.isLoaded("NewSnatchWarPreparePage"));
  EXPECT_TRUE(run.layer.hasHook("CheckNewSnatchWar"));
  EXPECT_TRUE(run.layer.hasHook("MainSceneButten_onNewSnatchWar"));
  OPSnatchBasicInfoRet m;
  m.set_minelevel(6);
  // The test opens no page before this packet, so the manager must be fed without one.
  run.basicInfo(m);
  EXPECT_EQ(run.manager->getBasicInfo().minelevel(), 6);
  EXPECT_TRUE(run.manager->initialised);
  EXPECT_EQ(run.postedUpdates(4002), 1);
}

TEST(IslandWarManager, PagesAMineIntoIslands) {
  struct Case {
    int total, points, perPage, pages;
  } cases[] = {
      {-1, 25, 10, 3}, {4, 4, 4, 1}, {30, 25, 10, 3}, {10, 0, 10, 0},
      // No points, or a count below -1: ten to an island rather than a
      // division by nothing.
      {0, 0, 10, 0},   {-7, 12, 10, 2},
  };
  for (const Case& c : cases) {
    // Pages are the points divided by the page size, rounded up: 25 at ten a page make 3, and 12
    // make 2. A total of 4 becomes the page size itself, while -1 and 30 both give ten.
    IslandRun run;
    run.enter(1, c.total);
    run.manager->onReceiveResourceInfoRet(run.mine(1, c.points), 4004);
    EXPECT_EQ(run.manager->resourcesPerPage, c.perPage) << c.total;
    EXPECT_EQ(run.manager->maxPage, c.pages) << c.total;
    // The update is posted for a mine without points too.
    EXPECT_EQ(run.postedUpdates(4004), 1);
  }
}

TEST(IslandWarManager, OpensTheTargetsPageAndHighlightsItsSlotOnce) {
  struct Case {
    int target, page, slot;
  } cases[] = {{20, 2, 10}, {13, 2, 3}, {1, 1, 1}};
  // Target 20 is the edge case: it is the last slot of page 2, not the start of page 3.
  for (const Case& c : cases) {
    IslandRun run;
    run.enter(2, -1);
    run.manager->setGotoSelfResourceId(200000 + c.target);
    run.manager->setHighlight(true);
    run.manager->onReceiveResourceInfoRet(run.mine(2, 25), 4004);
    EXPECT_EQ(run.manager->currentPageNumber, c.page);
    EXPECT_EQ(run.manager->getHighLightResourceIndex(), c.slot);
    // The answer uses up the request, so a later one does not highlight again.
    EXPECT_FALSE(run.manager->getHighlight());
  }
}

TEST(IslandWarManager, EntersByTheMinesIconAtTheOwnPointOrTheFirstEmptyOne) {
  IslandRun run;
  OPSnatchBasicInfoRet m;
  m.add_takeninfos()->set_mineid(-1);
  auto* second = m.add_takeninfos();
  // One of the three forces holds point 17 of mine 3; the -1 entries are not placed anywhere.
  second->set_mineid(3);
  second->set_resourceid(300017);
  m.add_takeninfos()->set_mineid(-1);
  run.basicInfo(m);

  run.enter(3, -1);
  run.manager->setGotoSelfResourceId(-1);
  // Point 4 is the first empty one and lies on page 1. Landing on page 2 therefore shows that the
  // player's own point 17 goes first. No highlight was asked for, so the slot stays -1.
  run.manager->onReceiveResourceInfoRet(run.mine(3, 30, {1, 2, 3}), 4004);
  EXPECT_EQ(run.manager->currentPageNumber, 2);
  EXPECT_EQ(run.manager->getHighLightResourceIndex(), -1);

  run.enter(1, -1);
  // No force of the player is in mine 1, so the first empty point decides. Points 1 to 11 are
  // held, which makes it point 12 on page 2.
  run.manager->onReceiveResourceInfoRet(run.mine(1, 30, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 4004);
  EXPECT_EQ(run.manager->currentPageNumber, 2);

  // A full mine opens its first page; a target that is gone, too.
  run.enter(1, 3);
  run.manager->onReceiveResourceInfoRet(run.mine(1, 3, {1, 2, 3}), 4004);
  EXPECT_EQ(run.manager->currentPageNumber, 1);
  run.manager->setGotoSelfResourceId(100099);
  run.manager->onReceiveResourceInfoRet(run.mine(1, 3), 4004);
  EXPECT_EQ(run.manager->currentPageNumber, 1);
}

TEST(IslandWarManager, KeepsTheIslandPageWhenAskedOnce) {
  IslandRun run;
  run.enter(1, -1);
  run.manager->currentPageNumber = 3;
  // The flag is text on the board, and the answer resets it to "false". The second answer
  // therefore follows the usual rule and opens page 1, where the first empty point is.
  run.host.board().setVarible("NSIgnorePageNumber", "true");
  run.manager->onReceiveResourceInfoRet(run.mine(1, 40), 4004);
  EXPECT_EQ(run.manager->currentPageNumber, 3);
  EXPECT_EQ(run.host.board().getVarible("NSIgnorePageNumber"), "false");
  run.manager->onReceiveResourceInfoRet(run.mine(1, 40), 4004);
  EXPECT_EQ(run.manager->currentPageNumber, 1);
}

TEST(IslandWarManager, EarningsCutToOneDecimal) {
  struct Case {
    int count, multiple, extra;
    double rate, earning;
  } cases[] = {{100, 150, 10, 80, 128}, {7, 100, 5, 70, 5.1}, {3, 100, 0, 50, 1.5}};
  // The extra value is added to the multiple before the rate applies: 100 * (150 + 10) / 100 * 80
  // / 100 is 128, whereas multiplying the two bonuses would give 132. The second row comes to
  // 5.145 and is cut to 5.1.
  for (const Case& c : cases) {
    IslandRun run;
    run.host.resInfo(10, 1).set_name("Silver");
    OPSnatchBasicInfoRet m;
    m.set_extravalue(c.extra);
    auto* r = m.add_basicrewards();
    r->set_itemtype(10);
    r->set_itemid(1);
    r->set_count(c.count);
    run.basicInfo(m);
    NewSnatchWar_pb::MineInfo mine;
    mine.set_multiple(c.multiple);
    run.manager->setCurrentMineInfo(mine);
    EXPECT_DOUBLE_EQ(run.manager->getEarningDesc(1, c.rate), c.earning);
  }
  IslandRun run;
  // With no basic rewards received, the earning is 0 and the icon name is empty.
  EXPECT_EQ(run.manager->getEarningDesc(2, 100), 0);
  EXPECT_EQ(run.manager->getBasicRewardIconByIndex(1), "");
}

TEST(IslandWarManager, WithoutCountdownsTheWarHasBegunAndEnded) {
  IslandRun run;
  EXPECT_TRUE(run.manager->checkWarBegin());
  EXPECT_TRUE(run.manager->checkWarEnd());
  // isWarBegin is not the result of checkWarBegin(). Here the check is true and the flag false;
  // after the packet below it is the other way round.
  EXPECT_FALSE(run.manager->isWarBegin);
  OPSnatchBasicInfoRet m;
  m.set_beginlefttime(30);
  m.set_endlefttime(90);
  run.basicInfo(m);
  EXPECT_FALSE(run.manager->checkWarBegin());
  EXPECT_FALSE(run.manager->checkWarEnd());
  EXPECT_TRUE(run.manager->isWarBegin);
  run.host.advance(30);
  EXPECT_TRUE(run.manager->checkWarBegin());
  // The begin countdown restarts from the kept value.
  run.manager->setWarBeginTimer();
  // The kept 30 seconds start again without a new packet.
  EXPECT_FALSE(run.manager->checkWarBegin());
}

TEST(IslandWarManager, AnAnswerRoutedTwiceLeavesTheSameStateInTheSameRecord) {
  IslandRun run;
  const OPSnatchBasicInfoRet* kept = &run.manager->getBasicInfo();
  OPSnatchBasicInfoRet m;
  m.set_minelevel(3);
  m.set_vitality(4);
  // Repeated fields are the risk here: a plain protobuf merge appends them, so the second pass
  // would double these two lists.
  m.add_snatchmessages()->set_snatcherid(9);
  m.add_giveitems()->set_progressgain(1);
  run.manager->onReceiveBasicInfo(m);
  const std::string once = bytesOf(run.manager->getBasicInfo());
  run.manager->onReceiveBasicInfo(m);
  EXPECT_EQ(bytesOf(run.manager->getBasicInfo()), once);
  // The record must keep its address, because references from getBasicInfo() may be held across
  // answers.
  EXPECT_EQ(&run.manager->getBasicInfo(), kept);
  EXPECT_EQ(run.host.serverData().getUserBasicInfo().vitality(), 4);
}

TEST(IslandWarManager, TheSwitchIgnoresEveryAnswer) {
  for (const char* off : {"false", "0"}) {
    IslandRun run;
    // Set after start-up, so the switch has to be read when a packet arrives. An ignored answer
    // neither fills the record nor posts an update.
    run.host.setSetting("NewSnatchOpenFlag", off);
    OPSnatchBasicInfoRet m;
    m.set_minelevel(5);
    run.basicInfo(m);
    EXPECT_FALSE(run.manager->getBasicInfo().has_minelevel());
    EXPECT_EQ(run.postedUpdates(4002), 0);
  }
}

TEST(IslandWarManager, ASnatchBattleIsPlayedBack) {
  IslandRun run;
  // Hands its bytes straight to onReceivePacket(). They are a member because the buffer is
  // returned by reference.
  struct Receiver final : host::PacketReceiver {
    int getRecPacketOpcode() const override { return 108; }
    const std::string& getRecPacketBuffer() const override { return bytes; }
    std::uint64_t getRecPacketArrival() const override { return 1; }
    std::string bytes = "battle";
  } receiver;
  run.manager->onReceivePacket(receiver);
  // The fight page is checked only after the host has been pumped once.
  run.host.pump();
  EXPECT_EQ(run.host.fightPage().getFightType(), host::FightPage::FT_Playback);
}

TEST(IslandWarManager, ATakeChangesThePointInTheMinesListToo) {
  IslandRun run;
  run.enter(2, 10);
  run.manager->onReceiveResourceInfoRet(run.mine(2, 5), 4004);
  // The index counts from 1, so this is the entry at [3] in the list checked below.
  run.manager->setCurrentResourceIndex(4);
  NewSnatchWar_pb::OPTakeRet take;
  take.set_status(0);
  take.mutable_resourceinfo()->set_id(200004);
  take.mutable_resourceinfo()->set_playerid(77);
  take.set_addfightpoint(12);
  struct Receiver final : host::PacketReceiver {
    int getRecPacketOpcode() const override { return 4010; }
    const std::string& getRecPacketBuffer() const override { return bytes; }
    std::uint64_t getRecPacketArrival() const override { return 2; }
    std::string bytes;
  } receiver;
  receiver.bytes = bytesOf(take);
  run.manager->onReceivePacket(receiver);
  ASSERT_NE(run.manager->getCurrentResourceInfo(), nullptr);
  EXPECT_EQ(run.manager->getCurrentResourceInfo()->playerid(), 77);
  EXPECT_EQ((*run.manager->getResourcesInfoByMineId(2))[3].playerid(), 77);
  EXPECT_EQ(run.manager->addFightPoint, 12);
  EXPECT_EQ(run.manager->takenStatus, 0);
  EXPECT_EQ(run.postedUpdates(4010), 1);
  // Still the single update from loading the mine: a take announces itself under 4010 and does not
  // post the list again.
  EXPECT_EQ(run.postedUpdates(4004), 1);
}

TEST(IslandWarManager, BadInputTakesADefinedPath) {
  IslandRun run;
  // Every byte has its continuation bit set, so the first field tag never ends and the message
  // cannot be parsed.
  run.host.deliverPacket(4002, "\xff\xff\xff");
  EXPECT_FALSE(run.manager->initialised);
  EXPECT_EQ(run.manager->getMineInfoByIndex(host::Value(1)), nullptr);
  EXPECT_EQ(run.manager->getMineInfoByIndex(host::Value("x")), nullptr);
  EXPECT_EQ(run.manager->getCurrentResourceInfo(), nullptr);
  // An index with no mine behind it leaves the current mine empty instead of storing a default
  // one.
  run.manager->setCurrentMineInfoByIndex(host::Value(4));
  EXPECT_FALSE(run.manager->getCurrentMineInfo().has_value());
}

TEST(IslandWarManager, EnemiesAreFriendRecordsOfTypeTwo) {
  IslandRun run;
  auto* f = run.host.serverData().getAndCreatFriendInfo(40);
  // The key 40 and the id 501 differ on purpose: isEnemy() must match the record's id, not the key
  // it was created under. Changing the type afterwards takes effect on the next call.
  f->set_id(501);
  f->set_type(1);
  EXPECT_FALSE(run.manager->isEnemy(501));
  f->set_type(2);
  EXPECT_TRUE(run.manager->isEnemy(501));
  EXPECT_FALSE(run.manager->isEnemy(40));
}

TEST(IslandWarManager, ACheckerIsScheduledAtMostOncePerRecord) {
  IslandRun run;
  auto* utility = run.layer.module<modes::NewSnatchWarUtility>();
  ASSERT_NE(utility, nullptr);
  int calls = 0;
  utility->scheduleTask(run.manager->schedulerForWarEnd, [&](double) { ++calls; }, 1);
  // Refused because the record is already working. Had it been accepted, its steps of 100 would
  // show up in the count, which is 2 after two seconds at an interval of 1.
  utility->scheduleTask(run.manager->schedulerForWarEnd, [&](double) { calls += 100; }, 1);
  run.host.advance(2);
  EXPECT_EQ(calls, 2);
  utility->unscheduleTask(run.manager->schedulerForWarEnd);
  // Clearing the working mark goes with the unscheduling, and the count then stands still.
  EXPECT_FALSE(run.manager->schedulerForWarEnd.working);
  run.host.advance(2);
  EXPECT_EQ(calls, 2);
}

}  // namespace

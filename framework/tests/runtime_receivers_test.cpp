// Permanent push receivers: the recharge rebate, the escort invitation, the
// fruit seeds and the battle answer with its replay hook.
#include "host/Records.h"
#include "UserBattle_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/runtime/GoddessAutoReceive.h"
#include "framework/runtime/fightbugRepair.h"
#include "runtime_fixture.h"
#include "host/ServerDateManager.h"

namespace rt {
namespace {

// Each test body begins with a started layer, so a packet delivered without opening a page already
// finds its receiver.
class RuntimeReceivers : public RuntimeTest {
 protected:
  void SetUp() override { layer.start(); }
  // Looks the module up anew on each call and dereferences it at once, so a test may use it only
  // while start() loads that module.
  fl::GoddessAutoReceive& goddess() { return *layer.module<fl::GoddessAutoReceive>(); }
};

TEST_F(RuntimeReceivers, ARebatePushShowsTheTipAndWaitsForTheRebatePage) {
  // #v1# stands twice in the text so that the test also covers filling in a repeated mark:
  // addCount 50 goes into both, totalCount 350 into #v2#.
  host.setLanguage("@GoddessFlowRechargeTip", "+#v1# (#v2# in all), #v1# now");
  deliver(223, *make("GoddessRebate_pb.OPGoddessRebateAddRet", "servertime: 1 totalCount: 350 addCount: 50"));
  EXPECT_EQ(rec().msgboxes, std::vector<std::string>{"+50 (350 in all), 50 now"});
  EXPECT_TRUE(goddess().mHasRecharge);
  EXPECT_EQ(goddess().totalCount, 350);
  EXPECT_EQ(goddess().addCount, 50);
  // The rebate page takes it; nothing here sets the flag back.
  host.tick(3);
  EXPECT_TRUE(goddess().mHasRecharge);
  // Plays the rebate page's part. Without this reset the flag would still be true from the first
  // push, and the check after the second push would prove nothing.
  goddess().mHasRecharge = false;
  deliver(223, *make("GoddessRebate_pb.OPGoddessRebateAddRet", "servertime: 2 totalCount: 400 addCount: 50"));
  EXPECT_TRUE(goddess().mHasRecharge);
  // The total is replaced by the pushed one, not summed: 350 + 400 would give 750.
  EXPECT_EQ(goddess().totalCount, 400);
}

TEST_F(RuntimeReceivers, TheTransportPageTakesOnlyTheLastEscortName) {
  // Both invitations arrive before anything reads the first, so the second name overwrites it and
  // one pending sync is left.
  for (const char* name : {"Anne", "Bonny"})
    deliver(256, *make("TransportMineInviteEscort_pb.OPTransportInviteEscortRet",
                       std::string("status: 0 playerName: \"") + name + "\""));
  EXPECT_EQ(goddess().transportMine().playerName, "Bonny");
  EXPECT_TRUE(goddess().transportMine().needSyncName);
}

TEST_F(RuntimeReceivers, ASeedListSetsTheSeedsItListsAndLeavesTheOthers) {
  auto* drops = layer.module<fl::DropManager>();
  ASSERT_NE(drops, nullptr);
  // Seed 1 goes from 4 to the listed 9, not to 13. Seed 2 keeps its 6 although its entry says 0,
  // because that entry has no id. Seed 3 is not listed and keeps its 8.
  drops->UserNoxpodSeedList = {{1, 4}, {2, 6}, {3, 8}};
  deliver(484, *make("PickNoxpod_pb.OPUserFruitSeedsRet",
                     "userFruitSeeds { id: 10 itemId: 1 count: 9 } userFruitSeeds { itemId: 2 count: 0 }"));
  // A seed without an id is no record.
  const std::map<std::int64_t, std::int64_t> want = {{1, 9}, {2, 6}, {3, 8}};
  EXPECT_EQ(drops->UserNoxpodSeedList, want);
}

// An empty optional leaves its field unset, but mutable_result() still creates the result. A
// battle with no result at all therefore has to be a default-constructed message, as a later test
// uses.
UserBattle_pb::OPUserBattleRet battle(std::optional<int> exp, std::optional<int> coin) {
  UserBattle_pb::OPUserBattleRet b;
  auto* result = b.mutable_result();
  if (exp) result->set_gotexp(*exp);
  if (coin) result->set_gotcoin(*coin);
  return b;
}

// Silver is text because the user record holds it as text, which lets a case use a value that is
// no number. When fought is false the two gains are not used.
struct ReplayCase {
  const char* what;
  bool fought;
  int gotExp, gotCoin;
  std::int64_t exp;
  std::string silver;
  std::int64_t expAfter;
  std::string silverAfter;
};

TEST_F(RuntimeReceivers, AReplayTakesTheLastBattlesGainsOffButNeverBelowZero) {
  // Exp and silver are reduced separately, each stopping at zero: 80 - 30 leaves 50 and 500 - 200
  // leaves 300, while 80 - 120 and 500 - 900 both end at 0. In the last case the unreadable silver
  // stays, yet exp still drops from 80 to 70.
  const std::vector<ReplayCase> cases = {
      {"before any battle", false, 0, 0, 80, "500", 80, "500"},
      {"gains taken off", true, 30, 200, 80, "500", 50, "300"},
      {"exp above what is held", true, 120, 0, 80, "500", 0, "500"},
      {"silver equal to the gain", true, 0, 500, 80, "500", 80, "0"},
      {"silver below the gain", true, 0, 900, 80, "500", 80, "0"},
      {"silver that is no number is kept", true, 10, 100, 80, "lots", 70, "lots"},
  };
  for (const ReplayCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A host and layer of its own for each case: the receiver remembers the last battle, so a
    // shared layer would carry one case's gains into the next.
    headless::HeadlessHost h;
    fl::FeatureLayer l(h, fl::productRegistry());
    l.start();
    auto& basic = h.serverData().getUserBasicInfo();
    basic.set_exp(c.exp);
    basic.set_silvercoins(c.silver);
    if (c.fought) h.deliverPacket(108, bytesOf(battle(c.gotExp, c.gotCoin)));
    auto result = h.callHook("b_jiesuan_onReplay", {});
    ASSERT_TRUE(result.has_value());
    // The fallback of -1 differs from the expected 0, so a result that is not a number cannot pass
    // as one.
    EXPECT_EQ(result->asNumber(-1), 0);
    EXPECT_EQ(basic.exp(), c.expAfter);
    EXPECT_EQ(basic.silvercoins(), c.silverAfter);
  }
}

TEST_F(RuntimeReceivers, EveryReplayTakesTheSameGainsAgainAndTheNextBattleOverwritesThem) {
  auto& basic = host.serverData().getUserBasicInfo();
  basic.set_exp(100);
  basic.set_silvercoins("1000");
  deliver(108, battle(10, 100));
  // Using the gains does not clear them: two replays take exp from 100 to 90 to 80, and silver
  // from 1000 to 900 to 800.
  host.callHook("b_jiesuan_onReplay", {});
  host.callHook("b_jiesuan_onReplay", {});
  EXPECT_EQ(basic.exp(), 80);
  EXPECT_EQ(basic.silvercoins(), "800");
  // A battle without a result counts as no gains.
  deliver(108, UserBattle_pb::OPUserBattleRet{});
  host.callHook("b_jiesuan_onReplay", {});
  EXPECT_EQ(basic.exp(), 80);
  EXPECT_EQ(basic.silvercoins(), "800");
  auto* repair = layer.module<fl::fightbugRepair>();
  // Zero rather than an empty optional: a battle was received and brought nothing, which differs
  // from the state before any battle, where the value is absent.
  EXPECT_EQ(repair->exp(), std::optional<std::int64_t>(0));
}

TEST_F(RuntimeReceivers, ReceiversIgnoreFailureEventsAndBytesThatDoNotParse) {
  // The failure event must leave no parse message in the log: the three counted at the end belong
  // to the three broken buffers below, one for each opcode.
  host.failPacket(223, "luaTimeout");
  host.deliverPacket(223, "\xFF");
  host.deliverPacket(256, "\x12\x09");
  host.deliverPacket(108, "\x32\x04\x10");
  EXPECT_FALSE(goddess().mHasRecharge);
  EXPECT_FALSE(goddess().transportMine().needSyncName);
  EXPECT_FALSE(layer.module<fl::fightbugRepair>()->coin().has_value());
  EXPECT_TRUE(rec().msgboxes.empty());
  EXPECT_EQ(logCount("does not parse"), 3);
}

// Uses no fixture because the layer has to be destroyed while its host lives on, which the inner
// scope does.
TEST(RuntimeAfterTheRun, CallbacksTheHostKeepsDoNothingOnceTheLayerIsGone) {
  headless::HeadlessHost host;
  {
    fl::FeatureLayer layer(host, fl::productRegistry());
    layer.start();
    host.callHook("GamePrecedure_preEnterMainMenu", {});
  }
  // Only the sent list is cleared, since entering the main menu may send requests. The message
  // boxes and posted messages must stay empty over the whole run.
  host.recording().sent.clear();
  // Permanent receivers, the shared receiver and the bus subscriptions stay with the host.
  for (int opcode : {223, 256, 484, 108, 2158, 1002}) host.deliverPacket(opcode, "");
  host::MsgMainFrameChangePage change;
  change.set_pagename("TurnTable");
  host.postMessage(host::GameMessage::make(change));
  host::MsgButtonPressed press;
  host.postMessage(host::GameMessage::make(press));
  host.tick();
  EXPECT_TRUE(host.recording().sent.empty());
  EXPECT_TRUE(host.recording().msgboxes.empty());
  EXPECT_TRUE(host.recording().posted.empty());
  // The host itself still acts on the page change, which shows that the messages were delivered
  // and that the empty lists above are not due to silence.
  EXPECT_EQ(host.mainPageName(), "TurnTable");
}

}  // namespace
}  // namespace rt

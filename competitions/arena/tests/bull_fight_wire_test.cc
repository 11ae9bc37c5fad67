// The arena messages against bytes worked out by hand.
#include "wire_case.h"

#include "BullFight_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// Each row pairs a message with its expected protobuf encoding. A key byte is the field number
// times 8 plus the wire type, so 08 is field 1 as a varint and 12 is field 2 with a length. A
// negative number such as the -2 in WinPoints is extended to 64 bits and takes ten bytes.
const Case kBullFightCases[] = {
    {"StateRequest", Build<BullFight_pb::OPBullFightInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"BuyTen", Build<BullFight_pb::OPBuyFightCount>([](auto& m) { m.set_buycount(10); }), "08 0a"},
    {"FightSlotTwo", Build<BullFight_pb::OPFight>([](auto& m) { m.set_enemyposition(2); }), "08 02"},
    {"ViewSlotZero", Build<BullFight_pb::OPBattleInfo>([](auto& m) { m.set_enemyposition(0); }), "08 00"},
    {"RankLineUp", Build<BullFight_pb::OPRankBattleInfo>([](auto& m) { m.set_playeridentify("s1#7"); }),
     "0a 04 73 31 23 37"},
    {"OneOpponent",
     Build<BullFight_pb::OPBullFightInfoRet>([](auto& m) {
       m.set_leftfightcount(4);
       auto* p = m.add_playerinfo();
       auto* info = p->mutable_playerinfo();
       info->set_playeridentify("a");
       info->set_playername("Bo");
       info->set_playerlevel(30);
       info->set_playericon(12);
       // A varint stores seven bits per byte, lowest first: 5000 = 39 * 128 + 8 becomes 88 27.
       info->set_playervalue(5000);
       p->set_fightstatus(1);
       // A zero that was set is still written, as 38 00, because presence decides and not the
       // value.
       m.set_refreshtime(0);
       m.set_buyprice(20);
     }),
     // playerInfo: 0a 01 61 12 02 42 6f 20 1e 28 0c 40 88 27 (14 bytes)
     "08 04 32 12 0a 0e 0a 01 61 12 02 42 6f 20 1e 28 0c 40 88 27 10 01 38 00 40 14"},
    {"BoughtWithState",
     Build<BullFight_pb::OPBuyFightCountRet>([](auto& m) {
       m.set_leftgold(80);
       m.mutable_initinfo()->set_leftbuycount(3);
     }),
     "08 50 12 02 28 03"},
    {"RefreshedWithSilver",
     Build<BullFight_pb::OPRefreshPlayersRet>([](auto& m) {
       // 300 = 2 * 128 + 44, which gives ac 02.
       m.set_leftsilver(300);
       m.mutable_initinfo()->set_refreshprice(5);
     }),
     "08 ac 02 12 02 48 05"},
    {"WinPoints", Build<BullFight_pb::OPFightRankRet>([](auto& m) { m.set_addwinpoint(-2); }),
     "08 fe ff ff ff ff ff ff ff ff 01"},
    {"RankBoard",
     Build<BullFight_pb::OPBullFightOpponentListRet>([](auto& m) {
       auto* row = m.add_bullfightrankinfo();
       row->mutable_playerinfo()->set_playeridentify("x");
       row->set_winpoint(9);
       row->set_bullfightrank(1);
       // The repeated field is not packed: each value carries its own key, 20 03 and then 20 04.
       // Declaring it packed would change the bytes.
       row->add_dicipleitemid(3);
       row->add_dicipleitemid(4);
       m.set_myrankcurrent(2);
       m.set_termid(4);
       m.set_lefttime(3600);
       m.set_rewardstatus(1);
     }),
     "0a 0d 0a 03 0a 01 78 10 09 18 01 20 03 20 04 18 02 28 04 30 90 1c 38 01"},
    {"ClaimAnswer", Build<BullFight_pb::OPBullFightRankRewardRet>([](auto& m) { m.set_rewardstatus(2); }), "08 02"},
    {"ServersSearch",
     Build<BullFight_pb::OPBfcsSearch>([](auto& m) {
       m.set_playeridentify("p");
       m.set_playervalue(7);
       m.set_clientopcode(3087);
     }),
     "0a 01 70 10 07 20 8f 18"},
};

WIRE_CASE_SUITE(BullFightWire, kBullFightCases);

TEST(BullFightMessages, AbsentStateFieldsReportAbsence) {
  // A state that carries only the fights left keeps every other kept value.
  BullFight_pb::OPBullFightInfoRet state;
  ASSERT_TRUE(state.ParseFromString(Hex("08 03")));
  EXPECT_TRUE(state.has_leftfightcount());
  EXPECT_FALSE(state.has_fightscore());
  EXPECT_FALSE(state.has_giftlevel());
  EXPECT_FALSE(state.has_buyprice());
  EXPECT_FALSE(state.has_refreshtime());
  // A repeated field has no presence to ask for, so absence shows as a size of 0.
  EXPECT_EQ(state.playerinfo_size(), 0);
}

// version is a required field: the message counts as uninitialized until it is set, and it is
// serialized only after that.
TEST(BullFightMessages, RequestsWithVersionNeedIt) {
  BullFight_pb::OPGetGift gift;
  EXPECT_FALSE(gift.IsInitialized());
  gift.set_version(1);
  EXPECT_EQ(gift.SerializeAsString(), Hex("08 01"));
}

}  // namespace

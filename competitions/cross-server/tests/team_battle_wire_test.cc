// The team battle and the peak score event messages against bytes worked out
// by hand.
#include "wire_case.h"

#include "CSTeamBattle_pb.pb.h"
#include "PeakWar_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace tb = CSTeamBattle_pb;

// A row holds a case name, a message filled in by its lambda and the expected bytes in hex. The
// bytes read as protobuf wire format: a tag is the field number times eight plus the wire type, so
// 08 is field 1 as a varint and 12 is field 2 as a length-prefixed value. Fields come out in
// field-number order, whatever order the setters run in.
const Case kTeamBattleCases[] = {
    {"StatusRequest", Build<tb::OPCstbStatus>([](auto& m) { m.set_version(1); }), "08 01"},
    {"AwardStageStatus",
     Build<tb::OPCstbStatusRet>([](auto& m) {
       m.set_stage(4);
       // A negative integer is sign-extended to 64 bits before it is written, so -1 takes ten
       // bytes after its tag 20: nine ff and a closing 01.
       m.set_lefttime(-1);
       m.set_rewardstatus(0);
       m.set_issignup(true);
       m.set_cheercost(20);
       // A double is eight little-endian bytes. 0.05 has no exact binary form, so the bytes after
       // tag 51 are those of the nearest double.
       m.set_servercheerbuff(0.05);
       m.mutable_server1()->set_servername("A");
       m.mutable_server1()->set_serverscore(12);
       m.mutable_server2()->set_servername("B");
       m.mutable_server2()->set_serverscore(7);
     }),
     "18 04 20 ff ff ff ff ff ff ff ff ff 01 38 00 40 01 48 14 51 9a 99 99 99 99 99 a9 3f"
     " 5a 05 12 01 41 28 0c 62 05 12 01 42 28 07"},
    {"RefreshRequest", Build<tb::OPUpdateUserBattle>([](auto& m) { m.set_version(1); }), "08 01"},
    {"CheerAnswer",
     Build<tb::OPCheerRet>([](auto& m) {
       // A field set to zero still counts as present, so status is written as 08 00 and not left
       // out.
       m.set_status(0);
       m.set_buff(0.5);
       m.set_leftgold(80);
       m.set_onecheerpoint(4);
       m.set_nextcostgold(30);
     }),
     "08 00 19 00 00 00 00 00 00 e0 3f 20 50 28 04 30 1e"},
    {"TurnListWithoutIdentity", Build<tb::OPCstbList>([](auto& m) { m.set_version(1); }), "08 01"},
    {"TurnList",
     Build<tb::OPCstbListRet>([](auto& m) {
       m.set_status(0);
       m.set_server1name("A");
       m.set_server2name("B");
       m.set_server1id(9);
       auto* t = m.add_turnlist();
       t->set_turnid(1);
       t->set_turnwinnerserverid(9);
       t->set_turnvsidentify(77);
     }),
     "08 00 12 01 41 1a 01 42 20 09 32 06 08 01 10 09 18 4d"},
    {"ReplayWithBlankIdentity",
     Build<tb::OPViewTeamBattle>([](auto& m) {
       // 300 does not fit in seven bits: its low seven, 2c, go first with the continuation bit
       // added as ac, then 300 >> 7 = 2 follows as 02.
       m.set_vsidentify(300);
       m.set_playeridentify(" ");
     }),
     "08 ac 02 12 01 20"},
    {"RankRequestVersionTwo", Build<tb::OPCstbRank>([](auto& m) { m.set_version(2); }), "08 02"},
    {"RankAnswer",
     Build<tb::OPCstbRankRet>([](auto& m) {
       auto* s = m.mutable_server1();
       s->set_serverid(9);
       s->set_servername("A");
       s->set_serverscore(12);
       // Lengths add up from the inside: the player row is 4 + 2 + 3 = 9 bytes (22 09), and
       // server1 is 7 bytes of plain fields plus those 11, which makes 18 (0a 12). A longer player
       // name changes both lengths.
       auto* p = s->add_playerlist();
       p->set_playername("Bo");
       p->set_playerscore(3);
       p->set_playeridentify("x");
       m.set_winserverid(9);
     }),
     "0a 12 08 09 12 01 41 18 0c 22 09 1a 02 42 6f 28 03 32 01 78 18 09"},
    {"LineUpOfRankRow",
     Build<tb::OPViewUserBattle>([](auto& m) {
       m.set_version(1);
       m.set_viewplayeridentify("p7");
     }),
     "08 01 12 02 70 37"},
    {"AwardAnswer",
     Build<tb::OPCstbRewardRet>([](auto& m) {
       m.set_status(0);
       m.set_cheerpoint(10);
       m.set_killpoint(5);
       m.set_teampoint(3);
       m.set_serverpoint(2);
       m.set_serverwinlose(1);
     }),
     "08 00 20 0a 28 05 30 03 38 02 40 01"},
    {"ShopRequestVersionTwo", Build<tb::OPCstbShopInfo>([](auto& m) { m.set_version(2); }), "08 02"},
    {"ExchangeOne",
     Build<tb::OPCstbChange>([](auto& m) {
       m.set_id(5);
       m.set_count(1);
     }),
     "08 05 10 01"},
    {"ExchangeWithShop",
     Build<tb::OPCstbChangeRet>([](auto& m) {
       m.set_status(0);
       auto* shop = m.mutable_shopinfo();
       shop->set_point(100);
       auto* item = shop->add_shopinfo();
       item->set_id(2);
       item->mutable_rewarditem()->set_itemid(5);
       item->mutable_rewarditem()->set_itemtype(60);
       item->mutable_rewarditem()->set_count(1);
       item->set_canget(true);
       // This -1 costs eleven bytes with its tag, so the item is 2 + 8 + 2 + 11 + 2 = 25 bytes (22
       // 19) and the shop around it 29 (12 1d).
       item->set_leftcount(-1);
       item->set_needpoint(10);
     }),
     "08 00 12 1d 10 64 22 19 08 02 12 06 08 05 10 3c 18 01 20 01 28 ff ff ff ff ff ff ff ff ff 01 30 0a"},
    {"RelayCheer", Build<tb::OPCsCheer>([](auto& m) { m.set_playeridentify("q"); }), "0a 01 71"},
    {"RelayRegister",
     Build<tb::OPCstbRegisterGS>([](auto& m) {
       m.set_version(1);
       m.set_serveridentify(3);
     }),
     "08 01 10 03"},
};

WIRE_CASE_SUITE(TeamBattleWire, kTeamBattleCases);

const Case kPeakWarCases[] = {
    {"FirstStateRequest",
     Build<PeakWar_pb::OPPeakWarInfo>([](auto& m) {
       m.set_adventureid(41);
       m.set_bneedupdate(true);
       m.set_version(0);
     }),
     "08 29 10 01 18 00"},
    {"State",
     Build<PeakWar_pb::OPPeakWarInfoRet>([](auto& m) {
       m.set_version(5);
       auto* s = m.mutable_serverpeakwarinfo();
       s->set_status(0);
       // 3600 is 28 * 128 + 16, hence 90 1c.
       s->set_lefttime(3600);
       s->set_endshowtime("60");
       auto* p = m.mutable_personalpeakwarinfo();
       // The flags are not packed: both elements carry their own tag, giving 10 01 10 00 in the
       // order added, and the false one is kept because position matters in a repeated field.
       p->add_fightstatus(true);
       p->add_fightstatus(false);
       p->set_currentstage(2);
     }),
     "08 05 12 09 08 00 10 90 1c 22 02 36 30 1a 06 10 01 10 00 48 02"},
    {"Attack",
     Build<PeakWar_pb::OPPeakWarBattleResultInfo>([](auto& m) {
       m.set_adventureid(41);
       m.set_npcid(3);
     }),
     "08 29 10 03"},
    {"QuickBattle",
     Build<PeakWar_pb::OPPeakWarQuickBattle>([](auto& m) {
       m.set_version(5);
       m.set_adventureid(41);
       m.set_npcid(3);
       m.set_battletimes(4);
     }),
     "08 05 10 29 18 03 20 04"},
    {"QuickBattleAnswer",
     Build<PeakWar_pb::OPPeakWarQuickBattleRet>([](auto& m) {
       m.set_usergolds(-5);
       m.set_usercoins(300);
       m.set_errorid(0);
       m.set_gainscore(40);
       m.set_battletimes(2);
     }),
     "10 fb ff ff ff ff ff ff ff ff 01 20 ac 02 50 00 58 28 60 02"},
    {"RankRequest", Build<PeakWar_pb::OPPeakWarRankInfo>([](auto& m) { m.set_adventureid(41); }), "08 29"},
    {"RankAnswer",
     Build<PeakWar_pb::OPPeakWarRankInfoRet>([](auto& m) {
       m.set_rank(3);
       m.set_score(90);
       auto* r = m.add_rankitems();
       r->set_rank(1);
       r->set_nick("A");
       r->set_score(100);
       m.set_ranksize(50);
     }),
     "08 03 10 5a 1a 07 08 01 12 01 41 18 64 20 32"},
    {"RewardListRequest", Build<PeakWar_pb::OPPeakWarRankRewardInfo>([](auto& m) { m.set_id(41); }), "08 29"},
    {"ClaimAlwaysZero", Build<PeakWar_pb::OPGetRankReward>([](auto& m) { m.set_id(0); }), "08 00"},
    {"RefusedClaimWithTotals",
     Build<PeakWar_pb::OPGetRankRewardRet>([](auto& m) {
       m.set_errorcode(-3);
       m.set_goldcoins(100);
       // A value beyond 32 bits, which takes five varint bytes, 80 e4 97 d0 12; a narrower field
       // would lose its upper bits.
       m.set_silvercoins(5000000000LL);
     }),
     "40 fd ff ff ff ff ff ff ff ff 01 48 64 50 80 e4 97 d0 12"},
    {"ShopRequest", Build<PeakWar_pb::OPPeakWarShopInfo>([](auto& m) { m.set_adventureid(41); }), "08 29"},
    {"Exchange",
     Build<PeakWar_pb::OPExchangeScore>([](auto& m) {
       m.set_exchangeconfigid(7);
       m.set_exchangecount(3);
     }),
     "08 07 10 03"},
    {"ExchangeWithShop",
     Build<PeakWar_pb::OPExchangeScoreRet>([](auto& m) {
       auto* shop = m.mutable_pointshopinfo();
       shop->set_point(250);
       auto* item = shop->add_item();
       item->set_id(7);
       item->set_serverleftcount(-1);
       // Tag 48 occurs twice in these bytes. Inside the item it is the item's field 9, the left
       // count; after the 18 bytes of the shop it is field 9 of the answer, this error code.
       m.set_errorcode(0);
     }),
     "42 12 08 fa 01 12 0d 08 07 48 ff ff ff ff ff ff ff ff ff 01 48 00"},
};

WIRE_CASE_SUITE(PeakWarWire, kPeakWarCases);

TEST(TeamBattleMessages, ShopItemLimitsReportAbsence) {
  // An item without its two counts shows its description and no limit.
  tb::CstbShopItem item;
  // These bytes hold just id 2 and needpoint 10. An absent count reads as its default value, so
  // only the has_ calls can tell it from a count that was sent.
  ASSERT_TRUE(item.ParseFromString(Hex("08 02 30 0a")));
  EXPECT_FALSE(item.has_leftcount());
  EXPECT_FALSE(item.has_personallimitcount());
  EXPECT_FALSE(item.has_winlosetype());
  tb::OPCstbChangeRet ret;
  ASSERT_TRUE(ret.ParseFromString(Hex("08 00")));
  EXPECT_FALSE(ret.has_shopinfo());
}

TEST(PeakWarMessages, EventFieldsAreRequired) {
  PeakWar_pb::ServerPeakWarInfo info;
  info.set_status(0);
  info.set_lefttime(1);
  // endshowtime is still unset here, and one missing required field makes the whole message
  // incomplete; parsing such bytes would fail as well.
  EXPECT_FALSE(info.IsInitialized());
  info.set_endshowtime("9");
  EXPECT_TRUE(info.IsInitialized());
}

}  // namespace

// The escort invitation and the island war's messages against bytes worked
// out by hand.
#include "wire_case.h"

#include "DisposeFriendsInfo_pb.pb.h"
#include "NewSnatchWar_pb.pb.h"
#include "TransportMineInviteEscort_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// Pairs messages built through their setters with the exact bytes they must have on the wire, so a
// changed field number or type shows up as a byte difference. A table row holds a name, a builder
// and the expected hex, and the table is handed to the shared suite below it. The tests after the
// suite go the other way: they parse short byte strings to pin down which fields may be missing,
// what an unset version reads as and when parsing is refused.
const Case kRaidCases[] = {
    {"InviteEscort",
     Build<TransportMineInviteEscort_pb::OPTransportInviteEscort>([](auto& m) {
       // A tag byte is the field number times 8 plus the wire type: 08 is field 1 and 10 is field
       // 2, both varints, and 4d is 77.
       m.set_version(1);
       m.set_playerid(77);
     }),
     "08 01 10 4d"},
    {"InviteEscortAnswer",
     Build<TransportMineInviteEscort_pb::OPTransportInviteEscortRet>([](auto& m) {
       // A zero that was set explicitly is still written, as 08 00; leaving the setter out would
       // drop both bytes.
       m.set_status(0);
       m.set_playername("Ivy");
     }),
     "08 00 12 03 49 76 79"},
    {"IslandBasicInfoRequest", Build<NewSnatchWar_pb::OPSnatchBasicInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"IslandBasicInfo",
     Build<NewSnatchWar_pb::OPSnatchBasicInfoRet>([](auto& m) {
       // Varints hold seven bits per byte, lowest first: 600 is 4 * 128 + 88, so it becomes d8 04
       // after the tag 18.
       m.set_beginlefttime(600);
       auto* mine = m.add_mineinfos();
       mine->set_id(3);
       // A negative int32 is sign-extended to 64 bits and takes ten bytes. That brings this record
       // to 2 + 11 + 2 + 3 = 18 bytes, the length 12 in hex.
       mine->set_resourcetotalcount(-1);
       mine->set_resourcetakencount(4);
       mine->set_multiple(150);
       m.add_takeninfos()->set_mineid(-1);
       // A float is four little-endian bytes after a tag of wire type 5: 0.25 is 3e800000, sent as
       // 00 00 80 3e behind 3d.
       m.set_minelevelprogress(0.25f);
       // From field 16 on the tag itself needs two bytes: field 22 gives 176, written b0 01.
       m.set_gold(99);
       // The value does not fit in 32 bits, so a narrower field type would change these bytes.
       m.set_pexel(12345678901LL);
       m.set_hasdonate(1);
     }),
     "18 d8 04  2a 12 08 03 10 ff ff ff ff ff ff ff ff ff 01 18 04 20 96 01"
     "  32 0b 08 ff ff ff ff ff ff ff ff ff 01  3d 00 00 80 3e"
     "  b0 01 63  b8 01 b5 b8 f0 fe 2d  d0 01 01"},
    {"SnatchAPoint",
     Build<NewSnatchWar_pb::OPTake>([](auto& m) {
       m.set_mineid(3);
       m.set_resourceid(300001);
       m.set_battlerate(2);
       m.set_ownnerid(-1);
     }),
     "08 03 10 e1 a7 12 18 02 20 ff ff ff ff ff ff ff ff ff 01"},
    {"TakeOutcomeWithBasicInfo",
     Build<NewSnatchWar_pb::OPTakeRet>([](auto& m) {
       m.set_status(2);
       // Going through the mutable accessor marks the nested message as present; it is written as
       // field 3 with length 2.
       m.mutable_basicinfo()->set_leftfightcount(3);
     }),
     "08 02 1a 02 68 03"},
    {"MinePoints",
     Build<NewSnatchWar_pb::OPResourceInfoRet>([](auto& m) {
       auto* p = m.add_resourceinfos();
       p->set_id(300001);
       p->set_playername("Al");
       p->set_playerid(-1);
       // The repeated number is written unpacked, with its own tag 48; a packed field would start
       // with 4a and a length.
       p->add_icons(1001);
     }),
     "0a 16 08 e1 a7 12 12 02 41 6c 40 ff ff ff ff ff ff ff ff ff 01 48 e9 07"},
    {"MinePointsRequest", Build<NewSnatchWar_pb::OPResourceInfo>([](auto& m) { m.set_mineid(2); }), "08 02"},
    {"DonateByPlace", Build<NewSnatchWar_pb::OPGive>([](auto& m) { m.set_id(3); }), "08 03"},
    {"ExchangeMerit",
     Build<NewSnatchWar_pb::OPExchange>([](auto& m) {
       m.set_id(12);
       m.set_count(8);
     }),
     "08 0c 10 08"},
    {"BuyFights", Build<NewSnatchWar_pb::OPBuyFightCount>([](auto& m) { m.set_count(5); }), "08 05"},
    {"SnatchReport",
     Build<NewSnatchWar_pb::SnatchMessage>([](auto& m) {
       m.set_snatcherid(501);
       m.set_snatchername("Rook");
       m.set_mineid(2);
       m.set_resourceid(200003);
       m.set_snatcherlevel(40);
     }),
     "08 f5 03  12 04 52 6f 6f 6b  18 02  20 c3 9a 0c  28 28"},
    {"ShopItem",
     Build<NewSnatchWar_pb::SnatchShopItem>([](auto& m) {
       m.set_id(11);
       m.set_needpoint(30);
       m.set_status(1);
       m.set_personallimitnum(-1);
       auto* r = m.mutable_shoprewards();
       r->set_itemid(1001);
       r->set_itemtype(60);
       r->set_count(2);
     }),
     "08 0b 10 1e 18 01 20 ff ff ff ff ff ff ff ff ff 01  32 07 08 e9 07 10 3c 18 02"},
    {"DonationPack",
     Build<NewSnatchWar_pb::GiveItem>([](auto& m) {
       m.set_progressgain(12);
       auto* r = m.add_rewardsitem();
       r->set_itemid(1002);
       r->set_itemtype(60);
       r->set_count(2);
       // A single nested message has the same form as one entry of a repeated one: tag, length,
       // then content.
       auto* cost = m.mutable_costitem();
       cost->set_itemid(1);
       cost->set_itemtype(10);
       cost->set_count(120);
     }),
     "10 0c  1a 07 08 ea 07 10 3c 18 02  22 06 08 01 10 0a 18 78"},
    {"RankRow",
     Build<NewSnatchWar_pb::SnatchRankItem>([](auto& m) {
       m.set_rank(1);
       m.set_playerid(601);
       m.set_name("Ada");
       m.set_level(50);
       auto* r = m.add_totalrewards();
       r->set_itemid(1);
       r->set_itemtype(10);
       r->set_count(5000);
     }),
     "08 01 10 d9 04 1a 03 41 64 61 20 32  2a 07 08 01 10 0a 18 88 27"},
    {"TakeOutcomeWithPoints",
     Build<NewSnatchWar_pb::OPTakeRet>([](auto& m) {
       m.set_status(0);
       // The answer has two places for points: this single record in field 2 and the repeated list
       // in field 5.
       auto* p = m.mutable_resourceinfo();
       p->set_id(200001);
       p->set_playerid(5);
       m.set_addfightpoint(30);
       m.add_resourceinfos()->set_id(200002);
     }),
     "08 00  12 06 08 c1 9a 0c 40 05  20 1e  2a 04 08 c2 9a 0c"},
    {"BasicInfoReportsMeritAndBoard",
     Build<NewSnatchWar_pb::OPSnatchBasicInfoRet>([](auto& m) {
       m.add_snatchmessages()->set_snatcherid(1);
       m.set_fightpoint(250);
       m.add_rank8()->set_rank(2);
       m.set_levelvaluecurrent(35);
     }),
     "92 01 02 08 01  a0 01 fa 01  ca 01 02 08 02  d8 01 23"},
    {"MarkEnemy",
     Build<DisposeFriendsInfo_pb::OPDisposeFriendsInfo>([](auto& m) {
       m.set_version(1);
       m.set_id(501);
       m.set_oprtype(2);
       m.set_friendtype(2);
     }),
     "08 01 10 f5 03 18 02 20 02"},
};

WIRE_CASE_SUITE(RaidWire, kRaidCases);

// The answers to a donation, an exchange and a fight purchase carry the basic
// info itself.
TEST(RaidMessages, DonationAnswerIsABasicInfo) {
  NewSnatchWar_pb::OPSnatchBasicInfoRet m;
  // Field 26 comes before field 20 here, since a parser has to accept fields in any order.
  ASSERT_TRUE(m.ParseFromString(Hex("d0 01 01  a0 01 fa 01")));
  EXPECT_TRUE(m.has_hasdonate());
  EXPECT_EQ(m.hasdonate(), 1);
  EXPECT_EQ(m.fightpoint(), 250);
}

TEST(RaidMessages, EscortAnswerWithoutName) {
  TransportMineInviteEscort_pb::OPTransportInviteEscortRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("08 01")));
  EXPECT_FALSE(m.has_playername());
  // An unset version reads as its default of 1.
  EXPECT_EQ(TransportMineInviteEscort_pb::OPTransportInviteEscort().version(), 1);
}

TEST(RaidMessages, BasicInfoMayLeaveEveryFieldOut) {
  NewSnatchWar_pb::OPSnatchBasicInfoRet m;
  // Parsing fails when a required field is missing, so success on no bytes shows that the message
  // has none.
  ASSERT_TRUE(m.ParseFromString(""));
  EXPECT_FALSE(m.has_beginlefttime());
  EXPECT_FALSE(m.has_endlefttime());
  EXPECT_FALSE(m.has_pexel());
  EXPECT_EQ(m.mineinfos_size(), 0);
  NewSnatchWar_pb::OPTakeRet take;
  ASSERT_TRUE(take.ParseFromString(Hex("08 01")));
  EXPECT_FALSE(take.has_basicinfo());
  EXPECT_FALSE(take.has_resourceinfo());
}

TEST(RaidMessages, MineRecordNeedsItsFourFields) {
  // Keeps protobuf's error log about the missing field out of the test output.
  const google::protobuf::LogSilencer quiet;
  NewSnatchWar_pb::MineInfo m;
  // The bytes hold fields 1 to 3 but not field 4, the multiple, so parsing must fail.
  EXPECT_FALSE(m.ParseFromString(Hex("08 03 10 0a 18 01")));
}

}  // namespace

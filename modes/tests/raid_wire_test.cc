// The escort invitation and the island war's messages against bytes worked
// out by hand.
#include "wire_case.h"

#include "NewSnatchWar_pb.pb.h"
#include "TransportMineInviteEscort_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

const Case kRaidCases[] = {
    {"InviteEscort",
     Build<TransportMineInviteEscort_pb::OPTransportInviteEscort>([](auto& m) {
       m.set_version(1);
       m.set_playerid(77);
     }),
     "08 01 10 4d"},
    {"InviteEscortAnswer",
     Build<TransportMineInviteEscort_pb::OPTransportInviteEscortRet>([](auto& m) {
       m.set_status(0);
       m.set_playername("Ivy");
     }),
     "08 00 12 03 49 76 79"},
    {"IslandBasicInfoRequest", Build<NewSnatchWar_pb::OPSnatchBasicInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"IslandBasicInfo",
     Build<NewSnatchWar_pb::OPSnatchBasicInfoRet>([](auto& m) {
       m.set_beginlefttime(600);
       auto* mine = m.add_mineinfos();
       mine->set_id(3);
       // A negative value in a plain integer field is sign-extended to 64 bits before it is
       // encoded, so -1 takes ten bytes, nine ff and 01. That brings this record to 18 bytes, the
       // 12 after its key 2a.
       mine->set_resourcetotalcount(-1);
       mine->set_resourcetakencount(4);
       mine->set_multiple(150);
       m.add_takeninfos()->set_mineid(-1);
       // A float is four raw little-endian bytes: 0.25 is 0x3e800000, written 00 00 80 3e after
       // key 3d, which is field 7 with wire type 5.
       m.set_minelevelprogress(0.25f);
       // From field 16 on the key itself needs two bytes: b0 01 is 176, which is 22 * 8, so gold
       // is field 22.
       m.set_gold(99);
       m.set_pexel(12345678901LL);
       m.set_hasdonate(1);
     }),
     "18 d8 04  2a 12 08 03 10 ff ff ff ff ff ff ff ff ff 01 18 04 20 96 01"
     "  32 0b 08 ff ff ff ff ff ff ff ff ff 01  3d 00 00 80 3e"
     "  b0 01 63  b8 01 b5 b8 f0 fe 2d  d0 01 01"},
    {"SnatchAPoint",
     Build<NewSnatchWar_pb::OPTake>([](auto& m) {
       m.set_mineid(3);
       // 300001 splits into 97 + 39 * 128 + 18 * 16384, hence e1 a7 12.
       m.set_resourceid(300001);
       m.set_battlerate(2);
       m.set_ownnerid(-1);
     }),
     "08 03 10 e1 a7 12 18 02 20 ff ff ff ff ff ff ff ff ff 01"},
    {"TakeOutcomeWithBasicInfo",
     Build<NewSnatchWar_pb::OPTakeRet>([](auto& m) {
       m.set_status(2);
       m.mutable_basicinfo()->set_leftfightcount(3);
     }),
     "08 02 1a 02 68 03"},
    {"MinePoints",
     Build<NewSnatchWar_pb::OPResourceInfoRet>([](auto& m) {
       auto* p = m.add_resourceinfos();
       p->set_id(300001);
       p->set_playername("Al");
       p->set_playerid(-1);
       // The repeated number is written unpacked: key 48, then the value e9 07, with no length. A
       // packed field would start with 4a and a length.
       p->add_icons(1001);
     }),
     "0a 16 08 e1 a7 12 12 02 41 6c 40 ff ff ff ff ff ff ff ff ff 01 48 e9 07"},
};

WIRE_CASE_SUITE(RaidWire, kRaidCases);

TEST(RaidMessages, EscortAnswerWithoutName) {
  TransportMineInviteEscort_pb::OPTransportInviteEscortRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("08 01")));
  EXPECT_FALSE(m.has_playername());
  EXPECT_EQ(TransportMineInviteEscort_pb::OPTransportInviteEscort().version(), 1);
}

TEST(RaidMessages, BasicInfoMayLeaveEveryFieldOut) {
  NewSnatchWar_pb::OPSnatchBasicInfoRet m;
  ASSERT_TRUE(m.ParseFromString(""));
  EXPECT_FALSE(m.has_beginlefttime());
  EXPECT_FALSE(m.has_endlefttime());
  EXPECT_FALSE(m.has_pexel());
  EXPECT_EQ(m.mineinfos_size(), 0);
  NewSnatchWar_pb::OPTakeRet take;
  ASSERT_TRUE(take.ParseFromString(Hex("08 01")));
  // An absent submessage can be told from an empty one, so an outcome may arrive with its status
  // alone.
  EXPECT_FALSE(take.has_basicinfo());
  EXPECT_FALSE(take.has_resourceinfo());
}

TEST(RaidMessages, MineRecordNeedsItsFourFields) {
  const google::protobuf::LogSilencer quiet;
  NewSnatchWar_pb::MineInfo m;
  // The bytes fill fields 1 to 3 and leave out the fourth, multiple, so the parse returns false.
  EXPECT_FALSE(m.ParseFromString(Hex("08 03 10 0a 18 01")));
}

}  // namespace

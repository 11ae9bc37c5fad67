// The forge and forge-map exchange messages against bytes worked out by hand.
#include "wire_case.h"

#include "ForgeEquipPiece_pb.pb.h"
#include "OP_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace pb = ForgeEquipPiece_pb;

// The seven-digit ids take four varint bytes. For 5004001 the groups are 97, 53, 49 and 2, and 97
// + 53 * 128 + 49 * 16384 + 2 * 2097152 gives the value back, hence e1 b5 b1 02.
const Case kForgeCases[] = {
    {"ForgeWithMap", Build<pb::OPForgeEquipPiece>([](auto& m) { m.set_euipitem(5004001); }), "08 e1 b5 b1 02"},
    {"FailedForgeWithoutEquipment", Build<pb::OPForgeEquipPieceRet>([](auto& m) {
       m.set_status(2);
       auto* t = m.add_toolsinfo();
       t->set_id(3);
       t->set_itemid(5003001);
       // The zero count is set, so it is sent as 18 00 and counts towards the record's length of
       // 9: 2 for id, 5 for itemid, 2 for count.
       t->set_count(0);
     }),
     "08 02 12 09 08 03 10 f9 ad b1 02 18 00"},
    {"ForgedEquipment", Build<pb::OPForgeEquipPieceRet>([](auto& m) {
       m.set_status(1);
       auto* e = m.mutable_equipsinfo();
       e->set_id(9);
       e->set_itemid(12);
     }),
     "08 01 1a 04 08 09 10 0c"},
    {"MapListRequest", Build<pb::OPEquipMapInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"MapListRefused", Build<pb::OPEquipMapInfoRet>([](auto& m) { m.set_status(-3); }),
     "08 fd ff ff ff ff ff ff ff ff 01"},
    {"MapListWithoutLimit", Build<pb::OPEquipMapInfoRet>([](auto& m) {
       m.set_status(0);
       auto* i = m.add_iteminfos();
       i->set_itemid(5003001);
       i->set_mapid(5004001);
       i->set_needcount(10);
       i->set_ownedcount(4);
       // A negative value is sign-extended to 64 bits and fills ten varint bytes. With its tag
       // this field takes 11, so the entry is 5 + 5 + 2 + 2 + 11 = 25 bytes, or 19 in hex.
       i->set_leftcount(-1);
     }),
     "08 00 12 19 08 f9 ad b1 02 10 e1 b5 b1 02 18 0a 20 04 28 ff ff ff ff ff ff ff ff ff 01"},
    {"ExchangeRequest", Build<pb::OPExchangeEquipMap>([](auto& m) { m.set_mapitemid(5004001); }), "08 e1 b5 b1 02"},
    {"ExchangeWithoutEntry", Build<pb::OPExchangeEquipMapRet>([](auto& m) { m.set_status(0); }), "08 00"},
    {"ExchangeRefused", Build<pb::OPExchangeEquipMapRet>([](auto& m) { m.set_status(-2); }),
     "08 fe ff ff ff ff ff ff ff ff 01"},
    {"ExchangedEntry", Build<pb::OPExchangeEquipMapRet>([](auto& m) {
       // Status 0 also appears in ExchangeWithoutEntry, so the status alone does not tell whether
       // an entry follows.
       m.set_status(0);
       auto* i = m.mutable_mapiteminfo();
       i->set_itemid(7);
       i->set_mapid(8);
       i->set_needcount(2);
       i->set_ownedcount(0);
       i->set_leftcount(0);
     }),
     "08 00 12 0a 08 07 10 08 18 02 20 00 28 00"},
};

WIRE_CASE_SUITE(ForgeWire, kForgeCases);

TEST(ForgeMessages, AnswersWithoutRecordsReportThemAbsent) {
  pb::OPForgeEquipPieceRet forge;
  ASSERT_TRUE(forge.ParseFromString(Hex("08 01")));
  EXPECT_FALSE(forge.has_equipsinfo());
  EXPECT_EQ(forge.toolsinfo_size(), 0);
  pb::OPExchangeEquipMapRet exchange;
  ASSERT_TRUE(exchange.ParseFromString(Hex("08 00")));
  EXPECT_FALSE(exchange.has_mapiteminfo());
}

// Reads back the ten-byte form. It holds for plain signed integers; a zigzag field would send -3
// as the single byte 05, so switching the type would break both checks.
TEST(ForgeMessages, NegativeNumbersDecodeUnchanged) {
  pb::OPEquipMapInfoRet list;
  ASSERT_TRUE(list.ParseFromString(Hex("08 fd ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(list.status(), -3);
  pb::MapItemInfo entry;
  ASSERT_TRUE(entry.ParseFromString(Hex("08 01 10 02 18 03 20 04 28 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(entry.leftcount(), -1);
}

TEST(ForgeOpcodes, TheNumbersAreTheRegistrysNames) {
  // Here too a reply's number is its request's plus one, as in 285 and 286.
  const std::pair<int, int> kPairs[] = {
      {OP_pb::OPCODE_FORGE_EQUIP_C, 285},       {OP_pb::OPCODE_FORGE_EQUIPRET_S, 286},
      {OP_pb::OPCODE_FORGEMAP_INFO_C, 2141},    {OP_pb::OPCODE_FORGEMAP_INFO_S, 2142},
      {OP_pb::OPCODE_FORGEMAP_EXCHANGE_C, 2143}, {OP_pb::OPCODE_FORGEMAP_EXCHANGE_S, 2144},
  };
  for (auto [named, number] : kPairs) EXPECT_EQ(named, number);
}

}  // namespace

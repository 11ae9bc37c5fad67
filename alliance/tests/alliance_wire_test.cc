// The alliance core messages against bytes worked out by hand.
#include "wire_case.h"

#include "LeagueStruct_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// Each row gives a name, a message and its expected bytes. A tag is the field number times 8 plus
// the wire type, so 08 01 is field 1 as a varint holding 1, and 12 04 opens field 2 with four
// bytes of text.
const Case kAllianceCases[] = {
    {"UserAllianceRequest", Build<LeagueStruct_pb::OPGetUserLeaguaInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"UserAllianceAnswer",
     Build<LeagueStruct_pb::OPGetUserLeaguaInfoRet>([](auto& m) {
       m.set_hasleagua(true);
       auto* base = m.mutable__leaguabaseinfo();
       base->set_leaguaid(12);
       base->set_leaguaname("Tide");
       base->set_leagualevel(3);
       base->set_leaguamaxmembercount(30);
       base->set_playergrade(4);
       // A float travels as four bytes, lowest first: 0.5 is 3f000000 and appears as 00 00 00 3f
       // after its tag 7d.
       base->set_leaguawinrate(0.5f);
       // 200 needs more than seven bits and becomes c8 01. The tag before it, a8 01, is two bytes
       // long too, because field 21 gives 168.
       base->set_weekcontrubition(200);
       auto* rank = m.add__leaguarankinfolist();
       rank->set_leaguaid(12);
       rank->set_leaguaname("Tide");
       rank->set_leagualevel(3);
       rank->set_leaguamaxmembercount(30);
       rank->set_leaguacurmembercount(9);
       rank->set_ownername("Ed");
       rank->set_leaguarank(1);
       rank->set_medalid(2);
       auto* totem = rank->add_toteminfo();
       totem->set_totemid(3);
       totem->set_status(1);
     }),
     "08 01"
     "  12 17 08 0c 12 04 54 69 64 65 18 03 20 1e 50 04 7d 00 00 00 3f a8 01 c8 01"
     "  1a 1c 08 0c 12 04 54 69 64 65 18 03 20 1e 28 09 32 02 45 64 38 01 48 02 52 04 08 03 20 01"},
    {"Buildings",
     Build<LeagueStruct_pb::OPGetLeaguaBuildingRet>([](auto& m) {
       auto* b = m.add__buildinginfolist();
       b->set_buildingid(12);
       b->set_buildinglevel(7);
     }),
     "0a 04 08 0c 10 07"},
    {"OwnTotems",
     Build<LeagueStruct_pb::OPGetTotemInfo>([](auto& m) {
       m.set_version(1);
       // A negative number is extended to 64 bits before it is written, so -1 takes ten bytes.
       m.set_leaguaid(-1);
     }),
     "08 01 10 ff ff ff ff ff ff ff ff ff 01"},
    {"TributeTooLittleMoney", Build<LeagueStruct_pb::OPDonateBuildingRet>([](auto& m) { m.set_status(4); }), "08 04"},
    {"AutomaticRepairOn",
     Build<LeagueStruct_pb::OPRepairTotem>([](auto& m) {
       m.set_totemid(-1);
       m.set_type(1);
       m.set_autorepair(true);
     }),
     "08 ff ff ff ff ff ff ff ff ff 01 10 01 18 01"},
};

WIRE_CASE_SUITE(AllianceWire, kAllianceCases);

TEST(AllianceMessages, AnswerWithoutAllianceKeepsNoBaseInfo) {
  LeagueStruct_pb::OPGetUserLeaguaInfoRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("08 00")));
  // hasleagua() reads the field's value, which was sent as false; has__leaguabaseinfo() asks
  // whether the field was there at all.
  EXPECT_FALSE(m.hasleagua());
  EXPECT_FALSE(m.has__leaguabaseinfo());
  EXPECT_EQ(m._leaguarankinfolist_size(), 0);
}

TEST(AllianceMessages, BaseInfoOptionalFieldsReportAbsence) {
  LeagueStruct_pb::LeaguaBaseInfo b;
  // Id, name, level and member limit are enough for the parse to succeed.
  ASSERT_TRUE(b.ParseFromString(Hex("08 0c 12 01 41 18 01 20 0a")));
  EXPECT_FALSE(b.has_leaguabroadcast());
  EXPECT_FALSE(b.has_transleadercooltime());
  EXPECT_FALSE(b.has_robmaxtimes());
  EXPECT_FALSE(b.has_weekcontrubition());
}

TEST(AllianceMessages, RankRecordNeedsItsFixedFields) {
  // The failed parse would log its missing required field; the silencer keeps the test output
  // quiet until the scope ends.
  const google::protobuf::LogSilencer quiet;
  LeagueStruct_pb::LeaguaRankInfo r;
  // Everything but the badge.
  EXPECT_FALSE(r.ParseFromString(Hex("08 0c 12 01 41 18 03 20 1e 28 09 32 01 45 38 01")));
}

}  // namespace

// Silver snatching's messages against bytes worked out by hand.
#include "wire_case.h"

#include "DisposeFriendsInfo_pb.pb.h"
#include "SnatchSilver_pb.pb.h"
#include "UserFriendsInfo_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace pb = SnatchSilver_pb;

// Checks the silver snatching messages against fixed bytes, from the loot and rank lists to the
// snatch itself and its reports. The table rows build a message and give its expected hex, and the
// suite macro takes the whole table. The tests after it cover what encoding alone cannot show:
// default values, optional fields left out and required fields whose absence makes parsing fail.
const Case kSilverCases[] = {
    {"OfferedPlayer",
     Build<pb::PlayerInfoList>([](auto& m) {
       m.set_playerid(42);
       m.set_playername("Bo");
       m.set_playerlevel(30);
       // The nested record is 08 01 10 e9 07, five bytes, hence 22 05 in front of it.
       auto* t = m.add_teamitem();
       t->set_index(1);
       t->set_memberid(1001);
       m.set_basesnatchamount(5000);
       m.set_rank(2);
       m.set_isnpc(true);
       m.set_cangetscore(7);
     }),
     "08 2a  12 02 42 6f  18 1e  22 05 08 01 10 e9 07  28 88 27  30 02  38 01  40 07"},
    {"LootListRequest", Build<pb::OPGetListInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"LootList",
     Build<pb::OPGetListInfoRet>([](auto& m) {
       // 100000 is 6 * 16384 + 13 * 128 + 32, which gives a0 8d 06.
       m.set_cansnatchlimit(100000);
       m.set_alreadysnatch(0);
       m.set_scoreinthisweek(12);
       auto* p = m.add_playerinfolist();
       p->set_playerid(1);
       // Setting an empty string still marks the field as present, so 12 00 is written; this field
       // is required.
       p->set_playername("");
     }),
     "08 a0 8d 06  10 00  18 0c  22 04 08 01 12 00"},
    {"RankRequest", Build<pb::OPGetRankListInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"RankUnranked",
     Build<pb::OPGetRankListInfoRet>([](auto& m) {
       m.set_scoreinlastweek(3);
       auto* p = m.add_playerinfolist();
       p->set_playerid(2);
       p->set_playername("C");
       p->set_rank(1);
       // Being unranked is sent as -1, which takes ten bytes, and not by leaving the field out.
       m.set_rank(-1);
       m.set_alreadysnatch(5);
       m.set_scoreinthisweek(9);
     }),
     "10 03  1a 07 08 02 12 01 43 30 01  20 ff ff ff ff ff ff ff ff ff 01  28 05  30 09"},
    {"ReportRequest", Build<pb::OPGetFightInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"Reports",
     Build<pb::OPGetFightInfoRet>([](auto& m) {
       auto* f = m.add_fightinfo();
       f->set_msgid(7);
       f->set_msgtype(3);
       f->set_enemyid(501);
       f->set_enemyname("Rook");
       f->set_enemylevel(40);
       // This is the amount of one report, in its field 6; the total set below is field 3 of the
       // outer message and is wide enough for values beyond 32 bits.
       f->set_silveramount(1200);
       f->set_createtime(1700000000);
       m.set_silveramount(12345678901LL);
       m.set_snatchamount(300);
     }),
     "12 18 08 07 10 03 18 f5 03 22 04 52 6f 6f 6b 28 28 30 b0 09 38 80 e2 cf aa 06"
     "  18 b5 b8 f0 fe 2d  20 ac 02"},
    {"SnatchFromRank",
     Build<pb::OPDoSnatch>([](auto& m) {
       m.set_version(1);
       m.set_snatchtype(2);
       m.set_enemyid(42);
       // An explicit false is written as 20 00, unlike a flag that was not set.
       m.set_isnpc(false);
     }),
     "08 01 10 02 18 2a 20 00"},
    {"SnatchRefused",
     Build<pb::OPDosnatchRet>([](auto& m) {
       m.set_status(3);
       m.set_vitality(20);
       m.set_silvercoin(999);
       m.set_cansnatchlimit(10);
       m.set_alreadysnatch(4);
       m.set_scoreinthisweek(6);
       m.set_needsilver(500);
     }),
     "08 03 10 14 18 e7 07 20 0a 28 04 30 06 38 f4 03"},
    {"FriendListRequest", Build<UserFriendsInfo_pb::OPUserFriendsInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"DeleteEnemy",
     Build<DisposeFriendsInfo_pb::OPDisposeFriendsInfo>([](auto& m) {
       m.set_version(1);
       m.set_id(501);
       // With no friend type set, the bytes end after field 3.
       m.set_oprtype(4);
     }),
     "08 01 10 f5 03 18 04"},
};

WIRE_CASE_SUITE(SilverWire, kSilverCases);

// The default shows when reading but an unset field is not written, which is why the request rows
// above set the version to get 08 01.
TEST(SilverMessages, RequestsDefaultToVersionOne) {
  EXPECT_EQ(pb::OPGetListInfo().version(), 1);
  EXPECT_EQ(pb::OPGetRankListInfo().version(), 1);
  EXPECT_EQ(pb::OPGetFightInfo().version(), 1);
  EXPECT_EQ(pb::OPDoSnatch().version(), 1);
}

TEST(SilverMessages, RefusalWithoutNeededSilver) {
  pb::OPDosnatchRet m;
  // Holds status 2 and 5 silver coins, without field 7.
  ASSERT_TRUE(m.ParseFromString(Hex("08 02 18 05")));
  EXPECT_FALSE(m.has_needsilver());
  EXPECT_EQ(m.silvercoin(), 5);
}

TEST(SilverMessages, ReportsWithoutEntriesStillCarryTotals) {
  pb::OPGetFightInfoRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("18 0a 20 02")));
  EXPECT_EQ(m.fightinfo_size(), 0);
  EXPECT_EQ(m.silveramount(), 10);
  EXPECT_EQ(m.snatchamount(), 2);
}

TEST(SilverMessages, OfferedPlayerNeedsIdAndName) {
  const google::protobuf::LogSilencer quiet;
  pb::PlayerInfoList m;
  // The id is there but the name is not, so parsing fails; the team entry below fails likewise for
  // its missing member id.
  EXPECT_FALSE(m.ParseFromString(Hex("08 2a")));
  pb::PlayerTeamItem t;
  EXPECT_FALSE(t.ParseFromString(Hex("08 01")));
}

}  // namespace

// The mine transport's messages against bytes worked out by hand.
#include "wire_case.h"

#include "AdventureStatus_pb.pb.h"
#include "TransportMineInviteEscort_pb.pb.h"
#include "TransportMineStruct_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace pb = TransportMineStruct_pb;

// Each row holds a case name, a message filled in by its lambda and the expected bytes in hex. A
// field opens with a key, its number times 8 plus its wire type: 08 is field 1 as a varint, 22 is
// field 4 with a length in front. Fields are written by ascending number, so the order of the
// setters does not matter.
const Case kTransportCases[] = {
    {"OwnState",
     Build<pb::TransportMineBaseInfo>([](auto& m) {
       // A varint carries seven bits per byte, lowest group first, with the top bit set on each
       // byte but the last. 1700000000 therefore takes five bytes, 80 e2 cf aa 06, while a value
       // below 128, such as the paneltype, takes one.
       m.set_surplustime(1700000000);
       m.set_paneltype(3);
       m.set_minequality(5);
       m.set_guardplayername("Bo");
       m.set_refreshprice(20);
       m.set_leftrobtime(4);
     }),
     "08 80 e2 cf aa 06  10 03  18 05  22 02 42 6f  38 14  40 04"},
    {"StateRequest", Build<pb::OPGetTransportMine>([](auto& m) { m.set_version(1); }), "08 01"},
    {"StateWithRankAndFeed",
     Build<pb::OPGetTransportMineRet>([](auto& m) {
       auto* s = m.mutable__transportmineinfo();
       s->set_surplustime(10);
       s->set_paneltype(1);
       auto* r = m.add__transportrank();
       r->set_playerid(7);
       r->set_playername("C");
       r->set_guardtimes(3);
       auto* l = m.add__transportleftreward();
       l->set_index(1);
       l->set_surpluscapacity(500);
       auto* b = m.add__transportbroadcast();
       b->set_index(2);
       b->set_msgtype(4);
       b->set_msgcontent("{}");
       b->set_isaboutself(1);
       m.set_rankday(99);
     }),
     "12 04 08 0a 10 01  1a 07 08 07 12 01 43 18 03  22 05 08 01 10 f4 03"
     "  2a 0a 08 02 10 04 1a 02 7b 7d 20 01  30 63"},
    {"RankRequest", Build<pb::OPGetTransportRank>([](auto& m) { m.set_version(1); }), "08 01"},
    {"RankWithoutDay",
     Build<pb::OPGetTransportRankRet>([](auto& m) { m.add__transportrank()->set_guardtimes(1); }), "12 02 18 01"},
    {"FeedRequest", Build<pb::OPGetTransportBroadcast>([](auto& m) { m.set_version(1); }), "08 01"},
    {"FeedAndLeftReward",
     Build<pb::OPGetTransportBroadcastRet>([](auto& m) {
       // The feed is field 2 and the left reward field 3 in this answer, while in the full state
       // answer above they are fields 5 and 4. 300 becomes ac 02, which is 44 + 2 * 128.
       m.add__transportbroadcast()->set_index(300);
       m.add__transportleftreward()->set_index(2);
     }),
     "12 03 08 ac 02  1a 02 08 02"},
    {"RefreshGrade",
     Build<pb::OPTransportObtainEscort>([](auto& m) {
       m.set_version(1);
       m.set_type(2);
     }),
     "08 01 10 02"},
    {"RefreshedGrade",
     Build<pb::OPTransportObtainEscortRet>([](auto& m) {
       // Setting a field to 0 still marks it as present, so 08 00 goes on the wire. Dropping this
       // call would drop those two bytes.
       m.set_status(0);
       auto* s = m.mutable__transportmineinfo();
       s->set_surplustime(0);
       s->set_paneltype(2);
       s->set_minequality(1);
       m.set_gold(80);
     }),
     "08 00  12 06 08 00 10 02 18 01  18 50"},
    {"StartEscort", Build<pb::OPTransportEscort>([](auto& m) { m.set_version(1); }), "08 01"},
    {"EscortRefused", Build<pb::OPTransportEscortRet>([](auto& m) { m.set_status(5); }), "08 05"},
    {"LootRequest", Build<pb::OPTransportSnatchLoot>([](auto& m) { m.set_version(1); }), "08 01"},
    {"LootList",
     Build<pb::OPTransportSnatchLootRet>([](auto& m) {
       auto* p = m.add__transportlootplayer();
       p->set_playerid(42);
       p->set_playername("Bo");
       p->set_playerlevel(30);
       // Each level's length counts everything inside it: 2a 03 covers the member's 10 e9 07, and
       // the outer 0f covers all 15 bytes of the player.
       p->add_teamitem()->set_memberid(1001);
       p->set_minequality(2);
     }),
     "12 0f 10 2a 1a 02 42 6f 20 1e 2a 03 10 e9 07 30 02"},
    {"Rob",
     Build<pb::OPTransportSnatch>([](auto& m) {
       m.set_version(1);
       m.set_playerid(42);
     }),
     "08 01 10 2a"},
    {"RobWon",
     Build<pb::OPTransportSnatchRet>([](auto& m) {
       m.set_status(1);
       // The value is above the 32-bit range, so this row also catches a silver field narrowed to
       // 32 bits. It takes five bytes, b5 b8 f0 fe 2d.
       m.set_silvercoins(12345678901LL);
       m.set_goldcoins(7);
       auto* r = m.add_rewardinfo();
       r->set_itemid(1001);
       r->set_itemtype(1);
       r->set_count(50);
       m.set_vitality(18);
       auto* s = m.mutable__transportmineinfo();
       s->set_surplustime(1);
       s->set_paneltype(1);
       s->set_leftrobtime(2);
       auto* sp = m.mutable_specialrewardinfo();
       sp->set_itemid(5);
       sp->set_itemtype(2);
       sp->set_count(1);
     }),
     "08 01  40 b5 b8 f0 fe 2d  48 07  62 07 08 e9 07 10 01 18 32  68 12"
     "  72 06 08 01 10 01 40 02  7a 06 08 05 10 02 18 01"},
    {"ArrivalRequest", Build<pb::OPTransportArrivedRewardInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"Arrival",
     Build<pb::OPTransportArrivedRewardRet>([](auto& m) {
       auto* r = m.add_rewardinfo();
       r->set_itemid(1001);
       r->set_itemtype(1);
       r->set_count(3);
       auto* s = m.mutable__transportmineinfo();
       s->set_surplustime(2);
       s->set_paneltype(4);
     }),
     "12 07 08 e9 07 10 01 18 03  22 04 08 02 10 04"},
    {"InviteEscort",
     Build<TransportMineInviteEscort_pb::OPTransportInviteEscort>([](auto& m) {
       m.set_version(1);
       m.set_playerid(9);
     }),
     "08 01 10 09"},
    {"ActivityStatusRequest",
     Build<AdventureStatus_pb::OPAdventureStatus>([](auto& m) { m.set_adventureid(43); }), "08 2b"},
    {"ActivityStatus",
     Build<AdventureStatus_pb::OPAdventureStatusRet>([](auto& m) {
       m.set_adventurestatus(1);
       m.set_adventureid(43);
       auto* d = m.add_rdinfo();
       d->set_quality(5);
       d->set_reward1count(200);
       d->set_reward2count(3000);
     }),
     "08 01 10 2b  32 08 08 05 10 c8 01 18 b8 17"},
};

WIRE_CASE_SUITE(TransportWire, kTransportCases);

// A default is what the getter reports while the field is unset; it is not written out by itself.
// That is why the request rows above call set_version(1) to get their 08 01.
TEST(TransportMessages, RequestsDefaultToVersionOne) {
  EXPECT_EQ(pb::OPGetTransportMine().version(), 1);
  EXPECT_EQ(pb::OPGetTransportRank().version(), 1);
  EXPECT_EQ(pb::OPGetTransportBroadcast().version(), 1);
  EXPECT_EQ(pb::OPTransportObtainEscort().version(), 1);
  EXPECT_EQ(pb::OPTransportEscort().version(), 1);
  EXPECT_EQ(pb::OPTransportSnatchLoot().version(), 1);
  EXPECT_EQ(pb::OPTransportSnatch().version(), 1);
  EXPECT_EQ(pb::OPTransportArrivedRewardInfo().version(), 1);
}

TEST(TransportMessages, AnswerWithoutStatusReadsAsSuccess) {
  pb::OPTransportObtainEscortRet grade;
  // 18 50 is gold 80 alone. A parse fails when a required field is missing, so success here also
  // shows that status is optional.
  ASSERT_TRUE(grade.ParseFromString(Hex("18 50")));
  EXPECT_EQ(grade.status(), 0);
  EXPECT_FALSE(grade.has__transportmineinfo());
  pb::OPTransportEscortRet escort;
  ASSERT_TRUE(escort.ParseFromString(Hex("")));
  EXPECT_EQ(escort.status(), 0);
}

TEST(TransportMessages, AbsentRankDayAndStateAreSeenAsAbsent) {
  pb::OPGetTransportRankRet rank;
  ASSERT_TRUE(rank.ParseFromString(Hex("12 02 18 01")));
  // The has_ calls tell an absent field from one sent as 0, which the plain getters can't do.
  EXPECT_FALSE(rank.has_rankday());
  pb::OPTransportSnatchRet rob;
  ASSERT_TRUE(rob.ParseFromString(Hex("08 02")));
  EXPECT_FALSE(rob.has__transportmineinfo());
  EXPECT_FALSE(rob.has_specialrewardinfo());
}

TEST(TransportMessages, OwnStateNeedsTimeAndPanel) {
  // Protobuf logs an error for a parse that lacks a required field; the silencer keeps these
  // expected failures out of the test output until the scope ends.
  const google::protobuf::LogSilencer quiet;
  pb::TransportMineBaseInfo m;
  // 08 0a gives surplustime but no paneltype. The bytes are well formed, and the parse returns
  // false only because a required field is unset; 08 01 below likewise lacks the adventureid.
  EXPECT_FALSE(m.ParseFromString(Hex("08 0a")));
  AdventureStatus_pb::OPAdventureStatusRet status;
  EXPECT_FALSE(status.ParseFromString(Hex("08 01")));
}

}  // namespace

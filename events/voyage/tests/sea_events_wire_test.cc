// The sea-god blessing's and the sea-shell picking's messages against bytes
// worked out by hand from the field numbers.
#include "wire_case.h"

#include "SeaGod_pb.pb.h"
#include "SeaShell_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace sg = SeaGod_pb;
namespace ss = SeaShell_pb;

// The reward the cases below share. It encodes to the six bytes 08 07 10 02 18 03, so a field that
// holds it has the length byte 06; changing a value here changes the expected bytes of each case
// that calls it.
void reward(UserRewardInfo_pb::OPRewardInfoRet::RewardInfo* r) {
  r->set_itemid(7);
  r->set_itemtype(2);
  r->set_count(3);
}

// Each case holds a name, the built message and its bytes in hex. A tag byte is the field number
// times 8 plus the wire type, so 08 is field 1 as a number and 12 is field 2 with a length.
const Case kSeaGodCases[] = {
    {"BaseInfoRequest", Build<sg::OPGetSeaGodInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"RankRequest", Build<sg::OPSeaGodRankInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"TierRequest", Build<sg::OPGetSeaGodRewardInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"DailyRequest", Build<sg::OPGetDailyReward>([](auto& m) { m.set_version(1); }), "08 01"},
    {"ServerRequest", Build<sg::OPGetServerRewardInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"TierClaim", Build<sg::OPSeaGodGetRankReward>([](auto& m) { m.set_id(4); }), "08 04"},
    {"ServerClaim", Build<sg::OPSeaGodGetServerReward>([](auto& m) { m.set_id(9); }), "08 09"},
    {"ChestClaim", Build<sg::OPSeaGodGetAccumReward>([](auto& m) { m.set_id(3); }), "08 03"},
    {"BaseInfo", Build<sg::OPGetSeaGodInfoRet>([](auto& m) {
       m.set_contritoday(5);
       m.set_contriaccum(70);
       m.set_stage(1);
       // 300 needs two bytes, low seven bits first: 300 = 2 * 128 + 44, and 44 with the
       // continuation bit is ac, followed by 02.
       m.set_lefttime(300);
       auto* s = m.add_systems();
       s->set_id(2);
       s->set_gainlevel(1);
       s->set_currentcontri(9);
       auto* d = m.mutable_dailyreward();
       // An id of 0 and an empty title that were set are still written, as 08 00 and 12 00, which
       // is why the daily reward is six bytes long.
       d->set_id(0);
       d->set_title("");
       d->set_stats(1);
       // Set after the daily reward and written after it as 38 04: the bytes follow the field
       // numbers, not the order of these calls.
       m.set_contriforreward(4);
       // The length 0e is 14: two bytes each for the id, the need and the status, and eight for
       // the reward with its tag and length.
       auto* c = m.add_accumrewards();
       c->set_id(1);
       c->set_contrineeded(20);
       reward(c->add_rewards());
       c->set_rewardstatus(1);
     }),
     "08 05 10 46 18 01 20 ac 02 2a 06 08 02 10 01 18 09 32 06 08 00 12 00 18 01 38 04"
     " 42 0e 08 01 10 14 1a 06 08 07 10 02 18 03 20 01"},
    {"Ranking", Build<sg::OPSeaGodRankInfoRet>([](auto& m) {
       // A rank of 0 that was set goes out as 08 00 instead of being left off.
       m.set_selfrank(0);
       auto* r = m.add_rankinfo();
       r->set_rank(1);
       r->set_playerid(10);
       r->set_playername("ab");
       r->set_level(3);
       r->set_contri(100);
     }),
     "08 00 12 0c 08 01 10 0a 1a 02 61 62 20 03 28 64"},
    {"TierClaimAnswer", Build<sg::OPSeaGodGetRankRewardRet>([](auto& m) {
       // Two levels of nesting: the tier takes 7 bytes, and its tag and length bring the outer
       // part to 9. The tier list's version is unset and adds nothing.
       auto* t = m.mutable_rewardinfo()->add_rewarditems();
       t->set_id(2);
       t->set_title("x");
       t->set_stats(3);
       reward(m.mutable_rewards()->add_reward());
     }),
     "0a 09 12 07 08 02 12 01 78 18 03 12 08 0a 06 08 07 10 02 18 03"},
    {"DailyClaimAnswer", Build<sg::OPGetDailyRewardRet>([](auto& m) { m.mutable_rewards(); }), "12 00"},
    {"ServerClaimAnswer", Build<sg::OPSeaGodGetServerRewardRet>([](auto& m) {
       m.mutable_serverrewardinfo()->set_servercontri(101);
       // 200 = 128 + 72 takes two bytes, c8 01, while the 101 before it fits in the single byte
       // 65.
       m.mutable_serverrewardinfo()->set_convertratio(200);
       // Touching the part is enough to make it present: with no reward inside it is written as 12
       // 00.
       m.mutable_rewards();
     }),
     "0a 05 08 65 10 c8 01 12 00"},
    {"ChestClaimAnswer", Build<sg::OPSeaGodGetAccumRewardRet>([](auto& m) {
       auto* c = m.add_accumrewards();
       c->set_id(2);
       c->set_contrineeded(60);
       // The status is field 4, tag 20. The chest's rewards, field 3, were not added, so the bytes
       // go from 10 straight to 20.
       c->set_rewardstatus(3);
       m.mutable_rewards();
     }),
     "0a 06 08 02 10 3c 20 03 12 00"},
    {"TierAnswer", Build<sg::OPGetSeaGodRewardInfoRet>([](auto& m) {
       m.set_version(1);
       auto* t = m.add_rewarditems();
       t->set_id(1);
       t->set_title("a");
       t->set_stats(1);
     }),
     "08 01 12 07 08 01 12 01 61 18 01"},
    {"ServerAnswer", Build<sg::OPGetServerRewardInfoRet>([](auto& m) {
       m.set_servercontri(5);
       m.set_convertratio(2);
       auto* r = m.add_serverrewards();
       r->set_id(1);
       r->set_contrineeded(10);
       r->set_rewardstatus(2);
     }),
     "08 05 10 02 1a 06 08 01 10 0a 20 02"},
};
WIRE_CASE_SUITE(SeaGodWire, kSeaGodCases);

// The bytes here are those of cases above with a required part cut off, so parsing has to fail for
// that reason alone.
TEST(SeaGodMessages, AnswersNeedTheirRequiredParts) {
  // Keeps protobuf's log lines about the missing required fields out of the test output for as
  // long as it lives.
  const google::protobuf::LogSilencer quiet;
  // The base info needs its daily reward; a claim answer needs what it granted.
  EXPECT_FALSE(sg::OPGetSeaGodInfoRet().ParseFromString(Hex("08 05 10 46 18 01 20 ac 02 38 04")));
  // The chest claim's bytes without the closing 12 00, the empty but required rewards.
  EXPECT_FALSE(sg::OPSeaGodGetAccumRewardRet().ParseFromString(Hex("0a 06 08 02 10 3c 20 03")));
  // The tier list's version is never read and may be absent.
  EXPECT_TRUE(sg::OPGetSeaGodRewardInfoRet().ParseFromString(Hex("")));
  // A player id that was never set reads as 0.
  EXPECT_EQ(sg::SeaGodRankItem().playerid(), 0);
}

const Case kSeaShellCases[] = {
    {"InfoRequest", Build<ss::OPSeaShellInfo>([](auto& m) { m.set_version(0); }), "08 00"},
    {"Pick", Build<ss::OPCollect>([](auto& m) { m.set_version(3); }), "08 03"},
    {"TenPick", Build<ss::OPTenCollect>([](auto& m) { m.set_version(3); }), "08 03"},
    {"RankRequest", Build<ss::OPSeaShellRankInfo>([](auto& m) { m.set_version(3); }), "08 03"},
    {"RewardRequest", Build<ss::OPGetRankRewardInfo>([](auto& m) { m.set_state(1); }), "08 01"},
    {"Claim", Build<ss::OPGetGift>([](auto& m) { m.set_id(2); }), "08 02"},
    {"FeedRequest", Build<ss::OPSeaShellMessage>([](auto& m) { m.set_version(3); }), "08 03"},
    {"Info", Build<ss::OPSeaShellInfoRet>([](auto& m) {
       m.set_version(3);
       m.set_adventurelefttime(60);
       // The repeated numbers are not packed: each one carries its own tag 28, and the 0 is
       // written too, so its position in the list survives.
       m.add_shellleft(10);
       m.add_shellleft(0);
       // A negative 32-bit number is widened to 64 bits before encoding, so -1 takes ten bytes,
       // nine ff and a 01. The -2 of the ten-pick answer differs only in its first byte, fe.
       m.set_maxcount(-1);
       reward(m.add_rewards()->add_rewards());
       // 900 = 7 * 128 + 4, hence 84 07.
       m.set_tencollneed(900);
     }),
     "08 03 10 3c 28 0a 28 00 30 ff ff ff ff ff ff ff ff ff 01 5a 08 0a 06 08 07 10 02 18 03 60 84 07"},
    {"PickAnswer", Build<ss::OPCollectRet>([](auto& m) {
       m.mutable_shellinfo()->set_freecount(1);
       m.set_quality(5);
     }),
     "0a 02 38 01 10 05"},
    {"TenPickAnswer", Build<ss::OPTenCollectRet>([](auto& m) { m.mutable_shellinfo()->set_currentgold(-2); }),
     "0a 0b 50 fe ff ff ff ff ff ff ff ff 01"},
    {"Ranking", Build<ss::OPSeaShellRankInfoRet>([](auto& m) {
       m.set_rank(0);
       m.set_point(12);
       auto* r = m.add_rankitem();
       r->set_rank(1);
       r->set_nick("ab");
       r->set_point(30);
       m.set_ranksize(50);
     }),
     "08 00 10 0c 1a 08 08 01 12 02 61 62 18 1e 20 32"},
    {"RewardRows", Build<ss::OPGetRankRewardInfoRet>([](auto& m) {
       m.set_rank(2);
       m.set_point(9);
       // The row's length 0f is 15: eight bytes for the reward group, three for the title, two
       // each for the flag and the id.
       auto* r = m.add_rankiteminfo();
       reward(r->add_rewards());
       r->set_title("t");
       r->set_canget(true);
       r->set_id(1);
     }),
     "08 02 10 09 1a 0f 0a 06 08 07 10 02 18 03 12 01 74 18 01 20 01"},
    {"Feed", Build<ss::OPSeaShellMessageRet>([](auto& m) {
       auto* f = m.add_messages();
       f->set_name("a");
       f->set_shellcolor(5);
     }),
     "0a 05 0a 01 61 10 05"},
};
WIRE_CASE_SUITE(SeaShellWire, kSeaShellCases);

TEST(SeaShellMessages, InfoFieldsKeepTheirPresence) {
  const google::protobuf::LogSilencer quiet;
  ss::OPSeaShellInfoRet info;
  // 38 00 is field 7 with the value 0. The free count must then read as present, because a sent 0
  // and a field left out mean different things to a reader that checks presence.
  ASSERT_TRUE(info.ParseFromString(Hex("38 00")));
  EXPECT_TRUE(info.has_freecount());
  EXPECT_FALSE(info.has_maxcount());
  EXPECT_FALSE(info.has_version());
  // A pick answer needs its quality; a reward row its id.
  EXPECT_FALSE(ss::OPCollectRet().ParseFromString(Hex("0a 02 38 01")));
  // A title and a claim flag without the id.
  EXPECT_FALSE(ss::RankRewardInfo().ParseFromString(Hex("12 01 74 18 01")));
}

}  // namespace

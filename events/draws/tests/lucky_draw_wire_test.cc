// The lucky prize's messages against bytes worked out by hand from the
// field numbers; -1 travels as a ten-byte negative varint.
#include "wire_case.h"

#include "LuckyDraw_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace ld = LuckyDraw_pb;

const Case kLuckyDrawCases[] = {
    {"InfoRequest", Build<ld::OPLuckyDrawInfo>([](auto& m) {
       m.set_adventureid(36);
       // A zero that is set goes out as 10 00; an unset field would leave no bytes at all.
       m.set_bneedupdate(0);
       m.set_version(1);
       m.set_id(2);
     }),
     "08 24 10 00 18 01 20 02"},
    {"Slot", Build<ld::ItemInfo>([](auto& m) {
       auto* r = m.mutable_reward();
       r->set_itemid(1);
       r->set_itemtype(4);
       r->set_count(5);
       // A negative number is encoded as 64 bits, which takes ten groups of seven: nine bytes ff
       // and a last 01 for the top bit.
       m.set_limitcount(-1);
     }),
     "0a 06 08 01 10 04 18 05 10 ff ff ff ff ff ff ff ff ff 01"},
    {"DrawRefused", Build<ld::OPLuckyDrawRet>([](auto& m) { m.set_errorcode(3); }), "48 03"},
    // Silver outgrows 32 bits: five thousand million travels whole.
    {"DrawSilverPast32Bits", Build<ld::OPLuckyDrawRet>([](auto& m) { m.set_silvercoins(5000000000LL); }), "58 80 e4 97 d0 12"},
    {"ClaimSilverPast32Bits", Build<ld::OPGetRankRewardRet>([](auto& m) { m.set_silvercoins(5000000000LL); }),
     "50 80 e4 97 d0 12"},
    {"RankRow", Build<ld::rankItem>([](auto& m) {
       m.set_rank(1);
       m.set_nick("Al");
       m.set_luckypoint(90);
     }),
     "08 01 12 02 41 6c 18 5a"},
    {"ClaimRequest", Build<ld::OPGetRankReward>([](auto& m) { m.set_id(2); }), "08 02"},
    {"ClaimAnswerTiers", Build<ld::OPGetRankRewardRet>([](auto& m) {
       // The tiers sit in field 11, key 5a, one past the silver total in field 10, key 50. The
       // four bytes after the length are 08 04 and 10 0a.
       auto* t = m.mutable_rankrewardinforet();
       t->set_rank(4);
       t->set_luckypoint(10);
     }),
     "5a 04 08 04 10 0a"},
};
WIRE_CASE_SUITE(LuckyDrawWire, kLuckyDrawCases);

TEST(LuckyDrawMessages, PoolAnswerNeedsItsCountersAndTimes) {
  const google::protobuf::LogSilencer quiet;
  // These bytes hold fields 1 and 5. The next sample adds fields 7, 8 and 9 and parses, so at
  // least one of those three is required; the zero in 38 00 counts as present.
  EXPECT_FALSE(ld::OPluckyDrawInfoRet().ParseFromString(Hex("08 3c 28 01")));
  EXPECT_TRUE(ld::OPluckyDrawInfoRet().ParseFromString(Hex("08 3c 28 01 38 00 40 0a 48 78")));
}

}  // namespace

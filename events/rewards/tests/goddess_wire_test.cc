// The goddess feedback messages against bytes worked out by hand.
#include "wire_case.h"

#include "GoddessRebate_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// Each case pairs a built message with its expected bytes. A tag byte is the field number times 8
// plus the wire type: in the first case 08, 10 and 18 are fields 1, 2 and 3 as varints, holding 64
// (100), 19 (25) and 05.
const Case kGoddessCases[] = {
    {"FlowerPush",
     Build<GoddessRebate_pb::OPGoddessRebateAddRet>([](auto& m) {
       m.set_servertime(100);
       m.set_totalcount(25);
       m.set_addcount(5);
     }),
     "08 64 10 19 18 05"},
    {"InfoRequest", Build<GoddessRebate_pb::OPGoddessRebateInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"InfoAnswer",
     Build<GoddessRebate_pb::OPGoddessRebateInfoRet>([](auto& m) {
       m.set_totlecount(30);
       auto* g = m.add_basicinfo();
       g->set_id(1);
       // A zero that was set explicitly is still written, as "10 00", and counts towards the
       // nested length of 08.
       g->set_intimacy(0);
       g->set_price(1);
       g->set_needtimes(1);
     }),
     "10 1e 1a 08 08 01 10 00 18 01 20 01"},
    {"GiveRequest",
     Build<GoddessRebate_pb::OPGoddessGiveFlower>([](auto& m) {
       m.set_version(1);
       m.set_kind(4);
     }),
     "08 01 10 04"},
    {"GiveAnswer",
     Build<GoddessRebate_pb::OPGoddessGiveFlowerRet>([](auto& m) {
       m.set_totalcount(10);
       auto* g = m.add_intimacy();
       g->set_id(4);
       g->set_num(55);
       // Takes five varint bytes, 80 c8 af a0 25, seven bits each with the lowest first; a 32-bit
       // field would cut the value off.
       m.set_silvercoins(10000000000LL);  // beyond 32 bits
       m.set_goldcoins(7);
       auto* r = m.add_rewardinfo();
       r->set_itemid(1);
       r->set_itemtype(2);
       r->set_count(3);
     }),
     "10 0a  1a 04 08 04 10 37  50 80 c8 af a0 25  58 07  72 06 08 01 10 02 18 03"},
};

WIRE_CASE_SUITE(GoddessWire, kGoddessCases);

TEST(GoddessMessages, FlowerPushNeedsAllThreeFields) {
  const google::protobuf::LogSilencer quiet;
  GoddessRebate_pb::OPGoddessRebateAddRet m;
  // The bytes stop before field 3, addcount, so parsing fails on a missing required field. The
  // silencer keeps protobuf's own error line out of the test output.
  EXPECT_FALSE(m.ParseFromString(Hex("08 64 10 19")));
}

TEST(GoddessMessages, GiveAnswerWithoutTotalsLeavesThemUnset) {
  GoddessRebate_pb::OPGoddessGiveFlowerRet m;
  // Absent totals must be distinguishable from totals of 0, which is what the has_ checks rely on.
  ASSERT_TRUE(m.ParseFromString(Hex("10 0a")));
  EXPECT_FALSE(m.has_silvercoins());
  EXPECT_FALSE(m.has_goldcoins());
  EXPECT_EQ(m.rewardinfo_size(), 0);
}

}  // namespace

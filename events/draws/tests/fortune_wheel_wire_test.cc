// The fortune wheel's messages against bytes worked out by hand from the
// field numbers: the draw answer nests the state, the chance travels as a
// 32-bit float, fields past 15 take two-byte tags.
#include "wire_case.h"

#include "FortuneWheel_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace fw = FortuneWheel_pb;

// Integers travel as varints, seven bits at a time with the lowest first: 300 is 2 * 128 + 44, so
// 44 with the high bit set gives ac, then 02.
const Case kWheelCases[] = {
    {"InfoRequest", Build<fw::OPFortuneWheelInfo>([](auto& m) { m.set_version(5); }), "08 05"},
    {"DrawRequest", Build<fw::OPDraw>([](auto& m) { m.set_version(0); }), "08 00"},
    {"ResetRequest", Build<fw::OPReset>([](auto& m) { m.set_version(3); }), "08 03"},
    {"CollectRequest", Build<fw::OPGetRewards>([](auto& m) { m.set_version(3); }), "08 03"},
    {"ClaimRequest", Build<fw::OPGetGift>([](auto& m) { m.set_id(300); }), "08 ac 02"},
    {"DrawAnswer", Build<fw::OPDrawRet>([](auto& m) {
       // Repeated numbers are not packed, so each one carries its own tag: 08 02 08 07.
       m.add_drawresults(2);
       m.add_drawresults(7);
       m.mutable_wheelinfo()->set_currentstar(3);
       auto* r = m.mutable_emptystarrewards();
       r->set_itemid(1);
       r->set_itemtype(4);
       r->set_count(500);
     }),
     "08 02 08 07 12 02 70 03 1a 07 08 01 10 04 18 f4 03"},
    {"StateAnswer", Build<fw::OPFortuneWheelInfoRet>([](auto& m) {
       m.set_version(2);
       m.add_wheelstatus(1);
       // The 0 is written too, as 28 00; dropping it would lose an entry of the list.
       m.add_wheelstatus(0);
       auto* shop = m.add_shopitems();
       shop->set_id(4);
       shop->set_needpoint(100);
       shop->set_status(1);
       // Tag 85 01 is 133, field 16 with wire type 5; 0.5 is 3f000000, sent lowest byte first.
       m.set_nextrate(0.5f);
       m.set_drawstatus(1);
       auto* t = m.mutable_nostartools();
       t->set_itemid(7);
       t->set_itemtype(40);
       t->set_count(1);
     }),
     "08 02 28 01 28 00 3a 06 08 04 10 64 18 01 85 01 00 00 00 3f 90 01 01 9a 01 06 08 07 10 28 18 01"},
    {"Tier", Build<fw::FWRewardItem>([](auto& m) {
       m.set_star(8);
       auto* r = m.add_rewards();
       r->set_itemid(9);
       r->set_itemtype(31);
       r->set_count(1);
     }),
     "08 08 12 06 08 09 10 1f 18 01"},
};
WIRE_CASE_SUITE(FortuneWheelWire, kWheelCases);

TEST(FortuneWheelMessages, RequestsNeedTheirOnlyField) {
  // Protobuf logs an error when a required field is missing, which the failing parses below
  // provoke on purpose.
  const google::protobuf::LogSilencer quiet;
  EXPECT_FALSE(fw::OPDraw().ParseFromString(Hex("")));
  // 10 01 sets field 2, so the required id in field 1 is still missing.
  EXPECT_FALSE(fw::OPGetGift().ParseFromString(Hex("10 01")));
  EXPECT_TRUE(fw::OPFortuneWheelInfoRet().ParseFromString(Hex("")));
}

}  // namespace

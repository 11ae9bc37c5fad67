// The Noxpod advancement messages against bytes worked out by hand.
#include "wire_case.h"

#include "NoxpodAdvance_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// Sets all four fields even when a value is 0. A field set to 0 is still written, which is why the
// expected bytes below hold pairs such as 10 00.
void SetProp(NoxpodAdvance_pb::AddvanceProperty& p, int attack, int defence, int health, int rp) {
  p.set_attack(attack);
  p.set_defence(defence);
  p.set_health(health);
  p.set_rp(rp);
}

// Each key byte is the field number times eight plus the wire type: 08 is field 1 as a varint, 12
// is field 2 with a length. 201 is 128 + 73, so it goes out as c9 (73 with the continuation bit)
// and then 01.
const Case kAdvanceCases[] = {
    {"InfoRequest", Build<NoxpodAdvance_pb::OPNoxpodAdvanceInfo>([](auto& m) { m.set_fruitid(201); }), "08 c9 01"},
    {"AdvanceWithoutConsume", Build<NoxpodAdvance_pb::OPDoNoxpodAdvance>([](auto& m) { m.set_fruitid(201); }),
     "08 c9 01"},
    {"AdvanceConsuming",
     Build<NoxpodAdvance_pb::OPDoNoxpodAdvance>([](auto& m) {
       m.set_fruitid(201);
       m.set_consumefruitid(205);
     }),
     "08 c9 01 10 cd 01"},
    {"Bonuses", Build<NoxpodAdvance_pb::AddvanceProperty>([](auto& m) { SetProp(m, 10, 5, 7, 1); }),
     "08 0a 10 05 18 07 20 01"},
    {"State",
     Build<NoxpodAdvance_pb::AdvanceNoxpodInfo>([](auto& m) {
       m.set_advancelevel(2);
       SetProp(*m.mutable_currentprop(), 1, 0, 0, 0);
       SetProp(*m.mutable_nextprop(), 2, 0, 0, 0);
       // Field 4, five characters long: 22 05 and then the text.
       m.set_needtools("1:2:3");
       auto* fate = m.add_advancefate();
       fate->set_fateid(3);
       fate->set_status(1);
     }),
     "08 02  12 08 08 01 10 00 18 00 20 00  1a 08 08 02 10 00 18 00 20 00  22 05 31 3a 32 3a 33  2a 04 08 03 10 01"},
    {"RefusedAnswer", Build<NoxpodAdvance_pb::OPDoNoxpodAdvanceRet>([](auto& m) { m.set_issucceed(false); }), "08 00"},
    {"AnswerWithState",
     Build<NoxpodAdvance_pb::OPDoNoxpodAdvanceRet>([](auto& m) {
       m.set_issucceed(true);
       auto* s = m.mutable_fruitinfo();
       s->set_advancelevel(1);
       SetProp(*s->mutable_currentprop(), 0, 0, 0, 0);
       SetProp(*s->mutable_nextprop(), 0, 0, 0, 0);
       // Setting an empty string still marks the field as present and writes 22 00. Those two
       // bytes count towards the length of the state: 2 + 10 + 10 + 2 = 24, or 18 in hex.
       s->set_needtools("");
     }),
     "08 01  12 18 08 01 12 08 08 00 10 00 18 00 20 00 1a 08 08 00 10 00 18 00 20 00 22 00"},
};

WIRE_CASE_SUITE(NoxpodAdvanceWire, kAdvanceCases);

// The state is optional in the answer: a lone success flag parses, and presence is what tells a
// missing state from one full of zeros.
TEST(NoxpodAdvanceMessages, SuccessWithoutStateLeavesItAbsent) {
  NoxpodAdvance_pb::OPDoNoxpodAdvanceRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("08 01")));
  EXPECT_TRUE(m.issucceed());
  EXPECT_FALSE(m.has_fruitinfo());
}

// These are the bytes of AdvanceWithoutConsume read back.
TEST(NoxpodAdvanceMessages, ConsumeFruitIsAbsentUnlessSet) {
  NoxpodAdvance_pb::OPDoNoxpodAdvance m;
  ASSERT_TRUE(m.ParseFromString(Hex("08 c9 01")));
  EXPECT_FALSE(m.has_consumefruitid());
}

}  // namespace

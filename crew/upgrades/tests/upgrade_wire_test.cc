// The evolution, super-evolution and rebirth messages against bytes worked
// out by hand.
#include "wire_case.h"

#include "CrewEvolution_pb.pb.h"
#include "CrewRebirth_pb.pb.h"
#include "CrewSuperEvolution_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace ev = CrewEvolution_pb;
namespace se = CrewSuperEvolution_pb;
namespace rb = CrewRebirth_pb;

// One crew record {id 12, itemid 1002, rebirthCount 2}, one tool record
// {id 9, itemid 1101008, count 3} and one skill record {id 5, itemid 7,
// level 2, quantity 1.5, consume 0, isborn 1}.
template <class Ret>
void fillAnswer(Ret& m) {
  // The three answer messages share no base class, so a template fills whichever has these
  // setters. The ids are large enough to need more than one varint byte: 1002 takes two and
  // 1101008 three.
  m.set_result(1);
  auto* d = m.add_currentdisciplelist();
  d->set_id(12);
  d->set_itemid(1002);
  d->set_rebirthcount(2);
  auto* t = m.add_currenttoollist();
  t->set_id(9);
  t->set_itemid(1101008);
  t->set_count(3);
}
// Apart from fillAnswer because the rebirth answer is checked with crew and tool records alone.
template <class Ret>
void fillSkill(Ret& m) {
  auto* s = m.add_currentskilllist();
  s->set_id(5);
  s->set_itemid(7);
  s->set_level(2);
  s->set_quantity(1.5f);
  s->set_consume(0);
  s->set_isborn(1);
}
// Tag 12 is field 2 with a length, here 7 bytes. A varint holds seven bits a byte, lowest first,
// so ea 07 is 106 + 7 * 128 = 1002. Tag 68 is field 13, the rebirth count.
constexpr const char* kDisciple = "12 07 08 0c 10 ea 07 68 02";
// Field 3, 8 bytes long: d0 99 43 is 80 + 25 * 128 + 67 * 16384 = 1101008.
constexpr const char* kTool = "1a 08 08 09 10 d0 99 43 18 03";
// Field 4, 15 bytes long. Inside it, tag 25 marks a fixed 32-bit value: 1.5f is 3fc00000, written
// low byte first. consume was set to 0 and is still written, as 28 00.
constexpr const char* kSkill = "22 0f 08 05 10 07 18 02 25 00 00 c0 3f 28 00 30 01";

// A space follows each part, the last one too, so the bytes of neighbouring parts stay apart.
std::string join(std::initializer_list<const char*> parts) {
  std::string out;
  for (const char* p : parts) out += std::string(p) + " ";
  return out;
}

// 300 is written ac 02, 44 + 2 * 128. A negative int32 is sign-extended to 64 bits first, so -9
// takes ten varint bytes.
const Case kEvolutionCases[] = {
    {"HelpRequest", Build<ev::OPCrewEvolutionHelpInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"HelpAnswer", Build<ev::OPCrewEvolutionHelpInfoRet>([](auto& m) { m.set_helpinfo("a_b"); }), "0a 03 61 5f 62"},
    {"RequestCarriesServerId", Build<ev::OPCrewEvolution>([](auto& m) { m.set_itemid(300); }), "08 ac 02"},
    {"SuccessWithRecords",
     Build<ev::OPCrewEvolutionRet>([](auto& m) {
       fillAnswer(m);
       fillSkill(m);
     }),
     join({"08 01", kDisciple, kTool, kSkill})},
    {"NegativeResult", Build<ev::OPCrewEvolutionRet>([](auto& m) { m.set_result(-9); }),
     "08 f7 ff ff ff ff ff ff ff ff 01"},
};
WIRE_CASE_SUITE(EvolutionWire, kEvolutionCases);

const Case kSuperEvolutionCases[] = {
    {"HelpRequest", Build<se::OPCrewSuperEvolutionHelpInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"HelpAnswer", Build<se::OPCrewSuperEvolutionHelpInfoRet>([](auto& m) { m.set_helpinfo(""); }), "0a 00"},
    {"RequestCarriesServerId", Build<se::OPCrewSuperEvolution>([](auto& m) { m.set_itemid(12); }), "08 0c"},
    {"SuccessWithRecords",
     Build<se::OPCrewSuperEvolutionRet>([](auto& m) {
       fillAnswer(m);
       fillSkill(m);
     }),
     join({"08 01", kDisciple, kTool, kSkill})},
};
WIRE_CASE_SUITE(SuperEvolutionWire, kSuperEvolutionCases);

// 69 is hex 45 and fits one byte. ZeroResult expects 08 00: a result set to 0 is written, not left
// out.
const Case kRebirthCases[] = {
    {"HelpRequest",
     Build<rb::OPCrewRebirthHelpInfo>([](auto& m) {
       m.set_version(1);
       m.set_adventuresid(69);
     }),
     "08 01 10 45"},
    {"HelpAnswer", Build<rb::OPCrewRebirthHelpInfoRet>([](auto& m) { m.set_helpinfo("t_c#u_d"); }),
     "0a 07 74 5f 63 23 75 5f 64"},
    {"RequestCarriesItemId", Build<rb::OPCrewRebirth>([](auto& m) { m.set_itemid(1002); }), "08 ea 07"},
    {"SuccessWithRecords", Build<rb::OPCrewRebirthRet>([](auto& m) { fillAnswer(m); }),
     join({"08 01", kDisciple, kTool})},
    {"ZeroResult", Build<rb::OPCrewRebirthRet>([](auto& m) { m.set_result(0); }), "08 00"},
};
WIRE_CASE_SUITE(RebirthWire, kRebirthCases);

TEST(UpgradeMessages, TheTwoEvolutionFlowsParseEachOthersBytes) {
  se::OPCrewSuperEvolutionRet super;
  fillAnswer(super);
  fillSkill(super);
  ev::OPCrewEvolutionRet asEvolution;
  // Protobuf also accepts fields it doesn't know, so a successful parse proves little; the getters
  // below show that the field numbers agree.
  ASSERT_TRUE(asEvolution.ParseFromString(super.SerializeAsString()));
  EXPECT_EQ(asEvolution.result(), 1);
  ASSERT_EQ(asEvolution.currentdisciplelist_size(), 1);
  EXPECT_EQ(asEvolution.currentdisciplelist(0).itemid(), 1002);
  EXPECT_EQ(asEvolution.currentskilllist(0).quantity(), 1.5f);
  se::OPCrewSuperEvolutionRet back;
  ASSERT_TRUE(back.ParseFromString(asEvolution.SerializeAsString()));
  EXPECT_EQ(back.SerializeAsString(), super.SerializeAsString());
}

TEST(UpgradeMessages, AnEmptyRebirthHelpTextStillParses) {
  rb::OPCrewRebirthHelpInfoRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("0a 00")));
  EXPECT_EQ(m.helpinfo(), "");
  // Only the result is on the wire; the missing repeated field reads as an empty list, not as a
  // parse failure.
  rb::OPCrewRebirthRet ok;
  ASSERT_TRUE(ok.ParseFromString(Hex("08 01")));
  EXPECT_EQ(ok.currentdisciplelist_size(), 0);
}

}  // namespace

// The soul imprint, innate-skill and skill evolution messages against bytes
// worked out by hand.
#include "wire_case.h"

#include "DiscipleSoulImprint_pb.pb.h"
#include "InbornSkillReplace_pb.pb.h"
#include "SkillEvolution_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace si = DiscipleSoulImprint_pb;
namespace ib = InbornSkillReplace_pb;
namespace se = SkillEvolution_pb;

const Case kGrowthCases[] = {
    {"ImprintInfo", Build<si::OPDiscipleSoulImprintInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"ImprintInfoAnswerTimesAsText",
     Build<si::OPDiscipleSoulImprintInfoRet>([](auto& m) {
       m.set_status(1);
       // The times travel as decimal text, not as numbers: "3700" is length 04 and the characters
       // 33 37 30 30.
       m.set_lefttime("3700");
       m.set_leftshowendtime("60");
     }),
     "08 01  1a 04 33 37 30 30  22 02 36 30"},
    {"Imprint",
     Build<si::OPImprintDiscipleSoul>([](auto& m) {
       m.set_discipleid(300);
       m.set_imprintcount(7);
     }),
     "08 ac 02 10 07"},
    {"ImprintAnswerWithTool",
     Build<si::OPImprintDiscipleSoulRet>([](auto& m) {
       m.set_status(1);
       auto* t = m.add_toolinfo();
       t->set_id(70);
       // 4006001 needs four varint bytes: 113 + 64 * 128 + 116 * 128^2 + 1 * 128^3, written as f1
       // c0 f4 01.
       t->set_itemid(4006001);
       t->set_count(4);
     }),
     "08 01  12 09 08 46 10 f1 c0 f4 01 18 04"},
    {"ReplaceInfo",
     Build<ib::OPInbornSkillReplaceInfo>([](auto& m) {
       m.set_adventureid(51);
       m.set_version(0);
     }),
     "08 33 10 00"},
    {"ReplaceCount",
     Build<ib::OPInbornSkillReplaceCount>([](auto& m) {
       m.set_discipleid(11);
       m.set_newskillid(31);
     }),
     "08 0b 10 1f"},
    // 0.5 as a float: 00 00 00 3f.
    {"CountAnswerChanceAsFloat",
     Build<ib::OPInbornSkillReplaceCountRet>([](auto& m) {
       m.set_errorcode(0);
       // Key 15 is field 2 with the fixed 32-bit wire type, so four little-endian bytes follow and
       // no varint.
       m.set_successpercentage(0.5f);
     }),
     "08 00 15 00 00 00 3f"},
    {"ReplaceFailureCarriesGold",
     Build<ib::OPInbornSkillReplaceResultRet>([](auto& m) {
       m.set_errorcode(-2);
       // Gold comes along with a failure too: 420 is 3 * 128 + 36, hence a4 03.
       m.set_gold(420);
       m.set_oldskillid(33);
     }),
     "08 fe ff ff ff ff ff ff ff ff 01  10 a4 03  28 21"},
    {"EvolutionHelp", Build<se::OPGetHelpInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"Evolve", Build<se::OPDoEvolution>([](auto& m) { m.set_skillid(31); }), "08 1f"},
    {"EvolutionAnswer",
     Build<se::OPDoEvolutionRet>([](auto& m) {
       m.set_status(1);
       auto* t = m.add_toolinfo();
       t->set_id(81);
       t->set_itemid(7001);
       // A tool with none left is sent with an explicit 18 00, so a zero count can be told from a
       // missing one.
       t->set_count(0);
     }),
     "08 01  1a 07 08 51 10 d9 36 18 00"},
};

WIRE_CASE_SUITE(GrowthWire, kGrowthCases);

// These parses use the full check, which fails when a required field is missing even though the
// bytes themselves are well formed. The silencer keeps the library's expected complaints out of
// the test output.
TEST(GrowthMessages, RequiredFieldsAreChecked) {
  const google::protobuf::LogSilencer quiet;
  si::OPDiscipleSoulImprintInfoRet info;
  EXPECT_FALSE(info.ParseFromString(Hex("08 01 1a 01 31")));  // no showing time
  se::OPGetHelpInfoRet help;
  // Empty input is a well-formed message with no fields, so it is the required fields that make it
  // fail.
  EXPECT_FALSE(help.ParseFromString(""));
  ib::OPInbornSkillReplaceResultRet result;
  EXPECT_FALSE(result.ParseFromString(Hex("08 00")));  // no gold
}

}  // namespace

// The growth messages (evolution, inheritance, skill upgrade, skill
// evolution, training) against bytes worked out by hand.
#include "wire_case.h"

#include "PetEvolution_pb.pb.h"
#include "PetSkillEvolution_pb.pb.h"
#include "PetUpLevel_pb.pb.h"
#include "PetUpgradeSkill_pb.pb.h"
#include "TrainPet_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// All four values are set even when 0. A proto2 field that was set is written whatever its value,
// so a zero still takes two bytes, as in "10 00".
void fillAttrs(TrainPet_pb::PetAttrInfo* a, int blood, int attack, int defence, int will) {
  a->set_blood(blood);
  a->set_attack(attack);
  a->set_defence(defence);
  a->set_will(will);
}

// Each case pairs a built message with its expected bytes. A tag is the field number times 8 plus
// the wire type: 08 is field 1 as a varint, 12 is field 2 with a length. Varints carry seven bits
// per byte, lowest first, with the high bit set on all but the last.
const Case kGrowthCases[] = {
    // Fed pets go in slot order, unpacked (proto2).
    {"EvolveWithFeed",
     Build<PetEvolution_pb::OPPetEvolution>([](auto& m) {
       // 300 = 2 x 128 + 44, hence ac 02. Each fed pet repeats the tag 10; a packed list would
       // have one tag and a length.
       m.set_id(7);
       m.add_swallowedpetids(300);
       m.add_swallowedpetids(2);
     }),
     "08 07  10 ac 02  10 02"},
    {"EvolveAnswer",
     Build<PetEvolution_pb::OPEvolutionRet>([](auto& m) {
       m.set_servertime(100);
       // 1500 = 11 x 128 + 92, hence dc 0b.
       m.set_evolutionexp(1500);
     }),
     "08 64  10 dc 0b"},
    {"InheritRequest",
     Build<PetUpLevel_pb::OPPetUpLevel>([](auto& m) {
       m.set_version(1);
       m.set_id(5);
       m.set_toolid(1508003);
       m.set_swallowuseid(9);
     }),
     // 1508003 = 0x1702a3
     "08 01  10 05  18 a3 85 5c  20 09"},
    {"InheritAnswerPlain",
     Build<PetUpLevel_pb::OPPetUpLevelRet>([](auto& m) {
       // 4000 = 31 x 128 + 32, hence a0 1f. The slot and battle count are not set and leave no
       // bytes, so the message begins at field 4.
       m.set_petexp(4000);
       m.set_petlevel(21);
     }),
     "20 a0 1f  28 15"},
    {"InheritAnswerWithSlot",
     Build<PetUpLevel_pb::OPPetUpLevelRet>([](auto& m) {
       auto* slot = m.mutable_petbattleinfo();
       slot->set_id(1);
       slot->set_petid(5);
       // Position 0 is set on purpose and appears as 18 00; leaving it out would shorten the slot
       // from eight bytes to six.
       slot->set_position(0);
       slot->set_onbattle(true);
       m.set_curbattlecount(2);
       m.set_petexp(1);
       m.set_petlevel(2);
     }),
     "0a 08 08 01 10 05 18 00 20 01  10 02  20 01  28 02"},
    {"UpgradeSkillRequest",
     Build<PetUpgradeSkill_pb::OPPetUpgradeSkill>([](auto& m) {
       m.set_id(11);
       m.add_kid(12);
       m.add_kid(13);
     }),
     "08 0b  10 0c  10 0d"},
    // Silver is 64-bit: five billion needs five bytes.
    {"UpgradeSkillAnswer",
     Build<PetUpgradeSkill_pb::OPPetUpgradeSkillRet>([](auto& m) {
       m.set_servertime(1);
       // The skill takes ten bytes, the 0a after its tag 12: two for the id, four for the item and
       // two each for level and consume.
       auto* s = m.mutable_skill();
       s->set_id(11);
       s->set_itemid(500001);
       s->set_level(3);
       s->set_consume(40);
       m.set_silvercoins(5000000000LL);
     }),
     // 500001 = 0x7a121
     "08 01  12 0a 08 0b 10 a1 c2 1e 18 03 20 28  18 80 e4 97 d0 12"},
    {"SkillEvolveRequest", Build<PetSkillEvolution_pb::OPPetSkillEvolution>([](auto& m) { m.set_petskillid(44); }),
     "08 2c"},
    {"SkillEvolveAnswer",
     Build<PetSkillEvolution_pb::OPPetSkillEvolutionRet>([](auto& m) {
       m.set_state(1);
       auto* s = m.mutable_petskill();
       s->set_id(44);
       s->set_itemid(2);
       s->set_level(1);
       // The zero is written as 20 00 and counts towards the skill's length of eight.
       s->set_consume(0);
       auto* t = m.add_toolinfo();
       t->set_id(3);
       t->set_itemid(4);
       t->set_count(5);
     }),
     "08 01  12 08 08 2c 10 02 18 01 20 00  1a 06 08 03 10 04 18 05"},
    {"SkillEvolveRefused", Build<PetSkillEvolution_pb::OPPetSkillEvolutionRet>([](auto& m) { m.set_state(4); }),
     "08 04"},
    {"HelpInfoAnswer", Build<PetSkillEvolution_pb::OPGetHelpInfoRet>([](auto& m) { m.set_helpinfo("ab"); }),
     "0a 02 61 62"},
    {"TrainBoard", Build<TrainPet_pb::OPPetMaxAttr>([](auto& m) { m.set_petid(6); }), "08 06"},
    {"TrainBoardAnswer",
     Build<TrainPet_pb::OPPetMaxAttrRet>([](auto& m) {
       fillAttrs(m.mutable_trainedattrs(), 1, 2, 3, 4);
       // 200 needs two bytes, c8 01, which makes this block nine bytes long where the one before
       // it has eight.
       fillAttrs(m.mutable_maxattrs(), 200, 0, 0, 0);
       m.set_trainedcount(3);
     }),
     "0a 08 08 01 10 02 18 03 20 04  12 09 08 c8 01 10 00 18 00 20 00  18 03"},
    {"Train",
     Build<TrainPet_pb::OPTrainPet>([](auto& m) {
       m.set_petid(6);
       m.set_type(4);
     }),
     "08 06  10 04"},
    {"TrainAnswer",
     Build<TrainPet_pb::OPTrainPetRet>([](auto& m) {
       // One repeated field holds a pair, first the attribute and then the amount, so the order of
       // the two calls matters. The reduced side works the same way.
       m.add_addpetattr(2);
       m.add_addpetattr(15);
       m.add_reducepetattr(3);
       m.add_reducepetattr(5);
       // 990 = 7 x 128 + 94, hence de 07.
       m.set_goldcoins(990);
     }),
     "08 02 08 0f  10 03 10 05  18 de 07"},
    {"Reset", Build<TrainPet_pb::OPResetPetAttr>([](auto& m) { m.set_petid(6); }), "08 06"},
    {"ResetAnswer",
     Build<TrainPet_pb::OPResetPetAttrRet>([](auto& m) {
       fillAttrs(m.mutable_petbasicattrs(), 10, 20, 30, 40);
       m.set_traintimes(2);
       m.set_resetcostcoins(100);
     }),
     "0a 08 08 0a 10 14 18 1e 20 28  10 02  18 64"},
    {"Settle",
     Build<TrainPet_pb::OPDealTrainStatus>([](auto& m) {
       // Same layout as the Train request, pet in field 1 and type in field 2, so the bytes alone
       // do not tell the two apart.
       m.set_petid(6);
       m.set_type(3);
     }),
     "08 06  10 03"},
    {"SettleAnswer",
     Build<TrainPet_pb::OPDealTrainStatusRet>([](auto& m) {
       m.set_goldcoins(5);
       fillAttrs(m.mutable_petattribute(), 1, 1, 1, 1);
     }),
     "08 05  12 08 08 01 10 01 18 01 20 01"},
};

WIRE_CASE_SUITE(PetGrowthWire, kGrowthCases);

TEST(PetGrowthMessages, RequiredFieldsAndDefaults) {
  // Protobuf logs an error for each parse that lacks a required field; this mutes those lines
  // until the test ends, so it has to stand before the first parse.
  const google::protobuf::LogSilencer quiet;
  PetEvolution_pb::OPEvolutionRet evo;
  // These bytes are well formed; ParseFromString still returns false when a required field is
  // missing.
  EXPECT_FALSE(evo.ParseFromString(Hex("08 01")));  // no evolution exp
  PetUpLevel_pb::OPPetUpLevelRet up;
  EXPECT_FALSE(up.ParseFromString(Hex("20 01")));  // no level
  PetUpgradeSkill_pb::OPPetUpgradeSkillRet skill;
  EXPECT_FALSE(skill.ParseFromString(Hex("08 01 18 05")));  // no skill
  PetSkillEvolution_pb::OPPetSkillEvolutionRet se;
  // Empty input is a valid encoding of a message with no fields set, so only the required state
  // makes it fail. The training answer below accepts the same input.
  EXPECT_FALSE(se.ParseFromString(""));  // no state
  TrainPet_pb::OPPetMaxAttrRet board;
  // The check reaches into nested messages: the block is there but holds only its first value.
  EXPECT_FALSE(board.ParseFromString(Hex("0a 02 08 01")));  // attributes lack three values
  // The inheritance request's version defaults to 1; every training field is optional.
  EXPECT_EQ(PetUpLevel_pb::OPPetUpLevel().version(), 1);
  TrainPet_pb::OPTrainPetRet train;
  EXPECT_TRUE(train.ParseFromString(""));
}

}  // namespace

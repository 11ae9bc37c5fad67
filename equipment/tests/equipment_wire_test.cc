// The smelt and equipment factory messages against bytes worked out by hand.
#include "wire_case.h"

#include "EquipFactory_pb.pb.h"
#include "EquipSmelt_pb.pb.h"
#include "OP_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// Each row holds a name, a filled message and the hex text expected for it. A field starts with a
// tag equal to field number * 8 + wire type, so 08 and 10 are fields 1 and 2 as varints, and 12 is
// field 2 with a length in front. Renumbering or retyping a field in the schema therefore shows up
// here as different bytes.
const Case kSmeltCases[] = {
    {"SmeltWithoutTimes", Build<EquipSmelt_pb::OPDoSmelt>([](auto& m) {
       // smelttimes stays unset, and an unset field leaves no bytes, so this row has no 18 tag
       // while QuickSmelt does.
       m.set_equipid(5);
       m.set_type(2);
     }),
     "08 05 10 02"},
    {"SmeltWithoutEquipment", Build<EquipSmelt_pb::OPDoSmelt>([](auto& m) {
       // A zero that was set explicitly is still written, as 08 00. These fields track presence,
       // so setting 0 and leaving the field unset give different messages.
       m.set_equipid(0);
       m.set_type(3);
     }),
     "08 00 10 03"},
    {"QuickSmelt", Build<EquipSmelt_pb::OPDoSmelt>([](auto& m) {
       m.set_equipid(5);
       m.set_type(1);
       m.set_smelttimes(10);
     }),
     "08 05 10 01 18 0a"},
    {"BaseInfoWithoutEquipment", Build<EquipSmelt_pb::OpGetBaseInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"BaseInfoOfEquipment", Build<EquipSmelt_pb::OpGetBaseInfo>([](auto& m) {
       m.set_version(1);
       m.set_equipid(7);
     }),
     "08 01 10 07"},
    {"BaseInfoAnswer",
     Build<EquipSmelt_pb::OpGetBaseInfoRet>([](auto& m) {
       m.set_status(1);
       auto* s = m.add_smeltinfo();
       s->set_type(1);
       s->set_rate(30);
       m.set_totaltimes(10);
       m.set_usedtimes(2);
       auto* n = m.add_needtoolsinfo();
       n->set_index(1);
       // Lengths nest here. The tool takes 7 bytes (08 03, 10 a1 1f, 18 05); the entry around it
       // adds 2 for index and 2 for the tool's own tag and length, which gives 0b.
       auto* t = n->mutable_toolinfo();
       t->set_id(3);
       // 4001 is 31 * 128 + 33. A varint sends the low seven bits first and sets the high bit
       // while more follow, hence a1 1f.
       t->set_itemid(4001);
       t->set_count(5);
       // Floats take four fixed bytes, low byte first: 120.5 is 0x42f10000 and goes out as 00 00
       // f1 42 after tag 35. Both floats in this row are exact in binary, so no rounding enters
       // the comparison.
       m.set_basevalue(120.5f);
       m.set_totalrate(15);
       m.set_totaladd(18.25f);
       m.set_helpinfo("A_b");
     }),
     "08 01 12 04 08 01 10 1e 18 0a 20 02 2a 0b 08 01 12 07 08 03 10 a1 1f 18 05"
     " 35 00 00 f1 42 38 0f 45 00 00 92 41 4a 03 41 5f 62"},
    {"FailedSmeltWithoutEquipment", Build<EquipSmelt_pb::OPDoSmeltRet>([](auto& m) {
       m.set_status(9);
       // equipinfo must not be touched here: even a bare mutable_equipinfo() would mark it present
       // and add an empty record, 2a 00.
       m.mutable_baseinfo()->set_status(1);
     }),
     "08 09 12 02 08 01"},
    {"QuickRunSummary",
     Build<EquipSmelt_pb::OPDoSmeltRet>([](auto& m) {
       m.set_status(10);
       m.mutable_baseinfo()->set_status(1);
       m.set_addrate(25);
       auto* t = m.add_toolinfo();
       t->set_id(3);
       t->set_itemid(7);
       t->set_count(2);
       m.mutable_equipinfo()->set_id(8);
       m.set_successtimes(4);
       m.set_quicksmelttimes(10);
       m.set_consumematerialnum(10);
     }),
     "08 0a 12 02 08 01 18 19 22 06 08 03 10 07 18 02 2a 02 08 08 30 04 38 0a 40 0a"},
};

WIRE_CASE_SUITE(SmeltWire, kSmeltCases);

const Case kFactoryCases[] = {
    {"Item", Build<EquipFactory_pb::ItemInfo>([](auto& m) {
       m.set_itemid(1);
       m.set_itemtype(2);
       m.set_itemcount(3);
     }),
     "08 01 10 02 18 03"},
    {"Lock", Build<EquipFactory_pb::OPDoEquipLock>([](auto& m) {
       m.add_equipid(1);
       m.set_action(1);
     }),
     "08 01 10 01"},
    {"LockAnswer", Build<EquipFactory_pb::OPDoEquipLockRet>([](auto& m) { m.set_status(1); }), "08 01"},
    {"DecomposeInSlotOrder", Build<EquipFactory_pb::OPEquipDoDecompose>([](auto& m) {
       // Each id gets its own 08 tag, in the order added, because the list is unpacked; a packed
       // list would be 0a 03 03 ac 02. 300 is 2 * 128 + 44, hence ac 02.
       m.add_equipid(3);
       m.add_equipid(300);
       m.set_version(1);
     }),
     "08 03 08 ac 02 10 01"},
    {"DecomposeAnswerWithoutRewards", Build<EquipFactory_pb::OPEquipDoDecomposeRet>([](auto& m) {
       m.set_status(1);
       m.add_equipid(3);
     }),
     "08 01 18 03"},
    {"DecomposeAnswerWithRewards",
     Build<EquipFactory_pb::OPEquipDoDecomposeRet>([](auto& m) {
       m.set_status(1);
       auto* r = m.mutable_rewards()->add_reward();
       r->set_itemid(4001);
       r->set_itemtype(60);
       r->set_count(2);
       // This call returns the same submessage as the one above, so gold joins the reward in a
       // single block of 0b bytes: 9 for the reward with its tag and length, 2 for gold. Tag 58 is
       // field 11.
       m.mutable_rewards()->set_gold(50);
       m.add_equipid(3);
     }),
     "08 01 12 0b 0a 07 08 a1 1f 10 3c 18 02 58 32 18 03"},
    {"QuickRefine", Build<EquipFactory_pb::OPDoEquipRefine>([](auto& m) {
       m.set_equipid(8);
       m.set_usequickupdate(true);
     }),
     "08 08 10 01"},
    {"RefineAnswer",
     Build<EquipFactory_pb::OPDoEquipRefineRet>([](auto& m) {
       m.set_status(1);
       m.set_silvercoins(5000);
       auto* c = m.add_itemcosts();
       c->set_itemid(1002);
       c->set_itemtype(10);
       c->set_itemcount(300);
     }),
     "08 01 18 88 27 22 08 08 ea 07 10 0a 18 ac 02"},
    {"EvolutionWithoutKeepingLevel", Build<EquipFactory_pb::OPDoEquipEvolution>([](auto& m) {
       m.set_equipid(8);
       // An explicit false is written as 10 00, so a receiver can tell it from a request that
       // leaves the choice out.
       m.set_savelevel(false);
     }),
     "08 08 10 00"},
    {"EvolutionAnswerWithoutRewards", Build<EquipFactory_pb::OPDoEquipEvolutionRet>([](auto& m) { m.set_status(7); }),
     "08 07"},
    {"EvolutionAnswer",
     Build<EquipFactory_pb::OPDoEquipEvolutionRet>([](auto& m) {
       m.set_status(1);
       m.set_gold(90);
       m.set_silvercoins(10);
       m.add_equipinfo()->set_id(8);
     }),
     "08 01 10 5a 18 0a 32 02 08 08"},
    {"Transform", Build<EquipFactory_pb::OPDoEquipPantsuitTransform>([](auto& m) {
       m.set_equipid(8);
       m.set_pantsuittype(2);
     }),
     "08 08 10 02"},
    {"TransformAnswer",
     Build<EquipFactory_pb::OPDoEquipPantsuitTransformRet>([](auto& m) {
       m.set_status(1);
       // Setter order does not matter. equipinfo is filled first, yet its tag 22 (field 4) comes
       // after the tools' 1a (field 3), since fields are written by number.
       auto* e = m.add_equipinfo();
       e->set_id(9);
       e->set_itemid(12);
       auto* t = m.add_toolinfo();
       t->set_id(1);
       t->set_itemid(2);
       t->set_count(0);
     }),
     "08 01 1a 06 08 01 10 02 18 00 22 04 08 09 10 0c"},
};

WIRE_CASE_SUITE(FactoryWire, kFactoryCases);

TEST(SmeltMessages, AnswerWithoutEquipmentReportsItAbsent) {
  EquipSmelt_pb::OPDoSmeltRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("08 01 12 02 08 01")));
  EXPECT_FALSE(m.has_equipinfo());
  EXPECT_EQ(m.toolinfo_size(), 0);
  EXPECT_FALSE(m.has_addrate());
}

TEST(SmeltMessages, BaseInfoListsMayBeShort) {
  EquipSmelt_pb::OpGetBaseInfoRet m;
  // Types 1 and 3 only, no tools.
  ASSERT_TRUE(m.ParseFromString(Hex("08 01 12 04 08 01 10 1e 12 04 08 03 10 07")));
  // ASSERT rather than EXPECT, because the next line reads index 1 and needs two entries. The
  // index is a position, not a type: entry 1 holds type 3.
  ASSERT_EQ(m.smeltinfo_size(), 2);
  EXPECT_EQ(m.smeltinfo(1).type(), 3);
  EXPECT_EQ(m.needtoolsinfo_size(), 0);
  EXPECT_FALSE(m.has_helpinfo());
}

// A record left out of the bytes must read as absent through has_rewards(); the getter alone would
// hand back a default instance and hide the difference.
TEST(FactoryMessages, AnswersWithoutRewardsReportThemAbsent) {
  EquipFactory_pb::OPEquipDoDecomposeRet d;
  ASSERT_TRUE(d.ParseFromString(Hex("08 02")));
  EXPECT_FALSE(d.has_rewards());
  EquipFactory_pb::OPDoEquipEvolutionRet e;
  ASSERT_TRUE(e.ParseFromString(Hex("08 01")));
  EXPECT_FALSE(e.has_rewards());
  EquipFactory_pb::OPDoEquipPantsuitTransformRet t;
  ASSERT_TRUE(t.ParseFromString(Hex("08 01")));
  EXPECT_FALSE(t.has_rewards());
  EXPECT_EQ(t.equipinfo_size(), 0);
}

TEST(EquipmentOpcodes, TheTabsNumbersAreTheRegistrysNames) {
  // Storing the enum values as int lets them be compared with plain numbers. Requests end in _C
  // and their replies in _S, and each reply is its request's number plus one, with refine at 29
  // and 30, outside the 801 to 812 run.
  const std::pair<int, int> kPairs[] = {
      {OP_pb::OPCODE_GET_EQUIP_SMELT_INFO_C, 801},       {OP_pb::OPCODE_GET_EQUIP_SMELT_INFO_RET_S, 802},
      {OP_pb::OPCODE_DO_EQUIP_SMELT_C, 803},             {OP_pb::OPCODE_DO_EQUIP_SMELT_RET_S, 804},
      {OP_pb::OPCODE_DO_EQUIP_LOCK_C, 805},              {OP_pb::OPCODE_DO_EQUIP_LOCK_RET_S, 806},
      {OP_pb::OPCODE_DO_EQUIP_DECOMPOSE_C, 807},         {OP_pb::OPCODE_DO_EQUIP_DECOMPOSE_RET_S, 808},
      {OP_pb::OPCODE_DO_EQUIP_EVOLUTION_C, 809},         {OP_pb::OPCODE_DO_EQUIP_EVOLUTION_RET_S, 810},
      {OP_pb::OPCODE_DO_EQUIP_PANTSUIT_TRANSFORM_C, 811}, {OP_pb::OPCODE_DO_EQUIP_PANTSUIT_TRANSFORM_RET_S, 812},
      {OP_pb::OPCODE_REFINE_EQUIP_C, 29},                {OP_pb::OPCODE_REFINE_EQUIPRET_S, 30},
  };
  // EXPECT keeps the loop going, so one run reports every mismatched pair.
  for (auto [named, number] : kPairs) EXPECT_EQ(named, number);
}

}  // namespace

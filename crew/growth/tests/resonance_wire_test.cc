// The resonance messages against bytes worked out by hand.
#include "wire_case.h"

#include "ParasiticDoll_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

const Case kResonanceCases[] = {
    {"ReleaseDoll",
     Build<ParasiticDoll_pb::OPParasitic>([](auto& m) {
       m.set_hostid(7);
       // The zero is set on purpose: 10 00 goes out, so the release names doll 0 instead of
       // leaving the field away.
       m.set_dollid(0);
     }),
     "08 07 10 00"},
    {"BindAnswerHostAndDoll",
     Build<ParasiticDoll_pb::OPParasiticRet>([](auto& m) {
       m.set_servertime(1);
       auto* host = m.add_discipleinfo();
       // The two records point at each other: the host carries the doll's id and card, the doll
       // carries the host's id. The host id is field 16, whose key no longer fits one byte: 16 * 8
       // is 128, written as 80 01.
       host->set_id(7);
       host->set_itemid(1001);
       host->set_dollid(9);
       host->set_dollitemid(1002);
       auto* doll = m.add_discipleinfo();
       doll->set_id(9);
       doll->set_itemid(1002);
       doll->set_hostid(7);
     }),
     "08 01  12 0a 08 07 10 e9 07 70 09 78 ea 07  12 08 08 09 10 ea 07 80 01 07"},
    {"TrainTen",
     Build<ParasiticDoll_pb::OPParasiticUpgrade>([](auto& m) {
       m.set_hostid(7);
       m.set_count(10);
     }),
     "08 07 10 0a"},
    {"TrainAnswer",
     Build<ParasiticDoll_pb::OPParasiticUpgradeRet>([](auto& m) {
       // The list is unpacked, with key 08 before both entries.
       m.add_multiple(1);
       m.add_multiple(2);
       m.set_addexp(30);
       m.set_addlevel(0);
       auto* d = m.mutable_discipleinfo();
       d->set_id(7);
       d->set_itemid(1001);
       // Field 17 has the two-byte key 88 01, and the value 130 is 82 01.
       d->set_parasiticexp(130);
       auto* t = m.add_toolinfo();
       t->set_id(3);
       t->set_itemid(4);
       t->set_count(5);
     }),
     "08 01 08 02  10 1e  18 00  22 09 08 07 10 e9 07 88 01 82 01  2a 06 08 03 10 04 18 05"},
};

WIRE_CASE_SUITE(ResonanceWire, kResonanceCases);

// Field 4, the record, is missing while the multiple, experience and level are there, so the full
// parse has to fail.
TEST(ResonanceMessages, TrainAnswerNeedsTheHostRecord) {
  const google::protobuf::LogSilencer quiet;
  ParasiticDoll_pb::OPParasiticUpgradeRet m;
  EXPECT_FALSE(m.ParseFromString(Hex("08 01 10 1e 18 00")));
}

// One multiple of 4, 40 experience and one level with a short record still parse. The record's
// experience is optional, so a reader has to test for it before using it.
TEST(ResonanceMessages, TrainAnswerMayHoldFewerTrainingsAndNoTools) {
  ParasiticDoll_pb::OPParasiticUpgradeRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("08 04 10 28 18 01 22 05 08 07 10 e9 07")));
  EXPECT_EQ(m.multiple_size(), 1);
  EXPECT_EQ(m.toolinfo_size(), 0);
  EXPECT_FALSE(m.discipleinfo().has_parasiticexp());
}

}  // namespace

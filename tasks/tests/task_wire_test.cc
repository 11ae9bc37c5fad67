// The task messages against bytes worked out by hand.
#include "wire_case.h"

#include "TaskSystem_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// Sets the three fields a TaskInfo cannot be parsed without; the last test in the file shows a
// record without progress being refused.
void SetTask(TaskSystem_pb::TaskInfo& t, int id, int status, int progress) {
  t.set_taskid(id);
  t.set_taskstatus(status);
  t.set_taskprogress(progress);
}

// Each row is a name, a message built by setters and its expected bytes in hex. A tag byte is the
// field number times 8 plus the wire type: 08 is field 1 as a varint, 12 is field 2 with a length
// before its content.
const Case kTaskCases[] = {
    {"TaskInfoRequest", Build<TaskSystem_pb::OPGetTaskInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"TaskInfoAnswer",
     Build<TaskSystem_pb::OPGetTaskInfoRet>([](auto& m) {
       m.set_activity(50);
       SetTask(*m.add_everydaytaskinfos(), 101, 3, 5);
       auto* p = m.add_activitypackageinfos();
       // 2001 is 15 * 128 + 81. The low seven bits go first with the continuation bit set, giving
       // d1, and then 0f.
       p->set_taskid(2001);
       p->set_taskstatus(2);
       p->set_type(2);
       auto* g = m.add_growingtaskinfos();
       // A progress of 0 still appears as 18 00, because a field that was set is written even when
       // it holds zero. With the five-byte create time the record comes to 13 bytes, its length
       // byte 0d.
       SetTask(*g, 900, 1, 0);
       g->set_taskcreatetime(1700000000);
     }),
     "08 32  12 06 08 65 10 03 18 05  1a 07 08 d1 0f 10 02 18 02"
     "  22 0d 08 84 07 10 01 18 00 20 80 e2 cf aa 06"},
    {"TaskChangePush",
     Build<TaskSystem_pb::OPTaskChangeRet>([](auto& m) { SetTask(*m.add_taskinfos(), 1, 4, 10); }),
     "0a 06 08 01 10 04 18 0a"},
    {"DailyClaimRequest", Build<TaskSystem_pb::OPGetEverydayTaskReward>([](auto& m) { m.set_taskid(101); }),
     "08 65"},
    {"DailyClaimAnswerWithReward",
     Build<TaskSystem_pb::OPGetEverydayTaskRewardRet>([](auto& m) {
       m.set_status(1);
       auto* r = m.mutable_taskreward();
       r->set_status(1);
       r->set_goldcoins(500);
       // Above 2147483647, the largest signed 32-bit value, so a field narrowed to int32 would not
       // give these bytes: 80 bc c1 96 0b.
       r->set_silvercoins(3000000000LL);  // beyond 32 bits
       // Tools are field 8 (tag 42) and disciples field 9 (tag 4a). The whole reward is 2 + 3 + 6
       // + 8 + 6 = 25 bytes, hence the 19 after its tag 1a.
       auto* t = r->add_toolinfo();
       t->set_id(1);
       t->set_itemid(2);
       t->set_count(3);
       auto* d = r->add_disciple();
       d->set_id(4);
       d->set_itemid(5);
       m.set_activity(60);
     }),
     "08 01  1a 19 08 01 18 f4 03 20 80 bc c1 96 0b 42 06 08 01 10 02 18 03 4a 04 08 04 10 05  20 3c"},
    {"PackageClaimRequestByTier", Build<TaskSystem_pb::OPGetTaskRewardPackage>([](auto& m) { m.set_packageid(4); }),
     "08 04"},
    {"PackageClaimAnswer",
     Build<TaskSystem_pb::OPGetTaskRewardPackageRet>([](auto& m) {
       m.set_status(1);
       auto* p = m.mutable_activitypackageinfo();
       p->set_taskid(2001);
       p->set_taskstatus(3);
       p->set_type(4);
     }),
     "08 01 12 07 08 d1 0f 10 03 18 04"},
    {"GrowingClaimRequest", Build<TaskSystem_pb::OPGetGrowingTaskReward>([](auto& m) { m.set_taskid(900); }),
     "08 84 07"},
    {"GrowingClaimNotComplete", Build<TaskSystem_pb::OPGetGrowingTaskRewardRet>([](auto& m) { m.set_status(2); }),
     "08 02"},
    {"GrowingViewNotice", Build<TaskSystem_pb::OPGrowingTaskView>([](auto& m) { m.set_version(1); }), "08 01"},
    {"GrowingJumpNotice", Build<TaskSystem_pb::OPGrowingTaskJump>([](auto& m) { m.set_taskid(900); }), "08 84 07"},
    {"FacebookLikesRequest", Build<TaskSystem_pb::OPGrowingFacebookLiks>([](auto& m) { m.set_version(1); }), "08 01"},
    {"FacebookLikesAnswer", Build<TaskSystem_pb::OPGrowingFacebookLiksRet>([](auto& m) { m.set_status(1); }),
     "08 01"},
};

WIRE_CASE_SUITE(TaskWire, kTaskCases);

// The bytes stop after field 3, with no tag 20 for the create time. The record still parses, and
// the getter falls back to 0, so code that must tell a missing time from a zero one has to ask
// has_taskcreatetime().
TEST(TaskMessages, GrowingTaskWithoutCreateTimeReadsTheOldestTime) {
  TaskSystem_pb::TaskInfo t;
  ASSERT_TRUE(t.ParseFromString(Hex("08 84 07 10 02 18 00")));
  EXPECT_FALSE(t.has_taskcreatetime());
  EXPECT_EQ(t.taskcreatetime(), 0);
}

TEST(TaskMessages, ClaimAnswerWithOnlyItsStatusCarriesNoListsOrReward) {
  TaskSystem_pb::OPGetEverydayTaskRewardRet r;
  ASSERT_TRUE(r.ParseFromString(Hex("08 03")));
  EXPECT_EQ(r.status(), 3);
  EXPECT_EQ(r.everydaytaskinfos_size(), 0);
  EXPECT_EQ(r.activitypackageinfos_size(), 0);
  EXPECT_FALSE(r.has_taskreward());
  EXPECT_FALSE(r.has_activity());
}

// The status alone is enough to parse, even as 0. Totals that were not sent read as unset, which
// differs from a total of zero.
TEST(TaskMessages, RewardWithoutTotalsLeavesThemUnset) {
  TaskSystem_pb::TaskReward r;
  ASSERT_TRUE(r.ParseFromString(Hex("08 00")));
  EXPECT_FALSE(r.has_goldcoins());
  EXPECT_FALSE(r.has_silvercoins());
}

TEST(TaskMessages, TaskRecordsNeedTheirThreeFixedFields) {
  // Protobuf logs an error for each parse that lacks a required field. The silencer lives to the
  // end of the test and keeps these expected failures out of the output.
  const google::protobuf::LogSilencer quiet;
  TaskSystem_pb::TaskInfo t;
  EXPECT_FALSE(t.ParseFromString(Hex("08 01 10 02")));  // no progress
  TaskSystem_pb::ActivityPackageInfo p;
  EXPECT_FALSE(p.ParseFromString(Hex("08 01 10 02")));  // no tier
  // Empty input is a valid encoding of no fields, so the parse fails only because a required field
  // is missing.
  TaskSystem_pb::OPGetTaskInfoRet info;
  EXPECT_FALSE(info.ParseFromString(""));  // no activity
}

}  // namespace

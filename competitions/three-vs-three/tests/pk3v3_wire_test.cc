// The three-versus-three messages against bytes worked out by hand.
#include "wire_case.h"

#include "PK3v3_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// Each entry pairs a test name and a filled message with the bytes expected for it. Bytes follow
// field numbers, whatever order the setters run in. A negative enum or int32 is sign-extended to
// 64 bits and takes ten varint bytes: STATUS_VALUE_TOO_LOW is -28, its lowest seven bits are 0x64,
// and the continuation bit makes the first byte e4.
const Case kPK3v3Cases[] = {
    // Every request of the mode carries the kept version 0, which is still sent.
    {"StatusRequestWithVersionZero", Build<PK3v3_pb::OPBattleStatus>([](auto& m) { m.set_version(0); }), "08 00"},
    {"RewardListRequestWithVersionOne", Build<PK3v3_pb::OPCheckRewardInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"PositionOrder", Build<PK3v3_pb::OPUpdatePosition>([](auto& m) { m.set_newteamindex("7,12,-1"); }),
     "0a 07 37 2c 31 32 2c 2d 31"},
    {"FailedUnknown", Build<PK3v3_pb::OPDeclineRequestRet>([](auto& m) { m.set_status(PK3v3_pb::FAILED_UNKNOWN); }),
     "08 ff ff ff ff ff ff ff ff ff 01"},
    {"LastStatus",
     Build<PK3v3_pb::OPQuitTeamRet>([](auto& m) { m.set_status(PK3v3_pb::STATUS_VALUE_TOO_LOW); }),
     "08 e4 ff ff ff ff ff ff ff ff 01"},
    {"QuickJoinOffer",
     Build<PK3v3_pb::OPQuickAddTeamRet>([](auto& m) {
       m.set_status(PK3v3_pb::STATUS_SUCCESS);
       // The team's length byte is 0x14, 20 bytes: 2 for the id, 4 for the name, 2 for the rank
       // and 12 for the nested member, whose own length is 0x0a.
       auto* team = m.add_teaminfos();
       team->set_id(5);
       team->set_name("Ax");
       team->set_rank(2);
       auto* member = team->add_teammembers();
       member->set_name("Bo");
       member->set_iconid(3);
       member->set_iscaptain(true);
       member->set_playerid(12);
     }),
     "08 00 12 14 08 05 12 02 41 78 20 02 2a 0a 12 02 42 6f 20 03 30 01 40 0c"},
    {"ApplyToFoundTeam", Build<PK3v3_pb::OPAddFindedTeam>([](auto& m) { m.set_teamid(300); }), "08 ac 02"},
    {"TeamMessage",
     Build<PK3v3_pb::OPGetTeamMessageRet>([](auto& m) {
       m.set_status(PK3v3_pb::STATUS_SUCCESS);
       auto* e = m.add_teammessages();
       e->set_date("5-1");
       // Zeros that are set still go out, here as 10 00 and below as 38 00. Dropping them would
       // shorten the record from 0x0f to 0x0b.
       e->set_type(0);
       e->set_senadername("Cy");
       e->set_replystatus(0);
       e->set_id(9);
     }),
     "08 00 1a 0f 0a 03 35 2d 31 10 00 22 02 43 79 38 00 40 09"},
    {"RoundWithoutSecondBattle",
     Build<PK3v3_pb::OPBattleStatusRet>([](auto& m) {
       m.set_version(0);
       m.set_stage(PK3v3_pb::FIGHTING);
       auto* fight = m.mutable_battlefightinfo();
       fight->set_fightstage(2);
       // An empty name that was set is still written, as tag 2a with length 0.
       fight->set_opponentteamname("");
       // The list is not packed, so tag 40 comes before each value: 40 04, then 40 with the ten
       // bytes of -1.
       fight->add_vsidentifys(4);
       fight->add_vsidentifys(-1);
       fight->set_turn(1);
       m.set_stagelefttime(30);
     }),
     "08 00 10 02 32 13 08 02 2a 00 40 04 40 ff ff ff ff ff ff ff ff ff 01 68 01 38 1e"},
    {"RewardWithoutLimits",
     Build<PK3v3_pb::OPCheckRewardInfoRet>([](auto& m) {
       m.set_status(PK3v3_pb::STATUS_SUCCESS);
       m.set_teamrank(-1);
       auto* r = m.add_rewarditeminfos();
       r->set_id(1);
       // Each -1 costs eleven bytes with its tag, so two of them make 22 of the record's 0x22, 34
       // bytes.
       r->set_teamrankneeded(-1);
       r->set_countlimit(-1);
       r->set_canget(true);
       auto* item = r->add_rewards();
       item->set_itemid(8);
       item->set_itemtype(60);
       item->set_count(2);
     }),
     "08 00 10 ff ff ff ff ff ff ff ff ff 01"
     "  22 22 08 01 10 ff ff ff ff ff ff ff ff ff 01 20 ff ff ff ff ff ff ff ff ff 01 30 01 3a 06 08 08 10 3c 18 02"},
    {"ClaimAnswerWithNewList",
     Build<PK3v3_pb::OPGetRewardRet>([](auto& m) {
       m.set_status(PK3v3_pb::STATUS_SUCCESS);
       m.mutable_newrewardinfo()->set_status(PK3v3_pb::STATUS_REWARD_MAX);
     }),
     "08 00 1a 0b 08 f3 ff ff ff ff ff ff ff ff 01"},
    {"RecruitCoolDown",
     Build<PK3v3_pb::OPRecruitRet>([](auto& m) {
       m.set_status(PK3v3_pb::STATUS_SEND_TOO_MUCH);
       // 600 is 4 * 128 + 88, so the low group goes first as d8 and the 4 follows.
       m.set_lefttime(600);
     }),
     "08 e8 ff ff ff ff ff ff ff ff 01 10 d8 04"},
};

WIRE_CASE_SUITE(PK3v3Wire, kPK3v3Cases);

TEST(PK3v3Messages, EnumsAreTopLevelWithTheProtocolsSpellings) {
  const auto* file = PK3v3_pb::OPTeamInfo::descriptor()->file();
  const auto* stage = file->FindEnumTypeByName("BattleStage");
  const auto* status = file->FindEnumTypeByName("STATUS");
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(stage->value_count(), 3);
  EXPECT_EQ(status->value_count(), 29);
  // Values are walked in declaration order, so this pins both the order and the numbers: 0, -1,
  // down to -28, without gaps or aliases.
  for (int i = 0; i < status->value_count(); ++i) EXPECT_EQ(status->value(i)->number(), -i) << status->value(i)->name();
  EXPECT_NE(status->FindValueByName("FAILED_UNKNOWN"), nullptr);
  EXPECT_NE(status->FindValueByName("STATUS_MEMBER_EXISITED"), nullptr);
  EXPECT_NE(status->FindValueByName("STATUS_TEAM_NOT_EXISITED"), nullptr);
}

TEST(PK3v3Messages, AbsentTeamRecordsReportAbsence) {
  // A success without the team record: pages keep the team they had.
  PK3v3_pb::OPSearchTeamRet found;
  ASSERT_TRUE(found.ParseFromString(Hex("08 00")));
  EXPECT_FALSE(found.has_teaminfo());
  PK3v3_pb::OPBattleStatusRet status;
  // Field 2 alone, with no version. Parsing fails when a required field is missing, so success
  // here also shows that version may be left out.
  ASSERT_TRUE(status.ParseFromString(Hex("10 01")));
  EXPECT_FALSE(status.has_battleprepareinfo());
  EXPECT_FALSE(status.has_helpinfo());
  EXPECT_EQ(status.stage(), PK3v3_pb::PREPARE);
}

}  // namespace

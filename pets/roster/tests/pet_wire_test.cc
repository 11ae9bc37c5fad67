// The pet team and pet trial messages against bytes worked out by hand.
#include "wire_case.h"

#include "FightAttr_pb.pb.h"
#include "ChangePetSkill_pb.pb.h"
#include "ChangePet_pb.pb.h"
#include "PetBattleArray_pb.pb.h"
#include "PetBattleUnlock_pb.pb.h"
#include "PetOnBattle_pb.pb.h"
#include "PetTrial_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
using Record = PetBattleArray_pb::OPPetBattleArrayRet::PetBattleArrayInfo;

// The bytes fix field numbers and types as well as values. A field that is set goes out even when
// it equals its default, so a version of 1 is written as 08 01.
const Case kPetCases[] = {
    {"TeamRequest", Build<PetBattleArray_pb::OPPetBattleArray>([](auto& m) { m.set_version(1); }), "08 01"},
    {"TeamRecord",
     Build<Record>([](auto& m) {
       m.set_id(1);
       m.set_petid(10);
       m.set_position(0);
       m.set_onbattle(true);
       // Just the first and third skills are set. The bytes pass from 28 05 straight to 38 07,
       // since an unset field leaves no trace.
       m.set_skill1(5);
       m.set_skill3(7);
       // The ids are written first and the values after them, 48 01 48 02 and then 50 ac 02 50 28.
       // Only their order ties 300 to BLOOD and 40 to ATTACK, so both lists must be filled in the
       // same order.
       m.add_attrids(FightAttr_pb::BLOOD);
       m.add_attrids(FightAttr_pb::ATTACK);
       m.add_attrvalues(300);
       m.add_attrvalues(40);
       auto* f = m.add_fates();
       f->set_fateid(3);
       f->set_status(1);
     }),
     "08 01 10 0a 18 00 20 01 28 05 38 07  48 01 48 02  50 ac 02 50 28  5a 04 08 03 10 01"},
    {"PutPetRequest",
     Build<ChangePet_pb::OPChangePet>([](auto& m) {
       m.set_position(2);
       m.set_petid(10);
     }),
     "08 02 10 0a"},
    {"PutPetAnswerEmptiesPosition",
     Build<ChangePet_pb::OPChangePetRet>([](auto& m) {
       m.set_servertime(1);
       auto* r = m.add_battle();
       r->set_id(1);
       // The 0 must be set and not left out: it travels as 10 00, whereas an unset petid would
       // send nothing and could not be told from an unchanged one.
       r->set_petid(0);
     }),
     "08 01 12 04 08 01 10 00"},
    {"PutSkillRequestSlotCountsFromZero",
     Build<ChangePetSkill_pb::OPChangePetSkill>([](auto& m) {
       m.set_newskillid(33);
       m.set_battleposition(1);
       // Position 2 is the third skill. The answer in the next case carries the same skill 33 in
       // skill3.
       m.set_skillposition(2);
     }),
     "08 21 10 01 18 02"},
    {"PutSkillAnswer",
     Build<ChangePetSkill_pb::OPChangePetSkillRet>([](auto& m) {
       m.set_servertime(1);
       auto* r = m.add_battle();
       r->set_id(2);
       r->set_skill3(33);
       auto* s = m.add_skill();
       s->set_id(33);
       s->set_itemid(5);
       s->set_level(1);
       s->set_consume(0);
       // A bool goes out as a one-byte number, so true ends the skill as 28 01.
       s->set_inbattle(true);
     }),
     "08 01  12 04 08 02 38 21  1a 0a 08 21 10 05 18 01 20 00 28 01"},
    {"UnlockRequest", Build<PetBattleUnlock_pb::OPPetBattleUnlock>([](auto& m) { m.set_position(3); }), "08 03"},
    {"UnlockAnswer",
     Build<PetBattleUnlock_pb::OPPetBattleUnlockRet>([](auto& m) {
       m.set_servertime(9);
       auto* r = m.add_battle();
       r->set_id(4);
       r->set_position(3);
     }),
     "08 09 12 04 08 04 18 03"},
    {"FightingPetRequest", Build<PetOnBattle_pb::OPPetOn>([](auto& m) { m.set_battleid(2); }), "08 02"},
    {"FightingPetAnswer",
     Build<PetOnBattle_pb::OPPetOnRet>([](auto& m) {
       // The answer wraps a whole team answer, server time included, as its only field. The 08
       // after 0a is the length of that inner message, not a tag.
       auto* team = m.mutable_petbattlearray();
       team->set_servertime(1);
       auto* r = team->add_petbattle();
       r->set_id(2);
       r->set_onbattle(true);
     }),
     "0a 08 08 01 12 04 08 02 20 01"},
    {"TrialInfoRequest", Build<PetTrial_pb::OPPetTrialInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"TrialInfoAnswer",
     Build<PetTrial_pb::OPPetTrialInfoRet>([](auto& m) {
       auto* team = m.add_team();
       team->set_teamid(1);
       team->set_petid(10);
       // Lengths nest from the inside out: the cost takes 7 bytes, the panel 17 (11 in hex) and
       // the team 23 (17 in hex). A field added to the cost changes all three.
       auto* panel = team->add_panel();
       panel->set_status(PetTrial_pb::TRAINING);
       // 3600 is 16 + 28 * 128, which gives 90 1c.
       panel->set_trialtime(3600);
       panel->set_addexp(500);
       auto* cost = panel->mutable_consumemoveup();
       cost->set_itemid(1001);
       cost->set_itemtype(10);
       cost->set_count(20);
       m.set_moveupleft(3);
       m.set_moveuptotal(5);
     }),
     "0a 17 08 01 10 0a 1a 11 08 02 10 90 1c 20 f4 03 32 07 08 e9 07 10 0a 18 14  10 03  18 05"},
    {"TrialPutPetOut",
     Build<PetTrial_pb::OpPutPet>([](auto& m) {
       // Taking a pet out is the put request with pet 0, and the zero is written as 08 00.
       m.set_pedid(0);
       m.set_teamid(2);
     }),
     "08 00 10 02"},
    {"TrialStart",
     Build<PetTrial_pb::OPStartTrial>([](auto& m) {
       m.set_teamid(1);
       m.set_trialtype(PetTrial_pb::SENIOR);
     }),
     "08 01 10 03"},
    {"TrialMoveUpAnswer",
     Build<PetTrial_pb::OPMoveUpTrialRet>([](auto& m) {
       m.mutable_team()->set_teamid(4);
       // No speed-ups left is sent as 10 00, so the reader can tell it from an answer that lacks
       // the count.
       m.set_moveupleft(0);
     }),
     "0a 02 08 04 10 00"},
    {"TeamAnswerWithoutRecords", Build<PetBattleArray_pb::OPPetBattleArrayRet>([](auto& m) { m.set_servertime(5); }),
     "08 05"},
    {"TrialInfoAnswerWithoutTeams",
     Build<PetTrial_pb::OPPetTrialInfoRet>([](auto& m) {
       // Without teams there is no 0a field at all, and the bytes start with the counts.
       m.set_moveupleft(3);
       m.set_moveuptotal(5);
     }),
     "10 03 18 05"},
    {"TrialStop", Build<PetTrial_pb::OPStopTrial>([](auto& m) { m.set_teamid(2); }), "08 02"},
    {"TrialUnlockTeam", Build<PetTrial_pb::OpPetTrailUnlockTeam>([](auto& m) { m.set_teamid(3); }), "08 03"},
    {"TrialCloseOver", Build<PetTrial_pb::OpPetTrailCloseOverTeam>([](auto& m) { m.set_teamid(4); }), "08 04"},
    {"TrialTeamInfo", Build<PetTrial_pb::OpPetTrailTeamInfo>([](auto& m) { m.set_teamid(1); }), "08 01"},
    {"TrialMoveUp", Build<PetTrial_pb::OPMoveUpTrial>([](auto& m) { m.set_teamid(1); }), "08 01"},
    {"TrialPutAnswerWithoutPet",
     Build<PetTrial_pb::OpPutPetRet>([](auto& m) { m.mutable_team()->set_teamid(2); }), "0a 02 08 02"},
    {"TrialStartAnswer",
     Build<PetTrial_pb::OPStartTrialRet>([](auto& m) {
       // The team's field is called startteam here, while other trial answers call it team. On the
       // wire it is field 1 in both, with the same tag 0a.
       auto* team = m.mutable_startteam();
       team->set_teamid(1);
       team->set_petid(11);
       auto* panel = team->add_panel();
       panel->set_status(PetTrial_pb::TRAINING);
       // 14400 is the page's kTrialSeconds. It is written as 64 + 112 * 128, hence c0 70.
       panel->set_trialtime(14400);
     }),
     "0a 0b 08 01 10 0b 1a 05 08 02 10 c0 70"},
    {"TrialStopAnswer", Build<PetTrial_pb::OPStopTrialRet>([](auto& m) { m.mutable_stopteam()->set_teamid(3); }),
     "0a 02 08 03"},
    {"TrialUnlockTeamAnswer",
     Build<PetTrial_pb::OpPetTrailUnlockTeamRet>([](auto& m) {
       m.mutable_team()->set_teamid(4);
       // mutable_team returns the same team on each call, so the panel joins the team numbered
       // just above.
       auto* panel = m.mutable_team()->add_panel();
       panel->set_status(PetTrial_pb::WAITING);
       // The time is set even though it is 0, because a panel without its trial time does not
       // parse.
       panel->set_trialtime(0);
     }),
     "0a 08 08 04 1a 04 08 01 10 00"},
    {"TrialCloseOverAnswer",
     Build<PetTrial_pb::OpPetTrailCloseOverTeamRet>([](auto& m) {
       m.mutable_team()->set_teamid(1);
       auto* panel = m.mutable_team()->add_panel();
       // OVER is 3 on the wire, after WAITING as 1 and TRAINING as 2. Giving the enum other
       // numbers would break these bytes.
       panel->set_status(PetTrial_pb::OVER);
       panel->set_trialtime(0);
       panel->set_addexp(300);
     }),
     "0a 0b 08 01 1a 07 08 03 10 00 20 ac 02"},
    {"TrialTeamInfoAnswerWithStartCost",
     Build<PetTrial_pb::OpPetTrailTeamInfoRet>([](auto& m) {
       m.mutable_team()->set_teamid(2);
       auto* panel = m.mutable_team()->add_panel();
       panel->set_status(PetTrial_pb::WAITING);
       panel->set_trialtime(0);
       // The start cost has the same shape as the speed-up cost but its own field: its tag is 3a,
       // where consumemoveup uses 32.
       auto* cost = panel->mutable_consumetotal();
       cost->set_itemid(1002);
       cost->set_itemtype(10);
       cost->set_count(500);
     }),
     "0a 12 08 02 1a 0e 08 01 10 00 3a 08 08 ea 07 10 0a 18 f4 03"},
    {"TrialQuickPut", Build<PetTrial_pb::OpQuickTrialPutPet>([](auto& m) { m.set_pedid(12); }), "08 0c"},
};

WIRE_CASE_SUITE(PetWire, kPetCases);

TEST(PetMessages, TrialTeamWithoutPetAndPanelWithoutCosts) {
  PetTrial_pb::PetTrialTeam team;
  ASSERT_TRUE(team.ParseFromString(Hex("08 02 1a 04 08 01 10 00")));
  EXPECT_FALSE(team.has_petid());
  // Reading an unset petid gives 0, the same as a petid sent as 0. Only has_petid tells the two
  // apart.
  EXPECT_EQ(team.petid(), 0);
  ASSERT_EQ(team.panel_size(), 1);
  EXPECT_EQ(team.panel(0).status(), PetTrial_pb::WAITING);
  // The cost getters would return an empty default message here, so the has-checks are what show
  // that no cost was sent.
  EXPECT_FALSE(team.panel(0).has_consumemoveup());
  EXPECT_FALSE(team.panel(0).has_consumetotal());

  PetTrial_pb::OPPetTrialInfoRet none;
  ASSERT_TRUE(none.ParseFromString(""));
  EXPECT_EQ(none.team_size(), 0);
}

TEST(PetMessages, RecordsAndAnswersNeedTheirFixedFields) {
  // Each failed parse below would otherwise log its missing fields.
  const google::protobuf::LogSilencer quiet;
  PetTrial_pb::TrailPanel panel;
  EXPECT_FALSE(panel.ParseFromString(Hex("08 01")));  // no trial time
  ChangePet_pb::OPChangePetRet put;
  // The record inside is complete, so the refusal comes from the outer answer alone.
  EXPECT_FALSE(put.ParseFromString(Hex("12 02 08 01")));  // no server time
  PetBattleArray_pb::OPPetBattleArrayRet::FateInfo fate;
  EXPECT_FALSE(fate.ParseFromString(Hex("08 03")));  // no status
  // A team record itself has no required field: an empty one parses.
  Record record;
  EXPECT_TRUE(record.ParseFromString(""));
}

TEST(PetMessages, DeclaredDefaults) {
  EXPECT_EQ(PetOnBattle_pb::OPPetOn().battleid(), 1);
  EXPECT_EQ(PetBattleArray_pb::OPPetBattleArray().version(), 1);
  // A default does not stand in for a required field: status reads 0 on a new object, yet a fate
  // sent without it was refused in the test before.
  EXPECT_EQ(PetBattleArray_pb::OPPetBattleArrayRet::FateInfo().status(), 0);
}

}  // namespace

// The ultimate trial's messages and its quick battle against bytes worked out
// by hand.
#include "wire_case.h"

#include "FinalTrial_pb.pb.h"
#include "UltimateTrialQuickBattle_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace ft = FinalTrial_pb;
namespace qb = UltimateTrialQuickBattle_pb;

// Each case pairs a filled message with the bytes it must become. A key byte is the field number
// times 8 plus the wire type: 08 is field 1 as a varint, 12 is field 2 with a length. Changing a
// field number in the schema therefore breaks the case that uses it.
const Case kTrialCases[] = {
    {"Ground", Build<ft::BattleField>([](auto& m) {
       m.set_level(2);
       m.set_unlocked(1);
     }),
     "08 02 10 01"},
    {"TrialInfoRequest",
     Build<ft::OPFinalTrialInfo>([](auto& m) {
       m.set_adventureid(37);
       m.set_bneedupdate(1);
       m.set_version(1);
     }),
     "08 25 10 01 18 01"},
    {"TrialInfo",
     Build<ft::OPFinalTrialInfoRet>([](auto& m) {
       // 5400 is 42 * 128 + 24. The low seven bits go first with the continuation bit set, 24 +
       // 128 = 98 in hex, and 42 follows as 2a.
       m.set_lasttime(5400);
       m.set_contentheadtitle("A");
       m.set_contenttailtitle("B");
       m.set_help("h");
       m.set_currentlevel(3);
     }),
     "08 98 2a  12 01 41  1a 01 42  22 01 68  28 03"},
    // The level-info request carries no version.
    {"LevelInfoRequest",
     Build<ft::OPFinalTrialCareerInfo>([](auto& m) {
       m.set_adventureid(37);
       m.set_battlefieldlevel(2);
     }),
     "08 25 10 02"},
    {"LevelState",
     Build<ft::CareerInfo>([](auto& m) {
       // 10103 is 78 * 128 + 119, which gives f7 4e; 10101 in the later cases differs just in the
       // low byte and gives f5 4e.
       m.set_careerid(10103);
       m.set_bosstype(1);
       m.set_playtimes(2);
       m.set_canplay(1);
       m.set_canquickbattle(true);
     }),
     "08 f7 4e  10 01  18 02  20 01  28 01"},
    {"LevelInfo",
     Build<ft::OPFinalTrialCareerInfoRet>([](auto& m) {
       m.set_currentlevel(1);
       m.set_currentchapter(2);
       m.set_currentcareer(10103);
       auto* c = m.add_career();
       // The nested level is written as field 4 with its length, 5: three bytes for the id and two
       // for the play flag. Fields left unset add no bytes.
       c->set_careerid(10101);
       c->set_canplay(1);
       m.set_userpower(77);
     }),
     "08 01  10 02  18 f7 4e  22 05 08 f5 4e 20 01  28 4d"},
    {"FightRequest",
     Build<ft::OPFinalTrialBattle>([](auto& m) {
       m.set_adventureid(37);
       m.set_careerid(10101);
       m.set_version(1);
     }),
     "08 25 10 f5 4e 18 01"},
    {"NoMoreTimes",
     Build<ft::OPFinalTrialBattleNoMoreTimeRet>([](auto& m) {
       m.set_refreshcost(50);
       m.set_count(3);
     }),
     "08 32 10 03"},
    {"FightEndNoPower", Build<ft::OPFinalTrialBattleResultInfoRet>([](auto& m) { m.set_errorcode(2); }), "10 02"},
    {"FightEndRequest",
     Build<ft::OPFinalTrialBattleResultInfo>([](auto& m) {
       m.set_adventureid(37);
       m.set_careerid(5);
     }),
     "08 25 10 05"},
    {"GetRewardAnswer",
     Build<ft::OPFinalTrialBattleResultGetRewardRet>([](auto& m) {
       m.set_hasreward(1);
       m.set_rewardid(9);
       // A field set to 0 is still written, as 18 00, because presence is tracked apart from the
       // value. "No error" on the wire thus differs from no error code at all.
       m.set_errorcode(0);
     }),
     "08 01 10 09 18 00"},
    // The reset request carries no version either.
    {"ResetRequest",
     Build<ft::OPFinalTrialBattleRefreshCareerPlayCount>([](auto& m) {
       m.set_adventureid(37);
       m.set_careerid(10101);
     }),
     "08 25 10 f5 4e"},
    {"ResetDone",
     Build<ft::OPFinalTrialBattleRefreshCareerPlayCountRet>([](auto& m) {
       // The nested message takes 7 bytes, including the 18 00 of the play count reset to 0. The
       // gold of 450 is 3 * 128 + 66 and becomes c2 03.
       auto* c = m.mutable_careerinfo();
       c->set_careerid(10101);
       c->set_playtimes(0);
       c->set_canplay(1);
       m.set_gold(450);
       m.set_errorcode(0);
     }),
     "0a 07 08 f5 4e 18 00 20 01  10 c2 03  18 00"},
    {"QuickBattleRequest",
     Build<qb::OPUltimateTrialQuickBattle>([](auto& m) {
       // Here the version is field 1 and comes before the two ids, while in the fight request
       // above it is field 3 and comes last.
       m.set_version(1);
       m.set_adventureid(37);
       m.set_careerid(10103);
     }),
     "08 01 10 25 18 f7 4e"},
    {"QuickBattleResult",
     Build<qb::OPUltimateTrialQuickBattleRet>([](auto& m) {
       m.set_usergolds(20);
       m.set_userpower(5);
       // This amount does not fit a 32-bit integer. As text it takes its 14 digits plus a key byte
       // and the length byte 0e.
       m.set_usercoins("12345678901234");
       m.set_vitality(3);
       m.set_exp(700);
       auto* slot = m.add_battlearrayinfo();
       slot->set_discipleid(7);
       slot->set_position(2);
       // The result spans 24 bytes, hex 18: two each for coins and experience, 9 for the item with
       // its key and length, and 11 for the disciple with its own. The item id 7001 is 54 * 128 +
       // 89, hence d9 36.
       auto* r = m.add_result();
       r->set_gotcoins(100);
       r->set_gotexps(30);
       auto* item = r->mutable_gotitem();
       item->set_itemid(7001);
       item->set_itemtype(60);
       item->set_counts(2);
       auto* d = r->add_discipleresult();
       d->set_itemid(501);
       d->set_gainexp(30);
       d->set_level(20);
       d->set_isupgarade(true);
       m.set_status(0);
     }),
     "10 14  18 05  22 0e 31 32 33 34 35 36 37 38 39 30 31 32 33 34  28 03  30 bc 05"
     "  42 04 10 07 38 02"
     "  4a 18 08 64 10 1e 22 07 08 d9 36 10 3c 18 02 2a 09 08 f5 03 10 1e 18 14 20 01"
     "  50 00"},
    {"QuickBattleRefused",
     Build<qb::OPUltimateTrialQuickBattleRet>([](auto& m) { m.set_status(-2); }),
     "50 fe ff ff ff ff ff ff ff ff 01"},
};

WIRE_CASE_SUITE(UltimateTrialWire, kTrialCases);

TEST(UltimateTrialMessages, OnlyTheInfoFightAndQuickBattleRequestsHaveAVersion) {
  // These getters return the declared default of a fresh message. An unset field is not written,
  // so a sender still has to set the version for its bytes to appear, as the cases above do.
  EXPECT_EQ(ft::OPFinalTrialInfo().version(), 1);
  EXPECT_EQ(ft::OPFinalTrialBattle().version(), 1);
  EXPECT_EQ(qb::OPUltimateTrialQuickBattle().version(), 1);
  // The lookup by name happens at run time, so the test still compiles if the schema gains such a
  // field, and then fails.
  EXPECT_EQ(ft::OPFinalTrialCareerInfo::descriptor()->FindFieldByName("version"), nullptr);
  EXPECT_EQ(ft::OPFinalTrialBattleRefreshCareerPlayCount::descriptor()->FindFieldByName("version"), nullptr);
}

TEST(UltimateTrialMessages, RequiredFieldsAreTheGivenOnes) {
  // Protobuf logs an error for each parse that lacks a required field; the silencer keeps the
  // expected ones out of the test output.
  const google::protobuf::LogSilencer quiet;
  ft::BattleField ground;
  // The bytes are well formed but hold only the level. Parsing returns false because a required
  // field is absent, not because the data is damaged.
  EXPECT_FALSE(ground.ParseFromString(Hex("08 02")));
  ft::OPFinalTrialInfo info;
  EXPECT_FALSE(info.ParseFromString(Hex("08 25")));
  qb::OPUltimateTrialQuickBattle quick;
  // The version and adventure id are present, and the bytes stop before field 3, the career id.
  EXPECT_FALSE(quick.ParseFromString(Hex("08 01 10 25")));
  // Every answer parses however short the server leaves it.
  ft::OPFinalTrialCareerInfoRet levels;
  EXPECT_TRUE(levels.ParseFromString(Hex("")));
  EXPECT_EQ(levels.currentchapter(), 0);
}

TEST(UltimateTrialMessages, QuickBattleSilverIsText) {
  qb::OPUltimateTrialQuickBattleRet m;
  // Field 4 holds three bytes, 39 30 30, the digits of "900". The has-checks that follow tell an
  // amount the server left out from one it sent as 0.
  ASSERT_TRUE(m.ParseFromString(Hex("22 03 39 30 30")));
  EXPECT_TRUE(m.has_usercoins());
  EXPECT_EQ(m.usercoins(), "900");
  EXPECT_FALSE(m.has_usergolds());
  EXPECT_FALSE(m.has_userpower());
}

}  // namespace

// The card-level war messages against bytes worked out by hand.
#include "wire_case.h"

#include "LimitCardLevelCsBattle_pb.pb.h"

namespace {

namespace lc = LimitCardLevelCsBattle_pb;
using wire::Build;
using wire::Case;
using wire::Hex;

// Each case is a name, the serialized message and the expected bytes. A tag byte is the field
// number times 8 plus the wire type, so 08 is field 1 as a varint and 0a is field 1 as a
// length-prefixed value.
const Case kLimitCardCases[] = {
    {"StateRequest", Build<lc::OPBasicInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"ViewRunningPlayer",
     Build<lc::OPSeeBattleArrayInfo>([](auto& m) {
       m.set_aimplayeridentify("ab");
       // A false that was set is still written, here as 10 00. The two fields this case never sets
       // leave no bytes at all.
       m.set_isseechampion(false);
     }),
     "0a 02 61 62 10 00"},
    {"ViewChampion",
     Build<lc::OPSeeBattleArrayInfo>([](auto& m) {
       m.set_aimplayeridentify("c");
       m.set_isseechampion(true);
       m.set_termid(3);
       m.set_battlecount(6);
     }),
     "0a 01 63 10 01 18 03 20 06"},
    {"SignUpSeven",
     Build<lc::OPSignUp>([](auto& m) {
       m.set_version(1);
       m.set_competitionareanum(7);
     }),
     "08 01 10 07"},
    {"ExchangeWithoutVersion",
     Build<lc::OPExchangeRewards>([](auto& m) {
       // The goods id takes field 1 here, not a version as in the sign-up request: 12 gives 08 0c.
       m.set_goodsid(12);
       m.set_exchangenum(3);
     }),
     "08 0c 10 03"},
    {"ClaimTitle", Build<lc::OPGetTitleRewards>([](auto& m) { m.set_type(4); }), "08 04"},
    {"ChallengeOpponent",
     Build<lc::OPChallengePlayer>([](auto& m) {
       m.set_challengeposition(2);
       m.set_playeridentify("p9");
     }),
     "08 02 12 02 70 39"},
    {"MatchWithoutSecondPlayer", Build<lc::OPBattlePlayerBackInfo>([](auto& m) { m.set_uniqueidentify("8*a*"); }),
     "0a 04 38 2a 61 2a"},
    {"ReplayTurn",
     Build<lc::OPSeeBattleBackProcess>([](auto& m) {
       m.set_uniqueidentify("12*a*b");
       m.set_turn(2);
     }),
     "0a 06 31 32 2a 61 2a 62 10 02"},
    {"BoughtStatusFirst",
     Build<lc::OPBuyChallengeNumRet>([](auto& m) {
       m.set_buystate(1);
       m.set_playeridentify("x");
       m.set_remainchallengenum(5);
       // 300 needs two varint bytes, low seven bits first: 300 = 2 * 128 + 44, so 44 with the
       // continuation bit gives ac, then 02.
       m.set_remaingoldnum(300);
       m.set_remainbuytimes(2);
     }),
     "08 01 12 01 78 18 05 20 ac 02 28 02"},
    {"ExchangedStatusFirst",
     Build<lc::OPExchangeRewardsRet>([](auto& m) {
       m.set_exchangestate(1);
       m.set_rewardvalue(40);
       // The nested item is written as tag 1a, length 06, then three fields of two bytes each.
       auto* r = m.add_rewarditem();
       r->set_itemid(7);
       r->set_itemtype(3);
       r->set_count(2);
     }),
     "08 01 10 28 1a 06 08 07 10 03 18 02"},
    {"StateWithVacantChampion",
     Build<lc::OPBasicInfoRet>([](auto& m) {
       m.set_playeridentify("me");
       m.set_battleid(12);
       m.set_battlestage(4);
       m.set_issignup(true);
       // The length covers the nested record as well: 2 bytes for the flag, 2 for the inner tag
       // and length, and 10 for the player make 14, the 0e after 2a.
       auto* champions = m.mutable_championinfo();
       champions->set_isfivebattlestart(true);
       auto* five = champions->mutable_playerinfofive();
       // Empty strings and zeros that were set still take a tag and a 00 byte, so a vacant player
       // is not the same on the wire as a missing one.
       five->set_playeridentify("");
       five->set_playericon(0);
       five->set_playername("");
       five->set_servername("");
       five->set_battlecount(5);
       m.set_countdowntime(60);
       m.set_battlecount(6);
     }),
     // playerInfoFive: 0a 00 10 00 1a 00 22 00 28 05 (10 bytes)
     "0a 02 6d 65 10 0c 18 04 20 01 2a 0e 08 01 22 0a 0a 00 10 00 1a 00 22 00 28 05 38 3c 48 06"},
    {"SignedUpWithRace",
     Build<lc::OPSignUpRet>([](auto& m) {
       m.set_signupstate(1);
       m.set_stage(4);
       auto* race = m.mutable_pointraceinfo();
       // The zero state is kept as 08 00, so the entry has length 02 and not 00.
       race->add_challengeplayerinfo()->set_challengestate(0);
       race->set_remainchallengenum(3);
       // 200 = 1 * 128 + 72, written as c8 01. This third byte with the tag brings the race to 4 +
       // 2 + 3 = 9 bytes.
       race->set_rewardvalue(200);
     }),
     "10 01 18 04 2a 09 1a 02 08 00 20 03 30 c8 01"},
    {"ChampionshipEntered",
     Build<lc::OPEnterChampionShipInfoRet>([](auto& m) {
       m.set_enterstate(1);
       m.set_stage(8);
       auto* info = m.mutable_championshipinfo();
       info->set_countdowntime(100);
       info->set_mybattlecount(5);
       // Lengths build from the inside out: the fight is 3 bytes, the area 2 + 2 + 3 = 7, and the
       // whole info 2 + 2 + 9 + 2 = 15, the 0f after 22.
       auto* area = info->add_areaplayerfightinfo();
       area->set_battlecount(5);
       area->add_playerfightinfo()->set_winnerplayeridentify("w");
       info->set_smallbattlestage(2);
     }),
     "10 01 18 08 22 0f 08 64 10 05 1a 07 08 05 12 03 1a 01 77 20 02"},
    {"RankRowWithHeads",
     Build<lc::OPPointsRankInfoRet>([](auto& m) {
       m.set_requeststate(1);
       auto* row = m.add_playerrankinfo();
       row->set_rank(1);
       // The row is 2 bytes of rank, 2 of tag and length and 23 of player, which makes 27 or 1b.
       auto* p = row->mutable_playerinfo();
       p->set_playeridentify("r");
       p->set_playericon(9);
       p->set_playername("N");
       p->set_servername("S");
       p->set_battlecount(7);
       p->set_playerlevel(40);
       // 5000 = 39 * 128 + 8, so the bytes are 88 27. The tag before them is 40, field 8; number 7
       // does not occur in these bytes.
       p->set_points(5000);
       p->set_firstthreeicon("1#2");
       m.set_points(5000);
       m.set_rank(0);
     }),
     // playerInfo: 23 bytes
     "10 01 1a 1b 08 01 12 17 0a 01 72 10 09 1a 01 4e 22 01 53 28 07 30 28 40 88 27 4a 03 31 23 32 28 88 27 30 00"},
    {"HelpTimes",
     Build<lc::OPGetHelpInfoRet>([](auto& m) {
       // Only fields 2 and 9 are set, and the fields between them leave no gap in the bytes.
       m.set_signupstarttime("a");
       m.set_cslclreviewendtime("z");
     }),
     "12 01 61 4a 01 7a"},
    {"ServerRegisters", Build<lc::OPCSRegisterGs>([](auto& m) { m.set_serveridentify("s"); }), "0a 01 73"},
    {"HeartBeat", Build<lc::OPHeartBeat>([](auto& m) { m.set_gameserveridentify("g"); }), "0a 01 67"},
    {"HeartBeatAnswered", Build<lc::OPHeartBeatRet>([](auto& m) { m.set_status(1); }), "08 01"},
};

WIRE_CASE_SUITE(LimitCardWire, kLimitCardCases);

TEST(LimitCardMessages, StateWithoutOptionalFieldsReportsAbsence) {
  lc::OPBasicInfoRet state;
  // These bytes set field 2 to 2 and field 3 to 0, the battle id and stage of
  // StateWithVacantChampion. That the parse succeeds shows that no other field is required.
  ASSERT_TRUE(state.ParseFromString(Hex("10 02 18 00")));
  EXPECT_FALSE(state.has_countdowntime());
  EXPECT_FALSE(state.has_issignup());
  EXPECT_FALSE(state.has_championinfo());
  EXPECT_FALSE(state.has_starttime());
  EXPECT_FALSE(state.has_battlecount());
}

TEST(LimitCardMessages, PlayerWithoutRequiredFieldsIsRefused) {
  // A player record with only its identify cannot be parsed into a ranking row.
  lc::OPPointsRankInfoRet answer;
  // The lengths agree (5 for the row, 3 for the player, 1 for the text), so the refusal comes from
  // absent required fields and not from broken framing.
  EXPECT_FALSE(answer.ParseFromString(Hex("1a 05 12 03 0a 01 72")));
  // Here the framing itself is broken: the row announces nine bytes and only one follows.
  EXPECT_FALSE(answer.ParseFromString(Hex("1a 09 12")));
}

}  // namespace

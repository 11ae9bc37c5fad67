// The peak war messages against bytes worked out by hand.
#include "wire_case.h"

#include "CSSuperBattle_pb.pb.h"

namespace {

namespace sb = CSSuperBattle_pb;
using wire::Build;
using wire::Case;
using wire::Hex;

// Each case pairs a built message with its expected bytes. A field opens with its number times 8
// plus its wire type, so 08 is field 1 as a number and 12 is field 2 as a length followed by data.
// Renumbering a field or changing its type breaks these bytes.
const Case kPeakWarCases[] = {
    {"StateRequest", Build<sb::OPCSSBState>([](auto& m) { m.set_version(1); }), "08 01"},
    {"LineUpOfPlayer",
     Build<sb::OPCSSBArrayInfo>([](auto& m) {
       m.set_version(1);
       m.set_viewidentify("ab");
       m.set_termid(3);
     }),
     "08 01 12 02 61 62 18 03"},
    {"WorshipWithoutVersion", Build<sb::OPCSSBWorship>([](auto& m) { m.set_worshiptype(2); }), "08 02"},
    {"BetOnMatchWithoutSecondPlayer",
     Build<sb::OPCSSBBet>([](auto& m) {
       // 5e is the "^" sign; the last one is sent although no second player follows it.
       m.set_vsidentify("4^a^");
       m.set_batplayer("a");
     }),
     "0a 04 34 5e 61 5e 12 01 61"},
    {"ClaimSkyreignTier",
     Build<sb::OPCSSBGetRankReward>([](auto& m) {
       m.set_rewardtype(2);
       m.set_rewardid(8);
     }),
     "08 02 10 08"},
    {"ClaimBet", Build<sb::OPCSSBGetBetReward>([](auto& m) { m.set_battlestage(9); }), "08 09"},
    {"ReplayTurn",
     Build<sb::OPCSSBBattleView>([](auto& m) {
       m.set_vsidentify("9^a^b");
       m.set_turnid(2);
     }),
     "0a 05 39 5e 61 5e 62 10 02"},
    {"BetTakenWithSilverPast32Bits",
     Build<sb::OPCSSBBetRet>([](auto& m) {
       m.set_betsucc(true);
       // 5000000000 needs 33 bits and is written seven bits at a time, which takes the five bytes
       // 80 e4 97 d0 12.
       m.set_silvercoins(5000000000);
     }),
     "08 01 20 80 e4 97 d0 12"},
    {"StateWithSignUp",
     Build<sb::OPCSSBStateRet>([](auto& m) {
       m.set_currentterm(7);
       m.set_stage(1);
       // The sign-up part is a message inside the message: 22 0c announces its 12 bytes, and
       // within it 12 06 announces the 6 bytes of the top player.
       auto* s = m.mutable_signupstate();
       s->set_signup(true);
       s->mutable_top1player()->set_playeridentify("c");
       s->mutable_top1player()->set_playername("N");
       s->set_signupcount(12);
     }),
     "08 07 18 01 22 0c 08 01 12 06 0a 01 63 12 01 4e 18 0c"},
    {"RoundState",
     Build<sb::OPCSSBStateRet>([](auto& m) {
       m.set_stage(3);
       m.mutable_roundstate()->set_totalroundtimes(10);
       m.mutable_roundstate()->set_currentround(4);
     }),
     "18 03 2a 04 08 0a 10 04"},
    {"KnockoutMatchWithoutSecondPlayer",
     Build<sb::OPCSSBElimiBattleInfoRet>([](auto& m) {
       m.set_elimibattlestage(4);
       auto* b = m.add_elimibattles();
       b->mutable_player1()->set_playeridentify("a");
       b->mutable_player1()->set_playername("A");
       // Empty texts and zeros that were set explicitly are still written, as 0a 00 12 00 18 00.
       // The empty side is therefore present on the wire, and a reader must look at its values to
       // see that nobody is there.
       b->mutable_player2()->set_playeridentify("");
       b->mutable_player2()->set_playername("");
       b->mutable_player2()->set_playeritemid(0);
       b->set_battlestate(0);
       m.set_betcost(10000);
     }),
     "10 04 1a 12 0a 06 0a 01 61 12 01 41 12 06 0a 00 12 00 18 00 18 00 20 90 4e"},
    {"BetRows",
     Build<sb::OPCSSBBetRewardRet>([](auto& m) {
       auto* r = m.add_betrewardinfos();
       // The tags 28 and 38 are fields 5 and 7. The fields between them are unset and leave no
       // bytes.
       r->set_betstate(1);
       r->set_stage(4);
       r->set_betcount(100);
     }),
     "12 06 08 01 28 04 38 64"},
    {"RoundRankingWithBye",
     Build<sb::OPCSSBRoundBattleInfoRet>([](auto& m) {
       auto* r = m.add_roundmybattles();
       r->set_roundid(2);
       r->set_mywin(true);
       // The marker travels as ordinary identity text of seven bytes, with no flag of its own.
       r->set_playeridentify("BYEMARK");
     }),
     "22 0d 08 02 10 01 22 07 42 59 45 4d 41 52 4b"},
    {"RankRewardStanding",
     Build<sb::OPCSSBRewardInfoRet>([](auto& m) {
       m.mutable_roundmatch()->set_receivetime(true);
       m.mutable_roundmatch()->set_playerrankid(50);
       // Each of the two standings is written as soon as one of its fields is set, here with just
       // field 5 of the second.
       m.mutable_elimimatch()->set_isnormalreceivetime(true);
     }),
     "0a 04 08 01 10 32 12 02 28 01"},
    {"ChampionRecord",
     Build<sb::OPCSSBHallOfFameRet>([](auto& m) {
       m.set_currentterm(3);
       auto* w = m.add_winners();
       w->set_playeridentify("w");
       w->set_playername("W");
       // Inside the winner the term is field 5 and the server name field 8, whose tag is 8 * 8 + 2
       // = 66, or 42 in hex.
       w->set_termid(2);
       w->set_servername("s");
     }),
     "08 03 1a 0b 0a 01 77 12 01 57 28 02 42 01 73"},
    {"ServerRegisters", Build<sb::OPCSSBRegisterGS>([](auto& m) { m.set_serveridentify("g"); }), "0a 01 67"},
    {"ErrorReport",
     Build<sb::OPCSSBErrorRet>([](auto& m) {
       // 4091 is 123 + 31 * 128, which gives the bytes fb 1f.
       m.set_opcode(4091);
       m.set_errorid(5);
     }),
     "10 fb 1f 18 05"},
};

WIRE_CASE_SUITE(PeakWarWire, kPeakWarCases);

TEST(PeakWarMessages, AbsentOptionalFieldsReadAsAbsentOrFalse) {
  sb::OPCSSBRewardInfoRet info;
  // The bytes hold a round standing with only its first field, set to false. The knockout standing
  // is absent, and reading through it gives defaults, not a null.
  ASSERT_TRUE(info.ParseFromString(Hex("0a 02 08 00")));
  EXPECT_FALSE(info.roundmatch().has_receivealready());
  EXPECT_FALSE(info.roundmatch().isinmatch());
  EXPECT_FALSE(info.elimimatch().isnormalreceivetime());
  sb::OPCSSBElimiBattleInfoRet bracket;
  ASSERT_TRUE(bracket.ParseFromString(Hex("10 05")));
  // An absent cost would read as 0, so has_betcost is what tells "not sent" from "costs nothing".
  EXPECT_FALSE(bracket.has_betcost());
}

TEST(PeakWarMessages, PlayerWithoutNameIsRefused) {
  // The player record keeps its identity and name required.
  sb::OPCSSBHallOfFameRet answer;
  // The record holds the identity "w" and no name. A missing required field in one nested record
  // makes the parse of the whole answer fail.
  EXPECT_FALSE(answer.ParseFromString(Hex("1a 03 0a 01 77")));
}

}  // namespace

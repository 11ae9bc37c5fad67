// The war's messages against bytes worked out by hand from the field numbers.
#include "wire_case.h"

#include "CsBattle_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace pb = CsBattle_pb;

// Every setter call marks its field as present, so an item or level of 0 is still written to the
// wire. A null server skips the setter, and then the field takes up no bytes at all.
void fillPlayer(pb::CSPlayerInfo* p, const char* id, const char* name, int item, int level, const char* server = nullptr) {
  p->set_playeridentify(id);
  p->set_playername(name);
  p->set_playeritemid(item);
  p->set_playerlevel(level);
  if (server) p->set_servername(server);
}

// Each tag byte is the field number times 8 plus the wire type: 08 is field 1 as a varint, and 0a
// is field 1 with a length and then that many bytes. In ClosedState, 32 14 opens field 6 with 20
// bytes, the last 10 of them being the player. A changed field number or type in the messages
// breaks these bytes.
const Case kWarCases[] = {
    {"StateRequest", Build<pb::OPCSBattleState>([](auto& m) { m.set_version(1); }), "08 01"},
    {"ClosedState",
     Build<pb::OPCSBattleStateRet>([](auto& m) {
       m.set_playeridentify("p1");
       m.set_connectedcsserver(1);
       m.set_state(2);
       auto* c = m.mutable_closestate();
       c->set_battleid(3);
       c->set_signup(true);
       c->set_signupcount(5);
       c->set_latestbattleid(2);
       fillPlayer(c->mutable_wintop1player(), "a", "A", 7, 30);
     }),
     "0a 02 70 31 10 01 18 02 32 14 08 03 10 01 18 05 20 02 2a 0a 0a 01 61 12 01 41 18 07 20 1e"},
    {"OpenState",
     Build<pb::OPCSBattleStateRet>([](auto& m) {
       m.set_state(1);
       m.mutable_openstate()->set_battleid(2);
       m.mutable_openstate()->set_stage(6);
     }),
     "18 01 3a 04 08 02 10 06"},
    {"SignUp",
     Build<pb::OPCSBattleSignup>([](auto& m) {
       m.set_playeridentify("me");
       m.set_battleid(3);
     }),
     "0a 02 6d 65 10 03"},
    {"SignUpRefused",
     Build<pb::OPCSBattleSignupRet>([](auto& m) {
       // A negative int32 is sign-extended to 64 bits before it is written, so -1 takes ten bytes:
       // nine ff and a closing 01.
       m.set_signupstate(-1);
       m.set_signupcount(12);
     }),
     "18 ff ff ff ff ff ff ff ff ff 01 20 0c"},
    {"StageInfoWithBigMatchId",
     Build<pb::OPCSBattleRequestStageInfoRet>([](auto& m) {
       m.set_playeridentify("b");
       m.set_resultok(true);
       m.set_battlestage(6);
       auto* vs = m.add_winplayers();
       // This id needs more than 32 bits. Its varint is 80 e4 97 d0 12, seven bits per byte with
       // the lowest group first.
       vs->set_vsidentify(5000000000LL);
       vs->set_battleid(1);
       vs->set_battlestage(6);
       // The server name adds the four bytes 2a 02 53 31, so this player is 14 bytes long (0e) and
       // the next one 10 (0a). Tag 32 occurs twice below: inside the 43-byte match it is the
       // winner, and after it the bet, told apart only by the length 2b.
       fillPlayer(vs->mutable_player1(), "a", "A", 7, 30, "S1");
       fillPlayer(vs->mutable_player2(), "b", "B", 8, 31);
       vs->set_winnerplayer("b");
       vs->set_battlegroup(1);
       m.set_betplayer("a");
     }),
     "0a 01 62 10 01 18 06 22 2b 08 80 e4 97 d0 12 10 01 18 06 22 0e 0a 01 61 12 01 41 18 07 20 1e 2a 02 53 31"
     " 2a 0a 0a 01 62 12 01 42 18 08 20 1f 32 01 62 38 01 32 01 61"},
    {"Bet",
     Build<pb::OPCSBattleBetPlayer>([](auto& m) {
       m.set_playeridentify("me");
       m.set_betstage(6);
       m.set_betplayer("b");
     }),
     "0a 02 6d 65 10 06 1a 01 62"},
    {"BetAnswerWithSilverPast32Bits",
     Build<pb::OPCSBattleBetPlayerRet>([](auto& m) {
       m.set_betsucc(true);
       m.set_betplayer("b");
       m.set_silvercoins(12345678901LL);
     }),
     "20 01 2a 01 62 30 b5 b8 f0 fe 2d"},
    {"GamesOfAMatch",
     Build<pb::OPCSBattleRequestVsInfoRet>([](auto& m) {
       m.set_resultok(true);
       // The repeated numbers are not packed: each one carries its own tag 20, and their order is
       // kept.
       for (int w : {1, 2, 1}) m.add_winnerid(w);
     }),
     "18 01 20 01 20 02 20 01"},
    {"Playback",
     Build<pb::OPCSBattleViewBattle>([](auto& m) {
       m.set_vsidentify(9);
       m.set_turnindex(2);
     }),
     "10 09 18 02"},
    {"WorshipAnswer",
     Build<pb::OPCSBattleWorshipRet>([](auto& m) {
       m.set_worshiptype(2);
       m.set_worshipsucc(true);
       // A zero that was set is still written, as 18 00, so a reader can tell it from a field that
       // was left out.
       m.set_worshipstate(0);
       m.set_worshipsilver(100000);
     }),
     "08 02 10 01 18 00 20 a0 8d 06"},
    {"AwardOverview",
     Build<pb::OPCSBattleRequestAwardInfoRet>([](auto& m) {
       m.set_playeridentify("me");
       auto* a = m.add_awardinfo();
       a->set_ranktype(3);
       a->set_finalstage(23);
       a->set_drawed(false);
       auto* b = m.add_betawardinfo();
       b->mutable_vsplayer()->set_battleid(1);
       b->mutable_vsplayer()->set_battlestage(16);
       // Item and level are 0 here but set, which gives 18 00 20 00. The match id is not set, so
       // the match starts directly with field 2, tag 10.
       fillPlayer(b->mutable_vsplayer()->mutable_player1(), "x", "X", 0, 0);
       b->set_betplayer("x");
       b->set_awardstate(2);
     }),
     "0a 02 6d 65 12 06 08 03 10 17 18 00 1a 17 0a 10 10 01 18 10 22 0a 0a 01 78 12 01 58 18 00 20 00 12 01 78 18 02"},
    {"MyGames",
     Build<pb::OPCSBattleFetchMyBattleRet>([](auto& m) {
       m.set_playeridentify("me");
       auto* k = m.add_konckoutvs();
       k->set_vsidentify(4);
       k->set_battlestage(4);
       fillPlayer(k->mutable_player1(), "me", "M", 1, 9);
       k->set_battlegroup(2);
       m.set_totallskonckout(3);
       m.set_lsgoingstage(8);
       m.set_lsgoinggroup(1);
     }),
     "0a 02 6d 65 1a 13 08 04 18 04 22 0b 0a 02 6d 65 12 01 4d 18 01 20 09 38 02 20 03 30 08 38 01"},
    {"LineUpOfAnother",
     Build<pb::OPCSBattleArrayInfo>([](auto& m) {
       m.set_version(1);
       // Field 2 is left unset, so the bytes go from field 1 (08) straight to field 3 (1a).
       m.set_viewidentify("a");
     }),
     "08 01 1a 01 61"},
    {"WinnerOnlineNotice",
     Build<pb::OPCSWinnerOnlineNotifyGs>([](auto& m) {
       m.set_battleid(2);
       m.set_playername("N");
       m.set_servername("S");
       m.set_winnertype(1);
       m.set_itemid(1001);
     }),
     "08 02 12 01 4e 1a 01 53 20 01 28 e9 07"},
};

WIRE_CASE_SUITE(CsBattleWire, kWarCases);

TEST(CsBattleMessages, MatchWithoutSecondPlayerReadsAsEmpty) {
  pb::CSPlayerVSInfo vs;
  // The bytes hold only the match id 5 and player1. The partial parse does not insist on required
  // fields being there.
  ASSERT_TRUE(vs.ParsePartialFromString(Hex("08 05 22 0a 0a 01 61 12 01 41 18 07 20 1e")));
  EXPECT_FALSE(vs.has_player2());
  // Reading a submessage that is not present yields its default instance, so this is no null
  // access; only has_player2 tells the two apart.
  EXPECT_EQ(vs.player2().playeridentify(), "");
  EXPECT_EQ(vs.player2().playeritemid(), 0);
  EXPECT_FALSE(vs.has_winnerplayer());
}

TEST(CsBattleMessages, BetAnswerWithoutSilverSaysSo) {
  pb::OPCSBattleBetPlayerRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("20 01 2a 01 62")));
  EXPECT_TRUE(m.betsucc());
  // Presence is what separates an answer that carries no silver from one that reports 0.
  EXPECT_FALSE(m.has_silvercoins());
}

TEST(CsBattleMessages, MatchIdsAreOneOrderedTypeEverywhere) {
  // The game list sorts by the match id and sends it back in two requests.
  using FD = google::protobuf::FieldDescriptor;
  // The field is looked up by its name as text, and the lookup gives null for an unknown name, so
  // renaming vsIdentify in a message means changing it here as well.
  const auto type = [](const google::protobuf::Descriptor* d) { return d->FindFieldByName("vsIdentify")->type(); };
  EXPECT_EQ(type(pb::CSPlayerVSInfo::descriptor()), FD::TYPE_INT64);
  EXPECT_EQ(type(pb::OPCSBattleRequestVsInfo::descriptor()), FD::TYPE_INT64);
  EXPECT_EQ(type(pb::OPCSBattleViewBattle::descriptor()), FD::TYPE_INT64);
}

}  // namespace

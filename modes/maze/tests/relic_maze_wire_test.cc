// The relic maze's messages against bytes worked out by hand.
#include "wire_case.h"

#include "LiteratureSearching_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace ls = LiteratureSearching_pb;

// Each case pairs a name and a filled message with the bytes expected for it. A key byte is the
// field number times eight plus the wire type, so 08 opens a number in field 1 and 0a a
// length-prefixed value in field 1.
const Case kMazeCases[] = {
    {"MapRequest", Build<ls::OPLiterSearchMapInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"Map",
     Build<ls::OPLiterSearchMapInfoRet>([](auto& m) {
       auto* e = m.add_mazeentrys();
       e->set_id(2);
       e->set_name("A");
       e->set_lock(true);
       // Setting false still writes the field, as 28 00, because the message records that it was
       // set; those two bytes count towards the entry's length of 9.
       e->set_hasmaze(false);
       m.set_mapid(3);
     }),
     "0a 09 10 02 1a 01 41 20 01 28 00  10 03"},
    {"RelicDetails",
     Build<ls::OPLiterSearchMapEntryInfoRet>([](auto& m) {
       m.set_name("R");
       auto* o = m.mutable_openinfo();
       o->set_time("t");
       o->set_level(30);
       auto* need = o->add_needitem();
       // 7001 is 54 * 128 + 89, so it takes two bytes with the low seven bits first: 89 with the
       // continuation bit is d9, then 54 is 36.
       need->set_itemid(7001);
       need->set_itemtype(60);
       need->set_count(2);
       // This field closes the nested message: 3 bytes of time, 2 of level, 9 for the needed item
       // with its header and 2 here make the length 10 in hex, which is 16.
       o->set_canunlock(ls::OPLiterSearchMapEntryInfoRet::ALL_NOT_ENOUGH);
       m.set_consumesatisfy(true);
     }),
     "0a 01 52  12 10 0a 01 74 10 1e 1a 07 08 d9 36 10 3c 18 02 20 03  30 01"},
    {"EnterRequest",
     Build<ls::OPLiterSearchMazeEnterInfo>([](auto& m) {
       m.set_id(1);
       m.set_autofight(true);
       m.set_autoopenbox(false);
       m.set_autoactivepower(false);
     }),
     "08 01 10 01 18 00 20 00"},
    {"Square",
     Build<ls::Square>([](auto& m) {
       m.set_id(16);
       m.set_visible(true);
       m.set_type(ls::OP_MAZESQURE_TYPE_BOX);
       m.set_doortype(ls::OPMAZESQUARE_DOORTYPE_EXIT);
       m.set_iconid(7001);
     }),
     "08 10 10 01 18 02 20 02 28 d9 36"},
    {"WalkAnswer",
     Build<ls::OPLiterSearchMazeClickSquareRet>([](auto& m) {
       m.set_squaretype(ls::OP_MAZESQURE_TYPE_EMPTY);
       // Every step gets its own key byte 20, so the list is unpacked, and the bytes keep the
       // order in which the steps were added.
       m.add_path(1);
       m.add_path(2);
       m.add_path(3);
     }),
     "18 01 20 01 20 02 20 03"},
    {"ActTooLittlePower",
     Build<ls::OPLiterSearchMazeOpenBoxRet>([](auto& m) {
       auto* p = m.mutable_powerbuy();
       p->set_curtime(1);
       p->set_totaltime(5);
       p->set_diamond(20);
       p->set_count(10);
       m.set_win(3);
     }),
     "12 08 08 01 10 05 18 14 20 0a  18 03"},
    {"PowerBought",
     Build<ls::OPLiterSearchBuyActivePowerRet>([](auto& m) {
       m.mutable_ap()->set_current(12);
       m.mutable_ap()->set_total(30);
       // 480 is 3 * 128 + 96, which gives e0 03 after the key 10.
       m.set_gold(480);
     }),
     "0a 04 08 0c 10 1e  10 e0 03"},
    {"Unlocked",
     Build<ls::OPLiterFirstUnlockRet>([](auto& m) {
       auto* k = m.mutable_keyitem();
       k->set_id(9);
       k->set_itemid(7001);
       // A count of zero that was set is written as 18 00, so a reader can tell it from a count
       // that was left out.
       k->set_count(0);
     }),
     "12 07 08 09 10 d9 36 18 00"},
    {"QuitRequest",
     Build<ls::OPLiterQuitMaze>([](auto& m) {
       // One is also this field's default, yet it appears in the bytes because it was set
       // explicitly.
       m.set_version(1);
       m.set_relicid(1);
     }),
     "08 01 10 01"},
    {"ClearanceRewards",
     Build<ls::OPLiterSearchFinalRoundRewardsRet>([](auto& m) {
       // Two wrappers nest here: the reward's three fields take 6 bytes, and with its own key and
       // length they make the outer length 8.
       auto* r = m.mutable_userrewards()->add_reward();
       r->set_itemid(5);
       r->set_itemtype(10);
       r->set_count(100);
     }),
     "0a 08 0a 06 08 05 10 0a 18 64"},
    {"AutoRewards",
     Build<ls::OPLiterSearchRewardsRet>([](auto& m) {
       // The floor's length 0a is 2 bytes of maze id plus 8 for the reward with its header; the
       // same reward then stands alone under field 3.
       auto* floor = m.add_literrewards();
       floor->set_mazeid(1);
       auto* r = floor->add_reward();
       r->set_itemid(5);
       r->set_itemtype(10);
       r->set_count(100);
       *m.add_finalrewards() = *r;
     }),
     "12 0a 08 01 12 06 08 05 10 0a 18 64  1a 06 08 05 10 0a 18 64"},
    {"AutoStatus",
     Build<ls::OPLiterSearchAutoStatusRet>([](auto& m) {
       m.set_mazeid(2);
       // 600 is 4 * 128 + 88, hence d8 04. The later keys jump to 62, which is field 12 with a
       // length (12 * 8 + 2).
       m.set_lasttime(600);
       m.set_relicname("X");
       m.set_onlyrefreshdata(true);
       m.set_mazestate(1);
     }),
     "10 02  18 d8 04  62 01 58  68 01  70 01"},
    {"AutoGameOver",
     Build<ls::OPLiterSearchAutoGameOverRet>([](auto& m) {
       m.set_mazeid(3);
       m.set_reason(ls::OPLiterSearchAutoGameOverRet::FAILED);
       m.set_defeatedbosses(1);
       m.set_relicid(2);
     }),
     "08 03  20 04  38 01  40 02"},
    {"StopRequest", Build<ls::OPLiterSearchStopAuto>([](auto& m) { m.set_relicid(4); }), "08 04"},
    {"ResultCloseRequest", Build<ls::OPLiterSearchAutoResultClose>([](auto& m) { m.set_relicid(4); }), "08 04"},
};

WIRE_CASE_SUITE(RelicMazeWire, kMazeCases);

// The getters answer 1 on a fresh message, but an unset default is not serialized; a sender that
// wants the version in the bytes has to set it.
TEST(RelicMazeMessages, VersionedRequestsDefaultToOne) {
  EXPECT_EQ(ls::OPLiterSearchMapInfo().version(), 1);
  EXPECT_EQ(ls::OPLiterSearchActivityPowerBuy().version(), 1);
  EXPECT_EQ(ls::OPLiterSearchBuyActivePower().version(), 1);
  EXPECT_EQ(ls::OPLiterQuitMaze().version(), 1);
  EXPECT_EQ(ls::OPLiterSearchGotoMap().version(), 1);
  EXPECT_EQ(ls::OPLiterSearchRefreshActivitePower().version(), 1);
}

TEST(RelicMazeMessages, EnumNumbers) {
  using Over = ls::OPLiterSearchAutoGameOverRet;
  // The pairs hold plain ints, so the enum values convert and a renumbered reason shows up as a
  // mismatch.
  const std::pair<int, int> reasons[] = {{Over::SUCCESS, 0},         {Over::STOP_BYHAND, 1}, {Over::POWER_NOTENOUGH, 2},
                                         {Over::MONEY_NOTENOUGH, 3}, {Over::FAILED, 4},      {Over::CANT_BUY_MORE_POWER, 5}};
  for (const auto& [value, number] : reasons) EXPECT_EQ(value, number);
  EXPECT_EQ(ls::OPLiterSearchMapEntryInfoRet::CAN_UNLOCK, 0);
  EXPECT_EQ(ls::OPLiterSearchMapEntryInfoRet::TOOLS_NOT_ENOUGH, 2);
  EXPECT_EQ(ls::OP_MAZESQURE_TYPE_MONSTER, 3);
  EXPECT_EQ(ls::OPMAZESQUARE_DOORTYPE_ENTRY, 1);
}

TEST(RelicMazeMessages, ShortAnswersParseAndPresenceIsTested) {
  ls::OPLiterSearchMazeOpenBoxRet act;
  // Empty input parses because the message has no required field, so a reader must test presence
  // instead of relying on the parse result.
  ASSERT_TRUE(act.ParseFromString(Hex("")));
  EXPECT_FALSE(act.has_powerbuy());
  EXPECT_FALSE(act.has_win());
  ls::OPLiterSearchMapEntryInfoRet details;
  ASSERT_TRUE(details.ParseFromString(Hex("0a 01 52")));
  EXPECT_FALSE(details.has_consume());
  // An end reason this client does not know still arrives as its number.
  ls::OPLiterSearchAutoGameOverRet over;
  // 20 is the key of field 4 and 9 lies above the largest named reason, 5. A closed enum field
  // would have moved it to the unknown fields, and the getter would not return 9.
  ASSERT_TRUE(over.ParseFromString(Hex("20 09")));
  EXPECT_EQ(over.reason(), 9);
}

TEST(RelicMazeMessages, TruncatedBytesDoNotParse) {
  // Keeps protobuf's own parse error out of the test log while this object lives.
  const google::protobuf::LogSilencer quiet;
  ls::OPLiterSearchMazeClickSquareRet walk;
  // The first field announces five bytes and two follow, so the parse must fail.
  EXPECT_FALSE(walk.ParseFromString(Hex("0a 05 0a 02")));
}

}  // namespace

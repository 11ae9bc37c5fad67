// The sea train's and DeepMere's messages against bytes worked out by hand
// from the field numbers: nested reward messages, the optional chosen face,
// negative totals as ten-byte varints, and the exchange naming a row by id.
#include "wire_case.h"

#include "DeepMere_pb.pb.h"
#include "OceanTrain_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace ot = OceanTrain_pb;
namespace dm = DeepMere_pb;

// A tag byte is the field number times eight plus the wire type, so 08 is field 1 as a varint, 10
// is field 2 as a varint and 0a is field 1 with a length before its content.
const Case kTrainCases[] = {
    {"UserInfoRequest", Build<ot::OPGetUserInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"PageInfoRequest", Build<ot::OPGetPageInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"OneCircleRequest", Build<ot::OPOneCircle>([](auto& m) { m.set_version(1); }), "08 01"},
    {"RollWithDice", Build<ot::OPDoDice>([](auto& m) { m.set_usegold(false); }), "08 00"},
    {"RollWithGold", Build<ot::OPDoDice>([](auto& m) { m.set_usegold(true); }), "08 01"},
    {"RollWithFace", Build<ot::OPDoDice>([](auto& m) {
       // The false is set explicitly, so it goes out as 08 00 instead of being dropped; the chosen
       // face then follows as field 2, 10 04.
       m.set_usegold(false);
       m.set_assignnum(4);
     }),
     "08 00 10 04"},
    {"BuyTen", Build<ot::OPBuyDice>([](auto& m) { m.set_buycount(10); }), "08 0a"},
    {"UserInfo", Build<ot::OPGetUserInfoRet>([](auto& m) {
       m.set_caseid(2);
       // Varints carry seven bits a byte, lowest first, with the high bit set while more follow:
       // 300 is 2 * 128 + 44, so ac 02; 3600 is 28 * 128 + 16, so 90 1c.
       m.set_goldcoin(300);
       m.set_countdown_recover(600);
       m.set_countdown_crossweek(3600);
       m.set_dicecount(19);
     }),
     "08 02 10 ac 02 18 d8 04 20 90 1c 28 13"},
    {"PageInfo", Build<ot::OPGetPageInfoRet>([](auto& m) {
       m.mutable_userinfo()->set_dicecount(20);
       m.set_barriertype(1);
       m.set_onecirclegold(500);
     }),
     "0a 02 28 14 20 01 28 f4 03"},
    {"RollAnswer", Build<ot::OPDoDiceRet>([](auto& m) {
       m.set_number(5);
       auto* d = m.mutable_diceresult();
       d->set_rewardtype(3);
       d->mutable_rewards()->set_errorcode(1);
       d->set_barriertype(2);
       // Both calls reach the same nested message, so the page info goes out once, as 1a 04 with
       // two fields inside.
       m.mutable_pageinfo()->set_circlecount(7);
       m.mutable_pageinfo()->set_position(2);
       auto* c = m.mutable_circlereward();
       c->set_circlecount(7);
       // Lengths count from the inside out: the reward row takes 6 bytes, its wrapper 8 with tag
       // and length, and the lap reward 12 (0c) with its own count and the wrapper's header.
       auto* r = c->mutable_finishedreward()->add_reward();
       r->set_itemid(1);
       r->set_itemtype(2);
       r->set_count(3);
     }),
     "08 05 12 08 08 03 12 02 68 01 18 02 1a 04 10 07 18 02 22 0c 08 07 12 08 0a 06 08 01 10 02 18 03"},
    {"BuyAnswer", Build<ot::OPBuyDiceRet>([](auto& m) { m.mutable_userinfo()->set_dicecount(13); }), "0a 02 28 0d"},
    {"OneCircleAnswer", Build<ot::OPOneCircleRet>([](auto& m) {
       m.set_currentcircle(123);
       m.set_goldcoin(50);
       // Touching the nested message is enough to make it present, so it is sent empty as 1a 00;
       // without this call the field would be missing from the bytes.
       m.mutable_rewards();
     }),
     "08 7b 10 32 1a 00"},
};
WIRE_CASE_SUITE(OceanTrainWire, kTrainCases);

const Case kDeepMereCases[] = {
    {"InitRequest", Build<dm::OPDeepMereInit>([](auto& m) { m.set_version(0); }), "08 00"},
    {"ExploreRequest", Build<dm::OPDeepMereExplore>([](auto& m) { m.set_version(3); }), "08 03"},
    {"ExchangeById", Build<dm::OPDeepMereChange>([](auto& m) {
       m.set_id(37);
       m.set_count(2);
     }),
     "08 25 10 02"},
    {"ExploreAnswer", Build<dm::OPDeepMereExploreRet>([](auto& m) {
       m.set_status(0);
       // A negative number is widened to 64 bits before it is cut into groups of seven, which
       // takes ten bytes: -5 starts with fb and ends with 01.
       m.set_playergold(-5);
       m.set_poolid(1);
     }),
     "08 00 10 fb ff ff ff ff ff ff ff ff 01 30 01"},
    {"ShopRow", Build<dm::ShopItem>([](auto& m) {
       m.set_id(37);
       auto* r = m.mutable_rewarditem();
       r->set_itemid(1);
       r->set_itemtype(60);
       r->set_count(5);
       m.set_canget(true);
       m.set_leftcount(-1);
       m.set_needpoint(100);
     }),
     "08 25 12 06 08 01 10 3c 18 05 20 01 28 ff ff ff ff ff ff ff ff ff 01 30 64"},
    {"InitAnswer", Build<dm::OPDeepMereInitRet>([](auto& m) {
       m.set_status(-2);
       m.set_lefttime(3600);
       // Field 13 gives the tag 13 * 8 + 2 = 106, or 6a; the score 250 is 1 * 128 + 122, so fa 01,
       // and the nested length is 3.
       m.mutable_shopinfo()->set_score(250);
     }),
     "08 fe ff ff ff ff ff ff ff ff 01 18 90 1c 6a 03 08 fa 01"},
    {"Broadcast", Build<dm::OPDeepMereBroadcast>([](auto& m) {
       auto* a = m.add_playeraward();
       a->set_playername("Al");
       auto* r = a->mutable_rewarditem();
       r->set_itemid(1);
       r->set_itemtype(2);
       r->set_count(3);
     }),
     "0a 0c 0a 02 41 6c 12 06 08 01 10 02 18 03"},
};
WIRE_CASE_SUITE(DeepMereWire, kDeepMereCases);

TEST(SeaVoyageMessages, RequiredFieldsAreRequired) {
  const google::protobuf::LogSilencer quiet;
  // A tile result without its kind, a lap reward without its count, a shop row without its id.
  EXPECT_FALSE(ot::DiceResult().ParseFromString(Hex("18 01")));
  // The bytes are well formed, an empty nested reward in field 2, so the refusal comes from the
  // missing count and not from broken input.
  EXPECT_FALSE(ot::CircleReward().ParseFromString(Hex("12 00")));
  EXPECT_FALSE(dm::ShopItem().ParseFromString(Hex("30 64")));
  // Answers whose fields are all optional parse when empty.
  EXPECT_TRUE(ot::OPDoDiceRet().ParseFromString(Hex("")));
  EXPECT_TRUE(dm::OPDeepMereExploreRet().ParseFromString(Hex("")));
}

}  // namespace

// The turn table's messages against bytes worked out by hand from the field
// numbers; nested records keep their own numbering.
#include "wire_case.h"

#include "TurnPlate_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace tp = TurnPlate_pb;

// Fills the record in place with the six bytes 08 01 10 04 18 05, which the cases below then find
// nested inside their own records.
void prize(UserRewardInfo_pb::OPRewardInfoRet::RewardInfo* r) {
  r->set_itemid(1);
  r->set_itemtype(4);
  r->set_count(5);
}

const Case kTurnPlateCases[] = {
    {"InfoRequest", Build<tp::OPTurnPlateInfo>([](auto& m) {
       m.set_adventureid(117);
       m.set_bneedupdate(1);
       m.set_version(1);
     }),
     "08 75 10 01 18 01"},
    {"DrawRequest", Build<tp::OPDraw>([](auto& m) {
       m.set_adventureid(117);
       m.set_turnplatetype(2);
       m.set_drawtimes(10);
     }),
     "08 75 10 02 18 0a"},
    {"ExchangeRequest", Build<tp::OPGetShopItem>([](auto& m) {
       m.set_adventureid(117);
       m.set_id(3);
       m.set_count(2);
     }),
     "08 75 10 03 18 02"},
    {"LimitedPush", Build<tp::OPLimitReward>([](auto& m) {
       // The lengths nest: the reward takes 6 bytes, and with its key and length plus 10 09 the
       // entry comes to 10, hence 0a 0a followed by 0a 06.
       auto* l = m.add_limitreward();
       prize(l->mutable_reward());
       l->set_count(9);
       m.set_turnplatetype(1);
     }),
     "0a 0a 0a 06 08 01 10 04 18 05 10 09 10 01"},
    {"DrawRefused", Build<tp::OPDrawRet>([](auto& m) { m.set_errorcode(7); }), "58 07"},
    // Silver outgrows 32 bits: five thousand million travels whole.
    {"DrawSilverPast32Bits", Build<tp::OPDrawRet>([](auto& m) { m.set_silver(5000000000LL); }), "50 80 e4 97 d0 12"},
    {"RefreshSilverPast32Bits", Build<tp::OPTurnPlateRefreshRet>([](auto& m) {
       auto* info = m.mutable_turnplateinfo();
       // The nested state puts version in field 4 and the term in field 5, so 20 02 28 00 follows
       // 08 01. The term's zero is set and therefore written.
       info->set_shoppoint(1);
       info->set_version(2);
       info->set_termid(0);
       m.set_gold(1);
       m.set_silver(5000000000LL);
     }),
     "0a 06 08 01 20 02 28 00 10 01 18 80 e4 97 d0 12"},
    {"History", Build<tp::OPPrizeRet>([](auto& m) {
       // Worked from the inside out: the reward is 6 bytes, the item 3 + 2 + 6 = 11 (0b), and the
       // day 3 + 2 + 11 = 16 (10). The closing 10 01 is the version and lies outside the day.
       auto* day = m.add_dayprize();
       day->set_date("d");
       auto* item = day->add_dayprize();
       item->set_time("t");
       prize(item->mutable_reward());
       m.set_version(1);
     }),
     "0a 10 0a 01 64 12 0b 0a 01 74 12 06 08 01 10 04 18 05 10 01"},
};
WIRE_CASE_SUITE(TurnPlateWire, kTurnPlateCases);

TEST(TurnPlateMessages, RefreshAnswerNeedsItsThreeFields) {
  const google::protobuf::LogSilencer quiet;
  // Gold and silver are given here but the nested state, key 0a, is not, and that alone makes the
  // parse fail.
  EXPECT_FALSE(tp::OPTurnPlateRefreshRet().ParseFromString(Hex("10 05 18 06")));
  EXPECT_FALSE(tp::OPTurnPlateInfoRet().ParseFromString(Hex("08 01")));
  // Adding fields 4 and 5 to the sample above turns the failure into a success, even with the term
  // at zero, since presence counts and not the value.
  EXPECT_TRUE(tp::OPTurnPlateInfoRet().ParseFromString(Hex("08 01 20 02 28 00")));
}

}  // namespace

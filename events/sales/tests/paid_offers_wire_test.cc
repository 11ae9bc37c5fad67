// The auction, card, sale, coupon and exchange messages against bytes worked
// out by hand from the field numbers: -1 travels as a ten-byte varint, the
// fields the pages always set are written, nested records keep their own
// numbering.
#include "wire_case.h"

#include "BrenlowShop_pb.pb.h"
#include "Exchange_pb.pb.h"
#include "LimitSale_pb.pb.h"
#include "MonthlyCard_pb.pb.h"
#include "UndergroundAuction_pb.pb.h"
#include "WeekCard_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;

namespace ua = UndergroundAuction_pb;

// Each case pairs a built message with the hex of its serialized form. A tag byte is the field
// number times eight plus the wire type: 08 is field 1 as a varint, 12 is field 2 with a length in
// front.
const Case kAuctionCases[] = {
    {"RevealRequest", Build<ua::OPGetAuctionInfo>([](auto& m) {
       m.set_type(4);
       m.set_auctionid(2);
     }),
     "08 04 10 02"},
    {"EnterRequestWritesItsDefaultKind", Build<ua::OPGetAuctionInfo>([](auto& m) {
       // Writing the default back to itself marks the field as present. Without this call the type
       // would be left out and the bytes would start at 10 00.
       m.set_type(m.type());
       m.set_auctionid(0);
     }),
     "08 01 10 00"},
    {"RoomAnswer", Build<ua::OPGetAuctionInfoRet>([](auto& m) {
       m.set_activityendtime(100);
       m.set_leftrefreshtime(30);
       // A varint holds seven bits per byte, lowest first, with the high bit set while more
       // follow. 200 is 72 + 128, so it becomes c8 01, and 1001 in the lot below becomes e9 07.
       m.set_leftshowendtime(200);
       // The lot's length 0d counts its inner tags too: 2 bytes of id, 9 of reward (tag, length
       // and 7 of content) and 2 of status make 13.
       auto* lot = m.add_auctioninfos();
       lot->set_auctionid(1);
       lot->mutable_reward()->set_itemid(1001);
       lot->mutable_reward()->set_itemtype(10);
       lot->mutable_reward()->set_count(5);
       lot->set_auctionstatus(2);
       m.set_golds(500);
       m.set_refreshcostgolds(20);
     }),
     "08 64 10 1e 18 c8 01 22 0d 08 01 12 07 08 e9 07 10 0a 18 05 18 02 28 f4 03 30 14"},
    {"RecordsRequest", Build<ua::OPGeTransactionRecords>([](auto& m) { m.set_version(1); }), "08 01"},
    {"RecordsAnswer", Build<ua::OPGetTransactionRecordsRet>([](auto& m) {
       m.set_status(true);
       auto* r = m.add_recordsinfos();
       r->mutable_reward()->set_itemid(1);
       r->mutable_reward()->set_itemtype(2);
       r->mutable_reward()->set_count(3);
       r->set_auctionprice(300);
     }),
     "08 01 12 0b 0a 06 08 01 10 02 18 03 10 ac 02"},
    {"RankRequest", Build<ua::OPGetAuctionRankInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"RankAnswer", Build<ua::OPGetAuctionRankInfoRet>([](auto& m) {
       m.set_playercostgolds(50);
       // The rank row is 25 bytes (19 in hex). The bought item and the reward have the same inner
       // layout and differ only by their tags, 1a and 32, so they are given different values to
       // expose a swap.
       auto* r = m.add_rankinfos();
       r->set_rankid(1);
       r->set_playername("A");
       r->mutable_buyitem()->set_itemid(1);
       r->mutable_buyitem()->set_itemtype(2);
       r->mutable_buyitem()->set_count(3);
       r->set_costgoldcount(9);
       r->set_rewardstatus(1);
       auto* w = r->add_rewards();
       w->set_itemid(4);
       w->set_itemtype(5);
       w->set_count(6);
     }),
     "08 32 12 19 08 01 12 01 41 1a 06 08 01 10 02 18 03 20 09 28 01 32 06 08 04 10 05 18 06"},
    {"RankClaim", Build<ua::OPGetAuctionRankReward>([](auto& m) { m.set_rankid(2); }), "08 02"},
    {"RankClaimAnswer", Build<ua::OPGetAuctionRankRewardRet>([](auto& m) { m.set_status(1); }), "08 01"},
    {"BidInfoRequest", Build<ua::OPGetAuctionBidInfo>([](auto& m) { m.set_auctionid(3); }), "08 03"},
    {"BidInfoAnswer", Build<ua::OPGetAuctionBidInfoRet>([](auto& m) {
       m.set_bidstagestatus(1);
       auto* p = m.add_playerinfos();
       p->set_discipleid(11);
       p->set_playername("B");
       // The price belongs to the answer and not to the player, so its 18 07 comes after the five
       // bytes of the player record.
       m.set_auctionprice(7);
     }),
     "08 01 12 05 08 0b 12 01 42 18 07"},
    {"BidAtTheHighestPrice", Build<ua::OPStartBid>([](auto& m) {
       m.set_auctionid(2);
       // This is the highest price the auction page's text parser accepts, and it takes four
       // varint bytes; four bytes reach up to 268435455.
       m.set_auctionprice(99999999);
     }),
     "08 02 10 ff c1 d7 2f"},
    {"BidAnswer", Build<ua::OPStartBidRet>([](auto& m) {
       m.set_auctionresult(2);
       m.set_auctionprice(150);
     }),
     "08 02 10 96 01"},
};
WIRE_CASE_SUITE(AuctionWire, kAuctionCases);

namespace mc = MonthlyCard_pb;

const Case kMonthCardCases[] = {
    {"InfoRequest", Build<mc::OPMonthlyCardInfo>([](auto& m) {
       m.set_adventureid(30);
       m.set_version(1);
     }),
     "08 1e 10 01"},
    {"InfoAnswer", Build<mc::OPMonthlyCardInfoRet>([](auto& m) {
       auto* s = m.add_monthlycardstatus();
       s->set_status(1);
       s->set_id(3);
       // The surplus is a string, so "7" travels as 1a 01 37, a length and a character, and not as
       // a varint.
       s->set_surplus("7");
       s->set_cost(50);
     }),
     "0a 09 08 01 10 03 1a 01 37 20 32"},
    {"Claim", Build<mc::OPMonthlyCardGetReward>([](auto& m) {
       m.set_adventureid(30);
       m.set_id(2);
     }),
     "08 1e 10 02"},
    {"ClaimAnswer", Build<mc::OPMonthlyCardGetRewardRet>([](auto& m) {
       m.set_status(1);
       m.mutable_reward()->set_itemid(1001);
       m.mutable_reward()->set_itemtype(10);
       m.mutable_reward()->set_count(300);
       auto* s = m.add_monthlycardstatus();
       // A status of 0 is still written, as 08 00, because it was set. The surplus is not set
       // here, so its tag 1a is missing and the record is only six bytes long.
       s->set_status(0);
       s->set_id(1);
       s->set_cost(30);
     }),
     "08 01 12 08 08 e9 07 10 0a 18 ac 02 1a 06 08 00 10 01 20 1e"},
    {"PurchasePushOfNoCard", Build<mc::OPMonthlyCardBuyRet>([](auto& m) { m.set_id(0); }), "08 00"},
};
WIRE_CASE_SUITE(MonthCardWire, kMonthCardCases);

namespace wc = WeekCard_pb;

const Case kWeekCardCases[] = {
    {"InfoRequest", Build<wc::OPWeekCardInfo>([](auto& m) {
       m.set_adventureid(68);
       m.set_bneedupdate(1);
       m.set_version(1);
     }),
     "08 44 10 01 18 01"},
    {"InfoAnswer", Build<wc::OPWeekCardInfoRet>([](auto& m) {
       auto* c = m.add_weekcardstatus();
       c->set_type(1);
       c->set_cost(10);
       c->set_status(0);
       c->set_cantouch(1);
       // Setting an empty text still marks it as present: it goes out as 2a 00, a tag with length
       // zero.
       c->set_desc("");
       auto* r = c->add_reward();
       r->set_itemid(201);
       // 32001 needs three varint bytes: 32001 = 250 * 128 + 1 gives 81, then 250 = 128 + 122
       // gives fa 01.
       r->set_itemtype(32001);
       r->set_count(2);
       c->set_boughtmsg("b");
       c->set_surplus("s");
       m.set_weekcardtitlemsg("T");
       m.set_weekcardbottommsg("B");
     }),
     "0a 1b 08 01 10 0a 18 00 20 01 2a 00 32 09 08 c9 01 10 81 fa 01 18 02 3a 01 62 42 01 73 12 01 54 1a 01 42"},
    {"Claim", Build<wc::OPWeekCardGetReward>([](auto& m) { m.set_adventureid(68); }), "08 44"},
    {"ClaimAnswerCarriesTheRewardMessage", Build<wc::OPWeekCardGetRewardRet>([](auto& m) {
       m.set_status(1);
       // Gold is field 11 of the reward, hence the tag 58 (11 * 8). The item fields are not set
       // and so add no bytes.
       m.add_rewards()->set_gold(50);
     }),
     "10 01 1a 02 58 32"},
    {"PurchasePush", Build<wc::OPWeekCardBuyRet>([](auto& m) {
       m.set_type(1);
       auto* c = m.add_weekcardstatus();
       // This type is the card's own and is separate from the message's type above, so the two get
       // different values, 2 and 1.
       c->set_type(2);
       c->set_cost(0);
       m.set_activityendtime(5);
     }),
     "08 01 12 04 08 02 10 00 18 05"},
};
WIRE_CASE_SUITE(WeekCardWire, kWeekCardCases);

namespace ls = LimitSale_pb;

const Case kLimitSaleCases[] = {
    {"InfoRequest", Build<ls::OPLimitShopInfo>([](auto& m) {
       m.set_adventureid(31);
       m.set_bneedupdate(1);
       m.set_version(1);
     }),
     "08 1f 10 01 18 01"},
    {"InfoAnswer", Build<ls::OPLimitShopInfoRet>([](auto& m) {
       m.set_gold(100);
       m.set_silver(5);
       auto* i = m.add_item();
       i->set_id(4);
       i->mutable_reward()->set_itemid(7);
       i->mutable_reward()->set_itemtype(60);
       i->mutable_reward()->set_count(1);
       i->set_desc("d");
       i->set_canget(1);
       i->set_cointype(1001);
       i->set_realcost(10);
       i->set_fakecost(20);
       // A negative int32 is sign-extended to 64 bits before encoding. At seven bits per byte that
       // takes ten bytes: nine ff and a final 01 for the last bit.
       i->set_severlimitcount(-1);
       // These two names differ by one letter but are fields 9 and 10 (tags 48 and 50). The values
       // 2 and 5 show if they are ever mixed up.
       i->set_personallimitcount(2);
       i->set_personallimitcounts(5);
       i->set_chargenum(0);
       i->set_viplevel(0);
       m.set_help("a_b");
       m.set_version(1);
       m.set_endtime(3000);
       m.set_title("T");
       // The tag 40 here is field 8 of the answer; inside the item the same byte marks the server
       // limit. The enclosing record decides what a tag means.
       m.set_totalchargenum(9);
     }),
     "08 64 10 05 1a 29 08 04 12 06 08 07 10 3c 18 01 1a 01 64 20 01 28 e9 07 30 0a 38 14"
     " 40 ff ff ff ff ff ff ff ff ff 01 48 02 50 05 58 00 60 00"
     " 22 03 61 5f 62 28 01 30 b8 17 3a 01 54 40 09"},
    {"SaleBuy", Build<ls::OPGetShopItem>([](auto& m) {
       m.set_adventureid(31);
       m.set_id(4);
       m.set_num(2);
     }),
     "08 1f 10 04 18 02"},
    {"GroupBuySendsNoCount", Build<ls::OPGetShopItem>([](auto& m) {
       // No count is set, so the tag 18 is absent altogether, which is not the same as sending a
       // count of 0.
       m.set_adventureid(53);
       m.set_id(4);
     }),
     "08 35 10 04"},
    {"RefusedBuy", Build<ls::OPGetShopItemRet>([](auto& m) {
       // Reaching into the nested info creates it, so the refusal carries a two-byte record, 30
       // 00, ahead of the error code in field 9.
       m.mutable_limitshopinfo()->set_endtime(0);
       m.set_errorcode(3);
     }),
     "42 02 30 00 48 03"},
};
WIRE_CASE_SUITE(LimitSaleWire, kLimitSaleCases);

const Case kCouponAndExchangeCases[] = {
    {"CouponInfoRequest", Build<BrenlowShop_pb::OPBrenlowShopInfo>([](auto& m) {
       m.set_adventureid(39);
       m.set_bneedupdate(1);
       m.set_version(1);
     }),
     "08 27 10 01 18 01"},
    {"CouponInfoAnswer", Build<BrenlowShop_pb::OPBrenlowShopInfoRet>([](auto& m) {
       m.set_help("h");
       // Output follows the field numbers and not the order of the calls. Numbers 2 and 4 do not
       // occur here, so the tags step from 0a to 18 to 2a.
       m.set_lasttime(90);
       m.set_tailtitle("t");
       auto* c = m.add_coupon();
       c->set_title("A");
       c->set_desc("B");
       c->set_lefttimes(1);
       m.set_status(2);
     }),
     "0a 01 68 18 5a 2a 01 74 32 08 0a 01 41 12 01 42 18 01 38 02"},
    {"CouponClaim", Build<BrenlowShop_pb::OPBrelowShopGetCoupon>([](auto& m) { m.set_adventureid(39); }), "08 27"},
    {"Exchange", Build<Exchange_pb::OPExchange>([](auto& m) { m.set_id(1); }), "08 01"},
    {"ExchangeAnswer", Build<Exchange_pb::OPExchangeRet>([](auto& m) {
       auto* r = m.add_reward();
       r->set_itemid(1);
       r->set_itemtype(2);
       r->set_count(3);
       // The tool record is field 4 (tag 22) and comes right after the reward in field 1. Its
       // count of 0 is set and therefore written as 18 00.
       auto* t = m.add_toolinfo();
       t->set_id(5);
       t->set_itemid(6);
       t->set_count(0);
     }),
     "0a 06 08 01 10 02 18 03 22 06 08 05 10 06 18 00"},
};
WIRE_CASE_SUITE(CouponAndExchangeWire, kCouponAndExchangeCases);

}  // namespace

// The silver exchange's, the roulette's, the discount shop's and the beast
// hunt's messages against bytes worked out by hand from the field numbers.
#include "wire_case.h"

#include "DeepwaterExplore_pb.pb.h"
#include "HitBeast_pb.pb.h"
#include "LostTreasure_pb.pb.h"
#include "WexloTreasure_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace wx = WexloTreasure_pb;
namespace dw = DeepwaterExplore_pb;
namespace lt = LostTreasure_pb;
namespace hb = HitBeast_pb;

// Fills the reward that several cases below share. It always encodes as 08 07 10 02 18 03, six
// bytes, so a change to these numbers changes the expected bytes and possibly the enclosing
// lengths of every case that calls it.
void reward(UserRewardInfo_pb::OPRewardInfoRet::RewardInfo* r) {
  r->set_itemid(7);
  r->set_itemtype(2);
  r->set_count(3);
}

const Case kSilverExchangeCases[] = {
    {"InfoRequest", Build<wx::OPGetWexloTreasureInfo>([](auto& m) { m.set_version(7); }), "08 07"},
    {"Exchange", Build<wx::OPWexloTreasure>([](auto& m) { m.set_activityid(1); }), "08 01"},
    {"Info", Build<wx::OPGetWexloTreasureInfoRet>([](auto& m) {
       m.set_version(2);
       m.set_paycount(1);
       m.set_paysum(3);
       m.set_pexelacquired(120);
       m.set_diamondresume(10);
       // Helpinfo is field 7, hence the tag 3a; field 6 is not set and leaves no trace between 28
       // 0a and 3a.
       m.set_helpinfo("h");
     }),
     "08 02 10 01 18 03 20 78 28 0a 3a 01 68"},
    // The yield is silver: past 2^31 it stays positive, a plain varint.
    {"InfoYieldPast32Bits", Build<wx::OPGetWexloTreasureInfoRet>([](auto& m) {
       m.set_version(2);
       m.set_paycount(1);
       // Split into groups of seven bits, lowest first, the value gives 0, 60, 65, 22 and 11, so
       // 80 bc c1 96 0b. Held in a signed 32-bit field it would turn negative and take ten bytes.
       m.set_pexelacquired(3000000000LL);
     }),
     "08 02 10 01 20 80 bc c1 96 0b"},
    // The silver total is text, as the reward push's.
    {"Result", Build<wx::OPWexloTreasureRet>([](auto& m) {
       m.set_status(1);
       m.set_diamondleft(90);
       // Being text, the total goes out as a length and its ASCII digits, 04 35 31 32 30, not as a
       // varint.
       m.set_pexelleft("5120");
       m.mutable_resumeinfo()->set_version(2);
       m.mutable_resumeinfo()->set_paycount(2);
     }),
     "08 01 10 5a 1a 04 35 31 32 30 22 04 08 02 10 02"},
};
WIRE_CASE_SUITE(SilverExchangeWire, kSilverExchangeCases);

const Case kRouletteCases[] = {
    // The state request carries no tier.
    {"StateRequest", Build<dw::OPDeepWaterExplore>([](auto& m) { m.set_version(1); }), "08 01"},
    {"Spin", Build<dw::OPDeepWaterExplore>([](auto& m) {
       m.set_version(1);
       m.set_kind(3);
     }),
     "08 01 10 03"},
    {"Answer", Build<dw::OPDeepWaterExploreRet>([](auto& m) {
       m.set_lastdays(4);
       // The zero is set on purpose: it must appear as 18 00, which a receiver can tell from a
       // count that was not sent.
       m.set_lasttimes1(0);
       m.set_selectedid(7);
       m.set_silvercoins("900");
       auto* t = m.add_toolinfo();
       t->set_id(5);
       t->set_itemid(6);
       t->set_count(8);
       // From field 16 on the tag itself needs two bytes: cost is field 17, 17 * 8 + 2 = 138,
       // written 8a 01. The same holds for the gold added (98 01) and the client rows (a2 01).
       auto* c = m.add_costinfo();
       c->set_kind(2);
       c->set_costtype(1);
       c->set_price(50);
       m.set_addgoldcoins(30);
       auto* s = m.add_clientinfo();
       s->set_id(1);
       s->set_icon("none");
     }),
     "10 04 18 00 40 07 52 03 39 30 30 72 06 08 05 10 06 18 08 8a 01 06 08 02 10 01 18 32"
     " 98 01 1e a2 01 08 08 01 32 04 6e 6f 6e 65"},
    // The silver won outgrows 32 bits as the other silver fields do.
    {"SilverWonPast32Bits", Build<dw::OPDeepWaterExploreRet>([](auto& m) {
       m.set_selectedid(2);
       // Field 18 as a varint gives the tag 144, written 90 01; the five bytes after it are the
       // amount.
       m.set_addsilvercoins(3000000000LL);
     }),
     "40 02 90 01 80 bc c1 96 0b"},
};
WIRE_CASE_SUITE(RouletteWire, kRouletteCases);

TEST(RouletteMessages, CostNeedsItsKindAndCostType) {
  const google::protobuf::LogSilencer quiet;
  // The cost here holds a price of 50 and nothing else, and one incomplete nested row makes the
  // whole answer fail to parse.
  EXPECT_FALSE(dw::OPDeepWaterExploreRet().ParseFromString(Hex("8a 01 02 18 32")));
  // Kind and cost type without a price are accepted, so the price is optional.
  EXPECT_TRUE(dw::OPDeepWaterExploreRet().ParseFromString(Hex("8a 01 04 08 01 10 02")));
}

const Case kDiscountShopCases[] = {
    // Every shop request but a single purchase names goods "0", as text.
    {"ShopInit", Build<lt::OPLoseTreasureInfo>([](auto& m) {
       m.set_type(1);
       // As text the zero is the character 30 behind a length, 12 01 30. The spending request
       // below sends its zero as a number, 10 00, so the two requests are not interchangeable.
       m.set_goodsid("0");
     }),
     "08 01 12 01 30"},
    {"BuySingle", Build<lt::OPLoseTreasureInfo>([](auto& m) {
       m.set_type(2);
       m.set_goodsid("17");
     }),
     "08 02 12 02 31 37"},
    // The spending-reward list request names milestone 0, as a number.
    {"SpendingList", Build<lt::OPConsumeInfo>([](auto& m) {
       m.set_type(1);
       m.set_goodsid(0);
     }),
     "08 01 10 00"},
    {"SpendingClaim", Build<lt::OPConsumeInfo>([](auto& m) {
       m.set_type(2);
       m.set_goodsid(4);
     }),
     "08 02 10 04"},
    {"Shop", Build<lt::OPLoseTreasureInfoRet>([](auto& m) {
       // The goods row adds up to 15 bytes (0f): 3 for the id, 8 for the reward with its header,
       // and 2 each for price and discount.
       auto* g = m.add_losetreasureitems();
       g->set_goodsid("9");
       reward(g->mutable_rewarditem());
       g->set_buyprice(40);
       g->set_buydiscont(85);
       m.set_refreshcount(1);
       m.set_refreshprice(20);
       // Minus one is sent as nine ff bytes and a closing 01. Field 5 is left unset, so the next
       // tag is 30, field 6.
       m.set_lefttime(-1);
       m.set_refreshlefttime(60);
       m.set_playergolds(300);
     }),
     "0a 0f 0a 01 39 12 06 08 07 10 02 18 03 18 28 20 55 10 01 18 14"
     " 20 ff ff ff ff ff ff ff ff ff 01 30 3c 38 ac 02"},
    {"Spending", Build<lt::OPConsumeInfoRet>([](auto& m) {
       // The row is 29 bytes long (1d): 2 for the id, 8 for the reward, 3 for the text, 2 for each
       // flag and 12 for the condition with its header.
       auto* row = m.add_consumeinfoitems();
       row->set_goodsid(2);
       reward(row->add_rewarditems());
       row->set_des("d");
       row->set_canget(true);
       row->set_isgetrerard(false);
       auto* cond = row->add_conditionmsgs();
       cond->set_itemid(1001);
       // 500 is 3 * 128 + 116, so f4 03; the item id 1001 above takes two bytes as well, e9 07,
       // which makes the condition 10 bytes long.
       cond->set_need(500);
       cond->set_currentcount(120);
       cond->set_itemtype(10);
       // This total belongs to the answer itself, so its 10 78 stands after the row and is not
       // counted in the row's length.
       m.set_consumecount(120);
     }),
     "0a 1d 08 02 12 06 08 07 10 02 18 03 1a 01 64 20 01 28 00 32 0a 08 e9 07 10 f4 03 18 78 20 0a 10 78"},
};
WIRE_CASE_SUITE(DiscountShopWire, kDiscountShopCases);

TEST(DiscountShopMessages, GoodsNeedAllFourParts) {
  const google::protobuf::LogSilencer quiet;
  // The goods row carries its id "9" and none of the other parts, which is enough to refuse the
  // answer.
  EXPECT_FALSE(lt::OPLoseTreasureInfoRet().ParseFromString(Hex("0a 03 0a 01 39")));
  // An answer without times leaves them absent, so the countdowns stay.
  lt::OPLoseTreasureInfoRet m;
  ASSERT_TRUE(m.ParseFromString(Hex("18 14")));
  // Presence has to be asked for, because reading an absent time returns a default value that
  // looks like one the server sent.
  EXPECT_FALSE(m.has_lefttime() || m.has_leftshowendtime() || m.has_refreshlefttime());
}

const Case kBeastHuntCases[] = {
    {"InfoRequest", Build<hb::OPHitBeastInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    // A throw carries its kind alone: the request has no version.
    {"Throw", Build<hb::OPHitBeast>([](auto& m) { m.set_type(2); }), "08 02"},
    {"RankRequest", Build<hb::OPHitBeastRankInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"TierRequest", Build<hb::OPGetRankRewardInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"Claim", Build<hb::OPGetRankRewrd>([](auto& m) { m.set_version(1); }), "08 01"},
    {"ShopRequest", Build<hb::OPGetShopInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"Exchange", Build<hb::OPHitBeastGetShopItem>([](auto& m) {
       m.set_id(3);
       m.set_count(2);
     }),
     "08 03 10 02"},
    {"Info", Build<hb::OPHitBeastInfoRet>([](auto& m) {
       m.set_status(1);
       auto* b = m.mutable_hitbeastbasicinfo();
       // The player info nests two levels down: 08 0c inside 0a 02, inside the 10 bytes (0a) of
       // the basic info, where the two blood values take three bytes each.
       b->mutable_playerinfo()->set_luckypoint(12);
       b->set_totalbeastblood(1000);
       b->set_currentbeastblood(500);
       m.set_lefttime(3600);
       m.set_leftshowendtime(7200);
     }),
     "08 01 12 0a 0a 02 08 0c 10 e8 07 18 f4 03 18 90 1c 20 a0 38"},
    {"Ranking", Build<hb::OPHitBeastRankInfoRet>([](auto& m) {
       m.set_status(1);
       auto* r = m.add_rankplayerlist();
       r->set_ranknumber(1);
       r->set_playername("ab");
       // Lucky points are field 3 in a ranking row (18 5a) but field 1 in the player info (08 05),
       // so the two messages cannot be swapped.
       r->set_luckypoint(90);
       m.mutable_playerinfo()->set_luckypoint(5);
       m.mutable_playerinfo()->set_rank(4);
     }),
     "08 01 12 08 08 01 12 02 61 62 18 5a 1a 04 08 05 10 04"},
    {"Tiers", Build<hb::OPGetRankRewardInfoRet>([](auto& m) {
       m.mutable_playerinfo()->set_luckypoint(5);
       auto* t = m.add_rankiteminfo();
       t->set_title("x");
       t->set_canget(true);
       // The unclaimed flag is written as 18 00 and counts toward the tier's 15 bytes.
       t->set_isgetrerard(false);
       reward(t->mutable_rewarditem());
     }),
     "0a 02 08 05 12 0f 0a 01 78 10 01 18 00 22 06 08 07 10 02 18 03"},
    {"ExchangeAnswer", Build<hb::OPHitBeastGetShopItemRet>([](auto& m) {
       m.set_status(0);
       // The shop answer is embedded whole, with a status of its own next to the outer one. Its 23
       // bytes (17) are 2 for that status, 3 for the score 150 (10 96 01) and 18 for the item with
       // its header.
       auto* s = m.mutable_shopinfo();
       s->set_status(1);
       s->set_score(150);
       auto* i = s->add_shopinfo();
       reward(i->mutable_rewarditem());
       i->set_canget(true);
       i->set_needpoint(100);
       i->set_leftcount(5);
       i->set_isdefinitive(false);
     }),
     "08 00 12 17 08 01 10 96 01 1a 10 0a 06 08 07 10 02 18 03 10 01 18 64 28 05 30 00"},
};
WIRE_CASE_SUITE(BeastHuntWire, kBeastHuntCases);

TEST(BeastHuntMessages, PlayerInfoNeedsItsLuckyPoints) {
  const google::protobuf::LogSilencer quiet;
  // The place may be absent (it reads as 0); the lucky points may not.
  hb::PlayerInfo p;
  ASSERT_TRUE(p.ParseFromString(Hex("08 05")));
  EXPECT_EQ(p.rank(), 0);
  EXPECT_FALSE(hb::PlayerInfo().ParseFromString(Hex("10 04")));
  // The nested player info is complete here, so the refusal comes from the basic info lacking its
  // blood values.
  EXPECT_FALSE(hb::HitBeastBasicInfo().ParseFromString(Hex("0a 02 08 05")));
}

}  // namespace

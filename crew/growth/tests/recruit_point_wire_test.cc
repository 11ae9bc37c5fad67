// The recruit-points shop messages against bytes worked out by hand.
#include "wire_case.h"

#include "RecruitPoint_pb.pb.h"

namespace {

namespace pb = RecruitPoint_pb;
using wire::Build;
using wire::Case;
using wire::Hex;

// The arguments run type before id, while on the wire id is field 1 and type field 2. The mark is
// not set here; a case that wants it sets it afterwards.
void Goods(pb::RewardItem& g, int type, int id, int count, int need, int left, int pool) {
  g.mutable_rewarditem()->set_itemid(id);
  g.mutable_rewarditem()->set_itemtype(type);
  g.mutable_rewarditem()->set_count(count);
  g.set_needpoint(need);
  g.set_exchangecount(left);
  g.set_poolid(pool);
}

const Case kRecruitPointCases[] = {
    {"ShopRequest", Build<pb::OPShopInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"RefreshRequest", Build<pb::OPRefreshShop>([](auto& m) { m.set_version(1); }), "08 01"},
    {"Exchange",
     Build<pb::OPGetReward>([](auto& m) {
       // 1101022 is 94 + 25 * 128 + 67 * 128^2, which gives de 99 43.
       m.set_itemid(1101022);
       m.set_itemtype(60);
       m.set_count(3);
     }),
     "08 de 99 43 10 3c 18 03"},
    {"Goods", Build<pb::RewardItem>([](auto& m) { Goods(m, 60, 5, 2, 30, 4, 1); m.set_ishigh(1); }),
     "0a 06 08 05 10 3c 18 02 10 1e 18 04 20 01 28 01"},
    {"ShopState",
     Build<pb::OPShopInfoRet>([](auto& m) {
       m.set_status(1);
       m.set_havepoint(500);
       m.set_refreshtime(3600);
       m.set_refreshcount(2);
       m.set_refreshcost(100);
       // The goods take 0f, or 15, bytes: 8 for the nested item, 3 for the price of 200 (10 c8
       // 01), 2 for the zero count and 2 for the pool. The unset mark, field 4, adds nothing.
       Goods(*m.add_rewarditem(), 31, 7, 1, 200, 0, 2);
     }),
     "08 01 10 f4 03 18 90 1c 20 02 28 64 32 0f 0a 06 08 07 10 1f 18 01 10 c8 01 18 00 28 02"},
    {"RefreshAnswer", Build<pb::OPRefreshShopRet>([](auto& m) { m.set_status(1); m.set_refreshcount(0); }),
     "08 01 10 00"},
    {"ExchangeAnswer", Build<pb::OPGetRewardRet>([](auto& m) { m.set_status(0); m.set_havepoint(40); }),
     "08 00 10 28"},
};

WIRE_CASE_SUITE(RecruitPointWire, kRecruitPointCases);

// The goods here also lack their nested item, so the parse has to be the partial one. The pool,
// field 5, is still read correctly after the gap.
TEST(RecruitPointMessages, AbsentMarkReadsAsZero) {
  pb::RewardItem g;
  ASSERT_TRUE(g.ParsePartialFromString(Hex("10 1e 18 04 28 01")));
  EXPECT_FALSE(g.has_ishigh());
  EXPECT_EQ(g.ishigh(), 0);
  EXPECT_EQ(g.poolid(), 1);
}

}  // namespace

// The exchange, awakening, shop and treasure box messages against bytes
// worked out by hand.
#include "wire_case.h"

#include "OpenPetTreasure_pb.pb.h"
#include "PetAwake_pb.pb.h"
#include "PetShop_pb.pb.h"
#include "PetToolsExchange_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

// Sets fields 1 to 3 of a reward, one byte per key and, below 128, one per value: item 5, type 3,
// count 2 give 08 05 10 03 18 02. The shop cases share it for goods and cost.
void fillReward(UserRewardInfo_pb::OPRewardInfoRet::RewardInfo* r, int item, int type, int count) {
  r->set_itemid(item);
  r->set_itemtype(type);
  r->set_count(count);
}

// An entry holds a name, a built message and its expected bytes in hex. A key byte is the field
// number times eight plus the wire type: 08 is field 1 as a varint, 0a is field 1 with a length
// before it. Values from 128 up take more bytes, low seven bits first: 300 leaves 2c, sent as ac
// with the continuation bit, then 02.
const Case kTradeCases[] = {
    {"ExchangeRequest",
     Build<PetToolsExchange_pb::OPPetToolsExchange>([](auto& m) {
       m.set_consumeitemid(7);
       m.set_exchangeitemid(8);
       m.set_count(10);
     }),
     "08 07  10 08  18 0a"},
    {"ExchangeAnswer",
     Build<PetToolsExchange_pb::OPPetToolsExchangeRet>([](auto& m) {
       m.set_status(1);
       // A nested message in field 2 starts with key 12 and its length, here 06 for three two-byte
       // fields.
       auto* t = m.add_toolinfo();
       t->set_id(3);
       t->set_itemid(4);
       t->set_count(5);
     }),
     "08 01  12 06 08 03 10 04 18 05"},
    {"AwakeRequest", Build<PetAwake_pb::OPPetAwake>([](auto& m) { m.set_petid(300); }), "08 ac 02"},
    {"AwakeAnswer",
     Build<PetAwake_pb::OPPetAwakeRet>([](auto& m) {
       m.set_state(1);
       m.set_petawakeid(9);
       auto* t = m.add_toolinfo();
       t->set_id(1);
       t->set_itemid(2);
       t->set_count(3);
     }),
     "08 01  10 09  1a 06 08 01 10 02 18 03"},
    {"AwakeRefused", Build<PetAwake_pb::OPPetAwakeRet>([](auto& m) { m.set_state(3); }), "08 03"},
    // Pets and skills stay unpacked (proto2), each in selection order.
    {"Decompose",
     Build<PetShop_pb::OPPetShopDecompose>([](auto& m) {
       // Being unpacked, both pets repeat the key, 08 01 08 02; a packed list would be 0a 02 01
       // 02.
       m.add_petid(1);
       m.add_petid(2);
       m.add_skillid(3);
     }),
     "08 01 08 02  10 03"},
    {"DecomposeAnswer",
     Build<PetShop_pb::OPPetShopDecomposeRet>([](auto& m) {
       auto* t = m.mutable_tool();
       t->set_id(1);
       // Seven bits at a time from the low end this is 29, 2c and 5c; the first two gain the
       // continuation bit and become a9 and ac. With its key the value takes four bytes, so the
       // nested length is 2 + 4 + 2 = 8.
       t->set_itemid(1513001);
       t->set_count(40);
     }),
     // 1513001 = 0x171629
     "0a 08 08 01 10 a9 ac 5c 18 28"},
    {"ShopList", Build<PetShop_pb::OPPetShopList>([](auto& m) { m.set_version(1); }), "08 01"},
    {"ShopListAnswer",
     Build<PetShop_pb::OPPetShopListRet>([](auto& m) {
       auto* item = m.add_item();
       fillReward(item->mutable_goods(), 5, 3, 2);
       fillReward(item->mutable_cost(), 1, 4, 30);
       // Goods and cost take eight bytes each with key and length, this id two more: 18 in all,
       // the hex 12 after the first key.
       item->set_id(7);
       m.set_refreshcountdown(60);
       m.mutable_refreshtools()->set_count(2);
       m.set_refreshcost(20);
     }),
     "0a 12 0a 06 08 05 10 03 18 02 12 06 08 01 10 04 18 1e 18 07  18 3c  22 02 08 02  28 14"},
    {"ShopBuy",
     Build<PetShop_pb::OPPetShopBuy>([](auto& m) {
       fillReward(m.mutable_goods(), 5, 3, 2);
       m.set_goodsid(7);
     }),
     "0a 06 08 05 10 03 18 02  10 07"},
    {"ShopBuyAnswer", Build<PetShop_pb::OPPetShopBuyRet>([](auto& m) { m.mutable_shoplist()->set_refreshcost(20); }),
     "0a 02 28 14"},
    {"ShopRefresh", Build<PetShop_pb::OPPetShopRefresh>([](auto& m) { m.set_version(1); }), "08 01"},
    {"ShopRefreshAnswer",
     Build<PetShop_pb::OPPetShopRefreshRet>([](auto& m) { m.mutable_shoplist()->set_refreshcountdown(1); }),
     "0a 02 18 01"},
    {"TreasureInfo", Build<OpenPetTreasure_pb::OPPetTreasureInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"TreasureInfoAnswer",
     Build<OpenPetTreasure_pb::OPPetTreasureInfoRet>([](auto& m) {
       auto* b = m.add_boxinfo();
       b->set_kind(1);
       b->set_resttime(3);
       // 600 is 4 times 128 plus 88, hence d8 04; the box is 2 + 2 + 3 = 7 bytes long.
       b->set_colddowntime(600);
       m.set_version(1);
     }),
     // 600 = 0x258
     "0a 07 08 01 10 03 18 d8 04  10 01"},
    {"OpenBox",
     Build<OpenPetTreasure_pb::OPOpenPetTreasure>([](auto& m) {
       m.set_version(1);
       m.set_id(2);
       m.set_count(10);
     }),
     "08 01  10 02  18 0a"},
    {"OpenBoxAnswer", Build<OpenPetTreasure_pb::OPOpenPetTreasureRet>([](auto& m) { m.mutable_info()->set_version(1); }),
     "0a 02 10 01"},
};

WIRE_CASE_SUITE(PetTradeWire, kTradeCases);

TEST(PetTradeMessages, RequiredFieldsAndDefaults) {
  // The failed parses below would otherwise log their missing required fields.
  const google::protobuf::LogSilencer quiet;
  PetToolsExchange_pb::OPPetToolsExchangeRet exchange;
  // An empty string is a well-formed message with no fields, so it is the missing required field
  // that fails the parse.
  EXPECT_FALSE(exchange.ParseFromString(""));  // no status
  PetAwake_pb::OPPetAwakeRet awake;
  EXPECT_FALSE(awake.ParseFromString(Hex("10 09")));  // no state
  PetShop_pb::OPPetShopDecomposeRet decompose;
  EXPECT_FALSE(decompose.ParseFromString(""));  // no token stack
  OpenPetTreasure_pb::OPPetTreasureInfoRet boxes;
  // The outer version is there; a required field missing in a nested message is enough to fail the
  // whole parse.
  EXPECT_FALSE(boxes.ParseFromString(Hex("0a 04 08 01 10 03  10 01")));  // a box without its cool-down
  OpenPetTreasure_pb::OPOpenPetTreasureRet open;
  EXPECT_FALSE(open.ParseFromString(""));  // no boxes
  // Every shop list field may be absent; the requests' versions default to 1.
  PetShop_pb::OPPetShopListRet list;
  EXPECT_TRUE(list.ParseFromString(""));
  EXPECT_FALSE(list.has_refreshtools());
  EXPECT_EQ(PetShop_pb::OPPetShopList().version(), 1);
  EXPECT_EQ(OpenPetTreasure_pb::OPOpenPetTreasure().version(), 1);
  EXPECT_EQ(OpenPetTreasure_pb::OPPetTreasureInfo().version(), 1);
}

}  // namespace

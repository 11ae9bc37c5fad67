// The rules of the card and sale pages that stand alone: the name cut that
// keeps whole characters, the sale's picker maximum and the gold a month
// card claim adds; and every paid-offer page taking random bytes on the
// answers it holds without crashing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "events/sales/AdventureConvert.h"
#include "events/sales/AuctionLogic.h"
#include "events/sales/AuctionPage.h"
#include "events/sales/AutumnPurchase.h"
#include "events/sales/MonthCards.h"
#include "events/sales/NewYearPurchase.h"
#include "events/sales/WeekCard.h"
#include "framework/FeatureLayer.h"
#include "base/FuzzSettings.h"
#include "events/tests/PageTestNames.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

// The tail starts at length minus 12 and moves forward only while that byte is inside a character,
// so a result may be shorter than 12 bytes but never longer. The 16-byte alphabet case cuts at
// byte 4, giving "efgh" onward; four three-byte characters plus "ab" cut at byte 2, move on to
// byte 3 and leave 11 bytes.
TEST(NameTail, KeepsWholeCharacters) {
  const std::string soul = "\xe9\xad\x82";  // three bytes
  struct Case {
    std::string name, expected;
  } cases[] = {
      {"short", "short"},
      {"abcdefghijklmnop", "efghijklmnop"},
      // 14 bytes: the cut at byte 2 falls inside the first character.
      {soul + soul + soul + soul + "ab", soul + soul + soul + "ab"},
      // 15 bytes: the cut at byte 3 is a character start.
      {soul + soul + soul + soul + soul, soul + soul + soul + soul},
      // Only continuation bytes after the cut: nothing whole is left.
      {std::string("a") + "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(events::nameTail(c.name, 12), c.expected) << c.name;
}

// The result is the smaller of the stock and allowed minus bought, where a negative stock or an
// allowance of 0 takes that side out of the comparison. With stock 9, 4 bought and 5 allowed it is
// min(9, 1) = 1. The result is not clamped at zero, so a caller has to cope with a negative
// maximum.
TEST(SaleMaximum, StockAndPersonalLimit) {
  struct Case {
    int stock, bought, allowed, expected;
  } cases[] = {
      {-1, 2, 5, 3},                         // no stock limit: what is left for the player
      {2, 0, 4, 2},                          // the stock is smaller
      {9, 4, 5, 1},                          // the player's part is smaller
      {0, 0, 4, 0},                          // sold out
      {4, -1, 0, 4},                         // no personal limit: the stock alone
      {-1, -1, 0, events::kUnlimitedPieces}, // neither limit: the documented cap
      {-1, 5, 3, -2},                        // more bought than allowed: below zero, the picker opens at 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(events::saleMaximum(c.stock, c.bought, c.allowed), c.expected) << c.stock << " " << c.bought << " " << c.allowed;
}

// Both halves of the reward must match: types 10 and 10001 count only with item 1001, and item
// 1001 counts for nothing under type 60. A match yields the count itself, anything else 0, so a
// caller can add the result without checking the type first.
TEST(MonthCardGold, OnlyGoldAddsToGold) {
  headless::HeadlessHost host;
  UserRewardInfo_pb::OPRewardInfoRet::RewardInfo r;
  struct Case {
    int type, item, count;
    std::int64_t expected;
  } cases[] = {{10, 1001, 50, 50}, {10001, 1001, 50, 50}, {60, 1001, 50, 0}, {10, 1002, 50, 0}, {31, 1, 9, 0}};
  for (const auto& c : cases) {
    // The one record is reused for every row, so all three fields are written each time; leaving
    // one out would carry the previous row's value into this check.
    r.set_itemtype(c.type);
    r.set_itemid(c.item);
    r.set_count(c.count);
    EXPECT_EQ(events::monthCardGoldOf(host.resources(), r), c.expected) << c.type << ":" << c.item;
  }
}

TEST(NewYearBuyCheck, OrderOfTheChecks) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.showPage("AdventurePage");
  host.pushPage("NewYearPurchase", 3);
  LimitSale_pb::OPLimitShopInfoRet info;
  auto add = [&](int canGet, int vip, int cost) {
    LimitSale_pb::LimitShopItem* item = info.add_item();
    // The new row is already in the list when its id is read from the size, so ids run 1 to 4 and
    // equal the one-based index that checkBuyCondition takes.
    item->set_id(info.item_size());
    item->set_canget(canGet);
    item->set_viplevel(vip);
    item->set_realcost(cost);
  };
  add(1, 9, 9999);  // open: the server's word wins over VIP and gold
  add(0, 5, 10);    // VIP below the row's
  add(0, 3, 200);   // gold below the sale price
  add(0, 3, 100);   // both suffice: only the recharge target is left
  host.deliverPacket(353 + 1, info.SerializeAsString());
  host::UserBasicInfo& basic = host.serverData().getUserBasicInfo();
  // These values sit exactly on the limits: VIP 3 equals what rows 3 and 4 ask, and 100 gold
  // equals row 4's cost. Row 4 therefore passes both checks only if equality is enough, while row
  // 3 fails on gold alone (200 against 100) and row 2 on VIP alone, since its cost of 10 is
  // affordable.
  basic.set_viplevel(3);
  basic.set_goldcoins(100);
  auto* page = layer.module<events::NewYearPurchase>();
  ASSERT_NE(page, nullptr);
  struct Case {
    int index;
    std::string expected;
  } cases[] = {{1, "ok"},
               {2, "@NewYearPurchaseBuyError3"},
               {3, "@NewYearPurchaseBuyError4"},
               {4, "@NewYearPurchaseBuyError2"},
               {0, "@NewYearPurchaseBuyError1"},
               {5, "@NewYearPurchaseBuyError1"}};
  // Indexes 0 and 5 lie just outside the four rows and must give the first error text rather than
  // read past the list.
  for (const auto& c : cases) EXPECT_EQ(page->checkBuyCondition(c.index), c.expected) << c.index;
}

// The two sales share their opcodes and no answer names its sale. A
// purchase whose answer is lost (its send failed, the connection dropped)
// takes no later answer meant for the other sale; one whose wait only timed
// out is still answered, and that answer is the page's own.
TEST(SaleAnswers, LostPurchaseLeavesTheOtherSalesAnswer) {
  const struct {
    const char* failure;
    bool taken;
  } cases[] = {
      {"luaSendPacketFailed", false},
      {"luaConnectFailed", false},
      {"luaTimeout", true},
  };
  for (const auto& k : cases) {
    // Host and layer are built anew for each failure, so the log searched at the end and the
    // pending purchase belong to this case alone.
    headless::HeadlessHost host;
    fl::FeatureLayer layer(host, fl::productRegistry());
    layer.start();
    host.showPage("AdventurePage");
    host.pushPage("AutumnPurchase", 7);
    host::PageContainer* page = host.findPage("AutumnPurchase");
    ASSERT_NE(page, nullptr);
    // The row has to be buyable or the flow stops before the request: it is marked as gettable,
    // has no stock limit (-1) and allows the player five pieces.
    auto addRow = [](LimitSale_pb::OPLimitShopInfoRet& info, int id) {
      LimitSale_pb::LimitShopItem* item = info.add_item();
      item->set_id(id);
      item->set_canget(1);
      item->set_severlimitcount(-1);
      item->set_personallimitcounts(5);
    };
    LimitSale_pb::OPLimitShopInfoRet info;
    addRow(info, 1);
    host.deliverPacket(OP_pb::OPCODE_LIMIT_SALE_GET_INFO_S, info.SerializeAsString());
    auto* sale = layer.module<events::AutumnPurchase>();
    ASSERT_NE(sale, nullptr);
    // One row is the baseline. The later answer carries two, so the row count alone tells whether
    // the page took it.
    ASSERT_EQ(sale->rows().size(), 1u);
    host::PageContainer* cell = host.findCell(*page, 1);
    ASSERT_NE(cell, nullptr);
    host.press(*cell, "onMAPButton");
    host::PageContainer* picker = host.findPage("AddCountPage");
    ASSERT_NE(picker, nullptr);
    host.press(*picker, "onConfirm");
    // Calling back() on an empty list is undefined, so the list is checked first. The opcode check
    // then proves that confirming the picker really sent the purchase; without a request on its
    // way, the failure below would test nothing.
    ASSERT_FALSE(host.recording().sent.empty());
    ASSERT_EQ(host.recording().sent.back().opcode, OP_pb::OPCODE_LIMIT_SALE_GET_REWARD_C);
    // The failure is reported under the answer's opcode, the _S one, although the request went out
    // under the _C one.
    host.failPacket(OP_pb::OPCODE_LIMIT_SALE_GET_REWARD_S, k.failure);
    LimitSale_pb::OPGetShopItemRet other;
    addRow(*other.mutable_limitshopinfo(), 11);
    addRow(*other.mutable_limitshopinfo(), 12);
    host.deliverPacket(OP_pb::OPCODE_LIMIT_SALE_GET_REWARD_S, other.SerializeAsString());
    EXPECT_EQ(sale->rows().size(), k.taken ? 2u : 1u) << k.failure;
    const auto& logs = host.recording().logs;
    // The log line must be there exactly when the answer was left alone. The match is on the whole
    // text, including the number 356, so rewording the message in the page means changing it here
    // too.
    EXPECT_EQ(std::find(logs.begin(), logs.end(),
                        "AutumnPurchase: answer 356 to no request of this page; left to the other sale") != logs.end(),
              !k.taken)
        << k.failure;
  }
}

// Types 60 and 10 give 4 whatever their quality: (60, 1) is 4 although (32001, 1) keeps its 1. For
// the other types, qualities 1 to 3 pass through, and values outside the range, such as 0, -3 or
// 5, fall back to 4.
TEST(ConvertFrame, ToolsAndOutOfRangeQualitiesAreFour) {
  struct Case {
    int type, quality, expected;
  } cases[] = {{60, 1, 4}, {10, 2, 4}, {31, 2, 2}, {32001, 1, 1}, {40, 5, 4}, {40, 0, 4}, {40, -3, 4}, {40, 3, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(events::AdventureConvert::frameQuality(c.type, c.quality), c.expected) << c.type << " " << c.quality;
}

// A price is an optional plus sign and digits, from 1 to 99999999. Size is judged by value and not
// by length: sixteen characters with leading zeros are accepted, while 400 nines must be refused
// as too large without overflowing. A minus sign makes the text no number, however long it is, and
// a refusal comes with value 0.
TEST(AuctionPrice, TypedTextRules) {
  struct Case {
    std::string text;
    int value;
    const char* refusal;
  } cases[] = {
      {"1", 1, nullptr},
      {"+42", 42, nullptr},
      {"007", 7, nullptr},
      {"99999999", 99999999, nullptr},
      {"100000000", 0, "@AuctionANumberIsLarge"},
      {"0000000099999999", 99999999, nullptr},
      {std::string(400, '9'), 0, "@AuctionANumberIsLarge"},
      {"0", 0, "@AuctionMustBeANumber"},
      {"-3", 0, "@AuctionMustBeANumber"},
      {"-99999999999999999999", 0, "@AuctionMustBeANumber"},
      {"+", 0, "@AuctionMustBeANumber"},
      {"", 0, "@AuctionMustBeANumber"},
      {" 5", 0, "@AuctionMustBeANumber"},
      {"5a", 0, "@AuctionMustBeANumber"},
      {"1.5", 0, "@AuctionMustBeANumber"},
  };
  for (const auto& c : cases) {
    const auto typed = events::AuctionPage::parsePrice(c.text);
    EXPECT_EQ(typed.value, c.value) << c.text;
    // A null refusal means the price was accepted. EXPECT_STREQ treats null and "" as different,
    // so both sides are mapped to "" before they are compared.
    EXPECT_STREQ(typed.refusal ? typed.refusal : "", c.refusal ? c.refusal : "") << c.text;
  }
}

// Reversing puts the fastest-changing digit first, so neighbouring seconds get seeds far apart:
// 1000001 gives 100000 and 1000002 gives 200000. A time with fewer than six digits is reversed
// whole, without padding.
TEST(AuctionWinLine, SeedIsTheTimeReversedCutToSix) {
  EXPECT_EQ(events::AuctionLogic::seedOf(1234567890), 98765u);  // "0987654321" cut to "098765"
  EXPECT_EQ(events::AuctionLogic::seedOf(1000000), 0u);           // "0000001" cut to "000000"
  EXPECT_EQ(events::AuctionLogic::seedOf(42), 24u);
}

TEST(AuctionWinLine, SameTimeSameLineAndBothLinesDrawn) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  auto* logic = layer.module<events::AuctionLogic>();
  ASSERT_NE(logic, nullptr);
  std::set<std::string> drawn;
  for (std::int64_t t = 1000000; t < 1000040; ++t) {
    host.setTime(t);
    const std::string line = logic->getRandFailedDes();
    // The clock does not move between the two calls, so a second call must repeat the line; a
    // generator that kept its state from call to call would fail here.
    EXPECT_EQ(logic->getRandFailedDes(), line) << t;
    drawn.insert(line);
  }
  // Comparing whole sets checks two things: each line turns up at least once in the forty seconds,
  // and no third text is ever drawn.
  EXPECT_EQ(drawn, (std::set<std::string>{"@AuctionWin1", "@AuctionWin2"}));
}

TEST(AuctionLots, StatusTableAndOutsideValues) {
  // ASSERT rather than EXPECT, because the lines below dereference these entries. Statuses outside
  // 1 to 4 give null, so callers must test the pointer before using it.
  for (int status = 1; status <= 4; ++status) ASSERT_NE(events::AuctionLogic::statusValue(status), nullptr) << status;
  EXPECT_TRUE(events::AuctionLogic::statusValue(1)->enabled);
  EXPECT_TRUE(events::AuctionLogic::statusValue(2)->enabled);
  EXPECT_FALSE(events::AuctionLogic::statusValue(3)->enabled);
  EXPECT_TRUE(events::AuctionLogic::statusValue(3)->banner);
  EXPECT_STREQ(events::AuctionLogic::statusValue(3)->bannerImage, "mainScene/u_AuctionRoomBG14.png");
  EXPECT_FALSE(events::AuctionLogic::statusValue(4)->enabled);
  for (int status : {0, 5, -1}) EXPECT_EQ(events::AuctionLogic::statusValue(status), nullptr) << status;
}

TEST(ConvertList, ScrollPositionComesBackAfterAConversion) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  // The row positions below rest on this height: eight rows of 100 put the top one at 7 * 100 =
  // 700. It is set before the page opens and builds its list.
  host.setLayoutSize("MidAutumnExchangeContent", {300, 100});
  host.showPage("AdventurePage");
  host.pushPage("AdventureConvert", 5);
  host::PageContainer* page = host.findPage("AdventureConvert");
  ASSERT_NE(page, nullptr);
  Convert_pb::OPConvertInfoRet info;
  for (int i = 0; i < 8; ++i) info.add_item()->mutable_target()->set_targetstype(60);
  host.deliverPacket(OP_pb::OPCODE_CONVERT_INFO_S, info.SerializeAsString());
  host::CCReViScrollViewFacade* facade = page->getFacadeField("m_pScrollViewFacade");
  ASSERT_NE(facade, nullptr);
  ASSERT_EQ(facade->rowCount(), 8);
  // The answer's first row sits at the bottom.
  EXPECT_EQ(facade->row(0)->mID, 1);
  EXPECT_EQ(facade->row(0)->m_ptPosition.y, 0);
  EXPECT_EQ(facade->row(7)->m_ptPosition.y, 700);
  host::ScrollView* view = facade->scrollView();
  host::PageContainer* cell = host.findCell(*page, 8);  // the top row, live while the list opens at the top
  ASSERT_NE(cell, nullptr);
  // An offset of -250 is neither end of the list, so a list that jumped back to its top or bottom
  // after the answer would be noticed.
  view->setContentOffset({0, -250});
  host.press(*cell, "onMAECButton");
  Convert_pb::OPConvertRet done;
  done.set_goldcoins(3);
  host.deliverPacket(OP_pb::OPCODE_CONVERT_DO_CONVERT_S, done.SerializeAsString());
  // Still eight: filling the list again without emptying it would show 16. The offset is read
  // through the view fetched before the conversion, so the page must keep that same scroll view
  // alive.
  EXPECT_EQ(facade->rowCount(), 8);
  EXPECT_EQ(view->getContentOffset().y, -250);
}

const char* const kPages[] = {"SuperMonthCard", "MonthCard", "WeekCard", "BrenlowStore", "AutumnPurchase", "CallOfTavik", "NewYearPurchase", "AdventureConvert", "AuctionPage", "AuctionRankPage", "AuctionTransationRecords"};

class PaidOffersFuzz : public ::testing::TestWithParam<const char*> {};

TEST_P(PaidOffersFuzz, RandomBytesCrashNothing) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.setTable("Exchanges.txt", {{"id", "from", "add", "to", "rewardType"}, {"1", "32:50:1", "60:8:1", "31:1:1", "1"}});
  host.showPage("AdventurePage");
  // The opcodes held before the page opens are subtracted from those held afterwards, which leaves
  // just the ones this page added. A page that adds none fails the check below instead of passing
  // with nothing tested.
  const std::vector<int> before = host.heldOpcodes();
  const std::string page = GetParam();
  host.pushPage(page, 7);
  ASSERT_NE(host.findPage(page), nullptr);
  std::vector<int> taken;
  for (int o : host.heldOpcodes())
    if (std::find(before.begin(), before.end(), o) == before.end()) taken.push_back(o);
  EXPECT_FALSE(taken.empty());

  const fl::fuzz::Settings fuzzing = fl::fuzz::settings("PaidOfferPages", 150, 4500);
  std::mt19937 random(fuzzing.seed);
  // Lengths include 0, so empty payloads are tried as well. The bytes are drawn as int and cast
  // later because uniform_int_distribution is not defined for char types.
  std::uniform_int_distribution<int> length(0, 48), byte(0, 255);
  for (int opcode : taken) {
    for (int round = 0; round < fuzzing.runs; ++round) {
      std::string bytes(static_cast<std::size_t>(length(random)), '\0');
      for (char& b : bytes) b = static_cast<char>(byte(random));
      host.deliverPacket(opcode, bytes);
    }
  }
  host.tick(2);
  host::PageContainer* c = host.findPage(page);
  ASSERT_NE(c, nullptr) << page << " left the stack";
  host.refreshRow(*c, 1);
  // The list joins the buttons of all the pages, so many presses name a button the current page
  // lacks. The page is looked up again before each press because an earlier one may have closed
  // it, which would leave the old pointer dangling.
  for (const char* button : {"onDrawBtn1", "onDrawBtn2", "onMonthCarBuy1", "onMonthCarGetReward", "onGoodsBtn5", "onReceive", "onMAPButton", "onMAPFace", "onExplanation", "onBtn1", "onBtn2", "onRefresh", "onBidBtn1", "onClick1",
                             "mSaleItemsBtn",
                             "onSummon"})
    if ((c = host.findPage(page))) host.press(*c, button);
  host.tick();
}

INSTANTIATE_TEST_SUITE_P(PaidOffers, PaidOffersFuzz, ::testing::ValuesIn(kPages), events::tests::pageName);

}  // namespace

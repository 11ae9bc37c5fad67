// A small feature page that opens the common dialogs the way feature pages
// do: a question before a purchase, then a count picker whose callback reads
// the board, then the request the callback sends.
#include <functional>

#include "framework/common/LuaCompat.h"
#include "framework/runtime/CommonPage.h"
#include "framework/tests/pages_fixture.h"

namespace pages_test {
namespace {

class pagesFeatureUse : public PagesTest {
 protected:
  static constexpr int kBuyOpcode = 9001;

  void SetUp() override {
    PagesTest::SetUp();
    fl::CommonPage::Options o;
    o.ccbiFile = "ShopProbe.ccbi";
    o.handlerMap = {{"onBuy", "onBuy"}};
    shop = fl::CommonPage::create(layer, "ShopProbe", o);
    shop->setHandler("onBuy", [this](fl::CommonPage&, host::PageContainer& c, const std::string&) {
      host::PageContainer* page = &c;
      layer.callHook("ShowDecisionPage",
                     {"@ConfirmBuy", host::Function([this, page](const host::Args& a) -> host::Value {
                        if (a.empty() || !a[0].asBool()) return {};
                        pickCount(*page);
                        return {};
                      })});
    });
    h.pushPage("ShopProbe");
  }

  void pickCount(host::PageContainer& page) {
    host::PageContainer* c = &page;
    layer.callHook("PopupBuyCountPage",
                   {2.5, 6, host::Function([this, c](const host::Args&) -> host::Value {
                      // The pet item exchange reads the count from the board.
                      auto n = fl::toNumber(h.board().getVarible("ExchangeNum"));
                      c->sendPakcet(kBuyOpcode, fl::numberToText(n.value_or(-1)), true);
                      return {};
                    }),
                    "Buy rum", "2.5 gold each", 1, 10, "Total", true});
  }

  std::shared_ptr<fl::CommonPage> shop;
};

TEST_F(pagesFeatureUse, YesLeadsToThePickerAndTheRequest) {
  press("ShopProbe", "onBuy");
  EXPECT_EQ(h.topPageName(), "DecisionPage");
  press("DecisionPage", "onYes");
  EXPECT_EQ(h.topPageName(), "BuyCountPage");
  press("BuyCountPage", "onAddNum");
  press("BuyCountPage", "onAddNum");
  EXPECT_EQ(label("BuyCountPage", "mTotalNum"), "8");
  press("BuyCountPage", "onConfirm");
  ASSERT_EQ(h.recording().sent.size(), 1u);
  EXPECT_EQ(h.recording().sent[0].opcode, kBuyOpcode);
  EXPECT_EQ(h.recording().sent[0].bytes, "3");
  EXPECT_FALSE(h.board().hasVarible("ExchangeNum"));
  EXPECT_EQ(h.topPageName(), "ShopProbe");
}

TEST_F(pagesFeatureUse, NoAndCloseLeaveNothingBehind) {
  press("ShopProbe", "onBuy");
  press("DecisionPage", "onNo");
  EXPECT_EQ(h.topPageName(), "ShopProbe");
  press("ShopProbe", "onBuy");
  press("DecisionPage", "onYes");
  press("BuyCountPage", "onClose");
  EXPECT_TRUE(h.recording().sent.empty());
  EXPECT_FALSE(h.board().hasVarible("ExchangeNum"));
  EXPECT_EQ(h.topPageName(), "ShopProbe");
}

// The count leaves the board however the picker closes, not only by its own
// buttons: popped by name from elsewhere, or gone with a change of page.
TEST_F(pagesFeatureUse, ThePickersCountLeavesTheBoardHoweverItCloses) {
  const std::vector<std::pair<std::string, std::function<void()>>> ways = {
      {"popped by name", [this] { h.mainFrame().popPage("BuyCountPage"); }},
      {"a change of page", [this] { changeTo("MarketPage"); }},
  };
  for (const auto& [way, close] : ways) {
    SCOPED_TRACE(way);
    if (!h.findPage("ShopProbe")) h.pushPage("ShopProbe");
    press("ShopProbe", "onBuy");
    press("DecisionPage", "onYes");
    press("BuyCountPage", "onAddNum");
    ASSERT_EQ(h.board().getVarible("ExchangeNum"), "2");
    close();
    h.pump();
    EXPECT_EQ(h.findPage("BuyCountPage"), nullptr);
    EXPECT_FALSE(h.board().hasVarible("ExchangeNum"));
    EXPECT_TRUE(h.recording().sent.empty());
  }
}

}  // namespace
}  // namespace pages_test

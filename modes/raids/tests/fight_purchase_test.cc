// The fight purchase's tiered prices and its four steps against their bounds.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "modes/raids/NewSnatchBuyFightCountPage.h"

namespace {

using Page = modes::NewSnatchBuyFightCountPage;

TEST(FightPurchase, TieredTotals) {
  const std::vector<Page::Tier> tiers = {{2, 10}, {5, 20}, {10, 50}};
  struct Case {
    long long made, k, total;
  };
  const Case cases[] = {
      {1, 3, 50},    // 10 + 20 + 20
      {9, 3, 150},   // the last row's price beyond its count
      {0, 0, 0},
      {0, 2, 20},
      {0, 12, 2 * 10 + 3 * 20 + 5 * 50 + 2 * 50},
      {100, 1, 50},
  };
  for (const Case& c : cases) {
    long long oneByOne = 0;
    for (long long i = 1; i <= c.k; ++i) oneByOne += Page::priceOf(tiers, c.made + i);
    EXPECT_EQ(Page::totalOf(tiers, c.made, c.k), c.total) << c.made << "+" << c.k;
    EXPECT_EQ(oneByOne, c.total) << c.made << "+" << c.k;
  }
  // Rows out of order: the first row in file order whose count reaches n.
  const std::vector<Page::Tier> unordered = {{5, 7}, {3, 100}, {8, 9}};
  for (long long made = 0; made < 10; ++made) {
    long long oneByOne = 0;
    for (long long i = 1; i <= 6; ++i) oneByOne += Page::priceOf(unordered, made + i);
    EXPECT_EQ(Page::totalOf(unordered, made, 6), oneByOne) << made;
  }
  EXPECT_EQ(Page::totalOf({}, 0, 5), 0);
  // The largest counts the popup admits sum without overflow or a long walk.
  EXPECT_EQ(Page::totalOf({{1, 2147483647}}, 2147483647, 2147483647), 2147483647LL * 2147483647LL);
}

TEST(FightPurchase, TotalsAtTheEndsOfTheRangeHoldThereInsteadOfWrapping) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  struct Case {
    long long made, k, total;
  };
  const Case cases[] = {
      {kMax, 1, 2147483647},      // the counts hold at the end: one purchase, at the last price
      {kMax - 1, 5, 2147483647},  // as many as fit below the end
      {0, kMax, kMax},               // the product saturates
      {kMax / 2, kMax / 2 + 10, kMax},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Page::totalOf({{1, 2147483647}}, c.made, c.k), c.total) << c.made << "+" << c.k;
}

struct Fixture : ::testing::Test {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  std::vector<long long> confirmed;

  void SetUp() override {
    host.setTable("NewSnatchBuyConfig.txt", {{"count", "cost"}, {"2", "10"}, {"5", "20"}, {"10", "50"}});
    layer.start();
    host.registerScriptPage(Page::kName);
  }
  Page& page() { return *layer.module<Page>(); }
  std::string label(const char* name) {
    host::PageContainer* c = host.findPage(Page::kName);
    if (!c) return "<no page>";
    auto* l = c->getVarLabelBMFont(name);
    return l ? l->getString() : "<no label>";
  }
  void press(const char* callback) {
    if (host::PageContainer* c = host.findPage(Page::kName)) host.press(*c, callback);
  }
};

TEST_F(Fixture, StepsStayWithinTheBounds) {
  page().ShowSnatchWarBuyPage(1, 4, 7, 2, "Buy", "Note", [this](long long n) { confirmed.push_back(n); });
  EXPECT_EQ(label("mNum"), "1");
  EXPECT_EQ(label("mTotalNum"), "10");
  struct Step {
    const char* press;
    const char* count;
    const char* total;
  };
  const Step steps[] = {
      {"onReduceNum", "1", "10"},   // at the minimum
      {"onReduceNum10", "1", "10"},
      {"onAddNum", "2", "30"},
      {"onAddNum", "3", "50"},
      {"onAddNum10", "7", "220"},  // clamped to the maximum
      {"onAddNum", "7", "220"},
      {"onAddNum10", "7", "220"},
      {"onReduceNum10", "1", "10"},  // clamped to the minimum
  };
  for (const Step& s : steps) {
    press(s.press);
    EXPECT_EQ(label("mNum"), s.count) << s.press;
    EXPECT_EQ(label("mTotalNum"), s.total) << s.press;
  }
  press("onAddNum");
  press("onConfirm");
  EXPECT_EQ(confirmed, (std::vector<long long>{2}));
  EXPECT_EQ(host.findPage(Page::kName), nullptr);
}

TEST_F(Fixture, ParametersFromTheCall) {
  page().ShowSnatchWarBuyPage("3", 9, "lots", nullptr, "", "", nullptr, "2", "4");
  const auto& p = page().params();
  EXPECT_EQ(p.hasBuyCount, 3);
  EXPECT_EQ(p.maxNum, 0);
  EXPECT_EQ(p.curNum, 0);
  EXPECT_EQ(p.leftFightCount, 0);
  EXPECT_EQ(p.minNum, 2);
  EXPECT_EQ(p.step, 4);
  // Without a callback confirm only closes.
  press("onConfirm");
  EXPECT_EQ(host.findPage(Page::kName), nullptr);
}

}  // namespace

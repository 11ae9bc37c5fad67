// The recruit-points shop's order of one pool's goods, and the reminder's
// composed first line, as tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crew/growth/RecruitPoint.h"
#include "headless/HeadlessHost.h"
#include "host/ResourceSummaries.h"
#include "layer/AllFeatures.h"

namespace {

// Member order matters here: the layer is built on the host, so the host must be declared first
// and outlives it. The page pointer can be fetched once the layer has started, and it may stay
// null, which is why the test asserts on it before use.
struct Shop {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  crew::RecruitPoint* page = nullptr;
  Shop() {
    layer.start();
    page = layer.module<crew::RecruitPoint>();
  }
};

// A zero mark leaves the field unset instead of writing a zero, so unmarked goods look like a
// message without that field.
RecruitPoint_pb::RewardItem Goods(int type, int id, int high) {
  RecruitPoint_pb::RewardItem g;
  g.mutable_rewarditem()->set_itemtype(type);
  g.mutable_rewarditem()->set_itemid(id);
  g.mutable_rewarditem()->set_count(1);
  if (high) g.set_ishigh(high);
  return g;
}

TEST(RecruitPointOrder, FourKeysInTurn) {
  Shop shop;
  ASSERT_NE(shop.page, nullptr);
  auto quality = [&shop](int type, int id, int q) {
    shop.host.resInfo(type, id).set_quality(q);
  };
  // The qualities feed the third key. Goods 2 and 5 both count as D, so their ids decide and 2
  // comes before 5.
  quality(60, 1, 5);  // S
  quality(60, 2, 4);  // D
  quality(60, 3, 1);  // A
  quality(31, 4, 4);
  quality(60, 5, 9);  // out of range: as D
  const struct {
    const char* name;
    RecruitPoint_pb::RewardItem a, b;
    bool aFirst;
  } cases[] = {
      {"MarkBeatsMainType", Goods(60, 1, 1), Goods(31, 4, 0), true},
      {"LowerMainType", Goods(31, 4, 0), Goods(60, 2, 0), true},
      {"DBeforeS", Goods(60, 2, 0), Goods(60, 1, 0), true},
      {"ABeforeS", Goods(60, 3, 0), Goods(60, 1, 0), true},
      {"OutOfRangeAsDThenId", Goods(60, 2, 0), Goods(60, 5, 0), true},
      {"EqualNeither", Goods(60, 2, 0), Goods(60, 2, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shop.page->comesFirst(c.a, c.b), c.aFirst);
    // For a pair with an expected winner the reversed call must be false, because a sort needs a
    // strict order. EqualNeither covers the tie: goods compared with themselves do not come first.
    EXPECT_FALSE(shop.page->comesFirst(c.b, c.a) && c.aFirst);
  }
}

TEST(RecruitPointPopup, ComposedLineKeepsEveryPiece) {
  const struct {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"Pay #v1#!", {"Pay ", "Silver*100", "!"}},
      {"#v1# only", {"Silver*100", " only"}},
      {"No value", {"No value"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh shop for each case keeps the text and the open popup of one case out of the next.
    Shop shop;
    shop.host.setLanguage("@Line", c.text);
    auto* popup = shop.layer.module<crew::RecruitPointPop>();
    ASSERT_NE(popup, nullptr);
    crew::RecruitPointPop::Texts texts;
    texts.composed = crew::RecruitPointPop::ComposedLine{"@Line", "Silver*100", {0, 255, 255}};
    popup->popup(texts, nullptr);
    // The popup page is looked for after a tick of the host, not straight after the call.
    shop.host.tick();
    host::PageContainer* pop = shop.host.findPage(crew::RecruitPointPop::kName);
    ASSERT_NE(pop, nullptr);
    std::vector<std::string> drawn;
    bool valueColoured = false;
    for (const auto& child : pop->asNode()->getChildren())
      for (const auto& piece : child->getChildren())
        if (auto* label = dynamic_cast<host::Label*>(piece.get())) {
          drawn.push_back(label->getString());
          if (label->getString() == "Silver*100") valueColoured = label->getColor().g == 255 && label->getColor().r == 0;
        }
    EXPECT_EQ(drawn, c.pieces);
    // "No value" has no placeholder, so it gives one piece and no coloured label; the colour is
    // demanded when there are more pieces.
    EXPECT_TRUE(valueColoured || c.pieces.size() == 1);
  }
}

}  // namespace

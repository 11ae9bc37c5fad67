// Hand-built nodes: fonts are remembered, lines span their two points, and a
// tap item is found by tag under a page's scroll views and hands its handler
// the tag it has when tapped.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "headless/HeadlessHost.h"

namespace {

TEST(HandBuiltNodes, TapItemsAreFoundByTagAndTappedWithIt) {
  headless::HeadlessHost host;
  auto page = host.createContainer("Page.ccbi");
  host::ScrollView* view = page->getVarScrollView("mList");
  ASSERT_NE(view, nullptr);
  host::HandBuiltNodes& make = host.handBuiltNodes();
  std::vector<int> taps;
  auto label = make.createSystemFontLabel("{Ann}", "Helvetica", 20);
  auto item = make.createTapItem(label, [&](int tag) { taps.push_back(tag); });
  item->setTag(11);
  auto row = host.createNode();
  row->addChild(item);
  view->getContainer()->addChild(row);

  EXPECT_EQ(host.tapItemText(*page, 11), "{Ann}");
  EXPECT_EQ(host.handBuiltFont(*label), "Helvetica 20");
  EXPECT_TRUE(host.tap(*page, 11));
  item->setTag(21);
  EXPECT_FALSE(host.tap(*page, 11));
  EXPECT_TRUE(host.tap(*page, 21));
  EXPECT_EQ(taps, (std::vector<int>{11, 21}));

  // A plain node with the tag is no tap item; a removed row taps nothing.
  auto plain = host.createNode();
  plain->setTag(31);
  row->addChild(plain);
  EXPECT_FALSE(host.tap(*page, 31));
  view->getContainer()->removeAllChildren();
  EXPECT_FALSE(host.tapItemText(*page, 21).has_value());
}

TEST(HandBuiltNodes, LinesAndBitmapLabels) {
  headless::HeadlessHost host;
  host::HandBuiltNodes& make = host.handBuiltNodes();
  auto line = make.createLine({4, 2}, {54, 2}, {0, 255, 0});
  EXPECT_EQ(line->getPosition(), (host::Point{4, 2}));
  EXPECT_EQ(line->getContentSize(), (host::Size{50, 0}));
  EXPECT_EQ(line->getColor(), (host::Color3B{0, 255, 0}));
  auto text = make.createBitmapFontLabel("took", "Lang/heiOutline24.fnt");
  EXPECT_EQ(text->getString(), "took");
  EXPECT_EQ(host.handBuiltFont(*text), "Lang/heiOutline24.fnt");
  EXPECT_EQ(host.handBuiltFont(*line), "");
}

// Every label has a font as the host names it; a size a page sets follows it.
TEST(HandBuiltNodes, FontsAsTheHostNamesThem) {
  headless::HeadlessHost host;
  host::HandBuiltNodes& make = host.handBuiltNodes();
  auto page = host.createContainer("Page.ccbi");
  struct Case {
    const char* name;
    host::Label* label;
    std::optional<float> size;
    const char* font;
  };
  auto system = make.createSystemFontLabel("a", "Helvetica", 20);
  auto bitmap = make.createBitmapFontLabel("b", "Lang/heiOutline24.fnt");
  auto plain = host.createLabel("c");
  host::Label* ofLayout = page->getVarLabelTTF("mTitle");
  const Case cases[] = {
      {"system font", system.get(), std::nullopt, "Helvetica 20"},
      {"system font resized", system.get(), 12.5f, "Helvetica 12.5"},
      {"bitmap font", bitmap.get(), std::nullopt, "Lang/heiOutline24.fnt"},
      {"bitmap font sized", bitmap.get(), 30, "Lang/heiOutline24.fnt 30"},
      {"plain label", plain.get(), std::nullopt, "default"},
      {"plain label sized", plain.get(), 16, "default 16"},
      {"label of a layout", ofLayout, std::nullopt, "layout"},
      {"label of a layout sized", ofLayout, 24, "layout 24"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.label, nullptr) << c.name;
    if (c.size) c.label->setFontSize(*c.size);
    EXPECT_EQ(host.handBuiltFont(*c.label), c.font) << c.name;
  }
}

}  // namespace

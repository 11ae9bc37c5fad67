#include <gtest/gtest.h>

#include <cmath>

#include "host/Records.h"
#include "common_fixture.h"
#include "host/ServerDateManager.h"

namespace {

using fl::Common;

headless::ControlDecl control(const std::string& name, host::NodeKind kind) {
  headless::ControlDecl d;
  d.name = name;
  d.kind = kind;
  return d;
}

TEST(commonNumbers, StringToIntRound45SetPrecisionAndPowSize) {
  const std::pair<std::string, double> ints[] = {{"0042", 42}, {"", 0}, {"7", 7}, {"10", 10}, {"1:", 10 + ':' - '0'}};
  for (const auto& [text, want] : ints) EXPECT_EQ(Common::stringToInt(text), want) << text;

  const std::pair<host::Value, double> rounds[] = {
      {host::Value(2.5), 3}, {host::Value(2.49), 2}, {host::Value(-2.7), -2}, {host::Value("3.6"), 4},
      {host::Value("abc"), 0}, {host::Value(), 0},   {host::Value(0.5), 1},   {host::Value(-0.5), 0},
  };
  for (const auto& [in, want] : rounds) EXPECT_EQ(Common::round45(in), want) << fl::valueText(in);

  const std::tuple<host::Value, host::Value, host::Value> precisions[] = {
      {host::Value(0.29999999), host::Value(1), host::Value(0.3)},
      {host::Value(2.9999996), host::Value(1), host::Value(2.9)},
      {host::Value(12.345), host::Value(1), host::Value(12.3)},
      {host::Value(5.96), host::Value(1), host::Value(5.9)},
      {host::Value(12.04), host::Value(1), host::Value(12.0)},
      {host::Value(-12.345), host::Value(1), host::Value(-12.3)},
      {host::Value(12.5), host::Value(0), host::Value(12.0)},
      {host::Value(7.0), host::Value(2), host::Value(7.0)},
      {host::Value("abc"), host::Value(1), host::Value("abc")},
      {host::Value(1.25), host::Value("x"), host::Value(1.25)},
      {host::Value(1.25), host::Value(400), host::Value(1.25)},
  };
  for (const auto& [n, p, want] : precisions) {
    host::Value got = Common::setPrecision(n, p);
    if (want.isNumber()) {
      ASSERT_TRUE(got.isNumber()) << fl::valueText(n);
      EXPECT_NEAR(got.asNumber(), want.asNumber(), 1e-12) << fl::valueText(n) << " to " << fl::valueText(p);
    } else {
      EXPECT_EQ(got, want);
    }
  }
  EXPECT_EQ(fl::numberToText(Common::setPrecision(host::Value(12.04), host::Value(1)).asNumber()), "12");

  const std::pair<std::int64_t, std::int64_t> pows[] = {{1, 1}, {3, 4}, {5, 8}, {8, 8}, {9, 16}, {0, 1}, {-3, 1}, {1025, 2048}};
  for (const auto& [n, want] : pows) EXPECT_EQ(Common::getPowSize(n), want) << n;
}

TEST(commonTables, MergeCombineSearchAndKeys) {
  auto a = std::make_shared<host::Table>();
  a->fields = {{"a", 1}, {"b", 2}};
  auto b = std::make_shared<host::Table>();
  b->fields = {{"b", 3}};
  auto merged = Common::table_merge({a, b});
  EXPECT_EQ(merged->fields, (std::map<std::string, host::Value>{{"a", 1}, {"b", 3}}));
  EXPECT_EQ((Common::table_merge<std::string, int>({{{"x", 1}, {"y", 2}}, {{"y", 5}}})),
            (std::map<std::string, int>{{"x", 1}, {"y", 5}}));

  auto combined = Common::table_combine({"k1", "k2", host::Value(), "k4"}, {1, 2, 3, 4});
  EXPECT_EQ(combined->fields, (std::map<std::string, host::Value>{{"k1", 1}, {"k2", 2}}));

  EXPECT_EQ(Common::isInTable(std::vector<int>{4, 7, 4}, 4), (fl::InTable{true, 3}));
  EXPECT_EQ(Common::isInTable(std::vector<int>{4, 7, 4}, 9), (fl::InTable{false, 0}));
  EXPECT_EQ(Common::isInTable(std::vector<int>{}, 4), (fl::InTable{false, std::nullopt}));

  host::Table t;
  t.list = {1, 2};
  t.fields = {{"z", 3}};
  Common::table_map(t, [](const host::Value& v) { return host::Value(v.asNumber() * 10); });
  EXPECT_EQ(Common::table_values(t), (std::vector<host::Value>{10, 20, 30}));
  EXPECT_EQ(Common::table_keys(t), (std::vector<host::Value>{1, 2, "z"}));
  EXPECT_FALSE(Common::table_isEmpty(t));
  EXPECT_TRUE(Common::table_isEmpty(host::Table{}));
}

TEST(commonFormat, PrintfConventionsWithoutReadingPastTheValues) {
  const std::tuple<std::string, std::vector<host::Value>, std::string> cases[] = {
      {"%d items", {5}, "5 items"},
      {"%s=%d", {"x", 3.7}, "x=3"},
      {"%5.2f|%-3d|", {3.14159, 7}, " 3.14|7  |"},
      {"100%%", {}, "100%"},
      {"%d and %d", {1}, "1 and %d"},
      {"%s", {host::Value()}, "nil"},
      {"%d", {"abc"}, "abc"},
      {"%x", {255}, "ff"},
      {"[%c]", {65}, "[A]"},
      {"tail %", {}, "tail %"},
  };
  for (const auto& [fmt, values, want] : cases) EXPECT_EQ(Common::format(fmt, values), want) << fmt;
}

TEST(commonFormat, ALongValueIsWrittenWhole) {
  const std::string longText(600, 'x');
  EXPECT_EQ(Common::format("[%s]", {longText}), "[" + longText + "]");
  EXPECT_EQ(Common::format("%600d", {7}), std::string(599, ' ') + "7");
}

class commonHelpers : public commontest::LayerTest {};

TEST_F(commonHelpers, LanguageStringsSettingsAndText) {
  host.setLanguage("@Win", "#v1# beats #v2#");
  host.setSetting("Color", "10,20,30");
  EXPECT_EQ(common.getLanguageString("@Win", "A", "B"), "A beats B");
  EXPECT_EQ(common.getLanguageString("@Missing"), "@Missing");
  EXPECT_EQ(common.getSettingVar("Color"), "10,20,30");
  EXPECT_EQ(common.getSettingVar("Nothing"), "");
  EXPECT_EQ(common.getColorFromSetting("Color"), (host::Color3B{10, 20, 30}));

  const std::string six = "\xE6\xB5\xB7\xE8\xB4\xBC\xE7\x8E\x8B\xE8\x80\x85" "ab";  // 4 ideographs + 2 letters
  EXPECT_EQ(common.getShortStringByLength(six, 4), "\xE6\xB5\xB7\xE8\xB4\xBC\xE7\x8E\x8B\xE8\x80\x85...");
  EXPECT_EQ(common.getShortStringByLength(six, 6), six);
  EXPECT_EQ(common.getShortStringByLength("abcdef", 0), "...");
  EXPECT_EQ(common.stringAutoReturn("abcdef\nxy", 4), "abcd\nef\nxy");

  common.log("%s has %d", {"crew", 3});
  EXPECT_TRUE(logged("crew has 3"));
}

TEST_F(commonHelpers, BoardVariablesAddReplaceReadAndDelete) {
  common.setBlackBoardVariable(12, "first");
  common.setBlackBoardVariable("12", 5);
  EXPECT_EQ(common.getBlackBoardVariable("12"), "5");
  EXPECT_EQ(common.getBlackBoardVariable(12, true), "5");
  EXPECT_EQ(common.getBlackBoardVariable(12), std::nullopt);
  EXPECT_EQ(common.getBlackBoardVariable("never", true), std::nullopt);
}

TEST_F(commonHelpers, ControlSettersSkipAndLogWhatTheLayoutLacks) {
  host.declareLayout("Strict", {control("mName", host::NodeKind::Label), control("mLevel", host::NodeKind::Label),
                                control("mTtf", host::NodeKind::Ttf), control("mIcon", host::NodeKind::Sprite),
                                control("mNode", host::NodeKind::Node), control("mBtn", host::NodeKind::MenuItem)});
  auto page = host.createContainer("Strict");
  common.setStringForLabel(page.get(), {{"mName", "Ray"}, {"mLevel", 12}, {"mMissing", "x"}});
  EXPECT_EQ(page->getVarLabelBMFont("mName")->getString(), "Ray");
  EXPECT_EQ(page->getVarLabelBMFont("mLevel")->getString(), "12");
  EXPECT_TRUE(logged("noSuchLabelBMFont====>mMissing"));

  common.setStringForTTFLabel(page.get(), {{"mTtf", 2.5}, {"mNoTtf", 1}});
  EXPECT_EQ(page->getVarLabelTTF("mTtf")->getString(), "2.5");
  EXPECT_TRUE(logged("noSuchLabelBMFont====>mNoTtf"));

  common.setTextureForSprite(page.get(), {{"mIcon", "icon.png"}, {"mNoIcon", "x.png"}});
  EXPECT_EQ(page->getVarSprite("mIcon")->getTexture(), "icon.png");
  EXPECT_TRUE(logged("no such var sprite ====>mNoIcon"));

  common.setScaleForNodes(page.get(), {{"mNode", "0.5"}, {"mNoNode", 2}});
  EXPECT_FLOAT_EQ(page->getVarNode("mNode")->getScaleX(), 0.5f);
  EXPECT_TRUE(logged("no such var node ====>mNoNode"));

  common.setButtonsEnabled(page.get(), {{"mBtn", false}, {"mNoBtn", true}});
  EXPECT_FALSE(page->getVarMenuItemImage("mBtn")->isEnabled());
  EXPECT_TRUE(logged("no menuitem named mNoBtn"));
  common.setButtonsSelected(page.get(), {{"mBtn", true}});
  EXPECT_TRUE(page->getVarMenuItemImage("mBtn")->isSelected());
  common.setButtonsSelected(page.get(), {{"mBtn", false}});
  EXPECT_FALSE(page->getVarMenuItemImage("mBtn")->isSelected());

  common.setNormalImageForMenuImage(page.get(), {{"mBtn", "n.png"}});
  common.setDisabledImageForMenuImage(page.get(), {{"mBtn", "d.png"}, {"mGone", "g.png"}});
  EXPECT_EQ(page->getVarMenuItemImage("mBtn")->getImage(host::MenuItemImage::State::Normal), "n.png");
  EXPECT_EQ(page->getVarMenuItemImage("mBtn")->getImage(host::MenuItemImage::State::Disabled), "d.png");
  EXPECT_TRUE(logged("no such var sprite ====>mGone"));

  Common::setNodeVisible(page->getVarNode("mNode"), false);
  EXPECT_FALSE(page->getVarNode("mNode")->isVisible());
  Common::setNodeVisible(nullptr, true);
  common.setStringForLabel(nullptr, {{"mName", "x"}});  // no container: nothing
}

TEST_F(commonHelpers, PlayerDataAnswers) {
  EXPECT_FALSE(common.hasSelectedDisciple(std::nullopt));
  EXPECT_FALSE(common.hasSelectedDisciple(0));
  EXPECT_FALSE(common.hasSelectedDisciple(5));
  host.dataRecord("Disciple", 5, true);
  EXPECT_TRUE(common.hasSelectedDisciple(5));
  EXPECT_FALSE(common.hasSelectedNoxpod(0));
  host.dataRecord("Noxpod", 8, true);
  EXPECT_TRUE(common.hasSelectedNoxpod(8));

  for (int slot = 0; slot < 4; ++slot) {
    auto* b = static_cast<host::PetBattleInfo*>(host.dataRecord("PetBattle", 100 + slot, true));
    b->set_petid(slot == 3 ? 42 : 0);
  }
  EXPECT_TRUE(common.isInPetBattleList("42"));
  EXPECT_TRUE(common.isInPetBattleList(42));
  EXPECT_FALSE(common.isInPetBattleList(43));
  EXPECT_FALSE(common.isInPetBattleList("x"));

  static_cast<host::AdventureItemInfo*>(host.dataRecord("AdventureItem", 9, true))->set_adventureid(135);
  EXPECT_EQ(common.getAdventureIdByTag(9), 135);
  EXPECT_EQ(common.getAdventureIdByTag(10), std::nullopt);
}

}  // namespace

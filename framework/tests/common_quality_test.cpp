/*
 * Runs the item display helpers against a simulated host: quality ranking and sorting, colours and
 * frames, reward previews, help pages and icon badges. A test first seeds the host with item
 * records, settings, texts or table rows, then calls the helper and reads the outcome from the
 * helper's page state, the host's nodes and page stack, or the log. The preview tests share one
 * state, GoodsViewPage, which later calls overwrite, so checks have to follow the call they belong
 * to.
 */
#include <gtest/gtest.h>

#include <set>

#include "UserRewardInfo_pb.pb.h"
#include "common_fixture.h"
#include "host/TableRows.h"

namespace {

using fl::Common;
using fl::RewardItem;

TEST(commonCompareQuality, LadderRanksWithFourForAnythingElse) {
  // The result is a signed distance on a ladder whose order is not numeric: 5 is at the top, 1 is
  // one step below it, and 4 is three steps below 1, hence -4 for 4 against 5. Zero, 6, nil, a
  // word and a fraction compare equal to 4, while the text "5" counts as the number 5.
  const std::tuple<host::Value, host::Value, int> cases[] = {
      {5, 1, 1},  {1, 4, 3}, {4, 5, -4}, {2, 2, 0},
      {0, 4, 0},  {6, 4, 0}, {host::Value(), 4, 0}, {"abc", 4, 0}, {2.5, 4, 0}, {"5", 1, 1},
  };
  for (const auto& [a, b, want] : cases)
    EXPECT_EQ(Common::compareQuality(a, b), want) << fl::valueText(a) << " vs " << fl::valueText(b);
  const std::pair<int, bool> scales[] = {{31, true}, {32, true}, {62, true}, {63, true}, {64, true}, {60, false}, {41, false}};
  for (const auto& [type, want] : scales) EXPECT_EQ(Common::checkRewardScale(type), want) << type;
}

class commonQuality : public commontest::LayerTest {
 protected:
  // Writes through the reference into the host's own record, so quality, name and icon lookups for
  // this type and id find these values afterwards.
  void item(int type, int id, const std::string& name, int quality, const std::string& icon = "") {
    auto& r = host.resInfo(type, id);
    r.set_name(name);
    r.set_quality(quality);
    r.set_icon(icon);
  }
};

TEST_F(commonQuality, RewardListsSortByQuality) {
  item(60, 1, "d", 4);
  item(60, 2, "s", 5);
  item(60, 3, "a", 1);
  item(60, 4, "odd", 9);
  std::vector<RewardItem> rewards = {{60, 1, 1}, {60, 2, 1}, {60, 3, 1}, {60, 4, 1}};
  // Sorts best first, so quality 5 leads and 1 follows. The unknown quality 9 ranks as 4, which
  // ties items 4 and 1; the last two are therefore compared as a set, leaving their order open.
  common.comparQuality(rewards);
  EXPECT_EQ(rewards[0].itemId, 2);
  EXPECT_EQ(rewards[1].itemId, 3);
  EXPECT_EQ((std::set<int>{rewards[2].itemId, rewards[3].itemId}), (std::set<int>{1, 4}));

  item(60, 20, "c20", 3);
  item(60, 10, "c10", 3);
  // Protocol records sort in place too.
  UserRewardInfo_pb::OPRewardInfoRet list = commontest::parsed<UserRewardInfo_pb::OPRewardInfoRet>(
      "reward { itemId: 2 itemType: 60 count: 1 } reward { itemId: 20 itemType: 60 count: 1 } "
      "reward { itemId: 10 itemType: 60 count: 1 }");
  // This sort runs worst first: 2, 20, 10 becomes 10, 20, 2, with both items of quality 3 ahead of
  // item 2 of quality 5. Of the two equals, 10 ends before 20 although it came in after it.
  common.ReverseSortQuality(*list.mutable_reward());
  std::vector<int> order;
  for (const auto& r : list.reward()) order.push_back(r.itemid());
  EXPECT_EQ(order, (std::vector<int>{10, 20, 2}));
}

TEST_F(commonQuality, ColoursFramesAndScales) {
  host.setSetting("FrameColor_Quality4", "1,2,3");
  host.setSetting("FrameColor_Quality5", "9,9,9");
  auto node = host.createNode();
  // Quality 7 has no colour setting here and takes the colour of quality 4, while 5 below reads
  // its own.
  common.setQualityColor(node.get(), 7);
  EXPECT_EQ(node->getColor(), (host::Color3B{1, 2, 3}));
  common.setQualityColor(node.get(), 5);
  EXPECT_EQ(node->getColor(), (host::Color3B{9, 9, 9}));
  common.setQualityColor(nullptr, 5);
  EXPECT_TRUE(logged("Error in common:setQualityColor==> node is nil"));

  auto page = host.createContainer("Frames");
  auto* frame = page->getVarMenuItemImage("mFrame");
  // Values off the ladder, nil and text must all give the frame of quality 4, in the normal and
  // the selected state alike.
  for (const host::Value& q : {host::Value(0), host::Value(6), host::Value(), host::Value("x")}) {
    common.setFrameQuality(frame, q);
    EXPECT_EQ(frame->getImage(host::MenuItemImage::State::Normal), host.frames().getFrameNormalSpirte(4));
    EXPECT_EQ(frame->getImage(host::MenuItemImage::State::Selected), host.frames().getFrameSelectedSpirte(4));
  }
  common.setFrameQuality(nullptr, 1);
  EXPECT_TRUE(logged("Error in common:setFrameQuality==> node is nil"));

  // Without a given scale the large types get 0.8 and others 0.32, a ratio of 2.5. The same ratio
  // applies to a given scale, so 0.4 for type 31 becomes 1.0, while 0.5 for type 50 stays 0.5.
  // 32001 is treated like its main type 32.
  const std::tuple<host::Value, std::optional<double>, float> scales[] = {
      {31, std::nullopt, 0.8f}, {32, std::nullopt, 0.8f}, {32001, std::nullopt, 0.8f},
      {60, std::nullopt, 0.32f}, {host::Value(), std::nullopt, 0.32f}, {31, 0.4, 1.0f}, {50, 0.5, 0.5f},
  };
  for (const auto& [type, scale, want] : scales) {
    common.setScaleByResInfoType(node.get(), type, scale);
    EXPECT_FLOAT_EQ(node->getScaleX(), want) << fl::valueText(type);
  }
  common.setScaleByResInfoType(nullptr, 31);
  EXPECT_TRUE(logged("node is Null for set scale"));
}

TEST_F(commonQuality, RewardPreviewsFillTheFeedAndOpenTheList) {
  item(32, 5, "Soul", 2, "soul.png");
  item(60, 7, "Potion", 3, "potion.png");
  EXPECT_EQ(common.getRewardsDesc(nullptr), "");
  std::vector<RewardItem> rewards = {{32, 5, 3}, {60, 7, 1}, {32, 5, 4}};
  // The description keeps list order and does not merge, so the soul item shows up twice, with 3
  // and with 4.
  EXPECT_EQ(common.getRewardsDesc(&rewards), "Soul x 3, Potion x 1, Soul x 4");

  // Without a title the previous title and message stay.
  common.GoodsViewPage.mTitle = "@Old";
  common.GoodsViewPage.mMsgContent = "@OldMsg";
  common.prepareRewardPage(rewards);
  EXPECT_EQ(common.GoodsViewPage.mTitle, "@Old");
  EXPECT_EQ(common.GoodsViewPage.mMsgContent, "@OldMsg");
  // Asserted rather than expected, since the lines below index into the list and must not run when
  // it is shorter.
  ASSERT_EQ(common.GoodsViewPage.mViewGoodsListInfo.size(), 3u);
  EXPECT_EQ(common.GoodsViewPage.mViewGoodsListInfo[1].icon, "potion.png");
  EXPECT_EQ(common.GoodsViewPage.mViewGoodsListInfo[1].itemId, 7);
  // With a title but no message, the message becomes absent.
  common.prepareRewardPage(rewards, "@New");
  EXPECT_EQ(common.GoodsViewPage.mTitle, "@New");
  EXPECT_EQ(common.GoodsViewPage.mMsgContent, std::nullopt);

  // Equal items merged: the two soul records become one entry of 7.
  common.prepareRewardPage2(rewards, "@T", "@M");
  ASSERT_EQ(common.GoodsViewPage.mViewGoodsListInfo.size(), 2u);
  // This reference points into the shared list, so it may be used only until the next call that
  // fills the list again.
  const auto& soul = common.GoodsViewPage.mViewGoodsListInfo[0];
  EXPECT_EQ(soul.count, 7);
  EXPECT_EQ(soul.type, 32);
  // A merged entry carries no item id, unlike the entries prepareRewardPage makes; its count is 3
  // + 4 = 7.
  EXPECT_EQ(soul.itemId, std::nullopt);

  common.showRewardPage(rewards, "@T", "@M");
  EXPECT_EQ(host.topPageName(), "GoodsShowListPage");
}

TEST_F(commonQuality, RewardStringPreviewsAndGiftPacks) {
  item(32, 5, "Soul", 2);
  item(60, 7, "Potion", 3);
  for (const char* nothing : {"none", "   ", ""}) {
    // A string that names no reward opens no page at all, whether it is the word none, blanks or
    // empty.
    common.showRewardPage2(nothing, "@T", "@M");
    EXPECT_EQ(host.topPageName(), "") << nothing;
  }
  common.showRewardPage2("32005:5:2,60:7:1", "@T", std::nullopt);
  EXPECT_EQ(host.topPageName(), "GoodsShowListPage");
  ASSERT_EQ(common.GoodsViewPage.mViewGoodsListInfo.size(), 2u);
  EXPECT_EQ(common.GoodsViewPage.mViewGoodsListInfo[0].type, 32);  // folded to its main type
  EXPECT_EQ(common.GoodsViewPage.mViewGoodsListInfo[1].name, "Potion");
  EXPECT_EQ(common.GoodsViewPage.mMsgContent, std::nullopt);  // always set, even to nothing
  host.popPage("GoodsShowListPage");

  // A malformed entry is left out rather than shown empty.
  common.showRewardPage2("60:7:1,junk,60:x:2", "@T", "@M");
  EXPECT_EQ(common.GoodsViewPage.mViewGoodsListInfo.size(), 1u);
  // The page has to leave the stack here, or the check below that the two gift packs open nothing
  // would find it still on top.
  host.popPage("GoodsShowListPage");

  host.tableItem("ToolTableManager", 900).set_includestr("60:7:2,32:5:1");
  host.tableItem("ToolTableManager", 901).set_includestr("none");
  // Tool 901 holds the word none and 999 was given no contents in this test; neither may open the
  // preview.
  common.showGiftPackage(901);
  common.showGiftPackage(999);
  EXPECT_EQ(host.topPageName(), "");
  common.showGiftPackage(900);
  EXPECT_EQ(host.topPageName(), "GoodsShowListPage");
  EXPECT_EQ(common.GoodsViewPage.mTitle, "@PackPreviewTitleView");
  EXPECT_EQ(common.GoodsViewPage.mMsgContent, "@PackPreviewMsgView");
  EXPECT_EQ(common.GoodsViewPage.mViewGoodsListInfo[0].itemId, 7);
  host.popPage("GoodsShowListPage");

  common.showGiftPackageWithTitle(900, "@Gift");
  EXPECT_EQ(common.GoodsViewPage.mTitle, "@Gift");
  EXPECT_EQ(common.GoodsViewPage.mMsgContent, "@PackPreviewMsgView");
  ASSERT_EQ(common.GoodsViewPage.mViewGoodsListInfo.size(), 2u);
  // The titled variant lists entries without an item id, while showGiftPackage above kept id 7 for
  // the same pack. Code that reads the list has to cope with both forms.
  EXPECT_EQ(common.GoodsViewPage.mViewGoodsListInfo[0].itemId, std::nullopt);
  EXPECT_EQ(common.GoodsViewPage.mViewGoodsListInfo[0].count, 2);
}

TEST_F(commonQuality, AHugeCountInARewardStringStaysPositive) {
  item(60, 7, "Potion", 3);
  // 1e300 is far beyond any built-in integer, and converting such a double directly is undefined
  // in C++, so the count has to be limited before it becomes an integer.
  common.showRewardPage2("60:7:1e300", "@T", "@M");
  ASSERT_EQ(common.GoodsViewPage.mViewGoodsListInfo.size(), 1u);
  EXPECT_GT(common.GoodsViewPage.mViewGoodsListInfo[0].count, 0);
  host.popPage("GoodsShowListPage");

  // The gift pack route is checked separately, because it builds its entries in the form without
  // item ids.
  host.tableItem("ToolTableManager", 900).set_includestr("60:7:1e300");
  common.showGiftPackageWithTitle(900, "@Gift");
  ASSERT_EQ(common.GoodsViewPage.mViewGoodsListInfo.size(), 1u);
  EXPECT_GT(common.GoodsViewPage.mViewGoodsListInfo[0].count, 0);
}

TEST_F(commonQuality, ResourceDetailsOpenThePopupThatFits) {
  host.tableItem("ToolTableManager", 900).set_includestr("60:7:2");
  host.tableItem("ToolTableManager", 901).set_includestr("none");
  // The hooks below capture this vector by reference and append to it, so it must exist for as
  // long as they can be called.
  std::vector<std::string> calls;
  // The pet popups are the pet pages' own: each opens with its input.
  for (const char* hook : {"PetSoulInfoPage.open", "PetSkillInfoPage.open", "PetInfoPage.open"})
    layer.setHook(hook, [&calls, hook](const host::Args& a) -> host::Value {
      // Joins the hook name and its arguments as text, so one comparison covers the choice of
      // popup, the arguments and the order of calls.
      std::string line = hook;
      for (const auto& v : a) line += " " + fl::valueText(v);
      calls.push_back(line);
      return {};
    });

  // A tool with no contents goes to the plain info popup, while tool 900, which holds rewards,
  // opens the goods list instead.
  common.showResInfo(60, 901);
  EXPECT_TRUE(logged("PropInfoPage showPropInfoPage 901 2 false"));
  common.showResInfo(60, 900);
  EXPECT_EQ(host.topPageName(), "GoodsShowListPage");
  common.showResInfo(63, 11);
  common.showResInfo(64, 12);
  common.showResInfo(62, 13);
  EXPECT_EQ(calls, (std::vector<std::string>{"PetSoulInfoPage.open 11", "PetSkillInfoPage.open 12 true PetSkillPage",
                                             "PetInfoPage.open 13 true"}));
  // The type is handed over unfolded: the popup manager receives 32005, not 32.
  common.showResInfo(32005, 14);
  EXPECT_TRUE(logged("PopupPageManager showResInfo 32005 14"));
}

TEST_F(commonQuality, HelpPagesTakeTheirRows) {
  host.setLanguage("@Explanation", "Rules");
  // "#" separates rows and "_" separates the two fields. Text after a second "_" is dropped, so B
  // keeps only "second", and a row without "_" has an absent second field.
  common.goHelpPage("A_first#B_second_part#C");
  EXPECT_EQ(common.CommonHelpPageVar.rows,
            (std::vector<fl::HelpRecord>{{"A", "first"}, {"B", "second"}, {"C", std::nullopt}}));
  EXPECT_EQ(common.CommonHelpPageVar.title, "Rules");
  EXPECT_EQ(host.topPageName(), "CommonHelpPage");

  // Rows whose id is not a number are skipped, which covers the heading and the row "x". A "#"
  // inside the text stays as it is, unlike in goHelpPage.
  host.setTable("ForgeEquipHelp.txt", {{"id", "name", "text"}, {"1", "One", "first#second"}, {"x", "skip", "me"}, {"2", "Two", "t"}});
  common.showHelpPage("ForgeEquipHelp.txt", "EquipPage");
  EXPECT_EQ(common.ForgeEquipHelpInfo,
            (std::map<int, fl::ForgeHelpEntry>{{1, {"One", "first#second"}}, {2, {"Two", "t"}}}));
  EXPECT_EQ(common.HelpPageName, "EquipPage");
  // This help page replaces the main page, whereas CommonHelpPage above was put on the page stack.
  EXPECT_EQ(host.mainPageName(), "ForgeEquipHelpPage");
  // A list that already holds rows is used unchanged.
  host.setTable("Other.txt", {{"id", "name", "text"}, {"1", "Else", "e"}});
  common.showHelpPage("Other.txt", "X");
  EXPECT_EQ(common.ForgeEquipHelpInfo.at(1).name, "One");
  // A table the host cannot read opens the page with no rows.
  common.ForgeEquipHelpInfo.clear();
  common.showHelpPage("Missing.txt", "Y");
  EXPECT_TRUE(common.ForgeEquipHelpInfo.empty());
  EXPECT_EQ(common.HelpPageName, "Y");
}

TEST_F(commonQuality, SeedAndSoulBadges) {
  host.tableItem("NoxpodSeedManager", 5).set_flagicon("seed5.png");
  auto icon = host.createSprite("icon.png");
  icon->setScale(0.5f);
  icon->setContentSize({80, 60});
  // Looks the badge up by tag on each use, because addSeedIcon may replace or remove it and a kept
  // pointer could go stale. The result is null when there is none.
  auto badge = [&icon]() -> host::Sprite* { return dynamic_cast<host::Sprite*>(icon->getChildByTag(Common::kBadgeTag)); };

  common.addSeedIcon(82, 5, icon.get());
  ASSERT_NE(badge(), nullptr);
  EXPECT_EQ(badge()->getTexture(), "seed5.png");
  // The badge undoes its parent's scale: 1 / 0.5 = 2, so it shows at its natural size. Its top
  // left anchor at (0, 60) puts it in the upper left corner of the 80 by 60 icon.
  EXPECT_FLOAT_EQ(badge()->getScaleX(), 2.0f);
  EXPECT_EQ(badge()->getAnchorPoint(), (host::Point{0, 1}));
  EXPECT_EQ(badge()->getPosition(), (host::Point{0, 60}));
  common.addSeedIcon(82005, "5", icon.get());  // a sub-type of seed, the id as text
  // The second call must not stack another badge on the first, so one child remains.
  EXPECT_EQ(icon->getChildren().size(), 1u);
  // A non-seed item removes the seed badge.
  common.addSeedIcon(60, 5, icon.get());
  EXPECT_EQ(badge(), nullptr);

  common.addSoulIcon(32, icon.get());
  ASSERT_NE(badge(), nullptr);
  EXPECT_EQ(badge()->getTexture(), "mainScene/u_scying.png");
  // The soul badge does not undo the parent's scale and shrinks with the icon.
  EXPECT_FLOAT_EQ(badge()->getScaleX(), 1.0f);
  // A non-soul item leaves the earlier soul badge.
  common.addSoulIcon(60, icon.get());
  EXPECT_NE(badge(), nullptr);
  // A missing icon has to be tolerated by both helpers; the check is simply that these calls
  // return.
  common.addSeedIcon(82, 5, nullptr);
  common.addSoulIcon(63, nullptr);

  host.setSetting("FightAttrIcon_2", "atk.png");
  host.setSetting("FightAttrIconNoneAdd_2", "atk0.png");
  EXPECT_EQ(common.getFightAttrIconById(2), "atk.png");
  EXPECT_EQ(common.getFightAttrIconById(2, true), "atk0.png");
  // No setting exists for attribute 3, so the built-in picture is returned.
  EXPECT_EQ(common.getFightAttrIconById(3), "mainScene/u_pgongp.png");
}

}  // namespace

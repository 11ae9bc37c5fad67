// The goods previews and the help pages, opened as callers open them: the
// helper table's input filled, the page pushed or changed to, the rows drawn
// and the page closed.
#include "framework/common/Common.h"
#include "framework/pages/ForgeEquipHelpPage.h"
#include "framework/pages/GoodsShowSinglePage.h"
#include "framework/tests/pages_fixture.h"
#include "host/ResourceSummaries.h"

namespace pages_test {
namespace {

// Fills the input a preview or help page reads, opens the page through the main frame and checks
// the drawn rows, then closes it. The input lives in shared modules, either fields of Common or
// the info of GoodsShowSinglePage, and must be in place before the page opens. List rows are
// refreshed one by one and looked up as live cells, while the help paragraphs are found as
// children of the scroll view. What happens to the input on leaving differs: the goods list keeps
// its feed, while the forge help empties its table and resets the page to return to.
class pagesPreview : public PagesTest {
 protected:
  fl::Common& common() { return mod<fl::Common>(); }
  // Throws when the row has no live cell, so the test fails with the row number instead of going
  // on with a null pointer.
  host::PageContainer& cell(const std::string& p, int row) {
    host::PageContainer* c = h.findCell(page(p), row);
    if (!c) throw std::runtime_error("no live cell for row " + std::to_string(row));
    return *c;
  }
  std::string cellLabel(const std::string& p, int row, const std::string& control) {
    host::Label* l = cell(p, row).getVarLabelBMFont(control);
    return l ? l->getString() : "<none>";
  }
};

TEST_F(pagesPreview, GoodsListDrawsEachEntryByItsMainType) {
  h.setLanguage("@PackPreviewTitleView", "Rewards");
  h.setLanguage("@PackPreviewMsgView", "You received");
  // The row height of 100 is what the positions at the end rest on: four rows put row 4 at 0 and
  // row 1 at 300.
  h.setLayoutSize("PackPreviewContent", {300, 100});
  auto& feed = common().GoodsViewPage;
  // The fifth value is the entry's own quality. The crew member's 5 is used for its frame, but the
  // tool's 2 and the property's 1 are replaced by 4, and so is the 7 that is out of range.
  feed.mViewGoodsListInfo = {
      {60001, "Rum", "rum.png", 30, 2, std::nullopt},      // a tool: quality 4, small icon
      {31, "Anne", "anne.png", 1, 5, std::nullopt},        // a crew member: full size
      {10, "Gold", "gold.png", 500, 1, std::nullopt},      // a player property: quality 4
      {64, "Skill", "skill.png", 2, 7, std::nullopt},      // out of range: quality 4
  };
  h.mainFrame().pushPage("GoodsShowListPage");
  EXPECT_EQ(label("GoodsShowListPage", "mTitle"), "Rewards");
  EXPECT_EQ(label("GoodsShowListPage", "mPackPageMsg"), "You received");
  EXPECT_EQ(h.rowCount(page("GoodsShowListPage")), 4);
  struct Case {
    int row;
    float scale;
    int quality;
    std::string count, name;
  };
  for (const Case& c : std::vector<Case>{{1, 0.32f, 4, "30", "Rum"}, {2, 1.0f, 5, "1", "Anne"},
                                         {3, 0.32f, 4, "500", "Gold"}, {4, 1.0f, 4, "2", "Skill"}}) {
    SCOPED_TRACE(c.row);
    // The row is drawn by this refresh, so a failure here has to stop the test before the cell's
    // controls are read.
    ASSERT_TRUE(h.refreshRow(page("GoodsShowListPage"), c.row));
    host::PageContainer& cl = cell("GoodsShowListPage", c.row);
    EXPECT_FLOAT_EQ(cl.getVarSprite("mPropPic")->getScaleX(), c.scale);
    EXPECT_EQ(cl.getVarMenuItemImage("mFrameBack")->getImage(host::MenuItemImage::State::Normal),
              h.frames().getFrameNormalSpirte(c.quality));
    EXPECT_EQ(cellLabel("GoodsShowListPage", c.row, "mNumber"), c.count);
    EXPECT_EQ(cellLabel("GoodsShowListPage", c.row, "mPropName"), c.name);
  }
  // Rows lie from the last entry at the bottom to the first on top.
  EXPECT_EQ(h.findCell(page("GoodsShowListPage"), 4)->getItemDate()->m_ptPosition.y, 0);
  EXPECT_EQ(h.findCell(page("GoodsShowListPage"), 1)->getItemDate()->m_ptPosition.y, 300);
}

TEST_F(pagesPreview, GoodsListClosesThroughTheBusAndKeepsItsFeed) {
  common().GoodsViewPage.mTitle = "@ShopTitle";
  common().GoodsViewPage.mViewGoodsListInfo = {{60001, "Rum", "rum.png", 1, 2, std::nullopt}};
  for (const std::string button : {"onConfirm", "onClose"}) {
    h.mainFrame().pushPage("GoodsShowListPage");
    // Empties the messages of the push, so the close alone is compared.
    posted();
    press("GoodsShowListPage", button);
    EXPECT_EQ(posted(), (std::vector<std::string>{"MsgMainFramePopPage:GoodsShowListPage"}));
    EXPECT_EQ(h.topPageName(), "");
    // Callers read the title after the page has closed.
    EXPECT_EQ(common().GoodsViewPage.mTitle, "@ShopTitle");
  }
}

TEST_F(pagesPreview, SingleItemCountArea) {
  h.resInfo(60001, 7).set_type(60001);
  h.resInfo(60001, 7).set_name("Rum");
  h.resInfo(60001, 7).set_icon("rum.png");
  h.resInfo(60001, 7).set_quality(2);
  h.resInfo(60001, 7).set_count(30);
  h.resInfo(50001, 9).set_type(50001);
  h.resInfo(50001, 9).set_name("Cutlass");
  h.resInfo(50001, 9).set_quality(3);
  h.resInfo(50001, 9).set_count(5);
  // The colour belongs to quality 3, the quality of item 9, and is expected on the level digits
  // below.
  h.setSetting("FrameColor_Quality3", "10,20,30");
  struct Case {
    int type, id;
    std::int64_t count;
    bool lvShown, numShown;
    std::string num, lv;
  };
  // For type 50001 the count acts as a level: 5 shows "x1" with level "5", 1 shows "x1" without a
  // level, and 0 hides both areas. Type 60001 shows a plain amount, "x30". The count comes from
  // the page's input: item 9's record says 5 in the last three cases alike.
  const std::vector<Case> cases = {
      {60001, 7, 30, false, true, "x30", ""},
      {50001, 9, 5, true, true, "x1", "5"},
      {50001, 9, 1, false, true, "x1", ""},
      {50001, 9, 0, false, false, "", ""},
  };
  auto& single = mod<fl::GoodsShowSinglePage>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " x" + std::to_string(c.count));
    single.GoodsShowSingleInfo.mType = c.type;
    single.GoodsShowSingleInfo.mItemId = c.id;
    single.GoodsShowSingleInfo.mCount = c.count;
    h.mainFrame().pushPage("GoodsShowSinglePage");
    host::PageContainer& p = page("GoodsShowSinglePage");
    EXPECT_EQ(p.getVarNode("mDeepSeaLV")->isVisible(), c.lvShown);
    EXPECT_EQ(p.getVarNode("mDeepSeaNum")->isVisible(), c.numShown);
    // Texts are compared for visible areas only, since a hidden label may hold anything.
    if (c.numShown) {
      EXPECT_EQ(label("GoodsShowSinglePage", "mItemNum"), c.num);
    }
    if (c.lvShown) {
      EXPECT_EQ(label("GoodsShowSinglePage", "mItemLV"), c.lv);
      EXPECT_EQ(p.getVarSprite("lvlnum1")->getColor(), (host::Color3B{10, 20, 30}));
    }
    press("GoodsShowSinglePage", "onClose");
    EXPECT_EQ(h.topPageName(), "");
  }
}

TEST_F(pagesPreview, SingleItemIconScaleIsSetAnewEveryShowing) {
  headless::ControlDecl icon = ctl("mHeadPic", host::NodeKind::Sprite);
  // The layout's own scale is 0.5, a value the page must be able to return to.
  icon.scaleX = icon.scaleY = 0.5f;
  h.declareLayout("DeepSeaTreasurePage", {icon});
  h.resInfo(32001, 1).set_type(32001);
  h.resInfo(60001, 2).set_type(60001);
  auto& in = mod<fl::GoodsShowSinglePage>().GoodsShowSingleInfo;
  struct Case {
    int type, id;
    float scale;
  };
  // The order matters: the first item enlarges the icon to 1.25, and the second must come back to
  // the layout's 0.5 rather than inherit the larger scale.
  for (const Case& c : std::vector<Case>{{32001, 1, 1.25f}, {60001, 2, 0.5f}}) {
    in.mType = c.type;
    in.mItemId = c.id;
    h.mainFrame().pushPage("GoodsShowSinglePage");
    EXPECT_FLOAT_EQ(page("GoodsShowSinglePage").getVarSprite("mHeadPic")->getScaleX(), c.scale) << c.type;
    press("GoodsShowSinglePage", "onButton");
  }
}

TEST_F(pagesPreview, HelpPageParagraphsAndRowHeights) {
  h.setLanguage("@Explanation", "How it works");
  // A cell whose middle part is 100 high at scale 1, with top and end parts.
  auto node = [](const char* name, float height, float y) {
    headless::ControlDecl d = ctl(name, host::NodeKind::Node);
    d.size = host::Size{200, height};
    d.position = host::Point{0, y};
    return d;
  };
  headless::ControlDecl content = ctl("mMatterLabel", host::NodeKind::Label);
  // At 40 high the text needs 40 + 50 = 90, which fits the middle part's 100, so these cells keep
  // their height of 140.
  content.size = host::Size{200, 40};
  headless::ControlDecl title = ctl("mMAPUCTitle", host::NodeKind::Label);
  title.anchor = host::Point{0, 0.5f};
  h.declareLayout("MidAutumnPopUpContent",
                  {content, title, node("mMiddleNode", 100, 10), node("mTopNode", 30, 110), node("mEndNode", 10, 0)});
  h.setLayoutSize("MidAutumnPopUpContent", {200, 140});
  // "#" separates paragraphs within a content, and the third entry has no content at all. It still
  // gets a cell of full height.
  common().CommonHelpPageVar.set(h.language(),
                                 {{"Rules", std::string("Sail east#Then west")}, {"More", std::string("a#")}, {"Bare", {}}});
  h.mainFrame().pushPage("CommonHelpPage");
  EXPECT_EQ(label("CommonHelpPage", "mExplanation"), "How it works");
  host::Node* inner = page("CommonHelpPage").getVarScrollView("mMAPUSv")->getContainer();
  auto cells = inner->getChildren();
  ASSERT_EQ(cells.size(), 3u);
  // The last row is added first, at the bottom.
  EXPECT_EQ(cells[0]->getPosition().y, 0);
  // Each cell is 140 high, so the rows lie at 0, 140 and 280 and the scroll content is 3 x 140 =
  // 420 high.
  EXPECT_EQ(cells[1]->getPosition().y, 140);
  EXPECT_EQ(cells[2]->getPosition().y, 280);
  EXPECT_EQ(page("CommonHelpPage").getVarScrollView("mMAPUSv")->getContentSize(), (host::Size{200, 420}));
  h.mainFrame().popPage("CommonHelpPage");
}

// A control of a help cell, found under the cell's node.
host::Node* cellControl(const std::shared_ptr<host::Node>& cellNode, const std::string& name) {
  // Looks at the direct children alone. The returned pointer is borrowed from the cell, which must
  // outlive its use; null means that no child has the name.
  for (const auto& child : cellNode->getChildren())
    if (child->name() == name) return child.get();
  return nullptr;
}

TEST_F(pagesPreview, HelpCellTextIsWrappedParagraphByParagraph) {
  h.setLayoutSize("MidAutumnPopUpContent", {200, 140});
  common().CommonHelpPageVar.set(h.language(), {{"Rules", std::string("abcdefghijklmnopqrstuvwxyz#Then west")},
                                                {"Tail", std::string("a#")},
                                                {"Bare", std::nullopt}});
  h.mainFrame().pushPage("CommonHelpPage");
  auto cells = page("CommonHelpPage").getVarScrollView("mMAPUSv")->getContainer()->getChildren();
  ASSERT_EQ(cells.size(), 3u);
  auto text = [&](std::size_t i, const char* control) {
    auto* l = dynamic_cast<host::Label*>(cellControl(cells[i], control));
    return l ? l->getString() : std::string("<none>");
  };
  EXPECT_EQ(text(2, "mMAPUCTitle"), "Rules");
  // Index 2 is the first entry, because the cells are added last row first. The 26 letters break
  // after 19, the rest starts a new line, and "Then west" begins its own paragraph. Each line ends
  // with a line break, the last one included.
  EXPECT_EQ(text(2, "mMatterLabel"), "abcdefghijklmnopqrs\ntuvwxyz\nThen west\n");
  // A content ending in "#" has an empty last paragraph.
  EXPECT_EQ(text(1, "mMatterLabel"), "a\n\n");
  EXPECT_EQ(text(0, "mMatterLabel"), "");
}

TEST_F(pagesPreview, HelpCellGrowsToFitItsText) {
  auto node = [](const char* name, float height, float y) {
    headless::ControlDecl d = ctl(name, host::NodeKind::Node);
    d.size = host::Size{200, height};
    d.position = host::Point{0, y};
    return d;
  };
  headless::ControlDecl content = ctl("mMatterLabel", host::NodeKind::Label);
  // This height forces the growth: the layout's middle part offers 100, too little for a text of
  // 130 and its margin.
  content.size = host::Size{200, 130};
  content.anchor = host::Point{0, 0.5f};
  headless::ControlDecl title = ctl("mMAPUCTitle", host::NodeKind::Label);
  title.anchor = host::Point{0, 0.5f};
  h.declareLayout("MidAutumnPopUpContent",
                  {content, title, node("mMiddleNode", 100, 10), node("mTopNode", 30, 110), node("mEndNode", 10, 0)});
  h.setLayoutSize("MidAutumnPopUpContent", {200, 140});
  common().CommonHelpPageVar.set(h.language(), {{"Long", std::string("text")}});
  h.mainFrame().pushPage("CommonHelpPage");
  auto cells = page("CommonHelpPage").getVarScrollView("mMAPUSv")->getContainer()->getChildren();
  ASSERT_EQ(cells.size(), 1u);
  // 130 + 50 exceeds the middle part's 100: it grows to exactly 180.
  EXPECT_FLOAT_EQ(cellControl(cells[0], "mMiddleNode")->getScaleY(), 1.8f);
  // The label is anchored at its middle, so it moves to the centre of the grown part: that part
  // starts at 10 and half of 180 is 90, which gives 100.
  EXPECT_FLOAT_EQ(cellControl(cells[0], "mMatterLabel")->getPosition().y, 10 + 180 * 0.5f);
  // The top part sits on the grown middle, 10 + 180 = 190. The title, anchored at half height,
  // goes to the centre of the 30-high top part, at 205.
  EXPECT_FLOAT_EQ(cellControl(cells[0], "mTopNode")->getPosition().y, 190);
  EXPECT_FLOAT_EQ(cellControl(cells[0], "mMAPUCTitle")->getPosition().y, 190 + 15);
  // The cell's height is the sum of the top, middle and end parts, 220. The scroll content must
  // grow with it, or the end of a long text could not be reached.
  EXPECT_EQ(cells[0]->getContentSize(), (host::Size{200, 30 + 180 + 10}));
  EXPECT_EQ(page("CommonHelpPage").getVarScrollView("mMAPUSv")->getContentSize(), (host::Size{200, 220}));
  press("CommonHelpPage", "onClose");
  EXPECT_EQ(h.topPageName(), "");
}

TEST_F(pagesPreview, ForgeHelpRowsReturnAndEmptyOnExit) {
  // Despite its name, the setting is used as the number of characters on a line: with 4, "abcdef"
  // breaks into "abcd" and "ef".
  h.setSetting("ForgeEquipHelpLineCount", "4");
  h.setLayoutSize("duanzaoHelpcontent", {320, 50});
  auto& info = common().ForgeEquipHelpInfo;
  // Rows are counted from 1 up to the first missing key. Key 3 is absent, so the entry under 4 is
  // not shown and the page has two rows.
  info = {{1, {"Forging", "abcdef#gh"}}, {2, {"Quench", "x"}}, {4, {"Past the gap", "y"}}};
  // Names the page that onReturn goes back to.
  common().HelpPageName = "PetSkillPage";
  bool skillSelectKept = false, awakeKept = false;
  mod<fl::ForgeEquipHelpPage>().addReturnAction([&] { skillSelectKept = true; });
  // A second return action joins the first instead of replacing it; both flags must be set after
  // the return.
  mod<fl::ForgeEquipHelpPage>().addReturnAction([&] { awakeKept = true; });
  changeTo("ForgeEquipHelpPage");
  EXPECT_EQ(mod<fl::ForgeEquipHelpPage>().rowCount(), 2);
  EXPECT_EQ(h.rowCount(page("ForgeEquipHelpPage")), 2);
  ASSERT_TRUE(h.refreshRow(page("ForgeEquipHelpPage"), 1));
  EXPECT_EQ(cellLabel("ForgeEquipHelpPage", 1, "mDZHelpT1"), "Forging");
  EXPECT_EQ(cellLabel("ForgeEquipHelpPage", 1, "mDZHelpT2"), "abcd\nef\ngh\n");
  // The rows start 20 above the bottom: row 2 at 20 and row 1 one row height of 50 higher, at 70.
  // The content is 2 x 50 + 25 = 125 high, which leaves 5 above the first row.
  EXPECT_EQ(h.findCell(page("ForgeEquipHelpPage"), 2)->getItemDate()->m_ptPosition.y, 20);
  EXPECT_EQ(h.findCell(page("ForgeEquipHelpPage"), 1)->getItemDate()->m_ptPosition.y, 70);
  EXPECT_EQ(page("ForgeEquipHelpPage").getVarScrollView("mDZtuview")->getContentSize(), (host::Size{320, 125}));

  press("ForgeEquipHelpPage", "onReturn");
  EXPECT_TRUE(skillSelectKept);
  EXPECT_TRUE(awakeKept);
  EXPECT_EQ(h.mainPageName(), "PetSkillPage");
  // The variable refers to the shared table itself, so this sees the page's own clearing on exit.
  // Entries from one caller do not reach the next.
  EXPECT_TRUE(info.empty());
  EXPECT_EQ(common().HelpPageName, "AdventurePage");
  // A second return without a new target goes to the activity hub.
  info = {{1, {"Again", "z"}}};
  changeTo("ForgeEquipHelpPage");
  press("ForgeEquipHelpPage", "onReturn");
  EXPECT_EQ(h.mainPageName(), "AdventurePage");
}

}  // namespace
}  // namespace pages_test

// The title bar, drawn by a small page that uses it as the pet pages do:
// drawn on enter, redrawn from its game-message handler.
#include "host/Records.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "framework/runtime/CommonPage.h"
#include "framework/tests/pages_fixture.h"
#include "host/ServerDateManager.h"

namespace pages_test {
namespace {

// Two probe pages, one drawing the full title and one the simple title, let each test set the
// basic info, push a page and read its controls back. SetUp creates both pages, routes their
// enter, message and exit handlers to the title module, and fills in the player data. That data
// reaches the controls when a page enters, and again when the title module accepts a posted
// message. A test must therefore change data, settings or layout before the push, or post a
// message afterwards.
class pagesTitle : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    title = &mod<fl::RefreshTitleInfo>();
    for (const char* name : {"TitleProbe", "SimpleTitleProbe"}) {
      const bool full = std::string(name) == "TitleProbe";
      fl::CommonPage::Options o;
      o.ccbiFile = full ? "TitleLayout.ccbi" : "SimpleTitleLayout.ccbi";
      auto p = fl::CommonPage::create(layer, name, o);
      // `full` is captured by value because the handlers run long after this loop iteration has
      // ended.
      p->setHandler("onEnter", [this, full](fl::CommonPage&, host::PageContainer& c, const std::string&) {
        full ? title->showTitle(c) : title->showSimpleTitle(c);
        c.registerMessage(host::MSG_SEVERINFO_UPDATE);
        c.registerMessage(host::MSG_TITLESTATUS_CHANGE);
      });
      p->setHandler("onReceiveMessage", [this, full](fl::CommonPage&, host::PageContainer& c, const std::string&) {
        full ? title->onReceiveMessage(c) : title->onReceiveMessageSimple(c);
      });
      p->setHandler("onExit", [](fl::CommonPage&, host::PageContainer& c, const std::string&) {
        c.removeMessage(host::MSG_SEVERINFO_UPDATE);
        c.removeMessage(host::MSG_TITLESTATUS_CHANGE);
      });
      // The fixture has to keep the pages: a page object that has been destroyed no longer
      // receives its events, so nothing would be drawn.
      probes.push_back(p);
    }
    basic().set_name("Anne");
    basic().set_level(45);
    basic().set_goldcoins(120);
    // Silver coins are text, and this amount does not fit in 32 bits, so a draw that passed it
    // through an int would show a different number.
    basic().set_silvercoins("9000000000000");
    basic().set_power(3);
    basic().set_maxpower(10);
    basic().set_vitality(7);
    basic().set_maxvitality(20);
  }
  host::UserBasicInfo& basic() { return h.serverData().getUserBasicInfo(); }
  std::string sprite(const std::string& control) {
    host::Sprite* s = page("TitleProbe").getVarSprite(control);
    return s ? s->getTexture() : "<none>";
  }
  std::string ttf(const std::string& p, const std::string& control) {
    host::Label* l = page(p).getVarLabelTTF(control);
    return l ? l->getString() : "<none>";
  }
  // Must run before the push. Controls left out of this list, such as mTi and mQi, are null on the
  // page, which the test of optional controls relies on.
  void declareBar(float scale) {
    headless::ControlDecl bar = ctl("mExpBar", host::NodeKind::Node);
    bar.scaleX = scale;
    h.declareLayout("TitleLayout", {bar, ctl("mEncHelpNumNode", host::NodeKind::Node), ctl("mEncHelpNum", host::NodeKind::Label),
                                    ctl("mEncEffectNode", host::NodeKind::Node), ctl("mMember", host::NodeKind::Sprite),
                                    ctl("mName", host::NodeKind::Ttf)});
  }
  void postUpdate(int opcode) {
    host::MsgSeverInfoUpdate m;
    m.set_opcode(opcode);
    h.postMessage(host::GameMessage::make(m));
  }

  fl::RefreshTitleInfo* title = nullptr;
  std::vector<std::shared_ptr<fl::CommonPage>> probes;
};

TEST_F(pagesTitle, FullTitleFromTheBasicInfo) {
  // The key ends in the VIP level, so level 3 finds its image under Vip_Level_3.
  h.setSetting("Vip_Level_3", "vip3.png");
  basic().set_viplevel(3);
  h.pushPage("TitleProbe");
  EXPECT_EQ(ttf("TitleProbe", "mName"), "Anne");
  EXPECT_EQ(label("TitleProbe", "mGold"), "120");
  EXPECT_EQ(label("TitleProbe", "mCoin"), "9000000000000");
  EXPECT_EQ(label("TitleProbe", "mTi"), "3/10");
  EXPECT_EQ(label("TitleProbe", "mQi"), "7/20");
  EXPECT_EQ(sprite("mVipPic"), "vip3.png");
  EXPECT_TRUE(page("TitleProbe").getVarSprite("mVipPic")->isVisible());
}

TEST_F(pagesTitle, LevelDigitsAndVipImage) {
  struct Case {
    int level, vip;
    std::string units, tens;
    bool vipShown;
  };
  h.setSetting("Vip_Level_1", "vip1.png");
  // Level 45 puts 5 in mLV1 and 4 in mLV2; level 9 still draws a tens digit, 0. Only VIP level 1
  // has an image set, so levels 2 and 0 both hide the picture.
  for (const Case& c : std::vector<Case>{{45, 1, "5", "4", true}, {9, 2, "9", "0", false}, {7, 0, "7", "0", false}}) {
    basic().set_level(c.level);
    basic().set_viplevel(c.vip);
    h.pushPage("TitleProbe");
    EXPECT_EQ(sprite("mLV1"), "mainScene/u_mainSceneLVNum" + c.units + ".png") << c.level;
    EXPECT_EQ(sprite("mLV2"), "mainScene/u_mainSceneLVNum" + c.tens + ".png") << c.level;
    EXPECT_EQ(page("TitleProbe").getVarSprite("mVipPic")->isVisible(), c.vipShown) << c.level;
    // The title is drawn on enter, so the page has to leave before the next push can draw the new
    // values.
    h.popPage("TitleProbe");
  }
}

TEST_F(pagesTitle, ExperienceBarScalesItsFirstFoundLength) {
  declareBar(0.8f);
  struct Case {
    long exp, next;
    float scale;
  };
  // The base scale stays that of the first draw, whatever later draws find.
  for (const Case& c : std::vector<Case>{{50, 100, 0.4f}, {150, 100, 0.8f}, {10, 0, 0.0f}, {100, 100, 0.8f}}) {
    // The declared scale is multiplied by exp/next, capped at one: 50/100 gives 0.8 * 0.5 = 0.4,
    // while 150/100 stays at 0.8. A next level of 0 gives an empty bar rather than a division by
    // zero.
    basic().set_exp(c.exp);
    basic().set_nextlevelexp(c.next);
    h.pushPage("TitleProbe");
    host::Node* bar = page("TitleProbe").getVarNode("mExpBar");
    EXPECT_FLOAT_EQ(bar->getScaleX(), c.scale) << c.exp << "/" << c.next;
    h.popPage("TitleProbe");
  }
}

TEST_F(pagesTitle, TaskBadgeFromTheBoard) {
  struct Case {
    std::optional<std::string> ready;
    bool numShown, effectShown;
  };
  for (const Case& c : std::vector<Case>{{"3", true, true}, {"0", false, true}, {std::nullopt, false, false}}) {
    // The board outlives each iteration, so a key already there is set rather than added, and the
    // absent case has to delete it. "0" hides the number but keeps the effect; only a missing key
    // hides both.
    if (c.ready)
      h.board().hasVarible("NewTaskNum") ? h.board().setVarible("NewTaskNum", *c.ready)
                                         : h.board().addVarible("NewTaskNum", *c.ready);
    else if (h.board().hasVarible("NewTaskNum"))
      h.board().delVarible("NewTaskNum");
    h.pushPage("TitleProbe");
    SCOPED_TRACE(c.ready.value_or("absent"));
    EXPECT_EQ(page("TitleProbe").getVarNode("mEncHelpNumNode")->isVisible(), c.numShown);
    EXPECT_EQ(page("TitleProbe").getVarNode("mEncEffectNode")->isVisible(), c.effectShown);
    if (c.numShown) {
      EXPECT_EQ(label("TitleProbe", "mEncHelpNum"), *c.ready);
    }
    h.popPage("TitleProbe");
  }
}

TEST_F(pagesTitle, HeadIconOfTheCrewMemberInFront) {
  h.tableItem("DiscipleTableManager", 501).set_topiconpic("head501.png");
  h.serverData().getAndCreatDiscipleInfo(77)->set_itemid(501);
  // The member at position 1 is created first, so taking the first one created would lead to 99,
  // which has no crew record here. The icon is reached from position 0 through crew 77 and its
  // item 501.
  auto* second = h.serverData().userBattles().getAndCreate(2);
  second->set_position(1);
  second->set_discipleid(99);
  auto* front = h.serverData().userBattles().getAndCreate(1);
  front->set_position(0);
  front->set_discipleid(77);
  h.pushPage("TitleProbe");
  EXPECT_EQ(sprite("mMember"), "head501.png");
}

TEST_F(pagesTitle, LayoutWithoutOptionalControlsDrawsTheRest) {
  declareBar(1.0f);
  h.pushPage("TitleProbe");
  EXPECT_EQ(ttf("TitleProbe", "mName"), "Anne");
  EXPECT_EQ(page("TitleProbe").getVarLabelBMFont("mTi"), nullptr);
  EXPECT_EQ(page("TitleProbe").getVarLabelBMFont("mQi"), nullptr);
}

TEST_F(pagesTitle, RedrawOnlyOnTheMessagesThatAskForIt) {
  struct Case {
    std::string name;
    std::function<void()> post;
    bool redraws;
  };
  // Opcodes 4, 92 and 181 redraw while 93 does not, although all four arrive in the same message
  // type, so the handler has to look at the opcode.
  const std::vector<Case> cases = {
      {"basic info", [this] { postUpdate(4); }, true},
      {"system message", [this] { postUpdate(92); }, true},
      {"change name", [this] { postUpdate(181); }, true},
      {"other answer", [this] { postUpdate(93); }, false},
      {"title status", [this] { h.postMessage(host::GameMessage::make(host::MsgTitleStatusChange())); }, true},
      {"refresh", [this] { h.postMessage(host::GameMessage::make(host::MsgMainFrameRefreshPage())); }, false},
  };
  h.pushPage("TitleProbe");
  h.pushPage("SimpleTitleProbe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own name, so text left by an earlier redraw cannot pass for this one.
    const std::string name = "Anne " + c.name;
    basic().set_name(name);
    basic().set_level(11);
    c.post();
    EXPECT_EQ(ttf("TitleProbe", "mName") == name, c.redraws);
    EXPECT_EQ(ttf("SimpleTitleProbe", "mplayerName") == name, c.redraws);
    // Both pages were first drawn at level 45, so 11 can only come from a redraw.
    if (c.redraws) {
      EXPECT_EQ(label("SimpleTitleProbe", "mPlayerLV"), "11");
    }
  }
}

TEST_F(pagesTitle, ShortTitle) {
  basic().set_level(12);
  h.pushPage("SimpleTitleProbe");
  EXPECT_EQ(ttf("SimpleTitleProbe", "mplayerName"), "Anne");
  // The short title writes the whole level into one label, where the full title uses a sprite for
  // each digit.
  EXPECT_EQ(label("SimpleTitleProbe", "mPlayerLV"), "12");
  EXPECT_EQ(label("SimpleTitleProbe", "mGold"), "120");
  EXPECT_EQ(label("SimpleTitleProbe", "mCoin"), "9000000000000");
}

}  // namespace
}  // namespace pages_test

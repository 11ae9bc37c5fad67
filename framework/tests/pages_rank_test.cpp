// The shared rank page under a small feature rank page acting as the data
// delegate: the tabs, the header texts, the ranking and reward rows, the
// row buttons and the page's own dispatch.
#include "framework/pages/CommonRankPage.h"
#include "framework/tests/pages_fixture.h"
#include "host/ResourceSummaries.h"

namespace pages_test {
namespace {

using Rank = fl::CommonRankPage;

// The fixture works on one shared rank module that holds the delegate, the current tab and the
// ranking and reward data. The page's hooks append a string to requests instead of sending
// anything, so a test can check both which hook ran and in what order.
class pagesRank : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    // The #v1# mark is where a number is put in: with a rank size of 50 this text is shown as "Top
    // 50 win".
    h.setLanguage("@H2", "Top #v1# win");
    h.setLanguage("@NoRankList", "Not ranked");
    h.setLanguage("@LPRankOrder", "No. #v1#");
    h.setLanguage("@RI", "Points");
    h.setLayoutSize("LuckyPrizeRankContent1", {400, 80});
    h.setLayoutSize("LuckyPrizeRankContent2", {400, 120});
    shared = &mod<Rank>();
    // Has to come after shared is set, because makePage creates the page through it.
    page = makePage("ShellRankPage", "@H1");
  }

  // A feature rank page that does on enter what a delegate does.
  std::shared_ptr<Rank::RankPage> makePage(const std::string& name, const std::string& title1) {
    Rank::Options o;
    o.headTitle1 = title1;
    o.headTitle2 = "@H2";
    o.rankTitle2 = "@R2";
    o.rankItemTitle = "@RI";
    // onClose is mapped here but gets no handler in makePage, which the dispatch test relies on to
    // reach the empty default.
    o.handlerMap = {{"onClose", "onClose"}};
    o.opcode = {{"OPCODE_RANK_C", 701}, {"OPCODE_RANKRET_S", 702}, {"OPCODE_RANK_S_RET", 703}};
    auto p = shared->create(name, o);
    // The handler is stored in the page itself, so capturing the shared pointer would make the
    // page own itself and never be freed. The weak pointer breaks that cycle.
    std::weak_ptr<Rank::RankPage> weak = p;
    p->setHandler("onEnter", [this, weak](Rank::RankPage& self, host::PageContainer& c, const std::string&) {
      // Tab presses ask whichever page is the delegate, so the page has to claim that place before
      // its tabs can reach the hooks set below.
      shared->rankDataDelegate = weak.lock();
      mod<fl::Common>().initScrollView(&c, "mLPRankSV", 6);
      // Listening starts before the ranking is asked for, so an answer to that request finds the
      // page already registered.
      self.registerPacket(c);
      shared->mCurrentTabIndex = 1;
      if (host::MenuItemImage* b = c.getVarMenuItemImage("mLPRank")) {
        b->selected();
        // The open tab is disabled as well as selected, so a player cannot ask for the same list
        // again by pressing it.
        b->setEnabled(false);
      }
      self.getRankList(c);
    });
    p->getRankList = [this](host::PageContainer&) { requests.push_back("rank"); };
    p->getRewardList = [this](host::PageContainer&) { requests.push_back("reward"); };
    // The index is the one the row button hands over, counted from 1: the second reward row gives
    // "claim 2".
    p->getRewardResult = [this](int index) { requests.push_back("claim " + std::to_string(index)); };
    return p;
  }
  // The enter handler has already run when this returns, so requests holds "rank" from the start.
  // Tests that compare the whole list have to count that entry or clear it first.
  host::PageContainer& open() {
    h.pushPage(page->name());
    return PagesTest::page(page->name());
  }
  // Rows count from 1. A missing cell and a missing label give two different texts, so a failed
  // comparison shows which of them was absent.
  std::string cellLabel(host::PageContainer& c, int row, const std::string& control) {
    host::PageContainer* cell = h.findCell(c, row);
    if (!cell) return "<no cell>";
    host::Label* l = cell->getVarLabelBMFont(control);
    return l ? l->getString() : "<none>";
  }

  Rank* shared = nullptr;
  std::shared_ptr<Rank::RankPage> page;
  std::vector<std::string> requests;
};

TEST_F(pagesRank, EnterRequestsTheRankingAndRegistersAnswersOnly) {
  // The texts are set before the page opens because the titles are checked right after entering,
  // without a refreshContent in between.
  h.setLanguage("@H1", "Shell ranking");
  h.setLanguage("@R2", "Score");
  host::PageContainer& c = open();
  EXPECT_EQ(requests, (std::vector<std::string>{"rank"}));
  EXPECT_EQ(label(page->name(), "mLPRTitle1"), "Shell ranking");
  EXPECT_EQ(label(page->name(), "mLPRTex02"), "Score");
  // Only the name ending in "S" is an answer this page receives.
  h.deliverPacket(703, "");
  h.deliverPacket(701, "");
  std::vector<host::Args> received;
  // The handler is set after the page has registered its opcodes and still receives the next
  // packet, so it is looked up on delivery. Of the two packets sent below, 703 is dropped, which
  // leaves one entry.
  page->setHandler("onReceivePacket", [&](Rank::RankPage&, host::PageContainer& pc, const std::string&) {
    received.push_back({pc.getRecPacketOpcode()});
  });
  h.deliverPacket(702, "");
  h.deliverPacket(703, "");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0][0], host::Value(702));
  (void)c;
}

TEST_F(pagesRank, RankingRowsAndHeader) {
  host::PageContainer& c = open();
  auto& info = shared->adventureRankInfo;
  // Rank 0 stands for a player without a place, so the header shows the @NoRankList text instead
  // of a number. The score beside it is shown all the same.
  info.myRank = 0;
  info.myRankData = 350;
  info.rankList = {{1, "Anne", 900}, {2, "Bart", 800}, {3, "Cora", 700}, {4, "Dirk", 600}};
  page->refreshContent(c);
  EXPECT_EQ(label(page->name(), "mLPRankNum1"), "Not ranked");
  EXPECT_EQ(label(page->name(), "mLPRankNum2"), "350");
  // rankSize has not been set by this test yet, so the 100 comes from what the module holds by
  // itself.
  EXPECT_EQ(label(page->name(), "mLPRTitle2"), "Top 100 win");
  EXPECT_EQ(h.rowCount(c), 4);
  for (int row = 1; row <= 4; ++row) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(h.refreshRow(c, row));
    host::PageContainer* cell = h.findCell(c, row);
    // The first three places are drawn as pictures and later ones as text: row 3 uses the texture
    // ending in Num3.png, while row 4 hides the sprite and reads "No. 4".
    const bool image = row <= 3;
    EXPECT_EQ(cell->getVarSprite("mLPRankNum1")->isVisible(), image);
    EXPECT_EQ(cell->getVarLabelBMFont("mLPRankNum2")->isVisible(), !image);
    if (image) {
      EXPECT_EQ(cell->getVarSprite("mLPRankNum1")->getTexture(),
                "mainScene/u_LuckyPrizeTexNum" + std::to_string(row) + ".png");
    } else {
      EXPECT_EQ(cellLabel(c, row, "mLPRankNum2"), "No. 4");
    }
    EXPECT_EQ(cellLabel(c, row, "mLPRCTex01"), "Points");
    // Rows count from 1 and rankList from 0, hence the row - 1.
    EXPECT_EQ(cell->getVarLabelTTF("mPlayerName")->getString(), info.rankList[row - 1].nick);
    EXPECT_EQ(cellLabel(c, row, "mLuckyPointsNum1"), std::to_string(info.rankList[row - 1].score));
  }

  info.myRank = 7;
  info.rankSize = 50;
  page->refreshContent(c);
  EXPECT_EQ(label(page->name(), "mLPRankNum1"), "7");
  EXPECT_EQ(label(page->name(), "mLPRTitle2"), "Top 50 win");
}

TEST_F(pagesRank, RewardRowsSlotsAndButtons) {
  // The two numbers are the type and id that a reward item carries in its first two fields. The
  // third field is the count, so {60001, 5, 3} is drawn as "Rum*3".
  h.resInfo(60001, 5).set_name("Rum");
  h.resInfo(60001, 5).set_icon("rum.png");
  h.resInfo(60001, 5).set_quality(2);
  h.resInfo(31, 8).set_name("Anne");
  h.resInfo(31, 8).set_quality(5);
  host::PageContainer& c = open();
  press(page->name(), "onLPReceiveReward");
  EXPECT_EQ(requests, (std::vector<std::string>{"rank", "reward"}));
  EXPECT_FALSE(c.getVarMenuItemImage("mReceiveReward")->isEnabled());
  EXPECT_TRUE(c.getVarMenuItemImage("mLPRank")->isEnabled());
  const fl::RewardItem rum{60001, 5, 3}, anne{31, 8, 1};
  auto& info = shared->adventureRewardInfo;
  info.myRank = 2;
  // The first row carries five items although a row has three slots, so the surplus must do no
  // harm. The 1 and 0 after the rank text decide whether the row's button is enabled.
  info.rewardList = {{{rum, anne, rum, rum, rum}, "Rank 1", 1, 1}, {{anne}, "Rank 2-5", 0, 2}};
  page->refreshContent(c);
  EXPECT_EQ(label(page->name(), "mLPRankNum1"), "2");
  ASSERT_TRUE(h.refreshRow(c, 1));
  ASSERT_TRUE(h.refreshRow(c, 2));
  host::PageContainer* first = h.findCell(c, 1);
  host::PageContainer* second = h.findCell(c, 2);
  EXPECT_TRUE(first->getVarSprite("mLPRankingNum1")->isVisible());
  EXPECT_FALSE(first->getVarLabelBMFont("mLPRankingNum2")->isVisible());
  // Reward rows use their own run of pictures: the first one takes number 4, where the first
  // ranking row takes number 1.
  EXPECT_EQ(first->getVarSprite("mLPRankingNum1")->getTexture(), "mainScene/u_LuckyPrizeTexNum4.png");
  EXPECT_EQ(cellLabel(c, 2, "mLPRankingNum2"), "Rank 2-5");
  for (const char* slot : {"mLPRCNode1", "mLPRCNode2", "mLPRCNode3"}) EXPECT_TRUE(first->getVarNode(slot)->isVisible());
  EXPECT_TRUE(second->getVarNode("mLPRCNode1")->isVisible());
  EXPECT_FALSE(second->getVarNode("mLPRCNode2")->isVisible());
  EXPECT_FALSE(second->getVarNode("mLPRCNode3")->isVisible());
  EXPECT_EQ(cellLabel(c, 1, "mItemName1"), "Rum*3");
  EXPECT_FLOAT_EQ(first->getVarSprite("mLPJLItem1")->getScaleX(), 0.27f);
  // An item of type 31 is drawn 2.6 times larger than the rum beside it, about 0.70 against 0.27.
  EXPECT_FLOAT_EQ(first->getVarSprite("mLPJLItem2")->getScaleX(), 0.27f * 2.6f);
  // The frame follows the item's quality, which was set to 5 for this one above.
  EXPECT_EQ(first->getVarMenuItemImage("mFace2")->getImage(host::MenuItemImage::State::Normal),
            h.frames().getFrameNormalSpirte(5));
  EXPECT_TRUE(first->getVarMenuItemImage("mLPRankButton1")->isEnabled());
  EXPECT_FALSE(second->getVarMenuItemImage("mLPRankButton1")->isEnabled());

  // The event is delivered although this row's button is disabled, so the claim reaches the
  // delegate regardless of the button's state.
  h.press(*second, "onLPRankButton1");
  EXPECT_EQ(requests.back(), "claim 2");
  h.press(*first, "onFace2");
  EXPECT_TRUE(logged("PopupPageManager showResInfo 31 8"));
  // A slot the row does not fill opens nothing.
  h.press(*second, "onFace3");
  // The search covers the whole log, so it proves something only because no rum slot was pressed
  // earlier in this test.
  EXPECT_FALSE(logged("PopupPageManager showResInfo 60001"));
}

TEST_F(pagesRank, SwitchingTabsKeepsTheRowsUntilTheDelegateRedraws) {
  host::PageContainer& c = open();
  shared->adventureRankInfo.myRank = 1;
  shared->adventureRankInfo.rankList = {{1, "Anne", 900}, {2, "Bart", 800}};
  page->refreshContent(c);
  press(page->name(), "onLPReceiveReward");
  EXPECT_EQ(shared->mCurrentTabIndex, 2);
  // Pressing the tab changes the index and sends the request, but the two ranking rows stay until
  // refreshContent draws the list of the new tab.
  EXPECT_EQ(h.rowCount(c), 2);
  // A ranking cell still draws its ranking row.
  ASSERT_TRUE(h.refreshRow(c, 2));
  EXPECT_EQ(h.findCell(c, 2)->getVarLabelTTF("mPlayerName")->getString(), "Bart");
  shared->adventureRewardInfo.rewardList.clear();
  page->refreshContent(c);
  EXPECT_EQ(h.rowCount(c), 0);
  // The header now reads the reward data, whose rank was never set, and no longer the ranking
  // data, where the rank is 1.
  EXPECT_EQ(label(page->name(), "mLPRankNum1"), "Not ranked");
  press(page->name(), "onLPRank");
  EXPECT_EQ(requests, (std::vector<std::string>{"rank", "reward", "rank"}));
  EXPECT_FALSE(c.getVarMenuItemImage("mLPRank")->isEnabled());
  EXPECT_TRUE(c.getVarMenuItemImage("mLPRank")->isSelected());
}

TEST_F(pagesRank, TabWithoutADelegateOnlySwitchesButtons) {
  host::PageContainer& c = open();
  // Entering sets the delegate, so it can be cleared only after the page is open. The request made
  // on entering is then removed from the list, so that a new one would stand out.
  shared->rankDataDelegate = nullptr;
  requests.clear();
  press(page->name(), "onLPReceiveReward");
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(c.getVarMenuItemImage("mReceiveReward")->isSelected());
}

TEST_F(pagesRank, DispatchExitAndUnmappedEvents) {
  host::PageContainer& c = open();
  shared->adventureRankInfo.rankList = {{1, "Anne", 900}};
  page->refreshContent(c);
  press(page->name(), "onSomethingElse");
  EXPECT_TRUE(logged("error===>unExpected event Name : ShellRankPage->onSomethingElse"));
  // A mapped callback without a handler runs the empty default.
  press(page->name(), "onClose");
  EXPECT_EQ(h.topPageName(), page->name());
  // Without its own exit handler the shared exit clears and deletes the list.
  ASSERT_NE(c.getFacadeField("m_pScrollViewFacade"), nullptr);
  h.sendEvent(c, "luaExit");
  EXPECT_EQ(c.getFacadeField("m_pScrollViewFacade"), nullptr);
  // With one, the page's own exit runs instead.
  mod<fl::Common>().initScrollView(&c, "mLPRankSV", 6);
  int ownExits = 0;
  page->setHandler("onExit", [&](Rank::RankPage&, host::PageContainer&, const std::string&) { ++ownExits; });
  h.sendEvent(c, "luaExit");
  EXPECT_EQ(ownExits, 1);
  // The page's own exit replaces the shared one and does not add to it: the list made again above
  // is still there, because this handler does not delete it.
  EXPECT_NE(c.getFacadeField("m_pScrollViewFacade"), nullptr);
}

TEST_F(pagesRank, TwoRankPagesShowTheirOwnTitles) {
  h.setLanguage("@H1", "Shells");
  h.setLanguage("@P1", "Peak");
  // Both pages live in the same module, so a title kept there and not per page would show "Peak"
  // on both.
  auto peak = makePage("PeakRankPage", "@P1");
  h.pushPage("ShellRankPage");
  h.pushPage("PeakRankPage");
  EXPECT_EQ(label("ShellRankPage", "mLPRTitle1"), "Shells");
  EXPECT_EQ(label("PeakRankPage", "mLPRTitle1"), "Peak");
}

TEST_F(pagesRank, ShowLogDefaultsLogTheirCall) {
  Rank::Options o;
  o.showLog = true;
  // The returned page is not kept, yet it can be opened below, so the module holds on to the pages
  // it creates.
  shared->create("LoggedRankPage", o);
  h.pushPage("LoggedRankPage");
  EXPECT_TRUE(logged("OnCreate__LoggedRankPage"));
  EXPECT_TRUE(logged("LoggedRankPage onEnter called!"));
}

// A rank page made by createAnswered: the shared enter, exit and close, with
// the feature supplying only its requests and its answer handler.
class pagesAnsweredRank : public pagesRank {
 protected:
  // No enter, exit or close handler is set here, and no handlerMap either, since createAnswered
  // brings those. The page name goes into each request and answer, so tests with two pages can
  // tell which one was asked.
  std::shared_ptr<Rank::RankPage> makeAnswered(const std::string& name) {
    Rank::Options o;
    o.headTitle1 = "@H1";
    o.headTitle2 = "@H2";
    o.opcode = {{"OPCODE_RANK_C", 801}, {"OPCODE_RANKRET_S", 802}, {"OPCODE_REWARD_S", 804}, {"OPCODE_CLAIM_S_RET", 806}};
    auto p = shared->createAnswered(name, o, [this](Rank::RankPage& self, host::PageContainer& c, const std::string&) {
      answers.push_back(self.name() + " " + std::to_string(c.getRecPacketOpcode()));
    });
    p->getRankList = [this, name](host::PageContainer&) { requests.push_back(name + " rank"); };
    p->getRewardList = [this, name](host::PageContainer&) { requests.push_back(name + " reward"); };
    return p;
  }
  std::vector<std::string> answers;
};

TEST_F(pagesAnsweredRank, EnterTakesTheDelegateAsksForTheRankingAndHearsItsAnswers) {
  auto answered = makeAnswered("AnsweredRankPage");
  // A page made later took the delegate; entering takes it back.
  auto later = makeAnswered("LaterRankPage");
  ASSERT_EQ(shared->rankDataDelegate, later);
  // Set to the other tab beforehand, so the 1 expected below can only come from entering.
  shared->mCurrentTabIndex = 2;
  h.pushPage("AnsweredRankPage");
  host::PageContainer& c = PagesTest::page("AnsweredRankPage");
  EXPECT_EQ(shared->rankDataDelegate, answered);
  EXPECT_EQ(shared->mCurrentTabIndex, 1);
  EXPECT_EQ(requests, (std::vector<std::string>{"AnsweredRankPage rank"}));
  EXPECT_TRUE(c.getVarMenuItemImage("mLPRank")->isSelected());
  EXPECT_FALSE(c.getVarMenuItemImage("mLPRank")->isEnabled());
  ASSERT_NE(c.getFacadeField("m_pScrollViewFacade"), nullptr);
  // Only the names ending in "S" are answers the page registers.
  for (int opcode : {801, 802, 804, 806}) h.deliverPacket(opcode, "");
  EXPECT_EQ(answers, (std::vector<std::string>{"AnsweredRankPage 802", "AnsweredRankPage 804"}));
  // The tabs ask the delegate that entered.
  press("AnsweredRankPage", "onLPReceiveReward");
  // Had the later page remained the delegate, this entry would read "LaterRankPage reward".
  EXPECT_EQ(requests.back(), "AnsweredRankPage reward");
}

TEST_F(pagesAnsweredRank, ExitDropsTheAnswersAndRowsAndCloseLeaves) {
  auto answered = makeAnswered("AnsweredRankPage");
  h.pushPage("AnsweredRankPage");
  host::PageContainer& c = PagesTest::page("AnsweredRankPage");
  shared->adventureRankInfo.rankList = {{1, "Anne", 900}, {2, "Bart", 800}};
  answered->refreshContent(c);
  ASSERT_EQ(h.rowCount(c), 2);
  // The exit event is sent without removing the page, so its container can still be checked for
  // rows and for packets that should no longer arrive.
  h.sendEvent(c, "luaExit");
  EXPECT_EQ(h.rowCount(c), 0);
  h.deliverPacket(802, "");
  EXPECT_TRUE(answers.empty());

  // The page has already gone through its exit, so it is opened afresh to test closing. The
  // reference c belongs to the first opening and is not used from here on.
  h.popPage("AnsweredRankPage");
  h.pushPage("AnsweredRankPage");
  ASSERT_EQ(h.topPageName(), "AnsweredRankPage");
  press("AnsweredRankPage", "onClose");
  // No other page was opened beneath this one, so closing it leaves an empty name on top.
  EXPECT_EQ(h.topPageName(), "");
}

}  // namespace
}  // namespace pages_test

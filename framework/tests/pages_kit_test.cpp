// The page kit's tab buttons and the creation hook of pages that write no
// line when they are created.
#include <algorithm>

#include "UserBasicInfo_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "framework/tests/pages_fixture.h"

namespace pages_test {
namespace {

class pagesKit : public PagesTest {};

TEST_F(pagesKit, CurrentTabIsSelectedAndLocked) {
  struct Case {
    bool wasSelected, wasEnabled, current;
  };
  const Case cases[] = {{false, true, true}, {true, false, true}, {true, false, false}, {false, true, false}};
  auto probe = h.createContainer("TabProbe");
  host::PageContainer& c = *probe;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.wasSelected) + std::to_string(k.wasEnabled) + std::to_string(k.current));
    host::MenuItemImage* b = c.getVarMenuItemImage("mTab");
    ASSERT_NE(b, nullptr);
    if (k.wasSelected)
      b->selected();
    else
      b->unselected();
    b->setEnabled(k.wasEnabled);
    fl::pages::setCurrentTab(c, "mTab", k.current);
    EXPECT_EQ(b->isSelected(), k.current);
    EXPECT_EQ(b->isEnabled(), !k.current);
  }
}

TEST_F(pagesKit, TabTheLayoutLacksIsSkipped) {
  h.declareLayout("TablessProbe", {ctl("mOther", host::NodeKind::MenuItem)});
  auto probe = h.createContainer("TablessProbe");
  host::PageContainer& c = *probe;
  fl::pages::setCurrentTab(c, "mTab", true);
  EXPECT_EQ(c.getVarMenuItemImage("mTab"), nullptr);
  ASSERT_NE(c.getVarMenuItemImage("mOther"), nullptr);
  EXPECT_TRUE(c.getVarMenuItemImage("mOther")->isEnabled());
}

TEST_F(pagesKit, QuietCreationHookRoutesEventsAndLogsNothing) {
  std::vector<std::string> events;
  fl::pages::defineQuietCreationHook(layer, "QuietProbe", [&events](const std::string& event, host::PageContainer& c) {
    events.push_back(c.pageName() + " " + event);
  });
  const std::size_t logsBefore = h.recording().logs.size();
  h.pushPage("QuietProbe");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "QuietProbe luaInit");
  EXPECT_NE(std::find(events.begin(), events.end(), "QuietProbe luaEnter"), events.end());
  for (std::size_t i = logsBefore; i < h.recording().logs.size(); ++i)
    EXPECT_EQ(h.recording().logs[i].find("QuietProbe"), std::string::npos) << h.recording().logs[i];
  // A call without a container does nothing.
  EXPECT_TRUE(layer.callHook("luaCreat_QuietProbe", {}).has_value());
}

// A move named ...Now is on the stack when the call returns; a post... move
// waits on the message bus until the host handles what was posted.
TEST_F(pagesKit, MovesActAtOnceOrWhenPostedAsTheirNamesSay) {
  fl::pages::pushPageNow(layer, "NowProbe");
  EXPECT_NE(h.findPage("NowProbe"), nullptr);
  fl::pages::popPageNow(layer, "NowProbe");
  EXPECT_EQ(h.findPage("NowProbe"), nullptr);

  // Posted from a press, the move waits until the press is handled.
  bool onStackDuringThePress = true;
  fl::pages::defineQuietCreationHook(layer, "Presser", [&](const std::string& event, host::PageContainer&) {
    if (event != "onGo") return;
    fl::pages::postPushPage(layer, "PostedProbe");
    onStackDuringThePress = h.findPage("PostedProbe") != nullptr;
  });
  h.pushPage("Presser");
  h.press(*h.findPage("Presser"), "onGo");
  EXPECT_FALSE(onStackDuringThePress);
  EXPECT_NE(h.findPage("PostedProbe"), nullptr);

  fl::pages::postChangePage(layer, "Changed", false);
  const auto* change = h.recording().posted.back().getTrueType<host::MsgMainFrameChangePage>();
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->pagename(), "Changed");
  EXPECT_FALSE(change->needpopallpage());
}

TEST_F(pagesKit, NumberedControlsAndAMissingOneIsLoggedWhenHidden) {
  EXPECT_EQ(fl::pages::numbered("mHead", 2), "mHead2");
  EXPECT_EQ(fl::pages::numbered("mRow", -1), "mRow-1");
  h.declareLayout("VisibleProbe", {ctl("mShown", host::NodeKind::Node)});
  auto probe = h.createContainer("VisibleProbe");
  fl::pages::setVisible(layer, *probe, "mShown", false);
  EXPECT_FALSE(probe->getVarNode("mShown")->isVisible());
  fl::pages::setVisible(layer, *probe, "mGone", true);
  const auto& logs = h.recording().logs;
  EXPECT_NE(std::find(logs.begin(), logs.end(), "no such var node ====>mGone"), logs.end());
}

TEST_F(pagesKit, ARequestGoesAsItsMessageStandsWithItsWaitFlag) {
  h.recording().sent.clear();
  UserBasicInfo_pb::OPUserBasicInfo request;
  request.set_version(3);
  fl::pages::send(layer, 41, request, true);
  fl::pages::send<UserBasicInfo_pb::OPUserBasicInfo>(layer, 43, false);
  const auto& sent = h.recording().sent;
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].opcode, 41);
  EXPECT_TRUE(sent[0].wait);
  std::string bytes;
  request.SerializePartialToString(&bytes);
  EXPECT_EQ(sent[0].bytes, bytes);
  EXPECT_EQ(sent[1].opcode, 43);
  EXPECT_FALSE(sent[1].wait);
  EXPECT_TRUE(sent[1].bytes.empty());
}

// The open route, played on a probe page whose exit clears what it shows, as
// pages that reset their state on leaving do. What each copy shows at entry
// and what an opening in place draws are its story.
class pagesOpenRoute : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    fl::pages::defineQuietCreationHook(layer, "OpenProbe", [this](const std::string& event, host::PageContainer&) {
      if (event == "luaEnter") story.push_back("enter " + shows);
      if (event == "luaExit") {
        story.push_back("exit");
        shows.clear();
      }
    });
    // Two openings from one tap, posted as a tap posts them.
    fl::pages::defineQuietCreationHook(layer, "Opener", [this](const std::string& event, host::PageContainer& c) {
      if (event != "onTwo" && event != "onTwoOver") return;
      fl::FeatureLayer::Tap tap(layer, c);
      open("a", event == "onTwoOver", false);
      open("b", event == "onTwoOver", false);
    });
  }
  void open(const std::string& text, bool over, bool now = true) {
    fl::pages::openPage(layer, "OpenProbe", [this, text](host::PageContainer* shown) {
      shows = text;
      if (shown) story.push_back("again " + text);
    }, over, now);
  }
  std::vector<std::string> pushed() { return h.pushedPages(); }

  std::string shows;
  std::vector<std::string> story;
};
using Names = std::vector<std::string>;

TEST_F(pagesOpenRoute, APageOnTopIsOpenedAgainInPlaceAndOneUnderComesBackWithItsData) {
  open("one", false);
  open("two", false);
  EXPECT_EQ(story, (Names{"enter one", "again two"}));
  EXPECT_EQ(pushed(), Names{"OpenProbe"});
  // Under another page: it leaves, and its exit clears nothing of the opening.
  h.pushPage("Other");
  story.clear();
  open("three", false);
  EXPECT_EQ(story, (Names{"exit", "enter three"}));
  EXPECT_EQ(pushed(), (Names{"Other", "OpenProbe"}));
}

TEST_F(pagesOpenRoute, OpeningsBeforeThePushLandsOpenOnePageWithTheNewest) {
  h.pushPage("Opener");
  for (const char* tap : {"onTwo", "onTwoOver"}) {
    SCOPED_TRACE(tap);
    story.clear();
    h.press(*h.findPage("Opener"), tap);
    EXPECT_EQ(story, Names{"enter b"});
    EXPECT_EQ(pushed(), (Names{"Opener", "OpenProbe"}));
    h.popPage("OpenProbe");
  }
}

TEST_F(pagesOpenRoute, OpeningsOverEachOtherStackAndClosingShowsTheOneBefore) {
  open("first", true);
  open("second", true);
  EXPECT_EQ(story, (Names{"enter first", "enter second"}));
  EXPECT_EQ(pushed(), (Names{"OpenProbe", "OpenProbe"}));
  h.popPage("OpenProbe");
  EXPECT_EQ(pushed(), Names{"OpenProbe"});
}

}  // namespace
}  // namespace pages_test

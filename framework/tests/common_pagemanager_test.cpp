#include <gtest/gtest.h>

#include "common_fixture.h"
#include "framework/common/PageManager.h"

namespace {

class commonPageManager : public commontest::LayerTest {
 protected:
  fl::PageManager& pages = *layer.module<fl::PageManager>();
  std::vector<host::GameMessage>& posted() { return host.recording().posted; }
};

TEST_F(commonPageManager, EachCallPostsItsMainFrameMessage) {
  pages.showPage("AdventurePage");
  pages.showPage("AdventurePage", false);
  pages.showPage("MainPage", true);
  ASSERT_EQ(posted().size(), 3u);
  const bool popAll[] = {true, false, true};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* m = posted()[i].getTrueType<host::MsgMainFrameChangePage>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->needpopallpage(), popAll[i]) << i;
  }
  EXPECT_EQ(host.mainPageName(), "MainPage");

  posted().clear();
  pages.pushPage("A");
  pages.pushPage("B");
  pages.refreshPage("A");
  pages.showCover("C");
  pages.hideCover("C");
  const std::vector<std::string> types = {"MsgMainFramePushPage", "MsgMainFramePushPage", "MsgMainFrameRefreshPage",
                                          "MsgMainFrameCoverShow", "MsgMainFrameCoverHide"};
  ASSERT_EQ(posted().size(), types.size());
  for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(posted()[i].className(), types[i]);
  EXPECT_EQ(host.topPageName(), "B");
  pages.popPage("popAllPage");
  EXPECT_EQ(host.topPageName(), "");
}

// A caller's page stands on the stack once, whichever way it is asked for again.
TEST_F(commonPageManager, APageStandsOnTheStackOnce) {
  auto pushed = [this] { return host.pushedPages(); };
  using Names = std::vector<std::string>;
  // Two taps before the first push is handled: one page.
  host.inOneFrame([&] {
    pages.pushPage("Help");
    pages.pushPage("Help");
  });
  EXPECT_EQ(pushed(), Names{"Help"});
  // Asked for again from under another page: it comes back on top, once.
  pages.pushPage("Rank");
  pages.pushPage("Help");
  EXPECT_EQ(pushed(), (Names{"Rank", "Help"}));
  fl::PageManager::pushPageNow(layer, "Rank");
  EXPECT_EQ(pushed(), (Names{"Help", "Rank"}));
  // Asked for by no page of its own while it is on top: still once.
  pages.pushPage("Rank");
  EXPECT_EQ(pushed(), (Names{"Help", "Rank"}));
  // The page on top may open its own kind over itself (a preview from a preview's row).
  {
    host::PageContainer* top = host.findPage("Rank");
    ASSERT_NE(top, nullptr);
    fl::FeatureLayer::ActingPage acting(layer, *top);
    pages.pushPage("Rank");
  }
  EXPECT_EQ(pushed(), (Names{"Help", "Rank", "Rank"}));
  // Closed and asked for again at once: it opens again.
  pages.popPage("popAllPage");
  pages.pushPage("Help");
  pages.popPage("Help");
  pages.pushPage("Help");
  EXPECT_EQ(pushed(), Names{"Help"});
}

TEST_F(commonPageManager, RemovingAnActivityNeedsATag) {
  pages.removeAdventure(host::Value());
  pages.removeAdventure(host::Value("x"));
  EXPECT_TRUE(posted().empty());
  pages.removeAdventure(host::Value("12"));
  pages.removeAdventure(host::Value(7));
  ASSERT_EQ(posted().size(), 2u);
  EXPECT_EQ(posted()[0].getTrueType<host::MsgAdventureRemoveItem>()->index(), 12);
  EXPECT_EQ(posted()[1].getTrueType<host::MsgAdventureRemoveItem>()->index(), 7);
}

TEST_F(commonPageManager, BattlesPlayOnTheCoverLayer) {
  pages.showFight("battlebytes", 6, false);
  EXPECT_EQ(host.fightPage().getFightType(), host::FightPage::FT_Normal);
  EXPECT_TRUE(logged("FightPage setMessage 6 bytes"));
  ASSERT_EQ(posted().size(), 1u);
  EXPECT_EQ(posted()[0].getTrueType<host::MsgMainFrameCoverShow>()->pagename(), "FightPage");
  pages.showFight("abc", 99, true);  // a length past the buffer hands over only the buffer
  EXPECT_TRUE(logged("FightPage setMessage 3 bytes"));
  EXPECT_EQ(host.fightPage().getFightType(), host::FightPage::FT_Playback);
}

}  // namespace

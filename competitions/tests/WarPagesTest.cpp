// The war's shared pieces on a headless host: countdown records, the entered
// page stack, the edition number, match records, the title-number setting
// and the calendar's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

#include "competitions/CSBattleRewardPage.h"
#include "competitions/CSTools.h"
#include "competitions/Register.h"
#include "competitions/WarKit.h"
#include "competitions/card-level/LimitCardShopPage.h"
#include "framework/FeatureLayer.h"
#include "framework/Modules.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Presses.h"
#include "headless/HeadlessHost.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace {

using namespace competitions;

fl::ModuleRegistry warRegistry() {
  fl::ModuleRegistry r;
  fl::registerFrameworkModules(r);
  fl::registerCompetitionModules(r);
  return r;
}

class WarTest : public ::testing::Test {
 protected:
  // Declaration order matters here: layer is built from the host and the registry, so both must
  // come first, and destruction in reverse order takes layer down before them. gtest makes a new
  // fixture object per test, so settings, timers and entered pages do not carry over.
  headless::HeadlessHost h;
  fl::ModuleRegistry registry = warRegistry();
  fl::FeatureLayer layer{h, registry};
};

TEST(RewardTitleNumber, FillsOneIntegerPlaceholderAndNothingElse) {
  // The number is always 16. In "%d_%d.png" only the first placeholder is filled and the second
  // stays as text. In "100%%_%d" the doubled percent shrinks to one and the %d after it still
  // becomes 16. Other conversions such as %s or %n, and a percent at the very end, come through
  // unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"mainScene/rank_%d.png", "mainScene/rank_16.png"},
      {"%i.png", "16.png"},
      {"%d_%d.png", "16_%d.png"},
      {"100%%_%d", "100%_16"},
      {"%s_%n_%x.png", "%s_%n_%x.png"},
      {"plain.png", "plain.png"},
      {"tail%", "tail%"},
      {"", ""},
  };
  for (const auto& [pattern, expected] : cases) EXPECT_EQ(fillIntegerPlaceholder(pattern, 16), expected) << pattern;
}

// The reward rows of the peak war and the card-level shop show silver alike.
TEST(SilverCount, InTenThousandsAsTheShortestDecimal) {
  // The count is divided by 10000 and trailing zeros are dropped: 15000 gives 1.5w, not 1.5000w,
  // while 1234567 keeps all four decimals as 123.4567w. 5000000000 does not fit in 32 bits, so the
  // count has to stay 64-bit all the way through.
  const std::pair<std::int64_t, const char*> cases[] = {
      {10000, "1w"},      {15000, "1.5w"},           {50000, "5w"},   {2500, "0.25w"},
      {1234567, "123.4567w"}, {5000000000, "500000w"}, {0, "0w"},     {-20000, "-2w"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(silverInTenThousands(count), text) << count;
  // The same count is shown two ways depending on the middle argument: 1002 gets the shortened
  // form and 1003 the plain digits.
  EXPECT_EQ(LimitCardShopPage::countText(11001, 1002, 1234567), "123.4567w");
  EXPECT_EQ(LimitCardShopPage::countText(11001, 1003, 1234567), "1234567");
}

TEST_F(WarTest, AnIdNextToOneSentIsRefusedWhenItDoesNotFit) {
  // Stepping past either end of int would be signed overflow, which is undefined in C++, so the
  // step must be refused before it is computed. Zero and negative results are ordinary answers: 1
  // by -1 gives 0, and -3 by -1 gives -4.
  const int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  const std::tuple<int, int, std::optional<int>> cases[] = {
      {4, -1, 3}, {1, -1, 0}, {0, 1, 1}, {-3, -1, -4}, {high, -1, high - 1}, {low, 1, low + 1},
      {high, 1, std::nullopt}, {low, -1, std::nullopt},
  };
  for (const auto& [id, by, next] : cases) EXPECT_EQ(idPlus(layer, "term", id, by), next) << id << " " << by;
  const auto& logs = h.recording().logs;
  // A refusal also leaves a log line made from the caller's word, here "term", and the id that had
  // no neighbour. 2147483647 is the value of high.
  EXPECT_NE(std::find(logs.begin(), logs.end(), "no term next to 2147483647"), logs.end());
}

TEST_F(WarTest, FontSizeSettingsArePositiveNumbers) {
  // Blanks around the number are accepted. "1e300" is a well-formed positive number but lies
  // beyond the range of float, so it counts as no size, just like zero, a negative or plain text.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"20", 20.0f}, {"16.5", 16.5f}, {" 18 ", 18.0f}, {"0", std::nullopt}, {"-4", std::nullopt},
      {"big", std::nullopt}, {"", std::nullopt}, {"1e300", std::nullopt},
  };
  for (const auto& [text, size] : cases) {
    h.setSetting("NameSize", text);
    EXPECT_EQ(fontSizeSetting(layer, "NameSize"), size) << text;
  }
  EXPECT_EQ(fontSizeSetting(layer, "NoSuchSetting"), std::nullopt);
}

TEST_F(WarTest, TimerRecordUsesItsFirstLengthOnceThenTheLaterOne) {
  // The last two values are the lengths in seconds: 1 for the first run, 10 for later ones.
  TimerRecord t{"PollTimer", false, 1, 10};
  host::TimeCalculator& timers = h.timers();
  t.start(timers);
  EXPECT_TRUE(timers.hasKey("PollTimer_49"));
  EXPECT_FALSE(t.poll(timers));
  h.advance(1);
  // The poll that reports the end also clears timerExist and removes the host's key, which leaves
  // the record ready for another start.
  EXPECT_TRUE(t.poll(timers));
  EXPECT_FALSE(t.timerExist);
  EXPECT_FALSE(timers.hasKey("PollTimer_49"));
  // This second start uses the later length: after 9 seconds the poll is still false, and the
  // tenth second ends it.
  t.start(timers);
  h.advance(9);
  EXPECT_FALSE(t.poll(timers));
  h.advance(1);
  EXPECT_TRUE(t.poll(timers));
  // A 0-second countdown is over on the poll right after its start.
  TimerRecord now{"Now", false, 0, 0};
  now.start(timers);
  EXPECT_TRUE(now.poll(timers));
}

TEST_F(WarTest, OnlyTheTopmostEnteredPageShows) {
  EnteredPages& pages = *layer.module<EnteredPages>();
  // With nothing entered yet, no page is topmost, and asking is harmless.
  EXPECT_FALSE(pages.isTopmost("CrossServerWar"));
  pages.enter("CrossServerWar");
  pages.enter("CSBattleRewardPage");
  EXPECT_TRUE(pages.isTopmost("CSBattleRewardPage"));
  EXPECT_FALSE(pages.isTopmost("CrossServerWar"));
  pages.exit("CSBattleRewardPage");
  EXPECT_TRUE(pages.isTopmost("CrossServerWar"));
  // Entered again, a page stands once, on top.
  pages.enter("CSBattleRewardPage");
  pages.enter("CrossServerWar");
  EXPECT_TRUE(pages.isTopmost("CrossServerWar"));
  // The second entry put CrossServerWar above CSBattleRewardPage, so leaving it uncovers the
  // reward page again.
  pages.exit("CrossServerWar");
  EXPECT_TRUE(pages.isTopmost("CSBattleRewardPage"));
  pages.exit("CSBattleRewardPage");
  EXPECT_FALSE(pages.isTopmost("CSBattleRewardPage"));
}

TEST_F(WarTest, EditionNumberInDigitImages) {
  const EditionControls ctl{"one", "oneNode", "twoNode", "tens", "units"};
  // The image numbered 10 is a sign of its own. It stands alone for 10, fills the tens place for
  // 11 (images 10 and 1) and the units place for 20 (images 2 and 10). Other two-digit numbers use
  // their plain digits, so 35 gives 3 and 5.
  const auto image = [](int k) { return "mainScene/u_CrossServerWarTitleNum" + std::to_string(k) + ".png"; };
  struct Case {
    int n;
    bool single;
    int first, second;
  } cases[] = {{7, true, 7, 0}, {10, true, 10, 0}, {11, false, 10, 1}, {20, false, 2, 10}, {35, false, 3, 5}};
  for (const Case& k : cases) {
    // A new container per case keeps visibility and textures set by one number from hiding a
    // mistake in the next.
    auto c = h.createContainer("Edition");
    drawEditionNumber(layer, *c, k.n, ctl);
    EXPECT_EQ(c->getVarNode("oneNode")->isVisible(), k.single) << k.n;
    EXPECT_EQ(c->getVarNode("twoNode")->isVisible(), !k.single) << k.n;
    if (k.single) {
      EXPECT_EQ(c->getVarSprite("one")->getTexture(), image(k.first)) << k.n;
    } else {
      EXPECT_EQ(c->getVarSprite("tens")->getTexture(), image(k.first)) << k.n;
      EXPECT_EQ(c->getVarSprite("units")->getTexture(), image(k.second)) << k.n;
    }
  }
  auto c = h.createContainer("Edition");
  // 100 has no two-image form. The marker texture set beforehand must survive, which shows that
  // the tens image is left alone for such a number.
  c->getVarSprite("tens")->setTexture("before.png");
  drawEditionNumber(layer, *c, 100, ctl);
  EXPECT_EQ(c->getVarSprite("tens")->getTexture(), "before.png");
}

TEST_F(WarTest, TitleDigitsOneImageBelowTenElseTensAndUnits) {
  const EditionControls ctl{"one", "oneNode", "twoNode", "tens", "units"};
  // Unlike the edition number, these are plain decimal digits: 10 is drawn as 1 and 0, and only 0
  // to 9 use the single image.
  const auto image = [](int k) { return "mainScene/u_CrossAllServerWarNum0" + std::to_string(k) + ".png"; };
  struct Case {
    int n;
    bool single;
    int first, second;
  } cases[] = {{0, true, 0, 0}, {9, true, 9, 0}, {10, false, 1, 0}, {47, false, 4, 7}, {99, false, 9, 9}};
  for (const Case& k : cases) {
    auto c = h.createContainer("Term");
    // The marker textures tell an image that was left alone from one that was drawn, so each
    // branch below can check the unused side too.
    c->getVarSprite("one")->setTexture("before.png");
    c->getVarSprite("tens")->setTexture("before.png");
    drawTitleDigits(layer, *c, k.n, ctl);
    EXPECT_EQ(c->getVarNode("oneNode")->isVisible(), k.single) << k.n;
    EXPECT_EQ(c->getVarNode("twoNode")->isVisible(), !k.single) << k.n;
    if (k.single) {
      EXPECT_EQ(c->getVarSprite("one")->getTexture(), image(k.first)) << k.n;
      // The two-digit images are not touched.
      EXPECT_EQ(c->getVarSprite("tens")->getTexture(), "before.png") << k.n;
    } else {
      EXPECT_EQ(c->getVarSprite("one")->getTexture(), "before.png") << k.n;
      EXPECT_EQ(c->getVarSprite("tens")->getTexture(), image(k.first)) << k.n;
      EXPECT_EQ(c->getVarSprite("units")->getTexture(), image(k.second)) << k.n;
    }
  }
}

// A page that holds the line-up answers and asks for them from its taps.
struct LineupHolder {
  // The handlers capture this, so a holder must stay alive and in place for as long as its page
  // can be pressed or answered. The answers are declared and the presses registered before the
  // creation hook is defined from them.
  LineupHolder(fl::FeatureLayer& l, const std::string& name) : layer(l), answers(l, name), presses(l, name) {
    declareLineupAnswers(answers, l);
    presses
        .on("onView",
            [this](host::PageContainer& c) {
              CsBattle_pb::OPCSBattleArrayInfo m;
              m.set_version(1);
              m.set_viewidentify("ann");
              // The first number is the answer waited for and the second the request sent, which
              // is why the cases below deliver 2028 and 2030.
              fl::pages::ask(layer, answers, c, 2028, 2027, m, true);
            })
        .on("onRefresh", [this](host::PageContainer& c) {
          CsBattle_pb::OPCSBattleUpdateBattleArray m;
          m.set_playeridentify("me");
          fl::pages::ask(layer, answers, c, 2030, 2029, m, true);
        });
    fl::pages::defineCreationHook(l, answers, "OnCreate__" + name, presses.routed(fl::LifeCycle()));
  }
  fl::FeatureLayer& layer;
  fl::Answers answers;
  fl::Presses presses;
};

TEST_F(WarTest, LineupAnswersAreShownOnlyByThePageThatAsked) {
  h.setLanguage("@CSGetBattleInfoFailed", "no line-up");
  h.setLanguage("@CSRefershBattleArraySuccess", "refreshed");
  h.setLanguage("@CSRefershBattleArrayFailed", "not refreshed");
  LineupHolder asker(layer, "LineupAsker"), other(layer, "LineupOther");
  h.pushPage("LineupOther");
  h.pushPage("LineupAsker");
  h.tick();
  host::PageContainer* askerPage = h.findPage("LineupAsker");
  host::PageContainer* otherPage = h.findPage("LineupOther");
  // The cases dereference both pointers, so the test has to stop here if either page is missing.
  ASSERT_TRUE(askerPage && otherPage);
  // Each row optionally presses a button and then delivers one answer. The same failed 2028 shows
  // a message after a press and nothing without one. A successful line-up answer is silent,
  // whereas a refresh reports both success and failure.
  struct Case {
    host::PageContainer* presser;  // nullptr: nobody asked
    const char* press;
    int op;
    bool ok;
    const char* shown;  // nullptr: nothing
  } cases[] = {
      {askerPage, "onView", 2028, false, "no line-up"},
      {nullptr, "", 2028, false, nullptr},
      {askerPage, "onView", 2028, true, nullptr},
      {askerPage, "onRefresh", 2030, true, "refreshed"},
      {otherPage, "onRefresh", 2030, false, "not refreshed"},
      {nullptr, "", 2030, true, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.op) + " " + k.press);
    if (k.presser) h.press(*k.presser, k.press);
    // The count is taken after the press and before the delivery, so only messages caused by the
    // answer are measured.
    const std::size_t before = h.recording().msgboxes.size();
    CsBattle_pb::OPCSBattleUpdateBattleArrayRet m;  // both answers carry resultOK as field 2
    m.set_resultok(k.ok);
    h.deliverPacket(k.op, m.SerializeAsString());
    const auto& boxes = h.recording().msgboxes;
    // This must be an assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_EQ(boxes.size(), before + (k.shown ? 1 : 0));
    if (k.shown) {
      EXPECT_EQ(boxes.back(), k.shown);
    }
  }
  // A request whose wait timed out is still answered: its late answer shows
  // on the page that asked, once; a request lost with the connection is not.
  h.press(*askerPage, "onView");
  h.failPacket(2028, "luaTimeout");
  std::size_t before = h.recording().msgboxes.size();
  CsBattle_pb::OPCSBattleArrayInfoRet late;
  late.set_resultok(false);
  h.deliverPacket(2028, late.SerializeAsString());
  ASSERT_EQ(h.recording().msgboxes.size(), before + 1);
  EXPECT_EQ(h.recording().msgboxes.back(), "no line-up");
  // The first late answer used up the request, so an identical second packet finds nobody waiting
  // and adds no message.
  h.deliverPacket(2028, late.SerializeAsString());
  EXPECT_EQ(h.recording().msgboxes.size(), before + 1) << "the same answer again";
  h.press(*askerPage, "onView");
  h.failPacket(2028, "luaConnectFailed");
  // Counting again after the lost connection leaves out any message the failure itself might show.
  before = h.recording().msgboxes.size();
  late.set_playeridentify("ann");  // not the answer before again: a push of no request
  h.deliverPacket(2028, late.SerializeAsString());
  EXPECT_EQ(h.recording().msgboxes.size(), before);
}

TEST(WarRecords, TheViewerAsSecondPlayerStandsOnTheLeft) {
  CsBattle_pb::CSPlayerVSInfo vs;
  vs.mutable_player1()->set_playeridentify("ann");
  vs.mutable_player2()->set_playeridentify("me");
  vs.set_winnerplayer("ann");
  // The viewer "me" is player2 in the message, so the sides are exchanged and hasChangePos records
  // it. The winner is kept as an identifier rather than a side, so it stays "ann" and needs no
  // exchange.
  const VsRecord swapped = vsRecordOf(vs, "me");
  EXPECT_TRUE(swapped.hasChangePos);
  EXPECT_EQ(swapped.player1.playerIdentify, "me");
  EXPECT_EQ(swapped.player2.playerIdentify, "ann");
  EXPECT_EQ(swapped.winnerPlayer, "ann");
  EXPECT_FALSE(vsRecordOf(vs, "ann").hasChangePos);
  vs.clear_player2();
  // With player2 cleared, its identifier reads as an empty string, equal to the empty viewer
  // passed here. Comparing the two alone would exchange the sides, so the presence of player2 has
  // to count as well.
  const VsRecord alone = vsRecordOf(vs, "");
  EXPECT_FALSE(alone.hasPlayer2);
  EXPECT_FALSE(alone.hasChangePos);
  EXPECT_EQ(alone.player2.playerItemId, 0);
}

TEST_F(WarTest, CalendarTextsAndDurationsThatAreNoNumbers) {
  // A duration that is not a number reads as 0 and does not disturb its neighbour, the bet
  // duration of 1200.
  h.setSetting("CSBattleDuration_Period", "an hour");
  h.setSetting("CSBattleDuration_Bet", "1200");
  // In this text the marks are year, month and day with their leading zeros kept, giving
  // 2014.01.05. In the month and day text below, the first mark is the month and the second the
  // day, without zeros, so the 7th of January gives 7/1.
  h.setLanguage("@CSBeginTime", "#v1#.#v2#.#v3#");
  h.setLanguage("@MonthDay", "#v2#/#v1#");
  host::TableItem& row = h.tableItem("CSTimeTableManager", 4);
  row.set_signupstarttime("2014-01-05#20:00:00");
  row.set_per16to8starttime("2014-01-07#20:00:00");
  CSTools& tools = *layer.module<CSTools>();
  EXPECT_EQ(tools.durations().period, 0);
  EXPECT_EQ(tools.durations().bet, 1200);
  EXPECT_EQ(tools.getWarStartTime(4), "2014.01.05");
  EXPECT_EQ(tools.getBigStageStartDateStr(4, 6), "7/1");
  // Row 4 has no start time set for stage 8, and the answer is an empty text. The same holds for
  // calendar 5, which has no row at all.
  EXPECT_EQ(tools.getBigStageStartDateStr(4, 8), "");
  EXPECT_EQ(tools.getWarStartTime(5), "");
  // No text is set for this key, so the key itself is what comes back.
  EXPECT_EQ(tools.getKnockoutBattleName(true), "@CSBattleName_14");
  EXPECT_FALSE(tools.getOngoingStages(5));
}

}  // namespace

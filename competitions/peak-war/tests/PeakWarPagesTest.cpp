// The peak war pages' own rules: progress of a bracket, worship costs,
// silver counts, match identifiers, bracket titles and which reward row the
// player may claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "competitions/peak-war/PeakSpanServicePage.h"
#include "competitions/peak-war/PeakWarBattleListPage.h"
#include "competitions/peak-war/PeakWarBattlePage.h"
#include "competitions/peak-war/PeakWarBetPage.h"
#include "competitions/peak-war/PeakWarRewardPage.h"
#include "competitions/Register.h"
#include "framework/FeatureLayer.h"
#include "framework/Modules.h"
#include "headless/HeadlessHost.h"

namespace {

using namespace competitions;
namespace pb = CSSuperBattle_pb;

// The two bracket halves share their progress: stage 4 matches 8, 5 matches 9, 6 matches 10 and 7
// matches 11. A scale of 0 is ambiguous, since stages 4 and 8 give it as well as stages outside
// the knockout. Only the second value, 1 against 0, tells them apart.
TEST(PeakWarMainPage, ProgressOfEachStage) {
  struct Case {
    int stage;
    double scale;
    int open;
  };
  const Case cases[] = {{4, 0, 1}, {8, 0, 1}, {5, 0.3, 2}, {9, 0.3, 2}, {6, 0.68, 3},
                        {10, 0.68, 3}, {7, 1.0, 4}, {11, 1.0, 4}, {3, 0, 0}, {12, 0, 0}};
  for (const Case& c : cases) {
    const auto [scale, open] = PeakSpanServicePage::progressOf(c.stage);
    EXPECT_DOUBLE_EQ(scale, c.scale) << c.stage;
    EXPECT_EQ(open, c.open) << c.stage;
  }
}

// The amount arrives as text and is divided by 10000 without rounding, so "2500" gives "0.25".
// Blanks around the number are accepted, while text that is no number gives "" and not "0".
TEST(PeakWarMainPage, WorshipCostInTenThousands) {
  const std::pair<const char*, const char*> cases[] = {{"50000", "5"}, {"15000", "1.5"}, {"2500", "0.25"},
                                                       {" 10000 ", "1"}, {"lots", ""}, {"", ""}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(PeakSpanServicePage::tenThousands(amount), text) << amount;
}

// The identifier is stage^first^second, and its last "^" stays when the second side is empty. An
// identity alone does not make a second player: hasPlayer2 turns true here only once the item id 7
// is set as well.
TEST(PeakWarMatches, IdentifierAndTheEmptySide) {
  PeakMatch m;
  m.player1.set_playeridentify("a");
  EXPECT_EQ(m.vsIdentify(4), "4^a^");
  EXPECT_FALSE(m.hasPlayer2());
  m.player2.set_playeridentify("b");
  EXPECT_FALSE(m.hasPlayer2());
  m.player2.set_playeritemid(7);
  EXPECT_TRUE(m.hasPlayer2());
  EXPECT_EQ(m.vsIdentify(11), "11^a^b");
  // The list page builds the same form from a wire record, taking the stage from the record
  // itself. Its second player is never set, so it reads as an empty identity and leaves "9^m^".
  pb::PlayerVSInfo fight;
  fight.set_battlestage(9);
  fight.mutable_player1()->set_playeridentify("m");
  EXPECT_EQ(PeakWarBattleListPage::vsIdentifyOf(fight), "9^m^");
}

// Stage 12 lies past the last knockout stage but still has a picture, the one ending in 2, while
// stage 3 has none at all.
TEST(PeakWarBracket, TitlePictureOfEachStage) {
  EXPECT_EQ(PeakWarBattlePage::titlePicture(4).value_or(""), "mainScene/u_CrossServerWarEventsTex16.png");
  EXPECT_EQ(PeakWarBattlePage::titlePicture(9).value_or(""), "mainScene/u_CrossServerWarEventsTex8.png");
  EXPECT_EQ(PeakWarBattlePage::titlePicture(10).value_or(""), "mainScene/u_CrossServerWarEventsTex4.png");
  EXPECT_EQ(PeakWarBattlePage::titlePicture(12).value_or(""), "mainScene/u_CrossServerWarEventsTex2.png");
  EXPECT_FALSE(PeakWarBattlePage::titlePicture(3).has_value());
}

// FeatureLayer is built on a registry passed in by the caller, so each test keeps the returned one
// in a variable declared before its layer.
fl::ModuleRegistry peakRegistry() {
  fl::ModuleRegistry r;
  fl::registerFrameworkModules(r);
  fl::registerCompetitionModules(r);
  return r;
}

class PeakWarClaims : public ::testing::Test {
 protected:
  void SetUp() override {
    // These bounds give tier 1 to rank 1, tier 2 to ranks 2 to 16, tier 3 to 17 to 32, tier 4 to
    // 33 to 100, tier 5 to 101 to 300 and tier 6 to the rest.
    h.setSetting("PeakWarRoundRewardPart", "1,16,32,100,300");
    page = layer.module<PeakWarRewardPage>();
    // A fatal failure in SetUp keeps the test body from running, so the tests use the page without
    // checking the pointer again.
    ASSERT_NE(page, nullptr);
  }
  // The rows of a list that may be claimed now.
  std::vector<int> open(PeakWarRewardPage::ListKind list, int rows) {
    std::vector<int> out;
    // Rows count from 1, so the numbers returned are the tier numbers themselves.
    for (int r = 1; r <= rows; ++r)
      if (page->claimable(list, r)) out.push_back(r);
    return out;
  }
  // The order of these members matters: the layer is built from the host and the registry, and is
  // destroyed before them.
  headless::HeadlessHost h;
  fl::ModuleRegistry registry = peakRegistry();
  fl::FeatureLayer layer{h, registry};
  PeakWarRewardPage* page = nullptr;
};

using Kind = PeakWarRewardPage::ListKind;

TEST_F(PeakWarClaims, RoundMatchTierOfTheRank) {
  // A reference into the page's own state: each change below is seen by the next claimable call
  // without any refresh.
  auto& s = page->rewardState.roundMatch;
  s.receiveTime = true;
  s.playerRankId = 50;
  EXPECT_EQ(open(Kind::Round, 6), std::vector<int>{4});
  s.playerRankId = 301;
  EXPECT_EQ(open(Kind::Round, 6), std::vector<int>{6});
  // roundTierOf puts rank 0 in tier 1, so the refusal of a player without a rank has to come from
  // a separate check.
  s.playerRankId = 0;
  EXPECT_TRUE(open(Kind::Round, 6).empty());
  s.playerRankId = 50;
  s.receiveTime = false;
  EXPECT_TRUE(open(Kind::Round, 6).empty());
  s.receiveTime = true;
  s.receiveAlready = true;
  EXPECT_TRUE(open(Kind::Round, 6).empty());
  // A claimed reward marks just the row of the player's own tier, which is 4 for rank 50.
  EXPECT_TRUE(page->claimed(Kind::Round, 4));
  EXPECT_FALSE(page->claimed(Kind::Round, 3));
}

TEST_F(PeakWarClaims, KnockoutGroupsByRank) {
  auto& s = page->rewardState.elimiMatch;
  s.receiveTime = true;
  // Rank 20 belongs to the second group of sixteen, ranks 17 to 32, and opens row 3 there. The two
  // groups exclude each other: a rank that opens a row in one opens none in the other.
  s.playerRankId = 20;
  EXPECT_EQ(open(Kind::Skyreign, 5), std::vector<int>{3});
  EXPECT_TRUE(open(Kind::Brightling, 5).empty());
  s.playerRankId = 3;
  EXPECT_EQ(open(Kind::Brightling, 5), std::vector<int>{3});
  EXPECT_TRUE(open(Kind::Skyreign, 5).empty());
  // The normal claim time opens the Skyreign group alone.
  s.receiveTime = false;
  s.isNormalReceiveTime = true;
  EXPECT_TRUE(open(Kind::Brightling, 5).empty());
  s.playerRankId = 20;
  EXPECT_EQ(open(Kind::Skyreign, 5), std::vector<int>{3});
  // Rank 33 is the first one past both groups, so it opens nothing even at claim time.
  s.playerRankId = 33;
  EXPECT_TRUE(open(Kind::Skyreign, 5).empty());
}

TEST_F(PeakWarClaims, NoTierSettingOpensNoRoundRow) {
  // This replaces the value from SetUp after the page was made. Two numbers are not five bounds,
  // so there is no tier, and even rank 1 at claim time gets no row.
  h.setSetting("PeakWarRoundRewardPart", "1,16");
  page->rewardState.roundMatch.receiveTime = true;
  page->rewardState.roundMatch.playerRankId = 1;
  EXPECT_TRUE(open(Kind::Round, 6).empty());
}


// The page asks for the next term's sign-up time on every tick once the term
// is over: a term with none after it is said once, not once per tick.
TEST(PeakWarMainPage, NoTermAfterTheLastIsSaidOnce) {
  headless::HeadlessHost h;
  fl::ModuleRegistry registry = peakRegistry();
  fl::FeatureLayer layer{h, registry};
  layer.start();
  h.showPage("PeakSpanServicePage");
  pb::OPCSSBStateRet state;
  // No table can hold a term above the largest int, so the search for a following term must come
  // up empty.
  state.set_currentterm(std::numeric_limits<int>::max());
  state.set_stage(peak::FINISH);
  // The partial form writes the message without checking that required fields are set.
  h.deliverPacket(4064, state.SerializePartialAsString());
  const auto said = [&h] {
    const auto& logs = h.recording().logs;
    return std::count(logs.begin(), logs.end(), "no term next to 2147483647");
  };
  h.tick(3);
  // The baseline is taken after the first ticks. What matters is that ten more ticks add no
  // further line.
  const auto once = said();
  EXPECT_GE(once, 1);
  h.tick(10);
  EXPECT_EQ(said(), once);
}

}  // namespace

#include "competitions/three-vs-three/tests/PageTables.h"

namespace {

// While a page of the war is open it holds its answer table, and once it has
// left it holds nothing of it; the main page holds all of its own.
TEST(PeakWarPages, HoldTheirTableWhileOpenAndNothingOnceLeft) {
  headless::HeadlessHost h;
  fl::ModuleRegistry registry = peakRegistry();
  fl::FeatureLayer layer{h, registry};
  layer.start();
  // The main page is checked alone, then shown before the others are checked. Comparing with an
  // empty list makes a failure print the returned texts.
  EXPECT_EQ(competitions::testing::pagesOffTheirTable(h, layer, {"PeakSpanServicePage"}), std::vector<std::string>{});
  h.showPage("PeakSpanServicePage");
  EXPECT_EQ(competitions::testing::pagesOffTheirTable(
                h, layer,
                {"PeakWarBattlePage", "PeakWarBattleListPage", "PeakWarBetPage", "PeakWarHallOfFamePage",
                 "PeakWarIntegralViewPage", "PeakWarRewardPage"}),
            std::vector<std::string>{});
}

}  // namespace

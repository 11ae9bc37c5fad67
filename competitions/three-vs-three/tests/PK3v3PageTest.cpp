// The position order a swap button sends, for every team size and choice.
#include <gtest/gtest.h>

#include "host/Records.h"
#include "competitions/three-vs-three/PK3v3Page.h"

namespace {

PK3v3_pb::OPTeamInfo team(std::initializer_list<int> ids) {
  PK3v3_pb::OPTeamInfo t;
  for (int id : ids) t.add_teammembers()->set_playerid(id);
  return t;
}

struct SwapCase {
  const char* name;
  std::initializer_list<int> members;
  int selected, tapped;
  std::array<std::int32_t, 3> expected;
};

TEST(PK3v3PageSwap, NewTeamIndex) {
  const SwapCase cases[] = {
      // Two members always exchange positions 1 and 2, whichever button.
      {"TwoSelectedSecond", {7, 8}, 2, 1, {8, 7, -1}},
      {"TwoSelectedFirst", {7, 8}, 1, 2, {8, 7, -1}},
      // Three exchange the tapped and the selected, the third keeps its id.
      {"ThreeFirstWithThird", {7, 8, 9}, 1, 3, {9, 8, 7}},
      {"ThreeSecondWithThird", {7, 8, 9}, 2, 3, {7, 9, 8}},
      {"ThreeThirdWithFirst", {7, 8, 9}, 3, 1, {9, 8, 7}},
      // Members past the third are no positions.
      {"FourKeepsThree", {7, 8, 9, 10}, 1, 2, {8, 7, 9}},
      // One member, or a selection outside the team, changes nothing.
      {"One", {7}, 1, 2, {7, -1, -1}},
      {"ThreeBadSelection", {7, 8, 9}, 0, 2, {7, 8, 9}},
  };
  for (const SwapCase& c : cases) {
    EXPECT_EQ(competitions::PK3v3Page::newTeamIndex(team(c.members), c.selected, c.tapped), c.expected) << c.name;
  }
}

}  // namespace

#include "competitions/three-vs-three/PK3v3ChangePositionPopPage.h"
#include "competitions/three-vs-three/PK3v3MatchRecordPage.h"

namespace {

struct PreviewCase {
  const char* name;
  std::array<std::int32_t, 3> order;
  int members, selected, tapped;
  std::array<std::int32_t, 3> expected;
};

TEST(PK3v3PositionPopup, Swapped) {
  const PreviewCase cases[] = {
      {"OneChangesNothing", {7, -1, -1}, 1, 1, 2, {7, -1, -1}},
      {"TwoAnyButton", {7, 8, -1}, 2, 2, 3, {8, 7, -1}},
      {"ThreeSelectedWithTapped", {7, 8, 9}, 3, 1, 3, {9, 8, 7}},
      // Swaps on a preview build on each other.
      {"ThreeAfterEarlierSwap", {8, 7, 9}, 3, 1, 3, {9, 7, 8}},
  };
  for (const PreviewCase& c : cases)
    EXPECT_EQ(competitions::PK3v3ChangePositionPopPage::swapped(c.order, c.members, c.selected, c.tapped), c.expected)
        << c.name;
}

TEST(PK3v3MatchRecord, WinsCountWinnersAmongOwnMembers) {
  struct Case {
    const char* name;
    std::initializer_list<int> own, winners;
    int expected;
  };
  const Case cases[] = {
      {"TwoOfThree", {7, 8, 9}, {7, 21, 9}, 2},
      {"NoneWon", {7}, {20, 21, 22}, 0},
      // Fewer winners than duels: only those given count.
      {"ShortList", {7, 8, 9}, {8}, 1},
      // A team of two cannot win the duel of its empty position.
      {"EmptyPositionWinnerIsOpponent", {7, 8}, {7, 8, 23}, 2},
  };
  for (const Case& c : cases) {
    PK3v3_pb::OPBattleFightInfo r;
    for (int id : c.own) r.add_myteammembers()->set_playerid(id);
    for (int id : c.winners) r.add_winnerids(id);
    EXPECT_EQ(competitions::PK3v3MatchRecordPage::wins(r), c.expected) << c.name;
  }
}

}  // namespace

#include "competitions/three-vs-three/PK3v3TeamMessagePage.h"

namespace {

TEST(PK3v3TeamMessages, DeclineRemovesTheDeclinedEntryWhereverItIsNow) {
  struct Case {
    const char* name;
    std::initializer_list<int> ids;
    int declined;
    std::vector<int> left;
  };
  const Case cases[] = {
      {"InPlace", {41, 42, 43}, 42, {41, 43}},
      // A list that arrived meanwhile moved the entry down one place.
      {"Moved", {40, 41, 42, 43}, 43, {40, 41, 42}},
      // Gone already: nothing else is taken.
      {"Gone", {40, 41}, 43, {40, 41}},
  };
  for (const Case& c : cases) {
    std::vector<PK3v3_pb::OPTeamMessage> messages;
    for (int id : c.ids) messages.emplace_back().set_id(id);
    competitions::PK3v3TeamMessagePage::removeDeclined(messages, c.declined);
    std::vector<int> left;
    for (const auto& m : messages) left.push_back(m.id());
    EXPECT_EQ(left, c.left) << c.name;
  }
}

}  // namespace

#include <set>

#include "OP_pb.pb.h"
#include "PK3v3_pb.pb.h"
#include "competitions/three-vs-three/tests/PageTables.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

using competitions::testing::heldNow;

// While a page of the mode is open it holds its answer table, and once it has
// left it holds nothing of it.
TEST(PK3v3Pages, HoldTheirTableWhileOpenAndNothingOnceLeft) {
  headless::HeadlessHost h;
  fl::FeatureLayer layer{h, fl::productRegistry()};
  layer.start();
  h.showPage("PK3v3Page");
  EXPECT_EQ(competitions::testing::pagesOffTheirTable(
                h, layer,
                {"PK3v3ApplyInfoPage", "PK3v3ChangePositionPopPage", "PK3v3CreateTeamPage", "PK3v3MatchRecordPage",
                 "PK3v3QuickJoinTeamPage", "PK3v3RewardPreviewPage", "PK3v3SearchTeamPage", "PK3v3TeamMessagePage",
                 "PK3v3TeamRankPage"}),
            std::vector<std::string>{});
}

// A replay asked for holds the battle result, and leaving takes it back with
// the rest of the page's answers.
TEST(PK3v3Pages, AReplayAwaitedIsTakenBackWhenThePageLeaves) {
  headless::HeadlessHost h;
  fl::FeatureLayer layer{h, fl::productRegistry()};
  h.serverData().getUserBasicInfo().set_level(30);
  layer.start();
  const std::set<int> before = heldNow(h, layer);
  h.showPage("PK3v3Page");
  PK3v3_pb::OPBattleStatusRet status;
  status.set_stage(PK3v3_pb::FIGHTING);
  PK3v3_pb::OPBattleFightInfo& fight = *status.mutable_battlefightinfo();
  fight.set_fightstage(3);
  fight.add_myteammembers()->set_playerid(7);
  fight.add_vsidentifys(31);
  h.deliverPacket(OP_pb::OPCODE_3V3_BATTLE_STATUS_RET_S, status.SerializePartialAsString());
  h.press(*h.findPage("PK3v3Page"), "onVS1");
  EXPECT_EQ(heldNow(h, layer).count(OP_pb::OPCODE_USER_BATTLERET_S), 1u);
  h.showPage("MainPage");
  const fl::Answers* table = layer.module<fl::AnswerCatalogue>()->of("PK3v3Page");
  ASSERT_NE(table, nullptr);
  const std::set<int> after = heldNow(h, layer);
  for (const fl::Answers::Answer& a : table->answers()) {
    if (!before.count(a.opcode)) {
      EXPECT_EQ(after.count(a.opcode), 0u) << a.opcode;
    }
  }
}

}  // namespace

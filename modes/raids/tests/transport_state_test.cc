// The mine transport's kept state: the countdown text, the rank and the
// broadcast store, and the grade table with grades it lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AdventureStatus_pb.pb.h"
#include "framework/runtime/Ledger.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "modes/raids/TransportMinePage.h"

namespace {

using modes::TransportMinePage;
namespace pb = TransportMineStruct_pb;

// Checks what the transport page keeps between messages, mostly by calling the page object
// directly with rows filled in by hand. Rank rows, broadcasts and the grade table go in through
// their own methods and are read back from the page. The grade table also supplies names for
// broadcast texts, so it has to be read before a text that shows a grade. The last test uses a
// running host instead, with packets and presses, to check what is left after the page exits.
TEST(TransportState, CountdownText) {
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The hour appears when there is one and is
  // not padded, and negative time shows as zero.
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{3725, "1:02:05"}, {125, "02:05"}, {59, "00:59"}, {36000, "10:00:00"}, {0, "00:00"}, {-30, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(TransportMinePage::countdownText(c.seconds), c.text) << c.seconds;
}

TEST(TransportState, PanelsOutsideTwoToFourAreHome) {
  for (int p : {-1, 0, 1, 5, 99}) EXPECT_EQ(TransportMinePage::panelOf(p), 1) << p;
  for (int p : {2, 3, 4}) EXPECT_EQ(TransportMinePage::panelOf(p), p);
}

// Member order matters: the layer is built on the host and the page on the layer, and they are
// destroyed in reverse.
struct TransportStore : ::testing::Test {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  TransportMinePage page{layer};
};

// Rows are sorted by guard times, highest first: 9, 5, 3 puts player 2 first and player 1 last.
TEST_F(TransportStore, NonEmptyRankReplacesTheKeptOneWholeAndSorts) {
  google::protobuf::RepeatedPtrField<pb::TransportRankInfo> rows;
  auto add = [&rows](int id, int times) {
    auto* r = rows.Add();
    r->set_playerid(id);
    r->set_guardtimes(times);
  };
  add(1, 3);
  add(2, 9);
  add(3, 5);
  page.takeRank(rows);
  ASSERT_EQ(page.mRankData.size(), 3u);
  EXPECT_EQ(page.mRankData[0].playerId, 2);
  EXPECT_EQ(page.mRankData[2].playerId, 1);
  // A shorter rank leaves no stale rows and never lists a player twice.
  rows.Clear();
  add(1, 10);
  page.takeRank(rows);
  ASSERT_EQ(page.mRankData.size(), 1u);
  EXPECT_EQ(page.mRankData[0].guardTimes, 10);
  // An empty rank is ignored, so the row from the previous call stays.
  rows.Clear();
  page.takeRank(rows);
  EXPECT_EQ(page.mRankData.size(), 1u);
}

TEST_F(TransportStore, BroadcastKeysAreNeverReplaced) {
  google::protobuf::RepeatedPtrField<pb::TransportBroadcastInfo> rows;
  auto* b = rows.Add();
  b->set_index(2000000000);
  b->set_msgcontent("first");
  page.addBroadcasts(rows);
  b->set_msgcontent("second");
  // The second call brings the old key with new text plus the new key -4: the first text stays and
  // the new key is added. Keys may be negative or very large, so they are not positions.
  rows.Add()->set_index(-4);
  page.addBroadcasts(rows);
  ASSERT_EQ(page.mTransportBroadcastInfo.size(), 2u);
  EXPECT_EQ(page.mTransportBroadcastInfo.at(2000000000).msgContent, "first");
}

TEST_F(TransportStore, GradeTableByPositionAndMissingGrades) {
  google::protobuf::RepeatedPtrField<AdventureStatus_pb::RewardDisplayInfo> rows;
  // The third row has quality 9, yet grade 3 finds it: lookup goes by position, while the name
  // comes from the quality, and 9 has none. Grade 4 is past the end and gives null.
  for (int q : {1, 2, 9}) {
    auto* r = rows.Add();
    r->set_quality(q);
    r->set_reward1count(q * 10);
  }
  page.readMineTable(rows);
  ASSERT_NE(page.gradeRow(2), nullptr);
  EXPECT_EQ(page.gradeRow(2)->name, "B");
  EXPECT_EQ(page.gradeRow(3)->name, "");
  for (int q : {0, 4, 5, -1}) EXPECT_EQ(page.gradeRow(q), nullptr) << q;
}

}  // namespace

namespace {

TEST_F(TransportStore, BroadcastTextsByType) {
  host.setLanguage("@TransportMineSnatchSuccessCast", "#v1# robbed #v2# (#v3#) #v4#");
  host.setLanguage("@TransportMineEscortSuccessCast", "#v1# arrived, #v1#");
  host.setLanguage("@TransportMineQualityCast", "#v1# got A");
  host.setLanguage("@TransportMineQualityCastS", "#v1# got S");
  // For type 4, a transport status of 1 picks this text, where the second slot is the grade;
  // without it the snatch text is used, where that slot is the robbed player.
  host.setLanguage("@TransportMineSpecialTransportCast", "#v1# #v2# #v3#");
  host.setLanguage("@TransportMineSpecialSnatchCast", "#v1# #v2# #v3# #v5#");
  google::protobuf::RepeatedPtrField<AdventureStatus_pb::RewardDisplayInfo> rows;
  // Five rows are needed for grade 5 to be found by position and shown as S.
  for (int q = 1; q <= 5; ++q) rows.Add()->set_quality(q);
  page.readMineTable(rows);
  // Quality may come as a number or as a string. Slots without a value become empty, which leaves
  // the trailing blanks. Type 3 has text for qualities 1 and 5 but gives nothing for 2, as does
  // the unknown type 7.
  const struct {
    int type;
    const char* content;
    const char* text;
  } cases[] = {
      {1, R"({"name":"Bo","bySnatchName":"Kai","mineQuality":"5"})", "Bo robbed Kai (S) "},
      {2, R"({"name":"Bo"})", "Bo arrived, Bo"},
      {3, R"({"name":"Bo","mineQuality":1})", "Bo got A"},
      {3, R"({"name":"Bo","mineQuality":5})", "Bo got S"},
      {3, R"({"name":"Bo","mineQuality":2})", ""},
      {4, R"({"name":"Bo","mineQuality":2,"transportStatus":"1"})", "Bo B "},
      {4, R"({"name":"Bo","bySnatchName":"Kai","mineQuality":9})", "Bo Kai  "},
      {7, R"({"name":"Bo"})", ""},
      // Not a JSON object: shown unchanged; missing or odd keys read as empty.
      {1, "plain words", "plain words"},
      {2, "[1,2]", "[1,2]"},
      {2, R"({"name":{"x":1}})", " arrived, "},
  };
  for (const auto& c : cases) EXPECT_EQ(page.castText(c.type, c.content), c.text) << c.content;
}

}  // namespace

namespace {

TEST_F(TransportStore, BroadcastTextIsMadeOnceAndWrapped) {
  host.setLanguage("@TransportMineEscortSuccessCast", "#v1# arrived home safely");
  host.setSetting("TransportMineLineCount", "10");
  TransportMinePage::Broadcast b{1, 2, R"({"name":"Bo"})", 0, {}};
  const std::string first = page.onSplitCastInfo(b);
  // The expected text comes from the host's own wrapping at width 10; the next check makes sure
  // that a break was really put in.
  EXPECT_EQ(first, host.maths().stringAutoReturnForLua("Bo arrived home safely", 10, 0));
  EXPECT_NE(first.find('\n'), std::string::npos);
  // Kept: a later language change does not remake it.
  host.setLanguage("@TransportMineEscortSuccessCast", "changed");
  EXPECT_EQ(page.onSplitCastInfo(b), first);
  // Without a width setting the line stays whole.
  TransportMinePage::Broadcast unwrapped{2, 2, R"({"name":"Bo"})", 0, {}};
  host.setSetting("TransportMineLineCount", "");
  EXPECT_EQ(page.onSplitCastInfo(unwrapped), "changed");
}

}  // namespace

namespace {

// The home page asks for the escort grade and the rob list on taps; left
// before the answers come, it holds none of its answers and the late answers
// open nothing.
TEST(TransportLeaving, ALateEscortAnswerAfterExitDoesNothing) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  host.setSetting("TransportMineTranstTime", "30");
  host.setTime(1700000000);
  layer.start();
  host.tick();
  // Taken before the page is shown, as the baseline for what may still be held after it exits.
  std::vector<int> before = host.heldOpcodesBesides(layer.ledger().receiver());
  host.showPage("TransportMinePage");
  host::PageContainer* page = host.findPage("TransportMinePage");
  ASSERT_NE(page, nullptr);
  AdventureStatus_pb::OPAdventureStatusRet grades;
  grades.set_adventurestatus(1);
  grades.set_adventureid(43);
  grades.add_rdinfo()->set_quality(1);
  host.deliverPacket(720, grades.SerializePartialAsString());
  pb::OPGetTransportMineRet info;
  info.mutable__transportmineinfo()->set_surplustime(1800000000);
  info.mutable__transportmineinfo()->set_paneltype(2);
  host.deliverPacket(258, info.SerializePartialAsString());
  host.press(*page, "onyunbaoescort");
  // The grades are delivered again after the tap, and request 263 is expected as the last packet
  // sent once they are in.
  host.deliverPacket(720, grades.SerializePartialAsString());
  ASSERT_FALSE(host.recording().sent.empty());
  ASSERT_EQ(host.recording().sent.back().opcode, 263);
  host.press(*page, "onYBgrab");
  ASSERT_EQ(host.recording().sent.back().opcode, 267);
  const std::vector<int> asking = host.heldOpcodes();
  // Proves that both answers are awaited before the exit; otherwise the comparison with the
  // baseline could pass without the page having asked.
  for (int answer : {264, 268}) ASSERT_TRUE(std::find(asking.begin(), asking.end(), answer) != asking.end()) << answer;

  host.sendEvent(*page, "luaExit");
  // The ledger's own receiver rightly keeps what is still owed.
  std::vector<int> after = host.heldOpcodesBesides(layer.ledger().receiver());
  // Sorted because the opcodes held matter here, not their order.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
  pb::OPTransportObtainEscortRet late;
  late.mutable__transportmineinfo()->set_minequality(3);
  host.deliverPacket(264, late.SerializePartialAsString());
  host.deliverPacket(268, pb::OPTransportSnatchLootRet().SerializePartialAsString());
  // Lets work queued by the late answers run, so that a page opened with a delay would be found.
  host.pump();
  EXPECT_EQ(host.findPage("TransportMineViewPage"), nullptr);
  EXPECT_EQ(host.findPage("TransportMineSnatchPage"), nullptr);
  TransportMinePage* home = layer.module<TransportMinePage>();
  ASSERT_NE(home, nullptr);
  EXPECT_FALSE(home->mReqQuality);
  // The late answer carried quality 3, so 0 shows that it was not stored.
  EXPECT_EQ(home->mTransportMineBaseInfo.minequality(), 0);
}

}  // namespace

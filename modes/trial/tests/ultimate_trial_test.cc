// The ultimate trial's rules: chapters from career ids, the table's lines,
// the reward-item strings and the chapter list of a ground.
#include <gtest/gtest.h>

#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "UserRewards_pb.pb.h"
#include "modes/trial/UltimateTest.h"

namespace {

using modes::UltimateTest;

// The expected chapters equal the id modulo 10000, divided by 100 and rounded down: 31203 leaves
// 1203 and gives 12, while 10099 leaves 99 and gives 0. The negative id needs a modulo that never
// goes below zero: -9797 becomes 203 and gives 2, where the plain C++ remainder would stay -9797.
TEST(UltimateTrialRules, ChapterOfCareer) {
  const struct {
    int careerId;
    int chapter;
  } cases[] = {{10203, 2}, {11203, 12}, {31203, 12}, {203, 2}, {10099, 0}, {9999, 99}, {-9797, 2}};
  for (const auto& c : cases) EXPECT_EQ(UltimateTest::chapterOfCareer(c.careerId), c.chapter) << c.careerId;
}

TEST(UltimateTrialRules, RewardEntriesKeepPlacesOfBadEntries) {
  // The limit of 3 counts bad entries as well. "bad" and "60_7_x" fill the second and third places
  // as empty values, so the well-formed fourth entry is not reached. Closing the gaps instead
  // would shift later rewards to the wrong places.
  const auto entries = UltimateTest::rewardEntries("31_501_1,bad,60_7_x,10_1002_500,32_601_2", 3);
  ASSERT_EQ(entries.size(), 3u);
  ASSERT_TRUE(entries[0]);
  EXPECT_EQ(entries[0]->type, 31);
  EXPECT_EQ(entries[0]->itemId, 501);
  EXPECT_EQ(entries[0]->count, 1);
  EXPECT_FALSE(entries[1]);
  EXPECT_FALSE(entries[2]);
  // A limit of 0 means no limit, so both entries come back.
  EXPECT_EQ(UltimateTest::rewardEntries("31_501_1,10_1002_500", 0).size(), 2u);
  EXPECT_TRUE(UltimateTest::rewardEntries("", 12).empty());
  // A fourth part is cut off, as the three-part split drops it.
  const auto four = UltimateTest::rewardEntries("60_7_2_9", 12);
  ASSERT_EQ(four.size(), 1u);
  ASSERT_TRUE(four[0]);
  EXPECT_EQ(four[0]->count, 2);
}

struct UltimateTrialTable : ::testing::Test {
  // The layer is built on the host, so the host is declared first; members are destroyed in
  // reverse order, which takes the layer down before it.
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
};

TEST_F(UltimateTrialTable, LinesWithoutNumericKeysAreSkipped) {
  host.setTable("UltimateTest.txt", {{"id", "g", "c"},
                                     {"10101", "1", "1", "A", "Reef", "0", "-", "6", "5", "1", "100", "60_1_1", "p"},
                                     {"x", "1", "1", "A", "Bad id"},
                                     {"10102", "one", "1", "A", "Bad ground"},
                                     {"10103", "1", "", "A", "No chapter"},
                                     {"10104", "1", "1"}});
  const host::TableReader* t = host.tables().getTableReader("UltimateTest.txt");
  ASSERT_NE(t, nullptr);
  const auto first = UltimateTest::readRow(*t, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->levelName, "Reef");
  // The energy cost stays text, while the cell after it is read as a number for the day limit.
  EXPECT_EQ(first->energyExpendCounts, "6");
  EXPECT_EQ(first->dayLimit(), 5);
  EXPECT_EQ(first->rewardItems, "60_1_1");
  for (int line : {2, 3, 4}) EXPECT_FALSE(UltimateTest::readRow(*t, line)) << line;
  // A short line reads its missing cells as empty; its limit is 0.
  const auto shortLine = UltimateTest::readRow(*t, 5);
  ASSERT_TRUE(shortLine);
  EXPECT_EQ(shortLine->dayLimit(), 0);
  EXPECT_EQ(shortLine->headPic, "");
}

TEST_F(UltimateTrialTable, ChaptersFollowTableOrder) {
  UltimateTest trial(layer);
  // Sets the four fields the filters are checked on and leaves the rest of the row at its
  // defaults.
  auto row = [](int id, int ground, int chapter, const char* name) {
    UltimateTest::LevelRow r;
    r.id = id;
    r.groundId = ground;
    r.chapterId = chapter;
    r.chapterName = name;
    return r;
  };
  // Row 2 belongs to another ground and drops out, which leaves ids 1, 3 and 4 with chapters 1, 2
  // and 1. Chapter 1 is therefore interrupted by chapter 2 in the filtered rows.
  trial.allLevelsInfo = {row(1, 1, 1, "A"), row(2, 2, 1, "Other"), row(3, 1, 2, "B"), row(4, 1, 1, "A again")};
  trial.trialLevelsFilter(1);
  ASSERT_EQ(trial.currentTrialInfo.size(), 3u);
  trial.chaptersNameFilter(1);
  // A chapter whose rows are split by another's is listed twice.
  ASSERT_EQ(trial.currentTrialChapterNamesInfo.size(), 3u);
  EXPECT_EQ(trial.currentTrialChapterNamesInfo[2].id, 3);
  EXPECT_EQ(trial.currentTrialChapterNamesInfo[2].chapterId, 1);
  EXPECT_EQ(trial.currentTrialChapterNamesInfo[2].name, "A again");
  trial.currentChapterFilter(1);
  // Row 2 has chapter 1 as well but lies on ground 2. Two rows instead of three show that the
  // chapter filter works within the ground chosen before it.
  ASSERT_EQ(trial.currentChapterInfo.size(), 2u);
  EXPECT_EQ(trial.currentChapterInfo[1].id, 4);
  // An unknown chapter empties the list; the rows of the chapter chosen before must not remain.
  trial.currentChapterFilter(7);
  EXPECT_TRUE(trial.currentChapterInfo.empty());
}

}  // namespace

namespace {

std::string bytesOf(const google::protobuf::Message& m) {
  std::string out;
  // The partial form skips the check for required fields, so a message with some of them unset can
  // still be turned into bytes.
  m.SerializePartialToString(&out);
  return out;
}

struct UltimateTrialPage : ::testing::Test {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  // The packets in these tests are meant for a standing page, so the layer is started first, then
  // the main menu hook runs, and the page is shown last.
  void SetUp() override {
    layer.start();
    host.callHook("GamePrecedure_preEnterMainMenu", {});
    host.showPage("UltimateTest", 5);
  }
  UltimateTest& trial() { return *layer.module<UltimateTest>(); }
};

TEST_F(UltimateTrialPage, EachSuccessfulPushReplacesTheBossRewardWhole) {
  UserRewards_pb::OPUserRewardRet push;
  for (int id : {1, 2, 3}) {
    auto* r = push.add_reward();
    r->set_itemtype(60);
    r->set_itemid(id);
    r->set_count(id * 10);
  }
  host.deliverPacket(UltimateTest::OPCODE_REWARD_NORMAL, bytesOf(push));
  ASSERT_EQ(trial().currentChapterAndLevelStatus.bossReward.size(), 3u);
  // The same message is emptied and reused, so the second push carries a single reward. Appending
  // would leave four held entries; replacing leaves one.
  push.clear_reward();
  auto* r = push.add_reward();
  r->set_itemtype(31);
  r->set_itemid(9);
  r->set_count(1);
  host.deliverPacket(UltimateTest::OPCODE_REWARD_NORMAL, bytesOf(push));
  const auto& held = trial().currentChapterAndLevelStatus.bossReward;
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0], (fl::RewardItem{31, 9, 1}));
  // A failed push leaves both the boss reward and the pending reward.
  push.set_errorcode(5);
  push.clear_reward();
  host.deliverPacket(UltimateTest::OPCODE_REWARD_NORMAL, bytesOf(push));
  EXPECT_EQ(trial().currentChapterAndLevelStatus.bossReward.size(), 1u);
  ASSERT_TRUE(trial().rewardMsg);
  EXPECT_EQ(trial().rewardMsg->reward_size(), 1);
}

TEST_F(UltimateTrialPage, ByteStringsThatDoNotParseChangeNothing) {
  // The first byte opens field 4 as a length-delimited value and the second promises five bytes,
  // but only one follows. A protobuf parser rejects such a cut-off value whatever the message
  // type, so one string serves all the opcodes.
  const std::string junk = "\x22\x05\x08";
  for (int opcode : {382, 384, 388, 390, 1002, 412}) host.deliverPacket(opcode, junk);
  EXPECT_FALSE(trial().hasTrialInfo);
  // A level of -1 is the state before any level info has arrived.
  EXPECT_EQ(trial().currentChapterAndLevelStatus.currentLevel, -1);
  EXPECT_TRUE(trial().currentChapterAndLevelStatus.bossReward.empty());
  EXPECT_FALSE(trial().rewardMsg);
  // A rejected answer must not open a page either, so both result pages are looked up by name.
  EXPECT_EQ(host.findPage("UltimateTestBossNoTimes"), nullptr);
  EXPECT_EQ(host.findPage("UltimateTestQuickBattle"), nullptr);
}

}  // namespace

// The help and preview entry points reached by name, as callers that hold
// only values (tables of records, texts, numbers) reach them.
#include <gtest/gtest.h>

#include "common_fixture.h"
#include "framework/pages/GoodsShowSinglePage.h"
#include "host/ResourceSummaries.h"

namespace {

// Builds a table from named fields alone; its list part stays empty. The counterpart list() fills
// only the positional part, so together they form the list-of-records shape the hooks are given.
std::shared_ptr<host::Table> record(std::map<std::string, host::Value> fields) {
  auto t = std::make_shared<host::Table>();
  t->fields = std::move(fields);
  return t;
}

host::Value list(std::vector<host::Value> items) {
  auto t = std::make_shared<host::Table>();
  t->list = std::move(items);
  return host::Value(t);
}

class commonHooks : public commontest::LayerTest {
 protected:
  // Registers the name and quality of one item with the fake host. The feed expectations below
  // compare against these names, so each test calls this before the hook that fills the feed.
  void item(int type, int id, const std::string& name, int quality) {
    auto& r = host.resInfo(type, id);
    r.set_name(name);
    r.set_quality(quality);
  }
  // The count is a host value rather than an int so that a test can pass nil and get a record
  // whose count is absent.
  host::Value reward(int type, int id, host::Value count) {
    return host::Value(record({{"itemType", type}, {"itemId", id}, {"count", count}}));
  }
};

}  // namespace

TEST_F(commonHooks, RewardRecordsFillTheFeedAndOpenTheList) {
  item(32, 5, "Soul", 2);
  item(60, 7, "Potion", 3);
  ASSERT_TRUE(layer.callHook("common.prepareRewardPage",
                             {list({reward(32, 5, 3), reward(60, 7, 1)}), host::Value("@T"), host::Value()}));
  // A reference, not a copy: the later hook calls refill the same feed, and the checks after them
  // read the new content through it.
  const auto& feed = common.GoodsViewPage;
  ASSERT_EQ(feed.mViewGoodsListInfo.size(), 2u);
  EXPECT_EQ(feed.mViewGoodsListInfo[0].name, "Soul");
  EXPECT_EQ(feed.mViewGoodsListInfo[0].count, 3);
  EXPECT_EQ(feed.mViewGoodsListInfo[1].itemId, 7);
  EXPECT_EQ(feed.mTitle, "@T");
  // A title without a message leaves the message absent.
  EXPECT_EQ(feed.mMsgContent, std::nullopt);
  // Preparing only fills the feed. No page may have opened yet, which is what separates this hook
  // from showRewardPage further down.
  EXPECT_EQ(host.topPageName(), "");

  // Equal items merged; a record without a count counts 0.
  layer.callHook("common.prepareRewardPage2",
                 {list({reward(32, 5, 3), reward(32, 5, 4), reward(60, 7, host::Value())}), host::Value("@T2"),
                  host::Value("@M2")});
  ASSERT_EQ(feed.mViewGoodsListInfo.size(), 2u);
  // The counts are gathered by name because the order of merged entries is not part of what is
  // checked. The two records for item 5 give 3 + 4 = 7.
  std::map<std::string, std::int64_t> counts;
  for (const auto& e : feed.mViewGoodsListInfo) counts[e.name] = e.count;
  EXPECT_EQ(counts, (std::map<std::string, std::int64_t>{{"Soul", 7}, {"Potion", 0}}));
  EXPECT_EQ(feed.mMsgContent, "@M2");

  // Called with the records alone, the hook replaces the two earlier entries with one but leaves
  // the title from the previous call, so "@T2" is still there.
  layer.callHook("common.showRewardPage", {list({reward(60, 7, 2)})});
  ASSERT_EQ(feed.mViewGoodsListInfo.size(), 1u);
  EXPECT_EQ(feed.mTitle, "@T2");
  EXPECT_EQ(host.topPageName(), "GoodsShowListPage");
}

TEST_F(commonHooks, NoRecordsGiveAnEmptyFeed) {
  item(60, 7, "Potion", 3);
  // Puts one entry in the feed first. Without it the feed would be empty from the start, and the
  // check after the nil argument would prove nothing.
  common.prepareRewardPage({{60, 7, 1}});
  layer.callHook("common.prepareRewardPage", {host::Value()});
  EXPECT_TRUE(common.GoodsViewPage.mViewGoodsListInfo.empty());
  // The list page opens even though the feed holds no entries.
  layer.callHook("common.showPrepareRewardPage", {});
  EXPECT_EQ(host.topPageName(), "GoodsShowListPage");
}

TEST_F(commonHooks, HelpRowsAndTitleKey) {
  // "@Explanation" is the key used when a call gives no title key, so both texts must be known
  // before the first call.
  host.setLanguage("@Explanation", "How it works");
  host.setLanguage("@MonthCardHelp1", "Month card");
  layer.callHook("CommonHelpPageVar.set",
                 {list({host::Value(record({{"title", "Rules"}, {"content", "a#b"}})),
                        host::Value(record({{"title", "Bare"}}))}),
                  host::Value("@MonthCardHelp1")});
  EXPECT_EQ(common.CommonHelpPageVar.rows,
            (std::vector<fl::HelpRecord>{{"Rules", std::string("a#b")}, {"Bare", std::nullopt}}));
  EXPECT_EQ(common.CommonHelpPageVar.title, "Month card");
  // Without a title key the default one is looked up.
  layer.callHook("CommonHelpPageVar.set", {list({host::Value(record({{"title", "Only"}}))})});
  EXPECT_EQ(common.CommonHelpPageVar.title, "How it works");
  // The second call replaces the rows: one row remains, not three.
  ASSERT_EQ(common.CommonHelpPageVar.rows.size(), 1u);
  EXPECT_EQ(common.CommonHelpPageVar.rows[0].title, "Only");
}

TEST_F(commonHooks, HelpStringHookSplitsEntries) {
  // A '#' separates entries and a '_' separates title from content. "B_second_part" gives title B
  // and content "second", the third piece being dropped; "C" has no '_' and so has no content at
  // all, which differs from an empty one.
  layer.callHook("common.goHelpPage", {host::Value("A_first#B_second_part#C")});
  EXPECT_EQ(common.CommonHelpPageVar.rows,
            (std::vector<fl::HelpRecord>{{"A", std::string("first")}, {"B", std::string("second")}, {"C", std::nullopt}}));
  EXPECT_EQ(host.topPageName(), "CommonHelpPage");
}

TEST_F(commonHooks, SingleItemInputKeepsItsHelpKeyUnlessGiven) {
  auto* page = layer.module<fl::GoodsShowSinglePage>();
  ASSERT_NE(page, nullptr);
  // The values arrive by position: type, item id, count, part id. The help key is an optional
  // fifth, and leaving it out keeps "@DeepSeaHelp".
  layer.callHook("GoodsShowSingleInfo.set", {60, 1001, 30, 2});
  EXPECT_EQ(page->GoodsShowSingleInfo.mType, 60);
  EXPECT_EQ(page->GoodsShowSingleInfo.mItemId, 1001);
  EXPECT_EQ(page->GoodsShowSingleInfo.mCount, 30);
  EXPECT_EQ(page->GoodsShowSingleInfo.mPartId, 2);
  EXPECT_EQ(page->GoodsShowSingleInfo.mHelp, "@DeepSeaHelp");
  layer.callHook("GoodsShowSingleInfo.set", {40, 3002, 5, 0, host::Value("@ForgeHelp")});
  EXPECT_EQ(page->GoodsShowSingleInfo.mCount, 5);
  EXPECT_EQ(page->GoodsShowSingleInfo.mHelp, "@ForgeHelp");
}

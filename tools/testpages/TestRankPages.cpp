/*
 * Makes two rank pages on one shared rank module and answers their requests at once from data
 * tables and the board. Entering a page makes it the shared delegate and asks for its rank list;
 * each request first refills the shared info and then refreshes the page. Both pages write to the
 * same info blocks, so these hold the data of whichever page asked last.
 */
#include "testpages/TestRankPages.h"

#include <algorithm>
#include <cmath>

#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/RewardStrings.h"

namespace testpages {

namespace {

using Rank = fl::CommonRankPage;

// Text that is no number gives 0, and a number beyond the range of int is clamped to it instead of
// overflowing.
int toInt(const std::string& text) {
  return fl::toIntegerClamped<int>(fl::toNumber(host::Value(text)).value_or(0));
}

}  // namespace

// The rank module is dereferenced without a check, so it has to be available when this module is
// built.
TestRankPages::TestRankPages(fl::FeatureLayer& layer) : layer_(layer), shared_(*layer.module<Rank>()) {
  page_ = makePage(kPage);
  otherPage_ = makePage(kOtherPage);
}

std::shared_ptr<Rank::RankPage> TestRankPages::makePage(const std::string& name) {
  Rank::Options o;
  o.headTitle1 = "@" + name + "Title1";
  o.headTitle2 = "@" + name + "Title2";
  o.rankTitle2 = "@" + name + "RankTitle2";
  o.rankItemTitle = "@" + name + "ItemTitle";
  auto page = shared_.create(name, o);
  // The page stores the handlers below. Were they to hold a shared pointer to it, the page would
  // keep itself alive for good, so they take a weak one and lock it when called.
  std::weak_ptr<Rank::RankPage> weak = page;

  page->setHandler("onEnter", [this, weak](Rank::RankPage& self, host::PageContainer& c, const std::string&) {
    // Set on each entry, since the two pages share one delegate slot and the last one entered must
    // hold it.
    shared_.rankDataDelegate = weak.lock();
    layer_.module<fl::Common>()->initScrollView(&c, "mLPRankSV", 6);
    shared_.mCurrentTabIndex = 1;
    if (host::MenuItemImage* b = c.getVarMenuItemImage("mLPRank")) {
      b->selected();
      b->setEnabled(false);
    }
    if (self.getRankList) self.getRankList(c);
  });
  // The name is captured by value here and below: the parameter is a reference to a string that
  // does not outlive the constructor's call.
  page->presses().close("onClose", [this, name] { layer_.host().mainFrame().popPage(name); });
  // The answers come at once: the tables stand for what the server holds.
  page->getRankList = [this, weak, name](host::PageContainer& c) {
    readRankList(name);
    if (auto p = weak.lock()) p->refreshContent(c);
  };
  page->getRewardList = [this, weak, name](host::PageContainer& c) {
    readRewardList(name);
    if (auto p = weak.lock()) p->refreshContent(c);
  };
  // The index counts from 1, so 1 claims rows[0]. With three rows, 0 and 4 are logged but show no
  // reward.
  page->getRewardResult = [this, name](int index) {
    layer_.log(name + " claim " + std::to_string(index));
    const auto& rows = shared_.adventureRewardInfo.rewardList;
    if (index < 1 || index > static_cast<int>(rows.size())) return;
    layer_.module<fl::Common>()->showRewardPage(rows[static_cast<std::size_t>(index - 1)].reward);
  };
  return page;
}

// Missing board values reset the rank and its data to 0, but a missing or unusable rankSize leaves
// the shared size as it was.
void TestRankPages::readOwnRank(const std::string& name, double& myRankData, std::int64_t& myRank) {
  host::BlackBoard& board = layer_.host().board();
  auto number = [&board](const std::string& key) {
    return board.hasVarible(key) ? fl::toNumber(host::Value(board.getVarible(key))) : std::nullopt;
  };
  // A rank that is no whole number in range is no rank.
  myRank = fl::toInteger<std::int64_t>(number(name + ".myRank")).value_or(0);
  myRankData = number(name + ".myRankData").value_or(0);
  if (auto size = fl::toInteger<std::int64_t>(number(name + ".rankSize"))) shared_.adventureRankInfo.rankSize = *size;
}

void TestRankPages::readRankList(const std::string& name) {
  Rank::RankInfo& info = shared_.adventureRankInfo;
  readOwnRank(name, info.myRankData, info.myRank);
  // Cleared before the table is looked up, so a page without a table shows an empty list and not
  // the rows of the other page.
  info.rankList.clear();
  const host::TableReader* table = layer_.host().tables().getTableReader(name + "Rank.txt");
  if (!table) return;
  // Row 0 is skipped as the heading, so a table of four lines gives three entries.
  for (int row = 1; row < table->getLineCount(); ++row)
    info.rankList.push_back({toInt(table->getData(row, 0)), table->getData(row, 1), toInt(table->getData(row, 2))});
}

void TestRankPages::readRewardList(const std::string& name) {
  Rank::RewardInfo& info = shared_.adventureRewardInfo;
  readOwnRank(name, info.myRankData, info.myRank);
  info.rewardList.clear();
  const host::TableReader* table = layer_.host().tables().getTableReader(name + "Reward.txt");
  if (!table) return;
  for (int row = 1; row < table->getLineCount(); ++row) {
    Rank::RewardRow r;
    r.id = toInt(table->getData(row, 0));
    r.title = table->getData(row, 1);
    r.canGet = toInt(table->getData(row, 2));
    // Entries of the reward string that hold no value are skipped, so a row may end up with fewer
    // rewards than its string has parts, or with none.
    for (const auto& e : fl::getResTable(table->getData(row, 3)))
      if (e) r.reward.push_back({toInt(e->type), toInt(e->itemId), static_cast<std::int64_t>(toInt(e->count))});
    info.rewardList.push_back(std::move(r));
  }
}

}  // namespace testpages

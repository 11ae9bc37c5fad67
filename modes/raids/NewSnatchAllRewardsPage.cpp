/*
 * Shows one of two reward tables as a scrolling list, with a tab for each. Entering the page or
 * tapping a tab runs showTab, which copies the table on first use, records the tab in shown_ and
 * has the list built; each cell then comes back through drawRow, which reads the same cached rows.
 * The scroll view is made on entry and deleted on exit.
 */
#include "modes/raids/NewSnatchAllRewardsPage.h"

#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "modes/raids/SnatchPageKit.h"

namespace modes {

namespace {

constexpr const char* kList = "mContent";

// A missing column reads as empty text, so an incomplete row still takes its place in the list.
std::string cell(const fl::ConfigRow& row, const char* field) {
  auto it = row.find(field);
  return it == row.end() ? std::string{} : it->second;
}

}  // namespace

NewSnatchAllRewardsPage::NewSnatchAllRewardsPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) {
        // The scroll view is created when the page does not hold one yet, and that must happen
        // before showTab fills it.
        auto* common = layer_.module<fl::Common>();
        if (common && !c.getFacadeField("m_pScrollViewFacade")) common->initScrollView(&c, kList, 6);
        showTab(c, kPeople8);
      })
      .exit([this](host::PageContainer& c) {
        if (auto* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
      });
  page_->presses()
      .close("onBack", [this] { fl::pages::postPopPage(layer_, kName); })
      .on("on7P", [this](host::PageContainer& c) { showTab(c, kPeople7); })
      .on("on8P", [this](host::PageContainer& c) { showTab(c, kPeople8); });
}

void NewSnatchAllRewardsPage::showTab(host::PageContainer& c, PageType tab) {
  // The tab's number is the index into a two-slot array, so it has to be 0 or 1.
  std::optional<Rows>& rows = tables_[tab];
  if (!rows) {
    auto* config = kit::configManager(layer_);
    const fl::ConfigTable* table =
        !config ? nullptr : tab == kPeople8 ? config->getSnatch8pRewards() : config->getSnatch7pRewards();
    // Leaving before shown_ changes keeps the previous tab and its rows in place, and the slot
    // stays unset, so a later tap reads the config again.
    if (!table) {
      kit::say(layer_, "@NewSnatchRewardConfigError");
      return;
    }
    // Marks the slot as taken even when the table has no rows. The texts are copied, so nothing
    // here points into the config afterwards.
    rows.emplace();
    for (const auto& [key, row] : *table) rows->emplace_back(cell(row, "rank"), cell(row, "reward"));
  }
  // Set before the items are built, because drawRow picks its table by shown_.
  shown_ = tab;
  const bool eight = tab == kPeople8;
  auto* common = layer_.module<fl::Common>();
  if (!common) return;
  // The tab on show is selected and disabled, the other one is enabled: with the 8 tab open,
  // mTab7P can be tapped and mTab8P cannot.
  common->setButtonsEnabled(&c, {{"mTab7P", host::Value(eight)}, {"mTab8P", host::Value(!eight)}});
  common->setButtonsSelected(&c, {{"mTab7P", host::Value(!eight)}, {"mTab8P", host::Value(eight)}});
  common->clearScrollView(&c);
  common->buildItems(&c, static_cast<int>(rows->size()), kCellLayout,
                     guard_.wrap([this](const std::string& event, host::PageContainer& cell) {
                       if (event == "luaRefreshItemView") drawRow(cell);
                     }));
}

std::string NewSnatchAllRewardsPage::rankText(const std::string& rank) const {
  // The x is tested before the dash because an open range has both: "51-x" yields 51, "21-50"
  // yields 21 and 50, and "3" is passed on whole.
  const std::size_t dash = rank.find('-');
  if (rank.find('x') != std::string::npos)
    return fl::pages::langString(layer_, "@LPRankOrderAfterN", {rank.substr(0, dash)});
  if (dash != std::string::npos)
    return fl::pages::langString(layer_, "@NewSnatchRankBetween", {rank.substr(0, dash), rank.substr(dash + 1)});
  return fl::pages::langString(layer_, "@LPRankOrder", {rank});
}

void NewSnatchAllRewardsPage::drawRow(host::PageContainer& cell) {
  // Row ids count from 1. A cell without item data becomes 0 and is refused by the range check
  // below.
  const host::CCReViSvItemData* row = cell.getItemDate();
  const int i = row ? row->mID : 0;
  const auto& rows = tables_[shown_];
  if (!rows || i < 1 || i > static_cast<int>(rows->size())) {
    layer_.log("error: NewSnatchAllRewardsPage wrong index " + std::to_string(i));
    return;
  }
  const auto& [rank, reward] = (*rows)[static_cast<std::size_t>(i - 1)];
  fl::pages::setLabel(layer_, cell, "mRank", rankText(rank));
  std::vector<fl::RewardItem> items;
  for (const auto& entry : fl::parseRewardConfig(reward)) {
    const auto type = fl::toInteger<int>(entry.itemType);
    const auto id = fl::toInteger<int>(entry.itemId);
    const auto count = fl::toInteger<std::int64_t>(entry.count);
    // One unreadable entry is logged and left out; the remaining entries of the same reward are
    // still shown.
    if (!type || !id || !count) {
      layer_.log("NewSnatchAllRewardsPage: skipped a reward entry that is no number in \"" + reward + "\"");
      continue;
    }
    items.push_back({*type, *id, *count});
  }
  auto* common = layer_.module<fl::Common>();
  fl::pages::setLabel(layer_, cell, "mRewardNum", common ? common->getRewardsDesc(&items) : "");
}

}  // namespace modes

/*
 * Shows one of two rank boards from the basic info that NewSnatchDataManager holds. Entering or
 * tapping a tab leads to showBoard, which copies that board's rows into rows_, sets notice, tabs
 * and totals, and then rebuilds the scroll list. The list calls back for its cells, and drawRow
 * fills each from rows_ by a row number that starts at 1. A tap on a cell goes to showLineUp,
 * which reads the same copy, so rows_ has to be replaced before the list is rebuilt.
 */
#include "modes/raids/NewSnatchRankPage.h"

#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "host/ResourceSummaries.h"
#include "host/ServerDateManager.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/SnatchPageKit.h"

namespace modes {

namespace {

constexpr const char* kList = "mContent";
std::string num(double n) { return fl::numberToText(n); }

}  // namespace

NewSnatchRankPage::NewSnatchRankPage(fl::FeatureLayer& layer)
    : layer_(layer), manager_(layer.required<NewSnatchDataManager>()) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) {
        // Removes the list on exit; onEnter sets one up again when it finds no facade field.
        if (auto* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
      });
  page_->presses()
      .on("on7P", [this](host::PageContainer& c) { showBoard(c, kPeople7); })
      .on("on8P", [this](host::PageContainer& c) { showBoard(c, kPeople8); })
      .on("onRankRewards", [this] { fl::pages::postPushPage(layer_, "NewSnatchAllRewardsPage"); })
      // Closed first, so that closing the shop returns below the rank page.
      .on("onExploitsShop",
          [this] {
            fl::pages::postPopPage(layer_, kName);
            fl::pages::postPushPage(layer_, "NewSnatchShopPage");
          })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      // The page's own tab, a button of the layout that does nothing here.
      .on("onRank", [] {})
      .row(kList, "onRankSnatch", [this](host::PageContainer& cell) { showLineUp(cell); });

  // The reward preview is registered by name here, at construction, so before a tap on
  // onRankRewards can push it.
  layer_.host().registerScriptPage("NewSnatchAllRewardsPage");
}

// Opens on the board of eight if it has at least one row, otherwise on the other one. If both are
// empty the second is still shown, and showBoard gives its notice.
void NewSnatchRankPage::onEnter(host::PageContainer& c) {
  auto* common = layer_.module<fl::Common>();
  if (common && !c.getFacadeField("m_pScrollViewFacade")) common->initScrollView(&c, kList, 6);
  showBoard(c, manager_.getBasicInfo().rank8_size() > 0 ? kPeople8 : kPeople7);
}

// The count printed is the one in the host's record, which was looked up with the reward's count.
// A record named Gold with count 500 gives "Goldx500" for the separator "x".
std::string NewSnatchRankPage::rewardText(const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& r,
                                          const std::string& separator) const {
  auto info = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
  return info ? info->name() + separator + num(static_cast<double>(info->count())) : std::string{};
}

void NewSnatchRankPage::showBoard(host::PageContainer& c, PageType board) {
  auto* common = layer_.module<fl::Common>();
  const auto& info = manager_.getBasicInfo();
  const bool eight = board == kPeople8;
  const auto& rows = eight ? info.rank8() : info.rank7();
  shown_ = board;
  // A copy, so that later cell draws and taps index the list the cells were built from, even if
  // the manager's basic info changes in between.
  rows_.assign(rows.begin(), rows.end());

  host::Label* note = c.getVarLabelBMFont("mText");
  // An empty board is announced twice: as a passing message and, where the layout has the label,
  // as a text that stays in the list's place.
  if (rows_.empty()) {
    const char* key = eight ? "@NewSnatchNoRank8" : "@NewSnatchNoRank7";
    kit::say(layer_, key);
    if (note) fl::pages::setLabel(layer_, c, "mText", fl::pages::str(layer_, key));
  }
  fl::Common::setNodeVisible(note, rows_.empty());

  if (common) {
    // The tab of the board on show is selected and disabled, the other one is free to tap. With
    // eight true, mTab7P is enabled and mTab8P is selected.
    common->setButtonsEnabled(&c, {{"mTab7P", host::Value(eight)}, {"mTab8P", host::Value(!eight)}});
    common->setButtonsSelected(&c, {{"mTab7P", host::Value(!eight)}, {"mTab8P", host::Value(eight)}});
  }

  const int lineUp = layer_.host().serverData().getBattleArraySize();
  // The totals belong to the board the player's own line-up counts for. A line-up of 6 shows them
  // on the board under eight and hides them on the board of eight.
  const bool mine = eight ? lineUp == 8 : lineUp < 8;
  for (const char* name : {"mTopRewards", "mGold1", "mMaterial1"}) fl::Common::setNodeVisible(c.getVarLabelBMFont(name), mine);
  if (mine) {
    const auto& totals = info.totalrewards();
    fl::pages::setLabel(layer_, c, "mTopRewards", fl::pages::str(layer_, "@NewSnatchTodayTotal") + ": ");
    // Totals may hold fewer than two entries; the label without an entry is emptied so that no
    // text from an earlier draw stays.
    fl::pages::setLabel(layer_, c, "mGold1", totals.size() > 0 ? rewardText(totals[0], "x") : "");
    fl::pages::setLabel(layer_, c, "mMaterial1", totals.size() > 1 ? rewardText(totals[1], "x") : "");
  }

  if (!common) return;
  // The old cells go first, since buildItems is given the full row count again at each change of
  // board.
  common->clearScrollView(&c);
  common->buildItems(&c, static_cast<int>(rows_.size()), kCellLayout,
                     guard_.wrap(page_->presses().rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                       if (event == "luaRefreshItemView") drawRow(cell);
                     })));
}

void NewSnatchRankPage::showLineUp(host::PageContainer& cell) {
  // The position counts from 1 and is empty when the cell shows no valid row, hence the step down
  // by one for the vector below.
  const std::optional<int> i = fl::pages::shownRow(cell, static_cast<int>(rows_.size()));
  if (!i) return;
  const auto& r = rows_[static_cast<std::size_t>(*i - 1)];
  if (r.has_playerid()) layer_.host().scriptMath().showTeamBattleView(r.playerid(), 1, false);
}

void NewSnatchRankPage::drawRow(host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  const int i = row ? row->mID : 0;
  // A cell without item data counts as row 0 and ends here too, before the index is used.
  if (i < 1 || i > static_cast<int>(rows_.size())) {
    layer_.log("NewSnatchRankPage wrong index " + std::to_string(i));
    return;
  }
  const auto& r = rows_[static_cast<std::size_t>(i - 1)];
  fl::pages::setTTFLabel(layer_, cell, "mPlayerName", r.name());
  fl::pages::setLabel(layer_, cell, "mLV", num(r.level()));
  // Both reward places are written even if the row has fewer rewards. With one reward, the second
  // place gets an empty text and an empty texture name instead of its former content.
  for (int n = 1; n <= 2; ++n) {
    const std::string k = std::to_string(n);
    std::string text, icon;
    if (n <= r.totalrewards_size()) {
      const auto& reward = r.totalrewards(n - 1);
      text = rewardText(reward, " * ");
      if (auto info = layer_.host().resources().getResInfoByTypeAndId(reward.itemtype(), reward.itemid(), reward.count()))
        icon = info->icon();
    }
    fl::pages::setLabel(layer_, cell, "mRewardNum" + k, text);
    if (host::Sprite* pic = cell.getVarSprite("mIcoPic0" + k)) {
      pic->setTexture(icon);
      pic->setScale(0.13f);
    }
  }
  // Ranks 1 to 3 show a picture, all others their number. Rank 2 loads mainScene/u_LootNum2.png
  // and hides the number label; rank 4 hides the picture and writes "4".
  const bool medal = r.rank() >= 1 && r.rank() <= 3;
  host::Label* rank = cell.getVarLabelBMFont("mRankNum");
  fl::Common::setNodeVisible(rank, !medal);
  host::Sprite* top = cell.getVarSprite("mTopThreePic");
  fl::Common::setNodeVisible(top, medal);
  if (medal && top) top->setTexture("mainScene/u_LootNum" + std::to_string(r.rank()) + ".png");
  if (!medal && rank) fl::pages::setLabel(layer_, cell, "mRankNum", num(r.rank()));
}

}  // namespace modes

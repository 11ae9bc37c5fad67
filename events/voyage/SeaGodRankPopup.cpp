/*
 * Shows the blessing's contribution ranking on one tab and the rank rewards on the other, with
 * claims for the daily reward and for single rank rewards. Opening or switching a tab asks the
 * server for its data unless that has already come during this opening, and draws at once what the
 * model holds. The model reads the answers; the update message that follows marks the tab as
 * received and redraws the current one. List cells find their record in the model by row number at
 * each refresh or press. currentTab decides which list is built, so it has to be set before
 * drawing.
 */
#include "events/voyage/SeaGodRankPopup.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"
#include "host/GameMessage.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = SeaGod_pb;
using Model = SeaGodDataManager;
constexpr const char* kLayout = "LirielBlessInfoRank.ccbi";
constexpr const char* kRankCell = "LirielBlessInfoContent1.ccbi";
constexpr const char* kRewardCell = "LirielBlessInfoContent2.ccbi";
constexpr int kLiveCells = 5;
// These names tie together three places: the row presses in the constructor, the scroll view made
// in showTab and the cells built in rebuildList. A list has to use the same name in all of them.
constexpr const char* kRankList = "mSVContribution1";
constexpr const char* kRewardList = "mSVContribution2";
// Bounds both the numbered picture presses and the drawing loop of a reward cell, so the two agree
// on the squares.
constexpr int kSquares = 3;
// The node groups a rank can be drawn with. placeImages names at most one of them, and onRankCell
// hides the rest.
const char* const kGroups[] = {"mRankPic", "mRankNum1", "mNum", "mNum2"};

// Takes one decimal digit, 0 to 9; the leading 0 is part of the file name.
std::string digitImage(int d) { return "u_LirielBlessText0" + std::to_string(d) + ".png"; }

}  // namespace

// Picks the node group and its images by the number of digits. Rank 2 gives the picture ending in
// 07, 57 gives the digits 5 and 7 in mNum, and 120 gives 1, 2 and 0 in mNum2. A rank below 1
// returns an empty group, which leaves the place blank.
SeaGodRankPopup::PlaceImages SeaGodRankPopup::placeImages(int rank) {
  PlaceImages p;
  if (rank < 1) return p;
  if (rank <= 3) {
    p.group = "mRankPic";
    p.sprites = {{"mRankPic", "mainScene/u_LirielBlessBG0" + std::to_string(rank + 5) + ".png"}};
  } else if (rank <= 9) {
    p.group = "mRankNum1";
    p.sprites = {{"mRankNum1", digitImage(rank)}};
  } else if (rank <= 99) {
    p.group = "mNum";
    p.sprites = {{"mRankNum2", digitImage(rank / 10)}, {"mRankNum3", digitImage(rank % 10)}};
  } else {
    // Three digit images are all there is: a place past 999 shows as 999.
    const int r = std::min(rank, 999);
    p.group = "mNum2";
    p.sprites = {{"mRankNum4", digitImage(r / 100)}, {"mRankNum5", digitImage(r % 100 / 10)},
                 {"mRankNum6", digitImage(r % 10)}};
  }
  return p;
}

SeaGodRankPopup::SeaGodRankPopup(fl::FeatureLayer& layer) : layer_(layer), model_(layer.required<SeaGodDataManager>()) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  using F = std::function<void(host::PageContainer&)>;
  page_->lifeCycle()
      .load(F(guard_.wrap([](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        setSeaGodTabPictures(c, "mContributionBtn", "mRankBtn");
      })))
      .enter(F(guard_.wrap([this](host::PageContainer& c) { onEnter(c); })))
      .exit(F(guard_.wrap([this](host::PageContainer& c) { onExit(c); })))
      .message(F(guard_.wrap([this](host::PageContainer& c) { onMessage(c); })));
  // The blessing's model reads these answers and posts the update this page draws from.
  model_.declareAnswers(page_->answers(),
                        {OP_pb::OPCODE_SEAGOD_GET_RANK_INFO_RET_S, OP_pb::OPCODE_SEAGOD_GET_REWARD_INFO_RET_S,
                         OP_pb::OPCODE_SEAGOD_GET_DAILY_REWARD_RET_S, OP_pb::OPCODE_SEAGOD_GET_RANK_REWARD_RET_S});
  // The button names run crosswise to the tabs: onContributionBtn opens the ranking and onRankBtn
  // the rewards. onRewardBtn also appears twice, on the page for the daily reward and in a row of
  // the reward list for that row's rank reward.
  page_->presses()
      .on("onContributionBtn", guard_.wrap([this](host::PageContainer& c) { showTab(c, Rank); }))
      .on("onRankBtn", guard_.wrap([this](host::PageContainer& c) { showTab(c, Reward); }))
      .on("onRewardBtn", guard_.wrap([this](host::PageContainer&) { onDailyReward(); }))
      .close("onClose", guard_.wrap([this](host::PageContainer&) { fl::pages::postPopPage(layer_, kName); }))
      // A button of the layout that does nothing here.
      .on("onHelp", [] {})
      .row(kRankList, "onTeamBtn",
           [this](host::PageContainer& cell) {
             if (const pb::SeaGodRankItem* item = rankItemOf(cell))
               layer_.host().scriptMath().showTeamBattleView(item->playerid(), 1, false);
           })
      .row(kRewardList, "onRewardBtn",
           [this](host::PageContainer& cell) {
             const pb::SeaGodRewardItem* item = rewardItemOf(cell);
             if (!item) return;
             pb::OPSeaGodGetRankReward m;
             m.set_id(item->id());
             // The item's id goes into the message and also makes the row key, so the ask is tied
             // to this row and not just to the opcode.
             fl::pages::askFor(layer_, page_->answers(), fl::pages::rowKey(item->id()),
                               OP_pb::OPCODE_SEAGOD_GET_RANK_REWARD_RET_S, OP_pb::OPCODE_SEAGOD_GET_RANK_REWARD_C, m, true);
           })
      .numberedRow(kRewardList, "onPicBtn", 1, kSquares, [this](host::PageContainer& cell, int i) {
        const pb::SeaGodRewardItem* item = rewardItemOf(cell);
        // Squares count from 1 and rewards from 0. An item with two rewards ignores a press on
        // square 3, which would otherwise read past its list.
        if (!item || i > item->reward_size()) return;
        const auto& r = item->reward(i - 1);
        if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(r.itemtype(), r.itemid());
      });
}

// Registers for the update message before showTab, which may send the first ask. The ranking is
// the default only while no tab has been chosen; onExit leaves currentTab alone, so a later
// opening returns to the last tab.
void SeaGodRankPopup::onEnter(host::PageContainer& c) {
  c.registerMessage(host::MSG_SEVERINFO_UPDATE);
  if (currentTab == None) currentTab = Rank;
  showTab(c, currentTab);
}

void SeaGodRankPopup::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_SEVERINFO_UPDATE);
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
  // Clearing both flags makes the next opening ask the server again, although the model may still
  // hold the old lists.
  rankReceived = false;
  rewardReceived = false;
}

// Any tab other than Rank is treated as the rewards. The tab is drawn without waiting for the
// answer, so it first shows what the model already has, and onMessage draws it again later.
void SeaGodRankPopup::showTab(host::PageContainer& c, int tab) {
  const bool rank = tab == Rank;
  fl::pages::setCurrentTab(c, "mContributionBtn", rank);
  fl::pages::setCurrentTab(c, "mRankBtn", !rank);
  currentTab = tab;
  if (rank && !rankReceived) {
    pb::OPSeaGodRankInfo m;
    m.set_version(model_.version);
    fl::pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_SEAGOD_GET_RANK_INFO_RET_S,
                   OP_pb::OPCODE_SEAGOD_GET_RANK_INFO_C, m, true);
  }
  if (!rank && !rewardReceived) {
    pb::OPGetSeaGodRewardInfo m;
    m.set_version(model_.version);
    fl::pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_SEAGOD_GET_REWARD_INFO_RET_S,
                   OP_pb::OPCODE_SEAGOD_GET_REWARD_INFO_C, m, true);
  }
  fl::pages::setVisible(layer_, c, "mNode1", rank);
  fl::pages::setVisible(layer_, c, "mNode2", !rank);
  if (fl::Common* common = layer_.module<fl::Common>()) {
    // Both tabs share the page's one scroll view, so the old one is removed and a new one bound to
    // the other list before drawTab fills it.
    common->deleteScrollView(&c);
    common->initScrollView(&c, rank ? kRankList : kRewardList, kLiveCells);
  }
  drawTab(c);
}

void SeaGodRankPopup::drawTab(host::PageContainer& c) {
  if (currentTab == Rank) drawRankHeader(c);
  rebuildList(c);
}

void SeaGodRankPopup::drawRankHeader(host::PageContainer& c) {
  const auto& info = model_.seaGodInfo;
  fl::pages::setLabel(layer_, c, "mCumulativeNum", std::to_string(info.contriaccum()));
  fl::pages::setLabel(layer_, c, "mTodayNum", std::to_string(info.contritoday()));
  const int self = model_.rankInfo.selfrank();
  // A rank of 0 or less means the player holds no place, and a text stands in for the number.
  fl::pages::setLabel(layer_, c, "mRankNum", self <= 0 ? fl::pages::str(layer_, "@FightNotInRanking") : std::to_string(self));
  fl::pages::setLabel(layer_, c, "mContributionText1",
                      fl::pages::langString(layer_, "@SeaGodDailyExplain", {host::Value(info.contriforreward())}));
  fl::pages::setSprite(layer_, c, "mRewardPic", "itemposter/poster_item_libao.png");
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mRewardBtn"))
    b->setNormalImage(info.dailyreward().stats() == kCanGet ? "mainScene/u_icobg06.png" : "mainScene/u_icobg02.png");
}

// Clears the cells before building, since it also runs on redraws of a list that is already
// filled. The handlers pass through the presses' rows, which connects the cells to the row presses
// set up in the constructor.
void SeaGodRankPopup::rebuildList(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->clearScrollView(&c);
  if (currentTab == Rank) {
    common->buildItems(&c, model_.rankInfo.rankinfo_size(), kRankCell,
                       guard_.wrap(page_->presses().rows(kRankList, [this](const std::string& event, host::PageContainer& cell) {
                         onRankCell(event, cell);
                       })));
  } else {
    common->buildItems(&c, static_cast<int>(model_.rewardItems.size()), kRewardCell,
                       guard_.wrap(page_->presses().rows(kRewardList, [this](const std::string& event, host::PageContainer& cell) {
                         onRewardCell(event, cell);
                       })));
  }
}

// The shown row counts from 1, hence the step back by one. The pointer leads into the model's own
// list, so use it at once and don't keep it: a new answer may replace that list. A row outside the
// list gives nullptr.
const pb::SeaGodRankItem* SeaGodRankPopup::rankItemOf(const host::PageContainer& cell) const {
  const auto& list = model_.rankInfo.rankinfo();
  const auto row = fl::pages::shownRow(cell, list.size());
  return row ? &list[*row - 1] : nullptr;
}

const pb::SeaGodRewardItem* SeaGodRankPopup::rewardItemOf(const host::PageContainer& cell) const {
  const auto& list = model_.rewardItems;
  const auto row = fl::pages::shownRow(cell, static_cast<int>(list.size()));
  return row ? &list[static_cast<std::size_t>(*row - 1)] : nullptr;
}

void SeaGodRankPopup::onRankCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const pb::SeaGodRankItem* item = rankItemOf(cell);
  // A row without a record is still drawn, with zeros, an empty name and no place images, so
  // nothing of an earlier record remains in the cell.
  fl::pages::setLabel(layer_, cell, "mContributionNum", std::to_string(item ? item->contri() : 0));
  fl::pages::setLabel(layer_, cell, "mLVNum", std::to_string(item ? item->level() : 0));
  fl::pages::setTTFLabel(layer_, cell, "mPlayerName", item ? item->playername() : "");
  const PlaceImages place = placeImages(item ? item->rank() : 0);
  // Every group is set, not only the one in use. A cell going from rank 57 to rank 3 has to hide
  // mNum as well as show mRankPic.
  for (const char* group : kGroups) fl::pages::setVisible(layer_, cell, group, place.group == group);
  for (const auto& [sprite, file] : place.sprites) fl::pages::setSprite(layer_, cell, sprite, file);
}

void SeaGodRankPopup::onRewardCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const pb::SeaGodRewardItem* item = rewardItemOf(cell);
  if (!item) return;
  fl::Common* common = layer_.module<fl::Common>();
  for (int i = 1; i <= kSquares; ++i) {
    const std::string n = std::to_string(i);
    const bool has = item->reward_size() >= i;
    fl::pages::setVisible(layer_, cell, "mPicNode" + n, has);
    if (!has) {
      // Unused squares are emptied as well as hidden, so an item with one reward leaves no count
      // or icon from an earlier draw in squares 2 and 3.
      fl::pages::setLabel(layer_, cell, "mNum" + n, "");
      fl::pages::setSprite(layer_, cell, "mPic" + n, "");
      continue;
    }
    const auto& r = item->reward(i - 1);
    // A resource that isn't found gives an empty icon and quality 0, while the count is still
    // shown.
    const auto res = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    fl::pages::setSprite(layer_, cell, "mPic" + n, res ? res->icon() : "");
    fl::pages::setLabel(layer_, cell, "mNum" + n, std::to_string(r.count()));
    if (common) common->setFrameQuality(cell.getVarMenuItemImage("mPicBtn" + n), host::Value(res ? res->quality() : 0));
  }
  // The item with id 1 has a picture for its heading; the others show their title as text. Only
  // one of the two nodes is visible at a time.
  const bool first = item->id() == 1;
  fl::pages::setVisible(layer_, cell, "mRankRewardNum1", first);
  fl::pages::setVisible(layer_, cell, "mRankRewardNum2", !first);
  if (first)
    fl::pages::setSprite(layer_, cell, "mRankRewardNum1", "mainScene/u_LirielBlessBG09.png");
  else
    fl::pages::setTTFLabel(layer_, cell, "mRankRewardNum2", item->title());
  // A reward not yet earned reads the same as one ready to claim; only the enabled state of the
  // button tells them apart.
  fl::pages::setLabel(layer_, cell, "mDrawText", fl::pages::str(layer_, item->stats() == kGotten ? "@AlreadyGetReward" : "@Draw"));
  fl::pages::setEnabled(layer_, cell, "mRewardBtn", item->stats() == kCanGet);
}

// Sends the claim only when the reward can be taken. Otherwise a message says whether it was
// already taken or isn't earned yet, and the same rewards open as a list to look at.
void SeaGodRankPopup::onDailyReward() {
  const auto& daily = model_.seaGodInfo.dailyreward();
  if (daily.stats() == kCanGet) {
    pb::OPGetDailyReward m;
    m.set_version(model_.version);
    fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_SEAGOD_GET_DAILY_REWARD_RET_S,
                   OP_pb::OPCODE_SEAGOD_GET_DAILY_REWARD_C, m, true);
    return;
  }
  const bool gotten = daily.stats() == kGotten;
  layer_.host().messageBox().Msg_Box_Lan(gotten ? "@SeaGodDailyYes" : "@SeaGodDailyNo");
  if (fl::Common* common = layer_.module<fl::Common>())
    common->prepareRewardPage2(fl::Common::rewardItems(daily.reward()), gotten ? "@AlreadyGetReward" : "@DeepMereRewardPreview",
                               "@GiftPackPreviewText");
  fl::pages::openRewardList(layer_);
}

void SeaGodRankPopup::onMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  // Other message types give a null update and are dropped here.
  const auto* update = m ? m->getTrueType<host::MsgSeverInfoUpdate>() : nullptr;
  if (!update) return;
  switch (update->opcode()) {
    case OP_pb::OPCODE_SEAGOD_GET_RANK_INFO_RET_S:
      // The flag is set even if the player has moved to the other tab meanwhile. The redraw then
      // concerns that other tab, and coming back to the ranking doesn't ask again.
      rankReceived = true;
      return drawTab(c);
    case OP_pb::OPCODE_SEAGOD_GET_REWARD_INFO_RET_S:
      rewardReceived = true;
      return drawTab(c);
    case OP_pb::OPCODE_SEAGOD_GET_DAILY_REWARD_RET_S:
    case OP_pb::OPCODE_SEAGOD_GET_RANK_REWARD_RET_S:
      // Claims change no flag: the redraw takes the new button states from the model, without
      // asking for the lists again.
      return drawTab(c);
    default:
      return;
  }
}

}  // namespace events

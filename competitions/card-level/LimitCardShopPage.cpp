/*
 * Runs a page with two tabs over one scroll list: tab 1 trades points for goods, tab 2 claims
 * title rewards row by row. Entering the page asks for the shop data; the answer is stored in
 * LimitCardShopInfo, and setSelectButton then sorts the chosen tab's entries and builds its rows.
 * Row numbers start at 1 and stand for entry r - 1 of the sorted message, so presses, drawing and
 * answers all depend on that order. A press goes through rowOf before it sends a request, and the
 * answer updates the stored data first and the visible cell or label after. Leaving the page
 * passes the remaining points to LimitCardServicePage and resets the shared state.
 */
#include "competitions/card-level/LimitCardShopPage.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "base/Numbers.h"
#include "competitions/card-level/LimitCardServicePage.h"
#include "framework/common/Common.h"
#include "framework/pages/AddCountPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "host/ResourceSummaries.h"
#include "host/ServerDateManager.h"

namespace competitions {

namespace {

namespace pb = LimitCardLevelCsBattle_pb;
using Reward = UserRewardInfo_pb::OPRewardInfoRet::RewardInfo;

constexpr int kUserProperty = 11001, kSilverCoins = 1002;
constexpr const char* kList = "mRewardSV";

using fl::pages::numbered;

}  // namespace

LimitCardShopPage::LimitCardShopPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  // Both tabs list in the same view: each row press acts on the tab it belongs to.
  presses_.on("onShopBtn", [this] { setSelectButton(1); })
      .on("onRewardBtn", [this] { setSelectButton(2); })
      .close("onBack", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onExchangeBtn",
           [this](host::PageContainer& cell) {
             // rowOf measures a cell against the tab that is current, so without this test a press
             // meant for the other tab could pass as a valid row here and act on the wrong entry.
             if (LimitCardShopInfo.curSelectIndex != 1) return;
             if (std::optional<int> r = rowOf(cell)) onExchange(cell, *r);
           })
      .row(kList, "onDrawBtn",
           [this](host::PageContainer& cell) {
             if (LimitCardShopInfo.curSelectIndex == 1) return;
             if (std::optional<int> r = rowOf(cell)) onDraw(cell, *r);
           })
      .numberedRow(kList, "onRewardFrame", 1, 4, [this](host::PageContainer& cell, int k) {
        if (std::optional<int> r = rowOf(cell)) onRewardFrame(*r, k);
      });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreate__LimitCardShopPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

// The division drops the remainder: 250 points at a price of 100 give 2, and 99 points give 0,
// which onExchange answers with a message instead of the picker. Testing the price first also
// keeps a zero out of the division.
int LimitCardShopPage::largestCount(int rewardValue, int needPoint) {
  if (needPoint <= 0 || rewardValue <= 0) return 0;
  return rewardValue / needPoint;
}

std::optional<std::string> LimitCardShopPage::titleImage(int rewardType) {
  static constexpr const char* kImages[] = {"mainScene/u_CrossServerWarRewardBG02.png", "mainScene/u_LimitLevelRewardTex01.png",
                                            "mainScene/u_LimitLevelRewardTex02.png", "mainScene/u_LimitLevelRewardTex03.png",
                                            "mainScene/u_LimitLevelRewardTex04.png"};
  // The images repeat every six types: type 1 and type 7 both leave 1 and take the first image,
  // type 5 takes the fifth, and type 6 leaves 0 and has none. A negative type leaves a remainder
  // of 0 or less, so it never reaches the array.
  const int t = rewardType % 6;
  if (t < 1 || t > 5) return std::nullopt;
  return kImages[t - 1];
}

// Both the type and the id must match for the short form; the same id under another type is
// printed in full.
std::string LimitCardShopPage::countText(int itemType, int itemId, std::int64_t count) {
  if (itemType != kUserProperty || itemId != kSilverCoins) return std::to_string(count);
  return silverInTenThousands(count);
}

void LimitCardShopPage::onOpen(const Opening& o, host::PageContainer*) {
  // The pointer is only tested for null in onExit, never followed. onExit leaves it set, and the
  // next opening overwrites it.
  LimitCardShopInfo.LimitCardServiceContainer = o.service;
}

fl::LifeCycle LimitCardShopPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        // The layout has to be loaded first, because the list is made from the scroll view named
        // kList inside it.
        c.loadCcbiFile(kLayout);
        if (!list_.make(layer_.host(), c, kList, 4, 4)) layer_.log("LimitCardShopPage: no mRewardSV");
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
}

void LimitCardShopPage::onEnter(host::PageContainer& c) {
  // Set before the request goes out: the answer handlers write to labels only while page_ is set,
  // and its being null is how they know that the page was left.
  page_ = &c;
  fl::pages::setTTFLabel(layer_, c, "mShopText", fl::pages::str(layer_, "@LimitCardShopText"));
  fl::pages::setTTFLabel(layer_, c, "mReward", fl::pages::str(layer_, "@LimitCardRewardText"));
  fl::pages::setTTFLabel(layer_, c, "mYourRanking", fl::pages::str(layer_, "@LimitCardIntegralRank"));
  // A placeholder until the shop data arrives and setSelectButton writes the real value.
  fl::pages::setTTFLabel(layer_, c, "mYourRankingNum", "0");
  fl::pages::ask<pb::OPShopInfo>(layer_, answers_, OP_pb::OPCODE_LCL_SHOP_INFO_S, OP_pb::OPCODE_LCL_SHOP_INFO_C, true,
                                 [](pb::OPShopInfo& m) { m.set_version(1); });
}

// The points must be handed over before the resets below, which drop the message that holds them.
// If no points value ever arrived, the main page keeps the one it has.
void LimitCardShopPage::onExit(host::PageContainer&) {
  ShopInfo& s = LimitCardShopInfo;
  if (s.LimitCardServiceContainer && s.rewardShop && s.rewardShop->has_rewardvalue()) {
    if (LimitCardServicePage* main = layer_.module<LimitCardServicePage>())
      main->takeBountyValue(s.rewardShop->rewardvalue());
  }
  s.rewardShop.reset();
  s.titleShop.reset();
  // Zero matches neither tab, so the first setSelectButton call of the next visit gets past its
  // check for an unchanged index and builds the list.
  s.curSelectIndex = 0;
  // Rows start at 1, so a claim answered after the exit without its request finds no row to mark.
  s.selectItemId = 0;
  selectCell_ = nullptr;
  // The layout goes with the page: the list must not outlive its view.
  list_.destroy();
  page_ = nullptr;
}

void LimitCardShopPage::declareAnswers() {
  answers_.on<pb::OPShopInfoRet>(OP_pb::OPCODE_LCL_SHOP_INFO_S, [this](const pb::OPShopInfoRet& m) {
    ShopInfo& s = LimitCardShopInfo;
    // A part missing from the answer leaves the stored one as it is.
    if (m.has_rewardshop()) s.rewardShop = m.rewardshop();
    if (m.has_titleshop()) s.titleShop = m.titleshop();
    setSelectButton(1);
  });
  // The bounty value left is the points race's too: an exchange answered
  // after the shop was left still sets it.
  answers_
      .on<pb::OPExchangeRewardsRet>(OP_pb::OPCODE_LCL_EXCHANGE_REWARDS_INFO_S,
                                    [this](const pb::OPExchangeRewardsRet& m) {
                                      // State 1 is the success case; any other number picks its
                                      // own text. State 3, for example, shows
                                      // "@LimitCardRewardState3", the same message onExchange
                                      // gives when the points buy nothing.
                                      if (m.exchangestate() != 1)
                                        return layer_.host().messageBox().Msg_Box_Lan("@LimitCardRewardState" +
                                                                                      std::to_string(m.exchangestate()));
                                      // Only redraws the label from rewardShop; the new value
                                      // itself is stored by the records handler below.
                                      refreshLeftPoints();
                                      showRewards(m.rewarditem());
                                    })
      .records([this](const pb::OPExchangeRewardsRet& m) {
        if (m.exchangestate() != 1 || !m.has_rewardvalue()) return;
        // While the page is shown, the value stays in the stored shop data and onExit passes it
        // on. Once the page is gone, onExit has already run, so the value goes straight to the
        // main page.
        if (page_) {
          ShopInfo& s = LimitCardShopInfo;
          if (!s.rewardShop) s.rewardShop.emplace();
          s.rewardShop->set_rewardvalue(m.rewardvalue());
        } else if (LimitCardServicePage* main = layer_.module<LimitCardServicePage>()) {
          main->takeBountyValue(m.rewardvalue());
        }
      });
  // Each claim's answer marks the row its request named (by its reward
  // type), so two claims in one frame each end on their own row.
  answers_.on<pb::OPGetTitleRewardsRet>(
      OP_pb::OPCODE_LCL_GET_TITLE_REWARDS_S,
      [this](host::PageContainer&, const pb::OPGetTitleRewardsRet& m, const pb::OPGetTitleRewards* asked) {
        ShopInfo& s = LimitCardShopInfo;
        if (m.titlerewardstate() != 1)
          return layer_.host().messageBox().Msg_Box_Lan("@LimitCardExchangeState" + std::to_string(m.titlerewardstate()));
        if (!s.titleShop) s.titleShop.emplace();
        s.titleShop->set_acceptrewardstate(m.rewardstate());
        // With the request at hand, the row is found again by reward type; a type that is no
        // longer listed gives 0, which the range check below rejects. Without it, the last pressed
        // row is assumed.
        const int r = asked ? titleRowOf(asked->type()).value_or(0) : s.selectItemId;
        // The state is stored even when no cell shows the row, so drawRewardRow picks it up the
        // next time the row is drawn. Row 3 is entry 2 of the message.
        if (r >= 1 && r <= s.titleShop->pointrewardstate_size())
          s.titleShop->mutable_pointrewardstate(r - 1)->set_rewardstate(m.rewardstate());
        if (asked) {
          // Whichever cell shows that row now is redrawn.
          if (host::PageContainer* cell = titleCellOf(r)) refreshTitleShopBtn(*cell, m.rewardstate());
        } else if (selectCell_ && s.curSelectIndex == 2) {
          // The remembered cell may show another row by now.
          const host::CCReViSvItemData* data = selectCell_->getItemDate();
          if (data && data->mID == r) refreshTitleShopBtn(*selectCell_, m.rewardstate());
        }
        showRewards(m.rewarditem());
      });
}

// Gives the position in the list as it is ordered now, counted from 1. The first match wins if a
// type appears twice.
std::optional<int> LimitCardShopPage::titleRowOf(int rewardType) const {
  const ShopInfo& s = LimitCardShopInfo;
  if (!s.titleShop) return std::nullopt;
  for (int i = 0; i < s.titleShop->pointrewardstate_size(); ++i)
    if (s.titleShop->pointrewardstate(i).rewardtype() == rewardType) return i + 1;
  return std::nullopt;
}

host::PageContainer* LimitCardShopPage::titleCellOf(int r) const {
  // Both tabs number their rows from 1, so while the shop tab is shown a cell with the same number
  // would be a goods row, not the title row wanted here.
  if (r < 1 || LimitCardShopInfo.curSelectIndex != 2) return nullptr;
  for (const auto& cell : list_.cells()) {
    const host::CCReViSvItemData* data = cell ? cell->getItemDate() : nullptr;
    if (data && data->mID == r) return cell.get();
  }
  return nullptr;
}

void LimitCardShopPage::showRewards(const google::protobuf::RepeatedPtrField<Reward>& items) {
  std::vector<fl::RewardItem> rewards;
  for (const Reward& r : items) rewards.push_back({r.itemtype(), r.itemid(), r.count()});
  if (fl::Common* common = layer_.module<fl::Common>())
    common->showRewardPage(rewards, std::string("@RewardTitle"), std::string("@RewardMsgContent"));
}

// Switches the tab and rebuilds the list from the stored data. It also works without a page or
// before any data has arrived: the labels are then skipped, or the list is built with no rows.
void LimitCardShopPage::setSelectButton(int index) {
  ShopInfo& s = LimitCardShopInfo;
  if (page_) {
    if (fl::Common* common = layer_.module<fl::Common>())
      common->setButtonsSelected(page_, {{"mShopBtn", host::Value(index == 1)}, {"mRewardBtn", host::Value(index == 2)}});
  }
  // The buttons are set before this test, so pressing the current tab again still leaves them
  // showing the right one, but the rows are not rebuilt.
  if (index == s.curSelectIndex) return;
  s.curSelectIndex = index;
  int rows = 0;
  if (index == 1) {
    if (s.rewardShop) {
      auto* list = s.rewardShop->mutable_shoprewardinfo();
      // Sorts the stored message itself rather than a copy, because all later lookups read entry r
      // - 1 from it. Goods with equal ids keep the order in which they were received.
      std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a.goodsid() < b.goodsid(); });
      rows = list->size();
    }
    if (page_) fl::pages::setTTFLabel(layer_, *page_, "mYourRanking", fl::pages::str(layer_, "@LimitCardShopOffered"));
    // Needs curSelectIndex to be 1 already, otherwise it would leave the label untouched.
    refreshLeftPoints();
  } else {
    if (s.titleShop) {
      auto* list = s.titleShop->mutable_pointrewardstate();
      std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a.rewardtype() < b.rewardtype(); });
      rows = list->size();
    }
    if (page_) {
      fl::pages::setTTFLabel(layer_, *page_, "mYourRanking", fl::pages::str(layer_, "@LimitCardIntegralTitle"));
      fl::pages::setTTFLabel(layer_, *page_, "mYourRankingNum",
                             fl::pages::str(layer_, "@LimitCardTitle" + std::to_string(s.titleShop ? s.titleShop->title() : 0)));
    }
  }
  // The remembered cell belongs to the rows about to be cleared; a later claim answer must not
  // draw into it.
  selectCell_ = nullptr;
  list_.clear();
  std::vector<int> ids;
  // The ids are the row numbers themselves, so 3 entries give 1, 2 and 3. titleCellOf relies on
  // this when it compares a cell's mID with a row.
  for (int i = 1; i <= rows; ++i) ids.push_back(i);
  list_.buildTopFirst(layer_.host(), ids, index == 1 ? kShopCell : kRewardCell,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                        if (e != "luaRefreshItemView") return;
                        const std::optional<int> r = rowOf(cell);
                        if (!r) return;
                        // The tab is read when the cell is drawn, not when the list is built, so
                        // it always agrees with the message that rowOf has just measured.
                        if (LimitCardShopInfo.curSelectIndex == 1) return drawShopRow(cell, *r);
                        drawRewardRow(cell, *r);
                      })));
}

void LimitCardShopPage::refreshLeftPoints() {
  const ShopInfo& s = LimitCardShopInfo;
  // On the title tab the same label holds the title's text, so a late exchange answer must not
  // overwrite it with a number.
  if (page_ && s.curSelectIndex == 1)
    fl::pages::setTTFLabel(layer_, *page_, "mYourRankingNum", std::to_string(s.rewardShop ? s.rewardShop->rewardvalue() : 0));
}

// Gives nothing while the current tab's message has not arrived. Callers depend on this check:
// they open the optional message and index it with r - 1 without testing again.
std::optional<int> LimitCardShopPage::rowOf(const host::PageContainer& cell) const {
  const ShopInfo& s = LimitCardShopInfo;
  if (s.curSelectIndex == 1)
    return s.rewardShop ? fl::pages::shownRow(cell, s.rewardShop->shoprewardinfo_size()) : std::nullopt;
  return s.titleShop ? fl::pages::shownRow(cell, s.titleShop->pointrewardstate_size()) : std::nullopt;
}

void LimitCardShopPage::onRewardFrame(int r, int k) {
  const ShopInfo& s = LimitCardShopInfo;
  // A shop row shows its first goods only.
  if (s.curSelectIndex == 1 && k != 1) return;
  const auto& items = s.curSelectIndex == 1 ? s.rewardShop->shoprewardinfo(r - 1).rewarditem()
                                            : s.titleShop->pointrewardstate(r - 1).rewarditem();
  // A row may hold fewer items than it has frames: with 2 items, a press on frame 3 or 4 does
  // nothing.
  if (k > items.size()) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(items[k - 1].itemtype(), items[k - 1].itemid());
}

// Fills slot k of a cell. When the item has no resource entry, the icon and frame stay as they
// were, but the count is still written.
void LimitCardShopPage::drawReward(host::PageContainer& cell, int k, const Reward& item) {
  host::Host& h = layer_.host();
  const std::optional<host::ResInfo> info = h.resources().getResInfoByTypeAndId(item.itemtype(), item.itemid(), item.count());
  if (info) {
    fl::pages::setSprite(layer_, cell, numbered("mRewardItem", k), info->icon());
    const int main = h.resources().getResMainType(item.itemtype());
    // These five main types are drawn at 0.9 and all others at 0.3. The scale is set in both cases
    // because a cell can be used again for another row and would otherwise keep the earlier item's
    // scale.
    const bool card = main == 31 || main == 32 || main == 62 || main == 63 || main == 64;
    if (host::Sprite* icon = cell.getVarSprite(numbered("mRewardItem", k))) icon->setScale(card ? 0.9f : 0.30f);
    if (fl::Common* common = layer_.module<fl::Common>())
      if (host::MenuItemImage* f = cell.getVarMenuItemImage(numbered("mRewardFrame", k))) common->setFrameQuality(f, host::Value(info->quality()));
  }
  fl::pages::setTTFLabel(layer_, cell, numbered("mRewardItemNum", k), countText(item.itemtype(), item.itemid(), item.count()));
}

void LimitCardShopPage::drawShopRow(host::PageContainer& cell, int r) {
  const pb::ShopRewardInfo& row = LimitCardShopInfo.rewardShop->shoprewardinfo(r - 1);
  // A row without items hides its item node but still shows its price and button text.
  const bool has = row.rewarditem_size() > 0;
  fl::pages::setVisible(layer_, cell, "mItemNode1", has);
  if (has) {
    drawReward(cell, 1, row.rewarditem(0));
    const auto info = layer_.host().resources().getResInfoByTypeAndId(row.rewarditem(0).itemtype(), row.rewarditem(0).itemid(),
                                                                      row.rewarditem(0).count());
    fl::pages::setTTFLabel(layer_, cell, "mItemName", info ? info->name() : "");
  }
  fl::pages::setVisible(layer_, cell, "mExchangeNum", false);
  fl::pages::setTTFLabel(layer_, cell, "mExchangeText", fl::pages::str(layer_, "@NoLimit"));
  fl::pages::setTTFLabel(layer_, cell, "mExchangeIntegralText", fl::pages::str(layer_, "@LimitCardNeedOffered"));
  fl::pages::setTTFLabel(layer_, cell, "mExchangeBtnTex", fl::pages::str(layer_, "@MidReward"));
  fl::pages::setTTFLabel(layer_, cell, "mExchangeIntegralNum", std::to_string(row.needpoint()));
}

// Only state 0 enables the button. State 1 disables it and shows the text for a reward already
// taken; any other state disables it but keeps the draw text.
void LimitCardShopPage::refreshTitleShopBtn(host::PageContainer& cell, int state) {
  fl::pages::setEnabled(layer_, cell, "mDrawBtn", state == 0);
  fl::pages::setTTFLabel(layer_, cell, "mDrawTex", fl::pages::str(layer_, state == 1 ? "@AlreadyGetReward" : "@Draw"));
}

void LimitCardShopPage::drawRewardRow(host::PageContainer& cell, int r) {
  const pb::PointRewardState& row = LimitCardShopInfo.titleShop->pointrewardstate(r - 1);
  fl::pages::setVisible(layer_, cell, "mRewardNode1", false);
  fl::pages::setVisible(layer_, cell, "mRewardNode2", true);
  // All four slots are set each time, so a cell that showed 4 items and now shows 2 hides slots 3
  // and 4. Items after the fourth are not drawn.
  for (int k = 1; k <= 4; ++k) {
    fl::pages::setVisible(layer_, cell, numbered("mItemNode", k), k <= row.rewarditem_size());
    if (k <= row.rewarditem_size()) drawReward(cell, k, row.rewarditem(k - 1));
  }
  for (const char* name : {"mBugReward", "mTitleReward", "mBanner"}) fl::pages::setVisible(layer_, cell, name, false);
  refreshTitleShopBtn(cell, row.rewardstate());
  const std::optional<std::string> image = titleImage(row.rewardtype());
  // A type without an image, such as 6, hides the picture, so that one left from another row does
  // not stay visible.
  fl::pages::setVisible(layer_, cell, "mWarRewardPic", image.has_value());
  if (image) fl::pages::setSprite(layer_, cell, "mWarRewardPic", *image);
}

void LimitCardShopPage::onExchange(host::PageContainer& cell, int r) {
  ShopInfo& s = LimitCardShopInfo;
  selectCell_ = &cell;
  s.selectItemId = r;
  const pb::ShopRewardInfo& row = s.rewardShop->shoprewardinfo(r - 1);
  // A row without a price pays for no count: nothing to pick.
  if (row.needpoint() <= 0) return layer_.log("LimitCardShopPage: goods " + std::to_string(row.goodsid()) + " without a price");
  // The picker gets this as its upper count: 1000 points at a price of 300 allow 3.
  const int most = largestCount(s.rewardShop->rewardvalue(), row.needpoint());
  if (most <= 0) return layer_.host().messageBox().Msg_Box_Lan("@LimitCardRewardState3");
  fl::AddCountPage* picker = fl::pages::need<fl::AddCountPage>(layer_, kName);
  if (!picker) return;
  // Copied out because the picker's callback runs later, when the stored shop data may have been
  // replaced or reset and the row reference would no longer be valid.
  const int goodsId = row.goodsid();
  picker->popup(host::Value(most), guard_.wrap([this, goodsId](double count) {
                  // The picker reports a double; a count that does not convert to an int is logged
                  // and no request is sent.
                  const std::optional<int> n = fl::toInteger<int>(count);
                  if (!n) return layer_.log("LimitCardShopPage: no count of exchanges in " + fl::numberToText(count));
                  fl::pages::ask<pb::OPExchangeRewards>(layer_, answers_, OP_pb::OPCODE_LCL_EXCHANGE_REWARDS_INFO_S,
                                                        OP_pb::OPCODE_LCL_EXCHANGE_REWARDS_INFO_C, true,
                                                        [&](pb::OPExchangeRewards& m) {
                                                          m.set_goodsid(goodsId);
                                                          m.set_exchangenum(*n);
                                                        });
                }),
                fl::pages::str(layer_, "@LimitCardShopTitle"), fl::pages::str(layer_, "@Not Enough Gold"), host::Value(1),
                host::Value(10));
}

void LimitCardShopPage::onDraw(host::PageContainer& cell, int r) {
  selectCell_ = &cell;
  // Used only as a fallback, when the claim's answer comes without the request it belongs to.
  LimitCardShopInfo.selectItemId = r;
  // The request carries the reward type, not the row number; titleRowOf turns the type back into a
  // row when the answer arrives.
  const int type = LimitCardShopInfo.titleShop->pointrewardstate(r - 1).rewardtype();
  fl::pages::askFor<pb::OPGetTitleRewards>(layer_, answers_, fl::pages::rowKey(type), OP_pb::OPCODE_LCL_GET_TITLE_REWARDS_S,
                                           OP_pb::OPCODE_LCL_GET_TITLE_REWARDS_C, true,
                                           [&](pb::OPGetTitleRewards& m) { m.set_type(type); });
}

}  // namespace competitions

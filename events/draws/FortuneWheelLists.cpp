/*
 * Runs two list popups of the fortune wheel on one shop layout: score exchange, where rows can be
 * claimed, and star tiers, which only show their rewards. Each popup gets its data through onOpen,
 * keeps it in members and draws cells from it by row, so the data must be in place before the list
 * is built. Claims go out on the wheel page's answers, not the popup's own. Pushed rewards are
 * split in two steps, one booking them into the player's data and one listing them on screen.
 */
#include "events/draws/FortuneWheelLists.h"

#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "events/ChargeEvent.h"
#include "events/ScoreShop.h"
#include "events/draws/FortuneWheelPage.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"
#include "host/GameMessage.h"
#include "host/ResourceSummaries.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {

bool isCrew(int main) { return main == 31 || main == 32; }
bool isPet(int main) { return main == 62 || main == 63 || main == 64; }

// Both popups list their rows in the shop layout's scroll view.
constexpr const char* kList = "mSlotsScrollView";
}  // namespace

// Books the rewards without showing anything. listPushedRewards shows them without booking, so a
// page that handles the push needs both, and the rewards are still counted once.
void applyPushedRewards(fl::FeatureLayer& layer, const UserRewards_pb::OPUserRewardRet& m) {
  if (m.has_errorcode()) return;
  if (fl::DropManager* drops = layer.module<fl::DropManager>()) drops->gotRewards(m);
}

// The rewards are prepared before the list is opened, as the opening call carries none. A refused
// push ends with the error message and opens no list.
void listPushedRewards(fl::FeatureLayer& layer, const UserRewards_pb::OPUserRewardRet& m) {
  if (m.has_errorcode()) return layer.host().messageBox().Msg_Box(fl::pages::str(layer, "@GetRewardError"));
  fl::Common* common = layer.module<fl::Common>();
  if (!common) return;
  common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
  fl::pages::openRewardListNow(layer);
}

// --- exchange

FortuneWheelExchangePage::FortuneWheelExchangePage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // The push has two handlers: the one given to on lists the rewards, and the one given to records
  // books them.
  answers_
      .on<UserRewards_pb::OPUserRewardRet>(OP_pb::OPCODE_GOT_REWARDS,
                                           [this](const UserRewards_pb::OPUserRewardRet& m) { listPushedRewards(layer_, m); })
      .records([this](const UserRewards_pb::OPUserRewardRet& m) { applyPushedRewards(layer_, m); });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onRecieve", [this](host::PageContainer& cell) { onRecieve(cell); })
      .row(kList, "onFrame", [this](host::PageContainer& cell) { onFrame(cell); });
  // The life cycle is passed through the press routing first, so that button events reach
  // presses_, and the guard wraps the result.
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

// An opening without a score keeps the score already held, while the items are always replaced.
void FortuneWheelExchangePage::set(std::vector<FortuneWheel_pb::FWShopItem> shopItems, std::optional<int> point) {
  ShopItems_ = std::move(shopItems);
  if (point) point_ = *point;
}

// The data is stored even when the popup is not on screen; the enter step then draws from it.
void FortuneWheelExchangePage::onOpen(const Opening& o, host::PageContainer* shown) {
  set(o.shopItems, o.point);
  if (shown) redraw(*shown);
}

fl::LifeCycle FortuneWheelExchangePage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile("SlotsShop.ccbi");
        fl::pages::setLabel(layer_, c, "mSSTex1", fl::pages::str(layer_, "@PresentScore"));
      })
      .enter([this](host::PageContainer& c) {
        // The claim handler is given only the cell, so the page is remembered here for reading the
        // list's offset.
        page_ = &c;
        // The scroll view has to be set up before redraw, which clears and refills it.
        if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, "mSlotsScrollView", 6, 6);
        c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
        redraw(c);
      })
      .exit([this](host::PageContainer& c) {
        c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
        if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
        // Cleared only when it still points to the leaving container, so an exit that comes after
        // another container has entered does not drop the newer one.
        if (page_ == &c) page_ = nullptr;
      })
      .message([this](host::PageContainer& c) {
        // Closing the reward list that lies above redraws the rows from the items held by then.
        // Other popped pages are ignored.
        if (fl::pages::poppedPage(c) == "GoodsShowListPage") redraw(c);
      });
}

void FortuneWheelExchangePage::redraw(host::PageContainer& c) {
  if (!rebuildSlotsShop(layer_, c, point_, static_cast<int>(ShopItems_.size()),
                        guard_.wrap(presses_.rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                          onCell(event, cell);
                        }))))
    return;
  // The first draw has no offset to restore and records the list's own starting one. Later draws
  // put back the last recorded offset, so the player stays at the same rows after a rebuild.
  if (!offset_)
    offset_ = listOffset(c);
  else
    setListOffset(c, *offset_);
}

const FortuneWheel_pb::FWShopItem* FortuneWheelExchangePage::itemOf(const host::PageContainer& cell) const {
  return fl::pages::shownIn(cell, ShopItems_);
}

void FortuneWheelExchangePage::onCell(const std::string& event, host::PageContainer& cell) {
  if (event == "luaRefreshItemView") {
    const FortuneWheel_pb::FWShopItem* item = itemOf(cell);
    fl::Common* common = layer_.module<fl::Common>();
    if (!item || !common) return;
    host::ResManager& res = layer_.host().resources();
    // Without a first reward the host knows, the picture and frame show nothing of the row drawn before.
    std::optional<host::ResInfo> r;
    if (item->shoprewards_size() > 0) {
      const auto& first = item->shoprewards(0);
      r = res.getResInfoByTypeAndId(first.itemtype(), first.itemid(), first.count());
    }
    if (host::Sprite* head = cell.getVarSprite("mHeadPic")) {
      head->setTexture(r ? r->icon() : std::string());
      // Crew pictures are shown at full size and the others at 0.32. These are fixed scales, not
      // factors on the current one, so drawing a reused cell again does not change the size
      // further.
      if (r) head->setScale(isCrew(res.getResMainType(item->shoprewards(0).itemtype())) ? 1.0f : 0.32f);
    }
    common->setFrameQuality(cell.getVarMenuItemImage("mFrame"), r ? host::Value(r->quality()) : host::Value());
    fl::pages::setEnabled(layer_, cell, "mRecieve", item->status() == 1);
    for (const char* hidden : {"mCorner", "mSlotsItemNum1", "mNumber", "mNumberBG"}) fl::pages::setVisible(layer_, cell, hidden, false);
    fl::pages::setLabel(layer_, cell, "mRewardName", fl::pages::langString(layer_, "@FortuneWheelShopReward", {host::Value(item->needpoint())}));
    fl::pages::setLabel(layer_, cell, "mScoreNeed", std::to_string(item->needpoint()));
    fl::pages::setLabel(layer_, cell, "mSSCTex1", fl::pages::str(layer_, "@FortuneWheelScoreNeed"));
    const std::vector<fl::RewardItem> rewards = fl::Common::rewardItems(item->shoprewards());
    std::string desc = common->getRewardsDesc(&rewards);
    // Without a number in that setting the description stays unwrapped.
    if (auto width = fl::pages::settingNumber(layer_, "ScoreShopLineDescCount")) desc = fl::pages::autoReturn(layer_, desc, *width);
    fl::pages::setLabel(layer_, cell, "mRewardDes", desc);
    // Status 1 reads as claimable, 2 as already claimed and anything else as not reached. The
    // button is enabled for status 1 alone, so the label and the button must keep using the same
    // value.
    const char* key = item->status() == 1 ? "@GetReward" : item->status() == 2 ? "@AlreadyGetReward" : "@NotReached";
    fl::pages::setLabel(layer_, cell, "mButtonLabel", fl::pages::str(layer_, key));
  }
}

void FortuneWheelExchangePage::onRecieve(host::PageContainer& cell) {
  const FortuneWheel_pb::FWShopItem* item = itemOf(cell);
  if (!item) return layer_.log("FortuneWheelExchangePage error: in sendExchangePacket");
  FortuneWheel_pb::OPGetGift m;
  m.set_id(item->id());
  // The claim's answer is the wheel's, which stands below: it is asked there,
  // once per row until that answer.
  FortuneWheelPage* wheel = fl::pages::need<FortuneWheelPage>(layer_, kName);
  if (!wheel) return;
  if (!fl::pages::askFor(layer_, wheel->answers(), fl::pages::rowKey(item->id()), OP_pb::OPCODE_FORTUNEWHEEL_GETGIFT_S,
                         OP_pb::OPCODE_FORTUNEWHEEL_GETGIFT_C, m, true))
    return;
  // Recorded only once the request has gone out, so that the rebuild after the claim returns to
  // the claimed row. A request that askFor turns down leaves the earlier offset in place.
  if (page_) offset_ = listOffset(*page_);
}

// Previews the row's rewards without claiming them; the rewards must be prepared before the list
// is opened.
void FortuneWheelExchangePage::onFrame(host::PageContainer& cell) {
  const FortuneWheel_pb::FWShopItem* item = itemOf(cell);
  fl::Common* common = layer_.module<fl::Common>();
  if (!item || !common) return;
  common->prepareRewardPage2(fl::Common::rewardItems(item->shoprewards()), "@RewardTitle", "@GiftPackPreviewText");
  fl::pages::openRewardList(layer_);
}

// --- tiers

FortuneWheelAllRewardPage::FortuneWheelAllRewardPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  // The frames are numbered 1 to 4 in the layout whatever the tier holds, so a press on frame 3 of
  // a tier with two rewards is ignored.
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .numberedRow(kList, "onMAARCFace", 1, 4, [this](host::PageContainer& cell, int i) {
        const FortuneWheel_pb::FWRewardItem* tier = tierOf(cell);
        if (!tier || i > tier->rewards_size()) return;
        if (fl::Common* common = layer_.module<fl::Common>())
          common->showResInfo(tier->rewards(i - 1).itemtype(), tier->rewards(i - 1).itemid());
      });
  defineCreationHook(layer_, kName, std::string("OnCreat_") + kName, guard_.wrap(presses_.routed(lifeCycle())));
}

void FortuneWheelAllRewardPage::onOpen(const Opening& o, host::PageContainer* shown) {
  rewardItems_ = o.rewardItems;
  stars_ = o.currentStars;
  if (shown) draw(*shown);
}

fl::LifeCycle FortuneWheelAllRewardPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile("SlotsShop.ccbi");
        fl::pages::setLabel(layer_, c, "mSSTex1", fl::pages::str(layer_, "@TotalStarsNum"));
      })
      .enter([this](host::PageContainer& c) {
        fl::Common* common = layer_.module<fl::Common>();
        if (!common) return;
        common->initScrollView(&c, kList, 6, 6);
        draw(c);
      })
      .exit([this](host::PageContainer& c) {
        if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
      });
}

// The total is written on each draw, and the cells compare against the same stars_, so the number
// shown and the row states agree.
void FortuneWheelAllRewardPage::draw(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  fl::pages::setLabel(layer_, c, "mScore", std::to_string(stars_));
  common->buildItems(&c, static_cast<int>(rewardItems_.size()), "MorviaTurntableContent.ccbi",
                     guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                       onCell(ev, cell);
                     })));
}

// Rows count from 1: with five tiers, rows 1 to 5 map to indexes 0 to 4, and 0 or 6 is refused. A
// container without row data is logged as index 0.
const FortuneWheel_pb::FWRewardItem* FortuneWheelAllRewardPage::tierOf(const host::PageContainer& cell) {
  const std::optional<int> row = cellRow(cell);
  if (!row || *row < 1 || *row > static_cast<int>(rewardItems_.size())) {
    layer_.log("FortuneWheelAllRewardPage error : empty reward_item at index " + std::to_string(row.value_or(0)));
    return nullptr;
  }
  return &rewardItems_[static_cast<std::size_t>(*row - 1)];
}

void FortuneWheelAllRewardPage::onCell(const std::string& event, host::PageContainer& cell) {
  // The lookup comes before the event check, so an event of any kind on a row without a tier is
  // logged.
  const FortuneWheel_pb::FWRewardItem* found = tierOf(cell);
  if (!found) return;
  const FortuneWheel_pb::FWRewardItem& tier = *found;
  fl::Common* common = layer_.module<fl::Common>();
  if (event == "luaRefreshItemView") {
    host::ResManager& res = layer_.host().resources();
    fl::pages::setLabel(layer_, cell, "mMAECARechargeNum", std::to_string(tier.star()));
    // Reaching the exact number is enough: 30 stars meet a tier of 30.
    fl::pages::setLabel(layer_, cell, "mTDLCDrawText", fl::pages::str(layer_, stars_ >= tier.star() ? "@ButtonStatus1" : "@NotReached"));
    for (int i = 1; i <= 4; ++i) {
      const std::string k = std::to_string(i);
      if (tier.rewards_size() < i) {
        fl::pages::setVisible(layer_, cell, "mNode" + k, false);
        continue;
      }
      // Shown again explicitly, since the reused cell may have hidden this node for a tier with
      // fewer rewards.
      fl::pages::setVisible(layer_, cell, "mNode" + k, true);
      const auto& r = tier.rewards(i - 1);
      fl::pages::setLabel(layer_, cell, "mMAARCEqNameNum" + k, "X " + std::to_string(r.count()));
      const int main = res.getResMainType(r.itemtype());
      // A reward the host does not know still takes its slot: the picture is emptied, the count
      // stays, and quality 4 stands in for the colour.
      auto info = res.getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
      if (host::Sprite* icon = cell.getVarSprite("mMAARCIcoPic" + k)) {
        icon->setTexture(info ? info->icon() : std::string());
        icon->setScale(isCrew(main) ? 0.7f : isPet(main) ? 0.8f : 0.28f);
      }
      if (host::Sprite* banner = cell.getVarSprite("mBanner" + k)) {
        // The choice goes by main type, without the folding of rewardBanner. An empty name means
        // no banner; the sprite is then hidden and its texture is left as it was, which does not
        // show.
        const char* file = main == 32 ? "mainScene/u_scying.png" : main == 82 ? "mainScene/u_sczhong.png" : "";
        banner->setVisible(*file != '\0');
        if (*file) banner->setTexture(file);
      }
      // This is the one step here that needs the Common module, so its absence skips the colour
      // but not the rest of the cell.
      if (common) common->setQualityColor(cell.getVarMenuItemImage("mMAARCFace" + k), host::Value(info ? info->quality() : 4));
    }
    // The row layout has a claim button, but this popup registers no press for it and hides it on
    // every row.
    fl::pages::setVisible(layer_, cell, "mMAARButton", false);
  }
}

}  // namespace events

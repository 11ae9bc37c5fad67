/*
 * Runs a shop page on one request message whose type tells entering, buying and refreshing apart.
 * The answer replaces the stored shelf, prices and countdowns, and the page is then redrawn from
 * that stored state. Drawing a cell writes its goods id into the cell, and a tap reads the id back
 * to find the goods on the shelf. Purchases and priced refreshes pass a confirm dialog before they
 * are sent. The execute callback polls the countdowns: it updates the labels, asks for a new shelf
 * when one is due and takes the page off the hub at the end.
 */
#include "events/voyage/LostTreasure.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/GameMessage.h"
#include "host/Host.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = LostTreasure_pb;
constexpr const char* kShelf = "mSV";
constexpr const char* kCell = "LostTreasureContent.ccbi";
// Name of the cell field that ties a drawn cell to its goods: drawItem writes the id, drawnGoods
// reads it.
constexpr const char* kDrawnGoods = "drawnGoods";
// The purchase of the whole shelf, beside the goods' own ids.
constexpr const char* kWholeShelf = "the whole shelf";
constexpr const char* kRefresh = "the refresh";
// The prefix keeps the goods' keys apart from kWholeShelf and kRefresh: id "7" becomes "goods 7",
// so purchases of different goods do not hold each other back.
std::string goodsRow(const std::string& goodsId) { return "goods " + goodsId; }
}  // namespace

// The page must exist before declareAnswers, which registers on it.
LostTreasure::LostTreasure(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = "LostTreasurePage.ccbi";
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  declareAnswers();
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .message([this](host::PageContainer& c) {
        // Spending rewards may have changed the gold, so closing them redraws from the stored
        // state; no request is sent.
        if (fl::pages::poppedPage(c) == kRewardPage) refreshPage(c);
      });
  page_->presses()
      .on("onBuyBtn", [this] { buyAllGoods(); })
      .on("onRefreshBtn", [this] { refreshShopGoods(); })
      .on("onReward", [this] { fl::pages::postPushPage(layer_, kRewardPage); })
      .on("onHelp", [this] { fl::pages::showTableHelp(layer_, "LostTreasureHelp"); })
      // The layout maps its close button; the hub's own close serves.
      .close("onClose", [] {})
      .row(kShelf, "onBuy",
           [this](host::PageContainer& cell) {
             // A cell without goods still on the shelf gives nullptr and the tap does nothing.
             if (const pb::LoseTreasureInfo* goods = drawnGoods(cell)) buyOne(*goods);
           })
      .row(kShelf, "onBtn", [this](host::PageContainer& cell) {
        const pb::LoseTreasureInfo* goods = drawnGoods(cell);
        if (!goods) return;
        if (fl::Common* common = layer_.module<fl::Common>())
          common->showResInfo(goods->rewarditem().itemtype(), goods->rewarditem().itemid());
      });
  layer_.host().registerScriptPage(kRewardPage);
}

// Dividing by 10.0 keeps the tenth; an integer division would turn 85 into 8.
std::string LostTreasure::discountText(int buyDiscont) { return fl::numberToText(buyDiscont / 10.0); }

// Summed in long long because int prices could overflow an int together. An empty shelf gives 0.
long long LostTreasure::buyAllTotal() const {
  long long total = 0;
  for (const auto& g : marketAdventureInfo.goodsItems) total += g.buyprice();
  return total;
}

// --- life cycle

void LostTreasure::onEnter(host::PageContainer& c) {
  // The list is made before the request, since the answer's redraw clears and fills it. Until then
  // the shelf kept from an earlier visit is not drawn.
  shelf_.make(layer_.host(), c, kShelf, 12, 12);
  sendMsgForDropsInfo(TYPE_INIT_INFO, "0");
  // The shelf does not scroll.
  if (host::ScrollView* sv = c.getVarScrollView(kShelf)) sv->setTouchEnabled(false);
  // Needed for the message handler that redraws after the reward page closes; onExit takes it
  // back.
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
}

void LostTreasure::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  shelf_.destroy();
}

// Entering and the timed refresh pass no key and go through ask; the player's own requests pass
// one and go through askFor. Types that concern no single goods send the id "0".
bool LostTreasure::sendMsgForDropsInfo(int dType, const std::string& goodsId, std::string_view key) {
  pb::OPLoseTreasureInfo m;
  m.set_type(dType);
  m.set_goodsid(goodsId);
  if (!key.empty())
    return fl::pages::askFor(layer_, page_->answers(), key, OP_pb::OPCODE_LOSETREASURE_INFO_S,
                             OP_pb::OPCODE_LOSETREASURE_INFO_C, m, false);
  return fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_LOSETREASURE_INFO_S, OP_pb::OPCODE_LOSETREASURE_INFO_C, m,
                        false);
}

void LostTreasure::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  // The hasKey test comes first so that a countdown not yet set by an answer does not count as run
  // out. The return keeps the rest from working on a page just removed from the hub.
  if (timers.hasKey(kRemoveActivity) && timers.getTimeLeft(kRemoveActivity) <= 0) return removeFromHub(layer_, c.getTag());
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  const double left = common->getLeftTimeByKey(kActivityEnd);
  fl::pages::setLabel(layer_, c, "mSurplusTimes", common->secondToDateXXYY(left));
  if (left <= 0) {
    // Buying is over: the shelf no longer refreshes itself.
    fl::pages::setLabel(layer_, c, "mRefreshTimes", "0");
    if (timers.hasKey(kRefreshGoods)) timers.removeTimeCalcultor(kRefreshGoods);
    return;
  }
  fl::pages::setLabel(layer_, c, "mRefreshTimes", fl::Common::secondsToHHMMSS(common->getLeftTimeByKey(kRefreshGoods)));
  if (timers.hasKey(kRefreshGoods) && timers.getTimeLeft(kRefreshGoods) <= 0) {
    // Removed before asking, so the next frame finds no expired timer and the request goes out
    // once. The answer's takeShop arms the next countdown.
    timers.removeTimeCalcultor(kRefreshGoods);
    sendMsgForDropsInfo(TYPE_AUTO_REFRESH, "0");
  }
}

// --- presses

void LostTreasure::buyAllGoods() {
  // Nothing on the shelf, as before the first answer, means a message instead of a confirmation
  // over 0 gold.
  if (marketAdventureInfo.goodsItems.empty()) return layer_.host().messageBox().Msg_Box_Lan("@error_1124");
  auto* confirm = layer_.module<fl::DecisionPageSmall>();
  if (!confirm) return;
  confirm->show(fl::pages::langString(layer_, "@BuyALlGoodsRemindME", {host::Value(static_cast<double>(buyAllTotal()))}),
                guard_.wrap([this](bool yes) {
                  if (yes) sendMsgForDropsInfo(TYPE_BUY_ALL, "0", kWholeShelf);
                }));
}

void LostTreasure::refreshShopGoods() {
  // One refresh at a time: a second one before the new shelf would be
  // charged at the next price, which the player has not seen.
  const auto refresh = [this] {
    sendMsgForDropsInfo(TYPE_REFRESH, "0", kRefresh);
  };
  // A price of 0 or less refreshes at once, while a price of 50 is first shown for confirmation.
  const int price = marketAdventureInfo.refreshPrice;
  if (price <= 0) return refresh();
  auto* confirm = layer_.module<fl::DecisionPageSmall>();
  if (!confirm) return;
  confirm->show(fl::pages::langString(layer_, "@RefreshConsumeGlodRemind", {host::Value(price)}),
                guard_.wrap([refresh](bool yes) {
                  // The lambda is captured by copy because the local one is gone by the time the
                  // dialog answers.
                  if (yes) refresh();
                }));
}

void LostTreasure::buyOne(const pb::LoseTreasureInfo& goods) {
  auto* confirm = layer_.module<fl::DecisionPageSmall>();
  if (!confirm) return;
  // A copy, not the reference: a timed refresh can replace the shelf while the dialog is open,
  // which would leave goods dangling. The copy also keeps the price the player was shown.
  picked_ = goods;
  const auto& r = goods.rewarditem();
  auto info = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
  confirm->show(fl::pages::langString(layer_, "@ConsumeGoldBuyProps",
                                      {host::Value(goods.buyprice()), host::Value(info ? info->name() : std::string())}),
                guard_.wrap([this](bool yes) {
                  if (!yes || !picked_) return;
                  // Gold is compared when the player says yes, as it may have changed since the
                  // tap. With a price of 100, 99 gold opens the popup and 100 goes through.
                  if (layer_.host().serverData().getUserBasicInfo().goldcoins() < picked_->buyprice())
                    return layer_.host().popupPage().Pop_Box("NotEnoughGold");
                  sendMsgForDropsInfo(TYPE_BUY_SINGLE, picked_->goodsid(), goodsRow(picked_->goodsid()));
                  // Cleared after the id and key have been read from it, so a repeated yes sends
                  // nothing. A no leaves the copy until the next buyOne overwrites it.
                  picked_.reset();
                }));
}

// --- answers

void LostTreasure::declareAnswers() {
  // The shop state is the player's, kept across visits: taken from every
  // answer that comes, and shown on the page that stands (the goods a tap
  // finds by id are the ones drawn).
  page_->answers()
      .on<pb::OPLoseTreasureInfoRet>(OP_pb::OPCODE_LOSETREASURE_INFO_S,
                                     // Its records have drawn it already.
                                     [](const pb::OPLoseTreasureInfoRet&) {})
      .records([this](const pb::OPLoseTreasureInfoRet& m) {
        // State first, then the drawing, because refreshPage reads the shelf and gold just taken.
        // With no page entered, the state alone is updated.
        takeShop(m);
        if (host::PageContainer* c = page_->answers().entered()) refreshPage(*c);
      });
  page_->answers().onReceiver<UserRewards_pb::OPUserRewardRet>(
      OP_pb::OPCODE_GOT_REWARDS, [this](host::PageContainer& c) {
        // With the spending rewards open above, the push is theirs to show.
        if (layer_.host().mainFrame().isPageShowing(kRewardPage)) return;
        listRewardPush(layer_, c);
      });
}

void LostTreasure::takeShop(const pb::OPLoseTreasureInfoRet& m) {
  // Replaces the whole shelf, which ends the validity of pointers handed out by drawnGoods.
  marketAdventureInfo.goodsItems.assign(m.losetreasureitems().begin(), m.losetreasureitems().end());
  marketAdventureInfo.refreshPrice = m.refreshprice();
  marketAdventureInfo.refreshCount = m.refreshcount();
  PlayerTotals t;
  // Read only when present, so that a missing field's default is not taken for the player's gold.
  if (m.has_playergolds()) t.gold = m.playergolds();
  applyTotals(layer_, t);
  host::TimeCalculator& timers = layer_.host().timers();
  // A missing or negative time leaves a running countdown as it is: 3600 replaces it, -1 does not
  // touch it. A 0 passed here does arm the timer, and onExecute then finds it run out.
  auto restart = [&timers](const char* key, bool has, int seconds) {
    if (!has || seconds < 0) return;
    if (timers.hasKey(key)) timers.removeTimeCalcultor(key);
    timers.createTimeCalcultor(key, seconds);
  };
  restart(kActivityEnd, m.has_lefttime(), m.lefttime());
  restart(kRemoveActivity, m.has_leftshowendtime(), m.leftshowendtime());
  // A refresh due now arms no countdown: each answer with 0 would ask
  // again on the next frame, without end.
  if (m.has_refreshlefttime() && m.refreshlefttime() == 0 && timers.hasKey(kRefreshGoods))
    timers.removeTimeCalcultor(kRefreshGoods);
  // So 300 restarts the countdown, 0 leaves none, and an absent field keeps the one running.
  restart(kRefreshGoods, m.has_refreshlefttime() && m.refreshlefttime() > 0, m.refreshlefttime());
}

// --- the shelf

void LostTreasure::refreshPage(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mLastGold", std::to_string(layer_.host().serverData().getUserBasicInfo().goldcoins()));
  // The label shows the price of a refresh, whatever its name suggests.
  fl::pages::setLabel(layer_, c, "mFreeRefreshNum", std::to_string(marketAdventureInfo.refreshPrice));
  shelf_.clear();
  // Takes the number of goods, not of lines: seven goods at three per line need three lines, the
  // last holding one.
  shelf_.buildLines(layer_.host(), static_cast<int>(marketAdventureInfo.goodsItems.size()), ITEM_COUNT_PER_LINE, kCell,
                    guard_.wrap(page_->presses().rows(kShelf, [this](const std::string& event, host::PageContainer& cell) {
                      if (event == "luaRefreshItemView") drawItem(cell);
                    })));
}

// Looks up by id rather than by position, since the shelf may have been replaced after the cell
// was drawn. Returns nullptr when the id is gone; otherwise the pointer holds until the next
// takeShop.
const pb::LoseTreasureInfo* LostTreasure::drawnGoods(const host::PageContainer& cell) const {
  const host::Value id = cell.getField(kDrawnGoods);
  if (!id.isString()) return nullptr;
  for (const auto& g : marketAdventureInfo.goodsItems)
    if (g.goodsid() == id.asString()) return &g;
  return nullptr;
}

// LostTreasureItem: one goods cell.
void LostTreasure::drawItem(host::PageContainer& cell) {
  // Emptied before the range check, so a cell that ends up with no goods does not keep an earlier
  // id and sell it.
  cell.setField(kDrawnGoods, host::Value());
  const auto row = cellRow(cell);
  const auto& shelf = marketAdventureInfo.goodsItems;
  if (!row || *row < 1 || *row > static_cast<int>(shelf.size())) return;
  // Rows count from 1 and the vector from 0: row 1 is shelf[0].
  const pb::LoseTreasureInfo& goods = shelf[static_cast<std::size_t>(*row - 1)];
  cell.setField(kDrawnGoods, host::Value(goods.goodsid()));
  const auto& r = goods.rewarditem();
  host::ResManager& res = layer_.host().resources();
  fl::Common* common = layer_.module<fl::Common>();
  host::Sprite* icon = cell.getVarSprite("mPic");
  // Taken once, before the first setScale below. Reading it at each draw would compound the
  // enlargement on a redrawn icon: 1.0, 2.5, 6.25.
  if (icon && !normalScale_) normalScale_ = icon->getScaleX();
  const int main = res.getResMainType(r.itemtype());
  if (auto info = res.getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count())) {
    if (icon) {
      // Shown again explicitly, because an earlier draw of the same cell may have hidden it for an
      // unknown item.
      icon->setVisible(true);
      icon->setTexture(info->icon());
      icon->setScale(normalScale_.value_or(1.0f) * (fl::Common::checkRewardScale(main) ? 2.5f : 1.0f));
    }
    if (common) {
      common->addSeedIcon(host::Value(r.itemtype()), host::Value(r.itemid()), icon);
      common->addSoulIcon(main, icon);
      common->setFrameQuality(cell.getVarMenuItemImage("mBtn"), host::Value(info->quality()));
    }
  } else {
    // An item the host does not know leaves the picture and frame empty.
    if (icon) icon->setVisible(false);
    if (common) common->setFrameQuality(cell.getVarMenuItemImage("mBtn"), host::Value());
  }
  fl::pages::setLabel(layer_, cell, "mDiscount", fl::pages::langString(layer_, "@Discount", {host::Value(discountText(goods.buydiscont()))}));
  fl::pages::setLabel(layer_, cell, "mPrice", std::to_string(goods.buyprice()));
  fl::pages::setLabel(layer_, cell, "mNum", std::to_string(r.count()));
  // A value of 100 is no reduction, so the tag is hidden although its label has been filled.
  fl::pages::setVisible(layer_, cell, "mDiscountNode", goods.buydiscont() != 100);
}

}  // namespace events

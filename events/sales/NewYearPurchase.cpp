/*
 * Runs a sale page from one state, info_, which outlives the page. Entering asks the server for
 * the sale; takeInfo stores the answer and redraw builds the rows from it. A tap on a row passes
 * checkBuyCondition before it goes to the server, whose answer may carry a fresh sale state, and
 * the rows are drawn again once the result list closes. Each tick moves the countdown and takes
 * the page off the hub when the time is up.
 */
#include "events/sales/NewYearPurchase.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = LimitSale_pb;
constexpr const char* kResultTitle = "@NewYearPurchaseGetRewardTitle";
constexpr const char* kList = "mSV";
}  // namespace

NewYearPurchase::NewYearPurchase(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_
      .on("onHelp",
          [this] {
            if (fl::Common* common = layer_.module<fl::Common>())
              common->goHelpPage(info_.help ? *info_.help : fl::pages::str(layer_, "@NoHelp"));
          })
      .on("onRechargeBtn", [this] { pushRechargePage(layer_); })
      // Any row a cell names is asked about: one past the held rows is refused with its text.
      .row(kList, "onMAPButton",
           [this](host::PageContainer& cell) {
             if (std::optional<int> at = cellRow(cell)) onBuy(*at);
           })
      .row(kList, "onMAPFace", [this](host::PageContainer& cell) {
        // Unlike the buy button, a face tap past the held rows does nothing: onFace indexes
        // shopItems without a check of its own, so the range has to be settled here.
        if (std::optional<int> at = fl::pages::shownRow(cell, static_cast<int>(info_.shopItems.size()))) onFace(*at);
      });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle NewYearPurchase::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("TheNewYearShopping.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
}

void NewYearPurchase::onEnter(host::PageContainer& c) {
  // Paired with the removal in onExit. This message tells onReceiveMessage that the result list or
  // the recharge page has closed.
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  info_.tag = c.getTag();
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
  sendInfo();
}

void NewYearPurchase::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
}

// Sends the version last taken. If the first answer brings version 5, the next request carries 5
// with bneedupdate still 1; if 5 comes back again, later requests send 0.
void NewYearPurchase::sendInfo() {
  pb::OPLimitShopInfo m;
  m.set_version(info_.version);
  m.set_adventureid(info_.adventureId);
  m.set_bneedupdate(info_.needUpdate ? 1 : 0);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LIMIT_SALE_GET_INFO_S, OP_pb::OPCODE_LIMIT_SALE_GET_INFO_C, m, true);
}

// Serves the info answer and the sale state inside a purchase answer. Gold, help and version keep
// their old value when absent. End time, total and rows are replaced each time, so an answer
// without a total sets it to 0 and one without items empties the list.
void NewYearPurchase::takeInfo(const pb::OPLimitShopInfoRet& m) {
  if (m.has_gold()) {
    PlayerTotals totals;
    totals.gold = std::max<std::int64_t>(0, m.gold());
    applyTotals(layer_, totals);
  }
  if (m.has_help()) info_.help = m.help();
  if (m.has_version()) {
    // A new version is asked for once more; a repeated one ends the asking.
    if (m.version() != info_.version) {
      info_.version = m.version();
      info_.needUpdate = true;
    } else {
      info_.needUpdate = false;
    }
  }
  info_.lastTime = m.endtime();
  host::TimeCalculator& timers = layer_.host().timers();
  // A timer that exists is kept, so a further answer does not restart the countdown.
  if (!timers.hasKey(info_.endTimeLeftKey)) timers.createTimeCalcultor(info_.endTimeLeftKey, *info_.lastTime);
  info_.totalChargeNum = m.has_totalchargenum() ? m.totalchargenum() : 0;
  info_.shopItems.assign(m.item().begin(), m.item().end());
}

void NewYearPurchase::redraw(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mRechargeNum", std::to_string(info_.totalChargeNum.value_or(0)));
  fl::pages::setLabel(layer_, c, "mTNYSExplain", fl::pages::str(layer_, "@NewYearShoppingHeadExplain"));
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // Cleared before the empty check, so a sale without rows leaves no old cells behind.
  common->clearScrollView(&c);
  if (info_.shopItems.empty()) return;
  common->buildItems(&c, static_cast<int>(info_.shopItems.size()), "TheNewYearShoppingContent.ccbi",
                     guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                       if (ev != "luaRefreshItemView") return;
                       if (std::optional<int> at = fl::pages::shownRow(cell, static_cast<int>(info_.shopItems.size())))
                         drawRow(cell, info_.shopItems[static_cast<std::size_t>(*at - 1)]);
                     })));
  if (host::CCReViScrollViewFacade* f = c.getFacadeField("m_pScrollViewFacade"))
    layer_.host().scriptMath().setSwallowsTouches(f->scrollView());
}

// The server's canget decides; VIP level and gold merely pick the text of a refusal. With canget
// 0, VIP 3 against a needed 5 gives error 3, VIP 5 with 80 gold against a cost of 100 gives error
// 4, and enough of both gives error 2.
std::string NewYearPurchase::checkBuyCondition(int index) {
  if (index < 1 || index > static_cast<int>(info_.shopItems.size())) return fl::pages::str(layer_, "@NewYearPurchaseBuyError1");
  const pb::LimitShopItem& item = info_.shopItems[static_cast<std::size_t>(index - 1)];
  if (item.canget() == 1) return "ok";
  const host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  if (basic.viplevel() < item.viplevel()) return fl::pages::str(layer_, "@NewYearPurchaseBuyError3");
  if (basic.goldcoins() < item.realcost()) return fl::pages::str(layer_, "@NewYearPurchaseBuyError4");
  return fl::pages::str(layer_, "@NewYearPurchaseBuyError2");
}

// The drawing step of the info answer reads info_ and not the message, so it counts on takeInfo
// having run first.
void NewYearPurchase::declareAnswers() {
  // The other sale's answers travel under the same opcodes. The sale's
  // state and what a purchase gives are taken once as the answer to this
  // page's request comes, whichever visit asked.
  onSaleAnswer<pb::OPLimitShopInfoRet, pb::OPLimitShopInfo>(
      answers_, layer_, kName, OP_pb::OPCODE_LIMIT_SALE_GET_INFO_S,
      [this](host::PageContainer& c, const pb::OPLimitShopInfoRet&) { redraw(c); })
      .records([this](const pb::OPLimitShopInfoRet& m, const pb::OPLimitShopInfo&) { takeInfo(m); });
  onSaleAnswer<pb::OPGetShopItemRet, pb::OPGetShopItem>(
      answers_, layer_, kName, OP_pb::OPCODE_LIMIT_SALE_GET_REWARD_S,
      [this](host::PageContainer&, const pb::OPGetShopItemRet& m) {
        // An error code ends the purchase on both paths: its text is shown here, and the records
        // step below leaves the player's records and the sale state as they were.
        if (m.has_errorcode()) {
          layer_.host().messageBox().Msg_Box(purchaseFailureText(layer_, m.errorcode(), kName));
          return;
        }
        // Drawn when the result list closes.
        showClaimedRewards(layer_, m.reward(), kResultTitle, "@AutumnPurchaseRewardContent");
      })
      .records([this](const pb::OPGetShopItemRet& m, const pb::OPGetShopItem&) {
        if (m.has_errorcode()) return;
        takeRecords(layer_, m);
        if (m.has_limitshopinfo()) takeInfo(m.limitshopinfo());
      });
}

void NewYearPurchase::onReceiveMessage(host::PageContainer& c) {
  const std::optional<std::string> popped = fl::pages::poppedPage(c);
  if (!popped) return;
  if (*popped == "GoodsShowListPage") {
    fl::Common* common = layer_.module<fl::Common>();
    // Only the close of this page's own purchase result redraws it.
    if (common && common->GoodsViewPage.mTitle == kResultTitle) redraw(c);
  } else if (*popped == "RechargePage") {
    // A recharge can change what may be bought, so the state is asked for anew and not just
    // redrawn from info_.
    sendInfo();
  }
}

// Runs on each tick. Without a timer and an end time no answer has come yet, and nothing is done.
// A timer that has run out takes the page away. A missing timer is made again from lastTime, after
// which the label is written.
void NewYearPurchase::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  const bool exists = timers.hasKey(info_.endTimeLeftKey);
  if (!exists && !info_.lastTime) return;
  if (exists && timers.getTimeLeft(info_.endTimeLeftKey) <= 0) {
    // Repeated on every tick until the hub drops the page.
    removeFromHub(layer_, info_.tag.value_or(c.getTag()));
    return;
  }
  if (!exists) timers.createTimeCalcultor(info_.endTimeLeftKey, *info_.lastTime);
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  fl::pages::setLabel(layer_, c, "mCD",
                      fl::pages::str(layer_, "@NewYearPurchaseCD") + common->secondToDateXXYY(timers.getTimeLeft(info_.endTimeLeftKey)));
}

void NewYearPurchase::onBuy(int index) {
  // Comes first because it also checks the range: after "ok", index - 1 is a valid place in
  // shopItems.
  const std::string verdict = checkBuyCondition(index);
  if (verdict != "ok") return layer_.host().messageBox().Msg_Box(verdict);
  pb::OPGetShopItem m;
  m.set_adventureid(kAdventureId);
  m.set_id(info_.shopItems[static_cast<std::size_t>(index - 1)].id());
  // One purchase at a time: a second tap before its answer sends nothing.
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LIMIT_SALE_GET_REWARD_S, OP_pb::OPCODE_LIMIT_SALE_GET_REWARD_C, m, true);
}

void NewYearPurchase::onFace(int index) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  const auto& reward = info_.shopItems[static_cast<std::size_t>(index - 1)].reward();
  if (layer_.host().resources().getResMainType(reward.itemtype()) != 60) return common->showResInfo(reward.itemtype(), reward.itemid());
  const host::TableItem* row = layer_.host().tableManagers().find("ToolTableManager", reward.itemid());
  // A missing table row counts as "none". Both "none" and blank contents open the plain item page,
  // as there is no package content to list.
  const std::string contents = row ? row->includestr() : "none";
  if (contents == "none" || fl::trim(contents).empty())
    return layer_.host().propInfoPage().showPropInfoPage(reward.itemid(), 2, false);
  common->showGiftPackageWithTitle(reward.itemid(), "@NewYearPurchaseRewardTitle");
}

void NewYearPurchase::drawRow(host::PageContainer& cell, const pb::LimitShopItem& item) {
  using fl::pages::setLabel;
  std::string desc = item.desc();
  // Without the width setting the text stays as the server sent it.
  if (auto width = fl::pages::settingNumber(layer_, "NewYearPurchaseHelpLineCount")) desc = fl::pages::autoReturn(layer_, desc, *width);
  setLabel(layer_, cell, "mContentTitleTex", desc);
  setLabel(layer_, cell, "mMAPOPnum", fl::pages::str(layer_, "@OrigPrice") + std::to_string(item.fakecost()));
  setLabel(layer_, cell, "mMAPSPNum", fl::pages::str(layer_, "@SalePrice") + std::to_string(item.realcost()));
  setLabel(layer_, cell, "mPerCent", std::to_string(info_.totalChargeNum.value_or(0)) + "/" + std::to_string(item.chargenum()));
  setLabel(layer_, cell, "mBuyLimit",
           replaceAll(fl::pages::str(layer_, "@NewYearPurchaseVIPLevel"), "#v1#", std::to_string(item.viplevel())));
  // The same test that makes checkBuyCondition answer "ok", so the button is open just for rows
  // that onBuy would let through.
  fl::pages::setEnabled(layer_, cell, "mMAPButton", item.canget() == 1);
  host::ResManager& resources = layer_.host().resources();
  auto res = resources.getResInfoByTypeAndId(item.reward().itemtype(), item.reward().itemid(), item.reward().count());
  if (!res) {
    // A reused cell shows nothing of the row it drew before.
    layer_.log(std::string(kName) + ": no resource " + std::to_string(item.reward().itemtype()) + ":" +
               std::to_string(item.reward().itemid()));
    // Picture, frame and icon are the parts set further down; a part added there needs clearing
    // here too.
    fl::pages::setVisible(layer_, cell, "mYingZiPic", false);
    if (fl::Common* common = layer_.module<fl::Common>()) common->setFrameQuality(cell.getVarMenuItemImage("mMAPFace"), host::Value());
    fl::pages::setSprite(layer_, cell, "mMAPIcoPic", "");
    return;
  }
  const int mainType = resources.getResMainType(res->type());
  fl::pages::setVisible(layer_, cell, "mYingZiPic", mainType == 32);
  if (fl::Common* common = layer_.module<fl::Common>())
    common->setFrameQuality(cell.getVarMenuItemImage("mMAPFace"), host::Value(static_cast<double>(res->quality())));
  if (host::Sprite* icon = cell.getVarSprite("mMAPIcoPic")) {
    icon->setTexture(res->icon());
    // Main types 31 and 32 give 0.8. After that the item's own type is compared, not its main
    // type: 60 gives 0.38 and the rest 0.32.
    const double scale = (mainType == 31 || mainType == 32) ? 0.8 : res->type() == 60 ? 0.38 : 0.32;
    icon->setScale(static_cast<float>(scale));
  }
}

}  // namespace events

/*
 * Runs the pet shop page: its two tabs, its requests and what their answers change. The
 * constructor ties answers and presses to methods; onEnter sets the container and asks for the
 * goods list, and onExit clears the container. Answers are recorded in shopListRet and the token
 * stack whether or not the page is shown, and the drawing methods reached from them are skipped
 * while container_ is null. rebuild makes the goods rows anew, while drawState refreshes just the
 * tab look, the slots and the token count.
 */
#include "pets/growth/PetShopPage.h"

#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"
#include "pets/PetTitledPage.h"
#include "pets/growth/PetShopBuyPage.h"
#include "pets/growth/PetShopGoodsUtility.h"

namespace pets {

namespace fp = fl::pages;

namespace {
// Registered in onEnter and removed in onExit; both loop over this one list so that the two stay
// matched.
constexpr int kMessages[] = {host::MSG_SEVERINFO_UPDATE, host::MSG_TITLESTATUS_CHANGE};
}  // namespace

PetShopPage::PetShopPage(fl::FeatureLayer& layer) : layer_(layer) {
  // These modules are asked for up front, as the handlers below look them up by type when they
  // need them.
  for (const char* m : {PetShopGoodsUtility::kName, PetShopBuyPage::kName, fl::DecisionPage::kName,
                        PetShopDecompUtility::kName})
    layer_.require(m);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .message(titleBarMessages(layer_));
  // The goods list, the token stack and the rewards an answer brings are
  // the player's once, whichever visit asked; the page redraws when it
  // stands, and the decomposition's message is the asking visit's.
  page_->answers()
      .on<PetShop_pb::OPPetShopDecomposeRet>(
          OP_pb::OPCODE_PET_SHOP_DECOMPOSE_S_RET,
          [this](host::PageContainer& c, const PetShop_pb::OPPetShopDecomposeRet&,
                 const PetShop_pb::OPPetShopDecompose* asked) { onDecomposeRet(c, asked); })
      .records([this](const PetShop_pb::OPPetShopDecomposeRet& m, const PetShop_pb::OPPetShopDecompose* asked) {
        recordDecomposed(m, asked);
      })
      .on<PetShop_pb::OPPetShopListRet>(OP_pb::OPCODE_PET_SHOP_LIST_S_RET, [](const PetShop_pb::OPPetShopListRet&) {})
      .records([this](const PetShop_pb::OPPetShopListRet& m) { takeList(m); })
      .on<PetShop_pb::OPPetShopBuyRet>(OP_pb::OPCODE_PET_SHOP_BUY_S_RET, [](const PetShop_pb::OPPetShopBuyRet&) {})
      .records([this](const PetShop_pb::OPPetShopBuyRet& m) { onBought(m); })
      .on<PetShop_pb::OPPetShopRefreshRet>(OP_pb::OPCODE_PET_SHOP_REFRESH_S_RET,
                                           [](const PetShop_pb::OPPetShopRefreshRet&) {})
      .records([this](const PetShop_pb::OPPetShopRefreshRet& m) {
        layer_.log("on receive refresh ret");
        // A refresh answer wraps a complete goods list, so it takes the same path as the list
        // answer and restarts the countdown too.
        takeList(m.shoplist());
      })
      .on<UserRewards_pb::OPUserRewardRet>(OP_pb::OPCODE_GOT_REWARDS, [](const UserRewards_pb::OPUserRewardRet&) {})
      .records([this](const UserRewards_pb::OPUserRewardRet& m) { fl::Global_RefreshUserRewards(layer_, nullptr, m); });
  // onMidReward selects the exchange tab and onDisassemble the decomposition tab. The slot number
  // of an onIcoTab press is dropped, because the picker edits the whole selection.
  page_->presses()
      .on("onMidReward", [this] { onTab(true); })
      .on("onDisassemble", [this] { onTab(false); })
      .on("mFreeRefresh", [this] { onRefresh(); })
      .on("onPlayerInfo", [this] { fp::postPushPage(layer_, "PlayerInfPage"); })
      .on("onConfirm", [this] { onDecompose(); })
      .on("onQuickPet", [this] { onQuickPet(); })
      .on("onQuickSkill", [this] { onQuickSkill(); })
      .on("onDelete", [this] { onDelete(); })
      .numbered("onIcoTab", 1, 4, [this](int) { onSelectIcon(); });
}

void PetShopPage::onEnter(host::PageContainer& c) {
  // Set first, since rebuild returns at once without a container.
  container_ = &c;
  for (int m : kMessages) c.registerMessage(m);
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showTitle(c);
  selectBuyTab = false;
  // The row list and the picker's choice must both be in place before rebuild, which clears the
  // list and draws the slots. With the decomposition tab selected, no goods rows are made yet.
  list_.make(layer_, c, "mSV", 4, 4);
  takeDecomposeChoice();
  rebuild();
  PetShop_pb::OPPetShopList list;
  list.set_version(1);
  // The list is asked for on each entry, even when one is kept from an earlier visit; until the
  // answer comes, the exchange tab works from the kept one.
  fp::ask(layer_, page_->answers(), c, OP_pb::OPCODE_PET_SHOP_LIST_S_RET, OP_pb::OPCODE_PET_SHOP_LIST_C, list, true);
  // Quick fill and stillChoosable leave out pets on trial, so the trial information is asked for
  // again on entry. The answer is not waited for.
  if (auto* general = layer_.module<fl::GeneralPacketHandler>()) general->petTrial().sendGetTrialInfoPacket();
}

void PetShopPage::onExit(host::PageContainer& c) {
  for (int m : kMessages) c.removeMessage(m);
  list_.destroy();
  // From here on an answer updates the stored data without touching a container that is no longer
  // shown.
  container_ = nullptr;
}

// The countdown label belongs to the exchange tab, so it is left alone while the other tab is
// selected. It reads the timer that takeList starts under the same key.
void PetShopPage::onExecute(host::PageContainer& c) {
  if (!selectBuyTab) return;
  if (fl::Common* common = layer_.module<fl::Common>())
    common->updateTimeWithKeyAndFormatFunc(&c, kRefreshTimer, "mRefreshTime",
                                           [](double s) { return fl::Common::secondsToHHMMSS(s); });
}

void PetShopPage::drawTabLook(host::PageContainer& c) {
  fp::setSelected(layer_, c, "mTab1", selectBuyTab);
  fp::setSelected(layer_, c, "mTab2", !selectBuyTab);
  fp::setVisible(layer_, c, "mExchangeNode", selectBuyTab);
  fp::setVisible(layer_, c, "mDisassembleNode", !selectBuyTab);
  fp::setLabel(layer_, c, "mTalkText", fp::str(layer_, selectBuyTab ? "@PetShopNotice2" : "@PetShopNotice1"));
}

// The slots are drawn only on their own tab; rebuild runs on a tab change, so they are brought up
// to date when the player returns to it.
void PetShopPage::drawState(host::PageContainer& c) {
  drawTabLook(c);
  if (!selectBuyTab) drawSlots(c);
  fl::Common* common = layer_.module<fl::Common>();
  fp::setLabel(layer_, c, "mBannerText", std::to_string(common ? common->getToolsCount(kTokenItem) : 0));
}

void PetShopPage::onTab(bool buyTab) {
  if (!container_) return;
  // A press on the selected tab must leave it looking selected.
  drawTabLook(*container_);
  if (buyTab == selectBuyTab) return;
  selectBuyTab = buyTab;
  rebuild();
}

// The old rows are cleared on either tab, so switching to decomposition leaves none behind. Goods
// rows follow only if the exchange tab is selected and a list has arrived; otherwise takeList
// calls this again when one does.
void PetShopPage::rebuild() {
  if (!container_) return;
  list_.clear();
  drawState(*container_);
  if (!selectBuyTab || !shopListRet) return;
  auto* goods = layer_.module<PetShopGoodsUtility>();
  host::CCReViScrollViewFacade* facade = list_.facade();
  if (!goods || !facade) return;
  // The goods are copied out of shopListRet, so the row module holds its own list and onBought has
  // to update both.
  goods->initParameters({shopListRet->item().begin(), shopListRet->item().end()},
                        guard_.wrap([this](std::size_t position) { onBuy(position); }));
  goods->buildItem(*facade);
  fp::setLabel(layer_, *container_, "mNum",
               std::to_string(shopListRet->has_refreshtools() ? shopListRet->refreshtools().count() : 0));
}

// The position comes from the pressed row and is looked up in the goods now kept; one without
// goods is ignored.
void PetShopPage::onBuy(std::size_t position) {
  auto* goods = layer_.module<PetShopGoodsUtility>();
  const PetShopGoodsUtility::ShopItem* item = goods ? goods->goodsAt(position) : nullptr;
  if (!item) return;
  auto res = layer_.host().resources().getResInfoByTypeAndId(item->goods().itemtype(), item->goods().itemid(),
                                                            item->goods().count());
  // Copied because the item pointer leads into goodsItems, which an answer may replace while the
  // buying page is open. The callback captures the copy and so buys the goods the player pressed,
  // not whatever has since moved to that position.
  const PetShop_pb::OPPetShopListRet::ShopItem chosen = *item;
  fp::open<PetShopBuyPage>(
      layer_, {.minNum = host::Value(1.0),
               .maxNum = host::Value(static_cast<double>(chosen.goods().count())),
               .step = host::Value(10.0),
               .name = res ? res->name() : "",
               .price = static_cast<double>(chosen.cost().count()),
               .callback = guard_.wrap([this, chosen](double count) {
                 // The buying page reports a double; a value that does not convert to a 32-bit
                 // integer sends nothing.
                 auto n = fl::toInteger<std::int32_t>(count);
                 if (!n) return;
                 fp::ask<PetShop_pb::OPPetShopBuy>(layer_, page_->answers(), OP_pb::OPCODE_PET_SHOP_BUY_S_RET,
                                                   OP_pb::OPCODE_PET_SHOP_BUY_C, true,
                                                   [&](PetShop_pb::OPPetShopBuy& m) {
                                                     m.mutable_goods()->set_itemid(chosen.goods().itemid());
                                                     m.mutable_goods()->set_itemtype(chosen.goods().itemtype());
                                                     // The count sent is the amount chosen, while the
                                                     // item and goods ids come from the copied entry,
                                                     // whose own count is the upper bound of the choice.
                                                     m.mutable_goods()->set_count(*n);
                                                     m.set_goodsid(chosen.id());
                                                   });
               })});
}

void PetShopPage::onRefresh() {
  // Before any list there is neither a refresh tool count nor a price to show.
  if (!shopListRet) {
    layer_.log("PetShopPage: no goods list yet; refresh ignored");
    return;
  }
  // Refresh tools are used without a question: with 2 held the request goes out at once, with 0
  // the player sees the cost and must agree first. A list without the field counts as 0.
  const int tools = shopListRet->has_refreshtools() ? shopListRet->refreshtools().count() : 0;
  if (tools > 0) return sendRefresh();
  auto* decision = layer_.module<fl::DecisionPage>();
  if (!decision) return;
  decision->show(fp::langString(layer_, "@PetShopRefreshConsume",
                                {host::Value(static_cast<double>(shopListRet->refreshcost()))}),
                 guard_.wrap([this](bool yes) {
                   if (yes) sendRefresh();
                 }));
}

void PetShopPage::sendRefresh() {
  fp::ask<PetShop_pb::OPPetShopRefresh>(layer_, page_->answers(), OP_pb::OPCODE_PET_SHOP_REFRESH_S_RET,
                                        OP_pb::OPCODE_PET_SHOP_REFRESH_C, true,
                                        [](PetShop_pb::OPPetShopRefresh& m) { m.set_version(1); });
}

// The list is stored before rebuild, which reads it from shopListRet. The countdown starts even if
// the page has been left, so it is already running when the player comes back.
void PetShopPage::takeList(const PetShop_pb::OPPetShopListRet& list) {
  shopListRet = list;
  rebuild();
  layer_.host().timers().createTimeCalcultor(kRefreshTimer, list.refreshcountdown());
}

void PetShopPage::onBought(const PetShop_pb::OPPetShopBuyRet& m) {
  auto* goods = layer_.module<PetShopGoodsUtility>();
  // The lengths are compared before the new list overwrites the old one. A change from 8 goods to
  // 8 allows redrawing in place, while 8 to 7 forces a rebuild; with no earlier list the result is
  // false and the rows are built.
  const bool sameLength = shopListRet && shopListRet->item_size() == m.shoplist().item_size();
  shopListRet = m.shoplist();
  if (!container_) return;
  // Rows keep their positions; a list of another length has rows
  // for goods that are gone or none for new ones, so it is built anew.
  if (!sameLength || !goods || !selectBuyTab) return rebuild();
  // redrawRows reads goodsItems, so the new goods go in first. The rows keep the order they were
  // built in, and drawState then updates the token count. The refresh countdown is left as it was.
  goods->goodsItems.assign(shopListRet->item().begin(), shopListRet->item().end());
  goods->redrawRows();
  drawState(*container_);
}

}  // namespace pets

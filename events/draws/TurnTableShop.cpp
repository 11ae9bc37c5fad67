/*
 * Lists items priced in points and sends exchange requests for them. The items and points come in
 * through onOpen or set, while a refresh push replaces the items alone. Rows are drawn by rebuild,
 * and each row callback turns its cell back into a place counted from 1 with rowOf before it
 * touches the list. A press runs onExchange, which opens the count popup; confirming there sends
 * the request, through the opener's answer table when one was given. The scroll offset saved at
 * the press is put back by later rebuilds until the page exits.
 */
#include "events/draws/TurnTableShop.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "events/ChargeEvent.h"
#include "events/ScoreShop.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/AddCountPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"
#include "host/GameMessage.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = TurnPlate_pb;
constexpr const char* kList = "mSlotsScrollView";
}  // namespace

TurnTableShop::TurnTableShop(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onRecieve",
           [this](host::PageContainer& cell) {
             if (const std::optional<int> row = rowOf(cell)) onExchange(*row);
           })
      .row(kList, "onFrame", [this](host::PageContainer& cell) {
        const std::optional<int> row = rowOf(cell);
        fl::Common* common = layer_.module<fl::Common>();
        if (!row || !common) return;
        const auto& contents = ShopItems_[static_cast<std::size_t>(*row - 1)].shopitem();
        common->showResInfo(contents.itemtype(), contents.itemid());
      });
  // The hook's name comes out as "OnCreat_TurnTableShop"; spelling it "OnCreate" would define a
  // different hook.
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
  // The push's points are not the shop's to take.
  answers_
      .on<pb::OPPointShopInfoRet>(OP_pb::OPCODE_TURN_PLATE_SHOP_REFRESH_S,
                                  [this](host::PageContainer& c, const pb::OPPointShopInfoRet&) { rebuild(c); })
      .records([this](const pb::OPPointShopInfoRet& m) { ShopItems_.assign(m.item().begin(), m.item().end()); });
}

// Replaces the whole list, but keeps the earlier points when none are given. Nothing is redrawn
// here, so a caller with a page on screen has to rebuild it, as onOpen does.
void TurnTableShop::set(std::vector<pb::ShopItem> shopItems, std::optional<int> point) {
  ShopItems_ = std::move(shopItems);
  if (point) point_ = *point;
}

void TurnTableShop::onOpen(const Opening& o, host::PageContainer* shown) {
  set(o.shopItems, o.point);
  adventureId_ = o.adventureId;
  exchangeOpcode_ = o.exchangeOpcode;
  // Held as a bare pointer and not owned: the table has to live for as long as an exchange can
  // still be confirmed.
  exchangeAnswers_ = o.answers;
  exchangeAnswer_ = o.answerOpcode;
  // Comes last, so that the rows are drawn from the new content. With no page shown yet, the enter
  // step draws them.
  if (shown) rebuild(*shown);
}

// With 250 points and a price of 100 the result is 2; a left count of 1 lowers it to 1. Negative
// points count as 0, and a price of 0 or less gives 0 before the division.
std::int64_t TurnTableShop::exchangeLimit(const pb::ShopItem& item, std::int64_t points) {
  if (item.needpoint() <= 0) return 0;
  std::int64_t most = std::max<std::int64_t>(points, 0) / item.needpoint();
  // An unset count sets no cap, while a count sent as 0 brings the limit down to 0.
  if (item.has_leftcount()) most = std::min<std::int64_t>(most, item.leftcount());
  if (item.has_personallimitcount()) most = std::min<std::int64_t>(most, item.personallimitcount());
  return most;
}

fl::LifeCycle TurnTableShop::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("SlotsShop.ccbi"); })
      .enter([this](host::PageContainer& c) {
        // Kept for onExchange, which is given only a row and needs the page to read the list's
        // offset.
        page_ = &c;
        if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
        rebuild(c);
        c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
      })
      .exit([this](host::PageContainer& c) {
        if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
        c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
        offset_.reset();
        // Cleared only if it is the page that leaves, so an exit that comes after another
        // container's enter does not drop the newer page.
        if (page_ == &c) page_ = nullptr;
      })
      .message([this](host::PageContainer& c) {
        if (fl::pages::poppedPage(c) == "GoodsShowListPage") rebuild(c);
      });
}

void TurnTableShop::rebuild(host::PageContainer& c) {
  if (!rebuildSlotsShop(layer_, c, point_, static_cast<int>(ShopItems_.size()),
                        guard_.wrap(presses_.rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                          onCell(event, cell);
                        }))))
    return;
  // The offset can only be put back once the rows are there, so a failed rebuild returns before
  // this.
  if (offset_) setListOffset(c, *offset_);
}

std::optional<int> TurnTableShop::rowOf(const host::PageContainer& cell) const {
  return fl::pages::shownRow(cell, static_cast<int>(ShopItems_.size()));
}

void TurnTableShop::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const std::optional<int> row = rowOf(cell);
  if (!row) return;
  const pb::ShopItem* item = &ShopItems_[static_cast<std::size_t>(*row - 1)];
  fl::Common* common = layer_.module<fl::Common>();
  const auto& contents = item->shopitem();
  host::ResManager& res = layer_.host().resources();
  auto r = res.getResInfoByTypeAndId(contents.itemtype(), contents.itemid(), contents.count());
  if (host::Sprite* head = cell.getVarSprite("mHeadPic")) {
    // When the resource is not found the row is still drawn, with an empty picture and name and
    // frame quality 4.
    head->setTexture(r ? r->icon() : std::string());
    const int main = res.getResMainType(contents.itemtype());
    head->setScale(main == 31 || main == 32 ? 1.0f : 0.32f);
  }
  if (common) common->setFrameQuality(cell.getVarMenuItemImage("mFrame"), host::Value(r ? r->quality() : 4));
  fl::pages::setEnabled(layer_, cell, "mRecieve", item->canget() == 1);
  fl::pages::setVisible(layer_, cell, "mCorner", item->isdefinitive() == 1);
  fl::pages::setLabel(layer_, cell, "mRewardName", r ? r->name() : std::string());
  fl::pages::setLabel(layer_, cell, "mScoreNeed", std::to_string(item->needpoint()));
  fl::pages::setLabel(layer_, cell, "mNumber", std::to_string(contents.count()));
  // An unset count leaves the label blank; a count of 0 that was sent is still written out. The
  // personal limit below follows the same rule.
  fl::pages::setLabel(layer_, cell, "mRewardDes",
                      item->has_leftcount() ? fl::pages::langString(layer_, "@ServerRemainCount", {host::Value(item->leftcount())})
                                            : std::string());
  fl::pages::setLabel(layer_, cell, "mSlotsItemNum1",
                      item->has_personallimitcount()
                          ? fl::pages::langString(layer_, "@PersonalLimitCount", {host::Value(item->personallimitcount())})
                          : std::string());
}

// The third item gives 3, not its index 2. If an id occurs twice, the first place wins.
std::optional<int> TurnTableShop::placeOf(int id) const {
  const auto it = std::find_if(ShopItems_.begin(), ShopItems_.end(), [id](const pb::ShopItem& s) { return s.id() == id; });
  if (it == ShopItems_.end()) return std::nullopt;
  return static_cast<int>(it - ShopItems_.begin()) + 1;
}

// The row must lie between 1 and the list's size, as it is used as an index unchecked; the press
// handler gets it from rowOf.
void TurnTableShop::onExchange(int row) {
  if (page_) offset_ = listOffset(*page_);
  const pb::ShopItem& item = ShopItems_[static_cast<std::size_t>(row - 1)];
  if (item.needpoint() <= 0) return;
  fl::AddCountPage* count = fl::pages::need<fl::AddCountPage>(layer_, kName);
  if (!count) return;
  const std::int64_t most = exchangeLimit(item, point_);
  // The request names a place in the list, and a refresh push may reorder
  // the list under the count popup: the place is looked up again by the
  // item's id when the player confirms.
  const int chosenId = item.id();
  // Copied at the press, so the request keeps the activity and opcode the popup was opened for
  // even if onOpen changes the members meanwhile.
  const int adventureId = adventureId_;
  const int opcode = exchangeOpcode_;
  count->popup(
      host::Value(static_cast<double>(most)), guard_.wrap([this, chosenId, adventureId, opcode](double chosen) {
        // The popup hands back a double; a value that does not convert to an int, or one below 1,
        // sends nothing.
        const auto units = fl::toInteger<int>(chosen);
        if (!units || *units < 1) return;
        const std::optional<int> place = placeOf(chosenId);
        if (!place) return layer_.log("TurnTableShop: item " + std::to_string(chosenId) + " is no longer in the shop; nothing exchanged");
        pb::OPGetShopItem m;
        m.set_adventureid(adventureId);
        m.set_id(*place);
        m.set_count(*units);
        // The request is keyed by the item's id, not its place, so the key stays with the item
        // when the list is reordered.
        if (exchangeAnswers_)
          fl::pages::askFor(layer_, *exchangeAnswers_, fl::pages::rowKey(chosenId), exchangeAnswer_, opcode, m, true);
        else
          fl::pages::send(layer_, opcode, m, true);
      }),
      fl::pages::str(layer_, "@PointExchangeTitle"), fl::pages::str(layer_, "@PointExchangeNotice"));
}

}  // namespace events

/*
 * Lists the items that merit can be exchanged for and carries out the exchanges. onEnter copies
 * the items from the manager's basic info into items_ and draw builds a cell for each; every drawn
 * cell stores its item's id, by which a later tap finds the item again. An exchange opens the
 * count picker, whose callback sends the request, and the answer goes to the manager. The server
 * info update for it then makes onReceiveMessage copy the items anew and redraw. Merit is read
 * from the manager at each use.
 */
#include "modes/raids/NewSnatchShopPage.h"

#include <algorithm>
#include <cmath>

#include "UserRewards_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/AddCountPage.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/SnatchPageKit.h"

namespace modes {

namespace {

// Cell field with the id of the item last drawn there. Taps go by this id and not by the row
// number, so a change of items_ cannot make them hit a different item.
constexpr const char* kDrawnId = "NewSnatchShopPage.drawnId";

std::string num(double n) { return fl::numberToText(n); }

// Crew members, souls and pet items are drawn at their own size.
bool fullSizeIcon(int mainType) {
  for (int t : {31, 32, 62, 63, 64, 65})
    if (mainType == t) return true;
  return false;
}

}  // namespace

NewSnatchShopPage::NewSnatchShopPage(fl::FeatureLayer& layer)
    : layer_(layer), manager_(layer.required<NewSnatchDataManager>()) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle().load([this](host::PageContainer& c) { onLoad(c); });
  kit::routePopup(layer_, *page_, kName,
                  {[this](host::PageContainer& c) { onEnter(c); }, [this](host::PageContainer& c) { onExit(c); },
                   [this](host::PageContainer& c) { onReceiveMessage(c); }});
  page_->presses()
      .row(kList, "onRecieve", [this](host::PageContainer& cell) { exchange(cell); })
      .row(kList, "onFrame", [this](host::PageContainer& cell) { preview(cell); });
  declareAnswers();
}

// The largest count the picker may offer: what the merit pays for, cut to the personal limit and
// to kMostPerExchange. Merit 250 at a price of 60 pays for 4; a personal limit of 3 makes it 3,
// unless kMostPerExchange is lower still.
int NewSnatchShopPage::exchangeMaximum(const NewSnatchWar_pb::SnatchShopItem& item, double merit) {
  // A price of zero or less offers nothing, which also keeps the division below from a zero
  // divisor.
  if (item.needpoint() <= 0) return 0;
  double most = std::floor(merit / item.needpoint());
  // A missing limit and a limit of -1 both set no bound here.
  if (item.has_personallimitnum() && item.personallimitnum() != -1)
    most = std::min(most, static_cast<double>(item.personallimitnum()));
  // The bound is applied while the value is still a double, so a very large quotient is cut down
  // before it becomes an int.
  most = std::min(most, static_cast<double>(kMostPerExchange));
  // Merit below the price, or a limit used up, leaves nothing to pick.
  return most > 0 ? static_cast<int>(most) : 0;
}

// --- life cycle

void NewSnatchShopPage::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  if (auto* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6);
  fl::pages::setLabel(layer_, c, "mSSTex1", fl::pages::str(layer_, "@BattlePeakShopScore"));
}

void NewSnatchShopPage::onEnter(host::PageContainer& c) {
  auto* common = layer_.module<fl::Common>();
  // The first visit finds the list made by onLoad. onExit deletes it, so a return to the page may
  // need a new one.
  if (common && !c.getFacadeField("m_pScrollViewFacade")) common->initScrollView(&c, kList, 6);
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  c.registerMessage(host::MSG_SEVERINFO_UPDATE);
  const auto& shop = manager_.getBasicInfo().shopitems();
  items_.assign(shop.begin(), shop.end());
  // Kept for exchange, which is handed just the tapped cell but needs the page's scroll view.
  shown_ = &c;
  draw(c);
}

void NewSnatchShopPage::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  c.removeMessage(host::MSG_SEVERINFO_UPDATE);
  if (auto* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
  // Cleared only for the container that is leaving, so a late exit of an old one does not drop a
  // container that has entered since.
  if (shown_ == &c) shown_ = nullptr;
}

void NewSnatchShopPage::draw(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mScore", num(manager_.getBasicInfo().fightpoint()));
  auto* common = layer_.module<fl::Common>();
  if (!common) return;
  common->clearScrollView(&c);
  common->buildItems(&c, static_cast<int>(items_.size()), kCellLayout,
                     guard_.wrap(page_->presses().rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                       if (event == "luaRefreshItemView") drawCell(cell);
                     })));
  // Restores the scroll position after the rebuild; set before it, the position would apply to a
  // list that is about to be replaced. offset_ is filled by an exchange of an unlimited item.
  if (offset_)
    if (host::ScrollView* view = c.getVarScrollView(kList)) view->setContentOffset(*offset_);
}

// --- cells

const NewSnatchWar_pb::SnatchShopItem* NewSnatchShopPage::drawnItem(host::PageContainer& cell) const {
  // Returns a pointer into items_, valid until the items are assigned again by onEnter or
  // onReceiveMessage. It is null for a cell with no stored id or with an id that is no longer
  // listed.
  const host::Value drawn = cell.getField(kDrawnId);
  if (!drawn.isNumber()) return nullptr;
  for (const auto& item : items_)
    if (item.id() == drawn.asNumber()) return &item;
  return nullptr;
}

void NewSnatchShopPage::drawCell(host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  // The old id goes before the row is checked, so a cell that cannot be drawn has no item and taps
  // on it do nothing.
  cell.setField(kDrawnId, {});
  if (!row || row->mID < 1 || row->mID > static_cast<int>(items_.size())) {
    layer_.log("NewSnatchShopPage: no item for row " + std::to_string(row ? row->mID : 0));
    return;
  }
  const auto& item = items_[static_cast<std::size_t>(row->mID - 1)];
  cell.setField(kDrawnId, host::Value(item.id()));
  auto* common = layer_.module<fl::Common>();
  const auto& reward = item.shoprewards();
  host::ResManager& res = layer_.host().resources();
  const auto info = res.getResInfoByTypeAndId(reward.itemtype(), reward.itemid(), reward.count());
  // Without a record for the reward the text is the bare count, and the icon and frame below are
  // left as they are.
  const std::string countName = num(static_cast<double>(reward.count())) + (info ? info->name() : "");
  if (host::Sprite* head = cell.getVarSprite("mHeadPic")) {
    if (info) head->setTexture(info->icon());
    head->setScale(fullSizeIcon(res.getResMainType(reward.itemtype())) ? 1.0f : 0.32f);
  }
  if (common && info) common->setFrameQuality(cell.getVarMenuItemImage("mFrame"), host::Value(info->quality()));
  // The exchange button works for status 1 alone.
  fl::pages::setEnabled(layer_, cell, "mRecieve", item.status() == 1);
  fl::pages::setLabel(layer_, cell, "mRewardName", countName);
  fl::pages::setLabel(layer_, cell, "mScoreNeed", num(item.needpoint()));
  fl::pages::setLabel(layer_, cell, "mSSCTex1", fl::pages::str(layer_, "@BattlePeakExchangeNeedScore"));

  std::string describe = fl::pages::langString(layer_, "@NewSnatchShopDesc", {num(item.needpoint()), countName});
  // The rank condition is added to the description only if the item carries one: -1 says that no
  // rank is needed, 1 has a wording of its own, and any other rank is put into the general text.
  if (item.has_needmaxrank()) {
    const int rank = item.needmaxrank();
    describe += ", " + (rank == -1  ? fl::pages::str(layer_, "@NewSnatchShopNoRankNeed")
                        : rank == 1 ? fl::pages::langString(layer_, "@NewSnatchShopRankNeed1", {num(rank)})
                                    : fl::pages::langString(layer_, "@NewSnatchShopRankNeed2", {num(rank)}));
  }
  fl::pages::setLabel(layer_, cell, "mRewardDes", fl::pages::wrapWhole(layer_, describe, "ScoreShopLineDescCount"));

  for (const char* hidden : {"mCorner", "mNumber", "mNumberBG"}) fl::Common::setNodeVisible(cell.getVarNode(hidden), false);
  // Only an explicit -1 hides the label below; an item without the limit field shows it.
  const bool unlimited = item.has_personallimitnum() && item.personallimitnum() == -1;
  host::Label* once = cell.getVarLabelBMFont("mSlotsItemNum1");
  fl::Common::setNodeVisible(once, !unlimited);
  if (!unlimited && once) fl::pages::setLabel(layer_, cell, "mSlotsItemNum1", fl::pages::str(layer_, "@NewSnatchBuyOnce"));
}

void NewSnatchShopPage::exchange(host::PageContainer& cell) {
  const auto* item = drawnItem(cell);
  // An item without a positive price is refused before the picker opens, in line with
  // exchangeMaximum, which would give 0 for it.
  if (!item || item->needpoint() <= 0) return;
  const int most = exchangeMaximum(*item, manager_.getBasicInfo().fightpoint());
  // An unlimited item stays where it is after an exchange: keep the offset.
  host::ScrollView* view = shown_ ? shown_->getVarScrollView(kList) : nullptr;
  if (item->has_personallimitnum() && item->personallimitnum() == -1) {
    if (view) offset_ = view->getContentOffset();
  } else {
    // For all other items the kept position is dropped, so the redraw after the exchange does not
    // scroll to an old offset.
    offset_.reset();
  }
  auto* picker = layer_.module<fl::AddCountPage>();
  if (!picker) return;
  // The id is copied for the callback because item points into items_, which may be assigned again
  // while the picker is open.
  const int id = item->id();
  picker->popup(
      host::Value(most),
      guard_.wrap([this, id](double count) {
        // The picker hands back a double. A count that does not convert becomes 0, and anything
        // below 1 ends here with nothing marked or sent.
        const int n = fl::toInteger<int>(count).value_or(0);
        if (n < 1) return;
        // Marks that a purchase was made; onReceiveMessage looks for this when the reward list
        // closes.
        if (auto* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(kBuyKey, "1");
        // Asked, so that its answer is owed: an exchange answered after the
        // shop was left still reaches the war's state.
        NewSnatchWar_pb::OPExchange m;
        m.set_id(id);
        m.set_count(n);
        fl::pages::ask(layer_, page_->answers(), NewSnatchDataManager::OPCODE_NEW_SNATCH_EXCHANGE_S,
                       NewSnatchDataManager::OPCODE_NEW_SNATCH_EXCHANGE_C, m, true);
      }),
      fl::pages::str(layer_, "@NewSnatchExchangeTittle"), fl::pages::str(layer_, "@PointExchangeNotice"));
}

void NewSnatchShopPage::preview(host::PageContainer& cell) {
  const auto* item = drawnItem(cell);
  auto* common = layer_.module<fl::Common>();
  if (!item || !common) return;
  // The list page takes its content from what is prepared here, so this comes before it is opened.
  // The single reward is wrapped in a vector to fit rewardItems.
  common->prepareRewardPage2(fl::Common::rewardItems(std::vector{item->shoprewards()}), "@RewardTitle",
                             "@GiftPackPreviewText");
  fl::pages::openRewardList(layer_);
}

// --- answers and messages

void NewSnatchShopPage::declareAnswers() {
  page_->answers()
      .on<UserRewards_pb::OPUserRewardRet>(
          NewSnatchDataManager::OPCODE_GOT_REWARDS,
          [this](const UserRewards_pb::OPUserRewardRet& m) { kit::listRewardPush(layer_, m); })
      // The war's state keeper takes the exchange's answer, once, even when
      // the shop has gone before it.
      .on<NewSnatchWar_pb::OPSnatchBasicInfoRet>(NewSnatchDataManager::OPCODE_NEW_SNATCH_EXCHANGE_S,
                                                 [](const NewSnatchWar_pb::OPSnatchBasicInfoRet&) {})
      .records([this](const NewSnatchWar_pb::OPSnatchBasicInfoRet& m, const NewSnatchWar_pb::OPExchange*) {
        manager_.takeBasicInfoAnswer(NewSnatchDataManager::OPCODE_NEW_SNATCH_EXCHANGE_S, m);
      });
}

// Handles two kinds of message: the update after an exchange, which brings new items, and the
// closing of another page, which at most redraws the ones already held.
void NewSnatchShopPage::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m) return;
  if (const auto* update = m->getTrueType<host::MsgSeverInfoUpdate>()) {
    if (update->opcode() != NewSnatchDataManager::OPCODE_NEW_SNATCH_EXCHANGE_S) return;
    const auto& shop = manager_.getBasicInfo().shopitems();
    // The items are replaced before the redraw, so the new cells store ids that drawnItem can
    // find.
    items_.assign(shop.begin(), shop.end());
    draw(c);
    return;
  }
  if (fl::pages::poppedPage(c) != "GoodsShowListPage") return;
  auto* common = layer_.module<fl::Common>();
  // Redraws only if an exchange left its mark on the board. A reward list closed after a mere
  // preview, with no such mark, leaves the shop as it is.
  if (common && common->getBlackBoardVariable(kBuyKey, true) == "1") draw(c);
}

}  // namespace modes

/*
 * Draws the event's score shop and a preview of one reward pool, both reading the score, rows and
 * pools held by DeepMerePage instead of keeping copies. A press on a shop row finds its item by
 * the id stored on the cell, opens a count picker and sends the exchange. A successful answer
 * replaces the shared score and rows, and the shop is redrawn when the reward list page closes.
 * The room needs the shared rows to be there on entry; without them it shows an error and leaves.
 * The preview takes its pool position from the blackboard each time it is entered.
 */
#include "events/voyage/DeepMereTreasureRoom.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "events/ActivityPage.h"
#include "events/ScoreShop.h"
#include "events/voyage/DeepMerePage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/AddCountPage.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/GameMessage.h"
#include "host/Host.h"
#include "host/ResourceSummaries.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = DeepMere_pb;
constexpr const char* kList = "mSlotsScrollView";
// Cell field holding the id of the item drawn there. Presses look the item up by this id and not
// by row number, which could name another item once an answer has replaced the rows.
constexpr const char* kDrawnId = "drawnId";
}  // namespace

// --- the treasure room

DeepMereTreasureRoom::DeepMereTreasureRoom(fl::FeatureLayer& layer) : layer_(layer) {
  page_ = createSlotsShopPage(layer_, kName,
                              {[this](host::PageContainer& c) { onEnter(c); }, [this](host::PageContainer& c) { onExit(c); }});
  // Heard only once the room has its rows (asked at entry).
  page_->answers()
      .onceAsked<pb::OPDeepMereChangeRet>(OP_pb::OPCODE_DEEP_MERE_EXCHANGE_S,
                                          [this](const pb::OPDeepMereChangeRet& m) {
                                            // A refused exchange only shows its error text;
                                            // takeExchange ignores it as well, so the held score
                                            // and rows stay.
                                            if (m.status() != 0)
                                              layer_.host().messageBox().Msg_Box_Lan(DeepMerePage::errorKey(m.status()));
                                          })
      // The score and rows are the event's, for every page that reads them.
      .records([this](const pb::OPDeepMereChangeRet& m) { takeExchange(m); })
      .onReceiver<UserRewards_pb::OPUserRewardRet>(
          OP_pb::OPCODE_GOT_REWARDS, [this](host::PageContainer& c) { listRewardPush(layer_, c); }, true);
  // The exchange handler above redraws nothing itself, so this is where the new score and rows
  // come into view.
  page_->lifeCycle().message([this](host::PageContainer& c) {
    if (fl::pages::poppedPage(c) == "GoodsShowListPage") refreshPage(c);
  });
  page_->presses()
      .row(kList, "onRecieve", [this](host::PageContainer& cell) { onRecieve(cell); })
      .row(kList, "onFrame", [this](host::PageContainer& cell) {
        const pb::ShopItem* item = drawnItem(cell);
        if (!item) return;
        if (fl::Common* common = layer_.module<fl::Common>())
          common->showResInfo(item->rewarditem().itemtype(), item->rewarditem().itemid());
      });
}

// Looked up afresh on each call and null when the DeepMerePage module is not found, so callers
// check it before use.
DeepMereShared* DeepMereTreasureRoom::shared() const {
  auto* lottery = layer_.module<DeepMerePage>();
  return lottery ? &lottery->shared() : nullptr;
}

void DeepMereTreasureRoom::onEnter(host::PageContainer& c) {
  // Row presses receive only their cell; this pointer lets onRecieve reach the page's scroll view.
  shown_ = &c;
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
  DeepMereShared* s = shared();
  // Unset items mean no shop record has been taken yet. An empty list is different: it passes, and
  // the shop opens with no rows.
  if (!s || !s->items) {
    layer_.host().messageBox().Msg_Box_Lan("@AdventureDataError");
    fl::pages::postPopPage(layer_, kName);
    // Leaving before registerMessage keeps registered_ false, so onExit does not remove a message
    // that was not registered.
    return;
  }
  page_->answers().asked(c, OP_pb::OPCODE_DEEP_MERE_EXCHANGE_S);
  page_->answers().asked(c, OP_pb::OPCODE_GOT_REWARDS);
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  registered_ = true;
  refreshPage(c);
}

void DeepMereTreasureRoom::onExit(host::PageContainer& c) {
  if (registered_) {
    c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
    registered_ = false;
  }
  // The scroll view is set up before the check for rows, so it is taken down even when entry ended
  // early.
  if (fl::Common* common = layer_.module<fl::Common>()) {
    common->clearScrollView(&c);
    common->deleteScrollView(&c);
  }
  // Cleared only for the container being left; if another has entered meanwhile, its pointer is
  // kept.
  if (shown_ == &c) shown_ = nullptr;
}

void DeepMereTreasureRoom::refreshPage(host::PageContainer& c) {
  DeepMereShared* s = shared();
  if (!s) return;
  const int rows = s->items ? static_cast<int>(s->items->size()) : 0;
  auto rowHandler = guard_.wrap(page_->presses().rows(kList, [this](const std::string& event, host::PageContainer& cell) {
    if (event == "luaRefreshItemView") drawRow(cell);
  }));
  const bool drawn = rebuildSlotsShop(layer_, c, s->score, rows, std::move(rowHandler));
  if (!drawn || rows == 0) return;
  host::ScrollView* sv = c.getVarScrollView(kList);
  if (!sv) return;
  // The first refresh with rows records the offset of the new view. Later ones put back the saved
  // offset, which onRecieve updates at each press, so a rebuild does not lose the player's place
  // in the list.
  if (savedOffset_)
    sv->setContentOffset(*savedOffset_);
  else
    savedOffset_ = sv->getContentOffset();
}

void DeepMereTreasureRoom::onRecieve(host::PageContainer& cell) {
  const pb::ShopItem* item = drawnItem(cell);
  if (shown_)
    if (host::ScrollView* sv = shown_->getVarScrollView(kList)) savedOffset_ = sv->getContentOffset();
  if (item) onExchange(*item);
}

// The pointer returned leads into the shared rows and is good only until takeShop replaces them,
// so it must not be kept across an answer.
const pb::ShopItem* DeepMereTreasureRoom::drawnItem(const host::PageContainer& cell) const {
  DeepMereShared* s = shared();
  const host::Value id = cell.getField(kDrawnId);
  if (!s || !s->items || !id.isNumber()) return nullptr;
  for (const auto& item : *s->items)
    if (item.id() == id.asNumber()) return &item;
  return nullptr;
}

void DeepMereTreasureRoom::drawRow(host::PageContainer& cell) {
  DeepMereShared* s = shared();
  auto row = cellRow(cell);
  // The id is cleared before the range check, so a reused cell that ends up with no row cannot
  // exchange the item it showed earlier.
  cell.setField(kDrawnId, host::Value());
  if (!s || !s->items || !row || *row < 1 || *row > static_cast<int>(s->items->size())) return;
  // Rows count from 1 and the vector from 0: row 3 reads element 2.
  const pb::ShopItem& item = (*s->items)[static_cast<std::size_t>(*row - 1)];
  cell.setField(kDrawnId, host::Value(item.id()));
  const auto& r = item.rewarditem();
  host::ResManager& res = layer_.host().resources();
  fl::Common* common = layer_.module<fl::Common>();
  if (auto d = res.getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count())) {
    const int main = res.getResMainType(r.itemtype());
    if (host::Sprite* icon = cell.getVarSprite("mHeadPic")) {
      icon->setTexture(d->icon());
      icon->setScale(main == 31 || main == 32 ? 1.0f : 0.32f);
    }
    if (common) common->setFrameQuality(cell.getVarMenuItemImage("mFrame"), host::Value(d->quality()));
    fl::pages::setLabel(layer_, cell, "mRewardName", d->name());
  } else {
    // A reused cell shows nothing of the row it drew before.
    fl::pages::setSprite(layer_, cell, "mHeadPic", "");
    if (common) common->setFrameQuality(cell.getVarMenuItemImage("mFrame"), host::Value());
    fl::pages::setLabel(layer_, cell, "mRewardName", "");
  }
  fl::pages::setEnabled(layer_, cell, "mRecieve", item.canget());
  fl::pages::setVisible(layer_, cell, "mCorner", item.isdefinitive());
  fl::pages::setLabel(layer_, cell, "mScoreNeed", std::to_string(item.needpoint()));
  fl::pages::setLabel(layer_, cell, "mNumber", std::to_string(r.count()));
  // An absent or negative count reads as no limit, the same rule maximumOf applies; 0 is a real
  // limit and is shown as such.
  auto limit = [this](bool has, int v, const char* key) {
    return has && v >= 0 ? fl::pages::langString(layer_, key, {host::Value(v)}) : fl::pages::str(layer_, "@NoLimit");
  };
  fl::pages::setLabel(layer_, cell, "mRewardDes", limit(item.has_leftcount(), item.leftcount(), "@ServerRemainCount"));
  fl::pages::setLabel(layer_, cell, "mSlotsItemNum1",
                      limit(item.has_personallimitcount(), item.personallimitcount(), "@PersonalLimitCount"));
}

// With score 250 and cost 60 the score pays for 4; a personal limit of 3 and a stock of 10 bring
// that down to 3. A cost of 0 or less gives 0 and avoids the division, and a negative score counts
// as 0.
long long DeepMereTreasureRoom::maximumOf(int score, const pb::ShopItem& item) {
  const long long cost = item.needpoint();
  if (cost <= 0) return 0;
  long long most = std::max(0, score) / cost;
  if (item.has_personallimitcount() && item.personallimitcount() >= 0) most = std::min<long long>(most, item.personallimitcount());
  if (item.has_leftcount() && item.leftcount() >= 0) most = std::min<long long>(most, item.leftcount());
  return most;
}

void DeepMereTreasureRoom::onExchange(const pb::ShopItem& item) {
  DeepMereShared* s = shared();
  if (!s || item.needpoint() <= 0) return;
  const long long most = maximumOf(s->score, item);
  fl::AddCountPage* picker = layer_.module<fl::AddCountPage>();
  if (!picker) return;
  // Only the id is captured: the rows may be replaced while the picker is open, which would leave
  // a reference to the item dangling.
  const int id = item.id();
  picker->popup(host::Value(static_cast<double>(most)), guard_.wrap([this, id](double count) {
                  const auto k = fl::toInteger<int>(count);
                  // The picker hands back a double; one that gives no int, or is below 1, sends
                  // nothing.
                  if (!k || *k < 1) return;
                  pb::OPDeepMereChange m;
                  m.set_id(id);
                  m.set_count(*k);
                  fl::pages::askFor(layer_, page_->answers(), fl::pages::rowKey(id), OP_pb::OPCODE_DEEP_MERE_EXCHANGE_S,
                                    OP_pb::OPCODE_DEEP_MERE_EXCHANGE_C, m, true);
                }),
                fl::pages::str(layer_, "@DeepMereExchangeTittle"), fl::pages::str(layer_, "@PointExchangeNotice"));
}

void DeepMereTreasureRoom::takeExchange(const pb::OPDeepMereChangeRet& m) {
  if (m.status() != 0) return;
  // An answer without a shop record leaves the held score and rows as they are.
  if (m.has_shopinfo())
    if (DeepMereShared* s = shared()) s->takeShop(m.shopinfo());
}

// --- the pool preview

DeepMereRewardDetailPage::DeepMereRewardDetailPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = "DeepMerePop.ccbi";
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile("DeepMerePop.ccbi");
        fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@DeepMereRewardPreview"));
        fl::pages::setLabel(layer_, c, "mDescribe", fl::pages::str(layer_, "@DeepMereCanGet") + ": ");
      })
      .enter([this](host::PageContainer& c) {
        // Reset first, so that a blackboard without a value shows an empty preview and not the
        // island of the previous visit.
        position_.reset();
        if (fl::Common* common = layer_.module<fl::Common>())
          if (auto v = common->getBlackBoardVariable(host::Value("DeepMereTreasureType"), true)) position_ = fl::toInteger<int>(*v);
        refreshPage(c);
      });
  // The preview takes no choice: its confirm only leaves it.
  const auto leave = [this] { fl::pages::postPopPage(layer_, kName); };
  page_->presses()
      .close("onClose", leave)
      .close("onConfirm", leave)
      .numbered("onQ", 1, 4, [this](int i) { showRewardInfo(i); });
}

// Positions count from 1, so position 3 reads pools[2]. Null means no module, no position or one
// outside the pools of the last init answer; both callers handle it.
const pb::RewardPool* DeepMereRewardDetailPage::pool() const {
  auto* lottery = layer_.module<DeepMerePage>();
  if (!lottery || !position_) return nullptr;
  const auto& pools = lottery->shared().pools;
  if (*position_ < 1 || *position_ > static_cast<int>(pools.size())) return nullptr;
  return &pools[static_cast<std::size_t>(*position_ - 1)];
}

void DeepMereRewardDetailPage::refreshPage(host::PageContainer& c) {
  const pb::RewardPool* p = pool();
  // A missing pool gives length 0, so the loop below still runs and hides all four slots.
  const int length = p ? std::min(p->reward_size(), 4) : 0;
  host::ResManager& res = layer_.host().resources();
  fl::Common* common = layer_.module<fl::Common>();
  // A missing setting gives width 0, which leaves the text unwrapped.
  const int width = fl::pages::settingNumber(layer_, "DeepMereRewardDesc").value_or(0);
  for (int i = 1; i <= 4; ++i) {
    std::optional<host::ResInfo> d;
    int main = 0;
    if (i <= length) {
      const auto& r = p->reward(i - 1);
      d = res.getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
      main = res.getResMainType(r.itemtype());
    }
    host::Sprite* icon = c.getVarSprite("mGoods" + std::to_string(i));
    host::MenuItemImage* frame = c.getVarMenuItemImage("mQ" + std::to_string(i));
    // Reached by slots past the pool's end and by rewards the host does not know; both are
    // blanked, since the nodes may still show an earlier pool.
    if (!d) {
      if (icon) icon->setVisible(false);
      if (frame) frame->setVisible(false);
      fl::pages::setLabel(layer_, c, "mGoodsText" + std::to_string(i), "");
      continue;
    }
    // An item was found only if i is within length, which is 0 without a pool, so p is not null
    // here.
    const auto& r = p->reward(i - 1);
    if (icon) {
      icon->setVisible(true);
      icon->setTexture(d->icon());
      icon->setScale(main == 31 || main == 32 ? 0.9f : 0.35f);
    }
    if (frame) {
      frame->setVisible(true);
      if (common) common->setFrameQuality(frame, host::Value(d->quality()));
    }
    const std::string text = d->name() + " X " + std::to_string(r.count());
    fl::pages::setLabel(layer_, c, "mGoodsText" + std::to_string(i), width > 0 ? fl::pages::autoReturn(layer_, text, width) : text);
  }
}

void DeepMereRewardDetailPage::showRewardInfo(int i) {
  const pb::RewardPool* p = pool();
  // All four buttons are wired whatever the pool's size, so a press past its last reward is
  // dropped here.
  if (!p || i > p->reward_size()) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(p->reward(i - 1).itemtype(), p->reward(i - 1).itemid());
}

}  // namespace events

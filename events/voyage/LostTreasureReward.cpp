/*
 * Lists spending milestones with up to four rewards apiece and lets the player claim them.
 * Entering requests the list, and a claim sends the same message with another type; either answer
 * replaces ShopItems and rebuilds the rows. Rows carry their goods id in a cell field, through
 * which taps find the milestone again. The scroll offset is saved when a claim is sent and put
 * back by the rebuild, so the list stays where the player left it.
 */
#include "events/voyage/LostTreasureReward.h"

#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "events/ActivityPage.h"
#include "events/ScoreShop.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/Host.h"
#include "host/ResourceSummaries.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = LostTreasure_pb;
using Row = pb::OPConsumeInfoRet::ConsumeInfo;
constexpr const char* kList = "mSlotsScrollView";
constexpr const char* kCell = "CumulativeConsumptionContent.ccbi";
// The cell field for the milestone's id, stored as a number; drawnRow rejects other kinds of
// value.
constexpr const char* kDrawnId = "drawnGoodsId";
}  // namespace

LostTreasureReward::LostTreasureReward(fl::FeatureLayer& layer) : layer_(layer) {
  page_ = createSlotsShopPage(layer_, kName,
                              {[this](host::PageContainer& c) { onEnter(c); }, [this](host::PageContainer& c) { onExit(c); }});
  page_->answers()
      .on<pb::OPConsumeInfoRet>(OP_pb::OPCODE_LOSETREASURE_CONSUMEINFO_S,
                                [this](host::PageContainer& c, const pb::OPConsumeInfoRet& m) { takeInfo(c, m); })
      .onReceiver<UserRewards_pb::OPUserRewardRet>(OP_pb::OPCODE_GOT_REWARDS,
                                                   [this](host::PageContainer& c) { listRewardPush(layer_, c); });
  page_->presses()
      .row(kList, "onMAARButton", [this](host::PageContainer& cell) { claim(cell); })
      .numberedRow(kList, "onMAARCFace", 1, 4, [this](host::PageContainer& cell, int k) {
        const Row* row = drawnRow(cell);
        // Faces count from 1 and rewards from 0: face 3 shows rewarditems(2), and on a row with
        // two rewards a tap on it is ignored.
        if (!row || k > row->rewarditems_size()) return;
        const auto& r = row->rewarditems(k - 1);
        if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(r.itemtype(), r.itemid());
      });
}

void LostTreasureReward::onEnter(host::PageContainer& c) {
  // Kept because claim receives just the cell, while the scroll view whose offset it saves belongs
  // to the page.
  shown_ = &c;
  list_.make(layer_.host(), c, kList);
  sendMsgReward(TYPE_INIT_INFO, 0);
}

void LostTreasureReward::onExit(host::PageContainer& c) {
  list_.destroy();
  // Forgotten on exit, so the next visit takes its starting offset from its own first build.
  savedOffset_.reset();
  // Cleared only if it still points at the page that exits, so a container entered since then is
  // kept.
  if (shown_ == &c) shown_ = nullptr;
}

// The result matters to claim, which saves the scroll offset only when the request went out. The
// initial request names no row and sends id 0.
bool LostTreasureReward::sendMsgReward(int dType, int goodsId) {
  pb::OPConsumeInfo m;
  m.set_type(dType);
  m.set_goodsid(goodsId);
  // Every request is answered with the whole list; a claim is one per row
  // until its answer comes, its failure or the page's exit.
  if (dType == TYPE_GET_REWARD)
    return fl::pages::askFor(layer_, page_->answers(), fl::pages::rowKey(goodsId), OP_pb::OPCODE_LOSETREASURE_CONSUMEINFO_S,
                             OP_pb::OPCODE_LOSETREASURE_CONSUMEINFO_C, m, false);
  return fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_LOSETREASURE_CONSUMEINFO_S,
                        OP_pb::OPCODE_LOSETREASURE_CONSUMEINFO_C, m, false);
}

void LostTreasureReward::takeInfo(host::PageContainer& c, const pb::OPConsumeInfoRet& m) {
  // Must precede rebuild, which numbers and draws the rows from ShopItems. Pointers from drawnRow
  // are invalid after this.
  ShopItems.assign(m.consumeinfoitems().begin(), m.consumeinfoitems().end());
  fl::pages::setLabel(layer_, c, "mSSTex1", fl::pages::str(layer_, "@CurrentConsumeCount"));
  fl::pages::setLabel(layer_, c, "mScore", std::to_string(m.consumecount()));
  rebuild(c);
}

void LostTreasureReward::rebuild(host::PageContainer& c) {
  list_.clear();
  std::vector<int> ids;
  // The ids are row numbers from 1, not goods ids; drawRow uses the number to index ShopItems.
  for (int i = 1; i <= static_cast<int>(ShopItems.size()); ++i) ids.push_back(i);
  // The answer's first milestone at the bottom, its last on top.
  list_.build(layer_.host(), ids, kCell,
              guard_.wrap(page_->presses().rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                if (event == "luaRefreshItemView") drawRow(cell);
              })));
  host::ScrollView* sv = c.getVarScrollView(kList);
  if (!sv) return;
  // The first build of a visit records the offset the new list stands at. Later builds restore the
  // saved one, which claim updates to the player's position; without this the rebuilt list could
  // jump.
  if (!savedOffset_) savedOffset_ = sv->getContentOffset();
  sv->setContentOffset(*savedOffset_);
}

// Finds the milestone by id in the current list, so a row drawn from an earlier answer still
// resolves if its id is there. Returns nullptr for a cell with no id or one no longer listed.
const Row* LostTreasureReward::drawnRow(const host::PageContainer& cell) const {
  const host::Value id = cell.getField(kDrawnId);
  if (!id.isNumber()) return nullptr;
  for (const auto& r : ShopItems)
    if (r.goodsid() == id.asNumber()) return &r;
  return nullptr;
}

void LostTreasureReward::claim(host::PageContainer& cell) {
  const Row* row = drawnRow(cell);
  if (!row || !sendMsgReward(TYPE_GET_REWARD, row->goodsid())) return;
  // Saved for the rebuild that the answer brings. A tap that sent nothing returned above and
  // leaves the offset alone.
  if (shown_)
    if (host::ScrollView* sv = shown_->getVarScrollView(kList)) savedOffset_ = sv->getContentOffset();
}

// LostTreasureRewardItem: one milestone row.
void LostTreasureReward::drawRow(host::PageContainer& cell) {
  // Cleared first, so a cell whose row is out of range cannot claim the milestone it showed
  // before.
  cell.setField(kDrawnId, host::Value());
  const auto index = cellRow(cell);
  if (!index || *index < 1 || *index > static_cast<int>(ShopItems.size())) return;
  const Row& row = ShopItems[static_cast<std::size_t>(*index - 1)];
  cell.setField(kDrawnId, host::Value(row.goodsid()));
  host::ResManager& res = layer_.host().resources();
  fl::Common* common = layer_.module<fl::Common>();
  // The first slot's scale, read once before icons are resized, serves as the base for the four
  // slots. Later reads could pick up an already enlarged icon.
  if (!normalScale_)
    if (host::Sprite* first = cell.getVarSprite("mMAARCIcoPic1")) normalScale_ = first->getScaleX();
  const float normal = normalScale_.value_or(1.0f);
  for (int k = 1; k <= 4; ++k) {
    const std::string s = std::to_string(k);
    std::optional<host::ResInfo> info;
    if (k <= row.rewarditems_size()) {
      const auto& r = row.rewarditems(k - 1);
      info = res.getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    }
    // No k-th reward, or one the host does not know: the slot stays empty.
    fl::pages::setVisible(layer_, cell, "mNode" + s, info.has_value());
    if (!info) continue;
    const auto& r = row.rewarditems(k - 1);
    const int type = r.itemtype();
    int quality = info->quality();
    if (host::Sprite* icon = cell.getVarSprite("mMAARCIcoPic" + s)) {
      icon->setTexture(info->icon());
      // Three types are drawn at 2.5 times the base: a base of 0.4 becomes 1.0. The others are set
      // back to the base, which undoes an enlargement from an earlier draw.
      icon->setScale(type == 31 || type == 32 || type == 32001 ? normal * 2.5f : normal);
    }
    // These two types get frame quality 4 whatever the host reports, so this has to come before
    // setFrameQuality.
    if (type == 10 || type == 60) quality = 4;
    if (common) common->setFrameQuality(cell.getVarMenuItemImage("mMAARCFace" + s), host::Value(quality));
    const auto banner = rewardBanner(type);
    fl::pages::setVisible(layer_, cell, "mBanner" + s, banner.has_value());
    if (banner) fl::pages::setSprite(layer_, cell, "mBanner" + s, *banner);
    // A reward named Coin with a count of 5 reads "Coin*5".
    fl::pages::setLabel(layer_, cell, "mMAARCEqNameNum" + s, info->name() + "*" + std::to_string(r.count()));
  }
  fl::pages::setLabel(layer_, cell, "mMAECARechargeNum", conditionText(row));
  // Two separate flags: canget enables the button, isgetrerard picks its text. A row neither
  // claimable nor claimed is therefore disabled but keeps the unclaimed text.
  fl::pages::setEnabled(layer_, cell, "mMAARButton", row.canget());
  fl::pages::setLabel(layer_, cell, "mTDLCDrawText", fl::pages::str(layer_, row.isgetrerard() ? "@AlreadyGetReward" : "@lianmenglq"));
}

// Uses the answer's own description when there are no conditions. Otherwise a lead-in is followed
// by the conditions, each with item name, current count and needed count.
std::string LostTreasureReward::conditionText(const Row& row) {
  if (row.conditionmsgs_size() == 0) return row.des();
  std::string text = fl::pages::langString(layer_, "@BuyPropCountMsg", {host::Value(std::string())});
  host::ResManager& res = layer_.host().resources();
  for (int i = 0; i < row.conditionmsgs_size(); ++i) {
    const auto& cond = row.conditionmsgs(i);
    // The count of 1 is a filler, as just the name is used. An unknown item gives an empty name,
    // and its counts still appear.
    auto info = res.getResInfoByTypeAndId(cond.itemtype(), cond.itemid(), 1);
    // The comma goes before the second and later conditions, so two of them read "first,second"
    // with none at either end.
    if (i > 0) text += ",";
    text += fl::pages::langString(layer_, "@ConditionMsg", {host::Value(info ? info->name() : std::string()),
                                                             host::Value(cond.currentcount()), host::Value(cond.need())});
  }
  return text;
}

}  // namespace events

/*
 * Shows the spending tiers as a list under a progress bar and lets the player claim a reached
 * tier. Entering loads the tier table if none is held and asks for the status; the answer stores
 * the amount spent, the tier states and the time left, then rebuilds the page from them. Cells
 * keep no tier of their own: a draw or a tap finds it again through tierOf. After a claim the
 * status is asked for anew. Tiers run from the highest threshold down, and the state list has to
 * match them in length.
 */
#include "events/rewards/AccumulationConsume.h"

#include <cmath>

#include "AccumulationConsume_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = AccumulationConsume_pb;
constexpr const char* kTable = "AccumulationConsumeConfig.txt";
constexpr const char* kCell = "CumulativeConsumptionContent.ccbi";
constexpr const char* kList = "mMAESv";
}  // namespace

// Answers and taps are registered before the creation hook hands the life cycle over. The
// callbacks capture this, so the object must stay where it is while they can still run.
AccumulationConsume::AccumulationConsume(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  // The help text is read at the moment of the tap, because the table that supplies it is loaded
  // on entry and not here. An empty text is passed on as nullopt.
  presses_
      .on("onHelp", [this] { showHelp(layer_, helpInfo_.empty() ? std::nullopt : std::optional<std::string>(helpInfo_)); })
      .row(kList, "onMAARButton",
           [this](host::PageContainer& cell) {
             // The tier is looked up at tap time. Until a status has arrived tierOf yields nothing
             // and the tap is dropped.
             const std::optional<ShownTier> shown = tierOf(cell);
             if (!shown || !layer_.module<fl::Common>()) return;
             AccumulationConsume_pb::OPAccumulationConsumeGetReward m;
             m.set_version(1);
             // The request names the tier by its id from the table, not by its row or position.
             // The same id also keys the pending claim below.
             m.set_id(shown->tier->id);
             // A tier's claim on its way holds back that tier's taps only.
             fl::pages::askFor(layer_, answers_, fl::pages::rowKey(shown->tier->id),
                               OP_pb::OPCODE_ACCUMULATION_CONSUME_GET_REWARD_S,
                               OP_pb::OPCODE_ACCUMULATION_CONSUME_GET_REWARD_C, m, true);
           })
      .numberedRow(kList, "onMAARCFace", 1, 4, [this](host::PageContainer& cell, int s) {
        const std::optional<ShownTier> shown = tierOf(cell);
        fl::Common* common = layer_.module<fl::Common>();
        if (!shown || !common) return;
        // Faces count from 1 to 4 and the slots from 0, so face 1 reads slot 0. An empty slot
        // shows nothing.
        if (const auto& r = shown->rewards[static_cast<std::size_t>(s - 1)]) common->showResInfo(r->type, r->itemId);
      });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle AccumulationConsume::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile("CumulativeConsumption.ccbi");
        if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
        // The bar's own scale is taken at load, before buildItem multiplies it by the fill. Read
        // later, it would already contain a fill and the bar would shrink further with each
        // rebuild.
        if (host::Sprite* bar = c.getVarSprite("mExp")) standardScale_ = bar->getScaleX();
      })
      .enter([this] { onEnter(); })
      .exit([this](host::PageContainer& c) {
        layer_.log("AccumulationConsume.onExit");
        if (fl::Common* common = layer_.module<fl::Common>()) common->clearScrollView(&c);
      })
      .unload([this] { layer_.log("AccumulationConsume.onUnLoad"); })
      .message([this] { layer_.log("AccumulationConsume.onGameMessage"); })
      // An event the page does not name passes without a word.
      .silent();
}

// The table is kept between visits, and an empty list means that the next entry tries to load it
// again. The status is asked for on every entry.
void AccumulationConsume::onEnter() {
  if (AccumulationConsumeRewards.empty()) onShowRewards();
  sendComsumeInfo();
}

void AccumulationConsume::onShowRewards() {
  host::TableReaderManager& tables = layer_.host().tables();
  const host::TableReader* table = tables.getTableReader(kTable);
  if (!table) return layer_.log(std::string("AccumulationConsume: no table ") + kTable);
  // Both reads from the table come before removeTableReader below, after which the pointer is no
  // longer used.
  helpInfo_ = table->getData(1, 0);
  AccumulationConsumeRewards = readTierTable(layer_, *table, 3, true);
  tables.removeTableReader(kTable);
}

void AccumulationConsume::sendComsumeInfo() {
  pb::OPAccumulationConsumeInfo m;
  m.set_version(1);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_ACCUMULATION_CONSUME_INFO_S, OP_pb::OPCODE_ACCUMULATION_CONSUME_INFO_C,
                 m, true);
}

void AccumulationConsume::declareAnswers() {
  answers_.on<pb::OPAccumulationConsumeInfoRet>(
      OP_pb::OPCODE_ACCUMULATION_CONSUME_INFO_S,
      [this](host::PageContainer& c, const pb::OPAccumulationConsumeInfoRet& m) {
        TierStatus status = readTierStatus(layer_, kName, m.consumestatus(), "s");
        // The order matters: rebuildAllItem reads the amount, the states and the time left, so all
        // three are stored before it runs. A negative time left is held at 0.
        curDiamondNum_ = status.counter;
        AccumulationStatusConsume = tierStates(AccumulationConsumeRewards, status);
        stopTime_ = std::max(0, m.stoptime());
        rebuildAllItem(c);
      });
  // A claim's items and totals are the player's once, whichever page stands;
  // the visit that claimed asks for the tiers again and lists the reward.
  answers_
      .on<pb::OPAccumulationConsumeGetRewardRet>(
          OP_pb::OPCODE_ACCUMULATION_CONSUME_GET_REWARD_S, [this](const pb::OPAccumulationConsumeGetRewardRet& m) {
            // The claimed tier's new state is not set locally; the fresh status brings it and
            // redraws the rows.
            sendComsumeInfo();
            showClaimedRewards(layer_, m.reward(), "@AccumulationConsumeRewardTitle", "@AccumulationConsumeRewardContent");
          })
      .records([this](const pb::OPAccumulationConsumeGetRewardRet& m) { takeClaim(layer_, m); });
}

// Interpolates between neighbouring tiers. With thresholds 300 and 100 at scales 0.9 and 0.4, an
// amount of 200 gives 0.4 + 100 / 200 * 0.5 = 0.65 and 100 missing. With no tiers the defaults
// stand: a full bar and nothing missing.
AccumulationConsume::Bar AccumulationConsume::barFor(const std::vector<AccumulationTier>& t, double d) {
  Bar b;
  if (t.empty()) return b;
  const std::size_t n = t.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const AccumulationTier& hi = t[i];
    const AccumulationTier& lo = t[i + 1];
    // The lower bound is included and the upper one is not, so an amount exactly on a threshold
    // already aims at the next tier. Two equal thresholds admit no amount, which keeps the
    // division below from meeting zero.
    if (lo.threshold <= d && d < hi.threshold) {
      b.fill = lo.scale + (d - lo.threshold) / (hi.threshold - lo.threshold) * (hi.scale - lo.scale);
      b.missing = hi.threshold - d;
    }
  }
  // Below the lowest tier the bar grows from zero: 50 towards a threshold of 100 at scale 0.4
  // fills 0.2, with 50 missing.
  const AccumulationTier& lowest = t[n - 1];
  if (d < lowest.threshold) {
    // A lowest threshold of 0 or less leaves nothing to divide by: the bar is empty.
    b.fill = lowest.threshold > 0 ? d / lowest.threshold * lowest.scale : 0;
    b.missing = lowest.threshold - d;
  }
  // At the top threshold the bar is full, whatever scale that tier carries.
  if (d >= t[0].threshold) b.fill = 1;
  return b;
}

void AccumulationConsume::rebuildAllItem(host::PageContainer& c) {
  if (fl::Common* common = layer_.module<fl::Common>()) common->clearScrollView(&c);
  buildItem(c);
}

void AccumulationConsume::buildItem(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  const auto& tiers = AccumulationConsumeRewards;
  const int n = static_cast<int>(tiers.size());
  const double d = curDiamondNum_;
  const Bar bar = barFor(tiers, d);
  if (host::Sprite* s = c.getVarSprite("mExp")) s->setScaleX(static_cast<float>(bar.fill) * standardScale_);

  // The marker sits on the claimable tier of the lowest threshold.
  std::optional<int> markerRank;
  // Later matches overwrite earlier ones, so the lowest claimable threshold remains. The labels
  // count from the lowest tier up: with five tiers, index 3 gives rank 2. One state per tier is
  // needed here.
  for (int i = 0; i < n; ++i)
    if (AccumulationStatusConsume[static_cast<std::size_t>(i)] == kTierClaimable) markerRank = n - i;
  host::Node* effect = c.getVarNode("mEffect");
  host::Node* mark = markerRank ? c.getVarNode("mMunber" + std::to_string(*markerRank)) : nullptr;
  if (effect) {
    if (mark) effect->setPosition(mark->getPosition());
    else if (markerRank) layer_.log(std::string(kName) + ": no marker label mMunber" + std::to_string(*markerRank));
    // The marker is hidden when no tier can be claimed, and also when its label is not on the
    // page.
    effect->setVisible(mark != nullptr);
  }

  // Whole hours are split into days and hours: 100000 seconds are 27 hours, shown as 1 day and 3
  // hours. Leftover minutes are dropped.
  const std::int64_t hours = stopTime_ / 3600;
  fl::pages::setLabel(layer_, c, "mFinishTime", common->getLanguageString("@TeachersDayTime", hours / 24, hours % 24));
  host::Label* prompt = c.getVarLabelBMFont("mPrompt");
  // The test for an empty list comes first, since tiers[0] must not be read without a tier.
  if (n == 0 || d >= tiers[0].threshold) {
    fl::Common::setNodeVisible(prompt, false);
  } else if (prompt) {
    fl::pages::setLabel(layer_, c, "mPrompt", common->getLanguageString("@AccumulationConsumeNext", d, bar.missing));
    prompt->setVisible(true);
  }
  common->buildItems(&c, n, kCell,
                     guard_.wrap(presses_.rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                       if (event != "luaRefreshItemView") return;
                       if (const std::optional<ShownTier> shown = tierOf(cell)) drawCell(cell, *shown);
                     })));
}

// Turns a cell into its tier, state and reward slots, for drawing and tapping alike. The size
// check refuses cells while the table is loaded but no status has come in yet.
std::optional<AccumulationConsume::ShownTier> AccumulationConsume::tierOf(const host::PageContainer& cell) const {
  const int n = static_cast<int>(AccumulationConsumeRewards.size());
  const std::optional<int> row = fl::pages::shownRow(cell, n);
  if (!row || AccumulationStatusConsume.size() != AccumulationConsumeRewards.size()) return std::nullopt;
  const int position = positionOfRow(*row, n);
  ShownTier shown;
  // Positions count from 1, hence the subtraction. The pointer leads into the tier list and is
  // valid only until that list is replaced, so the result is meant for immediate use.
  shown.tier = &AccumulationConsumeRewards[static_cast<std::size_t>(position - 1)];
  shown.state = AccumulationStatusConsume[static_cast<std::size_t>(position - 1)];
  shown.rewards = tierRewards(shown.tier->rewardContent, 4);
  return shown;
}

void AccumulationConsume::drawCell(host::PageContainer& cell, const ShownTier& shown) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  const AccumulationTier& tier = *shown.tier;
  host::Host& h = layer_.host();
  // The normal icon scale is read once, from the first cell drawn, before setScale touches it.
  // Reading it again from an enlarged icon would compound the factor: 2.5, then 6.25.
  if (!curScale_) {
    host::Sprite* first = cell.getVarSprite("mMAARCIcoPic1");
    curScale_ = first ? first->getScaleX() : 1.0f;
  }
  for (int s = 1; s <= 4; ++s) {
    const std::string k = std::to_string(s);
    host::Node* node = cell.getVarNode("mNode" + k);
    const auto& r = shown.rewards[static_cast<std::size_t>(s - 1)];
    // A slot without a reward and a reward without a summary end the same way: the slot is hidden
    // and the loop goes on.
    auto res = r ? h.resources().getResInfoByTypeAndId(r->type, r->itemId, r->count) : std::nullopt;
    if (!res) {
      fl::Common::setNodeVisible(node, false);
      continue;
    }
    const int type = res->type();
    if (host::Sprite* icon = cell.getVarSprite("mMAARCIcoPic" + k)) {
      icon->setTexture(res->icon());
      const bool large = type == 31 || type == 32 || type == 32001;
      // The scale is set in both cases, so a cell drawn again for another reward does not keep the
      // larger size.
      icon->setScale(large ? *curScale_ * 2.5f : *curScale_);
    }
    const int mainType = h.resources().getResMainType(type);
    int quality = mainType == 10 || mainType == 60 ? 4 : res->quality();
    common->setFrameQuality(cell.getVarMenuItemImage("mMAARCFace" + k), host::Value(quality));
    host::Sprite* banner = cell.getVarSprite("mBanner" + k);
    if (auto image = rewardBanner(type); image && banner) {
      banner->setTexture(*image);
      banner->setVisible(true);
    } else {
      // The banner is hidden explicitly, because a cell drawn before may still show the one of its
      // previous reward.
      fl::Common::setNodeVisible(banner, false);
    }
    fl::pages::setLabel(layer_, cell, "mMAARCEqNameNum" + k, "X" + fl::numberToText(static_cast<double>(res->count())));
    // Undoes the hiding that an earlier draw may have applied to this slot.
    fl::Common::setNodeVisible(node, true);
  }
  if (host::Label* l = cell.getVarLabelBMFont("mMAECARechargeNum")) {
    fl::pages::setLabel(layer_, cell, "mMAECARechargeNum",
                        fl::numberToText(tier.threshold) + h.language().getString("@AccumulationConsumeScore"));
    l->setColor(tier.color);
  }
  fl::pages::setEnabled(layer_, cell, "mMAARButton", shown.state == kTierClaimable);
}

}  // namespace events

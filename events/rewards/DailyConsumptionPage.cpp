/*
 * Lists the daily spending tiers with their rewards and lets the player claim them. Entering loads
 * the tiers from the table if none are held, builds the cells and asks for the statuses; the
 * answer fills consumeStatus and redraws the buttons. Tiers go by number here, 1 being the lowest
 * threshold: it keys consumeStatus and the map of cells and travels in the claim. Cell pointers
 * are dropped with the list, while tiers, statuses and spend stay for the next entry.
 */
#include "events/rewards/DailyConsumptionPage.h"

#include <algorithm>

#include "DailyConsume_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = DailyConsume_pb;
constexpr const char* kTable = "DailyConsumuConfig.txt";
constexpr const char* kList = "mMAESv";
constexpr const char* kFullColon = "\xEF\xBC\x9A";  // "："
}  // namespace

DailyConsumptionPage::DailyConsumptionPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onHelp", [this] { showHelp(layer_, helpInfo_); })
      .row(kList, "onMAARButton",
           [this](host::PageContainer& cell) {
             const std::optional<int> id = tierIdOf(cell);
             if (!id) return;
             pb::OPGetDailyConsumeReward m;
             m.set_id(*id);
             // A row's claim on its way holds back that row's taps only.
             if (fl::pages::askFor(layer_, answers_, fl::pages::rowKey(*id), OP_pb::OPCODE_DDILYCONSUME_GETREWARDS_S,
                                   OP_pb::OPCODE_DDILYCONSUME_GETREWARDS_C, m, true))
               selectDailyItemIndex_ = *id;
           })
      .numberedRow(kList, "onMAARCFace", 1, 4, [this](host::PageContainer& cell, int s) {
        const std::optional<int> id = tierIdOf(cell);
        if (!id) return;
        const auto rewards = tierRewards(tierOf(*id).rewardContent, 4);
        // s runs from 1 to 4 and tierRewards returns exactly 4 elements, so the index is in range
        // even for a short reward string.
        const auto& r = rewards[static_cast<std::size_t>(s - 1)];
        fl::Common* common = layer_.module<fl::Common>();
        if (r && common) common->showResInfo(r->type, r->itemId);
      });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreate__") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle DailyConsumptionPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile("DailyConsumption.ccbi");
        if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this] {
        fl::Common* common = layer_.module<fl::Common>();
        if (common && common->isCrossDay(nowTime_)) {
          // The stamp moves to the current time before asking, so the same day change does not
          // send a request on each later step.
          nowTime_ = layer_.host().gamePrecedure().getServerTime();
          sendInfo();
        }
      })
      .exit([this](host::PageContainer& c) {
        if (fl::Common* common = layer_.module<fl::Common>()) common->clearScrollView(&c);
        // The map holds plain pointers to cells of the list just cleared, so it is emptied along
        // with it.
        forgetCells();
        selectDailyItemIndex_ = 1;
      });
}

void DailyConsumptionPage::forgetCells() { DailyConsumptionContainer.clear(); }

void DailyConsumptionPage::onEnter(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  // Read once and kept: a later entry finds tiers and skips the table. A missing table leaves the
  // vector empty, so the next entry tries again.
  if (DailyConsumptionRewards.empty()) {
    host::TableReaderManager& tables = layer_.host().tables();
    if (const host::TableReader* table = tables.getTableReader(kTable)) {
      // Row 1 holds the help text and the tiers start at row 3; both are taken before the reader
      // is removed.
      helpInfo_ = table->getData(1, 0);
      DailyConsumptionRewards = readTierTable(layer_, *table, 3, true);
      tables.removeTableReader(kTable);
    } else {
      layer_.log(std::string("DailyConsumptionPage: no table ") + kTable);
    }
  }
  // tierOf counts back from the end, which is right only while the highest threshold comes first.
  std::stable_sort(DailyConsumptionRewards.begin(), DailyConsumptionRewards.end(),
                   [](const AccumulationTier& a, const AccumulationTier& b) { return a.threshold > b.threshold; });
  // consumeStatus may still hold an earlier visit's values; the buttons stay disabled until an
  // answer arrives for this visit.
  answered_ = false;
  if (common) {
    common->clearScrollView(&c);
    forgetCells();
    common->buildItems(&c, static_cast<int>(DailyConsumptionRewards.size()), "CumulativeConsumptionContent.ccbi",
                       guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                         if (ev != "luaRefreshItemView") return;
                         if (const std::optional<int> id = tierIdOf(cell)) drawCell(cell, *id);
                       })));
  }
  nowTime_ = layer_.host().gamePrecedure().getServerTime();
  fl::pages::setLabel(layer_, c, "mPrompt", layer_.host().language().getString("@CurrentConsumeCount") + kFullColon + "0");
  sendInfo();
}

void DailyConsumptionPage::sendInfo() {
  pb::OPDailyConsumeInfo m;
  m.set_version(1);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_DDILYCONSUME_LOGININFO_S, OP_pb::OPCODE_DDILYCONSUME_LOGININFO_C, m, true);
}

void DailyConsumptionPage::declareAnswers() {
  // The statuses and today's spend are kept for the next entry: taken once
  // from each answer, whichever page stands.
  answers_
      .on<pb::OPDailyConsumeInfoRet>(
          OP_pb::OPCODE_DDILYCONSUME_LOGININFO_S, [this](host::PageContainer& c, const pb::OPDailyConsumeInfoRet&) {
        // Set before the redraw, because drawButton stops at a disabled button while it is false.
        // Cells that are drawn later get their state from drawCell.
        answered_ = true;
        for (auto& [id, cell] : DailyConsumptionContainer) drawButton(*cell, id);
        fl::pages::setLabel(layer_, c, "mPrompt",
                            layer_.host().language().getString("@CurrentConsumeCount") + kFullColon +
                                std::to_string(todayConsumeCount));
      })
      .records([this](const pb::OPDailyConsumeInfoRet& m) {
        // Statuses are matched by their order, without ids: status(0) belongs to tier 1, the
        // lowest threshold. A second answer overwrites the same keys.
        for (int i = 0; i < m.status_size(); ++i) consumeStatus[i + 1] = m.status(i);
        todayConsumeCount = m.todayconsumcount();
      });
  answers_
      .on<pb::OPGetDailyConsumeRewardRet>(
          OP_pb::OPCODE_DDILYCONSUME_GETREWARDS_S,
          [this](host::PageContainer&, const pb::OPGetDailyConsumeRewardRet& m, const pb::OPGetDailyConsumeReward* asked) {
        if (!m.success()) return layer_.host().messageBox().Msg_Box_Lan("@PeakWarGetRewardFailed");
        const int id = claimedTier(m, asked);
        if (auto it = DailyConsumptionContainer.find(id); it != DailyConsumptionContainer.end())
          drawButton(*it->second, id);
        layer_.host().messageBox().Msg_Box_Lan("@PeakWarGetRewardSucc");
      })
      .records([this](const pb::OPGetDailyConsumeRewardRet& m, const pb::OPGetDailyConsumeReward* asked) {
        if (m.success()) consumeStatus[claimedTier(m, asked)] = hasGetReward;
      });
}

// With claims for tiers 2 and 3 on their way, an answer without an id to the first gives 2 from
// its request, though selectDailyItemIndex_ is already 3. That index serves just when both other
// sources are absent.
int DailyConsumptionPage::claimedTier(const pb::OPGetDailyConsumeRewardRet& m, const pb::OPGetDailyConsumeReward* asked) const {
  // Without an id the answer is for the tier its claim sent, not the last
  // tier tapped: two claims may be on their way at once.
  return m.has_id() ? m.id() : asked ? asked->id() : selectDailyItemIndex_;
}

void DailyConsumptionPage::drawButton(host::PageContainer& cell, int tierId) {
  // Disabled first, so an unanswered page, a tier without a status and an unknown status all end
  // with a dead button.
  fl::pages::setEnabled(layer_, cell, "mMAARButton", false);
  if (!answered_) return;
  auto it = consumeStatus.find(tierId);
  if (it == consumeStatus.end()) return;
  const int s = it->second;
  // Any other status leaves the button and its label as they are.
  if (s != canGetReward && s != hasGetReward && s != notMeetTheCondition) return;
  fl::pages::setEnabled(layer_, cell, "mMAARButton", s == canGetReward);
  fl::pages::setLabel(layer_, cell, "mTDLCDrawText",
                      layer_.host().language().getString(s == hasGetReward ? "@AlreadyGetReward" : "@GetReward"));
}

std::optional<int> DailyConsumptionPage::tierIdOf(const host::PageContainer& cell) const {
  return fl::pages::shownRow(cell, static_cast<int>(DailyConsumptionRewards.size()));
}

// With 5 tiers, id 1 gives index 4, the lowest threshold, and id 5 gives index 0. The id must lie
// between 1 and the tier count, since 0 would point one past the end.
const AccumulationTier& DailyConsumptionPage::tierOf(int id) const {
  return DailyConsumptionRewards[DailyConsumptionRewards.size() - static_cast<std::size_t>(id)];
}

void DailyConsumptionPage::drawCell(host::PageContainer& cell, int id) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  const AccumulationTier& tier = tierOf(id);
  const auto rewards = tierRewards(tier.rewardContent, 4);
  host::Host& h = layer_.host();
  // The list may hand the same cell back for another row. If a cell of tier 5 now shows tier 2,
  // the old entry goes, or a redraw for 5 would paint over tier 2's button.
  std::erase_if(DailyConsumptionContainer, [&](const auto& e) { return e.second == &cell; });
  DailyConsumptionContainer[id] = &cell;
  // The icon's scale is read once, before this page enlarges any icon. Read back from an enlarged
  // icon it would grow: 0.5 becomes 1.55, then 4.805.
  if (!baseScale_) {
    host::Sprite* first = cell.getVarSprite("mMAARCIcoPic1");
    baseScale_ = first ? first->getScaleX() : 1.0f;
  }
  for (int s = 1; s <= 4; ++s) {
    const std::string k = std::to_string(s);
    const auto& r = rewards[static_cast<std::size_t>(s - 1)];
    auto res = r ? h.resources().getResInfoByTypeAndId(r->type, r->itemId, r->count) : std::nullopt;
    host::Node* node = cell.getVarNode("mNode" + k);
    // Empty both for a missing reward entry and for a resource the host can't resolve; the slot is
    // hidden and the other slots go on.
    if (!res) {
      fl::Common::setNodeVisible(node, false);
      continue;
    }
    fl::Common::setNodeVisible(node, true);
    const int mainType = h.resources().getResMainType(res->type());
    if (host::Sprite* icon = cell.getVarSprite("mMAARCIcoPic" + k)) {
      icon->setTexture(res->icon());
      const bool large = mainType == 31 || mainType == 32 || mainType == 62 || mainType == 63 || mainType == 64;
      icon->setScale(large ? *baseScale_ * 3.1f : *baseScale_);
    }
    const int quality = mainType == 10 || mainType == 60 ? 4 : res->quality();
    common->setFrameQuality(cell.getVarMenuItemImage("mMAARCFace" + k), host::Value(quality));
    host::Sprite* banner = cell.getVarSprite("mBanner" + k);
    if (auto image = rewardBanner(res->type()); image && banner) {
      banner->setTexture(*image);
      banner->setVisible(true);
    } else {
      // A reused cell would otherwise keep the banner of its former reward.
      fl::Common::setNodeVisible(banner, false);
    }
    fl::pages::setLabel(layer_, cell, "mMAARCEqNameNum" + k, "X" + fl::numberToText(static_cast<double>(r->count)));
  }
  if (host::Label* l = cell.getVarLabelBMFont("mMAECARechargeNum")) {
    fl::pages::setLabel(layer_, cell, "mMAECARechargeNum", common->getLanguageString("@PeakWarCostGold", tier.threshold));
    l->setColor(tier.color);
  }
  // The cell is in the map by now, so a status answer arriving later redraws this button too.
  drawButton(cell, id);
}

}  // namespace events

/*
 * Shows the event's stage rewards in a popup, one row per usable table line, with a score bar and
 * one of three state marks. onOpen stores the stage lists it is given; entering the page reads the
 * reward table into rows_ and builds the list, whose cells then look up their row in rows_ and the
 * stage data in the stored info. So the stage data has to be stored before the cells draw, and
 * rows_ has to stay unchanged while the list stands. Leaving the page empties both rows and list.
 */
#include "competitions/cross-server/BattleOfThePeakRewardPage.h"

#include <algorithm>

#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {
constexpr const char* kList = "mPopUpScrollView";
}  // namespace

BattleOfThePeakRewardPage::BattleOfThePeakRewardPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .on("onSysMsgPage",
          [this] {
            fl::pages::postPopPage(layer_, kName);
            fl::pages::changePageNow(layer_, "SysMsgPage");
          })
      .row(kList, "onFace", [this](host::PageContainer& cell) {
        if (const RewardRow* row = fl::pages::shownIn(cell, rows_))
          if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(row->itemType, row->itemId);
      });
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreate__BattleOfThePeakRewardPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

// Fields are assigned one by one so that the visit flags, which live in the same info, survive an
// opening. With no page on screen the data just waits for the enter step to draw it.
void BattleOfThePeakRewardPage::onOpen(const Opening& o, host::PageContainer* shown) {
  Info& info = BattleOfThePeakRewardPageInfo;
  info.stageInfo = o.stageInfo;
  info.personalStageScores = o.personalStageScores;
  info.isReached = o.isReached;
  info.currentStageId = o.currentStageId;
  if (shown) refreshPage(*shown);
}

bool BattleOfThePeakRewardPage::hasReachedReward() const {
  const auto& r = BattleOfThePeakRewardPageInfo.isReached;
  return std::find(r.begin(), r.end(), true) != r.end();
}

// A score of 30 against 120 gives 0.25 of 7, so 1.75. The fraction is held within 0 and 1: a score
// past the threshold stays at 7 and a negative one gives 0. The early return also keeps a
// threshold of 0 out of the division.
float BattleOfThePeakRewardPage::barScale(int score, int threshold) {
  if (threshold <= 0) return kFullBar;
  const double fraction = std::min(1.0, static_cast<double>(score) / threshold);
  return static_cast<float>(kFullBar * std::max(0.0, fraction));
}

fl::LifeCycle BattleOfThePeakRewardPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        fl::pages::setLabel(layer_, c, "mBOTPTitle", fl::pages::str(layer_, "@BattlePeakRewardTitle"));
      })
      .enter([this](host::PageContainer& c) {
        if (!list_.make(layer_.host(), c, kList)) layer_.log("BattleOfThePeakRewardPage: no mPopUpScrollView");
        getRewardItemFromConfig();
        refreshPage(c);
      })
      .exit([this] {
        rows_.clear();
        list_.destroy();
      });
}

void BattleOfThePeakRewardPage::getRewardItemFromConfig() {
  rows_.clear();
  const host::TableReader* reader = layer_.host().tables().getTableReader(kTable);
  if (!reader) return layer_.log("BattleOfThePeakRewardPage: cannot read PeakWarStageReward.txt; no rows");
  for (int r = 1; r < reader->getLineCount(); ++r) {
    RewardRow row;
    const auto rewardId = fl::toInteger<int>(reader->getData(r, 0));
    const auto stageId = fl::toInteger<int>(reader->getData(r, 1));
    const auto type = fl::toInteger<int>(reader->getData(r, 2));
    const auto id = fl::toInteger<int>(reader->getData(r, 3));
    // A row needs stage, type and item id; a reward id that cannot be read falls back to 0 and the
    // row stays.
    if (!stageId || !type || !id) {
      layer_.log("BattleOfThePeakRewardPage: reward row " + std::to_string(r) + " is not complete; skipped");
      continue;
    }
    row.rewardId = rewardId.value_or(0);
    row.stageId = *stageId;
    row.itemType = *type;
    row.itemId = *id;
    row.icon = reader->getData(r, 4);
    rows_.push_back(std::move(row));
  }
}

void BattleOfThePeakRewardPage::refreshPage(host::PageContainer& c) {
  fl::pages::setEnabled(layer_, c, "mSysMsgPage", hasReachedReward());
  list_.clear();
  std::vector<int> ids;
  // Ids are row numbers counted from 1, last row first: three rows give 3, 2, 1.
  for (int i = static_cast<int>(rows_.size()); i >= 1; --i) ids.push_back(i);
  if (!ids.empty())
    list_.build(layer_.host(), ids, kCell,
                guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                  onCell(e, cell);
                })));
}

void BattleOfThePeakRewardPage::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  if (const RewardRow* row = fl::pages::shownIn(cell, rows_)) drawRow(cell, *row);
}

void BattleOfThePeakRewardPage::drawRow(host::PageContainer& cell, const RewardRow& row) {
  const Info& info = BattleOfThePeakRewardPageInfo;
  const int s = row.stageId;
  if (cell.getVarLabelBMFont("mStage") || cell.getVarLabelTTF("mStage"))
    fl::pages::setLabel(layer_, cell, "mStage", fl::pages::langString(layer_, "@BattlePeakStageReward", {host::Value(s)}));
  else
    layer_.log("peak war error : stage label is nil");
  fl::pages::setLabel(layer_, cell, "mPaymentTerms", fl::pages::str(layer_, "@BattlePeakPersonalRequire"));
  fl::pages::setLabel(layer_, cell, "mMeritoriousService", fl::pages::str(layer_, "@BattlePeakPersonalScore"));
  fl::pages::setSprite(layer_, cell, "mItemIco", row.icon);
  // Reads entry stage - 1, since index 0 holds stage 1; a stage outside the list gives the
  // fallback instead of reading past its end.
  auto at = [](const auto& list, int stage, auto fallback) {
    return stage >= 1 && stage <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(stage - 1)] : fallback;
  };
  const char* state = "mNotOpen";
  float scale = 0;
  // With current stage 2, stage 3 keeps mNotOpen and an empty bar, while stage 2 gets one of the
  // other two marks.
  if (s <= info.currentStageId) {
    if (at(info.isReached, s, false)) {
      state = "mHasBeenIssued";
      scale = kFullBar;
    } else {
      // A stage without a score reads as 0; one without a table row asks
      // for nothing (threshold 0) and shows a full bar.
      state = "mNotReached";
      scale = barScale(at(info.personalStageScores, s, 0), at(info.stageInfo, s, PeakStageRow{}).rewardNeedScore);
    }
  }
  if (host::Node* bar = cell.getVarSprite("mPopUpExp")) bar->setScaleX(scale);
  // The marks that do not apply are hidden as well, so a cell drawn again cannot keep its former
  // one.
  for (const char* name : {"mNotOpen", "mHasBeenIssued", "mNotReached"})
    fl::pages::setVisible(layer_, cell, name, std::string(name) == state);
}

}  // namespace competitions

/*
 * Draws the rows of LianmengHelpInfo whose group matches a number left on the host's board, a
 * store other pages write too. Entering the page reads that number, keeps the matching ids in
 * shown_ and builds the list from their count. Each refresh event then maps a row number through
 * shown_ back to the help table. Leaving drops both the list and the ids, so the next entry reads
 * the group anew.
 */
#include "alliance/LianMengHelpPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace alliance {

namespace {
constexpr const char* kHelpType = "LianMengHelpType";
}  // namespace

// With ids 1, 2, 3 and 5 the loop stops at 4, so row 5 is not listed whatever its group. An empty
// table gives an empty result.
std::vector<int> helpRowsOf(const std::map<int, HelpRow>& rows, int group) {
  std::vector<int> ids;
  for (int id = 1;; ++id) {
    auto it = rows.find(id);
    if (it == rows.end()) break;
    if (fl::toNumber(it->second.showType) == static_cast<double>(group)) ids.push_back(id);
  }
  return ids;
}

LianMengHelpPage::LianMengHelpPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  // Group 1 until a help button says otherwise.
  if (layer_.host().board().getField(kHelpType).isNil()) layer_.host().board().setField(kHelpType, host::Value(1));
  presses_.close("onRevert", [this] { onRevert(); });
  fl::pages::defineQuietCreationHook(
      layer_, kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

// A board value that does not convert to an int counts as group 1.
int LianMengHelpPage::helpType() {
  return fl::toInteger<int>(layer_.host().board().getField(kHelpType)).value_or(1);
}

fl::LifeCycle LianMengHelpPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        const LianMeng* m = layer_.module<LianMeng>();
        shown_ = m ? helpRowsOf(m->LianmengHelpInfo, helpType()) : std::vector<int>{};
        if (!list_.make(layer_, c, "mLMTContent", 6, 6)) return;
        list_.buildNumbered(layer_.host(), static_cast<int>(shown_.size()), kCell,
                            guard_.wrap([this](const std::string& ev, host::PageContainer& cell) { onCell(ev, cell); }));
      })
      .exit([this] {
        list_.destroy();
        shown_.clear();
      });
}

void LianMengHelpPage::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const LianMeng* m = layer_.module<LianMeng>();
  auto row = fl::pages::shownRow(cell, static_cast<int>(shown_.size()));
  if (!m || !row) return;
  // Rows count from 1 and shown_ from 0, so row 1 shows the id in shown_[0].
  auto it = m->LianmengHelpInfo.find(shown_[static_cast<std::size_t>(*row - 1)]);
  if (it == m->LianmengHelpInfo.end()) return;
  const HelpRow& r = it->second;
  fl::pages::setLabel(layer_, cell, "mlmbiandong", r.name);
  const int width = fl::pages::settingNumber(layer_, "LianMengHelpLineCount").value_or(0);
  fl::pages::setLabel(layer_, cell, "mlmhelptext", fl::pages::autoReturn(layer_, r.describe, width));
  // Both branches set the visibility, so a cell refreshed for another row does not keep the former
  // row's state.
  if (r.iconpath == "none") {
    fl::pages::setVisible(layer_, cell, "LMHPic", false);
  } else {
    fl::pages::setSprite(layer_, cell, "LMHPic", r.iconpath);
    fl::pages::setVisible(layer_, cell, "LMHPic", true);
  }
}

void LianMengHelpPage::onRevert() {
  LianMeng* m = fl::pages::need<LianMeng>(layer_, kName);
  if (!m) return;
  // The group is read from the board at the tap, not remembered from the entry.
  if (helpType() == kBattleGroup) {
    if (!m->LianMengJoinBattle) {
      // The flag is set first, so that the battle map enters with it.
      m->InBattleResultPage = false;
      fl::pages::changePageNow(layer_, "LianMengBattlePage");
    } else {
      m->RefreshLianMengBattle = true;
      fl::pages::changePageNow(layer_, "LianMengBattleResaultNewPage");
    }
    return;
  }
  fl::pages::changePageNow(layer_, m->isLeagueWeekRank ? "LianMengMemberWeekRank" : "LianMengPage");
}

}  // namespace alliance

/*
 * Shows the alliance ranking from the list the model already holds and asks the server for nothing
 * to fill it. Entry copies the rows into shown_ and builds one numbered cell for each, and onCell
 * draws a cell on its refresh event. Cell numbers index shown_, so it must not change while the
 * list stands.
 */
#include "alliance/LianMengRankingPage.h"

#include "alliance/AllianceList.h"
#include "framework/pages/PageKit.h"

namespace alliance {

LianMengRankingPage::LianMengRankingPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  // The way back asks the model for the alliance; one tap's request at a time.
  readsAllianceInfo(answers_);
  presses_.close("onAllReject", [this] {
    if (LianMeng* m = model()) m->LianMeng_gotoMainPage(&answers_);
  });
  fl::pages::defineQuietCreationHook(
      layer_, answers_,
      guard_.wrap(presses_.routed(lifeCycle())));
}

LianMeng* LianMengRankingPage::model() {
  return fl::pages::need<LianMeng>(layer_, kName);
}

fl::LifeCycle LianMengRankingPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        LianMeng* m = model();
        if (!m) return;
        c.loadCcbiFile(kLayout);
      })
      .enter([this](host::PageContainer& c) {
        LianMeng* m = model();
        if (!m) return;
        shown_ = rankRows(m->LeaguaRankInfoList);
        // shown_ is filled before this, since its size sets the number of cells.
        if (!list_.make(layer_, c, "mLMRankingContent", 6, 6)) return;
        list_.buildNumbered(layer_.host(), static_cast<int>(shown_.size()), kCell,
                            guard_.wrap([this](const std::string& ev, host::PageContainer& cell) { onCell(ev, cell); }));
      })
      .exit([this] {
        LianMeng* m = model();
        if (!m) return;
        // The cells go before the rows they index.
        list_.destroy();
        shown_ = {};
      });
}

void LianMengRankingPage::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const LianMeng* m = layer_.module<LianMeng>();
  auto row = fl::pages::shownRow(cell, static_cast<int>(shown_.size()));
  if (!m || !row) return;
  // Rows count from 1 and the vector from 0, so row 1 draws shown_[0].
  drawRankRow(layer_, cell, shown_[static_cast<std::size_t>(*row - 1)], m->LianMengBadges);
}

}  // namespace alliance

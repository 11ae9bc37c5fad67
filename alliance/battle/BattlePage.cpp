/*
 * Registers a battle page's creation hook and gives the pages thin helpers for labels, visibility
 * and leaving. Host events pass through the guarded hook and the press table to the life cycle.
 * For the stronghold pages the enter step looks up the picked stronghold in the alliance model and
 * hands it to onEnter.
 */
#include "alliance/battle/BattlePage.h"

#include <utility>

#include "framework/pages/PageKit.h"

namespace alliance {

BattlePage::BattlePage(fl::FeatureLayer& layer, const std::string& page)
    : layer_(layer), page_(page), answers_(layer, page), presses_(layer, page) {
  layer_.require(LianMeng::kName);
}

void BattlePage::defineCreationHook(fl::LifeCycle lifeCycle) {
  fl::pages::defineCreationHook(layer_, answers_, "OnCreat_" + page_,
                                guard_.wrap(presses_.routed(std::move(lifeCycle))));
}

LianMeng* BattlePage::model() {
  return fl::pages::need<LianMeng>(layer_, page_);
}

void BattlePage::label(host::PageContainer& c, const std::string& name, const std::string& text) {
  fl::pages::setLabel(layer_, c, name, text);
}

void BattlePage::visible(host::PageContainer& c, const std::string& name, bool on) {
  fl::pages::setVisible(layer_, c, name, on);
}

void BattlePage::leaveFor(std::string callback, std::string page) {
  // The page name is moved into the closure because the press comes after this call has returned.
  presses_.close(std::move(callback), [this, page = std::move(page)] { fl::pages::changePageNow(layer_, page); });
}

void BattlePage::backToMainPage() {
  leaveFor("onBack", "LianMengPage");
  leaveFor("onConfirm", "LianMengPage");
}

StrongholdPage::StrongholdPage(fl::FeatureLayer& layer, const std::string& page, std::string layout)
    : BattlePage(layer, page), layout_(std::move(layout)) {
  presses_.on("onLMBid", [this] { fl::pages::changePageNow(layer_, "LianMengBattleBidEnterPage"); });
  leaveFor("onClose", "LianMengBattlePage");
  backToMainPage();
  defineCreationHook(lifeCycle());
}

fl::LifeCycle StrongholdPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { c.loadCcbiFile(layout_); })
      .enter([this](host::PageContainer& c) {
        LianMeng* m = model();
        if (!m) return;
        // An empty pick leaves number_ alone: after drawing stronghold 3, entering with no pick
        // draws 3 again.
        if (auto k = m->curBidNum()) number_ = k;
        onEnter(c, *m, m->strongHoldAt(number_));
      })
      .execute([this] {
        if (LianMeng* m = model()) m->rerequestAtStageEnd();
      });
}

}  // namespace alliance

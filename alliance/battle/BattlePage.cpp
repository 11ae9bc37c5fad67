#include "alliance/battle/BattlePage.h"

#include "framework/pages/PageKit.h"

namespace alliance {

BattlePage::BattlePage(fl::FeatureLayer& layer, const std::string& page)
    : layer_(layer), page_(page), answers_(layer, page) {
  layer_.require(LianMeng::kName);
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_" + page_,
      guard_.wrap([this](const std::string& event, host::PageContainer& c) { onFunction(event, c); }));
}

LianMeng* BattlePage::model() {
  LianMeng* m = layer_.module<LianMeng>();
  if (!m) layer_.log(page_ + ": LianMeng is not built");
  return m;
}

void BattlePage::label(host::PageContainer& c, const std::string& name, const std::string& text) {
  fl::pages::setLabel(layer_, c, name, text);
}

void BattlePage::visible(host::PageContainer& c, const std::string& name, bool on) {
  fl::pages::setVisible(layer_, c, name, on);
}

StrongholdPage::StrongholdPage(fl::FeatureLayer& layer, const std::string& page, std::string layout)
    : BattlePage(layer, page), layout_(std::move(layout)) {}

void StrongholdPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") {
    c.loadCcbiFile(layout_);
  } else if (event == "luaEnter") {
    LianMeng* m = model();
    if (!m) return;
    if (auto k = m->curBidNum()) number_ = k;
    onEnter(c, *m, m->strongHoldAt(number_));
  } else if (event == "luaExecute") {
    if (LianMeng* m = model()) m->rerequestAtStageEnd();
  } else if (event == "onLMBid") {
    fl::pages::changePageNow(layer_, "LianMengBattleBidEnterPage");
  } else if (event == "onClose") {
    fl::pages::changePageNow(layer_, "LianMengBattlePage");
  } else if (event == "onBack" || event == "onConfirm") {
    fl::pages::changePageNow(layer_, "LianMengPage");
  } else {
    onPress(event);
  }
}

}  // namespace alliance

#include "alliance/battle/BattlePage.h"

#include "framework/pages/PageKit.h"

namespace alliance {

BattlePage::BattlePage(fl::FeatureLayer& layer, const std::string& page) : layer_(layer), page_(page) {
  layer_.require(LianMeng::kName);
  fl::pages::defineCreationHook(
      layer_, page_, "OnCreat_" + page_,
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
  host::MainFrame& frame = layer_.host().mainFrame();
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
    frame.showPage("LianMengBattleBidEnterPage");
  } else if (event == "onClose") {
    frame.showPage("LianMengBattlePage");
  } else if (event == "onBack" || event == "onConfirm") {
    frame.showPage("LianMengPage");
  } else {
    onPress(event);
  }
}

}  // namespace alliance

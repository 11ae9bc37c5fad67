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

}  // namespace alliance

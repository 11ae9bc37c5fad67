#include "alliance/totems/LianMengBitResault.h"

#include "alliance/LianMeng.h"
#include "alliance/totems/LianMengTotemRob.h"
#include "framework/pages/PageKit.h"

namespace alliance {

LianMengBitResault::LianMengBitResault(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require(LianMengTotemRob::kName);
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreat_LianMengBitResault",
      guard_.wrap([this](const std::string& event, host::PageContainer& container) { onFunction(event, container); }));
}

void LianMengBitResault::onFunction(const std::string& event, host::PageContainer& c) {
  const LianMengTotemRob* rob = layer_.module<LianMengTotemRob>();
  if (event == "luaLoad") {
    c.loadCcbiFile(kLayout);
  } else if (event == "luaEnter") {
    if (!rob) return;
    fl::pages::setLabel(layer_, c, "mLMGX", std::to_string(rob->contribution));
    const LianMeng* m = layer_.module<LianMeng>();
    if (m && rob->gotBadgeID) {
      auto badge = m->LianMengBadges.find(*rob->gotBadgeID);
      if (badge == m->LianMengBadges.end())
        layer_.log("LianMengBitResault: no badge " + std::to_string(*rob->gotBadgeID));
      else if (host::MenuItemImage* item = c.getVarMenuItemImage("mLMAttackHZ"))
        item->setNormalImage(badge->second.filename);
    }
  } else if (event == "onLMAttack") {
    fl::pages::postHideCover(layer_, kName);
    fl::pages::postChangePage(layer_, "LianMengTotem");
  }
}

}  // namespace alliance

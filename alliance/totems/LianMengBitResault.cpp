/*
 * Fills the popup from what the totem attack left in LianMengTotemRob and leads on to
 * LianMengTotem when its button is pressed. The constructor binds the button and the life cycle.
 * Each entry reads the contribution and the won badge afresh, so both must be set before the popup
 * is shown.
 */
#include "alliance/totems/LianMengBitResault.h"

#include "alliance/LianMeng.h"
#include "alliance/totems/LianMengTotemRob.h"
#include "framework/pages/PageKit.h"

namespace alliance {

LianMengBitResault::LianMengBitResault(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  layer_.require(LianMengTotemRob::kName);
  presses_.close("onLMAttack", [this] {
    fl::pages::postHideCover(layer_, kName);
    fl::pages::postChangePage(layer_, "LianMengTotem");
  });
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreat_LianMengBitResault",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle LianMengBitResault::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        // Without the module the labels stay as the layout has them. An unknown badge id is only
        // logged, and the contribution is still shown.
        const LianMengTotemRob* rob = layer_.module<LianMengTotemRob>();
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
      });
}

}  // namespace alliance

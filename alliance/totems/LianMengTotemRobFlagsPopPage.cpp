/*
 * Shows how the last badge plunder ended, as a win with its badge or as a failure message. It
 * sends no request and keeps no result of its own: entering reads the status and badge id held by
 * LianMengTotemRob, so both must be recorded before the page enters. Either button hides the
 * cover.
 */
#include "alliance/totems/LianMengTotemRobFlagsPopPage.h"

#include "alliance/LianMeng.h"
#include "alliance/totems/LianMengTotemRob.h"
#include "framework/pages/PageKit.h"

namespace alliance {

LianMengTotemRobFlagsPopPage::LianMengTotemRobFlagsPopPage(fl::FeatureLayer& layer)
    : layer_(layer), presses_(layer, kName) {
  layer_.require(LianMengTotemRob::kName);
  auto hide = [this] { fl::pages::postHideCover(layer_, kName); };
  presses_.close("onButton", hide).close("onClose", hide);
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreat_LianMengTotemRobFlagsPopPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle LianMengTotemRobFlagsPopPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        const LianMengTotemRob* rob = layer_.module<LianMengTotemRob>();
        const LianMeng* m = layer_.module<LianMeng>();
        if (!rob || !m) return;
        // Status 1 without a badge id counts as a failure. The id is tested for presence, not
        // value, so a badge id of 0 still wins.
        const bool won = rob->status == 1 && rob->gotBadgeID;
        fl::pages::setLabel(layer_, c, "mTitle",
                            fl::pages::str(layer_, won ? "@LMPlunderSuccessTitle" : "@LMPlunderFailTitle"));
        fl::pages::setVisible(layer_, c, "mContratulations", won);
        fl::pages::setVisible(layer_, c, "mBadgePic", won);
        fl::pages::setVisible(layer_, c, "mMsg", !won);
        if (won) {
          fl::pages::setLabel(layer_, c, "mContratulations", fl::pages::str(layer_, "@LMPlunderSuccessCongratulations"));
          auto badge = m->LianMengBadges.find(*rob->gotBadgeID);
          // An id the table lacks skips only the picture; the win title and text stay.
          if (badge != m->LianMengBadges.end()) fl::pages::setSprite(layer_, c, "mBadgePic", badge->second.filename);
        } else {
          // Status 3 has its own text; 0, 2, an unset status and a badgeless 1 share the other.
          fl::pages::setLabel(layer_, c, "mMsg",
                              fl::pages::str(layer_, rob->status == 3 ? "@LMPlunderFailMsg1" : "@LMPlunderFailMsg"));
        }
      });
}

}  // namespace alliance

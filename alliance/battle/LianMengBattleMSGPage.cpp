/*
 * Lists the battle reports held by the alliance model and offers a tab back to the battle map. The
 * text is built in the enter hook and no other code here redraws it. Without the model the report
 * label is left as the layout has it.
 */
#include "alliance/battle/LianMengBattleMSGPage.h"

#include "framework/pages/PageKit.h"

namespace alliance {

// The status number picks the wording: status 2 looks up "@LMBattleMSGCode2" and sets it between
// the two alliance names. No reports give an empty text.
std::string battleReportText(fl::FeatureLayer& layer, const BattleInfo& battle) {
  std::string text;
  for (const auto& msg : battle.battleMSG)
    text += "\n" + msg.holdname() + " " + msg.firstbidname() + " " +
            fl::pages::str(layer, "@LMBattleMSGCode" + std::to_string(msg.status())) + " " + msg.secondbidname();
  return text;
}

LianMengBattleMSGPage::LianMengBattleMSGPage(fl::FeatureLayer& layer) : BattlePage(layer, kName) {
  // The battle map's tab.
  presses_.on("onLMTotem", [this] { fl::pages::changePageNow(layer_, "LianMengBattlePage"); });
  backToMainPage();
  defineCreationHook(lifeCycle());
}

fl::LifeCycle LianMengBattleMSGPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        if (LianMeng* m = model()) label(c, "mLMBattleMSG", battleReportText(layer_, m->LianmengBattleInfo));
        // Either tab label may be missing from the layout.
        if (c.getVarLabelBMFont("mLMTotem1") || c.getVarLabelTTF("mLMTotem1"))
          label(c, "mLMTotem1", fl::pages::str(layer_, "@LMBattle"));
        if (c.getVarLabelBMFont("mLMTotem2") || c.getVarLabelTTF("mLMTotem2"))
          label(c, "mLMTotem2", fl::pages::str(layer_, "@onLMBattleMSG"));
      });
}

}  // namespace alliance

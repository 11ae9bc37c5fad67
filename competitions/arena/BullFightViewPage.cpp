/*
 * Shows a two-button popup whose text and button actions come from the caller.
 * ShowBullFightViewPage passes them on as one Opening, onOpen keeps them in BullFightViewInfo, and
 * drawOpponent and the two button handlers read them from there. Either button goes through
 * closeThen, which posts the close and then runs the chosen action.
 */
#include "competitions/arena/BullFightViewPage.h"

#include "competitions/WarKit.h"
#include "framework/pages/PageKit.h"

namespace competitions {

BullFightViewPage::BullFightViewPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .confirm("onYes", [this] { closeThen(BullFightViewInfo.YesFunc); })
      .on("onNo", [this] { closeThen(BullFightViewInfo.NoFunc); });
  fl::pages::defineCreationHook(
      layer_, kName, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

void BullFightViewPage::ShowBullFightViewPage(const std::string& text, std::function<void()> yes,
                                              std::function<void()> no) {
  fl::pages::openNow<BullFightViewPage>(layer_, {text, std::move(yes), std::move(no)});
}

// The block is stored before drawing because drawOpponent reads the member, not the argument.
// Without a container the text waits for onLoad.
void BullFightViewPage::onOpen(const Opening& opening, host::PageContainer* shown) {
  BullFightViewInfo = opening;
  if (shown) drawOpponent(*shown);
}

fl::LifeCycle BullFightViewPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); });
}

void BullFightViewPage::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  fl::pages::setLabel(layer_, c, "mDecisionName", fl::pages::str(layer_, "@BullFightViewTitle"));
  fl::pages::setLabel(layer_, c, "mDecisionTex1", fl::pages::str(layer_, "@BullFightViewText1"));
  drawOpponent(c);
  fl::pages::setLabel(layer_, c, "mDecisionTex3", fl::pages::str(layer_, "@BullFightViewText3"));
  fl::pages::setLabel(layer_, c, "mYesTex", fl::pages::str(layer_, "@BullFightChallenge"));
  fl::pages::setLabel(layer_, c, "mNoTex", fl::pages::str(layer_, "@BullFightView"));
}

void BullFightViewPage::drawOpponent(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mDecisionTex2", BullFightViewInfo.userinfo);
  if (host::Node* name = c.getVarNode("mDecisionTex2")) name->setColor({30, 255, 30});
}

// The argument refers to a function inside BullFightViewInfo, which a new opening overwrites. The
// copy keeps the callable alive if the action opens this popup again. An empty function only
// closes.
void BullFightViewPage::closeThen(const std::function<void()>& action) {
  // The action may open another popup: it runs once this one is closed.
  const std::function<void()> run = action;
  fl::pages::postPopPage(layer_, kName);
  if (run) run();
}

}  // namespace competitions

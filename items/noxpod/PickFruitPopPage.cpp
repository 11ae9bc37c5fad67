/*
 * Shows a message in a popup with two presses that both close it.
 */
#include "items/noxpod/PickFruitPopPage.h"

#include "framework/pages/PageKit.h"

namespace items {

PickFruitPopPage::PickFruitPopPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->lifeCycle().enter([this](host::PageContainer& c) { draw(c); });
  const auto close = [this] { fl::pages::postPopPage(layer_, kName); };
  page_->presses().close("onClose", close).close("onFunction2", close);
}

// The message is stored first because both paths to draw read it: the enter hook when the popup
// opens, and the call here when a container is already shown.
void PickFruitPopPage::onOpen(const Opening& o, host::PageContainer* shown) {
  msg = o.msg;
  if (shown) draw(*shown);
}

void PickFruitPopPage::draw(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mTitle", "");
  fl::pages::setLabel(layer_, c, "mPopMsg", fl::pages::autoReturn(layer_, msg, 20));
  fl::pages::setLabel(layer_, c, "mFunction", fl::pages::str(layer_, "@Confirm"));
}

}  // namespace items

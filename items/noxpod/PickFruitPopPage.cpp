#include "items/noxpod/PickFruitPopPage.h"

#include "framework/pages/PageKit.h"

namespace items {

PickFruitPopPage::PickFruitPopPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  o.handlerMap = {{"onClose", "onClose"}, {"onFunction2", "onClose"}};
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->setHandler("onEnter", [this](host::PageContainer& c) {
    fl::pages::setLabel(layer_, c, "mTitle", "");
    fl::pages::setLabel(layer_, c, "mPopMsg", fl::pages::autoReturn(layer_, msg, 20));
    fl::pages::setLabel(layer_, c, "mFunction", fl::pages::str(layer_, "@Confirm"));
  });
  page_->setHandler("onClose", [this](host::PageContainer&) { fl::pages::postPopPage(layer_, kName); });
}

}  // namespace items

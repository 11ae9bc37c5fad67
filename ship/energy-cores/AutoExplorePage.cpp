/*
 * Collects two on/off choices in a popup and passes them to the callback given at opening once
 * start is pressed. Both choices begin switched off at each entry, and cancelling closes the popup
 * without calling back.
 */
#include "ship/energy-cores/AutoExplorePage.h"

#include "framework/pages/PageKit.h"

namespace ship {

AutoExplorePage::AutoExplorePage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle().enter([this](host::PageContainer& c) { onEnter(c); });
  page_->presses()
      .on("onBtnC", [this](host::PageContainer& c) { toggle(c, isSellC_, "mBtnC"); })
      .on("onBtnD", [this](host::PageContainer& c) { toggle(c, isSellD_, "mBtnD"); })
      .confirm("onStartBtn",
               [this] {
                 // The popup closes first; the caller's start may redraw the page below.
                 const bool c = isSellC_, d = isSellD_;
                 Callback callback = callback_;
                 close();
                 if (callback) callback(c, d);
               })
      .close("onCancelBtn", [this] { close(); })
      .close("onClose", [this] { close(); });
}

void AutoExplorePage::onOpen(const Opening& opening, host::PageContainer* shown) {
  callback_ = opening.callback;
  // If the popup is already up, it is reset here as on entering.
  if (shown) onEnter(*shown);
}

void AutoExplorePage::onEnter(host::PageContainer& c) {
  isSellC_ = false;
  isSellD_ = false;
  fl::pages::setSelected(layer_, c, "mBtnC", false);
  fl::pages::setSelected(layer_, c, "mBtnD", false);
  fl::pages::setLabel(layer_, c, "mText2", fl::pages::str(layer_, "@AutoSellEC"));
}

// The choice comes by reference, so one method serves both buttons.
void AutoExplorePage::toggle(host::PageContainer& c, bool& option, const char* button) {
  option = !option;
  fl::pages::setSelected(layer_, c, button, option);
}

void AutoExplorePage::close() {
  isSellC_ = false;
  isSellD_ = false;
  fl::pages::postPopPage(layer_, kName);
}

}  // namespace ship

#include "alliance/totems/LianMengTotemPopUp.h"

#include "alliance/LianMeng.h"
#include "framework/pages/PageKit.h"

namespace alliance {

LianMengTotemPopUp::LianMengTotemPopUp(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require(LianMeng::kName);
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreat_LianMengTotemPopUp",
      guard_.wrap([this](const std::string& event, host::PageContainer& container) { onFunction(event, container); }));
  layer_.setHook("ShowAutoRepairPage", [this](const host::Args& a) -> host::Value {
    host::Value func = fl::pages::arg(a, 0);
    ShowAutoRepairPage(func.isFunction() ? Callback([func](bool on) { func({host::Value(on)}); }) : nullptr);
    return {};
  });
}

void LianMengTotemPopUp::ShowAutoRepairPage(Callback callback) {
  callback_ = std::move(callback);
  fl::pages::postPushPage(layer_, kName);
}

void LianMengTotemPopUp::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") {
    c.loadCcbiFile(kLayout);
  } else if (event == "luaEnter") {
    const LianMeng* m = layer_.module<LianMeng>();
    IsSelect = m && m->LeagueTotemInfo.autoRepairStatus;
    fl::pages::setMenuImages(c, "mOpen", IsSelect ? kOn : kOff, IsSelect ? kOn : kOff);
  } else if (event == "luaExit") {
    callback_ = nullptr;
  } else if (event == "onOpen") {
    IsSelect = !IsSelect;
    fl::pages::setMenuImages(c, "mOpen", IsSelect ? kOn : kOff, IsSelect ? kOn : kOff);
  } else if (event == "onLMTPage") {
    // The callback may open pages; it is taken first so that the exit that
    // follows cannot drop it while it runs.
    Callback cb = callback_;
    if (cb) cb(IsSelect);
    fl::pages::postPopPage(layer_, kName);
  } else if (event == "onClose") {
    fl::pages::postPopPage(layer_, kName);
  }
}

}  // namespace alliance

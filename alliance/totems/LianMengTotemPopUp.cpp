/*
 * Shows an on/off switch, lets a tap flip a local copy of it, and hands the final state to a
 * callback on confirm. The ShowAutoRepairPage hook wraps its function argument as that callback
 * and opens the page. Entering seeds the switch from the LianMeng module, and leaving drops the
 * callback. Nothing here writes that module's state, so a flip has effect only through the
 * callback.
 */
#include "alliance/totems/LianMengTotemPopUp.h"

#include "alliance/LianMeng.h"
#include "framework/pages/PageKit.h"

namespace alliance {

LianMengTotemPopUp::LianMengTotemPopUp(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  presses_
      .on("onOpen",
          [this](host::PageContainer& c) {
            // Flips the shown copy only; closing without confirming discards it, since the next
            // entry reads the module again.
            IsSelect = !IsSelect;
            drawSwitch(c);
          })
      .confirm("onLMTPage",
               [this] {
                 // The callback may open pages; it is taken first so that the exit that
                 // follows cannot drop it while it runs.
                 Callback cb = callback_;
                 if (cb) cb(IsSelect);
                 fl::pages::postPopPage(layer_, kName);
               })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); });
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreat_LianMengTotemPopUp",
      guard_.wrap(presses_.routed(lifeCycle())));
  layer_.setHook("ShowAutoRepairPage", [this](const host::Args& a) -> host::Value {
    host::Value func = fl::pages::arg(a, 0);
    // An argument that is not a function becomes an empty callback: the popup still opens, and
    // confirming merely closes it.
    ShowAutoRepairPage(func.isFunction() ? Callback([func](bool on) { func({host::Value(on)}); }) : nullptr);
    return {};
  });
}

void LianMengTotemPopUp::ShowAutoRepairPage(Callback callback) {
  // Opened with it: the exit of a copy that stands clears the callback.
  fl::pages::open<LianMengTotemPopUp>(layer_, {std::move(callback)});
}

void LianMengTotemPopUp::onOpen(const Opening& opening, host::PageContainer*) { callback_ = opening.callback; }

fl::LifeCycle LianMengTotemPopUp::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        const LianMeng* m = layer_.module<LianMeng>();
        // Without the module the switch starts as off.
        IsSelect = m && m->LeagueTotemInfo.autoRepairStatus;
        drawSwitch(c);
      })
      .exit([this] { callback_ = nullptr; });
}

void LianMengTotemPopUp::drawSwitch(host::PageContainer& c) {
  fl::pages::setMenuImages(c, "mOpen", IsSelect ? kOn : kOff, IsSelect ? kOn : kOff);
}

}  // namespace alliance

#include "modes/raids/SnatchSilver.h"

#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace modes {

SnatchSilver::SnatchSilver(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.host().registerScriptPage(kPage);
  layer_.setHook("MainFrame_onButton8", [this](const host::Args&) -> host::Value {
    SnatchSilver_gotoMainPage();
    // The press is handled whether the page opened or not.
    return host::Value(1.0);
  });
  layer_.setHook("SnatchSilver_gotoMainPage", [this](const host::Args&) -> host::Value {
    SnatchSilver_gotoMainPage();
    return {};
  });
}

void SnatchSilver::SnatchSilver_gotoMainPage() {
  // Read on every press, so a changed setting or a level-up counts at once.
  const auto text = layer_.host().settings().find(kLevelSetting);
  const std::optional<double> needed = text ? fl::toNumber(*text) : std::nullopt;
  // Without a level to compare against, the mode stays closed rather than
  // opening to every player.
  if (!needed) {
    layer_.log("SnatchSilver: the setting snatchSilverLevel is missing or no number; silver snatching stays closed");
    return;
  }
  if (layer_.host().serverData().getUserBasicInfo().level() < *needed) {
    layer_.host().messageBox().Msg_Box(
        fl::pages::langString(layer_, "@SnatchSilver_LowLevel", {host::Value(fl::numberToText(*needed))}));
    return;
  }
  fl::pages::changePageNow(layer_, kPage);
}

}  // namespace modes

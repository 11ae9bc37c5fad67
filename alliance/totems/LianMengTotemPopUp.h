#pragma once
// The automatic repair's on/off popup, opened through ShowAutoRepairPage.
#include <functional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

// The on/off popup of the automatic repair; confirming hands the switch's
// state to the callback it was opened with.
class LianMengTotemPopUp final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengTotemPopUp";
  static constexpr const char* kLayout = "LianMengTotemPopUp.ccbi";
  static constexpr const char* kOn = "mainScene/u_UpgradeCardsBG07.png";
  static constexpr const char* kOff = "mainScene/u_UpgradeCardsBG06.png";
  using Callback = std::function<void(bool)>;

  explicit LianMengTotemPopUp(fl::FeatureLayer& layer);

  // What the popup is opened with (fl::pages::open): the callback its
  // confirm hands the switch to. Opened again while it stands, the newer
  // callback takes the confirm.
  struct Opening {
    Callback callback;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  // The hook's way in: opens the popup with the callback.
  void ShowAutoRepairPage(Callback callback);
  fl::LifeCycle lifeCycle();
  void drawSwitch(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  Callback callback_;
  // The switch as shown.
  bool IsSelect = false;
  fl::Guard guard_;
};

}  // namespace alliance

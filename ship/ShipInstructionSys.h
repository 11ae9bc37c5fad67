#pragma once
// The ship tutorial's runner: started at every entry of the main page once
// the ship level is reached, resumed from the server's progress, and laid
// as an overlay on the node above all pages. Finishing, stopping or a
// confirmed skip tells the server once.
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace ship {

class ShipInstructionSys final : public fl::Module {
 public:
  static constexpr const char* kName = "ShipInstructionSys";
  static constexpr const char* kOverlay = "instruction.ccbi";
  static constexpr int kTouchLayerTag = 999;

  explicit ShipInstructionSys(fl::FeatureLayer& layer);

  int curStep = 0;

  void start();
  void ShowCurStep();
  void stopInstruction();

 private:
  void enterInstructionSys();
  void popConfirmDialog();
  void pressFirstStepButton();
  void nextMenuClicked();
  // The step's action; false when it could not be done (no panel cell).
  bool performAction();
  void moveOn();

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  std::shared_ptr<host::PageContainer> overlay_;
  std::shared_ptr<host::LuaPacketHandler> waiter_;
  // The shown step has been performed and the next is on its way (its delay
  // or its answer); a further next waits for that step.
  bool movingOn_ = false;
  fl::Guard guard_;
};

}  // namespace ship

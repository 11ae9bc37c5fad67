/*
 * Plays a fixed list of steps by sending, on the player's behalf, the page callback each step
 * names. start() puts the overlay up for step 1; a press hides it, sends the current step's
 * callback and moves to the next step, whose answer and delay are waited out before the overlay
 * returns. After the last step, or when an awaited answer times out, end() clears the node.
 * Raising serial_ cuts off callbacks still pending from before.
 */
#include "pets/roster/PetInstructionSys.h"

#include "framework/runtime/GeneralPacketHandler.h"

namespace pets {

// A step's opcode and delay hold back its own overlay, so they count from the press of the step
// before: pressing onBuy1 in step 4 is followed by a wait for 1066 and then 2.1 seconds before
// step 5 shows.
const std::vector<PetInstructionStep>& PetInstructionCfg() {
  static const std::vector<PetInstructionStep> kSteps = {
      {"MainFrame", "onButton1", std::nullopt, std::nullopt},
      {"MainPage", "onPet", std::nullopt, 1.0},
      {"MainPage", "onClickBtn4", std::nullopt, std::nullopt},
      {"PetTreasureBoxPage", "onBuy1", 1084, std::nullopt},
      {"PetTreBoxOpenOnePage", "onContinue", 1066, 2.1},
      {"MainFrame", "onButton1", std::nullopt, std::nullopt},
      {"MainPage", "onPet", std::nullopt, 1.0},
      {"MainPage", "onClickBtn3", std::nullopt, std::nullopt},
      {"PetTeamPage", "onAddPet", std::nullopt, 0.2},
      {"PetChoosePage", "onSelectFirstPet", std::nullopt, std::nullopt},
      {"PetChoosePage", "onConfirm", std::nullopt, std::nullopt},
  };
  return kSteps;
}

PetInstructionSys::PetInstructionSys(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  presses_.on("onNext", [this] { onNext(); });
  // The main frame's button 2 is left to the host.
  layer_.setHook("MainFrame_onButton2", [](const host::Args&) -> host::Value { return host::Value(0.0); });
  layer_.setHook("PetInstructionSys.start", [this](const host::Args&) -> host::Value {
    start();
    return {};
  });
}

// The timer is an action on the instruction node. start() stops such actions but end() does not,
// so the callbacks passed here compare a serial before acting.
void PetInstructionSys::later(double seconds, std::function<void()> f) {
  layer_.host().mainFrame().getInstructionNode().runAction(
      host::Action::sequence({host::Action::delay(seconds), host::Action::callFunc(guard_.wrap(std::move(f)))}));
}

void PetInstructionSys::start() {
  host::Node& node = layer_.host().mainFrame().getInstructionNode();
  node.stopAllActions();
  node.removeAllChildren();
  ++serial_;
  // Takes every touch that reaches it, one at a time, so the pages below get none.
  auto touchLayer =
      layer_.host().sceneEffects().createTouchLayer({738, 1152}, [](host::TouchEvent, host::Point) { return true; });
  touchLayer->setTouchEnabled(true);
  touchLayer->setAnchorPoint({0, 0});
  touchLayer->setPosition({0, 0});
  touchLayer->setTag(kLayerTag);
  node.addChild(touchLayer);
  overlay_ = layer_.host().createContainer(kLayout);
  if (overlay_) {
    node.addChild(overlay_->asNode());
    // The overlay's only events are its presses.
    overlay_->registerFunctionHandler(guard_.wrap(presses_.routed(fl::LifeCycle())));
  }
  // Step 1 shows at once; opcodes and delays are honoured from the second step on, in onNext() and
  // goOn().
  step_ = 1;
  showOverlay(serial_);
}

void PetInstructionSys::showOverlay(std::uint64_t serial) {
  if (serial != serial_ || !overlay_) return;
  overlay_->asNode()->setVisible(true);
  layer_.log("PetInstructionSys step " + std::to_string(step_));
}

void PetInstructionSys::onNext() {
  const auto& steps = PetInstructionCfg();
  if (step_ < 1 || step_ > static_cast<int>(steps.size())) return;
  // Between steps (a delay, an answer awaited) the overlay is hidden: a
  // press then, a second finger's in the same frame included, is no step's.
  if (!overlay_ || !overlay_->asNode()->isVisible()) return;
  const PetInstructionStep& s = steps[static_cast<std::size_t>(step_ - 1)];
  host::MsgCallPageMenuItem press;
  press.set_pagename(s.pageName);
  press.set_itemname(s.itemName);
  // After the last step, 11 of 11, no overlay follows. step_ goes to 0, so another press is
  // dropped by the range check, and the end is queued before the message goes out.
  if (step_ >= static_cast<int>(steps.size())) {
    const std::uint64_t serial = ++serial_;
    step_ = 0;
    later(0.1, [this, serial] {
      if (serial == serial_) end();
    });
    layer_.host().messageManager().sendMessageForScript(host::GameMessage::make(press));
    return;
  }
  if (overlay_) overlay_->asNode()->setVisible(false);
  ++step_;
  // Taken before the message is sent: should handling it restart the tutorial, the serial moves on
  // and goOn() does nothing.
  const std::uint64_t serial = ++serial_;
  const PetInstructionStep& next = steps[static_cast<std::size_t>(step_ - 1)];
  layer_.host().messageManager().sendMessageForScript(host::GameMessage::make(press));
  if (next.opcode && *next.opcode > 0) {
    if (auto* general = layer_.module<fl::GeneralPacketHandler>())
      general->waitForOpcode(*next.opcode, guard_.wrap([this, serial] { goOn(serial); }));
    // The answer and this time-out hold the same serial. Whichever comes first raises it, through
    // goOn() or end(), and the other then finds no match. Without the packet handler module just
    // the time-out is left.
    later(kStepTimeoutSeconds, [this, serial] {
      if (serial != serial_) return;
      layer_.log("PetInstructionSys: no answer for step " + std::to_string(step_) + "; the tutorial ends");
      end();
    });
    return;
  }
  goOn(serial);
}

void PetInstructionSys::goOn(std::uint64_t serial) {
  if (serial != serial_) return;
  // A new serial drops the time-out of the wait that ended.
  const std::uint64_t shown = ++serial_;
  const PetInstructionStep& s = PetInstructionCfg()[static_cast<std::size_t>(step_ - 1)];
  if (s.delay && *s.delay > 0)
    later(*s.delay, [this, shown] { showOverlay(shown); });
  else
    showOverlay(shown);
}

void PetInstructionSys::end() {
  ++serial_;
  step_ = 0;
  host::Node& node = layer_.host().mainFrame().getInstructionNode();
  node.removeAllChildren();
  overlay_.reset();
  layer_.log("PetInstructionSys ended");
}

}  // namespace pets

#pragma once
// The pet walk-through: a touch-blocking layer and a guide overlay on the
// host's tutorial node; each "onNext" presses, for the player, the next
// button of the step list (open a treasure box, go to the pet team, place the
// first pet). Nothing in the feature layer starts it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace pets {

struct PetInstructionStep {
  std::string pageName;  // a page, or "MainFrame"
  std::string itemName;  // the layout callback to press
  std::optional<int> opcode;   // an answer to wait for before the overlay shows
  std::optional<double> delay;  // seconds, after the answer if any
};

// The eleven steps.
const std::vector<PetInstructionStep>& PetInstructionCfg();

class PetInstructionSys final : public fl::Module {
 public:
  static constexpr const char* kName = "PetInstructionSys";
  static constexpr const char* kLayout = "instruction.ccbi";
  static constexpr int kLayerTag = 999;
  // A step whose answer never comes ends the tutorial after this long, so
  // that the blocking layer does not stay up for good.
  static constexpr double kStepTimeoutSeconds = 30;

  explicit PetInstructionSys(fl::FeatureLayer& layer);

  void start();
  // The current step, from 1; 0 when the tutorial is not running.
  int step() const { return step_; }

 private:
  void onNext();
  void goOn(std::uint64_t serial);
  void showOverlay(std::uint64_t serial);
  void end();
  void later(double seconds, std::function<void()> f);

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  std::shared_ptr<host::PageContainer> overlay_;
  int step_ = 0;
  // Counts steps and runs, so that a late answer or timer of an earlier step
  // does nothing.
  std::uint64_t serial_ = 0;
  fl::Guard guard_;
};

}  // namespace pets

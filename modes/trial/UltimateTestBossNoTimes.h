#pragma once
// The trial's play-count reset popup: a level's plays for the day are used
// up, and the player may pay gold to play it again.
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace modes {

class UltimateTestBossNoTimes final : public fl::Module {
 public:
  static constexpr const char* kName = "UltimateTestBossNoTimes";
  static constexpr const char* kLayout = "UltimateTrialPopUp1.ccbi";
  static constexpr const char* kLineSetting = "UltimateTestNoTimesLineCount";

  // What the trial page hands the popup: the reset's price, the plays it
  // gives and the level it is for.
  struct Opening {
    int money = 0;
    int count = 0;
    std::optional<int> careerId;
  };

  explicit UltimateTestBossNoTimes(fl::FeatureLayer& layer);

  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void reset();
  void declareAnswers();
  void close();

  fl::FeatureLayer& layer_;
  fl::Answers answers_{layer_, kName};
  fl::Presses presses_{layer_, kName};
  Opening shown_;
  fl::Guard guard_;
};

}  // namespace modes

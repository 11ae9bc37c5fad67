#pragma once
// The twice-daily meal: at noon (12:00 to 13:00) and in the evening (18:00 to
// 19:00) by the device's own clock, the player may eat one meal for power.
#include <optional>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class AddPowerPage final : public fl::Module {
 public:
  static constexpr const char* kName = "AddPowerPage";
  static constexpr int AMSTART_TIME = 12;
  static constexpr int AMEND_TIME = 13;
  static constexpr int PMSTART_TIME = 18;
  static constexpr int PMEND_TIME = 19;
  enum AddType { AM_ADD = 1, PM_ADD = 2, CAN_NOT_ADD = 3 };
  static constexpr int ALREADY_REWARD = 2;

  explicit AddPowerPage(fl::FeatureLayer& layer);

  bool mIsInitData = false;

 private:
  fl::LifeCycle lifeCycle();
  void evaluate(host::PageContainer& c);
  void onAddPowerButton(host::PageContainer& c);
  void declareAnswers();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace events

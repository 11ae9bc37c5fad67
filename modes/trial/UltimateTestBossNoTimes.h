#pragma once
// The trial's play-count reset popup: a level's plays for the day are used
// up, and the player may pay gold to play it again.
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"

namespace modes {

class UltimateTestBossNoTimes final : public fl::Module {
 public:
  static constexpr const char* kName = "UltimateTestBossNoTimes";
  static constexpr const char* kLayout = "UltimateTrialPopUp1.ccbi";
  static constexpr const char* kLineSetting = "UltimateTestNoTimesLineCount";
  static constexpr int OPCODE_FINAL_TRIAL_RESET_C = 391;
  static constexpr int OPCODE_FINAL_TRIAL_RESETRET_S = 392;

  // Filled by the trial page before it opens the popup.
  struct Obj {
    int money = 0;
    int count = 0;
    std::optional<int> careerId;
  };

  explicit UltimateTestBossNoTimes(fl::FeatureLayer& layer);

  Obj UltimateTestBossNoTimesObj;

 private:
  void onFunction(const std::string& event, host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void reset(host::PageContainer& c);
  void onReceivePacket(host::PageContainer& c);
  void close();

  fl::FeatureLayer& layer_;
  fl::Guard guard_;
};

}  // namespace modes

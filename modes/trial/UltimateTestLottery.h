#pragma once
// The card pick of a trial boss reward: twelve cards; the tapped one shows
// the reward won and the others the level's other possible rewards, in a
// random order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace modes {

class UltimateTestLottery final : public fl::Module {
 public:
  static constexpr const char* kName = "UltimateTestLottery";
  static constexpr const char* kLayout = "UltimateTrialPopUp2.ccbi";
  static constexpr int kCards = 12;

  struct CareerInfo {
    std::optional<std::string> rewardItems;
  };
  // Kept up to date by the trial page.
  struct Obj {
    std::optional<int> careerId;
    CareerInfo careerInfo;
  };
  struct Candidate {
    int type = 0;
    int itemId = 0;
    std::int64_t count = 0;
  };

  explicit UltimateTestLottery(fl::FeatureLayer& layer);

  Obj UltimateTestLotteryObj;
  const std::vector<Candidate>& candidates() const { return candidates_; }

 private:
  fl::LifeCycle lifeCycle();
  void onEnter();
  void pick(host::PageContainer& c, int card);
  void drawResource(host::PageContainer& c, const Candidate& r, int card);
  void close();

  fl::FeatureLayer& layer_;
  fl::Presses presses_{layer_, kName};
  std::vector<Candidate> candidates_;
  int pickedPosition_ = 0;
  bool picked_ = false;
  std::optional<float> baseScale_;
  fl::Guard guard_;
};

}  // namespace modes

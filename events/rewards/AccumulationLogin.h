#pragma once
// The cumulative login event: tier by tier, rewards for the days the player
// logged in while it runs.
#include <optional>
#include <vector>

#include "events/rewards/AccumulationTiers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class AccumulationLogin final : public fl::Module {
 public:
  static constexpr const char* kName = "AccumulationLogin";

  explicit AccumulationLogin(fl::FeatureLayer& layer);

  std::vector<AccumulationTier> AccumulationLoginRewards;
  std::vector<int> AccumulationStatusLogin;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void declareAnswers();
  void sendLoginInfo();
  // The position (from 1, highest threshold first) of the tier a cell
  // shows; nullopt for a cell that shows no held tier.
  std::optional<int> positionOf(const host::PageContainer& cell) const;
  void drawCell(host::PageContainer& cell, int position);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::optional<float> curScale_;
  fl::Guard guard_;
};

}  // namespace events

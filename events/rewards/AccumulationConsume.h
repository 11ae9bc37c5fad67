#pragma once
// The cumulative spending event: tier by tier, rewards for the diamonds spent
// while it runs, with a progress bar across the thresholds, a marker on the
// next tier to claim, the time left and the amount still missing.
#include <cstdint>
#include <optional>
#include <vector>

#include "events/rewards/AccumulationTiers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class AccumulationConsume final : public fl::Module {
 public:
  static constexpr const char* kName = "AccumulationConsume";

  explicit AccumulationConsume(fl::FeatureLayer& layer);

  // The bar's fill and the amount still missing to the next tier, for tiers
  // sorted highest threshold first.
  struct Bar {
    double fill = 1;
    double missing = 0;
  };
  static Bar barFor(const std::vector<AccumulationTier>& tiers, double spent);

  std::vector<AccumulationTier> AccumulationConsumeRewards;
  std::vector<int> AccumulationStatusConsume;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter();
  void declareAnswers();
  void onShowRewards();
  void sendComsumeInfo();
  void rebuildAllItem(host::PageContainer& c);
  void buildItem(host::PageContainer& c);
  // What a cell shows: its tier, the tier's state and its reward slots;
  // nullopt for a cell that shows no held tier.
  struct ShownTier {
    const AccumulationTier* tier = nullptr;
    int state = kTierNotReached;
    std::vector<std::optional<RewardTriple>> rewards;
  };
  std::optional<ShownTier> tierOf(const host::PageContainer& cell) const;
  void drawCell(host::PageContainer& cell, const ShownTier& shown);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  double curDiamondNum_ = 0;
  std::int64_t stopTime_ = 0;
  float standardScale_ = 1;
  std::optional<float> curScale_;
  std::string helpInfo_;
  fl::Guard guard_;
};

}  // namespace events

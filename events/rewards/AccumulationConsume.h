#pragma once
// The cumulative spending event: tier by tier, rewards for the diamonds spent
// while it runs, with a progress bar across the thresholds, a marker on the
// next tier to claim, the time left and the amount still missing.
#include <cstdint>
#include <optional>
#include <vector>

#include "events/rewards/AccumulationTiers.h"
#include "framework/runtime/Guard.h"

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
  void onFunction(const std::string& event, host::PageContainer& c);
  void onEnter();
  void declareAnswers();
  void onShowRewards();
  void sendComsumeInfo();
  void rebuildAllItem(host::PageContainer& c);
  void buildItem(host::PageContainer& c);
  void onCell(const std::string& event, host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  double curDiamondNum_ = 0;
  std::int64_t stopTime_ = 0;
  float standardScale_ = 1;
  std::optional<float> curScale_;
  std::string helpInfo_;
  fl::Guard guard_;
};

}  // namespace events

#pragma once
// The cumulative login event: tier by tier, rewards for the days the player
// logged in while it runs.
#include <optional>
#include <vector>

#include "events/rewards/AccumulationTiers.h"
#include "framework/runtime/Guard.h"

namespace events {

class AccumulationLogin final : public fl::Module {
 public:
  static constexpr const char* kName = "AccumulationLogin";

  explicit AccumulationLogin(fl::FeatureLayer& layer);

  std::vector<AccumulationTier> AccumulationLoginRewards;
  std::vector<int> AccumulationStatusLogin;

 private:
  void onFunction(const std::string& event, host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void declareAnswers();
  void sendLoginInfo();
  void onCell(const std::string& event, host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  std::optional<float> curScale_;
  fl::Guard guard_;
};

}  // namespace events

#pragma once
// The lucky prize's ranking: the player's own place and lucky points with the
// ranked players, and the rank-reward tiers with their claims.
#include <optional>
#include <string>
#include <vector>

#include "LuckyDraw_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class LuckyPrizeRank final : public fl::Module {
 public:
  static constexpr const char* kName = "LuckyPrizeRank";
  static constexpr int kAdventureId = 36;
  // The soul whose name is too long for the reward label.
  static constexpr int kLongNamedSoul = 201;
  static constexpr std::size_t kLongNameTail = 12;

  struct LuckyRankInfo {
    long long myRank = 0;
    long long myPoints = 0;
    long long canGet = 0;
    std::vector<LuckyDraw_pb::rankItem> rankList;
    // None until the first ranking answer of the run.
    std::optional<long long> rankSize;
  };
  struct LuckyRewardInfo {
    long long myRank = 0;
    long long myPoints = 0;
    std::vector<LuckyDraw_pb::RankRewardInfo> rewardList;
  };

  explicit LuckyPrizeRank(fl::FeatureLayer& layer);

  const LuckyRankInfo& luckyRankInfo() const { return rank_; }
  const LuckyRewardInfo& luckyRewardInfo() const { return reward_; }
  int mCurrentTabIndex = 1;

 private:
  fl::LifeCycle lifeCycle();
  void declareAnswers();
  void takeTiers(const LuckyDraw_pb::OPGetRankRewardInfoRet& m);
  void refresh(host::PageContainer& c);
  void onRankCell(const std::string& event, host::PageContainer& cell);
  void onRewardCell(const std::string& event, host::PageContainer& cell);
  void claimTier(host::PageContainer& cell);
  void showTierReward(host::PageContainer& cell, int k);
  void showTab(host::PageContainer& c, int tab);
  void sendOnPage(int opcode);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  LuckyRankInfo rank_;
  LuckyRewardInfo reward_;
  fl::Guard guard_;
};

}  // namespace events

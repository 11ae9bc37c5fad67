#pragma once
// The mode's reward popup: the own team rank and personal score, each
// reward's requirements in green or red, its claims and items, and the
// claim in the reward stage. The list keeps its scroll position across
// redraws unless its length changes.
#include <optional>
#include <string>
#include <vector>

#include "PK3v3_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PK3v3RewardPreviewPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PK3v3RewardPreviewPage";
  static constexpr const char* kLayout = "PK3v3TopAwardRecord.ccbi";
  static constexpr const char* kRow = "PK3v3AwardContent.ccbi";
  static constexpr int REWARD_STAGE = 3;

  struct RewardInfo {
    std::optional<int> teamRank, personalScore;
    std::optional<std::vector<PK3v3_pb::OPRewardItemInfo>> rewardItemInfos;
  };

  explicit PK3v3RewardPreviewPage(fl::FeatureLayer& layer);

  // Whether the team rank requirement shows green: met by the stored rank,
  // or granted by the server, or no requirement at all.
  static bool teamRankMet(std::optional<int> teamRank, const PK3v3_pb::OPRewardItemInfo& w);

  RewardInfo rewardInfo;

 private:
  fl::LifeCycle lifeCycle();
  void onClaim(host::PageContainer& c, const PK3v3_pb::OPGetRewardRet& m);
  bool takeList(const PK3v3_pb::OPCheckRewardInfoRet& m);
  void refreshPage(host::PageContainer& c);
  void drawRow(host::PageContainer& cell, const PK3v3_pb::OPRewardItemInfo& w);
  void getReward(int row);
  void rememberOffset();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  WarList list_;
  host::PageContainer* page_ = nullptr;
  std::optional<host::Point> rewardScrollOffset_;
  bool rewardCountChanged_ = false;
};

}  // namespace competitions

#pragma once
// The card-level war's points ranking: one row per player with rank, name,
// level, points, title and the heads of the first three crew members, the
// player's own rank and points, and a line-up view from each row.
#include <optional>
#include <string>
#include <vector>

#include "LimitCardLevelCsBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class LimitCardIntegralRankPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LimitCardIntegralRankPage";
  static constexpr const char* kLayout = "LimitLevelRank.ccbi";
  static constexpr const char* kCell = "LimitLevelRankContent.ccbi";

  explicit LimitCardIntegralRankPage(fl::FeatureLayer& layer);

  struct IntegralInfo {
    std::vector<LimitCardLevelCsBattle_pb::PlayerRankInfo> playerRankInfo;
    int curRank = 0;
    int curPoint = 0;
  };
  IntegralInfo LimitCardIntegralInfo;

  // The crew item ids of a "#"-joined text for heads 1 to 3; 0 where a part
  // is missing, empty, zero or no number.
  static std::vector<int> headIds(const std::string& firstThreeIcon);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void dealPointsRankInfo(const LimitCardLevelCsBattle_pb::OPPointsRankInfoRet& m);
  void refreshMyRank(host::PageContainer& c);
  void rebuildAllItemViews();
  // The row a cell shows, when it is one of the held rows.
  std::optional<int> rowOf(const host::PageContainer& cell) const;
  void onRefreshItemView(host::PageContainer& cell, int id);
  void onFunciton(int id);
  std::string rankText(int rank);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  WarList list_;
};

}  // namespace competitions

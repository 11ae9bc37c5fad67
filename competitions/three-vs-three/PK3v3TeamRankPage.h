#pragma once
// The team ranking popup: the own team's rank (beyond 500 only as beyond),
// the ranked teams with their members, and a member's line-up on a tap.
#include <optional>
#include <string>
#include <vector>

#include "PK3v3_pb.pb.h"
#include "competitions/WarKit.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PK3v3TeamRankPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PK3v3TeamRankPage";
  static constexpr const char* kLayout = "PK3v3TopAwardRecord.ccbi";
  static constexpr const char* kRow = "PK3v3TopContent.ccbi";
  static constexpr int kRankCut = 500;

  explicit PK3v3TeamRankPage(fl::FeatureLayer& layer);

  // The own team's rank text: "@NoRankList" for none or -1, the rank up to
  // 500, "beyond 500" past it.
  static std::string ownRankText(fl::FeatureLayer& layer, std::optional<int> rank);

 private:
  struct RankInfo {
    std::optional<int> myTeamRank;
    std::vector<PK3v3_pb::OPTeamInfo> items;
  };

  fl::LifeCycle lifeCycle();
  void onRank(host::PageContainer& c, const PK3v3_pb::OPTeamRankInfoRet& m);
  void refreshPage(host::PageContainer& c);
  // The team a cell shows, when it is one of the ranked teams.
  std::optional<int> rowOf(const host::PageContainer& cell) const;
  void drawRow(host::PageContainer& cell, const PK3v3_pb::OPTeamInfo& team);
  void showTeamInfo(int row, int member);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  WarList list_;
  std::optional<RankInfo> rankInfo_ = RankInfo{};
  fl::competitions::NameLook name_;
};

}  // namespace competitions

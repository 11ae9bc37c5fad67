#pragma once
// The team battle's outcome: the two servers with their scores, the winner,
// and the best three players of each side, whose line-ups the player can ask
// to see.
#include <optional>
#include <string>

#include "CSTeamBattle_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class CSTeamBattleRankPage final : public fl::Module {
 public:
  static constexpr const char* kName = "CSTeamBattleRankPage";
  static constexpr const char* kLayout = "MarineResultPage.ccbi";

  explicit CSTeamBattleRankPage(fl::FeatureLayer& layer);

  // The last rank answer; it outlives the page.
  std::optional<CSTeamBattle_pb::OPCstbRankRet> CSTBRankInfo;

 private:
  fl::LifeCycle lifeCycle();
  void refreshRankPage(host::PageContainer& c);
  void showEmbatlleInfo(bool ownSide, int row);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace competitions

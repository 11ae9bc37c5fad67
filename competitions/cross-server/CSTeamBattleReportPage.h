#pragma once
// The turns the two servers of a team battle have fought, each with the
// server that won it; any turn can be replayed in the host's team-battle view.
#include <optional>
#include <string>

#include "CSTeamBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class CSTeamBattleReportPage final : public fl::Module {
 public:
  static constexpr const char* kName = "CSTeamBattleReportPage";
  static constexpr const char* kLayout = "MarineCastleBattleResult.ccbi";
  static constexpr const char* kCell = "MarineCastleBattleResultContent.ccbi";
  static constexpr const char* kWinImage = "mainScene/u_CrossServerWarEventsWin.png";
  static constexpr const char* kLoseImage = "mainScene/u_CrossServerWarEventsLose.png";

  explicit CSTeamBattleReportPage(fl::FeatureLayer& layer);

  // The last successful list answer; a failed one drops it. It outlives the page.
  std::optional<CSTeamBattle_pb::OPCstbListRet> CSTBReportInfo;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void refreshPage(host::PageContainer& c);
  void onCell(const std::string& event, host::PageContainer& cell);
  const CSTeamBattle_pb::OPCstbListRet::TurnReport* turnOf(const host::PageContainer& cell) const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  WarList list_;
};

}  // namespace competitions

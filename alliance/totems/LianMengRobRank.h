#pragma once
// The alliances the player's alliance may plunder, by rank, each with its
// badge, figures and the hit points left on its five totems. The module also
// holds what the plunder pages share: the alliance attacked and its totems.
#include <map>
#include <string>
#include <vector>

#include "LeagueStruct_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

struct RobTotemInfo {
  std::vector<TotemEntry> _totemInfoList;
  int status = 0;
  int totalContribution = 0;
  int ReceiveContribution = 0;
  int curSurplusAddition = 0;
};

// The totem icon of a totem id (3 to 7); empty for any other id.
std::string robTotemIcon(int totemID);

class LianMengRobRank final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengRobRank";
  static constexpr const char* kLayout = "LianMengRankingRob.ccbi";
  static constexpr const char* kCell = "LianMengRankingRobContent.ccbi";

  explicit LianMengRobRank(fl::FeatureLayer& layer);

  // Asks for alliance `leaguaID`'s totems as a request of the page whose
  // table is `asking` (which declares the totem answer). False when a tap's
  // request for them is on its way and the tap sends nothing.
  bool requestTargetTotems(const fl::Answers& asking, int leaguaID);
  // Stores a totem answer for the target.
  void storeTargetTotems(const LeagueStruct_pb::OPGetTotemInfoRet& answer);

  std::vector<LeagueStruct_pb::LeaguaRankInfo> mRobList;
  std::map<int, std::size_t> LianMengList;
  int attackLeagueID = 0;
  RobTotemInfo LeagueTotemRobInfo;

 private:
  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);
  // The alliance a cell shows, when it is one of the listed rows.
  const LeagueStruct_pb::LeaguaRankInfo* rowTarget(const host::PageContainer& cell) const;
  void drawList(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::vector<int> ranks_;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace alliance

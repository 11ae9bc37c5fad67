#pragma once
// The score event's ranking: the score rank on one tab, the rank rewards on
// the other, where the player claims the reward his rank earned.
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/pages/CommonRankPage.h"

namespace PeakWar_pb {
class OPPeakWarRankRewardInfoRet;
class OPGetRankRewardRet;
}  // namespace PeakWar_pb

namespace competitions {

class BattleOfThePeakRank final : public fl::Module {
 public:
  static constexpr const char* kName = "BattleOfThePeakRank";
  explicit BattleOfThePeakRank(fl::FeatureLayer& layer);

 private:
  void declareAnswers();
  void onReceiveRewardList(fl::CommonRankPage::RankPage& page, host::PageContainer& c, const PeakWar_pb::OPPeakWarRankRewardInfoRet& m);
  void recordRewardResult(const PeakWar_pb::OPGetRankRewardRet& m);
  void onReceiveRewardResult(fl::CommonRankPage::RankPage& page, host::PageContainer& c, const PeakWar_pb::OPGetRankRewardRet& m);

  fl::FeatureLayer& layer_;
  fl::CommonRankPage& shared_;
  std::shared_ptr<fl::CommonRankPage::RankPage> page_;
};

}  // namespace competitions

#pragma once
// The rob result popup of the mine transport: what a won rob brought (gold,
// experience, a special reward), the robs left today, and a button to rob
// the same player again. The arrival popup draws with the same pieces.
#include <optional>
#include <string>
#include <vector>

#include "UserRewardInfo_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace modes {

namespace transport_result {

using Reward = UserRewardInfo_pb::OPRewardInfoRet::RewardInfo;
constexpr const char* kWonLayout = "yunbaosnatchwin.ccbi";
constexpr const char* kLostLayout = "yunbaosnatchlose.ccbi";

// How a special reward's picture is scaled and its frame's quality read.
enum class SpecialStyle { RobEntry, RobRedraw, Arrival };

// "@SnathMineWinMsg" naming the grade's letter followed by "@Ji".
void drawWinText(fl::FeatureLayer& layer, host::PageContainer& c, int quality);
// Gold (item 1001) and experience (any other item) of the records the host
// can show; where several fall on one label the first in the list shows.
void drawGoldAndExp(fl::FeatureLayer& layer, host::PageContainer& c, const std::vector<Reward>& rewards);
// "@SnatchSurplusTimes" with the robs left of the kept transport record.
void drawRobsLeft(fl::FeatureLayer& layer, host::PageContainer& c);
// The special reward's picture, scale and frame colour, and its node shown;
// without one the node is hidden.
void drawSpecial(fl::FeatureLayer& layer, host::PageContainer& c, const std::optional<Reward>& special,
                 SpecialStyle style);
// The buttons of either layout that only close the popup named `page`.
void declareCloses(fl::FeatureLayer& layer, fl::Presses& presses, const std::string& page);

}  // namespace transport_result

class TransportMineSnatchResultPage final : public fl::Module {
 public:
  static constexpr const char* kName = "TransportMineSnatchResultPage";

  explicit TransportMineSnatchResultPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onAgainButton();

  fl::FeatureLayer& layer_;
  fl::Presses presses_{layer_, kName};
  fl::Guard guard_;
};

}  // namespace modes

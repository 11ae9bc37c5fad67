#include "modes/raids/TransportMineResultPage.h"

#include "framework/pages/PageKit.h"
#include "modes/raids/TransportMinePage.h"
#include "modes/raids/TransportMineSnatchResultPage.h"

namespace modes {

using namespace transport_result;

TransportMineResultPage::TransportMineResultPage(fl::FeatureLayer& layer) : layer_(layer) {
  // The closing buttons of either layout close the popup.
  declareCloses(layer_, presses_, kName);
  // Buttons of the layouts that do nothing here: the rob result's own.
  presses_.on("onAgainButton", [] {}).on("onShowEquipSaleInfo", [] {});
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreate__" + std::string(kName),
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle TransportMineResultPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        const TransportMinePage* home = layer_.module<TransportMinePage>();
        const bool arrived = home && home->TransportMineAutoReceiveResultReward.mStatus == 1;
        c.loadCcbiFile(arrived ? kWonLayout : kLostLayout);
      })
      .enter([this](host::PageContainer& c) { onEnter(c); });
}

void TransportMineResultPage::onEnter(host::PageContainer& c) {
  const TransportMinePage* home = layer_.module<TransportMinePage>();
  if (!home || home->TransportMineAutoReceiveResultReward.mStatus != 1) return;
  const auto& arrival = home->TransportMineAutoReceiveResultReward;
  // The grade of the cargo that arrived, as the transport record held it
  // before the arrival answer replaced it.
  drawWinText(layer_, c, arrival.mineQuality);
  drawGoldAndExp(layer_, c, arrival.mNormal);
  drawRobsLeft(layer_, c);
  drawSpecial(layer_, c, arrival.mSpecial, SpecialStyle::Arrival);
}

}  // namespace modes

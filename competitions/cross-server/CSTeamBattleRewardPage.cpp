/*
 * Shows how the points of a claimed award add up. It sends no request: on entry it reads the
 * reward answer held by CSTeamBattleMainPage, so that answer must be there before this page opens,
 * and both buttons merely leave.
 */
#include "competitions/cross-server/CSTeamBattleRewardPage.h"

#include <cstdint>

#include "competitions/cross-server/CSTeamBattleMainPage.h"
#include "framework/pages/PageKit.h"

namespace competitions {

CSTeamBattleRewardPage::CSTeamBattleRewardPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  // The breakdown asks nothing: its button and its close both only leave.
  const auto leave = [this] { fl::pages::postPopPage(layer_, kName); };
  presses_.close("onBtn", leave).close("onClose", leave);
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreate__CSTeamBattleRewardPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle CSTeamBattleRewardPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { getBattleAward(c); });
}

void CSTeamBattleRewardPage::getBattleAward(host::PageContainer& c) {
  CSTeamBattleMainPage* main = layer_.module<CSTeamBattleMainPage>();
  // With no main page, no reward answer or a failed one, the labels keep what the layout gave
  // them.
  if (!main || !main->rewardList || main->rewardList->status() != 0) return;
  const auto& r = *main->rewardList;
  // The count travels as a double, which holds whole numbers exactly up to 2^53, far above the sum
  // of four 32-bit parts.
  auto caption = [&](const char* name, const char* key, std::int64_t n) {
    fl::pages::setLabel(layer_, c, name, fl::pages::langString(layer_, key, {host::Value(static_cast<double>(n))}));
  };
  caption("mInspire", "@CSTeamBattleInspireScore", r.cheerpoint());
  caption("mKill", "@CSTeamBattleSkillScore", r.killpoint());
  caption("mTeam", "@CSTeamBattleTeamScore", r.teampoint());
  // The value 1 means the loser's caption; any other value gives the winner's caption.
  fl::pages::setLabel(layer_, c, "mServer",
                      fl::pages::str(layer_, r.serverwinlose() == 1 ? "@CSTeamBattleLoseScore" : "@CSTeamBattleWinScore"));
  fl::pages::setLabel(layer_, c, "mServerlNum", std::to_string(r.serverpoint()));
  // Summed in 64 bits: four int32 parts cannot overflow it.
  const std::int64_t total = std::int64_t{r.cheerpoint()} + r.killpoint() + r.teampoint() + r.serverpoint();
  // Parts of 10, 20, 30 and 40 show a total of 100. The total is computed here rather than taken
  // from the answer.
  caption("mTotal", "@CSTeamBattleAllScore", total);
}

}  // namespace competitions

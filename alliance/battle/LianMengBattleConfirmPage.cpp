/*
 * Shows the first bid's alliance against the stronghold's owner, and runs a polling loop once the
 * player watches or joins. Either choice sets the shared battle flags, asks for a turn and
 * registers the refresh handler under LMBattleName. The handler asks for another turn when
 * LMBattleLastTime runs out, and unregisters itself when LMBattleFinishTime does.
 */
#include "alliance/battle/LianMengBattleConfirmPage.h"

#include "framework/pages/PageKit.h"
#include "framework/runtime/Main.h"

namespace alliance {

LianMengBattleConfirmPage::LianMengBattleConfirmPage(fl::FeatureLayer& layer) : StrongholdPage(layer, kName, kLayout) {
  lastLMTotalTime = layer_.host().gamePrecedure().getTotalTime();
  presses_.on("onWitness", [this] { follow(true); }).on("onJoin", [this] { follow(false); });
}

void LianMengBattleConfirmPage::onEnter(host::PageContainer& c, LianMeng& m,
                                        const LeagueStruct_battle_pb::StrongHold* hold) {
  // Without a bid there is no match to draw, so labels and buttons stay as they are.
  if (!hold || hold->strongholdbid_size() == 0) return;
  const auto& bid = hold->strongholdbid(0);
  const std::string never = layer_.host().settings().getSetting("noOccupyLianMengBattleIcon");
  label(c, "mLMBattlefield", hold->holdname());
  label(c, "mlmbid1", bid.bidamount());
  label(c, "mlmname1", bid.bidname());
  // A badge without an image falls back to the icon named in the settings; further down, a
  // defending badge id of 0 takes that icon without a lookup.
  const std::string attacker = m.badgeImage(bid.bidbadgeid()).value_or(never);
  fl::pages::setMenuImages(c, "mLMBattlefield1", attacker, attacker);
  label(c, "mNumberOfWar1", std::to_string(bid.bidnum()));
  label(c, "mlmname2", hold->ownername());
  const std::string defender =
      bid.defencebadgeid() == 0 ? never : m.badgeImage(bid.defencebadgeid()).value_or(never);
  fl::pages::setMenuImages(c, "mLMBattlefield2", defender, defender);
  label(c, "mNumberOfWar2", std::to_string(bid.defencenum()));
  visible(c, "mLMBid2", false);
  visible(c, "mSoulQulityPic2", false);
  // Returning here keeps the name check below from enabling mJoin during PUBLISHSTAGE.
  if (m.LianmengBattleInfo.battleStatus == PUBLISHSTAGE) {
    fl::pages::setEnabled(layer_, c, "mJoin", false);
    fl::pages::setEnabled(layer_, c, "mWitness", false);
    return;
  }
  const std::string& own = m.LeaguaBaseInfo.leaguaName;
  fl::pages::setEnabled(layer_, c, "mWitness", true);
  fl::pages::setEnabled(layer_, c, "mJoin", own == hold->ownername() || own == bid.bidname());
}

void LianMengBattleConfirmPage::follow(bool watch) {
  LianMeng* m = model();
  fl::Main* main = layer_.module<fl::Main>();
  // The modules and the pick are checked before any flag changes, so a start that fails here
  // leaves the battle state as it was.
  if (!m || !main) return;
  auto k = m->curBidNum();
  if (!k) {
    layer_.log(std::string(kName) + ": no stronghold picked; nothing to follow");
    return;
  }
  ViewLianMengBattle = watch;
  m->LianMengJoinBattle = true;
  m->InBattleResultPage = true;
  // Watching passes no value and joining passes 1; the loop repeats the same choice through
  // watching().
  m->sendRefreshBattle(*k, watch ? std::nullopt : std::optional<int>(1), true);
  // A finish timer left over from an earlier battle would stop the new loop
  // on its first tick.
  host::TimeCalculator& timers = layer_.host().timers();
  if (timers.hasKey("LMBattleFinishTime") && timers.getTimeLeft("LMBattleFinishTime") <= 0)
    timers.removeTimeCalcultor("LMBattleFinishTime");
  main->RegisterUpdateHandler(LMBattleName, guard_.wrap([this] { LianMengBattleRefresh(); }));
}

void LianMengBattleConfirmPage::LianMengBattleRefresh() {
  // This lookup writes no log line; model() would write one on each tick while the module is
  // missing.
  LianMeng* m = layer_.module<LianMeng>();
  if (!m) return;
  host::TimeCalculator& timers = layer_.host().timers();
  const int stage = m->LianmengBattleInfo.battleStatus;
  if (m->LianMengJoinBattle && (stage == PREPARESTAGE || stage == BATTLESTAGE) && timers.hasKey("LMBattleLastTime") &&
      timers.getTimeLeft("LMBattleLastTime") <= 0) {
    // One request a turn: only the next answer makes the timer again.
    timers.removeTimeCalcultor("LMBattleLastTime");
    // The timer is already gone at this point, so a missing pick is logged once per expired turn
    // rather than on each tick.
    if (auto k = m->curBidNum())
      m->sendRefreshBattle(*k, watching() ? std::nullopt : std::optional<int>(1), m->InBattleResultPage);
    else
      layer_.log(std::string(kName) + ": no stronghold picked; the turn is not asked for");
  }
  // Only the handler is removed here, not the expired timer, which is why follow clears such a
  // timer before it registers the loop again.
  if (timers.hasKey("LMBattleFinishTime") && timers.getTimeLeft("LMBattleFinishTime") <= 0)
    if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(LMBattleName);
}

}  // namespace alliance

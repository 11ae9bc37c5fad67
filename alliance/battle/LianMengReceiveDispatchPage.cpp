/*
 * Shows the dispatch notice and carries out the player's answer. Going ahead sends a refresh for
 * the stronghold held so far and then a join request, closes the notice, makes the target the
 * current stronghold and opens the page that fits the battle's stage. Staying only raises the
 * battle flag again and closes the notice.
 */
#include "alliance/battle/LianMengReceiveDispatchPage.h"

#include "framework/pages/PageKit.h"

namespace alliance {

LianMengReceiveDispatchPage::LianMengReceiveDispatchPage(fl::FeatureLayer& layer) : BattlePage(layer, kName) {
  // Staying where the player is: back to the battle he watches.
  auto stay = [this] {
    if (LianMeng* m = layer_.module<LianMeng>()) m->InBattleResultPage = true;
    fl::pages::popPageNow(layer_, kName);
  };
  presses_.confirm("onFunction2", [this] { onGo(); }).close("onViewPackage", stay).close("onClose", stay);
  defineCreationHook(lifeCycle());
}

fl::LifeCycle LianMengReceiveDispatchPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        const LianMeng* m = layer_.module<LianMeng>();
        label(c, "mTitle", "");
        const std::string hold = fl::pages::str(layer_, "@StrongHoldWithoutEnter") +
                                 std::to_string(m ? m->LianMengReceiveDispatch.strongHoldId : 0);
        std::string text = fl::pages::str(layer_, "@LMReceiveDispatchContent");
        // The search resumes behind the inserted text, so each #v1# is replaced once.
        for (std::size_t at = text.find("#v1#"); at != std::string::npos; at = text.find("#v1#", at + hold.size()))
          text.replace(at, 4, hold);
        const int width = fl::pages::settingNumber(layer_, "LianMengReceiveDispatchLineCount").value_or(0);
        label(c, "mPopMsg", fl::pages::autoReturn(layer_, text, width));
        label(c, "mFunction", fl::pages::str(layer_, "@LMGoAheadBattle"));
        label(c, "mFunction1", fl::pages::str(layer_, "@LMGoBackBattle"));
      });
}

void LianMengReceiveDispatchPage::onGo() {
  LianMeng* m = model();
  if (!m) return;
  // Read before setCurBidNum puts the target in its place, because the refresh is meant for the
  // stronghold being left.
  const auto current = m->curBidNum();
  m->InBattleResultPage = true;
  m->LianMengJoinBattle = false;
  if (current)
    m->sendRefreshBattle(*current, 2, m->InBattleResultPage);
  else
    layer_.log(std::string(kName) + ": no stronghold picked; there is no battle to leave");
  m->sendJoinBattle();
  fl::pages::popPageNow(layer_, kName);
  const int target = m->LianMengReceiveDispatch.strongHoldId;
  // Set before the stage is looked at, so the number has moved to the target even when no page is
  // opened below.
  m->setCurBidNum(target);
  const int stage = m->LianmengBattleInfo.battleStatus;
  // In a stage that fits neither branch, the notice just closes.
  if (stage == BIDDINGSTAGE) {
    fl::pages::changePageNow(layer_, "LianMengBattleBidPage");
  } else if (stage >= PUBLISHSTAGE && stage <= BATTLESTAGE) {
    const auto* hold = m->strongHoldAt(target);
    // An unknown stronghold and one without bids end alike: a message, no page change and no
    // dispatch flag.
    if (!hold || hold->strongholdbid_size() == 0) {
      layer_.host().messageBox().Msg_Box_Lan("@LMNoBattle");
      return;
    }
    fl::pages::changePageNow(layer_, "LianMengBattleConfirmPage");
    m->LianMengDispatchFlag = true;
  }
}

}  // namespace alliance

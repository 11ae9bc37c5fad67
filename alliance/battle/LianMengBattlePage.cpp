/*
 * Draws the battle map anew from the model on every frame and turns a press on a stronghold into a
 * page change. onExecute writes the countdown first and may then stop early: when
 * rerequestAtStageEnd reports true, when an officer is posted to the totem choice, or when the
 * stage lies outside bidding to battle. The map keeps no copy of the battle, so a new answer in
 * the model shows at the next draw. Presses go through pick, which decides by stage which page to
 * open.
 */
#include "alliance/battle/LianMengBattlePage.h"

#include <algorithm>

#include "framework/pages/PageKit.h"

namespace alliance {

namespace {

std::string setting(fl::FeatureLayer& layer, const std::string& key) {
  return layer.host().settings().getSetting(key);
}

}  // namespace

// An alliance matches on either side of a report, by exact name. A stronghold with two such
// reports is listed twice, and no match gives an empty text.
std::string ownBattlesText(const BattleInfo& battle, const std::string& ownName) {
  std::string text;
  for (const auto& msg : battle.battleMSG)
    if (msg.firstbidname() == ownName || msg.secondbidname() == ownName) text += msg.holdname() + "\n";
  return text;
}

LianMengBattlePage::LianMengBattlePage(fl::FeatureLayer& layer) : BattlePage(layer, kName) {
  presses_.on("onLMTotemMSG", [this] { fl::pages::changePageNow(layer_, "LianMengBattleMSGPage"); })
      .on("onHelp",
          [this] {
            layer_.host().board().setField("LianMengHelpType", host::Value(4));
            fl::pages::changePageNow(layer_, "LianMengHelpPage");
          })
      .numbered("onLMBPic", 1, kMaxStrongholds, [this](int k) { pick(k); });
  backToMainPage();
  defineCreationHook(lifeCycle());
}

fl::LifeCycle LianMengBattlePage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        visible(c, "mLMBattling", false);
      })
      .execute([this](host::PageContainer& c) { onExecute(c); });
}

void LianMengBattlePage::onExecute(host::PageContainer& c) {
  LianMeng* m = model();
  if (!m) return;
  const std::string clock = battleClock(layer_.host().timers().getTimeLeft("LianMengBattleCD"));
  for (const char* name : {"mLMBattleCD", "mLMBattleEnd"}) {
    label(c, name, clock);
    visible(c, name, true);
  }
  if (m->rerequestAtStageEnd()) return;

  const BattleInfo& b = m->LianmengBattleInfo;
  // An officer is sent on while buildingIndex is 0 and buildingInfo has something to choose from.
  // LianMengTotemUseFlag keeps this test, made on every frame, from sending back an officer who
  // declined.
  if (b.battleStatus == PREPARESTAGE && !LianMengTotemUseFlag && !b.buildingInfo.empty() && m->isOfficer() &&
      b.buildingIndex == 0) {
    fl::pages::postChangePage(layer_, "LianMengBattleTotemUsePage");
    return;
  }
  // Outside these stages the map keeps what was last drawn; only the countdown above goes on.
  if (b.battleStatus < BIDDINGSTAGE || b.battleStatus > BATTLESTAGE) return;
  drawStrongholds(c, *m);
  if (b.battleStatus == BIDDINGSTAGE) {
    visible(c, "mLMBattlePrompt", true);
    visible(c, "mLMBattleCDNode", false);
    visible(c, "mLMBattling", false);
    return;
  }
  label(c, "mLMBattlefield", ownBattlesText(b, m->LeaguaBaseInfo.leaguaName));
  visible(c, "mLMBattlefield", true);
  visible(c, "mLMBattlePrompt", false);
  const char* title = b.battleStatus == PUBLISHSTAGE   ? "@LMBattleShowCD"
                      : b.battleStatus == PREPARESTAGE ? "@LMBattleBeginCD"
                                                       : "@LMBattleFinishCD";
  for (const char* name : {"mLMBattleCDTitle", "mLMBattleEndTex"}) label(c, name, fl::pages::str(layer_, title));
  visible(c, "mLMBattleCDNode", false);
  visible(c, "mLMBattling", true);
}

void LianMengBattlePage::drawStrongholds(host::PageContainer& c, const LianMeng& m) {
  const BattleInfo& b = m.LianmengBattleInfo;
  // The widgets count from 1, so strongHold[0] goes to mLMBPic1 and mLMName1. Entries past the
  // ninth are not drawn, and with fewer than nine the remaining buttons are left untouched.
  const std::size_t n = std::min<std::size_t>(b.strongHold.size(), kMaxStrongholds);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& hold = b.strongHold[i];
    const std::string k = std::to_string(i + 1);
    std::string picture, text;
    if (b.battleStatus == BIDDINGSTAGE) {
      if (hold.ownername().empty()) {
        text = fl::pages::str(layer_, "@NeverOccupy");
        picture = setting(layer_, "noOccupyLianMengBattleIcon");
      } else {
        text = hold.ownername();
        // A badge the table lacks shows as never occupied.
        picture = m.badgeImage(hold.ownerbadgeid()).value_or(setting(layer_, "noOccupyLianMengBattleIcon"));
      }
    } else if (hold.strongholdbid_size() == 0) {
      text = fl::pages::str(layer_, "@LMNoBattle");
      // Badge 0 is not looked up at all; it and a badge the table lacks both end at the same icon.
      auto badge = hold.ownerbadgeid() != 0 ? m.badgeImage(hold.ownerbadgeid()) : std::nullopt;
      picture = badge.value_or(setting(layer_, "noLianMengBattleIcon"));
    } else {
      text = fl::pages::str(layer_, b.battleStatus == BATTLESTAGE ? "@LMBattling" : "@LMBattleWaiting");
      picture = setting(layer_, "inLianMengBattleIcon");
    }
    fl::pages::setMenuImages(c, "mLMBPic" + k, picture, picture);
    label(c, "mLMName" + k, text);
  }
}

void LianMengBattlePage::pick(int number) {
  LianMeng* m = model();
  if (!m) return;
  // Stored before the checks below, so the number is set even when the press opens no page.
  m->setCurBidNum(number);
  const int stage = m->LianmengBattleInfo.battleStatus;
  const auto* hold = m->strongHoldAt(number);
  if (stage == BIDDINGSTAGE) {
    if (!hold) {
      layer_.log(std::string(kName) + ": no stronghold " + std::to_string(number) + " to bid for");
      return;
    }
    fl::pages::changePageNow(layer_, "LianMengBattleBidPage");
  } else if (stage >= PUBLISHSTAGE && stage <= BATTLESTAGE) {
    // A number without a stronghold gets the same message as a stronghold without bids.
    if (!hold || hold->strongholdbid_size() == 0) {
      layer_.host().messageBox().Msg_Box_Lan("@LMNoBattle");
      return;
    }
    fl::pages::changePageNow(layer_, "LianMengBattleConfirmPage");
  }
}

}  // namespace alliance

/*
 * Drives the team battle's entry page from one kept server status: entering asks for it, the
 * answer is stored in CSTeamBattleStatusInfo, and redrawStage draws titles, buttons and countdown
 * from that copy. Presses read the same copy to choose between a request, another page and a
 * notice, so they do little before the first status arrives. onExecute watches two timers and
 * turns their end into state: the stage countdown can raise CSTBWatiForNext, which holds the
 * menu's actions, and the refresh cooldown frees button 1 again. Answers split in two: the records
 * part updates kept data, and the page part relies on that data being up to date when it draws.
 */
#include "competitions/cross-server/CSTeamBattleMainPage.h"

#include <cstdio>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace competitions {

namespace {

namespace tb = CSTeamBattle_pb;

// Every request of the page carries version 1 and nothing else.
constexpr auto versionOne = [](auto& m) { m.set_version(1); };

}  // namespace

CSTeamBattleMainPage::CSTeamBattleMainPage(fl::FeatureLayer& layer)
    : layer_(layer),  answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onEnlistButten", [this](host::PageContainer& c) { onMainButtonHandle(c); })
      .on("onHelp", [this] { fl::pages::showForgeEquipHelp(layer_, "CSTBHelp.txt"); })
      .numbered("onClickButten", 1, 3, [this](host::PageContainer& c, int button) { onSubButtonHandle(c, button); })
      // Buttons of the layout that do nothing here: the page has no close of
      // its own, the host's navigation leads back.
      .on("onClose", [] {});
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreate__CSTeamBattleMainPage",
      guard_.wrap(presses_.routed(lifeCycle())));
  // These names are pushed later: report, rank and shop from onSubButtonHandle, the reward popup
  // from onReward. A page pushed there has to be listed here as well.
  for (const char* page : {"CSTeamBattleRankPage", "CSTeamBattleReportPage", "CSTeamBattleShopPage", "CSTeamBattleRewardPage"})
    layer_.host().registerScriptPage(page);
}

// Gives the bare number, so 0.15 becomes "15.00"; a percent sign has to come from the text it is
// put into.
std::string CSTeamBattleMainPage::buffText(double fraction) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", fraction * 100);
  return buf;
}

void CSTeamBattleMainPage::say(const std::string& key) { layer_.host().messageBox().Msg_Box_Lan(key); }

fl::LifeCycle CSTeamBattleMainPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      // Any timeline of the page that completes lifts the touch block of the menu.
      .animationDone([this] { touch_.lift(layer_); });
}

void CSTeamBattleMainPage::onEnter(host::PageContainer& c) {
  page_ = &c;
  viewAwaited_ = true;
  // buttonStatus survives leaving the page, so a menu left open on the last visit is opened again
  // here to match it.
  if (buttonStatus == OPEN_STATUS) c.runAnimation("Timeline1");
  if (host::ScrollView* sv = c.getVarScrollView("mSV")) sv->setTouchEnabled(false);
  fl::pages::ask<tb::OPCstbStatus>(layer_, answers_, OP_pb::OPCODE_CSTB_STATUS_S, OP_pb::OPCODE_CSTB_STATUS_C, false,
                                   versionOne);
  // These texts stand in until the status answer is drawn. The countdown label changes only after
  // redrawStage has started the stage timer and set isDownTime.
  fl::pages::setLabel(layer_, c, "mEnlistText", fl::pages::str(layer_, "@CSTBOpenBattle"));
  fl::pages::setLabel(layer_, c, "mCountdownText", "00:00");
  fl::pages::setLabel(layer_, c, "mServerText", "");
}

// Drops only what belongs to the visit. The kept status, the menu state, a running refresh
// cooldown and the waiting flag stay for the next one, while the countdown stands still until a
// new status answer restarts it.
void CSTeamBattleMainPage::onExit(host::PageContainer&) {
  viewAwaited_ = false;
  // The touch block of a menu timeline still running would outlive the page.
  touch_.lift(layer_);
  isDownTime = false;
  page_ = nullptr;
}

void CSTeamBattleMainPage::onExecute(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  if (isDownTime) {
    common->updateTimeWithKeyAndFormatFunc(&c, kStageTimer, "mCountdownText", &fl::Common::secondsToHHMMSS);
    // Clearing isDownTime makes the end of a countdown count once. In the award stage it also
    // raises CSTBWatiForNext; in the other stages the page keeps the stage it has until another
    // status arrives.
    if (common->getLeftTimeByKey(kStageTimer) <= 0) {
      isDownTime = false;
      if (CSTeamBattleStatusInfo && stageOf(CSTeamBattleStatusInfo->stage()) == AWARD_STAGE) CSTBWatiForNext = true;
    }
  }
  // The flag is tested first and cleared afterwards, so button 1 is enabled once per cooldown.
  // Enabling it on each call would override the state redrawStage gives it.
  if (coldDownEmbattle && common->getLeftTimeByKey(kRefreshTimer) <= 0) {
    fl::pages::setEnabled(layer_, c, "mClickButten1", true);
    coldDownEmbattle = false;
  }
}

// --- buttons

void CSTeamBattleMainPage::setMenu(host::PageContainer& c, bool open) {
  // The state flips at once, while the timeline is still to play. This method does not block
  // touches itself; onMainButtonHandle does that before calling it.
  buttonStatus = open ? OPEN_STATUS : CLOSE_STATUS;
  c.runAnimation(open ? "Timeline1" : "Timeline2");
}

// What the main button does depends on the stage: closed gives a notice, audition replays the
// panel's timeline, and ready, scramble and award toggle the menu.
void CSTeamBattleMainPage::onMainButtonHandle(host::PageContainer& c) {
  layer_.host().sound().playEffect("CS_click1.mp3");
  if (!CSTeamBattleStatusInfo) return;
  const int stage = stageOf(CSTeamBattleStatusInfo->stage());
  if (stage == CLOSE_STAGE) return say("@UlNotOpen");
  if (stage == AUDITION_STAGE) {
    if (MainAnimate) MainAnimate->runAnimation("Timeline1");
    return;
  }
  // The block comes before the timeline starts because the completed timeline lifts it. Taken
  // after that completion, it would hold touches until another timeline ended or the page was
  // left.
  touch_.block(layer_);
  setMenu(c, buttonStatus != OPEN_STATUS);
  // A player who is not signed up still gets the menu; the notice comes on top, both when it opens
  // and when it closes.
  if (!CSTeamBattleStatusInfo->issignup()) say("@CSTBViewNoQualification");
}

// The same three buttons mean different things by stage; button 1 refreshes the line-up in ready,
// opens the report in scramble and the rank in award. A pair with no branch, such as button 2 in
// ready or any button in audition, does nothing.
void CSTeamBattleMainPage::onSubButtonHandle(host::PageContainer&, int button) {
  // Tested before the stage, so once the award countdown has run out even the shop and the rank
  // answer with this notice. A status answer clears the flag through redrawStage, unless it
  // reports the award stage with a negative time left.
  if (CSTBWatiForNext) return say("@CSTBWatiForNext");
  if (!CSTeamBattleStatusInfo) return;
  const int stage = stageOf(CSTeamBattleStatusInfo->stage());
  if (stage == READY_STAGE) {
    if (button == 1) {
      // Without the wait flag too: one refresh at a time.
      fl::pages::ask<tb::OPUpdateUserBattle>(layer_, answers_, OP_pb::OPCODE_CSTB_UPDATE_USERBATTLE_S,
                                             OP_pb::OPCODE_CSTB_UPDATE_USERBATTLE_C, false, versionOne);
      return;
    }
    if (button == 3) return cheer();
  } else if (stage == SCRAMBLE_STAGE) {
    if (button == 1) return fl::pages::postPushPage(layer_, "CSTeamBattleReportPage");
    if (button == 2) {
      // The view answer is dropped while viewAwaited_ is false, so a tap raises the flag again,
      // but only when ask reports success and the page is still entered.
      if (fl::pages::ask<tb::OPViewBattle>(layer_, answers_, OP_pb::OPCODE_CSTB_BATTLE_VIEW_S,
                                           OP_pb::OPCODE_CSTB_BATTLE_VIEW_C, true, versionOne) &&
          page_)
        viewAwaited_ = true;
      return;
    }
    if (button == 3) return cheer();
  } else if (stage == AWARD_STAGE) {
    if (button == 1) return fl::pages::postPushPage(layer_, "CSTeamBattleRankPage");
    if (button == 2) {
      layer_.host().sound().playEffect("CS_click2.mp3");
      // A second tap before the answer would claim again.
      fl::pages::ask<tb::OPCstbReward>(layer_, answers_, OP_pb::OPCODE_CSTB_REWARD_S, OP_pb::OPCODE_CSTB_REWARD_C, false,
                                       versionOne);
      return;
    }
    if (button == 3) return fl::pages::postPushPage(layer_, "CSTeamBattleShopPage");
  }
}

void CSTeamBattleMainPage::cheer() {
  // Each cheer is paid for: a second tap before the answer pays again.
  fl::pages::ask<tb::OPCheer>(layer_, answers_, OP_pb::OPCODE_CSTB_CHEER_S, OP_pb::OPCODE_CSTB_CHEER_C, false, versionOne);
}

// --- answers

void CSTeamBattleMainPage::declareAnswers() {
  // The kept status, the player's gold and the claimed award are taken
  // whenever their answer comes, the page open or not; what an answer shows
  // shows on the visit that asked.
  answers_
      .on<tb::OPCstbStatusRet>(OP_pb::OPCODE_CSTB_STATUS_S,
                               [this](host::PageContainer& c, const tb::OPCstbStatusRet&) { redrawStage(c, true); })
      .records([this](const tb::OPCstbStatusRet& m) { CSTeamBattleStatusInfo = m; });
  answers_.on<tb::OPUpdateUserBattleRet>(OP_pb::OPCODE_CSTB_UPDATE_USERBATTLE_S,
                                         [this](host::PageContainer& c, const tb::OPUpdateUserBattleRet& m) {
                                           // A refused refresh starts no cooldown, so the button
                                           // stays usable for another try.
                                           if (m.status() != 0) return say("@CSTeamBattleRefreshBattleErr");
                                           say("@UpdateBattleSuccess");
                                           // The cooldown of coldDownTime (5) runs from the
                                           // answer, not from the tap. Timer, disabled button and
                                           // flag belong together: without coldDownEmbattle,
                                           // onExecute would never enable the button again.
                                           layer_.host().timers().createTimeCalcultor(kRefreshTimer, coldDownTime);
                                           fl::pages::setEnabled(layer_, c, "mClickButten1", false);
                                           coldDownEmbattle = true;
                                         });
  // The cheer and the claim are free to be sent again once their answer
  // arrives, even one that does not parse.
  answers_.on<tb::OPCheerRet>(OP_pb::OPCODE_CSTB_CHEER_S,
                              [this](host::PageContainer& c, const tb::OPCheerRet& m) { onCheered(c, m); })
      .records([this](const tb::OPCheerRet& m) {
        if (m.status() != 0) return;
        // Gold is written only when the answer carries the field; an absent one would read as the
        // default 0 and wipe the shown amount.
        if (m.has_leftgold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.leftgold());
        if (CSTeamBattleStatusInfo) CSTeamBattleStatusInfo->set_servercheerbuff(m.buff());
      });
  answers_.on<tb::OPViewBattleRet>(OP_pb::OPCODE_CSTB_BATTLE_VIEW_S, [this](const tb::OPViewBattleRet& m) {
    // This handler gets no container, so the flag also stands for the page being open: onExit
    // clears it, and a late answer then opens nothing.
    if (!viewAwaited_) return;
    if (m.status() != 0) return say("@CSTeamBattleForbitViewBattle");
    // Lowered only on success. After a refusal the flag stays up, and a further answer can still
    // open the view.
    viewAwaited_ = false;
    layer_.host().teamBattleView().csTeamBattle_ShowPage(std::nullopt, 0, false);
  });
  answers_.on<tb::OPCstbRewardRet>(OP_pb::OPCODE_CSTB_REWARD_S,
                                   [this](host::PageContainer& c, const tb::OPCstbRewardRet& m) { onReward(c, m); })
      .records([this](const tb::OPCstbRewardRet& m) {
        if (m.status() != 0) return;
        rewardList = m;
        // Marks the kept status as claimed without asking the server again; the redraw in onReward
        // reads this to disable the claim button.
        if (CSTeamBattleStatusInfo) CSTeamBattleStatusInfo->set_rewardstatus(HAVE_RECEIVED_STATUES);
      });
}

// Statuses -2 and -3 have their own notices and other failures, such as -1, end silently. On
// success only the cheer's price and bonus are redrawn, straight from the answer, so the countdown
// is not touched.
void CSTeamBattleMainPage::onCheered(host::PageContainer& c, const tb::OPCheerRet& m) {
  if (m.status() == -2) return say("@CSTeamBattleInspireErr2");
  if (m.status() == -3) return say("@CSTeamBattleInspireErr3");
  if (m.status() != 0) return;
  layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, "@CSTBEncourgeSuccess", {host::Value(m.onecheerpoint())}));
  drawCheerFace(c, m.nextcostgold());
  fl::pages::setVisible(layer_, c, "mInspireNum", true);
  fl::pages::setLabel(layer_, c, "mInspireNum",
                      fl::pages::langString(layer_, "@CSTeamBattleInspireDes", {host::Value(buffText(m.buff()))}));
}

void CSTeamBattleMainPage::onReward(host::PageContainer& c, const tb::OPCstbRewardRet& m) {
  if (m.status() != 0) return say("@CSTeamBattleGetRewardError");
  fl::pages::postPushPage(layer_, "CSTeamBattleRewardPage");
  // Passing false keeps the running award countdown and a waiting flag it may already have raised.
  redrawStage(c, false);
}

// --- stage views

void CSTeamBattleMainPage::drawCheerFace(host::PageContainer& c, int cost) {
  // The third button has two faces that exclude each other: this node with the price for cheering,
  // and mClickButtenTex3 for the shop. The award branch of redrawStage switches them the other way
  // round.
  fl::pages::setVisible(layer_, c, "mClickButtenNode4", true);
  fl::pages::setLabel(layer_, c, "mClickButtenTex4", fl::pages::str(layer_, "@CSTBEncourge"));
  fl::pages::setLabel(layer_, c, "mCost", std::to_string(cost));
  fl::pages::setVisible(layer_, c, "mClickButtenTex3", false);
}

void CSTeamBattleMainPage::drawAudition(host::PageContainer& c) {
  // In the audition stage the main button replays the panel instead of toggling, so a menu left
  // open could not be closed by hand.
  if (buttonStatus == OPEN_STATUS) setMenu(c, false);
  fl::pages::setLabel(layer_, c, "mServerText", fl::pages::str(layer_, "@CSTeamBattleAuditionStage"));
  host::Node* holder = c.getVarNode("mPageAni2");
  // The panel of an earlier draw is taken out before a new one is made, otherwise repeated status
  // answers would stack panels in the holder.
  if (MainAnimate && holder) holder->removeAllChildren();
  MainAnimate = layer_.host().createContainer(kPanelLayout);
  if (MainAnimate && holder) holder->addChild(MainAnimate->asNode());
  fl::pages::setVisible(layer_, c, "mOutcomeNode", false);
  if (MainAnimate) {
    fl::pages::setLabel(layer_, *MainAnimate, "mSuccessText",
                        fl::pages::autoReturn(layer_, fl::pages::str(layer_, "@CSTeamBattleReadyDes"), 6) + "\n");
    MainAnimate->runAnimation("Timeline1");
  }
  fl::pages::setVisible(layer_, c, "mPageAni2", true);
}

void CSTeamBattleMainPage::drawAward(host::PageContainer& c, const tb::OPCstbStatusRet& s) {
  fl::pages::setVisible(layer_, c, "mOutcomeNode", true);
  fl::pages::setTTFLabel(layer_, c, "mWeServer", s.server1().servername());
  fl::pages::setTTFLabel(layer_, c, "mEnemyServer", s.server2().servername());
  fl::pages::setLabel(layer_, c, "mScore",
                      std::to_string(s.server1().serverscore()) + ":" + std::to_string(s.server2().serverscore()));
  // Only a strictly higher score of server1 shows the win side: 5:3 shows mWinNode and server1's
  // name, while 3:3 shows mLoseNode and server2's name.
  const bool won = s.server1().serverscore() > s.server2().serverscore();
  fl::pages::setVisible(layer_, c, "mWinNode", won);
  fl::pages::setVisible(layer_, c, "mLoseNode", !won);
  fl::pages::setTTFLabel(layer_, c, "mWinServerName", won ? s.server1().servername() : s.server2().servername());
}

void CSTeamBattleMainPage::redrawStage(host::PageContainer& c, bool restartCountdown) {
  if (!CSTeamBattleStatusInfo) return;
  // A reference into the kept status, not a copy, so nothing called from here may replace or reset
  // CSTeamBattleStatusInfo.
  const tb::OPCstbStatusRet& s = *CSTeamBattleStatusInfo;
  const int stage = stageOf(s.stage());
  // A redraw that keeps the running countdown keeps what its end decided: an
  // award countdown that ran out still waits for the next battle.
  if (restartCountdown) CSTBWatiForNext = false;
  auto text = [&](const char* name, const std::string& key) { fl::pages::setLabel(layer_, c, name, fl::pages::str(layer_, key)); };
  if (stage == AUDITION_STAGE) {
    drawAudition(c);
  } else if (stage == CLOSE_STAGE) {
    text("mServerText", "@CSTeamBattleCloseStage");
  } else {
    static constexpr const char* kTitles[] = {"@CSTeamBattleReadStage", "@CSTeamBattleScrambleStage", "@CSTeamBattleAwardStage"};
    static constexpr const char* kFirst[] = {"@CSTBRefreshEmbattle", "@CSTBReport", "@ranking"};
    // stageOf has limited the code to 0 to 4 and the branches above took 0 and 1, so the index
    // stays within 0 to 2. Scramble, 3 - 2 = 1, gets the scramble title and the report caption. A
    // new stage needs an entry in both tables.
    const int i = stage - READY_STAGE;
    text("mServerText", kTitles[i]);
    text("mClickButtenTex1", kFirst[i]);
    // In the ready stage this button refreshes the line-up, which needs a signed-up player; the
    // report and the rank of the later stages are open to everyone.
    fl::pages::setEnabled(layer_, c, "mClickButten1", stage != READY_STAGE || s.issignup());
    fl::pages::setVisible(layer_, c, "mClickButten2", stage != READY_STAGE);
    fl::pages::setVisible(layer_, c, "mClickButtenTex2", stage != READY_STAGE);
    if (stage == SCRAMBLE_STAGE) {
      text("mClickButtenTex2", "@CSTBViewBattle");
      fl::pages::setEnabled(layer_, c, "mClickButten2", true);
    } else if (stage == AWARD_STAGE) {
      text("mClickButtenTex2", "@Task_Finish");
      // Any reward status other than HAVE_RECEIVED_STATUES leaves the claim button enabled, and
      // the server's answer then decides.
      fl::pages::setEnabled(layer_, c, "mClickButten2", s.rewardstatus() != HAVE_RECEIVED_STATUES);
    }
    const bool cheering = stage != AWARD_STAGE;
    if (cheering) {
      drawCheerFace(c, s.cheercost());
      fl::pages::setLabel(layer_, c, "mInspireNum",
                          fl::pages::langString(layer_, "@CSTeamBattleInspireDes", {host::Value(buffText(s.servercheerbuff()))}));
    } else {
      fl::pages::setVisible(layer_, c, "mClickButtenNode4", false);
      fl::pages::setVisible(layer_, c, "mClickButtenTex3", true);
      text("mClickButtenTex3", "@LMShop");
    }
    fl::pages::setVisible(layer_, c, "mInspireNode", cheering);
    if (stage == AWARD_STAGE) drawAward(c, s);
    else fl::pages::setVisible(layer_, c, "mOutcomeNode", false);
    fl::pages::setVisible(layer_, c, "mPageAni2", false);
  }
  fl::pages::setVisible(layer_, c, "mInspireNum", stage != AUDITION_STAGE);
  if (!restartCountdown) return;
  // Zero still takes the timer path, leaving the end to onExecute. A negative value starts no
  // timer, so the award stage has to raise the waiting flag right here.
  if (s.lefttime() >= 0) {
    layer_.host().timers().createTimeCalcultor(kStageTimer, s.lefttime());
    isDownTime = true;
  } else if (stage == AWARD_STAGE) {
    CSTBWatiForNext = true;
  }
}

}  // namespace competitions

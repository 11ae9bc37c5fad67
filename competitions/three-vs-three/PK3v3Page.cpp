/*
 * Runs the mode's main page, which shows one of three panels depending on the stage and on whether
 * the player has a team. Answers write into PK33Data, and drawing reads from there, so a redraw
 * needs no answer at hand and the state survives closing the page. Countdowns live in the host's
 * timers under fixed keys: answers start them, and updateCD and the button handlers read them
 * through secondsLeft. Buttons check the held state first, then send a request or open a popup.
 * page_ is set only while the page is open, and drawing is skipped without it.
 */
#include "competitions/three-vs-three/PK3v3Page.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/WarKit.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace competitions {

namespace {

namespace pb = PK3v3_pb;

// The keys tie the answer that starts a countdown to the code that reads it through secondsLeft;
// an unknown key would simply read as 0 seconds.
constexpr const char* kStageTimer = "PK3V3_STAGE";
constexpr const char* kQuitTimer = "PK3V3_QUIT_TEAM";
constexpr const char* kArrayTimer = "PK3V3_UPDATE_ARRAY";
constexpr const char* kPositionTimer = "PK3V3_UPDATE_POSITION";
constexpr const char* kTurnTimer = "PK3V3_TURN_FIGHT";
constexpr const char* kQuickAddTimer = "PK3V3_QUICK_ADD";
// The captain may reorder positions this much longer than line-ups change.
constexpr int kPositionExtraSeconds = 30;

constexpr const char* kNoneKey = "@CSBattleRank_999";
constexpr const char* kNoHelp = "Sorry_There is no help now!";

// Indexed by slot minus one, so slot 1 takes the first name. A captain's slot uses kCaptainBanner
// instead.
const char* const kTeamBanners[3] = {"u_PK3v3butten7.png", "u_PK3v3butten5.png", "u_PK3v3butten6.png"};
constexpr const char* kCaptainBanner = "u_PK3v3butten4.png";

std::string signedText(int v) { return v > 0 ? "+" + std::to_string(v) : std::to_string(v); }

// Returns a pointer into the vector, valid only until the fight info is replaced by the next
// status answer.
const pb::OPTeamMember* at(const std::vector<pb::OPTeamMember>& list, int place) {
  return place >= 1 && place <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(place - 1)] : nullptr;
}

const pb::OPTeamMember* at(const std::optional<pb::OPTeamInfo>& team, int place) {
  // A missing team looks the same as an empty position, so callers have a single null test to
  // make.
  if (!team || place < 1 || place > team->teammembers_size()) return nullptr;
  return &team->teammembers(place - 1);
}

// A list entry at a 1-based place; nullopt past its end.
std::optional<std::int32_t> entry(const std::vector<std::int32_t>& list, int place) {
  if (place < 1 || place > static_cast<int>(list.size())) return std::nullopt;
  return list[static_cast<std::size_t>(place - 1)];
}

void startTimer(fl::FeatureLayer& layer, const char* key, std::int64_t seconds) {
  // A new start replaces the running countdown of the same key.
  layer.host().timers().createTimeCalcultor(key, static_cast<double>(seconds));
}

}  // namespace

PK3v3Page::PK3v3Page(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  // The popups are registered once, with the page itself, so that push can open them later by
  // name.
  for (const char* popup : {kQuickJoinPage, kCreateTeamPage, kSearchTeamPage, kApplyInfoPage, kRewardPreviewPage,
                            kTeamMessagePage, kTeamRankPage, kMatchRecordPage, kChangePositionPage})
    layer_.host().registerScriptPage(popup);
  presses_.on("onSeePlan", [this] { onSeePlan(); })
      .on("onFastBegin", [this] { onQuickJoinTeam(); })
      .on("onFoundTeam", [this] { onCreateTeam(); })
      .on("onSeekTeam", [this] { onSearchTeam(); })
      .on("onApplyInfo", [this] { onViewApplyInfo(); })
      .on("onRewardPreview", [this] { push(kRewardPreviewPage); })
      .on("onUpdateSquad", [this] { onUpdateSquad(); })
      .on("onTeamInfo", [this] { onViewTeamMessage(); })
      .on("onQuit", [this] { onQuitTeam(); })
      .on("onMatchRecord", [this] { push(kMatchRecordPage); })
      // The third position's button calls back by its control's name.
      .numbered("onButten", 1, 2, [this](int n) { onPerson(n); })
      .on("mButten3", [this] { onPerson(3); })
      .numbered("onFace", 1, 9, [this](int n) { onShowBattleArray(n); })
      .numbered("onChange", 1, 3, [this](int n) { onChangePosition(n); })
      .numbered("onVS", 1, 3, [this](int n) { onVSPlayback(n); });
  fl::pages::defineQuietCreationHook(
      layer_, answers_,
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle PK3v3Page::lifeCycle() {
  // The page's own line names every event it does not map, the unload and
  // the packet failures among them.
  return fl::LifeCycle()
      .init([] {})
      .animationDone([] {})
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { updateCD(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .packet([] {})
      .message([this](host::PageContainer& c) { onReceiveMessage(c); })
      .unexpected(layer_, "PK3v3 ERROR:unknown function name: ");
}

void PK3v3Page::onEnter(host::PageContainer& c) {
  // Set before the first draw, because showPageViewByStatus returns at once without it.
  page_ = &c;
  fl::competitions::readNameLook(layer_, memberName_, "Pk3v3_Name_FontSize", "Pk3v3_Name_Length");
  fl::competitions::readNameLook(layer_, fightName_, "Pk3v3_Name_FontSize_Fighting", "Pk3v3_Name_Length_Fighting");
  // Brings the pop messages that onReceiveMessage waits for; onExit removes the registration
  // again.
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->enter(kName);
  // Draws the state held from earlier at once; the answer to the request below draws it again with
  // fresh values.
  showPageViewByStatus();
  requestAdventureStatus();
}

void PK3v3Page::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  // A replay still awaited would otherwise play over whatever page comes next.
  replay_.drop();
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->exit(kName);
  // Later answers still update PK33Data, but nothing is drawn until the page is entered again.
  page_ = nullptr;
}

void PK3v3Page::requestAdventureStatus() {
  fl::pages::ask<pb::OPBattleStatus>(layer_, answers_, OP_pb::OPCODE_3V3_BATTLE_STATUS_RET_S, OP_pb::OPCODE_3V3_BATTLE_STATUS_C,
                                     true, [&](pb::OPBattleStatus& m) { m.set_version(PK33Data.version); });
}

int PK3v3Page::secondsLeft(const std::string& key) const {
  host::TimeCalculator& timers = layer_.host().timers();
  // 0 stands for a countdown that was never started as well as for one that has run out, so
  // callers can treat both as no waiting time. A negative rest is raised to 0 as well.
  if (!timers.hasKey(key)) return 0;
  return std::max(0, fl::toIntegerClamped<int>(timers.getTimeLeft(key), 0));
}

void PK3v3Page::message(const std::string& key) { showMessage(layer_, key); }

void PK3v3Page::push(const std::string& page) { fl::pages::postPushPage(layer_, page); }

// --- answers

void PK3v3Page::declareAnswers() {
  using fl::competitions::showPK3v3Failure;
  // The mode's record (status, team, groups to join, cooldowns) outlives the
  // page: each answer keeps what it says whenever it comes, the page open or
  // not; what it shows shows on the visit that asked.
  answers_
      .on<pb::OPBattleStatusRet>(OP_pb::OPCODE_3V3_BATTLE_STATUS_RET_S,
                                 [this](const pb::OPBattleStatusRet&) { showPageViewByStatus(); })
      .records([this](const pb::OPBattleStatusRet& m) { onStatus(m); });
  answers_
      .on<pb::OPUpdatePositionRet>(OP_pb::OPCODE_3V3_TEAM_UPDATE_RET_S,
                                   [this](const pb::OPUpdatePositionRet& m) {
                                     if (!showPK3v3Failure(layer_, m)) message("@UpdatePostionSuccess");
                                     // Draws from PK33Data and not from m, so the new order is
                                     // visible only once the recording half below has stored the
                                     // team. After a refusal it redraws the old order.
                                     showPageViewByStatus();
                                   })
      .records([this](const pb::OPUpdatePositionRet& m) {
        // A refusal, or a success without a team, keeps the team as it was.
        if (fl::competitions::answerStatus(m) == 0 && m.has_teaminfo()) PK33Data.teamInfo = m.teaminfo();
      });
  answers_
      .on<pb::OPQuitTeamRet>(OP_pb::OPCODE_3V3_TEAM_QUIT_RET_S,
                             [this](const pb::OPQuitTeamRet& m) {
                               if (!showPK3v3Failure(layer_, m)) {
                                 message("@QuitSuccess");
                                 // The new status can bring the waiting time after quitting, which
                                 // starts the kQuitTimer countdown.
                                 requestAdventureStatus();
                               }
                               showPageViewByStatus();
                             })
      .records([this](const pb::OPQuitTeamRet& m) {
        if (fl::competitions::answerStatus(m) != 0) return;
        // These fields change together: a team or captain flag left behind would still feed the
        // labels and buttons. The selection returns to position 1 for the next team.
        PK33Data.hasTeam = false;
        PK33Data.isCaptain = false;
        PK33Data.teamInfo.reset();
        PK33Data.selectedPlayer = 1;
      });
  answers_
      .on<pb::OPQuickAddTeamRet>(OP_pb::OPCODE_3V3_QUICK_ADD_RET_S,
                                 [this](host::PageContainer&, const pb::OPQuickAddTeamRet& m, const pb::OPQuickAddTeam* asked) {
                                   // The quick-join popup asks for further groups too: a failure is
                                   // shown once, by the page that asked.
                                   if (fl::competitions::answerStatus(m) != 0) {
                                     if (asked) showPK3v3Failure(layer_, m);
                                     return;
                                   }
                                   // The popup's own further requests answer here too: it is shown once.
                                   if (!layer_.host().mainFrame().isPageShowing(kQuickJoinPage)) push(kQuickJoinPage);
                                 })
      .records([this](const pb::OPQuickAddTeamRet& m) { recordQuickAdd(m); });
  // Popups above ask for line-ups too; the page that asked shows a failure.
  answers_.on<pb::OPBattleInfoRet>(
      OP_pb::OPCODE_3V3_BATTLE_INFO_RET_S,
      [this](host::PageContainer&, const pb::OPBattleInfoRet& m, const pb::OPBattleInfo* asked) {
        if (asked) showPK3v3Failure(layer_, m);
      });
  answers_.on<pb::OPUpdateBattleRet>(OP_pb::OPCODE_3V3_BATTLE_UPDATE_RET_S, [this](const pb::OPUpdateBattleRet& m) {
    if (showPK3v3Failure(layer_, m)) return;
    message("@UpdateBattleSuccess");
    // Nothing but the status is read from this answer; the fight data to draw comes with the
    // status request.
    requestAdventureStatus();
  });
  replay_.declare(answers_);
}

void PK3v3Page::recordQuickAdd(const pb::OPQuickAddTeamRet& m) {
  // A refusal forgets the earlier groups and starts no cooldown, so the player can try again at
  // once.
  if (fl::competitions::answerStatus(m) != 0) return PK33Data.quickAddTeams.reset();
  PK33Data.quickAddTeams = std::vector<pb::OPTeamInfo>(m.teaminfos().begin(), m.teaminfos().end());
  // The cooldown is the client's own, not a value from the answer, and starts even when the list
  // of groups is empty.
  startTimer(layer_, kQuickAddTimer, kQuickAddCoolTime);
}

void PK3v3Page::onStatus(const pb::OPBattleStatusRet& m) {
  // Merges the answer into the held record. Optional fields it does not carry mostly keep their
  // old value, while the fight info is replaced as a whole.
  PK33Record& d = PK33Data;
  if (d.version != m.version()) {
    if (m.has_helpinfo()) d.helpInfo = m.helpinfo();
    if (m.has_rewardhelpinfo()) d.rewardHelpInfo = m.rewardhelpinfo();
  }
  // A stage the client's list does not name stays what it is, so that no
  // panel is drawn for it and the turn's pairing is kept.
  const std::optional<std::int64_t> stage = fl::competitions::enumOnWire(
      m.has_stage(), m.stage(), m.unknown_fields(), pb::OPBattleStatusRet::kStageFieldNumber);
  // An answer without a stage falls back to the field's default. A stage that does not fit an int
  // becomes 0.
  d.status = stage ? fl::narrowed<int>(*stage).value_or(0) : m.stage();
  // Done before the answer's own fight info is read below, so a pairing sent along with these
  // stages is still kept.
  if (d.status == kStagePrepare || d.status == kStageReward) d.fightInfo.reset();
  if (m.has_battleprepareinfo()) {
    const pb::OPBattlePrepareInfo& p = m.battleprepareinfo();
    if (p.has_quitteamcooltime()) startTimer(layer_, kQuitTimer, p.quitteamcooltime());
    // Read without a presence check: prepare info that does not mention a team means the player
    // has none.
    d.hasTeam = p.hasteam();
    if (p.has_isteamleader()) d.isCaptain = p.isteamleader();
    if (p.has_teaminfo()) d.teamInfo = p.teaminfo();
    if (p.has_createteamcostgold()) d.createTeamCostGold = p.createteamcostgold();
    // Has the last word over the fields just read: without a team, a leader flag or team info in
    // the same answer is discarded.
    if (!d.hasTeam) {
      d.teamInfo.reset();
      d.isCaptain = false;
    }
  }
  if (m.has_battlefightinfo()) {
    const pb::OPBattleFightInfo& f = m.battlefightinfo();
    // Built from scratch and moved in at the end, so a name or turn missing from this answer is
    // not carried over from the previous turn.
    PK33FightInfo info;
    if (f.has_fightstage()) d.fightStage = f.fightstage();
    if (f.has_fightstagelefttime()) startTimer(layer_, kTurnTimer, f.fightstagelefttime());
    if (f.has_resetbattlelefttime()) {
      // Both countdowns start from the same number: 60 seconds left for line-ups means 90 for
      // positions. The sum is made in 64 bits, so a large value cannot overflow.
      startTimer(layer_, kArrayTimer, f.resetbattlelefttime());
      startTimer(layer_, kPositionTimer, static_cast<std::int64_t>(f.resetbattlelefttime()) + kPositionExtraSeconds);
    }
    if (f.has_myteamname()) info.myTeamName = f.myteamname();
    if (f.has_opponentteamname()) info.opponentTeamName = f.opponentteamname();
    info.myTeamMembers.assign(f.myteammembers().begin(), f.myteammembers().end());
    info.opponentTeamMembers.assign(f.opponentteammembers().begin(), f.opponentteammembers().end());
    info.vsIdentifys.assign(f.vsidentifys().begin(), f.vsidentifys().end());
    PK33FightResult result;
    result.winnerIds.assign(f.winnerids().begin(), f.winnerids().end());
    result.personalScoreAdd.assign(f.personalscoreadd().begin(), f.personalscoreadd().end());
    result.myTeamScoreAdd = f.myteamscoreadd();
    result.opponentTeamScoreAdd = f.opponentteamscoreadd();
    d.fightResultInfo = std::move(result);
    if (f.has_turn()) info.turn = f.turn();
    d.fightInfo = std::move(info);
    // Results count only once the turn has been fought, so what was filled in above is dropped
    // again during preparation and fighting. The test must follow the reading of fightStage; if
    // the answer has none, the stage from before decides.
    if (d.fightStage == kFightPrepare || d.fightStage == kFightFighting) d.fightResultInfo.reset();
  }
  // An answer without this time leaves the running countdown alone.
  if (m.has_stagelefttime()) startTimer(layer_, kStageTimer, m.stagelefttime());
}

void PK3v3Page::onReceiveMessage(host::PageContainer& c) {
  const auto popped = fl::pages::poppedPage(c);
  if (!popped) return;
  const std::string& name = *popped;
  // Only these three popups lead to a refresh here; the closing of another page is ignored.
  if (name != kCreateTeamPage && name != kTeamMessagePage && name != kChangePositionPage) return;
  // The flag is used up by one request. With it, the redraw comes with the answer; without it, the
  // held data is drawn right away.
  if (PK33Data.needRequireNewTeamInfo) {
    requestAdventureStatus();
    PK33Data.needRequireNewTeamInfo = false;
  } else {
    showPageViewByStatus();
  }
}

// --- drawing

void PK3v3Page::showPageViewByStatus() {
  // Answers and closing popups may call this at a time when there is no container to draw into.
  if (!page_) return;
  drawPanels(*page_);
}

void PK3v3Page::drawPanels(host::PageContainer& c) {
  const int stage = PK33Data.status;
  const bool team = PK33Data.hasTeam;
  // Panel 1 is for a player without a team in all three stages, panel 2 for a team outside the
  // fight stage, and panel 3 for a team during it. 0 means that the stage is unknown.
  int panel = 0;
  if (stage == kStagePrepare || stage == kStageReward) panel = team ? 2 : 1;
  else if (stage == kStageFight) panel = team ? 3 : 1;
  if (panel == 0) {
    // The panel on screen stays as it is; only the labels below are refreshed.
    layer_.log("PK3v3Page error: unknow status type");
  } else {
    for (int i = 1; i <= 3; ++i) fl::pages::setVisible(layer_, c, fl::pages::numbered("mNodePK", i), i == panel);
    if (panel == 2) {
      // showFightView disables this button, so it has to be enabled again when the page returns to
      // the team panel.
      fl::pages::setEnabled(layer_, c, "mQuit", true);
      drawTeamSlots(c);
      setChangePostionButtonStatus(c);
    } else if (panel == 3) {
      showFightView(c);
    }
  }
  refreshTeamInfoLabels(c);
}

int PK3v3Page::shownPanel(host::PageContainer& c) const {
  // Asks the nodes and not the stage, so the labels go to the panel that is really on screen, even
  // when an unknown stage left an older one there. If none is visible, panel 1 is assumed.
  for (int i = 1; i <= 3; ++i)
    if (host::Node* node = c.getVarNode(fl::pages::numbered("mNodePK", i)); node && node->isVisible()) return i;
  return 1;
}

void PK3v3Page::drawTeamSlots(host::PageContainer& c) {
  for (int i = 1; i <= 3; ++i) refreshMemberItem(c, i, at(PK33Data.teamInfo, i), false);
}

// Draws a member's name, worth, contribution and portrait into slot `slot`.
void PK3v3Page::refreshMemberItem(host::PageContainer& c, int slot, const pb::OPTeamMember* member, bool fightPanel) {
  // The team panel also needs its banner and empty marker set. On the fight panel refreshFightItem
  // has already set the visibility, so drawing the member, in that panel's own name look, is
  // enough.
  if (!fightPanel) return drawTeamSlot(layer_, c, slot, member, memberName_);
  drawMember(layer_, c, slot, member, fightName_);
}

void PK3v3Page::drawTeamSlot(fl::FeatureLayer& layer, host::PageContainer& c, int slot, const pb::OPTeamMember* member,
                             const NameLook& name) {
  // Protects the lookup below, as kTeamBanners has entries for slots 1 to 3 only.
  if (slot < 1 || slot > 3) return;
  fl::pages::setSprite(layer, c, fl::pages::numbered("mBanner", slot), member && member->iscaptain() ? kCaptainBanner : kTeamBanners[slot - 1]);
  fl::pages::setVisible(layer, c, fl::pages::numbered("mTeamNode", slot), member != nullptr);
  // Exactly one of the two nodes is visible, so a slot that has changed between filled and empty
  // shows no trace of its former state.
  fl::pages::setVisible(layer, c, fl::pages::numbered("mNoTeam", slot), member == nullptr);
  drawMember(layer, c, slot, member, name);
}

void PK3v3Page::drawMember(fl::FeatureLayer& layer, host::PageContainer& c, int slot, const pb::OPTeamMember* member,
                           const NameLook& name) {
  if (!member) {
    // An empty slot draws portrait 0 in place of the one a former member left there.
    drawCrew(layer, c, fl::pages::numbered("mPic", slot), fl::pages::numbered("mFace", slot), 0);
    fl::pages::setLabel(layer, c, fl::pages::numbered("mNoTeam", slot), fl::pages::str(layer, "@NoMember"));
    return;
  }
  fl::pages::setLabel(layer, c, fl::pages::numbered("mContributionNum", slot), std::to_string(member->score()));
  fl::pages::setLabel(layer, c, fl::pages::numbered("mWorthNum", slot), std::to_string(member->value()));
  // The name is drawn only where the layout has a text label with this number.
  if (c.getVarLabelTTF(fl::pages::numbered("mName", slot))) fl::competitions::drawName(layer, c, fl::pages::numbered("mName", slot), member->name(), name);
  drawCrew(layer, c, fl::pages::numbered("mPic", slot), fl::pages::numbered("mFace", slot), member->iconid());
}

void PK3v3Page::setChangePostionButtonStatus(host::PageContainer& c) {
  swapButtons(layer_, c, PK33Data.isCaptain, PK33Data.selectedPlayer, memberCount());
}

void PK3v3Page::swapButtons(fl::FeatureLayer& layer, host::PageContainer& c, bool captain, int s, int k) {
  // Swapping takes a captain and at least two members; otherwise no button is offered.
  if (!captain || k <= 1) {
    for (int i = 1; i <= 3; ++i) fl::pages::setVisible(layer, c, fl::pages::numbered("mChange", i), false);
    return;
  }
  // With two members the only button is the one at the other position: selected 1 shows button 2,
  // as 3 - 1 = 2, and selected 2 shows button 1.
  if (k == 2) {
    // A selection kept from a larger team names no button of its own.
    if (s == 1 || s == 2) {
      fl::pages::setVisible(layer, c, fl::pages::numbered("mChange", s), false);
      fl::pages::setVisible(layer, c, fl::pages::numbered("mChange", 3 - s), true);
    }
    // There is no third member to swap with, whatever the selection is.
    fl::pages::setVisible(layer, c, "mChange3", false);
    return;
  }
  // A full team can swap the selected member with either of the others: with 2 selected, buttons 1
  // and 3 are shown.
  for (int i = 1; i <= 3; ++i) fl::pages::setVisible(layer, c, fl::pages::numbered("mChange", i), i != s);
}

void PK3v3Page::showFightView(host::PageContainer& c) {
  const std::optional<PK33FightInfo>& info = PK33Data.fightInfo;
  const std::optional<PK33FightResult>& result = PK33Data.fightResultInfo;
  const int fs = PK33Data.fightStage;
  fl::pages::setTTFLabel(layer_, c, "mTeamName10", info && info->myTeamName ? *info->myTeamName : fl::pages::str(layer_, kNoneKey));
  // A missing name and an empty one both read as no opponent here. The line-up further down tells
  // them apart.
  const bool opponent = info && info->opponentTeamName && !info->opponentTeamName->empty();
  fl::pages::setTTFLabel(layer_, c, "mTeamName11", opponent ? *info->opponentTeamName : fl::pages::str(layer_, "@ThisTurnNoOpponent"));

  // The score changes start out hidden on each draw, and only playback with results brings them
  // back; a new turn would otherwise still show those of the last.
  fl::pages::setVisible(layer_, c, "mIntegralChange1", false);
  fl::pages::setVisible(layer_, c, "mIntegralChange2", false);
  fl::pages::setEnabled(layer_, c, "mQuit", false);
  // Enabled first because an earlier playback draw may have disabled some of them; the playback
  // case below decides again for each position.
  for (int i = 1; i <= 3; ++i) fl::pages::setEnabled(layer_, c, fl::pages::numbered("mVSBtn", i), true);
  // Line-ups and positions can be opened from this panel only while the turn is being prepared,
  // and their countdown texts appear with them.
  fl::pages::setEnabled(layer_, c, "mUpdateSquad3", fs == kFightPrepare);
  fl::pages::setEnabled(layer_, c, "mTeamInfo3", fs == kFightPrepare);
  fl::pages::setVisible(layer_, c, "mQuickStartTex2", fs == kFightPrepare);
  fl::pages::setVisible(layer_, c, "mQuickStartTex3", fs == kFightPrepare);
  for (int i = 1; i <= 3; ++i) {
    // While the turn is fought, the picture between the two sides gives way to a text in which
    // updateCD counts the seconds.
    fl::pages::setVisible(layer_, c, fl::pages::numbered("mVS", i), fs != kFightFighting);
    if (fs == kFightPrepare) fl::pages::setSprite(layer_, c, fl::pages::numbered("mVS", i), "u_PK3v3Tex" + std::to_string(i) + ".png");
    if (fs == kFightPlayback) fl::pages::setSprite(layer_, c, fl::pages::numbered("mVS", i), "u_PK3v3Tex4.png");
    fl::pages::setVisible(layer_, c, fl::pages::numbered("mVSTex", i), fs == kFightFighting);
    // A position without a duel id, or without fight info, has nothing to replay.
    if (fs == kFightPlayback) fl::pages::setEnabled(layer_, c, fl::pages::numbered("mVSBtn", i), info && entry(info->vsIdentifys, i).value_or(-1) != -1);
  }
  // Without the turn's results there are no score changes to show.
  if (fs == kFightPlayback && result) {
    fl::pages::setVisible(layer_, c, "mIntegralChange1", true);
    fl::pages::setVisible(layer_, c, "mIntegralChange2", true);
    fl::pages::setLabel(layer_, c, "mIntegralChange1", signedText(result->myTeamScoreAdd));
    fl::pages::setLabel(layer_, c, "mIntegralChange2", signedText(result->opponentTeamScoreAdd));
  }

  if (!info) {
    message(fl::competitions::kPK3v3NoFightDataKey);
    // Empties the six fight slots, 4 to 6 for the own side and 7 to 9 for the opponents, so no
    // older line-up stays on screen.
    for (int p = 4; p <= 9; ++p) refreshFightItem(c, p, nullptr);
    return;
  }
  for (int i = 1; i <= 3; ++i) refreshFightItem(c, i + 3, at(info->myTeamMembers, i));
  // A name that is present but empty marks a turn without an opponent: listed members are then not
  // drawn. A missing name is no such mark, and the members are still shown.
  const bool bye = info->opponentTeamName && info->opponentTeamName->empty();
  for (int i = 1; i <= 3; ++i) refreshFightItem(c, i + 6, bye ? nullptr : at(info->opponentTeamMembers, i));
}

void PK3v3Page::refreshFightItem(host::PageContainer& c, int slot, const pb::OPTeamMember* member) {
  fl::pages::setVisible(layer_, c, fl::pages::numbered("mTeamNode", slot), member != nullptr);
  fl::pages::setVisible(layer_, c, fl::pages::numbered("mNoTeam", slot), member == nullptr);
  // Result marks are hidden first and shown again only after the check below, so preparation,
  // fighting and empty slots end up without any.
  fl::pages::setVisible(layer_, c, fl::pages::numbered("mIntegralNum", slot), false);
  fl::pages::setVisible(layer_, c, fl::pages::numbered("mWin", slot), false);
  fl::pages::setVisible(layer_, c, fl::pages::numbered("mLose", slot), false);
  refreshMemberItem(c, slot, member, true);
  if (!member || PK33Data.fightStage != kFightPlayback || !PK33Data.fightResultInfo) return;
  const PK33FightResult& r = *PK33Data.fightResultInfo;
  const bool own = slot <= 6;
  // Slot 5 is the second own position and slot 8 the second opponent; both read entry 2 of the
  // winners, as they fought the same duel.
  const int position = own ? slot - 3 : slot - 6;
  if (own) {
    if (auto score = entry(r.personalScoreAdd, position)) {
      fl::pages::setVisible(layer_, c, fl::pages::numbered("mIntegralNum", slot), true);
      fl::pages::setLabel(layer_, c, fl::pages::numbered("mIntegralNum", slot), std::to_string(*score));
    }
  }
  const std::optional<std::int32_t> winner = entry(r.winnerIds, position);
  // If the list has no winner for this duel, both sides show the lose mark.
  const bool won = winner && *winner == member->playerid();
  fl::pages::setVisible(layer_, c, fl::pages::numbered("mWin", slot), won);
  fl::pages::setVisible(layer_, c, fl::pages::numbered("mLose", slot), !won);
}

void PK3v3Page::refreshTeamInfoLabels(host::PageContainer& c) {
  // The labels exist once per panel, numbered alike, so everything below is written to the panel
  // on screen.
  const int panel = shownPanel(c);
  const std::string none = " " + fl::pages::str(layer_, kNoneKey);
  const auto& team = PK33Data.teamInfo;
  fl::pages::setLabel(layer_, c, fl::pages::numbered("mIDNum", panel), team ? " " + std::to_string(team->id()) : none);
  fl::pages::setLabel(layer_, c, fl::pages::numbered("mIntegralNum", panel), team ? " " + std::to_string(team->score()) : none);
  if (c.getVarLabelTTF(fl::pages::numbered("mTeamNameNum", panel))) fl::pages::setTTFLabel(layer_, c, fl::pages::numbered("mTeamNameNum", panel), team ? " " + team->name() : none);
  const bool hasTeam = PK33Data.hasTeam;
  // The same button opens the ranking for a player with a team and the applications for one
  // without, as onViewApplyInfo does when it is pressed.
  const std::string rankOrApply = fl::pages::str(layer_, hasTeam ? "@TeamRank" : "@ApplyInfoTex");
  // Shown before the stages are told apart, because the fight stage without a team hides it below
  // and another stage must bring it back.
  fl::pages::setVisible(layer_, c, fl::pages::numbered("mCountDownNum", panel), true);
  switch (PK33Data.status) {
    case kStagePrepare:
      fl::pages::setLabel(layer_, c, fl::pages::numbered("mStageName", panel), fl::pages::str(layer_, "@PreliminaryHeat"));
      fl::pages::setLabel(layer_, c, fl::pages::numbered("mCountdown", panel), fl::pages::str(layer_, "@PrepareCD") + ": ");
      fl::pages::setLabel(layer_, c, fl::pages::numbered("mApplyInfoTex", panel), rankOrApply);
      fl::pages::setLabel(layer_, c, fl::pages::numbered("mTeamInfoTex", panel), fl::pages::str(layer_, "@TeamInfoTex"));
      break;
    case kStageFight:
      fl::pages::setLabel(layer_, c, fl::pages::numbered("mStageName", panel), fl::pages::str(layer_, "@FightStage"));
      fl::pages::setLabel(layer_, c, fl::pages::numbered("mApplyInfoTex", panel), rankOrApply);
      if (hasTeam) {
        // The turn shown is one more than the turn sent: 0 reads as 1 and 4 as 5, while a missing
        // turn also reads as 1. The addition is made in 64 bits, so the largest 32-bit turn cannot
        // overflow.
        const std::int64_t turn = PK33Data.fightInfo && PK33Data.fightInfo->turn ? std::int64_t{*PK33Data.fightInfo->turn} + 1 : 1;
        fl::pages::setLabel(layer_, c, fl::pages::numbered("mCountdown", panel), fl::pages::langString(layer_, "@FightCD", {host::Value(turn)}));
        fl::pages::setLabel(layer_, c, fl::pages::numbered("mTeamInfoTex", panel), fl::pages::str(layer_, "@UpdatePostion"));
      } else {
        fl::pages::setLabel(layer_, c, fl::pages::numbered("mCountdown", panel), fl::pages::str(layer_, "@FightCDWithoutTeam"));
        fl::pages::setVisible(layer_, c, fl::pages::numbered("mCountDownNum", panel), false);
      }
      break;
    case kStageReward:
      fl::pages::setLabel(layer_, c, fl::pages::numbered("mStageName", panel), fl::pages::str(layer_, "@RewardStage"));
      fl::pages::setLabel(layer_, c, fl::pages::numbered("mCountdown", panel), fl::pages::str(layer_, "@RewardCD"));
      fl::pages::setLabel(layer_, c, fl::pages::numbered("mApplyInfoTex", panel), rankOrApply);
      fl::pages::setLabel(layer_, c, fl::pages::numbered("mTeamInfoTex", panel), fl::pages::str(layer_, "@TeamInfoTex"));
      break;
    // An unknown stage leaves the stage texts as they were.
    default:
      break;
  }
}

// Called on each execute event: it only rewrites countdown texts and leaves panels and buttons to
// the draw functions.
void PK3v3Page::updateCD(host::PageContainer& c) {
  const int panel = shownPanel(c);
  auto hms = [&](const char* key) { return fl::Common::secondsToHHMMSS(secondsLeft(key)); };
  fl::pages::setLabel(layer_, c, fl::pages::numbered("mCountDownNum", panel), hms(kStageTimer));
  const int stage = PK33Data.status;
  // The wait after quitting matters only to a player without a team, outside the fight stage.
  if ((stage == kStagePrepare || stage == kStageReward) && !PK33Data.hasTeam) fl::pages::setLabel(layer_, c, "mCoolingTimeNum", hms(kQuitTimer));
  if (stage != kStageFight) return;
  if (PK33Data.fightStage == kFightPrepare) {
    // The two texts run apart by kPositionExtraSeconds, since positions stay open longer than
    // line-ups.
    fl::pages::setLabel(layer_, c, "mQuickStartTex2", hms(kArrayTimer));
    fl::pages::setLabel(layer_, c, "mQuickStartTex3", hms(kPositionTimer));
  } else if (PK33Data.fightStage == kFightFighting) {
    // One countdown covers the whole turn, so the three duels show the same seconds.
    const std::string left = std::to_string(secondsLeft(kTurnTimer)) + fl::pages::str(layer_, "@Second");
    for (int i = 1; i <= 3; ++i) fl::pages::setLabel(layer_, c, fl::pages::numbered("mVSTex", i), left);
  }
}

// --- actions

std::array<std::int32_t, 3> PK3v3Page::newTeamIndex(const pb::OPTeamInfo& team, int selected, int tapped) {
  std::array<std::int32_t, 3> ids = fl::competitions::positionIds(team);
  const int k = std::min(team.teammembers_size(), 3);
  // Two members have only one possible swap, so the selection and the tapped button are not looked
  // at: {7, 12, -1} becomes {12, 7, -1}.
  if (k == 2) return {ids[1], ids[0], -1};
  // With {7, 12, 9}, selected 1 and tapped 3 the result is {9, 12, 7}. A place outside 1 to 3
  // changes nothing and the present order is returned.
  if (k == 3 && selected >= 1 && selected <= 3 && tapped >= 1 && tapped <= 3)
    std::swap(ids[static_cast<std::size_t>(tapped - 1)], ids[static_cast<std::size_t>(selected - 1)]);
  return ids;
}

void PK3v3Page::onPerson(int j) {
  // Tapping the member already selected, or a position with no member, has no effect.
  if (j == PK33Data.selectedPlayer || j > memberCount() || j < 1) return;
  // The selection is local and nothing is sent; it only decides which swap buttons appear and what
  // the next swap exchanges.
  PK33Data.selectedPlayer = j;
  if (page_) setChangePostionButtonStatus(*page_);
}

void PK3v3Page::onChangePosition(int tapped) {
  if (!PK33Data.isCaptain) return message("@OnlyForCaptain");
  // The buttons are shown for two or three members only.
  if (!PK33Data.teamInfo || memberCount() < 2) return;
  // Only the order text is worked out here. The held team keeps its old order until a successful
  // answer brings the new one, so a refusal needs no undoing.
  const std::string order = fl::competitions::positionOrderText(newTeamIndex(*PK33Data.teamInfo, PK33Data.selectedPlayer, tapped));
  fl::pages::ask<pb::OPUpdatePosition>(layer_, answers_, OP_pb::OPCODE_3V3_TEAM_UPDATE_RET_S, OP_pb::OPCODE_3V3_TEAM_UPDATE_C,
                                       true, [&](pb::OPUpdatePosition& m) { m.set_newteamindex(order); });
}

void PK3v3Page::onQuitTeam() {
  fl::DecisionPage* decision = layer_.module<fl::DecisionPage>();
  if (!decision) return;
  decision->show("@QuitTexConfirm", [this](bool yes) {
    // The request leaves only after the player confirms; any other reply ends here with nothing
    // changed.
    if (!yes) return;
    fl::pages::ask<pb::OPQuitTeam>(layer_, answers_, OP_pb::OPCODE_3V3_TEAM_QUIT_RET_S, OP_pb::OPCODE_3V3_TEAM_QUIT_C, true,
                                   [&](pb::OPQuitTeam& m) { m.set_version(PK33Data.version); });
  });
}

void PK3v3Page::onQuickJoinTeam() {
  // The quick-join cooldown is checked before the one for quitting, and its message names the
  // seconds left. If both are running, only this one is reported.
  if (const int left = secondsLeft(kQuickAddTimer); left > 0)
    return layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, "@QuickAddCoolTime", {host::Value(left)}));
  if (secondsLeft(kQuitTimer) > 0) return message("@QuitTeamCoolTimeExplain");
  fl::pages::ask<pb::OPQuickAddTeam>(layer_, answers_, OP_pb::OPCODE_3V3_QUICK_ADD_RET_S, OP_pb::OPCODE_3V3_QUICK_ADD_C, true,
                                     [&](pb::OPQuickAddTeam& m) { m.set_version(PK33Data.version); });
}

void PK3v3Page::onCreateTeam() {
  // The checks run from the stage to the level to the team, and the first that fails gives the
  // only message. The cost is left to the popup.
  if (PK33Data.status == kStageFight) return message("@InFightDontDoIt");
  if (layer_.host().serverData().getUserBasicInfo().level() < kCreateTeamLevel)
    return layer_.host().messageBox().Msg_Box(
        fl::pages::langString(layer_, "@LowLevelToCreateTeam", {host::Value(kCreateTeamLevel)}));
  if (PK33Data.hasTeam) return message("@AlreadyInTeam");
  push(kCreateTeamPage);
}

void PK3v3Page::onSearchTeam() {
  // A player who has just quit has to wait here too, as with quick join, before the search popup
  // opens.
  if (secondsLeft(kQuitTimer) > 0) return message("@QuitTeamCoolTimeExplain");
  push(kSearchTeamPage);
}

void PK3v3Page::onViewApplyInfo() {
  if (!PK33Data.hasTeam) return push(kApplyInfoPage);
  if (inTurnFight()) return message("@InBattleNoRank");
  push(kTeamRankPage);
}

void PK3v3Page::onSeePlan() {
  // Falls back to a fixed text as long as no status answer has brought a help text.
  if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(PK33Data.helpInfo.value_or(kNoHelp));
}

void PK3v3Page::onUpdateSquad() {
  if (inTurnFight()) return message(fl::competitions::kPK3v3FightRunningKey);
  fl::pages::ask<pb::OPUpdateBattle>(layer_, answers_, OP_pb::OPCODE_3V3_BATTLE_UPDATE_RET_S, OP_pb::OPCODE_3V3_BATTLE_UPDATE_C,
                                     true, [&](pb::OPUpdateBattle& m) { m.set_version(PK33Data.version); });
}

void PK3v3Page::onViewTeamMessage() {
  // One button has two uses. Outside the fight stage it opens the team page, which needs a held
  // team; during it, the positions page. Both are for the captain only.
  if (PK33Data.status != kStageFight) {
    if (!PK33Data.teamInfo) return message("@NoTeamInfoFound");
    if (!PK33Data.isCaptain) return message("@OnlyForCaptain");
    return push(kTeamMessagePage);
  }
  if (!PK33Data.isCaptain) return message("@OnlyForCaptain");
  // Only the fighting part of a turn blocks this, so the captain still gets through during
  // playback.
  if (PK33Data.fightStage == kFightFighting) return message(fl::competitions::kPK3v3FightRunningKey);
  push(kChangePositionPage);
}

void PK3v3Page::onShowBattleArray(int j) {
  const pb::OPTeamMember* member = nullptr;
  // Faces 1 to 3 are read from the held team, 4 to 6 from the own side of the fight and 7 to 9
  // from the opponents: face 8 is the second opponent.
  if (j <= 3) member = at(PK33Data.teamInfo, j);
  else if (PK33Data.fightInfo) member = at(j <= 6 ? PK33Data.fightInfo->myTeamMembers : PK33Data.fightInfo->opponentTeamMembers, j <= 6 ? j - 3 : j - 6);
  // An empty position, or a fight face without fight info, sends nothing.
  if (!member) return;
  if (fl::Common* common = layer_.module<fl::Common>())
    common->setBlackBoardVariable(host::Value("ViewTeamPageKey"), host::Value("ViewTeamPage"));
  // Copied out because member points into PK33Data, which a later answer may replace.
  const std::int32_t id = member->playerid();
  fl::pages::ask<pb::OPBattleInfo>(layer_, answers_, OP_pb::OPCODE_3V3_BATTLE_INFO_RET_S, OP_pb::OPCODE_3V3_BATTLE_INFO_C, true,
                                   [&](pb::OPBattleInfo& m) { m.set_playerid(id); });
}

void PK3v3Page::onVSPlayback(int i) {
  // Replays exist for the page only in the playback part of the fight stage, although the buttons
  // are enabled in the other parts as well.
  if (PK33Data.status != kStageFight || PK33Data.fightStage != kFightPlayback) return;
  // No duels at all gets a message, while a single missing duel is passed over silently below.
  if (!PK33Data.fightInfo || PK33Data.fightInfo->vsIdentifys.empty()) return message(fl::competitions::kPK3v3NoFightDataKey);
  // A list shorter than three has no duel at the missing positions.
  const std::int32_t id = entry(PK33Data.fightInfo->vsIdentifys, i).value_or(-1);
  if (id == -1) return;
  // page_ is null when no page is open; the request is then made without a hold, so no battle
  // would be played from it.
  replay_.request(answers_, page_, id);
}

}  // namespace competitions

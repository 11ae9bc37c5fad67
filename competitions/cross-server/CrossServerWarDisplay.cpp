/*
 * Shows the matches of one cross-server war as a scrolling list, one group at a time, with bet,
 * playing or replay controls that depend on the war's phase. The war and player come from
 * CrossServerWarDisplayGlobal. Each stage request names them, and its answer is kept in
 * BattleViewCache, from which the rows are built and drawn. buildStateFlag holds the stage the
 * list was last built for, with -1 forcing a build. The per-frame tick compares it with the
 * locally computed stage, asks again when they differ, and refreshes the controls, the titles and
 * the line-up button. The bet marks read the bet popup module's betPlayer, so that copy has to
 * follow each answer.
 */
#include "competitions/cross-server/CrossServerWarDisplay.h"

#include "OP_pb.pb.h"
#include "competitions/cross-server/CSBattleListPage.h"
#include "competitions/CSBattleRewardPage.h"
#include "competitions/CSTools.h"
#include "competitions/cross-server/CrossServerWarDisplayBet.h"
#include "framework/common/PageManager.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace pb = CsBattle_pb;
// One name ties three things together: the scroll view on the page, the list made on it in
// onEnter, and the row presses. The rows built in rebuildBattleList take their taps through the
// presses declared under this same name.
constexpr const char* kList = "mEventViewSV";

}  // namespace

CrossServerWarDisplay::CrossServerWarDisplay(fl::FeatureLayer& layer)
    : layer_(layer), 
      tools_(layer.required<CSTools>()),
      answers_(layer, kName),
      presses_(layer, kName) {
  // Both pages are opened from this one: the bet popup by onCharge, the battle list by onReplay
  // and by the onMyGameBtn press.
  layer_.host().registerScriptPage("CrossServerWarDisplayBet");
  layer_.host().registerScriptPage("CSBattleListPage");
  // The rewards page's entry functions must exist while this page is open.
  layer_.require(CSBattleRewardPage::kName);
  declareAnswers();
  declarePresses();
  fl::pages::defineQuietCreationHook(
      layer_, answers_,
      guard_.wrap(presses_.routed(lifeCycle())));
}

void CrossServerWarDisplay::declarePresses() {
  // A row's press acts on the match the row shows; a row past the end of a
  // shorter answer takes no taps.
  presses_.on("onImperialBtn", [this](host::PageContainer& c) { showGroup(c, true); })
      .on("onBrightlingBtn", [this](host::PageContainer& c) { showGroup(c, false); })
      .close("onMyGame", [this] { backToMain(); })
      .on("onMyGameBtn",
          [this] {
            fl::pages::open<CSBattleListPage>(layer_, CSBattleListPage::myBattles(CrossServerWarDisplayGlobal.battleId));
          })
      .on("onMyBottomPourBtn",
          [this] {
            fl::pages::postHideCover(layer_, kName);
            if (CSBattleRewardPage* rewards = layer_.module<CSBattleRewardPage>())
              rewards->CSBattle_ShowMyBet(CrossServerWarDisplayGlobal.battleId);
          })
      .on("onUpdateTeamBtn", [this](host::PageContainer& c) { commitBattleArrayInfo(c); })
      .row(kList, "onChargeBtn",
           [this](host::PageContainer& cell) {
             if (const VsRecord* vs = recordOf(cell)) onCharge(*vs);
           })
      .row(kList, "onReplayBtn",
           [this](host::PageContainer& cell) {
             if (const VsRecord* vs = recordOf(cell)) onReplay(*vs);
           })
      .row(kList, "onLeftFrame",
           [this](host::PageContainer& cell) {
             if (const VsRecord* vs = recordOf(cell)) viewLineUp(vs->player1.playerIdentify);
           })
      .row(kList, "onRightFrame", [this](host::PageContainer& cell) {
        if (const VsRecord* vs = recordOf(cell)) viewLineUp(vs->player2.playerIdentify);
      });
}

// Compares before it overwrites the global, since afterwards the old war would be lost. With no
// page on screen, storing the opening is enough, because onEnter sends the request and sets the
// titles. Opening the same war and player again on a live page leaves the list as it is.
void CrossServerWarDisplay::onOpen(const Opening& o, host::PageContainer* shown) {
  const bool same = o.battleId == CrossServerWarDisplayGlobal.battleId && o.playerIdentify == CrossServerWarDisplayGlobal.playerIdentify;
  CrossServerWarDisplayGlobal = o;
  if (!shown || same) return;
  // The answer builds the other war's list anew.
  buildStateFlag = -1;
  sendStageInfo();
  setTitles(*shown);
}

fl::LifeCycle CrossServerWarDisplay::lifeCycle() {
  return fl::LifeCycle()
      .init([] {})
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .packet([] {})
      .message([this](host::PageContainer& c) { onGameMessage(c); })
      .unexpected(layer_, "unExpected eventName : ");
}

void CrossServerWarDisplay::onEnter(host::PageContainer& c) {
  // Set before anything can build rows: rebuildBattleList reaches the scroll view through page_,
  // not through its parameter. onExit clears it again, so it never outlives the visit.
  page_ = &c;
  list_.make(layer_.host(), c, kList);
  sendStageInfo();
  fl::pages::setEnabled(layer_, c, "mUpdateTeamBtn", false);
  setTitles(c);
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
}

void CrossServerWarDisplay::onExit(host::PageContainer& c) {
  // Makes the first answer of the next visit build the list even when the stage has not changed,
  // since the list is destroyed here.
  buildStateFlag = -1;
  list_.destroy();
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  page_ = nullptr;
}

void CrossServerWarDisplay::sendStageInfo() {
  // The stage asked for is computed locally from the war's id, while the stage the list is built
  // for comes from the answer. onExecute keeps comparing the two.
  const int stageNow = tools().getCurrentStage(CrossServerWarDisplayGlobal.battleId);
  fl::pages::ask<pb::OPCSBattleRequestStageInfo>(layer_, answers_, OP_pb::OPCODE_CS_WARINFO_S, OP_pb::OPCODE_CS_WARINFO_C, true,
                                                 [&](pb::OPCSBattleRequestStageInfo& m) {
                                                   m.set_playeridentify(CrossServerWarDisplayGlobal.playerIdentify);
                                                   m.set_battleid(CrossServerWarDisplayGlobal.battleId);
                                                   m.set_battlestage(stageNow);
                                                 });
}

void CrossServerWarDisplay::backToMain() { fl::pages::postPopPage(layer_, kName); }

// The request carries the player's id and no line-up data. The button behind it starts disabled in
// onEnter and is switched by lineUpButtonRule.
void CrossServerWarDisplay::commitBattleArrayInfo(host::PageContainer& c) {
  pb::OPCSBattleUpdateBattleArray m;
  m.set_playeridentify(CrossServerWarDisplayGlobal.playerIdentify);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_CS_REFRESH_BATTLEARRAY_S, OP_pb::OPCODE_CS_REFRESH_BATTLEARRAY_C, m,
                 true);
}

// --- answers

void CrossServerWarDisplay::declareAnswers() {
  // The matches and the round's bet are kept for the popups and later
  // visits whenever the answer comes; the list is drawn on the visit that asked.
  answers_
      .on<pb::OPCSBattleRequestStageInfoRet>(
          OP_pb::OPCODE_CS_WARINFO_S,
          [this](host::PageContainer& c, const pb::OPCSBattleRequestStageInfoRet& m) { onStageInfo(c, m); })
      .records([this](const pb::OPCSBattleRequestStageInfoRet& m) {
        // Filled aside and then moved in whole, so matches from an earlier stage never mix with
        // the new ones.
        ViewCache cache;
        cache.playerIdentify = m.playeridentify();
        cache.betPlayer = m.betplayer();
        cache.battleStage = m.battlestage();
        for (const auto& vs : m.winplayers()) cache.winPlayers.push_back(vsRecordOf(vs, m.playeridentify()));
        for (const auto& vs : m.loseplayers()) cache.losePlayers.push_back(vsRecordOf(vs, m.playeridentify()));
        BattleViewCache = std::move(cache);
        // betPlaced and drawBetMarks read the popup's copy, not the cache, so it is updated with
        // every answer. If the popup module is not there, the bet stays in the cache and onCharge
        // passes it along when the popup opens.
        if (CrossServerWarDisplayBet* bet = layer_.module<CrossServerWarDisplayBet>())
          bet->CrossServerWarDisplayBetGlobalVariable.betPlayer = BattleViewCache.betPlayer;
      });
  // The main page holds these answers too.
  declareLineupAnswers(answers_, layer_);
}

void CrossServerWarDisplay::onStageInfo(host::PageContainer& c, const pb::OPCSBattleRequestStageInfoRet& m) {
  const bool review = tools().checkReviewStage(CrossServerWarDisplayGlobal.battleId);
  const int answered = m.battlestage();
  // Rebuilds on a forced build, on a new valid stage, or on every answer during review, when
  // winners may have arrived. With the flag at 6, an answer of 6 or -1 outside review leaves the
  // list alone, while 8 rebuilds it and sets the flag to 8.
  if (buildStateFlag == -1 || (answered != -1 && answered != buildStateFlag) || review) {
    setGroupButtons(c);
    rebuildBattleList(c);
    applyCellState();
    buildStateFlag = answered;
  }
  // In review the cells were just updated above, so the tick has nothing left to do for them.
  // Outside review the key stays set and the tick keeps refreshing them, which lets the controls
  // follow a change of phase.
  centerButtonRefreshKey = !review;
  titleRefreshKey = true;
}

void CrossServerWarDisplay::onGameMessage(host::PageContainer& c) {
  // Only the bet popup's closing matters here, since it may have changed the bet. The marks are
  // redrawn in place and the rows are kept.
  if (fl::pages::poppedPage(c) != CrossServerWarDisplayBet::kName) return;
  for (const auto& cell : list_.cells())
    if (const VsRecord* vs = recordOf(*cell)) drawBetMarks(*cell, *vs);
}

// --- the list

void CrossServerWarDisplay::setGroupButtons(host::PageContainer& c) {
  // The shown group's button is held unselected, the other one selected.
  fl::pages::setSelected(layer_, c, "mImperialBtn", !WINNER_SHOW);
  fl::pages::setSelected(layer_, c, "mBrightlingBtn", WINNER_SHOW);
}

void CrossServerWarDisplay::showGroup(host::PageContainer& c, bool winners) {
  // Fresh cells do not yet have their phase controls. This key makes the tick start the timer
  // whose poll runs applyCellState on them.
  centerButtonRefreshKey = true;
  // Has to change before the two calls below, because the buttons and the choice of group both
  // depend on it.
  WINNER_SHOW = winners;
  setGroupButtons(c);
  rebuildBattleList(c);
}

void CrossServerWarDisplay::rebuildBattleList(host::PageContainer&) {
  list_.clear();
  std::vector<int> ids;
  // Row ids start at 1, and recordOf subtracts 1 again: eight matches give ids 1 to 8, and id 8
  // reads index 7.
  for (std::size_t i = 0; i < shownGroup().size(); ++i) ids.push_back(static_cast<int>(i) + 1);
  list_.build(layer_.host(), ids, kCell,
              guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                onCell(e, cell);
              })));
  if (page_)
    if (host::ScrollView* view = page_->getVarScrollView(kList)) layer_.host().scriptMath().setSwallowsTouches(view);
}

// The first check that holds wins, so review takes precedence over battle, and battle over
// betting. With kNone, applyCellState hides all three control nodes.
CrossServerWarDisplay::CenterButtonStage CrossServerWarDisplay::subPhase() const {
  const int battleId = CrossServerWarDisplayGlobal.battleId;
  CSTools& t = tools_;
  if (t.checkReviewStage(battleId)) return REVIEW_STAGE;
  if (t.checkBattleStage(battleId)) return BATTLE_STAGE;
  if (t.checkBetStage(battleId)) return BET_STAGE;
  return kNone;
}

void CrossServerWarDisplay::applyCellState() {
  const CenterButtonStage phase = subPhase();
  // One bet covers the whole round: once it is placed, the charge button is disabled in every row,
  // not just in the row that was bet on.
  const bool noBet = !betPlaced();
  for (const auto& cell : list_.cells()) {
    fl::pages::setVisible(layer_, *cell, "mChargeNode", phase == BET_STAGE);
    fl::pages::setVisible(layer_, *cell, "mPlayingNode", phase == BATTLE_STAGE);
    fl::pages::setVisible(layer_, *cell, "mReplayNode", phase == REVIEW_STAGE);
    fl::pages::setEnabled(layer_, *cell, "mChargeBtn", noBet);
  }
}

bool CrossServerWarDisplay::checkPlayerInWar() const {
  const std::string& me = CrossServerWarDisplayGlobal.playerIdentify;
  for (const auto* group : {&BattleViewCache.losePlayers, &BattleViewCache.winPlayers})
    for (const VsRecord& vs : *group)
      if (vs.player1.playerIdentify == me || vs.player2.playerIdentify == me) return true;
  return false;
}

// Runs on every tick. The button is on only in the bet or review phase and only for a player found
// in either group. The phase is tested first, so the search through the matches is skipped in
// other phases.
void CrossServerWarDisplay::lineUpButtonRule(host::PageContainer& c) {
  host::MenuItemImage* button = c.getVarMenuItemImage("mUpdateTeamBtn");
  if (!button) return;
  const CenterButtonStage phase = subPhase();
  const bool on = (phase == BET_STAGE || phase == REVIEW_STAGE) && checkPlayerInWar();
  if (button->isEnabled() != on) button->setEnabled(on);
}

void CrossServerWarDisplay::setTitles(host::PageContainer& c) {
  const int current = tools().getCurrentStage(CrossServerWarDisplayGlobal.battleId);
  const char* picture = nullptr;
  bool finals = false;
  // Stages come in pairs that share a picture: 8 and 18 both show the Tex8 one. A stage not
  // listed, such as 7, keeps the picture already there and shows the schedule node instead of the
  // finals picture.
  switch (current) {
    case 6: case 16: picture = "mainScene/u_CrossServerWarEventsTex16.png"; break;
    case 8: case 18: picture = "mainScene/u_CrossServerWarEventsTex8.png"; break;
    case 10: case 20: picture = "mainScene/u_CrossServerWarEventsTex4.png"; break;
    case 12: case 22: case 24: picture = "mainScene/u_CrossServerWarEventsTex2.png"; finals = true; break;
    default: break;
  }
  if (picture) fl::pages::setSprite(layer_, c, "mTitleNumPic", picture);
  fl::pages::setVisible(layer_, c, "mScheduleNode", !finals);
  fl::pages::setVisible(layer_, c, "mFinalsPic", finals);
}

// --- the tick

void CrossServerWarDisplay::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  const int battleId = CrossServerWarDisplayGlobal.battleId;
  CSTools& t = tools();

  if (!BattleStateTimer.timerExist && centerButtonRefreshKey) {
    // Once review is reached, the timer is started one last time and the key drops, so the replay
    // controls still get applied. In earlier phases the key stays set and the timer is started
    // again whenever it is idle.
    if (t.checkReviewStage(battleId)) centerButtonRefreshKey = false;
    BattleStateTimer.start(timers);
  }
  if (BattleStateTimer.timerExist && BattleStateTimer.poll(timers)) applyCellState();

  // Covers a change of stage while the page is open. If the list was built for 6 and the local
  // stage is now 8, requests go out until an answer brings the flag level.
  if (!Battle16To8StateTimer.timerExist && buildStateFlag != t.getCurrentStage(battleId)) Battle16To8StateTimer.start(timers);
  if (Battle16To8StateTimer.timerExist && Battle16To8StateTimer.poll(timers)) sendStageInfo();

  lineUpButtonRule(c);

  if (!BattleTitleTimer.timerExist && titleRefreshKey) {
    titleRefreshKey = false;
    BattleTitleTimer.start(timers);
  }
  if (BattleTitleTimer.timerExist && BattleTitleTimer.poll(timers)) setTitles(c);

  // In review, results may come later than the phase itself. The first match of the winners' group
  // stands for all: while it is absent or has no winner, the stage is asked for again.
  if (!BattleListWinerOrLoserTimer.timerExist && battleId > 0 && t.checkReviewStage(battleId) &&
      (BattleViewCache.winPlayers.empty() || BattleViewCache.winPlayers.front().winnerPlayer.empty()))
    BattleListWinerOrLoserTimer.start(timers);
  if (BattleListWinerOrLoserTimer.timerExist && BattleListWinerOrLoserTimer.poll(timers)) sendStageInfo();

  if (battleId > 0 && t.battleReviewEnded(battleId)) backToMain();
}

// --- cells

const VsRecord* CrossServerWarDisplay::recordOf(const host::PageContainer& cell) const {
  const host::CCReViSvItemData* row = cell.getItemDate();
  if (!row) return nullptr;
  const auto& group = shownGroup();
  // A row past the end of a shorter answer draws nothing and takes no taps.
  if (row->mID < 1 || row->mID > static_cast<int>(group.size())) return nullptr;
  return &group[static_cast<std::size_t>(row->mID - 1)];
}

void CrossServerWarDisplay::onCell(const std::string& event, host::PageContainer& cell) {
  if (event == "luaRefreshItemView") drawCell(cell);
}

void CrossServerWarDisplay::onCharge(const VsRecord& vs) {
  fl::pages::open<CrossServerWarDisplayBet>(
      layer_, {vs, BattleViewCache.betPlayer, CrossServerWarDisplayGlobal.playerIdentify, CrossServerWarDisplayGlobal.battleId});
}

void CrossServerWarDisplay::onReplay(const VsRecord& vs) {
  fl::pages::open<CSBattleListPage>(layer_, CSBattleListPage::playback(vs, CrossServerWarDisplayGlobal.playerIdentify));
}

void CrossServerWarDisplay::viewLineUp(const std::string& id) {
  // A slot without a player has an empty id. Tapping its frame shows a message and sends no
  // request.
  if (id.empty()) return showMessage(layer_, "@error_12");
  fl::pages::ask<pb::OPCSBattleArrayInfo>(layer_, answers_, OP_pb::OPCODE_CS_BATTLEARRAY_INFO_S,
                                          OP_pb::OPCODE_CS_BATTLEARRAY_INFO_C, true, [&](pb::OPCSBattleArrayInfo& m) {
                                            m.set_version(1);
                                            m.set_viewidentify(id);
                                          });
}

void CrossServerWarDisplay::drawCell(host::PageContainer& cell) {
  const VsRecord* vs = recordOf(cell);
  if (!vs) return;
  fl::pages::setTTFLabel(layer_, cell, "mLeftPlayerName", vs->player1.playerName);
  fl::pages::setLabel(layer_, cell, "mLeftServer", vs->player1.serverName);
  drawCrew(layer_, cell, "mLeftMem", "mLeftFrame", vs->player1.playerItemId, NoPicture::Keep);
  // An item id of 0 means there is no second player. The right side then gets placeholder texts
  // and the empty slot icon, so nothing from an earlier drawing of the cell remains.
  if (vs->player2.playerItemId != 0) {
    fl::pages::setTTFLabel(layer_, cell, "mRightPlayerName", vs->player2.playerName);
    fl::pages::setLabel(layer_, cell, "mRightServer", vs->player2.serverName);
    drawCrew(layer_, cell, "mRightMem", "mRightFrame", vs->player2.playerItemId, NoPicture::Keep);
  } else {
    fl::pages::setVisible(layer_, cell, "mRightPic", false);
    fl::pages::setTTFLabel(layer_, cell, "mRightPlayerName", fl::pages::str(layer_, "@CSNotPlayer"));
    fl::pages::setLabel(layer_, cell, "mRightServer", fl::pages::str(layer_, "@CSNotPlayerServer"));
    fl::pages::setSprite(layer_, cell, "mRightMem", kEmptySlotIcon);
  }
  // Both backgrounds are first set to their normal pictures, then the loser's side is replaced. If
  // player1 won, the right side gets BG01B and the left keeps BG00. With no winner known yet, both
  // stay normal.
  if (tools().checkReviewStage(CrossServerWarDisplayGlobal.battleId)) {
    fl::pages::setSprite(layer_, cell, "mLeftbg", "mainScene/u_CrossServerWarBPRewardBG00.png");
    fl::pages::setSprite(layer_, cell, "mRightbg", "mainScene/u_CrossServerWarBPRewardBG01.png");
    if (!vs->winnerPlayer.empty() && vs->winnerPlayer == vs->player1.playerIdentify)
      fl::pages::setSprite(layer_, cell, "mRightbg", "mainScene/u_CrossServerWarBPRewardBG01B.png");
    if (!vs->winnerPlayer.empty() && vs->winnerPlayer == vs->player2.playerIdentify)
      fl::pages::setSprite(layer_, cell, "mLeftbg", "mainScene/u_CrossServerWarBPRewardBG00B.png");
  }
  drawBetMarks(cell, *vs);
}

bool CrossServerWarDisplay::betPlaced() const {
  const CrossServerWarDisplayBet* bet = layer_.module<CrossServerWarDisplayBet>();
  if (!bet) return false;
  const std::optional<std::string>& betPlayer = bet->CrossServerWarDisplayBetGlobalVariable.betPlayer;
  return betPlayer && !betPlayer->empty();
}

// Brings the existing rows in line with the current bet, both marks and charge buttons, without
// rebuilding the list or touching the phase nodes.
void CrossServerWarDisplay::showBet() {
  const bool noBet = !betPlaced();
  for (const auto& cell : list_.cells()) {
    if (const VsRecord* vs = recordOf(*cell)) drawBetMarks(*cell, *vs);
    fl::pages::setEnabled(layer_, *cell, "mChargeBtn", noBet);
  }
}

void CrossServerWarDisplay::drawBetMarks(host::PageContainer& cell, const VsRecord& vs) {
  const CrossServerWarDisplayBet* bet = layer_.module<CrossServerWarDisplayBet>();
  const std::string betOn = bet ? bet->CrossServerWarDisplayBetGlobalVariable.betPlayer.value_or("") : "";
  // The check for an empty id matters when no bet is placed: betOn is then empty too, and an empty
  // slot would otherwise match it and show a mark.
  fl::pages::setVisible(layer_, cell, "mLeftPic", !vs.player1.playerIdentify.empty() && vs.player1.playerIdentify == betOn);
  fl::pages::setVisible(layer_, cell, "mRightPic", !vs.player2.playerIdentify.empty() && vs.player2.playerIdentify == betOn);
}

}  // namespace competitions

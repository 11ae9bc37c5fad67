/*
 * Shows one knockout stage's matches as a list and keeps it in step with the stage's clock. An
 * opening or the host's hook sets term and stage, entering asks the server for the matches, and
 * onBracket stores the answer, takes over the stage it names and rebuilds the cells. The execute
 * step runs one countdown at a time through bet, battle and playback, and asks again when a
 * boundary passes. The stage's bet lives in the bet popup's BetInfo, which both pages write, so
 * cells must be redrawn after it changes.
 */
#include "competitions/peak-war/PeakWarBattlePage.h"

#include "OP_pb.pb.h"
#include "competitions/peak-war/PeakWarBattleListPage.h"
#include "competitions/peak-war/PeakWarRewardPage.h"
#include "competitions/peak-war/PeakWarTools.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"

namespace competitions {

namespace {

namespace pb = CSSuperBattle_pb;

// The list is made, its rows are drawn and its row presses are routed under this one name, so the
// three must stay in agreement.
constexpr const char* kList = "mEventViewSV";

// States of a single match as the server sends them, not the phases of the countdown (peak::kBet
// and the like). A match in state 1 shows none of the charge, playing and replay nodes.
constexpr int BET_STAGE = 0;
constexpr int BATTLE_STAGE = 2;
constexpr int REVIEW_STAGE = 3;

}  // namespace

PeakWarBattlePage::PeakWarBattlePage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_.on<pb::OPCSSBElimiBattleInfoRet>(
      OP_pb::OPCODE_CSSB_ELIMI_BATTLE_INFO_S,
      [this](host::PageContainer& c, const pb::OPCSSBElimiBattleInfoRet& m) { onBracket(c, m); });
  answers_.on<pb::OPCSSBUpdateBattleArrayRet>(
      OP_pb::OPCODE_CSSB_UPDATE_BATTLEARRAY_S,
      [this](host::PageContainer&, const pb::OPCSSBUpdateBattleArrayRet& m, const pb::OPCSSBUpdateBattleArray* asked) {
        // The main page sends the same request; the page that sent it says so.
        if (!asked) return;
        showMessage(layer_, m.updatesucc() ? "@CSRefershBattleArraySuccess" : "@CSRefershBattleArrayFailed");
      });
  // The host shows a line-up from its answer; the page holds it only to
  // know when its own line-up request has been answered.
  answers_.onReceiver<pb::OPCSBattleArrayInfoRet>(OP_pb::OPCODE_CSSB_BATTLEARRAY_INFO_S, [](host::PageContainer&) {});
  layer_.host().registerScriptPage(PeakWarBattleListPage::kName);
  layer_.host().registerScriptPage(PeakWarBetPage::kName);
  layer_.module<PeakWarBetPage>();
  // A row's press acts on the match its cell shows, with that match's number.
  const auto onMatch = [this](auto act) {
    // Rows count from 1 and the vector from 0: a press on row 3 reads ElimiBattle[2] and passes 3
    // on. A cell without a valid row ignores the press.
    return [this, act](host::PageContainer& cell) {
      if (std::optional<int> index = rowOf(cell)) act(ElimiBattle[static_cast<std::size_t>(*index - 1)], *index);
    };
  };
  presses_
      .on("onMyGameBtn",
          [this] {
            fl::pages::open<PeakWarBattleListPage>(
                layer_, {PeakWarBattleInfo.currentTerm, PeakWarBattleInfo.stage, true, std::nullopt});
          })
      .on("onMyBottomPourBtn",
          [this] {
            fl::pages::open<PeakWarRewardPage>(
                layer_, {PeakWarBattleInfo.currentTerm, PeakWarBattleInfo.stage, PeakWarRewardPage::BettingReward});
          })
      .on("onUpdateTeamBtn",
          [this] {
            // Asked through answers_, unlike the request for matches, so that the handler above
            // gets this request back with its answer and can tell it from the main page's.
            fl::pages::ask<pb::OPCSSBUpdateBattleArray>(layer_, answers_, OP_pb::OPCODE_CSSB_UPDATE_BATTLEARRAY_S,
                                                        OP_pb::OPCODE_CSSB_UPDATE_BATTLEARRAY_C, true,
                                                        [](pb::OPCSSBUpdateBattleArray& m) { m.set_version(1); });
          })
      .close("onMyGame", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onReplayBtn", onMatch([this](const PeakMatch& m, int) {
             // The match key takes the stage of the last bracket answer, because that is the stage
             // the listed matches belong to. PeakWarBattleInfo.stage can already be another one,
             // set by onOpen before the new matches arrive.
             fl::pages::open<PeakWarBattleListPage>(layer_, {PeakWarBattleInfo.currentTerm, PeakWarBattleInfo.stage, false,
                                                             m.vsIdentify(BattleViewInfo.elimiBattleStage)});
           }))
      .row(kList, "onChargeBtn", onMatch([this](const PeakMatch& m, int index) {
             // The opening holds its own copy of the match, so the popup does not depend on
             // ElimiBattle, which the next bracket answer clears.
             fl::pages::open<PeakWarBetPage>(layer_, {m, PeakWarBattleInfo.stage, BattleViewInfo.betCost, index});
           }))
      .row(kList, "onLeftFrame",
           onMatch([this](const PeakMatch& m, int) { showLineUp(m.player1.playeridentify()); }))
      .row(kList, "onRightFrame",
           onMatch([this](const PeakMatch& m, int) { showLineUp(m.player2.playeridentify()); }));
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
  // An argument that is missing or no number counts as 0, and stage 0 makes onExecute close the
  // page.
  layer_.setHook("initPeakWarBattleInfo", [this](const host::Args& args) -> host::Value {
    initPeakWarBattleInfo(fl::toInteger<int>(fl::pages::arg(args, 0)).value_or(0),
                          fl::toInteger<int>(fl::pages::arg(args, 1)).value_or(0));
    return {};
  });
}

// Sets the two numbers and nothing else: it neither draws nor asks, and leaves
// canRequestBattlePageInfo as it was.
void PeakWarBattlePage::initPeakWarBattleInfo(int curterm, int stage) {
  PeakWarBattleInfo.currentTerm = curterm;
  PeakWarBattleInfo.stage = stage;
}

void PeakWarBattlePage::onOpen(const Opening& o, host::PageContainer* shown) {
  // Copied before the new values overwrite it, or the comparison below would find no change.
  const BattleInfo before = PeakWarBattleInfo;
  initPeakWarBattleInfo(o.currentTerm, o.stage);
  // With no page shown there is nothing to redraw, and onEnter will draw and ask from the values
  // just stored. Opening the same term and stage again sends no second request.
  if (!shown || (before.currentTerm == o.currentTerm && before.stage == o.stage)) return;
  drawTitle(*shown, PeakWarBattleInfo.stage);
  requestMatches();
}

// Both brackets, RIICHI and TOP, share one picture per round, and REVIEW keeps the picture of the
// last round.
std::optional<std::string> PeakWarBattlePage::titlePicture(int stage) {
  switch (stage) {
    case peak::RIICHI_16_8:
    case peak::TOP_16_8: return "mainScene/u_CrossServerWarEventsTex16.png";
    case peak::RIICHI_8_4:
    case peak::TOP_8_4: return "mainScene/u_CrossServerWarEventsTex8.png";
    case peak::RIICHI_4_2:
    case peak::TOP_4_2: return "mainScene/u_CrossServerWarEventsTex4.png";
    case peak::RIICHI_2_1:
    case peak::TOP_2_1:
    case peak::REVIEW: return "mainScene/u_CrossServerWarEventsTex2.png";
    default: return std::nullopt;
  }
}

fl::LifeCycle PeakWarBattlePage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        if (!list_.make(layer_.host(), c, kList, 10, 10)) layer_.log("PeakWarBattlePage: no mEventViewSV");
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); });
}

void PeakWarBattlePage::onEnter(host::PageContainer& c) {
  page_ = &c;
  // onExit destroys the list, so a container entered again without a new load needs it made here.
  if (!list_.exists() && !list_.make(layer_.host(), c, kList, 10, 10)) layer_.log("PeakWarBattlePage: no mEventViewSV");
  drawTitle(c, PeakWarBattleInfo.stage);
  requestMatches();
}

void PeakWarBattlePage::onExit(host::PageContainer&) {
  // The list's cells belong to this container: let go of them with it.
  list_.destroy();
  // The matches go with the visit, while term, stage and bet cost stay for the next one.
  ElimiBattle.clear();
  // The map holds plain pointers to the list's cells, so none may remain once the list is
  // destroyed.
  BattleViewItemContainer.clear();
  // The sub-phase countdown belongs to this visit: one left running would
  // step a later visit, perhaps of another stage, through a stale phase.
  host::TimeCalculator& timers = layer_.host().timers();
  if (timers.hasKey(PeakWarBattleTimeInfo.timerName)) timers.removeTimeCalcultor(PeakWarBattleTimeInfo.timerName);
  PeakWarBattleTimeInfo = TimeInfo{};
  page_ = nullptr;
}

// The request names neither term nor stage. The server decides which stage it answers for, and
// onBracket adopts that one.
void PeakWarBattlePage::requestMatches() {
  fl::pages::send<pb::OPCSSBGetBattleInfo>(layer_, OP_pb::OPCODE_CSSB_GET_BATTLE_INFO_C, false,
                                           [](pb::OPCSSBGetBattleInfo& m) { m.set_version(1); });
}

// Works in a fixed order: close on stage 0, ask again past the stage's end, serve a running
// countdown, and start a new one if none runs. A step that acts returns, so the following call
// goes on from the new state.
void PeakWarBattlePage::onExecute(host::PageContainer& c) {
  PeakWarTools* tools = layer_.module<PeakWarTools>();
  if (!tools) return;
  const int stage = PeakWarBattleInfo.stage;
  // A stage the server names outside the schedule has no next time.
  std::optional<std::int64_t> next;
  // The upper bound keeps stage + 1 within the schedule: the last stage allowed here asks for the
  // time of NEXTPEAKWAR itself.
  if (stage >= 0 && stage < peak::NEXTPEAKWAR) next = tools->stageTime(stage + 1);
  const std::int64_t now = layer_.host().gamePrecedure().getServerTime();
  if (stage == 0) return fl::pages::postPopPage(layer_, kName);
  PeakWarBetPage* bet = layer_.module<PeakWarBetPage>();
  // A stage without a next time has no boundary to pass.
  if (next && now > *next && PeakWarBattleInfo.canRequestBattlePageInfo) {
    // Cleared so that the steps until the answer do not send the request again. onBracket sets it
    // back; if the answer still names the old stage, the next step asks once more.
    PeakWarBattleInfo.canRequestBattlePageInfo = false;
    // The bet belongs to the stage that has just ended, and kept any longer it would block betting
    // in the next one.
    if (bet) {
      bet->BetInfo.betPlayer.reset();
      bet->BetInfo.betIndex = 0;
    }
    return requestMatches();
  }
  TimeInfo& t = PeakWarBattleTimeInfo;
  host::TimeCalculator& timers = layer_.host().timers();
  if (timers.hasKey(t.timerName)) {
    const double left = timers.getTimeLeft(t.timerName);
    // Mirrors the time left, never below 0, so a finished countdown leaves 0 here.
    t.defaultTime = std::max<std::int64_t>(0, fl::toIntegerClamped<std::int64_t>(left));
    if (left > 0) return;
    // Removed before the phase is stepped. The next call finds no timer and starts the one for the
    // new phase.
    timers.removeTimeCalcultor(t.timerName);
    if (!t.battleState) return;
    if (*t.battleState == peak::kBet) {
      t.battleState = peak::kBattle;
      drawUpdateButton(c);
      // No request is needed when betting closes: the cells on hand are switched to playing in
      // place.
      for (auto& [index, cell] : BattleViewItemContainer) {
        fl::pages::setVisible(layer_, *cell, "mChargeNode", false);
        fl::pages::setVisible(layer_, *cell, "mPlayingNode", true);
        fl::pages::setVisible(layer_, *cell, "mReplayNode", false);
      }
      // Runs after the loop and redraws bet marks and buttons from BetInfo.
      setBetLayerState(0);
    } else if (*t.battleState == peak::kBattle) {
      t.battleState = peak::kPlayback;
      // Winners and replay states come from the server, so the end of the battle needs fresh
      // matches.
      requestMatches();
    } else {
      // Holds until the next call, which reads the phase from the clock again before it starts a
      // countdown.
      t.battleState = peak::kBet;
    }
    return;
  }
  const auto start = tools->stageTime(stage);
  // Without a start time the elapsed time is unknown, so no countdown starts and the next call
  // tries again.
  if (!start) return;
  const std::int64_t elapsed = now - *start;
  t.battleState = tools->getCurrentBattleState(stage);
  if (t.battleState && tools->betDuration() && tools->battleDuration()) {
    // Phases are measured from the stage's start. With a bet length of 600 and a battle length of
    // 300, at 100 elapsed the bet has 500 left, and at 700 the battle has 600 + 300 - 700 = 200
    // left. Playback has no length of its own and runs until the next stage starts.
    const std::int64_t betLen = *tools->betDuration(), battleLen = *tools->battleDuration();
    if (*t.battleState == peak::kBet)
      t.defaultTime = betLen - elapsed;
    else if (*t.battleState == peak::kBattle)
      t.defaultTime = betLen + battleLen - elapsed;
    else if (next)
      t.defaultTime = *next - now;
  }
  timers.createTimeCalcultor(t.timerName, static_cast<double>(t.defaultTime));
}

// Replaces everything known about the stage. Matches and bet must be complete before rebuild,
// because the cells draw from both.
void PeakWarBattlePage::onBracket(host::PageContainer& c, const pb::OPCSSBElimiBattleInfoRet& m) {
  ElimiBattle.clear();
  BattleViewItemContainer.clear();
  PeakWarBetPage* bet = layer_.module<PeakWarBetPage>();
  if (bet) {
    // The answer is the authority on the bet: it is dropped here and set again below if a match
    // carries one.
    bet->BetInfo.betPlayer.reset();
    bet->BetInfo.betIndex = 0;
  }
  int index = 0;
  for (const auto& b : m.elimibattles()) {
    ++index;
    PeakMatch match;
    match.player1 = b.player1();
    match.player2 = b.player2();
    match.battleState = b.battlestate();
    if (b.has_winplayeridentify()) match.winPlayerIdentify = b.winplayeridentify();
    if (b.has_betplayeridentify()) {
      match.betPlayerIdentify = b.betplayeridentify();
      if (bet) {
        bet->BetInfo.betPlayer = b.betplayeridentify();
        // Place in the bracket counted from 1, so a bet on the third match gives 3, and 0 stays
        // free for no known place.
        bet->BetInfo.betIndex = index;
      }
    }
    ElimiBattle.push_back(std::move(match));
  }
  BattleViewInfo.elimiBattleStage = m.elimibattlestage();
  PeakWarBattleInfo.stage = m.elimibattlestage();
  // An answer without a cost keeps the last one received.
  if (m.has_betcost()) BattleViewInfo.betCost = m.betcost();
  // Allows onExecute to ask again when the next boundary passes.
  PeakWarBattleInfo.canRequestBattlePageInfo = true;
  rebuild();
  drawTitle(c, PeakWarBattleInfo.stage);
  drawFinalTitle(c, m.elimibattlestage() == peak::RIICHI_2_1 || m.elimibattlestage() == peak::TOP_2_1);
  drawUpdateButton(c);
}

void PeakWarBattlePage::drawTitle(host::PageContainer& c, int stage) {
  const auto picture = titlePicture(stage);
  // A stage without a picture leaves the title and its nodes as they stand.
  if (!picture) return;
  fl::pages::setSprite(layer_, c, "mTitleNumPic", *picture);
  drawFinalTitle(c, stage == peak::RIICHI_2_1 || stage == peak::TOP_2_1 || stage == peak::REVIEW);
}

// Shows exactly one of the two nodes: the finals picture or the schedule.
void PeakWarBattlePage::drawFinalTitle(host::PageContainer& c, bool final) {
  fl::pages::setVisible(layer_, c, "mFinalsPic", final);
  fl::pages::setVisible(layer_, c, "mScheduleNode", !final);
}

// The line-up can be updated during bet and playback. In battle, or with no phase known, the
// button is disabled.
void PeakWarBattlePage::drawUpdateButton(host::PageContainer& c) {
  const auto& s = PeakWarBattleTimeInfo.battleState;
  fl::pages::setEnabled(layer_, c, "mUpdateTeamBtn", s && (*s == peak::kBet || *s == peak::kPlayback));
}

void PeakWarBattlePage::rebuild() {
  list_.clear();
  std::vector<int> ids;
  // The ids are the 1-based rows that rowOf gives back: four matches give 1, 2, 3, 4.
  for (int i = 1; i <= static_cast<int>(ElimiBattle.size()); ++i) ids.push_back(i);
  list_.buildTopFirst(layer_.host(), ids, kCell,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                        // Drawing happens on the refresh event alone, when a cell is given its
                        // row, and any other event is ignored.
                        if (e != "luaRefreshItemView") return;
                        if (std::optional<int> index = rowOf(cell)) drawCell(cell, *index);
                      })));
}

// Bounded by the current number of matches, since callers subtract 1 and index ElimiBattle without
// a further check.
std::optional<int> PeakWarBattlePage::rowOf(const host::PageContainer& cell) const {
  return fl::pages::shownRow(cell, static_cast<int>(ElimiBattle.size()));
}

void PeakWarBattlePage::showLineUp(const std::string& identity) {
  requestPeakLineup(layer_, answers_, identity, PeakWarBattleInfo.currentTerm);
}

void PeakWarBattlePage::drawCell(host::PageContainer& cell, int index) {
  // A recycled cell draws one match at a time.
  std::erase_if(BattleViewItemContainer, [&](const auto& e) { return e.second == &cell; });
  // If a cell that showed match 2 now shows match 7, entry 2 is gone and entry 7 points to it.
  // With entry 2 left, setBetLayerState would draw match 2's bet over match 7.
  BattleViewItemContainer[index] = &cell;
  const PeakMatch& m = ElimiBattle[static_cast<std::size_t>(index - 1)];
  fl::pages::setTTFLabel(layer_, cell, "mLeftPlayerName", m.player1.playername());
  fl::pages::setLabel(layer_, cell, "mLeftServer", m.player1.servername());
  drawCrew(layer_, cell, "mLeftMem", "mLeftFrame", m.player1.playeritemid(), NoPicture::Keep);
  if (m.player2.playeritemid() != 0) {
    fl::pages::setTTFLabel(layer_, cell, "mRightPlayerName", m.player2.playername());
    fl::pages::setLabel(layer_, cell, "mRightServer", m.player2.servername());
    drawCrew(layer_, cell, "mRightMem", "mRightFrame", m.player2.playeritemid(), NoPicture::Keep);
  } else {
    // An empty side can hold no bet, so a mark left from the cell's former match is hidden.
    fl::pages::setVisible(layer_, cell, "mRightPic", false);
    fl::pages::setTTFLabel(layer_, cell, "mRightPlayerName", fl::pages::str(layer_, "@CSNotPlayer"));
    fl::pages::setLabel(layer_, cell, "mRightServer", fl::pages::str(layer_, "@CSNotPlayerServer"));
    fl::pages::setSprite(layer_, cell, "mRightMem", kEmptySlotIcon);
  }
  if (m.battleState == REVIEW_STAGE) {
    // No winner becomes an empty string, and the checks below refuse it, so it cannot equal the
    // empty identity of a missing player.
    const std::string winner = m.winPlayerIdentify.value_or("");
    // Both sides first get their normal background, then the loser's is replaced: if player1 won,
    // the right side gets the 01B picture.
    fl::pages::setSprite(layer_, cell, "mLeftbg", "mainScene/u_CrossServerWarBPRewardBG00.png");
    fl::pages::setSprite(layer_, cell, "mRightbg", "mainScene/u_CrossServerWarBPRewardBG01.png");
    if (!winner.empty() && winner == m.player1.playeridentify())
      fl::pages::setSprite(layer_, cell, "mRightbg", "mainScene/u_CrossServerWarBPRewardBG01B.png");
    else if (!winner.empty() && winner == m.player2.playeridentify())
      fl::pages::setSprite(layer_, cell, "mLeftbg", "mainScene/u_CrossServerWarBPRewardBG00B.png");
  }
  if (m.betPlayerIdentify) drawBetMarks(cell, m, *m.betPlayerIdentify);
  fl::pages::setVisible(layer_, cell, "mChargeNode", m.battleState == BET_STAGE);
  fl::pages::setVisible(layer_, cell, "mPlayingNode", m.battleState == BATTLE_STAGE);
  fl::pages::setVisible(layer_, cell, "mReplayNode", m.battleState == REVIEW_STAGE);
  // Must follow the charge node's line above, because it hides that node again on the match that
  // holds the bet.
  drawBetState(cell, index);
}

// Shows at most one mark, with the right side tested first. Empty identities never match, and a
// bet on neither player hides both marks.
void PeakWarBattlePage::drawBetMarks(host::PageContainer& cell, const PeakMatch& m, const std::string& bet) {
  const std::string& left = m.player1.playeridentify();
  const std::string& right = m.player2.playeridentify();
  const bool onRight = !right.empty() && right == bet;
  fl::pages::setVisible(layer_, cell, "mRightPic", onRight);
  fl::pages::setVisible(layer_, cell, "mLeftPic", !onRight && !left.empty() && left == bet);
}

void PeakWarBattlePage::drawBetState(host::PageContainer& cell, int index) {
  PeakWarBetPage* bet = layer_.module<PeakWarBetPage>();
  const bool hasBet = bet && bet->BetInfo.hasBet();
  // One bet closes the whole stage, so the button is disabled on each cell drawn, not just on the
  // match bet on.
  fl::pages::setEnabled(layer_, cell, "mChargeBtn", !hasBet);
  if (!hasBet) return;
  drawBetMarks(cell, ElimiBattle[static_cast<std::size_t>(index - 1)], *bet->BetInfo.betPlayer);
  // With betIndex 2, cell 2 loses its charge node while cells 1 and 3 keep theirs with a disabled
  // button. 0 means the bet's place is unknown, and no node is hidden.
  if (bet->BetInfo.betIndex != 0 && bet->BetInfo.betIndex == index) fl::pages::setVisible(layer_, cell, "mChargeNode", false);
}

// The number passed is not read. Everything comes from BetInfo, so callers must update that first.
// Cells whose row lies outside the current matches are skipped.
void PeakWarBattlePage::setBetLayerState(int) {
  for (auto& [index, cell] : BattleViewItemContainer)
    if (index >= 1 && index <= static_cast<int>(ElimiBattle.size())) drawBetState(*cell, index);
}

}  // namespace competitions

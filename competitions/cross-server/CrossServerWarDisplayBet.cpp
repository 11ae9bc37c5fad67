/*
 * Shows one match and sends the player's bet on it to the server. onOpen stores the match, then
 * onEnter, or onOpen itself when the popup already stands, draws both sides and sets the buttons
 * through lock. A press on a side goes to pick, and onBetButton checks that pick before it asks
 * the server. The answer is split in two: recordBet keeps the bet and the silver, onBetAnswer
 * shows the message. The stored betPlayer decides between them all: once it is non-empty, the
 * popup is locked and refuses another bet.
 */
#include "competitions/cross-server/CrossServerWarDisplayBet.h"

#include "OP_pb.pb.h"
#include "competitions/CSTools.h"
#include "competitions/cross-server/CrossServerWarDisplay.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace pb = CsBattle_pb;

CrossServerWarDisplayBet::CrossServerWarDisplayBet(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // A bet answered after the popup was left still takes its silver and is
  // the round's bet, so no second bet is offered.
  answers_
      .on<pb::OPCSBattleBetPlayerRet>(OP_pb::OPCODE_CS_BET_CLICK_S,
                                      [this](host::PageContainer&, const pb::OPCSBattleBetPlayerRet& m,
                                             const pb::OPCSBattleBetPlayer* asked) {
                                        // The message is shown only for an answer that comes with
                                        // its request; one without a request stays silent.
                                        if (asked) onBetAnswer(m);
                                      })
      .records([this](const pb::OPCSBattleBetPlayerRet& m, const pb::OPCSBattleBetPlayer& asked) { recordBet(m, asked); });
  presses_.confirm("onConfirm", [this] { onBetButton(); })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .on("onLBottomRourBtn", [this](host::PageContainer& c) { pick(c, LEFT_STATE); })
      .on("onRBottomRourBtn", [this](host::PageContainer& c) { pick(c, RIGHT_STATE); });
  fl::pages::defineCreationHook(
      layer_, answers_, "luaCreat_CrossServerWarDisplayBet",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle CrossServerWarDisplayBet::lifeCycle() {
  return fl::LifeCycle()
      .init([] {})
      .execute([] {})
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this] {
        // The next opening starts without a pick, and the null page_ tells recordBet that there is
        // no popup left to redraw.
        selected.reset();
        page_ = nullptr;
      })
      .packet([] {})
      .unexpected(layer_, "unExpected eventName : ");
}

void CrossServerWarDisplayBet::onOpen(const Opening& o, host::PageContainer* shown) {
  auto& g = CrossServerWarDisplayBetGlobalVariable;
  g.PlayerVSInfo = o.vs;
  // onEnter clears firstFlag, so after the first opening this class changes betPlayer only in
  // recordBet. A later opening that passes an older value cannot undo a bet recorded meanwhile.
  if (g.firstFlag) g.betPlayer = o.betPlayer;
  g.playerIdentify = o.playerIdentify;
  g.battleId = o.battleId;
  if (!shown) return;
  // The redraw below sets a side again only when a bet is stored. Without this reset, a side
  // picked for the previous match would count as a pick in the new one.
  selected.reset();
  fl::pages::setSelected(layer_, *shown, "mLBottomRourBtn", false);
  fl::pages::setSelected(layer_, *shown, "mRBottomRourBtn", false);
  refreshAllControllersInfo(*shown);
}

// Both the item id and the identity are needed: a bet is sent by identity, so a side with an empty
// one could not be named in the request.
bool CrossServerWarDisplayBet::hasRightPlayer() const {
  const PlayerSide& right = CrossServerWarDisplayBetGlobalVariable.PlayerVSInfo.player2;
  return right.playerItemId != 0 && !right.playerIdentify.empty();
}

void CrossServerWarDisplayBet::onEnter(host::PageContainer& c) {
  page_ = &c;
  CrossServerWarDisplayBetGlobalVariable.firstFlag = false;
  refreshAllControllersInfo(c);
  CSTools* tools = layer_.module<CSTools>();
  // The cost comes from CSTools, so without that module or without the label the text is left as
  // the layout has it.
  if (c.getVarLabelBMFont("mBPExplain") && tools) {
    const std::string text = fl::pages::langString(layer_, "@CSExplain", {host::Value(tools->getCurrentBetCost(battleId()))});
    const int width = fl::pages::settingNumber(layer_, "CrossServerWarDisplayLineCount").value_or(0);
    fl::pages::setLabel(layer_, c, "mBPExplain", fl::pages::autoReturn(layer_, text, width));
  }
}

void CrossServerWarDisplayBet::refreshAllControllersInfo(host::PageContainer& c) {
  const VsRecord& vs = CrossServerWarDisplayBetGlobalVariable.PlayerVSInfo;
  drawCrew(layer_, c, "mLNemIco", "mLFrame", vs.player1.playerItemId, NoPicture::Keep);
  fl::pages::setTTFLabel(layer_, c, "mLPlayerName", vs.player1.playerName);
  fl::pages::setLabel(layer_, c, "mLLVNum", std::to_string(vs.player1.playerLevel));
  fl::pages::setLabel(layer_, c, "mLServer", vs.player1.serverName);
  if (vs.player2.playerItemId != 0) {
    drawCrew(layer_, c, "mRMemIco", "mRFrame", vs.player2.playerItemId, NoPicture::Keep);
    fl::pages::setTTFLabel(layer_, c, "mRPlayerName", vs.player2.playerName);
    fl::pages::setLabel(layer_, c, "mRLVNum", std::to_string(vs.player2.playerLevel));
    fl::pages::setLabel(layer_, c, "mRServer", vs.player2.serverName);
  } else {
    fl::pages::setSprite(layer_, c, "mRMemIco", kEmptySlotIcon);
    fl::pages::setTTFLabel(layer_, c, "mRPlayerName", fl::pages::str(layer_, "@CSNotPlayer"));
    fl::pages::setLabel(layer_, c, "mRLVNum", "0");
    fl::pages::setLabel(layer_, c, "mRServer", fl::pages::str(layer_, "@CSNotPlayerServer"));
  }
  if (CSTools* tools = layer_.module<CSTools>())
    if (auto time = tools->getCurrentStageBattleTime(battleId())) fl::pages::setLabel(layer_, c, "mNextCD", *time);
  const auto& bet = CrossServerWarDisplayBetGlobalVariable.betPlayer;
  // An empty string counts as no bet, the same as an absent value. With a bet, the buttons are
  // locked first and the side bet on is then marked, which works because pick changes the
  // selection and not whether a button is enabled.
  if (bet && !bet->empty()) {
    lock(c, true);
    checkSelectedDirection(c);
  } else {
    lock(c, false);
  }
}

void CrossServerWarDisplayBet::lock(host::PageContainer& c, bool locked) {
  for (const char* n : {"mLBottomRourBtn", "mRBottomRourBtn", "mConfirm"}) fl::pages::setEnabled(layer_, c, n, !locked);
  // The side without a player cannot be picked.
  if (!locked && !hasRightPlayer()) fl::pages::setEnabled(layer_, c, "mRBottomRourBtn", false);
}

// The bet may belong to another match of the round. It then equals neither identity, and both
// sides are shown unselected while the popup stays locked.
void CrossServerWarDisplayBet::checkSelectedDirection(host::PageContainer& c) {
  const std::string bet = CrossServerWarDisplayBetGlobalVariable.betPlayer.value_or("");
  const VsRecord& vs = CrossServerWarDisplayBetGlobalVariable.PlayerVSInfo;
  if (bet == vs.player1.playerIdentify) return pick(c, LEFT_STATE);
  if (bet == vs.player2.playerIdentify && hasRightPlayer()) return pick(c, RIGHT_STATE);
  fl::pages::setSelected(layer_, c, "mLBottomRourBtn", false);
  fl::pages::setSelected(layer_, c, "mRBottomRourBtn", false);
}

// Keeps the two side buttons exclusive: marking one always unmarks the other. Asking for a right
// side without a player changes nothing, so an earlier left pick stays.
void CrossServerWarDisplayBet::pick(host::PageContainer& c, SelectedDir side) {
  if (side == RIGHT_STATE && !hasRightPlayer()) return;
  selected = side;
  fl::pages::setSelected(layer_, c, "mLBottomRourBtn", side == LEFT_STATE);
  fl::pages::setSelected(layer_, c, "mRBottomRourBtn", side == RIGHT_STATE);
}

// Refusals come in a fixed order: a bet already placed, then too little silver, then no side
// picked. Silver is compared only when a side is picked, so a player with neither is told to pick
// first.
void CrossServerWarDisplayBet::onBetButton() {
  const auto& g = CrossServerWarDisplayBetGlobalVariable;
  if (g.betPlayer && !g.betPlayer->empty()) return showMessage(layer_, "@CSBeted");
  CSTools* tools = layer_.module<CSTools>();
  if (!tools) return;
  // A pick of a side without a player counts as no pick.
  const bool picked = selected == LEFT_STATE || (selected == RIGHT_STATE && hasRightPlayer());
  if (picked && !layer_.host().scriptMath().compareSilverCoins(std::to_string(tools->getCurrentBetCost(battleId()))))
    return showMessage(layer_, "@CSBetGoldsNotEnough");
  if (!picked) return showMessage(layer_, "@CSSelectedBetButton");
  const std::string betOn = selected == LEFT_STATE ? g.PlayerVSInfo.player1.playerIdentify : g.PlayerVSInfo.player2.playerIdentify;
  // The stage is read at the press, not at the opening, so the request carries the stage the war
  // is in when the bet is made.
  const int stageNow = tools->getCurrentStage(battleId());
  // The filler captures betOn and stageNow by reference, so it has to run before this method
  // returns.
  fl::pages::ask<pb::OPCSBattleBetPlayer>(layer_, answers_, OP_pb::OPCODE_CS_BET_CLICK_S, OP_pb::OPCODE_CS_BET_CLICK_C, true,
                                          [&](pb::OPCSBattleBetPlayer& m) {
                                            m.set_playeridentify(g.playerIdentify.value_or(""));
                                            m.set_betplayer(betOn);
                                            m.set_betstage(stageNow);
                                          });
}

// Runs with or without the popup. A refused bet leaves betPlayer and the silver as they were, so
// the player can try again.
void CrossServerWarDisplayBet::recordBet(const pb::OPCSBattleBetPlayerRet& m, const pb::OPCSBattleBetPlayer& asked) {
  if (!m.betsucc()) return;
  // The player the answer names, else the one its request bet on.
  CrossServerWarDisplayBetGlobalVariable.betPlayer = m.has_betplayer() ? m.betplayer() : asked.betplayer();
  // An answer without a silver amount leaves the shown silver alone.
  if (m.has_silvercoins()) layer_.host().scriptMath().modifySilverCoins(std::to_string(m.silvercoins()));
  // With the popup standing, its own buttons are locked and the side marked. Otherwise the
  // bracket, if its module is found, has to mark the bet in its cells.
  if (page_) {
    lock(*page_, true);
    checkSelectedDirection(*page_);
  } else if (CrossServerWarDisplay* bracket = layer_.module<CrossServerWarDisplay>()) {
    bracket->showBet();
  }
}

void CrossServerWarDisplayBet::onBetAnswer(const pb::OPCSBattleBetPlayerRet& m) {
  showMessage(layer_, m.betsucc() ? "@CSBetSucc" : "@CSBetFailed");
}

}  // namespace competitions

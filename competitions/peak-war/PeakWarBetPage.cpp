/*
 * Lets the player pick a side of one match and place the stage's single bet. The bracket page
 * opens it with a copy of the match, pick stores the side, and onConfirm checks it and sends the
 * request. Nothing counts as bet until the answer: recordBet then takes the silver, writes the bet
 * into BetInfo and has the bracket redraw its cells. BetInfo is shared with the bracket, which
 * also sets and clears the bet in it.
 */
#include "competitions/peak-war/PeakWarBetPage.h"

#include "OP_pb.pb.h"
#include "competitions/peak-war/PeakWarBattlePage.h"
#include "competitions/peak-war/PeakWarTools.h"
#include "competitions/WarKit.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"

namespace competitions {

namespace {

namespace pb = CSSuperBattle_pb;

}  // namespace

// Stage 5 with identities "a1" and "b2" gives "5^a1^b2". recordBet reads the stage back from
// before the first "^" and compares whole keys to find the match, so a change of format must be
// made there too.
std::string PeakMatch::vsIdentify(int stage) const {
  return std::to_string(stage) + "^" + player1.playeridentify() + "^" + player2.playeridentify();
}

PeakWarBetPage::PeakWarBetPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // The stake and the bet reach the player's data whenever the answer comes,
  // the popup open or not; what it says shows on the popup that asked.
  answers_
      .on<pb::OPCSSBBetRet>(OP_pb::OPCODE_CSSB_BET_S,
                            [this](host::PageContainer& c, const pb::OPCSSBBetRet& m, const pb::OPCSSBBet* asked) {
                              if (!asked) return layer_.log("PeakWarBetPage: a bet answer without a bet sent");
                              onBetAnswer(c, m);
                            })
      .records([this](const pb::OPCSSBBetRet& m, const pb::OPCSSBBet& asked) { recordBet(m, asked); });
  presses_.confirm("onConfirm", [this] { onConfirm(); })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .on("onLBottomRourBtn", [this](host::PageContainer& c) { pick(c, LEFT); })
      .on("onRBottomRourBtn", [this](host::PageContainer& c) { pick(c, RIGHT); });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

// Leaves betPlayer alone, so a bet already placed in this stage still locks the popup for the new
// match.
void PeakWarBetPage::initPeakWarBetInfo(const PeakMatch& vsInfo, int stage, std::int64_t betCost, int index) {
  BetInfo.BetPlayerInfo = vsInfo;
  BetInfo.stage = stage;
  BetInfo.betCost = betCost;
  BetInfo.betIndex = index;
}

void PeakWarBetPage::onOpen(const Opening& o, host::PageContainer* shown) {
  initPeakWarBetInfo(o.match, o.stage, o.betCost, o.index);
  if (!shown) return;
  // A side picked for the match shown before is no pick for this one.
  selected.reset();
  selectedPlaerIdenty.reset();
  // draw touches the selection when a bet exists and not otherwise, so the old marks have to be
  // cleared here.
  fl::pages::setSelected(layer_, *shown, "mLBottomRourBtn", false);
  fl::pages::setSelected(layer_, *shown, "mRBottomRourBtn", false);
  draw(*shown);
}

fl::LifeCycle PeakWarBetPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this] {
        PeakWarTools* tools = layer_.module<PeakWarTools>();
        const auto phase = tools ? tools->getCurrentBattleState(BetInfo.stage) : std::nullopt;
        // Closes the popup once betting is over. An unknown phase leaves it open.
        if (phase && *phase != peak::kBet) fl::pages::postPopPage(layer_, kName);
      });
}

void PeakWarBetPage::onEnter(host::PageContainer& c) {
  page_ = &c;
  draw(c);
}

void PeakWarBetPage::draw(host::PageContainer& c) {
  // Without a match there is nothing to bet on, so all three buttons are locked and nothing else
  // is drawn.
  if (!BetInfo.BetPlayerInfo) {
    layer_.log("PeakWarBetPage: opened without a match");
    return lock(c, true);
  }
  const PeakMatch& vs = *BetInfo.BetPlayerInfo;
  drawSide(c, vs.player1, true, true);
  drawSide(c, vs.player2, false, vs.player2.playeritemid() != 0);
  if (PeakWarTools* tools = layer_.module<PeakWarTools>())
    if (auto time = tools->getCurrentStageBattleTime(BetInfo.stage)) fl::pages::setLabel(layer_, c, "mNextCD", *time);
  // A standing bet locks the popup whichever match it was placed on, and showBetSide marks a side
  // if it is this one.
  if (BetInfo.hasBet()) {
    lock(c, true);
    showBetSide(c);
  } else {
    lock(c, false);
  }
  // The text is composed and wrapped only if the layout has this label. A missing width setting
  // counts as 0.
  if (c.getVarLabelBMFont("mBPExplain")) {
    const std::string text = fl::pages::langString(layer_, "@CSExplain", {host::Value(std::to_string(BetInfo.betCost))});
    const int width = fl::pages::settingNumber(layer_, "CrossServerWarDisplayLineCount").value_or(0);
    fl::pages::setLabel(layer_, c, "mBPExplain", fl::pages::autoReturn(layer_, text, width));
  }
}

// Clears the match and the pick but keeps betPlayer, which belongs to the stage and not to this
// opening.
void PeakWarBetPage::onExit(host::PageContainer&) {
  BetInfo.BetPlayerInfo.reset();
  BetInfo.stage = 0;
  BetInfo.betCost = 0;
  selected.reset();
  selectedPlaerIdenty.reset();
  page_ = nullptr;
  // initPeakWarBetInfo stored the opened match's row here. Without a bet it must not stay behind
  // as the row of one.
  if (!BetInfo.hasBet()) BetInfo.betIndex = 0;
  // Comes last, since the bracket redraws its cells from the BetInfo left by the lines above.
  if (PeakWarBattlePage* bracket = layer_.module<PeakWarBattlePage>()) bracket->setBetLayerState(BetInfo.betIndex);
}

void PeakWarBetPage::drawSide(host::PageContainer& c, const pb::CSSBPlayerInfo& p, bool left, bool present) {
  // The two icon nodes differ in more than the side letter, so their names are written out and not
  // built from the prefix as the labels are.
  const std::string icon = left ? "mLNemIco" : "mRMemIco", frame = left ? "mLFrame" : "mRFrame";
  const std::string side = left ? "mL" : "mR";
  if (!present) {
    fl::pages::setSprite(layer_, c, icon, kEmptySlotIcon);
    fl::pages::setTTFLabel(layer_, c, side + "PlayerName", fl::pages::str(layer_, "@CSNotPlayer"));
    fl::pages::setLabel(layer_, c, side + "LVNum", "0");
    fl::pages::setLabel(layer_, c, side + "Server", fl::pages::str(layer_, "@CSNotPlayerServer"));
    return;
  }
  drawCrew(layer_, c, icon, frame, p.playeritemid(), NoPicture::Keep);
  fl::pages::setTTFLabel(layer_, c, side + "PlayerName", p.playername());
  fl::pages::setLabel(layer_, c, side + "LVNum", std::to_string(p.playerlevel()));
  fl::pages::setLabel(layer_, c, side + "Server", p.servername());
}

// Unlocking enables all three buttons first and then takes the right one back if it has no player,
// so the order matters.
void PeakWarBetPage::lock(host::PageContainer& c, bool locked) {
  for (const char* n : {"mLBottomRourBtn", "mRBottomRourBtn", "mConfirm"}) fl::pages::setEnabled(layer_, c, n, !locked);
  // The side without a player cannot be picked.
  if (!locked && BetInfo.BetPlayerInfo && !BetInfo.BetPlayerInfo->hasPlayer2())
    fl::pages::setEnabled(layer_, c, "mRBottomRourBtn", false);
}

// Compares identities, so a bet placed on another match leaves both sides unselected.
void PeakWarBetPage::showBetSide(host::PageContainer& c) {
  const std::string bet = BetInfo.betPlayer.value_or("");
  const PeakMatch* vs = BetInfo.BetPlayerInfo ? &*BetInfo.BetPlayerInfo : nullptr;
  const bool left = vs && bet == vs->player1.playeridentify();
  const bool right = vs && !left && vs->hasPlayer2() && bet == vs->player2.playeridentify();
  fl::pages::setSelected(layer_, c, "mLBottomRourBtn", left);
  fl::pages::setSelected(layer_, c, "mRBottomRourBtn", right);
}

// Sets both buttons on each accepted pick, which keeps exactly one selected. Without a match, or
// on a right side without a player, the former pick stays.
void PeakWarBetPage::pick(host::PageContainer& c, Side side) {
  if (!BetInfo.BetPlayerInfo) return;
  if (side == RIGHT && !BetInfo.BetPlayerInfo->hasPlayer2()) return;
  selected = side;
  fl::pages::setSelected(layer_, c, "mLBottomRourBtn", side == LEFT);
  fl::pages::setSelected(layer_, c, "mRBottomRourBtn", side == RIGHT);
}

void PeakWarBetPage::onConfirm() {
  host::MessageBoxPage& box = layer_.host().messageBox();
  // One bet a stage: one the server still owes an answer to counts as placed
  // until that answer, from whichever opening of the popup it went.
  if (BetInfo.hasBet() || answers_.owed(OP_pb::OPCODE_CSSB_BET_S) > 0) return box.Msg_Box_Lan("@CSBeted");
  PeakWarTools* tools = layer_.module<PeakWarTools>();
  const PeakMatch* vs = BetInfo.BetPlayerInfo ? &*BetInfo.BetPlayerInfo : nullptr;
  // A pick of a side without a player counts as no pick.
  const bool picked = vs && (selected == LEFT || (selected == RIGHT && vs->hasPlayer2()));
  // The cost is checked after the pick, so a player who picked nothing is told to pick, however
  // little silver there is. Without the tools module the cost cannot be checked and the bet is
  // refused.
  if (picked && (!tools || !tools->checkBetCostEnough(BetInfo.betCost))) return box.Msg_Box_Lan("@CSBetGoldsNotEnough");
  if (!picked) return box.Msg_Box_Lan("@CSSelectedBetButton");
  // vs is not null from here on, because picked requires it.
  const std::string identity = selected == LEFT ? vs->player1.playeridentify() : vs->player2.playeridentify();
  selectedPlaerIdenty = identity;
  // Sends the bet without marking it: BetInfo changes in recordBet when the answer succeeds. The
  // filler below captures locals by reference, so it must not outlive this call.
  fl::pages::ask<pb::OPCSSBBet>(layer_, answers_, OP_pb::OPCODE_CSSB_BET_S, OP_pb::OPCODE_CSSB_BET_C, true,
                                [&](pb::OPCSSBBet& m) {
                                  m.set_vsidentify(vs->vsIdentify(BetInfo.stage));
                                  m.set_batplayer(identity);
                                });
}

void PeakWarBetPage::recordBet(const pb::OPCSSBBetRet& m, const pb::OPCSSBBet& asked) {
  // A refused bet leaves silver and BetInfo as they are, so the player may bet again.
  if (!m.betsucc()) return;
  // Done before the stage check below, so the stake is applied even if the bracket has moved on
  // and the bet is no longer marked.
  if (m.has_silvercoins()) layer_.host().scriptMath().modifySilverCoins(std::to_string(m.silvercoins()));
  // The bet marks the match it was placed on, whichever match the popup
  // shows now, unless the bracket's stage has moved on meanwhile.
  const std::string& vsIdentify = asked.vsidentify();
  // For "5^a1^b2" the part before the first "^" is "5", giving stage 5. Text that is no number
  // gives none, and with a bracket present the bet is then not marked.
  const std::optional<int> stage = fl::toInteger<int>(fl::trim(vsIdentify.substr(0, vsIdentify.find('^'))));
  PeakWarBattlePage* bracket = layer_.module<PeakWarBattlePage>();
  if (bracket && (!stage || bracket->PeakWarBattleInfo.stage != *stage)) return;
  BetInfo.betPlayer = asked.batplayer();
  // Stays 0 unless a match of the bracket has the same key. A hit at i = 2 gives row 3.
  BetInfo.betIndex = 0;
  if (bracket && stage)
    for (std::size_t i = 0; i < bracket->ElimiBattle.size(); ++i)
      if (bracket->ElimiBattle[i].vsIdentify(*stage) == vsIdentify) BetInfo.betIndex = static_cast<int>(i) + 1;
  // The popup standing, for this match or another, locks; the bracket's
  // cells show the bet.
  if (page_) {
    lock(*page_, true);
    showBetSide(*page_);
  }
  // Runs after betPlayer and betIndex are both set, because the cells read them from BetInfo.
  if (bracket) bracket->setBetLayerState(BetInfo.betIndex);
}

void PeakWarBetPage::onBetAnswer(host::PageContainer&, const pb::OPCSSBBetRet& m) {
  showMessage(layer_, m.betsucc() ? "@CSBetSucc" : "@CSBetFailed");
}

}  // namespace competitions

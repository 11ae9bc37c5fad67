/*
 * Runs the main page of the cross-server war, which switches between an open view, a closed view
 * and a worship view. Entering asks for the war state; the answer is recorded in WarStateCache,
 * which the drawing and the buttons read afterwards. The closed view is drawn as soon as its state
 * arrives, while the open view is drawn from the tick once the stage is seen to have changed. The
 * tick also compares the recorded state with the schedule in CSTools and asks again when the two
 * disagree. Worship has its own requests, and its buttons stay off until an answer and the
 * player's money allow them.
 */
#include "competitions/cross-server/CrossServerWar.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "competitions/cross-server/CSBattleListPage.h"
#include "competitions/CSBattleRewardPage.h"
#include "competitions/CSTools.h"
#include "competitions/cross-server/CrossServerWarDisplay.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace competitions {

namespace {

namespace pb = CsBattle_pb;

// The two currencies moneyEnough can check; a cost in another item counts as not affordable.
constexpr int kSilver = 1002;
constexpr int kGold = 1001;

const EditionControls kWarTitle{"mTitleNum1", "mTitleNode1", "mTitleNode3", "mTitleNumSub1", "mTitleNumSub2"};
const EditionControls kWorshipTitle{"mTitleNum2", "mTitleNode2", "mTitleNode4", "mTitleNumSub3", "mTitleNumSub4"};

// The controls of one worship level. Levels run from 1 to 3 and the array from 0, so level 2 uses
// kLevels[1].
struct Level {
  const char* button;
  const char* costLabel;
  const char* rewardLabel;
};
const Level kLevels[3] = {{"mLWBtn", "mLWNum1", "mLWNum2"}, {"mIWBtn", "mIWNum1", "mIWNum2"}, {"mSWBtn", "mSWNum1", "mSWNum2"}};

// The place labels: name (TrueType) and server (bitmap font).
const std::pair<const char*, const char*> kPlaceLabels[3] = {
    {"mFirstName", "mFirstServer"}, {"mSecoundName", "mSecoundServer"}, {"mThirdName", "mThirdServer"}};

// Turns an optional player of the answer into an optional place. The caller passes the presence
// flag because an absent message field still reads as an empty player.
std::optional<CrossServerWar::Place> placeOf(bool present, const pb::CSPlayerInfo& p) {
  if (!present) return std::nullopt;
  return CrossServerWar::Place{p.playeridentify(), p.playername(), p.servername()};
}

}  // namespace

CrossServerWar::CrossServerWar(fl::FeatureLayer& layer)
    : layer_(layer), 
      tools_(layer.required<CSTools>()),
      answers_(layer, kName),
      presses_(layer, kName) {
  // Both pages are registered here, ahead of the buttons that open them.
  layer_.host().registerScriptPage("CrossServerWarDisplay");
  layer_.host().registerScriptPage("CSBattleRewardPage");
  declareAnswers();
  declarePresses();
  fl::pages::defineQuietCreationHook(
      layer_, answers_,
      guard_.wrap(presses_.routed(lifeCycle())));
}

void CrossServerWar::declarePresses() {
  presses_.on("onFightGetRewardBtn", [this] { goRewardPage(); })
      .on("onWorshipButton", [this](host::PageContainer& c) { goToWorshipPage(c); })
      // Back from the worship view to the war's own view: the page stays.
      .on("onBack", [this](host::PageContainer& c) { backToWarPage(c); })
      .on("onLWBtn", [this](host::PageContainer& c) { worship(c, 1); })
      .on("onIWBtn", [this](host::PageContainer& c) { worship(c, 2); })
      .on("onSWBtn", [this](host::PageContainer& c) { worship(c, 3); })
      .on("onEnrollBtn", [this](host::PageContainer& c) { signUpOrRefreshBattleArray(c); })
      .on("onViewMatchBtn", [this] { goWarViewPage(); })
      .on("onFirstPic", [this] { showPlaceBattleArray(0); })
      .on("onSecondPic", [this] { showPlaceBattleArray(1); })
      .on("onThirdPic", [this] { showPlaceBattleArray(2); })
      .on("onRuleBtn", [this] { showRule(); });
}

// The tick drives the open view, the countdowns and the repeated state request, so the execute
// step is as necessary as the enter step.
fl::LifeCycle CrossServerWar::lifeCycle() {
  return fl::LifeCycle()
      .init([] {})
      .unload([] {})
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .packet([] {})
      .animationDone([](host::PageContainer& c) { c.runAnimation("ContinueAni"); })
      .unexpected(layer_, "unExpected eventName : ");
}

// EnteredPages is optional; when it exists, the enter here is paired with the exit in onExit. The
// match button starts hidden because whether it applies depends on the stage, known only after the
// state has come.
void CrossServerWar::onEnter(host::PageContainer& c) {
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->enter(kName);
  sendState();
  fl::pages::setVisible(layer_, c, "mViewMatchNode", false);
}

void CrossServerWar::onExit(host::PageContainer&) {
  // The flag holds the stage last handled by the tick. Clearing it makes the next visit see a
  // change and draw the open view anew, even when the stage is still the same.
  buildStateFlag = 0;
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->exit(kName);
}

void CrossServerWar::sendState() {
  fl::pages::ask<pb::OPCSBattleState>(layer_, answers_, OP_pb::OPCODE_CS_BATTLESTATE_S, OP_pb::OPCODE_CS_BATTLESTATE_C, true,
                                      [](pb::OPCSBattleState& m) { m.set_version(1); });
}

// Worship replaces the main node, whereas the open and closed views are both inside the main
// view's switch: exactly one of mMakeWar, mNoWar and mWTKNode is shown for the three known views.
void CrossServerWar::switchView(host::PageContainer& c, int view) {
  fl::pages::setVisible(layer_, c, "mMainNode", view != kWorshipView);
  fl::pages::setVisible(layer_, c, "mMakeWar", view == kOpenView);
  fl::pages::setVisible(layer_, c, "mNoWar", view == kClosedView);
  fl::pages::setVisible(layer_, c, "mWTKNode", view == kWorshipView);
}

// --- answers

void CrossServerWar::declareAnswers() {
  // The war state, the worship and rule records and the sign-up live as long
  // as the feature layer: each answer keeps them whenever it comes, the page
  // entered or not; what it shows shows on the visit that asked.
  answers_
      .on<pb::OPCSBattleStateRet>(OP_pb::OPCODE_CS_BATTLESTATE_S,
                                  [this](host::PageContainer& c, const pb::OPCSBattleStateRet& m) { onState(c, m); })
      .records([this](const pb::OPCSBattleStateRet& m) { recordState(m); });
  answers_
      .on<pb::OPCSBattleRequestWorshipRet>(
          OP_pb::OPCODE_CS_WORSHIPSTATE_S,
          [this](host::PageContainer& c, const pb::OPCSBattleRequestWorshipRet&) { applyWorshipStates(c); })
      .records([this](const pb::OPCSBattleRequestWorshipRet& m) { WorshipStateCache = m; });
  // The handler also receives the request, since the answer may leave out the level it belongs to.
  answers_
      .on<pb::OPCSBattleWorshipRet>(
          OP_pb::OPCODE_CS_WORSHIPGET_S,
          [this](host::PageContainer& c, const pb::OPCSBattleWorshipRet& m, const pb::OPCSBattleWorship* asked) {
            onWorshipAnswer(c, m, asked);
          })
      .records([this](const pb::OPCSBattleWorshipRet& m) {
        WorshipRewardCache = m;
        // The silver left after paying; the level's button is judged by it.
        if (m.worshipsucc() && m.has_worshipsilver())
          layer_.host().scriptMath().modifySilverCoins(std::to_string(m.worshipsilver()));
      });
  answers_
      .on<pb::OPCSBattleSignupRet>(OP_pb::OPCODE_CS_SIGNUP_S,
                                   [this](host::PageContainer& c, const pb::OPCSBattleSignupRet& m) { onSignUp(c, m); })
      .records([this](const pb::OPCSBattleSignupRet& m) { recordSignUp(m); });
  // The bracket view holds the line-up answers too.
  declareLineupAnswers(answers_, layer_);
  answers_.on<UserRewards_pb::OPUserRewardRet>(
      OP_pb::OPCODE_GOT_REWARDS, [this](const UserRewards_pb::OPUserRewardRet& m) { takeRewardPush(layer_, kName, m); });
  answers_.on<pb::OPCSBattleRequestRuleRet>(OP_pb::OPCODE_CS_RULE_S, [this](const pb::OPCSBattleRequestRuleRet&) { showRulePage(); })
      .records([this](const pb::OPCSBattleRequestRuleRet& m) {
        // Each field is replaced even when absent, so a text from an earlier answer does not
        // survive next to a newer one.
        RuleCache.csDesc = m.has_csdesc() ? std::optional(m.csdesc()) : std::nullopt;
        RuleCache.serverNames = m.has_servernames() ? std::optional(m.servernames()) : std::nullopt;
      });
}

// Only the part that matches the reported state is replaced; the other keeps its earlier contents.
// Readers therefore check the state or the part they need.
void CrossServerWar::recordState(const pb::OPCSBattleStateRet& m) {
  WarStateCache.state = m.state();
  WarStateCache.playerIdentify = m.playeridentify();
  if (m.state() == kOpenView) WarStateCache.openState = OpenState{m.openstate().battleid()};
  if (m.state() == kClosedView) {
    const auto& s = m.closestate();
    CloseState cs;
    cs.battleId = s.battleid();
    cs.latestBattleId = s.latestbattleid();
    cs.signUp = s.signup();
    if (s.has_signupcount()) cs.signUpCount = s.signupcount();
    // The order must match kPlaceLabels and the picture buttons: first winner, second winner, then
    // the best of the losing side in third place.
    cs.places = {placeOf(s.has_wintop1player(), s.wintop1player()), placeOf(s.has_wintop2player(), s.wintop2player()),
                 placeOf(s.has_losetop1player(), s.losetop1player())};
    WarStateCache.closeState = std::move(cs);
  }
}

void CrossServerWar::onState(host::PageContainer& c, const pb::OPCSBattleStateRet& m) {
  fl::pages::setVisible(layer_, c, "mMainNode", true);
  // Without the connection the four view nodes are hidden, undoing the line above. The state has
  // still been recorded.
  if (m.connectedcsserver() != 1) {
    for (const char* n : {"mMainNode", "mMakeWar", "mNoWar", "mWTKNode"}) fl::pages::setVisible(layer_, c, n, false);
    return;
  }
  if (m.state() == kOpenView) {
    switchView(c, kOpenView);
  } else if (m.state() == kClosedView) {
    // The labels are filled before the view is shown. The open view has no such step here, since
    // the tick draws it.
    drawClosedView(c);
    switchView(c, kClosedView);
  }
}

void CrossServerWar::recordSignUp(const pb::OPCSBattleSignupRet& m) {
  // A sign-up answer can arrive before any closed state was recorded, so an empty one is made to
  // hold it.
  if (!WarStateCache.closeState) WarStateCache.closeState = CloseState{};
  CloseState& cs = *WarStateCache.closeState;
  // An answer without the count leaves the known count.
  if (m.has_signupcount()) cs.signUpCount = m.signupcount();
  // Zero means success, and an absent field could also read as zero, hence the presence test. A
  // failure leaves signUp as it was: a player already signed up stays so.
  if (m.has_signupstate() && m.signupstate() == 0) cs.signUp = true;
}

// Runs on the record that recordSignUp has updated, so the label shows the known count even when
// this answer brought none; with no count known it shows 0.
void CrossServerWar::onSignUp(host::PageContainer& c, const pb::OPCSBattleSignupRet& m) {
  const std::optional<CloseState>& cs = WarStateCache.closeState;
  fl::pages::setLabel(layer_, c, "mRegistrationNum", std::to_string(cs ? cs->signUpCount.value_or(0) : 0));
  if (m.has_signupstate() && m.signupstate() == 0) {
    fl::pages::setLabel(layer_, c, "mEnrollTex", fl::pages::str(layer_, "@CSUpdateBattleArray"));
    showMessage(layer_, "@CSSignUpSuccess");
  } else {
    showMessage(layer_, "@CSSignUpFailed");
  }
}

// --- closed view

void CrossServerWar::drawClosedView(host::PageContainer& c) {
  if (!WarStateCache.closeState) return;
  const CloseState& cs = *WarStateCache.closeState;
  fl::pages::setLabel(layer_, c, "mRegistrationNum", std::to_string(cs.signUpCount.value_or(0)));
  // Names are cleared first, because a place missing from this state would otherwise keep the name
  // of an earlier war.
  for (const auto& [name, server] : kPlaceLabels) {
    fl::pages::setTTFLabel(layer_, c, name, "");
    fl::pages::setLabel(layer_, c, server, "");
  }
  // Edition numbers start at 1; an id of 0 means there is no edition to number or to date.
  if (cs.battleId >= 1) {
    drawEditionNumber(layer_, c, cs.battleId, kWarTitle);
    fl::pages::setLabelIfAny(layer_, c, "mCD", tools().getWarStartTime(cs.battleId));
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& [name, server] = kPlaceLabels[i];
    // A place is drawn only when it is filled and both of its labels exist, so a name is not shown
    // without its server.
    if (!cs.places[i] || !c.getVarLabelTTF(name) || !c.getVarLabelBMFont(server)) continue;
    fl::pages::setTTFLabel(layer_, c, name, cs.places[i]->playerName);
    fl::pages::setLabel(layer_, c, server, cs.places[i]->serverName);
  }
}

// Called on each tick of the closed view, so the button appears and disappears as the sign-up
// stage begins and ends, and its caption follows a successful sign-up without a new state answer.
void CrossServerWar::refreshSignUpButton(host::PageContainer& c) {
  if (!WarStateCache.closeState) return;
  const CloseState& cs = *WarStateCache.closeState;
  if (cs.battleId > 0) fl::pages::setVisible(layer_, c, "mEnrollNode", tools().timeAtStage(cs.battleId, stage::kSignUp));
  fl::pages::setLabel(layer_, c, "mEnrollTex", fl::pages::str(layer_, cs.signUp ? "@CSUpdateBattleArray" : "@CSSignUp"));
}

// One button serves two purposes: a signed-up player sends the line-up again, others sign up. The
// level limit applies only to signing up.
void CrossServerWar::signUpOrRefreshBattleArray(host::PageContainer& c) {
  if (!WarStateCache.closeState) return;
  const CloseState& cs = *WarStateCache.closeState;
  if (cs.signUp) {
    pb::OPCSBattleUpdateBattleArray m;
    m.set_playeridentify(WarStateCache.playerIdentify);
    fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_CS_REFRESH_BATTLEARRAY_S, OP_pb::OPCODE_CS_REFRESH_BATTLEARRAY_C, m,
                   true);
    return;
  }
  const host::TableItem* row = tools().getTimeItem(cs.battleId);
  // Without a schedule row the limit is unknown, so nothing is sent.
  if (!row) return;
  const int limit = row->signuplimitlevel();
  // The limit itself is enough: with a limit of 30, level 29 gets the message and level 30 signs
  // up.
  if (layer_.host().serverData().getUserBasicInfo().level() < limit) {
    layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, "@CSSignUpLevelLimit", {host::Value(limit)}));
    return;
  }
  pb::OPCSBattleSignup m;
  m.set_playeridentify(WarStateCache.playerIdentify);
  m.set_battleid(cs.battleId);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_CS_SIGNUP_S, OP_pb::OPCODE_CS_SIGNUP_C, m, true);
}

// The place counts from 0 as in CloseState, and the callers pass 0 to 2. An empty place gives a
// message instead of a request.
void CrossServerWar::showPlaceBattleArray(int place) {
  const auto& cs = WarStateCache.closeState;
  if (!cs || !cs->places[static_cast<std::size_t>(place)]) return showMessage(layer_, "@CSNoBattleArray");
  fl::pages::ask<pb::OPCSBattleArrayInfo>(layer_, answers_, OP_pb::OPCODE_CS_BATTLEARRAY_INFO_S,
                                          OP_pb::OPCODE_CS_BATTLEARRAY_INFO_C, true, [&](pb::OPCSBattleArrayInfo& m) {
                                            m.set_version(1);
                                            m.set_viewidentify(cs->places[static_cast<std::size_t>(place)]->playerIdentify);
                                          });
}

// A kept, non-empty description is shown at once. Otherwise the rule is requested for the battle
// of the current view, and its answer opens the page through showRulePage.
void CrossServerWar::showRule() {
  const bool desc = RuleCache.csDesc && !RuleCache.csDesc->empty();
  if (desc) return showRulePage();
  // A rule without its description is asked for again: there is nothing to show.
  const int battleId = WarStateCache.state == kClosedView ? closedBattleId() : openBattleId();
  fl::pages::ask<pb::OPCSBattleRequestRule>(layer_, answers_, OP_pb::OPCODE_CS_RULE_S, OP_pb::OPCODE_CS_RULE_C, true,
                                            [&](pb::OPCSBattleRequestRule& m) { m.set_battleid(battleId); });
}

void CrossServerWar::showRulePage() {
  // Both texts are needed because the help page gets them joined into one, description first.
  if (!RuleCache.csDesc || !RuleCache.serverNames) return showMessage(layer_, "@CSRuleInfoFailed");
  if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(*RuleCache.csDesc + *RuleCache.serverNames);
}

void CrossServerWar::goRewardPage() {
  int battleId = 0;
  if (WarStateCache.state == kOpenView) battleId = openBattleId();
  // In the closed state the rewards belong to the latest battle, which is held apart from the
  // battle the closed view announces.
  if (WarStateCache.state == kClosedView && WarStateCache.closeState) battleId = WarStateCache.closeState->latestBattleId;
  // Falls back to the first battle when no valid id is known, for example before the state has
  // arrived.
  if (battleId < 1) battleId = 1;
  fl::pages::open<CSBattleRewardPage>(layer_, {battleId, std::nullopt});
}

void CrossServerWar::goWarViewPage() {
  const int battleId = openBattleId();
  // Once the knockout is over the player's own battles open; until then, or without a battle id,
  // the display page opens.
  if (battleId > 0 && tools().isKnockOutEnd(battleId))
    return fl::pages::open<CSBattleListPage>(layer_, CSBattleListPage::myBattles(battleId));
  fl::pages::open<CrossServerWarDisplay>(layer_, {WarStateCache.playerIdentify, battleId});
}

// Returns to the view of the recorded state. The closed view is redrawn from the cache, while the
// open view keeps its labels, which the tick goes on updating.
void CrossServerWar::backToWarPage(host::PageContainer& c) {
  if (WarStateCache.state == kOpenView) return switchView(c, kOpenView);
  if (WarStateCache.state == kClosedView) {
    drawClosedView(c);
    switchView(c, kClosedView);
  }
}

// --- worship

std::vector<CrossServerWar::WorshipEntry> CrossServerWar::parseRow(const std::string& text) const {
  std::vector<WorshipEntry> out;
  // An empty text gives no entries rather than a single blank one.
  if (fl::trim(text).empty()) return out;
  for (const std::string& entry : fl::Split(text, ",", 3)) {
    const auto parts = fl::Split(entry, ":");
    // An entry such as "10:1002:500" becomes type 10, id 1002 and count 500. Missing parts become
    // empty text, which entryText later rejects.
    out.push_back({parts.size() > 0 ? parts[0] : "", parts.size() > 1 ? parts[1] : "", parts.size() > 2 ? parts[2] : ""});
  }
  return out;
}

// Builds the caption from the entries that can be read and that the resources know; the others are
// left out without spoiling the rest. An item named Silver with a count of 500 gives
// "SilverX500,", and the comma stays after the last entry too.
std::string CrossServerWar::entryText(const std::vector<WorshipEntry>& entries) const {
  std::string out;
  for (const WorshipEntry& e : entries) {
    auto type = fl::toInteger<int>(fl::trim(e.itemType)), id = fl::toInteger<int>(fl::trim(e.itemId));
    auto count = fl::toInteger<std::int64_t>(fl::trim(e.counts));
    if (!type || !id || !count) {
      layer_.log("CrossServerWar: worship entry " + e.itemType + ":" + e.itemId + ":" + e.counts + " skipped");
      continue;
    }
    auto info = layer_.host().resources().getResInfoByTypeAndId(*type, *id, *count);
    if (!info) continue;
    out += info->name() + "X" + std::to_string(info->count()) + ",";
  }
  return out;
}

void CrossServerWar::goToWorshipPage(host::PageContainer& c) {
  // The levels stay locked until the worship state answer arrives; applyWorshipStates then unlocks
  // those that are open and affordable.
  for (const Level& l : kLevels) fl::pages::setEnabled(layer_, c, l.button, false);
  for (int level = 1; level <= 3; ++level) {
    const host::TableItem* row = layer_.host().tableManagers().find("CSWorshipTableManager", level);
    const Level& l = kLevels[level - 1];
    // A level missing from the table gets empty captions, as parseRow returns nothing for an empty
    // text.
    fl::pages::setLabel(layer_, c, l.costLabel, entryText(parseRow(row ? row->worshipcost() : "")));
    fl::pages::setLabel(layer_, c, l.rewardLabel, entryText(parseRow(row ? row->worshipreward() : "")));
  }
  drawEditionNumber(layer_, c, closedBattleId(), kWorshipTitle);
  switchView(c, kWorshipView);
  // The request names the closed battle, the same one whose number is drawn in the title.
  const int battleId = closedBattleId();
  pb::OPCSBattleRequestWorship m;
  m.set_battleid(battleId);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_CS_WORSHIPSTATE_S, OP_pb::OPCODE_CS_WORSHIPSTATE_C, m, true);
}

// Tells whether the player can pay for a level. A missing row, an unreadable cost or a currency
// other than silver and gold gives false, so the button stays off in doubt.
bool CrossServerWar::moneyEnough(int level) const {
  const host::TableItem* row = layer_.host().tableManagers().find("CSWorshipTableManager", level);
  if (!row) return false;
  // A cost of several entries is judged by its first.
  const auto entries = fl::Split(row->worshipcost(), ",");
  const auto parts = fl::Split(fl::trim(entries.empty() ? std::string() : entries[0]), ":", 3);
  if (parts.size() < 3) return false;
  auto type = fl::toInteger<int>(parts[0]), id = fl::toInteger<int>(parts[1]);
  auto count = fl::toInteger<std::int64_t>(parts[2]);
  if (!type || !id || !count) return false;
  // The table's own id and count are the fallback; when the resources know the item, their id and
  // count are used, so the check matches the amount the caption shows.
  std::int64_t itemId = *id, amount = *count;
  if (auto info = layer_.host().resources().getResInfoByTypeAndId(*type, *id, *count)) {
    itemId = info->itemid();
    amount = info->count();
  }
  // Having exactly the price is enough: a cost of 500 passes with 500 coins. Silver is compared by
  // the script helper, which takes the amount as text.
  if (itemId == kSilver) return layer_.host().scriptMath().compaerSilverCoinsOrEquals(std::to_string(amount));
  if (itemId == kGold) return amount <= layer_.host().serverData().getUserBasicInfo().goldcoins();
  return false;
}

void CrossServerWar::applyWorshipStates(host::PageContainer& c) {
  const auto& s = *WorshipStateCache;
  // Zero marks an open level. Presence is tested too, since an absent field could read as zero and
  // unlock a level the answer did not mention.
  const bool open[3] = {s.has_primarystate() && s.primarystate() == 0, s.has_middlestate() && s.middlestate() == 0,
                        s.has_advancedstate() && s.advancedstate() == 0};
  for (int level = 1; level <= 3; ++level) fl::pages::setEnabled(layer_, c, kLevels[level - 1].button, open[level - 1] && moneyEnough(level));
}

void CrossServerWar::worship(host::PageContainer& c, int level) {
  pb::OPCSBattleWorship m;
  m.set_worshiptype(level);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_CS_WORSHIPGET_S, OP_pb::OPCODE_CS_WORSHIPGET_C, m, true);
}

// The answer has been recorded before this runs, so moneyEnough already sees the silver left after
// paying.
void CrossServerWar::onWorshipAnswer(host::PageContainer& c, const pb::OPCSBattleWorshipRet& m,
                                     const pb::OPCSBattleWorship* asked) {
  if (!m.worshipsucc()) return showMessage(layer_, "@CSWorshipFailed");
  // The level the answer names, else the one its request worshipped at.
  const int level = m.has_worshiptype() || !asked ? m.worshiptype() : asked->worshiptype();
  // After a success the level used is unlocked again only if it is still open and affordable;
  // otherwise the three buttons are locked. With level 2 paid, state 0 and money left, only mIWBtn
  // is touched.
  if (level >= 1 && level <= 3 && m.worshipstate() == 0 && moneyEnough(level)) {
    fl::pages::setEnabled(layer_, c, kLevels[level - 1].button, true);
  } else {
    for (const Level& l : kLevels) fl::pages::setEnabled(layer_, c, l.button, false);
  }
  showMessage(layer_, "@CSWorshipSuccess");
}

// --- open view

std::string CrossServerWar::timeText(std::int64_t seconds) const {
  // A finished countdown shows an empty label rather than a zero time.
  if (seconds <= 0) return "";
  return fl::pages::langString(layer_, "@CSTimeLeft", {host::Value(layer_.host().maths().formatSecondsToTime(seconds))});
}

// Starts or restarts a countdown. The old timer under the same key goes first, so the new one
// begins from the given seconds.
void CrossServerWar::startCountdown(host::PageContainer& c, Countdown& cd, std::int64_t seconds) {
  host::TimeCalculator& timers = layer_.host().timers();
  if (timers.hasKey(cd.timer.key())) timers.removeTimeCalcultor(cd.timer.key());
  // From here on defaultTime holds the time last shown, which stepCountdown compares with the
  // timer.
  cd.timer.defaultTime = static_cast<double>(seconds);
  // A countdown without its label on the page is not started.
  if (!c.getVarLabelBMFont(cd.label)) return;
  if (seconds > 0) {
    timers.createTimeCalcultor(cd.timer.key(), static_cast<double>(seconds));
    cd.timer.timerExist = true;
  }
  fl::pages::setLabel(layer_, c, cd.label, seconds > 0 ? timeText(seconds) : std::string());
}

void CrossServerWar::stepCountdown(host::PageContainer& c, Countdown& cd) {
  host::TimeCalculator& timers = layer_.host().timers();
  // A removed timer may still be marked as existing, so the key decides whether there is anything
  // to step.
  if (!timers.hasKey(cd.timer.key())) return;
  const double left = timers.getTimeLeft(cd.timer.key());
  // Redraws only after a full second has passed: with 100 shown, 99.5 left gives 100.5 and waits,
  // while 99 left gives 100 and is drawn.
  if (left + 1 > cd.timer.defaultTime) return;
  cd.timer.defaultTime = left;
  // At the end the timer is removed and the stored time set to exactly 0, so the label drawn below
  // becomes empty.
  if (left <= 0) {
    cd.timer.defaultTime = 0;
    timers.removeTimeCalcultor(cd.timer.key());
    cd.timer.timerExist = false;
  }
  fl::pages::setLabel(layer_, c, cd.label, timeText(fl::toIntegerClamped<std::int64_t>(cd.timer.defaultTime)));
}

// Rebuilds the whole open view from the schedule. Timers and labels are cleared first because
// fewer stages may be running than at the last drawing, and a leftover line would go on counting.
void CrossServerWar::drawOpenView(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  for (Countdown* cd : {&OngoingOneTimer, &OngoingTwoTimer}) {
    if (timers.hasKey(cd->timer.key())) timers.removeTimeCalcultor(cd->timer.key());
    fl::pages::setLabel(layer_, c, cd->label, "");
  }
  c.runAnimation("StarAni");
  for (const char* n : {"mNowTex01", "mNowTex02", "mNextTex01"}) fl::pages::setLabel(layer_, c, n, "");
  std::string day1, day2, nextDay;
  const int battleId = openBattleId();
  if (WarStateCache.openState && battleId >= 1) {
    CSTools& t = tools();
    if (auto ongoing = t.getOngoingStages(battleId)) {
      // The stages under way come joined by "#": "3#5" fills the first line from stage 3 and the
      // second from stage 5. A single stage leaves the second line empty.
      const auto parts = fl::Split(*ongoing, "#", 2);
      struct Line {
        const char* text;
        Countdown* cd;
        std::string* day;
      } lines[2] = {{"mNowTex01", &OngoingOneTimer, &day1}, {"mNowTex02", &OngoingTwoTimer, &day2}};
      for (std::size_t i = 0; i < parts.size() && i < 2; ++i) {
        auto d = fl::toInteger<int>(parts[i]);
        // An unreadable stage number leaves its line blank and does not stop the other one.
        if (!d) continue;
        fl::pages::setLabel(layer_, c, lines[i].text, fl::pages::str(layer_, "@CSTimeStage" + std::to_string(*d)));
        startCountdown(c, *lines[i].cd, t.getStageRemainTime(battleId, *d));
        *lines[i].day = t.getStartDateStr(battleId, *d);
      }
    }
    drawEditionNumber(layer_, c, battleId, kWarTitle);
    if (auto next = t.getNextStage(battleId)) {
      fl::pages::setLabel(layer_, c, "mNextTex01", fl::pages::str(layer_, "@CSNextStage" + std::to_string(*next)));
      nextDay = t.getBigStageStartDateStr(battleId, *next);
    }
    fl::pages::setLabel(layer_, c, "mTime1", fl::pages::str(layer_, "@CSTimeStage16To8Time"));
    fl::pages::setLabel(layer_, c, "mTime2", fl::pages::str(layer_, "@CSTimeStage8To4Time"));
    fl::pages::setLabel(layer_, c, "mTime3", fl::pages::str(layer_, "@CSTimeStage4To2Time"));
    fl::pages::setLabel(layer_, c, "mTime4", fl::pages::str(layer_, "@CSTimeStage2To1Time"));
    const int current = t.getCurrentStage(battleId);
    float scale = 0;
    int reached = 0;
    // Stage numbers ten apart share one step of the bar: 8 and 18 both give a scale of 0.3 with
    // two points lit. A stage not listed leaves the bar empty and the points unlit.
    switch (current) {
      case 6: case 16: reached = 1; break;
      case 8: case 18: scale = 0.3f; reached = 2; break;
      case 10: case 20: scale = 0.68f; reached = 3; break;
      case 12: case 22: scale = 1.0f; reached = 4; break;
      default: break;
    }
    if (host::Node* bar = c.getVarNode("mExp")) bar->setScale(scale);
    // Points up to the reached one get the lit picture, the others the unlit one, so a redraw also
    // corrects points set earlier.
    for (int k = 1; k <= 4; ++k)
      fl::pages::setSprite(layer_, c, "mExpPoint" + std::to_string(k),
                k <= reached ? "mainScene/u_CrossServerWarEventsExp1.png" : "mainScene/u_CrossServerWarEventsExp1B.png");
    // The order matters: while betting is possible or the final review runs, the button leads with
    // the match caption, even if the knockout has already ended. Only after that is the player's
    // own games caption considered.
    if (canBet(current) || current == stage::kFinalReview) {
      fl::pages::setVisible(layer_, c, "mViewMatchNode", true);
      fl::pages::setLabel(layer_, c, "mViewMatchTex", fl::pages::str(layer_, "@ViewMatch"));
    } else if (t.isKnockOutEnd(battleId)) {
      showOwnGamesButton(c);
    } else {
      fl::pages::setVisible(layer_, c, "mViewMatchNode", false);
    }
    fl::pages::setVisible(layer_, c, "mExpNode", current != stage::kFinalReview);
  }
  // Written outside the battle check, so that without a valid battle the three dates are blanked
  // instead of keeping old ones.
  fl::pages::setLabel(layer_, c, "mNowDay1", day1);
  fl::pages::setLabel(layer_, c, "mNowDay2", day2);
  fl::pages::setLabel(layer_, c, "mNextDay", nextDay);
}

void CrossServerWar::showOwnGamesButton(host::PageContainer& c) {
  fl::pages::setVisible(layer_, c, "mViewMatchNode", true);
  fl::pages::setLabel(layer_, c, "mViewMatchTex", fl::pages::str(layer_, "@MyGame"));
}

// --- the tick

void CrossServerWar::onExecute(host::PageContainer& c) {
  // Until a first state has been recorded there is nothing to compare or draw.
  if (!WarStateCache.state) return;
  const int state = *WarStateCache.state;
  host::TimeCalculator& timers = layer_.host().timers();
  if (state == kClosedView) refreshSignUpButton(c);
  // The running timer blocks a second start, so a disagreement with the schedule does not set off
  // a new request on every tick.
  if (!WarStateTimer.timerExist) {
    // The recorded state and the schedule disagree in two ways: recorded as open when the war is
    // over, or recorded as closed when it has begun. An id of 0 is left out, as it names no battle
    // to look up.
    const bool openButOver = state == kOpenView && openBattleId() > 0 && !tools().openWarState(openBattleId());
    const bool closedButOpen = state == kClosedView && closedBattleId() > 0 && tools().openWarState(closedBattleId());
    if (openButOver || closedButOpen) WarStateTimer.start(timers);
  }
  if (WarStateTimer.timerExist && WarStateTimer.poll(timers)) sendState();
  // While the redraw timer exists the stage is not compared again, so one change of stage leads to
  // one redraw.
  if (state == kOpenView && !OpenWarStateTimer.timerExist && openBattleId() > 0) {
    const int current = tools().getCurrentStage(openBattleId());
    if (buildStateFlag != current) {
      if (tools().openWarState(openBattleId())) OpenWarStateTimer.start(timers);
      // Stored even when the war is not open, so the same stage is not examined as a change on the
      // next tick.
      buildStateFlag = current;
    }
  }
  // The drawing waits until the timer reports, and this check stands outside the state test above
  // because the timer may outlast the tick that started it.
  if (OpenWarStateTimer.timerExist && OpenWarStateTimer.poll(timers)) drawOpenView(c);
  if (state == kOpenView) {
    for (Countdown* cd : {&OngoingOneTimer, &OngoingTwoTimer})
      if (cd->timer.timerExist) stepCountdown(c, *cd);
    // The knockout can end between two redraws, so the button is also switched from the tick.
    if (openBattleId() > 0 && tools().isKnockOutEnd(openBattleId())) showOwnGamesButton(c);
  }
}

}  // namespace competitions

/*
 * Runs the main page of the card-level war as a loop of request, record and redraw. Entering the
 * page asks for the basic info; the answer is copied into LimitCardServiceInfo, and refreshPage
 * then picks the panel for the stage from that copy. Button presses send further requests, whose
 * handlers are declared in two halves: one keeps data with or without a page, the other draws on
 * the open page. The refresh methods read the kept state and not the message, so the record must
 * be in place before they run. onExecute polls the stage countdown and asks again when it ends or
 * the day changes.
 */
#include "competitions/card-level/LimitCardServicePage.h"

#include <utility>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "competitions/card-level/LimitCardChampionShipPage.h"
#include "competitions/card-level/LimitCardShopPage.h"
#include "competitions/card-level/LimitCardTools.h"
#include "competitions/WarKit.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace competitions {

namespace {

namespace pb = LimitCardLevelCsBattle_pb;


// Page names serve twice: the constructor registers them with the host, and the button handlers
// push three of them by name. The shop is opened through its type instead.
constexpr const char* kHallOfFame = "LimitCardHallOfFamePage";
constexpr const char* kRank = "LimitCardIntegralRankPage";
constexpr const char* kShop = "LimitCardShopPage";
constexpr const char* kChampionShip = "LimitCardChampionShipPage";

using fl::pages::numbered;

// Any division other than 5 or 6 falls through to Seven, so callers must pass 5, 6 or 7. The
// result is spliced into node names: 5 gives "mFivePic" from "m" + "Five" + "Pic".
const char* prefixOf(int division) { return division == 5 ? "Five" : division == 6 ? "Six" : "Seven"; }

// Returns a reference into info, so the ChampionInfo must stay alive and unchanged while the
// result is in use.
const pb::PlayerInfo& championOf(const pb::ChampionInfo& info, int division) {
  return division == 5 ? info.playerinfofive() : division == 6 ? info.playerinfosix() : info.playerinfoseven();
}

}  // namespace

LimitCardServicePage::LimitCardServicePage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // The names are registered here, before any button can push one of these pages.
  for (const char* page : {kRank, kHallOfFame, kShop, kChampionShip}) layer_.host().registerScriptPage(page);
  declareAnswers();
  // Most buttons need no container, because they only send a request or push a page. The three
  // divisions share one handler, told apart by the number 5, 6 or 7, and the opponents' buttons
  // pass their position, 1 to 3.
  presses_.on("onEnrollFiveBtn", [this] { onEnrollBtn(5); })
      .on("onEnrollSixBtn", [this] { onEnrollBtn(6); })
      .on("onEnrollSevenBtn", [this] { onEnrollBtn(7); })
      .on("onFivePicBtn", [this] { onPicBtn(5); })
      .on("onSixPicBtn", [this] { onPicBtn(6); })
      .on("onSevenPicBtn", [this] { onPicBtn(7); })
      .on("onHallOfFameBtn", [this] { fl::pages::postPushPage(layer_, kHallOfFame); })
      .on("onRankBtn", [this] { fl::pages::postPushPage(layer_, kRank); })
      .on("onBountyShopBtn", [this](host::PageContainer& c) { onBountyShopBtn(c); })
      .on("onIntoBtn", [this] { onIntoBtn(); })
      .on("onUpdataTeamBtn", [this] { onUpdataTeamBtn(); })
      .on("onHelpBtn", [this] { onHelpBtn(); })
      .on("onUpdataBtn", [this] { onUpdataBtn(); })
      .on("onBuyBtn", [this] { onBuyBtn(); })
      .numbered("onPlayerBtn", 1, 3, [this](int n) { challengePlayer(n); });
  // The page's events pass through two layers: presses_ routes the button names to the handlers
  // above, and guard_ wraps the whole, since the handlers capture this.
  fl::pages::defineQuietCreationHook(
      layer_, answers_,
      guard_.wrap(presses_.routed(lifeCycle())));
}

// A list shorter than three counts as not finished, which also keeps the loop from reading past
// its end. States 1, 1, 0 give false; 1, 2, 1 give true, as won and lost fights both count.
// Entries after the third are not looked at.
bool LimitCardServicePage::allChallenged(const pb::PointRaceInfo& race) {
  if (race.challengeplayerinfo_size() < 3) return false;
  for (int i = 0; i < 3; ++i)
    if (race.challengeplayerinfo(i).challengestate() == 0) return false;
  return true;
}

// Maps the division to the number in the picture's name: 5 gives 1 and
// "mainScene/u_LimitLevelTex01.png", 7 gives 3. A count of 0, used when the server sends none, has
// no badge.
std::optional<std::string> LimitCardServicePage::badgeOf(int battleCount) {
  // In 64 bits: the count comes from the server and may lie at the end of its range.
  const long long d = battleCount == 0 ? 0 : static_cast<long long>(battleCount) - 4;
  // A count of 4 gives 0 and a count of 8 gives 4; both fall outside the three pictures and return
  // nothing.
  if (d < 1 || d > 3) return std::nullopt;
  return "mainScene/u_LimitLevelTex0" + std::to_string(d) + ".png";
}

// Every handler gets the container from the host. onEnter also keeps it in page_ for the code that
// is called without one, such as takeBountyValue.
fl::LifeCycle LimitCardServicePage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .failure([this](host::PageContainer& c) { onPacketError(c); });
}

void LimitCardServicePage::show(const std::string& key) { layer_.host().messageBox().Msg_Box_Lan(key); }

// Asked on entry, when the countdown runs out, on a change of day and after update state 7. The
// answer replaces the kept state and restarts the countdown.
void LimitCardServicePage::sendBasicInfo() {
  fl::pages::ask<pb::OPBasicInfo>(layer_, answers_, OP_pb::OPCODE_LCL_BASIC_INFO_S, OP_pb::OPCODE_LCL_BASIC_INFO_C, true,
                                  [](pb::OPBasicInfo& m) { m.set_version(1); });
}

// The panels are hidden first and stay so until the basic info arrives, so no panel of an earlier
// stage shows while the request is out.
void LimitCardServicePage::onEnter(host::PageContainer& c) {
  page_ = &c;
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->enter(kName);
  hideAllNode(c);
  // This is the reference time that onExecute hands to isCrossDay.
  LimitCardServiceInfo.serverTime = layer_.host().gamePrecedure().getServerTime();
  sendBasicInfo();
}

// Undoes what belongs to the visit: the touch block, which would otherwise stay up after the page
// is gone, and the owed fight, so that a battle arriving later is not played here. The status
// timer and LimitCardServiceInfo are left as they are. page_ must become null, because code that
// runs without an open page tests it.
void LimitCardServicePage::onExit(host::PageContainer&) {
  challengeBlock_.lift(layer_);
  fightOwed_ = false;
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->exit(kName);
  page_ = nullptr;
}

void LimitCardServicePage::hideAllNode(host::PageContainer& c) {
  fl::pages::setVisible(layer_, c, "mMainNode", true);
  for (const char* node : {"mNoWar", "mEnrollNode", "mUpDateNode", "mRankNode", "mHallOfFameNode", "mFateNode"})
    fl::pages::setVisible(layer_, c, node, false);
}

void LimitCardServicePage::countDownInfo(int seconds) {
  host::TimeCalculator& timers = layer_.host().timers();
  statusLeftTime = seconds;
  // An earlier countdown may still be running, as each basic info answer starts one. It is removed
  // first so that the timer is created afresh with the new seconds.
  if (timers.hasKey(kStatusTimer)) timers.removeTimeCalcultor(kStatusTimer);
  timers.createTimeCalcultor(kStatusTimer, seconds);
}

// Takes the answer as the whole truth: a part it does not carry is reset and not kept from before.
// This differs from the race answers, where an absent count leaves the old value.
void LimitCardServicePage::dealClBasicInfo(const pb::OPBasicInfoRet& m) {
  LimitCardServiceState& s = LimitCardServiceInfo;
  s.battleId = m.battleid();
  s.battleStage = m.battlestage();
  s.isSignUp = m.has_issignup() && m.issignup();
  // Cleared before the test, so an answer without champions removes those of an earlier answer;
  // the race record below is treated the same way.
  s.championInfo.reset();
  if (m.has_championinfo()) s.championInfo = m.championinfo();
  s.pointRaceInfo.reset();
  if (m.has_pointraceinfo()) s.pointRaceInfo = m.pointraceinfo();
  // Without a time from the server the countdown runs from 9999 seconds, or 2 h 46 min 39 s, and
  // then onExecute asks again.
  s.countDownTime = m.has_countdowntime() ? m.countdowntime() : kDefaultCountDown;
  s.startTimeStr = m.has_starttime() ? m.starttime() : "";
  s.battleCount = m.has_battlecount() ? m.battlecount() : 0;
  countDownInfo(s.countDownTime);
}

void LimitCardServicePage::refreshPage(host::PageContainer& c) {
  setNodeStatus(c);
  fl::pages::setTTFLabel(layer_, c, "mHallOfFameTex", fl::pages::str(layer_, "@HallOfFame"));
  fl::pages::setTTFLabel(layer_, c, "mBountyShopTex", fl::pages::str(layer_, "@LimitCardBountyShop"));
  refreshTitleNode(c);
}

// Sets the panels for the stage first and fills them afterwards. That order matters: refreshSignUp
// and refreshPointRace may switch panels again according to isSignUp, and setting the nodes last
// would undo it. A stage that matches no branch, such as 1, 3 or 5, leaves the panels as they
// were.
void LimitCardServicePage::setNodeStatus(host::PageContainer& c) {
  const int stage = LimitCardServiceInfo.battleStage;
  // The main node and the hall of fame are shown and the enrol node hidden at every stage handled
  // here; the four flags cover the rest. Only refreshSignUp turns the enrol node on.
  const auto nodes = [&](bool noWar, bool update, bool rank, bool fate) {
    fl::pages::setVisible(layer_, c, "mMainNode", true);
    fl::pages::setVisible(layer_, c, "mNoWar", noWar);
    fl::pages::setVisible(layer_, c, "mEnrollNode", false);
    fl::pages::setVisible(layer_, c, "mUpDateNode", update);
    fl::pages::setVisible(layer_, c, "mRankNode", rank);
    fl::pages::setVisible(layer_, c, "mHallOfFameNode", true);
    fl::pages::setVisible(layer_, c, "mFateNode", fate);
  };
  if (stage == LimitCardStatus::NOTSTART) {
    nodes(true, false, false, false);
    refreshVardNotStart(c);
  } else if (stage == LimitCardStatus::SIGNUP) {
    // Starts from the view of a player who has not signed up. For one who has, refreshSignUp swaps
    // mNoWar for mEnrollNode.
    nodes(true, false, false, false);
    refreshSignUp(c);
  } else if (stage == LimitCardStatus::INTEGRALS) {
    nodes(false, true, true, false);
    refreshPointRace(c);
  } else if (stage >= LimitCardStatus::CROWNBOUTREADY) {
    nodes(false, false, false, true);
    refreshFateNode(c);
  }
}

void LimitCardServicePage::refreshTitleNode(host::PageContainer& c) {
  const int id = LimitCardServiceInfo.battleId;
  // The digit images go to 99; later editions keep the title as it was.
  if (id < 0 || id > 99) return layer_.log("LimitCardServicePage: edition " + std::to_string(id) + " not drawn");
  drawTitleDigits(layer_, c, id, {"mTitleNum1", "mTitleNode1", "mTitleNode2", "mTitleNumSub1", "mTitleNumSub2"});
}

// The three enrol buttons are visible but disabled, with the start time in place of the division
// badge. The champions are drawn here as well as during sign-up.
void LimitCardServicePage::refreshVardNotStart(host::PageContainer& c) {
  for (const char* d : {"Five", "Six", "Seven"}) {
    fl::pages::setEnabled(layer_, c, std::string("mEnroll") + d + "Btn", false);
    fl::pages::setTTFLabel(layer_, c, std::string("mEnroll") + d + "Tex", fl::pages::str(layer_, "@MazeEntrance"));
  }
  fl::pages::setTTFLabel(layer_, c, "mStarTimeText",
                         fl::pages::langString(layer_, "@LimitStartTimeTex", {host::Value(LimitCardServiceInfo.startTimeStr)}));
  fl::pages::setVisible(layer_, c, "mStarTimeNode", true);
  fl::pages::setVisible(layer_, c, "mZone", false);
  refreshChampionNode(c);
}

// A signed-up player sees the enrol panel with the badge of the division and nothing else is
// refreshed, so the method returns before the buttons and champions.
void LimitCardServicePage::refreshSignUp(host::PageContainer& c) {
  if (LimitCardServiceInfo.isSignUp) {
    fl::pages::setVisible(layer_, c, "mMainNode", true);
    fl::pages::setVisible(layer_, c, "mEnrollNode", true);
    fl::pages::setVisible(layer_, c, "mNoWar", false);
    return setBattleCountSp(c);
  }
  const std::optional<pb::ChampionInfo>& info = LimitCardServiceInfo.championInfo;
  // Without the divisions' switches no division is open.
  fl::pages::setEnabled(layer_, c, "mEnrollFiveBtn", info && info->isfivebattlestart());
  fl::pages::setEnabled(layer_, c, "mEnrollSixBtn", info && info->issixbattlestart());
  fl::pages::setEnabled(layer_, c, "mEnrollSevenBtn", info && info->issevenebattlestart());
  for (const char* d : {"Five", "Six", "Seven"})
    fl::pages::setTTFLabel(layer_, c, std::string("mEnroll") + d + "Tex", fl::pages::str(layer_, "@MazeEntrance"));
  // These nodes may still be visible from another stage: the start time from NOTSTART and the
  // badge from a panel that draws it.
  fl::pages::setVisible(layer_, c, "mStarTimeNode", false);
  fl::pages::setVisible(layer_, c, "mZone", false);
  refreshChampionNode(c);
}

// The node is hidden when there is no badge, so a picture set earlier cannot remain. The sprite is
// touched only when there is a name to load.
void LimitCardServicePage::setBattleCountSp(host::PageContainer& c) {
  const std::optional<std::string> badge = badgeOf(LimitCardServiceInfo.battleCount);
  fl::pages::setVisible(layer_, c, "mZone", badge.has_value());
  if (badge) fl::pages::setSprite(layer_, c, "mZone", *badge);
}

void LimitCardServicePage::refreshFateNode(host::PageContainer& c) {
  const int stage = LimitCardServiceInfo.battleStage;
  fl::pages::setTTFLabel(layer_, c, "mIntoText", fl::pages::str(layer_, "@MazeEntrance"));
  // The entry is closed only at stage 6, the ready stage; this panel is drawn from stage 6 on, so
  // from stage 7 the button is open.
  fl::pages::setEnabled(layer_, c, "mIntoBtn", stage != LimitCardStatus::CROWNBOUTREADY);
  // The label joins two texts, the second chosen by the stage number: stage 8 reads
  // "@LimitCardStage8". Each stage that can occur here needs its own text under that key.
  fl::pages::setTTFLabel(layer_, c, "mCurrentStage",
                         fl::pages::str(layer_, "@LimitCardCurrentStage") +
                             fl::pages::str(layer_, "@LimitCardStage" + std::to_string(stage)));
  setBattleCountSp(c);
}

// Without champion info the nodes stay as they are. Otherwise each division is drawn on its own,
// so a vacant one does not stop the others.
void LimitCardServicePage::refreshChampionNode(host::PageContainer& c) {
  if (!LimitCardServiceInfo.championInfo) return;
  for (int division : {5, 6, 7}) {
    const std::string p = std::string("m") + prefixOf(division);
    const pb::PlayerInfo& champion = championOf(*LimitCardServiceInfo.championInfo, division);
    // An empty player identity marks a division without a champion: picture and name are hidden
    // and the Xuwei node takes their place. onPicBtn uses the same test, so pressing such a place
    // sends nothing.
    if (champion.playeridentify().empty()) {
      fl::pages::setVisible(layer_, c, p + "PicName", false);
      fl::pages::setVisible(layer_, c, p + "Pic", false);
      fl::pages::setVisible(layer_, c, p + "Xuwei", true);
      continue;
    }
    fl::pages::setVisible(layer_, c, p + "TeamINode", true);
    fl::pages::setVisible(layer_, c, p + "Pic", true);
    const std::optional<host::DiscipleView> crew = layer_.host().crewViews().disciple(champion.playericon(), true);
    // A crew item without a view or a battle picture is logged and the sprite is not changed; the
    // champion's name is still shown below.
    if (crew && !crew->battlePic.empty()) fl::pages::setSprite(layer_, c, p + "Pic", crew->battlePic);
    else layer_.log("LimitCardServicePage: no battle picture for crew item " + std::to_string(champion.playericon()));
    fl::pages::setVisible(layer_, c, p + "PicName", true);
    fl::pages::setTTFLabel(layer_, c, p + "PicName", champion.servername() + " " + champion.playername());
    fl::pages::setVisible(layer_, c, p + "Xuwei", false);
  }
}

void LimitCardServicePage::refreshStatusCountDownTime(host::PageContainer& c) {
  fl::pages::setTTFLabel(layer_, c, "mStatusCountDownText",
                         fl::pages::langString(layer_, "@LimitStatusCountDownStr",
                                               {host::Value(fl::Common::secondsToHHMMSS(statusLeftTime))}));
}

// Polls the timer and then the date. The countdown is written to a different label for the points
// race than for the championship, and stages below INTEGRALS show none.
void LimitCardServicePage::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  if (timers.hasKey(kStatusTimer)) {
    statusLeftTime = timers.getTimeLeft(kStatusTimer);
    if (statusLeftTime <= 0) {
      statusLeftTime = 0;
      // Removing the timer before asking makes the expiry fire once: the next poll finds no key
      // and skips this block. The basic info answer creates the timer again through countDownInfo.
      timers.removeTimeCalcultor(kStatusTimer);
      sendBasicInfo();
    }
    const int stage = LimitCardServiceInfo.battleStage;
    if (stage == LimitCardStatus::INTEGRALS) refreshCountDownLabel(c);
    else if (stage >= LimitCardStatus::CROWNBOUTREADY) refreshStatusCountDownTime(c);
  }
  fl::Common* common = layer_.module<fl::Common>();
  if (common && common->isCrossDay(LimitCardServiceInfo.serverTime)) {
    // The reference time moves to now before the request goes out; otherwise the following polls
    // would go on comparing with the old time.
    LimitCardServiceInfo.serverTime = layer_.host().gamePrecedure().getServerTime();
    sendBasicInfo();
  }
}

// --- buttons

void LimitCardServicePage::onEnrollBtn(int division) {
  // A player already signed up sends no second request; the press only redraws the race panel, and
  // only while a page is open.
  if (LimitCardServiceInfo.isSignUp) {
    if (page_) refreshPointRace(*page_);
    return;
  }
  // The filler captures division by reference, so it must run before ask returns and must not be
  // stored.
  fl::pages::ask<pb::OPSignUp>(layer_, answers_, OP_pb::OPCODE_LCL_SIGN_UP_S, OP_pb::OPCODE_LCL_SIGN_UP_C, true,
                               [&](pb::OPSignUp& m) {
                                 m.set_version(1);
                                 m.set_competitionareanum(division);
                               });
}

// Does nothing without champion info or for a vacant division, since the request needs the
// champion's identity.
void LimitCardServicePage::onPicBtn(int division) {
  if (!LimitCardServiceInfo.championInfo) return;
  const pb::PlayerInfo& champion = championOf(*LimitCardServiceInfo.championInfo, division);
  if (champion.playeridentify().empty()) return;
  // The champion won the edition before this one.
  const std::optional<int> term = idPlus(layer_, "edition", LimitCardServiceInfo.battleId, -1);
  // No request goes out when the previous edition's number cannot be formed. With battleId 12 the
  // request carries termid 11.
  if (!term) return;
  fl::pages::ask<pb::OPSeeBattleArrayInfo>(layer_, answers_, OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_S,
                                            OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_C, true, [&](pb::OPSeeBattleArrayInfo& m) {
                                              m.set_aimplayeridentify(champion.playeridentify());
                                              m.set_isseechampion(true);
                                              m.set_termid(*term);
                                              // The battlecount field carries the division, 5, 6
                                              // or 7, the same numbers that badgeOf reads from
                                              // battleCount.
                                              m.set_battlecount(division);
                                            });
}

void LimitCardServicePage::sendUpdateBattleArray() {
  fl::pages::ask<pb::OPUpdateBattleArrayInfo>(layer_, answers_, OP_pb::OPCODE_LCL_UPDATE_BATTLE_ARRAY_INFO_S,
                                              OP_pb::OPCODE_LCL_UPDATE_BATTLE_ARRAY_INFO_C, true,
                                              [](pb::OPUpdateBattleArrayInfo& m) { m.set_version(1); });
}

void LimitCardServicePage::onUpdataTeamBtn() {
  // Below level 26 the line-up is sent at once: level 25 sends without a question, level 26 has to
  // confirm first.
  if (layer_.host().serverData().getUserBasicInfo().level() < kConfirmUpdateLevel) return sendUpdateBattleArray();
  fl::DecisionPageSmall* decision = fl::pages::need<fl::DecisionPageSmall>(layer_, kName);
  if (!decision) return;
  // The player answers later, after this method has returned, so the callback that captures this
  // is wrapped by guard_. A refusal sends nothing.
  decision->show(fl::pages::str(layer_, "@LimitCardUpdateDecisionTex"), guard_.wrap([this](bool yes) {
    if (yes) sendUpdateBattleArray();
  }));
}

void LimitCardServicePage::onIntoBtn() {
  fl::pages::ask<pb::OPEnterChampionShipInfo>(layer_, answers_, OP_pb::OPCODE_LCL_ENTER_CHAMPION_SHIP_INFO_S,
                                              OP_pb::OPCODE_LCL_ENTER_CHAMPION_SHIP_INFO_C, true,
                                              [](pb::OPEnterChampionShipInfo& m) { m.set_version(1); });
}

void LimitCardServicePage::onHelpBtn() {
  // The help text is fetched once and then kept for as long as this module lives, so later presses
  // open it without a request. The first press opens it through the answer, by way of keepHelp and
  // openHelp.
  if (LimitCardServiceInfo.helpInfo) {
    if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(*LimitCardServiceInfo.helpInfo);
    return;
  }
  fl::pages::ask<pb::OPGetHelpInfo>(layer_, answers_, OP_pb::OPCODE_LCL_GET_HELP_INFO_S, OP_pb::OPCODE_LCL_GET_HELP_INFO_C, true,
                                    [](pb::OPGetHelpInfo& m) { m.set_version(1); });
}

void LimitCardServicePage::keepHelp(const pb::OPGetHelpInfoRet& m) {
  LimitCardTools* tools = fl::pages::need<LimitCardTools>(layer_, kName);
  // Without the tools module helpInfo stays empty; openHelp then shows nothing, and the next press
  // asks the server again.
  if (!tools) return;
  LimitCardServiceInfo.helpInfo =
      LimitCardTools::fillHelp(tools->getHelpInfo(), {m.signupstarttime(), m.pointracestarttime(), m.pointracestarttime(),
                                                      m.pointraceendtime(), m.cslcl8to4time(), m.cslclreviewstarttime()});
}

void LimitCardServicePage::openHelp() {
  // Reached from the answer, where keepHelp may have had no template to fill.
  if (!LimitCardServiceInfo.helpInfo) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(*LimitCardServiceInfo.helpInfo);
}

void LimitCardServicePage::onBountyShopBtn(host::PageContainer& c) {
  fl::pages::open<LimitCardShopPage>(layer_, {&c});
}

void LimitCardServicePage::takeBountyValue(int value) {
  // The kept record follows too, so that a later redraw shows what is left.
  if (LimitCardServiceInfo.pointRaceInfo) LimitCardServiceInfo.pointRaceInfo->set_rewardvalue(value);
  if (page_) fl::pages::setTTFLabel(layer_, *page_, "mValueRewardNum", std::to_string(value));
}

// --- answers

void LimitCardServicePage::declareAnswers() {
  // What the server says of the war, the sign-up, the points race and the
  // player's gold is kept whenever its answer comes, the page open or not:
  // it outlives the page. What an answer shows shows on the visit that asked.
  answers_
      .on<pb::OPBasicInfoRet>(OP_pb::OPCODE_LCL_BASIC_INFO_S,
                              [this](host::PageContainer& c, const pb::OPBasicInfoRet&) { refreshPage(c); })
      .records([this](const pb::OPBasicInfoRet& m) { dealClBasicInfo(m); });
  // The line-up views of the popups above are theirs to answer.
  answers_.on<pb::OPSeeBattleArrayInfoRet>(
      OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_S,
      [this](host::PageContainer&, const pb::OPSeeBattleArrayInfoRet& m, const pb::OPSeeBattleArrayInfo* asked) {
        // A null asked means the answer does not belong to a request of this page. Only a failure
        // is reported here.
        if (asked && !m.isrequiredsucc()) show("@LimitCardViewTeamFailed");
      });
  answers_
      .on<pb::OPSignUpRet>(OP_pb::OPCODE_LCL_SIGN_UP_S,
                           [this](host::PageContainer& c, const pb::OPSignUpRet& m) { onSignedUp(c, m); })
      .records([this](const pb::OPSignUpRet& m) {
        // A refused sign-up leaves the kept state alone; onSignedUp reports it.
        if (m.signupstate() != 1) return;
        LimitCardServiceInfo.isSignUp = true;
        // The answer brings the new stage, so refreshPage can draw the right panel without asking
        // for the basic info again.
        LimitCardServiceInfo.battleStage = m.stage();
        if (m.has_pointraceinfo()) LimitCardServiceInfo.pointRaceInfo = m.pointraceinfo();
      });
  // The championship asks for itself at its boundaries and redraws in place.
  answers_.on<pb::OPEnterChampionShipInfoRet>(
      OP_pb::OPCODE_LCL_ENTER_CHAMPION_SHIP_INFO_S,
      [this](host::PageContainer&, const pb::OPEnterChampionShipInfoRet& m, const pb::OPEnterChampionShipInfo* asked) {
        if (asked) onEntered(m);
      });
  answers_.on<pb::OPUpdateBattleArrayInfoRet>(
      OP_pb::OPCODE_LCL_UPDATE_BATTLE_ARRAY_INFO_S,
      [this](host::PageContainer&, const pb::OPUpdateBattleArrayInfoRet& m, const pb::OPUpdateBattleArrayInfo* asked) {
        if (!asked) return;
        // The message key is built from the state, so state 3 reads "@LimitCardUpDateState3".
        // State 7 also fetches the basic info, whose answer redraws the page.
        show("@LimitCardUpDateState" + std::to_string(m.updatestate()));
        if (m.updatestate() == 7) sendBasicInfo();
      });
  answers_.on<pb::OPGetHelpInfoRet>(OP_pb::OPCODE_LCL_GET_HELP_INFO_S, [this](const pb::OPGetHelpInfoRet&) { openHelp(); })
      .records([this](const pb::OPGetHelpInfoRet& m) { keepHelp(m); });
  answers_
      .on<pb::OPRefreshChallengePlayerListRet>(
          OP_pb::OPCODE_LCL_REFRESH_CHALLENGE_PLAYER_LIST_S,
          [this](host::PageContainer& c, const pb::OPRefreshChallengePlayerListRet& m) { onRefreshed(c, m); })
      .records([this](const pb::OPRefreshChallengePlayerListRet& m) { recordRefreshed(m); });
  // The touch block goes with the answer's arrival, even one that does not
  // parse; the race record follows the challenge the answer pays.
  answers_
      .onReceiverAsked<pb::OPChallengePlayerRet>(
          OP_pb::OPCODE_LCL_CHALLENGE_PLAYER_S,
          [this](host::PageContainer& c, const google::protobuf::Message* asked) {
            // Must come before the parsing below: the handler for the parsed message is the wrong
            // place, as a broken packet would leave the screen blocked.
            liftChallengeBlock();
            fl::Global_OnReceivePacketRet<pb::OPChallengePlayerRet>(
                layer_, c, [&](const auto&, const pb::OPChallengePlayerRet& m) { onChallenged(c, m, asked != nullptr); });
          })
      .records([this](const pb::OPChallengePlayerRet& m, const pb::OPChallengePlayer& asked) { recordChallenge(m, asked); });
  answers_
      .on<pb::OPBuyChallengeNumRet>(OP_pb::OPCODE_LCL_BUY_CHALLENGE_NUM_S,
                                    [this](host::PageContainer& c, const pb::OPBuyChallengeNumRet& m) { onBought(c, m); })
      .records([this](const pb::OPBuyChallengeNumRet& m) { recordBought(m); });
  // Replays asked from the popups are played by them.
  answers_.onReceiver<UserBattle_pb::OPUserBattleRet>(OP_pb::OPCODE_USER_BATTLERET_S, [this](host::PageContainer& c) {
    // Reads and clears the flag in one step, so one challenge plays one fight. Battle results that
    // this page is not owed are ignored here.
    if (!std::exchange(fightOwed_, false)) return;
    // The packet is passed on as raw bytes; this page does not read the battle itself.
    const std::string& bytes = c.getRecPacketBuffer();
    fl::pages::postShowFight(layer_, bytes, true);
  });
}

void LimitCardServicePage::onSignedUp(host::PageContainer& c, const pb::OPSignUpRet& m) {
  if (m.signupstate() != 1) return show("@LimitCardDataError");
  refreshPage(c);
}

void LimitCardServicePage::onEntered(const pb::OPEnterChampionShipInfoRet& m) {
  // Stage 0 is dropped without a message, whatever the enter state says. After that only state 1
  // opens the championship, and any other state shows its own text, such as
  // "@LimitCardChampionShipState2" for 2.
  if (m.stage() == 0) return;
  if (m.enterstate() != 1) return show("@LimitCardChampionShipState" + std::to_string(m.enterstate()));
  LimitCardChampionShipPage* championShip = fl::pages::need<LimitCardChampionShipPage>(layer_, kName);
  if (!championShip) return;
  championShip->ShowEnterChampionShipPage(m.championshipinfo(), m.stage());
}

void LimitCardServicePage::recordRefreshed(const pb::OPRefreshChallengePlayerListRet& m) {
  if (!m.isrefreshsucc()) return;
  // The answer can come while no race is held, so an empty record is created for the opponents to
  // go into.
  if (!LimitCardServiceInfo.pointRaceInfo) LimitCardServiceInfo.pointRaceInfo.emplace();
  pb::PointRaceInfo& race = *LimitCardServiceInfo.pointRaceInfo;
  // Merges by position, three at most. With three held and two received, the first two are
  // replaced and the third stays; with one held and three received, one is replaced and two are
  // added.
  for (int i = 0; i < 3 && i < m.challengeplayerlist_size(); ++i) {
    if (i < race.challengeplayerinfo_size()) *race.mutable_challengeplayerinfo(i) = m.challengeplayerlist(i);
    else *race.add_challengeplayerinfo() = m.challengeplayerlist(i);
  }
}

void LimitCardServicePage::onRefreshed(host::PageContainer& c, const pb::OPRefreshChallengePlayerListRet& m) {
  if (!m.isrefreshsucc()) return show("@LimitCardRefreshPlayerFailed");
  refreshThreePlayer(c);
  refreshChallenge(c);
  // The new opponents bring their own challenge states, so the refresh button is judged again: it
  // closes as soon as one of the three is unchallenged.
  setRefreshPlayer(c);
}

void LimitCardServicePage::recordChallenge(const pb::OPChallengePlayerRet& m, const pb::OPChallengePlayer& asked) {
  // Only state 1 means that the challenge took place. Any other answer changes nothing in the
  // record.
  if (m.challengestate() != 1) return;
  if (!LimitCardServiceInfo.pointRaceInfo) LimitCardServiceInfo.pointRaceInfo.emplace();
  pb::PointRaceInfo& race = *LimitCardServiceInfo.pointRaceInfo;
  // A count or a value the answer does not carry stays as it was.
  if (m.has_remainchallengenum()) race.set_remainchallengenum(m.remainchallengenum());
  if (m.has_rewardvalue()) race.set_rewardvalue(m.rewardvalue());
  // The opponent the challenge was sent to, whichever was pressed since.
  const int slot = asked.challengeposition() - 1;
  if (slot >= 0 && slot < race.challengeplayerinfo_size())
    race.mutable_challengeplayerinfo(slot)->set_challengestate(m.enemyplayerstate());
}

void LimitCardServicePage::onChallenged(host::PageContainer& c, const pb::OPChallengePlayerRet& m, bool asked) {
  // The fight of this page's challenge that took place follows its answer.
  fightOwed_ = asked && m.challengestate() == 1;
  if (m.challengestate() != 1) return show("@LimitCardChallengeState" + std::to_string(m.challengestate()));
  refreshThreePlayer(c);
  refreshChallenge(c);
  refreshRewardValue(c);
  setRefreshPlayer(c);
}

void LimitCardServicePage::recordBought(const pb::OPBuyChallengeNumRet& m) {
  if (m.buystate() != 1) return;
  if (!LimitCardServiceInfo.pointRaceInfo) LimitCardServiceInfo.pointRaceInfo.emplace();
  pb::PointRaceInfo& race = *LimitCardServiceInfo.pointRaceInfo;
  if (m.has_remainchallengenum()) race.set_remainchallengenum(m.remainchallengenum());
  if (m.has_remainbuytimes()) race.set_remainbuytimes(m.remainbuytimes());
  // The gold goes into the host's user record and not into the race, as it belongs to the player
  // beyond this page.
  if (m.has_remaingoldnum()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.remaingoldnum());
}

void LimitCardServicePage::onBought(host::PageContainer& c, const pb::OPBuyChallengeNumRet& m) {
  // The text is shown for success and failure alike; only state 1 has changed the counts and needs
  // a redraw.
  show("@LimitCardBuyState" + std::to_string(m.buystate()));
  if (m.buystate() == 1) refreshChallenge(c);
}

void LimitCardServicePage::onPacketError(host::PageContainer& c) {
  // The player may go on; a late answer still acts and brings its fight.
  const int op = c.getRecPacketOpcode();
  // The failure may be reported under the request's opcode or the answer's, so both are tested.
  // Other failures leave the block up, as the challenge is still waiting.
  if (op == OP_pb::OPCODE_LCL_CHALLENGE_PLAYER_C || op == OP_pb::OPCODE_LCL_CHALLENGE_PLAYER_S) liftChallengeBlock();
}

void LimitCardServicePage::liftChallengeBlock() { challengeBlock_.lift(layer_); }

// --- the points race panel

void LimitCardServicePage::refreshPointRace(host::PageContainer& c) {
  // During the points race a player without a sign-up gets the sign-up view back. This undoes the
  // nodes that setNodeStatus has just set, and with isSignUp false refreshSignUp goes on to its
  // button branch.
  if (!LimitCardServiceInfo.isSignUp) {
    for (const char* node : {"mMainNode", "mNoWar", "mHallOfFameNode"}) fl::pages::setVisible(layer_, c, node, true);
    for (const char* node : {"mEnrollNode", "mUpDateNode", "mRankNode"}) fl::pages::setVisible(layer_, c, node, false);
    return refreshSignUp(c);
  }
  const std::optional<pb::PointRaceInfo>& race = LimitCardServiceInfo.pointRaceInfo;
  fl::pages::setTTFLabel(layer_, c, "mCountdownTex", fl::pages::str(layer_, "@LimitCardCountDownTex"));
  // Starting values: the reward and challenge counts are overwritten by the refreshes below, and
  // the countdown by the next poll in onExecute.
  fl::pages::setTTFLabel(layer_, c, "mCountdownNum", "");
  fl::pages::setTTFLabel(layer_, c, "mValueRewardTex", fl::pages::str(layer_, "@LimitCardValueOfReward"));
  fl::pages::setTTFLabel(layer_, c, "mValueRewardNum", "0");
  fl::pages::setTTFLabel(layer_, c, "mChallixTex", fl::pages::str(layer_, "@LimitCardChallixTex"));
  fl::pages::setTTFLabel(layer_, c, "mChallixNum", "0");
  fl::pages::setTTFLabel(layer_, c, "mUpdataTex", fl::pages::str(layer_, "@LimitCardUpdateTex"));
  fl::pages::setTTFLabel(layer_, c, "mUpdataTeamTex", fl::pages::str(layer_, "@UpdateTeam"));
  // Price and amount count as 0 while no race is held.
  fl::pages::setTTFLabel(layer_, c, "mBuyChaNeedGoldNum", std::to_string(race ? race->needgoldnum() : 0));
  fl::pages::setTTFLabel(layer_, c, "mBuyTex",
                         fl::pages::langString(layer_, "@LimitCardBuyNum", {host::Value(race ? race->buynum() : 0)}));
  refreshThreePlayer(c);
  refreshChallenge(c);
  refreshRewardValue(c);
  setRefreshPlayer(c);
  setBattleCountSp(c);
}

void LimitCardServicePage::refreshThreePlayer(host::PageContainer& c) {
  const std::optional<pb::PointRaceInfo>& race = LimitCardServiceInfo.pointRaceInfo;
  const int count = race ? race->challengeplayerinfo_size() : 0;
  // Counts from 1 to match the node names, so position 1 reads entry 0 of the list. Entries after
  // the third are not drawn.
  for (int i = 1; i <= 3; ++i) {
    // A list shorter than three leaves the missing positions empty.
    if (i > count) {
      fl::pages::setVisible(layer_, c, numbered("mPlayerNode", i), false);
      continue;
    }
    const pb::ChallengePlayerListInfo& slot = race->challengeplayerinfo(i - 1);
    const pb::PlayerInfo& player = slot.playerinfo();
    fl::pages::setVisible(layer_, c, numbered("mPlayerNode", i), true);
    fl::pages::setTTFLabel(layer_, c, numbered("mPlayerName", i), player.servername() + " " + player.playername());
    const CrewLook look = crewLook(layer_, player.playericon());
    // A crew item without an icon gets the empty slot picture, so the previous opponent's face
    // does not remain.
    fl::pages::setSprite(layer_, c, numbered("mPlayerPic", i), look.icon.value_or(kEmptySlotIcon));
    if (fl::Common* common = layer_.module<fl::Common>())
      if (host::MenuItemImage* frame = c.getVarMenuItemImage(numbered("mPlayerBtn", i)))
        common->setFrameQuality(frame, host::Value(look.quality));
    const int state = slot.challengestate();
    // One node carries both result marks: state 1 shows the win picture, state 2 the other one.
    // Any other state, such as 0 for not yet challenged, hides it.
    fl::pages::setVisible(layer_, c, numbered("mSevenLose", i), state == 1 || state == 2);
    if (state == 1) fl::pages::setSprite(layer_, c, numbered("mSevenLose", i), "mainScene/u_LimitLevelTexWin.png");
    if (state == 2) fl::pages::setSprite(layer_, c, numbered("mSevenLose", i), "battle/image88.png");
  }
}

void LimitCardServicePage::refreshChallenge(host::PageContainer& c) {
  const std::optional<pb::PointRaceInfo>& race = LimitCardServiceInfo.pointRaceInfo;
  fl::pages::setTTFLabel(layer_, c, "mChallixNum", std::to_string(race ? race->remainchallengenum() : 0));
  // Buying closes when no race is held or no purchases are left.
  fl::pages::setEnabled(layer_, c, "mBuyBtn", race && race->remainbuytimes() != 0);
}

void LimitCardServicePage::refreshRewardValue(host::PageContainer& c) {
  const std::optional<pb::PointRaceInfo>& race = LimitCardServiceInfo.pointRaceInfo;
  fl::pages::setTTFLabel(layer_, c, "mValueRewardNum", std::to_string(race ? race->rewardvalue() : 0));
}

void LimitCardServicePage::setRefreshPlayer(host::PageContainer& c) {
  const std::optional<pb::PointRaceInfo>& race = LimitCardServiceInfo.pointRaceInfo;
  // With no race held the button is disabled too. onUpdataBtn makes no check of its own, so this
  // is where the rule of three is kept on the page.
  fl::pages::setEnabled(layer_, c, "mUpdataBtn", race && allChallenged(*race));
}

void LimitCardServicePage::refreshCountDownLabel(host::PageContainer& c) {
  fl::pages::setTTFLabel(layer_, c, "mCountdownNum", fl::Common::secondsToHHMMSS(statusLeftTime));
}

// Tests the kept record before asking, so a challenge that cannot take place costs no request. The
// index comes from the numbered buttons and lies between 1 and 3, which is why only the upper end
// is tested.
void LimitCardServicePage::challengePlayer(int index) {
  const std::optional<pb::PointRaceInfo>& race = LimitCardServiceInfo.pointRaceInfo;
  if (!race) return layer_.log("LimitCardServicePage: no points race held");
  // Uses the same family of texts as the server's refusals in onChallenged, so the player reads
  // the same message either way.
  if (race->remainchallengenum() <= 0) return show("@LimitCardChallengeState5");
  if (index > race->challengeplayerinfo_size()) return layer_.log("LimitCardServicePage: no opponent " + std::to_string(index));
  const pb::ChallengePlayerListInfo& slot = race->challengeplayerinfo(index - 1);
  if (slot.challengestate() != 0) return show("@LimitCardChallengeState7");
  const bool sent = fl::pages::ask<pb::OPChallengePlayer>(
      layer_, answers_, OP_pb::OPCODE_LCL_CHALLENGE_PLAYER_S, OP_pb::OPCODE_LCL_CHALLENGE_PLAYER_C, true,
      [&](pb::OPChallengePlayer& m) {
        m.set_challengeposition(index);
        m.set_playeridentify(slot.playerinfo().playeridentify());
      });
  // The block goes up only for a request that was sent; without one no answer would come to lift
  // it.
  if (!sent) return;
  challengeBlock_.block(layer_);
  LimitCardServiceInfo.curChallengePlayer = index;
}

void LimitCardServicePage::onBuyBtn() {
  const std::optional<pb::PointRaceInfo>& race = LimitCardServiceInfo.pointRaceInfo;
  if (!race) return;
  fl::DecisionPageSmall* decision = fl::pages::need<fl::DecisionPageSmall>(layer_, kName);
  if (!decision) return;
  // Price and amount come from the kept race record and are only shown. The request carries
  // neither, and the new counts and gold come back in the answer for recordBought.
  decision->show(fl::pages::langString(layer_, "@LimitCardBuyChallengeDecision",
                                       {host::Value(race->needgoldnum()), host::Value(race->buynum())}),
                 guard_.wrap([this](bool yes) {
                   if (!yes) return;
                   fl::pages::ask<pb::OPBuyChallengeNum>(layer_, answers_, OP_pb::OPCODE_LCL_BUY_CHALLENGE_NUM_S,
                                                         OP_pb::OPCODE_LCL_BUY_CHALLENGE_NUM_C, true,
                                                         [](pb::OPBuyChallengeNum& m) { m.set_version(1); });
                 }));
}

void LimitCardServicePage::onUpdataBtn() {
  fl::pages::ask<pb::OPRefreshChallengePlayerList>(layer_, answers_, OP_pb::OPCODE_LCL_REFRESH_CHALLENGE_PLAYER_LIST_S,
                                                   OP_pb::OPCODE_LCL_REFRESH_CHALLENGE_PLAYER_LIST_C, true,
                                                   [](pb::OPRefreshChallengePlayerList& m) { m.set_version(1); });
}

}  // namespace competitions

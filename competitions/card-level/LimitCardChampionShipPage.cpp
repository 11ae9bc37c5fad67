/*
 * Shows the championship's matches under three division tabs, with titles and buttons that follow
 * the stage and its sub-phase. New data arrives through ShowEnterChampionShipPage or the enter
 * answer; dealWithChampionInfo stores it in LimitCardChampionInfo, and only then does refreshPage
 * draw from it. refreshPage also starts the countdowns, and when one runs out onExecute asks the
 * server again, whose answer repeats the cycle. Replays and the player's own games are handed to
 * LimitCardBattleListPage together with the time left in the stage.
 */
#include "competitions/card-level/LimitCardChampionShipPage.h"

#include "OP_pb.pb.h"
#include "competitions/card-level/LimitCardBattleListPage.h"
#include "competitions/card-level/LimitCardHallOfFamePage.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace pb = LimitCardLevelCsBattle_pb;

constexpr const char* kList = "mEventViewSV";

// The first and last of these bound the stages the page accepts; an answer outside 8 to 14 closes
// it. The review stage shares the final's title and match identifiers.
constexpr int kFirstKnockout = 8, kFinal = 12, kReview = 14;

// In tab order: tabs count from 1, so tab 2 is kTabs[1].
constexpr const char* kTabs[] = {"mFiveDivisionBtn", "mSixDivisionBtn", "mSevenDivisionBtn"};

constexpr const char* kLeftPic = "mainScene/u_CrossServerWarBPRewardBG00.png";
constexpr const char* kRightPic = "mainScene/u_CrossServerWarBPRewardBG01.png";
// The two beaten pictures replace a side's background when the other side's player has won.
constexpr const char* kLeftBeatenPic = "mainScene/u_CrossServerWarBPRewardBG00B.png";
constexpr const char* kRightBeatenPic = "mainScene/u_CrossServerWarBPRewardBG01B.png";
constexpr const char* kPic8 = "mainScene/u_CrossServerWarEventsTex8.png";
constexpr const char* kPic4 = "mainScene/u_CrossServerWarEventsTex4.png";
constexpr const char* kPic2 = "mainScene/u_CrossServerWarEventsTex2.png";

}  // namespace

LimitCardChampionShipPage::LimitCardChampionShipPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.host().registerScriptPage(LimitCardBattleListPage::kName);
  declareAnswers();
  presses_.on("onFiveDivisionBtn", [this] { setSelectButton(1); })
      .on("onSixDivisionBtn", [this] { setSelectButton(2); })
      .on("onSevenDivisionBtn", [this] { setSelectButton(3); })
      .on("onUpdateTeamBtn", [this] { onUpdateTeamBtn(); })
      .on("onMyGameBtn", [this] { onMyGameBtn(); })
      .close("onMyGame", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onLeftFrame",
           [this](host::PageContainer& cell) {
             if (const pb::PlayerFightInfo* match = shownMatch(cell)) seeBattleArray(match->player1info());
           })
      .row(kList, "onRightFrame",
           [this](host::PageContainer& cell) {
             if (const pb::PlayerFightInfo* match = shownMatch(cell)) seeBattleArray(match->player2info());
           })
      .row(kList, "onReplayBtn", [this](host::PageContainer& cell) {
        if (const pb::PlayerFightInfo* match = shownMatch(cell)) onReplayBtn(*match);
      });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
  // A length below zero is no length either.
  const auto length = [&](const char* key) -> std::optional<int> {
    const std::optional<int> v = fl::pages::settingNumber(layer_, key);
    return v && *v >= 0 ? v : std::nullopt;
  };
  LMBattle_Duration.Battle = length("LMBattleDuration_Battle");
  LMBattle_Duration.Playback = length("LMBattleDuration_Playback");
  if (!LMBattle_Duration.Battle || !LMBattle_Duration.Playback)
    layer_.log("LimitCardChampionShipPage: LMBattleDuration_Battle or LMBattleDuration_Playback is no number; "
               "the sub-phase stays the server's");
}

// Turns the seconds left in a stage into its sub-phase and the seconds left in that. A stage runs
// through update, battle and playback, so the phases are measured back from its end. With battle
// 600 and playback 300, t = 1000 is update with 100 left, t = 700 is battle with 400 left and t =
// 200 is review with 200 left. A time right on a border still belongs to the earlier phase: t =
// 900 is update with 0 left. Both lengths must not be negative, which the constructor sees to.
LimitCardChampionShipPage::SubPhase LimitCardChampionShipPage::calculatorSmallLeftTime(int t, int battle, int playback) {
  // Summed in 64 bits: settings near the int range must not overflow.
  const long long p = playback, both = static_cast<long long>(playback) + battle;
  if (t >= both) return {CENTER_BUTTON_STAGE::UPSTATE_STAGE, static_cast<int>(t - both)};
  if (t >= p) return {CENTER_BUTTON_STAGE::BATTLE_STAGE, static_cast<int>(t - p)};
  return {CENTER_BUTTON_STAGE::REVIEW_STAGE, t};
}

// The review stage looks back at the final, so its matches are named with the final's number:
// stage 14 with players a and b gives "12*a*b", while stage 10 gives "10*a*b".
std::string LimitCardChampionShipPage::matchIdentifier(int stage, const std::string& player1, const std::string& player2) {
  return std::to_string(stage == kReview ? kFinal : stage) + "*" + player1 + "*" + player2;
}

fl::LifeCycle LimitCardChampionShipPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        if (!list_.make(layer_.host(), c, kList, 4, 4)) layer_.log("LimitCardChampionShipPage: no mEventViewSV");
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this] { onExecute(); });
}

// --- life cycle

void LimitCardChampionShipPage::onEnter(host::PageContainer& c) {
  page_ = &c;
  refreshPage(c);
}

void LimitCardChampionShipPage::onExit(host::PageContainer&) {
  host::TimeCalculator& timers = layer_.host().timers();
  // Either key may be missing: the small timer is started only when both phase lengths are known,
  // and onExecute removes a timer that has run out.
  for (const char* key : {kBattleStageTimer, kSmallBattleTimer})
    if (timers.hasKey(key)) timers.removeTimeCalcultor(key);
  list_.destroy();
  LimitCardChampionInfo = ChampionInfo{};
  battleStageLeft = smallBattleLeft = 0;
  // ShowEnterChampionShipPage reads this pointer to tell whether the page is open, so it must not
  // outlive the container.
  page_ = nullptr;
}

// page_ is set from enter to exit. In that time new data is drawn in place; otherwise the page is
// opened and onOpen stores the data.
void LimitCardChampionShipPage::ShowEnterChampionShipPage(const pb::ChampionShipInfo& info, int stage) {
  if (page_) {
    dealWithChampionInfo(info, stage);
    return refreshPage(*page_);
  }
  fl::pages::open<LimitCardChampionShipPage>(layer_, {info, stage});
}

// Without a container the data is only stored, and onEnter draws it.
void LimitCardChampionShipPage::onOpen(const Opening& o, host::PageContainer* shown) {
  dealWithChampionInfo(o.info, o.stage);
  if (shown) refreshPage(*shown);
}

void LimitCardChampionShipPage::dealWithChampionInfo(const pb::ChampionShipInfo& info, int stage) {
  LimitCardChampionInfo.stage = stage;
  LimitCardChampionInfo.championShipInfo = info;
  // The tab is chosen anew from the player's battle count with each set of data, so a refresh can
  // leave the tab the player had picked.
  LimitCardChampionInfo.curSelectIndex = LimitCardHallOfFamePage::tabOf(info.mybattlecount());
  LimitCardChampionInfo.countDownTime = info.countdowntime();
}

// The old timer is removed first so that the countdown starts over from the new seconds. The
// matching member is set at once, because the presses pass battleStageLeft on and may come before
// the next poll. The key is compared as a std::string, since comparing two char pointers would
// compare addresses.
void LimitCardChampionShipPage::restartTimer(const char* key, double seconds) {
  host::TimeCalculator& timers = layer_.host().timers();
  if (timers.hasKey(key)) timers.removeTimeCalcultor(key);
  timers.createTimeCalcultor(key, seconds);
  (key == std::string(kBattleStageTimer) ? battleStageLeft : smallBattleLeft) = seconds;
}

void LimitCardChampionShipPage::refreshPage(host::PageContainer& c) {
  ChampionInfo& s = LimitCardChampionInfo;
  fl::pages::setTTFLabel(layer_, c, "mFiveDivision", fl::pages::str(layer_, "@LimitCardFiveDivision"));
  fl::pages::setTTFLabel(layer_, c, "mSixDivision", fl::pages::str(layer_, "@LimitCardSixDivision"));
  fl::pages::setTTFLabel(layer_, c, "mSevenDivision", fl::pages::str(layer_, "@LimitCardSevenDivision"));
  restartTimer(kBattleStageTimer, s.countDownTime);
  // The sub-phase is worked out here from the time left. In the review stage, or when a phase
  // length is missing, the value the server sent stays.
  if (s.stage != kReview && LMBattle_Duration.Battle && LMBattle_Duration.Playback) {
    const SubPhase sub = calculatorSmallLeftTime(s.countDownTime, *LMBattle_Duration.Battle, *LMBattle_Duration.Playback);
    // Written back into the stored info, so that the update button and each row read the same
    // sub-phase. This must come before setSelectButton, which rebuilds the rows.
    s.championShipInfo.set_smallbattlestage(sub.stage);
    restartTimer(kSmallBattleTimer, sub.seconds);
  }
  const int index = s.curSelectIndex;
  s.curSelectIndex = 0;  // so that the selection below always rebuilds
  setSelectButton(index);
  // The line-up is locked while a battle runs and during the whole review stage; the other
  // sub-phases leave the button enabled.
  const bool canUpdate = s.championShipInfo.smallbattlestage() != CENTER_BUTTON_STAGE::BATTLE_STAGE && s.stage != kReview;
  if (c.getVarMenuItemImage("mUpdateTeamBtn")) fl::pages::setEnabled(layer_, c, "mUpdateTeamBtn", canUpdate);
  setTitles(c);
}

void LimitCardChampionShipPage::onExecute() {
  host::TimeCalculator& timers = layer_.host().timers();
  for (const char* key : {kBattleStageTimer, kSmallBattleTimer}) {
    // The small timer may never have been started, and a timer that has run out is gone until the
    // next refresh.
    if (!timers.hasKey(key)) continue;
    double& left = key == std::string(kBattleStageTimer) ? battleStageLeft : smallBattleLeft;
    left = timers.getTimeLeft(key);
    if (left > 0) continue;
    left = 0;
    // Removed before asking, because an expired key left in place would send a request on every
    // call. The refresh that follows the answer starts the countdown again.
    timers.removeTimeCalcultor(key);
    askAgain();
  }
}

// The answer goes to the enter handler in declareAnswers, which stores the new data and redraws
// the page.
void LimitCardChampionShipPage::askAgain() {
  fl::pages::ask<pb::OPEnterChampionShipInfo>(layer_, answers_, OP_pb::OPCODE_LCL_ENTER_CHAMPION_SHIP_INFO_S,
                                              OP_pb::OPCODE_LCL_ENTER_CHAMPION_SHIP_INFO_C, true,
                                              [](pb::OPEnterChampionShipInfo& m) { m.set_version(1); });
}

// --- tabs, list and titles

void LimitCardChampionShipPage::setSelectButton(int index) {
  // A press on the open tab does nothing. refreshPage relies on this check too: it sets the index
  // to 0 first, or its own call would stop here and leave the old rows.
  if (index < 1 || index > 3 || index == LimitCardChampionInfo.curSelectIndex) return;
  if (page_)
    for (int i = 1; i <= 3; ++i) {
      fl::pages::setSelected(layer_, *page_, kTabs[i - 1], i == index);
      // The chosen tab is disabled, so it cannot be pressed again while it is open.
      fl::pages::setEnabled(layer_, *page_, kTabs[i - 1], i != index);
    }
  // Stored before the rebuild, because currentDivision picks the matches by this index.
  LimitCardChampionInfo.curSelectIndex = index;
  rebuildList();
}

// Gives the division of the chosen tab, or null. With two divisions sent, tab 3 gives null, and so
// does the index 0 of a page that has no data. The pointer leads into LimitCardChampionInfo and
// holds only until the next data is stored, so callers fetch it afresh instead of keeping it.
const pb::AreaPlayerFightInfo* LimitCardChampionShipPage::currentDivision() const {
  const pb::ChampionShipInfo& info = LimitCardChampionInfo.championShipInfo;
  const int index = LimitCardChampionInfo.curSelectIndex;
  // A division the server left out shows an empty list.
  if (index < 1 || index > info.areaplayerfightinfo_size()) return nullptr;
  return &info.areaplayerfightinfo(index - 1);
}

void LimitCardChampionShipPage::rebuildList() {
  // Cleared before the check, so that a tab without matches does not keep the rows of the previous
  // one.
  list_.clear();
  const pb::AreaPlayerFightInfo* division = currentDivision();
  if (!division || division->playerfightinfo_size() == 0) return;
  std::vector<int> ids;
  // Ids count from 1, as positions within the chosen division.
  for (int i = 1; i <= division->playerfightinfo_size(); ++i) ids.push_back(i);
  list_.buildTopFirst(layer_.host(), ids, kCell,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                        if (e != "luaRefreshItemView") return;
                        if (const pb::PlayerFightInfo* match = shownMatch(cell)) refreshItemView(cell, *match);
                      })));
}

void LimitCardChampionShipPage::setTitles(host::PageContainer& c) {
  const int stage = LimitCardChampionInfo.stage;
  // Stage 8 takes kPic8, stage 10 takes kPic4, and 12 and 14 share kPic2. A stage between them,
  // such as 9, has no picture here and keeps the sprite already shown.
  const char* pic = stage == 8 ? kPic8 : stage == 10 ? kPic4 : (stage == kFinal || stage == kReview) ? kPic2 : nullptr;
  if (pic) fl::pages::setSprite(layer_, c, "mTitleNumPic", pic);
  const bool finals = stage == kFinal || stage == kReview;
  // Both nodes are set on each call, so exactly one is meant to show even when the stage changes
  // while the page is open.
  fl::pages::setVisible(layer_, c, "mScheduleNode", !finals);
  fl::pages::setVisible(layer_, c, "mFinalsPic", finals);
}

// --- presses

void LimitCardChampionShipPage::onUpdateTeamBtn() {
  fl::pages::ask<pb::OPUpdateBattleArrayInfo>(layer_, answers_, OP_pb::OPCODE_LCL_UPDATE_BATTLE_ARRAY_INFO_S,
                                              OP_pb::OPCODE_LCL_UPDATE_BATTLE_ARRAY_INFO_C, true,
                                              [](pb::OPUpdateBattleArrayInfo& m) { m.set_version(1); });
}

void LimitCardChampionShipPage::onMyGameBtn() {
  LimitCardBattleListPage* list = fl::pages::need<LimitCardBattleListPage>(layer_, kName);
  if (!list) return;
  // Own games need no match identifier. The stage's remaining time goes along, so the list's
  // countdown ends with this stage's.
  list->ShowLimitCardBattleListPage(true, LimitCardChampionInfo.stage, std::nullopt, battleStageLeft);
}

// --- answers

void LimitCardChampionShipPage::declareAnswers() {
  answers_.on<pb::OPEnterChampionShipInfoRet>(
      OP_pb::OPCODE_LCL_ENTER_CHAMPION_SHIP_INFO_S, [this](host::PageContainer& c, const pb::OPEnterChampionShipInfoRet& m) {
        // The stage is checked before the entry state: outside the knockout range the page closes
        // without a message, whatever state came with it.
        if (m.stage() < kFirstKnockout || m.stage() > kReview) return fl::pages::postPopPage(layer_, kName);
        // A refused entry keeps the data already shown and only tells the reason; state 2 reads
        // "@LimitCardChampionShipState2".
        if (m.enterstate() != 1) return showMessage(layer_, "@LimitCardChampionShipState" + std::to_string(m.enterstate()));
        dealWithChampionInfo(m.championshipinfo(), m.stage());
        refreshPage(c);
      });
  // The main page beneath answers its own update and line-up views.
  answers_.on<pb::OPUpdateBattleArrayInfoRet>(
      OP_pb::OPCODE_LCL_UPDATE_BATTLE_ARRAY_INFO_S,
      [this](host::PageContainer&, const pb::OPUpdateBattleArrayInfoRet& m, const pb::OPUpdateBattleArrayInfo* asked) {
        if (asked) showMessage(layer_, "@LimitCardUpDateState" + std::to_string(m.updatestate()));
      });
  answers_.on<pb::OPSeeBattleArrayInfoRet>(
      OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_S,
      [this](host::PageContainer&, const pb::OPSeeBattleArrayInfoRet& m, const pb::OPSeeBattleArrayInfo* asked) {
        // Only a failed view is reported here; a success passes without any drawing by this page.
        if (asked && !m.isrequiredsucc()) showMessage(layer_, "@LimitCardViewTeamFailed");
      });
}

// --- rows

const pb::PlayerFightInfo* LimitCardChampionShipPage::shownMatch(const host::PageContainer& cell) const {
  // The match is looked up through the open tab each time, so a press acts on the data shown now
  // and not on what the row was built with. Null means no division or no such match, and each
  // caller checks for it.
  const pb::AreaPlayerFightInfo* division = currentDivision();
  return division ? fl::pages::shownIn(cell, division->playerfightinfo()) : nullptr;
}

void LimitCardChampionShipPage::refreshItemView(host::PageContainer& cell, const pb::PlayerFightInfo& match) {
  const pb::PlayerInfo& left = match.player1info();
  const pb::PlayerInfo& right = match.player2info();
  fl::pages::setTTFLabel(layer_, cell, "mLeftPlayerName", left.playername());
  fl::pages::setTTFLabel(layer_, cell, "mLeftServer", left.servername());
  drawCrew(layer_, cell, "mLeftMem", "mLeftFrame", left.playericon(), NoPicture::Keep);
  // An icon of 0 stands for a missing opponent: the row then shows placeholder texts and the empty
  // slot picture.
  if (right.playericon() != 0) {
    fl::pages::setTTFLabel(layer_, cell, "mRightPlayerName", right.playername());
    fl::pages::setTTFLabel(layer_, cell, "mRightServer", right.servername());
    drawCrew(layer_, cell, "mRightMem", "mRightFrame", right.playericon(), NoPicture::Keep);
  } else {
    fl::pages::setTTFLabel(layer_, cell, "mRightPlayerName", fl::pages::str(layer_, "@CSNotPlayer"));
    fl::pages::setTTFLabel(layer_, cell, "mRightServer", fl::pages::str(layer_, "@CSNotPlayerServer"));
    fl::pages::setSprite(layer_, cell, "mRightMem", kEmptySlotIcon);
  }
  const int sub = LimitCardChampionInfo.championShipInfo.smallbattlestage();
  if (sub == CENTER_BUTTON_STAGE::REVIEW_STAGE) {
    // Both sides get their normal background first, so a redrawn cell does not keep a beaten
    // picture from an earlier match.
    fl::pages::setSprite(layer_, cell, "mLeftbg", kLeftPic);
    fl::pages::setSprite(layer_, cell, "mRightbg", kRightPic);
    const std::string& winner = match.winnerplayeridentify();
    // The empty check matters for a match without an opponent: the missing player's identifier is
    // empty too and would equal a winner not yet known. When the left player has won, the right
    // side takes the beaten picture, and the other way round below.
    if (!winner.empty() && winner == left.playeridentify()) fl::pages::setSprite(layer_, cell, "mRightbg", kRightBeatenPic);
    if (!winner.empty() && winner == right.playeridentify()) fl::pages::setSprite(layer_, cell, "mLeftbg", kLeftBeatenPic);
  }
  fl::pages::setVisible(layer_, cell, "mLeftPic", false);
  fl::pages::setVisible(layer_, cell, "mRightPic", false);
  // The three nodes exclude one another, because each is tied to a different value of the same
  // sub-phase.
  fl::pages::setVisible(layer_, cell, "mChargeNode", sub == CENTER_BUTTON_STAGE::UPSTATE_STAGE);
  fl::pages::setVisible(layer_, cell, "mPlayingNode", sub == CENTER_BUTTON_STAGE::BATTLE_STAGE);
  fl::pages::setVisible(layer_, cell, "mReplayNode", sub == CENTER_BUTTON_STAGE::REVIEW_STAGE);
}

void LimitCardChampionShipPage::seeBattleArray(const pb::PlayerInfo& player) {
  fl::pages::ask<pb::OPSeeBattleArrayInfo>(layer_, answers_, OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_S,
                                            OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_C, true, [&](pb::OPSeeBattleArrayInfo& m) {
                                              m.set_aimplayeridentify(player.playeridentify());
                                              m.set_isseechampion(false);
                                            });
}

void LimitCardChampionShipPage::onReplayBtn(const pb::PlayerFightInfo& match) {
  LimitCardBattleListPage* list = fl::pages::need<LimitCardBattleListPage>(layer_, kName);
  if (!list) return;
  const int stage = LimitCardChampionInfo.stage;
  // The stage is passed as it is, while the identifier carries the final's number in the review
  // stage: 14 goes along with "12*a*b". The list page sends that identifier in its request and
  // compares it with the one its answer belongs to.
  list->ShowLimitCardBattleListPage(
      false, stage, matchIdentifier(stage, match.player1info().playeridentify(), match.player2info().playeridentify()),
      battleStageLeft);
}

}  // namespace competitions

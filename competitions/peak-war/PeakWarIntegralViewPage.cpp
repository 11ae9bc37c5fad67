/*
 * Runs a two-tab page for the round matches, with a points ranking on one tab and the player's own
 * rounds on the other. onRanking stores an answer and redraws, while onExecute keeps a timer for
 * the current round and sends the next request when it runs out. IntegralPageInfo ties the parts
 * together: it holds the tab, the matching cell layout, the round count and whether a timed
 * request may go out. After a tab change refreshPage has to run before rebuild, because it makes
 * the list view that rebuild fills.
 */
#include "competitions/peak-war/PeakWarIntegralViewPage.h"

#include <algorithm>
#include <limits>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "competitions/peak-war/PeakWarTools.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace competitions {

namespace pb = CSSuperBattle_pb;

namespace {
// The ranking's list and the player's own rounds' list.
constexpr const char* kRankList = "mSV";
// These are the names of the two scroll views in the layout, and also the keys under which row
// presses are registered and routed, so both uses have to agree.
constexpr const char* kRoundList = "mSV2";
}  // namespace

PeakWarIntegralViewPage::PeakWarIntegralViewPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_.on<pb::OPCSSBRoundBattleInfoRet>(
      OP_pb::OPCODE_CSSB_ROUND_BATTLE_INFO_S,
      [this](host::PageContainer& c, const pb::OPCSSBRoundBattleInfoRet& m) { onRanking(c, m); });
  // The host shows a line-up from its answer; the page holds it only to
  // know when its own line-up request has been answered.
  answers_.onReceiver<pb::OPCSBattleArrayInfoRet>(OP_pb::OPCODE_CSSB_BATTLEARRAY_INFO_S, [](host::PageContainer&) {});
  presses_.on("onRankBtn", [this](host::PageContainer& c) { switchTab(c, 1); })
      .on("onBattleBtn", [this](host::PageContainer& c) { switchTab(c, 2); })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kRoundList, "onCheckBtn", [this](host::PageContainer& cell) {
        // Line-ups are opened from the rounds tab. A bye has no opponent whose line-up could be
        // asked for, so its row is left alone even if a press arrives.
        if (IntegralPageInfo.selectIndex == 1) return;
        const auto* r = fl::pages::shownIn(cell, RoundMyBattle);
        if (!r || r->playeridentify() == kBye) return;
        requestPeakLineup(layer_, answers_, r->playeridentify(), IntegralPageInfo.currentTerm);
      });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

// The tab and its cell layout are set together, since rebuild picks the rows by the one and the
// cell file by the other. An index other than 2 falls back to the ranking, so 0 or 5 opens tab 1.
void PeakWarIntegralViewPage::initPeakWarIntegralPageData(int totalRounds, int curRounds, int curTerm, int index) {
  IntegralPageInfo.totalRoundTimes = totalRounds;
  IntegralPageInfo.currentRound = curRounds;
  IntegralPageInfo.currentTerm = curTerm;
  IntegralPageInfo.selectIndex = index == 2 ? 2 : 1;
  IntegralPageInfo.ccbiFileName = IntegralPageInfo.selectIndex == 2 ? kRoundCell : kRankCell;
}

void PeakWarIntegralViewPage::onOpen(const Opening& o, host::PageContainer* shown) {
  initPeakWarIntegralPageData(o.totalRounds, o.currentRound, o.currentTerm, o.index);
  // With no page on show the stored values are enough: onEnter draws from them and asks for the
  // rounds. On a page already standing, the data it holds is drawn again without a new request.
  if (!shown) return;
  refreshPage(*shown);
  rebuild();
  if (IntegralPageInfo.selectIndex == 1) refreshMyRound(*shown);
}

// Tab 1 lists the ranking, tab 2 the player's rounds; a tab's button acts
// only while the other tab shows.
void PeakWarIntegralViewPage::switchTab(host::PageContainer& c, int tab) {
  const bool ranking = tab == 1;
  if (IntegralPageInfo.selectIndex != (ranking ? 2 : 1)) return;
  IntegralPageInfo.selectIndex = tab;
  IntegralPageInfo.ccbiFileName = ranking ? kRankCell : kRoundCell;
  // refreshPage swaps the list view for the one of the new tab, and rebuild then fills it from
  // rows already held, so changing tabs sends nothing to the server.
  refreshPage(c);
  rebuild();
  if (ranking) refreshMyRound(c);
}

fl::LifeCycle PeakWarIntegralViewPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this] { onExecute(); });
}

void PeakWarIntegralViewPage::onEnter(host::PageContainer& c) {
  // onExecute is given no container, so the page is remembered here for it and forgotten again in
  // onExit.
  page_ = &c;
  refreshPage(c);
  // Both nodes stay hidden until onRanking has figures to show. This has to follow refreshPage,
  // which makes the first of them visible on the ranking tab.
  fl::pages::setVisible(layer_, c, "mRankBtnNode2", false);
  fl::pages::setVisible(layer_, c, "mTurn", false);
  fl::pages::setLabel(layer_, c, "mRankBtnText", fl::pages::str(layer_, "@PeakWarIntegralViewText"));
  fl::pages::setLabel(layer_, c, "mBattleBtnText", fl::pages::str(layer_, "@PeakWarMyBattle"));
  requestRounds();
}

void PeakWarIntegralViewPage::onExit(host::PageContainer&) {
  // The round timer goes with the page: the next opening counts from the
  // round it is given, not from an end this visit timed.
  host::TimeCalculator& timers = layer_.host().timers();
  if (timers.hasKey(kTimer)) timers.removeTimeCalcultor(kTimer);
  list_.destroy();
  // The rows and the player's figures belong to one visit; the next one starts empty and fills
  // them from its own answer.
  RoundRankInfo.clear();
  RoundMyBattle.clear();
  RoundMyInfo = MyInfo{};
  IntegralPageInfo.selectIndex = 1;
  IntegralPageInfo.ccbiFileName = kRankCell;
  // A null page makes onExecute return before it touches the timer or any control.
  page_ = nullptr;
}

void PeakWarIntegralViewPage::requestRounds() {
  fl::pages::send<pb::OPCSSBGetBattleInfo>(layer_, OP_pb::OPCODE_CSSB_GET_BATTLE_INFO_C, true,
                                           [](pb::OPCSSBGetBattleInfo& m) { m.set_version(1); });
}

// Moves the round clock on in steps. One call creates the timer, later calls wait while time is
// left, and the call that finds it run out removes it and raises the round. The call after that
// creates the timer of the new round.
void PeakWarIntegralViewPage::onExecute() {
  PeakWarTools* tools = layer_.module<PeakWarTools>();
  if (!tools || !page_) return;
  host::TimeCalculator& timers = layer_.host().timers();
  const std::int64_t now = layer_.host().gamePrecedure().getServerTime();
  const auto t4 = tools->stageTime(peak::RIICHI_16_8);
  // Once the time of this stage has passed, the page closes. The timer is removed first and
  // nothing below runs.
  if (t4 && now > *t4) {
    if (timers.hasKey(kTimer)) timers.removeTimeCalcultor(kTimer);
    return fl::pages::postPopPage(layer_, kName);
  }
  const auto t3 = tools->stageTime(peak::ROUND_MATCH);
  const auto round = fl::pages::settingNumber(layer_, "EveryRoundContiTime");
  // Without a start or a round length the rounds have no clock.
  if (!t3 || !round || *round <= 0) return;
  const std::int64_t P = *round, elapsed = now - *t3;
  PageInfo& s = IntegralPageInfo;
  // Past the last round there is nothing left to time. With 7 rounds of 600 the clock stops after
  // 4200.
  if (elapsed > P * s.totalRoundTimes) return;
  if (timers.hasKey(kTimer)) {
    const double left = timers.getTimeLeft(kTimer);
    s.defaultTime = std::max<std::int64_t>(0, fl::toIntegerClamped<std::int64_t>(left));
    if (left > 0) return;
    timers.removeTimeCalcultor(kTimer);
    // The limit keeps the increment from overflowing an int.
    if (s.currentRound < std::numeric_limits<int>::max()) ++s.currentRound;
    if (s.currentRound > s.totalRoundTimes) return;
    // One timed request is out at a time: the flag falls here and onRanking raises it again. If a
    // round ends while an answer is still awaited, the round number moves on but no second request
    // is sent.
    if (s.canRequestRoundInfo) {
      s.canRequestRoundInfo = false;
      refreshCurrentRound(*page_);
      requestRounds();
    }
    return;
  }
  // The time left in the current round is its length less what has passed since it began. With a
  // length of 600, round 3 and 1500 elapsed, the two earlier rounds took 1200, so 300 of this one
  // is gone and the timer gets 300. The cast makes the product 64-bit.
  timers.createTimeCalcultor(kTimer, static_cast<double>(P - (elapsed - (static_cast<std::int64_t>(s.currentRound) - 1) * P)));
}

void PeakWarIntegralViewPage::onRanking(host::PageContainer& c, const pb::OPCSSBRoundBattleInfoRet& m) {
  // Raised by every ranking answer, so that the next round's end may ask again.
  IntegralPageInfo.canRequestRoundInfo = true;
  // Both lists are replaced as a whole, and rebuild below must follow before cells look up rows by
  // position in them.
  RoundRankInfo.assign(m.roundrankinfos().begin(), m.roundrankinfos().end());
  RoundMyBattle.assign(m.roundmybattles().begin(), m.roundmybattles().end());
  // Whether the answer carries a row for the player decides if they count as taking part. The flag
  // has to be set before refreshMyRound and refreshCurrentRound, which both read it.
  if (m.has_myroundrankinfo()) {
    const auto& mine = m.myroundrankinfo();
    RoundMyInfo.rankId = mine.rankid();
    RoundMyInfo.firstPoint = mine.firstpoint();
    RoundMyInfo.secondPoint = mine.secondpoint();
    RoundMyInfo.thirdPoint = mine.thirdpoint();
    IntegralPageInfo.isInMatch = true;
  } else {
    IntegralPageInfo.isInMatch = false;
  }
  fl::pages::setVisible(layer_, c, "mRankBtnNode2", true);
  fl::pages::setVisible(layer_, c, "mTurn", true);
  rebuild();
  refreshMyRound(c);
  refreshCurrentRound(c);
}

// Puts the message into the big-point label and blanks the other figures. refreshMyRound writes
// all of these labels again once the player is in the match.
void PeakWarIntegralViewPage::notInMatch(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mMyRank", fl::pages::str(layer_, "@PeakWarMyRank"));
  fl::pages::setLabel(layer_, c, "mMyBigPointText", fl::pages::str(layer_, "@PeakWarNotInMatch"));
  for (const char* n : {"mMyRankText", "mMySmallPointText", "mMyTotalPointText", "mMyNameText"}) fl::pages::setLabel(layer_, c, n, "");
}

void PeakWarIntegralViewPage::refreshPage(host::PageContainer& c) {
  const bool ranking = IntegralPageInfo.selectIndex == 1;
  if (ranking) {
    fl::pages::setLabel(layer_, c, "mRankText", fl::pages::str(layer_, "@paiming"));
    fl::pages::setLabel(layer_, c, "mNameText", fl::pages::str(layer_, "@PeakWarPlayerName"));
    fl::pages::setLabel(layer_, c, "mBigPointText", fl::pages::str(layer_, "@PeakWarBigPoint"));
    fl::pages::setLabel(layer_, c, "mSmallPointText", fl::pages::str(layer_, "@PeakWarSmallPoint"));
    fl::pages::setLabel(layer_, c, "mTotalPointText", fl::pages::str(layer_, "@PeakWarTotalPoint"));
  } else {
    fl::pages::setLabel(layer_, c, "mRoundText", fl::pages::str(layer_, "@PeakWarRound"));
    fl::pages::setLabel(layer_, c, "mAchievementText", fl::pages::str(layer_, "@PeakWarPlayerName"));
    fl::pages::setLabel(layer_, c, "mOpponentText", fl::pages::str(layer_, "@PeakWarMyScore"));
  }
  // Each control gets an explicit state for either tab, so nothing of the tab shown before is left
  // standing.
  fl::pages::setVisible(layer_, c, "mSmallPointText", ranking);
  fl::pages::setVisible(layer_, c, "mTotalPointText", ranking);
  fl::pages::setVisible(layer_, c, "mRankBtnNode2", ranking);
  fl::pages::setVisible(layer_, c, kRankList, ranking);
  fl::pages::setVisible(layer_, c, kRoundList, !ranking);
  fl::pages::setVisible(layer_, c, "mBattleBtnNode", !ranking);
  fl::pages::setVisible(layer_, c, "mRankBtnNode", ranking);
  // The tabs use different scroll views, so the old list is dropped and a new one made on the view
  // of the tab now chosen. It stays empty until rebuild.
  list_.destroy();
  if (!list_.make(layer_.host(), c, ranking ? kRankList : kRoundList, 10, 10)) layer_.log("PeakWarIntegralViewPage: no list view");
  if (ranking && !IntegralPageInfo.isInMatch) notInMatch(c);
}

void PeakWarIntegralViewPage::rebuild() {
  list_.clear();
  std::vector<int> ids;
  if (IntegralPageInfo.selectIndex == 1) {
    // Sorting the stored rows, and not a copy, keeps cell ids and vector positions in step: id 1
    // is index 0. The ranking runs from the lowest rank number up, the player's rounds from the
    // latest back.
    std::stable_sort(RoundRankInfo.begin(), RoundRankInfo.end(), [](const auto& a, const auto& b) { return a.rankid() < b.rankid(); });
    for (int i = 1; i <= static_cast<int>(RoundRankInfo.size()); ++i) ids.push_back(i);
  } else {
    std::stable_sort(RoundMyBattle.begin(), RoundMyBattle.end(), [](const auto& a, const auto& b) { return a.roundid() > b.roundid(); });
    for (int i = 1; i <= static_cast<int>(RoundMyBattle.size()); ++i) ids.push_back(i);
  }
  list_.buildTopFirst(layer_.host(), ids, IntegralPageInfo.ccbiFileName,
                      guard_.wrap(presses_.rows(IntegralPageInfo.selectIndex == 1 ? kRankList : kRoundList,
                                                [this](const std::string& e, host::PageContainer& cell) { onRow(e, cell); })));
}

void PeakWarIntegralViewPage::onRow(const std::string& event, host::PageContainer& cell) {
  const host::CCReViSvItemData* data = cell.getItemDate();
  // Ids start at 1, so anything lower is refused before the subtraction: 0 would become a huge
  // unsigned index.
  if (!data || data->mID < 1) return;
  const auto i = static_cast<std::size_t>(data->mID - 1);
  // The list is rebuilt on every tab change, so its cells are of the tab shown.
  if (IntegralPageInfo.selectIndex == 1) {
    if (i >= RoundRankInfo.size() || event != "luaRefreshItemView") return;
    const auto& r = RoundRankInfo[i];
    fl::pages::setLabel(layer_, cell, "mRank", std::to_string(r.rankid()));
    fl::pages::setLabel(layer_, cell, "mName", r.playername());
    fl::pages::setLabel(layer_, cell, "mBigPoint", std::to_string(r.firstpoint()));
    fl::pages::setLabel(layer_, cell, "mSmallPoint", std::to_string(r.secondpoint()));
    fl::pages::setLabel(layer_, cell, "mTotalPoint", std::to_string(r.thirdpoint()));
    return;
  }
  if (i >= RoundMyBattle.size() || event != "luaRefreshItemView") return;
  const auto& r = RoundMyBattle[i];
  // A bye counts as won whatever the win flag says, shows no opponent name and hides its button.
  const bool bye = r.playeridentify() == kBye;
  fl::pages::setLabel(layer_, cell, "mRound", std::to_string(r.roundid()));
  fl::pages::setLabel(layer_, cell, "mAchievement", fl::pages::str(layer_, bye || r.mywin() ? "@PeakWarSucceed" : "@PeakWarFaield"));
  fl::pages::setLabel(layer_, cell, "mOpponent", bye ? "" : r.enrmyname());
  fl::pages::setLabel(layer_, cell, "mCheckBtnText", fl::pages::str(layer_, bye ? "@ThisTurnNoOpponent" : "@arena_view"));
  fl::pages::setVisible(layer_, cell, "mCheckBtn", !bye);
}

void PeakWarIntegralViewPage::refreshMyRound(host::PageContainer& c) {
  if (!IntegralPageInfo.isInMatch) return notInMatch(c);
  // onRanking takes rank and points from the answer; the name comes from the host's own data on
  // the player. Despite its name, this field holds the name that is shown.
  RoundMyInfo.playerIdentify = layer_.host().serverData().getUserBasicInfo().name();
  fl::pages::setVisible(layer_, c, "mRankBtnNode2", true);
  fl::pages::setLabel(layer_, c, "mMyRank", fl::pages::str(layer_, "@PeakWarMyRank"));
  fl::pages::setLabel(layer_, c, "mMyRankText", std::to_string(RoundMyInfo.rankId));
  fl::pages::setLabel(layer_, c, "mMyBigPointText", std::to_string(RoundMyInfo.firstPoint));
  fl::pages::setLabel(layer_, c, "mMySmallPointText", std::to_string(RoundMyInfo.secondPoint));
  fl::pages::setLabel(layer_, c, "mMyTotalPointText", std::to_string(RoundMyInfo.thirdPoint));
  fl::pages::setLabel(layer_, c, "mMyNameText", RoundMyInfo.playerIdentify);
}

void PeakWarIntegralViewPage::refreshCurrentRound(host::PageContainer& c) {
  PageInfo& s = IntegralPageInfo;
  // onExecute may raise the round one past the last. With 7 rounds, an 8 is brought back to 7
  // before it is shown.
  if (s.currentRound > s.totalRoundTimes) s.currentRound = s.totalRoundTimes;
  fl::pages::setLabel(layer_, c, "mTurn",
                      s.isInMatch ? fl::pages::langString(layer_, "@PeakWarCurrentRound", {host::Value(s.currentRound)}) : "");
}

}  // namespace competitions

/*
 * Runs the silver-snatch page: four tabs share one list view, and curTab_ decides whose rows it
 * shows. Choosing a tab either asks the server for its data or redraws what is kept; answers fill
 * the per-tab lists and the counts in tabs_, then redraw the header, the rows and the counters.
 * Fight reports arrive through a receiver made at construction, so they are collected even while
 * the page is closed. The enemy tab reads the host's friend store, which is requested when empty.
 * List data outlives a visit, while the rows are cleared on exit.
 */
#include "modes/raids/SnatchSilverPage.h"

#include <algorithm>
#include <cmath>

#include "DisposeFriendsInfo_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "UserFriendsInfo_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "modes/raids/SnatchSilver.h"
#include "host/ServerDateManager.h"

namespace modes {

namespace {

using FightInfo = SnatchSilver_pb::OPGetFightInfoRet::FightInfo;
// Line-up places a loot or rank cell has.
constexpr int kLineUpPlaces = 5;
constexpr const char* kListView = "mLootSV";

// The row a cell shows within a list of that many.
template <class List>
std::optional<int> rowIn(const host::PageContainer& cell, const List& list) {
  return fl::pages::shownRow(cell, static_cast<int>(list.size()));
}
// The entry of the list that row is.
template <class List>
const typename List::value_type* shownIn(const host::PageContainer& cell, const List& list) {
  const std::optional<int> row = rowIn(cell, list);
  // Rows count from 1 while the list counts from 0; a cell for which rowIn finds no row gives
  // nullptr.
  return row ? &list[static_cast<std::size_t>(*row - 1)] : nullptr;
}

std::string num(double n) { return fl::numberToText(n); }

}  // namespace

// --- rules

SnatchSilverPage::Age SnatchSilverPage::reportAge(std::int64_t now, std::int64_t createTime) {
  // A creation time ahead of the server clock counts as age zero. Seconds are cut to whole
  // minutes, so 119 seconds is 1 minute.
  const std::int64_t m = std::max<std::int64_t>(0, now - createTime) / 60;
  if (m < 60) return {"@SnatchSilverBattleLastTime1", 0, 0, m};
  // Under a day: 3700 seconds is 61 minutes, giving 1 hour and 1 minute. The leading day value
  // stays 0.
  if (m < 1440) return {"@SnatchSilverBattleLastTime2", 0, m / 60, m % 60};
  // 1440 minutes make a day. An age of 90061 seconds is 1501 minutes: 1 day, then 61 left over,
  // giving 1 hour and 1 minute.
  return {"@SnatchSilverBattleLastTime3", m / 1440, (m % 1440) / 60, m % 60};
}

std::optional<std::string> SnatchSilverPage::reportKey(int msgType) {
  // The text numbers do not follow the type numbers: type 1 reads message 4 and type 3 reads
  // message 1. An unknown type gives nullopt, which drawReport draws without an outcome text.
  switch (msgType) {
    case 1: return "@SnatchSilverSituationMsg4";
    case 2: return "@SnatchSilverSituationMsg3";
    case 3: return "@SnatchSilverSituationMsg1";
    case 4: return "@SnatchSilverSituationMsg2";
    default: return std::nullopt;
  }
}

std::string SnatchSilverPage::countdown(double secondsLeft) {
  // Fractions are dropped and negative time becomes zero: 125.9 gives 2:05 and -3 gives 0:00.
  // Minutes are not split into hours, so 3600 gives 60:00.
  const auto t = static_cast<std::int64_t>(std::max(0.0, std::floor(secondsLeft)));
  const std::int64_t s = t % 60;
  return std::to_string(t / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

// --- module load

SnatchSilverPage::SnatchSilverPage(fl::FeatureLayer& layer) : layer_(layer) {
  // The index is the tab number selectTab uses, 1 to 4. Entries 5 and 6 are no tabs: they hold the
  // opcodes of the snatch and of the friend change.
  tabs_[1] = {0, 0, SnatchSilver::OPCODE_GET_SNATCHLIST_INFO_C, SnatchSilver::OPCODE_GET_SNATCHLIST_INFORET_S,
              "LootContent.ccbi", 0};
  tabs_[2] = {0, 0, SnatchSilver::OPCODE_GET_SNATCH_FIGHT_INFO_C, SnatchSilver::OPCODE_GET_SNATCH_FIGHT_INFORET_S,
              "LootFightingContent.ccbi", 0};
  // No opcodes here: the rows come from the friend store, read by refreshFriendsContent.
  tabs_[3] = {0, 0, 0, 0, "LootEnemyContent.ccbi", 0};
  tabs_[4] = {0, 1, SnatchSilver::OPCODE_GET_RANKLIST_INFO_C, SnatchSilver::OPCODE_GET_RANKLIST_INFORET_S,
              "LootWeekRankContent.ccbi", 0};
  tabs_[5] = {0, 0, SnatchSilver::OPCODE_DO_SNATCH_C, SnatchSilver::OPCODE_DO_SNATCHRET_S, "", 0};
  tabs_[6] = {0, 0, OPCODE_ADD_ENEMY_C, OPCODE_ADD_ENEMY_S, "", 0};

  // Made before the constructor can send the first request below, so the reports' answer finds its
  // receiver even if the page is never opened.
  reportReceiver_ = layer_.host().newPacketScriptHandler(
      SnatchSilver::OPCODE_GET_SNATCH_FIGHT_INFORET_S,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& h) {
        if (event == "luaReceivePacket") onFightReports(h);
      }));
  declareAnswers();
  // onLoot and onRefresh merely show the loot tab; onRefreshBtn goes through clickRefresh, which
  // discards the loot data and restarts the cool-down.
  presses_.on("onLoot", [this](host::PageContainer& c) { selectTab(c, 1); })
      .on("onRefresh", [this](host::PageContainer& c) { selectTab(c, 1); })
      .on("onSituation", [this](host::PageContainer& c) { selectTab(c, 2); })
      .on("onEnemy", [this](host::PageContainer& c) { selectTab(c, 3); })
      .on("onWeekRank", [this](host::PageContainer& c) { selectTab(c, 4); })
      .on("onRefreshBtn", [this](host::PageContainer& c) { clickRefresh(c); });
  declareRowPresses();
  fl::pages::defineQuietCreationHook(layer_, answers_, guard_.wrap(presses_.routed(lifeCycle())));

  // Asking here is a head start. If the setting is missing or the level too low, tab 2 stays
  // without data and onEnter asks instead.
  const auto needed = fl::pages::settingNumber(layer_, SnatchSilver::kLevelSetting);
  if (!needed)
    layer_.log("SnatchSilverPage: without a level setting the first fight reports are not asked for");
  else if (layer_.host().serverData().getUserBasicInfo().level() >= *needed)
    sendFightInfoRequest();
}

void SnatchSilverPage::sendFightInfoRequest() {
  SnatchSilver_pb::OPGetFightInfo m;
  m.set_version(1);
  // Before the page is first entered no table holds the answer: the
  // receiver of the reports alone takes it.
  if (!answers_.entered()) {
    fl::pages::send(layer_, SnatchSilver::OPCODE_GET_SNATCH_FIGHT_INFO_C, m, true);
    return;
  }
  fl::pages::ask(layer_, answers_, SnatchSilver::OPCODE_GET_SNATCH_FIGHT_INFORET_S,
                 SnatchSilver::OPCODE_GET_SNATCH_FIGHT_INFO_C, m, true);
}

void SnatchSilverPage::onFightReports(const host::PacketReceiver& receiver) {
  fl::Global_OnReceivePacketRet<SnatchSilver_pb::OPGetFightInfoRet>(
      layer_, receiver, [this](const host::PacketReceiver&, SnatchSilver_pb::OPGetFightInfoRet& msg) {
        // Reports are added to those already kept, and the tab's count covers the whole store.
        // Setting the flag stops onEnter and selectTab from asking again.
        for (const auto& info : msg.fightinfo()) reports_.push_back(info);
        tabs_[2].contentNum = static_cast<int>(reports_.size());
        tabs_[2].getDataFalg = 1;
        // What the answer leaves out stays as it was.
        if (msg.has_silveramount()) layer_.host().scriptMath().modifySilverCoins(std::to_string(msg.silveramount()));
        if (msg.has_snatchamount()) alreadySnatch_ = msg.snatchamount();
        // Oldest first: row 1 is at the bottom of the list, so the newest report ends up on top,
        // and recordFriendChange finds the newest by searching from the back. Reports with equal
        // times keep their order of arrival.
        std::stable_sort(reports_.begin(), reports_.end(),
                         [](const FightInfo& a, const FightInfo& b) { return a.createtime() < b.createtime(); });
        // Without an entered page the data is just kept. refreshFriendsContent also rebuilds the
        // rows, so an open report tab shows the new ones.
        if (SnatchSilverPageFlag && snatchSilverContainer) {
          refreshFriendsContent(*snatchSilverContainer);
          refreshReceiveContent(*snatchSilverContainer);
          refreshContent(*snatchSilverContainer);
        }
      });
}

// --- page events

fl::LifeCycle SnatchSilverPage::lifeCycle() {
  return fl::LifeCycle()
      // The page's one container, from its creation on.
      .init([this](host::PageContainer& c) { snatchSilverContainer = &c; })
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .unload([this](host::PageContainer& c) {
        // The list view and the container go with the page's layout.
        list_.forget();
        // Cleared only when it is this very container, so the unloading of another one leaves the
        // pointer alone.
        if (snatchSilverContainer == &c) snatchSilverContainer = nullptr;
      })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
}

void SnatchSilverPage::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  // The page runs without a list too: rebuildAllItem returns early when none exists.
  if (!list_.make(layer_.host(), c, kListView, 6, 6) && !c.getVarScrollView(kListView))
    layer_.log("SnatchSilverPage: the layout has no list mLootSV");
}

void SnatchSilverPage::onEnter(host::PageContainer& c) {
  // Set first, since onFightReports redraws only while this is true.
  SnatchSilverPageFlag = true;
  selectTab(c, 1);
  refreshContent(c);
  // A running timer is left alone, so leaving and entering again does not restart the cool-down.
  if (!layer_.host().timers().hasKey(kCooldownKey))
    layer_.host().timers().createTimeCalcultor(kCooldownKey, cooldownSeconds());
  if (tabs_[2].getDataFalg == 0) sendFightInfoRequest();
  const int level = layer_.host().serverData().getUserBasicInfo().level();
  // A level change since the last entry discards the kept loot list; the refresh asks for a new
  // one, as selectTab above has made tab 1 current.
  if (SnatchSilverLastLevel != level) {
    SnatchSilverLastLevel = level;
    clickRefresh(c);
  }
}

void SnatchSilverPage::onExit(host::PageContainer& c) {
  SnatchSilverPageFlag = false;
  // The listener exists only while a friend request is unanswered; the flag keeps it from being
  // removed twice.
  if (listeningForFriends_) {
    c.removeMessage(host::MSG_SEVERINFO_UPDATE);
    listeningForFriends_ = false;
  }
  // Only the rows go; the list view stays until unload, and the kept data lets the next visit
  // rebuild them.
  list_.clear();
}

void SnatchSilverPage::onExecute(host::PageContainer& c) { refreshCD(c); }

double SnatchSilverPage::cooldownSeconds() {
  const auto seconds = fl::pages::settingNumber(layer_, kCooldownKey);
  if (!seconds) {
    layer_.log("SnatchSilverPage: the setting snatchSilverRefreshCD is missing or no number; no cool-down");
    return 0;
  }
  // A negative setting counts as 0.
  return std::max(0, *seconds);
}

void SnatchSilverPage::declareAnswers() {
  answers_
      .on<SnatchSilver_pb::OPGetListInfoRet>(SnatchSilver::OPCODE_GET_SNATCHLIST_INFORET_S,
                                             [this](host::PageContainer& c, const SnatchSilver_pb::OPGetListInfoRet& m) {
                                               canSnatchLimit_ = m.cansnatchlimit();
                                               alreadySnatch_ = m.alreadysnatch();
                                               scoreInThisWeek_ = m.scoreinthisweek();
                                               tabs_[1].contentNum = m.playerinfolist_size();
                                               // The first player becomes the last row, which is drawn on top.
                                               lootPlayers_.assign(m.playerinfolist().rbegin(), m.playerinfolist().rend());
                                               tabs_[1].getDataFalg = 1;
                                               redraw(c);
                                             })
      .on<SnatchSilver_pb::OPGetRankListInfoRet>(
          SnatchSilver::OPCODE_GET_RANKLIST_INFORET_S,
          [this](host::PageContainer& c, const SnatchSilver_pb::OPGetRankListInfoRet& m) {
            // The rank list's limit is kept apart from the loot list's canSnatchLimit_; a snatch's
            // answer sets both.
            rankSnatchLimit_ = m.cansnatchlimit();
            scoreInLastWeek_ = m.scoreinlastweek();
            rank_ = m.rank();
            tabs_[4].contentNum = m.playerinfolist_size();
            tabs_[4].getDataFalg = 1;
            alreadySnatch_ = m.alreadysnatch();
            scoreInThisWeek_ = m.scoreinthisweek();
            // Reversed like the loot players, so the first player given becomes the last row and
            // stands on top.
            rankPlayers_.assign(m.playerinfolist().rbegin(), m.playerinfolist().rend());
            redraw(c);
          })
      // The fight reports' permanent receiver keeps them; the page only
      // redraws. The server pushes new reports unasked, so an answer that
      // repeats the last one is a push too.
      .onReceiver<SnatchSilver_pb::OPGetFightInfoRet>(SnatchSilver::OPCODE_GET_SNATCH_FIGHT_INFORET_S,
                                                      [this](host::PageContainer& c) { redraw(c); })
      .takenWhenever()
      .on<SnatchSilver_pb::OPDosnatchRet>(SnatchSilver::OPCODE_DO_SNATCHRET_S,
                                          [this](host::PageContainer& c, const SnatchSilver_pb::OPDosnatchRet& m) {
                                            showSnatchResult(m);
                                            redraw(c);
                                          })
      .records([this](const SnatchSilver_pb::OPDosnatchRet& m) { recordSnatchResult(m); })
      // A friend change acts on what its own request named; an answer no
      // request of the page's waits for (another page's change) is not the
      // page's.
      .on<DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet>(
          OPCODE_ADD_ENEMY_S,
          [this](host::PageContainer& c, const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m,
                 const DisposeFriendsInfo_pb::OPDisposeFriendsInfo* asked) {
            if (!asked) return;
            showFriendChange(m, *asked);
            // Reads the friend store again, since a friend change can alter it.
            refreshFriendsContent(c);
            redraw(c);
          })
      .records([this](const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m,
                      const DisposeFriendsInfo_pb::OPDisposeFriendsInfo& asked) { recordFriendChange(m, asked); })
      .onReceiver<UserBattle_pb::OPUserBattleRet>(OPCODE_USER_BATTLERET_S,
                                                  [this](host::PageContainer& c) {
                                                    onBattle(c);
                                                    redraw(c);
                                                  })
      // Not parsed: the answer to adding vitality only makes the header redraw.
      .onBytes(OPCODE_ADD_VITALITYRET_S, [this](host::PageContainer& c) {
        refreshContent(c);
        redraw(c);
      });
}

// After every answer the page takes (a list that does not parse leaves it
// as it was).
void SnatchSilverPage::redraw(host::PageContainer& c) {
  refreshContent(c);
  rebuildAllItem(c);
  refreshReceiveContent(c);
}

void SnatchSilverPage::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m || m->getTypeId() != host::MSG_SEVERINFO_UPDATE) return;
  // Whatever the update was for, the friend store is read again once.
  c.removeMessage(host::MSG_SEVERINFO_UPDATE);
  // Cleared together with the listener, so onExit does not remove it a second time.
  listeningForFriends_ = false;
  refreshFriendsContent(c);
}

// --- tabs

void SnatchSilverPage::selectTab(host::PageContainer& c, int index) {
  if (index < 1 || index > 4) return;
  // The old tab is released before the new one is marked; in the other order, tapping the open tab
  // would leave it unmarked.
  if (host::MenuItemImage* old = c.getVarMenuItemImage("mTab" + std::to_string(curTab_))) old->unselected();
  if (host::MenuItemImage* now = c.getVarMenuItemImage("mTab" + std::to_string(index))) now->selected();
  // Set before the data is requested or drawn, because rebuildAllItem and refreshReceiveContent
  // draw the tab that curTab_ names.
  curTab_ = index;
  if (index == 3) {
    // An empty store is requested from the server, and the update message then leads to
    // refreshFriendsContent through onReceiveMessage. A player whose store stays empty is asked
    // for it again on each selection.
    if (layer_.host().serverData().getUserFriendsInfoTotalNum(1) == 0) {
      fl::pages::send<UserFriendsInfo_pb::OPUserFriendsInfo>(
          layer_, OPCODE_GET_USER_FRIENDS_INFO_C, true, [](UserFriendsInfo_pb::OPUserFriendsInfo& m) { m.set_version(1); });
      c.registerMessage(host::MSG_SEVERINFO_UPDATE);
      listeningForFriends_ = true;
    } else {
      refreshFriendsContent(c);
      refreshReceiveContent(c);
    }
    return;
  }
  Tab& t = tabs_[static_cast<std::size_t>(index)];
  // With needRequestEvery at 1 a tab is asked for on each selection; otherwise only while its flag
  // is 0, which for the loot tab clickRefresh brings back. Rows already on screen stay until the
  // answer's redraw.
  if (t.needRequestEvery == 1 || t.getDataFalg == 0) {
    sendTabRequest(index);
  } else {
    rebuildAllItem(c);
    refreshReceiveContent(c);
  }
}

void SnatchSilverPage::sendTabRequest(int index) {
  // A tab's list is asked once until its answer: a second tap in the frame
  // sends nothing more.
  switch (index) {
    case 1:
      fl::pages::ask<SnatchSilver_pb::OPGetListInfo>(
          layer_, answers_, tabs_[1].receiveOPCode, tabs_[1].sendOPCode, true,
          [](SnatchSilver_pb::OPGetListInfo& m) { m.set_version(1); });
      break;
    case 2: sendFightInfoRequest(); break;
    case 4:
      fl::pages::ask<SnatchSilver_pb::OPGetRankListInfo>(
          layer_, answers_, tabs_[4].receiveOPCode, tabs_[4].sendOPCode, true,
          [](SnatchSilver_pb::OPGetRankListInfo& m) { m.set_version(1); });
      break;
    default: break;
  }
}

void SnatchSilverPage::clickRefresh(host::PageContainer& c) {
  // Only the loot list is dropped. If another tab is open, selectTab below does not ask for it;
  // that happens when tab 1 is next chosen.
  tabs_[1].getDataFalg = 0;
  // Disabled at once; refreshCD enables it again when the time has run out.
  fl::pages::setEnabled(layer_, c, "mRefreshBtn", false);
  layer_.host().timers().createTimeCalcultor(kCooldownKey, cooldownSeconds());
  selectTab(c, curTab_);
}

void SnatchSilverPage::refreshCD(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  const double left = timers.hasKey(kCooldownKey) ? std::max(0.0, timers.getTimeLeft(kCooldownKey)) : 0;
  fl::pages::setLabel(layer_, c, "mRefreshCD", countdown(left));
  // Floored like the label, so the button opens as the label reaches 0:00; with 0.8 seconds left
  // it is already enabled.
  fl::pages::setEnabled(layer_, c, "mRefreshBtn", std::floor(left) <= 0);
  if (!isMidnight(layer_.host().gamePrecedure().getServerTime())) {
    refreshFlag = false;
    return;
  }
  // isMidnight can hold over many calls; the flag lets the first one refresh, and it is reset once
  // midnight is over.
  if (refreshFlag) return;
  refreshFlag = true;
  clickRefresh(c);
  // The rank list is asked for whichever tab is open; the loot list was marked for reloading by
  // clickRefresh.
  sendTabRequest(4);
  selectTab(c, curTab_);
}

// --- lists and drawing

void SnatchSilverPage::refreshFriendsContent(host::PageContainer& c) {
  enemies_.clear();
  host::ServerDateManager& data = layer_.host().serverData();
  // Group 1 of the store is scanned, and type 2 marks an enemy, the same value recordFriendChange
  // writes. Copies are kept, so a record later deleted from the store leaves no dangling pointer
  // here.
  for (int i = 0; i < data.getUserFriendsInfoTotalNum(1); ++i)
    if (const host::FriendInfo* f = data.getUserFriendsInfoIndex(i, 1); f && f->type() == 2) enemies_.push_back(*f);
  tabs_[3].contentNum = static_cast<int>(enemies_.size());
  rebuildAllItem(c);
}

void SnatchSilverPage::rebuildAllItem(host::PageContainer&) {
  if (!list_.exists()) return;
  list_.clear();
  const Tab& t = tabs_[static_cast<std::size_t>(curTab_)];
  // Rows from 1 at the bottom up: the kept players are reversed, so the first given is on top.
  std::vector<std::pair<int, int>> rows;
  // Three rows give (1,0), (2,1), (3,2). The count comes from the tab, so it must be updated along
  // with the list it describes.
  for (int i = 1; i <= t.contentNum; ++i) rows.emplace_back(i, i - 1);
  auto handler = guard_.wrap(presses_.rows(kListView, [this](const std::string& event, host::PageContainer& cell) {
    // mID is taken as the row, counted from 1, that onRefreshItemView expects.
    const host::CCReViSvItemData* data = cell.getItemDate();
    if (data && event == "luaRefreshItemView") onRefreshItemView(cell, data->mID);
  }));
  list_.build(layer_.host(), rows, t.contentCCBI, handler);
}

void SnatchSilverPage::refreshContent(host::PageContainer& c) {
  const host::UserBasicInfo& me = layer_.host().serverData().getUserBasicInfo();
  fl::pages::setLabel(layer_, c, "mName", me.name());
  fl::pages::setLabel(layer_, c, "mLV", num(me.level()));
  fl::pages::setLabel(layer_, c, "mQi", num(me.vitality()) + "/" + num(me.maxvitality()));
  fl::pages::setLabel(layer_, c, "mCoin", me.silvercoins());
}

void SnatchSilverPage::refreshReceiveContent(host::PageContainer& c) {
  const bool rankTab = curTab_ == 4;
  fl::pages::setVisible(layer_, c, "mNowNode", !rankTab);
  fl::pages::setVisible(layer_, c, "mLastWeekNode", rankTab);
  if (!rankTab) {
    // Three snatches out of a limit of ten read 3/10.
    fl::pages::setLabel(layer_, c, "mTodayLootNum",
                        num(static_cast<double>(alreadySnatch_)) + "/" + num(static_cast<double>(canSnatchLimit_)));
    fl::pages::setLabel(layer_, c, "mWeekLootNum", num(static_cast<double>(scoreInThisWeek_)));
    return;
  }
  fl::pages::setLabel(layer_, c, "mLastLootNum", num(static_cast<double>(scoreInLastWeek_)));
  // A rank of 0 or below is shown as not being in the ranking.
  fl::pages::setLabel(layer_, c, "mChartsTex",
                      rank_ > 0 ? fl::pages::langString(layer_, "@SnatchSilverInRank", {host::Value(rank_)})
                                : fl::pages::str(layer_, "@SnatchSilverNotInRank"));
}

// --- cells

// Each row press acts only on the tab whose cells carry it.
void SnatchSilverPage::declareRowPresses() {
  presses_
      .row(kListView, "onSnatch",
           [this](host::PageContainer& cell) {
             const auto* p = shownIn(cell, lootPlayers_);
             if (p && curTab_ == 1) snatch(kList, p->playerid(), p->isnpc(), p->playername());
           })
      .row(kListView, "onRankSnatch",
           [this](host::PageContainer& cell) {
             const auto* p = shownIn(cell, rankPlayers_);
             // Rank entries and enemies are sent with the NPC mark off; loot rows pass on the mark
             // their entry carries.
             if (p && curTab_ == 4) snatch(kRank, p->playerid(), false, p->playername());
           })
      .row(kListView, "onRevenge",
           [this](host::PageContainer& cell) {
             const auto* e = shownIn(cell, enemies_);
             if (e && curTab_ == 3) snatch(kEnemy, e->id(), false, e->name());
           })
      .row(kListView, "onAddEnemy",
           [this](host::PageContainer& cell) {
             // The row number is passed on, not the entry, because onEnemy and the enemy handlers
             // below look it up in their own lists.
             if (const auto row = rowIn(cell, reports_); row && curTab_ == 2) onEnemy(*row);
           })
      .row(kListView, "onDelFriendButton",
           [this](host::PageContainer& cell) {
             if (const auto row = rowIn(cell, enemies_); row && curTab_ == 3) onDelFriendButton(*row);
           })
      .row(kListView, "onLeaveMsgButton",
           [this](host::PageContainer& cell) {
             if (const auto row = rowIn(cell, enemies_); row && curTab_ == 3) onLeaveMsgButton(*row);
           })
      .row(kListView, "onShowEnemyTeam", [this](host::PageContainer& cell) {
        if (const auto row = rowIn(cell, enemies_); row && curTab_ == 3) onShowEnemyTeam(*row);
      });
}

void SnatchSilverPage::drawLineUp(host::PageContainer& cell, const SnatchSilver_pb::PlayerInfoList& player) {
  fl::pages::setLabel(layer_, cell, "mPlayerName", player.playername());
  fl::pages::setLabel(layer_, cell, "mLV", num(player.playerlevel()));
  fl::pages::setLabel(layer_, cell, "mCoin", num(static_cast<double>(player.basesnatchamount())));
  fl::pages::setLabel(layer_, cell, "mLootScoreNum", num(static_cast<double>(player.cangetscore())));
  // A reused cell hides the places its new player does not fill.
  for (int k = 1; k <= kLineUpPlaces; ++k) {
    const std::string frame = "mFrame" + std::to_string(k), icon = "mMem" + std::to_string(k);
    std::optional<host::DiscipleView> member;
    // A team of 3 leaves places 4 and 5 without a member, so their frame and icon are hidden
    // below. A member for whom no view comes back is hidden as well.
    if (k <= player.teamitem_size()) member = layer_.host().crewViews().disciple(player.teamitem(k - 1).memberid(), true);
    if (host::MenuItemImage* f = cell.getVarMenuItemImage(frame)) {
      f->setVisible(member.has_value());
      if (member) f->setNormalImage(layer_.host().frames().getFrameNormalSpirte(member->quality));
    }
    if (host::Sprite* s = cell.getVarSprite(icon)) {
      s->setVisible(member.has_value());
      if (member) s->setTexture(member->iconPic);
    }
  }
}

void SnatchSilverPage::drawReport(host::PageContainer& cell, const FightInfo& report) {
  const auto key = reportKey(report.msgtype());
  // A report of unknown type shows neither mark.
  fl::pages::setVisible(layer_, cell, "mLootWin", key && isWin(report.msgtype()));
  fl::pages::setVisible(layer_, cell, "mLootLose", key && !isWin(report.msgtype()));
  fl::pages::setLabel(layer_, cell, "mPlayerName", report.enemyname());
  fl::pages::setLabel(layer_, cell, "mLV", num(report.enemylevel()));
  const Age age = reportAge(layer_.host().gamePrecedure().getServerTime(), report.createtime());
  // All three values go in whatever the key, so shorter ages pass zeros in front: 5 minutes gives
  // 0, 0, 5.
  fl::pages::setLabel(layer_, cell, "mDay",
                      fl::pages::langString(layer_, age.key,
                                            {host::Value(static_cast<double>(age.v1)),
                                             host::Value(static_cast<double>(age.v2)),
                                             host::Value(static_cast<double>(age.v3))}));
  if (!key) {
    layer_.log("SnatchSilverPage: a report of type " + std::to_string(report.msgtype()) + " has no text");
    // The label is emptied because a reused cell could still show another report's text.
    fl::pages::setLabel(layer_, cell, "mSystemLabel", "");
    return;
  }
  const std::string text = fl::pages::langString(
      layer_, *key, {host::Value(report.enemyname()), host::Value(static_cast<double>(report.silveramount()))});
  const int width = fl::pages::settingNumber(layer_, "snatchAutoReturn").value_or(0);
  fl::pages::setLabel(layer_, cell, "mSystemLabel", fl::pages::autoReturn(layer_, text, width));
}

void SnatchSilverPage::onRefreshItemView(host::PageContainer& cell, int row) {
  // The row is checked against the list itself, since the rows were built from contentNum, which
  // is kept separately. A row outside the list leaves the cell as it is.
  auto at = [row](const auto& list) { return row >= 1 && row <= static_cast<int>(list.size()) ? &list[row - 1] : nullptr; };
  switch (curTab_) {
    case 1:
      if (const auto* p = at(lootPlayers_)) drawLineUp(cell, *p);
      break;
    case 2:
      if (const auto* r = at(reports_)) drawReport(cell, *r);
      break;
    case 3:
      if (const auto* e = at(enemies_)) {
        fl::pages::setLabel(layer_, cell, "mPlayerName", e->name());
        fl::pages::setLabel(layer_, cell, "mLV", num(e->level()));
      }
      break;
    case 4:
      if (const auto* p = at(rankPlayers_)) {
        drawLineUp(cell, *p);
        const bool top = p->rank() >= 1 && p->rank() <= 3;
        // Both are set each time, as a reused cell may carry the other state. Rank 2 takes its
        // picture from the setting mTopThreePic2; rank 4 shows its number.
        fl::pages::setVisible(layer_, cell, "mTopThreePic", top);
        fl::pages::setVisible(layer_, cell, "mRankNum", !top);
        if (top)
          fl::pages::setSprite(layer_, cell, "mTopThreePic",
                               layer_.host().settings().getSetting("mTopThreePic" + std::to_string(p->rank())));
        else
          fl::pages::setLabel(layer_, cell, "mRankNum", num(p->rank()));
      }
      break;
    default: break;
  }
}

}  // namespace modes

/*
 * Asks the server for the champions on entry, files the answer into one list per division and
 * shows the chosen tab's list as rows, from which a press asks for that champion's line-up.
 * LimitCardHallOfFameInfo is the state everything shares: dealFamousHallInfo fills it,
 * setButtonSelect picks the division, rebuildAllItemViews sorts and builds, and shownEntry leads a
 * cell back to its entry. Cells refer to positions in the sorted list, so a change to the shown
 * list must be followed by a rebuild.
 */
#include "competitions/card-level/LimitCardHallOfFamePage.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace competitions {

namespace {

namespace pb = LimitCardLevelCsBattle_pb;

// Names the scroll view for list_.make and ties the row presses and the cell events to that same
// list, so all three uses must agree.
constexpr const char* kList = "mSV";
// Position is the tab number minus one; the order has to match tabOf and championPlayer.
constexpr const char* kTabs[] = {"mFiveDivisionBtn", "mSixDivisionBtn", "mSevenDivisionBtn"};

}  // namespace

// The handlers registered here capture this, so the module must stay alive and in place as long as
// they can be called.
LimitCardHallOfFamePage::LimitCardHallOfFamePage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_.on<pb::OPFamousHallInfoRet>(OP_pb::OPCODE_LCL_FAMOUS_HALL_INFO_S,
                                       [this](const pb::OPFamousHallInfoRet& m) { dealFamousHallInfo(m); });
  // The page tells the answers to its own line-up views by its table, as the
  // service page beneath tells its own: a failure is shown once, here.
  answers_.on<pb::OPSeeBattleArrayInfoRet>(
      OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_S,
      [this](host::PageContainer&, const pb::OPSeeBattleArrayInfoRet& m, const pb::OPSeeBattleArrayInfo* asked) {
        // A success needs nothing here; an answer without a matching request is passed over in
        // silence.
        if (asked && !m.isrequiredsucc()) layer_.host().messageBox().Msg_Box_Lan("@LimitCardViewTeamFailed");
      });
  presses_.on("onFiveDivisionBtn", [this] { setButtonSelect(1); })
      .on("onSixDivisionBtn", [this] { setButtonSelect(2); })
      .on("onSevenDivisionBtn", [this] { setButtonSelect(3); })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onTeamBtn", [this](host::PageContainer& cell) {
        // The entry is looked up at the moment of the press, so a cell that matches none of the
        // chosen division's entries does nothing.
        if (const Entry* entry = shownEntry(cell)) onTeamBtn(*entry);
      });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreate__LimitCardHallOfFamePage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle LimitCardHallOfFamePage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        if (!list_.make(layer_.host(), c, kList, 10, 10)) layer_.log("LimitCardHallOfFamePage: no mSV");
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
}

void LimitCardHallOfFamePage::onEnter(host::PageContainer& c) {
  // Set before the request goes out, because the answer's path reads page_ to mark the tab
  // buttons.
  page_ = &c;
  fl::pages::setTTFLabel(layer_, c, "mSevenDivision", fl::pages::str(layer_, "@LimitCardSevenDivision"));
  fl::pages::setTTFLabel(layer_, c, "mSixDivision", fl::pages::str(layer_, "@LimitCardSixDivision"));
  fl::pages::setTTFLabel(layer_, c, "mFiveDivision", fl::pages::str(layer_, "@LimitCardFiveDivision"));
  // No rows are built on entry. They come when the answer reaches dealFamousHallInfo, or earlier
  // if a tab press rebuilds from entries kept from a former visit.
  fl::pages::ask<pb::OPFamousHallInfo>(layer_, answers_, OP_pb::OPCODE_LCL_FAMOUS_HALL_INFO_S, OP_pb::OPCODE_LCL_FAMOUS_HALL_INFO_C,
                                       true, [](pb::OPFamousHallInfo& m) { m.set_version(1); });
}

void LimitCardHallOfFamePage::onExit(host::PageContainer&) {
  // The list's view goes with the layout: let go of it here.
  list_.destroy();
  // From here on setButtonSelect leaves the buttons alone and only updates the held selection and
  // the list.
  page_ = nullptr;
}

// Replaces the entries of all three divisions, then opens the tab of the player's own battle
// count. With a battle count of 6, running term 4 and six-division champions of terms 1 to 3,
// championPlayer[1] gets four entries, the last one open, and tab 2 is shown.
void LimitCardHallOfFamePage::dealFamousHallInfo(const pb::OPFamousHallInfoRet& m) {
  HallOfFameInfo& s = LimitCardHallOfFameInfo;
  s.myBattlecount = m.battlecount();
  s.curTermId = m.termid();
  // Same order as championPlayer, since both are walked with the index d. The pointers reach into
  // m and hold only during this call; the entries take copies.
  const google::protobuf::RepeatedPtrField<pb::EachChampionPlayer>* lists[] = {
      &m.fivechampionplayer(), &m.sixchampionplayer(), &m.sevenchampionplayer()};
  for (std::size_t d = 0; d < 3; ++d) {
    std::vector<Entry>& list = s.championPlayer[d];
    // Without this a second answer would add its champions and another open row to those of the
    // first.
    list.clear();
    for (const pb::EachChampionPlayer& e : *lists[d]) list.push_back(Entry{e.playerinfo(), e.termid()});
    // The running term's row is open even when a champion of it is listed.
    Entry open;
    // The empty identify is the mark by which refreshItemView and onTeamBtn know the open row.
    open.playerInfo.set_playeridentify("");
    open.termId = s.curTermId;
    list.push_back(std::move(open));
  }
  // Each answer moves the selection to the player's own division, even if another tab was pressed
  // while waiting.
  setButtonSelect(tabOf(s.myBattlecount));
}

void LimitCardHallOfFamePage::setButtonSelect(int index) {
  if (page_) {
    fl::ControlMap selected;
    // Every button gets a value, so the one chosen before is switched off in the same call.
    for (int i = 1; i <= 3; ++i) selected[kTabs[i - 1]] = host::Value(i == index);
    if (fl::Common* common = layer_.module<fl::Common>()) common->setButtonsSelected(page_, selected);
  }
  // Must be stored before the rebuild: rebuildAllItemViews and shownEntry read the division from
  // here.
  LimitCardHallOfFameInfo.curSelectIndex = index;
  rebuildAllItemViews();
}

void LimitCardHallOfFamePage::rebuildAllItemViews() {
  // Comes before the early returns, so a division with nothing to show does not keep the rows of
  // the tab before it.
  list_.clear();
  const int index = LimitCardHallOfFameInfo.curSelectIndex;
  // The index is 0 until a tab is first selected, and index - 1 would then fall outside the array.
  if (index < 1 || index > 3) return;
  // Before any answer there is nothing to list.
  std::vector<Entry>& list = LimitCardHallOfFameInfo.championPlayer[static_cast<std::size_t>(index - 1)];
  if (list.empty()) return;
  // Sorts the held list itself, because shownEntry looks cells up in it; sorting a copy would put
  // rows and entries out of step. The sort is stable so that the open row, appended last, stays
  // behind a champion of the same term: 3, 1, 4, open 4 becomes 1, 3, 4, open 4.
  std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.termId < b.termId; });
  std::vector<int> ids;
  for (int i = 1; i <= static_cast<int>(list.size()); ++i) ids.push_back(i);
  list_.buildTopFirst(layer_.host(), ids, kCell,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                        if (e != "luaRefreshItemView") return;
                        if (const Entry* entry = shownEntry(cell)) refreshItemView(cell, *entry);
                      })));
}

// The result points into championPlayer and goes stale with the next answer or sort, so use it at
// once and don't keep it.
const LimitCardHallOfFamePage::Entry* LimitCardHallOfFamePage::shownEntry(const host::PageContainer& cell) const {
  const int index = LimitCardHallOfFameInfo.curSelectIndex;
  if (index < 1 || index > 3) return nullptr;
  return fl::pages::shownIn(cell, LimitCardHallOfFameInfo.championPlayer[static_cast<std::size_t>(index - 1)]);
}

// Draws either kind of row into a cell that may have held the other kind. What one branch hides
// the other must show again, so a node added to one branch needs handling in both.
void LimitCardHallOfFamePage::refreshItemView(host::PageContainer& cell, const Entry& entry) {
  const pb::PlayerInfo& p = entry.playerInfo;
  fl::pages::setVisible(layer_, cell, "mSession", true);
  fl::pages::setTTFLabel(layer_, cell, "mSession", fl::pages::langString(layer_, "@HallOfFameSession", {host::Value(entry.termId)}));
  if (p.playeridentify().empty()) {
    fl::pages::setVisible(layer_, cell, "mHeadPic", false);
    fl::pages::setVisible(layer_, cell, "mServer", false);
    fl::pages::setTTFLabel(layer_, cell, "mName", fl::pages::str(layer_, "@PeakWarPlayerIsNil"));
    for (const char* name : {"mTeamBtn", "mQualityFrame", "mViewtheteam", "mQualityFrameBG"}) fl::pages::setVisible(layer_, cell, name, false);
    return;
  }
  // The crew view only serves as a test that the icon is known; the picture itself comes from the
  // table row, which may be missing too.
  const std::optional<host::DiscipleView> crew = layer_.host().crewViews().disciple(p.playericon(), true);
  const host::TableItem* row = layer_.host().tableManagers().find("DiscipleTableManager", p.playericon());
  // A champion without a head picture shows none rather than the head a
  // reused cell showed before.
  const bool head = crew && row && row->has_topiconpic();
  fl::pages::setVisible(layer_, cell, "mHeadPic", head);
  if (head) fl::pages::setSprite(layer_, cell, "mHeadPic", row->topiconpic());
  fl::pages::setVisible(layer_, cell, "mName", true);
  fl::pages::setTTFLabel(layer_, cell, "mName", p.playername());
  fl::pages::setVisible(layer_, cell, "mServer", true);
  fl::pages::setTTFLabel(layer_, cell, "mServer", p.servername());
  // A reused cell shows again what an open row hid.
  for (const char* name : {"mTeamBtn", "mQualityFrame", "mViewtheteam", "mQualityFrameBG"}) fl::pages::setVisible(layer_, cell, name, true);
}

void LimitCardHallOfFamePage::onTeamBtn(const Entry& entry) {
  // A press on the open row has no champion to show.
  if (entry.playerInfo.playeridentify().empty()) return;
  const int index = LimitCardHallOfFameInfo.curSelectIndex;
  // Turns the tab back into the battle count, the reverse of tabOf: tab 1 asks with 5, tab 2 with
  // 6, tab 3 with 7.
  const int battleCount = index == 1 ? 5 : index == 2 ? 6 : 7;
  fl::pages::ask<pb::OPSeeBattleArrayInfo>(layer_, answers_, OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_S,
                                            OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_C, true, [&](pb::OPSeeBattleArrayInfo& m) {
                                              m.set_aimplayeridentify(entry.playerInfo.playeridentify());
                                              // Unlike the request of the points ranking page,
                                              // this one sets the champion flag and adds the term
                                              // and the battle count.
                                              m.set_isseechampion(true);
                                              m.set_termid(entry.termId);
                                              m.set_battlecount(battleCount);
                                            });
}

}  // namespace competitions

/*
 * Shows a list of war terms, one cell for each record, and lets the player ask for a champion's
 * line-up. rowsOf turns server records into sorted rows, onOpen stores them, and buildList makes
 * cells that look their row up again when they are drawn or pressed. The rows stay in
 * PeakWarHallOfFameLists until the exit clears them, so they have to be stored before the page
 * enters. Leaving sends a state request unless a newer opening is waiting.
 */
#include "competitions/peak-war/PeakWarHallOfFamePage.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "competitions/peak-war/PeakWarTools.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace competitions {

namespace pb = CSSuperBattle_pb;

namespace {
constexpr const char* kList = "mSV";
}  // namespace

PeakWarHallOfFamePage::PeakWarHallOfFamePage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // A refused request is told to the player here; a good answer changes nothing on this page.
  answers_.on<pb::OPCSBattleArrayInfoRet>(OP_pb::OPCODE_CSSB_BATTLEARRAY_INFO_S, [this](const pb::OPCSBattleArrayInfoRet& m) {
    if (!m.resultok()) showMessage(layer_, "@CSGetBattleInfoFailed");
  });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onTeamBtn", [this](host::PageContainer& cell) {
        if (const Row* row = fl::pages::shownIn(cell, PeakWarHallOfFameLists)) onTeamBtn(*row);
      });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

// Identity and name are copied without a presence test: an unset protobuf string reads as empty,
// and an empty identity is what isChampion takes for a term without a champion.
std::vector<PeakWarHallOfFamePage::Row> PeakWarHallOfFamePage::rowsOf(
    const google::protobuf::RepeatedPtrField<pb::CSSBPlayerInfo>& info) {
  std::vector<Row> rows;
  for (const pb::CSSBPlayerInfo& p : info) {
    Row r;
    r.playerIdentify = p.playeridentify();
    r.playerName = p.playername();
    // Presence is tested because an unset number would read as 0 and then pass for a real item,
    // level or term.
    if (p.has_playeritemid()) r.playerItemId = p.playeritemid();
    if (p.has_playerlevel()) r.playerLevel = p.playerlevel();
    if (p.has_termid()) r.termId = p.termid();
    if (p.has_servername()) r.serverName = p.servername();
    rows.push_back(std::move(r));
  }
  // Terms 3, none, 5 come out as 5, 3, none. Two rows without a term compare as equal, which keeps
  // the ordering valid for the sort and leaves them, like rows of equal term, in message order.
  // The terms are dereferenced once both are known to exist.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (!a.termId || !b.termId) return a.termId.has_value() && !b.termId.has_value();
    return *a.termId > *b.termId;
  });
  return rows;
}

void PeakWarHallOfFamePage::onOpen(const Opening& opening, host::PageContainer* shown) {
  PeakWarHallOfFameLists = opening.rows;
  // Without a page on show the rows just wait: the enter step builds the list from them.
  if (shown) buildList();
}

fl::LifeCycle PeakWarHallOfFamePage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        if (!list_.make(layer_.host(), c, kList, 10, 10)) layer_.log("PeakWarHallOfFamePage: no mSV");
      })
      .enter([this](host::PageContainer& c) {
        // The exit destroys the list, so an entry that finds none makes it again before building.
        if (!list_.exists() && !list_.make(layer_.host(), c, kList, 10, 10)) layer_.log("PeakWarHallOfFamePage: no mSV");
        buildList();
      })
      .exit([this] {
        // Rows and list go on both kinds of exit, which is why this stands before the test for a
        // waiting opening.
        PeakWarHallOfFameLists.clear();
        list_.destroy();
        // A copy that leaves only to come back with a newer opening is no close:
        // the main page beneath stands as it is.
        if (layer_.openingWaits(kName)) return;
        fl::pages::send<pb::OPCSSBState>(layer_, OP_pb::OPCODE_CSSB_STATE_C, true, [](pb::OPCSSBState& m) { m.set_version(1); });
      });
}

void PeakWarHallOfFamePage::buildList() {
  list_.clear();
  std::vector<int> ids;
  // The ids count from 1, so three rows give 1, 2, 3 and no rows give an empty list.
  for (int i = 1; i <= static_cast<int>(PeakWarHallOfFameLists.size()); ++i) ids.push_back(i);
  list_.build(layer_.host(), ids, kCell,
              guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                if (e != "luaRefreshItemView") return;
                if (const Row* row = fl::pages::shownIn(cell, PeakWarHallOfFameLists)) drawCell(cell, *row);
              })));
}

void PeakWarHallOfFamePage::drawCell(host::PageContainer& cell, const Row& row) {
  fl::pages::setVisible(layer_, cell, "mSession", true);
  const std::string term = row.termId ? std::to_string(*row.termId) : std::string();
  fl::pages::setTTFLabel(layer_, cell, "mSession", fl::pages::langString(layer_, "@HallOfFameSession", {host::Value(term)}));
  // The term label above is set for both kinds of row; a term without a champion keeps it and
  // replaces the name with a fixed text.
  if (!row.isChampion()) {
    fl::pages::setVisible(layer_, cell, "mHeadPic", false);
    fl::pages::setVisible(layer_, cell, "mServer", false);
    fl::pages::setTTFLabel(layer_, cell, "mName", fl::pages::str(layer_, "@PeakWarPlayerIsNil"));
    for (const char* name : {"mTeamBtn", "mViewtheteam", "mQualityFrame", "mQualityFrameBG"}) fl::pages::setVisible(layer_, cell, name, false);
    return;
  }
  // A record without a crew id has no head picture to show.
  const host::TableItem* crew =
      row.playerItemId ? layer_.host().tableManagers().find("DiscipleTableManager", *row.playerItemId) : nullptr;
  // The crew pointer may be null here, so it is tested before its picture field is read.
  const bool head = crew && crew->has_topiconpic();
  fl::pages::setVisible(layer_, cell, "mHeadPic", head);
  if (head) fl::pages::setSprite(layer_, cell, "mHeadPic", crew->topiconpic());
  fl::pages::setVisible(layer_, cell, "mName", true);
  fl::pages::setTTFLabel(layer_, cell, "mName", row.playerName);
  fl::pages::setVisible(layer_, cell, "mServer", true);
  fl::pages::setTTFLabel(layer_, cell, "mServer", row.serverName.value_or(""));
  // A reused cell shows again what a row without champion hid.
  for (const char* name : {"mTeamBtn", "mViewtheteam", "mQualityFrame", "mQualityFrameBG"}) fl::pages::setVisible(layer_, cell, name, true);
}

void PeakWarHallOfFamePage::onTeamBtn(const Row& row) {
  if (!row.isChampion()) return;
  // A line-up is asked for by identity and term together, so a champion without a term is logged
  // and no request goes out.
  if (!row.termId) {
    layer_.log("PeakWarHallOfFamePage: champion " + row.playerIdentify + " has no term to ask its line-up for");
    return;
  }
  requestPeakLineup(layer_, answers_, row.playerIdentify, *row.termId);
}

}  // namespace competitions

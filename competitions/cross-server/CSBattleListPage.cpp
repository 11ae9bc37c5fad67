/*
 * Lists either the player's own matches of an edition or the games of one match, and asks for the
 * playback of a chosen one. battleInfo holds the mode, the chosen match and the rows: onOpen sets
 * it, getBattleList asks for what the mode needs, and the list answers are checked against it
 * before they fill the rows and rebuild the list. Tapping an own match that is not a knockout
 * match turns the same popup to that match's games through a posted refresh. Rows may show their
 * players swapped; hasChangePos remembers this, since the server numbers sides unswapped.
 */
#include "competitions/cross-server/CSBattleListPage.h"

#include <algorithm>
#include <tuple>

#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/PageManager.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace pb = CsBattle_pb;

constexpr int kLeft = 1;
constexpr int kRight = 2;
// The player's own matches and a match's games are listed in lists of their own.
constexpr const char* kMineList = "mPopUpSV2";
constexpr const char* kGamesList = "mPopUpSV";

// Puts the viewing player on the left when he is the server's player 2, and marks the row as
// swapped. The winner is kept as a player id, so the swap does not touch it. A match without a
// second player leaves rightPlayer unset.
CSBattleListPage::Row rowOf(const pb::CSPlayerVSInfo& vs, const std::string& viewer) {
  CSBattleListPage::Row r;
  r.id = vs.vsidentify();
  r.battleId = vs.battleid();
  r.stage = vs.battlestage();
  r.leftPlayer = getPlayerInfo(vs.player1());
  if (vs.has_player2()) {
    r.rightPlayer = getPlayerInfo(vs.player2());
    if (r.rightPlayer->id == viewer) {
      std::swap(r.leftPlayer, *r.rightPlayer);
      r.hasChangePos = true;
    }
  }
  if (vs.has_winnerplayer()) r.winner = vs.winnerplayer();
  return r;
}

// The values fill PlayerRecord by position, so their order has to follow its members.
PlayerRecord recordOfSide(const PlayerSide& p) { return {p.playerItemId, p.playerName, p.playerIdentify, p.serverName}; }

}  // namespace

CSBattleListPage::CSBattleListPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kMineList, "onView", [this](host::PageContainer& cell) { onViewBattle(cell); })
      .row(kGamesList, "onView", [this](host::PageContainer& cell) { onViewBattle(cell); });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

// Clearing the rows matters because onVsInfo appends to them. The match is dropped too, so a
// caller that wants one has to set it afterwards.
void CSBattleListPage::setType(int battleId, int type) {
  battleInfo.battleId = battleId;
  battleInfo.battleType = type;
  battleInfo.battleList.clear();
  battleInfo.vsInfo.reset();
}

void CSBattleListPage::setVSInfo(const VsRecord& vs, const std::optional<std::string>& playerId) {
  setType(vs.battleId, Type_Playback);
  Row r;
  r.id = vs.vsIdentify;
  r.battleId = vs.battleId;
  r.stage = vs.battleStage;
  // Swaps only sides that were not swapped before. With A against B and B as the player, B goes
  // left and hasChangePos becomes true; a record that already arrives with hasChangePos keeps its
  // order, as a second swap would undo the first.
  const bool swap = !vs.hasChangePos && playerId && vs.player2.playerIdentify == *playerId;
  PlayerRecord one = recordOfSide(vs.player1), two = recordOfSide(vs.player2);
  r.leftPlayer = swap ? two : one;
  r.rightPlayer = swap ? one : two;
  r.hasChangePos = vs.hasChangePos || swap;
  battleInfo.vsInfo = r;
}

void CSBattleListPage::onOpen(const Opening& o, host::PageContainer* shown) {
  if (o.vs)
    setVSInfo(*o.vs, o.playerIdentify);
  else
    setType(o.battleId, o.type);
  if (!shown) return;
  // Drawn at once from the emptied rows, so the former match's games do not stay on screen until
  // the answer arrives.
  rebuildAllItem(*shown);
  getBattleList();
}

fl::LifeCycle CSBattleListPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) {
        const host::GameMessage* m = c.getMessage();
        const auto* refresh = m ? m->getTrueType<host::MsgMainFrameRefreshPage>() : nullptr;
        // Only a refresh that names this page asks again; onViewBattle posts one to load a match's
        // games.
        if (refresh && refresh->pagename() == kName) getBattleList();
      });
}

void CSBattleListPage::onEnter(host::PageContainer& c) {
  page_ = &c;
  c.registerMessage(host::MSG_MAINFRAME_REFRESH);
  // The summary node stays hidden until rebuildAllItem shows it for the player's own matches.
  fl::pages::setVisible(layer_, c, "mPopUpTexNode", false);
  getBattleList();
}

void CSBattleListPage::onExit(host::PageContainer& c) {
  list_.destroy();
  c.removeMessage(host::MSG_MAINFRAME_REFRESH);
  page_ = nullptr;
}

void CSBattleListPage::getBattleList() {
  if (battleInfo.battleType == Type_MyBattle) {
    fl::pages::ask<pb::OPCSBattleFetchMyBattle>(layer_, answers_, OP_pb::OPCODE_CS_MYPLAYBACK_S, OP_pb::OPCODE_CS_MYPLAYBACK_C,
                                                true, [&](pb::OPCSBattleFetchMyBattle& m) { m.set_battleid(battleInfo.battleId); });
    return;
  }
  // Without a chosen match, id 0 is asked for, and onVsInfo drops the answer because vsInfo is
  // empty.
  const std::int64_t vsId = battleInfo.vsInfo ? battleInfo.vsInfo->id : 0;
  fl::pages::ask<pb::OPCSBattleRequestVsInfo>(layer_, answers_, OP_pb::OPCODE_CS_WARPLAYBACK_LISTSTATE_S,
                                              OP_pb::OPCODE_CS_WARPLAYBACK_LISTSTATE_C, true,
                                              [&](pb::OPCSBattleRequestVsInfo& m) { m.set_vsidentify(vsId); });
}

void CSBattleListPage::declareAnswers() {
  // The fight record goes to the fight page as it came.
  answers_.onReceiver<UserBattle_pb::OPUserBattleRet>(OP_pb::OPCODE_USER_BATTLERET_S, [this](host::PageContainer& c) {
    if (fl::Common* common = layer_.module<fl::Common>()) common->setBlackBoardVariable("BattleHideUpgradeEquip", true);
    const std::string& bytes = c.getRecPacketBuffer();
    fl::pages::postShowFight(layer_, bytes, true);
  });
  // Success does nothing here; opening the fight is left to the handler of the fight record above.
  answers_.on<pb::OPCSBattleViewBattleRet>(OP_pb::OPCODE_CS_WARPLAYBACK_S, [this](const pb::OPCSBattleViewBattleRet& m) {
    if (!m.resultok()) showMessage(layer_, "@CSWarPlaybackNotGot");
  });
  // Each list answer is drawn for the match or edition its request named:
  // the popup opened again in place for another one draws only that one's.
  answers_
      .on<pb::OPCSBattleRequestVsInfoRet>(OP_pb::OPCODE_CS_WARPLAYBACK_LISTSTATE_S,
                                          [this](host::PageContainer& c, const pb::OPCSBattleRequestVsInfoRet& m,
                                                 const pb::OPCSBattleRequestVsInfo* asked) { onVsInfo(c, m, asked); });
  answers_.on<pb::OPCSBattleFetchMyBattleRet>(
      OP_pb::OPCODE_CS_MYPLAYBACK_S, [this](host::PageContainer& c, const pb::OPCSBattleFetchMyBattleRet& m,
                                            const pb::OPCSBattleFetchMyBattle* asked) { onMyBattles(c, m, asked); });
}

void CSBattleListPage::onVsInfo(host::PageContainer& c, const pb::OPCSBattleRequestVsInfoRet& m,
                                const pb::OPCSBattleRequestVsInfo* asked) {
  const bool shown = battleInfo.battleType == Type_Playback && battleInfo.vsInfo &&
                     (!asked || asked->vsidentify() == battleInfo.vsInfo->id);
  if (!shown) {
    layer_.log("CSBattleListPage: the games of match " + std::to_string(asked ? asked->vsidentify() : 0) +
               " are no longer shown; not drawn");
    return;
  }
  if (!m.resultok()) {
    showMessage(layer_, "@GetBattleListStateFailed");
  } else {
    const Row& vs = *battleInfo.vsInfo;
    // Take server sides A (1) and B (2) shown swapped, so left is B and right is A: winner 1 then
    // gives right, which is A. Unswapped, winner 2 gives right and winner 1 gives left.
    const std::string left = vs.leftPlayer.id, right = vs.rightPlayer ? vs.rightPlayer->id : std::string();
    for (int w : m.winnerid()) {
      Row game = vs;
      // The server numbers winners by the match's own sides.
      if (vs.hasChangePos)
        game.winner = w == kLeft ? right : left;
      else
        game.winner = w == kRight ? right : left;
      battleInfo.battleList.push_back(std::move(game));
    }
  }
  rebuildAllItem(c);
}

void CSBattleListPage::onMyBattles(host::PageContainer& c, const pb::OPCSBattleFetchMyBattleRet& m,
                                   const pb::OPCSBattleFetchMyBattle* asked) {
  if (battleInfo.battleType != Type_MyBattle || (asked && asked->battleid() != battleInfo.battleId)) {
    layer_.log("CSBattleListPage: the games of edition " + std::to_string(asked ? asked->battleid() : 0) +
               " are no longer shown; not drawn");
    return;
  }
  std::vector<Row> rows;
  for (const auto& vs : m.mybattlevs()) rows.push_back(rowOf(vs, m.playeridentify()));
  CSTools* tools = layer_.module<CSTools>();
  // Without the tools module, or before the cross battle has begun, the figures with ls in their
  // names are used for the summary.
  const bool cs = m.csgoingstage() > 0 && tools && tools->isCrossBattleBegin(battleInfo.battleId);
  int losses = 0;
  for (const auto& vs : m.konckoutvs()) {
    Row r = rowOf(vs, m.playeridentify());
    r.isKnockout = true;
    r.groupId = vs.battlegroup();
    // A knockout match in the answer counts as a loss, except that with cs set those at or below
    // lsgoingstage do not: with lsgoingstage 3, stage 2 is left out and stage 4 counts.
    if (!(cs && r.stage <= m.lsgoingstage())) ++losses;
    rows.push_back(std::move(r));
  }
  // Descending by edition, then stage, group and id: edition 5 stage 1 stands before edition 4
  // stage 6. Equal keys keep the order in which they were added.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return std::tie(a.battleId, a.stage, a.groupId, a.id) > std::tie(b.battleId, b.stage, b.groupId, b.id);
  });
  battleInfo.battleList = std::move(rows);
  Summary& s = battleInfo.result;
  s.isCsKnockout = cs;
  s.isInWinnerGroup = (cs ? m.csgoinggroup() : m.lsgoinggroup()) == 1;
  s.loseCount = losses;
  // A total of 5 with 2 losses gives 3 wins. The subtraction is done in 64 bits and its result
  // held at INT32_MIN or above, so that the narrowing cast keeps its value; the upper end needs no
  // bound since losses is never negative.
  s.winCount = static_cast<int>(std::max<std::int64_t>(std::int64_t{cs ? m.totalcskonckout() : m.totallskonckout()} - losses, INT32_MIN));
  s.rankStage = cs ? m.csgoingstage() : m.lsgoingstage();
  rebuildAllItem(c);
}

std::string CSBattleListPage::summaryText() const {
  const Summary& s = battleInfo.result;
  CSTools* tools = layer_.module<CSTools>();
  int rank = stageToRank(s.rankStage, !s.isCsKnockout);
  // Rank 2 becomes 3 while isBeforeTheFinal holds; without the tools module it stays 2. Rank 0
  // gets no group name in front of its text.
  if (rank == 2 && tools && tools->isBeforeTheFinal(battleInfo.battleId, s.isCsKnockout)) rank = 3;
  std::string rankText = fl::pages::str(layer_, "@CSBattleRank_" + std::to_string(rank));
  if (rank != 0) rankText = fl::pages::str(layer_, s.isInWinnerGroup ? "@Skyreign" : "@TheBrightling") + rankText;
  const std::string name = tools ? tools->getKnockoutBattleName(s.isCsKnockout) : "";
  return fl::pages::langString(layer_, "@CSKnockoutCount",
                               {host::Value(name), host::Value(s.winCount), host::Value(s.loseCount), host::Value(rankText)});
}

void CSBattleListPage::rebuildAllItem(host::PageContainer& c) {
  list_.destroy();
  const bool mine = battleInfo.battleType == Type_MyBattle;
  fl::pages::setLabel(layer_, c, "mPopUpTitle", fl::pages::str(layer_, mine ? "@CSMyBattle" : "@CSBattlePlayback"));
  if (mine) fl::pages::setLabel(layer_, c, "mTheWarTimesTex", summaryText());
  fl::pages::setVisible(layer_, c, "mPopUpSV", !mine);
  fl::pages::setVisible(layer_, c, "mPopUpTexNode", mine);
  fl::pages::setVisible(layer_, c, "mPopUPSV2", mine);
  const char* listName = mine ? kMineList : kGamesList;
  if (!list_.make(layer_.host(), c, listName)) return;
  std::vector<int> ids;
  for (int i = 1; i <= static_cast<int>(battleInfo.battleList.size()); ++i) ids.push_back(i);
  list_.buildTopFirst(layer_.host(), ids, kRow,
                      guard_.wrap(presses_.rows(listName, [this](const std::string& e, host::PageContainer& cell) {
                        onRow(e, cell);
                      })));
  if (host::ScrollView* view = c.getVarScrollView(listName)) layer_.host().scriptMath().setSwallowsTouches(view);
}

void CSBattleListPage::onRow(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  if (const Row* row = fl::pages::shownIn(cell, battleInfo.battleList)) drawRow(cell, *row);
}

void CSBattleListPage::drawRow(host::PageContainer& cell, const Row& row) {
  fl::pages::setVisible(layer_, cell, "mMyGameNode", false);
  fl::pages::setLabel(layer_, cell, "mPUCTitle", fl::pages::str(layer_, "@CSBattleName_" + std::to_string(row.stage)));
  fl::pages::setLabel(layer_, cell, "mLeftServer", row.leftPlayer.serverName);
  fl::pages::setLabel(layer_, cell, "mRightServer", row.rightPlayer ? row.rightPlayer->serverName : "");
  fl::pages::setTTFLabel(layer_, cell, "mLeftPlayerName", row.leftPlayer.name, kListNameSize);
  fl::pages::setTTFLabel(layer_, cell, "mRightPlayerName", row.rightPlayer ? row.rightPlayer->name : "", kListNameSize);
  drawCrew(layer_, cell, "mLeftMemPic", "mLeftFrame", row.leftPlayer.discipleId);
  // A match without an opponent shows blank names and the head drawn for id 0.
  if (row.rightPlayer)
    drawCrew(layer_, cell, "mRightMemPic", "mRightFrame", row.rightPlayer->discipleId);
  else
    drawListHead(layer_, cell, "mRightMemPic", "mRightFrame", 0);
  // An absent right player and an absent winner count as equal.
  const std::optional<std::string> right = row.rightPlayer ? std::optional(row.rightPlayer->id) : std::nullopt;
  // With A on the left and winner A, the two flags are true and false. With no winner, both are
  // false if there is an opponent; without one, the right flag is true.
  drawListResult(layer_, cell, std::optional(row.leftPlayer.id) == row.winner, right == row.winner);
}

void CSBattleListPage::onViewBattle(host::PageContainer& cell) {
  const std::optional<int> id = fl::pages::shownRow(cell, static_cast<int>(battleInfo.battleList.size()));
  if (!id) return;
  const int rowIndex = *id;
  const Row row = battleInfo.battleList[static_cast<std::size_t>(rowIndex - 1)];
  // The whole row becomes the chosen match, hasChangePos included, which onVsInfo needs to assign
  // the winners. The list is emptied before the refresh because the games are appended to it.
  if (battleInfo.battleType == Type_MyBattle && !row.isKnockout) {
    battleInfo.battleType = Type_Playback;
    battleInfo.vsInfo = row;
    battleInfo.battleList.clear();
    fl::pages::postRefreshPage(layer_, kName);
    return;
  }
  // Set before the request, so the fight type is in place by the time an answer opens the fight.
  layer_.host().fightPage().setFightType(host::FightPage::FT_Playback);
  fl::pages::ask<pb::OPCSBattleViewBattle>(layer_, answers_, OP_pb::OPCODE_CS_WARPLAYBACK_S, OP_pb::OPCODE_CS_WARPLAYBACK_C,
                                          true, [&](pb::OPCSBattleViewBattle& m) {
                                            m.set_vsidentify(row.id);
                                            // Turns are sent counted from 0 while rows count from
                                            // 1: the third game sends 2.
                                            m.set_turnindex(rowIndex - 1);
                                          });
}

}  // namespace competitions

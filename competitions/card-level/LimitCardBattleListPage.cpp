/*
 * Lists the turns of one match or of the player's own games in a popup and plays the replay of a
 * chosen row. Each opening is kept in LimitCardBattleListInfo, and show() sends the request that
 * fits it. The answer handlers drop a list that no longer fits the opening; otherwise takeList
 * stores, sorts and draws it. A press on a row asks for a replay, and the granted answer sets
 * replayOwed_, which lets one battle packet through. A countdown polled by onExecute closes the
 * popup, and onExit resets the opening and the replay flag.
 */
#include "competitions/card-level/LimitCardBattleListPage.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace pb = LimitCardLevelCsBattle_pb;

constexpr const char* kList = "mPopUpSV2";

}  // namespace

LimitCardBattleListPage::LimitCardBattleListPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onView", [this](host::PageContainer& cell) {
        // The turn is looked up at the moment of the press, and a cell that matches no turn does
        // nothing.
        if (const pb::PlayerVsInfo* turn = fl::pages::shownIn(cell, list)) onView(*turn);
      });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
  layer_.setHook("ShowLimitCardBattleListPage", [this](const host::Args& a) -> host::Value {
    // The hook's arguments are, in order, own games or not, the stage, the match identifier and
    // the seconds left. A stage or time that cannot be read as a number becomes 0.
    const std::optional<std::string> vs = fl::pages::textArg(fl::pages::arg(a, 2));
    ShowLimitCardBattleListPage(fl::pages::arg(a, 0).truthy(), fl::toInteger<int>(fl::pages::arg(a, 1)).value_or(0), vs,
                                fl::toNumber(fl::pages::arg(a, 3)).value_or(0));
    return {};
  });
}

void LimitCardBattleListPage::ShowLimitCardBattleListPage(bool isMyGame, int stage, const std::optional<std::string>& vsIdentify,
                                                          double leftTime) {
  fl::pages::open<LimitCardBattleListPage>(layer_, {isMyGame, stage, vsIdentify, leftTime});
}

// The opening is stored first because show() reads the member. A popup that is not up yet gets its
// request from onEnter instead.
void LimitCardBattleListPage::onOpen(const Opening& opening, host::PageContainer* shown) {
  LimitCardBattleListInfo = opening;
  if (shown) show(*shown);
}

// Turns given as stage/turn 8/1, 10/1, 8/2 come out as 8/2, 8/1, 10/1. As the list is built from
// the bottom, 10/1 ends on top and turn 1 stands above turn 2. Turns equal in both keep the
// server's order.
void LimitCardBattleListPage::sortTurns(std::vector<pb::PlayerVsInfo>& turns) {
  std::stable_sort(turns.begin(), turns.end(), [](const pb::PlayerVsInfo& a, const pb::PlayerVsInfo& b) {
    if (a.battlestage() != b.battlestage()) return a.battlestage() < b.battlestage();
    return a.turn() > b.turn();
  });
}

fl::LifeCycle LimitCardBattleListPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        // Without the scroll view the popup still opens, and only the log tells of it.
        if (!list_.make(layer_.host(), c, kList, 10, 10)) layer_.log("LimitCardBattleListPage: no mPopUpSV2");
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this] { onExecute(); });
}

// --- life cycle

void LimitCardBattleListPage::onEnter(host::PageContainer& c) {
  page_ = &c;
  show(c);
}

void LimitCardBattleListPage::show(host::PageContainer& c) {
  const BattleListInfo& info = LimitCardBattleListInfo;
  if (info.isMyGame) {
    fl::pages::setLabel(layer_, c, "mPopUpTitle", fl::pages::str(layer_, "@MyGame"));
    fl::pages::ask<pb::OPMyGameInfo>(layer_, answers_, OP_pb::OPCODE_LCL_MY_GAME_INFO_S, OP_pb::OPCODE_LCL_MY_GAME_INFO_C, true,
                                     [](pb::OPMyGameInfo& m) { m.set_version(1); });
  } else {
    fl::pages::setLabel(layer_, c, "mPopUpTitle", fl::pages::str(layer_, "@CSBattlePlayback"));
    fl::pages::ask<pb::OPBattlePlayerBackInfo>(layer_, answers_, OP_pb::OPCODE_LCL_BATTLE_PLAYER_BACK_INFO_S,
                                               OP_pb::OPCODE_LCL_BATTLE_PLAYER_BACK_INFO_C, true,
                                               [&](pb::OPBattlePlayerBackInfo& m) {
                                                 // An absent identifier is sent as an empty string.
                                                 // The answer handler makes the same replacement
                                                 // before it compares, so the two must stay alike.
                                                 m.set_uniqueidentify(info.vsIdentify.value_or(""));
                                               });
  }
  host::TimeCalculator& timers = layer_.host().timers();
  // An opening in place finds the previous countdown still running. It is removed so that the new
  // one starts from this opening's time.
  if (timers.hasKey(kTimer)) timers.removeTimeCalcultor(kTimer);
  timers.createTimeCalcultor(kTimer, info.leftTime);
  timerLeft = info.leftTime;
}

void LimitCardBattleListPage::onExit(host::PageContainer&) {
  list_.destroy();
  host::TimeCalculator& timers = layer_.host().timers();
  if (timers.hasKey(kTimer)) timers.removeTimeCalcultor(kTimer);
  // Resetting the opening and the owed replay keeps a grant whose battle never arrived from
  // playing in a later opening.
  LimitCardBattleListInfo = BattleListInfo{};
  replayOwed_ = false;
  page_ = nullptr;
}

void LimitCardBattleListPage::onExecute() {
  host::TimeCalculator& timers = layer_.host().timers();
  // The key is gone once the countdown has run out, so later calls stop here and the close is
  // posted once.
  if (!timers.hasKey(kTimer)) return;
  timerLeft = timers.getTimeLeft(kTimer);
  if (timerLeft > 0) return;
  timerLeft = 0;
  timers.removeTimeCalcultor(kTimer);
  fl::pages::postPopPage(layer_, kName);
}

// --- answers

void LimitCardBattleListPage::declareAnswers() {
  // Each list is drawn for the opening that asked for it: the popup opened
  // again in place for another match draws only that one's turns.
  answers_.on<pb::OPBattlePlayerBackInfoRet>(
      OP_pb::OPCODE_LCL_BATTLE_PLAYER_BACK_INFO_S,
      [this](host::PageContainer&, const pb::OPBattlePlayerBackInfoRet& m, const pb::OPBattlePlayerBackInfo* asked) {
        const BattleListInfo& info = LimitCardBattleListInfo;
        // If the popup was opened for match A and then for match B, the late answer for A carries
        // A's identifier and is dropped. When there is no request to compare with, only the kind
        // of list is checked.
        if (info.isMyGame || (asked && asked->uniqueidentify() != info.vsIdentify.value_or("")))
          return layer_.log("LimitCardBattleListPage: turns of a match no longer shown; not drawn");
        takeList(m.playervsinfo());
      });
  answers_.on<pb::OPMyGameInfoRet>(OP_pb::OPCODE_LCL_MY_GAME_INFO_S, [this](const pb::OPMyGameInfoRet& m) {
    if (!LimitCardBattleListInfo.isMyGame) return layer_.log("LimitCardBattleListPage: own games no longer shown; not drawn");
    takeList(m.playervsinfo());
  });
  // Held while the popup is open; a line-up view is not this popup's to show.
  answers_.onReceiver<pb::OPSeeBattleArrayInfoRet>(OP_pb::OPCODE_LCL_SEE_BATTLE_ARRAY_INFO_S, [](host::PageContainer&) {});
  // A replay granted to this popup's request follows as the next battle.
  answers_.on<pb::OPSeeBattleBackProcessRet>(
      OP_pb::OPCODE_LCL_SEE_BATTLE_BACK_PROGRESS_S,
      [this](host::PageContainer&, const pb::OPSeeBattleBackProcessRet& m, const pb::OPSeeBattleBackProcess* asked) {
        // This is an assignment, not just a set: a refusal, or an answer without a request of this
        // popup, also withdraws an earlier grant.
        replayOwed_ = asked && m.state() == 1;
        if (m.state() != 1) showMessage(layer_, "@LimitCardBackBattleStatus2");
      });
  // The main page beneath plays only its own challenges; a replay is played
  // here, once, and only the one this popup asked for.
  answers_.onReceiver<UserBattle_pb::OPUserBattleRet>(OP_pb::OPCODE_USER_BATTLERET_S, [this](host::PageContainer& c) {
    if (!replayOwed_) return;
    // Cleared before the fight is posted, so a second battle packet is ignored until another
    // replay is granted.
    replayOwed_ = false;
    layer_.host().fightPage().setFightType(host::FightPage::FT_Playback);
    const std::string& bytes = c.getRecPacketBuffer();
    fl::pages::postShowFight(layer_, bytes, true);
  });
}

// The row ids are positions in list, so the sort must come before the rebuild. Reordering list
// later without a rebuild would tie rows to other turns.
void LimitCardBattleListPage::takeList(const google::protobuf::RepeatedPtrField<pb::PlayerVsInfo>& turns) {
  list.assign(turns.begin(), turns.end());
  sortTurns(list);
  rebuildList();
}

// --- rows

void LimitCardBattleListPage::rebuildList() {
  // Cleared before the check for an empty list, so that an answer without turns leaves no old rows
  // behind.
  list_.clear();
  if (list.empty()) return;
  // The first of the sorted turns goes in at the bottom.
  std::vector<int> ids;
  // Ids count from 1: three turns give 1, 2, 3.
  for (int i = 1; i <= static_cast<int>(list.size()); ++i) ids.push_back(i);
  list_.build(layer_.host(), ids, kCell,
              guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                if (e != "luaRefreshItemView") return;
                if (const pb::PlayerVsInfo* turn = fl::pages::shownIn(cell, list)) refreshItemView(cell, *turn);
              })));
}

void LimitCardBattleListPage::refreshItemView(host::PageContainer& cell, const pb::PlayerVsInfo& turn) {
  // An absent second player reads as an empty record.
  const pb::PlayerInfo& left = turn.player1info();
  const pb::PlayerInfo& right = turn.player2info();
  fl::pages::setVisible(layer_, cell, "mMyGameNode", false);
  fl::pages::setLabel(layer_, cell, "mLeftServer", left.servername());
  fl::pages::setLabel(layer_, cell, "mRightServer", right.servername());
  // The text key is put together from the number, so stage 8 reads "@LimitCardStage8".
  fl::pages::setLabel(layer_, cell, "mPUCTitle", fl::pages::str(layer_, "@LimitCardStage" + std::to_string(turn.battlestage())));
  fl::pages::setTTFLabel(layer_, cell, "mLeftPlayerName", left.playername(), kListNameSize);
  fl::pages::setTTFLabel(layer_, cell, "mRightPlayerName", right.playername(), kListNameSize);
  if (left.playericon() != 0) drawCrew(layer_, cell, "mLeftMemPic", "mLeftFrame", left.playericon());
  drawListHead(layer_, cell, "mRightMemPic", "mRightFrame", right.playericon());
  // The two flags are never both true, and a result other than 1 or 2 leaves both false.
  drawListResult(layer_, cell, turn.turnresult() == 1, turn.turnresult() == 2);
}

void LimitCardBattleListPage::onView(const pb::PlayerVsInfo& turn) {
  // Names the match as stage, first player and second player, such as "8*a*b". The stage comes
  // from the turn and not from the opening, because one list can hold turns of several stages.
  const std::string vs = std::to_string(turn.battlestage()) + "*" + turn.player1info().playeridentify() + "*" +
                         turn.player2info().playeridentify();
  // One replay at a time: the battle that follows its answer plays once.
  fl::pages::ask<pb::OPSeeBattleBackProcess>(
      layer_, answers_, OP_pb::OPCODE_LCL_SEE_BATTLE_BACK_PROGRESS_S, OP_pb::OPCODE_LCL_SEE_BATTLE_BACK_PROGRESS_C, true,
      [&](pb::OPSeeBattleBackProcess& m) {
        m.set_uniqueidentify(vs);
        // All turns of a match share its identifier, so the turn number is what picks the replay.
        m.set_turn(turn.turn());
      });
}

}  // namespace competitions

// The alliance battle's half of LianMeng: the battle entry, the join and
// refresh answers and the dispatch push, which the battle pages never parse
// themselves.
#include <algorithm>
#include <cmath>

#include "host/Records.h"
#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace alliance {

namespace {

// Both stages count as a running battle. GoToLianMengBattlePage uses this to open the live page
// without asking, and onRefreshBattle to drop the rest of an answer outside these stages.
bool fighting(int stage) { return stage == PREPARESTAGE || stage == BATTLESTAGE; }

// The copy lets the model keep the entries after the answer message is gone.
template <class T>
std::vector<T> copyOf(const google::protobuf::RepeatedPtrField<T>& list) {
  return {list.begin(), list.end()};
}

}  // namespace

// The own side attacks when another name owns the stronghold and the first bid on it is its own.
// Stronghold numbers start at 1, so number 2 reads strongHold[1]. No number, one out of range or a
// stronghold without bids gives false, and onRefreshBattle then leaves the sides as sent.
bool ownSideAttacks(const BattleInfo& battle, const std::string& ownName, std::optional<int> bidNum) {
  if (!bidNum || *bidNum < 1 || static_cast<std::size_t>(*bidNum) > battle.strongHold.size()) return false;
  const auto& hold = battle.strongHold[static_cast<std::size_t>(*bidNum) - 1];
  if (hold.strongholdbid_size() == 0) return false;
  return hold.ownername() != ownName && hold.strongholdbid(0).bidname() == ownName;
}

// The order of the tests matters: a lastTime of -1 leads to the join page even when the player is
// not in the battle pages, while any other value moves only a player who is.
RefreshPage refreshPageFor(int lastTime, bool inBattleResultPage, bool joinBattle) {
  if (lastTime == -1) return RefreshPage::JoinPage;
  if (!inBattleResultPage) return RefreshPage::None;
  return joinBattle ? RefreshPage::LivePage : RefreshPage::BattleMap;
}

// A joined battle in its battle stage comes before the dispatch flag, so the flag stays set
// through such an answer and still holds back the page change of a later one.
JoinPage joinPageFor(int battleStatus, bool joinBattle, bool dispatchFlag) {
  if (battleStatus == BATTLESTAGE && joinBattle) return JoinPage::RefreshFirst;
  if (dispatchFlag) return JoinPage::Stay;
  return JoinPage::BattleMap;
}

// Returns false when the tap was held back, true when the live page opens from the state already
// stored, and otherwise what sendJoinBattle returns. In that last case the page is chosen when the
// answer reaches onJoinBattle.
bool LianMeng::GoToLianMengBattlePage(const fl::Answers* asking) {
  // A tap while another tap's join request is on its way changes nothing.
  if (asking && heldBack(layer_, *asking, {OP_League_pb::OPCODE_LIANMENG_JOIN_BATTLERET_S})) return false;
  InBattleResultPage = true;
  if (LianMengJoinBattle && fighting(LianmengBattleInfo.battleStatus)) {
    fl::pages::changePageNow(layer_, "LianMengBattleResaultNewPage");
    return true;
  }
  return sendJoinBattle({}, asking);
}

void LianMeng::sendRefresh() { sendRefreshBattle(1, std::nullopt, InBattleResultPage); }

bool LianMeng::sendRefreshBattle(int strongHoldIndex, std::optional<int> operateType, bool inBattlePage,
                                 const fl::Answers* asking) {
  LeagueStruct_battle_pb::OPLianMengRefreshBattle m;
  m.set_version(1);
  m.set_strongholdindex(strongHoldIndex);
  // Watching carries no operation at all, not 0.
  if (operateType) m.set_operatetype(*operateType);
  m.set_inbattlepage(inBattlePage);
  // Without an answers table the request is sent untracked and counts as sent; with one, the
  // result is that of the tracked ask.
  if (!asking) {
    fl::pages::send(layer_, OP_League_pb::OPCODE_LIANMENG_REFRESH_BATTLE_C, m, true);
    return true;
  }
  return fl::pages::ask(layer_, *asking, OP_League_pb::OPCODE_LIANMENG_REFRESH_BATTLERET_S,
                        OP_League_pb::OPCODE_LIANMENG_REFRESH_BATTLE_C, m, true);
}

bool LianMeng::sendJoinBattle(const std::function<void(LeagueStruct_battle_pb::OPLianMengJoinBattle&)>& extra,
                              const fl::Answers* asking) {
  LeagueStruct_battle_pb::OPLianMengJoinBattle m;
  m.set_version(1);
  // The caller's own fields are filled in after the version, so extra could also overwrite it. An
  // empty function, as the {} of the callers here, adds nothing.
  if (extra) extra(m);
  if (!asking) {
    fl::pages::send(layer_, OP_League_pb::OPCODE_LIANMENG_JOIN_BATTLE_C, m, true);
    return true;
  }
  return fl::pages::ask(layer_, *asking, OP_League_pb::OPCODE_LIANMENG_JOIN_BATTLERET_S,
                        OP_League_pb::OPCODE_LIANMENG_JOIN_BATTLE_C, m, true);
}

bool LianMeng::quitBattle(const std::string& page, const fl::Answers* asking) {
  namespace op = OP_League_pb;
  // Two requests may follow, so both answers are tested before anything changes; otherwise the
  // flag could be cleared with only one of the two sent.
  if (asking &&
      heldBack(layer_, *asking, {op::OPCODE_LIANMENG_REFRESH_BATTLERET_S, op::OPCODE_LIANMENG_JOIN_BATTLERET_S}))
    return false;
  // Cleared before the requests go out, so that their answers no longer choose RefreshFirst or the
  // live page for a player who is leaving.
  LianMengJoinBattle = false;
  if (auto k = curBidNum())
    sendRefreshBattle(*k, 2, InBattleResultPage, asking);
  else
    layer_.log(page + ": no stronghold picked; there is no battle to leave");
  // Sent with or without a picked stronghold. The results of both sends are not looked at, so the
  // method returns true once it is past the check above.
  sendJoinBattle({}, asking);
  return true;
}

// Works once per join answer: onJoinBattle sets the flag and starts the countdown, and this call
// clears the flag after asking again. Repeated calls therefore send one request, not one each,
// until the next answer arrives.
bool LianMeng::rerequestAtStageEnd() {
  if (!JoinLianMengBattle || layer_.host().timers().getTimeLeft("LianMengBattleCD") > 0) return false;
  sendJoinBattle();
  JoinLianMengBattle = false;
  return true;
}

std::optional<int> LianMeng::curBidNum() const {
  const host::BlackBoard& board = layer_.host().board();
  if (!board.hasVarible("LianMengCurBidNum")) return std::nullopt;
  return fl::toInteger<int>(board.getVarible("LianMengCurBidNum"));
}

void LianMeng::setCurBidNum(int number) { setBoard("LianMengCurBidNum", std::to_string(number)); }

// With three strongholds, number 3 gives holds[2], while 0 and 4 give null. The pointer leads into
// the stored list, which the next join answer replaces, so it must not be kept across answers.
const LeagueStruct_battle_pb::StrongHold* LianMeng::strongHoldAt(std::optional<int> number) const {
  const auto& holds = LianmengBattleInfo.strongHold;
  if (!number || *number < 1 || static_cast<std::size_t>(*number) > holds.size()) return nullptr;
  return &holds[static_cast<std::size_t>(*number) - 1];
}

std::optional<std::string> LianMeng::badgeImage(int badgeId) const {
  auto it = LianMengBadges.find(badgeId);
  if (it == LianMengBadges.end()) return std::nullopt;
  return it->second.filename;
}

std::string LianMeng::totemImage(int buildingIndex) const {
  // Index 0 means no building. Other indexes are one below the table's key, so index 1 looks up
  // entry 2; an index without an entry gets the same default icon as 0.
  if (buildingIndex != 0) {
    auto it = LianMengBuildings.find(buildingIndex + 1);
    if (it != LianMengBuildings.end()) return it->second.buildingIcon;
  }
  return layer_.host().settings().getSetting("noLianMengBuildingIcon");
}

// The fraction is dropped and minutes are not turned into hours: 125.9 gives "2:05" and 3600 gives
// "60:00". Zero, negative and NaN input give "0:00".
std::string battleClock(double secondsLeft) {
  const std::int64_t t = secondsLeft > 0 ? fl::toIntegerClamped<std::int64_t>(std::floor(secondsLeft)) : 0;
  const std::int64_t s = t % 60;
  return std::to_string(t / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string withoutUnderscores(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '_'), text.end());
  return text;
}

// The sign is dropped along with the underscores: "-1_500" gives 1500. Text that is no finite
// number gives no amount.
std::optional<double> restraintAmount(const std::string& restraintNum) {
  auto n = fl::toNumber(withoutUnderscores(restraintNum));
  if (!n || !std::isfinite(*n)) return std::nullopt;
  return std::fabs(*n);
}

void LianMeng::onJoinBattle(const LeagueStruct_battle_pb::OPLianMengJoinBattleRet& answer) {
  JoinLianMengBattle = true;
  // The battle is stored before the page is chosen, so a page opened below finds the new state.
  // The lists are replaced whole: an empty list in the answer empties the stored one.
  BattleInfo& b = LianmengBattleInfo;
  b.battleStatus = answer.battlestatus();
  b.strongHold = copyOf(answer.stronghold());
  b.battleMSG = copyOf(answer.battlemsg());
  b.buildingInfo = copyOf(answer.buildinginfo());
  b.buildingIndex = answer.buildingindex();

  // RefreshFirst changes no page here; it asks for a refresh, and onRefreshBattle picks the page
  // from that answer. Stay uses the dispatch flag up, so it spares a single page change.
  switch (joinPageFor(b.battleStatus, LianMengJoinBattle, LianMengDispatchFlag)) {
    case JoinPage::RefreshFirst: sendRefresh(); break;
    case JoinPage::Stay: LianMengDispatchFlag = false; break;
    case JoinPage::BattleMap: fl::pages::changePageNow(layer_, "LianMengBattlePage"); break;
  }

  // An answer without the funds leaves them as they were.
  if (answer.has_leaguafunds()) LeaguaBaseInfo.leaguaFunds = answer.leaguafunds();
  host::Host& h = layer_.host();
  // The code becomes part of the text key: code 3 shows "@LMBattleErrorCode3". An error does not
  // undo the state taken above.
  if (answer.errorcode() != 0) h.messageBox().Msg_Box_Lan("@LMBattleErrorCode" + std::to_string(answer.errorcode()));
  // This is the countdown that rerequestAtStageEnd waits for.
  h.timers().createTimeCalcultor("LianMengBattleCD", answer.finishtime());
}

void LianMeng::onRefreshBattle(const LeagueStruct_battle_pb::OPLianMengRefreshBattleRet& answer) {
  // The stage is stored even when the battle is not running; everything below then keeps its
  // former values and no page changes.
  LianmengBattleInfo.battleStatus = answer.battlestatus();
  if (!fighting(answer.battlestatus())) return;
  host::Host& h = layer_.host();

  // The player's totals; a total the answer leaves out stays as it is.
  if (answer.has_playergoldcoin()) h.serverData().getUserBasicInfo().set_goldcoins(answer.playergoldcoin());
  if (answer.toolinfo_size() > 0) {
    if (fl::DropManager* drop = fl::pages::need<fl::DropManager>(layer_, kName))
      for (const auto& tool : answer.toolinfo()) drop->gotTool(tool);
  }
  if (answer.has_playersilver()) h.scriptMath().modifySilverCoins(std::to_string(answer.playersilver()));

  BattleResultInfo& r = LianmengBattleResultInfo;
  r.receivedAt = h.gamePrecedure().getTotalTime();
  // An answer without a reward leaves the previous one in place. When the resource is not found,
  // the reward still carries the type and count as sent, without name, icon or quality from the
  // table.
  if (answer.has_rewardinfo()) {
    const auto& info = answer.rewardinfo();
    BattleReward reward;
    reward.type = info.type();
    reward.count = info.count();
    if (auto res = h.resources().getResInfoByTypeAndId(info.type(), info.itemid(), info.count())) {
      reward.name = res->name();
      reward.icon = res->icon();
      reward.count = res->count();
      reward.quality = res->quality();
    } else {
      layer_.log("LianMeng: no resource " + std::to_string(info.type()) + " " + std::to_string(info.itemid()) +
                 " for the battle reward");
    }
    r.reward = std::move(reward);
  }

  r.finishTime = answer.finishtime();
  h.timers().createTimeCalcultor("LMBattleFinishTime", r.finishTime);
  r.lastTime = answer.lasttime();
  setBoard("LMBattleLastTime", std::to_string(r.lastTime));
  // Only a positive time starts the countdown; -1 is a signal that refreshPageFor reads, not a
  // duration. The blackboard gets the value either way.
  if (r.lastTime > 0) h.timers().createTimeCalcultor("LMBattleLastTime", r.lastTime);
  h.timers().createTimeCalcultor("LMBattleNextTurnTime", answer.nextturntime());

  r.continueKillRank = copyOf(answer.continuekillrank());

  std::optional<int> bidNum;
  if (h.board().hasVarible("LianMengCurBidNum")) bidNum = fl::toInteger<int>(h.board().getVarible("LianMengCurBidNum"));
  // Judged by the strongholds the last join answer stored. The one result drives all the swaps
  // below, so sides, lists and numbers left stay in agreement.
  const bool attacks = ownSideAttacks(LianmengBattleInfo, LeaguaBaseInfo.leaguaName, bidNum);

  // The server sends the attacker first; the own side always ends up in
  // slot 2, the lower list and defencerNumLeft.
  r.lianMengBattle = {};
  for (const auto& side : answer.lianmengbattle()) {
    if (side.index() != 1 && side.index() != 2) {
      layer_.log("LianMeng: battle side " + std::to_string(side.index()) + " skipped");
      continue;
    }
    // When the own side attacks, 3 - index swaps the two: 1 goes to slot 2 and 2 to slot 1. Any
    // other index has been skipped above, since 3 would give slot 0, which does not exist.
    const int slot = attacks ? 3 - side.index() : side.index();
    r.lianMengBattle[static_cast<std::size_t>(slot - 1)] = side;
  }
  r.killPersonNum = answer.killpersonnum();
  r.attacterList = copyOf(attacks ? answer.defencerlist() : answer.attacterlist());
  r.defencerList = copyOf(attacks ? answer.attacterlist() : answer.defencerlist());
  // With the own side attacking, 12 attackers and 9 defenders left are stored as attackerNumLeft 9
  // and defencerNumLeft 12.
  r.attackerNumLeft = attacks ? answer.defencernumleft() : answer.attackernumleft();
  r.defencerNumLeft = attacks ? answer.attackernumleft() : answer.defencernumleft();
  r.totalTurnNum = answer.totalturnnum();
  r.leftTurnNum = answer.leftturnnum();
  r.fightStatus = answer.fightstatus();
  r.curStatus = answer.curstatus();

  if (answer.has_enemyname()) setBoard("fightEnemyNameKey", answer.enemyname());
  LianMengBattleResaultSecond = 1;

  // The page is chosen last, so that the one opened finds the whole result stored.
  switch (refreshPageFor(r.lastTime, InBattleResultPage, LianMengJoinBattle)) {
    case RefreshPage::JoinPage: fl::pages::changePageNow(layer_, "LianMengAddPage"); break;
    case RefreshPage::BattleMap:
      fl::pages::changePageNow(layer_, "LianMengBattlePage");
      // With the flag down, later refresh answers no longer change the page, except for a lastTime
      // of -1. The live page leaves it up, so each further refresh there opens the page anew.
      InBattleResultPage = false;
      break;
    case RefreshPage::LivePage:
      RefreshLianMengBattle = true;
      fl::pages::changePageNow(layer_, "LianMengBattleResaultNewPage");
      break;
    case RefreshPage::None: break;
  }
}

// Only the latest push is kept, and no page is changed here.
void LianMeng::onReceiveDispatch(const LeagueStruct_battle_pb::OPLianMengReceiveDispatchRet& push) {
  LianMengReceiveDispatch.status = push.status();
  LianMengReceiveDispatch.strongHoldId = push.strongholdid();
}

}  // namespace alliance

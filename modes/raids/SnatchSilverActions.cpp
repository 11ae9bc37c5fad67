// The silver-snatch page's cell actions and their answers: snatching from the
// loot list, the rank and the enemy list, the battle that follows, marking a
// report's opponent as enemy, deleting an enemy, leaving a message, viewing a
// line-up.
#include <algorithm>

#include "DisposeFriendsInfo_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "modes/raids/SnatchPageKit.h"
#include "modes/raids/SnatchSilver.h"
#include "modes/raids/SnatchSilverPage.h"
#include "host/ServerDateManager.h"

namespace modes {

namespace {

using FightInfo = SnatchSilver_pb::OPGetFightInfoRet::FightInfo;
constexpr const char* kEnemyNameKey = "fightEnemyNameKey";
constexpr const char* kFriendIdKey = "disposeRetFriendIdKey";
constexpr const char* kFightHolder = "LianMengTotemRob";

}  // namespace

void SnatchSilverPage::snatch(SnatchType type, std::int64_t enemyId, bool isNpc, const std::string& name) {
  if (layer_.host().serverData().getUserBasicInfo().vitality() <= 0) {
    layer_.host().popupPage().Pop_NotEnough_Box("VitalityNotEnough");
    return;
  }
  const auto id = fl::narrowed<std::int32_t>(enemyId);
  if (!id) {
    layer_.log("SnatchSilverPage: player id " + std::to_string(enemyId) + " does not fit the snatch; nothing is sent");
    return;
  }
  // One snatch at a time: a second tap while one is on its way sends nothing
  // and leaves the opponent's name as the first tap stored it.
  SnatchSilver_pb::OPDoSnatch m;
  m.set_version(1);
  m.set_snatchtype(type);
  m.set_enemyid(*id);
  m.set_isnpc(isNpc);
  if (!fl::pages::ask(layer_, answers_, tabs_[5].receiveOPCode, tabs_[5].sendOPCode, m, true)) return;
  kit::setBoard(layer_, kEnemyNameKey, name);
}

void SnatchSilverPage::onBattle(const host::PacketReceiver& receiver) {
  const std::string& bytes = receiver.getRecPacketBuffer();
  // The alliance's plunder page keeps the last battle; without that page the
  // bytes are simply not kept.
  if (layer_.hasHook(std::string(kFightHolder) + ".fightmessage"))
    layer_.callHook(std::string(kFightHolder) + ".fightmessage", {host::Value(bytes)});
  else
    layer_.log("SnatchSilverPage: LianMengTotemRob is not built; the battle is not kept there");
  fl::pages::postShowFight(layer_, bytes);
}

void SnatchSilverPage::showSnatchResult(const SnatchSilver_pb::OPDosnatchRet& m) {
  if (m.status() == 1) return;
  std::string text = fl::pages::str(layer_, "@SnatchSilverErrorMsg" + std::to_string(m.status()));
  if (m.has_needsilver()) {
    const std::string need = std::to_string(m.needsilver());
    for (std::size_t at = text.find("#v1#"); at != std::string::npos; at = text.find("#v1#", at + need.size()))
      text.replace(at, 4, need);
  }
  layer_.host().messageBox().Msg_Box(text);
}

// What a snatch spent and won is the player's whether or not the page still
// stands when its answer comes.
void SnatchSilverPage::recordSnatchResult(const SnatchSilver_pb::OPDosnatchRet& m) {
  // What the answer leaves out stays as it was.
  if (m.has_vitality()) {
    if (auto vitality = fl::narrowed<std::int32_t>(m.vitality()))
      layer_.host().serverData().getUserBasicInfo().set_vitality(*vitality);
    else
      layer_.log("SnatchSilverPage: vitality " + std::to_string(m.vitality()) + " does not fit; it stays");
  }
  if (m.has_silvercoin()) layer_.host().scriptMath().modifySilverCoins(std::to_string(m.silvercoin()));
  if (m.has_cansnatchlimit()) canSnatchLimit_ = rankSnatchLimit_ = m.cansnatchlimit();
  if (m.has_alreadysnatch()) alreadySnatch_ = m.alreadysnatch();
  if (m.has_scoreinthisweek()) scoreInThisWeek_ = m.scoreinthisweek();
}

void SnatchSilverPage::onEnemy(int row) {
  if (row < 1 || row > static_cast<int>(reports_.size())) return;
  const auto& report = reports_[static_cast<std::size_t>(row - 1)];
  for (const auto& e : enemies_)
    if (e.id() == report.enemyid()) {
      kit::say(layer_, "@AlreadyEnemyRelation");
      return;
    }
  const int id = report.enemyid();
  // One friend change at a time, so that its answer is read as its own.
  DisposeFriendsInfo_pb::OPDisposeFriendsInfo m;
  m.set_version(1);
  m.set_id(id);
  m.set_oprtype(kAddOperation);
  m.set_friendtype(2);
  // The answer records the player its request names, read from the
  // reports the module keeps.
  fl::pages::ask(layer_, answers_, tabs_[6].receiveOPCode, tabs_[6].sendOPCode, m, true);
}

void SnatchSilverPage::onDelFriendButton(int row) {
  if (row < 1 || row > static_cast<int>(enemies_.size())) return;
  const auto id = enemies_[static_cast<std::size_t>(row - 1)].id();
  const auto wire = fl::narrowed<std::int32_t>(id);
  if (!wire) {
    layer_.log("SnatchSilverPage: enemy id " + std::to_string(id) + " does not fit the request; nothing is sent");
    return;
  }
  DisposeFriendsInfo_pb::OPDisposeFriendsInfo m;
  m.set_version(1);
  m.set_id(*wire);
  m.set_oprtype(kDeleteOperation);
  fl::pages::ask(layer_, answers_, tabs_[6].receiveOPCode, tabs_[6].sendOPCode, m, true);
}

void SnatchSilverPage::showFriendChange(const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m,
                                        const DisposeFriendsInfo_pb::OPDisposeFriendsInfo& asked) {
  if (asked.oprtype() != kAddOperation) return;
  kit::say(layer_, m.status() == -1 ? "@AddEnemyFailed" : "@AddEnemySuccess");
}

void SnatchSilverPage::recordFriendChange(const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m,
                                          const DisposeFriendsInfo_pb::OPDisposeFriendsInfo& asked) {
  host::ServerDateManager& data = layer_.host().serverData();
  if (asked.oprtype() == kDeleteOperation) {
    data.delUserFriendsInfoById(asked.id());
    return;
  }
  if (asked.oprtype() != kAddOperation || m.status() == -1) return;
  // The newest report of the player the request named.
  const auto report = std::find_if(reports_.rbegin(), reports_.rend(),
                                   [&asked](const FightInfo& r) { return r.enemyid() == asked.id(); });
  if (report == reports_.rend()) {
    layer_.log("SnatchSilverPage: no report names player " + std::to_string(asked.id()) + "; no enemy record is made");
    return;
  }
  // The host names the new record's key; without it the answer's status is
  // that record's id.
  std::optional<std::int64_t> key;
  if (auto text = kit::board(layer_, kFriendIdKey)) key = fl::toInteger<std::int64_t>(*text);
  if (!key) key = m.status();
  host::FriendInfo* f = data.getAndCreatFriendInfo(*key);
  f->set_id(report->enemyid());
  f->set_name(report->enemyname());
  f->set_level(report->enemylevel());
  f->set_type(2);
}

void SnatchSilverPage::onLeaveMsgButton(int row) {
  if (row < 1 || row > static_cast<int>(enemies_.size())) return;
  const auto& enemy = enemies_[static_cast<std::size_t>(row - 1)];
  fl::pages::pushPageNow(layer_, "LeaveMsgPage");
  host::MsgLeaveMsgReceivePage m;
  m.set_uid(enemy.id());
  m.set_uname(enemy.name());
  layer_.host().messageManager().sendMessageForScript(host::GameMessage::make(m));
}

void SnatchSilverPage::onShowEnemyTeam(int row) {
  if (row < 1 || row > static_cast<int>(enemies_.size())) return;
  layer_.host().scriptMath().showTeamBattleView(enemies_[static_cast<std::size_t>(row - 1)].id(), 1, false);
}

}  // namespace modes

#pragma once
// The screen of silver snatching: the player's header, four tabs of lists
// (players to snatch, fight reports, enemies, the weekly rank), a summary of
// today's and this week's figures, and a refresh button with a cool-down.
// The module also keeps the fight reports for the whole run, through a
// receiver of its own, and the cells' snatch, enemy and message actions.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "DisposeFriendsInfo_pb.pb.h"
#include "SnatchSilver_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "host/ServerDateManager.h"

namespace modes {

class SnatchSilverPage final : public fl::Module {
 public:
  static constexpr const char* kName = "SnatchSilverPage";
  static constexpr const char* kLayout = "Loot.ccbi";
  static constexpr const char* kCooldownKey = "snatchSilverRefreshCD";
  static constexpr int OPCODE_GET_USER_FRIENDS_INFO_C = OP_pb::OPCODE_GET_USER_FRIENDS_INFO_C;
  static constexpr int OPCODE_ADD_ENEMY_C = OP_pb::OPCODE_DISPOSE_USER_FRIENDS_INFO_C;
  static constexpr int OPCODE_ADD_ENEMY_S = OP_pb::OPCODE_DISPOSE_USER_FRIENDS_INFORET_S;
  static constexpr int OPCODE_ADD_VITALITYRET_S = OP_pb::OPCODE_ADD_VITALITYRET_S;
  static constexpr int OPCODE_USER_BATTLERET_S = OP_pb::OPCODE_USER_BATTLERET_S;

  // One row of the tab table SnatchSilverFlagArr.
  struct Tab {
    int getDataFalg = 0;
    int needRequestEvery = 0;
    int sendOPCode = 0;
    int receiveOPCode = 0;
    std::string contentCCBI;
    int contentNum = 0;
  };
  // Where a snatch target was chosen (OPDoSnatch.snatchType).
  enum SnatchType { kEnemy = 1, kRank = 2, kList = 3 };
  // The oprType of a friend change: marking an enemy, deleting one.
  static constexpr int kAddOperation = 2;
  static constexpr int kDeleteOperation = 4;

  // The age text of a report: its key and the values of #v1# to #v3#.
  struct Age {
    std::string key;
    std::int64_t v1 = 0, v2 = 0, v3 = 0;
  };
  static Age reportAge(std::int64_t now, std::int64_t createTime);
  // The report text key of a report type; nullopt outside 1 to 4.
  static std::optional<std::string> reportKey(int msgType);
  static bool isWin(int msgType) { return msgType == 1 || msgType == 3; }
  // "m:ss" of a cool-down's seconds left (0 once over).
  static std::string countdown(double secondsLeft);
  // 00:00:00 in UTC+8.
  static bool isMidnight(std::int64_t serverTime) { return (serverTime + 28800) % 86400 == 0; }

  explicit SnatchSilverPage(fl::FeatureLayer& layer);

  const Tab& tab(int i) const { return tabs_.at(static_cast<std::size_t>(i)); }
  const std::vector<SnatchSilver_pb::OPGetFightInfoRet::FightInfo>& reports() const { return reports_; }
  int curTab() const { return curTab_; }

 private:
  // --- page events
  fl::LifeCycle lifeCycle();
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void redraw(host::PageContainer& c);
  void onReceiveMessage(host::PageContainer& c);
  void onFightReports(const host::PacketReceiver& receiver);

  // --- tabs, lists, drawing
  void selectTab(host::PageContainer& c, int index);
  void clickRefresh(host::PageContainer& c);
  void sendTabRequest(int index);
  void sendFightInfoRequest();
  void rebuildAllItem(host::PageContainer& c);
  void refreshContent(host::PageContainer& c);
  void refreshReceiveContent(host::PageContainer& c);
  void refreshFriendsContent(host::PageContainer& c);
  void refreshCD(host::PageContainer& c);
  double cooldownSeconds();

  // --- cells (SnatchSilverPageContent)
  void declareRowPresses();
  void onRefreshItemView(host::PageContainer& cell, int row);
  void drawLineUp(host::PageContainer& cell, const SnatchSilver_pb::PlayerInfoList& player);
  void drawReport(host::PageContainer& cell, const SnatchSilver_pb::OPGetFightInfoRet::FightInfo& report);

  // --- actions (SnatchSilverActions.cpp)
  void snatch(SnatchType type, std::int64_t enemyId, bool isNpc, const std::string& name);
  void onEnemy(int row);
  void onDelFriendButton(int row);
  void onLeaveMsgButton(int row);
  void onShowEnemyTeam(int row);
  void showSnatchResult(const SnatchSilver_pb::OPDosnatchRet& m);
  void recordSnatchResult(const SnatchSilver_pb::OPDosnatchRet& m);
  void showFriendChange(const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m,
                        const DisposeFriendsInfo_pb::OPDisposeFriendsInfo& asked);
  void recordFriendChange(const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m,
                          const DisposeFriendsInfo_pb::OPDisposeFriendsInfo& asked);
  void onBattle(const host::PacketReceiver& receiver);

  fl::FeatureLayer& layer_;
  fl::Answers answers_{layer_, kName};
  fl::Presses presses_{layer_, kName};
  // Rows 1 to 6 of SnatchSilverFlagArr (index 0 unused).
  std::array<Tab, 7> tabs_{};
  // Row 1: the loot list and today's counters (also shown on tabs 1 to 3).
  std::int64_t canSnatchLimit_ = 0, alreadySnatch_ = 0, scoreInThisWeek_ = 0;
  std::vector<SnatchSilver_pb::PlayerInfoList> lootPlayers_;
  // Row 2: every report received this run, oldest first.
  std::vector<SnatchSilver_pb::OPGetFightInfoRet::FightInfo> reports_;
  // Row 3: the enemies of the friend store, as last built.
  std::vector<host::FriendInfo> enemies_;
  // Row 4: the weekly rank.
  std::int64_t rankSnatchLimit_ = 0, scoreInLastWeek_ = 0;
  int rank_ = -1;
  std::vector<SnatchSilver_pb::PlayerInfoList> rankPlayers_;

  int curTab_ = 1;
  bool SnatchSilverPageFlag = false;
  bool refreshFlag = false;
  int SnatchSilverLastLevel = 0;
  host::PageContainer* snatchSilverContainer = nullptr;
  std::shared_ptr<host::PacketScriptHandler> reportReceiver_;
  fl::pages::RowList list_;
  bool listeningForFriends_ = false;

  fl::Guard guard_;
};

}  // namespace modes

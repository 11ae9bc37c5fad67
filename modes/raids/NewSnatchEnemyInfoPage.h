#pragma once
// A popup over the island war's home page about the player who snatched one
// of the player's points: view his line-up, mark him as an enemy, or leave him
// a message.
#include <memory>
#include <optional>

#include "DisposeFriendsInfo_pb.pb.h"
#include "OP_pb.pb.h"
#include "NewSnatchWar_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace modes {

class NewSnatchDataManager;

class NewSnatchEnemyInfoPage final : public fl::Module {
 public:
  static constexpr const char* kName = "NewSnatchEnemyInfoPage";
  static constexpr const char* kLayout = "FriendsDetailPage.ccbi";
  static constexpr int OPCODE_ADD_ENEMY_C = OP_pb::OPCODE_DISPOSE_USER_FRIENDS_INFO_C;
  static constexpr int OPCODE_ADD_ENEMY_S = OP_pb::OPCODE_DISPOSE_USER_FRIENDS_INFORET_S;

  explicit NewSnatchEnemyInfoPage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void onShowEnemyTeam();
  void onMarkEnemy();
  void onLeaveMessage();
  void onMarked(const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m);
  void fileEnemy(const DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet& m,
                 const DisposeFriendsInfo_pb::OPDisposeFriendsInfo& asked);
  void close();

  fl::FeatureLayer& layer_;
  NewSnatchDataManager& manager_;
  std::shared_ptr<fl::CommonPage> page_;
  // The report shown, read again on every entry.
  std::optional<NewSnatchWar_pb::SnatchMessage> report_;
};

}  // namespace modes

#pragma once
// The popup over the island view for a point another player holds: the
// holder, the holder's line-up and force, and a snatch of the point with one
// of the player's three forces through a battle.
#include <memory>

#include "OP_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "modes/raids/SnatchPointPage.h"

namespace modes {

class NewSnatchResourcePage final : public fl::Module, private SnatchPointPage {
 public:
  static constexpr const char* kName = "NewSnatchResourcePage";
  static constexpr const char* kLayout = "LootOccupyModeEnemyInfo.ccbi";
  static constexpr int OPCODE_USER_BATTLERET_S = OP_pb::OPCODE_USER_BATTLERET_S;
  explicit NewSnatchResourcePage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void refreshPage(host::PageContainer& c);
  void refreshEnemyInfo(host::PageContainer& c);
  void showBattleArray();
  void onSnatch(host::PageContainer& c);
  void onReceiveMessage(host::PageContainer& c);
  void onSnatchEnd(host::PageContainer& c);
  void close();

  std::shared_ptr<fl::CommonPage> page_;
  // A snatch under way: its take answer and the end of its playback may come
  // in either order; the result is shown once both are in.
  bool waiting_ = false;
  bool answered_ = false;
  bool fightOver_ = false;
};

}  // namespace modes

#pragma once
// The older stand-alone smelt page: one piece, three smelt types, one smelt
// per request. A type is armed by a first tap and smelted by a second; without
// a piece a tap sends at once and the server's status tells the player. The
// host creates the page by name; no registration declares it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "EquipSmelt_pb.pb.h"
#include "equipment/SmeltState.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/CommonPage.h"

namespace fl::equip {

// EquipSmeltFlags.
struct EquipSmeltFlags : SmeltValues {
  std::int64_t selectEquipId = 0;
  // Per type: 0 ready, 1 armed (the next tap smelts), 2 direct (a tap sends).
  std::array<int, 3> chooseFlag{};
  int lastArm = 0;
  int nextArm = 1;
  int smeltStatus = 0;
  int status = 0;  // of the last base info
};

class EquipSmelt final : public Module {
 public:
  static constexpr const char* kName = "EquipSmelt";
  static constexpr const char* kLayout = "EquipQuenchPage.ccbi";
  static constexpr int kReady = 0, kArmed = 1, kDirect = 2;

  explicit EquipSmelt(FeatureLayer& layer);

  EquipSmeltFlags flags;
  std::string helpText = "Yeah_Default help";
  std::string armState = "respire1";

 private:
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onAnimationDone(host::PageContainer& c);
  void onAddEquip();
  void onChooseFlag(host::PageContainer& c, int type);
  void onReceiveReplaceInfo(host::PageContainer& c, const EquipSmelt_pb::OpGetBaseInfoRet& msg);
  void onReceiveSmeltInfo(host::PageContainer& c, const EquipSmelt_pb::OPDoSmeltRet& msg,
                          const EquipSmelt_pb::OPDoSmelt* asked);
  void refreshPage(host::PageContainer& c);
  void changeWord(host::PageContainer& c, int flag);
  void startArm(host::PageContainer& c, const std::string& name);
  void setArm(host::PageContainer& c, int hand);
  void sendSmelt(int type);
  void setAllTypes(int state) { flags.chooseFlag = {state, state, state}; }

  FeatureLayer& layer_;
  std::shared_ptr<CommonPage> page_;
  // Up while the smelt animation runs.
  pages::TouchBlock touch_;
};

}  // namespace fl::equip

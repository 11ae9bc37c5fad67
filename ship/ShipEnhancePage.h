#pragma once
// The ship-enhance panel on the team page's ship slot: the ship with its ten
// fight attributes, the four part buttons with their detail and upgrade, the
// set-bonus list and the way to the skin gallery. The host hands the slot's
// container over through three hooks.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "host/RecordTypes.h"

namespace CorsairInfo_pb {
class OPUpgradeCorcairRet;
}  // namespace CorsairInfo_pb

namespace ship {

// The attribute a label shows: the factor rounded half up to two decimals,
// times the value, cut to its integer part.
std::int64_t shipAttributeShown(double factor, double value);
// The set-bonus percentage: one decimal, cut, a whole number without one.
std::string setBonusPercent(double addPercent);

class ShipEnhancePage final : public fl::Module {
 public:
  static constexpr const char* kName = "ShipEnhancePage";

  explicit ShipEnhancePage(fl::FeatureLayer& layer);

  // ShipEnhancepage: the cells by the names the tutorial addresses them by.
  std::shared_ptr<host::PageContainer> shipCCB;
  std::array<std::shared_ptr<host::PageContainer>, 4> parts;  // part1 to part4
  std::shared_ptr<host::PageContainer> partDetail;
  std::shared_ptr<host::PageContainer> detailBtn1, detailBtn2;
  std::shared_ptr<host::PageContainer> dashi;
  std::shared_ptr<host::PageContainer> ani1, ani2;
  std::optional<int> detailIndex;
  bool detalAnimaionOpen = false;
  bool dashiAnimaionOpen = false;

  // A cell by its field name ("part1", "partDetail", ...); nullptr when none.
  host::PageContainer* cellByName(const std::string& name) const;
  // A cell's event (the tutorial hands its presses here too): the presses of
  // the cell's holder, then the timeline ends.
  void onMenuAction(const std::string& eventName, host::PageContainer& container);
  void refreshPage();

 private:
  void loadCCB(host::PageContainer& container);
  void refreshAttributes();
  void loadShip();
  void refreshDetail();
  void drawMaterial(host::PageContainer& slot, const host::ShipTool& tool, const std::string& countLabel);
  void refreshDashi();
  void runEnhanceAnimation(const host::PacketReceiver& packet);
  void playEnhanceAnimation(const CorsairInfo_pb::OPUpgradeCorcairRet& m);
  void openPart(int partId);
  void declarePresses();
  // The holder a cell stands under, which names its presses; nullptr for a
  // cell without presses.
  const char* holderOf(const host::PageContainer& container) const;
  std::shared_ptr<host::PageContainer> cell(const std::string& layout);

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  // The upgrade's answer, read by the panel's own receiver: the table keeps
  // the upgrade asked for and not yet answered. It goes without the wait
  // flag, so a second tap meanwhile would pay for two.
  fl::Answers answers_;
  std::shared_ptr<host::LuaPacketHandler> packetHandler_;
  std::shared_ptr<host::MessageScriptHandler> msgHandler_;
  // Forgets the upgrade on its way: its answer came, it failed, or the
  // panel is gone.
  void upgradeEnded();
  fl::Guard guard_;
};

}  // namespace ship

#pragma once
// The island war's home page while a war runs: the three mines with their
// profit and occupancy, the player's three battle forces, the mine level,
// the reports of snatched points and the countdown to the war's end. From it
// the player enters a mine, jumps to a held or a snatched point, and opens
// the donation, the snatcher info, the shop, the rank boards and the help.
#include <memory>

#include "NewSnatchWar_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace modes {

class NewSnatchDataManager;
class NewSnatchWarUtility;

class NewSnatchWarPage final : public fl::Module {
 public:
  static constexpr const char* kName = "NewSnatchWarPage";
  static constexpr const char* kLayout = "LootNewPage.ccbi";
  static constexpr const char* kReportFont = "Lang/heiOutline24.fnt";
  static constexpr float kRowHeight = 30;
  static constexpr float kDefaultRowWidth = 580;

  explicit NewSnatchWarPage(fl::FeatureLayer& layer);

 private:
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onReceiveMessage(host::PageContainer& c);
  void onHelp();
  void onDonation();
  void onMineSlot(int slot);
  void onForce(int force);
  void checkEnd();

  void refresh(host::PageContainer& c);
  void refreshLabels(host::PageContainer& c);
  void rebuildReports(host::PageContainer& c);
  void clearReports(host::PageContainer& c);
  void onReportTap(int tag);
  void goToReport(const NewSnatchWar_pb::SnatchMessage& report);
  // Asks for the mine's points and makes it the current mine; false, with
  // nothing changed, while a tap's request for points is on its way.
  bool enterMine(const NewSnatchWar_pb::MineInfo& mine);

  fl::FeatureLayer& layer_;
  NewSnatchDataManager& manager_;
  NewSnatchWarUtility& utility_;
  std::shared_ptr<fl::CommonPage> page_;
  // The manager's record, taken on the first entry; it is merged in place.
  const NewSnatchWar_pb::OPSnatchBasicInfoRet* info_ = nullptr;
  // The container from loading on, for the end checker and the row width.
  host::PageContainer* container_ = nullptr;
  fl::Guard guard_;
};

}  // namespace modes

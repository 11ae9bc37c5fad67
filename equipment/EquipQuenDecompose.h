#pragma once
// The decompose tab of the promotion hub: up to five owned pieces in five
// slots are broken down into tools. The choice lives in the multiple picker.
#include <cstdint>
#include <map>
#include <string>

#include "EquipFactory_pb.pb.h"
#include "equipment/EquipPromotionTab.h"

namespace fl::equip {

class EquipQuenDecompose final : public EquipPromotionTab {
 public:
  static constexpr const char* kName = "EquipQuenDecompose";
  static constexpr const char* kLayout = "EquipQuenDecompose.ccbi";
  static constexpr const char* kTable = "EquipDecomposeConfig.txt";

  explicit EquipQuenDecompose(FeatureLayer& layer);

  // EquipQuenDecomposeStatus.equipList: index to the item id that may be decomposed.
  std::map<int, int> equipList;

  void readTables(host::PageContainer& c) override;
  host::PageContainer& getNode(host::PageContainer& c) override;
  void initNeedTools(host::PageContainer& c) override;
  void onInitParam(host::PageContainer& c) override;
  void beforeQuench(host::PageContainer& c) override;
  void onExit(host::PageContainer& c) override;

  void onReceiveEquipDecomposeInfo(const EquipFactory_pb::OPEquipDoDecomposeRet& msg);

  // Pieces the multiple picker offers: decomposable by the table, not worn, not locked.
  bool equipFilter(const host::UserEquipInfo& r) const;

 private:
  void onNodeEvent(const std::string& event, host::PageContainer& c) override;
  void openPicker();
  void drawSlots();
};

}  // namespace fl::equip

#pragma once
// The decompose tab of the promotion hub: up to five owned pieces in five
// slots are broken down into tools. The choice lives in the multiple picker.
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <string>

#include "EquipFactory_pb.pb.h"
#include "equipment/EquipPromotionTab.h"
#include "framework/runtime/CommonPage.h"
#include "host/RecordTypes.h"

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
  // What a decomposition gives and takes: kept by the hub for the end of the blow.
  void recordDecompose(const EquipFactory_pb::OPEquipDoDecomposeRet& msg);

  // Pieces the multiple picker offers: decomposable by the table, not worn, not locked.
  bool equipFilter(const host::UserEquipInfo& r) const;
  // Pieces the quick fill takes: the same, and neither A nor S.
  bool equipFilterExceptA(const host::UserEquipInfo& r) const;
  void onQuickInto();
  // Sends the choice, or refuses an empty one.
  void confirmFun();
  // The user-default key of the reminder: the player's id and "_decompose".
  std::string reminderKey() const;

 private:
  void openPicker();
  void onDisassemble();
  void drawSlots();
};

// The reminder before pieces of quality A or S are decomposed. Once the player
// confirms it with the check ticked, it confirms itself on every later entry.
class EquipQuenDecomposePop final : public Module {
 public:
  static constexpr const char* kName = "EquipQuenDecomposePop";
  static constexpr const char* kLayout = "EquipQuenDecomposePop.ccbi";

  explicit EquipQuenDecomposePop(FeatureLayer& layer);

  // What the decompose page hands the reminder (fl::pages::open).
  struct Opening {
    std::string mTitle, mNote1, mNote2, mNote3;
    std::function<void()> confirmFun;
    // The user default that keeps "do not remind".
    std::string checkKey;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  // The wrapping width of the texts.
  static constexpr int kWidth = 15;

  void onEnter(host::PageContainer& c);
  void drawCheck(host::PageContainer& c);
  void onConfirm();

  FeatureLayer& layer_;
  std::shared_ptr<CommonPage> page_;
  Opening shown_;
  // 1: do not remind again.
  int mClick = 0;
};

}  // namespace fl::equip

#pragma once
// The single equipment picker: at most one piece is chosen; tapping the
// chosen row clears the choice.
#include "equipment/EquipPicker.h"
#include "framework/pages/PageKit.h"

namespace fl::equip {

class EquipSelect final : public EquipPicker {
 public:
  static constexpr const char* kName = "EquipSelect";
  explicit EquipSelect(FeatureLayer& layer) : EquipPicker(layer, kName) {}

  // EquipList.selectedId: absent until a caller or a tap sets it; 0 cleared.
  std::optional<std::int64_t> selectedId;

  // Offers the owned pieces the filter passes, in quality and level order in
  // the direction last chosen, and changes page to the picker.
  void offer(const EquipFilter& filter) {
    setList(ownedEquipment(layer_), filter, qualityAndLevelOrder(), block.sortDesc);
    pages::postChangePage(layer_, kName);
  }

 private:
  bool isChosen(std::int64_t id) const override { return selectedId && *selectedId == id && id != 0; }
  void tap(std::int64_t id) override {
    selectedId = isChosen(id) ? 0 : id;
    redrawMarks();
  }
};

}  // namespace fl::equip

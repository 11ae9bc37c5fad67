#pragma once
// The multiple equipment picker: up to five pieces in the order chosen;
// chosen pieces sort first when the list is built.
#include "equipment/EquipPicker.h"

namespace fl::equip {

class EquipMultiSelect final : public EquipPicker {
 public:
  static constexpr const char* kName = "EquipMultiSelect";
  static constexpr int mSelectedContentsSize = 5;
  explicit EquipMultiSelect(FeatureLayer& layer) : EquipPicker(layer, kName) {}

  // EquipMultiSelectStatus: entries 1 to curContentsNum count; later ones are stale.
  std::vector<std::int64_t> mSelectedContents;
  int curContentsNum = 0;

  // The counted entries.
  std::vector<std::int64_t> chosen() const;
  void clearChoice() {
    curContentsNum = 0;
    mSelectedContents.clear();
  }

 private:
  bool isChosen(std::int64_t id) const override;
  void tap(std::int64_t id) override;
  bool choiceSortsFirst() const override { return true; }
};

}  // namespace fl::equip

#pragma once
// The crew picker of the Quobble feeding page: the crew members that may eat
// balls, with how many each has eaten. It keeps its own block, so a choice
// made here never disturbs one made in the shared crew picker.
#include <optional>
#include <string>

#include "crew/growth/DiscipleSelect.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace ship {

class QuobbleDataManager;

class QuobbleDiscipleSelect final : public fl::Module {
 public:
  static constexpr const char* kName = "QuobbleDiscipleSelect";

  explicit QuobbleDiscipleSelect(fl::FeatureLayer& layer);

  // QuobbleChooseDiciple.setQuobbleChooseDiciple: without an order the
  // picker's default (in battle, in line-up, quality, level).
  void setQuobbleChooseDiciple(const std::vector<crew::PickRow>& records, const crew::DiscipleList::Filter& filter = {},
                               crew::DiscipleList::Comparator sortFunc = {}, std::optional<bool> descending = {});

  crew::DiscipleList QuobbleChooseDiciple;
  crew::PickerStatus QuobbleDiscipleSelectStatus;

 private:
  fl::LifeCycle lifeCycle();
  void drawRow(host::PageContainer& cell);
  void confirm();

  fl::FeatureLayer& layer_;
  QuobbleDataManager& data_;
  fl::Presses presses_;
  crew::CrewChoiceList choice_;
  fl::Guard guard_;
};

}  // namespace ship

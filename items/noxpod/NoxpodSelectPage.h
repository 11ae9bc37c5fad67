#pragma once
// The chooser of the advancement page: the fruit to advance, or the fruit to
// consume, from a list the page prepared.
#include <cstdint>
#include <memory>
#include <vector>

#include "crew/growth/PickerList.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace items {

class NoxpodSelectPage final : public fl::Module {
 public:
  static constexpr const char* kName = "NoxpodSelectPage";
  static constexpr const char* kLayout = "MemberReplace.ccbi";
  static constexpr const char* kRowLayout = "SkillChangedContent.ccbi";
  static constexpr int kAdvance = 1, kConsume = 2;

  explicit NoxpodSelectPage(fl::FeatureLayer& layer);

  // SelectNoxpodId: the confirmed choices, read by the advancement page.
  struct Chosen {
    std::int64_t advanceFruitId = 0;
    std::int64_t consumeFruitId = 0;
    // The fruit to advance that the consume choice was made for: another
    // fruit's advancement takes none of it.
    std::int64_t consumeForFruitId = 0;
  } SelectNoxpodId;
  // NoxpodSelecInfo: what this visit offers.
  struct Offer {
    std::vector<std::int64_t> selecList;
    std::int64_t currentSelectId = 0;
    int selectType = kAdvance;
  } NoxpodSelecInfo;

  // Stores the offer and shows the chooser, every pushed page closed.
  void initNoxpodSelectInfo(std::vector<std::int64_t> list, std::int64_t currentSelectId, int selectType);

 private:
  fl::LifeCycle lifeCycle();
  void onSelected(host::PageContainer& cell);
  void drawRow(host::PageContainer& cell);
  const std::int64_t* shownId(const host::PageContainer& cell) const;

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  crew::PickerList view_;
  host::PageContainer* markedCell_ = nullptr;
  fl::Guard guard_;
};

}  // namespace items

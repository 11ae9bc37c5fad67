#pragma once
// The awakening page's chooser: free grade-A fruits, those below level 5
// shown but not choosable; an empty list leads to the picking activity.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "crew/growth/PickerList.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace items {

class NoxpodAwakeSelect final : public fl::Module {
 public:
  static constexpr const char* kName = "NoxpodAwakeSelect";
  static constexpr const char* kLayout = "MemberReplace.ccbi";
  static constexpr const char* kRowLayout = "SkillChangedContent.ccbi";
  static constexpr int kAwakeLevel = 5;

  using Filter = std::function<bool(const host::NoxpodView&)>;
  using Order = bool (*)(bool descending, const host::NoxpodView&, const host::NoxpodView&);

  explicit NoxpodAwakeSelect(fl::FeatureLayer& layer);

  // NoxpodAwakeList.
  struct Block {
    std::vector<host::NoxpodView> list;
    std::int64_t selectedConfirmId = 0;
    std::int64_t selectedId = 0;
    Order sortFunc = nullptr;
    bool sortDesc = true;
    // A view of each owned record the filter passes (all when none).
    void setList(host::NoxpodServices& noxpods, const std::vector<std::int64_t>& records, const Filter& filter,
                 Order order, std::optional<bool> descending);
  } NoxpodAwakeList;

 private:
  // The page's event function, routed through its presses.
  host::PageContainer::EventHandler pageEvents();
  fl::LifeCycle lifeCycle();
  void rebuild(host::PageContainer& c);
  void onSelected(host::PageContainer& cell);
  void drawRow(host::PageContainer& cell);
  const host::NoxpodView* shown(const host::PageContainer& cell) const;

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  crew::PickerList view_;
  host::PageContainer* markedCell_ = nullptr;
  bool confirmed_ = false;
  fl::Guard guard_;
};

}  // namespace items

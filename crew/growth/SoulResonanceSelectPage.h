#pragma once
// The doll selection of a host crew member: bind a doll, change it or release
// it; an unchanged choice goes back without a request. The binding answer is
// taken by the runtime, which shows the resonance page again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "crew/growth/PickerList.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace crew {

class SoulResonanceSelectPage final : public fl::Module {
 public:
  static constexpr const char* kName = "SoulResonanceSelectPage";
  static constexpr const char* kLayout = "SkillEvolutionChanged.ccbi";
  static constexpr const char* kRowLayout = "MemberReplaceContent.ccbi";

  explicit SoulResonanceSelectPage(fl::FeatureLayer& layer);

  // The doll the host had when the page opened; 0 for none.
  void initSoulResonanceSelectData(std::int64_t selectedId);
  // The crew members offered, in display order.
  std::vector<std::int64_t> candidates();

  std::int64_t selectedId = 0;     // SoulResonanceSelectPageData
  std::int64_t selectedDisId = 0;  // ResonanceSelectData

 private:
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onConfirm();
  void onSelected(host::PageContainer& cell);
  void drawRow(host::PageContainer& cell);
  // The candidate a cell shows now; 0 past the end.
  std::int64_t shownId(const host::PageContainer& cell) const;

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::vector<std::int64_t> list_;
  PickerList view_{layer_, 10};
};

}  // namespace crew

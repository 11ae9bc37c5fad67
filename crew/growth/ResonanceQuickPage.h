#pragma once
// The quick result popup of a batch of resonance trainings.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace crew {

// The quick result popup's data (ResonanceQuickPageData).
class ResonanceQuickPage final : public fl::Module {
 public:
  static constexpr const char* kName = "ResonanceQuickPage";
  static constexpr const char* kLayout = "EquipEnhanceQuickResult.ccbi";
  explicit ResonanceQuickPage(fl::FeatureLayer& layer);

  // A batch's result, handed over by the resonance page (fl::pages::open). A
  // further result while the popup stands redraws it in place: the reset and
  // the batch guard's release wait for the player's close.
  struct Opening {
    std::vector<int> multiple;
    int addExp = 0;
    int addLevel = 0;
    bool levelLimit = false;
    // Told when the popup leaves: the opener lifts its batch guard.
    std::function<void()> closed;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  // The popup's text before wrapping.
  std::string resultText();
  void draw(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  Opening shown_;
};

}  // namespace crew

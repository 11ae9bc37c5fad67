#pragma once
// The result of one treasure box open: the reward, the price of opening the
// same box again, and open again. A pet reward is revealed over it.
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace pets {

class PetTreBoxOpenOnePage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTreBoxOpenOnePage";
  static constexpr const char* kLayout = "PetChestAniBuy.ccbi";
  explicit PetTreBoxOpenOnePage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void drawReward(host::PageContainer& c);
  void fillCostinfo();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
};

// Both result pages: opening again asks for what the shown result came from.
void openBoxAgain(fl::FeatureLayer& layer, const char* resultPage);

}  // namespace pets

#pragma once
// The recruit result: the pet gained, shown with its animation, and the way
// back to the roster.
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace pets {

struct PetRecruitResultData {
  int petItemID = 0;
  void initParameters(int gotPetItemID) { petItemID = gotPetItemID; }
};

class PetRecruitResultPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetRecruitResultPage";
  static constexpr const char* kLayout = "PetShopAnimation.ccbi";
  explicit PetRecruitResultPage(fl::FeatureLayer& layer);
  PetRecruitResultData data;

 private:
  void onEnter(host::PageContainer& c);
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  // The timeline running on the open page; empty when none.
  std::string running_;
};

}  // namespace pets

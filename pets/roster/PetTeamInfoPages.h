#pragma once
// The pet team's attribute popups: what fate 0 of the pet on show adds to the
// team (PetTeamInfoSingle), the attributes summed over the placed pets
// (PetTeamInfoTotal) and over every team record (PetTeamProperties).
#include <array>
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace pets {

// The single popup's record of the pet on show, kept between openings.
struct PetItemInfo {
  int mPetItemId = 0;
  std::string mPetPic;
  int mPetQuality = 0;
  std::string mPetName;
  double increValue = 0;
};

// Ten sums in the order of kAttributeLabels.
using AttributeSums = std::array<double, 10>;
// A sum rounded down to a whole number, as the popups show it.
std::string rounded(double v);
// The ten labels of kAttributeLabels, each with its sum rounded down.
void drawSums(fl::FeatureLayer& layer, host::PageContainer& c, const AttributeSums& sums);

class PetTeamInfoSingle final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTeamInfoSingle";
  static constexpr const char* kLayout = "PetTeamPop.ccbi";
  explicit PetTeamInfoSingle(fl::FeatureLayer& layer);
  AttributeSums getProperties();
  PetItemInfo info;

 private:
  void refreshPage(host::PageContainer& c, const AttributeSums& sums);
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
};

class PetTeamInfoTotal final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTeamInfoTotal";
  static constexpr const char* kLayout = "PetTeamPop2.ccbi";
  explicit PetTeamInfoTotal(fl::FeatureLayer& layer);
  AttributeSums getProperties();

 private:
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
};

class PetTeamProperties final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTeamProperties";
  static constexpr const char* kLayout = "TotalNaturePop.ccbi";
  explicit PetTeamProperties(fl::FeatureLayer& layer);
  AttributeSums getProperties();

 private:
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
};

}  // namespace pets

#pragma once
// The fusion tab of the energy core screen: a target type and two owned cores
// as materials; each fusion spends gold and makes a core of the target type
// or fails. Quick fusion asks again after every failure until a success, a
// lack of gold or the player's stop.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "framework/pages/TouchBlock.h"

namespace UserEnergyCore_pb {
class OPCoreFusionInfoRet;
class OPCoreFusionRet;
}  // namespace UserEnergyCore_pb

namespace ship {

class EnergyCorePage;

// The bar's horizontal scale and the percent text for a count against a
// maximum; a maximum of 0 or less gives an empty bar and "0%".
struct FusionBar {
  double scale = 0;
  std::string percent;
};
FusionBar fusionBar(std::int64_t count, std::int64_t maximum);

class FusionPage {
 public:
  static constexpr const char* kLayout = "EnergyCorePageFuse.ccbi";
  // The screen's node that holds the panel.
  static constexpr const char* kHolder = "mFusionNode";
  static constexpr const char* kTargetKey = "FusionCoreItemId";
  static constexpr const char* kMainKey = "FusionMainCoreId";
  static constexpr const char* kSubKey = "FusionSubCoreId";
  static constexpr const char* kChooseTypeKey = "CurrentChooseFusionType";
  static constexpr const char* kRetryTimer = "FUSION_REPEAT_REQUEST_KEY";
  static constexpr double Fusion_CD_Second = 3;
  static constexpr double kFullBar = 4.09;
  // FusionType
  enum : int { noneFusion = 0, onceFusion = 1, moreFusion = 2 };

  FusionPage(fl::FeatureLayer& layer, EnergyCorePage& frame) : layer_(layer), frame_(frame) {}

  // --- what the frame calls
  // The panel's presses, declared in the screen's table; the panel made
  // afterwards routes its buttons through it.
  void declarePresses(fl::Presses& presses);
  void resetFigures();
  // Makes the panel inside the node; nullptr node drops it.
  void create(host::PageContainer& page);
  void drop() { panel_.reset(); }
  bool exists() const { return panel_ != nullptr; }
  void requestInfo();
  void refreshFusion();
  void stopQuickFusion();
  void retryTick();
  void onInfo(const UserEnergyCore_pb::OPCoreFusionInfoRet& m);
  // The gold a fusion answer leaves the player (its records).
  void recordFusion(const UserEnergyCore_pb::OPCoreFusionRet& m);
  void onFusionAnswer(const UserEnergyCore_pb::OPCoreFusionRet& m);
  void onExit();

  // FusionInfo
  std::int64_t mergerCount = 0;
  std::int64_t maxCount = 100;
  std::int64_t costOne = 0;
  int fusionType = noneFusion;
  std::optional<std::int64_t> newCoreId;

 private:
  void onChooseSkillPage(int slot);
  // The fusion button, or the quick one that starts or stops quick fusion.
  void onFusion(bool quick);
  void requestFusion();
  void startQuickFusion();
  void onAnimationDone();
  void drawSlot(int slot);
  void drawBar();
  void drawPrediction();
  // getAttbuteDes
  std::string attributeText(std::optional<std::int64_t> value, const host::EnergyCoreView& core, int k) const;
  std::optional<std::int64_t> choice(const char* key) const;
  void deleteChoices();
  void setQuickPicture(const std::string& file);

  fl::FeatureLayer& layer_;
  EnergyCorePage& frame_;
  std::shared_ptr<host::PageContainer> panel_;
  // The screen's press table; it outlives this panel.
  const fl::Presses* presses_ = nullptr;
  bool Fusion_choose = false;
  fl::pages::TouchBlock touch_;
  fl::Guard guard_;
};

}  // namespace ship

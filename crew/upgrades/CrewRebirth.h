#pragma once
// The rebirth panel of the activity hub: a crew member keeps its card, loses
// levels and attribute points and rebirth drugs, gains potential and counts
// one rebirth more; the rebirth table says what each rebirth needs and costs.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "CrewRebirth_pb.pb.h"
#include "crew/upgrades/UpgradeFlows.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace crew {

// The four attributes that pay the attribute cost, by their codes.
enum class Attribute { Attack = 1, Defense = 2, Health = 3, Volition = 4 };

// The attribute values after paying `cost`, taken from the smallest first
// (ties: the higher code first), none below its floor (health 1, the others
// 0). A cost left over once all stand at their floors is not shown anywhere.
// In and out in the order attack, defence, health, volition.
std::array<std::int64_t, 4> payAttributeCost(const std::array<std::int64_t, 4>& values, std::int64_t cost);

class CrewRebirth final : public fl::Module {
 public:
  static constexpr const char* kName = "CrewRebirth";
  static constexpr const char* kLayout = "RenascencePage.ccbi";
  static constexpr int kDrugId = 1101015;
  static constexpr int kAdventureId = 69;
  static constexpr int kSuccess = 1;

  explicit CrewRebirth(fl::FeatureLayer& layer);

  std::optional<std::string> helpInfo;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onReborn(host::PageContainer& c, const CrewRebirth_pb::OPCrewRebirthRet& answer,
                const CrewRebirth_pb::OPCrewRebirth* asked);
  void onMessage(host::PageContainer& c);
  void chooseDisciple();
  void rebirthDisciple(host::PageContainer& c);
  void showHelp(host::PageContainer& c);
  void showMainPage(host::PageContainer& c);
  void drawEmpty(host::PageContainer& c);
  void clearSelectCrew();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  UpgradeFlows& flows_;
  // What the drug check compares: the counts as last drawn.
  std::string drugOwned_ = "0";
  std::string drugNeeded_ = "0";
  std::shared_ptr<host::PageContainer> card_;
  fl::Guard guard_;
};

}  // namespace crew

#pragma once
// The way into the island war: the main scene's war button and the login
// check (both ask for the war's state; the answer opens the page), and the
// waiting page shown while no war runs, with the countdown to the next start,
// the attack button once it has begun, and the rank and shop buttons.
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace modes {

class NewSnatchDataManager;
class NewSnatchWarUtility;

class NewSnatchWarPreparePage final : public fl::Module {
 public:
  static constexpr const char* kName = "NewSnatchWarPreparePage";
  static constexpr const char* kLayout = "Loot.ccbi";
  static constexpr int kLowestLevel = 10;

  explicit NewSnatchWarPreparePage(fl::FeatureLayer& layer);

  // The hooks of the same names.
  void MainSceneButten_onNewSnatchWar();
  void CheckNewSnatchWar();

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onReceiveMessage(host::PageContainer& c);
  void onAttack();
  void onRank();
  void scheduleBeginChecker();
  void checkBegin();
  void sendBasicInfoRequest();
  // The same request from the page, kept in its answer table; false when a
  // tap's request is on its way and this tap sent nothing.
  bool askBasicInfo();
  bool belowLevel() const;

  fl::FeatureLayer& layer_;
  NewSnatchDataManager& manager_;
  NewSnatchWarUtility& utility_;
  std::shared_ptr<fl::CommonPage> page_;
  // The shown page, for the checker, which the scheduler calls without it.
  host::PageContainer* shown_ = nullptr;
};

}  // namespace modes

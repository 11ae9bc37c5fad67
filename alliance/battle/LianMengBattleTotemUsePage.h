#pragma once
// The totem the alliance brings into the battle, chosen by an officer in the
// preparing stage from the alliance's five; destroyed ones cannot be chosen.
#include <string>

#include "alliance/battle/BattlePage.h"

namespace alliance {

class LianMengBattleTotemUsePage final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengBattleTotemUsePage";
  static constexpr const char* kLayout = "LianMengTotemUse.ccbi";

  explicit LianMengBattleTotemUsePage(fl::FeatureLayer& layer);

  // The building key of the totem picked last (totem button k is key k + 3).
  int LianMengChooseTotemID = 0;

 private:
  void onFunction(const std::string& event, host::PageContainer& c) override;
  void onEnter(host::PageContainer& c);
  void onDecline();
};

class LianMengBattleTotemUsePopupPage final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengBattleTotemUsePopupPage";
  static constexpr const char* kLayout = "LianMengTotemUsePopUp.ccbi";

  explicit LianMengBattleTotemUsePopupPage(fl::FeatureLayer& layer);

 private:
  void onFunction(const std::string& event, host::PageContainer& c) override;
  // The building key of the totem the choice page picked; 0 without it.
  int choiceKey();
};

}  // namespace alliance

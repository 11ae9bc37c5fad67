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

 private:
  // The building key of the totem picked last (totem button k is key k + 3).
  int LianMengChooseTotemID = 0;
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onDecline();
};

class LianMengBattleTotemUsePopupPage final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengBattleTotemUsePopupPage";
  static constexpr const char* kLayout = "LianMengTotemUsePopUp.ccbi";

  explicit LianMengBattleTotemUsePopupPage(fl::FeatureLayer& layer);

  // What the choice page opens the popup with (fl::pages::openNow): the
  // building key of the totem picked.
  struct Opening {
    int key = 0;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  fl::LifeCycle lifeCycle();
  void drawTotem(host::PageContainer& c);

  // The building key of the totem shown and confirmed; 0 before an opening.
  int key_ = 0;
};

}  // namespace alliance

#pragma once
// The notice that the alliance has sent the player to another stronghold:
// go there (leaving the current one's battle) or stay.
#include <string>

#include "alliance/battle/BattlePage.h"

namespace alliance {

class LianMengReceiveDispatchPage final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengReceiveDispatchPage";
  static constexpr const char* kLayout = "PopUpN.ccbi";

  explicit LianMengReceiveDispatchPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onGo();
};

}  // namespace alliance

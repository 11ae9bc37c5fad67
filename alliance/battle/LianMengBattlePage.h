#pragma once
// The alliance battle's map: every stronghold by stage, the stage countdown,
// the alliance's own battles, and the way on to a stronghold's bid or match
// page. In the preparing stage it sends the officers to choose a totem.
#include <string>

#include "alliance/battle/BattlePage.h"

namespace alliance {

class LianMengBattlePage final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengBattlePage";
  static constexpr const char* kLayout = "LianMengBattle.ccbi";
  // The layout's buttons are numbered by one digit.
  static constexpr int kMaxStrongholds = 9;

  explicit LianMengBattlePage(fl::FeatureLayer& layer);

  // Set when an officer declines the totem choice; kept for the whole run.
  bool LianMengTotemUseFlag = false;

 private:
  fl::LifeCycle lifeCycle();
  void onExecute(host::PageContainer& c);
  void drawStrongholds(host::PageContainer& c, const LianMeng& m);
  void pick(int number);
};

// The alliance's own battles: the stronghold of each report that names it,
// one per line.
std::string ownBattlesText(const BattleInfo& battle, const std::string& ownName);

}  // namespace alliance

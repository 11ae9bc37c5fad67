#pragma once
// The older text page of one stronghold's battle: both alliances with names,
// totems, restraint and scores, the countdown and end marks, the top of the
// kill ranking, the player's result and a three-line window of battle
// messages. While shown it asks for the battle every twenty seconds.
#include <array>
#include <optional>
#include <string>

#include "alliance/battle/BattlePage.h"

namespace alliance {

class LianMengBattleResaultPage final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengBattleResaultPage";
  static constexpr const char* kLayout = "LianMengBattleResault.ccbi";

  explicit LianMengBattleResaultPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void staticRedraw(host::PageContainer& c);
  void countdown(host::PageContainer& c);
  void everySecond(host::PageContainer& c);
  void scrollMessages(host::PageContainer& c, LianMeng& m);
  void request();
  void quit();
  bool watching();

  int lastSecond_ = 0;
  int lastRequestSecond_ = 0;
  std::array<std::string, 3> window_{};
  std::optional<int> lastIndex_;
};

}  // namespace alliance

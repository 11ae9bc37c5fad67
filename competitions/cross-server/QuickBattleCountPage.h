#pragma once
// How many quick battles in a row to fight against one opponent of the score
// event: a count held within what the player's gold, power and vitality pay
// for. The chosen count goes back through the score event's flags.
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class QuickBattleCountPage final : public fl::Module {
 public:
  static constexpr const char* kName = "QuickBattleCountPage";
  static constexpr const char* kLayout = "PropsBuyPopUp.ccbi";

  explicit QuickBattleCountPage(fl::FeatureLayer& layer);

  struct Costs {
    long long gold = 0, power = 0, vitality = 0;
  };
  // setCostInfo of QuickBattleCostInfo: a call with any cost absent is
  // ignored and the costs stored before stay.
  void setCostInfo(std::optional<long long> gold, std::optional<long long> power, std::optional<long long> vitality);
  const std::optional<Costs>& costs() const { return costs_; }

  int count = 0;

  // True when the owned amounts pay for n more battles beyond the count.
  static bool canAttackNMoreTimes(const Costs& cost, const Costs& owned, long long count, long long n);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void refreshPageInfo(host::PageContainer& c);
  bool canAttack(long long n) const;
  void close(bool agreed);

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  fl::Guard guard_;
  // None until the first accepted setCostInfo: the popup then lets nothing be
  // chosen.
  std::optional<Costs> costs_;
  Costs owned_;
};

}  // namespace competitions

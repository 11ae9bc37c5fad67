#pragma once
// The recharge feedback event: reward tiers for single recharges of given
// amounts, or for the total recharged during the event. Its main button opens
// the recharge shop.
#include <optional>
#include <vector>

#include "events/ChargeEvent.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class RechargeFeedback final : public fl::Module {
 public:
  static constexpr const char* kName = "RechargeFeedback";
  static constexpr int ADVENTURE_TYPE_SINGLE = 0;
  static constexpr int ADVENTURE_TYPE_ACCUMULATE = 1;

  explicit RechargeFeedback(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  // What an info answer keeps past the visit: the activity's texts and the total.
  void keepInfo(int adventureId, const ChargeInfoRet& info);
  void takeInfo(host::PageContainer& c, const ChargeInfoRet& info);
  void buildItem(host::PageContainer& c);
  // The tier row a cell shows, when it is one of the held rows.
  std::optional<int> rowOf(const host::PageContainer& cell) const;
  void onClaim(int row);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  int adventureId_ = 0;
  ActivityTexts texts_;
  double lastTime_ = 0;
  std::vector<ChargeItem> items_;
  std::optional<int> totalRecharged_;
  bool isSingle_ = true;
  Countdown countdown_;
  std::string timerLabel_;
  host::PageContainer* page_ = nullptr;
  std::optional<host::Point> savedOffset_;
  fl::Guard guard_;
};

}  // namespace events

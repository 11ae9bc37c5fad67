#pragma once
// Gift bags for a returning player: each bag claimed with a tap, its items
// applied and shown; the page counts down to the event's end and then drops
// its hub entry.
#include <string>
#include <vector>

#include "RegressOwe_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class RegressOwe final : public fl::Module {
 public:
  static constexpr const char* kName = "RegressOwe";
  static constexpr const char* kTimer = "RegressOweTimer";
  // Claim results that refuse the bag.
  static constexpr int LV_DISCONTENT = 2;
  static constexpr int TIME_DISCONTENT = 3;

  explicit RegressOwe(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void takeRecord(const RegressOwe_pb::OPGetRegressOweInfoRet& info);
  void refreshList(host::PageContainer& c);
  void restartCountdown();
  void countdownStep();
  void drawCell(host::PageContainer& cell);
  const RegressOwe_pb::OweRewardInfo* bagById(int id) const;
  // The bag the cell drew; a press acts on it by its id.
  const RegressOwe_pb::OweRewardInfo* drawnBag(const host::PageContainer& cell) const;
  void onFrame(const RegressOwe_pb::OweRewardInfo& bag);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  int version_ = 0;
  double lefttime_ = 0;
  std::vector<RegressOwe_pb::OweRewardInfo> bags_;
  int tag_ = 0;
  host::PageContainer* page_ = nullptr;
  bool countdownNamed_ = false;
  double shown_ = 0;
  fl::Guard guard_;
};

}  // namespace events

#pragma once
// The daily spending event: rewards by tiers of diamonds spent on the current
// server day. The page asks again when the server day changes.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "DailyConsume_pb.pb.h"
#include "events/rewards/AccumulationTiers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class DailyConsumptionPage final : public fl::Module {
 public:
  static constexpr const char* kName = "DailyConsumptionPage";
  static constexpr int canGetReward = 1;
  static constexpr int hasGetReward = 2;
  static constexpr int notMeetTheCondition = 3;

  explicit DailyConsumptionPage(fl::FeatureLayer& layer);

  // Largest spend first; the tier id of position p (from 1) is N - p + 1, its
  // rank by ascending spend.
  std::vector<AccumulationTier> DailyConsumptionRewards;
  std::map<int, int> consumeStatus;
  std::int64_t todayConsumeCount = 0;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  // The tier a granted claim answer is for.
  int claimedTier(const DailyConsume_pb::OPGetDailyConsumeRewardRet& m,
                  const DailyConsume_pb::OPGetDailyConsumeReward* asked) const;
  void declareAnswers();
  void sendInfo();
  // The tier id a cell shows (its row: the top row is the smallest spend,
  // tier id 1), when it is one of the held tiers.
  std::optional<int> tierIdOf(const host::PageContainer& cell) const;
  const AccumulationTier& tierOf(int id) const;
  void drawCell(host::PageContainer& cell, int id);
  void drawButton(host::PageContainer& cell, int tierId);
  void forgetCells();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::string helpInfo_;
  std::int64_t nowTime_ = 0;
  int selectDailyItemIndex_ = 1;
  bool answered_ = false;
  // The live cell that shows each tier id.
  std::map<int, host::PageContainer*> DailyConsumptionContainer;
  std::optional<float> baseScale_;
  fl::Guard guard_;
};

}  // namespace events

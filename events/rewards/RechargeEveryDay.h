#pragma once
// The daily recharge event: tiers by the amount recharged, each claimable
// when the server says so; the page drops its hub entry when the event's time
// runs out.
#include <optional>
#include <string>
#include <vector>

#include "RechargeEveryDay_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class RechargeEveryDay final : public fl::Module {
 public:
  static constexpr const char* kName = "RechargeEveryDay";
  static constexpr const char* kTimeLeftKey = "RechargeEveryDayShowTime";

  explicit RechargeEveryDay(fl::FeatureLayer& layer);

 private:
  using Info = RechargeEveryDay_pb::OPRechargeEveryDayInfoRet;
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void declareAnswers();
  // What an info keeps for later visits: the help text and the event's end.
  void keepInfo(const Info& info);
  void takeInfo(host::PageContainer& c, const Info& info);
  void sendInfo();
  // The tier a cell shows, when it is one of the held tiers.
  const RechargeEveryDay_pb::EveryDayItem* itemOf(const host::PageContainer& cell) const;
  void drawCell(host::PageContainer& cell, const RechargeEveryDay_pb::EveryDayItem& item);
  void onClaim(const RechargeEveryDay_pb::EveryDayItem& item);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  int tag_ = 0;
  struct Data {
    std::int64_t serverTime = 0, stopTime = 0;
    int rechargeDays = 0, rechargeNum = 0;
    std::vector<RechargeEveryDay_pb::EveryDayItem> items;
    std::string help;
  } data_;
  host::PageContainer* page_ = nullptr;
  std::optional<host::Point> savedOffset_;
  fl::Guard guard_;
};

}  // namespace events

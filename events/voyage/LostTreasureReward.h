#pragma once
// The discount shop's spending rewards, above the shop: milestones of what
// the player has spent in the event, each with up to four rewards, what it
// asks for and a claim button.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LostTreasure_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "host/Geometry.h"

namespace events {

class LostTreasureReward final : public fl::Module {
 public:
  static constexpr const char* kName = "LostTreasureReward";
  // ShopRewardInfoType.
  enum ShopRewardInfoType { TYPE_INIT_INFO = 1, TYPE_GET_REWARD = 2 };

  // ShopItems: the milestones of the last answer.
  std::vector<LostTreasure_pb::OPConsumeInfoRet::ConsumeInfo> ShopItems;

  explicit LostTreasureReward(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void takeInfo(host::PageContainer& c, const LostTreasure_pb::OPConsumeInfoRet& m);
  // False when a tap's claim of that row is still on its way: nothing is sent.
  bool sendMsgReward(int dType, int goodsId);
  void rebuild(host::PageContainer& c);
  void claim(host::PageContainer& cell);
  void drawRow(host::PageContainer& cell);
  std::string conditionText(const LostTreasure_pb::OPConsumeInfoRet::ConsumeInfo& row);
  const LostTreasure_pb::OPConsumeInfoRet::ConsumeInfo* drawnRow(const host::PageContainer& cell) const;

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::pages::RowList list_;
  host::PageContainer* shown_ = nullptr;
  std::optional<host::Point> savedOffset_;
  std::optional<float> normalScale_;
  fl::Guard guard_;
};

}  // namespace events

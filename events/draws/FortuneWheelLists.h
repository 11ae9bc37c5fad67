#pragma once
// The fortune wheel's two popups: the points exchange, whose claims the
// wheel page beneath takes the answer of, and the list of reward tiers.
#include <optional>
#include <string>
#include <vector>

#include "FortuneWheel_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "host/Geometry.h"

namespace events {

// A reward push: applied to the player's data once, unless it carries an
// error; then listed in the reward list, or refused with "@GetRewardError".
void applyPushedRewards(fl::FeatureLayer& layer, const UserRewards_pb::OPUserRewardRet& m);
void listPushedRewards(fl::FeatureLayer& layer, const UserRewards_pb::OPUserRewardRet& m);

class FortuneWheelExchangePage final : public fl::Module {
 public:
  static constexpr const char* kName = "FortuneWheelExchangePage";

  explicit FortuneWheelExchangePage(fl::FeatureLayer& layer);

  // What the wheel page opens the exchange with: its list, and its points
  // when given.
  struct Opening {
    std::vector<FortuneWheel_pb::FWShopItem> shopItems;
    std::optional<int> point;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

  // The list as the wheel page holds it, and its points when given.
  void set(std::vector<FortuneWheel_pb::FWShopItem> shopItems, std::optional<int> point = {});
  const std::vector<FortuneWheel_pb::FWShopItem>& shopItems() const { return ShopItems_; }
  int point() const { return point_; }

 private:
  fl::LifeCycle lifeCycle();
  void redraw(host::PageContainer& c);
  void onCell(const std::string& event, host::PageContainer& cell);
  // The shop row a cell shows; nullptr for a cell of no held row.
  const FortuneWheel_pb::FWShopItem* itemOf(const host::PageContainer& cell) const;
  void onRecieve(host::PageContainer& cell);
  void onFrame(host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::vector<FortuneWheel_pb::FWShopItem> ShopItems_;
  int point_ = 0;
  std::optional<host::Point> offset_;
  host::PageContainer* page_ = nullptr;
  fl::Guard guard_;
};

class FortuneWheelAllRewardPage final : public fl::Module {
 public:
  static constexpr const char* kName = "FortuneWheelAllRewardPage";

  explicit FortuneWheelAllRewardPage(fl::FeatureLayer& layer);

  // What the wheel page opens the tiers with.
  struct Opening {
    std::vector<FortuneWheel_pb::FWRewardItem> rewardItems;
    int currentStars = 0;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  fl::LifeCycle lifeCycle();
  void draw(host::PageContainer& c);
  void onCell(const std::string& event, host::PageContainer& cell);
  // The tier a cell shows; nullptr, with a line, for a cell of no held tier.
  const FortuneWheel_pb::FWRewardItem* tierOf(const host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  std::vector<FortuneWheel_pb::FWRewardItem> rewardItems_;
  int stars_ = 0;
  fl::Guard guard_;
};

}  // namespace events

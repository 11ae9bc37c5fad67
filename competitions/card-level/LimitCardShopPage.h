#pragma once
// The card-level war's shop: the bounty shop, whose goods cost bounty value
// per unit, and the title rewards claimed one row at a time. The bounty
// value left goes back to the main page when the shop is left.
#include <optional>
#include <string>

#include "LimitCardLevelCsBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class LimitCardShopPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LimitCardShopPage";
  static constexpr const char* kLayout = "LimitLevelShop.ccbi";
  static constexpr const char* kShopCell = "LimitLevelShopContent.ccbi";
  static constexpr const char* kRewardCell = "LimitLevelRewardContent";

  explicit LimitCardShopPage(fl::FeatureLayer& layer);

  struct ShopInfo {
    std::optional<LimitCardLevelCsBattle_pb::RewardShop> rewardShop;
    std::optional<LimitCardLevelCsBattle_pb::TitleShop> titleShop;
    int curSelectIndex = 0;
    int selectItemId = 1;
    // Only marks that the main page handed itself over; the value goes back
    // through the main page, which knows whether it is still entered.
    host::PageContainer* LimitCardServiceContainer = nullptr;
  };
  ShopInfo LimitCardShopInfo;

  // What the main page opens it with: itself, where the bounty value goes
  // back on exit.
  struct Opening {
    host::PageContainer* service = nullptr;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

  // How many units the value pays for; 0 for a price of 0 or less.
  static int largestCount(int rewardValue, int needPoint);
  // The title image of a reward type; none for a type that is 0 or a
  // multiple of 6.
  static std::optional<std::string> titleImage(int rewardType);
  // A count as shown: silver in ten thousands with a "w".
  static std::string countText(int itemType, int itemId, std::int64_t count);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void setSelectButton(int index);
  void refreshLeftPoints();
  // The row a cell shows, when it is one of the shown tab's rows.
  std::optional<int> rowOf(const host::PageContainer& cell) const;
  // The goods behind frame k of row r, shown in the item view.
  void onRewardFrame(int r, int k);
  void drawShopRow(host::PageContainer& cell, int r);
  void drawRewardRow(host::PageContainer& cell, int r);
  void drawReward(host::PageContainer& cell, int k, const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& item);
  void refreshTitleShopBtn(host::PageContainer& cell, int state);
  void onExchange(host::PageContainer& cell, int r);
  void onDraw(host::PageContainer& cell, int r);
  // The title row of a reward type, and the live cell that shows a title row.
  std::optional<int> titleRowOf(int rewardType) const;
  host::PageContainer* titleCellOf(int r) const;
  void showRewards(const google::protobuf::RepeatedPtrField<UserRewardInfo_pb::OPRewardInfoRet::RewardInfo>& items);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  std::shared_ptr<host::PageContainer> selectContainer_;
  host::PageContainer* selectCell_ = nullptr;
  WarList list_;
};

}  // namespace competitions

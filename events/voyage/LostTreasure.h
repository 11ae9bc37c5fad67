#pragma once
// The discount shop on the activity hub: a shelf of discounted goods for
// gold, three to a row; the player buys one or the whole shelf, refreshes it,
// and the shelf refreshes itself on a timer until buying ends. Its spending
// rewards (LostTreasureReward) open above it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LostTreasure_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace events {

class LostTreasure final : public fl::Module {
 public:
  static constexpr const char* kName = "LostTreasure";
  static constexpr const char* kRewardPage = "LostTreasureReward";
  static constexpr int ITEM_COUNT_PER_LINE = 3;
  static constexpr const char* kActivityEnd = "LOSTTREASURE_ACTIVITYEND_KEY";
  static constexpr const char* kRemoveActivity = "LOSTTREASURE_REMOVEACTIVITY_KEY";
  static constexpr const char* kRefreshGoods = "LOSTTREASURE_REFRESHGOODS_KEY";
  // ShopInfoType.
  enum ShopInfoType { TYPE_INIT_INFO = 1, TYPE_BUY_SINGLE = 2, TYPE_BUY_ALL = 3, TYPE_REFRESH = 4, TYPE_AUTO_REFRESH = 5 };

  // The shelf of the last shop answer, kept across visits.
  struct MarketInfo {
    std::vector<LostTreasure_pb::LoseTreasureInfo> goodsItems;
    int refreshPrice = 0, refreshCount = 0;
  } marketAdventureInfo;

  explicit LostTreasure(fl::FeatureLayer& layer);

  // "85" shows as "8.5", "80" as "8".
  static std::string discountText(int buyDiscont);
  // The sum of the shelf's prices.
  long long buyAllTotal() const;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  // What a shop answer says of the player: the shelf, the prices, the gold
  // and the countdowns, which outlive the page.
  void takeShop(const LostTreasure_pb::OPLoseTreasureInfoRet& m);
  // Every request type is answered by the shop's state. A tap's purchase or
  // refresh is asked under what it buys (`key`) and holds back the taps of
  // that key until its answer, its failure or the page's exit; false when
  // such a tap sends nothing.
  bool sendMsgForDropsInfo(int dType, const std::string& goodsId, std::string_view key = {});
  void buyAllGoods();
  void refreshShopGoods();
  void refreshPage(host::PageContainer& c);
  void drawItem(host::PageContainer& cell);
  void buyOne(const LostTreasure_pb::LoseTreasureInfo& goods);
  const LostTreasure_pb::LoseTreasureInfo* drawnGoods(const host::PageContainer& cell) const;

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::pages::RowList shelf_;
  // The goods whose purchase is being confirmed.
  std::optional<LostTreasure_pb::LoseTreasureInfo> picked_;
  std::optional<float> normalScale_;
  fl::Guard guard_;
};

}  // namespace events

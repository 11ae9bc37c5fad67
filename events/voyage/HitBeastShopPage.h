#pragma once
// The beast hunt's tab page: the server ranking by lucky points, the rank
// rewards with their claim, and the score shop, three tabs over one list.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HitBeast_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "host/Geometry.h"

namespace events {

class HitBeastShopPage final : public fl::Module {
 public:
  static constexpr const char* kName = "HitBeastShopPage";
  // PageType.
  enum PageType { Rank = 1, Reward = 2, Shop = 3 };

  struct PageInfo {
    int luckyPoint = 0, score = 0;
    std::optional<int> rank;
    std::optional<PageType> pageType;
    std::optional<std::vector<HitBeast_pb::OPHitBeastRankInfoRet::RankPlayer>> rankList;
    std::optional<std::vector<HitBeast_pb::OPGetRankRewardInfoRet::RankRewardInfo>> rewardList;
    std::optional<std::vector<HitBeast_pb::OPGetShopInfoRet::ShopItem>> shopList;
  } pageInfo;

  explicit HitBeastShopPage(fl::FeatureLayer& layer);

  // The most exchanges the score and the limits allow; 0 for goods that cost nothing.
  static long long exchangeMaximum(int score, const HitBeast_pb::OPGetShopInfoRet::ShopItem& item);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void switchPageType(host::PageContainer& c, PageType type);
  void requestTab(PageType type);
  void clearList();
  void rebuild(host::PageContainer& c);
  void takeShop(host::PageContainer& c, const HitBeast_pb::OPGetShopInfoRet& m);
  void takeScore(const HitBeast_pb::OPGetShopInfoRet& m);
  void takePlayer(const HitBeast_pb::PlayerInfo& p);
  void onRow(PageType type, const std::string& event, host::PageContainer& cell);
  // The item a cell of the list shows: a reward tier's or a shop row's;
  // nullptr for a ranking row or a row not held. The list holds the rows of
  // the tab shown: every switch and rebuild clears it first.
  const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo* rowItem(int row) const;
  void onRewardBtn(host::PageContainer& cell);
  void drawRankRow(host::PageContainer& cell, int row);
  void drawRewardRow(host::PageContainer& cell, int row);
  void drawShopRow(host::PageContainer& cell, int row);
  void drawItem(host::PageContainer& cell, const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& r, bool largeForResTypes);
  void exchange(int row);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::pages::RowList list_;
  host::PageContainer* shown_ = nullptr;
  std::optional<host::Point> savedOffset_;
  fl::Guard guard_;
};

}  // namespace events

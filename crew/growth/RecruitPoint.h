#pragma once
// The recruit-points shop: goods of the server's pools under collapsible
// group titles, exchanged for points, with the offer's countdown, a refresh
// for silver behind a reminder that can be silenced for the day, help and the
// handbook. RecruitPointPop is the reminder.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RecruitPoint_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "crew/growth/OnePopup.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "host/Geometry.h"

namespace crew {

class RecruitPointPop final : public fl::Module {
 public:
  static constexpr const char* kName = "RecruitPointPop";
  static constexpr const char* kLayout = "FairIntegralShopPop.ccbi";
  // The first line drawn from a key whose "#v1#" takes the value in its colour.
  struct ComposedLine {
    std::string key;
    std::string value;
    host::Color3B color;
  };
  struct Texts {
    std::string title;
    std::string text1;
    std::optional<ComposedLine> composed;
    std::string text2, text3, text4, text5;
  };
  using Callback = std::function<void(bool checked)>;

  explicit RecruitPointPop(fl::FeatureLayer& layer);

  // PopupRecruitPointPop: stores the texts and the callback and pushes the
  // popup; asked again while it shows, the one popup shows the new texts.
  void popup(Texts texts, Callback callback);

 private:
  void onEnter(host::PageContainer& c);
  void drawComposed(host::PageContainer& c, const ComposedLine& line);
  void close();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  Texts texts_;
  Callback callback_;
  bool checked_ = false;
  std::shared_ptr<host::Node> composed_;
  OnePopup showing_{kName};
};

class RecruitPoint final : public fl::Module {
 public:
  static constexpr const char* kName = "RecruitPoint";
  static constexpr const char* kLayout = "FairIntegralShop.ccbi";
  static constexpr const char* kTitleLayout = "FairIntegralShopContent1.ccbi";
  static constexpr const char* kGoodsLayout = "FairIntegralShopContent2.ccbi";
  static constexpr const char* kGroupTable = "RecruitPoint.txt";
  // The host's AuotRefreshTimeKey.
  static constexpr const char* kTimer = "RecruitPointAutoRefresh";
  static constexpr int kRefreshToolItemID = 4006001;

  struct Group {
    std::string groupID, groupName, groupIcon, groupIcon2;
    int isShow = 1;
  };

  explicit RecruitPoint(fl::FeatureLayer& layer);

  std::string playerId;
  int refreshToolCount = 0;
  std::vector<RecruitPoint_pb::RewardItem> totalList;
  std::map<int, std::vector<RecruitPoint_pb::RewardItem>> splitList;
  std::vector<Group> groups;

  // The order of one pool's goods: true when a comes before b.
  bool comesFirst(const RecruitPoint_pb::RewardItem& a, const RecruitPoint_pb::RewardItem& b) const;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onRefreshShop(host::PageContainer& c);
  void leave(host::PageContainer& c);

  void onShopInfo(host::PageContainer& c, const RecruitPoint_pb::OPShopInfoRet& m);
  void onRefreshed(host::PageContainer& c, const RecruitPoint_pb::OPRefreshShopRet& m);
  void onExchanged(host::PageContainer& c, const RecruitPoint_pb::OPGetRewardRet& m,
                   const RecruitPoint_pb::OPGetReward* asked);
  void onRewardPush(const UserRewards_pb::OPUserRewardRet& answer);

  void loadGroupList();
  void resetRefreshPopup();
  void getShopInfo();
  void sendRefresh();
  void showToolBlock(host::PageContainer& c);
  void showRefreshCount(host::PageContainer& c, int count);
  template <class Goods>
  void SplitAndSortList(const Goods& goods);
  void rebuildAllItem(host::PageContainer& c);
  void exchange(const RecruitPoint_pb::RewardItem& goods);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  std::optional<host::Point> savedOffset_;
  std::optional<int> pressedGroup_;
  // The height of a goods cell as last built: a rebuild after the last open
  // group collapsed builds none, yet its rows moved by that height.
  float goodsHeight_ = 0;
  // The live cells of the list, one per row, with what each row shows.
  struct Row {
    std::shared_ptr<host::PageContainer> cell;
    int pool = 0;
    std::optional<RecruitPoint_pb::RewardItem> goods;
  };
  std::vector<Row> rows_;
  // The row a live cell shows; nullptr for a cell no longer listed.
  Row* rowOf(const host::PageContainer& cell);
  void onTitle(const Row& title);
};

}  // namespace crew

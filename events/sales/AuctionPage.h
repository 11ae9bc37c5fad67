#pragma once
// The underground auction's room: four lots that are revealed, refreshed
// and bid for in at most two stages, under the room's three countdowns.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "events/sales/AuctionLogic.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "framework/pages/TouchBlock.h"

namespace events {

class AuctionPage final : public fl::Module {
 public:
  static constexpr const char* kName = "AuctionPage";

  enum AUCTION_REQUEST_INFO_TYPE {
    AUCTION_REQUEST_INFO_NONE = 0,
    AUCTION_REQUEST_INFO_ENTER = 1,
    AUCTION_REQUEST_INFO_ACTIVITY = 2,
    AUCTION_REQUEST_INFO_PASSIVE = 3,
    AUCTION_REQUEST_INFO_SEE = 4,
  };
  static constexpr const char* kActivityEnd = "AUCTION_ACTIVITY_ENDTIME";
  static constexpr const char* kRefreshEnd = "AUCTION_ACTIVITY_REFRESH_ENDTIME";
  static constexpr const char* kShowEnd = "AUCTION_ACTIVITY_SHOW_ENDTIME";
  static constexpr int kLots = 4;
  static constexpr int kHighestPrice = 99999999;

  // A typed price: the value, or the language key of the refusal.
  struct TypedPrice {
    int value = 0;
    const char* refusal = nullptr;
  };
  static TypedPrice parsePrice(const std::string& text);

  explicit AuctionPage(fl::FeatureLayer& layer);

  const UndergroundAuction_pb::OPGetAuctionInfoRet& basicData() const { return basic_; }
  int typedPrice() const { return bid_.auctionPrice; }

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  // False when a tap's room request on its way held it back.
  bool sendRoomRequest(int kind, int auctionID = 0);
  // A room answer: the lots and gold it gives (`asked` nullptr for one no
  // request of the page's asked for), and what it shows.
  void takeRoom(const UndergroundAuction_pb::OPGetAuctionInfoRet& m, const UndergroundAuction_pb::OPGetAuctionInfo* asked);
  void showRoom(host::PageContainer& c, const UndergroundAuction_pb::OPGetAuctionInfoRet& m,
                const UndergroundAuction_pb::OPGetAuctionInfo* asked);
  void setGoodsVisible(host::PageContainer& c, bool on);
  void cancelReveal();
  void onBuyRefreshTime(host::PageContainer& c);
  void refreshNow(host::PageContainer& c);
  void onLotButton(int lot);
  void onShowResItem(int lot);
  void openBidView(host::PageContainer& c, const UndergroundAuction_pb::OPGetAuctionBidInfoRet& m);
  void onInputboxEnter(host::PageContainer& c);
  void confirAuctionPrice(host::PageContainer& c);
  // `bidPrice` is the price the answered bid offered.
  void showBidResult(host::PageContainer& c, const UndergroundAuction_pb::OPStartBidRet& m, int bidPrice);
  void backToRoomPage(host::PageContainer& c);
  void setPriceEntryVisible(host::PageContainer& c, bool on);
  const UndergroundAuction_pb::OPGetAuctionInfoRet::AuctionInfo* lotAt(int position) const;
  double timeLeft(const std::string& key) const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  UndergroundAuction_pb::OPGetAuctionInfoRet basic_;
  int refreshCostGolds_ = 0;
  struct {
    int auctionID = 0;
    int auctionPrice = 0;
  } bid_;
  UndergroundAuction_pb::OPGetAuctionBidInfoRet bidStatus_;
  UndergroundAuction_pb::OPStartBidRet bidResult_;
  bool IsCoolDownShowEndTime_ = true;
  bool IsCoolDownRefreshTime_ = true;
  std::array<std::shared_ptr<host::PageContainer>, kLots> panels_;
  double timer_ = 0;
  std::optional<int> revealEntry_;   // the scheduled reveal of the goods
  fl::pages::TouchBlock touch_;        // the paid refresh's touch block is on
  host::PageContainer* page_ = nullptr;
  fl::Guard guard_;
};

}  // namespace events

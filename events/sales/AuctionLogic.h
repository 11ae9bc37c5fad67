#pragma once
// What the auction's room and popups share: the goods icon filler, the lot
// button table, the reward push of the room and the win line.
#include <optional>
#include <string>

#include "UndergroundAuction_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/FeatureLayer.h"

namespace events {

// The controls of one goods icon; an absent name means the caller has no such control.
struct ResIconControls {
  std::string sprite, label;
  std::optional<std::string> qualitySprite, qualityFrame, num;
  double scale = 1;
  bool bodyIcon = false;
};

// Fills one goods icon and its label from a reward record. An icon or label
// the layout lacks is logged and skipped; goods the resources do not know
// are logged and drawn empty; a missing crew or pet row keeps the icon.
void setResIconInfo(fl::FeatureLayer& layer, host::PageContainer& container,
                    const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& item, const ResIconControls& controls);

class AuctionLogic final : public fl::Module {
 public:
  static constexpr const char* kName = "AuctionLogic";

  enum LotStatus {
    AUCTION_ITEM_STATUS_SEE = 1,
    AUCTION_ITEM_STAUTS_BID = 2,
    AUCTION_ITEM_STAUTS_DEAL = 3,
    AUCTION_ITEM_STAUTS_FAILED = 4,
  };

  struct StatusValue {
    bool enabled;
    const char* key;
    bool banner;
    const char* bannerImage;
  };
  // The row of a lot status; nullptr outside the table.
  static const StatusValue* statusValue(int status);

  explicit AuctionLogic(fl::FeatureLayer& layer) : layer_(layer) {}

  // Shows the status row on lot buttonIndex; a status outside the table
  // leaves the lot's controls as they are.
  void setStatusValue(host::PageContainer& container, int buttonIndex, int statusIndex);
  // The room's handling of a reward push: what it gives the player, then
  // its list (or its refusal).
  void applyAuctionReward(const UserRewards_pb::OPUserRewardRet& msg);
  void listAuctionReward(const UserRewards_pb::OPUserRewardRet& msg);
  // The text of one of the two win lines, drawn from a source seeded by the clock.
  std::string getRandFailedDes();
  // The seed: the decimal digits of the time reversed, cut to six.
  static std::uint32_t seedOf(std::int64_t seconds);

 private:
  fl::FeatureLayer& layer_;
};

}  // namespace events

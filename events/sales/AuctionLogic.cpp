/*
 * Supplies the pieces that the auction views draw with: filling a goods icon, setting a lot's
 * button and banner from its status, handling a reward push and choosing a win line. The icon
 * filler is a free function that works on whichever container and control names it is given. The
 * class keeps no state beyond its layer, so its methods can be called in whatever order the caller
 * needs. A reward push is split into applying and listing, so the caller can record it and show it
 * at different moments.
 */
#include "events/sales/AuctionLogic.h"

#include <algorithm>

#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace events {

namespace {
// The order follows LotStatus, as statusValue uses the status minus 1 as the index. The first two
// rows leave the button enabled with no banner; the last two disable it and show one.
const AuctionLogic::StatusValue kStatusValues[] = {
    {true, "@AuctionSee", false, "mainScene/u_AuctionRoomBG13.png"},
    {true, "@AuctionBid", false, "mainScene/u_AuctionRoomBG13.png"},
    {false, "@AuctionDeal", true, "mainScene/u_AuctionRoomBG14.png"},
    {false, "@AuctionFail", true, "mainScene/u_AuctionRoomBG13.png"},
};
}  // namespace

// Looks up the goods, chooses picture and scale, then writes the label, count and quality controls
// the caller has named. Both the sprite and the label must exist, or nothing is drawn.
void setResIconInfo(fl::FeatureLayer& layer, host::PageContainer& c, const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& item,
                    const ResIconControls& controls) {
  host::Sprite* sprite = c.getVarSprite(controls.sprite);
  host::Label* label = c.getVarLabelBMFont(controls.label);
  if (!sprite || !label) {
    layer.log("setResIconInfo: " + c.pageName() + " lacks " + controls.sprite + " or " + controls.label);
    return;
  }
  host::ResManager& resources = layer.host().resources();
  auto res = resources.getResInfoByTypeAndId(item.itemtype(), item.itemid(), item.count());
  if (!res) {
    // A reused cell shows nothing of the goods it drew before.
    layer.log("setResIconInfo: no resource " + std::to_string(item.itemtype()) + ":" + std::to_string(item.itemid()));
    sprite->setTexture("");
    fl::pages::setLabel(layer, c, controls.label, "");
    if (controls.num) fl::pages::setLabel(layer, c, *controls.num, "");
    if (fl::Common* common = layer.module<fl::Common>(); common && controls.qualityFrame)
      common->setFrameQuality(c.getVarMenuItemImage(*controls.qualityFrame), host::Value());
    if (controls.qualitySprite) fl::pages::setSprite(layer, c, *controls.qualitySprite, "");
    return;
  }
  fl::Common* common = layer.module<fl::Common>();
  const int mainType = resources.getResMainType(item.itemtype());
  std::string image = res->icon();
  double scale = controls.scale;
  // Types that pass this check are drawn at three times the caller's scale, or at 0.7 times when a
  // body picture is wanted and the type has a table for it. With a scale of 0.72, type 31 gets
  // 0.504 as a body picture and 2.16 as an icon.
  if (fl::Common::checkRewardScale(mainType)) {
    scale = 3 * controls.scale;
    if (controls.bodyIcon) {
      scale = 0.7 * controls.scale;
      const char* manager = mainType == 31 || mainType == 32 ? "DiscipleTableManager"
                            : mainType == 62 || mainType == 63 ? "PetTableManager"
                                                               : nullptr;
      if (manager) {
        const host::TableItem* row = layer.host().tableManagers().find(manager, item.itemid());
        if (row && !row->bodypic().empty())
          image = row->bodypic();
        else
          layer.log(std::string("setResIconInfo: no body picture in ") + manager + " for " + std::to_string(item.itemid()));
      } else {
        scale = 3 * controls.scale;
      }
    }
  }
  // The name is coloured by quality only for callers that ask for body pictures.
  if (controls.bodyIcon && common) common->setQualityColor(label, host::Value(static_cast<double>(res->quality())));
  sprite->setTexture(image);
  sprite->setScale(static_cast<float>(scale));
  if (common) {
    common->addSeedIcon(host::Value(static_cast<double>(item.itemtype())), host::Value(static_cast<double>(item.itemid())), sprite);
    common->addSoulIcon(mainType, sprite);
    if (controls.qualityFrame)
      common->setFrameQuality(c.getVarMenuItemImage(*controls.qualityFrame), host::Value(static_cast<double>(res->quality())));
  }
  // With a count control, name and count go to separate labels. Without one they share the label,
  // as in "name * 5".
  if (controls.num) {
    fl::pages::setLabel(layer, c, controls.label, res->name());
    fl::pages::setLabel(layer, c, *controls.num, std::to_string(item.count()));
  } else {
    fl::pages::setLabel(layer, c, controls.label, res->name() + " * " + std::to_string(item.count()));
  }
  if (controls.qualitySprite)
    if (host::Sprite* badge = c.getVarSprite(*controls.qualitySprite))
      badge->setTexture(layer.host().frames().getQualityImageFile(fl::Common::normalizeQuality(host::Value(static_cast<double>(res->quality())))));
}

// Status 2 gives the second row, while 0 and 5 give nullptr, so callers must check the result
// before using it.
const AuctionLogic::StatusValue* AuctionLogic::statusValue(int status) {
  if (status < 1 || status > 4) return nullptr;
  return &kStatusValues[status - 1];
}

void AuctionLogic::setStatusValue(host::PageContainer& c, int buttonIndex, int statusIndex) {
  const StatusValue* row = statusValue(statusIndex);
  if (!row) {
    layer_.log("AuctionLogic: lot " + std::to_string(buttonIndex) + " has status " + std::to_string(statusIndex) +
               "; its controls stay as they are");
    return;
  }
  const std::string i = std::to_string(buttonIndex);
  if (host::Sprite* banner = c.getVarSprite("mHideBanner" + i)) {
    banner->setVisible(row->banner);
    banner->setTexture(row->bannerImage);
  }
  fl::pages::setEnabled(layer_, c, "mBtn" + i, row->enabled);
  fl::pages::setLabel(layer_, c, "mBtnText" + i, fl::pages::str(layer_, row->key));
}

void AuctionLogic::applyAuctionReward(const UserRewards_pb::OPUserRewardRet& msg) {
  // A refused reward gives the player nothing here; listAuctionReward is the one that reports the
  // refusal.
  if (msg.has_errorcode()) return;
  // The page-independent receiver holds the same arrival; the drop manager
  // writes it once however many receivers hand it over.
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(msg);
}

// Shows the push and changes no holdings. A refusal gets a message box in place of the list.
void AuctionLogic::listAuctionReward(const UserRewards_pb::OPUserRewardRet& msg) {
  if (msg.has_errorcode()) return layer_.host().messageBox().Msg_Box_Lan("@BUYNotEnoughRMB");
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->prepareRewardPage2(fl::Common::rewardItems(msg.reward()), "@RewardTitle", "@RewardMsgContent");
  fl::pages::openRewardListNow(layer_);
}

// The fastest-changing digits come first, so times close together give seeds far apart. 1234567
// reverses to 7654321 and is cut to 765432; 1000 reverses to 0001 and gives 1. Six digits are at
// most 999999, which fits the result type.
std::uint32_t AuctionLogic::seedOf(std::int64_t seconds) {
  std::string digits = std::to_string(seconds < 0 ? -seconds : seconds);
  std::reverse(digits.begin(), digits.end());
  // The minimum matters for short times, because resizing to a flat six would pad the text with
  // null characters.
  digits.resize(std::min<std::size_t>(digits.size(), 6));
  return static_cast<std::uint32_t>(std::stoul(digits));
}

// The source is seeded anew on each call, so the line depends on the clock alone. Without the
// common module the seed is 0.
std::string AuctionLogic::getRandFailedDes() {
  host::RandomSource& random = layer_.host().random();
  fl::Common* common = layer_.module<fl::Common>();
  random.seed(seedOf(common ? common->getLocalTime() : 0));
  return fl::pages::str(layer_, random.uniform(1, 2) == 1 ? "@AuctionWin1" : "@AuctionWin2");
}

}  // namespace events

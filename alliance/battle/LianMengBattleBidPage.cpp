/*
 * Draws the picked stronghold's name and up to two rewards, and enables the bid button according
 * to the player's officer status. For each reward it first sets neutral contents, then looks the
 * item up by its type, and replaces them only when the lookup succeeds.
 */
#include "alliance/battle/LianMengBattleBidPage.h"

#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace alliance {

LianMengBattleBidPage::LianMengBattleBidPage(fl::FeatureLayer& layer) : StrongholdPage(layer, kName, kLayout) {
  // Buttons of the layout that do nothing here: the reward pictures.
  presses_.on("onShowPropInfo1", [] {}).on("onShowPropInfo2", [] {});
}

void LianMengBattleBidPage::onEnter(host::PageContainer& c, LianMeng& m, const LeagueStruct_battle_pb::StrongHold* hold) {
  // Set before the stronghold check, so the button follows the officer status even when there is
  // no stronghold to draw.
  fl::pages::setEnabled(layer_, c, "mLMBid", m.isOfficer());
  if (!hold) {
    layer_.log(std::string(kName) + ": the battle has no such stronghold");
    label(c, "mIslandName", "");
    return;
  }
  label(c, "mIslandName", hold->holdname());
  // A slot without a reward keeps what the layout shows.
  for (int i = 1; i <= 2 && i <= hold->strongholdreward_size(); ++i) drawReward(c, i, hold->strongholdreward(i - 1));
}

// slot counts from 1 and forms the node names: slot 2 draws strongholdreward(1) on mProp2, mYing2,
// mFrame2 and mShopShow2.
void LianMengBattleBidPage::drawReward(host::PageContainer& c, int slot,
                                       const LeagueStruct_battle_pb::StrongHoldReward& reward) {
  host::Host& h = layer_.host();
  const std::string i = std::to_string(slot);
  const std::string level = std::to_string(reward.shoplevel());
  // These three calls are the fallback: an unlisted type or a missing item returns further down
  // and leaves the bare level, the placeholder picture and a hidden mYing, even if an earlier
  // visit drew a full reward there.
  label(c, "mShopShow" + i, level);
  fl::pages::setSprite(layer_, c, "mProp" + i, kPlaceholder);
  visible(c, "mYing" + i, false);

  struct Look {
    std::string icon, frameNormal, frameSelected;
  };
  std::optional<Look> look;
  // Types 41, 50 and 61 keep this scale; 31 and 32 raise it to 1.
  float scale = 0.32f;
  switch (reward.rewardtype()) {
    case 31:
    case 32:
      if (auto v = h.crewViews().disciple(reward.rewardid(), true)) look = Look{v->iconPic, v->frameNormal, v->frameSelected};
      scale = 1.0f;
      break;
    case 41:
      if (auto v = h.crewViews().skill(reward.rewardid(), true)) look = Look{v->iconPic, v->frameNormal, v->frameSelected};
      break;
    case 50:
      if (const host::TableItem* row = h.tableManagers().find("EquipTableManager", reward.rewardid()))
        look = Look{row->iconpic(), h.frames().getFrameNormalSpirte(row->quality()),
                    h.frames().getFrameSelectedSpirte(row->quality())};
      break;
    case 61:
      // The row's quality plays no part here, unlike for type 50: both menu states get the
      // placeholder frame.
      if (const host::TableItem* row = h.tableManagers().find("ToolTableManager", reward.rewardid()))
        look = Look{row->iconpic(), kPlaceholder, kPlaceholder};
      break;
    default:
      // An unlisted type ends without a log line, whereas a listed type whose item is not found
      // writes one.
      return;
  }
  if (!look) {
    layer_.log(std::string(kName) + ": no item " + std::to_string(reward.rewardtype()) + " " +
               std::to_string(reward.rewardid()) + " for a reward");
    return;
  }
  fl::pages::setMenuImages(c, "mFrame" + i, look->frameNormal, look->frameSelected);
  fl::pages::setSprite(layer_, c, "mProp" + i, look->icon);
  if (host::Node* n = c.getVarNode("mProp" + i)) n->setScale(scale);
  // This is the one place where 32 differs from 31; lookup and scale are the same.
  if (reward.rewardtype() == 32) visible(c, "mYing" + i, true);
  label(c, "mShopShow" + i, fl::pages::langString(layer_, "@ShopLevel", {host::Value(reward.shoplevel())}));
}

}  // namespace alliance

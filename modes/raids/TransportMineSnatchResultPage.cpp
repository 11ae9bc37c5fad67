/*
 * Fills the popup shown after a rob and lets the player repeat it. The functions in
 * transport_result each draw one part of a layout and keep no state; the page calls them on enter.
 * What they show comes from two other modules: the outcome, rewards and target from the rob page's
 * TransportMineSnatchPageParam, the grade names and robs left from the home page. mStatus picks
 * the layout on load and is tested again on enter, so the param has to be filled before this popup
 * is created.
 */
#include "modes/raids/TransportMineSnatchResultPage.h"

#include "framework/common/Common.h"
#include "framework/common/ResType.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"
#include "host/ServerDateManager.h"
#include "modes/raids/TransportMinePage.h"
#include "modes/raids/TransportMineSnatchPage.h"

namespace modes {

// --- drawing shared with the arrival popup

namespace transport_result {

void drawWinText(fl::FeatureLayer& layer, host::PageContainer& c, int quality) {
  const TransportMinePage* home = layer.module<TransportMinePage>();
  // Without the home page the grade's name is empty and the message carries the "@Ji" text alone.
  const std::string grade = (home ? home->gradeName(quality) : std::string()) + fl::pages::str(layer, "@Ji");
  fl::pages::setLabel(layer, c, "mSnatchMineWinMsg", fl::pages::langString(layer, "@SnathMineWinMsg", {host::Value(grade)}));
}

void drawGoldAndExp(fl::FeatureLayer& layer, host::PageContainer& c, const std::vector<Reward>& rewards) {
  // Walked from the last record, so the first of several on a label is what stays.
  for (auto it = rewards.rbegin(); it != rewards.rend(); ++it) {
    // A record the host cannot resolve is passed over before a label is touched. With gold records
    // of 100 and then 50, the walk writes 50 first and 100 over it.
    if (!layer.host().resources().getResInfoByTypeAndId(it->itemtype(), it->itemid(), it->count())) continue;
    const bool gold = it->itemid() == fl::ResType::USER_PROPERTY_GOLD_COINS;
    fl::pages::setLabel(layer, c, gold ? "mGoldTxt" : "mExpTxt", std::to_string(it->count()));
  }
}

void drawRobsLeft(fl::FeatureLayer& layer, host::PageContainer& c) {
  const TransportMinePage* home = layer.module<TransportMinePage>();
  const int left = home ? home->mTransportMineBaseInfo.leftrobtime() : 0;
  fl::pages::setLabel(layer, c, "mTodaySurplusTimes",
                      fl::pages::langString(layer, "@SnatchSurplusTimes", {host::Value(left)}));
}

void drawSpecial(fl::FeatureLayer& layer, host::PageContainer& c, const std::optional<Reward>& special,
                 SpecialStyle style) {
  std::optional<host::ResInfo> info;
  if (special) info = layer.host().resources().getResInfoByTypeAndId(special->itemtype(), special->itemid(), special->count());
  // Set on both paths, so a redraw without a resolvable reward also hides a node that an earlier
  // draw had shown.
  fl::pages::setVisible(layer, c, "mHasSpecialReward", info.has_value());
  if (!info) return;
  fl::pages::setSprite(layer, c, "mFace", info->icon());
  if (host::Node* face = c.getVarNode("mFace")) {
    const int main = layer.host().resources().getResMainType(special->itemtype());
    float sx = 0.38f, sy = 0.38f;
    if (main == fl::DISCIPLE_TYPE || main == fl::SOUL_TYPE || main == fl::PET_TYPE || main == fl::PET_SOUL_TYPE ||
        main == fl::ResType::PET_SKILL_CHIP_TYPE) {
      sx = sy = 1.0f;
    } else if (main == fl::ResType::PET_SKILL_TYPE) {
      // Only the drawing on enter squeezes a skill picture, to 0.62 by 0.48; a redraw or the
      // arrival popup shows it at full size.
      sx = style == SpecialStyle::RobEntry ? 0.62f : 1.0f;
      sy = style == SpecialStyle::RobEntry ? 0.48f : 1.0f;
    }
    face->setScaleX(sx);
    face->setScaleY(sy);
  }
  int quality = info->quality();
  // The fallback differs by style: a quality of 6 becomes 4 on enter but stays 6 on a redraw,
  // while 0 becomes 4 in both. Arrival keeps the value as it came. The result is part of the
  // setting's key, such as "FrameColor_Quality4".
  if (style == SpecialStyle::RobEntry && (quality < 1 || quality > 5)) quality = 4;
  if (style == SpecialStyle::RobRedraw && quality == 0) quality = 4;
  if (host::Node* frame = c.getVarNode("mFrame")) {
    if (const fl::Common* common = layer.module<fl::Common>())
      frame->setColor(common->getColorFromSetting("FrameColor_Quality" + std::to_string(quality)));
  }
}

void declareCloses(fl::FeatureLayer& layer, fl::Presses& presses, const std::string& page) {
  // The page name is captured by copy because the handlers outlive this call, and a caller passing
  // kName hands over only a temporary string.
  for (const char* button : {"onButton", "onClose", "onCloseButton", "onConfirmButton"})
    presses.close(button, [&layer, page] { fl::pages::popPageNow(layer, page); });
}

}  // namespace transport_result

// --- the rob result

using namespace transport_result;

TransportMineSnatchResultPage::TransportMineSnatchResultPage(fl::FeatureLayer& layer) : layer_(layer) {
  declareCloses(layer_, presses_, kName);
  presses_.on("onAgainButton", [this] { onAgainButton(); })
      .on("onShowEquipSaleInfo", [this](host::PageContainer& c) {
        if (TransportMineSnatchPage* rob = layer_.module<TransportMineSnatchPage>())
          drawSpecial(layer_, c, rob->TransportMineSnatchPageParam.mSpecialReward, SpecialStyle::RobRedraw);
      });
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreate__" + std::string(kName),
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle TransportMineSnatchResultPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        const TransportMineSnatchPage* rob = layer_.module<TransportMineSnatchPage>();
        // A missing rob page counts as a lost rob, so a layout is loaded in either case.
        const bool won = rob && rob->TransportMineSnatchPageParam.mStatus == 1;
        c.loadCcbiFile(won ? kWonLayout : kLostLayout);
      })
      .enter([this](host::PageContainer& c) { onEnter(c); });
}

void TransportMineSnatchResultPage::onEnter(host::PageContainer& c) {
  const TransportMineSnatchPage* rob = layer_.module<TransportMineSnatchPage>();
  if (!rob) return;
  const auto& param = rob->TransportMineSnatchPageParam;
  if (param.mStatus == 1) {
    drawWinText(layer_, c, param.mMineQuality);
    if (param.mNormalReward) drawGoldAndExp(layer_, c, *param.mNormalReward);
  }
  drawRobsLeft(layer_, c);
  if (param.mStatus == 1) drawSpecial(layer_, c, param.mSpecialReward, SpecialStyle::RobEntry);
}

void TransportMineSnatchResultPage::onAgainButton() {
  TransportMineSnatchPage* rob = layer_.module<TransportMineSnatchPage>();
  if (!rob || !rob->canSnatch()) return;
  // A rob that could not be sent leaves the popup open and the rob page's state as it was. The
  // target's id is read from the param before resetSnatch() runs.
  if (!rob->sendSnatch(rob->TransportMineSnatchPageParam.mSnatchPlayerId)) return;
  rob->resetSnatch();
  fl::pages::popPageNow(layer_, kName);
}

}  // namespace modes

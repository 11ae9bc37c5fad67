/*
 * Fills one panel with a single kind of seed from a pick: the seed row gives the fruit id and the
 * name suffix, and the fruit gives the name, the quality frame and the icon. An unknown fruit
 * leaves just the suffix as the name and sets frame quality 0.
 */
#include "items/noxpod/NoxpodSeedPanel.h"

#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace items {

void drawSeedPanel(fl::FeatureLayer& layer, host::PageContainer& c, const SeedMap& seeds) {
  if (seeds.empty()) return c.runAnimation("01");
  // std::map keeps its keys sorted, so {9: 1, 4: 2} draws seed 4 with count 2.
  const auto& [seedId, count] = *seeds.begin();
  host::NoxpodServices& noxpods = layer.host().noxpodServices();
  if (const auto row = noxpods.getSeedItemById(seedId)) {
    const auto fruit = noxpods.noxpod(row->fruitId, true);
    fl::pages::setLabel(layer, c, "mName", (fruit ? fruit->name : std::string()) + row->nameSuf);
    fl::pages::setLabel(layer, c, "mNum", fl::numberToText(static_cast<double>(count)));
    if (fl::Common* common = layer.module<fl::Common>())
      common->setFrameQuality(c.getVarMenuItemImage("mFrame"), host::Value(fruit ? fruit->quality : 0));
    if (fruit) fl::pages::setSprite(layer, c, "mFruitPic", fruit->iconPic);
    fl::pages::setSprite(layer, c, "mBannerSc", row->flagIcon);
    if (fruit) fl::pages::setSprite(layer, c, "mQuality", layer.host().frames().getQualityImageFile(fruit->quality));
  } else {
    layer.log("PickedNoxpod: seed " + std::to_string(seedId) + " has no seed table row; the panel stays blank");
  }
  c.runAnimation("02");
}

}  // namespace items

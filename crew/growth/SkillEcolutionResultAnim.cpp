/*
 * Fills a popup on enter from two snapshots in the shared SkillEvolutionFlags, sourceSkill as the
 * state before and finalSkill as the state after. It only reads them, so both have to be set
 * before the popup is entered for it to show real values. The information button works from the
 * same finalSkill at the time of the tap.
 */
#include "crew/growth/SkillEcolutionResultAnim.h"

#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"

namespace crew {

namespace {
fl::CommonPage::Options pageOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = SkillEcolutionResultAnim::kLayout;
  return o;
}
}  // namespace

SkillEcolutionResultAnim::SkillEcolutionResultAnim(fl::FeatureLayer& layer)
    : layer_(layer),
      flags_(layer.required<SkillEvolutionFlags>()),
      page_(fl::CommonPage::create(layer, kName, pageOptions())) {
  fl::pages::defineOwnCreationHook(layer_, *page_, "OnCreat_SkillEcolutionResultAnim");
  page_->lifeCycle().enter([this](host::PageContainer& c) { onEnter(c); });
  page_->presses()
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .on("onInformation",
          [this] {
            // Without a final skill there is no item to describe, and the tap does nothing.
            if (!flags_.finalSkill) return;
            if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(41, flags_.finalSkill->itemID);
          })
      // The frame shows nothing of its own; its tap is taken and dropped.
      .on("onQualityFrame", [] {});
}

void SkillEcolutionResultAnim::onEnter(host::PageContainer& c) {
  // Stands in for a missing snapshot, so that the labels get a default snapshot's values instead
  // of an empty optional being read. It has to live as long as the two references below, which may
  // be bound to it.
  const SkillSnapshot none;
  const SkillSnapshot& source = flags_.sourceSkill ? *flags_.sourceSkill : none;
  const SkillSnapshot& target = flags_.finalSkill ? *flags_.finalSkill : none;
  // Node names ending in 1 take the source and those ending in 2 the target; names without a
  // number show the target too.
  fl::pages::setLabel(layer_, c, "mTitle", target.name);
  fl::pages::setLabel(layer_, c, "mSkillNameTex", target.name);
  fl::pages::setSprite(layer_, c, "mSkillPic", target.iconPic);
  fl::pages::setLabel(layer_, c, "mSkillLV", std::to_string(target.level));
  fl::pages::setLabel(layer_, c, "mBuffValue", target.quantityString);
  fl::pages::setSprite(layer_, c, "mBuffPic", target.atkTypePic);
  fl::pages::setSprite(layer_, c, "mQualityPic", target.qualityImage);
  fl::pages::setSprite(layer_, c, "mQualityPic1", source.qualityImage);
  fl::pages::setSprite(layer_, c, "mQualityPic2", target.qualityImage);
  fl::pages::setSprite(layer_, c, "mBuffPic1", source.atkTypePic);
  fl::pages::setSprite(layer_, c, "mBuffPic2", target.atkTypePic);
  fl::pages::setLabel(layer_, c, "mBuffNum1", source.quantityString);
  fl::pages::setLabel(layer_, c, "mBuffNum2", target.quantityString);
  fl::pages::setLabel(layer_, c, "mLVNum1", std::to_string(source.level));
  fl::pages::setLabel(layer_, c, "mLVNum2", std::to_string(target.level));
}

}  // namespace crew

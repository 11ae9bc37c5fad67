/*
 * Compares a skill after its upgrade with the values saved before the request, then offers another
 * round or the way out. The "before" side comes from board fields that PetSkillUpgradePage writes
 * in onUpgrade(), the "after" side from a fresh lookup of the target. Both buttons clear the saved
 * values, but quitting also clears the target.
 */
#include "pets/growth/PetSkillUpGradeResultPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RefreshTitleInfo.h"

namespace pets {

namespace fp = fl::pages;

PetSkillUpGradeResultPage::PetSkillUpGradeResultPage(fl::FeatureLayer& layer) : layer_(layer), board_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) { layer_.host().board().resetPetSkillConsume(); });
  page_->presses()
      .close("onQuit",
             [this] {
               // Quitting ends the upgrade, so the target goes as well as the materials. The page
               // to return to is kept in a separate field and can still be read below.
               board_.setTarget(0);
               layer_.host().board().resetPetSkillConsume();
               board_.clearBefore();
               fp::postChangePage(layer_, board_.returnPage());
             })
      .on("onUpgrade", [this] {
        // The target is left in place, so the upgrade page opens again on the same skill with no
        // materials.
        layer_.host().board().resetPetSkillConsume();
        board_.clearBefore();
        fp::postChangePage(layer_, PetSkillUpgradePage::kName);
      });
}

void PetSkillUpGradeResultPage::onEnter(host::PageContainer& c) {
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showSimpleTitle(c);
  auto skill = layer_.host().petViews().petSkill(board_.target());
  if (!skill) {
    layer_.log("PetSkillUpGradeResultPage: no skill " + std::to_string(board_.target()) + "; nothing drawn");
    return;
  }
  drawUpgradeSkill(layer_, c, *skill);
  // Type 0 means the skill has no second attribute, and both second value rows are hidden.
  const bool two = skill->attriTypeB != 0;
  for (const char* n : {"mBuffValueNode2", "mNewBuffValueNode2"}) fp::setVisible(layer_, c, n, two);
  host::BlackBoard& board = layer_.host().board();
  // A missing or unreadable field counts as level 0.
  const int before = fl::toInteger<int>(board.getField("PetSkillUpgradeBeforeLV")).value_or(0);
  fp::setLabel(layer_, c, "mSkillLV", std::to_string(before));
  fp::setLabel(layer_, c, "mSkillNewLV", std::to_string(skill->level));
  fp::setLabel(layer_, c, "mBuffValue", fp::textArg(board.getField("PetSkillUpgradeBeforeQuantityA")).value_or(""));
  fp::setLabel(layer_, c, "mNewBuffValue", skill->quantityStrA);
  fp::setLabel(layer_, c, "mBuffValue2", fp::textArg(board.getField("PetSkillUpgradeBeforeQuantityB")).value_or(""));
  fp::setLabel(layer_, c, "mNewBuffValue2", skill->quantityStrB);
  for (const char* n : {"mSkillBuffType1", "mSkillBuffType2"}) fp::setSprite(layer_, c, n, skill->attriAIcon);
  for (const char* n : {"mSkillBuffType1_2", "mSkillBuffType2_2"}) fp::setSprite(layer_, c, n, skill->attriBIcon);
  // Success is judged by the level, not by the answer. From 3 to 4 shows the success label; 3 and
  // still 3 shows the failure label.
  const bool rose = skill->level > before;
  fp::setVisible(layer_, c, "mSuccessLabel", rose);
  fp::setVisible(layer_, c, "mFailLabel", !rose);
}

}  // namespace pets

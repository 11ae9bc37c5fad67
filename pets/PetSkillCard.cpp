/*
 * Draws a pet skill into a large card or a list row, and attaches or detaches the child layouts
 * that popups put such cards in. The draw functions keep no state: they copy fields of the given
 * skill into named nodes of the container. A popup keeps the pointer from addChildLayout while it
 * is shown and hands it to dropChildLayout on exit or before a redraw.
 */
#include "pets/PetSkillCard.h"

#include "framework/pages/PageKit.h"

namespace pets {

namespace fp = fl::pages;

void drawPetSkillCard(fl::FeatureLayer& layer, host::PageContainer& card, const host::PetSkill& skill) {
  // An attriTypeB of 0 means the skill has a single attribute; the second icon is then left as it
  // was and its node hidden.
  const bool second = skill.attriTypeB != 0;
  if (second) fp::setSprite(layer, card, "mNature2", skill.attriBIcon);
  fp::setVisible(layer, card, "mNatureNode2", second);
  fp::setSprite(layer, card, "mNature", skill.attriAIcon);
  fp::setLabel(layer, card, "mSkillNameTex", skill.name);
  fp::setLabel(layer, card, "mSkillLV", std::to_string(skill.level));
  fp::setLabel(layer, card, "mNatureNum", skill.quantityStrA);
  fp::setLabel(layer, card, "mNatureNum2", skill.quantityStrB);
  if (host::Sprite* pic = card.getVarSprite("mSkillPic")) {
    pic->setTexture(skill.bodyPic);
    pic->setScale(2.0f);
    pic->setVisible(true);
  }
  fp::setSprite(layer, card, "mQualityPic", skill.qualityImageFile);
  fp::setVisible(layer, card, "mSkillName", false);
}

}  // namespace pets

namespace pets {

// Returns null only when the layout cannot be created. If just the parent node is missing, the
// child is still returned and can be drawn into, but it is not on screen.
std::shared_ptr<host::PageContainer> addChildLayout(fl::FeatureLayer& layer, host::PageContainer& page,
                                                    const std::string& nodeName, const std::string& layout) {
  std::shared_ptr<host::PageContainer> child = layer.host().createContainer(layout);
  if (!child) return nullptr;
  if (host::Node* parent = page.getVarNode(nodeName)) parent->addChild(child->asNode());
  return child;
}

// Takes the pointer by reference and empties it, so a second call on the same pointer does
// nothing.
void dropChildLayout(std::shared_ptr<host::PageContainer>& child) {
  if (child) child->asNode()->removeFromParent();
  child.reset();
}

}  // namespace pets

namespace pets {

void drawPetSkillRow(fl::FeatureLayer& layer, host::PageContainer& cell, const host::PetSkill& skill) {
  namespace fp = fl::pages;
  if (host::Sprite* icon = cell.getVarSprite("mHeadPic")) {
    icon->setTexture(skill.iconPic);
    icon->setScale(1.0f);
  }
  fp::setMenuImages(cell, "mFace", skill.frameNormal, skill.frameSelected);
  fp::setSprite(layer, cell, "mBanner", skill.attriAIcon);
  fp::setSprite(layer, cell, "mBanner2", skill.attriBIcon);
  fp::setVisible(layer, cell, "mBannerNode2", skill.attriTypeB != 0);
  fp::setSprite(layer, cell, "mMemQualityPic", skill.qualityImageFile);
  // Level 9 can still be upgraded; from level 10 on the button is disabled.
  fp::setEnabled(layer, cell, "mOprButton1", skill.level < 10);
  // A carried skill gets the equipped mark only if it is also in battle or inborn. Visibility is
  // set for both outcomes, so a cell drawn before with another skill does not keep its old mark.
  const bool equipped = skill.isPetSkillCarriedBy && (skill.isInBattle || skill.isBornSkill);
  if (equipped) fp::setSprite(layer, cell, "mMPInBattlePic", layer.host().settings().getSetting("Flag_Equiped"));
  fp::setVisible(layer, cell, "mMPInBattlePic", equipped);
  fp::setVisible(layer, cell, "mSkillCarriedBy", skill.isPetSkillCarriedBy);
  if (skill.isPetSkillCarriedBy) fp::setLabel(layer, cell, "mSkillCarriedBy", skill.petSkillCarriedBy);
  fp::setLabel(layer, cell, "mMPName", skill.name);
  fp::setLabel(layer, cell, "mMPLevel", std::to_string(skill.level));
  fp::setLabel(layer, cell, "mBannerNum", skill.quantityStrA);
  fp::setLabel(layer, cell, "mBannerNum2", skill.quantityStrB);
  fp::setLabel(layer, cell, "mOprName_1", fp::str(layer, "@SkillUpgrade"));
}

}  // namespace pets

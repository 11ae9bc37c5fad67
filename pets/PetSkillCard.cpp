#include "pets/PetSkillCard.h"

#include "framework/pages/PageKit.h"

namespace pets {

namespace fp = fl::pages;

void drawPetSkillCard(fl::FeatureLayer& layer, host::PageContainer& card, const host::PetSkill& skill) {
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

std::shared_ptr<host::PageContainer> addChildLayout(fl::FeatureLayer& layer, host::PageContainer& page,
                                                    const std::string& nodeName, const std::string& layout) {
  std::shared_ptr<host::PageContainer> child = layer.host().createContainer(layout);
  if (!child) return nullptr;
  if (host::Node* parent = page.getVarNode(nodeName)) parent->addChild(child->asNode());
  return child;
}

void dropChildLayout(std::shared_ptr<host::PageContainer>& child) {
  if (child) child->asNode()->removeFromParent();
  child.reset();
}

}  // namespace pets

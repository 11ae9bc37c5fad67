/*
 * Plays the synthesis animation over the page and shows the built skill's card with it. onOpen
 * stores the skill and the callback, and drawing happens on entering or at once if the page is
 * already shown. Both buttons report a tab through the callback and then close the page.
 */
#include "pets/roster/PetSkillScrapBuild.h"

#include "framework/pages/PageKit.h"
#include "pets/PetSkillCard.h"

namespace pets {

namespace fp = fl::pages;

PetSkillScrapBuild::PetSkillScrapBuild(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) {
        // back_ is not reset here; the next opening replaces it.
        skillId_ = 0;
        isItemID_ = false;
        dropChildLayout(card_);
        dropChildLayout(animation_);
      });
  page_->presses()
      .on("onJump", [this] { back(3); })
      .close("onBack", [this] { back(4); });
}

void PetSkillScrapBuild::onOpen(const Opening& o, host::PageContainer* shown) {
  skillId_ = o.skillId;
  isItemID_ = o.isItemID;
  back_ = o.back;
  if (shown) onEnter(*shown);
}

void PetSkillScrapBuild::back(int tab) {
  // The tab is handed over before the pop is posted, so the roster already knows it when it
  // redraws.
  if (back_) back_(tab);
  // Posted, so that the roster hears of the pop and redraws the tab.
  fp::postPopPage(layer_, kName);
}

void PetSkillScrapBuild::onEnter(host::PageContainer& c) {
  // onEnter can run again on an open page, so the animation and the card are created only when
  // missing.
  if (!animation_) {
    animation_ = layer_.host().createContainer(kAnimationLayout);
    if (animation_) c.asNode()->addChild(animation_->asNode());
  }
  if (!card_) card_ = addChildLayout(layer_, c, "mCard", kPetSkillCardLayout);
  if (auto skill = layer_.host().petViews().petSkill(skillId_, isItemID_); skill && card_)
    drawPetSkillCard(layer_, *card_, *skill);
  else if (!skill)
    layer_.log("PetSkillScrapBuild: no pet skill " + std::to_string(skillId_) + "; the card is not drawn");
  if (animation_) animation_->runAnimation("Timeline3");
  if (host::Node* result = c.getVarNode("mResult")) {
    result->setVisible(false);
    result->runAction(host::Action::sequence({host::Action::delay(1.0), host::Action::show()}));
  }
}

}  // namespace pets

/*
 * Turns the id it was opened with into a fragment item and draws that item on a borrowed pet skill
 * card. onOpen stores the id and redraws if the page is already shown; otherwise entering the page
 * draws it. Leaving resets the id and drops the card.
 */
#include "pets/roster/PetSkillScrapInfoPage.h"

#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "pets/PetSkillCard.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

PetSkillScrapInfoPage::PetSkillScrapInfoPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) {
        data = ShowPetSkillScrapInfo{};
        dropChildLayout(card_);
      });
  page_->presses().close("onClose", [this] { fp::postPopPage(layer_, kName); });
}

void PetSkillScrapInfoPage::onOpen(const Opening& o, host::PageContainer* shown) {
  data = o;
  if (shown) onEnter(*shown);
}

void PetSkillScrapInfoPage::onEnter(host::PageContainer& c) {
  // Reused when onOpen redraws an open popup, so a second card is not stacked on the first.
  if (!card_) card_ = addChildLayout(layer_, c, "mSkillCard", kPetSkillCardLayout);
  // The id is either an item id or the id of a stack the player holds. With ScrapId 12, isItemID
  // uses item 12 directly; otherwise stack 12 is looked up and its item id is used. If neither
  // gives an item, 0 goes into the lookup below.
  int itemId = 0;
  if (data.isItemID) {
    itemId = fl::toInteger<int>(static_cast<double>(data.ScrapId)).value_or(0);
  } else if (const host::PetSkillScrapInfo* stack = layer_.host().serverData().getPetSkillScrapInfoByID(data.ScrapId)) {
    itemId = stack->itemid();
  }
  auto scrap = layer_.host().petViews().petSkillScrap(itemId);
  if (!scrap) {
    layer_.log("PetSkillScrapInfoPage: no fragment " + std::to_string(data.ScrapId) + "; nothing drawn");
    return;
  }
  if (card_) {
    host::PageContainer& card = *card_;
    // The card layout is made for whole skills; the parts a fragment does not fill are hidden.
    for (const char* n : {"mSkillName", "mSkillNature", "mLevelBG", "mSkillLV", "mTextLV"})
      fp::setVisible(layer_, card, n, false);
    fp::setLabel(layer_, card, "mSkillNameTex", scrap->name);
    if (host::Sprite* pic = card.getVarSprite("mSkillPic")) {
      pic->setTexture(scrap->bodyPic);
      pic->setScale(2.0f);
      pic->setVisible(true);
    }
    fp::setSprite(layer_, card, "mQualityPic", scrap->qualityImageFile);
  }
  fp::setLabel(layer_, c, "mSkillIntroduce", scrap->describe);
}

}  // namespace pets

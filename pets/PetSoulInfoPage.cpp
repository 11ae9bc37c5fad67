/*
 * Shows the pet that a soul belongs to, reusing the member popup's layout with the parts a soul
 * does not need hidden. The pet's id comes in through onOpen or the initPetSoulID hook and is read
 * as a table item id when onEnter draws. The card lives from entry to exit and is rebuilt when
 * onOpen finds the page already shown.
 */
#include "pets/PetSoulInfoPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "pets/PetCard.h"
#include "pets/PetSkillCard.h"

namespace pets {

namespace fp = fl::pages;

PetSoulInfoPage::PetSoulInfoPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) { dropChildLayout(card_); });
  // Every button of the soul's page closes it.
  const auto close = [this] { fl::pages::popPageNow(layer_, kName); };
  // The layout's other buttons are bound too, so each press it can send here has the same result.
  page_->presses()
      .close("onClose", close)
      .close("onFunction1", close)
      .close("onFunction2", close)
      .close("onFunction3", close)
      .close("onShowSkillInfo", close);
  // Only stores the id; the page has to be opened separately, unlike with the open hook below,
  // which does both.
  layer_.setHook("initPetSoulID", [this](const host::Args& a) -> host::Value {
    initPetSoulID(fl::toInteger<std::int64_t>(fp::arg(a, 0)).value_or(0));
    return {};
  });
  // The popup opened with its soul, for callers outside the pet pages.
  layer_.setHook("PetSoulInfoPage.open", [this](const host::Args& a) -> host::Value {
    fp::open<PetSoulInfoPage>(layer_, {fl::toInteger<std::int64_t>(fp::arg(a, 0)).value_or(0)});
    return {};
  });
}

void PetSoulInfoPage::onOpen(const Opening& o, host::PageContainer* shown) {
  data = o;
  // A null page means the enter handler will draw later. Otherwise the old card goes before
  // onEnter adds a new one.
  if (!shown) return;
  dropChildLayout(card_);
  onEnter(*shown);
}

void PetSoulInfoPage::onEnter(host::PageContainer& c) {
  card_ = addChildLayout(layer_, c, "mMemberCard", PetCard::kLayout);
  if (host::ScrollView* v = c.getVarScrollView("mContent")) fp::scrollToTop(*v);
  // The card is refreshed only if both its layout and the PetCard module exist; the texts below do
  // not depend on either.
  if (card_)
    if (auto* card = layer_.module<PetCard>()) card->refresh(*card_, data.petID, true, std::nullopt, true);
  // Hides the first two buttons with their labels, leaving the third as the visible close button.
  for (const char* n : {"mButton1", "mButton2", "mButtonName1", "mButtonName2"}) fp::setVisible(layer_, c, n, false);
  fp::setLabel(layer_, c, "mMemberinfoTitle", fp::str(layer_, "@PetInfo"));
  fp::setLabel(layer_, c, "mButtonName3", fp::str(layer_, "@CloseButton"));
  if (auto pet = layer_.host().petViews().pet(data.petID, true)) {
    fp::setLabel(layer_, c, "mMemberInfo", pet->describe);
    fp::setLabel(layer_, c, "mBuffInfo", pet->yuanfenDescribe);
  } else {
    layer_.log("PetSoulInfoPage: no pet item " + std::to_string(data.petID) + "; nothing drawn");
  }
  for (const char* n : {"mAttributeNode", "mMemberValueNode", "mSkillNode"}) fp::setVisible(layer_, c, n, false);
}

}  // namespace pets

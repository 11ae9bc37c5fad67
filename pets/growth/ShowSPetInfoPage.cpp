/*
 * Shows a pet's S form on a member info layout: picture, fates and soul skill come from the S
 * form's table entry, level, experience and evolution level from the chosen pet. Both ids must be
 * stored before the page draws, by onOpen or by the initSPetInfoData hook, since onEnter reads
 * them from sPetInfoData. onEnter does all the drawing and also runs again when onOpen finds the
 * page already shown. A pet that can't be found is logged and its texts are left blank, so the
 * page still opens and can be closed.
 */
#include "pets/growth/ShowSPetInfoPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "pets/PetCard.h"
#include "pets/PetSkillCard.h"
#include "pets/PetSoulSkillInfoPage.h"

namespace pets {

namespace fp = fl::pages;

ShowSPetInfoPage::ShowSPetInfoPage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require(PetSoulSkillInfoPage::kName);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) { dropChildLayout(card_); });
  page_->presses()
      .close("onFunction1", [this] { close(); })
      .on("onFunction2", [this] { layer_.host().messageBox().Msg_Box_Lan("@MAINPAGE_COMINGSOON"); })
      // The third button does nothing on this page; its tap is taken and dropped.
      .on("onFunction3", [] {})
      .on("onShowSkillInfo",
          [this] {
            // The ids are read at the tap, so the skill page follows the latest opening and not
            // the one current when the page was built.
            fl::pages::openNow<PetSoulSkillInfoPage>(
                layer_, PetSoulSkillInfoPage::showing(sPetInfoData.sPetItemId, true, sPetInfoData.aPetId));
          })
      .close("onClose", [this] { close(); });
  // Only stores the ids and redraws nothing. A missing or non-numeric argument becomes 0, and an S
  // form id of 0 counts as no S form in onEnter.
  layer_.setHook("initSPetInfoData", [this](const host::Args& a) -> host::Value {
    initSPetInfoData(fl::toInteger<std::int64_t>(fp::arg(a, 0)).value_or(0),
                     fl::toInteger<int>(fp::arg(a, 1)).value_or(0));
    return {};
  });
}

void ShowSPetInfoPage::close() { fp::postPopPage(layer_, kName); }

void ShowSPetInfoPage::onOpen(const Opening& o, host::PageContainer* shown) {
  sPetInfoData = o;
  if (shown) onEnter(*shown);
}

void ShowSPetInfoPage::onEnter(host::PageContainer& c) {
  // The card is added once per stay: a redraw through onOpen reuses it, and the exit handler drops
  // it.
  if (!card_) card_ = addChildLayout(layer_, c, "mMemberCard", PetCard::kLayout);
  if (host::ScrollView* v = c.getVarScrollView("mContent")) fp::scrollToTop(*v);
  host::PetViews& views = layer_.host().petViews();
  auto chosen = views.pet(sPetInfoData.aPetId);
  auto sForm = sPetInfoData.sPetItemId ? views.pet(sPetInfoData.sPetItemId, true) : std::nullopt;
  if (!chosen || !sForm)
    layer_.log("ShowSPetInfoPage: no pet " + std::to_string(sPetInfoData.aPetId) + " or S form " +
               std::to_string(sPetInfoData.sPetItemId) + "; the card stays empty");

  auto* card = layer_.module<PetCard>();
  if (card_ && card && chosen && sForm) {
    card->refresh(*card_, sForm->itemID, false, std::nullopt, true);
    // The chosen pet's own progress, measured against the S form's cap.
    host::Pet measured = *chosen;
    // Only this copy is changed: level and experience stay the pet's own, while quality 5 makes
    // expBar measure them as grade S.
    measured.quality = 5;
    const PetCard::Bar bar = card->expBar(measured, std::nullopt);
    // Written after refresh, so the chosen pet's figures are the last ones put on the S form's
    // card.
    card->setExpInfo(*card_, bar.text, bar.scale);
    fp::setLabel(layer_, *card_, "mMemLV", std::to_string(chosen->level));
    fp::setLabel(layer_, *card_, "mBreakNum", std::to_string(chosen->evolutionLevel));
  }

  fp::setLabel(layer_, c, "mButtonName1", fp::str(layer_, "@CloseButton"));
  fp::setLabel(layer_, c, "mButtonName2", "分享");
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mButton3")) {
    b->setEnabled(false);
    b->setVisible(false);
  }
  fp::setLabel(layer_, c, "mButtonName3", "");
  fp::setLabel(layer_, c, "mMemberInfo", chosen ? chosen->describe : "");
  fp::setLabel(layer_, c, "mMemberinfoTitle", fp::str(layer_, "@PetInfo"));
  fp::setLabel(layer_, c, "mBuffInfo", sForm ? sForm->yuanfenDescribe : "");
  fp::setVisible(layer_, c, "mAttributeNode", false);
  fp::setVisible(layer_, c, "mMemberValueNode", false);
  // A soul skill of 0 means none. Both branches set the node's visibility, because a redraw may
  // follow a pet with the opposite answer.
  if (sForm && sForm->soulSkill != 0) {
    fp::setVisible(layer_, c, "mSkillNode", true);
    if (auto* util = layer_.module<fl::PetUtility>())
      util->showPetSoulSkill(sForm->soulSkill, c.getVarSprite("mSkillPic"), c.getVarMenuItemImage("mSkillFace"),
                             c.getVarLabelBMFont("mSkillName"), sForm->quality);
  } else {
    fp::setVisible(layer_, c, "mSkillNode", false);
  }
}

}  // namespace pets

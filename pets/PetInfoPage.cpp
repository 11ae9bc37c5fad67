/*
 * Shows a pet in a popup, either one the player owns or a preview looked up by item id, with its
 * card, texts, soul skill and three buttons. data_ carries the pet and the optional change
 * settings from the opener to drawing and to the button handlers, so it must be set before entry.
 * The first button closes and may run the opener's action, while the other two lead an owned pet
 * to exp transfer or to a trial. Both of those check the pet against a cap based on the player's
 * level. Leaving drops the card and the change settings but keeps the pet id.
 */
#include "pets/PetInfoPage.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "PetTrial_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "pets/PetCard.h"
#include "pets/PetGrowthData.h"
#include "pets/PetSkillCard.h"
#include "pets/PetSoulSkillInfoPage.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

PetInfoPage::PetInfoPage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require("PetEvolutionPage");
  // setInheritPetID later looks this module up again to write the receiving pet into the block it
  // owns.
  layer_.require("PetInheritPage");
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->presses()
      .close("onClose", [this] { close(); })
      .on("onFunction1", [this] { onFirst(); })
      .on("onFunction2", [this] { onTransferExp(); })
      .on("onFunction3", [this](host::PageContainer& c) { onTrial(c); })
      .on("onShowSkillInfo", [this] {
        // Reads data_ when pressed, so the skill popup follows the pet shown at that moment, even
        // after a redraw in place.
        fp::open<PetSoulSkillInfoPage>(layer_, PetSoulSkillInfoPage::showing(data_.petID, data_.isItemID));
      });

  // Only stores the pet; the popup isn't opened or redrawn. An id that can't be read as an integer
  // becomes 0.
  layer_.setHook("initPetID", [this](const host::Args& a) -> host::Value {
    initPetID(fl::toInteger<std::int64_t>(fp::arg(a, 0)).value_or(0), fp::arg(a, 1).truthy());
    return {};
  });
  // The popup opened with its pet, for callers outside the pet pages.
  layer_.setHook("PetInfoPage.open", [this](const host::Args& a) -> host::Value {
    fp::openNow<PetInfoPage>(layer_, showing(fl::toInteger<std::int64_t>(fp::arg(a, 0)).value_or(0), fp::arg(a, 1).truthy()));
    return {};
  });
  // Takes the flag, the function and the button text by position. The function is captured by
  // value, so the stored action keeps its own handle on it. Anything that isn't a function gives
  // an empty action, and the first button then merely closes the popup.
  layer_.setHook("initChange", [this](const host::Args& a) -> host::Value {
    host::Value fn = fp::arg(a, 1);
    initChange(fp::arg(a, 0).truthy(),
               fn.isFunction() ? std::function<void(std::int64_t)>([fn](std::int64_t id) {
                 fn({host::Value(static_cast<double>(id))});
               })
                               : nullptr,
               fp::textArg(fp::arg(a, 2)).value_or(""));
    return {};
  });
}

void PetInfoPage::initPetID(std::int64_t id, bool isItemID) {
  data_.petID = id;
  data_.isItemID = isItemID;
}

// These settings last for one showing, since onExit clears them. They have to be set again before
// the next opening that needs them.
void PetInfoPage::initChange(bool flag, std::function<void(std::int64_t)> action, std::string text) {
  data_.needChange = flag;
  data_.changeAction = std::move(action);
  data_.ChangeText = std::move(text);
}

void PetInfoPage::onOpen(const Opening& o, host::PageContainer* shown) {
  data_ = o;
  // Not on screen yet: the stored data is enough, as onEnter draws from it when the popup comes
  // up.
  if (!shown) return;
  // Drawn again in place: the card is made anew, and a preview before may
  // have hidden the trial button.
  dropChildLayout(card_);
  // onEnter hides the trial button for a preview but never shows it again, so going from a preview
  // to an owned pet in place needs this step.
  if (!data_.isItemID)
    if (host::MenuItemImage* b = shown->getVarMenuItemImage("mButton3")) {
      b->setEnabled(true);
      b->setVisible(true);
    }
  onEnter(*shown);
}

// The cap is four times the player's level for quality 5 and three times for any other quality. At
// player level 20 that is 80 or 60.
int PetInfoPage::playerLevelCap(int quality) {
  const int level = layer_.host().serverData().getUserBasicInfo().level();
  return (quality == 5 ? 4 : 3) * level;
}

void PetInfoPage::onEnter(host::PageContainer& c) {
  card_ = addChildLayout(layer_, c, "mMemberCard", PetCard::kLayout);
  if (host::ScrollView* v = c.getVarScrollView("mContent")) fp::scrollToTop(*v);
  if (card_)
    if (auto* card = layer_.module<PetCard>()) card->refresh(*card_, data_.petID, false, std::nullopt, data_.isItemID);

  // With needChange set, the first button carries the opener's text instead of the close label,
  // matching what onFirst will do.
  fp::setLabel(layer_, c, "mButtonName1", fp::str(layer_, data_.needChange ? data_.ChangeText : "@CloseButton"));
  fp::setLabel(layer_, c, "mButtonName2", fp::str(layer_, "@TransferExp"));
  fp::setLabel(layer_, c, "mButtonName3", fp::str(layer_, "@Trial"));

  // The flag tells the lookup whether petID is an item id or an owned pet's id. If nothing is
  // found, the texts are left alone and the skill node is hidden, but the buttons are still set
  // up.
  auto pet = layer_.host().petViews().pet(data_.petID, data_.isItemID);
  if (!pet) {
    layer_.log("PetInfoPage: no pet " + std::to_string(data_.petID) + "; nothing drawn");
  } else {
    fp::setLabel(layer_, c, "mMemberInfo", pet->describe);
    fp::setLabel(layer_, c, "mBuffInfo", pet->yuanfenDescribe);
  }
  fp::setLabel(layer_, c, "mMemberinfoTitle", fp::str(layer_, "@PetInfo"));
  fp::setVisible(layer_, c, "mAttributeNode", false);
  fp::setVisible(layer_, c, "mMemberValueNode", false);
  if (pet && pet->soulSkill != 0) {
    if (auto* util = layer_.module<fl::PetUtility>())
      util->showPetSoulSkill(pet->soulSkill, c.getVarSprite("mSkillPic"), c.getVarMenuItemImage("mSkillFace"),
                             c.getVarLabelBMFont("mSkillName"), pet->quality);
  } else {
    fp::setVisible(layer_, c, "mSkillNode", false);
  }

  // Has to follow the general labelling above, because it overwrites the second and third button
  // texts. A preview can't be sent on trial, so that button is both disabled and hidden.
  if (data_.isItemID) {
    if (host::MenuItemImage* b = c.getVarMenuItemImage("mButton3")) {
      b->setEnabled(false);
      b->setVisible(false);
    }
    fp::setLabel(layer_, c, "mButtonName3", "");
    fp::setLabel(layer_, c, "mButtonName2", "分享");
  }
}

// petID and isItemID stay as they were. Clearing the action also releases a script function
// captured by the initChange hook.
void PetInfoPage::onExit(host::PageContainer&) {
  dropChildLayout(card_);
  data_.needChange = false;
  data_.changeAction = nullptr;
  data_.ChangeText.clear();
}

void PetInfoPage::close() { fl::pages::popPageNow(layer_, kName); }

void PetInfoPage::onFirst() {
  // Closing resets the change settings, so they are taken first.
  const bool change = data_.needChange;
  auto action = data_.changeAction;
  const std::int64_t id = data_.petID;
  close();
  // Runs after the popup has closed, so change settings the action makes for a next opening aren't
  // wiped by this one's onExit.
  if (change && action) action(id);
}

// For a preview this button only shows a notice. For an owned pet it hands the pet over as the
// receiver of exp.
void PetInfoPage::onTransferExp() {
  if (data_.isItemID) {
    layer_.host().messageBox().Msg_Box_Lan("@MAINPAGE_COMINGSOON");
    return;
  }
  auto pet = layer_.host().petViews().pet(data_.petID);
  if (!pet) {
    layer_.log("PetInfoPage: no pet " + std::to_string(data_.petID) + " to transfer exp to");
    return;
  }
  // A pet exactly at the cap is refused too: with player level 20 and quality 4, level 59 passes
  // and 60 doesn't.
  if (pet->level >= playerLevelCap(pet->quality)) {
    layer_.host().messageBox().Msg_Box_Lan("@CannotJoinInherit");
    return;
  }
  const std::int64_t id = data_.petID;
  close();
  // The block is filled before the page change, so the receiver is already in place when the
  // transfer page is entered.
  setInheritPetID(layer_, id);
  fp::postChangePage(layer_, "PetInheritPage");
}

// Previews are turned away here as well as by the hidden button, since petID is then an item id
// and not an owned pet.
void PetInfoPage::onTrial(host::PageContainer&) {
  if (data_.isItemID) return;
  auto pet = layer_.host().petViews().pet(data_.petID);
  if (!pet) {
    layer_.log("PetInfoPage: no pet " + std::to_string(data_.petID) + " to send on trial");
    return;
  }
  if (pet->level >= playerLevelCap(pet->quality)) {
    // The cap differs for quality 5, and so does the message.
    layer_.host().messageBox().Msg_Box_Lan(pet->quality == 5 ? "@CannotJoinTrialSPet" : "@CannotJoinTrial");
    return;
  }
  // The request takes a 32-bit id while petID has 64 bits. An id such as 3000000000 is logged and
  // not sent, rather than cut down to another pet's number.
  auto pedId = fl::toInteger<std::int32_t>(static_cast<double>(data_.petID));
  if (!pedId) {
    layer_.log("PetInfoPage: pet id " + std::to_string(data_.petID) + " does not fit the trial request");
    return;
  }
  // Sent before the popup closes.
  fp::send<PetTrial_pb::OpQuickTrialPutPet>(layer_, OP_pb::OPCODE_PET_TRIAL_QUICK_PUT_C, false,
                                            [&](PetTrial_pb::OpQuickTrialPutPet& m) { m.set_pedid(*pedId); });
  // The popup closes and the page changes without waiting here for the answer to the request.
  close();
  fp::postChangePage(layer_, "PetTrialPage");
}

}  // namespace pets

/*
 * Runs the pet skill popup: it stores which skill to show, draws the card and texts on entry, and
 * routes the two buttons. The data arrives either through onOpen or through the two init hooks,
 * which only fill data_ and draw nothing themselves. onEnter then reads data_, and the exit
 * handler drops the card and the change fields.
 */
#include "pets/PetSkillInfoPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "pets/PetGrowthData.h"
#include "pets/PetSkillCard.h"

namespace pets {

namespace fp = fl::pages;

PetSkillInfoPage::PetSkillInfoPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) {
        // The change fields must not outlive the popup: initPetSkillID does not touch them, so a
        // later opening through that hook alone would otherwise inherit the previous opener's
        // button and action.
        dropChildLayout(card_);
        data_.needChange = false;
        data_.changeAction = nullptr;
        data_.ChangeText.clear();
      });
  page_->presses()
      .close("onClose", [this] { close(); })
      .on("onFunction1",
          [this] {
            // Flag, action and id are copied before the close because the exit handler clears the
            // change fields. The action runs last, with the popup already asked to go, so it may
            // open pages of its own.
            const bool change = data_.needChange;
            auto action = data_.changeAction;
            const std::int64_t id = data_.SkillId;
            close();
            if (change && action) action(id);
          })
      .on("onFunction2", [this](host::PageContainer& c) {
        // The button is disabled for previews and maxed skills; a press that still arrives is ignored.
        if (host::MenuItemImage* b = c.getVarMenuItemImage("mFunc2"); b && !b->isEnabled()) return;
        // The id and return page are read before closing, and the upgrade is given its skill
        // before the change to its page is posted.
        const std::int64_t id = data_.SkillId;
        const std::string back = data_.callBackPageName;
        close();
        startPetSkillUpgrade(layer_, id, back);
        fp::postChangePage(layer_, "PetSkillUpgradePage");
      });

  // Missing or unconvertible arguments become id 0, false and an empty page name.
  layer_.setHook("initPetSkillID", [this](const host::Args& a) -> host::Value {
    initPetSkillID(fl::toInteger<std::int64_t>(fp::arg(a, 0)).value_or(0), fp::arg(a, 1).truthy(),
                   fp::textArg(fp::arg(a, 2)).value_or(""));
    return {};
  });
  // The popup opened with its skill, for callers outside the pet pages.
  layer_.setHook("PetSkillInfoPage.open", [this](const host::Args& a) -> host::Value {
    fp::openNow<PetSkillInfoPage>(layer_, showing(fl::toInteger<std::int64_t>(fp::arg(a, 0)).value_or(0),
                                                  fp::arg(a, 1).truthy(), fp::textArg(fp::arg(a, 2)).value_or("")));
    return {};
  });
  layer_.setHook("initPetSkillChange", [this](const host::Args& a) -> host::Value {
    // The script function is captured by value, so it stays callable after this hook returns.
    // Anything that is not a function becomes a null action, and the first button then just
    // closes.
    host::Value fn = fp::arg(a, 1);
    initPetSkillChange(fp::arg(a, 0).truthy(),
                       fn.isFunction() ? std::function<void(std::int64_t)>([fn](std::int64_t id) {
                         fn({host::Value(static_cast<double>(id))});
                       })
                                       : nullptr,
                       fp::textArg(fp::arg(a, 2)).value_or(""));
    return {};
  });
}

void PetSkillInfoPage::onOpen(const Opening& o, host::PageContainer* shown) {
  data_ = o;
  // With no page on screen, storing the data is enough, since the enter handler draws it. On a
  // page already shown, the old card is dropped first so that two cards do not pile up under the
  // node.
  if (!shown) return;
  dropChildLayout(card_);
  onEnter(*shown);
}

void PetSkillInfoPage::initPetSkillID(std::int64_t id, bool isItemID, std::string callBackName) {
  data_.SkillId = id;
  data_.isItemID = isItemID;
  data_.callBackPageName = std::move(callBackName);
}

void PetSkillInfoPage::initPetSkillChange(bool flag, std::function<void(std::int64_t)> action, std::string text) {
  data_.needChange = flag;
  data_.changeAction = std::move(action);
  data_.ChangeText = std::move(text);
}

void PetSkillInfoPage::onEnter(host::PageContainer& c) {
  card_ = addChildLayout(layer_, c, "mSkillCard", kPetSkillCardLayout);
  auto skill = layer_.host().petViews().petSkill(data_.SkillId, data_.isItemID);
  if (skill && card_) drawPetSkillCard(layer_, *card_, *skill);
  if (!skill) layer_.log("PetSkillInfoPage: no pet skill " + std::to_string(data_.SkillId) + "; nothing drawn");
  // ChangeText goes through the same string lookup as the built-in label keys.
  fp::setLabel(layer_, c, "mButtonName1", fp::str(layer_, data_.needChange ? data_.ChangeText : "@CloseButton"));
  fp::setLabel(layer_, c, "mButtonName2", fp::str(layer_, "@SkillUpGrade"));
  fp::setLabel(layer_, c, "mSkillIntroduce", skill ? skill->describe : "");
  fp::setVisible(layer_, c, "mRemoveSkillNode", false);
  fp::setVisible(layer_, c, "mSkillValueNode", false);
  // Enabled only for an owned skill that was found and is below level 10; the press handler relies
  // on this state.
  fp::setEnabled(layer_, c, "mFunc2", !data_.isItemID && skill && skill->level < 10);
}

}  // namespace pets

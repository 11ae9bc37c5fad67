/*
 * Sets up the screen where one pet skill is picked, with the same chooser and layout the pet
 * screen uses but a builder that lists skills. initParameters has to run before the page is
 * entered, since it gives the block and the builder the same order, exclusions and preselection.
 * Entering, leaving, confirming and reordering are all passed on to the chooser, and the block
 * carries the result back.
 */
#include "pets/PetChooseSkillPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace pets {

// The chooser keeps no block of its own: it gets pointers to the fields here and a function that
// resets them through a bare initParameters call. Adding a field to the block changes nothing in
// the chooser until it is passed here too.
PetChooseSkillPage::PetChooseSkillPage(fl::FeatureLayer& layer)
    : layer_(layer),
      builder_(layer.required<PetChooseSkillUtility>()),
      chooser_(
          layer, builder_,
          ChooserBlock{&block.selPetSkillID, &block.sortFunction, &block.excludePetSkills, &block.jump2Page,
                       &block.selPetSkills, &block.confirmCallback, &block.confirmOpcode, [this] { initParameters(); }},
          kName, "@ChoosePetSkill", [this](SelectFunction f) { builder_.setSelectFunction(std::move(f)); }) {
  fl::CommonPage::Options o;
  o.ccbiFile = PetChooser::kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { chooser_.onEnter(c); })
      .exit([this](host::PageContainer& c) { chooser_.onExit(c); });
  page_->presses()
      .confirm("onConfirm", [this] { chooser_.onConfirm(); })
      .on("onOrderByDesc", [this] { chooser_.onChangeOrder(); });

  // For callers that reach the block by name: the order by its name, id
  // lists as comma-separated texts, the confirm callback as a function.
  layer_.setHook("PetChooseSkillData.initParameters", [this](const host::Args& a) -> host::Value {
    ChooseHookArgs p = chooseHookArgs(layer_, a);
    initParameters(p.selected, std::move(p.sortFunction), std::move(p.exclude), std::move(p.jump2Page),
                   std::move(p.marked), std::move(p.confirm), p.confirmOpcode);
    return {};
  });
  layer_.setHook("PetChooseSkillData.selPetSkillID", [this](const host::Args&) -> host::Value {
    // Without a chosen skill the hook answers nil, not 0, so a caller can tell the two apart.
    return block.selPetSkillID ? host::Value(static_cast<double>(*block.selPetSkillID)) : host::Value();
  });
}

void PetChooseSkillPage::initParameters(std::optional<std::int64_t> selPetSkillID, PetComparator sortFunction,
                                        std::optional<PetIds> excludePetSkills, std::string jump2Page,
                                        std::optional<PetIds> selPetSkills,
                                        std::function<void(std::int64_t)> confirmCallback,
                                        std::optional<int> confirmOpcode) {
  // Assigning a whole new block also clears whatever the previous caller left, such as a confirm
  // callback. The lists and the comparator are copied at this point since they are moved away in
  // the next statement.
  block = PetChooseSkillData{selPetSkillID, sortFunction, excludePetSkills, std::move(jump2Page),
                                               selPetSkills,  std::move(confirmCallback), confirmOpcode};
  builder_.initParameters(std::move(sortFunction), std::move(excludePetSkills), std::move(selPetSkills),
                          std::nullopt);
}

}  // namespace pets

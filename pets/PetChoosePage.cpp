/*
 * Joins the pet list builder, the shared chooser and a common page into the screen where one pet
 * is picked. A caller first runs initParameters, directly or through the hook, which fills both
 * the block and the builder. Page events then go to the chooser, which reaches the block through
 * the pointers it was given. The caller finds the choice in the block, or by name through the
 * second hook.
 */
#include "pets/PetChoosePage.h"

#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace pets {

// The chooser is handed the addresses of the block's fields, so the block may be assigned to but
// has to stay where it is, and so does this module.
PetChoosePage::PetChoosePage(fl::FeatureLayer& layer)
    : layer_(layer),
      builder_(layer.required<PetChoosePetUtility>()),
      chooser_(layer, builder_,
               ChooserBlock{&block.selPetID, &block.sortFunction, &block.excludePets, &block.jump2Page, &block.selPets,
                            &block.confirmCallback, &block.confirmOpcode, [this] { initParameters(); }},
               kName, "@ChoosePet", [this](SelectFunction f) { builder_.setSelectFunction(std::move(f)); }) {
  fl::CommonPage::Options o;
  o.ccbiFile = PetChooser::kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { chooser_.onEnter(c); })
      .exit([this](host::PageContainer& c) { chooser_.onExit(c); });
  page_->presses()
      .confirm("onConfirm", [this] { chooser_.onConfirm(); })
      .on("onOrderByDesc", [this] { chooser_.onChangeOrder(); })
      .on("onSelectFirstPet", [this] {
        // The ids are gathered at the press, in store order and without the builder's filters, so
        // excluded pets are among them.
        PetIds store;
        auto& pets = layer_.host().serverData().pets();
        for (int i = 0; i < pets.count(); ++i)
          if (const host::PetInfo* p = pets.byIndex(i)) store.push_back(p->id());
        chooser_.selectFirst(store);
      });

  // For callers that reach the block by name: the order by its name, id
  // lists as comma-separated texts, the confirm callback as a function.
  layer_.setHook("PetChooseData.initParameters", [this](const host::Args& a) -> host::Value {
    ChooseHookArgs p = chooseHookArgs(layer_, a);
    initParameters(p.selected, std::move(p.sortFunction), std::move(p.exclude), std::move(p.jump2Page),
                   std::move(p.marked), std::move(p.confirm), p.confirmOpcode);
    return {};
  });
  layer_.setHook("PetChooseData.selPetID", [this](const host::Args&) -> host::Value {
    // Nil means that nothing is chosen. The id travels as a double, which is exact up to 2 to the
    // power of 53.
    return block.selPetID ? host::Value(static_cast<double>(*block.selPetID)) : host::Value();
  });
}

void PetChoosePage::initParameters(std::optional<std::int64_t> selPetID, PetComparator sortFunction,
                                   std::optional<PetIds> excludePets, std::string jump2Page,
                                   std::optional<PetIds> selPets, std::function<void(std::int64_t)> confirmCallback,
                                   std::optional<int> confirmOpcode) {
  // The comparator and both id lists are copied here because the builder receives the originals by
  // move below. Moving them first would leave the block with emptied values.
  block = PetChooseData{selPetID,       sortFunction,   excludePets, std::move(jump2Page), selPets,
                                     std::move(confirmCallback), confirmOpcode};
  // The last argument is the list of allowed ids. Passing none admits the whole store, less the
  // exclusions.
  builder_.initParameters(std::move(sortFunction), std::move(excludePets), std::move(selPets), std::nullopt);
}

}  // namespace pets

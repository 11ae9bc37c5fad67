/*
 * Lets the player mark pets and pet skills for decomposition on two tabs that share one scroll
 * list. Each tab is filled by its own utility module, which calls back here when a cell is
 * pressed. The choice is kept in data.lists, apart from the marks in the modules, so a press has
 * to update both. Switching tabs rebuilds the list from data.lists, which is how earlier choices
 * show again.
 */
#include "pets/growth/PetShopDecompChoosePage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "pets/PetChooseUtility.h"

namespace pets {

namespace fp = fl::pages;

PetShopDecompChoosePage::PetShopDecompChoosePage(fl::FeatureLayer& layer) : layer_(layer) {
  for (const char* m : {PetShopDecompUtility::kName, PetChoosePetUtility::kName, PetChooseSkillUtility::kName})
    layer_.require(m);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) {
        list_.destroy();
        container_ = nullptr;
      });
  page_->presses()
      .on("onToggleMemberButton", [this] { onTab(true); })
      .on("onToggleSoulButton", [this] { onTab(false); })
      .confirm("onMembersOn", [this] {
        // The return is noted before the page change, so that takeReturn can tell a confirm from
        // any other way out.
        return_.returnTo("PetShopPage");
        fp::postChangePage(layer_, "PetShopPage");
      });
}

void PetShopDecompChoosePage::onEnter(host::PageContainer& c) {
  container_ = &c;
  return_.opened();
  // Set again on each entry, so that cell presses are routed to this page's handlers.
  if (auto* pets = layer_.module<PetChoosePetUtility>())
    pets->setSelectFunction(guard_.wrap([this](host::PageContainer& cell) { onPetCell(cell); }));
  if (auto* skills = layer_.module<PetChooseSkillUtility>())
    skills->setSelectFunction(guard_.wrap([this](host::PageContainer& cell) { onSkillCell(cell); }));
  selectPetChooseTag = true;
  // The list has to exist before rebuild, which fills it through its facade.
  list_.make(layer_, c, "mContent", 4, 4);
  rebuild();
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showSimpleTitle(c);
}

void PetShopDecompChoosePage::drawTabs(host::PageContainer& c) {
  fp::setSelected(layer_, c, "mTab_1", selectPetChooseTag);
  fp::setSelected(layer_, c, "mTab_2", !selectPetChooseTag);
  fp::setLabel(layer_, c, "mTabName_1", fp::str(layer_, "@Pet"));
  fp::setLabel(layer_, c, "mTabName_2", fp::str(layer_, "@PetSkill"));
  fp::setLabel(layer_, c, "mMembersOnText", fp::str(layer_, "@Confirm"));
}

void PetShopDecompChoosePage::onTab(bool petTab) {
  if (!container_) return;
  // Pressing the current tab only redraws the tab state; the list is left as it is.
  if (petTab == selectPetChooseTag) return drawTabs(*container_);
  selectPetChooseTag = petTab;
  rebuild();
}

void PetShopDecompChoosePage::rebuild() {
  if (!container_) return;
  // Cleared before the modules are looked up, so if one is absent the list stays empty instead of
  // showing the other tab's cells.
  list_.clear();
  drawTabs(*container_);
  auto* decomp = layer_.module<PetShopDecompUtility>();
  auto* util = layer_.module<fl::PetUtility>();
  host::CCReViScrollViewFacade* facade = list_.facade();
  if (!decomp || !util || !facade) return;
  if (selectPetChooseTag) {
    auto* pets = layer_.module<PetChoosePetUtility>();
    if (!pets) return;
    pets->initParameters([util](std::int64_t a, std::int64_t b) { return util->sortPetByQualityAndLevel_Up(a, b); },
                         decomp->excludedPets(), data.lists.selPets, decomp->getShowPetList());
    pets->buildItem(*facade);
  } else {
    auto* skills = layer_.module<PetChooseSkillUtility>();
    if (!skills) return;
    skills->initParameters(
        [util](std::int64_t a, std::int64_t b) { return util->sortPetSkillByQualityAndLevel_Down(a, b); },
        decomp->excludedSkills(), data.lists.selSkills, decomp->getShowSkillList());
    skills->buildItem(*facade);
  }
}

bool PetShopDecompChoosePage::toggle(std::optional<PetIds>& list, std::int64_t id, bool marked) {
  if (marked) {
    // Taking out the last id leaves an empty list, not an absent one.
    if (list) list = fl::removeDataFromArr(id, &*list).value_or(PetIds{});
    return true;
  }
  // Counts pets and skills together: with three pets and one skill chosen, a fifth choice of
  // either kind is refused. Removing is handled above, so it works at the limit too.
  if (data.lists.size() >= PetShopDecompUtility::kLimit) {
    layer_.host().messageBox().Msg_Box_Lan("@DecomposeLimit");
    return false;
  }
  if (!list) list.emplace();
  list->push_back(id);
  return true;
}

void PetShopDecompChoosePage::onPetCell(host::PageContainer& cell) {
  auto* pets = layer_.module<PetChoosePetUtility>();
  auto id = fl::pages::shownId(cell);
  if (!pets || !id) return;
  const bool marked = pets->isMarked(*id);
  // The module's mark flips only if toggle accepted the change, which keeps it in step with
  // data.lists.
  if (toggle(data.lists.selPets, *id, marked)) pets->setMarked(*id, !marked);
  pets->setSelect(cell);
}

void PetShopDecompChoosePage::onSkillCell(host::PageContainer& cell) {
  auto* skills = layer_.module<PetChooseSkillUtility>();
  auto id = fl::pages::shownId(cell);
  if (!skills || !id) return;
  const bool marked = skills->isMarked(*id);
  // Same rule as for pets, but on the skill list; setSelect runs on the cell even after a refusal.
  if (toggle(data.lists.selSkills, *id, marked)) skills->setMarked(*id, !marked);
  skills->setSelect(cell);
}

}  // namespace pets

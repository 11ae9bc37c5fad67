/*
 * Lists the owned pets that may be fed to another pet and lets the player tick up to five of them.
 * The page keeps the player's choices in its block and copies them into the utility, which
 * filters, sorts and draws the rows. Callers must set the page up with initParameters before
 * opening it. Each rebuild hands the current selection to the utility again, while a tap changes
 * only the block and the row's mark. Confirming records the page to return to, and the opener then
 * reads the selection from the block.
 */
#include "pets/growth/PetEvolutionChoose.h"

#include <algorithm>

#include "host/Records.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

// --- utility

PetEvolutionChooseUtility::PetEvolutionChooseUtility(fl::FeatureLayer& layer)
    : PetChooseList(layer, kName, kCellLayout) {}

// Replaces all four settings at once; an argument left as nullopt clears what an earlier caller
// had set, since the quick add and the chooser page share this one utility.
void PetEvolutionChooseUtility::initParameters(PetComparator sort, std::optional<PetIds> excludePets,
                                               std::optional<PetIds> selectedPets, std::optional<PetIds> includePets) {
  sortFunction = std::move(sort);
  exclude = std::move(excludePets);
  selected = std::move(selectedPets);
  includeItems_ = std::move(includePets);
}

// The rank does not follow the quality number: 4 is the cheapest and 1 ranks above 2 and 3. The
// quick add depends on this, as its "below 4" test lets through only qualities 4, 3 and 2.
int PetEvolutionChooseUtility::qualityRank(int quality) {
  switch (quality) {
    case 4: return 1;
    case 3: return 2;
    case 2: return 3;
    case 1: return 4;
    case 5: return 5;
    default: return 6;
  }
}

// Negative means a goes first. Two quality 3 pets both rank 2, so the one at level 10 comes before
// the one at level 12. The final comparison by id returns 0 only for the same id, which gives the
// sort a consistent order.
int PetEvolutionChooseUtility::compareByValue(std::int64_t a, std::int64_t b) {
  auto pa = layer_.host().petViews().pet(a);
  auto pb = layer_.host().petViews().pet(b);
  // A pet no longer owned goes last.
  if (!pa || !pb) return pa ? -1 : pb ? 1 : (a < b ? -1 : a > b ? 1 : 0);
  const int ra = qualityRank(pa->quality), rb = qualityRank(pb->quality);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (pa->level != pb->level) return pa->level < pb->level ? -1 : 1;
  if (pa->evolutionLevel != pb->evolutionLevel) return pa->evolutionLevel < pb->evolutionLevel ? -1 : 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

bool PetEvolutionChooseUtility::sortPetByQualityAndLevel_Evolution(std::int64_t a, std::int64_t b) {
  if (selected) {
    const bool sa = holdsId(selected, a), sb = holdsId(selected, b);
    if (sa != sb) return sa;
  }
  // Reached when no selection is set, or when both pets are selected or neither is; the selection
  // only decides mixed pairs.
  return compareByValue(a, b) < 0;
}

bool PetEvolutionChooseUtility::sortPetByQualityAndLevel_Quick(std::int64_t a, std::int64_t b) {
  return compareByValue(a, b) < 0;
}

bool PetEvolutionChooseUtility::isTeamPet(std::int64_t id) {
  auto pet = layer_.host().petViews().pet(id);
  return pet && pet->isInBattle;
}

PetIds PetEvolutionChooseUtility::storeIds() {
  PetIds out;
  auto& store = layer_.host().serverData().pets();
  for (int i = 0; i < store.count(); ++i)
    if (const host::PetInfo* p = store.byIndex(i); p && !isTeamPet(p->id())) out.push_back(p->id());
  return out;
}

// The two filters compare different ids: the include list is matched against the pet's item id,
// the exclude list against the id of the owned pet itself.
PetIds PetEvolutionChooseUtility::getAllPetsFromServer() {
  PetIds out;
  for (std::int64_t id : storeIds()) {
    if (includeItems_) {
      const host::PetInfo* p = layer_.host().serverData().pets().byId(id);
      if (p && holdsId(includeItems_, p->itemid())) out.push_back(id);
    } else if (!holdsId(exclude, id)) {
      out.push_back(id);
    }
  }
  // Without a comparator the pets stay in store order; calling an empty std::function would throw.
  if (sortFunction) std::stable_sort(out.begin(), out.end(), sortFunction);
  return out;
}

// Uses its own fixed order and ignores sortFunction, the selection and the include list, so a
// chooser set up earlier affects it only through exclude.
PetIds PetEvolutionChooseUtility::getAllPetsFromServerQuick() {
  PetIds out;
  for (std::int64_t id : storeIds()) {
    auto pet = layer_.host().petViews().pet(id);
    if (pet && qualityRank(pet->quality) < 4 && !holdsId(exclude, id)) out.push_back(id);
  }
  std::stable_sort(out.begin(), out.end(),
                   [this](std::int64_t a, std::int64_t b) { return sortPetByQualityAndLevel_Quick(a, b); });
  return out;
}

// Stores the exclusions in the shared utility, where they stay until the next initParameters or
// quick add.
PetIds PetEvolutionChooseUtility::quickAddEvolution(std::optional<PetIds> excludeList) {
  exclude = std::move(excludeList);
  PetIds all = getAllPetsFromServerQuick();
  if (all.empty()) layer_.host().messageBox().Msg_Box_Lan("@PetEvolutionError3");
  // The list is already sorted, so the cut keeps the cheapest: of seven candidates the first five
  // remain.
  if (all.size() > kMaxFeed) all.resize(kMaxFeed);
  return all;
}

void PetEvolutionChooseUtility::buildList(host::CCReViScrollViewFacade& facade, bool desOrder) {
  PetIds ids = getAllPetsFromServer();
  if (!desOrder) {
    // Only the selected pets that are listed make the top block.
    const auto k = std::count_if(ids.begin(), ids.end(), [this](std::int64_t id) { return holdsId(selected, id); });
    // Needs a sort that puts selected pets first, because the first k places are taken to be the
    // selected block. With s1 and s2 selected, s1 s2 a b c becomes s2 s1 c b a.
    std::reverse(ids.begin(), ids.begin() + k);
    std::reverse(ids.begin() + k, ids.end());
  }
  buildRows(facade, ids);
}

void PetEvolutionChooseUtility::draw(host::PageContainer& cell, std::int64_t id) {
  auto pet = layer_.host().petViews().pet(id);
  if (!pet) {
    layer_.log("PetEvolutionChooseContent: no pet " + std::to_string(id) + "; the cell is not drawn");
    return;
  }
  drawHead(cell, pet->iconPic, pet->frameNormal, pet->frameSelected);
  fp::setLabel(layer_, cell, "mName", pet->name);
  fp::setSprite(layer_, cell, "mMemQuality", pet->qualityImageFile);
  fp::setLabel(layer_, cell, "mMemLevel", std::to_string(pet->level));
  fp::setVisible(layer_, cell, "mBannerLv", true);
  fp::setVisible(layer_, cell, "mChipNumText", false);
  fp::setLabel(layer_, cell, "mMemValue", std::to_string(pet->petValue));
  fp::setSprite(layer_, cell, "mBanners", "mainScene/u_banner01.png");
  fp::setVisible(layer_, cell, "mScYing", false);
  fp::setVisible(layer_, cell, "mEvolutionLVNode", true);
  fp::setLabel(layer_, cell, "mEvolutionLVNum", std::to_string(pet->evolutionLevel));
  setSelect(cell);
}

// --- page

PetEvolutionChoosePage::PetEvolutionChoosePage(fl::FeatureLayer& layer)
    : layer_(layer), utility_(layer.required<PetEvolutionChooseUtility>()) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->presses()
      .confirm("onConfirm",
               [this] {
                 // The confirm is recorded before the page change is requested, so the opener
                 // finds it when it enters and calls takeReturn.
                 return_.returnTo(block.jump2Page);
                 fp::postChangePage(layer_, block.jump2Page);
               })
      .on("onOrderByDesc", [this] {
        block.desOrder = !block.desOrder;
        rebuild();
      });
}

// The block gets copies of the comparator and exclusions before the originals are moved into the
// utility; rebuild later passes the block's copies on again.
void PetEvolutionChoosePage::initParameters(std::optional<PetIds> sel, PetComparator func, std::optional<PetIds> ex,
                                            std::string jump) {
  block.selPetIDs = std::move(sel);
  block.sortFunction = func;
  block.excludePets = ex;
  block.jump2Page = std::move(jump);
  utility_.initParameters(std::move(func), std::move(ex), std::nullopt, std::nullopt);
}

bool PetEvolutionChoosePage::isSelected(std::int64_t id) const { return holdsId(block.selPetIDs, id); }

// container_ and the tap handler are set before rebuild, which does nothing without a container
// and creates the rows that report taps. Each visit starts in sorted order, whatever the last one
// used.
void PetEvolutionChoosePage::onEnter(host::PageContainer& c) {
  container_ = &c;
  return_.opened();
  list_.make(layer_, c, "mChangeContent", 4, 4);
  block.desOrder = true;
  utility_.setSelectFunction(guard_.wrap([this](host::PageContainer& cell) { onTap(cell); }));
  rebuild();
  fp::setLabel(layer_, c, "mReplaceMem", fp::str(layer_, "@PetEvolutionChoosePage"));
}

// Dropping the pointer turns a later rebuild into a no-op instead of a use of a container that has
// been left.
void PetEvolutionChoosePage::onExit(host::PageContainer&) {
  list_.destroy();
  container_ = nullptr;
}

void PetEvolutionChoosePage::rebuild() {
  if (!container_) return;
  // The selection floats to the top at each build, not at each tap.
  utility_.initParameters(block.sortFunction, block.excludePets, block.selPetIDs, std::nullopt);
  list_.clear();
  if (host::CCReViScrollViewFacade* f = list_.facade()) utility_.buildList(*f, block.desOrder);
  fp::setLabel(layer_, *container_, "mFuncLable", fp::str(layer_, block.desOrder ? "@OrderByDesc" : "@OrderByAsce"));
}

void PetEvolutionChoosePage::onTap(host::PageContainer& cell) {
  auto id = fl::pages::shownId(cell);
  if (!id) return;
  if (isSelected(*id)) {
    std::erase(*block.selPetIDs, *id);
    utility_.setMarked(*id, false);
  } else {
    if (!block.selPetIDs) block.selPetIDs.emplace();
    // The limit is tested before adding, so a sixth tick shows the message and changes nothing.
    // Unticking takes the other branch and still works with five selected.
    if (block.selPetIDs->size() >= PetEvolutionChooseUtility::kMaxFeed) {
      layer_.host().messageBox().Msg_Box_Lan("@PetEvolutionError4");
      return;
    }
    block.selPetIDs->push_back(*id);
    utility_.setMarked(*id, true);
  }
  utility_.setSelect(cell);
}

}  // namespace pets

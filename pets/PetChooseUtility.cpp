/*
 * Builds the rows that the pet and skill choosers scroll through, and turns loosely typed hook
 * arguments into typed ones. getAll filters and sorts the store's ids, buildItem may reverse them,
 * and buildRows sets the marks and makes the cells. A cell is drawn when its refresh event
 * arrives, through the draw of the pet or skill class. Marks are kept by id in marked_, not in the
 * cells, so a redrawn cell finds its state again. initParameters has to come before a build for
 * its filters to count.
 */
#include "pets/PetChooseUtility.h"

#include <algorithm>

#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RowList.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

// A missing list holds nothing, so callers that treat "no list" as "everything" have to test for
// that themselves, as getAll does for include.
bool holdsId(const std::optional<PetIds>& list, std::int64_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

// --- shared

PetChooseList::PetChooseList(fl::FeatureLayer& layer, const char* name, const char* cellLayout)
    : layer_(layer), cellLayout_(cellLayout), presses_(layer, name) {
  // onSelect_ is looked up at the press, so a function set after construction is used and a press
  // without one does nothing.
  presses_.row(cellLayout_, "onSelected", [this](host::PageContainer& cell) {
    if (onSelect_) onSelect_(cell);
  });
}

PetIds PetChooseList::getAll() {
  PetIds out;
  for (std::int64_t id : storeIds()) {
    // Exclusion beats inclusion: from ids 1, 2 and 3, with 1 and 2 included and 2 excluded, only 1
    // stays. An include list that is present but empty lets nothing through, while a missing one
    // lets everything through.
    const bool keep = include ? holdsId(include, id) && !holdsId(exclude, id) : !holdsId(exclude, id);
    if (keep) out.push_back(id);
  }
  // The stable sort keeps store order among equals, so rows do not swap places between builds.
  // Without a comparator the list stays in store order.
  if (sortFunction) std::stable_sort(out.begin(), out.end(), sortFunction);
  return out;
}

void PetChooseList::buildItem(host::CCReViScrollViewFacade& facade, std::optional<bool> desOrder) {
  PetIds ids = getAll();
  // An unset order does not equal false, so both unset and true keep the sorted order. Reversing
  // turns equal entries around as well.
  if (desOrder == false) std::reverse(ids.begin(), ids.end());
  buildRows(facade, ids);
}

void PetChooseList::buildRows(host::CCReViScrollViewFacade& facade, const PetIds& ids) {
  // The marks start again from the preselection at each build, so marks changed since then are
  // lost. A selected id that the filters removed gets no mark. This comes before the cells are
  // made because drawing one reads the marks.
  marked_.clear();
  for (std::int64_t id : ids)
    if (holdsId(selected, id)) marked_.insert(id);
  // The facade is kept as a plain pointer and is not owned here.
  facade_ = &facade;
  const fl::lists::Cells made = fl::pages::buildIdColumn(
      layer_, "pet list", facade, ids, cellLayout_,
      guard_.wrap(
          presses_.rows(cellLayout_, [this](const std::string& ev, host::PageContainer& cell) { onCell(ev, cell); })));
  // The cells are held weakly, so this list does not keep them alive and each use has to lock them
  // first.
  cells_.assign(made.begin(), made.end());
  rows_.clear();
  for (int i = 0; i < facade.rowCount(); ++i) rows_.push_back(*facade.row(i));
}

// Changes the set alone; the picture follows when the cell is drawn again or redrawMarks runs.
void PetChooseList::setMarked(std::int64_t id, bool on) {
  if (on)
    marked_.insert(id);
  else
    marked_.erase(id);
}

void PetChooseList::setSelect(host::PageContainer& cell) {
  auto id = fl::pages::shownId(cell);
  host::Frames& frames = layer_.host().frames();
  // A cell that shows no id counts as unmarked. The same image is given for both states of the
  // menu item, so touching it does not make the mark flicker.
  const std::string image = id && isMarked(*id) ? frames.getContentSelectedSpirte("Normal")
                                                : frames.getContentUnselectedSpirte("Normal");
  fp::setMenuImages(cell, "mSelect", image, image);
}

void PetChooseList::drawHead(host::PageContainer& cell, const std::string& icon, const std::string& frameNormal,
                             const std::string& frameSelected) {
  if (host::Sprite* head = cell.getVarSprite("mHeadPic")) {
    head->setTexture(icon);
    head->setScale(1.0f);
  }
  fp::setMenuImages(cell, "mQualityFrame", frameNormal, frameSelected);
}

void PetChooseList::redrawMarks() {
  for (auto& weak : cells_)
    if (auto cell = weak.lock(); cell && cell->getItemDate()) setSelect(*cell);
}

void PetChooseList::onCell(const std::string& event, host::PageContainer& cell) {
  // Other row events end here, so drawing happens on a refresh only.
  if (event != "luaRefreshItemView") return;
  if (auto id = fl::pages::shownId(cell)) draw(cell, *id);
}

// --- pets

PetChoosePetUtility::PetChoosePetUtility(fl::FeatureLayer& layer) : PetChooseList(layer, kName, kCellLayout) {}

void PetChoosePetUtility::initParameters(PetComparator sort, std::optional<PetIds> excludePets,
                                         std::optional<PetIds> selectedPets, std::optional<PetIds> includePets) {
  sortFunction = std::move(sort);
  exclude = std::move(excludePets);
  selected = std::move(selectedPets);
  include = std::move(includePets);
  // The rows, facade and cells of the previous build are forgotten, so nothing reaches into a view
  // that belonged to the last visit. The list is empty until the next build.
  rows_.clear();
  facade_ = nullptr;
  cells_.clear();
}

bool PetChoosePetUtility::sortPetByQualityAndLevelAndSelected(std::int64_t a, std::int64_t b) {
  const bool sa = holdsId(selected, a), sb = holdsId(selected, b);
  // When exactly one of the two is selected it goes first; otherwise quality and level decide. The
  // selection is read at each comparison, so it must not change during a sort.
  if (sa != sb) return sa;
  auto* util = layer_.module<fl::PetUtility>();
  // Without the utility module the answer is false both ways round, which makes the two equal and
  // leaves their order to the stable sort.
  return util && util->sortPetByQualityAndLevel_Up(a, b);
}

PetIds PetChoosePetUtility::storeIds() {
  PetIds out;
  auto& store = layer_.host().serverData().pets();
  for (int i = 0; i < store.count(); ++i)
    if (const host::PetInfo* p = store.byIndex(i)) out.push_back(p->id());
  return out;
}

void PetChoosePetUtility::draw(host::PageContainer& cell, std::int64_t id) {
  auto pet = layer_.host().petViews().pet(id);
  // An id can outlast its pet. The cell then keeps what it showed and the log names the id.
  if (!pet) {
    layer_.log("PetChooseContent: no pet " + std::to_string(id) + "; the cell is not drawn");
    return;
  }
  drawHead(cell, pet->iconPic, pet->frameNormal, pet->frameSelected);
  fp::setLabel(layer_, cell, "mName", pet->name);
  if (host::Sprite* q = cell.getVarSprite("mMemQuality")) q->setTexture(pet->qualityImageFile);
  fp::setLabel(layer_, cell, "mMemLevel", std::to_string(pet->level));
  fp::setVisible(layer_, cell, "mScYing", false);
  fp::setVisible(layer_, cell, "mSubscriptPic", pet->isInBattle);
  fp::setVisible(layer_, cell, "mEvolutionLVNode", true);
  fp::setLabel(layer_, cell, "mEvolutionLVNum", std::to_string(pet->evolutionLevel));
  // Comes with each draw, since the cell may have shown another pet with another mark before.
  setSelect(cell);
}

// --- pet skills

PetChooseSkillUtility::PetChooseSkillUtility(fl::FeatureLayer& layer) : PetChooseList(layer, kName, kCellLayout) {}

void PetChooseSkillUtility::initParameters(PetComparator sort, std::optional<PetIds> excludeSkills,
                                           std::optional<PetIds> selectedSkills, std::optional<PetIds> includeSkills) {
  // These are only stored here; the next getAll reads them.
  sortFunction = std::move(sort);
  exclude = std::move(excludeSkills);
  selected = std::move(selectedSkills);
  include = std::move(includeSkills);
}

PetIds PetChooseSkillUtility::storeIds() {
  PetIds out;
  auto& store = layer_.host().serverData().petSkills();
  for (int i = 0; i < store.count(); ++i)
    if (const host::PetSkillInfo* s = store.byIndex(i)) out.push_back(s->id());
  return out;
}

void PetChooseSkillUtility::draw(host::PageContainer& cell, std::int64_t id) {
  auto skill = layer_.host().petViews().petSkill(id);
  if (!skill) {
    layer_.log("PetChooseSkillContent: no pet skill " + std::to_string(id) + "; the cell is not drawn");
    return;
  }
  drawHead(cell, skill->iconPic, skill->frameNormal, skill->frameSelected);
  fp::setSprite(layer_, cell, "mBanner", skill->attriAIcon);
  fp::setSprite(layer_, cell, "mMemQuality", skill->qualityImageFile);
  // The second attribute is optional: a type of 0 means there is none, and its node is hidden.
  fp::setVisible(layer_, cell, "mBannerNode2", skill->attriTypeB != 0);
  fp::setVisible(layer_, cell, "mSkillCarriedBy", skill->isPetSkillCarriedBy);
  // The carrier's name is written only when there is one; otherwise the label has just been
  // hidden.
  if (skill->isPetSkillCarriedBy) fp::setLabel(layer_, cell, "mSkillCarriedBy", skill->petSkillCarriedBy);
  fp::setLabel(layer_, cell, "mName", skill->name);
  fp::setLabel(layer_, cell, "mMemLevel", std::to_string(skill->level));
  fp::setLabel(layer_, cell, "mBannerNum", skill->quantityStrA);
  fp::setLabel(layer_, cell, "mBannerNum2", skill->quantityStrB);
  // Being carried is not enough: the skill must also be in battle or be an inborn one. A carried
  // skill that is neither shows its carrier but no flag.
  const bool equipped = skill->isPetSkillCarriedBy && (skill->isInBattle || skill->isBornSkill);
  if (equipped) fp::setSprite(layer_, cell, "mMPInBattlePic", layer_.host().settings().getSetting("Flag_Equiped"));
  fp::setVisible(layer_, cell, "mMPInBattlePic", equipped);
  if (isMarked(id))
    for (auto& weak : cells_)
      if (auto live = weak.lock(); live.get() == &cell) selectedItem_ = live;
  setSelect(cell);
}

}  // namespace pets

namespace pets {

// Turns a text into an order, matching the name exactly. An unknown name or an absent module gives
// a null comparator, which getAll takes as "do not sort".
PetComparator comparatorNamed(fl::FeatureLayer& layer, const std::string& name) {
  using U = fl::PetUtility;
  static constexpr std::pair<const char*, bool (U::*)(std::int64_t, std::int64_t)> kOrders[] = {
      {"sortPetByQualityAndLevel_Up", &U::sortPetByQualityAndLevel_Up},
      {"sortPetByQualityAndLevel_Down", &U::sortPetByQualityAndLevel_Down},
      {"sortPetByQualityAndLevelAndInBattle_Up", &U::sortPetByQualityAndLevelAndInBattle_Up},
      {"sortPetSkillByQualityAndLevel_Down", &U::sortPetSkillByQualityAndLevel_Down},
      {"sortPetSkillByQualityAndLevelAndEquiped", &U::sortPetSkillByQualityAndLevelAndEquiped},
  };
  // This order depends on the builder's own selection, so it cannot stand in the table of utility
  // methods. The comparator keeps a plain pointer to the builder and must not be used after that
  // module is gone.
  if (name == "sortPetByQualityAndLevelAndSelected") {
    auto* builder = layer.module<PetChoosePetUtility>();
    if (!builder) return nullptr;
    return [builder](std::int64_t a, std::int64_t b) { return builder->sortPetByQualityAndLevelAndSelected(a, b); };
  }
  for (const auto& [n, fn] : kOrders) {
    if (name != n) continue;
    auto* util = layer.module<U>();
    if (!util) return nullptr;
    // The utility is captured as a plain pointer too, so the same limit on its lifetime holds.
    return [util, fn](std::int64_t a, std::int64_t b) { return (util->*fn)(a, b); };
  }
  return nullptr;
}

std::optional<PetIds> idListArg(const host::Value& v) {
  // Nil gives no list at all, which differs from an empty list: as an include list, the first
  // admits everything and the second nothing.
  if (v.isNil()) return std::nullopt;
  PetIds out;
  if (v.isNumber()) {
    if (auto id = fl::toInteger<std::int64_t>(v)) out.push_back(*id);
    return out;
  }
  // Parts that are not whole numbers are dropped without notice, so "12, x,7" gives 12 and 7. The
  // result is a list even when no part could be read.
  for (const std::string& part : fl::Split(v.asString(), ","))
    if (auto id = fl::toInteger<std::int64_t>(fl::trim(part))) out.push_back(*id);
  return out;
}

// The positions follow the parameter order of the pages' initParameters, so a change there has to
// be repeated here. Missing arguments become the same empty values a bare call would pass.
ChooseHookArgs chooseHookArgs(fl::FeatureLayer& layer, const host::Args& a) {
  ChooseHookArgs out;
  out.selected = fl::toInteger<std::int64_t>(fp::arg(a, 0));
  out.sortFunction = comparatorNamed(layer, fp::textArg(fp::arg(a, 1)).value_or(""));
  out.exclude = idListArg(fp::arg(a, 2));
  out.jump2Page = fp::textArg(fp::arg(a, 3)).value_or("");
  out.marked = idListArg(fp::arg(a, 4));
  // The script function is captured by value, so the callback still works after the hook has
  // returned. Anything but a function leaves the confirm callback empty.
  if (host::Value fn = fp::arg(a, 5); fn.isFunction())
    out.confirm = [fn](std::int64_t id) { fn({host::Value(static_cast<double>(id))}); };
  out.confirmOpcode = fl::toInteger<int>(fp::arg(a, 6));
  return out;
}

}  // namespace pets

/*
 * Shows the pets its opener put into PetAwakeSelectList and lets the player mark one of them.
 * Entry sorts the list and builds the rows, a press sets, moves or removes the mark, and confirm
 * writes the marked id back to the awakening page before changing page. The opener has to supply
 * the list and the current choice before each entry, because the exit clears both.
 */
#include "pets/growth/PetAwakeSelect.h"

#include <algorithm>

#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "pets/PetGrowthData.h"

namespace pets {

namespace fp = fl::pages;

namespace {
constexpr const char* kUnavailableImage = "mainScene/u_contenA01.png";
constexpr const char* kList = "mChangeContent";
}

PetAwakeSelect::PetAwakeSelect(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->presses()
      .confirm("onConfirm", [this] { onConfirm(); })
      .row(kList, "onSelected", [this](host::PageContainer& cell) { onSelected(cell); });
}

// The comparator is made on the first call and kept, so one already set in data is used as it is.
// Without the utility module the list keeps its order, and pets that compare equal keep theirs.
void PetAwakeSelect::sortList() {
  if (!data.sortFunc) {
    auto* util = layer_.module<fl::PetUtility>();
    if (!util) return;
    data.sortFunc = [util](std::int64_t a, std::int64_t b) {
      return util->sortPetByQualityAndLevelAndInBattle_Up(a, b);
    };
  }
  std::stable_sort(PetAwakeSelectList.begin(), PetAwakeSelectList.end(), data.sortFunc);
}

// Gives the reason a pet cannot be chosen, or nullopt when it can. A pet that no longer resolves
// counts as level 0 and is refused for its level.
std::optional<std::string> PetAwakeSelect::unavailable(std::int64_t petId) {
  auto pet = layer_.host().petViews().pet(petId);
  const int level = pet ? pet->level : 0;
  // The level text wins over the trial text.
  if (level < kAwakeLevel)
    return fp::langString(layer_, "@NeedAwakeNoxpodLevel",
                          {host::Value(static_cast<double>(level)), host::Value(static_cast<double>(kAwakeLevel))});
  auto* general = layer_.module<fl::GeneralPacketHandler>();
  if (general && general->petTrial().isPetIntrial(petId)) return fp::str(layer_, "@PetInTrial");
  return std::nullopt;
}

void PetAwakeSelect::onEnter(host::PageContainer& c) {
  fp::setLabel(layer_, c, "mRepLaceMem", fp::str(layer_, "@ChoosePet"));
  fp::setVisible(layer_, c, "mDescButton", false);
  fp::setVisible(layer_, c, "mFuncLable", false);
  list_.make(layer_, c, kList, 4, 4);
  sortList();
  list_.buildIds(layer_, "pet list", PetAwakeSelectList, kCellLayout,
                 guard_.wrap(page_->presses().rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                   if (ev != "luaRefreshItemView") return;
                   if (auto id = fl::pages::shownId(cell)) drawRow(cell, *id);
                 })));
}

void PetAwakeSelect::onExit(host::PageContainer&) {
  list_.destroy();
  data.selectedPetId = 0;
  PetAwakeSelectList.clear();
  selectedRow_.reset();
}

// A press on the marked pet unmarks it. Otherwise the new id is stored before the old row is
// redrawn, because drawMark() compares against the stored id.
void PetAwakeSelect::onSelected(host::PageContainer& cell) {
  auto id = fl::pages::shownId(cell);
  if (!id || unavailable(*id)) return;
  if (data.selectedPetId == *id) {
    data.selectedPetId = 0;
    selectedRow_.reset();
  } else {
    const std::int64_t before = data.selectedPetId;
    data.selectedPetId = *id;
    // The old row may be gone or may show another pet by now, so it is redrawn only if it still
    // holds the previous one.
    if (auto row = selectedRow_.lock(); row && fl::pages::shownId(*row) == before) drawMark(*row, before);
    // The weak reference needs the list's own shared pointer, so the cell is found by address.
    for (const auto& live : list_.cells())
      if (live.get() == &cell) selectedRow_ = live;
  }
  drawMark(cell, *id);
}

void PetAwakeSelect::drawRow(host::PageContainer& cell, std::int64_t petId) {
  auto pet = layer_.host().petViews().pet(petId);
  if (!pet) return;
  fp::setSprite(layer_, cell, "mHeadPic", pet->iconPic);
  if (host::Node* head = cell.getVarNode("mHeadPic")) head->setScale(1.0f);
  fp::setMenuImages(cell, "mQualityFrame", pet->frameNormal, pet->frameSelected);
  fp::setLabel(layer_, cell, "mName", pet->name);
  fp::setSprite(layer_, cell, "mMemQuality", pet->qualityImageFile);
  fp::setLabel(layer_, cell, "mMemLevel", std::to_string(pet->level));
  fp::setVisible(layer_, cell, "mScYing", false);
  fp::setVisible(layer_, cell, "mSubscriptPic", pet->isInBattle);
  fp::setVisible(layer_, cell, "mEvolutionLVNode", true);
  fp::setLabel(layer_, cell, "mEvolutionLVNum", std::to_string(pet->evolutionLevel));
  // Follows the chosen pet to whichever cell draws it, including a choice handed over before
  // entry, so that the next press can find the row to unmark.
  if (petId == data.selectedPetId)
    for (const auto& live : list_.cells())
      if (live.get() == &cell) selectedRow_ = live;
  drawMark(cell, petId);
}

// A refusal comes first: such a pet shows its reason and the unavailable image even if its id is
// the selected one.
void PetAwakeSelect::drawMark(host::PageContainer& cell, std::int64_t petId) {
  if (auto why = unavailable(petId)) {
    fp::setLabel(layer_, cell, "mMemTrainingCTex", *why);
    fp::setMenuImages(cell, "mSelect", kUnavailableImage, kUnavailableImage);
    fp::setVisible(layer_, cell, "mAvailable", true);
    return;
  }
  fp::setVisible(layer_, cell, "mAvailable", false);  // a recycled row may have shown a refusal
  host::Frames& frames = layer_.host().frames();
  const std::string image = petId == data.selectedPetId ? frames.getContentSelectedSpirte("Normal")
                                                        : frames.getContentUnselectedSpirte("Normal");
  fp::setMenuImages(cell, "mSelect", image, image);
}

// The id is copied out before the page change, since onExit() zeroes it. confirmExit makes the
// awakening page keep it; with nothing marked it passes 0, which draws the empty panel.
void PetAwakeSelect::onConfirm() {
  if (auto* owner = dynamic_cast<PetAwakeInfoOwner*>(layer_.require("PetAwakePage"))) {
    owner->petAwakeInfo().confirmExit = true;
    owner->petAwakeInfo().selectedPetId = data.selectedPetId;
  }
  fp::postChangePage(layer_, "AdventurePage");
}

}  // namespace pets

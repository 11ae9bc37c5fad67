/*
 * Collects the skills to be consumed by an upgrade and hands them to the upgrade page through the
 * board. selSkills is the working copy: entry loads it from the board, taps change it, and confirm
 * or a change of order writes it back. The sort reads the board and not selSkills, so a fresh tick
 * moves in the list after a write and a rebuild, not at the tap.
 */
#include "pets/growth/PetSkillUpChoosePage.h"

#include <algorithm>

#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RefreshTitleInfo.h"

namespace pets {

namespace fp = fl::pages;

PetSkillUpChoosePage::PetSkillUpChoosePage(fl::FeatureLayer& layer) : layer_(layer), board_(layer) {
  layer_.require(PetChooseSkillUtility::kName);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->presses()
      .confirm("onConfirm",
               [this] {
                 board_.setMaterials(selSkills);
                 fp::postChangePage(layer_, PetSkillUpgradePage::kName);
               })
      .on("onOrderByDesc", [this] {
        // Must come before rebuild(): sortUpgradeAsc() asks the board which skills are materials,
        // and without this the latest taps would not count in the new order.
        board_.setMaterials(selSkills);
        desOrder = !desOrder;
        rebuild();
        draw();
      });
}

// Compares membership first. With desOrder true, a material sorts before a skill that is not one;
// with it false, after. Two of the same kind go to PetUtility, or to the smaller id without it.
bool PetSkillUpChoosePage::sortUpgradeAsc(std::int64_t a, std::int64_t b) {
  host::BlackBoard& board = layer_.host().board();
  const bool inA = board.isPetConsumedSkill(a), inB = board.isPetConsumedSkill(b);
  if (inA != inB) return desOrder ? inA : inB;
  auto* util = layer_.module<fl::PetUtility>();
  return util ? util->sortPetSkillByQualityAndLevel_Down(a, b) : a < b;
}

void PetSkillUpChoosePage::onEnter(host::PageContainer& c) {
  container_ = &c;
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showSimpleTitle(c);
  list_.make(layer_, c, "mChooseContent", 4, 4);
  if (auto* builder = layer_.module<PetChooseSkillUtility>())
    builder->setSelectFunction(guard_.wrap([this](host::PageContainer& cell) { onTap(cell); }));
  // materials() leaves out ids whose record is gone, so a consumed skill does not use up a place.
  selSkills = board_.materials();
  desOrder = true;
  rebuild();
  draw();
}

void PetSkillUpChoosePage::onExit(host::PageContainer&) {
  list_.destroy();
  container_ = nullptr;
}

void PetSkillUpChoosePage::rebuild() {
  auto* builder = layer_.module<PetChooseSkillUtility>();
  auto* upgrade = layer_.module<PetSkillUpgradePage>();
  if (!container_ || !builder) return;
  // The upgrade page supplies the exclusions, so its target and the carried skills cannot be
  // ticked as their own material.
  builder->initParameters([this](std::int64_t a, std::int64_t b) { return sortUpgradeAsc(a, b); },
                          upgrade ? upgrade->excludeSkills() : PetIds{}, selSkills, std::nullopt);
  list_.clear();
  if (host::CCReViScrollViewFacade* f = list_.facade()) builder->buildItem(*f, desOrder);
}

void PetSkillUpChoosePage::draw() {
  if (!container_) return;
  host::PageContainer& c = *container_;
  fp::setVisible(layer_, c, "mAKeyCheckNode", false);
  fp::setLabel(layer_, c, "mCardnum", std::to_string(selSkills.size()));
  fp::setLabel(layer_, c, "mFuncLble", fp::str(layer_, desOrder ? "@OrderByDesc" : "@OrderByAsce"));
}

// Taps change selSkills and the mark but not the board. An untick is tested before the limit, so a
// full selection can still be reduced.
void PetSkillUpChoosePage::onTap(host::PageContainer& cell) {
  auto* builder = layer_.module<PetChooseSkillUtility>();
  auto id = fl::pages::shownId(cell);
  if (!builder || !id) return;
  if (auto it = std::find(selSkills.begin(), selSkills.end(), *id); it != selSkills.end()) {
    selSkills.erase(it);
    builder->setMarked(*id, false);
  } else if (selSkills.size() >= kMaxSkillMaterials) {
    // selSkills stays as it was, and the cell still becomes the selected one below.
    layer_.host().messageBox().Msg_Box_Lan("@PetSkillOverSelect");
  } else {
    selSkills.push_back(*id);
    builder->setMarked(*id, true);
  }
  builder->setSelect(cell);
  draw();
}

}  // namespace pets

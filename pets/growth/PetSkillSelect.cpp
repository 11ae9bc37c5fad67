/*
 * Lets the player tick at most one skill for evolution and hands it to the evolution panel on
 * confirm. The tick is held in the board variable, in ticked_ for the list builder and in choice_
 * for the confirm button, and onTap() changes all three together. Entry reads them back from the
 * board, and rebuild() passes ticked_ to the shared PetChooseSkillUtility, which fills the scroll
 * view.
 */
#include "pets/growth/PetSkillSelect.h"

#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "pets/growth/PetSkillEvolution.h"
#include "pets/growth/PetSkillUpgradePage.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

PetSkillSelect::PetSkillSelect(fl::FeatureLayer& layer) : layer_(layer) {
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
                 if (auto* panel = dynamic_cast<PetSkillEvolution*>(layer_.require(PetSkillEvolution::kName))) {
                   // Set together with the id, or the panel's onEnter() would drop the choice just
                   // made. An empty choice_ is passed on as 0, which the panel treats as none.
                   panel->data.confirmExit = true;
                   panel->data.selectedSkillId = choice_.value_or(0);
                 }
                 fp::postChangePage(layer_, "AdventurePage");
               })
      .on("onOrderByDesc",
          [this] {
            // The tick is read back from the board before the rebuild, so it survives the change
            // of order.
            ticked_ = {boardChoice()};
            desOrder_ = !desOrder_;
            rebuild();
          })
      // The layout's function button does nothing on this page; its tap is taken and dropped.
      .on("onFunction", [] {});
}

// A missing variable and one that is not a number both read as 0, so callers that must tell
// "absent" from "0" test hasVarible() themselves.
std::int64_t PetSkillSelect::boardChoice() const {
  host::BlackBoard& board = layer_.host().board();
  if (!board.hasVarible(kBoardKey)) return 0;
  return fl::toInteger<std::int64_t>(board.getVarible(kBoardKey)).value_or(0);
}

// Starts from the player's records and lists what must not be shown: a skill of quality 3 goes in,
// one of quality 1 stays out of the list. A record without a skill view is excluded too.
PetIds PetSkillSelect::excludeSkills() {
  PetIds out;
  host::RecordStore<host::PetSkillInfo>& store = layer_.host().serverData().petSkills();
  for (int i = 0; i < store.count(); ++i)
    if (const host::PetSkillInfo* r = store.byIndex(i))
      if (auto skill = layer_.host().petViews().petSkill(r->id()); !skill || skill->quality != 1) out.push_back(r->id());
  // This is the field PetSkillUpgradeBoard::setTarget() writes, so a skill being upgraded is not
  // offered here. With no upgrade target a 0 is added.
  out.push_back(fl::toInteger<std::int64_t>(layer_.host().board().getField("UpgradePetSkill")).value_or(0));
  return out;
}

void PetSkillSelect::onEnter(host::PageContainer& c) {
  container_ = &c;
  list_.make(layer_, c, "mChangeContent", 4, 4);
  fp::setLabel(layer_, c, "mTabSkill", fp::str(layer_, "@ChoosePetSkill"));
  ticked_.clear();
  if (layer_.host().board().hasVarible(kBoardKey)) ticked_.push_back(boardChoice());
  desOrder_ = true;
  // The upgrade's material chooser sets its own function on this same builder, so it has to be set
  // again on entry.
  if (auto* builder = layer_.module<PetChooseSkillUtility>())
    builder->setSelectFunction(guard_.wrap([this](host::PageContainer& cell) { onTap(cell); }));
  rebuild();
  choice_.reset();
  if (layer_.host().board().hasVarible(kBoardKey)) choice_ = boardChoice();
}

void PetSkillSelect::onExit(host::PageContainer&) {
  list_.destroy();
  if (auto* builder = layer_.module<PetChooseSkillUtility>()) builder->clearSelectedItem();
  choice_ = 0;
  container_ = nullptr;
}

// Builds the whole list anew from ticked_ and desOrder_. Both must be up to date before the call.
void PetSkillSelect::rebuild() {
  auto* builder = layer_.module<PetChooseSkillUtility>();
  if (!container_ || !builder) return;
  fp::setLabel(layer_, *container_, "mFuncLable", fp::str(layer_, desOrder_ ? "@OrderByDesc" : "@OrderByAsce"));
  list_.clear();
  auto* util = layer_.module<fl::PetUtility>();
  // Stays empty when PetUtility is absent, and is passed on like that.
  PetComparator sort;
  if (util)
    sort = [util](std::int64_t a, std::int64_t b) { return util->sortPetSkillByQualityAndLevelAndEquipedDown(a, b); };
  builder->initParameters(sort, excludeSkills(), ticked_, std::nullopt);
  if (host::CCReViScrollViewFacade* f = list_.facade()) builder->buildItem(*f, desOrder_);
}

void PetSkillSelect::onTap(host::PageContainer& cell) {
  auto* builder = layer_.module<PetChooseSkillUtility>();
  auto id = fl::pages::shownId(cell);
  if (!builder || !id) return;
  host::BlackBoard& board = layer_.host().board();
  // A second tap on the ticked skill takes the tick away. With 12 ticked, tapping 15 leaves "15"
  // on the board; tapping 15 again leaves "0".
  if (builder->isMarked(*id)) {
    board.setVarible(kBoardKey, "0");
    ticked_ = {0};
    builder->setMarked(*id, false);
    choice_ = 0;
    builder->clearSelectedItem();
  } else {
    // One tick at a time: the one before goes.
    for (std::int64_t other : ticked_)
      if (other != *id) builder->setMarked(other, false);
    builder->redrawMarks();
    board.setVarible(kBoardKey, std::to_string(*id));
    ticked_ = {*id};
    builder->setMarked(*id, true);
    choice_ = *id;
  }
  builder->setSelect(cell);
}

}  // namespace pets

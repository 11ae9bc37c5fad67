/*
 * Sells pet skills along the same path as the pet sell page: tick, confirm, send, then record the
 * silver and show the gain. selSkills holds the choice and the shared skill chooser draws it, so
 * the two are changed together or the list is rebuilt. The silver functions come from the pet sell
 * page, with this page's own sold_ linking the records step to the message.
 */
#include "pets/roster/PetSkillSellPage.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "PetSkillSell_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "pets/roster/PetSellPage.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

PetSkillSellPage::PetSkillSellPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) {
        list_.destroy();
        // Tells the records step that no page is open, so an answer arriving later still sets the
        // silver but draws no title.
        container_ = nullptr;
      });
  page_->answers()
      .on<PetSkillSell_pb::OPPetSkillSellRet>(
          OP_pb::OPCODE_PET_SKILL_SELL_S_RET,
          [this](host::PageContainer& c, const PetSkillSell_pb::OPPetSkillSellRet&,
                 const PetSkillSell_pb::OPPetSkillSell* asked) { onSold(c, asked); })
      // The silver a sale leaves is the player's once, whichever visit asked.
      .records([this](const PetSkillSell_pb::OPPetSkillSellRet& m, const PetSkillSell_pb::OPPetSkillSell* asked) {
        // Has to run before onSold for the same request, which takes the gain from sold_.
        sold_ = recordSaleSilver(layer_, asked,
                                 m.has_silvercoins() ? std::optional<std::int64_t>(m.silvercoins()) : std::nullopt);
        // The title bar shows the silver.
        if (container_)
          if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showSimpleTitle(*container_);
      });
  page_->presses()
      .on("onAKeyCheckButton",
          [this] {
            // Replaces the selection instead of adding to it: ticks made by hand on other skills
            // are lost, and a second press gives the same set again rather than clearing it.
            selSkills = GetCDSellSkills();
            buildList();
          })
      .confirm("onOK", [this] { onConfirm(); });
}

// Skills marked as in battle are kept out of the list. A skill without a view is not excluded
// here.
PetIds PetSkillSellPage::GetExcludeSellSkills() {
  PetIds out;
  auto& skills = layer_.host().serverData().petSkills();
  for (int i = 0; i < skills.count(); ++i)
    if (auto s = layer_.host().petViews().petSkill(skills.byIndex(i)->id()); s && s->isInBattle)
      out.push_back(skills.byIndex(i)->id());
  return out;
}

// Picks qualities 3 and 4. Skills in battle are skipped because GetExcludeSellSkills keeps them
// out of the list, where the player could not untick them.
PetIds PetSkillSellPage::GetCDSellSkills() {
  PetIds out;
  auto& skills = layer_.host().serverData().petSkills();
  for (int i = 0; i < skills.count(); ++i) {
    auto s = layer_.host().petViews().petSkill(skills.byIndex(i)->id());
    if (s && (s->quality == 3 || s->quality == 4) && !s->isInBattle) out.push_back(skills.byIndex(i)->id());
  }
  return out;
}

void PetSkillSellPage::onEnter(host::PageContainer& c) {
  container_ = &c;
  list_.make(layer_, c, "mEquipSellContent", 4, 4);
  // Each visit starts with nothing ticked, unlike the pet sell page. This must precede buildList,
  // which passes the selection to the chooser.
  selSkills.clear();
  if (auto* builder = layer_.module<PetChooseSkillUtility>())
    builder->setSelectFunction(guard_.wrap([this](host::PageContainer& cell) { onTick(cell); }));
  buildList();
  drawTexts(c);
}

void PetSkillSellPage::drawTexts(host::PageContainer& c) {
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showSimpleTitle(c);
  fp::setLabel(layer_, c, "mEquiSell", fp::str(layer_, "@SelSkillForSell"));
  fp::setLabel(layer_, c, "mAKeyCheckText", fp::str(layer_, "@OneKeySelectSkillC"));
}

void PetSkillSellPage::buildList() {
  auto* builder = layer_.module<PetChooseSkillUtility>();
  auto* util = layer_.module<fl::PetUtility>();
  if (!builder || !util) return;
  // The chooser receives the order, the excluded ids and the current ticks anew on each build, so
  // any change to selSkills made outside onTick needs another build to show.
  builder->initParameters(
      [util](std::int64_t a, std::int64_t b) { return util->sortPetSkillByQualityAndLevel_Down(a, b); },
      GetExcludeSellSkills(), selSkills, std::nullopt);
  list_.clear();
  if (host::CCReViScrollViewFacade* f = list_.facade()) builder->buildItem(*f);
}

// Flips the skill in the chooser's marks and in selSkills, then updates the cell, which needs the
// new mark.
void PetSkillSellPage::onTick(host::PageContainer& cell) {
  auto id = fl::pages::shownId(cell);
  auto* builder = layer_.module<PetChooseSkillUtility>();
  if (!id || !builder) return;
  if (builder->isMarked(*id)) {
    builder->setMarked(*id, false);
    // The removal may return no list at all; that is taken as an empty selection.
    selSkills = fl::removeDataFromArr(*id, &selSkills).value_or(PetIds{});
  } else {
    builder->setMarked(*id, true);
    selSkills.push_back(*id);
  }
  builder->setSelect(cell);
}

void PetSkillSellPage::onConfirm() {
  // An empty selection turns the OK button into the way back to the roster.
  if (selSkills.empty()) {
    fp::postChangePage(layer_, "PetListPage");
    return;
  }
  bool precious = false;
  // A single skill of quality 1 or 5 calls for the question. The one-key choice holds 3 and 4
  // alone, so it is sent without asking unless such a skill is ticked as well.
  for (std::int64_t id : selSkills)
    if (auto s = layer_.host().petViews().petSkill(id); s && (s->quality == 1 || s->quality == 5)) precious = true;
  if (!precious) return send();
  if (auto* decision = layer_.module<fl::DecisionPage>())
    decision->show(fp::str(layer_, "@PetSkillSellTips"), guard_.wrap([this](bool yes) {
      if (yes) send();
    }));
}

void PetSkillSellPage::send() {
  // The answer to the question may come after the selection was emptied, so an empty request is
  // stopped here too.
  if (selSkills.empty()) return;
  const PetIds ids = selSkills;
  fp::ask<PetSkillSell_pb::OPPetSkillSell>(layer_, page_->answers(), OP_pb::OPCODE_PET_SKILL_SELL_S_RET,
                                           OP_pb::OPCODE_PET_SKILL_SELL_C, true, [&](PetSkillSell_pb::OPPetSkillSell& m) {
                                             // Ids go out as 32-bit numbers; one that converts to
                                             // no value is skipped and the rest are still sent.
                                             for (std::int64_t id : ids)
                                               if (auto n = fl::toInteger<std::int32_t>(static_cast<double>(id)))
                                                 m.add_ids(*n);
                                           });
}

void PetSkillSellPage::onSold(host::PageContainer& c, const PetSkillSell_pb::OPPetSkillSell* asked) {
  showSaleSilver(layer_, "@SellPetSkillReward", sold_, asked);
  // Cleared before the rebuild, so that ids just sold are not handed to the chooser as ticks.
  selSkills.clear();
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showSimpleTitle(c);
  buildList();
}

}  // namespace pets

// The pet shop's decomposition tab: four slots filled through the picker or
// by quick fill, and one request that turns them into pet-shop tokens.
#include <algorithm>

#include "OP_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "framework/runtime/Packets.h"
#include "pets/growth/PetShopDecompChoosePage.h"
#include "pets/growth/PetShopPage.h"

namespace pets {

namespace fp = fl::pages;

namespace {

// Equals PetShopDecompUtility::kLimit, so a full selection has a slot for each entry; raising one
// without the other would leave entries undrawn or slots that cannot be filled.
constexpr int kSlots = 4;

// An unset list holds nothing, so callers need not test for one first.
bool holds(const std::optional<PetIds>& list, std::int64_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

// What a slot shows of a pet or a skill.
struct SlotLook {
  std::string name, icon, frameNormal, frameSelected;
};

}  // namespace

// Runs on entry, before the first draw, and replaces DecomposeData on both paths, so slots left
// from an earlier visit do not survive unless the picker hands them back.
void PetShopPage::takeDecomposeChoice() {
  auto* picker = layer_.module<PetShopDecompChoosePage>();
  // Only the picker's own confirm hands its choice over; a picker left by
  // the host's navigation returns nothing, and its choice is dropped.
  if (!picker || !picker->data.isEnterPageFromChoose() || !picker->takeReturn(kName)) {
    DecomposeData = {};
    if (picker) picker->data.initParameters({}, false);
    return;
  }
  selectBuyTab = false;
  // Only what may still be decomposed is taken.
  auto* decomp = layer_.module<PetShopDecompUtility>();
  // The choice is read before initParameters empties the picker's data on the next line; swapping
  // the two would lose it. It is filtered again because a pet may have joined the team or left the
  // player's hands since it was picked.
  DecomposeData = decomp ? decomp->stillChoosable(picker->data.getChooseData()) : DecomposeSelection{};
  picker->data.initParameters({}, false);
}

// Collects the looks first and then deals them out to the slots, pets before skills. An id the
// host has no view for is passed over, so later entries move up and no gap appears: with 2 pets
// and 1 skill, where the first pet has no view, slots 1 and 2 are filled and 3 and 4 are empty.
void PetShopPage::drawSlots(host::PageContainer& c) {
  std::vector<SlotLook> filled;
  host::PetViews& views = layer_.host().petViews();
  if (DecomposeData.selPets)
    for (std::int64_t id : *DecomposeData.selPets)
      if (auto pet = views.pet(id)) filled.push_back({pet->name, pet->iconPic, pet->frameNormal, pet->frameSelected});
  auto* util = layer_.module<fl::PetUtility>();
  if (DecomposeData.selSkills && util)
    for (std::int64_t id : *DecomposeData.selSkills)
      if (auto skill = views.petSkill(util->Global_GetPetSkillItemIDfromID(id), true))
        filled.push_back({skill->name, skill->iconPic, skill->frameNormal, skill->frameSelected});
  // Slot names count from 1 and the vector from 0, hence the n - 1 below. An empty slot gets the
  // plain background back, as the frame of an earlier entry would otherwise stay on it.
  for (int n = 1; n <= kSlots; ++n) {
    const std::string k = std::to_string(n);
    const bool has = static_cast<std::size_t>(n) <= filled.size();
    fp::setVisible(layer_, c, "mIcoTabName" + k, has);
    fp::setVisible(layer_, c, "mPic" + k, has);
    if (!has) {
      fp::setMenuImages(c, "mIcoTab" + k, "mainScene/u_icobg01.png", "");
      continue;
    }
    const SlotLook& look = filled[static_cast<std::size_t>(n - 1)];
    fp::setMenuImages(c, "mIcoTab" + k, look.frameNormal, look.frameSelected);
    fp::setLabel(layer_, c, "mIcoTabName" + k, look.name);
    fp::setSprite(layer_, c, "mPic" + k, look.icon);
    if (host::Node* pic = c.getVarNode("mPic" + k)) pic->setScale(1.0f);
  }
  // The hint follows what could be drawn, not the size of the selection.
  fp::setVisible(layer_, c, "mPetShopDisassembleText1", filled.empty());
}

// The four slots share this handler, and the picker receives the whole selection rather than one
// slot's entry. It must be handed over before the page change is posted, so that the picker finds
// it when it opens.
void PetShopPage::onSelectIcon() {
  if (auto* picker = layer_.module<PetShopDecompChoosePage>()) picker->data.initParameters(DecomposeData, true);
  fp::postChangePage(layer_, PetShopDecompChoosePage::kName);
}

// Adds to the present selection instead of replacing it. Pets of quality 5 are passed over, but
// one of quality 1 or above level 5 can still be filled in, and onDecompose then asks before
// sending.
void PetShopPage::onQuickPet() {
  auto* decomp = layer_.module<PetShopDecompUtility>();
  auto* util = layer_.module<fl::PetUtility>();
  auto* general = layer_.module<fl::GeneralPacketHandler>();
  if (!decomp || !util) return;
  const PetIds shown = decomp->getShowPetList();
  PetIds candidates;
  for (std::int64_t id : shown) {
    auto pet = layer_.host().petViews().pet(id);
    if (!pet || pet->isInBattle || pet->quality == 5 || holds(DecomposeData.selPets, id)) continue;
    if (general && general->petTrial().isPetIntrial(id)) continue;
    candidates.push_back(id);
  }
  // The sort settles which candidates win the free places when there are more of them than places;
  // ties stay in the host's order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [util](std::int64_t a, std::int64_t b) { return util->sortPetByQualityAndLevel_Down(a, b); });
  // Pets and skills share one limit, so the size counts both. The min keeps the unsigned
  // subtraction from wrapping: 3 chosen leave 1 place, and 4 or more leave 0.
  const std::size_t free = PetShopDecompUtility::kLimit - std::min(PetShopDecompUtility::kLimit, DecomposeData.size());
  if (!DecomposeData.selPets) DecomposeData.selPets.emplace();
  for (std::size_t i = 0; i < candidates.size() && i < free; ++i) DecomposeData.selPets->push_back(candidates[i]);
  rebuild();
}

// The skill counterpart of onQuickPet. Skills carried by the team's pets are fetched once before
// the loop and left out, since the skill view is asked here just for quality.
void PetShopPage::onQuickSkill() {
  auto* decomp = layer_.module<PetShopDecompUtility>();
  auto* util = layer_.module<fl::PetUtility>();
  if (!decomp || !util) return;
  const PetIds carried = decomp->excludedSkills();
  PetIds candidates;
  for (std::int64_t id : decomp->getShowSkillList()) {
    auto skill = layer_.host().petViews().petSkill(id);
    if (!skill || skill->quality == 5 || holds(DecomposeData.selSkills, id)) continue;
    if (std::find(carried.begin(), carried.end(), id) != carried.end()) continue;
    candidates.push_back(id);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [util](std::int64_t a, std::int64_t b) { return util->sortPetSkillByQualityAndLevel_Down(a, b); });
  const std::size_t free = PetShopDecompUtility::kLimit - std::min(PetShopDecompUtility::kLimit, DecomposeData.size());
  // The list is set even if no candidate follows. DecomposeSelection::empty goes by size, so a set
  // but empty list still counts as nothing chosen.
  if (!DecomposeData.selSkills) DecomposeData.selSkills.emplace();
  for (std::size_t i = 0; i < candidates.size() && i < free; ++i) DecomposeData.selSkills->push_back(candidates[i]);
  rebuild();
}

void PetShopPage::onDelete() {
  if (DecomposeData.empty()) return layer_.host().messageBox().Msg_Box_Lan("@NotHaveDecomposeItem");
  DecomposeData = {};
  rebuild();
}

// One precious entry is enough to ask for confirmation: quality 3 at level 5 is sent at once,
// quality 3 at level 6 is asked about first. Without the decision page a precious selection is not
// sent at all.
void PetShopPage::onDecompose() {
  if (DecomposeData.empty()) return layer_.host().messageBox().Msg_Box_Lan("@PetShopDisassembleText1");
  bool precious = false;
  host::PetViews& views = layer_.host().petViews();
  if (DecomposeData.selPets)
    for (std::int64_t id : *DecomposeData.selPets)
      if (auto p = views.pet(id); p && PetShopDecompUtility::isPrecious(p->quality, p->level)) precious = true;
  if (DecomposeData.selSkills)
    for (std::int64_t id : *DecomposeData.selSkills)
      if (auto s = views.petSkill(id); s && PetShopDecompUtility::isPrecious(s->quality, s->level)) precious = true;
  if (!precious) return sendDecompose();
  if (auto* decision = layer_.module<fl::DecisionPage>())
    decision->show(fp::str(layer_, "@HasGreatLevelGoods"), guard_.wrap([this](bool yes) {
      if (yes) sendDecompose();
    }));
}

// The request carries 32-bit ids while the selection holds 64-bit ones, so each is converted with
// a check and one that does not fit is logged and left out rather than truncated. The slots stay
// filled here; onDecomposeRet empties them when the answer arrives.
void PetShopPage::sendDecompose() {
  const DecomposeSelection s = DecomposeData;
  auto add = [this](const std::optional<PetIds>& ids, auto&& put) {
    if (!ids) return;
    for (std::int64_t id : *ids) {
      if (auto n = fl::toInteger<std::int32_t>(static_cast<double>(id)))
        put(*n);
      else
        layer_.log("PetShopPage: id " + std::to_string(id) + " does not fit the decomposition request; left out");
    }
  };
  fl::pages::ask<PetShop_pb::OPPetShopDecompose>(layer_, page_->answers(), OP_pb::OPCODE_PET_SHOP_DECOMPOSE_S_RET,
                                                 OP_pb::OPCODE_PET_SHOP_DECOMPOSE_C, true,
                                                 [&](PetShop_pb::OPPetShopDecompose& m) {
                                                   add(s.selPets, [&m](std::int32_t id) { m.add_petid(id); });
                                                   add(s.selSkills, [&m](std::int32_t id) { m.add_skillid(id); });
                                                 });
}

void PetShopPage::recordDecomposed(const PetShop_pb::OPPetShopDecomposeRet& m,
                                   const PetShop_pb::OPPetShopDecompose* asked) {
  fl::Common* common = layer_.module<fl::Common>();
  // The answer carries the token stack's new total, not the gain, so the old count must be read
  // before gotTool stores the new one. With 120 held and 150 in the answer, the gain is 30; read
  // afterwards, it would come out as 0.
  const std::int64_t before = common ? common->getToolsCount(kTokenItem) : 0;
  lastGain_ = {asked, m.tool().count() - before};
  if (auto* drops = layer_.module<fl::DropManager>()) drops->gotTool(m.tool());
  // The page may have been left by the time the answer comes; the stack is stored all the same and
  // just the drawing is skipped.
  if (container_) drawState(*container_);
}

void PetShopPage::onDecomposeRet(host::PageContainer& c, const PetShop_pb::OPPetShopDecompose* asked) {
  // The gain is what this answer's records found before they stored the
  // stack; without them (none ran for it) nothing was gained here.
  const std::int64_t gained = lastGain_.request == asked ? lastGain_.gained : 0;
  lastGain_ = {};
  layer_.host().messageBox().Msg_Box(
      fp::langString(layer_, "@DecomposeSuccess", {host::Value(static_cast<double>(gained))}));
  DecomposeData = {};
  drawState(c);
}

}  // namespace pets

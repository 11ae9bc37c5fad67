// The roster's fragment tab: the costs per quality from the server, the
// stacks in their order, the cost prompt, and building a pet skill.
#include "PetSkillScrapBuild_pb.pb.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "pets/roster/PetListPage.h"
#include "pets/roster/PetSkillScrapBuild.h"
#include "pets/roster/PetSkillScrapInfoPage.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

namespace {
// Qualities as the prompt lists them: S first, then A, B, C, D.
constexpr std::pair<int, const char*> kPromptOrder[] = {{5, "S"}, {1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}};
}  // namespace

// Goes from the stack's id to its item id and from there to the table row that has the quality. A
// missing stack or row gives no value, which costOf() passes on as no cost.
std::optional<int> PetListPage::scrapQuality(std::int64_t id) {
  const host::PetSkillScrapInfo* stack = layer_.host().serverData().getPetSkillScrapInfoByID(id);
  if (!stack) return std::nullopt;
  const host::TableItem* row = host::getSkillScrapItemByID(layer_.host().tableManagers(), stack->itemid());
  if (!row) return std::nullopt;
  return row->quality();
}

// A quality without an entry gives nullopt rather than 0, since any count would satisfy a cost of
// 0.
std::optional<int> PetListPage::costOf(std::optional<int> quality) const {
  if (!quality) return std::nullopt;
  auto it = QuanlityParam.find(*quality);
  if (it == QuanlityParam.end()) return std::nullopt;
  return it->second;
}

// Until costs have come from the server, nothing is buildable. With a cost of 30, a stack of 30
// can be built and one of 29 cannot.
bool PetListPage::canBuildScrap(std::int64_t id) {
  const host::PetSkillScrapInfo* stack = layer_.host().serverData().getPetSkillScrapInfoByID(id);
  // A quality without a cost cannot be built.
  auto cost = costOf(scrapQuality(id));
  return stack && cost && stack->count() >= *cost;
}

// Puts buildable stacks first, then the better quality, the larger count and the higher id. The id
// settles ties, so two different stacks never compare equal. A missing stack counts as quality 0
// and count 0. Since canBuildScrap() reads the costs, new costs can change the order and the list
// has to be sorted again.
bool PetListPage::sortSkillScrapByCountAndQualityAndItemId(std::int64_t a, std::int64_t b) {
  const bool ba = canBuildScrap(a), bb = canBuildScrap(b);
  if (ba != bb) return ba;
  const int ra = qualityRank(scrapQuality(a).value_or(0)), rb = qualityRank(scrapQuality(b).value_or(0));
  if (ra != rb) return ra > rb;
  host::ServerDateManager& store = layer_.host().serverData();
  const host::PetSkillScrapInfo* sa = store.getPetSkillScrapInfoByID(a);
  const host::PetSkillScrapInfo* sb = store.getPetSkillScrapInfoByID(b);
  const std::int64_t ca = sa ? sa->count() : 0, cb = sb ? sb->count() : 0;
  if (ca != cb) return ca > cb;
  return a > b;
}

// Walks the qualities in prompt order and collects letters and costs side by side. With a cost of
// 50 for quality 5 and 30 for quality 1 the strings are "S A " and "50 30 ", and the text is
// @SkillScrapPrompt1. Were both 50, @SkillScrapPrompt2 would get just the one 50; a lone quality
// uses @SkillScrapPrompt3.
std::string PetListPage::costPrompt() {
  std::string letters, costs;
  std::optional<int> first;
  bool allEqual = true;
  int count = 0;
  for (const auto& [quality, letter] : kPromptOrder) {
    auto it = QuanlityParam.find(quality);
    if (it == QuanlityParam.end()) continue;
    letters += std::string(letter) + " ";
    costs += std::to_string(it->second) + " ";
    if (first && *first != it->second) allEqual = false;
    if (!first) first = it->second;
    ++count;
  }
  // No quality has a cost yet: no prompt.
  if (count == 0) return "";
  if (count > 1 && allEqual) return fp::langString(layer_, "@SkillScrapPrompt2", {host::Value(*first)});
  return fp::langString(layer_, count > 1 ? "@SkillScrapPrompt1" : "@SkillScrapPrompt3",
                        {host::Value(letters), host::Value(costs)});
}

void PetListPage::sendScrapInfo() {
  fp::ask<PetSkillScrapBuild_pb::OPPetSkillScrapInfo>(
      layer_, page_->answers(), OP_pb::OPCODE_PET_SKILL_SCRAP_INFO_S, OP_pb::OPCODE_PET_SKILL_SCRAP_INFO_C, false,
      [](PetSkillScrapBuild_pb::OPPetSkillScrapInfo& m) { m.set_version(1); });
}

void PetListPage::onScrapInfo(const PetSkillScrapBuild_pb::OPPetSkillScrapInfoRet& m) {
  // Costs are taken once: the flag turns away later answers, such as the one sendScrapInfo() asks
  // for after a build, until onExit() raises it again.
  if (m.status() == 0 || !needInitQuanlityParam) return;
  for (const auto& p : m.quanlityparams()) QuanlityParam[p.quanlity()] = p.need();
  // A need of 0 is dropped so that the quality counts as having no cost; if kept, it would make
  // even an empty stack buildable.
  for (int q = 1; q <= 5; ++q)
    if (auto it = QuanlityParam.find(q); it != QuanlityParam.end() && it->second == 0) QuanlityParam.erase(it);
  needInitQuanlityParam = false;
  // Costs that come after the fragment tab was drawn change its rows and prompt.
  if (data.mCurTabIndex == 4) rebuild();
}

void PetListPage::onScrapBuild(const PetSkillScrapBuild_pb::OPPetSkillScrapBuildRet& m) {
  if (m.status() == 0) return;
  sendScrapInfo();
  // Checked before petskill(0) is read, as a status other than 0 does not ensure that the list has
  // an entry.
  if (m.petskill_size() == 0) {
    layer_.log("PetListPage: a synthesis answer without the built skill");
    return;
  }
  // The back callback just stores the tab to return to; the rows are rebuilt in onReceiveMessage()
  // when this page is popped.
  fp::open<PetSkillScrapBuild>(layer_, {.skillId = m.petskill(0).itemid(),
                                        .isItemID = true,
                                        .back = guard_.wrap([this](int tab) { data.mCurTabIndex = tab; })});
}

void PetListPage::drawScrap(host::PageContainer& cell, std::int64_t id) {
  const host::PetSkillScrapInfo* stack = layer_.host().serverData().getPetSkillScrapInfoByID(id);
  auto scrap = stack ? layer_.host().petViews().petSkillScrap(stack->itemid()) : std::nullopt;
  if (!scrap) {
    layer_.log("PetListPage: no fragment " + std::to_string(id) + "; the row is not drawn");
    return;
  }
  fp::setSprite(layer_, cell, "mHeadPic", scrap->iconPic);
  fp::setMenuImages(cell, "mFace", scrap->frameNormal, scrap->frameSelected);
  fp::setSprite(layer_, cell, "mMemQualityPic", scrap->qualityImageFile);
  fp::setSprite(layer_, cell, "mEquipBuffType", scrap->attriAIcon);
  fp::setLabel(layer_, cell, "mMPName", scrap->name);
  fp::setLabel(layer_, cell, "mBuffValue", scrap->quantityStrA);
  auto cost = costOf(scrap->quality);
  // Shows 12/30 for 12 held at a cost of 30, and a plain 12 when the quality has no cost.
  fp::setLabel(layer_, cell, "mChipNum",
               std::to_string(stack->count()) + (cost ? "/" + std::to_string(*cost) : std::string()));
  const bool buildable = canBuildScrap(id);
  if (!buildable) fp::setLabel(layer_, cell, "mLazyWeight", fp::str(layer_, "@SkillScrapNotEnough"));
  fp::setVisible(layer_, cell, "mLazyWeight", !buildable);
  fp::setLabel(layer_, cell, "mOprName_1", fp::str(layer_, "@ShortSynthesis"));
}

// First builds, Info shows the fragment, and Second does nothing on this tab.
void PetListPage::scrapButton(RowPress press, std::int64_t id) {
  const host::PetSkillScrapInfo* stack = layer_.host().serverData().getPetSkillScrapInfoByID(id);
  if (!stack) return;
  if (press == RowPress::First) {
    if (!canBuildScrap(id)) {
      layer_.host().messageBox().Msg_Box_Lan("@SkillScrapNotEnough");
      return;
    }
    // The request does not wait: a second tap before its answer would build
    // from the same fragments again.
    if (page_->answers().tapsRequestOnItsWay(OP_pb::OPCODE_PET_SKILL_SCRAP_BUILD_S)) {
      layer_.log("PetListPage: a synthesis is under way; the tap is ignored");
      return;
    }
    // The request takes a 32-bit id while the list keeps 64-bit ones; an id that does not convert
    // sends nothing.
    auto scrapId = fl::toInteger<std::int32_t>(static_cast<double>(id));
    if (!scrapId) return;
    // Any answer, a failure or leaving ends the synthesis under way.
    fp::ask<PetSkillScrapBuild_pb::OPPetSkillScrapBuild>(layer_, page_->answers(), OP_pb::OPCODE_PET_SKILL_SCRAP_BUILD_S,
                                                         OP_pb::OPCODE_PET_SKILL_SCRAP_BUILD_C, false,
                                                         [&](PetSkillScrapBuild_pb::OPPetSkillScrapBuild& m) {
                                                           m.set_version(1);
                                                           m.set_scrapid(*scrapId);
                                                         });
  } else if (press == RowPress::Info) {
    fp::open<PetSkillScrapInfoPage>(layer_, {.ScrapId = stack->itemid(), .isItemID = true});
  }
}

}  // namespace pets

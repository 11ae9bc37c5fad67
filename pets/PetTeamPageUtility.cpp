/*
 * Answers questions about the team positions and draws the detail panel from the answers. The
 * queries fetch a position's record from the server data anew each time, so no team state is
 * cached here. Names, levels and skill pictures come from the pet views, and the level that opens
 * a skill slot comes from PetTables. refreshPage picks the drawing for a filled or an empty
 * position and then draws the skill slots; the one value kept between redraws is the exp bar's
 * original scale.
 */
#include "pets/PetTeamPageUtility.h"

#include <cmath>

#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "pets/PetTables.h"
#include "host/ServerDateManager.h"

namespace pets {

PetTeamPageUtility::PetTeamPageUtility(fl::FeatureLayer& layer) : layer_(layer) { layer_.require(PetTables::kName); }

// A null result stands for a position without a record, and the callers here rule it out before
// they read any field.
host::PetBattleInfo* PetTeamPageUtility::record(int index) {
  return layer_.host().serverData().getPetBattleInfoByIndex(index);
}

bool PetTeamPageUtility::isPetSlotLocked(const PetTeamData& d) { return record(d.curBattlePosition) == nullptr; }

// Compares with the number of records: with two records, indices 0 and 1 are open and 2 is locked.
// The team data is not used.
bool PetTeamPageUtility::isPetSlotLockedByIndex(const PetTeamData&, int index) {
  return index >= layer_.host().serverData().petBattles().count();
}

bool PetTeamPageUtility::isPetSlotHasPet(const PetTeamData& d) {
  const host::PetBattleInfo* r = record(d.curBattlePosition);
  return r && r->petid() > 0;
}

bool PetTeamPageUtility::isPetSlotHasPetByIndex(const PetTeamData& d, int index) {
  if (isPetSlotLockedByIndex(d, index)) return false;
  const host::PetBattleInfo* r = record(index);
  return r && r->petid() > 0;
}

bool PetTeamPageUtility::isOnBattle(const PetTeamData& d) {
  if (!isPetSlotHasPet(d)) return false;
  // record is not null here, because isPetSlotHasPet has just found a pet at the same position.
  return record(d.curBattlePosition)->onbattle() != 0;
}

bool PetTeamPageUtility::isPetOnBattle(std::int64_t petID) {
  for (int i = 0; i <= 4; ++i)
    if (const host::PetBattleInfo* r = record(i); r && r->petid() == petID && r->onbattle() != 0) return true;
  return false;
}

std::int64_t PetTeamPageUtility::getCurEquipedPet(const PetTeamData& d) {
  const host::PetBattleInfo* r = record(d.curBattlePosition);
  return r ? r->petid() : 0;
}

PetTeamPageUtility::SlotLock PetTeamPageUtility::isSkillSlotLocked(const PetTeamData& d, int index) {
  const host::PetBattleInfo* r = record(d.curBattlePosition);
  if (!r || r->petid() <= 0) return {true, std::nullopt};
  // A pet without a view counts as level 0, so a slot that opens at level 1 or higher stays locked
  // for it.
  auto pet = layer_.host().petViews().pet(r->petid());
  const int level = pet ? pet->level : 0;
  std::optional<int> opens;
  // PetSkillCountTable is keyed by row number, so slot 2 reads the second data row. A missing
  // module, row or number leaves opens empty.
  if (auto* tables = layer_.module<PetTables>())
    if (const PetSkillCountRow* row = tables->PetSkillCountTable.find(index)) opens = fl::toInteger<int>(row->level);
  // A slot without a level row (a short table) stays locked.
  if (!opens) {
    layer_.log("PetTeamPageUtility: PetSkillCount.txt has no level for skill slot " + std::to_string(index) +
               "; the slot stays locked");
    return {true, std::nullopt};
  }
  // With an opening level of 20, a pet at 19 finds the slot locked and one at 20 finds it open.
  // The opening level is returned in both cases.
  return {level < *opens, opens};
}

std::int64_t PetTeamPageUtility::getSkillByIndex(const host::PetBattleInfo* info, int index) {
  if (!info) return 0;
  switch (index) {
    case 1: return info->skill1();
    case 2: return info->skill2();
    case 3: return info->skill3();
    case 4: return info->skill4();
    default: return 0;
  }
}

bool PetTeamPageUtility::isSkillSlotHasSkill(const PetTeamData& d, int index) {
  return getSkillByIndex(record(d.curBattlePosition), index) > 0;
}

std::int64_t PetTeamPageUtility::getEquipedSkill(const PetTeamData& d, int index) {
  const std::int64_t id = getSkillByIndex(record(d.curBattlePosition), index);
  // Turns a negative id into 0, so a caller has a single value to test for an empty slot.
  return id > 0 ? id : 0;
}

std::vector<std::int64_t> PetTeamPageUtility::getInbattlePets() {
  std::vector<std::int64_t> out;
  const int n = layer_.host().serverData().petBattles().count();
  for (int i = 0; i < n; ++i)
    if (const host::PetBattleInfo* r = record(i); r && r->petid() > 0) out.push_back(r->petid());
  return out;
}

// Goes by position and then by slot; empty slots are left out, and a skill held at two positions
// appears twice.
std::vector<std::int64_t> PetTeamPageUtility::getInBattlePetSkills() {
  std::vector<std::int64_t> out;
  const int n = layer_.host().serverData().petBattles().count();
  for (int i = 0; i < n; ++i) {
    const host::PetBattleInfo* r = record(i);
    if (!r) continue;
    for (int slot = 1; slot <= 4; ++slot)
      if (std::int64_t id = getSkillByIndex(r, slot); id > 0) out.push_back(id);
  }
  return out;
}

// --- the panel

namespace fp = fl::pages;

double fightAttrById(const host::PetBattleInfo& info, int attribute) {
  // If a record repeats an attribute, its first entry counts.
  for (const auto& a : info.fightattrs())
    if (a.attrid() == attribute) return a.value();
  return 0;
}

int fateInfosByKey(const host::PetBattleInfo& info, int fateId) {
  for (const auto& f : info.fates())
    if (f.fateid() == fateId) return f.status();
  return 0;
}

namespace {

// Rounds down before converting, so 12.9 shows as "12" and -0.5 as "-1". A value toInteger cannot
// convert shows as "0".
std::string whole(double v) {
  auto n = fl::toInteger<std::int64_t>(std::floor(v));
  return n ? std::to_string(*n) : "0";
}

void setScaleX(host::PageContainer& c, const char* name, float scale) {
  if (host::Node* n = c.getVarNode(name)) n->setScaleX(scale);
}

}  // namespace

void PetTeamPageUtility::refreshPage(host::PageContainer& c, const PetTeamData& d) {
  // The scale must be taken before either drawing below changes it. With 0.8 in the layout and
  // half the exp, the bar is set to 0.4; taking 0.4 as the full length on the next redraw would
  // give 0.2 for the same half.
  if (!expBarScale) {
    host::Node* bar = c.getVarNode("mPetExp");
    expBarScale = bar ? bar->getScaleX() : 1.0f;
  }
  const host::PetBattleInfo* r = record(d.curBattlePosition);
  if (r && r->petid() > 0)
    refreshPageHavePet(c, *r, d);
  else
    refreshPageNoPet(c);
  // Runs for an empty position too, where the slots come out as locked because isSkillSlotLocked
  // finds no pet.
  refreshSkillSlots(c, d);
}

void PetTeamPageUtility::refreshPageHavePet(host::PageContainer& c, const host::PetBattleInfo& info,
                                            const PetTeamData& d) {
  auto pet = layer_.host().petViews().pet(info.petid());
  for (const auto& a : kAttributeLabels) fp::setLabel(layer_, c, a.label, whole(fightAttrById(info, a.attribute)));
  fp::setLabel(layer_, c, "mMemLV", pet ? std::to_string(pet->level) : "");
  fp::setLabel(layer_, c, "mPetName", pet ? pet->name : "");
  fp::setLabel(layer_, c, "mFateExplain", "");
  // row stays null when the pet has no view or no table item; the fate names then become empty and
  // the fates count as off.
  const host::TableItem* row = pet ? host::getPetItemByID(layer_.host().tableManagers(), pet->itemID) : nullptr;
  // Fate ids and fate names are separate lists in the table item, so each is checked against its
  // own size before it is read.
  auto fateId = [row](int i) -> std::optional<int> {
    if (!row || i < 0 || i >= row->yuanfens_size()) return std::nullopt;
    return row->yuanfens(i);
  };
  // Fate 0 is left out of this loop because it colors mPetAttribute further down. A fate whose
  // status is 1 turns its label white; any other status, or no id, turns it black.
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "mFateText" + std::to_string(i);
    fp::setLabel(layer_, c, name, row && i < row->yuanfennames_size() ? row->yuanfennames(i) : "");
    auto id = fateId(i);
    const bool on = id && fateInfosByKey(info, *id) == 1;
    if (host::Node* n = c.getVarNode(name)) n->setColor(on ? host::Color3B{255, 255, 255} : host::Color3B{0, 0, 0});
  }
  if (c.getVarNode("mPetAttribute")) {
    fp::setLabel(layer_, c, "mPetAttribute", fp::str(layer_, "@BattleDiscription"));
    auto id = fateId(0);
    const bool on = id && fateInfosByKey(info, *id) == 1;
    c.getVarNode("mPetAttribute")->setColor(on ? host::Color3B{255, 255, 255} : host::Color3B{0, 0, 0});
  }
  if (pet)
    if (host::Sprite* nameBg = c.getVarSprite("mPetNameBGColor")) nameBg->setColor(pet->frameColor);
  // Positions count from 0 and the banner pictures from 1, so position 0 shows
  // u_PetTeamBannerTex1.png.
  fp::setSprite(layer_, c, "mTeamNum", "u_PetTeamBannerTex" + std::to_string(d.curBattlePosition + 1) + ".png");
  fp::setVisible(layer_, c, "mFateNode", true);
  if (auto* util = layer_.module<fl::PetUtility>()) {
    const auto bar = util->getPetSkillBarInfo(info.petid());
    fp::setLabel(layer_, c, "mPetEXPText", bar.text);
    setScaleX(c, "mPetExp", static_cast<float>(bar.fraction) * expBarScale.value_or(1.0f));
  }
  fp::setVisible(layer_, c, "mPetNameNode", true);
  if (pet && pet->soulSkill != 0) {
    fp::setVisible(layer_, c, "mSoulSkillNode", true);
    if (auto* util = layer_.module<fl::PetUtility>())
      util->showPetSoulSkill(pet->soulSkill, c.getVarSprite("mSoulSkillPic"), c.getVarMenuItemImage("mSoulSkillBtn"),
                             c.getVarLabelBMFont("mSoulSkillName"), pet->quality);
  } else {
    fp::setVisible(layer_, c, "mSoulSkillNode", false);
  }
}

// Clears what refreshPageHavePet filled in, since the same container is redrawn when the position
// changes and would otherwise keep the last pet's values.
void PetTeamPageUtility::refreshPageNoPet(host::PageContainer& c) {
  for (const auto& a : kAttributeLabels) fp::setLabel(layer_, c, a.label, "");
  for (const char* n : {"mPetEXPText", "mMemLV", "mPetName", "mPetAttribute"}) fp::setLabel(layer_, c, n, "");
  for (int i = 1; i <= 5; ++i) fp::setLabel(layer_, c, "mFateText" + std::to_string(i), "");
  fp::setLabel(layer_, c, "mFateExplain", fp::str(layer_, "@PetFateDes"));
  fp::setVisible(layer_, c, "mFateNode", false);
  fp::setVisible(layer_, c, "mFateExplain", true);
  // The bar goes to zero length here, while expBarScale keeps the full length for the next pet.
  setScaleX(c, "mPetExp", 0);
  fp::setVisible(layer_, c, "mPetNameNode", false);
  fp::setVisible(layer_, c, "mSoulSkillNode", false);
}

void PetTeamPageUtility::refreshSkillSlots(host::PageContainer& c, const PetTeamData& d) {
  auto& settings = layer_.host().settings();
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    std::string picture, name, normal = "mainScene/u_icobg02.png", selected = "mainScene/u_icobg02.png";
    float scale = 1.0f;
    const std::int64_t skill = getEquipedSkill(d, i);
    auto view = skill > 0 ? layer_.host().petViews().petSkill(skill) : std::nullopt;
    // The choice goes by the view and not by the id: a skill whose view is missing is drawn as a
    // locked or an empty slot.
    if (view) {
      picture = view->iconPic;
      name = view->name;
      normal = view->frameNormal;
      selected = view->frameSelected;
    } else if (isSkillSlotLocked(d, i).locked) {
      picture = settings.getSetting("Team_Lock_Pic");
      scale = 0.95f;
    } else {
      picture = settings.getSetting("DefaultIcon_ImageFile");
      scale = 0.35f;
    }
    if (host::Sprite* s = c.getVarSprite("mSkillPic" + n)) {
      s->setTexture(picture);
      s->setScale(scale);
    }
    fp::setLabel(layer_, c, "mSkillName" + n, name);
    fp::setMenuImages(c, "mClick" + n, normal, selected);
  }
  // The button works for any position with a pet, while its picture depends on whether that pet is
  // marked as on battle.
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mFateBtn")) {
    b->setEnabled(isPetSlotHasPet(d));
    b->setNormalImage(isOnBattle(d) ? "Pet/mainScene/u_PetFateBannerA.png" : "Pet/mainScene/u_PetFateBannerB.png");
  }
}

void PetTeamPageUtility::setClickBtnEnabled(host::PageContainer& c, bool flag) {
  for (std::string n : {"mClickLeft", "mClickRight", "mFateBtn", "mClick1", "mClick2", "mClick3", "mClick4"})
    fp::setEnabled(layer_, c, n, flag);
}

}  // namespace pets

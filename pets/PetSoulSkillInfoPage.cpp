/*
 * Works out a pet's soul skill level and effect and shows them on the skill card. The pet's id
 * leads to its soul skill, the quality and evolution level lead through PetSoulSkillLevelParam to
 * a level, and the level gives the value that percentOf and percentText turn into label text.
 * Parameters come from onOpen or the InitParameters hook and wait in data_ until onEnter.
 */
#include "pets/PetSoulSkillInfoPage.h"

#include <cmath>
#include <cstdio>

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"
#include "pets/PetSkillCard.h"
#include "pets/PetTables.h"

namespace pets {

namespace fp = fl::pages;

PetSoulSkillInfoPage::PetSoulSkillInfoPage(fl::FeatureLayer& layer) : layer_(layer) {
  // onEnter looks this module up for the level table, so it is required up front.
  layer_.require(PetTables::kName);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) {
        dropChildLayout(card_);
        // InitParameters leaves petAId alone when none is given, so without this reset the next
        // pet would be shown at the level of the last one.
        data_.petAId.reset();
      });
  page_->presses()
      .close("onClose", [this] { close(); })
      .close("onFunction2", [this] { close(); })
      // The first button does nothing on this page; its tap is taken and dropped.
      .on("onFunction1", [] {});
  layer_.setHook("ShowPetSoulSkillInfo.InitParameters", [this](const host::Args& a) -> host::Value {
    const host::Value& third = fp::arg(a, 2);
    InitParameters(fl::toInteger<std::int64_t>(fp::arg(a, 0)).value_or(0), fp::arg(a, 1).truthy(),
                   third.isNil() ? std::nullopt : fl::toInteger<std::int64_t>(third));
    return {};
  });
}

void PetSoulSkillInfoPage::InitParameters(std::int64_t petId, bool isItemID, std::optional<std::int64_t> petAId) {
  data_.petId = petId;
  data_.isItemID = isItemID;
  if (petAId) data_.petAId = petAId;
}

void PetSoulSkillInfoPage::onOpen(const Opening& o, host::PageContainer* shown) {
  data_ = o;
  if (!shown) return;
  dropChildLayout(card_);
  onEnter(*shown);
}

double PetSoulSkillInfoPage::percentOf(double v) {
  const double t = v * 10000;
  const double whole = std::trunc(t);
  double p = whole / 100;
  if (t - whole > 0.999) p += 0.01;
  return p;
}

std::string PetSoulSkillInfoPage::percentText(double p) {
  if (!std::isfinite(p)) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", p);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

void PetSoulSkillInfoPage::onEnter(host::PageContainer& c) {
  card_ = addChildLayout(layer_, c, "mSkillCard", kPetSkillCardLayout);
  host::Host& h = layer_.host();
  auto shown = h.petViews().pet(data_.petId, data_.isItemID);
  // Null when either the pet or its soul skill is not found; the card then stays undrawn.
  const host::TableItem* skill = shown ? host::getSoulSkillItemByID(h.tableManagers(), shown->soulSkill) : nullptr;
  if (!skill) {
    layer_.log("PetSoulSkillInfoPage: pet " + std::to_string(data_.petId) + " has no soul skill the host knows");
  } else {
    // Only the level comes from petAId's pet; the skill itself is still that of the shown pet.
    auto leveller = data_.petAId ? h.petViews().pet(*data_.petAId) : shown;
    std::optional<int> level;
    if (leveller) {
      // Evolution level 0 reads the table's entry for level 1. If the pet, the table or the
      // quality's row is missing, level stays empty and its label blank.
      const int evolution = leveller->evolutionLevel == 0 ? 1 : leveller->evolutionLevel;
      if (auto* tables = layer_.module<PetTables>())
        if (const PetLevelsRow* row = tables->PetSoulSkillLevelParam.find(leveller->quality))
          level = fl::toInteger<int>(row->level(evolution));
    }
    // Without a level the value is 0.
    const double percent = level ? percentOf(skill->initvalue() + (*level - 1) * skill->growthvalue()) : 0.0;
    // Type 1 raises a named attribute, so its text takes the attribute's name and the amount;
    // other types use a fixed icon and the amount alone.
    const bool attribute = skill->type() == 1;
    if (card_) {
      host::PageContainer& card = *card_;
      fp::setVisible(layer_, card, "mSkillNature", false);
      fp::setVisible(layer_, card, "mNatureNum3", true);
      fp::setSprite(layer_, card, "mNature", attribute ? skill->attriicon() : "mainScene/u_pquan.png");
      fp::setLabel(layer_, card, "mSkillNameTex", skill->name());
      fp::setLabel(layer_, card, "mSkillLV", level ? std::to_string(*level) : "");
      // With initvalue 0.05, growthvalue 0.01 and level 3 the value is 0.05 + 2 x 0.01 = 0.07,
      // which is shown as 7.
      const std::string p = percentText(percent);
      fp::setLabel(layer_, card, "mNatureNum3",
                   attribute ? fp::langString(layer_, "@PetSoulSkillInfo1",
                                              {host::Value(fp::str(layer_, "@FightAttr_" + std::to_string(skill->property()))),
                                               host::Value(p)})
                             : fp::langString(layer_, "@PetSoulSkillInfo2", {host::Value(p)}));
      if (host::Sprite* pic = card.getVarSprite("mSkillPic")) {
        pic->setTexture(skill->bodypic());
        pic->setScale(2.0f);
        pic->setVisible(true);
      }
      fp::setSprite(layer_, card, "mQualityPic", h.frames().getQualityImageFile(skill->quality()));
      fp::setVisible(layer_, card, "mSkillName", false);
    }
    const int width = fp::settingNumber(layer_, "Skill_Describe").value_or(0);
    fp::setLabel(layer_, c, "mSkillIntroduce", fp::autoReturn(layer_, skill->describe(), width));
  }
  // Runs with or without a skill, so the close button is labelled even on an otherwise empty
  // popup.
  fp::setLabel(layer_, c, "mButtonName2", fp::str(layer_, "@Close"));
  for (const char* n : {"mRemoveSkillNode", "mSkillValueNode", "mButtonL", "mButtonR"}) fp::setVisible(layer_, c, n, false);
}

}  // namespace pets

/*
 * Fills a popup that sends nothing to the server and shows what an S form's first fate would add
 * to a pet's fight attributes. Both ids come from the host's blackboard: onEnter reads the pet id,
 * while getProperties reads the S form's item id itself. getProperties returns the sums and also
 * leaves the form's picture, name, quality and percentage in shown_, so it has to run before
 * onEnter draws those parts.
 */
#include "pets/growth/PetAwakenIncreProPage.h"

#include <map>

#include "host/Records.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "pets/growth/PetAwakePage.h"
#include "pets/PetTeamPageUtility.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

PetAwakenIncreProPage::PetAwakenIncreProPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle().enter([this](host::PageContainer& c) { onEnter(c); });
  page_->presses()
      .close("onClose", [this] { fl::pages::popPageNow(layer_, kName); })
      // The picture shows what it shows; its tap is taken and dropped.
      .on("onPicBtn", [] {});
}

// Starts by clearing shown_, so a failed lookup cannot leave the previous visit's S form on the
// page.
std::optional<AttributeSums> PetAwakenIncreProPage::getProperties(std::int64_t petId) {
  shown_ = SForm{};
  host::Host& h = layer_.host();
  auto pet = h.petViews().pet(petId);
  host::BlackBoard& board = h.board();
  // A missing key and a value that is no integer both become 0, and 0 skips the table lookup
  // below.
  const int sItem = board.hasVarible(PetAwakePage::kSFormKey)
                        ? fl::toInteger<int>(board.getVarible(PetAwakePage::kSFormKey)).value_or(0)
                        : 0;
  const host::TableItem* row = sItem ? host::getPetItemByID(h.tableManagers(), sItem) : nullptr;
  if (row) shown_ = SForm{row->id(), row->iconpic(), row->quality(), row->name(), row->describe(), 0};
  auto sForm = row ? h.petViews().pet(sItem, true) : std::nullopt;
  const host::TableItem* fate =
      sForm && sForm->firstFateId() ? host::getFateItemByID(h.tableManagers(), sForm->firstFateId()) : nullptr;
  // When only the pet or the fate is missing, shown_ already holds the form's picture and name, so
  // the page still draws them beside blank bonuses.
  if (!pet || !fate) {
    layer_.log("PetAwakenIncreProPage: no pet " + std::to_string(petId) + ", S form " + std::to_string(sItem) +
               " or first fate; the bonuses stay empty");
    return std::nullopt;
  }
  shown_.increValue = fate->increvalue();
  // increValue is a double, so the fraction survives: 15 gives a factor of 0.15.
  const double factor = shown_.increValue / 100;

  AttributeSums sums{};
  fl::Common* common = layer_.module<fl::Common>();
  const host::PetBattleInfo* team = common && common->isInPetBattleList(host::Value(static_cast<double>(petId)))
                                        ? h.serverData().getPetBattleInfoByPetID(petId)
                                        : nullptr;
  // A pet outside the battle list, or one without a team record, uses the attributes of its own
  // view, with no skill part to take off.
  if (!team) {
    for (std::size_t i = 0; i < sums.size(); ++i) sums[i] = pet->getFightAttr(kAttributeLabels[i].attribute) * factor;
    return sums;
  }
  // The team record's values include what the carried skills add; the last
  // skill of a type stands for that type, and B attributes stay.
  std::map<int, double> skillValue;
  for (std::int64_t skill : {team->skill1(), team->skill2(), team->skill3(), team->skill4()}) {
    if (skill == 0) continue;
    auto s = h.petViews().petSkill(skill);
    if (!s) continue;
    for (const auto& a : kAttributeLabels)
      if (a.attribute == s->attriTypeA) skillValue[a.attribute] = s->quantityA;
  }
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const int id = kAttributeLabels[i].attribute;
    // With a team value of 500, two carried skills giving 30 and then 50 to the same attribute,
    // and a factor of 0.1, the bonus is (500 - 50) * 0.1 = 45.
    sums[i] = (fightAttrById(*team, id) - (skillValue.count(id) ? skillValue[id] : 0)) * factor;
  }
  return sums;
}

void PetAwakenIncreProPage::onEnter(host::PageContainer& c) {
  host::BlackBoard& board = layer_.host().board();
  const std::int64_t petId = board.hasVarible(PetAwakePage::kPetKey)
                                 ? fl::toInteger<std::int64_t>(board.getVarible(PetAwakePage::kPetKey)).value_or(0)
                                 : 0;
  // Without sums the ten labels are blanked rather than set to 0, so missing data does not read as
  // a bonus of nothing.
  if (auto sums = getProperties(petId))
    drawSums(layer_, c, *sums);
  else
    for (const auto& a : kAttributeLabels) fp::setLabel(layer_, c, a.label, "");
  fp::setSprite(layer_, c, "mPic", shown_.icon);
  fp::setLabel(layer_, c, "mName", shown_.name);
  fp::setLabel(layer_, c, "mExplian1", fp::str(layer_, "@Explian1"));
  fp::setLabel(layer_, c, "mExplian2", fp::langString(layer_, "@Explian2", {host::Value(shown_.increValue)}));
  for (const char* n : {"mViewNature", "mClose", "mView", "mCLoseBtn"}) fp::setVisible(layer_, c, n, false);
  fp::setLabel(layer_, c, "mTitle", fp::str(layer_, "@PetTeamInfoSingleTitle"));
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mPicBtn")) {
    b->setSelectedImage("mainScene/u_icobg02.png");
    if (fl::Common* common = layer_.module<fl::Common>())
      common->setQualityColor(b, host::Value(static_cast<double>(shown_.quality)));
    b->setEnabled(true);
  }
}

}  // namespace pets

/*
 * Draws a pet's card into a page and previews what extra experience would change. refresh fetches
 * the pet, takes the fill and text of the bar from expBar, passes them to setExpInfo and then
 * writes the level. Both the previewed level and the previewed bar go through canGetUpgradeLevel.
 * Nothing is kept between draws, so each call has to bring all its inputs.
 */
#include "pets/PetCard.h"

#include <algorithm>

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace pets {

// Climbs from the next level until one needs more than the total, and returns the level before it.
// If level 11 needs 100 and level 12 needs 250, a level 10 pet with a total of 180 gets 11. The
// result is never below the pet's own level.
int PetCard::canGetUpgradeLevel(const host::Pet& pet, double provideExp, std::optional<int> quality) {
  const double total = static_cast<double>(pet.providerExp) + provideExp;
  // An empty optional is not equal to 5, so a call without a quality leaves the cap to the pet.
  const int cap = pet.quality == 5 || quality == 5 ? 240 : 180;
  if (pet.level >= cap) return pet.level;
  for (int i = pet.level + 1; i <= cap; ++i) {
    if (static_cast<double>(pet.getExpForLevel(i)) > total) return i - 1;
  }
  return cap;
}

PetCard::Bar PetCard::expBar(const host::Pet& pet, std::optional<double> extraExp) const {
  const int cap = levelCap(pet.quality);
  const std::string full = layer_.host().language().getString("@LevelFull");
  auto text = [](double cur, double next) { return fl::numberToText(cur) + "/" + fl::numberToText(next); };
  if (!extraExp || *extraExp <= 0) {
    if (pet.level >= cap) return {1.0, full};
    const double cur = static_cast<double>(pet.levelExp);
    // levelupNeededExp is what is still missing, not the size of the level: 30 gained and 70
    // missing show "30/100" and a fill of 0.3.
    const double next = cur + static_cast<double>(pet.levelupNeededExp);
    return {next > 0 ? std::min(cur / next, 1.0) : 0.0, text(cur, next)};
  }
  const int level = canGetUpgradeLevel(pet, *extraExp);
  // At the cap there is no next level to measure against, so the preview shows the full bar.
  if (level >= cap) return {1.0, full};
  const double base = static_cast<double>(pet.getExpForLevel(level));
  // The text counts from the start of the reached level. With 80 held, 120 extra and levels at 100
  // and 250, it shows "100/150".
  const double cur = *extraExp + static_cast<double>(pet.exp) - base;
  const double next = static_cast<double>(pet.getExpForLevel(level + 1)) - base;
  // Two levels at the same experience would divide by zero: an empty bar, as the plain bar draws.
  return {next > 0 ? std::min(cur / next, 1.0) : 0.0, text(cur, next)};
}

void PetCard::setExpInfo(host::PageContainer& c, const std::string& txt, double scale) {
  // Layouts differ in the name of the bar node, so both are tried and a missing one is passed
  // over. Only the width is scaled.
  for (const char* bar : {"mMemEXP", "mPetExp"})
    if (host::Node* n = c.getVarNode(bar)) n->setScaleX(static_cast<float>(scale));
  // A card's layout has one of the two texts.
  for (const char* label : {"mExp", "mPetExpNumber"})
    fl::pages::setLabelIfAny(layer_, c, label, txt);
}

void PetCard::refresh(host::PageContainer& c, std::int64_t petID, bool isSoul, std::optional<double> extraExp,
                      bool isItemID) {
  auto pet = layer_.host().petViews().pet(petID, isItemID);
  if (!pet) {
    layer_.log("PetCard: no pet " + std::to_string(petID) + "; the card is not drawn");
    return;
  }
  if (host::Sprite* s = c.getVarSprite("mMemPic")) s->setTexture(pet->bodyPic);
  if (host::Label* l = c.getVarLabelBMFont("mMemNameTex")) {
    fl::pages::setLabel(layer_, c, "mMemNameTex",
                        fl::pages::langString(layer_, "@DiscipleNameTitle", {host::Value(pet->name)}));
    l->setColor({225, 225, 225});
  }
  if (host::Sprite* s = c.getVarSprite("mQualitybg")) s->setTexture(pet->qualityBgImageFile);
  if (host::Sprite* s = c.getVarSprite("mQualityPic")) s->setTexture(pet->qualityImageFile);
  // The soul flag affects nothing but this shadow; the rest of the card is drawn alike for both.
  if (host::Node* n = c.getVarNode("mShadowPic")) n->setVisible(isSoul);
  const Bar bar = expBar(*pet, extraExp);
  setExpInfo(c, bar.text, bar.scale);
  const int level = extraExp ? canGetUpgradeLevel(*pet, *extraExp) : pet->level;
  fl::pages::setLabel(layer_, c, "mMemLV", std::to_string(level));
  fl::pages::setLabel(layer_, c, "mBreakNum", std::to_string(pet->evolutionLevel));
}

}  // namespace pets

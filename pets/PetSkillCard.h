#pragma once
// The pet skill card ("PetSkillCard.ccbi") that the skill popups and the
// fragment result page draw.
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"

namespace pets {

inline constexpr const char* kPetSkillCardLayout = "PetSkillCard.ccbi";

// Icons, name, level, attribute amounts, the body picture at scale 2 and the
// quality image of a skill; the card's name picture is hidden.
void drawPetSkillCard(fl::FeatureLayer& layer, host::PageContainer& card, const host::PetSkill& skill);

}  // namespace pets

namespace pets {

// A child layout made on entry and added under the page's node `nodeName`
// (kept out of the scene when the page lacks that node).
std::shared_ptr<host::PageContainer> addChildLayout(fl::FeatureLayer& layer, host::PageContainer& page,
                                                    const std::string& nodeName, const std::string& layout);
// Takes a child layout out of the scene and forgets it.
void dropChildLayout(std::shared_ptr<host::PageContainer>& child);

}  // namespace pets

namespace pets {

// A row of the pet skill lists (the roster's skill tab, the pet skill page):
// icons, frame, attributes, the carrying pet, and the upgrade button enabled
// below level 10.
void drawPetSkillRow(fl::FeatureLayer& layer, host::PageContainer& cell, const host::PetSkill& skill);

}  // namespace pets

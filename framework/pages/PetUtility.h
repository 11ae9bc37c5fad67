#pragma once
// The helpers the pet pages share: the orderings of pet and pet-skill lists,
// the pet level cap, a pet's two progress bars and lookups in the player's
// pets. They read the player's pets through the host's Pet and PetSkill views.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "host/ServerDateManager.h"

namespace fl {

class PetUtility final : public Module {
 public:
  static constexpr const char* kName = "PetUtility";
  explicit PetUtility(FeatureLayer& layer);

  // 1 when quality a ranks higher, -1 when lower, 0 when equal: S, then A, B, C, D.
  static int sortQuality(int a, int b);

  // Orderings of two pet ids (pet-skill ids for the skill orderings): true
  // when the first goes before the second. An id the player does not own
  // reads as an empty view, so the orderings stay strict for any ids.
  bool sortPetByQualityAndLevel_Up(std::int64_t a, std::int64_t b);
  bool sortPetByQualityAndLevel_Down(std::int64_t a, std::int64_t b);
  bool sortPetByQualityAndLevelAndInBattle_Up(std::int64_t a, std::int64_t b);
  bool sortPetByQualityAndLevelAndInBattle_Down(std::int64_t a, std::int64_t b);
  bool sortPetSkillByQualityAndLevel_Up(std::int64_t a, std::int64_t b);
  bool sortPetSkillByQualityAndLevel_Down(std::int64_t a, std::int64_t b);
  bool sortPetSkillByQualityAndLevelAndEquiped(std::int64_t a, std::int64_t b);
  bool sortPetSkillByQualityAndLevelAndEquipedDown(std::int64_t a, std::int64_t b);

  // True when a pet of that level and quality may not gain levels.
  bool isPetLevelOverLimit(std::optional<int> level, std::optional<int> quality);

  // A progress bar: the fraction drawn (0 to 1) and its text.
  struct Bar {
    double fraction = 0;
    std::string text;
    friend bool operator==(const Bar&, const Bar&) = default;
  };
  // The level-experience bar; a pet the player does not own draws empty.
  Bar getPetSkillBarInfo(std::int64_t petId);
  // The evolution bar with experience about to be added by swallowing.
  Bar getPetEvolutionInfo(std::int64_t petId, double addExp);

  // A row of the pet soul-skill table, as far as the pet pages draw it.
  struct SoulSkillRow {
    std::string name;
    std::string icon;
    int quality = 0;
  };
  // The soul-skill row of that id (PetSoulSkill.txt); nullopt when none.
  std::optional<SoulSkillRow> soulSkillRow(int soulSkillId) const;
  // Draws a soul skill: its icon at scale 1, its name (smaller for a
  // quality-5 pet) and, when a frame is given, its quality frame. A skill
  // without a row draws nothing.
  void showPetSoulSkill(int soulSkillId, host::Sprite* icon, host::MenuItemImage* frame, host::Label* name,
                        int petQuality);

  // Lookups in the player's pets; 0 or false for an absent id.
  int Global_GetPetItemIDfromID(std::optional<std::int64_t> petId);
  int Global_GetPetSkillItemIDfromID(std::optional<std::int64_t> petSkillId);
  int getPetCountsByItemID(int itemId);
  bool isHavePetById(std::int64_t petId);

 private:
  host::PetView pet(std::int64_t id);
  host::PetSkillView skill(std::int64_t id);

  FeatureLayer& layer_;
};

}  // namespace fl

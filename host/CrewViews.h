#pragma once
// The host's views of the player's crew members, souls and skills: a record's
// numbers with what the host's tables and line-ups add (name, portrait,
// quality and its images, value, battle and carrier state). A view is made
// from a record's server id, or from a table item id when the flag is true.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Geometry.h"

namespace host {

// Disciple.
struct DiscipleView {
  std::int64_t id = 0;  // the record's server id; 0 for a view of a table item
  int itemID = 0;
  int level = 0;
  // The innate skill: its record's server id, or its table item id when it
  // has no record (then equal to bornSkillItemID); 0 when none.
  std::int64_t skill1 = 0;
  int bornSkillItemID = 0;
  // Fate ids of the six fate slots; 0 for none.
  std::vector<int> yuanfens;
  std::string name;
  std::string iconPic;
  int quality = 0;
  std::string frameNormal;    // getFrameNormalSpirte
  std::string frameSelected;  // getFrameSelectedSpirte
  std::string qualityImage;   // getQualityImageFile
  Color3B frameColor;         // getFrameColor: the tint of the quality frame
  std::string bodyPic;         // the full-length portrait
  std::string battlePic;       // the card as the wars show a contestant
  std::string qualityBgImage;  // getQualityBgImageFile: the quality's card background
  std::int64_t value = 0;     // getDiscipleValue
  bool isInBattle = false;
  // Host-and-doll resonance of an owned crew member: the paired doll's server
  // id (set on a host) and the paired host's (set on a doll); 0 when none.
  std::int64_t dollId = 0;
  std::int64_t hostId = 0;
};

// Soul.
struct SoulView {
  std::int64_t id = 0;
  int itemID = 0;
  std::string name;
  std::string iconPic;
  int quality = 0;
  std::int64_t count = 0;
  std::string frameNormal;
  std::string frameSelected;
  std::string qualityImage;
};

// Skill.
struct SkillView {
  std::int64_t id = 0;
  int itemID = 0;
  std::string name;
  int level = 0;
  int quality = 0;
  std::string iconPic;
  std::string frameNormal;
  std::string frameSelected;
  std::string qualityImage;
  std::string atkType;     // getSkillAtkType
  std::string atkTypePic;  // getSkillAtkTypePic
  std::string quantityStr;
  std::int64_t value = 0;  // getSkillValue
  bool isInBattle = false;
  bool isBornSkill = false;
  bool isSkillCarriedBy = false;
  std::string carriedBy;  // getSkillCarriedBy: the carrier's name
  std::string bornedBy;   // getSkillBornedBy: the innate owner's name; empty when none
  bool isSkillCarriedInCabin = false;
  std::string cabinCarrier;  // isSkillCarriedCabinby: the cabin carrier's name
};

class CrewViews {
 public:
  virtual ~CrewViews() = default;
  // nullopt when the player owns no such record (or, by item id, the tables
  // know no such kind).
  virtual std::optional<DiscipleView> disciple(std::int64_t id, bool byItemId = false) = 0;
  virtual std::optional<SoulView> soul(std::int64_t id, bool byItemId = false) = 0;
  virtual std::optional<SkillView> skill(std::int64_t id, bool byItemId = false) = 0;
  // isInLineup of ServerDateManager: the crew member holds a place in the
  // line-up beside the battle slots (the cabin).
  virtual bool isInLineup(std::int64_t discipleId) = 0;
  // The fates (id and status) of the line-up record that holds the crew
  // member: its battle slot when in battle, else the first line-up place
  // that holds it; nullopt when neither does.
  virtual std::optional<std::vector<std::pair<int, int>>> lineupFates(std::int64_t discipleId) = 0;
};

}  // namespace host

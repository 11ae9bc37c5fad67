#pragma once
// The host's views of the player's crew members, souls and skills: a record's
// numbers with what the host's tables and line-ups add (name, portrait,
// quality and its images, value, battle and carrier state). A view is made
// from a record's server id, or from a table item id when the flag is true.
#include <cstdint>
#include <optional>
#include <string>

namespace host {

// Disciple.
struct DiscipleView {
  std::int64_t id = 0;  // the record's server id; 0 for a view of a table item
  int itemID = 0;
  int level = 0;
  std::string name;
  std::string iconPic;
  int quality = 0;
  std::string frameNormal;    // getFrameNormalSpirte
  std::string frameSelected;  // getFrameSelectedSpirte
  std::string qualityImage;   // getQualityImageFile
  std::int64_t value = 0;     // getDiscipleValue
  bool isInBattle = false;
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
};

}  // namespace host

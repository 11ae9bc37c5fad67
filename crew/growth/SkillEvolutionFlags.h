#pragma once
// The skill evolution state that outlives its page: the last answer's status,
// the help text and the snapshots of the last evolution, which the result
// popup shows.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"

namespace crew {

// A skill as the evolution pages show it (transformSkill).
struct SkillSnapshot {
  std::int64_t id = 0;
  int itemID = 0;
  std::string name;
  int type = 0;
  int level = 0;
  std::string quantityString;
  std::string iconPic;
  int quality = 0;
  std::string qualityImage;  // getQualityImageFile
  std::string atkTypePic;    // getSkillAtkTypePic
  double initQuantity = 0;
  double initGrowthRate = 0;
};

class SkillEvolutionFlags final : public fl::Module {
 public:
  static constexpr const char* kName = "SkillEvolutionFlags";
  static constexpr const char* animationRespire = "respire";
  static constexpr const char* animationEvolution = "Evolution";
  explicit SkillEvolutionFlags(fl::FeatureLayer&) {}

  int status = 0;
  std::int64_t selectedSkillId = 0;
  bool isFirstEnter = true;
  std::optional<SkillSnapshot> sourceSkill, finalSkill, serverSkill;
  std::optional<std::string> helpInfo;
  std::string animationStatus;
};

}  // namespace crew

#pragma once
// Resource main types: what the player can own or win, by code. A code above
// 10000 is a sub-type of the main type code / 1000.
#include "framework/FeatureLayer.h"

namespace fl {

// The table of main types, loaded at start-up.
class ResType final : public Module {
 public:
  static constexpr const char* kName = "ResType";
  explicit ResType(FeatureLayer&) {}

  static constexpr int USER_PROPERTY_TYPE = 10;
  static constexpr int DISCIPLE_TYPE = 31;
  static constexpr int SOUL_TYPE = 32;
  static constexpr int SKILL_TYPE = 41;
  static constexpr int SKILL_PIECE_TYPE = 42;
  static constexpr int EQUIP_TYPE = 50;
  static constexpr int TOOLS_TYPE = 60;
  static constexpr int PET_TYPE = 62;
  static constexpr int PET_SOUL_TYPE = 63;
  static constexpr int PET_SKILL_TYPE = 64;
  static constexpr int PET_SKILL_CHIP_TYPE = 65;
  static constexpr int WINE_TYPE = 70;
  static constexpr int FRUIT_TYPE = 80;
  static constexpr int ENERGYCORE_TYPE = 81;
  static constexpr int FRUITSEED_TYPE = 82;

  // Item ids of the two player properties.
  static constexpr int USER_PROPERTY_GOLD_COINS = 1001;
  static constexpr int USER_PROPERTY_SILVER_COINS = 1002;
};

// The type constants that the helper library also defines on their own.
inline constexpr int DISCIPLE_TYPE = ResType::DISCIPLE_TYPE;
inline constexpr int SOUL_TYPE = ResType::SOUL_TYPE;
inline constexpr int TOOLS_TYPE = ResType::TOOLS_TYPE;
inline constexpr int PET_TYPE = ResType::PET_TYPE;
inline constexpr int PET_SOUL_TYPE = ResType::PET_SOUL_TYPE;
inline constexpr int PET_SKILL_TYPE = ResType::PET_SKILL_TYPE;
inline constexpr int FRUITSEED_TYPE = ResType::FRUITSEED_TYPE;

// The main type of a code as feature code folds it (without the host).
constexpr int foldResType(long long code) { return static_cast<int>(code > 10000 ? code / 1000 : code); }

}  // namespace fl

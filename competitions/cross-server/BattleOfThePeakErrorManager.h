#pragma once
// The score event's error texts, which its main page and both points shops
// show for a refused request.
#include <string>

#include "framework/FeatureLayer.h"

namespace competitions {

struct BattleOfThePeakErrorManager {
  // "no error" for 0; otherwise the text of "@BattlePeakError" followed by the
  // negated code (-14 gives "@BattlePeakError14").
  static std::string getErrorString(fl::FeatureLayer& layer, int errorCode);
};

}  // namespace competitions

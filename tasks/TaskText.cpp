/*
 * Turns a reward count into short text: 9999 stays "9999", 15000 becomes "1.5W".
 */
#include "tasks/TaskText.h"

#include <cmath>

#include "framework/common/LuaCompat.h"

namespace tasks {

std::string formatRewardCount(double count) {
  if (count < 10000) return fl::numberToText(std::floor(count));
  return fl::numberToText(count / 10000) + "W";
}

}  // namespace tasks

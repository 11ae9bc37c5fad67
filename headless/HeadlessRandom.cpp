/*
 * Draws a number from low to high inclusive, from the queue before the engine.
 */
#include "headless/HeadlessRandom.h"

#include <algorithm>

namespace headless {

int HRandom::uniform(int low, int high) {
  if (!queued_.empty()) {
    const int v = queued_.front();
    queued_.pop_front();
    return high <= low ? low : std::clamp(v, low, high);
  }
  if (high <= low) return low;
  // Widened before subtracting: the full int range spans 2^32, which 32 bits cannot hold.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
  return static_cast<int>(low + static_cast<std::int64_t>(engine_() % span));
}

}  // namespace headless

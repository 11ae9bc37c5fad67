#pragma once
// The headless host's random source: a Mersenne twister, whose draws the
// standard fixes for every seed, so a scenario's outcome is the same on every
// machine. A test may queue the next results, handed out before the engine's.
#include <deque>
#include <random>

#include "host/Random.h"

namespace headless {

class HRandom final : public host::RandomSource {
 public:
  void seed(std::uint32_t seed) override { engine_.seed(seed); }
  int uniform(int low, int high) override;

  // The next results of uniform, oldest first; one outside the asked range is
  // clamped into it.
  void queue(int value) { queued_.push_back(value); }

 private:
  std::deque<int> queued_;
  std::mt19937 engine_{5489u};
};

}  // namespace headless

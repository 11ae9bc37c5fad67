#pragma once
// A seedable source of random numbers: the same seed gives the same draws.
#include <cstdint>

namespace host {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void seed(std::uint32_t seed) = 0;
  // A whole number from low to high, both included; low when high < low.
  virtual int uniform(int low, int high) = 0;
};

}  // namespace host

/*
 * Plain position, size and colour values that compare member by member, floats exactly, with no
 * tolerance for rounding.
 */
#pragma once
#include <cstdint>

namespace host {

struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  float width = 0;
  float height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A default colour is white, not black.
struct Color3B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  friend bool operator==(const Color3B&, const Color3B&) = default;
};

}  // namespace host

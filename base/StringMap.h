#pragma once
// Hash maps keyed by text that are looked up by any text (a literal, a view,
// a string) without building a string for the lookup.
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace fl {

// A hash for names (pages, modules, hooks, handlers: a few to a few dozen
// characters) that reads eight bytes at a time; not for outside input that
// could be chosen to collide.
inline std::uint64_t hashText(std::string_view text) noexcept {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = text.size() * kMul;
  const char* p = text.data();
  std::size_t n = text.size();
  const auto mix = [&h](std::uint64_t w) {
    h ^= w;
    h *= kMul;
    h ^= h >> 32;
  };
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    mix(w);
  }
  if (n > 0) {
    // The tail as the low bytes of a word, the rest zero. Read as whole
    // loads: a copy of a few bytes of unknown count is a byte loop, and
    // every lookup of a name ends with one.
    std::uint64_t w = 0;
    if constexpr (std::endian::native == std::endian::little) {
      if (text.size() >= 8) {
        // The word that ends the text, its bytes already hashed shifted out.
        std::memcpy(&w, p + n - 8, 8);
        w >>= (8 - n) * 8;
      } else {
        std::size_t at = 0;
        if (n & 4) {
          std::uint32_t v;
          std::memcpy(&v, p, 4);
          w = v;
          at = 4;
        }
        if (n & 2) {
          std::uint16_t v;
          std::memcpy(&v, p + at, 2);
          w |= std::uint64_t{v} << (8 * at);
          at += 2;
        }
        if (n & 1) w |= std::uint64_t{static_cast<unsigned char>(p[at])} << (8 * at);
      }
    } else {
      std::memcpy(&w, p, n);
    }
    mix(w);
  }
  return h ^ (h >> 29);
}

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return hashText(text); }
};

template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;
using StringSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;
// Keyed by views: for names kept elsewhere that outlive the map.
template <class Value>
using StringViewMap = std::unordered_map<std::string_view, Value, StringHash, std::equal_to<>>;

}  // namespace fl

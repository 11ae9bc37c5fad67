#pragma once
// Numbers from the server, the tables and the player's data as the crew,
// item, equipment and ship pages work with them: ids narrowed into a
// request's field, and sums, differences and products of totals.
// An id that does not fit is refused, never wrapped or held to the field's
// range: the nearest end of the range would name another record, so the
// request is not sent at all. Totals saturate at the ends of 64 bits.
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/Numbers.h"
#include "framework/FeatureLayer.h"

namespace crew {

// The id in T, or nullopt with the line "<who>: <what> <id> does not fit
// its field; refused". The caller then sends, or offers, nothing for it.
template <std::integral T, std::integral S>
std::optional<T> fittingId(fl::FeatureLayer& layer, std::string_view who, std::string_view what, S id) {
  if constexpr (std::numeric_limits<S>::min() >= std::numeric_limits<T>::min() &&
                std::numeric_limits<S>::max() <= std::numeric_limits<T>::max()) {
    return static_cast<T>(id);
  } else {
    // The range check of the shared conversion; the ends of a 32-bit range
    // are exact in a double, so rounding cannot let a wider id through.
    if (auto v = fl::toInteger<T>(static_cast<double>(id))) return v;
    layer.log(std::string(who) + ": " + std::string(what) + " " + std::to_string(id) +
              " does not fit its field; refused");
    return std::nullopt;
  }
}

// a + b, a - b and a * b held to the 64-bit range.
inline std::int64_t saturatedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
inline std::int64_t saturatedSub(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
inline std::int64_t saturatedMul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace crew

#pragma once
// Numbers from outside (tables, settings, board values, hook arguments, wire
// doubles) as the feature layer and its hosts read them: text to number,
// number to text, and the one checked way from a number to an integer. It
// stands below everything else, so the host side and the feature layer read a
// number the same way.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace fl {

// The text without the ASCII blanks (space, tab, line breaks) around it.
std::string_view trimBlanks(std::string_view s);

// A whole number prints without a fraction ("5", "-12"); any other number as
// with "%.14g" ("0.5", "1e+300").
std::string numberToText(double n);

// A number read from text as the scripts read it: blanks around it allowed,
// decimal with an optional fraction and exponent, or hexadecimal with "0x".
// Anything else, and a result that is not finite, gives nullopt.
std::optional<double> toNumber(std::string_view s);
std::optional<double> toNumber(const char* s);
std::optional<double> toNumber(const std::string& s);

// The one checked way from an outside number to an integer: the number with
// its fraction dropped (toward zero), or nullopt when it is not finite or the
// whole part lies outside T's range. Callers that want a default say so with
// value_or; callers that want the nearest end of the range use toIntegerClamped.
template <std::integral T>
std::optional<T> toInteger(double n) {
  if (!std::isfinite(n)) return std::nullopt;
  const double whole = std::trunc(n);
  // 2^digits is exact in a double, so both bounds compare without rounding.
  const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
  const double lo = std::numeric_limits<T>::is_signed ? -hi : 0.0;
  if (whole < lo || whole >= hi) return std::nullopt;
  return static_cast<T>(whole);
}
template <std::integral T>
std::optional<T> toInteger(std::optional<double> n) {
  return n ? toInteger<T>(*n) : std::nullopt;
}
// A text read as a number (toNumber), then as above. A plain whole number
// ("-123", blanks around it allowed) converts exactly, however many digits
// it has within T: a double keeps only 53 bits, and silver passes them.
template <std::integral T>
std::optional<T> toInteger(std::string_view s) {
  std::string_view t = trimBlanks(s);
  // from_chars takes a minus sign but no plus: "+7" reads as "7", "+-7" as nothing.
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (t.empty() || t.front() < '0' || t.front() > '9') return std::nullopt;
  }
  T v{};
  const char* end = t.data() + t.size();
  if (const auto [at, ec] = std::from_chars(t.data(), end, v); !t.empty() && at == end) {
    if (ec == std::errc()) return v;
    // A whole number past T's range, however near: rounding to a double
    // could bring it back in.
    if (ec == std::errc::result_out_of_range) return std::nullopt;
  }
  return toInteger<T>(toNumber(s));
}
template <std::integral T>
std::optional<T> toInteger(const char* s) {
  return s ? toInteger<T>(std::string_view(s)) : std::nullopt;
}
template <std::integral T>
std::optional<T> toInteger(const std::string& s) {
  return toInteger<T>(std::string_view(s));
}
// An integer of one type in another, exactly: nullopt when it does not fit.
// Ids and counts narrow this way; a wrapped or clamped id names another record.
template <std::integral T, std::integral S>
constexpr std::optional<T> narrowed(S v) {
  if (std::in_range<T>(v)) return static_cast<T>(v);
  return std::nullopt;
}

// a + b, a - b and a * b held to the 64-bit range instead of wrapping: totals
// from outside (costs times counts, silver plus a reward) saturate.
constexpr std::int64_t saturatedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
constexpr std::int64_t saturatedSub(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
constexpr std::int64_t saturatedMul(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// The same, held to T's range: a number past an end gives that end; one that
// is not finite gives `fallback`.
template <std::integral T>
T toIntegerClamped(double n, T fallback = 0) {
  if (!std::isfinite(n)) return fallback;
  if (auto v = toInteger<T>(n)) return *v;
  return n < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace fl

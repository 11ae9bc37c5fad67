#pragma once
// Numbers from outside (tables, settings, board values, hook arguments, wire
// doubles) as the feature layer and its hosts read them: text to number,
// number to text, and the one checked way from a number to an integer. It
// stands below everything else, so the host side and the feature layer read a
// number the same way.
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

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
// A text read as a number (toNumber), then as above.
template <std::integral T>
std::optional<T> toInteger(std::string_view s) {
  return toInteger<T>(toNumber(s));
}
template <std::integral T>
std::optional<T> toInteger(const char* s) {
  return toInteger<T>(toNumber(s));
}
template <std::integral T>
std::optional<T> toInteger(const std::string& s) {
  return toInteger<T>(toNumber(s));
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

#pragma once
// The text and number semantics the feature layer was written against: how a
// text is split, filled and trimmed, how numbers turn into text and back (the
// readers themselves live in base/Numbers.h, shared with the hosts), and how
// a table is copied. Everything here is pure.
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Numbers.h"
#include "host/Value.h"

namespace fl {

// Splits `str` at a delimiter expression: a single literal character, or a
// bracketed set ("[-:#]", "[-%s]") of which any one character delimits (a set
// may hold the classes %s %d %a %w %l %u %p %c %x, "%c" for a literal c, and
// ranges a-z). A longer expression that is no set is taken literally. When
// the delimiter occurs nowhere the result is the whole text as one part; a
// `maxNb` of 1 or more stops after that many parts and drops the rest.
std::vector<std::string> Split(std::string_view str, std::string_view delim, int maxNb = 0);

// The text with "#v1#", "#v2#", ... replaced by the values in order; a value's
// text treats "%" as an escape ("%%" gives "%", "%x" gives "x"). A nil value
// leaves its placeholder.
std::string fill(std::string_view text, const std::vector<host::Value>& values);
namespace detail {
// One fill value as the filling reads it, without making a host::Value for a
// plain text or number.
struct FillArg {
  enum class Kind : unsigned char { Nil, Text, Number, Value } kind = Kind::Nil;
  std::string_view text;
  double number = 0;
  const host::Value* value = nullptr;

  FillArg() = default;
  FillArg(const char* s) : kind(s ? Kind::Text : Kind::Nil), text(s ? s : "") {}
  FillArg(const std::string& s) : kind(Kind::Text), text(s) {}
  FillArg(std::string_view s) : kind(Kind::Text), text(s) {}
  // Only a value itself: one made by a conversion would not outlive the call.
  template <class T>
    requires std::is_same_v<T, host::Value>
  FillArg(const T& v) : kind(Kind::Value), value(&v) {}
  template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
  FillArg(N n) : kind(Kind::Number), number(static_cast<double>(n)) {}
  host::Value toValue() const;
};
std::string fillArgs(std::string_view text, const FillArg* args, std::size_t count);
template <class V>
constexpr bool kPlainFillArg = std::is_constructible_v<FillArg, const V&> && !std::is_same_v<V, bool>;
}  // namespace detail
template <class... V>
std::string fill(std::string_view text, const V&... values) {
  if constexpr (sizeof...(V) == 0) {
    return std::string(text);
  } else if constexpr ((detail::kPlainFillArg<V> && ...)) {
    const detail::FillArg list[] = {detail::FillArg(values)...};
    return detail::fillArgs(text, list, sizeof...(V));
  } else {
    return fill(text, std::vector<host::Value>{host::Value(values)...});
  }
}

// The first `c` at or after `from`, npos when none: a plain loop, which for
// the short texts of tables and reward strings beats a library search.
constexpr std::size_t findByte(std::string_view s, char c, std::size_t from = 0) {
  for (std::size_t i = from; i < s.size(); ++i)
    if (s[i] == c) return i;
  return std::string_view::npos;
}

// Surrounding whitespace removed, then every ideographic space (U+3000)
// wherever it stands. A nil value gives the empty text.
std::string trim(std::string_view s);
std::string trim(const char* s);
std::string trim(const std::string& s);
std::string trim(const host::Value& v);

// A number value is itself; a text value is read as toNumber reads a text;
// else nullopt.
std::optional<double> toNumber(const host::Value& v);
// A value read as a number, then narrowed as toInteger narrows a number.
template <std::integral T>
std::optional<T> toInteger(const host::Value& v) {
  return toInteger<T>(toNumber(v));
}

// A value as text: nil "nil", booleans "true"/"false", numbers by
// numberToText, texts themselves, anything else its kind.
std::string valueText(const host::Value& v);

// A copy in which every table reached is copied too. A table met more than
// once (shared, or part of a cycle) is copied once and its copies are shared
// in the same pattern. Functions and containers are kept as they are.
host::Value deepCopy(const host::Value& v);

// The first `maxBytes` bytes of a UTF-8 text, shortened so that no
// character is cut.
std::string utf8Prefix(std::string_view s, std::size_t maxBytes);

// The last `maxBytes` bytes of a UTF-8 text; a cut that would fall inside a
// character moves on to the next character's start.
std::string utf8Suffix(std::string_view s, std::size_t maxBytes);

}  // namespace fl

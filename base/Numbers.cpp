#include "base/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fl {

namespace {

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Whether the text is digits [. digits] [mark [sign] decimal digits] with at
// least one digit before the mark, the digits being those isDigit takes: a
// decimal numeral (mark e) or a hexadecimal one after its "0x" (mark p).
template <class IsDigit>
bool numeralShape(std::string_view s, IsDigit isDigit, char mark) {
  const char upperMark = static_cast<char>(mark - 'a' + 'A');
  std::size_t i = 0, digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == mark || s[i] == upperMark)) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

// A numeral of that shape (without its "0x" when hexadecimal), read in one
// correctly rounded step as the C library reads it.
std::optional<double> readNumeral(std::string_view s, std::chars_format format, bool negative) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, format);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as 0 (or the nearest tiny number); overflow is no number.
    const std::string copy = (format == std::chars_format::hex ? "0x" : "") + std::string(s);
    v = std::strtod(copy.c_str(), nullptr);
  } else if (ec != std::errc() || ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  if (!std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

// Hexadecimal digits [. digits] [p [sign] decimal digits], at least one hex digit.
std::optional<double> hexNumber(std::string_view s, bool negative) {
  auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  if (!numeralShape(s, isHex, 'p')) return std::nullopt;
  return readNumeral(s, std::chars_format::hex, negative);
}

}  // namespace

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && isBlank(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string numberToText(double n) {
  if (std::isnan(n)) return "nan";
  if (std::isinf(n)) return n > 0 ? "inf" : "-inf";
  if (n == std::floor(n) && std::fabs(n) < 9.2e18) {
    if (n == 0) return "0";
    return std::to_string(static_cast<long long>(n));
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", n);
  return buf;
}

std::optional<double> toNumber(std::string_view s) {
  // Most texts are a plain whole number: a sign and up to 18 digits convert
  // exactly to an integer, and from it in one correctly rounded step.
  // Longer texts (19 digits pass the 64-bit range) take the general road.
  if (const std::size_t n = s.size(); n != 0 && n <= 19) {
    const std::size_t first = s[0] == '-' || s[0] == '+' ? 1 : 0;
    std::size_t i = first;
    std::int64_t v = 0;
    for (; i < n && i - first < 18; ++i) {
      const unsigned d = static_cast<unsigned>(s[i] - '0');
      if (d > 9) break;
      v = v * 10 + static_cast<std::int64_t>(d);
    }
    if (i == n && n > first) {
      const double d = static_cast<double>(v);
      return s[0] == '-' ? -d : d;
    }
  }
  s = trimBlanks(s);
  if (s.empty()) return std::nullopt;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return hexNumber(s.substr(2), negative);
  // digits [. digits] [e [sign] digits], at least one digit before the exponent.
  if (!numeralShape(s, [](char c) { return c >= '0' && c <= '9'; }, 'e')) return std::nullopt;
  return readNumeral(s, std::chars_format::general, negative);
}

std::optional<double> toNumber(const char* s) { return s ? toNumber(std::string_view(s)) : std::nullopt; }
std::optional<double> toNumber(const std::string& s) { return toNumber(std::string_view(s)); }

}  // namespace fl

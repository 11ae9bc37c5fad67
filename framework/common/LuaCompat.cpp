#include "framework/common/LuaCompat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace fl {

namespace {

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool inClass(char cls, unsigned char c) {
  switch (cls) {
    case 's': return isBlank(c);
    case 'd': return c >= '0' && c <= '9';
    case 'l': return c >= 'a' && c <= 'z';
    case 'u': return c >= 'A' && c <= 'Z';
    case 'a': return inClass('l', c) || inClass('u', c);
    case 'w': return inClass('a', c) || inClass('d', c);
    case 'x': return inClass('d', c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    case 'c': return c < 32 || c == 127;
    case 'p': return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
    default: return false;
  }
}

bool isClassLetter(char c) {
  switch (c) {
    case 's': case 'd': case 'l': case 'u': case 'a': case 'w': case 'x': case 'c': case 'p': return true;
    default: return false;
  }
}

// A delimiter: a set of single bytes, or a literal text.
struct Delimiter {
  bool isSet = false;
  std::array<bool, 256> members{};
  std::string literal;

  static Delimiter parse(std::string_view d) {
    Delimiter out;
    auto addClassOrLiteral = [&out](char c) {
      if (isClassLetter(c)) {
        for (int b = 0; b < 256; ++b)
          if (inClass(c, static_cast<unsigned char>(b))) out.members[static_cast<std::size_t>(b)] = true;
      } else {
        out.members[static_cast<unsigned char>(c)] = true;
      }
    };
    if (d.size() >= 2 && d.front() == '[' && d.back() == ']') {
      out.isSet = true;
      std::string_view body = d.substr(1, d.size() - 2);
      bool negate = !body.empty() && body.front() == '^';
      if (negate) body.remove_prefix(1);
      for (std::size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '%' && i + 1 < body.size()) {
          addClassOrLiteral(body[++i]);
        } else if (i + 2 < body.size() && body[i + 1] == '-') {
          auto lo = static_cast<unsigned char>(c), hi = static_cast<unsigned char>(body[i + 2]);
          for (unsigned b = lo; b <= hi; ++b) out.members[b] = true;
          i += 2;
        } else {
          out.members[static_cast<unsigned char>(c)] = true;
        }
      }
      if (negate)
        for (auto& m : out.members) m = !m;
      return out;
    }
    if (d.size() == 2 && d[0] == '%') {
      out.isSet = true;
      addClassOrLiteral(d[1]);
      return out;
    }
    out.literal = std::string(d);
    return out;
  }

  // Where the next delimiter starts at or after `from`, and its length.
  bool find(std::string_view s, std::size_t from, std::size_t& at, std::size_t& len) const {
    if (isSet) {
      for (std::size_t i = from; i < s.size(); ++i) {
        if (members[static_cast<unsigned char>(s[i])]) {
          at = i;
          len = 1;
          return true;
        }
      }
      return false;
    }
    if (literal.empty()) return false;
    std::size_t p = s.find(literal, from);
    if (p == std::string_view::npos) return false;
    at = p;
    len = literal.size();
    return true;
  }
};

// A fill value's text with its "%" escapes resolved.
std::string unescapePercent(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 1 < s.size()) {
      out += s[++i];
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && isBlank(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<std::string> Split(std::string_view str, std::string_view delim, int maxNb) {
  Delimiter d = Delimiter::parse(delim);
  std::size_t at = 0, len = 0;
  if (!d.find(str, 0, at, len)) return {std::string(str)};
  const bool limited = maxNb >= 1;
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (d.find(str, pos, at, len)) {
    parts.emplace_back(str.substr(pos, at - pos));
    pos = at + len;
    if (limited && static_cast<int>(parts.size()) == maxNb) return parts;
  }
  parts.emplace_back(str.substr(pos));
  return parts;
}

std::string fill(std::string_view text, const std::vector<host::Value>& values) {
  std::string result(text);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].isNil()) continue;
    const std::string placeholder = "#v" + std::to_string(i + 1) + "#";
    const std::string repl = unescapePercent(valueText(values[i]));
    std::string next;
    std::size_t pos = 0;
    for (std::size_t hit = result.find(placeholder); hit != std::string::npos;
         hit = result.find(placeholder, pos)) {
      next.append(result, pos, hit - pos);
      next += repl;
      pos = hit + placeholder.size();
    }
    next.append(result, pos, std::string::npos);
    result = std::move(next);
  }
  return result;
}

std::string trim(std::string_view s) {
  std::string_view t = trimBlanks(s);
  static constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  std::string out;
  out.reserve(t.size());
  for (std::size_t i = 0; i < t.size();) {
    if (t.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
      i += kIdeographicSpace.size();
    } else {
      out += t[i++];
    }
  }
  return out;
}

std::string trim(const char* s) { return trim(std::string_view(s ? s : "")); }
std::string trim(const std::string& s) { return trim(std::string_view(s)); }
std::string trim(const host::Value& v) { return v.isNil() ? std::string{} : trim(std::string_view(valueText(v))); }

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
  s = trimBlanks(s);
  if (s.empty()) return std::nullopt;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    double v = 0;
    for (char c : s.substr(2)) {
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return std::nullopt;
      v = v * 16 + digit;
    }
    if (!std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
  }
  // digits [. digits] [e [sign] digits], at least one digit before the exponent.
  std::size_t i = 0, digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as 0 (or the nearest tiny number); overflow is no number.
    std::string copy(s);
    v = std::strtod(copy.c_str(), nullptr);
  } else if (ec != std::errc() || ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  if (!std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

std::optional<double> toNumber(const char* s) { return s ? toNumber(std::string_view(s)) : std::nullopt; }
std::optional<double> toNumber(const std::string& s) { return toNumber(std::string_view(s)); }

std::optional<double> toNumber(const host::Value& v) {
  if (v.isNumber()) return v.asNumber();
  if (v.isString()) return toNumber(std::string_view(v.asString()));
  return std::nullopt;
}

std::string valueText(const host::Value& v) {
  if (v.isNil()) return "nil";
  if (v.isBool()) return v.asBool() ? "true" : "false";
  if (v.isNumber()) return numberToText(v.asNumber());
  if (v.isString()) return v.asString();
  if (v.isFunction()) return "function";
  if (v.isTable()) return "table";
  return "userdata";
}

namespace {
using Copies = std::unordered_map<const host::Table*, std::shared_ptr<host::Table>>;

host::Value copyValue(const host::Value& v, Copies& copies) {
  auto t = v.asTable();
  if (!t) return v;
  if (auto it = copies.find(t.get()); it != copies.end()) return host::Value(it->second);
  auto copy = std::make_shared<host::Table>();
  // Registered before its entries are copied, so a cycle back to it finds it.
  copies.emplace(t.get(), copy);
  for (const auto& [key, value] : t->fields) copy->fields.emplace(key, copyValue(value, copies));
  copy->list.reserve(t->list.size());
  for (const auto& value : t->list) copy->list.push_back(copyValue(value, copies));
  return host::Value(copy);
}
}  // namespace

host::Value deepCopy(const host::Value& v) {
  Copies copies;
  return copyValue(v, copies);
}

std::string utf8Prefix(std::string_view s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return std::string(s);
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return std::string(s.substr(0, cut));
}

}  // namespace fl

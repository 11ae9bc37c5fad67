#include "framework/common/LuaCompat.h"

#include "framework/common/ByteScan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A delimiter: one byte, a set of single bytes, or a literal text. Parsing
// is cheap for the common one-byte delimiter; only a set builds its table.
struct Delimiter {
  enum class Kind { Byte, Set, Literal } kind = Kind::Literal;
  char byte = 0;
  std::array<bool, 256> members;
  std::string_view literal;

  static Delimiter parse(std::string_view d) {
    Delimiter out;
    if (d.size() == 1) {
      out.kind = Kind::Byte;
      out.byte = d[0];
      return out;
    }
    auto addClassOrLiteral = [&out](char c) {
      if (isClassLetter(c)) {
        for (int b = 0; b < 256; ++b)
          if (inClass(c, static_cast<unsigned char>(b))) out.members[static_cast<std::size_t>(b)] = true;
      } else {
        out.members[static_cast<unsigned char>(c)] = true;
      }
    };
    if (d.size() >= 2 && d.front() == '[' && d.back() == ']') {
      out.kind = Kind::Set;
      out.members.fill(false);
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
      out.kind = Kind::Set;
      out.members.fill(false);
      addClassOrLiteral(d[1]);
      return out;
    }
    out.literal = d;
    return out;
  }

  // Where the next delimiter starts at or after `from`, and its length.
  bool find(std::string_view s, std::size_t from, std::size_t& at, std::size_t& len) const {
    switch (kind) {
      case Kind::Byte: {
        std::size_t p = findByte(s, byte, from);
        if (p == std::string_view::npos) return false;
        at = p;
        len = 1;
        return true;
      }
      case Kind::Set:
        for (std::size_t i = from; i < s.size(); ++i) {
          if (members[static_cast<unsigned char>(s[i])]) {
            at = i;
            len = 1;
            return true;
          }
        }
        return false;
      case Kind::Literal: {
        if (literal.empty()) return false;
        std::size_t p = s.find(literal, from);
        if (p == std::string_view::npos) return false;
        at = p;
        len = literal.size();
        return true;
      }
    }
    return false;
  }
};

// A fill value's text with its "%" escapes resolved.
std::string unescapePercent(std::string_view s) {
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



}  // namespace

std::vector<std::string> Split(std::string_view str, std::string_view delim, int maxNb) {
  const Delimiter d = Delimiter::parse(delim);
  std::size_t at = 0, len = 0;
  if (!d.find(str, 0, at, len)) return {std::string(str)};
  const bool limited = maxNb >= 1;
  std::vector<std::string> parts;
  if (d.kind == Delimiter::Kind::Byte) {
    std::size_t cuts[64];
    std::size_t nCuts = 0;
    bool more = false;
    bytescan::eachOf(str, d.byte, [&](std::size_t i) {
      if (nCuts == std::size(cuts)) return false;
      cuts[nCuts++] = i;
      return true;
    });
    more = nCuts == std::size(cuts);
    if (!more) {
      // Every cut is known: one allocation for the list.
      std::size_t n = nCuts + 1;
      if (limited) n = std::min(n, static_cast<std::size_t>(maxNb));
      parts.reserve(n);
      std::size_t pos = 0;
      for (std::size_t c = 0; c < nCuts && parts.size() < n; ++c) {
        parts.emplace_back(str.data() + pos, cuts[c] - pos);
        pos = cuts[c] + 1;
      }
      if (parts.size() < n) parts.emplace_back(str.data() + pos, str.size() - pos);
      return parts;
    }
  }
  std::size_t pos = 0;
  while (d.find(str, pos, at, len)) {
    parts.emplace_back(str.substr(pos, at - pos));
    pos = at + len;
    if (limited && static_cast<int>(parts.size()) == maxNb) return parts;
  }
  parts.emplace_back(str.substr(pos));
  return parts;
}

namespace {

// The values' texts replace their placeholders one value after another (the
// text one value leaves is what the next is looked for in).
std::string fillInTurn(std::string_view text, const detail::FillArg* args, std::size_t count) {
  std::string result(text);
  std::string next;
  for (std::size_t i = 0; i < count; ++i) {
    const host::Value value = args[i].toValue();
    if (value.isNil()) continue;
    const std::string placeholder = "#v" + std::to_string(i + 1) + "#";
    std::size_t hit = result.find(placeholder);
    if (hit == std::string::npos) continue;
    const std::string repl = unescapePercent(valueText(value));
    next.clear();
    std::size_t pos = 0;
    for (; hit != std::string::npos; hit = result.find(placeholder, pos)) {
      next.append(result, pos, hit - pos);
      next += repl;
      pos = hit + placeholder.size();
    }
    next.append(result, pos, std::string::npos);
    result.swap(next);
  }
  return result;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// A byte that could be part of a placeholder next to the one replaced.
bool couldJoinPlaceholder(char c) { return c == '#' || c == 'v' || isDigit(c); }

// Copies n bytes and returns the end: the pieces of a filled text are a few
// bytes each, where fixed-size copies beat a library call.
[[gnu::always_inline]] inline char* copyShort(char* w, const char* s, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::memcpy(w, s, 8);
    std::memcpy(w + n - 8, s + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(w, s, 4);
    std::memcpy(w + n - 4, s + n - 4, 4);
  } else if (n >= 2 && n < 4) {
    std::memcpy(w, s, 2);
    std::memcpy(w + n - 2, s + n - 2, 2);
  } else if (n == 1) {
    *w = *s;
  } else if (n != 0) {
    std::memcpy(w, s, n);
  }
  return w + n;
}

}  // namespace

host::Value detail::FillArg::toValue() const {
  switch (kind) {
    case Kind::Nil: return {};
    case Kind::Text: return host::Value(std::string(text));
    case Kind::Number: return host::Value(number);
    case Kind::Value: return *value;
  }
  return {};
}

std::string fill(std::string_view text, const std::vector<host::Value>& values) {
  constexpr std::size_t kMaxQuick = 9;
  if (values.size() > kMaxQuick) {
    std::vector<detail::FillArg> args(values.begin(), values.end());
    return detail::fillArgs(text, args.data(), args.size());
  }
  detail::FillArg args[kMaxQuick];
  for (std::size_t i = 0; i < values.size(); ++i) args[i] = detail::FillArg(values[i]);
  return detail::fillArgs(text, args, values.size());
}

// One pass that replaces every placeholder where it stands. That equals
// replacing value after value unless one replacement could make or break
// another's placeholder (a text with '#', two placeholders sharing a '#', or
// a text of only 'v' and digits between bytes that could join it to a
// placeholder); then the values are applied in turn.
std::string detail::fillArgs(std::string_view text, const FillArg* args, std::size_t count) {
  // Up to nine values a placeholder is "#vK#" with one digit K, which keeps
  // the scan to fixed offsets.
  constexpr std::size_t kMaxQuick = 9, kMaxMatches = 32;
  if (count > kMaxQuick) return fillInTurn(text, args, count);
  // Left unset: only the entries of present values are written and read.
  const char* replData[kMaxQuick];
  std::size_t replSize[kMaxQuick];
  unsigned present = 0;   // bit k-1: value k fills
  unsigned joinable = 0;  // bit k-1: value k is only 'v' and digits, so it could join a neighbour into a placeholder
  char digits[kMaxQuick][24];
  std::string converted[2];
  std::size_t nConverted = 0;
  for (std::size_t i = 0; i < count; ++i) {
    FillArg resolved;
    const FillArg* arg = &args[i];
    if (arg->kind == FillArg::Kind::Value) {
      const host::Value& v = *arg->value;
      if (v.isString()) resolved = FillArg(v.asString());
      else if (v.isNumber()) resolved = FillArg(v.asNumber());
      else if (!v.isNil()) resolved = *arg;
      arg = &resolved;
    }
    const FillArg& a = *arg;
    if (a.kind == FillArg::Kind::Nil) continue;
    std::string_view t;
    bool join = true;
    const double n = a.number;
    // Range first: then the cast is defined (and NaN fails it).
    if (a.kind == FillArg::Kind::Number && std::fabs(n) < 9.2e18 && static_cast<double>(static_cast<long long>(n)) == n) {
      // A whole number prints as its digits (numberToText), "0" for either zero.
      const auto r = std::to_chars(digits[i], digits[i] + sizeof digits[i], n == 0 ? 0LL : static_cast<long long>(n));
      t = std::string_view(digits[i], static_cast<std::size_t>(r.ptr - digits[i]));
      join = t[0] != '-';
    } else {
      bool escaped = a.kind != FillArg::Kind::Text;
      if (!escaped) {
        for (char c : a.text) {
          if (c == '#') return fillInTurn(text, args, count);
          escaped |= c == '%';
          join &= c == 'v' || isDigit(c);
        }
        t = a.text;
      }
      if (escaped) {
        if (nConverted == std::size(converted)) return fillInTurn(text, args, count);
        converted[nConverted] = a.kind == FillArg::Kind::Text     ? unescapePercent(a.text)
                                : a.kind == FillArg::Kind::Number ? unescapePercent(numberToText(n))
                                                                  : unescapePercent(valueText(*a.value));
        t = converted[nConverted++];
        join = true;
        for (char c : t) {
          if (c == '#') return fillInTurn(text, args, count);
          join &= c == 'v' || isDigit(c);
        }
      }
    }
    replData[i] = t.data();
    replSize[i] = t.size();
    present |= 1u << i;
    joinable |= static_cast<unsigned>(join) << i;
  }
  const char* p = text.data();
  const std::size_t size = text.size();
  // The value index of the active placeholder whose first '#' stands at `at`, else -1.
  auto activeAt = [&](std::size_t at) -> int {
    if (at + 3 >= size || p[at + 1] != 'v' || p[at + 3] != '#') return -1;
    const unsigned k = static_cast<unsigned>(p[at + 2] - '1');
    return k < count && (present >> k & 1) ? static_cast<int>(k) : -1;
  };
  struct Match {
    std::uint32_t at, k;
  };
  Match matches[kMaxMatches];
  std::size_t nMatches = 0, outSize = size, from = 0;
  for (std::size_t base = 0; base + 3 < size; base += 16) {
    for (std::uint32_t mask = bytescan::maskOf(text, base, '#'); mask != 0; mask &= mask - 1) {
      const std::size_t at = base + static_cast<std::size_t>(__builtin_ctz(mask));
      if (at < from) continue;  // the closing '#' of the placeholder just taken
      const int k = activeAt(at);
      if (k < 0) continue;
      const bool sharesItsEnd = activeAt(at + 3) >= 0;
      const bool couldJoin = (joinable >> k & 1) && at > 0 && couldJoinPlaceholder(p[at - 1]) && at + 4 < size &&
                             couldJoinPlaceholder(p[at + 4]);
      if (nMatches == kMaxMatches || sharesItsEnd || couldJoin || at > UINT32_MAX) return fillInTurn(text, args, count);
      matches[nMatches++] = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(k)};
      outSize = outSize - 4 + replSize[k];
      from = at + 4;
    }
  }
  if (nMatches == 0) return std::string(text);
  std::string out(outSize, '\0');
  char* w = out.data();
  std::size_t pos = 0;
  for (std::size_t m = 0; m < nMatches; ++m) {
    const Match& match = matches[m];
    w = copyShort(w, p + pos, match.at - pos);
    w = copyShort(w, replData[match.k], replSize[match.k]);
    pos = match.at + 4;
  }
  copyShort(w, p + pos, size - pos);
  return out;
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

std::string utf8Suffix(std::string_view s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return std::string(s);
  std::size_t cut = s.size() - maxBytes;
  while (cut < s.size() && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) ++cut;
  return std::string(s.substr(cut));
}

}  // namespace fl

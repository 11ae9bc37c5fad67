/*
 * Parses JSON text by recursive descent into a tree of JsonValue. One cursor runs forward over the
 * text: document() asks for one value, value() picks the reader by the first character, and
 * objects and arrays call value() again one level deeper. A syntax error returns nullopt through
 * all callers, and since the cursor is not rewound, it ends the whole parse.
 */
#include "framework/common/Json.h"

#include <cmath>
#include <cstdlib>

namespace fl {

// The pointer leads into the shared map, so it lasts only while some copy of this value holds that
// map.
const JsonValue* JsonValue::member(const std::string& name) const {
  const Object* o = object();
  if (!o) return nullptr;
  auto it = o->find(name);
  return it == o->end() ? nullptr : &it->second;
}

namespace {

// The outermost value has depth 0 and depth 64 still passes, so a value may sit inside 64
// containers but not 65.
constexpr int kMaxDepth = 64;

class Reader {
 public:
  explicit Reader(std::string_view t) : t_(t) {}

  std::optional<JsonValue> document() {
    auto v = value(0);
    skipSpace();
    // Leftover text fails here: for "01" number() stops after the 0, leaving the 1 unread.
    if (!v || i_ != t_.size()) return std::nullopt;
    return v;
  }

 private:
  void skipSpace() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  // Leading space is consumed even when the character does not match.
  bool take(char c) {
    skipSpace();
    if (i_ < t_.size() && t_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // Skips no space, so it can also match in the middle of a string, as the surrogate handling in
  // string() needs.
  bool literal(std::string_view word) {
    if (t_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }

  std::optional<JsonValue> value(int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    skipSpace();
    if (i_ >= t_.size()) return std::nullopt;
    const char c = t_[i_];
    if (c == '{') return object(depth);
    if (c == '[') return array(depth);
    if (c == '"') {
      auto s = string();
      if (!s) return std::nullopt;
      return JsonValue(std::move(*s));
    }
    if (literal("true")) return JsonValue(true);
    if (literal("false")) return JsonValue(false);
    if (literal("null")) return JsonValue();
    return number();
  }

  std::optional<JsonValue> object(int depth) {
    ++i_;
    JsonValue::Object members;
    // The empty object is settled before the loop, which demands a key after each comma; {"a":1,}
    // therefore fails.
    if (take('}')) return JsonValue(std::move(members));
    do {
      // string() expects the quote right at the cursor.
      skipSpace();
      auto key = string();
      if (!key || !take(':')) return std::nullopt;
      auto v = value(depth + 1);
      if (!v) return std::nullopt;
      // A repeated name keeps its first value.
      members.emplace(std::move(*key), std::move(*v));
    } while (take(','));
    if (!take('}')) return std::nullopt;
    return JsonValue(std::move(members));
  }

  std::optional<JsonValue> array(int depth) {
    ++i_;
    JsonValue::Array items;
    if (take(']')) return JsonValue(std::move(items));
    do {
      auto v = value(depth + 1);
      if (!v) return std::nullopt;
      items.push_back(std::move(*v));
    } while (take(','));
    if (!take(']')) return std::nullopt;
    return JsonValue(std::move(items));
  }

  // For example, 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. string() passes no surrogates and
  // nothing above 0x10FFFF.
  static void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }

  std::optional<unsigned> hex4() {
    // This one check covers the four unchecked reads below.
    if (i_ + 4 > t_.size()) return std::nullopt;
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = t_[i_++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
      else return std::nullopt;
    }
    return v;
  }

  std::optional<std::string> string() {
    if (i_ >= t_.size() || t_[i_] != '"') return std::nullopt;
    ++i_;
    std::string out;
    while (i_ < t_.size()) {
      const char c = t_[i_++];
      if (c == '"') return out;
      // Where char is signed, bytes from 0x80 up are negative; without the cast, non-ASCII text
      // would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (i_ >= t_.size()) return std::nullopt;
      const char e = t_[i_++];
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          auto cp = hex4();
          if (!cp) return std::nullopt;
          // A high surrogate must be followed at once by an escaped low one. D83D and DE00 combine
          // as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (*cp >= 0xD800 && *cp < 0xDC00) {
            if (!literal("\\u")) return std::nullopt;
            auto low = hex4();
            if (!low || *low < 0xDC00 || *low >= 0xE000) return std::nullopt;
            *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
          } else if (*cp >= 0xDC00 && *cp < 0xE000) {
            // A low surrogate without a high one before it encodes no character.
            return std::nullopt;
          }
          appendUtf8(out, *cp);
          break;
        }
        default: return std::nullopt;
      }
    }
    // The text ended before the closing quote.
    return std::nullopt;
  }

  std::optional<JsonValue> number() {
    const std::size_t start = i_;
    auto digits = [&] {
      const std::size_t from = i_;
      while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
      return i_ - from;
    };
    if (i_ < t_.size() && t_[i_] == '-') ++i_;
    // After a leading 0 no further digit is taken, so 0.5 parses but 012 leaves 12 behind.
    if (i_ < t_.size() && t_[i_] == '0') {
      ++i_;
    } else if (digits() == 0) {
      return std::nullopt;
    }
    if (i_ < t_.size() && t_[i_] == '.') {
      ++i_;
      if (digits() == 0) return std::nullopt;
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
      if (digits() == 0) return std::nullopt;
    }
    // strtod needs terminated text, which a view does not promise. It would also accept hex, inf
    // and nan, so the grammar is checked first.
    const std::string text(t_.substr(start, i_ - start));
    const double n = std::strtod(text.c_str(), nullptr);
    // An overflow such as 1e999 becomes infinity and fails the whole document.
    if (!std::isfinite(n)) return std::nullopt;
    return JsonValue(n);
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

}  // namespace

// Strings are copied out of the text, so the result may outlive it.
std::optional<JsonValue> parseJson(std::string_view text) { return Reader(text).document(); }

}  // namespace fl

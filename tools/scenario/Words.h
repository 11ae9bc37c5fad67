#pragma once
// What the commands' readers share: the words of one command taken left to
// right, and the values several commands read. Each command's own reader is
// in its family file under scenario/commands/, named in Commands.def.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "scenario/Lexer.h"
#include "scenario/Messages.h"
#include "scenario/Script.h"

namespace scenario {

template <class T>
std::optional<T> toInteger(std::string_view s) {
  T v{};
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

inline std::optional<double> toReal(std::string_view s) {
  double v = 0;
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

inline std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  while (true) {
    std::size_t at = s.find(sep, from);
    out.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    from = at + 1;
  }
}

// key=VALUE, the key all letters.
inline bool isOption(const Token& t) {
  if (t.kind != Token::Kind::Word) return false;
  std::size_t eq = t.text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  for (std::size_t i = 0; i < eq; ++i)
    if (!std::isalpha(static_cast<unsigned char>(t.text[i]))) return false;
  return true;
}

// The arguments of one command, taken left to right.
class Words {
 public:
  Words(const RawCommand& raw, std::size_t first) : raw_(raw), tokens_(raw.tokens.begin() + static_cast<long>(first), raw.tokens.end()) {}

  int line() const { return raw_.line; }
  bool done() const { return i_ >= tokens_.size(); }
  const Token* peek() const { return done() ? nullptr : &tokens_[i_]; }

  [[noreturn]] void fail(const std::string& why) const { throw Malformed(lineHere(), why); }

  const Token& next(const std::string& what) {
    if (done()) fail("missing " + what);
    return tokens_[i_++];
  }
  // A bare word.
  std::string word(const std::string& what) {
    const Token& t = next(what);
    if (t.kind != Token::Kind::Word) throw Malformed(t.line, "expected " + what + " as a bare word");
    return t.text;
  }
  // A text value: quoted, or a bare word.
  std::string text(const std::string& what) {
    const Token& t = next(what);
    if (t.kind == Token::Kind::Body) throw Malformed(t.line, "expected " + what + ", found a '{' body");
    return t.text;
  }
  template <class T>
  T integer(const std::string& what) {
    const Token& t = next(what);
    auto v = t.kind == Token::Kind::Word ? toInteger<T>(t.text) : std::nullopt;
    if (!v) throw Malformed(t.line, what + " must be a whole number, not '" + t.text + "'");
    return *v;
  }
  double real(const std::string& what) {
    const Token& t = next(what);
    auto v = t.kind == Token::Kind::Word ? toReal(t.text) : std::nullopt;
    if (!v) throw Malformed(t.line, what + " must be a number, not '" + t.text + "'");
    return *v;
  }
  bool boolean(const std::string& what) { return choice(what, "true", "false"); }
  // yes for the first spelling, no for the second.
  bool choice(const std::string& what, const char* yes, const char* no) {
    const Token& t = next(what);
    if (t.isWord(yes)) return true;
    if (t.isWord(no)) return false;
    throw Malformed(t.line, what + " must be " + yes + " or " + no + ", not '" + t.text + "'");
  }
  PageRef page(const std::string& what = "a page") {
    const Token& t = next(what);
    if (t.kind != Token::Kind::Word) throw Malformed(t.line, "expected " + what + " as a bare word");
    return parsePageRef(t.text, t.line, t.quoted);
  }
  // A page name alone, as the page stack takes it.
  std::string pageName() {
    PageRef r = page("a page name");
    if (!r.module.empty() || r.row || r.rowText) fail("'" + r.text + "' is not a plain page name");
    return r.page;
  }
  std::optional<std::string> body() {
    if (const Token* t = peek(); t && t->kind == Token::Kind::Body) {
      ++i_;
      return t->text;
    }
    return std::nullopt;
  }
  int bodyLine() const { return i_ > 0 ? tokens_[i_ - 1].line : raw_.line; }
  Arg arg(bool allowCallback) {
    const Token& t = next("a value");
    Arg a;
    if (t.kind == Token::Kind::String) {
      a.kind = Arg::Kind::String;
      a.text = t.text;
    } else if (t.kind == Token::Kind::Body) {
      throw Malformed(t.line, "a value cannot be a '{' body");
    } else if (t.text == "true" || t.text == "false") {
      a.kind = Arg::Kind::Bool;
      a.flag = t.text == "true";
    } else if (t.text == "nil") {
      a.kind = Arg::Kind::Nil;
    } else if (t.text.rfind("callback:", 0) == 0) {
      if (!allowCallback) throw Malformed(t.line, "a callback is only an argument of hook");
      a.kind = Arg::Kind::Callback;
      a.text = t.text.substr(9);
      if (a.text.empty()) throw Malformed(t.line, "callback: needs a name");
    } else if (auto n = toReal(t.text)) {
      a.kind = Arg::Kind::Number;
      a.number = *n;
    } else {
      throw Malformed(t.line, "'" + t.text + "' is not a value (a number, a quoted string, true, false or nil)");
    }
    return a;
  }
  // Removes key=VALUE from the remaining words.
  std::optional<std::string> option(const std::string& key) {
    const std::string prefix = key + "=";
    for (std::size_t k = i_; k < tokens_.size(); ++k) {
      if (tokens_[k].kind == Token::Kind::Word && tokens_[k].text.rfind(prefix, 0) == 0) {
        std::string v = tokens_[k].text.substr(prefix.size());
        tokens_.erase(tokens_.begin() + static_cast<long>(k));
        return v;
      }
    }
    return std::nullopt;
  }
  void end() {
    if (done()) return;
    const Token& t = tokens_[i_];
    if (t.kind == Token::Kind::Body) throw Malformed(t.line, "unexpected '{' body");
    if (isOption(t)) throw Malformed(t.line, "unknown option '" + t.text.substr(0, t.text.find('=')) + "'");
    throw Malformed(t.line, "unexpected '" + t.text + "'");
  }

 private:
  int lineHere() const { return done() ? (tokens_.empty() ? raw_.line : tokens_.back().line) : tokens_[i_].line; }
  const RawCommand& raw_;
  std::vector<Token> tokens_;
  std::size_t i_ = 0;
};

// tag=N, removed from the words; none when absent.
std::optional<int> tagOption(Words& w);

// A message type by its name; fails for an unknown one.
const google::protobuf::Descriptor* messageType(Words& w, const std::string& name);

// The type's body if the command has one, else an empty message.
void messageBody(Words& w, Command& c);

// The record type of a data kind; fails for an unknown one.
const google::protobuf::Descriptor* dataType(Words& w, const DataKindTypes& types, const std::string& kind);

// The kinds of player data held as one record without an id.
bool singleRecord(const std::string& kind);

// Two numbers separated by sep (WxH, X,Y).
std::pair<float, float> numberPair(Words& w, std::string_view text, char sep, const std::string& what);

// R,G,B with each part 0 to 255.
host::Color3B colour(Words& w);

// The list of a command that takes [@LIST] last; empty when none is named.
std::string listOption(Words& w);

// PAGE CONTROL: the container and the control a check reads.
void readControl(Words& w, Command& c);

// What a command's reader is given besides its words.
struct ReadContext {
  const RawCommand& raw;
  const DataKindTypes& dataTypes;
  // The word that names the command after `expect` (or the verb itself).
  std::string what;
};

}  // namespace scenario

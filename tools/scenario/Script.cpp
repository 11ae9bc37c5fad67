#include "scenario/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "host/GameMessage.h"

namespace scenario {

namespace pb = google::protobuf;

namespace {

template <class T>
std::optional<T> toInteger(std::string_view s) {
  T v{};
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> toReal(std::string_view s) {
  double v = 0;
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  while (true) {
    std::size_t at = s.find(sep, from);
    out.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    from = at + 1;
  }
}

bool isOption(const Token& t) {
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

std::optional<int> tagOption(Words& w) {
  auto v = w.option("tag");
  if (!v) return std::nullopt;
  auto n = toInteger<int>(*v);
  if (!n) w.fail("tag= must be a whole number, not '" + *v + "'");
  return n;
}

const pb::Descriptor* messageType(Words& w, const std::string& name) {
  const pb::Descriptor* d = findMessageType(name);
  if (!d) w.fail("unknown message type '" + name + "'");
  return d;
}

// The type's body if the command has one, else an empty message.
void messageBody(Words& w, Command& c) {
  if (auto b = w.body()) {
    c.body = parseBody(c.type, *b, w.bodyLine());
  } else {
    c.body = parseBody(c.type, "", w.line());
  }
}

std::int64_t recordId(const Body& b, const std::string& kind, int line) {
  const pb::FieldDescriptor* f = b.message->GetDescriptor()->FindFieldByName("id");
  if (!f || f->is_repeated()) throw Malformed(line, "records of " + kind + " have no id");
  if (!b.listed->find(f)) throw Malformed(line, "data " + kind + " needs an id");
  const pb::Reflection* r = b.message->GetReflection();
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: return r->GetInt32(*b.message, f);
    case pb::FieldDescriptor::CPPTYPE_INT64: return r->GetInt64(*b.message, f);
    case pb::FieldDescriptor::CPPTYPE_UINT32: return r->GetUInt32(*b.message, f);
    case pb::FieldDescriptor::CPPTYPE_UINT64: return static_cast<std::int64_t>(r->GetUInt64(*b.message, f));
    default: throw Malformed(line, "records of " + kind + " have no whole-number id");
  }
}

const pb::Descriptor* dataType(Words& w, const DataKindTypes& types, const std::string& kind) {
  const pb::Descriptor* d = types ? types(kind) : nullptr;
  if (!d) w.fail("unknown data kind '" + kind + "'");
  return d;
}

std::pair<float, float> numberPair(Words& w, std::string_view text, char sep, const std::string& what) {
  auto parts = split(text, sep);
  std::optional<double> a = parts.size() == 2 ? toReal(parts[0]) : std::nullopt;
  std::optional<double> b = parts.size() == 2 ? toReal(parts[1]) : std::nullopt;
  if (!a || !b) w.fail(what + " must be two numbers separated by '" + std::string(1, sep) + "', not '" + std::string(text) + "'");
  return {static_cast<float>(*a), static_cast<float>(*b)};
}

std::optional<host::NodeKind> nodeKind(std::string_view k) {
  using K = host::NodeKind;
  if (k == "label") return K::Label;
  if (k == "ttf") return K::Ttf;
  if (k == "sprite") return K::Sprite;
  if (k == "node") return K::Node;
  if (k == "menuitem") return K::MenuItem;
  if (k == "scrollview") return K::ScrollView;
  if (k == "layer") return K::Layer;
  return std::nullopt;
}

std::vector<headless::ControlDecl> layoutControls(std::string_view body, int line) {
  std::vector<Token> tokens = lexWords(body, line);
  RawCommand raw;
  raw.line = line;
  raw.tokens = std::move(tokens);
  Words w(raw, 0);
  std::vector<headless::ControlDecl> out;
  while (!w.done()) {
    const Token& nameTok = w.next("a control");
    if (nameTok.kind != Token::Kind::Word || isOption(nameTok))
      throw Malformed(nameTok.line, "expected a control name, found '" + nameTok.text + "'");
    headless::ControlDecl d;
    d.name = nameTok.text;
    const Token& kindTok = w.next("the kind of control " + d.name);
    auto kind = kindTok.kind == Token::Kind::Word ? nodeKind(kindTok.text) : std::nullopt;
    if (!kind) throw Malformed(kindTok.line, "unknown control kind '" + kindTok.text + "'");
    d.kind = *kind;
    while (const Token* t = w.peek()) {
      if (!isOption(*t)) break;
      const Token opt = w.next("an option");
      std::size_t eq = opt.text.find('=');
      std::string key = opt.text.substr(0, eq);
      std::string value = opt.text.substr(eq + 1);
      auto real = [&](const std::string& what) {
        auto v = toReal(value);
        if (!v) throw Malformed(opt.line, what + " must be a number, not '" + value + "'");
        return static_cast<float>(*v);
      };
      if (key == "size") {
        auto [x, y] = numberPair(w, value, 'x', "size=");
        d.size = host::Size{x, y};
      } else if (key == "scale") {
        d.scaleX = d.scaleY = real("scale=");
      } else if (key == "scaleX") {
        d.scaleX = real("scaleX=");
      } else if (key == "scaleY") {
        d.scaleY = real("scaleY=");
      } else if (key == "pos") {
        auto [x, y] = numberPair(w, value, ',', "pos=");
        d.position = host::Point{x, y};
      } else if (key == "anchor") {
        auto [x, y] = numberPair(w, value, ',', "anchor=");
        d.anchor = host::Point{x, y};
      } else if (key == "visible") {
        if (value != "true" && value != "false") throw Malformed(opt.line, "visible= must be true or false");
        d.visible = value == "true";
      } else if (key == "text") {
        d.text = value;
      } else if (key == "image") {
        d.image = value;
      } else {
        throw Malformed(opt.line, "unknown control option '" + key + "'");
      }
    }
    out.push_back(std::move(d));
  }
  return out;
}

// R,G,B with each part 0 to 255.
host::Color3B colour(Words& w) {
  std::string rgb = w.word("a colour R,G,B");
  auto parts = split(rgb, ',');
  std::optional<int> v[3];
  if (parts.size() == 3)
    for (int i = 0; i < 3; ++i) v[i] = toInteger<int>(parts[static_cast<std::size_t>(i)]);
  for (auto& x : v)
    if (!x || *x < 0 || *x > 255) w.fail("a colour is R,G,B with each part 0 to 255, not '" + rgb + "'");
  return {static_cast<std::uint8_t>(*v[0]), static_cast<std::uint8_t>(*v[1]), static_cast<std::uint8_t>(*v[2])};
}

// The list of a command that takes [@LIST] last; empty when none is named.
std::string listOption(Words& w) {
  if (const Token* t = w.peek(); t && t->kind == Token::Kind::Word && !t->text.empty() && t->text[0] == '@') {
    std::string list = w.word("a list").substr(1);
    if (list.empty()) w.fail("@ needs a list name");
    return list;
  }
  return {};
}

const std::map<std::string, Emitted>& emittedKinds() {
  static const std::map<std::string, Emitted> kinds = {
      {"sent", Emitted::Sent},         {"msgbox", Emitted::Msgbox},       {"posted", Emitted::Posted},
      {"notification", Emitted::Notification}, {"analytics", Emitted::Analytics}, {"called", Emitted::Called},
      {"animation", Emitted::Animation}, {"guide", Emitted::Guide},    {"sound", Emitted::Sound},
  };
  return kinds;
}

// The kinds of player data held as one record without an id.
bool singleRecord(const std::string& kind) { return kind == "basic" || kind == "AdventureData"; }

void parseExpect(Words& w, Command& c, const DataKindTypes& dataTypes) {
  const std::string what = w.word("what to expect");
  // Checks on one control of a container: PAGE CONTROL then the value.
  auto control = [&] {
    c.page = w.page();
    c.name = w.text("a control name");
  };
  if (what == "sent") {
    c.op = Op::ExpectSent;
    if (auto wait = w.option("wait")) {
      if (*wait != "true" && *wait != "false") w.fail("wait= must be true or false");
      c.flag = *wait == "true";
    }
    c.number = w.integer<int>("an opcode");
    if (w.done()) return;
    const std::string type = w.word("a message type or hex");
    if (type == "hex") {
      c.bytes = parseHex(w.text("hex bytes"), w.line());
      return;
    }
    c.type = messageType(w, type);
    messageBody(w, c);
  } else if (what == "no-sent") {
    c.op = Op::ExpectNoSent;
  } else if (what == "called") {
    c.op = Op::ExpectCalled;
    c.name = w.word("a callback name");
    while (!w.done()) c.args.push_back(w.arg(false));
  } else if (what == "not-called") {
    c.op = Op::ExpectNotCalled;
    c.name = w.word("a callback name");
  } else if (what == "returned") {
    c.op = Op::ExpectReturned;
    c.args.push_back(w.arg(false));
  } else if (what == "animation") {
    c.op = Op::ExpectAnimation;
    c.page = w.page();
    c.name = w.text("a timeline name");
  } else if (what == "no-animation") {
    c.op = Op::ExpectNoAnimation;
    c.page = w.page();
  } else if (what == "guide") {
    c.op = Op::ExpectGuide;
    c.flag = w.choice("the guide call", "begin", "end");
    c.number = w.integer<int>("a guide id");
  } else if (what == "label") {
    c.op = Op::ExpectLabel;
    control();
    c.text = w.text("the label's text");
  } else if (what == "visible" || what == "enabled" || what == "selected") {
    c.op = what == "visible" ? Op::ExpectVisible : what == "enabled" ? Op::ExpectEnabled : Op::ExpectSelected;
    control();
    c.flag = w.boolean(what);
  } else if (what == "sprite") {
    c.op = Op::ExpectSprite;
    control();
    c.text = w.text("an image file");
  } else if (what == "scale") {
    c.op = Op::ExpectScale;
    control();
    c.x = w.real("the scale");
    c.y = w.done() ? c.x : w.real("the vertical scale");
  } else if (what == "rotation") {
    c.op = Op::ExpectRotation;
    control();
    c.x = w.real("the rotation");
  } else if (what == "color") {
    c.op = Op::ExpectColor;
    control();
    c.color = colour(w);
  } else if (what == "image") {
    c.op = Op::ExpectImage;
    control();
    const std::string state = w.word("normal, selected or disabled");
    using S = host::MenuItemImage::State;
    if (state == "normal") c.imageState = S::Normal;
    else if (state == "selected") c.imageState = S::Selected;
    else if (state == "disabled") c.imageState = S::Disabled;
    else w.fail("an image state is normal, selected or disabled, not '" + state + "'");
    c.text = w.text("an image file");
  } else if (what == "position" || what == "size") {
    c.op = what == "position" ? Op::ExpectPosition : Op::ExpectSize;
    control();
    auto [x, y] = numberPair(w, w.word(what), ',', what);
    c.x = x;
    c.y = y;
  } else if (what == "offset") {
    c.op = Op::ExpectOffset;
    control();
    auto [x, y] = numberPair(w, w.word("offset"), ',', "offset");
    c.x = x;
    c.y = y;
  } else if (what == "rows") {
    c.op = Op::ExpectRows;
    c.page = w.page();
    if (c.page.row || c.page.rowText) w.fail("expect rows takes a page, not a cell");
    c.number = w.integer<int>("a row count");
    c.name = listOption(w);
  } else if (what == "page" || what == "top" || what == "cover") {
    c.op = what == "page" ? Op::ExpectPage : what == "top" ? Op::ExpectTop : Op::ExpectCover;
    c.name = w.pageName();
  } else if (what == "msgbox") {
    c.op = Op::ExpectMsgbox;
    c.text = w.text("the message text");
  } else if (what == "no-msgbox") {
    c.op = Op::ExpectNoMsgbox;
  } else if (what == "sound") {
    c.op = Op::ExpectSound;
    c.text = w.text("the sound file");
  } else if (what == "no-sound") {
    c.op = Op::ExpectNoSound;
  } else if (what == "card") {
    c.op = Op::ExpectCard;
    control();
    c.text = w.text("the card's icon");
    c.x = w.real("the card's life");
  } else if (what == "touch") {
    c.op = Op::ExpectTouch;
    c.flag = w.choice("the touch state", "blocked", "free");
  } else if (what == "posted") {
    c.op = Op::ExpectPosted;
    c.type = messageType(w, w.word("a game message type"));
    messageBody(w, c);
  } else if (what == "no-posted") {
    c.op = Op::ExpectNoPosted;
  } else if (what == "notification") {
    c.op = Op::ExpectNotification;
    c.text = w.text("the notification text");
    c.number = w.integer<std::int64_t>("the seconds");
  } else if (what == "no-notification") {
    c.op = Op::ExpectNoNotification;
  } else if (what == "analytics") {
    c.op = Op::ExpectAnalytics;
    c.text = w.text("the event");
  } else if (what == "no-analytics") {
    c.op = Op::ExpectNoAnalytics;
  } else if (what == "board") {
    c.op = Op::ExpectBoard;
    c.name = w.text("a board key");
    c.text = w.text("the value");
  } else if (what == "no-board") {
    c.op = Op::ExpectNoBoard;
    c.name = w.text("a board key");
  } else if (what == "boardfield") {
    c.op = Op::ExpectBoardField;
    c.name = w.word("a field name");
    c.args.push_back(w.arg(false));
  } else if (what == "userdefault") {
    c.op = Op::ExpectUserDefault;
    c.name = w.text("a key");
    c.text = w.text("the value");
  } else if (what == "data") {
    c.op = Op::ExpectData;
    c.name = w.word("a data kind");
    c.type = dataType(w, dataTypes, c.name);
    if (!singleRecord(c.name)) c.number = w.integer<std::int64_t>("a record id");
    auto b = w.body();
    if (!b) w.fail("expect data needs a { FIELDS } body");
    c.body = parseBody(c.type, *b, w.bodyLine());
  } else if (what == "no-data") {
    c.op = Op::ExpectNoData;
    c.name = w.word("a data kind");
    if (singleRecord(c.name)) w.fail("the " + c.name + " record always exists");
    dataType(w, dataTypes, c.name);
    c.number = w.integer<std::int64_t>("a record id");
  } else if (what == "log" || what == "no-log") {
    c.op = what == "log" ? Op::ExpectLog : Op::ExpectNoLog;
    c.text = w.text("the log text");
  } else if (what == "tappable" || what == "no-tappable") {
    c.op = what == "tappable" ? Op::ExpectTappable : Op::ExpectNoTappable;
    c.page = w.page();
    c.number = w.integer<int>("a tap item's tag");
    if (c.op == Op::ExpectTappable) c.text = w.text("the item's text");
  } else if (what == "lines") {
    c.op = Op::ExpectLines;
    control();
    c.rows.emplace_back();
    while (!w.done()) c.rows.back().push_back(w.text("a line's text"));
  } else if (what == "line-color" || what == "line-visible" || what == "line-font") {
    c.op = what == "line-color" ? Op::ExpectLineColor : what == "line-visible" ? Op::ExpectLineVisible : Op::ExpectLineFont;
    control();
    c.text = w.text("a line's text");
    if (c.op == Op::ExpectLineColor) c.color = colour(w);
    if (c.op == Op::ExpectLineVisible) c.flag = w.boolean("the line's visibility");
    if (c.op == Op::ExpectLineFont) c.text2 = w.text("the line's font");
  } else if (what == "font") {
    c.op = Op::ExpectFont;
    control();
    c.x = w.real("the font size");
  } else if (what == "listsize") {
    c.op = Op::ExpectListSize;
    c.page = w.page();
    if (c.page.row || c.page.rowText) w.fail("expect listsize takes a page, not a cell");
    c.number = w.integer<int>("the list's set-up size");
    c.number2 = w.integer<int>("the list's extra size");
    c.name = listOption(w);
  } else if (what == "gone") {
    c.op = Op::ExpectGone;
    c.page = w.page();
    if (!w.done()) c.name = w.text("a control name");
  } else if (what == "untouched") {
    c.op = Op::ExpectUntouched;
    control();
    if (const Token* t = w.peek(); t && !t->isWord("since")) {
      const std::string property = w.word("a property");
      c.written = headless::writtenByName(property);
      if (!c.written) {
        std::string known;
        for (std::size_t i = 0; i < static_cast<std::size_t>(headless::Written::Count); ++i)
          known += std::string(known.empty() ? "" : ", ") + headless::writtenName(static_cast<headless::Written>(i));
        w.fail("unknown property '" + property + "' (" + known + ")");
      }
    }
    if (!w.next("since MARK").isWord("since")) w.fail("expect untouched names its mark: since MARK");
    c.text = w.word("a mark");
  } else if (what == "log-count") {
    c.op = Op::ExpectLogCount;
    c.text = w.text("the log text");
    c.number = w.integer<int>("a count");
  } else {
    w.fail("unknown expectation 'expect " + what + "'");
  }
}

Command parseCommand(const RawCommand& raw, const DataKindTypes& dataTypes) {
  Command c;
  c.line = raw.line;
  c.source = raw.source;
  const Token& verbTok = raw.tokens.front();
  if (verbTok.kind != Token::Kind::Word) throw Malformed(raw.line, "a command begins with a word, not '" + verbTok.text + "'");
  const std::string& verb = verbTok.text;
  Words w(raw, 1);

  if (verb == "time") {
    c.op = Op::Time;
    c.number = w.integer<std::int64_t>("the epoch seconds");
  } else if (verb == "setting" || verb == "board" || verb == "userdefault") {
    c.op = verb == "setting" ? Op::Setting : verb == "board" ? Op::Board : Op::UserDefault;
    c.name = w.text("a key");
    c.text = w.text("the value");
  } else if (verb == "lang") {
    c.op = Op::Lang;
    c.name = w.text("a language key");
    if (c.name.empty() || c.name[0] != '@') w.fail("a language key begins with '@'");
    c.text = w.text("the text");
  } else if (verb == "boardfield") {
    c.op = Op::BoardField;
    c.name = w.word("a field name");
    c.args.push_back(w.arg(false));
  } else if (verb == "table") {
    c.op = Op::Table;
    c.name = w.word("a table name");
    c.rows = raw.rows;
    if (c.rows.empty()) w.fail("a table needs a header row");
  } else if (verb == "data") {
    c.op = Op::Data;
    c.name = w.word("a data kind");
    c.type = dataType(w, dataTypes, c.name);
    auto b = w.body();
    if (!b) w.fail("data needs a { FIELDS } body");
    c.body = parseBody(c.type, *b, w.bodyLine());
    if (!singleRecord(c.name)) c.number = recordId(c.body, c.name, c.line);
  } else if (verb == "item") {
    c.op = Op::Item;
    c.name = w.word("a table manager");
    c.number = w.integer<int>("an item id");
    c.type = host::TableItem::descriptor();
    auto b = w.body();
    if (!b) w.fail("item needs a { FIELDS } body");
    c.body = parseBody(c.type, *b, w.bodyLine());
  } else if (verb == "delete") {
    c.op = Op::Delete;
    c.name = w.word("a data kind");
    if (singleRecord(c.name)) w.fail("the " + c.name + " record cannot be deleted");
    dataType(w, dataTypes, c.name);
    c.number = w.integer<std::int64_t>("a record id");
  } else if (verb == "res") {
    c.op = Op::Res;
    c.number = w.integer<int>("a resource type");
    c.number2 = w.integer<int>("a resource id");
    c.type = host::ResInfo::descriptor();
    auto b = w.body();
    if (!b) w.fail("res needs a { FIELDS } body");
    c.body = parseBody(c.type, *b, w.bodyLine());
  } else if (verb == "layout") {
    c.op = Op::Layout;
    c.name = w.word("a layout name");
    const std::string suffix = ".ccbi";
    if (c.name.size() > suffix.size() && c.name.ends_with(suffix)) c.name.resize(c.name.size() - suffix.size());
    auto b = w.body();
    if (!b) w.fail("layout needs a { CONTROL KIND … } body");
    c.controls = layoutControls(*b, w.bodyLine());
  } else if (verb == "layoutsize") {
    c.op = Op::LayoutSize;
    c.name = w.word("a layout name");
    const std::string suffix = ".ccbi";
    if (c.name.size() > suffix.size() && c.name.ends_with(suffix)) c.name.resize(c.name.size() - suffix.size());
    auto [x, y] = numberPair(w, w.word("a size WxH"), 'x', "the size");
    c.x = x;
    c.y = y;
  } else if (verb == "chatapp") {
    c.op = Op::ChatApp;
    c.flag = w.choice("chatapp", "installed", "missing");
  } else if (verb == "userdefault-writes") {
    c.op = Op::UserDefaultWrites;
    c.flag = w.choice("userdefault-writes", "ok", "fail");
  } else if (verb == "random") {
    c.op = Op::Random;
    c.number = w.integer<int>("the next random value");
  } else if (verb == "costwarning") {
    c.op = Op::CostWarning;
    c.flag = w.choice("costwarning", "on", "off");
  } else if (verb == "listcells") {
    c.op = Op::ListCells;
    c.number = w.integer<int>("the number of live cells");
    if (c.number < 0) w.fail("the number of live cells cannot be negative");
  } else if (verb == "pick") {
    c.op = Op::Pick;
    c.name = w.text("a board key");
    c.text = w.text("the value");
  } else if (verb == "restricted") {
    c.op = Op::Restricted;
    c.text = w.text("a restricted word");
    if (c.text.empty()) w.fail("a restricted word cannot be empty");
  } else if (verb == "utcoffset") {
    c.op = Op::UtcOffset;
    c.number = w.integer<std::int64_t>("the offset from UTC in seconds");
    if (c.number < -86400 || c.number > 86400) w.fail("an offset from UTC lies within a day");
  } else if (verb == "start") {
    c.op = Op::Start;
  } else if (verb == "tick") {
    c.op = Op::Tick;
    c.number = w.done() ? 1 : w.integer<int>("the number of frames");
    if (c.number < 0) w.fail("the number of frames cannot be negative");
  } else if (verb == "advance") {
    c.op = Op::Advance;
    c.x = parseDuration(w.word("a duration"), c.line);
  } else if (verb == "main-menu") {
    c.op = Op::MainMenu;
  } else if (verb == "background") {
    c.op = Op::Background;
  } else if (verb == "foreground") {
    c.op = Op::Foreground;
  } else if (verb == "show" || verb == "push") {
    c.op = verb == "show" ? Op::Show : Op::Push;
    c.tag = tagOption(w);
    c.name = w.pageName();
  } else if (verb == "pop" || verb == "cover" || verb == "uncover") {
    c.op = verb == "pop" ? Op::Pop : verb == "cover" ? Op::Cover : Op::Uncover;
    c.name = w.pageName();
  } else if (verb == "press") {
    c.op = Op::Press;
    c.tag = tagOption(w);
    c.page = w.page();
    c.name = w.text("a callback name");
  } else if (verb == "scroll") {
    c.op = Op::Scroll;
    c.page = w.page();
    c.name = w.text("a scroll view name");
    auto [x, y] = numberPair(w, w.word("offset"), ',', "offset");
    c.x = x;
    c.y = y;
  } else if (verb == "drag") {
    c.op = Op::Drag;
    c.page = w.page();
    c.name = w.text("a scroll view name");
    c.flag = w.choice("drag", "on", "off");
  } else if (verb == "swipe") {
    c.op = Op::Swipe;
    c.page = w.page();
    c.number = w.integer<int>("the sideways distance of the swipe");
  } else if (verb == "spine") {
    c.op = Op::Spine;
    c.name = w.text("a skeleton name");
    c.flag = w.choice("the track report", "end", "loop");
    c.number = w.integer<int>("a track");
  } else if (verb == "tap") {
    c.op = Op::Tap;
    c.page = w.page();
    c.number = w.integer<int>("a tap item's tag");
  } else if (verb == "refresh") {
    c.op = Op::Refresh;
    c.page = w.page("a list cell PAGE#N");
    if (!c.page.row) w.fail("refresh takes PAGE#N, the row to show");
  } else if (verb == "input") {
    c.op = Op::Input;
    c.page = w.page();
    c.text = w.text("the input text");
  } else if (verb == "input-cancel") {
    c.op = Op::InputCancel;
    c.page = w.page();
  } else if (verb == "share") {
    c.op = Op::Share;
    c.page = w.page();
    c.text = w.text("the share result");
  } else if (verb == "animation-done") {
    c.op = Op::AnimationDone;
    c.page = w.page();
    c.name = w.text("a timeline name");
  } else if (verb == "hook") {
    c.op = Op::Hook;
    c.name = w.word("a hook name");
    while (!w.done()) c.args.push_back(w.arg(true));
  } else if (verb == "message") {
    c.op = Op::Message;
    const std::string type = w.word("a game message type");
    c.type = messageType(w, type);
    if (host::messageTypeOf(c.type->name()) == host::MSG_NONE || c.type->file()->package() != "host")
      w.fail("'" + type + "' is not a game message");
    messageBody(w, c);
  } else if (verb == "recv") {
    c.op = Op::Recv;
    c.number = w.integer<int>("an opcode");
    const std::string type = w.word("a message type or hex");
    if (type == "hex") {
      c.bytes = parseHex(w.text("hex bytes"), c.line);
    } else {
      c.type = messageType(w, type);
      messageBody(w, c);
    }
  } else if (verb == "fail") {
    c.op = Op::Fail;
    c.number = w.integer<int>("an opcode");
    c.name = w.word("a failure event");
    static const char* kEvents[] = {"luaSendPacketFailed", "luaConnectFailed", "luaTimeout", "luaPacketError"};
    bool known = false;
    for (const char* e : kEvents) known = known || c.name == e;
    if (!known)
      w.fail("a failure event is luaSendPacketFailed, luaConnectFailed, luaTimeout or luaPacketError, not '" + c.name + "'");
  } else if (verb == "cost-confirm") {
    c.op = Op::CostConfirm;
    c.flag = w.choice("the answer", "yes", "no");
  } else if (verb == "expect") {
    parseExpect(w, c, dataTypes);
  } else if (verb == "drain") {
    c.op = Op::Drain;
    if (!w.done()) {
      const std::string kind = w.word("a kind");
      auto it = emittedKinds().find(kind);
      if (it == emittedKinds().end())
        w.fail("unknown kind '" + kind + "' (sent, msgbox, posted, notification, analytics, called, animation, guide, sound)");
      c.kind = it->second;
    }
  } else if (verb == "mark") {
    c.op = Op::Mark;
    c.name = w.word("a mark name");
  } else if (verb == "dump") {
    c.op = Op::Dump;
    c.page = w.page();
  } else {
    throw Malformed(raw.line, "unknown command '" + verb + "'");
  }
  w.end();
  return c;
}

}  // namespace

PageRef parsePageRef(std::string_view text, int line,
                     const std::vector<std::pair<std::size_t, std::size_t>>& quoted) {
  PageRef r;
  r.text = std::string(text);
  auto bad = [&](const std::string& why) -> Malformed {
    return Malformed(line, "bad page reference '" + r.text + "': " + why);
  };
  auto name = [](std::string_view s) {
    return !s.empty() && s.find_first_of("#>@[]") == std::string_view::npos;
  };
  std::string_view head = text;
  std::size_t hash = text.find('#');
  if (hash != std::string_view::npos) {
    head = text.substr(0, hash);
    std::string_view tail = text.substr(hash + 1);
    // A row named by the text it shows: the quoted part right after '#'.
    auto q = std::find_if(quoted.begin(), quoted.end(), [&](const auto& part) { return part.first == hash + 1; });
    std::string_view rest;
    if (q != quoted.end()) {
      r.rowText = std::string(text.substr(q->first, q->second));
      if (r.rowText->empty()) throw bad("#\"TEXT\" needs a text");
      rest = text.substr(q->first + q->second);
      if (!rest.empty() && rest.front() != '@') throw bad("#\"TEXT\" is followed by @LIST or nothing");
      r.text = std::string(head) + "#" + describeArg(Arg{Arg::Kind::String, 0, *r.rowText, false}) + std::string(rest);
    } else {
      std::size_t at = tail.find('@');
      std::string_view row = tail.substr(0, at);
      if (row.empty() || row.find_first_not_of("0123456789") != std::string_view::npos)
        throw bad("#N needs a row number");
      r.row = toInteger<int>(row);
      if (!r.row) throw bad("row number out of range");
      rest = at == std::string_view::npos ? std::string_view{} : tail.substr(at);
    }
    for (const auto& part : quoted)
      if (part.first > hash + 1 || (part.first > hash && q == quoted.end())) throw bad("only #\"TEXT\" is quoted");
    if (!rest.empty()) {
      std::string_view list = rest.substr(1);
      if (!name(list)) throw bad("@ needs a list name");
      r.list = std::string(list);
    }
  } else if (text.find('@') != std::string_view::npos) {
    throw bad("@LIST follows #N");
  }
  if (std::size_t slash = head.find('/'); slash != std::string_view::npos) {
    std::string_view node = head.substr(slash + 1);
    // PAGE/NODE[N]: the N-th copy as a player sees them.
    if (std::size_t open = node.find('['); open != std::string_view::npos) {
      std::string_view copy = node.substr(open + 1);
      if (copy.size() < 2 || copy.back() != ']') throw bad("[N] needs a closing ']'");
      copy.remove_suffix(1);
      if (copy.find_first_not_of("0123456789") != std::string_view::npos) throw bad("[N] needs a whole number");
      r.underCopy = toInteger<int>(copy);
      if (!r.underCopy || *r.underCopy < 1) throw bad("[N] counts from 1");
      node = node.substr(0, open);
    }
    if (!name(node) || node.find('/') != std::string_view::npos) throw bad("/ needs a control name");
    if (r.row || r.rowText) throw bad("/NODE does not take #N");
    r.under = std::string(node);
    head = head.substr(0, slash);
  }
  std::size_t gt = head.find('>');
  std::string_view page = head.substr(0, gt);
  if (!name(page)) throw bad("missing page name");
  r.page = std::string(page);
  if (gt != std::string_view::npos) {
    std::string_view module = head.substr(gt + 1);
    if (!name(module)) throw bad("> needs a module name");
    r.module = std::string(module);
  }
  return r;
}

std::string describeArg(const Arg& a) {
  switch (a.kind) {
    case Arg::Kind::Number: {
      char buf[64];
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, a.number);
      return ec == std::errc() ? std::string(buf, p) : std::string("?");
    }
    case Arg::Kind::String: {
      std::string out = "\"";
      for (char ch : a.text) {
        if (ch == '"' || ch == '\\') out += '\\';
        if (ch == '\n') { out += "\\n"; continue; }
        if (ch == '\t') { out += "\\t"; continue; }
        out += ch;
      }
      return out + "\"";
    }
    case Arg::Kind::Bool: return a.flag ? "true" : "false";
    case Arg::Kind::Nil: return "nil";
    case Arg::Kind::Callback: return "callback:" + a.text;
  }
  return "?";
}

double parseDuration(std::string_view text, int line) {
  struct Unit { std::string_view suffix; double seconds; };
  // Longer suffixes first, so "ms" is not read as "s".
  static constexpr Unit kUnits[] = {{"ms", 0.001}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}};
  double scale = 1;
  std::string_view number = text;
  for (const auto& u : kUnits) {
    if (text.size() > u.suffix.size() && text.ends_with(u.suffix)) {
      number = text.substr(0, text.size() - u.suffix.size());
      scale = u.seconds;
      break;
    }
  }
  bool plain = !number.empty() && number.find_first_not_of("0123456789.") == std::string_view::npos;
  auto v = plain ? toReal(number) : std::nullopt;
  if (!v || !std::isfinite(*v * scale))
    throw Malformed(line, "bad duration '" + std::string(text) + "' (250ms, 5s, 2m, 1h, 3d or seconds)");
  return *v * scale;
}

Script parseScript(std::string_view text, const DataKindTypes& dataTypes) {
  Script script;
  std::set<std::string> callbacks;
  for (const RawCommand& raw : readCommands(text)) {
    Command c = parseCommand(raw, dataTypes);
    for (const Arg& a : c.args)
      if (a.kind == Arg::Kind::Callback) callbacks.insert(a.text);
    if (c.op == Op::ExpectSent && c.type) script.sentTypes.emplace(static_cast<int>(c.number), c.type);
    script.commands.push_back(std::move(c));
  }
  // A callback that no hook is given can never be called: a misspelt name.
  for (const Command& c : script.commands)
    if ((c.op == Op::ExpectCalled || c.op == Op::ExpectNotCalled) && !callbacks.count(c.name))
      throw Malformed(c.line, "no hook in this file is given callback:" + c.name);
  // A mark is set before an expectation counts from it.
  std::set<std::string> marks;
  for (const Command& c : script.commands) {
    if (c.op == Op::Mark) marks.insert(c.name);
    if (c.op == Op::ExpectUntouched && !marks.count(c.text))
      throw Malformed(c.line, "no mark " + c.text + " is set before this line");
  }
  return script;
}

}  // namespace scenario

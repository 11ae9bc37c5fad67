/*
 * Turns the words of one command into typed values for the command readers. The helpers that take
 * words move the one cursor in Words, so the order of a reader's calls is the order of words it
 * accepts; tagOption instead pulls its word out from wherever it stands ahead of the cursor. Input
 * a helper refuses leaves through Words::fail, which throws, so callers get usable values without
 * checking.
 */
#include "scenario/Words.h"

namespace scenario {

namespace pb = google::protobuf;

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

// c.type must be set first, because the body is parsed against it.
void messageBody(Words& w, Command& c) {
  if (auto b = w.body()) {
    c.body = parseBody(c.type, *b, w.bodyLine());
  } else {
    c.body = parseBody(c.type, "", w.line());
  }
}

const pb::Descriptor* dataType(Words& w, const DataKindTypes& types, const std::string& kind) {
  const pb::Descriptor* d = types ? types(kind) : nullptr;
  if (!d) w.fail("unknown data kind '" + kind + "'");
  return d;
}

bool singleRecord(const std::string& kind) { return kind == "basic" || kind == "AdventureData"; }

std::pair<float, float> numberPair(Words& w, std::string_view text, char sep, const std::string& what) {
  auto parts = split(text, sep);
  // "3,4" gives two parts; "3,4,5" gives three, so both numbers stay empty and the text is refused
  // below.
  std::optional<double> a = parts.size() == 2 ? toReal(parts[0]) : std::nullopt;
  std::optional<double> b = parts.size() == 2 ? toReal(parts[1]) : std::nullopt;
  if (!a || !b) w.fail(what + " must be two numbers separated by '" + std::string(1, sep) + "', not '" + std::string(text) + "'");
  return {static_cast<float>(*a), static_cast<float>(*b)};
}

host::Color3B colour(Words& w) {
  std::string rgb = w.word("a colour R,G,B");
  auto parts = split(rgb, ',');
  std::optional<int> v[3];
  // With any other count of parts v stays empty, which the range loop refuses.
  if (parts.size() == 3)
    for (int i = 0; i < 3; ++i) v[i] = toInteger<int>(parts[static_cast<std::size_t>(i)]);
  for (auto& x : v)
    if (!x || *x < 0 || *x > 255) w.fail("a colour is R,G,B with each part 0 to 255, not '" + rgb + "'");
  return {static_cast<std::uint8_t>(*v[0]), static_cast<std::uint8_t>(*v[1]), static_cast<std::uint8_t>(*v[2])};
}

std::string listOption(Words& w) {
  // Only peeks, so a word without the @ stays for the caller.
  if (const Token* t = w.peek(); t && t->kind == Token::Kind::Word && !t->text.empty() && t->text[0] == '@') {
    std::string list = w.word("a list").substr(1);
    if (list.empty()) w.fail("@ needs a list name");
    return list;
  }
  return {};
}

void readControl(Words& w, Command& c) {
  c.page = w.page();
  c.name = w.text("a control name");
}

}  // namespace scenario

/*
 * Turns scenario text into a checked Script. Each raw command's first word picks a table row whose
 * reader fills a Command, and a one-frame line then takes the lines up to its `end` as its events.
 * Checks that need more than one line, on callback names and marks, run once the commands are
 * read. Errors are thrown as Malformed with a line, so a caller gets a complete script or none.
 */
#include "scenario/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "scenario/Commands.h"
#include "scenario/Words.h"

namespace scenario {

namespace {

// What names an expectation: `expect` and one word.
constexpr std::string_view kExpect = "expect";

// The verb picks the command's row in Commands.def, whose reader takes the
// rest of the line.
Command parseCommand(const RawCommand& raw, const DataKindTypes& dataTypes) {
  Command c;
  c.line = raw.line;
  c.source = raw.source;
  const Token& verbTok = raw.tokens.front();
  if (verbTok.kind != Token::Kind::Word) throw Malformed(raw.line, "a command begins with a word, not '" + verbTok.text + "'");
  Words w(raw, 1);
  std::string verb = verbTok.text;
  std::string what = verb;
  const CommandEntry* entry = nullptr;
  // Expectations are keyed by two words: `expect data` is looked up as one verb with a space,
  // while what keeps the second word alone for the reader.
  if (verb == kExpect) {
    what = w.word("what to expect");
    verb += " " + what;
    entry = findCommand(verb);
    if (!entry) w.fail("unknown expectation '" + verb + "'");
  } else {
    entry = findCommand(verb);
    // A row whose verb holds a space is an expectation and is reached through the branch above,
    // even if a single token should spell both words.
    if (!entry || entry->verb.find(' ') != std::string_view::npos)
      throw Malformed(raw.line, "unknown command '" + verb + "'");
  }
  c.op = entry->op;
  entry->read(w, c, ReadContext{raw, dataTypes, what});
  w.end();
  return c;
}

// The word that closes a one-frame block.
constexpr std::string_view kEnd = "end";

bool closesBlock(const RawCommand& raw) { return raw.tokens.front().isWord(kEnd); }

// The lines after a one-frame, up to its `end`, are the frame's events: what
// the player, the server and the host do within one frame. Returns the index
// of the `end`.
std::size_t readFrame(const std::vector<RawCommand>& raws, std::size_t at, Command& block,
                      const DataKindTypes& dataTypes) {
  // Added to the messages below, so that an error on an inner line also tells where the block was
  // opened.
  const std::string opened = " (one-frame on line " + std::to_string(block.line) + ")";
  for (std::size_t i = at + 1; i < raws.size(); ++i) {
    const RawCommand& raw = raws[i];
    if (closesBlock(raw)) {
      Words w(raw, 1);
      w.end();
      if (block.events.empty()) throw Malformed(raw.line, "one-frame holds no event before its 'end'");
      block.endLine = raw.line;
      return i;
    }
    // The event is parsed in full before its place is checked, so a badly written event reports
    // its own error first.
    Command e = parseCommand(raw, dataTypes);
    const CommandEntry& entry = commandEntry(e.op);
    const std::string verb = "'" + std::string(entry.verb) + "'";
    if (e.op == Op::OneFrame) throw Malformed(e.line, "one-frame blocks do not nest" + opened);
    if (e.op == Op::Tick || e.op == Op::Advance)
      throw Malformed(e.line, verb + " moves on to other frames; it cannot stand inside one" + opened);
    if (entry.verb.starts_with(kExpect))
      throw Malformed(e.line, verb + " cannot stand inside one-frame: what the events post is handled at its 'end'" +
                                  ", so expect after it" + opened);
    // The checks above give the particular reason; this one comes last and refuses the rest that
    // may not stand in a frame.
    if (entry.place != Place::Event)
      throw Malformed(e.line, verb + " is no event; only the player's, the server's and the host's events stand " +
                                  "inside one-frame" + opened);
    block.events.push_back(std::move(e));
  }
  throw Malformed(block.line, "one-frame has no closing 'end'");
}

// Every command of a script, those inside blocks too.
template <class F>
void forEachCommand(const std::vector<Command>& commands, const F& f) {
  // A block is visited before its events and these in order, so the visits follow the file from
  // top to bottom. The check on marks depends on that.
  for (const Command& c : commands) {
    f(c);
    forEachCommand(c.events, f);
  }
}

}  // namespace

PageRef parsePageRef(std::string_view text, int line,
                     const std::vector<std::pair<std::size_t, std::size_t>>& quoted) {
  // The reference is taken apart from the right: what follows '#', then /NODE, then >MODULE, and
  // the page is what remains. So P>M#2@L gives row 2, list L, module M and page P.
  PageRef r;
  r.text = std::string(text);
  auto bad = [&](const std::string& why) -> Malformed {
    return Malformed(line, "bad page reference '" + r.text + "': " + why);
  };
  // A name is not empty and holds none of the reference's own signs. '/' is not among them, so the
  // control name is tested for it separately.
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
      // A quoted part is an offset and a length within text, so an '@' inside the quotes stays
      // part of the row's text and only what follows the part is read as @LIST.
      r.rowText = std::string(text.substr(q->first, q->second));
      if (r.rowText->empty()) throw bad("#\"TEXT\" needs a text");
      rest = text.substr(q->first + q->second);
      if (!rest.empty() && rest.front() != '@') throw bad("#\"TEXT\" is followed by @LIST or nothing");
      // The word no longer carries its quotes here, so they are put back, with escapes, for the
      // messages that show the reference.
      r.text = std::string(head) + "#" + describeArg(Arg{Arg::Kind::String, 0, *r.rowText, false}) + std::string(rest);
    } else {
      std::size_t at = tail.find('@');
      std::string_view row = tail.substr(0, at);
      // Digits only, so a sign is refused: #-1 fails here, while #0 is a valid row.
      if (row.empty() || row.find_first_not_of("0123456789") != std::string_view::npos)
        throw bad("#N needs a row number");
      r.row = toInteger<int>(row);
      if (!r.row) throw bad("row number out of range");
      rest = at == std::string_view::npos ? std::string_view{} : tail.substr(at);
    }
    // Quoted parts before the '#' are let through. After it only the row's text may be quoted, so
    // a quoted list name is refused.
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
  // Only head is searched, which stops before the '#', so a slash in a row's text or a list name
  // does not start a /NODE.
  if (std::size_t slash = head.find('/'); slash != std::string_view::npos) {
    std::string_view node = head.substr(slash + 1);
    // PAGE/NODE[N]: the N-th copy as a player sees them.
    if (std::size_t open = node.find('['); open != std::string_view::npos) {
      std::string_view copy = node.substr(open + 1);
      // The shortest valid remainder is one digit and the bracket. For "[]" only "]" is left, of
      // size 1, so the digits tested below are never empty.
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
  // Without a '>' gt is npos, and substr then takes the whole head as the page.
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
      // Without a precision to_chars writes the shortest text that reads back as the same double,
      // so 3 is shown as 3 and not as 3.000000.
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
  // The size test wants something before the suffix, so "s" alone is not stripped and fails as a
  // number. The first match ends the loop: 250ms becomes 250 times 0.001, a quarter of a second.
  for (const auto& u : kUnits) {
    if (text.size() > u.suffix.size() && text.ends_with(u.suffix)) {
      number = text.substr(0, text.size() - u.suffix.size());
      scale = u.seconds;
      break;
    }
  }
  // Letting through digits and dots alone shuts out signs, exponents and words such as inf, so a
  // negative duration cannot be written.
  bool plain = !number.empty() && number.find_first_not_of("0123456789.") == std::string_view::npos;
  auto v = plain ? toReal(number) : std::nullopt;
  // The product is tested and not just the number, because a finite number can still overflow once
  // it is multiplied by its unit.
  if (!v || !std::isfinite(*v * scale))
    throw Malformed(line, "bad duration '" + std::string(text) + "' (250ms, 5s, 2m, 1h, 3d or seconds)");
  return *v * scale;
}

Script parseScript(std::string_view text, const DataKindTypes& dataTypes) {
  Script script;
  const std::vector<RawCommand> raws = readCommands(text);
  for (std::size_t i = 0; i < raws.size(); ++i) {
    // readFrame takes the `end` of every block it reads, so one met here has no opening line.
    if (closesBlock(raws[i])) throw Malformed(raws[i].line, "'end' closes no one-frame block");
    Command c = parseCommand(raws[i], dataTypes);
    // The index moves to the closing `end` and the loop's increment steps past it: a one-frame at
    // index 3 with two events ends at 6, and reading goes on at 7.
    if (c.op == Op::OneFrame) i = readFrame(raws, i, c, dataTypes);
    script.commands.push_back(std::move(c));
  }
  // Names are gathered in a pass of their own, before the check, so an expectation may stand above
  // the hook that is given its callback.
  std::set<std::string> callbacks;
  forEachCommand(script.commands, [&](const Command& c) {
    for (const Arg& a : c.args)
      if (a.kind == Arg::Kind::Callback) callbacks.insert(a.text);
    // emplace keeps the first entry, so when a file expects two types on one opcode, the earlier
    // one decodes its packets in the transcript.
    if (c.op == Op::ExpectSent && c.type) script.sentTypes.emplace(static_cast<int>(c.number), c.type);
  });
  // A callback that no hook is given can never be called: a misspelt name.
  forEachCommand(script.commands, [&](const Command& c) {
    if ((c.op == Op::ExpectCalled || c.op == Op::ExpectNotCalled) && !callbacks.count(c.name))
      throw Malformed(c.line, "no hook in this file is given callback:" + c.name);
  });
  // A mark is set before an expectation counts from it.
  std::set<std::string> marks;
  // Marks are gathered and tested in the same pass, so here the order counts: a mark set further
  // down does not satisfy the expectation.
  forEachCommand(script.commands, [&](const Command& c) {
    if (c.op == Op::Mark) marks.insert(c.name);
    if (c.op == Op::ExpectUntouched && !marks.count(c.text))
      throw Malformed(c.line, "no mark " + c.text + " is set before this line");
  });
  return script;
}

}  // namespace scenario

// Host settings and the device: what the host is set to before or during a
// run, and the board and user defaults checked afterwards (docs/scenarios.md,
// "Host settings and the device"). Rows in Commands.def.
#include "scenario/Commands.h"
#include "scenario/Session.h"
#include "scenario/Words.h"

namespace scenario::commands {

// KEY "VALUE": setting, board, userdefault, expect userdefault.
void readKeyValue(Words& w, Command& c, const ReadContext&) {
  // Key and value go into the same two fields for all of these commands, so each of their run
  // functions can take name as the key and text as the value.
  c.name = w.text("a key");
  c.text = w.text("the value");
}
// A board KEY "VALUE": pick, expect board.
void readBoardKeyValue(Words& w, Command& c, const ReadContext&) {
  // Fills the same fields as readKeyValue; the difference is that a complaint about a missing word
  // speaks of a board key.
  c.name = w.text("a board key");
  c.text = w.text("the value");
}

void runSetting(Session& s, const Command& c) { s.host().setSetting(c.name, c.text); }

void readLang(Words& w, Command& c, const ReadContext&) {
  c.name = w.text("a language key");
  // The test for an empty key comes first, so that its first character is not looked at when there
  // is none. "@title" passes and "title" does not; the '@' stays part of the stored key.
  if (c.name.empty() || c.name[0] != '@') w.fail("a language key begins with '@'");
  c.text = w.text("the text");
}
void runLang(Session& s, const Command& c) { s.host().setLanguage(c.name, c.text); }

void runBoard(Session& s, const Command& c) { s.host().board().setVarible(c.name, c.text); }

// NAME VALUE: boardfield, expect boardfield.
void readBoardField(Words& w, Command& c, const ReadContext&) {
  c.name = w.word("a field name");
  // A field's value is read as an argument and not as plain text, so it can be turned into a host
  // value or matched against one. Exactly one is added, and the run functions take it from index
  // 0.
  c.args.push_back(w.arg(false));
}
void runBoardField(Session& s, const Command& c) { s.host().board().setField(c.name, toValue(c.args.at(0))); }

void runUserDefault(Session& s, const Command& c) { s.host().setUserDefault(c.name, c.text); }

void readUserDefaultWrites(Words& w, Command& c, const ReadContext&) {
  c.flag = w.choice("userdefault-writes", "ok", "fail");
}
// "ok" is stored as true, but the host is asked whether writes should fail, so the flag is
// negated: "ok" passes false and "fail" passes true.
void runUserDefaultWrites(Session& s, const Command& c) { s.host().failUserDefaultWrites(!*c.flag); }

void readCostWarning(Words& w, Command& c, const ReadContext&) { c.flag = w.choice("costwarning", "on", "off"); }
// No negation here: "on" is stored as true and passed on as true.
void runCostWarning(Session& s, const Command& c) { s.host().setCostWarning(*c.flag); }

void readChatApp(Words& w, Command& c, const ReadContext&) { c.flag = w.choice("chatapp", "installed", "missing"); }
void runChatApp(Session& s, const Command& c) { s.host().setChatAppInstalled(*c.flag); }

void readRandom(Words& w, Command& c, const ReadContext&) { c.number = w.integer<int>("the next random value"); }
// Adds to a queue and does not replace a setting, so the order of these commands in the scenario
// matters.
void runRandom(Session& s, const Command& c) { s.host().queueRandom(static_cast<int>(c.number)); }

void readRestricted(Words& w, Command& c, const ReadContext&) {
  c.text = w.text("a restricted word");
  // An empty string is contained in every text, so it could not stand for any one word.
  if (c.text.empty()) w.fail("a restricted word cannot be empty");
}
void runRestricted(Session& s, const Command& c) { s.host().addRestrictedWord(c.text); }

// The board key and the value to pick come from readBoardKeyValue.
void runPick(Session& s, const Command& c) { s.host().queueChooserPick(c.name, c.text); }

void runExpectBoard(Session& s, const Command& c) {
  auto& b = s.host().board();
  // Asking first whether the variable exists keeps a missing one apart from one that holds an
  // empty text.
  if (!b.hasVarible(c.name)) fail("board " + c.name + " " + quote(c.text), "no such variable");
  std::string v = b.getVarible(c.name);
  if (v != c.text) fail("board " + c.name + " " + quote(c.text), quote(v));
}

void readExpectNoBoard(Words& w, Command& c, const ReadContext&) { c.name = w.text("a board key"); }
void runExpectNoBoard(Session& s, const Command& c) {
  // The variable fails the check by existing, even with an empty value; its value only goes into
  // the message.
  if (s.host().board().hasVarible(c.name)) fail("no board " + c.name, quote(s.host().board().getVarible(c.name)));
}

void runExpectBoardField(Session& s, const Command& c) {
  host::Value v = s.host().board().getField(c.name);
  // The argument is matched against the field's value and not first converted with toValue, as
  // runBoardField does when it sets a field.
  if (!matches(c.args[0], v)) fail("boardfield " + c.name + " " + describeArg(c.args[0]), describeValue(v));
}

void runExpectUserDefault(Session& s, const Command& c) {
  auto v = s.host().userDefault(c.name);
  // A key that was never stored gets its own message, and has to be ruled out before the value is
  // dereferenced.
  if (!v) fail("userdefault " + c.name + " " + quote(c.text), "no such key");
  if (*v != c.text) fail("userdefault " + c.name + " " + quote(c.text), quote(*v));
}

}  // namespace scenario::commands

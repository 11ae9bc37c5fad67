// Presses and input: what the player does to a page, and the hand-built items
// a player taps (docs/scenarios.md, "Presses and input"). Rows in
// Commands.def.
#include "scenario/Commands.h"
#include "scenario/Session.h"
#include "scenario/Words.h"

namespace scenario::commands {

// Words are taken in the order they are written, so the tag option has to be read before the page
// and the callback name.
void readPress(Words& w, Command& c, const ReadContext&) {
  c.tag = tagOption(w);
  c.page = w.page();
  c.name = w.text("a callback name");
}
void runPress(Session& s, const Command& c) { s.host().press(s.resolve(c.page), c.name, c.tag); }

void readRefresh(Words& w, Command& c, const ReadContext&) {
  c.page = w.page("a list cell PAGE#N");
  // runRefresh dereferences the row without a test, so a reference without one has to be refused
  // while reading.
  if (!c.page.row) w.fail("refresh takes PAGE#N, the row to show");
}
void runRefresh(Session& s, const Command& c) {
  // The host gets the page, the row and the list name separately, hence resolvePage with the bare
  // page and not resolve. A false answer becomes the failure.
  if (!s.host().refreshRow(s.resolvePage(c.page), *c.page.row, c.page.list))
    fail("a list of " + c.page.page + " with row " + std::to_string(*c.page.row), "none");
}

void readInput(Words& w, Command& c, const ReadContext&) {
  c.page = w.page();
  c.text = w.text("the input text");
}
void runInput(Session& s, const Command& c) { s.host().input(s.resolve(c.page), c.text); }
void runInputCancel(Session& s, const Command& c) { s.host().inputCancel(s.resolve(c.page)); }

void readShare(Words& w, Command& c, const ReadContext&) {
  c.page = w.page();
  c.text = w.text("the share result");
}
void runShare(Session& s, const Command& c) { s.host().share(s.resolve(c.page), c.text); }

// PAGE NAME: animation-done, expect animation.
void readTimeline(Words& w, Command& c, const ReadContext&) {
  // The page and name land in the fields that both runAnimationDone and runExpectAnimation read.
  c.page = w.page();
  c.name = w.text("a timeline name");
}
void runAnimationDone(Session& s, const Command& c) { s.host().animationDone(s.resolve(c.page), c.name); }

// PAGE TAG: tap, expect no-tappable.
void readTap(Words& w, Command& c, const ReadContext&) {
  c.page = w.page();
  c.number = w.integer<int>("a tap item's tag");
}
void runTap(Session& s, const Command& c) {
  // The command's number is wider than int because other commands store 64-bit values in it. The
  // tag was read as an int, so the cast loses nothing.
  if (!s.host().tap(s.resolve(c.page), static_cast<int>(c.number)))
    fail("a tap item tagged " + std::to_string(c.number) + " on " + c.page.text, "none");
}

void readTappable(Words& w, Command& c, const ReadContext& ctx) {
  // Reuses the reading of tap, so page and tag sit in the same fields and only the item's text is
  // left to read.
  readTap(w, c, ctx);
  c.text = w.text("the item's text");
}
void runExpectTappable(Session& s, const Command& c) {
  auto text = s.host().tapItemText(s.resolve(c.page), static_cast<int>(c.number));
  const std::string item = "tap item " + std::to_string(c.number) + " on " + c.page.text;
  // A missing item is reported apart from one with another text, and this test has to come before
  // the dereference below.
  if (!text) fail(item + " " + quote(c.text), "none");
  if (*text != c.text) fail(item + " " + quote(c.text), quote(*text));
}
void runExpectNoTappable(Session& s, const Command& c) {
  auto text = s.host().tapItemText(s.resolve(c.page), static_cast<int>(c.number));
  // The item's presence alone fails, whatever its text; the text is only shown in the failure.
  if (text) fail("no tap item " + std::to_string(c.number) + " on " + c.page.text, quote(*text));
}

void readSwipe(Words& w, Command& c, const ReadContext&) {
  c.page = w.page();
  // Read as a whole number; runSwipe turns it into the float the host takes.
  c.number = w.integer<int>("the sideways distance of the swipe");
}
void runSwipe(Session& s, const Command& c) {
  if (!s.host().swipe(s.resolve(c.page), static_cast<float>(c.number))) fail("a touch layer on " + c.page.text, "none");
}

void readSpine(Words& w, Command& c, const ReadContext&) {
  c.name = w.text("a skeleton name");
  // "end" gives true and "loop" gives false.
  c.flag = w.choice("the track report", "end", "loop");
  c.number = w.integer<int>("a track");
}
void runSpine(Session& s, const Command& c) {
  // The flag is turned round for the host: "loop" is stored as false and passed as true, "end" the
  // other way. Swapping the words in readSpine would mean dropping the negation here.
  if (!s.host().reportSpineTrack(c.name, static_cast<int>(c.number), !*c.flag))
    fail("a skeleton " + c.name + " running track " + std::to_string(c.number), "none");
}

void readCostConfirm(Words& w, Command& c, const ReadContext&) { c.flag = w.choice("the answer", "yes", "no"); }
void runCostConfirm(Session& s, const Command& c) {
  // "yes" is passed as true. The host's false means there was no confirmation to answer, so a
  // stray answer fails the scenario.
  if (!s.host().answerCostConfirm(*c.flag)) fail("a cost confirmation showing", "none");
}

}  // namespace scenario::commands

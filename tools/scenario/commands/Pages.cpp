// Pages and navigation: the host's start, its hooks and its page stack, and
// what the stack shows (docs/scenarios.md, "Pages and navigation"). Rows in
// Commands.def.
#include <algorithm>

#include "checks/CheckPlayer.h"
#include "scenario/Commands.h"
#include "scenario/Session.h"
#include "scenario/Words.h"

namespace scenario::commands {

// For commands that take no words: it leaves the command as it was.
void readNothing(Words&, Command&, const ReadContext&) {}

// PAGE, a reference: dump, input-cancel, expect no-animation.
void readPage(Words& w, Command& c, const ReadContext&) { c.page = w.page(); }

// A page name alone, as the page stack takes it.
void readPageName(Words& w, Command& c, const ReadContext&) { c.name = w.pageName(); }

// The tag option comes before the page name and has to be read first; runShow and runPush pass
// both to the host.
void readTaggedPage(Words& w, Command& c, const ReadContext&) {
  c.tag = tagOption(w);
  c.name = w.pageName();
}

void runStart(Session& s, const Command&) {
  // The order is fixed: the layer starts, the host is pumped, and only then does the
  // checkConfigFiles hook run.
  s.layer().start();
  s.host().pump();
  s.hostHook("checkConfigFiles");
}
void readChecksPlayer(Words& w, Command& c, const ReadContext&) {
  c.number = w.integer<int>("the round");
  // Rounds count from 0, so kRounds itself is already too high. The message spells out the range
  // by hand and fits only while kRounds is 4.
  if (c.number < 0 || c.number >= checks::kRounds) w.fail("a round is 0 to 3");
}
void runChecksPlayer(Session& s, const Command& c) {
  checks::startAsThePlayer(s.host(), s.layer());
  // Leaves a trace of the round in the output: for round 2 it says that answers carry 2 outside
  // their lists.
  s.note("the page checks' player, round " + std::to_string(c.number) + ": answers carry " +
         std::to_string(c.number) + " outside their lists and rows 1 to 3 in them");
}
// Hooks are named by plain strings that the compiler cannot check, so the spelling has to be kept
// exactly, here and in the two below.
void runMainMenu(Session& s, const Command&) { s.hostHook("GamePrecedure_preEnterMainMenu"); }
void runBackground(Session& s, const Command&) { s.hostHook("GamePrecedure_enterBackGround"); }
void runForeground(Session& s, const Command&) { s.hostHook("GamePrecedure_enterForeground"); }

void runShow(Session& s, const Command& c) { s.host().showPage(c.name, c.tag); }
void runPush(Session& s, const Command& c) { s.host().pushPage(c.name, c.tag); }
void runPop(Session& s, const Command& c) { s.host().popPage(c.name); }
void runCover(Session& s, const Command& c) { s.host().coverPage(c.name); }
void runUncover(Session& s, const Command& c) { s.host().uncoverPage(c.name); }

void runExpectPage(Session& s, const Command& c) {
  std::string main = s.host().mainPageName();
  // An empty name means there is no main page, and the failure shows it as "none".
  if (main != c.name) fail("main page " + c.name, main.empty() ? "none" : main);
}

void runExpectTop(Session& s, const Command& c) {
  std::string top = s.host().topPageName();
  // Here "none" is also a name that can be expected: with no top page the empty name is replaced
  // before the comparison, so expecting none passes.
  if ((top.empty() ? "none" : top) != c.name) fail("top page " + c.name, top.empty() ? "none" : top);
}

void runExpectCover(Session& s, const Command& c) {
  auto covers = s.host().coverPages();
  // The cover may be anywhere among those showing, not only on top; the failure lists them all.
  if (std::find(covers.begin(), covers.end(), c.name) == covers.end()) {
    std::string found;
    for (const auto& p : covers) found += (found.empty() ? "" : ", ") + p;
    fail("cover " + c.name, found.empty() ? "no cover" : "covers " + found);
  }
}

void runDump(Session& s, const Command& c) {
  // A quiet session skips the whole line, so the page reference is not even resolved then.
  if (!s.quiet()) s.out() << s.host().dump(s.resolve(c.page));
}

}  // namespace scenario::commands

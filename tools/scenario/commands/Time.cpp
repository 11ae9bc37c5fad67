// Time and clocks: the clocks a scenario sets and moves (docs/scenarios.md,
// "Time and clocks"). Rows in Commands.def.
#include "scenario/Commands.h"
#include "scenario/Session.h"
#include "scenario/Words.h"

namespace scenario::commands {

void readTime(Words& w, Command& c, const ReadContext&) { c.number = w.integer<std::int64_t>("the epoch seconds"); }
void runTime(Session& s, const Command& c) { s.host().setTime(c.number); }

void readUtcOffset(Words& w, Command& c, const ReadContext&) {
  c.number = w.integer<std::int64_t>("the offset from UTC in seconds");
  if (c.number < -86400 || c.number > 86400) w.fail("an offset from UTC lies within a day");
}
void runUtcOffset(Session& s, const Command& c) { s.host().setUtcOffset(static_cast<std::int64_t>(c.number)); }

void readTick(Words& w, Command& c, const ReadContext&) {
  c.number = w.done() ? 1 : w.integer<int>("the number of frames");
  if (c.number < 0) w.fail("the number of frames cannot be negative");
}
void runTick(Session& s, const Command& c) { s.host().tick(static_cast<int>(c.number)); }

void readAdvance(Words& w, Command& c, const ReadContext&) { c.x = parseDuration(w.word("a duration"), c.line); }
void runAdvance(Session& s, const Command& c) { s.host().advance(c.x); }

// The block's events are read with it (parseScript), up to its `end`.
void readOneFrame(Words&, Command&, const ReadContext&) {}
// Each event runs as the frame's; what they post is handled once the last is
// done, so the `end` shows the page changes they caused.
void runOneFrame(Session& s, const Command& c) {
  s.host().inOneFrame([&] {
    for (const Command& event : c.events) s.run(event);
  });
  if (!s.quiet()) s.out() << c.endLine << ": end\n";
}

}  // namespace scenario::commands

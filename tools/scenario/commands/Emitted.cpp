// What the layer emitted: transient messages, notifications, analytics
// events, sounds, guide calls, timeline runs and log lines, checked in the
// order they came (docs/scenarios.md, "What the layer emitted"). Rows in
// Commands.def.
#include <algorithm>
#include <map>

#include "scenario/Commands.h"
#include "scenario/Session.h"
#include "scenario/Words.h"

namespace scenario::commands {

namespace {

// The words drain accepts, each with its kind. A new kind needs a row here, a line in runDrain
// that moves its mark, and its word in the message of readDrain, which lists the kinds by hand.
const std::map<std::string, Emitted>& emittedKinds() {
  static const std::map<std::string, Emitted> kinds = {
      {"sent", Emitted::Sent},         {"msgbox", Emitted::Msgbox},       {"posted", Emitted::Posted},
      {"notification", Emitted::Notification}, {"analytics", Emitted::Analytics}, {"called", Emitted::Called},
      {"animation", Emitted::Animation}, {"guide", Emitted::Guide},    {"sound", Emitted::Sound},
  };
  return kinds;
}

// The oldest unchecked timeline run on a container, or -1.
long nextAnimation(Session& s, const host::PageContainer* on) {
  // Runs are checked container by container, so a single cursor would not do: the second run may
  // be checked while the first, on another container, still waits. One flag per run keeps track
  // instead.
  auto& runs = s.rec().animations;
  auto& checked = s.animationChecked();
  // Runs recorded since the last look get a false flag and older flags keep their value. With
  // flags {true, true} and three runs, the third becomes unchecked. This also keeps every index
  // below within both lists.
  checked.resize(runs.size(), false);
  const std::uint64_t serial = s.host().serialOf(*on);
  // Going up from 0 makes the first hit the oldest one.
  for (std::size_t i = 0; i < runs.size(); ++i)
    if (!checked[i] && runs[i].container == serial) return static_cast<long>(i);
  return -1;
}

// Counts lines, not occurrences: a line holding the text twice counts once. It searches the whole
// log each time, since log lines have no cursor, so one line can satisfy several commands and
// drain does not hide it.
std::size_t logsContaining(Session& s, const std::string& text) {
  const auto& logs = s.rec().logs;
  return static_cast<std::size_t>(
      std::count_if(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace

void readExpectMsgbox(Words& w, Command& c, const ReadContext&) { c.text = w.text("the message text"); }
void runExpectMsgbox(Session& s, const Command& c) {
  // The wanted text goes in as well, so that a missing message box can be reported in the same
  // words as a wrong one. The text must match in full, unlike a log line, where a part is enough.
  const std::string& m =
      s.nextEmitted(s.rec().msgboxes, s.cursor().msgboxes, "msgbox " + quote(c.text), "no unchecked msgbox");
  if (m != c.text) fail("msgbox " + quote(c.text), "msgbox " + quote(m));
}
void runExpectNoMsgbox(Session& s, const Command&) {
  // The cursor is the index of the first unchecked message box. With three recorded, a cursor of 2
  // reports the last one and a cursor of 3 passes. The cursor is only read here, not moved.
  if (s.cursor().msgboxes < s.rec().msgboxes.size())
    fail("no unchecked msgbox", "msgbox " + quote(s.rec().msgboxes[s.cursor().msgboxes]));
}

void readExpectNotification(Words& w, Command& c, const ReadContext&) {
  c.text = w.text("the notification text");
  c.number = w.integer<std::int64_t>("the seconds");
}
void runExpectNotification(Session& s, const Command& c) {
  // Built once because it serves both failures: nothing left to check, and a notification that
  // differs.
  std::string expected = "notification " + quote(c.text) + " " + std::to_string(c.number);
  const headless::Notification& n =
      s.nextEmitted(s.rec().notifications, s.cursor().notifications, expected, "no unchecked notification");
  // Text and seconds must both agree; the failure shows both, so either difference can be seen.
  if (n.text != c.text || n.seconds != c.number)
    fail(expected, "notification " + quote(n.text) + " " + std::to_string(n.seconds));
}
void runExpectNoNotification(Session& s, const Command&) {
  if (s.cursor().notifications < s.rec().notifications.size())
    fail("no unchecked notification", "notification " + quote(s.rec().notifications[s.cursor().notifications].text));
}

void readExpectAnalytics(Words& w, Command& c, const ReadContext&) { c.text = w.text("the event"); }
void runExpectAnalytics(Session& s, const Command& c) {
  const std::string& e = s.nextEmitted(s.rec().analytics, s.cursor().analytics, "analytics " + quote(c.text),
                                       "no unchecked analytics event");
  if (e != c.text) fail("analytics " + quote(c.text), "analytics " + quote(e));
}
void runExpectNoAnalytics(Session& s, const Command&) {
  // Only events past the cursor count, so those already checked or drained do not make this fail.
  if (s.cursor().analytics < s.rec().analytics.size())
    fail("no unchecked analytics event", "analytics " + quote(s.rec().analytics[s.cursor().analytics]));
}

void readExpectSound(Words& w, Command& c, const ReadContext&) { c.text = w.text("the sound file"); }
void runExpectSound(Session& s, const Command& c) {
  const std::string& f =
      s.nextEmitted(s.rec().sounds, s.cursor().sounds, "sound " + quote(c.text), "no unchecked sound");
  if (f != c.text) fail("sound " + quote(c.text), "sound " + quote(f));
}
void runExpectNoSound(Session& s, const Command&) {
  if (s.cursor().sounds < s.rec().sounds.size())
    fail("no unchecked sound", "sound " + quote(s.rec().sounds[s.cursor().sounds]));
}

void readExpectGuide(Words& w, Command& c, const ReadContext&) {
  // The flag is true for "begin" and false for "end", as runExpectGuide reads it back.
  c.flag = w.choice("the guide call", "begin", "end");
  c.number = w.integer<int>("a guide id");
}
void runExpectGuide(Session& s, const Command& c) {
  // The flag is an optional, and dereferencing it relies on readExpectGuide having filled it.
  std::string expected = std::string("guide ") + (*c.flag ? "begin " : "end ") + std::to_string(c.number);
  const headless::GuideCall& g = s.nextEmitted(s.rec().guides, s.cursor().guides, expected, "no unchecked guide call");
  if (g.begin != *c.flag || g.id != c.number)
    fail(expected, std::string("guide ") + (g.begin ? "begin " : "end ") + std::to_string(g.id));
}

void runExpectAnimation(Session& s, const Command& c) {
  host::PageContainer& on = s.resolve(c.page);
  long i = nextAnimation(s, &on);
  // fail must not return: an index of -1 cast to std::size_t would be far outside both lists
  // below.
  if (i < 0) fail("animation " + c.name + " on " + c.page.text, "no unchecked animation on it");
  // The run is marked before its name is compared, so a run with the wrong name is used up too.
  // nextAnimation has already sized the flags to cover this index.
  s.animationChecked()[static_cast<std::size_t>(i)] = true;
  const std::string& ran = s.rec().animations[static_cast<std::size_t>(i)].name;
  if (ran != c.name) fail("animation " + c.name + " on " + c.page.text, "animation " + ran);
}
void runExpectNoAnimation(Session& s, const Command& c) {
  // Looks at this one container, so unchecked runs elsewhere do not matter. The run found is left
  // unmarked.
  long i = nextAnimation(s, &s.resolve(c.page));
  if (i >= 0)
    fail("no unchecked animation on " + c.page.text, "animation " + s.rec().animations[static_cast<std::size_t>(i)].name);
}

// "TEXT": expect log, expect no-log.
void readLogText(Words& w, Command& c, const ReadContext&) { c.text = w.text("the log text"); }
void runExpectLog(Session& s, const Command& c) {
  if (logsContaining(s, c.text) == 0) fail("a log line containing " + quote(c.text), "none");
}
void runExpectNoLog(Session& s, const Command& c) {
  // Any count but zero fails, and the failure gives how many lines matched.
  if (std::size_t n = logsContaining(s, c.text)) fail("no log line containing " + quote(c.text), std::to_string(n));
}

void readExpectLogCount(Words& w, Command& c, const ReadContext&) {
  c.text = w.text("the log text");
  c.number = w.integer<int>("a count");
}
void runExpectLogCount(Session& s, const Command& c) {
  // The count covers the log from its beginning, not from the previous log check, and must be met
  // exactly: two matching lines fail a count of 1.
  std::size_t n = logsContaining(s, c.text);
  if (n != static_cast<std::size_t>(c.number))
    fail(std::to_string(c.number) + " log lines containing " + quote(c.text), std::to_string(n));
}

void readDrain(Words& w, Command& c, const ReadContext&) {
  // With no word the kind stays unset, which runDrain takes as every kind.
  if (w.done()) return;
  const std::string kind = w.word("a kind");
  auto it = emittedKinds().find(kind);
  // w.fail must not return, since the iterator is dereferenced right after.
  if (it == emittedKinds().end())
    w.fail("unknown kind '" + kind + "' (sent, msgbox, posted, notification, analytics, called, animation, guide, sound)");
  c.kind = it->second;
}
void runDrain(Session& s, const Command& c) {
  // True for every kind when none was named, otherwise for the named one alone.
  auto all = [&](Emitted k) { return !c.kind || *c.kind == k; };
  auto& r = s.rec();
  auto& cur = s.cursor();
  // Draining moves the cursor to the end and keeps the records. With five messages sent the cursor
  // becomes 5, and the next one sent, at index 5, is the first unchecked.
  if (all(Emitted::Sent)) cur.sent = r.sent.size();
  if (all(Emitted::Msgbox)) cur.msgboxes = r.msgboxes.size();
  if (all(Emitted::Posted)) cur.posted = r.posted.size();
  if (all(Emitted::Notification)) cur.notifications = r.notifications.size();
  if (all(Emitted::Analytics)) cur.analytics = r.analytics.size();
  if (all(Emitted::Guide)) cur.guides = r.guides.size();
  if (all(Emitted::Sound)) cur.sounds = r.sounds.size();
  // Timeline runs have flags instead of a cursor, so all of them are set, including runs
  // nextAnimation has not yet made a flag for.
  if (all(Emitted::Animation)) s.animationChecked().assign(r.animations.size(), true);
  if (all(Emitted::Called))
    for (auto& [n, cb] : s.recorders()) cb->checked = cb->calls.size();
}

}  // namespace scenario::commands

#pragma once
// The page checks play every page as a hurried player would: they leave pages
// in every way the host offers, tap every callback twice and two at once,
// come back to a page left half-way, follow what a tap opens, lose answers
// and feed answers with absent, zero, negative and far-off fields, in
// another order than the page expects. The pages are the registered modules
// and the answer catalogue's tables; each page's taps are its press table's
// (fl::PressCatalogue), a row's on the first and on the last row of its
// list, so a page added to the layer is checked without editing a check. A
// container that is no page (a hub's tab, an overlay a hook lays) is opened
// as the player opens it (page_openers.h).
//
// The player holds something of everything (checks/CheckPlayer.h: records 1
// to 3 of every kind of data, rows 1 to 3 of every typed table, his
// alliance, the board keys each page looks for on entry), and answers come
// terse or in full, a full answer of a round (numbers r, enums their r-th
// value, lists rows 1 to 3). After each tap the clock moves on through what
// the tap scheduled (at least a second) and every timeline the page ran
// ends, before a check looks.
//
// The checks, a file each:
//   page_check_left_test.cpp          a page that left does nothing
//   page_check_twice_test.cpp         twice is once (taps twice; an answer twice,
//                                     judged on the page on top)
//   page_check_second_visit_test.cpp  a second visit starts from what the caller holds
//                                     (and a tap's answer that reaches it late, twice,
//                                     then failed, reaches the player's records once)
//   page_check_jump_test.cpp          a jump into an open page shows what the jump asked for
//   page_check_no_cause_test.cpp      no request without a cause
//   page_check_order_test.cpp         answers in another order
//   page_check_choice_test.cpp        a choice belongs to the caller and the item it was made for
//   page_check_one_frame_test.cpp     one frame equals one after the other
//   page_check_lost_test.cpp          a lost answer, then again
//
// FL_PAGE=NAME runs every check for that page alone. FL_FUZZ_RUNS (rounds a
// page; default 1) and FL_FUZZ_SEED (default 20261229) scale and replay a
// run, in every check; the seed is printed, and each finding names the
// page, the check, its round and its steps. Delayed calls are counted on
// the node they wait on, whichever visit started them.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/FuzzSettings.h"
#include "base/Numbers.h"
#include "checks/CheckPlayer.h"
#include "framework/tests/page_drive.h"
#include "framework/tests/page_openers.h"
#include "framework/runtime/Ledger.h"
#include "framework/tests/runtime_fixture.h"

namespace rt::checking {

constexpr int kShards = 8;
// The one-frame check plays three worlds a pair, each a fresh player: it
// takes more shards, so that they run side by side.
constexpr int kOneFrameShards = 24;

// Findings that are a page's own behaviour: the page (none: any page), the
// check, words of the finding (it is excepted when it holds them), and why,
// in the page's own words.
struct Exception {
  const char* page;
  const char* check;
  const char* words;
  const char* why;
};

constexpr const char* kSecondVisit = "a second visit starts from what the caller holds";
constexpr const char* kTwice = "twice is once";
constexpr const char* kNoCause = "no request without a cause";
constexpr const char* kJump = "a jump into an open page shows what the jump asked for";
constexpr const char* kOrder = "answers in another order";
constexpr const char* kLeft = "a page that left does nothing";
constexpr const char* kChoice = "a choice belongs to the caller and the item it was made for";
constexpr const char* kLost = "a lost answer, then again";
constexpr const char* kOneFrame = "one frame equals one after the other";
// The scenario replay's findings (scenario_replay_test.cpp), excepted in the
// same table by the scenario's path or the page.
constexpr const char* kReplay = "every scenario is played again";

// Bytes as the scenarios write them: two hex digits a byte.
inline std::string hexOf(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char ch : bytes) {
    hex += kDigits[ch >> 4];
    hex += kDigits[ch & 15];
  }
  return hex;
}

// --- the lines of a finding's scenario

// A text as a scenario quotes it.
inline std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    if (ch == '\n') {
      out += "\\n";
      continue;
    }
    out += ch;
  }
  return out + "\"";
}

// Expectations of the page's own controls (a dump's top-level lines) as
// the lines show them, at most `most`.
inline std::vector<std::string> controlChecks(const std::string& ref, const std::vector<std::string>& shown,
                                              int most) {
  std::vector<std::string> out;
  for (const std::string& l : shown) {
    // A control of the page itself, not of a cell or sub-container.
    if (l.rfind("  ", 0) != 0 || l.rfind("   ", 0) == 0) continue;
    std::istringstream in(l);
    std::string kind, name;
    in >> kind >> name;
    auto value = [&](const char* prop) -> std::optional<std::string> {
      const std::size_t found = l.find(std::string(" ") + prop + "=");
      if (found == std::string::npos) return std::nullopt;
      const std::size_t start = found + std::string(prop).size() + 2;
      if (l[start] == '"') return l.substr(start, l.find('"', start + 1) - start + 1);
      const std::size_t end = l.find(' ', start);
      return l.substr(start, end == std::string::npos ? std::string::npos : end - start);
    };
    if (const auto hidden = value("visible"); hidden && *hidden == "false") {
      out.push_back("expect visible " + ref + " " + name + " false");
    } else {
      if (auto t = value("text")) out.push_back("expect label " + ref + " " + name + " " + *t);
      if (auto e = value("enabled")) out.push_back("expect enabled " + ref + " " + name + " " + *e);
      if (auto i = value("image"); i && kind == "sprite") out.push_back("expect sprite " + ref + " " + name + " " + *i);
    }
    if (static_cast<int>(out.size()) >= most) break;
  }
  return out;
}

// Whether the finding is one the exceptions table holds (page_checks.cpp).
bool excepted(const std::string& page, const std::string& check, const std::string& what);

// --- what a player sees of a page (page_checks.cpp)

// A page as the host dumps it, its lines in order: controls are listed in
// the order the page first touched them, which is no part of what it shows.
// A hidden control shows nothing of itself but that it is hidden.
std::string asSeen(const std::string& line);
std::multiset<std::string> linesOf(const std::string& dump);
// A control the host lists only once a page touches it: one that a visit
// touched and left as the layout has it shows what an untouched one does.
bool asTheLayoutHasIt(const std::string& line);
// The lines each dump shows that the other does not, controls as the layout
// has them aside.
std::pair<std::vector<std::string>, std::vector<std::string>> differences(const std::string& was,
                                                                          const std::string& is);
bool sameShown(const std::string& a, const std::string& b);
// Where two dumps of a page part: a line each shows that the other does not.
std::string firstDifference(const std::string& was, const std::string& is);

// The board keys a page looks for on entry and nobody left, found once per
// page in a world of their own, so that no check's first visit is a second.
const std::vector<std::string>& boardKeysReadOnEntry(const std::string& page);

// What a visit shows and sends once it has its answers.
struct Seen {
  std::string shows;
  std::vector<std::pair<int, std::string>> sends;
  // The player's records once the visit is answered, sorted.
  std::vector<std::string> holds;
};

class FreshPlayer;

class PageChecks : public RuntimeTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    checks::startAsThePlayer(host, layer);
    catalogue_ = layer.module<fl::AnswerCatalogue>();
    ASSERT_NE(catalogue_, nullptr);
  }

  void TearDown() override {
    for (const std::string& f : findings_) ADD_FAILURE() << f;
    std::cout << "page checks: " << pages_ << " pages, " << presses_ << " presses, " << findings_.size()
              << " findings\n";
    // A shard of a check that drove no page reached nothing it claims to.
    const char* only = std::getenv("FL_PAGE");
    if (::testing::UnitTest::GetInstance()->current_test_info()->value_param() && !(only && *only) && pages_ == 0)
      ADD_FAILURE() << "this shard of the check drove no page";
    if (lostTaps_) std::cout << "lost answers: " << lostTaps_ << " taps\n";
    if (owedTaps_) std::cout << "owed answers: " << owedTaps_ << " taps\n";
  }

  // The pages of this shard of `shards`; with FL_PAGE set, that page alone
  // (in the first shard).
  std::vector<std::string> pages(int shards = kShards) {
    std::vector<std::string> out;
    if (const char* only = std::getenv("FL_PAGE"); only && *only) {
      if (GetParam() == 0) out.emplace_back(only);
      return out;
    }
    int index = 0;
    for (const std::string& name : drive::allPages(layer))
      if (index++ % shards == GetParam()) out.push_back(name);
    return out;
  }

  const fl::Answers* table(const std::string& page) const { return catalogue_->of(page); }

  // The container the page's events go to: its own, or the one its opener
  // opened (a hub's tab, an overlay); nullptr when it is not open.
  host::PageContainer* find(const std::string& page) {
    if (const drive::Opener* o = drive::openerOf(page)) return drive::findOpened(host, *o);
    return host.findPage(page);
  }
  // The page on the host's stack that holds it: its own name, or its holder's.
  static std::string stackOf(const std::string& page) {
    const drive::Opener* o = drive::openerOf(page);
    return o && o->via ? o->via : page;
  }

  // --- steps, kept so a finding says how it was reached
  void step(const std::string& s) { steps_.push_back(s); }
  void finding(const std::string& page, const std::string& check, const std::string& what) {
    if (excepted(page, check, what)) return;
    std::ostringstream out;
    out << "page " << page << ", check \"" << check << "\": " << what << "\n  steps:";
    for (const std::string& s : steps_) out << " " << s << ";";
    if (seen_.insert(page + check + what).second) findings_.push_back(out.str());
  }

  // Back to the main menu with nothing over it. What the visits left owed
  // is lost with the connection, so that the next visit starts with nothing
  // owed (the server would answer it first); `keepOwed` leaves it owed, for
  // the roads of a late answer.
  void toMenu(bool keepOwed = false) {
    if (script_) {
      const std::vector<std::string> pushed = host.pushedPages();
      for (auto it = pushed.rbegin(); it != pushed.rend(); ++it) script_->push_back("pop " + *it);
      if (host.mainPageName() != "MainPage") script_->push_back("show MainPage");
    }
    popDownTo("");
    for (const std::string& cover : host.coverPages()) host.uncoverPage(cover);
    while (host.answerCostConfirm(false)) {
    }
    if (host.mainPageName() != "MainPage") host.showPage("MainPage");
    host.tick();
    if (!keepOwed) dropOwed();
  }
  void dropOwed() {
    const auto& owed = layer.ledger().owed();
    if (owed.empty()) return;
    host.failPacket(owed.begin()->first, "luaConnectFailed");
    host.tick();
  }
  // A failure event for the answer, written to the script as a scenario's `fail` line.
  void fail(int opcode, const char* event) {
    if (script_) script_->push_back("fail " + std::to_string(opcode) + " " + event);
    host.failPacket(opcode, event);
  }

  // The answers of the page's table it holds (its standing ones, and the
  // one-shots something asked for), each of the kind; every answer it
  // declares when all is set.
  void answerAll(const std::string& page, const drive::AnswerKind& kind, bool all = false) {
    const fl::Answers* t = table(page);
    if (!t) return;
    for (const fl::Answers::Answer& a : t->answers()) {
      if (a.oneShot && !all && !t->asked(a.opcode)) continue;
      const std::string type = drive::typeOf(a);
      deliver(a.opcode, type, type.empty() ? std::string() : kind.encode(type));
    }
  }

  // The server sends the answer; written to the script as a scenario's
  // `recv` line while one is kept.
  void deliver(int opcode, const std::string& type, const std::string& bytes) {
    if (script_) script_->push_back(recvLine(opcode, type, bytes));
    host.deliverPacket(opcode, bytes);
  }
  static std::string recvLine(int opcode, const std::string& type, const std::string& bytes) {
    if (!type.empty())
      if (auto m = fl::msg::make(type); m && m->ParsePartialFromString(bytes))
        return "recv " + std::to_string(opcode) + " " + type + " { " + m->ShortDebugString() + " }";
    return "recv " + std::to_string(opcode) + " hex \"" + hexOf(bytes) + "\"";
  }

  // The board keys the page looks for on entry: the fixture leaves each of
  // them as the round's number (3, the round of the full answers, in the
  // checks that play no other round).
  void leaveBoardKeys(const std::string& page) {
    for (const std::string& key : boardKeysReadOnEntry(page)) {
      host.board().setVarible(key, std::to_string(boardRound_));
      if (script_) script_->push_back("board " + key + " \"" + std::to_string(boardRound_) + "\"");
    }
  }

  // The page opened and given its first answers; false when it does not stay
  // open. `asMain`: shown as the main page, as a page the player only ever
  // meets shown is opened (else pushed).
  // `beforeAnswers` runs once the page is opened, before its answers come
  // (answers the server owes from before it).
  bool open(const std::string& page, const drive::AnswerKind& kind, bool asMain = false,
            const std::function<void()>& beforeAnswers = {}) {
    playing_ = page;
    leaveBoardKeys(page);
    step("open " + page);
    if (const drive::Opener* o = drive::openerOf(page)) {
      if (script_) script_->push_back("# " + page + " opened as the player opens it: " + drive::describe(*o));
      drive::openAsPlayer(host, *o);
    } else if (asMain) {
      if (script_) script_->push_back("show " + page);
      host.showPage(page);
    } else {
      if (script_) script_->push_back("push " + page);
      host.pushPage(page);
    }
    if (beforeAnswers) beforeAnswers();
    if (table(page)) step(std::string("its answers ") + kind.name);
    answerAll(page, kind);
    host.tick();
    endTimelines();
    ++pages_;
    return find(page) != nullptr;
  }

  // The clock moves on through what was scheduled (to the last end of what
  // the nodes run, at least a second and at most two minutes), and every
  // timeline run since the last look ends. While the clock stands still
  // (a check comparing what a page shows before and after), frames pass.
  void letTimePass() {
    if (clockStill_)
      host.tick();
    else
      host.advance(std::clamp(host.timeToLastActionEnd(), 1.0, 120.0));
    endTimelines();
  }
  void endTimelines() {
    for (int round = 0; round < 4 && timelinesEnded_ < rec().animations.size(); ++round) {
      const std::size_t from = timelinesEnded_;
      timelinesEnded_ = rec().animations.size();
      host.endTimelines(from);
      host.tick();
    }
    timelinesEnded_ = rec().animations.size();
  }

  // A visit: the page opened and answered, and what it then shows and sent.
  std::optional<Seen> visit(const std::string& page, const drive::AnswerKind& kind) {
    const std::size_t from = rec().sent.size();
    if (!open(page, kind)) return std::nullopt;
    Seen seen;
    seen.shows = host.dump(*find(page));
    seen.sends = sentSince(from);
    seen.holds = host.dataLines();
    std::sort(seen.holds.begin(), seen.holds.end());
    return seen;
  }

  // The page's taps (a row's on the first and on the last row) in an order of the seed's.
  std::vector<drive::Tap> callbacks(const std::string& page, std::mt19937& rng) {
    std::vector<drive::Tap> out = drive::withLastRows(drive::tapsOf(layer, page));
    std::shuffle(out.begin(), out.end(), rng);
    return out;
  }

  // The container a tap goes to: the page, or the first (or last) row of
  // the list or container under the control; nullptr when it is not there,
  // and for the last row of a list of one (its first).
  host::PageContainer* target(const std::string& page, const drive::Tap& tap) {
    host::PageContainer* c = find(page);
    if (!c || !tap.onRow()) return c;
    if (tap.rows == fl::Presses::Rows::Under) {
      if (!tap.lastRow) return host.findUnder(*c, tap.where, 1);
      int last = 0;
      while (host.findUnder(*c, tap.where, last + 1)) ++last;
      return last > 1 ? host.findUnder(*c, tap.where, last) : nullptr;
    }
    if (!tap.lastRow) return host.findCell(*c, 1, tap.where);
    const int last = host.rowCount(*c, tap.where).value_or(0);
    if (last <= 1) return nullptr;
    if (host::PageContainer* cell = host.findCell(*c, last, tap.where)) return cell;
    return host.refreshRow(*c, last, tap.where) ? host.findCell(*c, last, tap.where) : nullptr;
  }

  // The scenario reference of a tap's container.
  std::string refOf(const std::string& page, const drive::Tap& tap, host::PageContainer* c) {
    if (!tap.onRow() || !c) return stackOf(page);
    if (const host::CCReViSvItemData* row = c->getItemDate())
      return stackOf(page) + "#" + std::to_string(row->mID) + "@" + tap.where;
    return host.describe(c);
  }

  // Taps the callback on the page (a row's on its row); what it opened
  // over the page goes again. False when the page left. Twice in one frame,
  // both taps come before what the first posted is handled; twice in two, a
  // frame passes between them, and the second tap goes only while nothing
  // covers the page, as a player's finger finds it.
  bool press(const std::string& page, const drive::Tap& tap, int times, bool oneFrame) {
    step("press " + tap.name() + (times > 1 ? oneFrame ? " twice in one frame" : " twice" : ""));
    const std::map<std::string, int> delayedBefore = delayedCalls();
    const std::size_t sentFrom = rec().sent.size();
    auto taps = [&] {
      for (int i = 0; i < times; ++i) {
        const std::vector<std::string> pushed = host.pushedPages();
        host::PageContainer* c = target(page, tap);
        // A frame later, the second tap finds the page only while nothing
        // covers it: no page pushed over it, no touch block, and no waiting
        // cover, which the host shows from the frame after a request with
        // the wait flag until its answer.
        const bool waiting = std::any_of(rec().sent.begin() + static_cast<std::ptrdiff_t>(sentFrom), rec().sent.end(),
                                         [](const headless::SentPacket& p) { return p.wait; });
        const bool covered = (!pushed.empty() && pushed.back() != stackOf(page)) || host.noTouchShown() || waiting;
        if (!c || (i > 0 && !oneFrame && covered)) break;
        if (script_) script_->push_back(std::string(oneFrame ? "  " : "") + "press " + refOf(page, tap, c) + " " + tap.callback);
        host.press(*c, tap.callback);
        ++presses_;
        if (!oneFrame) host.tick();
      }
    };
    if (oneFrame) {
      if (script_) script_->push_back("one-frame");
      host.inOneFrame(taps);
      if (script_) script_->push_back("end");
    } else {
      taps();
    }
    host.tick();
    noteDelayedCalls(page, delayedBefore);
    letTimePass();
    return find(page) != nullptr;
  }

  // Two taps in one frame: the tap on the page's first row and the other
  // one, as two fingers do. False when the page left.
  // With `uncovered`, the second only while nothing covers the page.
  bool pressBoth(const std::string& page, const drive::Tap& a, const drive::Tap& b, bool uncovered = false) {
    step("press " + a.name() + " and " + b.name() + " in one frame");
    const std::map<std::string, int> delayedBefore = delayedCalls();
    const std::vector<std::string> pushed = host.pushedPages();
    host.inOneFrame([&] {
      for (const drive::Tap* tap : {&a, &b}) {
        if (tap == &b && uncovered && (host.pushedPages() != pushed || host.noTouchShown())) break;
        if (host::PageContainer* c = target(page, *tap)) {
          host.press(*c, tap->callback);
          ++presses_;
        }
      }
    });
    host.tick();
    noteDelayedCalls(page, delayedBefore);
    letTimePass();
    return find(page) != nullptr;
  }

  // The delayed calls waiting on each node, whichever visit started them: a
  // call is counted on the node it acts on (a tutorial's step waits on the
  // main frame's node, started from a dialog's visit).
  std::map<std::string, int> delayedCalls() const { return host.delayedCallsOf(""); }

  // The nodes on which the last taps left two delayed calls or more, before
  // the clock moved on.
  void noteDelayedCalls(const std::string&, const std::map<std::string, int>& before) {
    twoDelayed_.clear();
    for (const auto& [node, n] : delayedCalls()) {
      const auto it = before.find(node);
      if (n - (it == before.end() ? 0 : it->second) >= 2) twoDelayed_.push_back(node);
    }
  }

  // The page's own close (the presses its table marks so), else the host's pop.
  void closeByItself(const std::string& page) {
    for (const drive::Tap& tap : drive::tapsOf(layer, page)) {
      if (tap.role != fl::Presses::Role::Close || tap.onRow()) continue;
      host::PageContainer* c = find(page);
      if (!c) return;
      step("press " + tap.name());
      host.press(*c, tap.callback);
      host.tick();
      letTimePass();
      closeAbove(page);
    }
    if (const drive::Opener* o = drive::openerOf(page); o && find(page))
      drive::leave(host, *o);
    else if (find(page))
      host.popPage(page);
  }


  // Leaves the page a tap opened, on top, by the way; false when it has no
  // press of that role (the host's back it always has).
  enum class Way { Close, Back, Confirm };
  static const char* wayName(Way w) {
    switch (w) {
      case Way::Close:
        return "its close";
      case Way::Back:
        return "the host's back";
      case Way::Confirm:
        return "its confirm";
    }
    return "";
  }
  bool leaveBy(const std::string& chooser, Way way) {
    if (!find(chooser)) return false;
    step("leave " + chooser + " by " + wayName(way));
    if (way == Way::Back) {
      host.popPage(chooser);
      host.tick();
      letTimePass();
      return true;
    }
    const fl::Presses::Role role = way == Way::Close ? fl::Presses::Role::Close : fl::Presses::Role::Confirm;
    for (const drive::Tap& tap : drive::tapsOf(layer, chooser))
      if (tap.role == role && target(chooser, tap)) {
        press(chooser, tap, 1, false);
        return true;
      }
    return false;
  }

  // Pops the pushed pages down to `holder` (all of them when it is not on
  // the stack), however many a page stacked; a stack a pop no longer
  // shortens is a finding of the page being played.
  void popDownTo(const std::string& holder) {
    if (!drive::popDownTo(host, holder) && !playing_.empty())
      finding(playing_, kLeft,
              "the stack cannot be emptied: " + host.pushedPages().back() + " stands on it after pops");
  }

  // The requests sent from `from` on, in the order they went.
  std::vector<std::pair<int, std::string>> sentSince(std::size_t from) {
    std::vector<std::pair<int, std::string>> out;
    for (std::size_t i = from; i < rec().sent.size(); ++i) out.emplace_back(rec().sent[i].opcode, rec().sent[i].bytes);
    return out;
  }

  // The pages the last taps opened: none stands on the stack twice.
  void noPageTwice(const std::string& page, const std::string& check, const std::vector<std::string>& before) {
    std::map<std::string, int> opened;
    for (const std::string& p : host.pushedPages()) ++opened[p];
    for (const std::string& p : before) --opened[p];
    for (const auto& [p, n] : opened)
      if (n > 1) finding(page, check, p + " stands on the stack " + std::to_string(n) + " times");
  }

  // Closes what the page opened over itself.
  void closeAbove(const std::string& page) {
    if (script_) {
      const std::vector<std::string> pushed = host.pushedPages();
      // Down to the page, or every pushed page when it is the main page.
      for (auto it = pushed.rbegin(); it != pushed.rend() && *it != stackOf(page); ++it)
        script_->push_back("pop " + *it);
    }
    popDownTo(stackOf(page));
    while (host.answerCostConfirm(false)) {
    }
  }

  // Opened with answers of the kind: nothing is sent on the frames after
  // them, and in a minute without answers no request goes twice (a poll asks
  // again at its own pace, not every frame or second).
  void noRequestWithoutACause(const std::string& page, const drive::AnswerKind& kind) {
    toMenu();
    steps_.clear();
    if (!open(page, kind)) return;
    std::size_t from = rec().sent.size();
    step("five frames pass");
    host.tick(5);
    for (std::size_t i = from; i < rec().sent.size(); ++i)
      finding(page, kNoCause,
              "sent " + std::to_string(rec().sent[i].opcode) + " on the frames after its answers " + kind.name);
    from = rec().sent.size();
    step("a minute passes");
    host.advance(60);
    std::map<int, int> counts;
    for (std::size_t i = from; i < rec().sent.size(); ++i) ++counts[rec().sent[i].opcode];
    for (const auto& [opcode, n] : counts)
      if (n >= 2)
        finding(page, kNoCause,
                "sent " + std::to_string(opcode) + " " + std::to_string(n) +
                    " times in a minute without an answer, after its answers " + kind.name);
  }

  // --- answers kept to be delivered again, and where a page stands

  struct Delivery {
    int opcode;
    std::string type, bytes;
  };
  // What answerAll delivers for the page, kept (the one-shots asked for and
  // the standing ones); with `only`, the answers of those opcodes alone.
  std::vector<Delivery> answersOf(const std::string& page, const drive::AnswerKind& kind,
                                  const std::set<int>* only = nullptr) {
    std::vector<Delivery> out;
    const fl::Answers* t = table(page);
    if (!t) return out;
    for (const fl::Answers::Answer& a : t->answers()) {
      if (only ? !only->count(a.opcode) : a.oneShot && !t->asked(a.opcode)) continue;
      const std::string type = drive::typeOf(a);
      out.push_back({a.opcode, type, type.empty() ? std::string() : kind.encode(type)});
    }
    return out;
  }
  void deliverAll(const std::vector<Delivery>& answers) {
    for (const Delivery& d : answers) deliver(d.opcode, d.type, d.bytes);
    host.tick();
    endTimelines();
  }
  // How many requests for each answer of the page's table are on their way;
  // the answers that have more than the counts before (a tap's).
  std::map<int, std::size_t> waitingAnswers(const std::string& page) const {
    std::map<int, std::size_t> out;
    if (const fl::Answers* t = table(page))
      for (const fl::Answers::Answer& a : t->answers()) out[a.opcode] = t->onItsWay(a.opcode);
    return out;
  }
  std::set<int> newlyWaiting(const std::string& page, const std::map<int, std::size_t>& before) const {
    std::set<int> out;
    for (const auto& [opcode, n] : waitingAnswers(page))
      if (const auto it = before.find(opcode); n > (it == before.end() ? 0 : it->second)) out.insert(opcode);
    return out;
  }

  // What a player and the server see of where a page stands: the page on
  // top (the page, or what it opened over itself), as it shows, the
  // player's records and the stack.
  struct Standing {
    std::string top, shows;
    std::vector<std::string> records, stack;
  };
  Standing standingOf(const std::string& page) {
    Standing s;
    s.stack = host.pushedPages();
    const auto under = std::find(s.stack.begin(), s.stack.end(), stackOf(page));
    s.top = under != s.stack.end() && s.stack.back() != stackOf(page) ? s.stack.back() : page;
    host::PageContainer* c = s.top == page ? find(page) : host.findPage(s.top);
    s.shows = c ? host.dump(*c) : std::string();
    s.records = host.dataLines();
    std::sort(s.records.begin(), s.records.end());
    return s;
  }
  // Where two holdings of the player's records part, as a finding says it;
  // empty when they do not.
  static std::string recordsDiffer(const std::vector<std::string>& was, const std::vector<std::string>& is) {
    if (was == is) return {};
    std::vector<std::string> onlyWas, onlyIs;
    std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(onlyWas));
    std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(onlyIs));
    return "the player holds \"" + (onlyIs.empty() ? std::string("(nothing)") : onlyIs.front()) + "\" where it was \"" +
           (onlyWas.empty() ? std::string("(nothing)") : onlyWas.front()) + "\"";
  }
  // The first thing two standings differ in, as a finding says it; empty
  // when a player and the server see them alike.
  static std::string standingsDiffer(const Standing& was, const Standing& is) {
    auto names = [](const std::vector<std::string>& v) {
      std::string out;
      for (const std::string& p : v) out += (out.empty() ? "" : " ") + p;
      return out.empty() ? std::string("(none)") : out;
    };
    if (was.stack != is.stack) return "the stack is " + names(is.stack) + " where it was " + names(was.stack);
    if (!sameShown(was.shows, is.shows)) return is.top + " shows " + firstDifference(was.shows, is.shows);
    return recordsDiffer(was.records, is.records);
  }

  // The page's taps answered, then answered again (page_check_twice_test.cpp).
  void answersTwice(const std::string& page, const drive::AnswerKind& kind, std::mt19937& rng);
  // The page's taps on the roads of what the server owes
  // (page_check_owed_test.cpp), each road in a world the factory makes.
  using Worlds = std::function<std::unique_ptr<FreshPlayer>()>;
  void owedRoads(const std::string& page, int round, std::mt19937& rng, const Worlds& world);

  const fl::AnswerCatalogue* catalogue_ = nullptr;
  // While set, what a check does is written here as a scenario's lines.
  std::vector<std::string>* script_ = nullptr;
  // The number the board keys a page reads on entry hold: the round's.
  int boardRound_ = 3;
  std::size_t timelinesEnded_ = 0;
  std::vector<std::string> twoDelayed_;
  bool clockStill_ = false;
  // Taps whose answer the lost-answer check lost.
  std::size_t lostTaps_ = 0;
  // Taps the roads of what the server owes played.
  std::size_t owedTaps_ = 0;
  // The page being played, whose finding a stack that cannot be emptied is.
  std::string playing_;
  std::vector<std::string> steps_;
  std::vector<std::string> findings_;
  std::set<std::string> seen_;
  std::size_t pages_ = 0, presses_ = 0;

  // --- the roads a tap opens: a chooser pushed or shown, a dialog's confirm,
  // another tap of the same family or list (page_check_roads.cpp)
  struct Opened {
    std::string page;
    bool shown = false;
  };
  Opened tapOpens(const std::string& page, const drive::Tap& tap, const drive::AnswerKind& kind);
  bool confirmDialog(const std::string& page);
  std::vector<drive::Tap> othersOf(const std::string& page, const drive::Tap& tap);
  void choicesOf(const std::vector<std::string>& callers, const std::vector<std::string>& mine, int runs,
                 std::mt19937& rng);
  void lostAnswersOf(const std::vector<std::string>& pages, int runs, std::mt19937& rng);
  void confirmedTapsSettle(const std::string& page);
};

// The sanitizer build plays the page checks at one round, and a bounded
// sample of the costliest (the one-frame check, the scenario replay); the
// default build plays them at twenty rounds (the one-frame check, whose
// rounds are all four answer rounds already, at one) and whole.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSampled = true;
#else
constexpr bool kSampled = false;
#endif
inline fl::fuzz::Settings checkSettings(const char* name, int defaultRuns = kSampled ? 1 : 20) {
  return fl::fuzz::settings(name, defaultRuns, 20261229);
}

// A player of his own, for a check that compares two roads to one outcome:
// what one road left (the player's records, what pages keep between visits)
// is nothing the other starts from.
class FreshPlayer : public PageChecks {
 public:
  FreshPlayer() {
    SetUp();
    clockStill_ = true;
  }
  void TestBody() override {}
  using PageChecks::answersOf;
  using PageChecks::callbacks;
  using PageChecks::closeAbove;
  using PageChecks::boardRound_;
  using PageChecks::deliverAll;
  using PageChecks::fail;
  using PageChecks::script_;
  using PageChecks::find;
  using PageChecks::newlyWaiting;
  using PageChecks::open;
  using PageChecks::press;
  using PageChecks::presses_;
  using PageChecks::standingOf;
  using PageChecks::step;
  using PageChecks::steps_;
  using PageChecks::target;
  using PageChecks::toMenu;
  using PageChecks::waitingAnswers;
  using RuntimeTest::host;
  using RuntimeTest::layer;
};

// The answers a table declares standing, with their types.
inline std::vector<std::pair<int, std::string>> standing(const fl::Answers& t) {
  std::vector<std::pair<int, std::string>> out;
  for (const fl::Answers::Answer& a : t.answers())
    if (!a.oneShot) out.emplace_back(a.opcode, drive::typeOf(a));
  return out;
}

}  // namespace rt::checking

#include "scenario/Replay.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "framework/runtime/Answers.h"
#include "framework/runtime/Ledger.h"
#include "scenario/Session.h"

namespace scenario::replay {

const char* nameOf(Variant v) {
  switch (v) {
    case Variant::Timeout: return "answered after a timeout";
    case Variant::Twice: return "answered twice";
    case Variant::Reopened: return "answered after its page was left and opened again";
    case Variant::LostConnection: return "answered after a lost connection and the press again";
    case Variant::OneFrame: return "pressed with the next press in one frame";
  }
  return "";
}

namespace {

constexpr const char* kRewardList = "push GoodsShowListPage";

bool isExpectation(const Command& c) { return c.source.rfind("expect ", 0) == 0; }
bool isLog(const Command& c) { return c.op == Op::ExpectLog || c.op == Op::ExpectLogCount || c.op == Op::ExpectNoLog; }
bool isRecords(const Command& c) { return c.op == Op::ExpectData || c.op == Op::ExpectNoData; }

std::size_t rewardListsIn(const headless::Recording& r) {
  return static_cast<std::size_t>(std::count(r.pageChanges.begin(), r.pageChanges.end(), kRewardList));
}

std::vector<int> sentSince(const headless::Recording& r, std::size_t from) {
  std::vector<int> out;
  for (std::size_t i = from; i < r.sent.size(); ++i) out.push_back(r.sent[i].opcode);
  return out;
}

// Where the pages stand: the main page, the pushed ones and the covers.
std::string stackOf(headless::HeadlessHost& host) {
  std::string out = host.mainPageName() + "|";
  for (const std::string& p : host.pushedPages()) out += p + ",";
  out += "|";
  for (const std::string& p : host.coverPages()) out += p + ",";
  return out;
}

// Each top-level command's text as the file writes it: its lines up to the
// next command's (a block with its events, a table with its rows, a body
// over several lines, and the comments after it), the file's opening
// comments with the first.
std::vector<std::string> piecesOf(const std::string& text, const Script& script) {
  std::vector<std::string> lines;
  for (std::istringstream in(text); !in.eof();) {
    std::string l;
    std::getline(in, l);
    lines.push_back(l);
  }
  std::vector<std::string> out;
  const std::vector<Command>& cs = script.commands;
  for (std::size_t i = 0; i < cs.size(); ++i) {
    const std::size_t from = i == 0 ? 0 : static_cast<std::size_t>(cs[i].line - 1);
    const std::size_t to = i + 1 < cs.size() ? static_cast<std::size_t>(cs[i + 1].line - 1) : lines.size();
    std::string piece;
    for (std::size_t l = from; l < to && l < lines.size(); ++l) piece += (piece.empty() ? "" : "\n") + lines[l];
    while (!piece.empty() && piece.back() == '\n') piece.pop_back();
    out.push_back(piece);
  }
  return out;
}

}  // namespace

Observation observe(const Script& script, const fl::ModuleRegistry& registry) {
  Observation seen;
  std::ostringstream quiet;
  Session session(script, quiet, true, registry);
  fl::Ledger& ledger = session.layer().ledger();
  std::uint64_t nextSerial = ledger.nextSerial();
  for (std::size_t i = 0; i < script.commands.size(); ++i) {
    const Command& c = script.commands[i];
    std::map<std::uint64_t, std::pair<int, bool>> waiting;
    for (const auto& [answer, list] : ledger.owed())
      for (const fl::Ledger::Entry& e : list) {
        waiting[e->serial] = {e->answer, e->waiting};
      }
    const std::string before = stackOf(session.host());
    const std::vector<std::string> pushedBefore = session.host().pushedPages();
    const std::size_t sentBefore = session.rec().sent.size();
    try {
      session.run(c);
    } catch (...) {
      return seen;
    }
    Observation::Step step;
    step.sent = sentSince(session.rec(), sentBefore);
    step.moved = stackOf(session.host()) != before;
    for (const std::string& p : session.host().pushedPages())
      if (std::find(pushedBefore.begin(), pushedBefore.end(), p) == pushedBefore.end()) step.opened.push_back(p);
    step.rewardLists = rewardListsIn(session.rec());
    for (const auto& [answer, list] : ledger.owed())
      for (const fl::Ledger::Entry& e : list) {
        if (e->serial < nextSerial || e->tableAlive.expired()) continue;
        Observation::Request r;
        r.serial = e->serial;
        r.answer = e->answer;
        r.request = e->request;
        r.page = e->table->page();
        r.sentBy = i;
        for (std::size_t p = session.rec().sent.size(); p-- > sentBefore;)
          if (session.rec().sent[p].opcode == e->request || (e->request == 0 && p + 1 == session.rec().sent.size())) {
            r.bytes = session.rec().sent[p].bytes;
            break;
          }
        if (const fl::Answers::Answer* a = e->table->find(e->answer)) {
          r.endedByFailure = a->endedByFailure;
          r.whenever = a->whenever;
        }
        seen.requests[r.serial] = r;
      }
    // What a request answered in the command itself carried: it was owed a moment.
    nextSerial = ledger.nextSerial();
    if (c.op == Op::Recv && ledger.settledArrival() == session.host().lastArrival() && ledger.settled().paid)
      if (seen.requests.count(ledger.settled().paid->serial)) {
        step.paid = ledger.settled().paid->serial;
        const int answer = ledger.settled().paid->answer;
        if (const auto* left = ledger.owedOn(answer)) step.stillOwed = left->size();
        const auto mine = waiting.find(*step.paid);
        step.paidAloneOnItsWay = mine != waiting.end() && mine->second.second &&
                                 std::none_of(waiting.begin(), waiting.end(), [&](const auto& w) {
                                   return w.first != *step.paid && w.second.first == answer && w.second.second;
                                 });
      }
    seen.steps.push_back(step);
  }
  seen.passed = true;
  return seen;
}

std::vector<Case> casesOf(const std::string& fileText, const Script& script, const Observation& seen) {
  std::vector<Case> out;
  if (!seen.passed) return out;
  const std::vector<Command>& cs = script.commands;
  const std::vector<std::string> pieces = piecesOf(fileText, script);
  // Which requests are paid later, and by which command.
  std::map<std::uint64_t, std::size_t> paidBy;
  for (std::size_t i = 0; i < seen.steps.size(); ++i)
    if (seen.steps[i].paid) paidBy[*seen.steps[i].paid] = i;

  // The scenario as written, with commands added before command `at` (and
  // command `at` itself left out when `replace`) and after command
  // `afterAt`, and the expectations the variant may change left out; each
  // command one piece of the text.
  auto build = [&](Variant v, std::size_t at, const std::vector<std::string>& before, bool replace,
                   const std::vector<std::string>& after, std::size_t afterAt, std::size_t skip = SIZE_MAX) {
    Case k;
    k.variant = v;
    k.at = at;
    k.line = cs[at].line;
    const bool recordsOnly = v == Variant::Twice || v == Variant::Reopened || v == Variant::LostConnection;
    auto add = [&](const std::string& piece, std::optional<std::size_t> from) {
      k.text += piece + "\n";
      k.origin.push_back(from);
    };
    for (std::size_t i = 0; i < cs.size(); ++i) {
      if (i == at)
        for (const std::string& l : before) add(l, v == Variant::OneFrame ? std::optional<std::size_t>(i) : std::nullopt);
      const Command& c = cs[i];
      const bool dropped = isExpectation(c) && (isLog(c) || (recordsOnly && !isRecords(c)));
      if (!(i == at && replace) && i != skip && !dropped) add(pieces[i], i);
      if (i == afterAt)
        for (const std::string& l : after) add(l, std::nullopt);
    }
    return k;
  };

  for (std::size_t i = 0; i < seen.steps.size(); ++i) {
    const Command& c = cs[i];
    if (c.op == Op::Recv && seen.steps[i].paid) {
      const Observation::Request& r = seen.requests.at(*seen.steps[i].paid);
      const std::string recv = pieces[i];
      const std::string answer = std::to_string(r.answer);
      // 1. a timeout first, and what the failure shows set aside: of the
      // request on its way alone (a timeout of another would free another).
      if (!r.endedByFailure && seen.steps[i].paidAloneOnItsWay) {
        Case k = build(Variant::Timeout, i, {"fail " + answer + " luaTimeout", "drain"}, false, {}, cs.size());
        k.page = r.page;
        k.what = "fail " + answer + " luaTimeout before it";
        out.push_back(std::move(k));
      }
      // 2. the same answer again: only while nothing more is owed on it,
      // else the second is the answer to the next request.
      if (!r.whenever && seen.steps[i].stillOwed == 0) {
        Case k = build(Variant::Twice, i, {}, false, {recv}, i);
        k.page = r.page;
        k.what = "the same answer again after it";
        out.push_back(std::move(k));
      }
      // 3. the page left by the host's back and opened again as the
      // scenario opened it, then the answer. The reopened entry asks again,
      // after the request the answer pays; its other answers are not
      // played, as the server would answer them afresh: what follows the
      // next answer on an opcode it asked for is another road.
      std::optional<std::size_t> opening;
      for (std::size_t j = r.sentBy + 1; j-- > 0;) {
        const Command& o = cs[j];
        if ((o.op == Op::Push || o.op == Op::Show) && o.name == r.page) {
          opening = j;
          break;
        }
      }
      if (opening && r.page != "MainPage") {
        const Command& o = cs[*opening];
        std::vector<std::string> lines;
        lines.push_back(o.op == Op::Push ? "pop " + r.page : "show MainPage");
        // As the scenario opened it: with the board keys it left for the
        // page right before (a page takes its subject from them at entry).
        std::size_t from = *opening;
        while (from > 0 && (cs[from - 1].op == Op::Board || cs[from - 1].op == Op::BoardField)) --from;
        for (std::size_t j = from; j <= *opening; ++j) lines.push_back(pieces[j]);
        lines.push_back(recv);
        // An answer to the entry itself pays the first visit's request; the
        // reopened entry's is answered alike.
        const bool entryAnswer = r.sentBy == *opening;
        if (entryAnswer) lines.push_back(recv);
        Case k = build(Variant::Reopened, i, lines, true, {}, cs.size());
        k.page = r.page;
        k.what = "the page left and opened again before it";
        for (const auto& [serial, req] : seen.requests)
          if (req.sentBy == *opening && req.page == r.page && !(entryAnswer && req.answer == r.answer))
            k.entryAnswers.push_back(req.answer);
        out.push_back(std::move(k));
      }
      // 4. a lost connection instead, then the press that sent it again:
      // only when nothing else owed by then is answered later, which the
      // lost connection would drop too (sent before it or after).
      const Command& sender = cs[r.sentBy];
      const bool alone = std::none_of(paidBy.begin(), paidBy.end(), [&](const auto& p) {
        return p.first != r.serial && p.second > i && seen.requests.at(p.first).sentBy < i;
      });
      if (sender.op == Op::Press && alone) {
        // The presses that sent it: on a dialog a press opened, that press
        // and each press on the dialog since (what was picked there), up to
        // the one that sent it.
        std::vector<std::string> again = {"fail " + answer + " luaConnectFailed"};
        for (std::size_t j = r.sentBy; j-- > 0;)
          if (std::find(seen.steps[j].opened.begin(), seen.steps[j].opened.end(), sender.page.page) !=
              seen.steps[j].opened.end()) {
            if (cs[j].op == Op::Press) again.push_back(pieces[j]);
            for (std::size_t p = j + 1; p < r.sentBy; ++p)
              if (cs[p].op == Op::Press && cs[p].page.page == sender.page.page) again.push_back(pieces[p]);
            break;
          }
        again.push_back(pieces[r.sentBy]);
        Case k = build(Variant::LostConnection, i, again, false, {}, cs.size());
        k.page = r.page;
        k.what = "a lost connection and the press again before it";
        k.resent = r.bytes;
        out.push_back(std::move(k));
      }
    }
    // Two presses on one page that follow each other, in one frame, unless
    // the first moves a page (the second then rightly misses).
    if (c.op == Op::Press && i + 1 < cs.size() && cs[i + 1].op == Op::Press && cs[i + 1].page.page == c.page.page &&
        !seen.steps[i].moved) {
      Case k = build(Variant::OneFrame, i, {"one-frame\n  " + c.source + "\n  " + cs[i + 1].source + "\nend"}, true, {},
                     cs.size(), i + 1);
      k.page = c.page.page;
      k.what = "it and the next press in one frame";
      out.push_back(std::move(k));
    }
  }
  return out;
}

Outcome play(const Case& k, const Observation& seen, const DataKindTypes& dataTypes,
             const fl::ModuleRegistry& registry) {
  Outcome result;
  Script script;
  try {
    script = parseScript(k.text, dataTypes);
  } catch (const Malformed& m) {
    result.ended = Outcome::Ended::NotComparable;
    result.failure = std::to_string(m.line()) + ": " + m.what();
    return result;
  }
  std::ostringstream quiet;
  Session session(script, quiet, true, registry);
  // Each command of the variant is one piece of its text.
  if (script.commands.size() != k.origin.size()) {
    result.ended = Outcome::Ended::NotComparable;
    result.failure = "the variant reads as other commands than it was made of";
    return result;
  }
  // What was left unchecked before the failure the variant adds.
  std::vector<std::size_t> unchecked;
  // Of each kind a drain takes: its name, what was emitted, and how much of
  // it checked.
  struct Kind {
    const char* name;
    std::size_t size, checked;
  };
  auto kinds = [&] {
    const headless::Recording& r = session.rec();
    const Session::Cursors& at = session.cursor();
    const std::vector<bool>& animations = session.animationChecked();
    const std::size_t animationsChecked =
        static_cast<std::size_t>(std::count(animations.begin(), animations.end(), true));
    std::size_t calls = 0, callsChecked = 0;
    for (const auto& [name, recorder] : session.recorders()) {
      calls += recorder->calls.size();
      callsChecked += recorder->checked;
    }
    return std::vector<Kind>{{"sent", r.sent.size(), at.sent},
                             {"msgbox", r.msgboxes.size(), at.msgboxes},
                             {"posted", r.posted.size(), at.posted},
                             {"notification", r.notifications.size(), at.notifications},
                             {"analytics", r.analytics.size(), at.analytics},
                             {"guide", r.guides.size(), at.guides},
                             {"sound", r.sounds.size(), at.sounds},
                             {"animation", r.animations.size(), animationsChecked},
                             {"called", calls, callsChecked}};
  };
  std::vector<Kind> beforeFailure;
  std::optional<std::size_t> lastOriginal;
  // The text as played: the drain after a failure names the kinds it took.
  std::vector<std::string> played;
  for (std::istringstream in(k.text); !in.eof();) {
    std::string l;
    std::getline(in, l);
    played.push_back(l);
  }
  int shift = 0;
  auto at = [&](const Command& c) { return std::to_string(c.line + shift) + ": "; };
  for (std::size_t i = 0; i < script.commands.size(); ++i) {
    const Command& c = script.commands[i];
    const bool added = !k.origin[i];
    if (added && c.op == Op::Fail) beforeFailure = kinds();
    // The failure's own messages and moves are set aside by the drain that
    // follows it, of the kinds it emitted alone; were some of those left
    // unchecked before it, the drain would take them too, and the variant
    // cannot be told apart.
    if (added && c.op == Op::Drain && !beforeFailure.empty()) {
      std::vector<std::string> drains;
      const std::vector<Kind> now = kinds();
      for (std::size_t kind = 0; kind < now.size(); ++kind) {
        if (now[kind].size <= beforeFailure[kind].size) continue;
        if (beforeFailure[kind].checked < beforeFailure[kind].size) {
          result.ended = Outcome::Ended::NotComparable;
          result.failure = at(c) + "the failure emitted beside what was left unchecked";
          return result;
        }
        drains.push_back(std::string("drain ") + now[kind].name);
      }
      for (const std::string& d : drains) session.run(parseScript(d + "\n", dataTypes).commands.at(0));
      const std::size_t line = static_cast<std::size_t>(c.line - 1);
      std::string replaced;
      for (const std::string& d : drains) replaced += (replaced.empty() ? "" : "\n") + d;
      if (line < played.size()) played[line] = drains.empty() ? "# the failure emitted nothing" : replaced;
      shift += drains.empty() ? 0 : static_cast<int>(drains.size()) - 1;
      beforeFailure.clear();
      continue;
    }
    // A reopened page's entry is owed the next answer on what it asked for.
    if (k.variant == Variant::Reopened && k.origin[i] && *k.origin[i] > k.at && c.op == Op::Recv &&
        std::find(k.entryAnswers.begin(), k.entryAnswers.end(), static_cast<int>(c.number)) != k.entryAnswers.end())
      break;
    // The presses made again after a lost connection must send again (the
    // scenario may have done the server's work on the player's records in
    // between, which refuses the press now): else nothing is owed to pay.
    const bool lastAddedPress = k.variant == Variant::LostConnection && added && c.op == Op::Press &&
                                (i + 1 >= script.commands.size() || k.origin[i + 1]);
    const std::size_t sentBefore = session.rec().sent.size();
    const std::size_t logsBefore = session.rec().logs.size();
    try {
      session.run(c);
      // The first press asked to leave, or for a page over its page, when
      // its answer comes: the second finger rightly finds it going.
      if (k.variant == Variant::OneFrame && c.op == Op::OneFrame &&
          std::any_of(session.rec().logs.begin() + static_cast<std::ptrdiff_t>(logsBefore), session.rec().logs.end(),
                      [](const std::string& l) { return l.find(" comes after the page asked ") != std::string::npos; })) {
        result.ended = Outcome::Ended::NotComparable;
        result.failure = at(c) + "the first press moves its page; the second rightly misses";
        return result;
      }
      if (lastAddedPress && session.rec().sent.size() == sentBefore) {
        result.ended = Outcome::Ended::NotComparable;
        result.failure = at(c) + "the press made again sends nothing";
        return result;
      }
      if (lastAddedPress && !k.resent.empty() && session.rec().sent.back().bytes != k.resent) {
        result.ended = Outcome::Ended::NotComparable;
        result.failure = at(c) + "the press made again asks for another subject than the answer is for";
        return result;
      }
      // A reopened page starts afresh: what the player had picked on it
      // before is gone, so once a press of the scenario sends other
      // requests than as written, what follows is another road.
      if (k.variant == Variant::Reopened && k.origin[i] && c.op == Op::Press && *k.origin[i] < seen.steps.size() &&
          sentSince(session.rec(), sentBefore) != seen.steps[*k.origin[i]].sent) {
        result.ended = Outcome::Ended::NotComparable;
        result.failure = at(c) + "the press sends other requests than as written, on a page opened afresh";
        return result;
      }
    } catch (const Failure& f) {
      result.ended = isExpectation(c) ? Outcome::Ended::Differed : Outcome::Ended::NotComparable;
      result.failure = at(c) + f.message;
      break;
    } catch (const std::exception& e) {
      result.ended = Outcome::Ended::Differed;
      result.failure = at(c) + "expected the command to complete, found an exception: " + e.what();
      break;
    }
    if (k.origin[i]) lastOriginal = k.origin[i];
  }
  // An answer that came twice opens no second reward list.
  if (k.variant == Variant::Twice && result.ended != Outcome::Ended::Differed && lastOriginal &&
      *lastOriginal < seen.steps.size()) {
    const std::size_t lists = rewardListsIn(session.rec());
    if (lists > seen.steps[*lastOriginal].rewardLists) {
      result.ended = Outcome::Ended::Differed;
      result.failure = "the answer twice opened " + std::to_string(lists - seen.steps[*lastOriginal].rewardLists) +
                       " more reward list(s) than once";
    }
  }
  for (const std::string& l : played) result.text += l + "\n";
  return result;
}

}  // namespace scenario::replay

// One frame equals one after the other. For each page, every pair of its
// presses whose first, tapped alone, sends a request, with any second press
// (another callback, the same one again, a row's callback on its first and
// its last row, another member of a family), the same pairs on every run, in
// three worlds answered alike:
//   1. both taps in one frame, then each request answered once, in order;
//   2. the first tap answered and what its answer opened closed, then the
//      second tap on the same entry (found by what its row shows), answered;
//   3. the first tap alone, answered.
// Judged: the first ends as one of the others in what a player and the
// server see: the page's labels, visibility, enabled state and images, the
// player's records, every page a step opened (as it showed, by the step that
// opened it), transient messages, and every request sent, wait flag or not.
// Each tap's and each answer's requests and messages are compared in their
// own order; how steps of different causes interleave, log lines and the
// waiting cover are none of it. The worlds run on one clock with no time
// passing between steps, so countdowns compare exactly; what stands over the
// page at the end is closed before its last look in every world.
//
// It reads no page's declarations to judge: the answer to a request is the
// registry's (its name's answer, else the next number), of the type some
// answer table gives that opcode. Every round of the player's answers plays
// (checks/CheckPlayer.h), FL_FUZZ_RUNS times over, the taps in an order of
// FL_FUZZ_SEED's, and each page is opened bare and from the first caller
// whose press opens it. A finding prints a scenario that replays it.
#include "OP_League_pb.pb.h"
#include "OP_TaskSystem_pb.pb.h"
#include "OP_TransportMine_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/tests/page_checks.h"

namespace rt::checking {
namespace {

// --- the registry's answer to a request

// The answer opcode of each request opcode, by the registry's names: a
// request OPCODE_X_C is answered by OPCODE_XRET_S (or _X_RET_S, _X_S,
// _X_S_RET, ...); one without such a name by the next number when that
// names an answer.
const std::map<int, int>& answersByRequest() {
  static const std::map<int, int> table = [] {
    std::map<std::string, int> numbers;
    std::map<int, std::vector<std::string>> names;
    for (const google::protobuf::EnumDescriptor* e :
         {OP_pb::CODE_descriptor(), OP_League_pb::code_descriptor(), OP_TaskSystem_pb::code_descriptor(),
          OP_TransportMine_pb::code_descriptor()})
      for (int i = 0; i < e->value_count(); ++i) {
        numbers[e->value(i)->name()] = e->value(i)->number();
        names[e->value(i)->number()].push_back(e->value(i)->name());
      }
    auto endsWith = [](const std::string& s, const std::string& tail) {
      return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    std::map<int, int> out;
    for (const auto& [name, number] : numbers) {
      if (!endsWith(name, "_C")) continue;
      const std::string stem = name.substr(0, name.size() - 2);
      for (const char* tail : {"RET_S", "_RET_S", "_S", "_S_RET", "RET", "_RET", "RET_S_RET"})
        if (auto it = numbers.find(stem + tail); it != numbers.end()) {
          out.emplace(number, it->second);
          break;
        }
      if (out.count(number)) continue;
      if (auto next = names.find(number + 1); next != names.end())
        for (const std::string& n : next->second)
          if (!endsWith(n, "_C")) {
            out.emplace(number, number + 1);
            break;
          }
    }
    return out;
  }();
  return table;
}

// --- what a player and the server see

// A dump as the judge reads it: the lines as a player sees them, controls as
// the layout has them aside, and of each line only its texts, visibility,
// enabled and selected state and images (no scale, no pause).
std::string canonical(const std::string& dump) {
  std::vector<std::string> kept;
  std::istringstream in(dump);
  // What stands under a hidden control shows nothing: the lines indented
  // deeper than a hidden one, up to the next line as shallow.
  constexpr std::size_t kNone = std::string::npos;
  std::size_t hiddenAt = kNone;
  for (std::string line; std::getline(in, line);) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (hiddenAt != kNone && indent != kNone && indent > hiddenAt) continue;
    hiddenAt = kNone;
    if (line.find(" visible=false") != kNone && line.find("list:") == kNone) hiddenAt = indent;
    for (const char* drop : {" scale=", " paused"}) {
      const std::size_t at = line.find(drop);
      if (at == std::string::npos) continue;
      const std::size_t end = line.find(' ', at + 1);
      line.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    line = asSeen(line);
    if (!asTheLayoutHasIt(line)) kept.push_back(line);
  }
  std::sort(kept.begin(), kept.end());
  std::string out;
  for (const std::string& l : kept) out += l + "\n";
  return out;
}

// The texts a cell shows (its visible labels), by which the same entry is
// found again once the list has changed.
std::multiset<std::string> shownTexts(const std::string& dump) {
  std::multiset<std::string> out;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    if (line.find(" visible=true") == std::string::npos) continue;
    const std::size_t at = line.find(" text=\"");
    if (at == std::string::npos) continue;
    const std::size_t end = line.find('"', at + 7);
    if (end != std::string::npos && end > at + 7) out.insert(line.substr(at + 7, end - at - 7));
  }
  return out;
}

// A world's outcome: what each step caused, by the step, and how the page
// and the player ended.
struct Outcome {
  // By cause ("the first tap", "the answer to the first tap's 1234 #1", ...):
  // the requests it sent, the messages it showed and the pages it opened
  // (with how they showed), each in order.
  std::map<std::string, std::vector<std::string>> requests, messages, opened;
  std::string page;
  std::vector<std::string> records;
  // The scenario lines of the steps, after the page's opening.
  std::vector<std::string> script;
  // The page left in the taps' frame, before any answer came.
  bool leftInTheFrame = false;
  // Where each cause's step begins and ends in the script (line indices), so
  // that a finding's scenario checks what differs right after its step.
  std::map<std::string, std::pair<std::size_t, std::size_t>> steps;
};

// Where two outcomes part: what differs, as a finding says it, and under
// which cause and in what (empty text when they are the same).
struct Difference {
  enum class In { Nothing, Requests, Opened, Messages, Page, Records };
  std::string text;
  In in = In::Nothing;
  std::string cause;
  bool empty() const { return text.empty(); }
};

// How much of two outcomes is judged.
enum class Judge {
  // Everything.
  Whole,
  // No road leads from the first tap's answer to the second tap (the page
  // left, or is covered): the first tap's own outcome against the first tap
  // alone. The second tap may do what it does, but ask again for what the
  // first asked; what their frames did holds what the first's did, in order.
  FirstTap,
};

bool startsWith(const std::string& s, std::string_view head) { return s.rfind(head, 0) == 0; }

// Whether `part` is `whole` with some items left out, in the same order.
bool within(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  std::size_t at = 0;
  for (const std::string& item : whole)
    if (at < part.size() && part[at] == item) ++at;
  return at == part.size();
}

// The opcode a request line names.
std::string opcodeOf(const std::string& request) { return request.substr(0, request.find(' ')); }

// The first thing two outcomes differ in; empty when they are the same as
// far as the judge looks.
Difference differenceOf(const Outcome& was, const Outcome& is, Judge judge = Judge::Whole) {
  // The page left in the taps' frame: the answers came to a page that had
  // left, and what the taps and their frame did is all there is to judge.
  const bool answersJudged = !was.leftInTheFrame && !is.leftInTheFrame;
  auto judged = [judge, answersJudged](const std::string& cause) {
    if (!answersJudged && startsWith(cause, "the answer to")) return false;
    if (judge == Judge::Whole) return true;
    return startsWith(cause, "the first tap") || startsWith(cause, "the answer to the first tap") ||
           cause == "their frames" || cause == "the second tap";
  };
  // The first tap's requests by opcode, which the second may not ask again.
  std::set<std::string> firstAsked;
  if (auto it = was.requests.find("the first tap"); it != was.requests.end())
    for (const std::string& r : it->second) firstAsked.insert(opcodeOf(r));
  auto groups = [&](const char* what, const std::map<std::string, std::vector<std::string>>& a,
                    const std::map<std::string, std::vector<std::string>>& b, Difference::In in) -> Difference {
    std::set<std::string> causes;
    for (const auto& [cause, items] : a)
      if (!items.empty() && judged(cause)) causes.insert(cause);
    for (const auto& [cause, items] : b)
      if (!items.empty() && judged(cause)) causes.insert(cause);
    static const std::vector<std::string> kNone;
    const bool requests = std::string_view(what) == "the requests";
    for (const std::string& cause : causes) {
      const auto ia = a.find(cause), ib = b.find(cause);
      std::vector<std::string> x = ia == a.end() ? kNone : ia->second;
      std::vector<std::string> y = ib == b.end() ? kNone : ib->second;
      // A page the second tap opens (at once, or in the frame) shows the
      // player's state as it stands then: before the first tap's answer in one
      // frame, after it one after the other. Which pages open is judged, not
      // how they show.
      if (in == Difference::In::Opened && (cause == "the second tap" || cause == "their frames")) {
        auto names = [](std::vector<std::string>& v) {
          for (std::string& item : v) item = item.substr(0, item.find('\n'));
        };
        names(x);
        names(y);
      }
      if (judge == Judge::FirstTap && cause == "their frames") {
        if (within(x, y)) continue;
      } else if (judge == Judge::FirstTap && cause == "the second tap") {
        if (!requests) continue;
        std::erase_if(y, [&](const std::string& r) { return !firstAsked.count(opcodeOf(r)); });
        x.clear();
      }
      if (x == y) continue;
      auto list = [](const std::vector<std::string>& v) {
        std::string out;
        for (const std::string& item : v) out += (out.empty() ? "" : "; ") + item.substr(0, item.find('\n'));
        return out.empty() ? std::string("nothing") : out;
      };
      if (list(x) == list(y))
        for (std::size_t i = 0; i < x.size(); ++i)
          if (x[i] != y[i]) {
            const std::size_t nl = x[i].find('\n');
            return {std::string(what) + " of " + cause + ": " + x[i].substr(0, nl) + " shows " +
                        firstDifference(x[i].substr(nl + 1), y[i].substr(y[i].find('\n') + 1)),
                    in, cause};
          }
      return {std::string(what) + " of " + cause + ": " + list(y) + " where it was " + list(x), in, cause};
    }
    return {};
  };
  if (Difference d = groups("the requests", was.requests, is.requests, Difference::In::Requests); !d.empty()) return d;
  if (Difference d = groups("the pages opened", was.opened, is.opened, Difference::In::Opened); !d.empty()) return d;
  if (Difference d = groups("the messages", was.messages, is.messages, Difference::In::Messages); !d.empty()) return d;
  if (judge != Judge::Whole || !answersJudged) return {};
  if (was.page != is.page) return {"the page shows " + firstDifference(was.page, is.page), Difference::In::Page, {}};
  if (was.records != is.records) {
    std::vector<std::string> onlyWas, onlyIs;
    std::set_difference(was.records.begin(), was.records.end(), is.records.begin(), is.records.end(),
                        std::back_inserter(onlyWas));
    std::set_difference(is.records.begin(), is.records.end(), was.records.begin(), was.records.end(),
                        std::back_inserter(onlyIs));
    return {"the player holds \"" + (onlyIs.empty() ? std::string("(nothing)") : onlyIs.front()) + "\" where it was \"" +
                (onlyWas.empty() ? std::string("(nothing)") : onlyWas.front()) + "\"",
            Difference::In::Records, {}};
  }
  return {};
}

// A road to a page: a caller's press that pushes it or shows it.
struct Road {
  std::string caller;
  drive::Tap tap;
  bool shown = false;
};

// One world: a player of its own, fresh for the world, so that what one
// world left (the player's records, what the pages keep between visits) is
// nothing the next one starts from.
class World : public PageChecks {
 public:
  World() {
    SetUp();
    clockStill_ = true;
  }
  void TestBody() override {}
  using PageChecks::presses_;
  using PageChecks::steps_;
  using PageChecks::target;
  using RuntimeTest::host;
  using RuntimeTest::rec;

  // --- the steps of a world, each under its cause

  struct Request {
    int opcode;
    std::string key;
  };

  // What happened since the marks, put under the cause; the requests it
  // sent are queued to be answered.
  struct Marks {
    std::size_t sent, messages, changes;
    std::vector<std::string> stack;
  };
  Marks marks() { return {rec().sent.size(), rec().msgboxes.size(), rec().pageChanges.size(), host.pushedPages()}; }
  void collect(const Marks& from, const std::string& cause, Outcome& out, std::vector<Request>* queue) {
    const std::vector<std::string>& stackBefore = from.stack;
    std::map<std::string, int> seen;
    for (std::size_t i = from.sent; i < rec().sent.size(); ++i) {
      const headless::SentPacket& p = rec().sent[i];
      out.requests[cause].push_back(std::to_string(p.opcode) + (p.wait ? " wait " : " ") + hexOf(p.bytes));
      const std::string key = cause + "'s " + std::to_string(p.opcode) + " #" + std::to_string(++seen[std::to_string(p.opcode)]);
      if (queue) queue->push_back({p.opcode, key});
    }
    for (std::size_t i = from.messages; i < rec().msgboxes.size(); ++i) out.messages[cause].push_back(rec().msgboxes[i]);
    // The pages the step put on the stack, and any page it showed or pushed, as they show now.
    std::vector<std::string> added;
    const std::vector<std::string> now = host.pushedPages();
    if (now.size() >= stackBefore.size() && std::equal(stackBefore.begin(), stackBefore.end(), now.begin()))
      added.assign(now.begin() + static_cast<std::ptrdiff_t>(stackBefore.size()), now.end());
    for (std::size_t i = from.changes; i < rec().pageChanges.size(); ++i) {
      const std::string& line = rec().pageChanges[i];
      for (const char* verb : {"push ", "show ", "cover "})
        if (line.rfind(verb, 0) == 0) {
          const std::string name = line.substr(std::string(verb).size());
          if (std::find(added.begin(), added.end(), name) == added.end()) added.push_back(name);
        }
    }
    for (const std::string& name : added) {
      if (name == stackOf(playing_)) continue;
      host::PageContainer* c = host.findPage(name);
      out.opened[cause].push_back(name + "\n" + (c ? canonical(host.dump(*c)) : std::string("(gone)")));
    }
  }

  // Frames pass and the timelines end, the clock standing still.
  void settle() {
    host.tick();
    endTimelines();
  }

  // Every request on the queue answered once, in order, with the round's
  // answers; what the answers send is answered in turn, three deep.
  void answerQueued(std::vector<Request> queue, Outcome& out, int round) {
    for (int depth = 0; depth < 3 && !queue.empty(); ++depth) {
      std::vector<Request> next;
      for (const Request& r : queue) {
        const auto answer = answersByRequest().find(r.opcode);
        if (answer == answersByRequest().end()) continue;
        const std::string type = typeOfAnswer(answer->second);
        const Marks from = marks();
        const std::size_t begins = out.script.size();
        script_ = &out.script;
        deliver(answer->second, type, type.empty() ? std::string() : drive::fullIn(round).encode(type));
        script_ = nullptr;
        settle();
        collect(from, "the answer to " + r.key, out, &next);
        out.steps["the answer to " + r.key] = {begins, out.script.size()};
      }
      queue = std::move(next);
    }
  }

  // The type some table gives the answer, the played page's first.
  std::string typeOfAnswer(int opcode) {
    if (const fl::Answers* t = table(playing_))
      if (const fl::Answers::Answer* a = t->find(opcode); a && a->make) return drive::typeOf(*a);
    for (const fl::Answers* t : catalogue_->all())
      if (const fl::Answers::Answer* a = t->find(opcode); a && a->make) return drive::typeOf(*a);
    return {};
  }

  // The scenario reference of a tap's container.
  std::string refOf(const std::string& page, const drive::Tap& tap, host::PageContainer* c) {
    if (!tap.onRow() || !c) return stackOf(page);
    if (const host::CCReViSvItemData* row = c->getItemDate())
      return stackOf(page) + "#" + std::to_string(row->mID) + "@" + tap.where;
    return host.describe(c);
  }

  // A tap on its container, written to the world's script.
  void tapOn(host::PageContainer& c, const std::string& ref, const std::string& callback, Outcome& out,
             const char* indent) {
    out.script.push_back(std::string(indent) + "press " + ref + " " + callback);
    host.press(c, callback);
    ++presses_;
  }

  // The page opened by the road for the round: bare (shown as the main page
  // when that is how its callers open it, else pushed), or from its caller's
  // press; the scenario lines of the opening in `opening`.
  bool openBy(const std::string& page, const std::optional<Road>& caller, bool shown, int round,
              std::vector<std::string>& opening) {
    toMenu();
    steps_.clear();
    opening.clear();
    boardRound_ = round;
    script_ = &opening;
    bool opened = false;
    if (!caller) {
      opened = open(page, drive::fullIn(round), shown);
    } else if (open(caller->caller, drive::fullIn(round))) {
      if (host::PageContainer* c = target(caller->caller, caller->tap)) {
        step("press " + caller->tap.name());
        opening.push_back("press " + refOf(caller->caller, caller->tap, c) + " " + caller->tap.callback);
        host.press(*c, caller->tap.callback);
        settle();
        if (!find(page)) {
          answerAll(caller->caller, drive::fullIn(round));
          settle();
        }
        playing_ = page;
        if (find(page)) {
          answerAll(page, drive::fullIn(round));
          settle();
          opened = find(page) != nullptr;
        }
      }
    }
    script_ = nullptr;
    // What the opening's answers put over the page goes, as a player closes it before tapping.
    if (opened) {
      const std::vector<std::string> pushed = host.pushedPages();
      const auto under = std::find(pushed.begin(), pushed.end(), stackOf(page));
      if (under != pushed.end())
        for (auto it = pushed.rbegin(); it != pushed.rend() && *it != stackOf(page); ++it) opening.push_back("pop " + *it);
      closeAbove(page);
      host.tick();
      opened = find(page) != nullptr;
    }
    return opened;
  }

  // The end of a world: what stands over the page closed, then the page and
  // the player as they are.
  void finish(const std::string& page, Outcome& out) {
    closeAbove(page);
    host.tick();
    host::PageContainer* c = find(page);
    out.page = c ? canonical(host.dump(*c)) : std::string("(gone)\n");
    out.records = host.dataLines();
    std::sort(out.records.begin(), out.records.end());
  }

  // World 3: the first tap alone, answered; nullopt when the tap is not there.
  std::optional<Outcome> alone(const std::string& page, const drive::Tap& a, int round) {
    Outcome out;
    host::PageContainer* c = target(page, a);
    if (!c) return std::nullopt;
    step("press " + a.name());
    std::vector<Request> queue;
    inAFrame(page, a, *c, "the first tap", out, queue);
    answerQueued(std::move(queue), out, round);
    finish(page, out);
    return out;
  }

  // A tap in a frame of its own: what the press did, then what the frame
  // did with what it posted, each under its cause.
  void inAFrame(const std::string& page, const drive::Tap& tap, host::PageContainer& c, const char* cause,
                Outcome& out, std::vector<Request>& queue) {
    Marks from = marks();
    const std::size_t begins = out.script.size();
    host.inOneFrame([&] {
      tapOn(c, refOf(page, tap, &c), tap.callback, out, "");
      collect(from, cause, out, &queue);
      from = marks();
    });
    settle();
    collect(from, "their frames", out, &queue);
    out.steps[cause] = {begins, out.script.size()};
    out.steps["their frames"] = {begins, out.script.size()};
  }

  // World 1: both taps in one frame (the second even on a page the first
  // covered), then their requests answered.
  Outcome oneFrame(const std::string& page, const drive::Tap& a, const drive::Tap& b, int round) {
    Outcome out;
    std::vector<Request> queue;
    step("press " + a.name() + " and " + b.name() + " in one frame");
    const std::size_t begins = out.script.size();
    out.script.push_back("one-frame");
    Marks from = marks();
    host.inOneFrame([&] {
      const std::pair<const drive::Tap*, const char*> taps[] = {{&a, "the first tap"}, {&b, "the second tap"}};
      for (const auto& [tap, cause] : taps) {
        from = marks();
        if (host::PageContainer* c = target(page, *tap)) tapOn(*c, refOf(page, *tap, c), tap->callback, out, "  ");
        collect(from, cause, out, &queue);
      }
      from = marks();
    });
    out.script.push_back("end");
    settle();
    collect(from, "their frames", out, &queue);
    for (const char* cause : {"the first tap", "the second tap", "their frames"})
      out.steps[cause] = {begins, out.script.size()};
    out.leftInTheFrame = !find(page);
    answerQueued(std::move(queue), out, round);
    finish(page, out);
    return out;
  }

  // World 2: the first tap answered, what it opened closed, the second tap
  // on the same entry, answered; nullopt when the second cannot be tapped
  // then (its entry gone, the page covered).
  std::optional<Outcome> oneAfterTheOther(const std::string& page, const drive::Tap& a, const drive::Tap& b,
                                          const std::multiset<std::string>& bShows, int round) {
    Outcome out;
    host::PageContainer* first = target(page, a);
    if (!first) return std::nullopt;
    step("press " + a.name());
    std::vector<Request> queue;
    const std::vector<std::string> stack = host.pushedPages();
    inAFrame(page, a, *first, "the first tap", out, queue);
    answerQueued(std::move(queue), out, round);
    // What the answer opened goes; what closing does is the same in no world.
    closeAbove(page);
    host.tick();
    out.script.push_back("# what the first answer opened closes");
    if (!find(page)) return cannotFollow("the page left");
    if (host.noTouchShown()) return cannotFollow("a touch block covers the page");
    if (host.pushedPages() != stack) {
      std::string was, is;
      for (const std::string& p : stack) was += " " + p;
      for (const std::string& p : host.pushedPages()) is += " " + p;
      return cannotFollow("the stack is" + is + " where it was" + was);
    }
    host::PageContainer* second = sameEntry(page, b, bShows);
    if (!second) return cannotFollow("no row shows what the second tap's row showed");
    step("press " + b.name() + " on the same entry");
    queue.clear();
    inAFrame(page, b, *second, "the second tap", out, queue);
    answerQueued(std::move(queue), out, round);
    finish(page, out);
    return out;
  }

  // Why the second tap cannot follow the first's answer, for the finding.
  std::string whyNot;
  std::nullopt_t cannotFollow(std::string why) {
    whyNot = std::move(why);
    return std::nullopt;
  }

  // The container of the tap's entry: the page, or the row that shows what
  // the tap's row showed before the first tap; nullptr when none does.
  host::PageContainer* sameEntry(const std::string& page, const drive::Tap& tap, const std::multiset<std::string>& shows) {
    if (!tap.onRow()) return target(page, tap);
    host::PageContainer* c = find(page);
    if (!c) return nullptr;
    if (tap.rows == fl::Presses::Rows::Under) {
      if (host::PageContainer* there = target(page, tap); there && shownTexts(host.dump(*there)) == shows) return there;
      for (int k = 1;; ++k) {
        host::PageContainer* under = host.findUnder(*c, tap.where, k);
        if (!under) return nullptr;
        if (shownTexts(host.dump(*under)) == shows) return under;
      }
    }
    const int rows = host.rowCount(*c, tap.where).value_or(0);
    // The row where it stood, when it still shows the same; else the first that does.
    if (host::PageContainer* there = target(page, tap); there && shownTexts(host.dump(*there)) == shows) return there;
    for (int n = 1; n <= rows; ++n) {
      host::PageContainer* cell = host.findCell(*c, n, tap.where);
      if (!cell && host.refreshRow(*c, n, tap.where)) cell = host.findCell(*c, n, tap.where);
      if (cell && shownTexts(host.dump(*cell)) == shows) return cell;
    }
    return nullptr;
  }


  // The scenario a finding prints: the player, the opening, the worlds'
  // steps, and what the world it should have ended as shows.
  static std::string scenario(const std::string& page, int round, const std::vector<std::string>& opening,
                              const Outcome& both, const Outcome& expected, const Difference& d) {
    std::vector<std::string> lines = both.script;
    const std::string ref = stackOf(page);
    // What the other world shows where this one differs, checked right
    // after the step that differs (the page and the records at the end).
    std::vector<std::string> checks, before;
    auto items = [](const std::map<std::string, std::vector<std::string>>& m, const std::string& cause) {
      const auto it = m.find(cause);
      return it == m.end() ? std::vector<std::string>{} : it->second;
    };
    std::size_t at = lines.size();
    if (auto step = both.steps.find(d.cause); step != both.steps.end()) at = step->second.second;
    const std::size_t from = both.steps.count(d.cause) ? both.steps.at(d.cause).first : lines.size();
    // The causes that share the step (the taps and their frame), in the order they act.
    std::vector<std::string> causes = {d.cause};
    if (d.cause == "the first tap" || d.cause == "the second tap" || d.cause == "their frames")
      causes = {"the first tap", "the second tap", "their frames"};
    switch (d.in) {
      case Difference::In::Requests:
        before.push_back("drain sent");
        for (const std::string& cause : causes)
          for (const std::string& r : items(expected.requests, cause)) {
            std::istringstream in(r);
            std::string opcode, second, hex;
            in >> opcode >> second >> hex;
            const bool wait = second == "wait";
            checks.push_back("expect sent " + opcode + (wait ? " wait=true" : " wait=false") + " hex \"" +
                             (wait ? hex : second) + "\"");
          }
        checks.push_back("expect no-sent");
        break;
      case Difference::In::Messages:
        before.push_back("drain msgbox");
        for (const std::string& cause : causes)
          for (const std::string& m : items(expected.messages, cause)) checks.push_back("expect msgbox " + quoted(m));
        checks.push_back("expect no-msgbox");
        break;
      case Difference::In::Opened:
        for (const std::string& o : items(expected.opened, d.cause)) {
          const std::size_t nl = o.find('\n');
          const std::string name = o.substr(0, nl);
          std::string theirs;
          for (const std::string& mine : items(both.opened, d.cause))
            if (mine.substr(0, mine.find('\n')) == name) theirs = mine.substr(mine.find('\n') + 1);
          const auto [onlyBoth, onlyExpected] = differences(theirs, o.substr(nl + 1));
          const std::vector<std::string> shown = controlChecks(name, onlyExpected, 3);
          if (shown.empty() && theirs.empty()) checks.push_back("expect top " + name);
          checks.insert(checks.end(), shown.begin(), shown.end());
          if (!checks.empty()) break;
        }
        break;
      case Difference::In::Page: {
        const auto [onlyBoth, onlyExpected] = differences(both.page, expected.page);
        checks = controlChecks(ref, onlyExpected, 3);
        break;
      }
      case Difference::In::Records:
        for (const std::string& r : expected.records)
          if (std::find(both.records.begin(), both.records.end(), r) == both.records.end()) {
            checks.push_back("expect data " + r);
            break;
          }
        break;
      case Difference::In::Nothing:
        break;
    }
    if (checks.empty()) checks.push_back("# " + d.text);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(at, lines.size())), checks.begin(), checks.end());
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), before.begin(), before.end());
    std::ostringstream out;
    out << "  scenario:\n    checks-player " << round << "\n";
    for (const std::string& l : opening) out << "    " << l << "\n";
    for (const std::string& l : lines) out << "    " << l << "\n";
    return out.str();
  }

};

class OneFrame : public PageChecks {
 protected:
  // The first caller whose press opens the page (pushed or shown), found
  // playing every page once (with the answers of round 1) in a world of its
  // own.
  static std::optional<Road> callerOf(const std::string& page);
};

std::optional<Road> OneFrame::callerOf(const std::string& page) {
  struct Probe {
    headless::HeadlessHost host;
    fl::FeatureLayer layer{host, fl::productRegistry()};
    std::map<std::string, Road> callers;
  };
  static Probe* world = [] {
    auto* w = new Probe;
    checks::startAsThePlayer(w->host, w->layer);
    headless::HeadlessHost& h = w->host;
    const fl::AnswerCatalogue* catalogue = w->layer.module<fl::AnswerCatalogue>();
    for (const std::string& caller : drive::allPages(w->layer)) {
      if (drive::openerOf(caller)) continue;
      for (const drive::Tap& tap : drive::tapsOf(w->layer, caller)) {
        if (tap.onRow()) continue;
        drive::toMainMenu(h);
        for (const std::string& key : boardKeysReadOnEntry(caller)) h.board().setVarible(key, "1");
        h.pushPage(caller);
        h.tick();
        host::PageContainer* c = h.findPage(caller);
        if (!c) continue;
        const std::vector<std::string> before = h.pushedPages();
        h.press(*c, tap.callback);
        h.tick();
        if (h.pushedPages() == before)
          if (const fl::Answers* t = catalogue ? catalogue->of(caller) : nullptr)
            for (const fl::Answers::Answer& a : t->answers()) {
              if (a.oneShot && !t->asked(a.opcode)) continue;
              const std::string type = drive::typeOf(a);
              h.deliverPacket(a.opcode, type.empty() ? std::string() : drive::fullIn(1).encode(type));
            }
        h.tick();
        const std::vector<std::string> after = h.pushedPages();
        if (after.size() > before.size() && after.back() != caller)
          w->callers.try_emplace(after.back(), Road{caller, tap, false});
        else if (const std::string main = h.mainPageName(); main != caller && main != "MainPage" && !main.empty())
          w->callers.try_emplace(main, Road{caller, tap, true});
      }
    }
    drive::toMainMenu(h);
    return w;
  }();
  const auto it = world->callers.find(page);
  if (it == world->callers.end()) return std::nullopt;
  return it->second;
}

TEST_P(OneFrame, OneFrameEqualsOneAfterTheOther) {
  const std::string check = kOneFrame;
  const fl::fuzz::Settings settings = checkSettings("PageChecksOneFrame", 1);
  // Sampled: one round a road, of the seed's, and at most a few second taps
  // for each first tap, of the seed's too.
  constexpr std::size_t kSampledSeconds = 3;
  std::mt19937 sample(settings.seed + static_cast<unsigned>(GetParam()));
  std::size_t pairs = 0, judged = 0;
  // Every page in every shard, its first taps dealt out among the shards,
  // so that a page of many taps is played side by side (FL_PAGE: that page
  // alone, whole, in the first shard).
  const bool onePage = std::getenv("FL_PAGE") && *std::getenv("FL_PAGE");
  const std::vector<std::string> all = onePage ? pages() : drive::allPages(layer);
  for (std::size_t pageIndex = 0; pageIndex < all.size(); ++pageIndex) {
    const std::string& page = all[pageIndex];
    // The page's module, whose press table names its taps.
    layer.require(page);
    std::vector<drive::Tap> taps = drive::withLastRows(drive::tapsOf(layer, page));
    if (taps.empty()) continue;
    // In an order of the seed's, the same in every shard, so that the
    // shards still deal out every first tap once.
    std::mt19937 order(settings.seed + static_cast<unsigned>(pageIndex));
    std::shuffle(taps.begin(), taps.end(), order);
    // Bare, shown as its callers show it, and from its first caller.
    const std::optional<Road> caller = callerOf(page);
    const bool shown = caller && caller->shown;
    std::vector<std::optional<Road>> roads = {std::nullopt};
    if (caller) roads.push_back(caller);
    for (const auto& road : roads)
      for (int run = 0; run < (kSampled ? settings.runs : checks::kRounds * settings.runs); ++run) {
        const int round = kSampled ? static_cast<int>(sample() % checks::kRounds) : run % checks::kRounds;
        // A world of its own, opened by the road; nullptr when the page does not stay open.
        std::vector<std::string> opening, openingSteps;
        auto world = [&]() -> std::unique_ptr<World> {
          auto w = std::make_unique<World>();
          if (!w->openBy(page, road, shown, round, opening)) return nullptr;
          openingSteps = w->steps_;
          return w;
        };
        for (std::size_t aIndex = 0; aIndex < taps.size(); ++aIndex) {
          const drive::Tap& a = taps[aIndex];
          if (!onePage && static_cast<int>((pageIndex + aIndex) % kOneFrameShards) != GetParam()) continue;
          // The first tap alone, the world the others are judged against.
          auto w3 = world();
          if (!w3) break;
          const std::size_t sentBefore = w3->rec().sent.size();
          const std::optional<Outcome> alone = w3->alone(page, a, round);
          if (!alone || w3->rec().sent.size() == sentBefore) continue;
          w3.reset();
          std::vector<drive::Tap> seconds = taps;
          if (kSampled && seconds.size() > kSampledSeconds) {
            std::shuffle(seconds.begin(), seconds.end(), sample);
            seconds.resize(kSampledSeconds);
          }
          for (const drive::Tap& b : seconds) {
            ++pairs;
            // Both in one frame, and what the second tap's entry shows before any tap.
            auto w1 = world();
            if (!w1) break;
            host::PageContainer* bCell = w1->target(page, b);
            if (!bCell) continue;
            const std::multiset<std::string> bShows = shownTexts(w1->host.dump(*bCell));
            const Outcome both = w1->oneFrame(page, a, b, round);
            presses_ += w1->presses_;
            steps_ = w1->steps_;
            w1.reset();
            ++judged;
            // As the first alone: the second refused, or nothing of it shows.
            if (differenceOf(*alone, both).empty()) continue;
            // Else as one after the other, in a world of its own.
            auto w2 = world();
            if (!w2) break;
            const std::optional<Outcome> after = w2->oneAfterTheOther(page, a, b, bShows, round);
            const std::string whyNot = w2->whyNot;
            w2.reset();
            const Difference fromAfter = after ? differenceOf(*after, both) : Difference{};
            if (after && fromAfter.empty()) continue;
            // With no road from the first answer to the second tap, the first tap's own outcome is judged.
            const Difference fromAlone = differenceOf(*alone, both, after ? Judge::Whole : Judge::FirstTap);
            if (fromAlone.empty()) continue;
            const std::string afterText = after ? fromAfter.text : "(the second tap cannot follow: " + whyNot + ")";
            // The scenario shows what the world after the other shows, else the first tap alone.
            finding(page, check,
                    "round " + std::to_string(round) + ", " + a.name() + " and " + b.name() + " in one frame: " +
                        afterText + "; alone, " + fromAlone.text + "\n" +
                        World::scenario(page, round, opening, both, after ? *after : *alone,
                                        after ? fromAfter : fromAlone));
          }
        }
      }
    ++pages_;
  }
  std::cout << "one frame: " << pairs << " pairs, " << judged << " judged\n";
}

INSTANTIATE_TEST_SUITE_P(Shard, OneFrame, ::testing::Range(0, kOneFrameShards));

}  // namespace
}  // namespace rt::checking

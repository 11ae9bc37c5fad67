// What the server owes is answered once: each tap that leaves an answer on
// its way, on each road the server and the player may take, each road in a
// world of its own, judged against the same tap answered on time:
//   after a timeout: the visit that asked shows what the answer on time
//     shows (and the stack and records are the same);
//   after a lost connection and the tap again: the same;
//   after a timeout and the tap again: as two taps each answered on time;
//   after the page was left, and after it was left and opened again: the
//     player's records are the same (the visit that stands shows nothing of
//     it), then the same answer again and its failure change nothing;
//   twice on time: the records the first answer left.
// A finding prints a scenario that replays the road and fails on the fault.
#include "Ping_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/tests/page_check_roads.h"
#include "host/Records.h"

#include <utility>

namespace rt::checking {
namespace {

constexpr const char* kOwed = "what the server owes is answered once";

TEST_P(PageChecks, WhatTheServerOwesIsAnsweredOnce) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksOwed");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  for (const std::string& page : pages()) {
    if (!table(page)) continue;
    for (int run = 0; run < settings.runs; ++run)
      // The full answers of a round, the seed's from the second run on.
      owedRoads(page, run == 0 ? checks::kRounds - 1 : static_cast<int>(rng() % checks::kRounds), rng,
                [] { return std::make_unique<FreshPlayer>(); });
  }
}

// --- the roads caught: a fixture page whose tap asks for a tool, and whose
// answer gives one more of it (tool 1001) and shows the count.

constexpr const char* kToolPage = "CheckToolPage";
constexpr int kToolAnswer = 9201, kToolRequest = 9202;
constexpr std::int64_t kTool = 1001;

enum class ToolFault {
  None,
  // The tool is given by the handler, which runs only on the visit that
  // asked: an answer after the page left gives nothing.
  RecordsInTheHandler,
  // A send failure takes back the tool the last answer gave.
  FailureTakesBack,
  // The page guards against an answer twice by a mark of its own, set by
  // the tap and taken by the answer: of two taps' answers it takes one.
  DropsASecondAnswer,
  // A timeout forgets the tap, so its late answer gives nothing.
  ForgetsOnATimeout,
  // The page counts the taps waiting itself and gives that many; only a
  // send failure resets the count, so after a lost connection the tap again
  // gets two.
  CountsItsOwnWaiting,
};

struct ToolPage {
  ToolPage(fl::FeatureLayer& layer, ToolFault f) : fault(f), answers(layer, kToolPage), presses(layer, kToolPage) {
    auto give = [this, &layer] {
      std::int64_t amount = 1;
      if (fault == ToolFault::CountsItsOwnWaiting) amount = std::exchange(waiting, 0);
      if (fault == ToolFault::DropsASecondAnswer && !std::exchange(awaiting, false)) amount = 0;
      if (fault == ToolFault::ForgetsOnATimeout && forgotten) amount = 0;
      if (amount == 0) return;
      host::ToolInfo* tool = layer.host().serverData().getAndCreatToolInfo(kTool);
      tool->set_count(tool->count() + amount);
    };
    answers
        .on<Ping_pb::OPPing>(kToolAnswer,
                             [this, &layer, give](host::PageContainer& c, const Ping_pb::OPPing&,
                                                  const Ping_pb::OPPing* asked) {
                               if (!asked) return;
                               if (fault == ToolFault::RecordsInTheHandler) give();
                               const host::ToolInfo* tool = layer.host().serverData().tools().byId(kTool);
                               fl::pages::setLabel(layer, c, "mShown", std::to_string(tool ? tool->count() : 0));
                             })
        .records([this, give](const Ping_pb::OPPing&, const Ping_pb::OPPing&) {
          if (fault != ToolFault::RecordsInTheHandler) give();
        });
    presses.on("onAsk", [this, &layer](host::PageContainer& c) {
      Ping_pb::OPPing request;
      request.set_time(1);
      ++waiting;
      awaiting = true;
      forgotten = false;
      fl::pages::ask(layer, answers, c, kToolAnswer, kToolRequest, request, true);
    });
    fl::pages::defineCreationHook(layer, answers, "OnCreate__CheckToolPage",
                                  presses.routed(fl::LifeCycle()
                                                     .on("luaSendPacketFailed",
                                                         [this, &layer] {
                                                           if (fault == ToolFault::FailureTakesBack)
                                                             layer.host().serverData().tools().remove(kTool);
                                                           waiting = 0;
                                                         })
                                                     .on("luaTimeout", [this] { forgotten = true; })));
  }
  ToolFault fault;
  fl::Answers answers;
  fl::Presses presses;
  std::int64_t waiting = 0;
  bool awaiting = false, forgotten = false;
};

class OwedRoadsCaught : public ChecksOnTestPages {
 protected:
  // Every world holds the page.
  struct World : FreshPlayer {
    explicit World(ToolFault fault) : page(layer, fault) {}
    // The page goes before its module does.
    ~World() override { toMenu(); }
    ToolPage page;
  };
  std::vector<std::string> findingsFor(ToolFault fault) {
    std::mt19937 rng(1);
    owedRoads(kToolPage, checks::kRounds - 1, rng, [fault] { return std::make_unique<World>(fault); });
    return takeFindings();
  }
};

TEST_F(OwedRoadsCaught, EachRoadFindsTheFaultItIsFor) {
  EXPECT_TRUE(findingsFor(ToolFault::None).empty()) << all(findingsFor(ToolFault::None));
  EXPECT_EQ(owedTaps_, 1u);
  const struct {
    ToolFault fault;
    const char* words;
  } cases[] = {
      {ToolFault::RecordsInTheHandler,
       "the answer to onAsk after the page was left: the player holds \"(nothing)\" where it was \"Tool 1001"},
      {ToolFault::FailureTakesBack, "after the page was left and opened again, then its failure: the player holds \"(nothing)\""},
      {ToolFault::DropsASecondAnswer, "the answers to onAsk after a timeout and the tap again: the player holds"},
      {ToolFault::ForgetsOnATimeout, "the answer to onAsk after a timeout: "},
      {ToolFault::CountsItsOwnWaiting, "the answer to onAsk after a lost connection and the tap again: "},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> found = findingsFor(c.fault);
    EXPECT_TRUE(anyHolds(found, c.words)) << c.words << "\nfound:\n" << all(found);
    // Each finding is a scenario that replays it.
    for (const std::string& f : found) EXPECT_NE(f.find("  scenario:\n    checks-player 3\n"), std::string::npos) << f;
  }
}

}  // namespace

void PageChecks::owedRoads(const std::string& page, int round, std::mt19937& rng, const Worlds& world) {
  const drive::AnswerKind& kind = drive::fullIn(round);
  // The page's taps, as a world holding the page's module lists them.
  std::vector<drive::Tap> taps;
  {
    const std::unique_ptr<FreshPlayer> probe = world();
    probe->layer.require(page);
    taps = probe->callbacks(page, rng);
  }
  ++pages_;
  for (const drive::Tap& tap : taps) {
    // A world of its own, its steps kept as a scenario's lines.
    struct Road {
      Road(const Worlds& made, int r) : w(made()) {
        w->script_ = &script;
        w->boardRound_ = r;
      }
      ~Road() { w->script_ = nullptr; }
      Road(const Road&) = delete;
      Road& operator=(const Road&) = delete;
      std::vector<std::string> script;
      std::unique_ptr<FreshPlayer> w;
    };
    // The tap; the answers it left on their way (none: it left none, or the
    // page left), and their encodings.
    auto tapped = [&](FreshPlayer& w, bool opened) -> std::vector<Delivery> {
      if ((!opened && !w.open(page, kind)) || !w.target(page, tap)) return {};
      const std::map<int, std::size_t> before = w.waitingAnswers(page);
      const std::string mainPage = w.host.mainPageName();
      if (!w.press(page, tap, 1, false) || w.host.mainPageName() != mainPage) return {};
      const std::set<int> asked = w.newlyWaiting(page, before);
      return asked.empty() ? std::vector<Delivery>{} : w.answersOf(page, kind, &asked);
    };
    auto timeout = [](FreshPlayer& w, const std::vector<Delivery>& answers) {
      for (const Delivery& d : answers) w.fail(d.opcode, "luaTimeout");
      w.host.tick();
    };
    // A finding on the road: what differs, and the scenario that shows it.
    // What is judged: the records alone; the records and the page as it
    // shows (each answer may open what it opens over it); or the records,
    // the stack and the page on top.
    enum class Judged { Records, Page, All };
    auto judge = [&](Road& r, const std::string& what, const Standing& expectedStanding, Judged judged) {
      Standing expected = expectedStanding;
      Standing now = r.w->standingOf(page);
      if (judged == Judged::Page) {
        now.stack = expected.stack;
        now.top = expected.top = page;
        host::PageContainer* shown = r.w->find(page);
        now.shows = shown ? r.w->host.dump(*shown) : std::string();
      }
      const bool recordsOnly = judged == Judged::Records;
      const std::string d = recordsOnly ? recordsDiffer(expected.records, now.records) : standingsDiffer(expected, now);
      if (d.empty()) return true;
      std::vector<std::string> checks;
      if (recordsOnly) {
      } else if (now.stack != expected.stack) {
        checks.push_back("expect top " + (expected.stack.empty() ? std::string("none") : expected.stack.back()));
      } else if (now.records == expected.records) {
        const auto [onlyNow, onlyExpected] = differences(now.shows, expected.shows);
        checks = controlChecks(expected.top == page ? stackOf(page) : expected.top, onlyExpected, 3);
      }
      if (checks.empty()) {
        for (const std::string& rec : expected.records)
          if (std::find(now.records.begin(), now.records.end(), rec) == now.records.end()) {
            checks.push_back("expect data " + rec);
            break;
          }
        for (const std::string& rec : now.records)
          if (checks.empty() && std::find(expected.records.begin(), expected.records.end(), rec) == expected.records.end()) {
            std::istringstream in(rec);
            std::string kindOf, id;
            in >> kindOf >> id;
            checks.push_back("expect no-data " + kindOf + " " + id);
          }
      }
      if (checks.empty()) checks.push_back("# " + d);
      std::ostringstream out;
      out << what << ": " << d << "\n  scenario:\n    checks-player " << round << "\n";
      for (const std::string& l : r.script) out << "    " << l << "\n";
      for (const std::string& l : checks) out << "    " << l << "\n";
      steps_ = r.w->steps_;
      finding(page, kOwed, out.str());
      return false;
    };

    // On time, and twice.
    Road onTime(world, round);
    const std::vector<Delivery> answers = tapped(*onTime.w, false);
    presses_ += onTime.w->presses_;
    if (answers.empty()) continue;
    ++owedTaps_;
    onTime.w->step(std::string("its answer ") + kind.name);
    onTime.w->deliverAll(answers);
    const Standing expected = onTime.w->standingOf(page);
    onTime.w->step("the same answer again");
    onTime.w->deliverAll(answers);
    if (!judge(onTime, "the answer to " + tap.name() + " twice on time", expected, Judged::Records)) continue;

    // After a timeout.
    {
      Road r(world, round);
      if (!tapped(*r.w, false).empty()) {
        r.w->step("a timeout");
        timeout(*r.w, answers);
        r.w->step(std::string("its answer ") + kind.name);
        r.w->deliverAll(answers);
        if (!judge(r, "the answer to " + tap.name() + " after a timeout", expected, Judged::All)) continue;
      }
    }
    // After a lost connection and the tap again.
    {
      Road r(world, round);
      if (!tapped(*r.w, false).empty() && r.w->find(page)) {
        r.w->step("the connection is lost");
        r.w->fail(answers.front().opcode, "luaConnectFailed");
        r.w->host.tick();
        const std::size_t sent = r.w->host.recording().sent.size();
        if (!tapped(*r.w, true).empty() || r.w->host.recording().sent.size() > sent) {
          r.w->step(std::string("its answer ") + kind.name);
          r.w->deliverAll(answers);
          if (!judge(r, "the answer to " + tap.name() + " after a lost connection and the tap again", expected, Judged::All))
            continue;
        }
      }
    }
    // After a timeout and the tap again: two requests owed, both answered,
    // as two taps each answered on time (when the second tap asked what it
    // asks after the first's answer: a page may ask for the next one then).
    {
      auto requestsSince = [](FreshPlayer& w, std::size_t from) {
        std::vector<std::string> out;
        const auto& sent = w.host.recording().sent;
        for (std::size_t i = from; i < sent.size(); ++i) out.push_back(std::to_string(sent[i].opcode) + " " + sent[i].bytes);
        return out;
      };
      Road twice(world, round);
      if (!tapped(*twice.w, false).empty()) {
        twice.w->deliverAll(answers);
        twice.w->closeAbove(page);
        const std::size_t from = twice.w->host.recording().sent.size();
        const bool again = !tapped(*twice.w, true).empty();
        const std::vector<std::string> secondAsked = requestsSince(*twice.w, from);
        Road r(world, round);
        if (again && !tapped(*r.w, false).empty()) {
          r.w->step("a timeout");
          timeout(*r.w, answers);
          r.w->closeAbove(page);
          const std::size_t mine = r.w->host.recording().sent.size();
          if (!tapped(*r.w, true).empty() && requestsSince(*r.w, mine) == secondAsked) {
            twice.w->deliverAll(answers);
            r.w->step(std::string("its answers ") + kind.name + ", for each tap");
            r.w->deliverAll(answers);
            r.w->deliverAll(answers);
            Standing both = twice.w->standingOf(page);
            if (host::PageContainer* shown = twice.w->find(page)) both.shows = twice.w->host.dump(*shown);
            if (!judge(r, "the answers to " + tap.name() + " after a timeout and the tap again", both, Judged::Page))
              continue;
          }
        }
      }
    }
    // After the page was left, and after it was left and opened again: the
    // records alone, as the answer on time and then the same leaving (and
    // opening) leave them; then the same answer again, then its failure.
    for (const bool reopened : {false, true}) {
      Road asOnTime(world, round);
      if (tapped(*asOnTime.w, false).empty()) continue;
      asOnTime.w->deliverAll(answers);
      asOnTime.w->toMenu(true);
      if (reopened && !asOnTime.w->open(page, kind)) continue;
      const Standing left = asOnTime.w->standingOf(page);
      Road r(world, round);
      if (tapped(*r.w, false).empty()) continue;
      r.w->step("leave by the main menu");
      r.w->toMenu(true);
      const std::string road = reopened ? "after the page was left and opened again" : "after the page was left";
      if (reopened) {
        // The page's new requests go after the one the tap left, so its answer comes first.
        if (!r.w->open(page, kind, false, [&] {
              r.w->step(std::string("its answer ") + kind.name);
              r.w->deliverAll(answers);
            }))
          continue;
      } else {
        r.w->step(std::string("its answer ") + kind.name);
        r.w->deliverAll(answers);
      }
      if (!judge(r, "the answer to " + tap.name() + " " + road, left, Judged::Records)) break;
      r.w->step("the same answer again");
      r.w->deliverAll(answers);
      if (!judge(r, "the answer to " + tap.name() + " " + road + ", then again", left, Judged::Records)) break;
      r.w->step("its failure arrives");
      for (const Delivery& d : answers) r.w->fail(d.opcode, "luaSendPacketFailed");
      r.w->host.tick();
      if (!judge(r, "the answer to " + tap.name() + " " + road + ", then its failure", left, Judged::Records)) break;
    }
  }
}

}  // namespace rt::checking

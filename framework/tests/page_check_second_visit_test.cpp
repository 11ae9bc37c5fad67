// A second visit starts from what the caller holds: a visit changed by
// every callback and left by the main menu, then a second at the first
// one's time with the same answers. Judged: it shows and sends what the
// first did (dumps compared as a player sees them), unless an answer the
// taps left on its way changed what the player holds.
#include "Ping_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/tests/page_checks.h"
#include "host/Records.h"

namespace rt::checking {
namespace {

// --- 3. a second visit starts from what the caller holds

TEST_P(PageChecks, ASecondVisitStartsFromWhatTheCallerHolds) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksSecondVisit");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  const std::string check = kSecondVisit;
  // The clock stands still: what a countdown shows a while later is no
  // difference of the page's (the other checks let time pass).
  clockStill_ = true;
  for (const std::string& page : pages()) {
    const drive::AnswerKind* previous = nullptr;
    for (int run = 0; run < 2 * settings.runs; ++run) {
      // A terse answer, and a full one (on later rounds, one whose times lie a minute ahead).
      const drive::AnswerKind& kind = run % 2 == 0 ? drive::terse() : run == 1 ? drive::full() : drive::aMinuteAhead();
      toMenu();
      steps_.clear();
      // A later round's first visit is a later visit: one with these answers
      // goes first, so that what the page holds from the last answers is of
      // the same kind in both visits compared.
      if (previous && previous != &kind) {
        if (!open(page, kind)) continue;
        step("leave by the main menu");
        toMenu();
      }
      previous = &kind;
      const std::optional<Seen> first = visit(page, kind);
      if (!first) continue;
      bool left = false;
      for (const drive::Tap& cb : callbacks(page, rng)) {
        if (!press(page, cb, 1, false)) {
          left = true;
          break;
        }
        closeAbove(page);
      }
      const std::map<int, std::size_t> onItsWay = waitingAnswers(page);
      const bool leftOnItsWay =
          std::any_of(onItsWay.begin(), onItsWay.end(), [](const auto& waiting) { return waiting.second > 0; });
      step("leave by the main menu");
      toMenu();
      if (left) continue;  // a callback took the page away: its confirm, or its back
      const std::optional<Seen> second = visit(page, kind);
      if (!second) continue;
      // A request the first visit's taps left on its way may be answered in
      // the second, and what it gave or took is the player's: a page that
      // lists what he now holds starts from other holdings (late answers
      // are judged in their own check, below).
      if (leftOnItsWay && second->holds != first->holds) continue;
      if (second->sends != first->sends)
        finding(page, check,
                "the second visit sends " + std::to_string(second->sends.size()) + " requests where the first sent " +
                    std::to_string(first->sends.size()) +
                    (second->sends.size() == first->sends.size() ? " others" : ""));
      if (!sameShown(second->shows, first->shows))
        finding(page, check,
                "the second visit shows " + firstDifference(first->shows, second->shows) + " in the first");
    }
  }
  clockStill_ = false;
}

// A late answer reaches the player once: each tap that leaves an answer on
// its way, answered on time in one world; in another, the page left by the
// main menu and opened again before the same answer arrives, then the same
// answer again, then its failure. Judged against the answer on time: the
// player's records say what the answer said, once (the page may leave out
// what it would have shown), and the answer on time twice records once.
TEST_P(PageChecks, ALateAnswerReachesThePlayerOnce) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksLateAnswer");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  for (const std::string& page : pages()) {
    if (!table(page)) continue;
    for (int run = 0; run < settings.runs; ++run)
      // The full answers of a round, the seed's from the second run on.
      lateAnswers(page, drive::fullIn(run == 0 ? checks::kRounds - 1 : static_cast<int>(rng())), rng,
                  [] { return std::make_unique<FreshPlayer>(); });
  }
}

// --- the late answer caught: a fixture page whose tap asks the server for a
// tool, and whose answer is the tool given (the player's tool record).

constexpr const char* kToolPage = "CheckToolPage";
constexpr int kToolAnswer = 9201, kToolRequest = 9202;

enum class ToolFault {
  None,
  // The answer is taken only while its request is on its way in this visit,
  // so a late one is dropped with the tool it gave.
  OnlyWhenAsked,
  // A failure takes back the tool the last answer gave, though no request
  // of the visit failed.
  FailureTakesBack,
};

struct ToolPage {
  ToolPage(fl::FeatureLayer& layer, ToolFault fault) : answers(layer, kToolPage), presses(layer, kToolPage) {
    auto give = [this, &layer](const Ping_pb::OPPing& m) {
      given = 1000 + m.time();
      layer.host().serverData().getAndCreatToolInfo(given);
    };
    if (fault == ToolFault::OnlyWhenAsked)
      answers.onceAsked<Ping_pb::OPPing>(kToolAnswer, [give](host::PageContainer&, const Ping_pb::OPPing& m, const Ping_pb::OPPing&) {
        give(m);
      });
    else
      answers.on<Ping_pb::OPPing>(kToolAnswer, [give](host::PageContainer&, const Ping_pb::OPPing& m,
                                                      const Ping_pb::OPPing*) { give(m); });
    presses.on("onAsk", [this, &layer](host::PageContainer& c) {
      Ping_pb::OPPing request;
      request.set_time(1);
      fl::pages::ask(layer, answers, c, kToolAnswer, kToolRequest, request, true);
    });
    fl::pages::defineCreationHook(layer, answers, "OnCreate__CheckToolPage",
                                  presses.routed([this, &layer, fault](const std::string& event, host::PageContainer&) {
                                    if (fault == ToolFault::FailureTakesBack && event == "luaSendPacketFailed")
                                      layer.host().serverData().tools().remove(given);
                                  }));
  }
  fl::Answers answers;
  fl::Presses presses;
  std::int64_t given = 0;
};

class LateAnswerCaught : public PageChecks {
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
    lateAnswers(kToolPage, drive::full(), rng, [fault] { return std::make_unique<World>(fault); });
    std::vector<std::string> out;
    out.swap(findings_);
    return out;
  }
};

TEST_F(LateAnswerCaught, ALateToolIsRecordedAndAFailureAfterItTakesNothingBack) {
  EXPECT_TRUE(findingsFor(ToolFault::None).empty());
  EXPECT_EQ(lateTaps_, 1u);
  const struct {
    ToolFault fault;
    const char* arrival;
  } cases[] = {{ToolFault::OnlyWhenAsked, "its answer arrives"}, {ToolFault::FailureTakesBack, "its failure arrives"}};
  for (const auto& c : cases) {
    const std::vector<std::string> found = findingsFor(c.fault);
    ASSERT_EQ(found.size(), 1u) << c.arrival;
    EXPECT_NE(found.front().find(std::string("the answer to onAsk after the page was left and opened again (") +
                                 c.arrival + "): the player holds \"(nothing)\" where it was \"Tool 1003"),
              std::string::npos)
        << found.front();
  }
}

}  // namespace

void PageChecks::lateAnswers(const std::string& page, const drive::AnswerKind& kind, std::mt19937& rng,
                             const Worlds& world) {
  const std::string check = kSecondVisit;
  // The page's taps, as a world holding the page's module lists them.
  std::vector<drive::Tap> taps;
  {
    const std::unique_ptr<FreshPlayer> probe = world();
    probe->layer.require(page);
    taps = probe->callbacks(page, rng);
  }
  ++pages_;
  for (const drive::Tap& tap : taps) {
    // The tap in a world of its own; the answers it left on their way, and
    // their encodings (none: it left none, or the page left).
    auto tapped = [&](FreshPlayer& w) -> std::vector<Delivery> {
      if (!w.open(page, kind) || !w.target(page, tap)) return {};
      const std::map<int, std::size_t> before = w.waitingAnswers(page);
      const std::string mainPage = w.host.mainPageName();
      if (!w.press(page, tap, 1, false) || w.host.mainPageName() != mainPage) return {};
      const std::set<int> asked = w.newlyWaiting(page, before);
      return asked.empty() ? std::vector<Delivery>{} : w.answersOf(page, kind, &asked);
    };
    const std::unique_ptr<FreshPlayer> onTime = world();
    const std::vector<Delivery> answers = tapped(*onTime);
    presses_ += onTime->presses_;
    if (answers.empty()) continue;
    ++lateTaps_;
    steps_ = onTime->steps_;
    step(std::string("its answer ") + kind.name);
    onTime->deliverAll(answers);
    const std::vector<std::string> expected = onTime->standingOf(page).records;
    step("the same answer again");
    onTime->deliverAll(answers);
    if (const std::string d = recordsDiffer(expected, onTime->standingOf(page).records); !d.empty())
      finding(page, check, "the answer to " + tap.name() + " twice on time: " + d);

    const std::unique_ptr<FreshPlayer> away = world();
    if (tapped(*away).empty()) continue;
    away->step("leave by the main menu");
    away->toMenu();
    if (!away->open(page, kind)) continue;
    steps_ = away->steps_;
    const char* arrivals[] = {"its answer arrives", "the same answer again", "its failure arrives"};
    for (const char* arrival : arrivals) {
      step(arrival);
      if (arrival == arrivals[2]) {
        for (const Delivery& d : answers) away->host.failPacket(d.opcode, "luaSendPacketFailed");
        away->host.tick();
      } else {
        away->deliverAll(answers);
      }
      if (const std::string d = recordsDiffer(expected, away->standingOf(page).records); !d.empty()) {
        finding(page, check,
                "the answer to " + tap.name() + " after the page was left and opened again (" + arrival + "): " + d);
        break;
      }
    }
  }
}

}  // namespace rt::checking

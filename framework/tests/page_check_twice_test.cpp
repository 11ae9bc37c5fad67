// Twice is once: each callback tapped twice in one frame (both taps before
// what they post is handled, the second even on a page a popup now covers)
// and twice in two (the second only while nothing covers the page: no popup,
// no touch block, no waiting cover), and each row's callback on the first
// and the last row in one frame. Judged: no page stands on the stack twice,
// no request goes twice (the waiting cover shows only after the frame, so
// the wait flag is no guard), and no node holds two delayed calls of the
// taps.
#include <tuple>

#include "Ping_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/tests/page_checks.h"
#include "host/Records.h"

namespace rt::checking {
namespace {

// --- 2. twice is once

TEST_P(PageChecks, TwiceIsOnce) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksTwice");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  for (const std::string& page : pages()) {
    for (int run = 0; run < 2 * settings.runs; ++run) {
      const drive::AnswerKind& kind = run % 2 ? drive::full() : drive::terse();
      for (bool oneFrame : {true, false}) {
        toMenu();
        steps_.clear();
        if (!open(page, kind)) continue;
        // Each tap twice; in one frame, also each row's tap on the first row
        // and on the last, as two fingers do.
        struct Taps {
          drive::Tap tap;
          bool twoRows;
        };
        std::vector<Taps> all;
        for (drive::Tap& tap : callbacks(page, rng)) all.push_back({std::move(tap), false});
        if (oneFrame)
          for (drive::Tap& tap : drive::tapsOf(layer, page))
            if (tap.onRow()) all.push_back({std::move(tap), true});
        for (const auto& [cb, twoRows] : all) {
          const std::size_t sentBefore = rec().sent.size();
          const std::vector<std::string> before = host.pushedPages();
          drive::Tap last = cb;
          last.lastRow = true;
          const bool stays = twoRows ? pressBoth(page, cb, last) : press(page, cb, 2, oneFrame);
          for (const std::string& node : twoDelayed_)
            finding(page, kTwice, "the taps left two delayed calls on " + node);
          noPageTwice(page, kTwice, before);
          // No request twice, with the wait flag or without: the host's
          // waiting cover shows only after the frame.
          std::map<std::tuple<int, std::string, bool>, int> sent;
          for (std::size_t i = sentBefore; i < rec().sent.size(); ++i)
            ++sent[{rec().sent[i].opcode, rec().sent[i].bytes, rec().sent[i].wait}];
          for (const auto& [request, n] : sent)
            if (n > 1)
              finding(page, kTwice,
                      "request " + std::to_string(std::get<0>(request)) +
                          (std::get<2>(request) ? " with the wait flag" : " without the wait flag") + " went " +
                          std::to_string(n) + " times");
          closeAbove(page);
          if (!stays && !open(page, kind)) break;
        }
      }
    }
  }
}

// An answer twice is once: each tap answered (what it left on its way, on
// the page and on the page it pushed), then the same answers again. Judged
// on the page on top after them, the page or what the tap pushed over it:
// what it shows, the player's records and the stack are what the first
// delivery left.
TEST_P(PageChecks, AnAnswerTwiceIsOnce) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksAnswerTwice");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  for (const std::string& page : pages())
    for (int run = 0; run < settings.runs; ++run)
      // The full answers of a round, the seed's from the second run on.
      answersTwice(page, drive::fullIn(run == 0 ? checks::kRounds - 1 : static_cast<int>(rng())), rng);
}

// --- an answer twice caught: a fixture page whose tap buys a tool, and
// whose answer is the tool bought. The answer table takes an answer that
// came again for what it is; a page that reads the answer on a receiver of
// its own does not.

constexpr const char* kShopPage = "CheckShopPage";
constexpr int kBuyAnswer = 9211, kBuyRequest = 9212;

struct ShopPage {
  // `ownReceiver`: the answer is read on a packet receiver of the page's
  // own, and each answer adds a tool of its own.
  ShopPage(fl::FeatureLayer& layer, bool ownReceiver) : answers(layer, kShopPage), presses(layer, kShopPage) {
    answers
        .on<Ping_pb::OPPing>(kBuyAnswer, [](host::PageContainer&, const Ping_pb::OPPing&, const Ping_pb::OPPing*) {})
        .records([&layer, ownReceiver](const Ping_pb::OPPing& m, const Ping_pb::OPPing* asked) {
          if (!ownReceiver && asked) layer.host().serverData().getAndCreatToolInfo(2000 + m.time());
        });
    if (ownReceiver)
      receiver = layer.host().newPacketScriptHandler(kBuyAnswer, [this, &layer](const std::string& event,
                                                                              host::PacketScriptHandler&) {
        if (event == "luaReceivePacket") layer.host().serverData().getAndCreatToolInfo(3000 + ++bought);
      });
    presses.on("onBuy", [this, &layer](host::PageContainer& c) {
      Ping_pb::OPPing request;
      request.set_time(1);
      fl::pages::ask(layer, answers, c, kBuyAnswer, kBuyRequest, request, true);
    });
    fl::pages::defineCreationHook(layer, answers, "OnCreate__CheckShopPage",
                                  presses.routed(fl::LifeCycle()));
  }
  fl::Answers answers;
  fl::Presses presses;
  std::shared_ptr<host::PacketScriptHandler> receiver;
  int bought = 0;
};

class AnswerTwiceCaught : public PageChecks {
 protected:
  std::vector<std::string> findingsFor(bool ownReceiver) {
    ShopPage shop(layer, ownReceiver);
    std::mt19937 rng(1);
    answersTwice(kShopPage, drive::full(), rng);
    // The page goes before its module does.
    toMenu();
    std::vector<std::string> out;
    out.swap(findings_);
    return out;
  }
};

TEST_F(AnswerTwiceCaught, AnAnswerThatRecordsOneMoreEachTimeIsFound) {
  EXPECT_TRUE(findingsFor(false).empty());
  const std::vector<std::string> twice = findingsFor(true);
  ASSERT_EQ(twice.size(), 1u);
  EXPECT_NE(twice.front().find("an answer twice: the player holds"), std::string::npos) << twice.front();
}

// --- two delayed calls caught where a dialog's visit made them: a fixture
// dialog whose yes lays an overlay, and the overlay's next waits a step on
// the main frame's tutorial node.

constexpr const char* kTutorDialog = "CheckTutorDialog";
constexpr const char* kTutorOverlay = "CheckTutorOverlay";

struct Tutor {
  explicit Tutor(fl::FeatureLayer& layer) : dialog(layer, kTutorDialog), overlayPresses(layer, kTutorOverlay) {
    overlayPresses.on("onNext", [&layer] {
      layer.host().mainFrame().getInstructionNode().runAction(
          host::Action::sequence({host::Action::delay(2), host::Action::callFunc([] {})}));
    });
    dialog.on("onYes", [this, &layer] {
      overlay = layer.host().createContainer(kTutorOverlay);
      overlay->registerFunctionHandler(overlayPresses.routed(fl::LifeCycle()));
      layer.host().mainFrame().getInstructionNode().addChild(overlay->asNode());
      fl::pages::postPopPage(layer, kTutorDialog);
    });
    fl::pages::defineQuietCreationHook(layer, kTutorDialog, dialog.routed(fl::LifeCycle()));
  }
  fl::Presses dialog, overlayPresses;
  std::shared_ptr<host::PageContainer> overlay;
};

class DelayedCallsCaught : public PageChecks {};

TEST_F(DelayedCallsCaught, TwoStepsOnTheTutorialNodeAreCountedForTheOverlayThatWasTapped) {
  Tutor tutor(layer);
  host.pushPage(kTutorDialog);
  host.tick();
  host.press(*host.findPage(kTutorDialog), "onYes");
  host.tick();
  ASSERT_NE(tutor.overlay, nullptr);
  ASSERT_NE(find(kTutorOverlay), nullptr);
  const std::vector<drive::Tap> taps = drive::tapsOf(layer, kTutorOverlay);
  ASSERT_EQ(taps.size(), 1u);
  press(kTutorOverlay, taps.front(), 2, false);
  EXPECT_EQ(twoDelayed_, std::vector<std::string>{host.mainFrame().getInstructionNode().name()});
  // The overlay's visit made none of them: the dialog's did.
  EXPECT_TRUE(host.delayedCallsOf(kTutorOverlay).empty());
  toMenu();
}

}  // namespace

void PageChecks::answersTwice(const std::string& page, const drive::AnswerKind& kind, std::mt19937& rng) {
  clockStill_ = true;
  toMenu();
  steps_.clear();
  if (open(page, kind))
    for (const drive::Tap& cb : callbacks(page, rng)) {
      if (!target(page, cb)) continue;
      const std::map<int, std::size_t> before = waitingAnswers(page);
      if (!press(page, cb, 1, false)) {
        if (!open(page, kind)) break;
        continue;
      }
      // The answers the tap left on their way: the page's, and those of the
      // page it pushed (asked on its entry).
      const std::string top = standingOf(page).top;
      std::set<int> asked = newlyWaiting(page, before);
      std::vector<Delivery> answers = answersOf(page, kind, &asked);
      if (top != page) {
        asked = newlyWaiting(top, {});
        for (Delivery& d : answersOf(top, kind, &asked)) answers.push_back(std::move(d));
      }
      if (find(page) && !answers.empty()) {
        step(std::string("its answers ") + kind.name);
        deliverAll(answers);
        const Standing once = standingOf(page);
        step("the same answers again");
        deliverAll(answers);
        if (const std::string d = standingsDiffer(once, standingOf(page)); !d.empty())
          finding(page, kTwice, "an answer twice" + std::string(top != page ? " over " + top : "") + ": " + d);
      }
      closeAbove(page);
      if (!find(page) && !open(page, kind)) break;
    }
  clockStill_ = false;
}

}  // namespace rt::checking

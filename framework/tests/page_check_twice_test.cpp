// Twice is once: each callback tapped twice in one frame (both taps before
// what they post is handled, the second even on a page a popup now covers)
// and twice in two (the second only while nothing covers the page: no popup,
// no touch block, no waiting cover), and each row's callback on the first
// and the last row in one frame. Judged: no page stands on the stack twice,
// no request goes twice (the waiting cover shows only after the frame, so
// the wait flag is no guard), and no node holds two delayed calls of the
// taps.
#include <tuple>

#include "framework/tests/page_checks.h"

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

}  // namespace
}  // namespace rt::checking

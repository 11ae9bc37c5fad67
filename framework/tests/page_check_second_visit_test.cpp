// A second visit starts from what the caller holds: a visit changed by
// every callback and left by the main menu (what its taps left owed lost
// with the connection), then a second at the first one's time with the same
// answers. Judged: it shows and sends what the first did (dumps compared as
// a player sees them). Late answers are the roads of what the server owes
// (page_check_owed_test.cpp).
#include "framework/tests/page_checks.h"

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
      step("leave by the main menu");
      toMenu();
      if (left) continue;  // a callback took the page away: its confirm, or its back
      const std::optional<Seen> second = visit(page, kind);
      if (!second) continue;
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

}  // namespace
}  // namespace rt::checking

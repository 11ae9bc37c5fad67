// No request without a cause: the page opened with answers of every kind.
// Judged: nothing is sent on the five frames after the answers, and no
// request goes twice in a minute without an answer.
#include "framework/tests/page_checks.h"

namespace rt::checking {
namespace {

// --- 4. no request without a cause

TEST_P(PageChecks, NoRequestWithoutACause) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksNoCause");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  std::vector<const drive::AnswerKind*> kinds;
  for (const drive::AnswerKind& kind : drive::answerKinds()) kinds.push_back(&kind);
  for (const std::string& page : pages()) {
    // Every kind once a round, later rounds in orders of the seed's: a page
    // answered oddly once and then plainly must settle as well.
    for (int run = 0; run < settings.runs; ++run) {
      if (run > 0) std::shuffle(kinds.begin(), kinds.end(), rng);
      for (const drive::AnswerKind* kind : kinds) noRequestWithoutACause(page, *kind);
    }
  }
}

}  // namespace
}  // namespace rt::checking

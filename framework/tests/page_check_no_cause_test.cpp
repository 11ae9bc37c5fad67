// No request without a cause: the page opened with answers of every kind,
// and each tap that opens a dialog, confirmed (what the confirm sends is the
// tap's, no cause of its own), and answered. Judged: nothing is sent on the
// five frames after the answers, and no request goes twice in a minute
// without an answer.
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
    // A tap whose dialog's confirm asks: once its answers came, the tap is
    // done, and what follows has no cause.
    for (const drive::Tap& tap : drive::tapsOf(layer, page)) {
      toMenu();
      steps_.clear();
      if (!open(page, drive::full()) || !target(page, tap)) continue;
      const std::size_t sent = rec().sent.size();
      press(page, tap, 1, false);
      if (rec().sent.size() != sent || !confirmDialog(page) || rec().sent.size() == sent || !find(page)) continue;
      step(std::string("its answers ") + drive::full().name);
      answerAll(page, drive::full());
      host.tick();
      const std::size_t from = rec().sent.size();
      step("five frames pass");
      host.tick(5);
      for (std::size_t i = from; i < rec().sent.size(); ++i)
        finding(page, kNoCause,
                "sent " + std::to_string(rec().sent[i].opcode) + " on the frames after the answers to " + tap.name() +
                    " confirmed");
      std::map<int, int> counts;
      const std::size_t minute = rec().sent.size();
      step("a minute passes");
      host.advance(60);
      for (std::size_t i = minute; i < rec().sent.size(); ++i) ++counts[rec().sent[i].opcode];
      for (const auto& [opcode, n] : counts)
        if (n >= 2)
          finding(page, kNoCause,
                  "sent " + std::to_string(opcode) + " " + std::to_string(n) + " times in a minute after " +
                      tap.name() + " confirmed");
    }
  }
}

}  // namespace
}  // namespace rt::checking

// No request without a cause: the page opened with answers of every kind,
// and each tap that opens a dialog, confirmed (what the confirm sends is the
// tap's, no cause of its own), and answered. Judged: nothing is sent on the
// five frames after the answers, and no request goes twice in a minute
// without an answer.
#include "framework/tests/page_check_roads.h"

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
    confirmedTapsSettle(page);
  }
}

// The check's own fault to find: a confirmed request the page sends again
// every frame, its answer or not. The mended page stops at the answer.
TEST_F(ChecksOnTestPages, NoRequestWithoutACauseAfterADialogsConfirm) {
  std::vector<std::unique_ptr<roads::Resend>> pages;
  const struct {
    const char* page;
    bool faulty;
  } cases[] = {{"TestResend", true}, {"TestResendMended", false}};
  for (const auto& c : cases) {
    pages.push_back(std::make_unique<roads::Resend>(layer, c.page, c.faulty));
    confirmedTapsSettle(c.page);
    expectFindings(c.page, c.faulty ? "sent 64001 on the frames after the answers to onAsk confirmed" : nullptr);
  }
}

}  // namespace
}  // namespace rt::checking

// A lost answer, then again: a tap's answer (a dialog's confirm the tap
// opened counts as the tap) replaced by its send's failure, or by a lost
// connection (the player staying, or leaving), then the tap again,
// answered, and another tap of its family or list. Judged: the tap asks again and its answer changes the page
// as an answer to a first tap does; the other tap's answer shows what it
// shows on a visit that lost none; and the visit after the lost answer sends
// and shows on opening what a visit after none does. The play is
// page_check_roads.cpp.
#include "framework/tests/page_check_roads.h"

namespace rt::checking {
namespace {

// --- 8. a lost answer, then again

// The clock stands still, as in the second visit check.
TEST_P(PageChecks, ALostAnswerThenAgain) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksLost");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  lostAnswersOf(pages(), settings.runs, rng);
}

// The check's own faults to find: a lost detail that takes the next
// button's answer, and a dialog's speed-up whose lost answer keeps later
// visits from showing growth. The mended pages give no finding.
TEST_F(ChecksOnTestPages, ALostAnswerIsFollowedByAnotherTapAndThroughADialog) {
  std::vector<std::unique_ptr<roads::Details>> details;
  std::vector<std::unique_ptr<roads::SpeedUp>> speedUps;
  const struct {
    const char* page;
    bool faulty;
    bool dialog;
    const char* words;
  } cases[] = {
      {"TestLostDetails", true, false, ", the answer to onDetail2 shows \"  label mShown text=\"detail 1\""},
      {"TestLostDetailsMended", false, false, nullptr},
      {"TestLostSpeedUp", true, true, "the visit after a lost answer shows \"  label mShown text=\"waiting\""},
      {"TestLostSpeedUpMended", false, true, nullptr},
  };
  for (const auto& c : cases) {
    if (c.dialog)
      speedUps.push_back(std::make_unique<roads::SpeedUp>(layer, c.page, c.faulty));
    else
      details.push_back(std::make_unique<roads::Details>(layer, c.page, c.faulty));
    std::mt19937 rng(1);
    lostAnswersOf({c.page}, 1, rng);
    expectFindings(c.page, c.words);
  }
}

}  // namespace
}  // namespace rt::checking

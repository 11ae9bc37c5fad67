// A page that left does nothing: the page is opened and answered, each
// callback tapped, and the page left by its own close (the presses its
// table marks close), by the main menu and by a jump to another page; an
// hour passes and every answer its table declares arrives. Judged: nothing
// of the visit runs, sends, moves a page, shows a message or writes on a
// node (the host's account of strays), and the page held nothing once its
// exit had run (leftovers).
#include "framework/tests/page_checks.h"

namespace rt::checking {
namespace {

// --- 1. a page that left does nothing

enum class Leave { OwnClose, MainMenu, Jump };
const char* leaveName(Leave l) {
  switch (l) {
    case Leave::OwnClose:
      return "its own close";
    case Leave::MainMenu:
      return "the main menu";
    case Leave::Jump:
      return "a jump to another page";
  }
  return "";
}

TEST_P(PageChecks, APageThatLeftDoesNothing) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksLeft");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  for (const std::string& page : pages()) {
    for (Leave way : {Leave::OwnClose, Leave::MainMenu, Leave::Jump}) {
      // A terse answer, and a full one that fills the page's lists and starts its timers.
      for (int run = 0; run < 2 * settings.runs; ++run) {
        const drive::AnswerKind& kind = run % 2 ? drive::full() : drive::terse();
        toMenu();
        steps_.clear();
        host.clearStrays();
        if (!open(page, kind)) continue;
        for (const drive::Tap& cb : callbacks(page, rng)) {
          if (!press(page, cb, 1, false) && !open(page, kind)) break;
          closeAbove(page);
        }
        step(std::string("leave by ") + leaveName(way));
        switch (way) {
          case Leave::OwnClose:
            closeByItself(page);
            break;
          case Leave::MainMenu:
            toMenu();
            break;
          case Leave::Jump:
            toMenu();
            host.showPage("MainFrame_JumpTarget");
            break;
        }
        host.tick();
        if (find(page)) {
          // A page the host shows on its own (the main page) cannot leave this way.
          toMenu();
          continue;
        }
        for (const std::string& held : host.leftovers(page))
          finding(page, kLeft, "still held " + held + " once its exit had run");
        step("an hour passes");
        host.advance(3600);
        step("every answer its table declares arrives");
        answerAll(page, kind, true);
        host.tick();
        for (const headless::Stray& s : host.strays()) finding(s.page, kLeft, s.what + " after it left");
        host.clearStrays();
        toMenu();
      }
    }
  }
}

}  // namespace
}  // namespace rt::checking

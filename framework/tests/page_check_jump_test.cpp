// A jump into an open page shows what the jump asked for: a jump into the
// page while it is open on another tab, against the same jump into the
// closed page. Judged: what it shows, and that the page takes the board key
// the jump wrote.
#include "framework/tests/page_checks.h"

namespace rt::checking {
namespace {

// A jump into a page that is open already shows what a jump into the page
// closed shows, and the page takes the board key the jump left for it. No
// answer comes: what the page shows is the jump's doing alone.
TEST_P(PageChecks, AJumpIntoAnOpenPageShowsWhatTheJumpAskedFor) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksJump");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  const std::string check = kJump;
  auto jump = [&](const std::string& page, double tab) -> std::optional<std::string> {
    step("jump to " + page + " tab " + fl::numberToText(tab));
    // The keys the jump itself writes, before the page it posts comes.
    std::vector<std::string> left;
    host.inOneFrame([&] {
      const std::vector<std::string> before = host.boardKeys();
      host.callHook("jumpPage", {host::Value(page), host::Value(tab), host::Value(0.0)});
      for (const std::string& key : host.boardKeys())
        if (std::find(before.begin(), before.end(), key) == before.end()) left.push_back(key);
    });
    host.tick(2);
    host::PageContainer* c = find(page);
    if (!c) return std::nullopt;
    const std::vector<std::string> now = host.boardKeys();
    for (const std::string& key : left)
      if (std::find(now.begin(), now.end(), key) != now.end())
        finding(page, check, "the board still holds the jump's \"" + key + "\"");
    return host.dump(*c);
  };
  for (const std::string& page : pages()) {
    for (int run = 0; run < settings.runs; ++run) {
      // Two tabs that every tabbed page has past its first, the second one
      // asked of the page open on the first, in an order of the seed's.
      const bool up = run == 0 || rng() % 2 == 0;
      const double first = up ? 2 : 3, asked = up ? 3 : 2;
      toMenu();
      steps_.clear();
      // A first visit, so that both pages compared are later visits: what a
      // page keeps from its first visit is the second visit check's.
      if (!jump(page, first)) break;
      if (run == 0) ++pages_;
      toMenu();
      step("back to the main menu");
      const std::optional<std::string> intoClosed = jump(page, asked);
      if (!intoClosed) break;
      toMenu();
      step("back to the main menu");
      if (!jump(page, first)) break;
      const std::optional<std::string> intoOpen = jump(page, asked);
      if (intoOpen && !sameShown(*intoOpen, *intoClosed))
        finding(page, check,
                "the open page shows " + firstDifference(*intoClosed, *intoOpen) + " in the page the same jump opened");
    }
    toMenu();
  }
}

}  // namespace
}  // namespace rt::checking

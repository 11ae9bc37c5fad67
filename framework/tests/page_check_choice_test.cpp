// A choice belongs to the caller and the item it was made for: every page a
// tap opens (pushed over the caller, or shown in its place by a page change;
// at once or with the answer to what the tap asked) is followed and left by
// its close, by the host's back (a pushed one) and by its confirm (on its
// first row). Judged: left without its choice, the caller shows what it
// showed under it; once a choice was made for one item (the first row, a
// family's member), or from another caller, the page opened for another
// item, or from this caller, and left without one changes nothing; and a
// dialog's confirm asks for the item of the tap that opened it, as it does
// with no confirm for another item before. The play is page_check_roads.cpp.
#include "framework/tests/page_check_roads.h"

namespace rt::checking {
namespace {

// --- 6. a choice belongs to the caller and the item it was made for

TEST_P(PageChecks, AChoiceBelongsToTheCallerAndTheItemItWasMadeFor) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksChoice");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  choicesOf(drive::allPages(layer), pages(), settings.runs, rng);
}

// The check's own faults to find: a chooser the main frame shows whose
// confirm for one item stands for the next opening, and a dialog's confirm
// that sends the item tapped first. The mended pages give no finding.
TEST_F(ChecksOnTestPages, AChoiceIsFollowedThroughAPageChangeAndADialog) {
  std::vector<std::unique_ptr<roads::ShownChooser>> choosers;
  std::vector<std::unique_ptr<roads::Sale>> sales;
  const struct {
    const char* page;
    bool faulty;
    bool dialog;
    const char* words;
  } cases[] = {
      {"TestCaller", true, false,
       "once a choice in TestCallerChooser was made from TestCaller by onChoose2, the page shows \"  label mShown "
       "text=\"picked 20\""},
      {"TestCallerMended", false, false, nullptr},
      {"TestSale", true, true, "once DecisionPage was confirmed for onSell1, its confirm for onSell2 sends 64001 "},
      {"TestSaleMended", false, true, nullptr},
  };
  for (const auto& c : cases) {
    if (c.dialog)
      sales.push_back(std::make_unique<roads::Sale>(layer, c.page, c.faulty));
    else
      choosers.push_back(
          std::make_unique<roads::ShownChooser>(layer, c.page, std::string(c.page) + "Chooser", c.faulty));
    std::mt19937 rng(1);
    choicesOf({c.page}, {c.page}, 1, rng);
    expectFindings(c.page, c.words);
  }
}

}  // namespace
}  // namespace rt::checking

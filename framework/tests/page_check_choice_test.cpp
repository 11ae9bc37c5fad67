// A choice belongs to the caller and the item it was made for: every page a
// tap opens (at once or with the answer to what the tap asked) is followed
// and left by its close, by the host's back and by its confirm (on its
// first row). Judged: left without its choice, the caller shows what it
// showed under it; once a choice was made for the first row, or from
// another caller, the page opened for the last row, or from this caller,
// and left without one changes nothing.
#include "framework/tests/page_checks.h"

namespace rt::checking {
namespace {

// --- 6. a choice belongs to the caller and the item it was made for

TEST_P(PageChecks, AChoiceBelongsToTheCallerAndTheItemItWasMadeFor) {
  const std::string check = kChoice;
  struct Caller {
    std::string page;
    drive::Tap tap;
  };
  for (const drive::AnswerKind* kind : {&drive::terse(), &drive::full()}) {
    // Opens the caller and taps; the page the tap opened, empty when none.
    auto trip = [&](const Caller& c) -> std::string {
      toMenu();
      return open(c.page, *kind) ? pressOpens(c.page, c.tap, *kind) : std::string();
    };
    // Leaves the chooser without its choice: the caller shows what it showed under it.
    auto leftWithoutAChoice = [&](const Caller& c, const std::string& chooser, Way way, const std::string& what) {
      host::PageContainer* caller = find(c.page);
      if (!caller) return;
      const std::string under = host.dump(*caller);
      // What a countdown shows a second later is no difference.
      clockStill_ = true;
      const bool left = leaveBy(chooser, way);
      clockStill_ = false;
      if (!left) return;
      closeAbove(c.page);
      if (host::PageContainer* back = find(c.page); back && !sameShown(under, host.dump(*back)))
        finding(c.page, check, what + " shows " + firstDifference(under, host.dump(*back)) + " under it");
    };
    // Every page a tap opens, from the callers of every shard.
    std::map<std::string, std::vector<Caller>> callers;
    for (const std::string& page : drive::allPages(layer))
      for (const drive::Tap& tap : drive::tapsOf(layer, page)) {
        const Caller c{page, tap};
        const std::string chooser = trip(c);
        if (!chooser.empty()) callers[chooser].push_back(c);
      }
    std::size_t taps = 0;
    for (const auto& [chooser, of] : callers) taps += of.size();
    std::cout << "choices: " << callers.size() << " pages opened by " << taps << " taps, answers " << kind->name
              << "\n";
    const std::vector<std::string> mine = pages();
    for (const auto& [chooser, of] : callers)
      for (const Caller& c : of) {
        if (std::find(mine.begin(), mine.end(), c.page) == mine.end()) continue;
        // Left by its close and by the host's back.
        for (Way way : {Way::Close, Way::Back}) {
          steps_.clear();
          if (trip(c) == chooser)
            leftWithoutAChoice(c, chooser, way, chooser + " left by " + wayName(way) + ", the page");
        }
        // Left by its confirm, then opened for another row (or again) and
        // left by its close: the choice stays with what it was made for.
        steps_.clear();
        if (trip(c) != chooser || !leaveBy(chooser, Way::Confirm)) continue;
        closeAbove(c.page);
        drive::Tap other = c.tap;
        other.lastRow = c.tap.onRow();
        if (find(c.page) && pressOpens(c.page, other, *kind) == chooser)
          leftWithoutAChoice(c, chooser, Way::Back,
                             "once a choice in " + chooser + " was made " +
                                 (c.tap.onRow() ? "for its first row, its last row" : "and it was opened again, it"));
        // Chosen from another caller, then left from this one without a choice.
        for (const Caller& from : of) {
          if (from.page == c.page) continue;
          steps_.clear();
          if (trip(from) != chooser || !leaveBy(chooser, Way::Confirm)) break;
          if (trip(c) == chooser)
            leftWithoutAChoice(c, chooser, Way::Back,
                               "once a choice in " + chooser + " was made from " + from.page + ", the page");
          break;
        }
      }
  }
}

}  // namespace
}  // namespace rt::checking

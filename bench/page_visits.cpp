// Every registered page visited many times in a row, as page_bench opens it
// (entry, first tick, first answer, exit), each page in a run of its own so
// that what one page leaves behind does not weigh on the next. Prints one
// line a page as it goes: the visit's cost at visit 2, 100 and the last (past
// visit 10, the median of the visits since half-way there, at most 100) and
// the heap the visits kept since the first one, counted exactly through
// operator new. A page is flagged when its visit grows (the last visits
// above 1.5 times visit 100, in their median and their fastest alike, in
// three runs of its own) or when it keeps heap after visit 2 (more than
// 512 bytes; and whether it still does at the last visits).
//
// Usage: page_visits [VISITS] [--pages N] [--page NAME]   (10,000 visits
// by default; --pages visits the first N pages alone, --page that page)
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/heap_count.h"
#include "bench/page_run.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGrowth = 1.5;
constexpr int kExact = 10;
constexpr int kWindow = 100;
constexpr int kConfirmations = 2;
// The exact count moves by a few hundred bytes between visits of some pages
// (a text or list whose capacity follows what it held last).
constexpr long long kHeapNoise = 512;

// The visits a page's figures are read at: 2, 100 and the last, as far as
// there are visits.
std::vector<int> checkpoints(int visits) {
  std::vector<int> at;
  for (int v : {2, 100, visits})
    if (v <= visits && (at.empty() || at.back() < v)) at.push_back(v);
  return at;
}

// The visits a cost at `visit` is read from: the visit itself up to visit
// 10, else those since half-way there, at most 100.
std::vector<double> windowAt(const std::vector<double>& costs, int visit) {
  const int from = visit <= kExact ? visit - 1 : visit - std::min(kWindow, visit / 2);
  return std::vector<double>(costs.begin() + from, costs.begin() + visit);
}

// A page's figures at each checkpoint; fixed in size, so that they take no
// heap while the visits are counted.
struct PageVisits {
  std::array<double, 3> cost{};     // us, the median of the window
  std::array<double, 3> fastest{};  // us, the fastest of the window
  std::array<long long, 3> kept{};  // heap kept since visit 1, bytes
  std::size_t taken = 0;

  // The last visits above 1.5 x visit 100, in their median and their
  // fastest alike.
  bool grows() const {
    return taken == 3 && cost[2] > kGrowth * cost[1] && fastest[2] > kGrowth * fastest[1];
  }
  // Heap kept after visit 2 beyond the noise; and still at the last visits.
  bool keeps() const { return taken > 1 && kept[taken - 1] - kept[0] > kHeapNoise; }
  bool keepsToTheEnd() const { return taken == 3 && kept[2] - kept[1] > kHeapNoise; }
};

// One page's visits, in a run of its own each time. The buffers are made
// once, so that the benchmark's own growth is not counted as the page's.
class Visitor {
 public:
  explicit Visitor(int visits) : at(checkpoints(visits)), costs_(static_cast<std::size_t>(visits)), one_(1) {
    one_[0].runs.reserve(1);
  }

  PageVisits visit(const bench::PageRecord& page) {
    bench::PageRecord& p = one_[0];
    p.name = page.name;
    p.answerOpcode = page.answerOpcode;
    p.answerBytes = page.answerBytes;
    bench::PageRun run;
    long long heapAfterFirst = 0;
    PageVisits figures;
    for (int v = 1; v <= static_cast<int>(costs_.size()); ++v) {
      run.pass(one_, false);
      costs_[static_cast<std::size_t>(v - 1)] = p.runs[0].visit();
      p.runs.clear();
      if (v == 1) heapAfterFirst = bench::heapInUse();
      if (figures.taken < at.size() && v == at[figures.taken]) {
        figures.kept[figures.taken] = bench::heapInUse() - heapAfterFirst;
        const std::vector<double> window = windowAt(costs_, v);
        figures.cost[figures.taken] = bench::median(window);
        figures.fastest[figures.taken] = *std::min_element(window.begin(), window.end());
        ++figures.taken;
      }
    }
    return figures;
  }

  const std::vector<int> at;

 private:
  std::vector<double> costs_;
  std::vector<bench::PageRecord> one_;
};

void printNames(const char* what, const std::vector<std::string>& names) {
  std::printf("\n%zu pages %s:", names.size(), what);
  for (const std::string& n : names) std::printf(" %s", n.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const auto began = Clock::now();
  const std::optional<bench::PageSelection> selected =
      bench::selectPages(argc, argv, 10000, true, "page_visits [VISITS >= 1] [--pages N] [--page NAME]");
  if (!selected) return 2;
  const std::vector<bench::PageRecord>& pages = selected->pages;
  const int visits = selected->options.count;
  Visitor visitor(visits);

  std::printf("%s, %d visits each, in a run of each page's own; cost in us (past visit %d, the median of the"
              " visits since half-way there, at most %d), heap kept since visit 1 in bytes\n",
              bench::describePages(pages).c_str(), visits, kExact, kWindow);
  std::printf("%-36s", "page");
  for (int v : visitor.at) std::printf(" %9s%-6d", "cost @", v);
  for (int v : visitor.at) std::printf(" %9s%-6d", "heap @", v);
  std::printf("\n");
  std::fflush(stdout);

  std::vector<std::string> grew, kept, keptToTheEnd;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const bench::PageRecord& p = pages[i];
    const PageVisits figures = visitor.visit(p);
    // A burst of the machine's load can look like growth: a page counts as
    // growing only when two more runs of its own grow too.
    bool grows = figures.grows();
    for (int again = 0; grows && again < kConfirmations; ++again) grows = visitor.visit(p).grows();
    std::printf("%-36s", p.name.c_str());
    for (std::size_t k = 0; k < figures.taken; ++k) std::printf(" %15.1f", figures.cost[k]);
    for (std::size_t k = 0; k < figures.taken; ++k) std::printf(" %+15lld", figures.kept[k]);
    std::printf("%s%s   [%zu/%zu, %.0f s]\n", grows ? "  GROWS" : "",
                figures.keepsToTheEnd()                    ? "  KEEPS HEAP TO THE END"
                : figures.keeps() && figures.taken == 3    ? "  KEEPS HEAP, THEN SETTLES"
                : figures.keeps()                          ? "  KEEPS HEAP"
                                                           : "",
                i + 1, pages.size(), std::chrono::duration<double>(Clock::now() - began).count());
    std::fflush(stdout);
    if (grows) grew.push_back(p.name);
    if (figures.keeps()) kept.push_back(p.name);
    if (figures.keepsToTheEnd()) keptToTheEnd.push_back(p.name);
  }

  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  char grewWhat[96];
  std::snprintf(grewWhat, sizeof grewWhat, "whose visit grows (the last visits above %.1f x visit 100)", kGrowth);
  printNames(grewWhat, grew);
  char keptWhat[96];
  std::snprintf(keptWhat, sizeof keptWhat, "that keep heap after visit 2 (more than %lld bytes)", kHeapNoise);
  printNames(keptWhat, kept);
  printNames("of those that keep it still at the last visits", keptToTheEnd);
  std::printf("\n%.1f s in all for %zu pages x %d visits\n", seconds, pages.size(), visits);
  return 0;
}

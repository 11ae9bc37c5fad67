#pragma once
// One run of the layer with every registered page, opened on the headless
// host as a player opens it: the entry, the first tick, the first answer the
// entry asks for (with a typical body) and the exit, each timed. The page
// benchmarks share it: page_bench (a process that has opened every page
// before), cold_pages (each page the first thing a fresh process opens) and
// page_visits (each page many times in a row).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/figures.h"
#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace bench {

struct Steps {
  double entry = 0, tick = 0, answer = 0, exit = 0;
  double entryAndAnswer() const { return entry + answer; }
  double visit() const { return entry + tick + answer + exit; }
};

// What the host did during one step, and the page faults it took (a fresh
// process pays one for every page of heap or code it touches first).
struct Work {
  headless::HeadlessHost::Counts counts;
  std::size_t logs = 0, sent = 0;
  long faults = 0;
  // The message files whose descriptors the step built (reflection's first
  // use of a file), and the first of their names; fixed-size so that a fresh
  // process can report it as it is.
  std::size_t filesBuilt = 0;
  char firstFiles[160] = {};
};

struct PageRecord {
  std::string name;
  std::optional<int> answerOpcode;
  std::string answerType;
  std::string answerBytes;
  std::vector<Steps> runs;
  Work work[4];  // entry, tick, answer, exit, from the first timed pass
};

extern const char* const kStepNames[4];

class PageRun {
 public:
  // Start-up as the host starts the layer (as first_start times it: the
  // start, the table check, the first tick), then the main menu shown.
  PageRun();

  // The pages: every registered module that opens as a page of the layer's
  // (the others open as the host's placeholder), with the answer each asks
  // for on entry found on this first opening.
  std::vector<PageRecord> discover();

  // One pass over the pages, timed step by step; `keepWork` keeps what the
  // host did in each step.
  void pass(std::vector<PageRecord>& pages, bool keepWork);

  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};

 private:
  headless::Recording& rec() { return host.recording(); }
  void mark(Work& w);
  void since(Work& w);
  void findAnswer(PageRecord& p, std::size_t sentBefore);
  void leave(const std::string& name);
  void forgetRecording();

  std::vector<std::string_view> builtAtMark_;  // message files built at the last mark
};

// The options the page benchmarks share: a count (repetitions, visits),
// `--page NAME` (that page alone) and `--pages`: one line per page, or,
// where `pagesTakesCount`, `--pages N`: the first N pages.
struct PageOptions {
  int count = 0;
  bool perPage = false;
  std::size_t firstPages = 0;
  std::string only;
};

// The options read, and the pages they select with the answers found in a
// run of their own (PageRun::discover); nullopt, with `usage` printed, for
// words it does not know or a count below 1.
struct PageSelection {
  PageOptions options;
  std::vector<PageRecord> pages;
};
std::optional<PageSelection> selectPages(int argc, char** argv, int defaultCount, bool pagesTakesCount,
                                         const char* usage);

// --- figures

// "281 pages, 96 answered on entry"
std::string describePages(const std::vector<PageRecord>& pages);

Steps medianSteps(const PageRecord& p);

// The budgets a page's figures are printed against (0: none).
struct PageBudgets {
  double entryAndAnswerP99 = 0, entryAndAnswerMax = 0, exitMax = 0;
};

// The distribution over pages of each step (medians of each page's runs),
// against the budgets; with `perPage`, one line per page first; then the ten
// slowest pages with the step that dominates each and what the host did in
// it, and every page over a budget.
void printPageFigures(const std::vector<PageRecord>& pages, const PageBudgets& budgets, bool perPage);

}  // namespace bench

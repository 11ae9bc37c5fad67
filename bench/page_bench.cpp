// Every registered page opened on the headless host as a player opens it, in
// a warm process: each page is timed after three openings of it. The
// entry, the first tick, the first answer the entry asks for (with a typical
// body) and the exit, each timed. Prints every page's steps, the
// distribution over pages, the ten slowest pages with the step and the host
// work that dominate them, and the layer's memory after start-up, after
// every page once and after every page a second time.
//
// Usage: page_bench [REPETITIONS] [--pages] [--page NAME]   (5 timed passes
// by default; --pages prints one line per page as well; --page times that
// page alone, for a profiler)
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "bench/page_run.h"

namespace {

// --- memory

struct Memory {
  long rssKb = 0;
  long heapKb = 0;  // bytes the allocator has handed out and not had back
};

Memory memoryNow() {
  Memory m;
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (statm >> size >> resident) m.rssKb = resident * (sysconf(_SC_PAGESIZE) / 1024);
  m.heapKb = static_cast<long>(mallinfo2().uordblks / 1024);
  return m;
}

void printMemory(const char* when, const Memory& m) {
  std::printf("memory %-34s RSS %7ld KiB   heap in use %7ld KiB\n", when, m.rssKb, m.heapKb);
}

}  // namespace

int main(int argc, char** argv) {
  // The answers are found in a run of their own, so that the run measured
  // opens every page once before its second opening.
  std::optional<bench::PageSelection> selected =
      bench::selectPages(argc, argv, 5, false, "page_bench [REPETITIONS >= 1] [--pages] [--page NAME]");
  if (!selected) return 2;
  std::vector<bench::PageRecord>& pages = selected->pages;
  const int repetitions = selected->options.count;
  // Room for every figure first, so that the benchmark's own growth is not
  // counted as the layer's.
  for (bench::PageRecord& p : pages) p.runs.reserve(static_cast<std::size_t>(repetitions) + 1);
  bench::PageRun run;
  const Memory started = memoryNow();
  run.pass(pages, false);
  const Memory once = memoryNow();
  // The second opening of every page: what a page that left keeps shows here.
  run.pass(pages, true);
  const Memory twice = memoryNow();
  for (bench::PageRecord& p : pages) p.runs.resize(0);
  for (int r = 0; r < repetitions; ++r) run.pass(pages, r == 0);
  const Memory after = memoryNow();

  std::printf("warm: each page timed in a process that has opened it three times before (bench/cold_pages times"
              " its first opening in a fresh process)\n");
  std::printf("%s, %d timed passes (medians per page)\n", bench::describePages(pages).c_str(), repetitions);
  bench::printPageFigures(pages, {200, 1000, 35}, selected->options.perPage);

  std::printf("\n");
  printMemory("after start-up", started);
  printMemory("after every page once", once);
  printMemory("after every page twice", twice);
  printMemory("after the timed passes", after);
  std::printf("memory kept by the second opening of every page: RSS %+ld KiB, heap %+ld KiB\n",
              twice.rssKb - once.rssKb, twice.heapKb - once.heapKb);
  std::printf("memory kept by the %d timed passes: RSS %+ld KiB, heap %+ld KiB\n", repetitions,
              after.rssKb - twice.rssKb, after.heapKb - twice.heapKb);
  return 0;
}

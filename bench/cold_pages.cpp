// Every registered page opened as the first thing a fresh process does after
// start-up: one process per page and run, with the answer each page's entry
// asks for prepared by an earlier run (as page_bench finds it). Each fresh
// process starts the layer and shows the main page as page_bench's run does,
// then times the page's entry, first tick, first answer and exit, and
// reports them through a pipe. Prints the distribution over pages of each
// step (each page's median over its fresh processes), the ten slowest pages
// with the step and the host work that dominate them, and every page over a
// budget.
//
// Usage: cold_pages [RUNS] [--pages] [--page NAME] [--against FILE]   (3
// fresh processes a page by default; --pages prints one line per page as
// well; --page opens that page alone; --against reads the --pages lines of
// another build's run from FILE and prints each page's first entry as a
// ratio to that build's, so two builds compare page by page)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "bench/fresh_process.h"
#include "bench/page_run.h"

namespace {

// What a fresh process reports of its page.
struct ColdPage {
  bench::Steps steps;
  bench::Work work[4];
};

// In the fresh process: the page named, its answer's opcode and, on stdin,
// the answer's bytes.
int openFirst(const std::string& name, const std::string& opcode) {
  bench::PageRecord p;
  p.name = name;
  if (opcode != "-") p.answerOpcode = fl::toInteger<int>(opcode);
  p.answerBytes = bench::readInput();
  p.runs.reserve(1);
  std::vector<bench::PageRecord> pages{std::move(p)};
  bench::PageRun run;
  run.pass(pages, true);
  ColdPage cold;
  cold.steps = pages[0].runs[0];
  for (int i = 0; i < 4; ++i) cold.work[i] = pages[0].work[i];
  bench::report(cold);
  return 0;
}

// Each page's first entry (us) in the --pages lines of a run: the page's
// name, then its entry, tick, answer and exit.
std::map<std::string, double> entriesIn(const std::string& file) {
  std::map<std::string, double> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name, entry;
    if (!(words >> name >> entry)) continue;
    if (const std::optional<double> us = fl::toNumber(entry)) out[name] = *us;
  }
  return out;
}

// Each page's first entry now as a ratio to the other build's: the
// distribution, the ten largest, and the pages over 1.
void printAgainst(const std::vector<bench::PageRecord>& pages, const std::string& file) {
  const std::map<std::string, double> before = entriesIn(file);
  std::vector<std::pair<double, std::string>> ratios;
  for (const bench::PageRecord& p : pages) {
    const auto it = before.find(p.name);
    if (it == before.end() || it->second <= 0) continue;
    ratios.emplace_back(bench::medianSteps(p).entry / it->second, p.name);
  }
  std::printf("\nfirst entry against %s: %zu pages in both\n", file.c_str(), ratios.size());
  if (ratios.empty()) return;
  std::vector<double> only;
  for (const auto& [r, name] : ratios) only.push_back(r);
  std::sort(ratios.rbegin(), ratios.rend());
  const auto over = std::count_if(only.begin(), only.end(), [](double r) { return r > 1; });
  std::printf("now/then     median %6.2f   p90 %6.2f   max %6.2f (%s)   over 1: %ld pages\n", bench::median(only),
              bench::percentile(only, 0.9), ratios.front().first, ratios.front().second.c_str(), static_cast<long>(over));
  for (std::size_t k = 0; k < std::min<std::size_t>(10, ratios.size()); ++k)
    std::printf("%2zu %-34s %6.2f\n", k + 1, ratios[k].second.c_str(), ratios[k].first);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--child") return openFirst(argv[2], argv[3]);
  const auto began = std::chrono::steady_clock::now();
  // --against FILE is this benchmark's own; the rest are the page benchmarks'.
  std::string against;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--against" && i + 1 < argc) {
      against = argv[++i];
      continue;
    }
    args.push_back(argv[i]);
  }
  std::optional<bench::PageSelection> selected = bench::selectPages(
      static_cast<int>(args.size()), args.data(), 3, false, "cold_pages [RUNS >= 1] [--pages] [--page NAME] [--against FILE]");
  if (!selected) return 2;
  std::vector<bench::PageRecord>& pages = selected->pages;
  const bench::PageOptions& options = selected->options;
  std::size_t failed = 0;
  for (bench::PageRecord& p : pages) {
    const std::string opcode = p.answerOpcode ? std::to_string(*p.answerOpcode) : "-";
    for (int r = 0; r < options.count; ++r) {
      const auto cold = bench::reportOf<ColdPage>(bench::runFresh("", {"--child", p.name, opcode}, p.answerBytes));
      if (!cold) {
        ++failed;
        std::fprintf(stderr, "cold_pages: the fresh process for %s failed\n", p.name.c_str());
        continue;
      }
      if (p.runs.empty())
        for (int i = 0; i < 4; ++i) p.work[i] = cold->work[i];
      p.runs.push_back(cold->steps);
    }
  }
  std::erase_if(pages, [](const bench::PageRecord& p) { return p.runs.empty(); });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  std::printf("cold: each page the first thing a fresh process opens after start-up\n");
  std::printf("%s, %d fresh processes a page (medians per page), %zu failed; %.1f s in all\n",
              bench::describePages(pages).c_str(), options.count, failed, seconds);
  bench::printPageFigures(pages, {300, 1000, 35}, options.perPage);
  if (!against.empty()) printAgainst(pages, against);
  return failed ? 1 : 0;
}

// The 10,000-row goods preview opened as the first thing a fresh process
// does after start-up, beside the headless host's own first build of as many
// rows in another fresh process: the same start-up, then a list of the
// preview's layout built through the host alone (its scroll view, as many
// live cells as the preview makes, every row placed; no layer code). The
// budget is what the layer adds: at most 167 us above the host's build.
//
// Usage: cold_list [RUNS]   (20 fresh processes of each kind by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "bench/figures.h"
#include "bench/fresh_process.h"
#include "bench/goods_preview.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBudgetUs = 167;

struct ListReport {
  double us = 0;
  long rows = 0;
};

// What the host's build made, let go once the clock has stopped.
struct HostList {
  std::shared_ptr<host::PageContainer> page;
  std::shared_ptr<host::CCReViScrollViewFacade> list;
  std::vector<std::shared_ptr<host::PageContainer>> cells;
};

HostList buildOnTheHost(headless::HeadlessHost& host, int rows) {
  HostList made;
  made.page = host.createContainer(fl::GoodsShowListPage::kLayout);
  host::ScrollView* view = made.page->getVarScrollView("mContent");
  if (!view) return made;
  made.list = host.createScrollViewFacade(*view);
  if (!made.list) return made;
  made.list->init(6, 0);
  const int live = std::min(rows, made.list->getMaxDynamicControledItemViewsNum());
  for (int k = 0; k < live; ++k) {
    made.cells.push_back(host.createContainer(fl::GoodsShowListPage::kCellLayout));
    made.cells.back()->registerFunctionHandler([](const std::string&, host::PageContainer&) {});
  }
  made.list->reserveItems(rows);
  for (int k = 0; k < rows; ++k) {
    const host::CCReViSvItemData row{rows - k, rows - k, {0, bench::kPreviewCell.height * static_cast<float>(k)}};
    if (k < live)
      made.list->addItem(row, made.cells[static_cast<std::size_t>(k)]);
    else
      made.list->addItem(row);
  }
  view->setContentSize({bench::kPreviewCell.width, bench::kPreviewCell.height * static_cast<float>(rows)});
  made.list->setDynamicItemsStartPosition(rows - 1);
  return made;
}

// In the fresh process: the preview's first opening, or the host's build.
int firstList(bool preview) {
  bench::PreviewRun run;
  ListReport r;
  if (preview) {
    const auto t0 = Clock::now();
    host::PageContainer* page = run.open();
    r.us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    r.rows = page ? run.host.rowCount(*page).value_or(0) : 0;
  } else {
    const auto t0 = Clock::now();
    const HostList made = buildOnTheHost(run.host, bench::kPreviewRows);
    r.us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    r.rows = made.list ? made.list->rowCount() : 0;
  }
  bench::report(r);
  return r.rows == bench::kPreviewRows ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--child") return firstList(std::string(argv[2]) == "preview");
  const std::optional<int> runs = argc > 1 ? fl::toInteger<int>(argv[1]) : std::optional<int>(20);
  if (argc > 2 || !runs || *runs < 1) {
    std::fprintf(stderr, "usage: cold_list [RUNS >= 1]\n");
    return 2;
  }
  std::vector<double> preview, hostBuild;
  // The two kinds alternate, so that the machine's load falls on both alike.
  for (int i = 0; i < *runs; ++i) {
    const auto p = bench::reportOf<ListReport>(bench::runFresh("", {"--child", "preview"}));
    const auto h = bench::reportOf<ListReport>(bench::runFresh("", {"--child", "host"}));
    if (!p || !h) {
      std::fprintf(stderr, "cold_list: a fresh process failed (the %s)\n", p ? "host's build" : "preview");
      return 1;
    }
    preview.push_back(p->us);
    hostBuild.push_back(h->us);
  }
  const double open = bench::median(preview), build = bench::median(hostBuild);
  std::printf("cold: the %d-row goods preview opened first in a fresh process after start-up (medians of %d fresh"
              " processes each)\n",
              bench::kPreviewRows, *runs);
  std::printf("  the preview's first opening       %8.1f us\n", open);
  std::printf("  the host's own first build        %8.1f us   (as many rows, no layer code)\n", build);
  std::printf("  above the host's build            %8.1f us   (budget %.0f us: %.2f)\n", open - build, kBudgetUs,
              (open - build) / kBudgetUs);
  return 0;
}

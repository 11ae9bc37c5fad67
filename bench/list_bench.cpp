// A page with a 10,000-row recycling list (the goods preview): opening it
// (the first time in a run, and again) and its busiest scroll frame, on the
// headless host every scenario runs on. Judged against a budget of 167 us
// each (1% of a 60 fps frame). The openings and the frame also run at 1,000
// and 100,000 rows: an opening costs its rows, a frame the rows it moves
// (100,000 rows within 2x of 1,000).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/goods_preview.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::PreviewRun;
constexpr int kRows = bench::kPreviewRows;
constexpr double kBudgetUs = 167;
constexpr double kFrameGrowthBudget = 2;

void reportOpen(benchmark::State& state, double spentUs, int rows) {
  const double perOpen = spentUs / static_cast<double>(state.iterations());
  state.counters["ns/row"] = perOpen * 1000 / rows;
  if (rows == kRows) state.counters["open/budget"] = perOpen / kBudgetUs;
}

// Opened again and again in one run.
void BM_GoodsPreviewOpen(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  PreviewRun run(rows);
  std::chrono::duration<double, std::micro> spent{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    host::PageContainer* page = run.open();
    const auto t1 = Clock::now();
    spent += t1 - t0;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    if (!page || run.host.rowCount(*page) != rows) {
      state.SkipWithError("the list did not open with every row");
      break;
    }
    run.host.popPage(fl::GoodsShowListPage::kName);
  }
  reportOpen(state, spent.count(), rows);
}
BENCHMARK(BM_GoodsPreviewOpen)->Arg(1000)->Arg(kRows)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first opening of a run: a fresh run each time, only the opening timed.
void BM_GoodsPreviewFirstOpen(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::chrono::duration<double, std::micro> spent{};
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<PreviewRun>(rows);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    host::PageContainer* page = run->open();
    const auto t1 = Clock::now();
    spent += t1 - t0;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    if (!page || run->host.rowCount(*page) != rows) {
      state.SkipWithError("the list did not open with every row");
      break;
    }
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  reportOpen(state, spent.count(), rows);
}
BENCHMARK(BM_GoodsPreviewFirstOpen)->Arg(1000)->Arg(kRows)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The busiest scroll frame: a fling far down the list moves every live cell
// onto a row out of view and redraws it, then the frame runs. Each fling
// lands a seventh of the list further on, so the frames visit the whole list.
class Fling {
 public:
  explicit Fling(int rows) : rows_(rows), run_(rows), page_(run_.open()) {}
  bool opened() { return page_ && run_.host.rowCount(*page_) == rows_; }
  // One frame, timed; false when a row did not come into view.
  bool frame(std::chrono::duration<double, std::micro>& spent) {
    top_ = 1 + (top_ - 1 + rows_ / 7 + kLive) % (rows_ - kLive);
    bool shown = true;
    const auto t0 = Clock::now();
    for (int r = top_; r < top_ + kLive; ++r) shown = run_.host.refreshRow(*page_, r) && shown;
    run_.host.tick();
    spent += Clock::now() - t0;
    return shown;
  }

 private:
  static constexpr int kLive = 6;  // the host's live cells
  int rows_;
  PreviewRun run_;
  host::PageContainer* page_;
  int top_ = 1;
};

void BM_GoodsPreviewScrollFrame(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Fling fling(rows);
  if (!fling.opened()) {
    state.SkipWithError("the list did not open with every row");
    return;
  }
  std::chrono::duration<double, std::micro> spent{};
  for (auto _ : state) {
    const auto before = spent;
    if (!fling.frame(spent)) {
      state.SkipWithError("a row did not come into view");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(spent - before).count());
  }
  if (rows == kRows) state.counters["frame/budget"] = spent.count() / static_cast<double>(state.iterations()) / kBudgetUs;
}
BENCHMARK(BM_GoodsPreviewScrollFrame)->Arg(1000)->Arg(kRows)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A frame of the 100,000-row list against one of the 1,000-row list, the two
// taken in turn so that the machine's load falls on both alike.
void BM_GoodsPreviewScrollFrameGrowth(benchmark::State& state) {
  Fling shortList(1000), longList(100000);
  if (!shortList.opened() || !longList.opened()) {
    state.SkipWithError("a list did not open with every row");
    return;
  }
  std::chrono::duration<double, std::micro> shortSpent{}, longSpent{};
  for (auto _ : state) {
    const auto before = longSpent;
    if (!shortList.frame(shortSpent) || !longList.frame(longSpent)) {
      state.SkipWithError("a row did not come into view");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(longSpent - before).count());
  }
  const double ratio = shortSpent.count() > 0 ? longSpent.count() / shortSpent.count() : 0;
  state.counters["frame_ratio_100k_vs_1k"] = ratio;
  state.counters["ratio/budget"] = ratio / kFrameGrowthBudget;
}
BENCHMARK(BM_GoodsPreviewScrollFrameGrowth)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

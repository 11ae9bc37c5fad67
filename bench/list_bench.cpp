// A page with a 10,000-row recycling list (the goods preview): opening it
// (the first time in a run, and again) and its busiest scroll frame, on the
// headless host every scenario runs on. Judged against a budget of 167 us
// each (1% of a 60 fps frame). The openings also run at 1,000 and 100,000
// rows, with their cost per row.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "framework/pages/GoodsShowListPage.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 10000;
constexpr double kBudgetUs = 167;

std::vector<fl::RewardItem> rewards(int rows) {
  std::vector<fl::RewardItem> items;
  for (int i = 0; i < rows; ++i) items.push_back({40000, 1000 + i % 97, i + 1});
  return items;
}

struct PreviewRun {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  fl::Common* common = nullptr;
  explicit PreviewRun(int rows = kRows) {
    host.setLayoutSize(fl::GoodsShowListPage::kCellLayout, {400, 100});
    layer.start();
    common = layer.module<fl::Common>();
    common->prepareRewardPage(rewards(rows));
  }
  host::PageContainer* open() {
    common->showPrepareRewardPage();
    host.pump();
    return host.findPage(fl::GoodsShowListPage::kName);
  }
};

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
// onto a new row and redraws it, then the frame runs.
void BM_GoodsPreviewScrollFrame10000Rows(benchmark::State& state) {
  PreviewRun run;
  host::PageContainer* page = run.open();
  if (!page) {
    state.SkipWithError("the list did not open");
    return;
  }
  const int live = 6;
  int top = 1;
  std::chrono::duration<double, std::micro> spent{};
  for (auto _ : state) {
    top = top + 997 > kRows - live ? 1 : top + 997;
    const auto t0 = Clock::now();
    for (int r = top; r < top + live; ++r) benchmark::DoNotOptimize(run.host.refreshRow(*page, r));
    run.host.tick();
    const auto t1 = Clock::now();
    spent += t1 - t0;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["frame/budget"] = spent.count() / static_cast<double>(state.iterations()) / kBudgetUs;
}
BENCHMARK(BM_GoodsPreviewScrollFrame10000Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// Building a long list with the shared recipe: one row record per row, only
// the host's live-cell number of real cells.
#include <benchmark/benchmark.h>

#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

// Host, layer, page and scroll view are made once before the loop, so their cost stays out of the
// figure.
void BM_BuildItems(benchmark::State& state) {
  headless::HeadlessHost host;
  host.setLayoutSize("Cell", {100, 50});
  fl::FeatureLayer layer(host, fl::productRegistry());
  auto& common = *layer.module<fl::Common>();
  auto page = host.createContainer("ListPage");
  common.initScrollView(page.get(), "mList");
  const int rows = static_cast<int>(state.range(0));
  int refreshed = 0;
  auto handler = [&refreshed](const std::string& ev, host::PageContainer&) {
    if (ev == "luaRefreshItemView") ++refreshed;
  };
  for (auto _ : state) {
    // Clearing is timed too: from the second pass on, the figure includes letting go of the
    // previous pass's rows.
    common.clearScrollView(page.get());
    common.buildItems(page.get(), rows, "Cell", handler);
  }
  // Keeps the compiler from dropping the count as unused.
  benchmark::DoNotOptimize(refreshed);
  // Counted in rows, so the rates for 50 and 10000 rows compare directly.
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BuildItems)->Arg(50)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FillScrollViewContent(benchmark::State& state) {
  headless::HeadlessHost host;
  host.setLayoutSize("Cell", {100, 50});
  fl::FeatureLayer layer(host, fl::productRegistry());
  auto& common = *layer.module<fl::Common>();
  auto page = host.createContainer("ListPage");
  auto* view = page->getVarScrollView("mList");
  // Only the number of elements matters, since the cell handler ignores their values.
  std::vector<int> elements(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    // Without this, cells would pile up from pass to pass; the removal is part of the measured
    // time.
    view->getContainer()->removeAllChildren();
    common.Global_FillScrollViewContent<int>(elements, *view, "Cell",
                                             [](const std::string&, host::PageContainer&, const int*) {});
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillScrollViewContent)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

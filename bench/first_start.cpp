// The first start-up of a process, through the first tick: what a player
// waits for once, with every message type and table still cold. Prints the
// whole, then each step: the host, the layer, every module the entry module
// loads (with what it loads in turn), the two the host loads itself, the
// table check and the first tick; then the modules that cost most themselves.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

using Clock = std::chrono::steady_clock;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Each module's load timed, with and without the loads it makes.
struct LoadTimes {
  struct Load {
    std::string name;
    int depth = 0;
    double whole = 0, own = 0;
  };
  std::vector<Load> loads;  // in the order the loads began
  std::vector<std::size_t> open;

  fl::ModuleRegistry timed(const fl::ModuleRegistry& product) {
    fl::ModuleRegistry r = product;
    for (const std::string& name : product.names()) {
      const fl::ModuleRegistry::Factory* found = product.find(name);
      if (!found) continue;
      r.add(name, [this, name, made = *found](fl::FeatureLayer& layer) {
        const std::size_t at = loads.size();
        loads.push_back({name, static_cast<int>(open.size()), 0, 0});
        open.push_back(at);
        const auto t0 = Clock::now();
        auto module = made(layer);
        loads[at].whole = micros(Clock::now() - t0);
        open.pop_back();
        return module;
      });
    }
    return r;
  }

  void settle() {
    for (std::size_t i = 0; i < loads.size(); ++i) {
      double inner = 0;
      for (std::size_t j = i + 1; j < loads.size() && loads[j].depth > loads[i].depth; ++j)
        if (loads[j].depth == loads[i].depth + 1) inner += loads[j].whole;
      loads[i].own = loads[i].whole - inner;
    }
  }
};

}  // namespace

int main() {
  LoadTimes times;
  // The registry is made before the clock starts: a real host has its code
  // linked in, not registered at start-up.
  const fl::ModuleRegistry registry = times.timed(fl::productRegistry());
  double hostUs = 0, layerUs = 0, startUs = 0, checkUs = 0, tickUs = 0;
  Clock::time_point ticked;
  const auto t0 = Clock::now();
  {
    headless::HeadlessHost host;
    const auto t1 = Clock::now();
    fl::FeatureLayer layer(host, registry);
    const auto t2 = Clock::now();
    layer.start();
    const auto t3 = Clock::now();
    host.callHook("checkConfigFiles", {});
    const auto t4 = Clock::now();
    host.tick();
    const auto t5 = Clock::now();
    ticked = t5;
    hostUs = micros(t1 - t0);
    layerUs = micros(t2 - t1);
    startUs = micros(t3 - t2);
    checkUs = micros(t4 - t3);
    tickUs = micros(t5 - t4);
    if (!layer.isLoaded("main")) return 1;
  }
  const double teardownUs = micros(Clock::now() - ticked);
  const double spent = micros(ticked - t0);
  std::printf("first start-up through the first tick: %.1f us (budget 1000 us: %.2f)\n", spent, spent / 1000);
  times.settle();
  std::printf("  host made               %8.1f us\n", hostUs);
  std::printf("  layer made              %8.1f us\n", layerUs);
  std::printf("  start-up                %8.1f us   %zu modules\n", startUs, times.loads.size());
  for (const auto& l : times.loads)
    if (l.depth <= 1)
      std::printf("  %*s%-*s %8.1f us  (itself %.1f)\n", 2 + 2 * l.depth, "", 22 - 2 * l.depth, l.name.c_str(),
                  l.whole, l.own);
  std::printf("  checkConfigFiles        %8.1f us\n", checkUs);
  std::printf("  first tick              %8.1f us\n", tickUs);
  std::printf("  (after it, the run let go: %.1f us, not counted)\n", teardownUs);
  std::vector<LoadTimes::Load> byOwn = times.loads;
  std::sort(byOwn.begin(), byOwn.end(), [](const auto& a, const auto& b) { return a.own > b.own; });
  std::printf("modules that cost most themselves:\n");
  for (std::size_t i = 0; i < std::min<std::size_t>(10, byOwn.size()); ++i)
    std::printf("  %-30s %8.1f us\n", byOwn[i].name.c_str(), byOwn[i].own);
  double rest = 0;
  for (std::size_t i = 10; i < byOwn.size(); ++i) rest += byOwn[i].own;
  std::printf("  the other %-20zu %8.1f us\n", byOwn.size() > 10 ? byOwn.size() - 10 : 0, rest);
  return 0;
}

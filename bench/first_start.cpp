// The first start-up of a process, through the first tick: what a player
// waits for once, with every message type and table still cold. Prints the
// whole, then each step: the host, the layer, every module the entry module
// loads (with what it loads in turn), the two the host loads itself, the
// table check and the first tick, each with the page faults it took and the
// heap it kept; then the modules that cost most themselves.
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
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
    const std::string* name;
    int depth = 0;
    double whole = 0, own = 0;
  };
  std::vector<Load> loads;  // in the order the loads began
  std::vector<std::size_t> open;

  std::vector<std::string> names;  // the loads name these

  // The timing itself must not weigh on what it times: a load records a
  // pointer to its name, and the records are reserved beforehand.
  fl::ModuleRegistry timed(const fl::ModuleRegistry& product) {
    fl::ModuleRegistry r = product;
    names = product.names();
    loads.reserve(names.size());
    open.reserve(names.size());
    for (const std::string& name : names) {
      const fl::ModuleRegistry::Factory* found = product.find(name);
      if (!found) continue;
      r.add(name, [this, name = &name, made = *found](fl::FeatureLayer& layer) {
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

// What a step cost: its time, the page faults it took (a fresh process pays
// one for every page of heap or code it touches first) and the heap it kept.
struct Step {
  double us = 0;
  long faults = 0;
  long long heapBytes = 0;
};

class StepClock {
 public:
  // Probes are read between steps, outside the timed stretch.
  template <class F>
  Step run(F&& step) {
    const long faults0 = faults();
    const long long heap0 = heap();
    const auto t0 = Clock::now();
    step();
    const auto t1 = Clock::now();
    return {micros(t1 - t0), faults() - faults0, heap() - heap0};
  }

 private:
  static long faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
  }
  static long long heap() { return static_cast<long long>(mallinfo2().uordblks); }
};

void printStep(const char* name, const Step& s, const char* extra = "") {
  std::printf("  %-22s %8.1f us  %4ld faults  %+8.1f KiB heap%s\n", name, s.us, s.faults, s.heapBytes / 1024.0, extra);
}

}  // namespace

int main() {
  LoadTimes times;
  // The registry is made before the clock starts: a real host has its code
  // linked in, not registered at start-up.
  const fl::ModuleRegistry registry = times.timed(fl::productRegistry());
  StepClock clock;
  Step host, layer, start, check, tick;
  std::optional<headless::HeadlessHost> theHost;
  std::optional<fl::FeatureLayer> theLayer;
  host = clock.run([&] { theHost.emplace(); });
  layer = clock.run([&] { theLayer.emplace(*theHost, registry); });
  start = clock.run([&] { theLayer->start(); });
  check = clock.run([&] { theHost->callHook("checkConfigFiles", {}); });
  tick = clock.run([&] { theHost->tick(); });
  if (!theLayer->isLoaded("main")) return 1;
  const Step teardown = clock.run([&] {
    theLayer.reset();
    theHost.reset();
  });

  const double spent = host.us + layer.us + start.us + check.us + tick.us;
  const long faults = host.faults + layer.faults + start.faults + check.faults + tick.faults;
  std::printf("first start-up through the first tick: %.1f us (budget 1000 us: %.2f), %ld page faults\n", spent,
              spent / 1000, faults);
  times.settle();
  char modules[32];
  std::snprintf(modules, sizeof modules, "   %zu modules", times.loads.size());
  printStep("host made", host);
  printStep("layer made", layer);
  printStep("start-up", start, modules);
  for (const auto& l : times.loads)
    if (l.depth <= 1)
      std::printf("  %*s%-*s %8.1f us  (itself %.1f)\n", 2 + 2 * l.depth, "", 22 - 2 * l.depth, l.name->c_str(),
                  l.whole, l.own);
  printStep("checkConfigFiles", check);
  printStep("first tick", tick);
  std::printf("  (after it, the run let go: %.1f us, not counted)\n", teardown.us);
  std::vector<LoadTimes::Load> byOwn = times.loads;
  std::sort(byOwn.begin(), byOwn.end(), [](const auto& a, const auto& b) { return a.own > b.own; });
  std::printf("modules that cost most themselves:\n");
  for (std::size_t i = 0; i < std::min<std::size_t>(10, byOwn.size()); ++i)
    std::printf("  %-30s %8.1f us\n", byOwn[i].name->c_str(), byOwn[i].own);
  double rest = 0;
  for (std::size_t i = 10; i < byOwn.size(); ++i) rest += byOwn[i].own;
  std::printf("  the other %-20zu %8.1f us\n", byOwn.size() > 10 ? byOwn.size() - 10 : 0, rest);
  return 0;
}

// The first start-up of a process, through the first tick: what a player
// waits for once, with every message type and table still cold.
//
// In-process: a fresh process's start-up after main (the exec, the loader and
// the static initialisers are paid before the clock starts; every page of
// code and heap the start-up touches first is paid in it), then each step:
// the host, the layer, every module the entry module loads (with what it loads
// in turn), the two the host loads itself, the table check and the first tick,
// each with the page faults it took and the heap it kept; then the modules that
// cost most themselves. Beside it, the same start-up warm (the third in the
// process), and the two as a ratio.
//
// The whole process: first_start spawns itself RUNS times and prints the
// medians of exec to first tick, with what runs before main, beside three
// floors linked with the same flags, taken in turn: an empty main with nothing
// linked (bare_main), with protobuf alone (protobuf_main) and with every
// message module (empty_main). Then the first reward push in a fresh process,
// right after start-up, against the parse of the same bytes in another fresh
// process.
//
// Usage: first_start [RUNS]   (20 fresh processes of each kind; 0: the
// in-process figures alone, for a profiler)
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Numbers.h"
#include "bench/figures.h"
#include "bench/fresh_process.h"
#include "bench/reward_push.h"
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
    const long faults0 = bench::pageFaults();
    const long long heap0 = heap();
    const auto t0 = Clock::now();
    step();
    const auto t1 = Clock::now();
    return {micros(t1 - t0), bench::pageFaults() - faults0, heap() - heap0};
  }

 private:
  static long long heap() { return static_cast<long long>(mallinfo2().uordblks); }
};

void printStep(const char* name, const Step& s, const char* extra = "") {
  std::printf("  %-22s %8.1f us  %4ld faults  %+8.1f KiB heap%s\n", name, s.us, s.faults, s.heapBytes / 1024.0, extra);
}

// One start-up through the first tick, each step timed.
struct StartUp {
  LoadTimes times;
  Step host, layer, start, check, tick, teardown;
  bool loaded = false;

  double spent() const { return host.us + layer.us + start.us + check.us + tick.us; }
  long faults() const { return host.faults + layer.faults + start.faults + check.faults + tick.faults; }
};

void startUp(StartUp& s) {
  // The registry is made before the clock starts: a real host has its code
  // linked in, not registered at start-up.
  const fl::ModuleRegistry registry = s.times.timed(fl::productRegistry());
  StepClock clock;
  std::optional<headless::HeadlessHost> theHost;
  std::optional<fl::FeatureLayer> theLayer;
  s.host = clock.run([&] { theHost.emplace(); });
  s.layer = clock.run([&] { theLayer.emplace(*theHost, registry); });
  s.start = clock.run([&] { theLayer->start(); });
  s.check = clock.run([&] { theHost->callHook("checkConfigFiles", {}); });
  s.tick = clock.run([&] { theHost->tick(); });
  s.loaded = theLayer->isLoaded("main");
  s.teardown = clock.run([&] {
    theLayer.reset();
    theHost.reset();
  });
}

// Fresh against warm: what a fresh process pays beyond the instructions of
// its start-up (first touches of code and heap) is judged against 1.5.
constexpr double kFreshOverWarmBudget = 1.5;

void printInProcess(StartUp& s, const StartUp& warm) {
  const double ratio = warm.spent() > 0 ? s.spent() / warm.spent() : 0;
  std::printf("a fresh process's start-up after main, through the first tick (in-process: the exec, the loader and the"
              " static initialisers paid before the clock starts): %.1f us, %ld page faults\n"
              "  warm, the third start-up in the same process: %.1f us, %ld page faults; fresh/warm %.2f"
              " (budget %.1f: %.2f)\n",
              s.spent(), s.faults(), warm.spent(), warm.faults(), ratio, kFreshOverWarmBudget,
              ratio / kFreshOverWarmBudget);
  LoadTimes& times = s.times;
  times.settle();
  char modules[32];
  std::snprintf(modules, sizeof modules, "   %zu modules", times.loads.size());
  printStep("host made", s.host);
  printStep("layer made", s.layer);
  printStep("start-up", s.start, modules);
  for (const auto& l : times.loads)
    if (l.depth <= 1)
      std::printf("  %*s%-*s %8.1f us  (itself %.1f)\n", 2 + 2 * l.depth, "", 22 - 2 * l.depth, l.name->c_str(),
                  l.whole, l.own);
  printStep("checkConfigFiles", s.check);
  printStep("first tick", s.tick);
  std::printf("  (after it, the run let go: %.1f us, not counted)\n", s.teardown.us);
  std::vector<LoadTimes::Load> byOwn = times.loads;
  std::sort(byOwn.begin(), byOwn.end(), [](const auto& a, const auto& b) { return a.own > b.own; });
  std::printf("modules that cost most themselves:\n");
  for (std::size_t i = 0; i < std::min<std::size_t>(10, byOwn.size()); ++i)
    std::printf("  %-30s %8.1f us\n", byOwn[i].name->c_str(), byOwn[i].own);
  double rest = 0;
  for (std::size_t i = 10; i < byOwn.size(); ++i) rest += byOwn[i].own;
  std::printf("  the other %-20zu %8.1f us\n", byOwn.size() > 10 ? byOwn.size() - 10 : 0, rest);
}

// --- fresh processes

constexpr int kPushItems = 500;

// What a fresh first_start reports: when it reached its marks before main,
// when its first tick ended and the page faults taken by then; and the third
// start-up of the same process, warm, with its page faults.
struct StartReport {
  bench::ProcessMarks marks;
  std::int64_t tickEnd = 0;
  long faultsAtTick = 0;
  double warmUs = 0;
  long warmFaults = 0;
};

// Start-up through the first tick as a host does it, nothing timed on the way.
bool startLikeAHost(headless::HeadlessHost& host, fl::FeatureLayer& layer) {
  layer.start();
  host.callHook("checkConfigFiles", {});
  host.tick();
  return layer.isLoaded("main");
}

// When a start-up's first tick ended, and the page faults the process had
// taken by then.
struct Ticked {
  std::int64_t at = 0;
  long faults = 0;
};

// The same with the registry made too, in a run of its own. It is read at the
// end of the first tick, before the run is let go, so that a fresh start-up
// and a warm one are timed over the same steps.
std::optional<Ticked> startAsAHost() {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  if (!startLikeAHost(host, layer)) return std::nullopt;
  return Ticked{bench::monotonicNs(), bench::pageFaults()};
}

// In the fresh process: the first start-up, then two more, the third timed.
int startFresh(const bench::ProcessMarks& marks) {
  StartReport r{marks};
  const std::optional<Ticked> first = startAsAHost();
  if (!first || !startAsAHost()) return 1;
  r.tickEnd = first->at;
  r.faultsAtTick = first->faults;
  const long faults0 = bench::pageFaults();
  const std::int64_t t0 = bench::monotonicNs();
  const std::optional<Ticked> third = startAsAHost();
  if (!third) return 1;
  r.warmUs = static_cast<double>(third->at - t0) / 1000;
  r.warmFaults = third->faults - faults0;
  bench::report(r);
  return 0;
}

struct PushReport {
  double us = 0;
  bool done = false;  // the push was applied, or the bytes parsed
};

// Right after start-up (as the reward benchmarks start), the first push of
// the bytes on stdin, or their parse alone.
int firstPush(bool push) {
  const std::string bytes = bench::readInput();
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.callHook("GamePrecedure_preEnterMainMenu", {});
  PushReport r;
  const auto t0 = Clock::now();
  if (push) {
    host.deliverPacket(bench::kRewardPushOpcode, bytes);
  } else {
    UserRewards_pb::OPUserRewardRet m;
    r.done = m.ParseFromString(bytes);
  }
  r.us = micros(Clock::now() - t0);
  if (push) r.done = host.serverData().tools().count() == kPushItems;
  bench::report(r);
  return r.done ? 0 : 1;
}

double us(std::int64_t from, std::int64_t to) { return static_cast<double>(to - from) / 1000; }

// The parts of a fresh process before main, and the rest to its first tick
// when it has one.
struct ProcessParts {
  std::vector<double> toPreinit, toConstructors, toMain, beforeMain, toExit;
  std::vector<double> mainToTick, toTick, faultsToTick, warm, warmFaults, freshOverWarm;

  void add(const bench::FreshRun& run, const bench::ProcessMarks& m) {
    toPreinit.push_back(us(run.spawnedAt, m.preinit));
    toConstructors.push_back(us(m.preinit, m.firstConstructor));
    toMain.push_back(us(m.firstConstructor, m.main));
    beforeMain.push_back(us(run.spawnedAt, m.main));
    toExit.push_back(us(run.spawnedAt, run.endedAt));
  }
  void add(const bench::FreshRun& run, const StartReport& r) {
    add(run, r.marks);
    mainToTick.push_back(us(r.marks.main, r.tickEnd));
    toTick.push_back(us(run.spawnedAt, r.tickEnd));
    faultsToTick.push_back(static_cast<double>(r.faultsAtTick - r.marks.faultsAtMain));
    warm.push_back(r.warmUs);
    warmFaults.push_back(static_cast<double>(r.warmFaults));
    if (r.warmUs > 0) freshOverWarm.push_back(mainToTick.back() / r.warmUs);
  }
};

// Before main, against the protobuf floor.
constexpr double kBeforeMainBudget = 1.3;

void printParts(const char* what, const std::vector<double> ProcessParts::*part, const ProcessParts (&kinds)[4],
                const char* note) {
  std::printf("  %-30s", what);
  for (const ProcessParts& k : kinds) std::printf(" %9.1f us", bench::median(k.*part));
  std::printf("   %s\n", note);
}

double ratioOf(double a, double b) { return b > 0 ? a / b : 0; }

void printWholeProcess(int runs) {
  // first_start, then its floors: every message module, protobuf alone, nothing.
  ProcessParts kinds[4];
  const std::string floors[3] = {bench::besideThisProgram("empty_main"), bench::besideThisProgram("protobuf_main"),
                                 bench::besideThisProgram("bare_main")};
  // The kinds are taken in turn, so that the machine's load falls on all alike.
  for (int i = 0; i < runs; ++i) {
    const bench::FreshRun a = bench::runFresh("", {"--child", "start"});
    const auto started = bench::reportOf<StartReport>(a);
    if (!started) {
      std::printf("a fresh process failed (first_start --child start)\n");
      return;
    }
    kinds[0].add(a, *started);
    for (int k = 0; k < 3; ++k) {
      const bench::FreshRun b = bench::runFresh(floors[k], {});
      const auto marks = bench::reportOf<bench::ProcessMarks>(b);
      if (!marks) {
        std::printf("a fresh process failed (%s)\n", floors[k].c_str());
        return;
      }
      kinds[k + 1].add(b, *marks);
    }
  }
  const ProcessParts& first = kinds[0];
  const double toTick = bench::median(first.toTick);
  const double bare = bench::median(kinds[3].beforeMain);
  std::printf("\nthe whole process, cold: exec to first tick %.1f us (budget 3000 us: %.2f), %.2f x the bare process"
              " floor (exec to main with nothing linked); medians of %d fresh processes of each kind, taken in turn\n",
              toTick, toTick / 3000, ratioOf(toTick, bare), runs);
  std::printf("  %-30s %12s %12s %12s %12s\n", "", "first_start", "messages", "protobuf", "bare");
  printParts("exec to pre-init", &ProcessParts::toPreinit, kinds, "the kernel's exec and the dynamic loader");
  printParts("pre-init to first constructor", &ProcessParts::toConstructors, kinds,
             "the shared libraries' initialisers (libc's alone, linked as the release preset links)");
  printParts("first constructor to main", &ProcessParts::toMain, kinds,
             "the executable's static initialisers: protobuf's, the message modules', the layer's");
  printParts("exec to main", &ProcessParts::beforeMain, kinds, "");
  const double beforeMain = bench::median(first.beforeMain), protobuf = bench::median(kinds[2].beforeMain);
  std::printf("  before main: %.2f x the protobuf floor (budget %.1f: %.2f); the messages floor %.2f x it, the protobuf"
              " floor %.2f x the bare one\n",
              ratioOf(beforeMain, protobuf), kBeforeMainBudget, ratioOf(beforeMain, protobuf) / kBeforeMainBudget,
              ratioOf(bench::median(kinds[1].beforeMain), protobuf), ratioOf(protobuf, bare));
  const double freshOverWarm = bench::median(first.freshOverWarm);
  std::printf("  %-30s %9.1f us, %.0f page faults   the registry made, start-up, the table check, the first tick\n",
              "main to first tick", bench::median(first.mainToTick), bench::median(first.faultsToTick));
  std::printf("  %-30s %9.1f us, %.0f page faults   the third start-up in the same process; fresh/warm %.2f"
              " (budget %.1f: %.2f)\n",
              "the same, warm", bench::median(first.warm), bench::median(first.warmFaults), freshOverWarm,
              kFreshOverWarmBudget, freshOverWarm / kFreshOverWarmBudget);
  printParts("exec to exit", &ProcessParts::toExit, kinds, "for reference: the teardown and the exit as well");
}

void printFirstPush(int runs) {
  const std::string bytes = bench::rewardPushBytes(kPushItems);
  std::vector<double> push, parse;
  for (int i = 0; i < runs; ++i) {
    const auto pushed = bench::reportOf<PushReport>(bench::runFresh("", {"--child", "push"}, bytes));
    const auto parsed = bench::reportOf<PushReport>(bench::runFresh("", {"--child", "parse"}, bytes));
    if (!pushed || !parsed) {
      std::printf("a fresh process failed (the %s)\n", pushed ? "parse" : "push");
      return;
    }
    push.push_back(pushed->us);
    parse.push_back(parsed->us);
  }
  const double ratio = bench::median(parse) > 0 ? bench::median(push) / bench::median(parse) : 0;
  std::printf("\nfirst reward push in a fresh process, right after start-up (%d items; medians of %d fresh processes"
              " each)\n  push %.1f us, parse of the same bytes in another fresh process %.1f us: push/parse %.2f"
              " (budget 3: %.2f)\n",
              kPushItems, runs, bench::median(push), bench::median(parse), ratio, ratio / 3);
}

// For the start-up order the benchmarks are linked with (bench/CMakeLists.txt):
// what a fresh process runs first, as the cold figures time it: a start-up
// through the first tick, the main menu's entry, a reward push, and a page's
// first entry, tick, press and exit by each of the kit's routes (a page of
// its own creation hook, routed through its answer and press tables, a page
// on the page base, and a page that builds its list of rows on entry), which
// every page's first opening runs.
int profileRun() {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  if (!startLikeAHost(host, layer)) return 1;
  host.callHook("GamePrecedure_preEnterMainMenu", {});
  host.deliverPacket(bench::kRewardPushOpcode, bench::rewardPushBytes(kPushItems));
  const std::pair<const char*, const char*> kPages[] = {
      {"LimitCardIntegralRankPage", "onBack"}, {"PickNoxpodPage", "onHelp"}, {"LianMengAddPage", "onClose"}};
  for (const auto& [page, press] : kPages) {
    host.pushPage(page);
    host.tick();
    if (host::PageContainer* c = host.findPage(page)) host.press(*c, press);
    host.tick();
    while (!host.pushedPages().empty()) host.popPage(host.pushedPages().back());
    host.tick();
  }
  return host.serverData().tools().count() == kPushItems ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::ProcessMarks marks = bench::processMarks();
  if (argc == 3 && std::string(argv[1]) == "--child") {
    const std::string kind = argv[2];
    if (kind == "push" || kind == "parse") return firstPush(kind == "push");
    if (kind == "start") return startFresh(marks);
    if (kind == "profile") return profileRun();
    return 2;
  }
  const std::optional<int> runs = argc > 1 ? fl::toInteger<int>(argv[1]) : std::optional<int>(20);
  if (argc > 2 || !runs || *runs < 0) {
    std::fprintf(stderr, "usage: first_start [RUNS >= 0]\n");
    return 2;
  }
  // The first start-up of this process, then two more: the third is warm.
  StartUp s, second, warm;
  startUp(s);
  startUp(second);
  startUp(warm);
  if (!s.loaded || !warm.loaded) return 1;
  printInProcess(s, warm);
  if (*runs == 0) return 0;
  printWholeProcess(*runs);
  printFirstPush(*runs);
  return 0;
}

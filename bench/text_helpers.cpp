// Times the shared text helpers on the inputs the script-side versions are
// timed on, and prints one line per helper: "NAME NANOSECONDS ns/call".
// Usage: text_helpers [N]   (N calls of each helper, 200000 by default)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "framework/common/LuaCompat.h"
#include "framework/common/RewardStrings.h"

namespace {

constexpr const char* kReward = "10:1002:5000,60:1001:5,31:3001:1,50:2001:1,62:5001:1,60:1003:20,32:3001:40,64:7001:2";

double cpuNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

template <class F>
void time(const char* name, long n, F f) {
  // Warm the caches and the allocator first, as the script runtimes warm up.
  for (long i = 0; i < std::min(n, 20000L); ++i) benchmark::DoNotOptimize(f());
  // Processor time, as the script side's os.clock counts it: on a shared
  // machine wall time would also count the time others ran.
  const double t0 = cpuNanoseconds();
  for (long i = 0; i < n; ++i) {
    auto result = f();
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  const double dt = cpuNanoseconds() - t0;
  std::printf("%s %.1f ns/call\n", name, dt / static_cast<double>(n));
}

}  // namespace

int main(int argc, char** argv) {
  long n = 200000;
  if (argc > 1) n = fl::toInteger<long>(argv[1]).value_or(0);
  if (n < 1) {
    std::fprintf(stderr, "usage: text_helpers [N]  (N >= 1)\n");
    return 2;
  }
  const std::string reward = kReward;
  time("Split", n, [&] { return fl::Split(reward, ","); });
  time("getResTable", n, [&] { return fl::getResTable(reward); });
  time("parseRewardConfig", n, [&] { return fl::parseRewardConfig(reward); });
  time("fill", n, [] { return fl::fill("#v1# beats #v2#, #v1# wins at #v3#", "Ann", "Bo", 42); });
  return 0;
}

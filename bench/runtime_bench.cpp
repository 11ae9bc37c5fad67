// Start-up of the whole layer, one tick with 50 update handlers, and one
// universal reward push of 500 items.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "UserRewards_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Main.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

using Clock = std::chrono::steady_clock;

// Start-up through the first tick (its requests included), in a process that
// has started before; bench/first_start times the first run of a process.
void BM_RuntimeStartWholeLayer(benchmark::State& state) {
  for (auto _ : state) {
    headless::HeadlessHost host;
    fl::FeatureLayer layer(host, fl::productRegistry());
    layer.start();
    host.callHook("checkConfigFiles", {});
    host.tick();
    benchmark::DoNotOptimize(layer.isLoaded("main"));
  }
}
BENCHMARK(BM_RuntimeStartWholeLayer)->Unit(benchmark::kMicrosecond);

void BM_RuntimeTickWith50UpdateHandlers(benchmark::State& state) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.tick();  // the first-tick requests are not what is measured
  auto* main = layer.module<fl::Main>();
  long calls = 0;
  for (int i = 0; i < 50; ++i) main->RegisterUpdateHandler("countdown" + std::to_string(i), [&calls] { ++calls; });
  const auto t0 = Clock::now();
  for (auto _ : state) host.tick();
  const std::chrono::duration<double, std::nano> spent = Clock::now() - t0;
  benchmark::DoNotOptimize(calls);
  state.counters["handlers/s"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
  // Judged against a budget of 0.5 us a tick.
  state.counters["tick/budget"] = spent.count() / static_cast<double>(state.iterations()) / 500.0;
}
BENCHMARK(BM_RuntimeTickWith50UpdateHandlers);

// The universal reward push of 500 items.
std::string rewardPushBytes() {
  UserRewards_pb::OPUserRewardRet push;
  for (int i = 0; i < 500; ++i) {
    auto* tool = push.add_toolinfo();
    tool->set_id(10000 + i);
    tool->set_itemid(1000 + i % 50);
    tool->set_count(i);
  }
  push.set_gold(99);
  push.set_silver("123456");
  return push.SerializeAsString();
}

// Judged by push / parse: the push delivered to every receiver of 1002 and
// applied, against a bare parse of the same bytes, timed alternately.
void BM_RuntimeRewardPush500Items(benchmark::State& state) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.callHook("GamePrecedure_preEnterMainMenu", {});
  const std::string bytes = rewardPushBytes();
  std::chrono::duration<double, std::micro> parse{}, push{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    {
      UserRewards_pb::OPUserRewardRet m;
      benchmark::DoNotOptimize(m.ParseFromString(bytes));
    }
    const auto t1 = Clock::now();
    host.deliverPacket(1002, bytes);
    const auto t2 = Clock::now();
    parse += t1 - t0;
    push += t2 - t1;
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["parse_us"] = parse.count() / n;
  state.counters["push_us"] = push.count() / n;
  state.counters["push/parse"] = push.count() / parse.count();
  if (host.serverData().tools().count() != 500) state.SkipWithError("the push was not applied");
}
BENCHMARK(BM_RuntimeRewardPush500Items)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same push arriving first, into empty stores (a fresh run each time).
void BM_RuntimeRewardFirstPushIntoEmptyStores(benchmark::State& state) {
  const std::string bytes = rewardPushBytes();
  std::chrono::duration<double, std::micro> parse{}, push{};
  for (auto _ : state) {
    headless::HeadlessHost host;
    fl::FeatureLayer layer(host, fl::productRegistry());
    layer.start();
    host.callHook("GamePrecedure_preEnterMainMenu", {});
    const auto t0 = Clock::now();
    {
      UserRewards_pb::OPUserRewardRet m;
      benchmark::DoNotOptimize(m.ParseFromString(bytes));
    }
    const auto t1 = Clock::now();
    host.deliverPacket(1002, bytes);
    const auto t2 = Clock::now();
    parse += t1 - t0;
    push += t2 - t1;
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    if (host.serverData().tools().count() != 500) state.SkipWithError("the push was not applied");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["parse_us"] = parse.count() / n;
  state.counters["push_us"] = push.count() / n;
  state.counters["push/parse"] = push.count() / parse.count();
}
BENCHMARK(BM_RuntimeRewardFirstPushIntoEmptyStores)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

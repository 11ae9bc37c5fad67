// Start-up of the whole layer, a tick with many update handlers, the
// universal reward push of many items, and one packet to many receivers;
// each of the last three at three sizes, judged by its cost per unit. All
// of them warm: the process has started, ticked and pushed before what is
// timed (each benchmark's label says so); bench/first_start and the
// fresh-process benchmarks time the first ones.
#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UserRewards_pb.pb.h"
#include "bench/reward_push.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Main.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// Start-up through the first tick (its requests included) and the run let go,
// in a process that has started before; bench/first_start times the start-up
// alone, the first of a process against a warm one.
void BM_RuntimeStartWholeLayer(benchmark::State& state) {
  state.SetLabel("warm: a process that has started before");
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

// One tick with 10, 50 and 500 update handlers; judged per handler, which
// stays flat as the registry grows, and at 50 against 0.5 us a tick.
void BM_RuntimeTickWithUpdateHandlers(benchmark::State& state) {
  state.SetLabel("warm: a process that has ticked before");
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.tick();  // the first-tick requests are not what is measured
  auto* main = layer.module<fl::Main>();
  const int handlers = static_cast<int>(state.range(0));
  long calls = 0;
  for (int i = 0; i < handlers; ++i) main->RegisterUpdateHandler("countdown" + std::to_string(i), [&calls] { ++calls; });
  const auto t0 = Clock::now();
  for (auto _ : state) host.tick();
  const std::chrono::duration<double, std::nano> spent = Clock::now() - t0;
  benchmark::DoNotOptimize(calls);
  const double perTick = spent.count() / static_cast<double>(state.iterations());
  state.counters["ns/handler"] = perTick / handlers;
  if (handlers == 50) state.counters["tick/budget"] = perTick / 500.0;
}
BENCHMARK(BM_RuntimeTickWithUpdateHandlers)->Arg(10)->Arg(50)->Arg(500);

// What one reward push is judged against: a parse of its bytes into a heap
// message, and the parse the push itself makes, on an arena with the
// runtime's receiver options (framework/runtime/Packets.cpp).
struct PushTimes {
  std::chrono::duration<double, std::micro> heapParse{}, arenaParse{}, push{};

  // The two parses and the push of the same bytes, one after the other;
  // the push's time is the iteration's.
  void time(benchmark::State& state, headless::HeadlessHost& host, const std::string& bytes) {
    const auto t0 = Clock::now();
    {
      UserRewards_pb::OPUserRewardRet m;
      benchmark::DoNotOptimize(m.ParseFromString(bytes));
    }
    const auto t1 = Clock::now();
    {
      google::protobuf::ArenaOptions options;
      options.start_block_size = 1024;
      options.max_block_size = 64 * 1024;
      google::protobuf::Arena arena(options);
      auto* m = google::protobuf::Arena::CreateMessage<UserRewards_pb::OPUserRewardRet>(&arena);
      benchmark::DoNotOptimize(m->ParsePartialFromString(bytes));
    }
    const auto t2 = Clock::now();
    host.deliverPacket(bench::kRewardPushOpcode, bytes);
    const auto t3 = Clock::now();
    heapParse += t1 - t0;
    arenaParse += t2 - t1;
    push += t3 - t2;
    state.SetIterationTime(std::chrono::duration<double>(t3 - t2).count());
  }

  // The figures; the push against the arena parse is judged by `budget`
  // when one is given.
  void report(benchmark::State& state, std::optional<double> budget) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["parse_us"] = heapParse.count() / n;
    state.counters["arena_parse_us"] = arenaParse.count() / n;
    state.counters["push_us"] = push.count() / n;
    state.counters["push/parse"] = push.count() / heapParse.count();
    state.counters["push/arena_parse"] = push.count() / arenaParse.count();
    if (budget) state.counters["push/arena/budget"] = push.count() / arenaParse.count() / *budget;
  }
};

// Judged by push / arena parse, against a budget of 1.2: the push delivered
// to every receiver of 1002 and applied, against the arena parse it makes
// of the same bytes (and a heap parse), timed alternately; at 50, 500 and
// 5,000 items, with the push's cost per item.
void BM_RuntimeRewardPushItems(benchmark::State& state) {
  state.SetLabel("warm: a process that has pushed before");
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.callHook("GamePrecedure_preEnterMainMenu", {});
  const int items = static_cast<int>(state.range(0));
  const std::string bytes = bench::rewardPushBytes(items);
  PushTimes times;
  for (auto _ : state) times.time(state, host, bytes);
  times.report(state, 1.2);
  state.counters["ns/item"] = times.push.count() * 1000 / static_cast<double>(state.iterations()) / items;
  if (host.serverData().tools().count() != items) state.SkipWithError("the push was not applied");
}
BENCHMARK(BM_RuntimeRewardPushItems)->Arg(50)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same push of 500 items arriving first, into empty stores (a fresh run
// each time, in a process that has pushed before).
void BM_RuntimeRewardFirstPushIntoEmptyStores(benchmark::State& state) {
  state.SetLabel("warm process, fresh run: the first push of the run, not of the process");
  const std::string bytes = bench::rewardPushBytes(500);
  PushTimes times;
  for (auto _ : state) {
    headless::HeadlessHost host;
    fl::FeatureLayer layer(host, fl::productRegistry());
    layer.start();
    host.callHook("GamePrecedure_preEnterMainMenu", {});
    times.time(state, host, bytes);
    if (host.serverData().tools().count() != 500) state.SkipWithError("the push was not applied");
  }
  times.report(state, std::nullopt);
}
BENCHMARK(BM_RuntimeRewardFirstPushIntoEmptyStores)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One packet to 1, 10 and 100 page containers holding its opcode (pages and
// their popups listening for one answer), with the cost per receiver.
void BM_RuntimePacketToHeldReceivers(benchmark::State& state) {
  state.SetLabel("warm: a process that has delivered before");
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.tick();
  constexpr int kOpcode = 60001;
  const int receivers = static_cast<int>(state.range(0));
  long heard = 0;
  std::vector<std::shared_ptr<host::PageContainer>> held;
  for (int i = 0; i < receivers; ++i) {
    auto c = host.createContainer("Listener");
    c->registerFunctionHandler([&heard](const std::string& ev, host::PageContainer& pc) {
      if (ev == "luaReceivePacket") heard += static_cast<long>(pc.getRecPacketBuffer().size());
    });
    c->registerPacket(kOpcode);
    held.push_back(std::move(c));
  }
  const std::string bytes("\x08\x01", 2);
  const auto t0 = Clock::now();
  for (auto _ : state) host.deliverPacket(kOpcode, bytes);
  const std::chrono::duration<double, std::nano> spent = Clock::now() - t0;
  benchmark::DoNotOptimize(heard);
  state.counters["ns/receiver"] = spent.count() / static_cast<double>(state.iterations()) / receivers;
  if (heard != 2L * receivers * static_cast<long>(state.iterations())) state.SkipWithError("a receiver was missed");
}
BENCHMARK(BM_RuntimePacketToHeldReceivers)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

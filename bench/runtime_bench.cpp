// Start-up of the whole layer, a tick with many update handlers, the
// universal reward push of many items, and one packet to many receivers;
// each of the last three at three sizes, judged by its cost per unit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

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

// One tick with 10, 50 and 500 update handlers; judged per handler, which
// stays flat as the registry grows, and at 50 against 0.5 us a tick.
void BM_RuntimeTickWithUpdateHandlers(benchmark::State& state) {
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

// The universal reward push of `items` items.
std::string rewardPushBytes(int items) {
  UserRewards_pb::OPUserRewardRet push;
  for (int i = 0; i < items; ++i) {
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
// applied, against a bare parse of the same bytes, timed alternately; at 50,
// 500 and 5,000 items, with the push's cost per item.
void BM_RuntimeRewardPushItems(benchmark::State& state) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.callHook("GamePrecedure_preEnterMainMenu", {});
  const int items = static_cast<int>(state.range(0));
  const std::string bytes = rewardPushBytes(items);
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
  state.counters["ns/item"] = push.count() * 1000 / n / items;
  if (host.serverData().tools().count() != items) state.SkipWithError("the push was not applied");
}
BENCHMARK(BM_RuntimeRewardPushItems)->Arg(50)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same push of 500 items arriving first, into empty stores (a fresh run each time).
void BM_RuntimeRewardFirstPushIntoEmptyStores(benchmark::State& state) {
  const std::string bytes = rewardPushBytes(500);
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

// One packet to 1, 10 and 100 page containers holding its opcode (pages and
// their popups listening for one answer), with the cost per receiver.
void BM_RuntimePacketToHeldReceivers(benchmark::State& state) {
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

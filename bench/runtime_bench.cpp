// Start-up of the whole layer, one tick with 50 update handlers, and one
// universal reward push of 500 items.
#include <benchmark/benchmark.h>

#include <string>

#include "UserRewards_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Main.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

void BM_RuntimeStartWholeLayer(benchmark::State& state) {
  for (auto _ : state) {
    headless::HeadlessHost host;
    fl::FeatureLayer layer(host, fl::productRegistry());
    layer.start();
    host.callHook("checkConfigFiles", {});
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
  for (auto _ : state) host.tick();
  benchmark::DoNotOptimize(calls);
  state.counters["handlers/s"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RuntimeTickWith50UpdateHandlers);

void BM_RuntimeRewardPush500Items(benchmark::State& state) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.callHook("GamePrecedure_preEnterMainMenu", {});
  UserRewards_pb::OPUserRewardRet push;
  for (int i = 0; i < 500; ++i) {
    auto* tool = push.add_toolinfo();
    tool->set_id(10000 + i);
    tool->set_itemid(1000 + i % 50);
    tool->set_count(i);
  }
  push.set_gold(99);
  push.set_silver("123456");
  std::string bytes;
  push.SerializeToString(&bytes);
  for (auto _ : state) host.deliverPacket(1002, bytes);
  state.SetItemsProcessed(state.iterations() * 500);
  if (host.serverData().tools().count() != 500) state.SkipWithError("the push was not applied");
}
BENCHMARK(BM_RuntimeRewardPush500Items)->Unit(benchmark::kMicrosecond);

}  // namespace

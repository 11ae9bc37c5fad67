// The first start-up of a process, through the first tick: what a player
// waits for once, with every message type and table still cold.
#include <chrono>
#include <cstdio>

#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

int main() {
  const auto t0 = std::chrono::steady_clock::now();
  {
    headless::HeadlessHost host;
    fl::FeatureLayer layer(host, fl::productRegistry());
    layer.start();
    host.callHook("checkConfigFiles", {});
    host.tick();
    if (!layer.isLoaded("main")) return 1;
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - t0;
  std::printf("first start-up through the first tick: %.1f us\n", spent.count());
  return 0;
}

// The scenario-only pages live in the test host's registry and never in the
// product's; the test host's entry module loads them at start.
#include <gtest/gtest.h>

#include <sstream>

#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "scenario/Runner.h"
#include "testpages/Register.h"
#include "testpages/TestRankPages.h"

namespace {

// Looks in both directions: the test page is absent from the product's registry, and every product
// name is present in the test one. The second part would catch a test registry that had lost a
// feature.
TEST(testpagesRegistry, OnlyTheTestRegistryHoldsTheTestPages) {
  EXPECT_EQ(fl::productRegistry().find(testpages::TestRankPages::kName), nullptr);
  EXPECT_NE(testpages::testRegistry().find(testpages::TestRankPages::kName), nullptr);
  // Everything the product builds is in the test registry too.
  for (const std::string& name : fl::productRegistry().names())
    EXPECT_NE(testpages::testRegistry().find(name), nullptr) << name;
}

// Being registered is not enough, so this starts a layer and looks for the loaded module and the
// creation hooks of both rank pages. Each host is declared before its layer and so outlives it, as
// locals are destroyed in reverse order.
TEST(testpagesRegistry, StartLoadsTheTestPagesOnlyInTheTestLayer) {
  headless::HeadlessHost testHost;
  fl::FeatureLayer testLayer(testHost, testpages::testRegistry());
  testLayer.start();
  EXPECT_TRUE(testLayer.isLoaded(testpages::TestRankPages::kName));
  EXPECT_TRUE(testLayer.hasHook("luaCreat_TestRankPage"));
  EXPECT_TRUE(testLayer.hasHook("luaCreat_OtherRankPage"));

  headless::HeadlessHost productHost;
  fl::FeatureLayer productLayer(productHost, fl::productRegistry());
  productLayer.start();
  EXPECT_FALSE(productLayer.isLoaded(testpages::TestRankPages::kName));
  EXPECT_FALSE(productLayer.hasHook("luaCreat_TestRankPage"));
}

// Runs one script twice. It passes with the test registry and fails with a runner given no
// registry, which shows that the outcome depends on the registry passed in.
TEST(testpagesRegistry, TheCommandLineRunsOnTheRegistryItIsGiven) {
  const std::string text =
      "start\n"
      "push TestRankPage\n"
      "expect log \"OnCreate__TestRankPage\"\n";
  std::ostringstream out, err;
  scenario::Runner test(out, err, true, &testpages::testRegistry());
  EXPECT_EQ(test.runText("rank.scn", text), scenario::kPassed) << err.str();
  scenario::Runner product(out, err, true);
  EXPECT_EQ(product.runText("rank.scn", text), scenario::kFailed);
}

}  // namespace

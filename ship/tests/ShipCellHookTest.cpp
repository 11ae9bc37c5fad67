// The named hook that builds a ship cell for other pages: the cell it hands
// out stays alive whether or not it was given a holder to build into.
#include <gtest/gtest.h>

#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "ship/Tidereach.h"

namespace {

struct ShipCellHook : ::testing::Test {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  ship::Tidereach* sea = nullptr;

  void SetUp() override {
    layer.start();
    sea = layer.module<ship::Tidereach>();
    ASSERT_NE(sea, nullptr);
  }
  host::PageContainer* build(host::Value holder) {
    const auto made = layer.callHook("createOneShip", {host::Value("Boat"), host::Value(0.5), std::move(holder)});
    return made ? made->asContainer() : nullptr;
  }
};

TEST_F(ShipCellHook, ACellWithoutHolderIsKeptForTheCallerToPlace) {
  const host::Value noHolders[] = {host::Value(), host::Value(3), host::Value("mShip")};
  std::size_t kept = sea->looseShipCount();
  for (const host::Value& none : noHolders) {
    host::PageContainer* cell = build(none);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(sea->looseShipCount(), ++kept);
    // Still a live cell after the hook returned: its layout and its ship.
    EXPECT_EQ(cell->loadedLayout(), ship::Tidereach::kShipCell);
    host::Node* ship = cell->getVarNode("mShip");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->getChildren().size(), 1u);
    // The caller can place it itself.
    auto page = host.createContainer("ShipEnhanceHolder.ccbi");
    page->getVarNode("mShip")->addChild(cell->asNode());
    EXPECT_TRUE(headless::HeadlessHost::inSceneOf(*page, *cell->asNode()));
  }
}

TEST_F(ShipCellHook, ACellBuiltIntoAHolderLivesWithIt) {
  auto holder = host.createContainer("ShipEnhanceHolder.ccbi");
  const std::size_t kept = sea->looseShipCount();
  host::PageContainer* cell = build(host::Value(holder.get()));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(sea->looseShipCount(), kept);
  EXPECT_TRUE(headless::HeadlessHost::inSceneOf(*holder, *cell->asNode()));
  EXPECT_EQ(cell->loadedLayout(), ship::Tidereach::kShipCell);
}

}  // namespace

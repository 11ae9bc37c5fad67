// The ship panel's arithmetic and its set-bonus list, driven through the
// headless host's team page at the ship slot.
#include <gtest/gtest.h>

#include "host/Records.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "ship/ShipEnhancePage.h"
#include "host/ServerDateManager.h"

namespace {

// The factor is rounded to two decimals before it multiplies: 0.875 becomes 0.88, and 0.88 * 1234
// = 1085.92 is cut to 1085. The cut goes toward zero, so 1.5 * -3 = -4.5 shows -4, where a floor
// would give -5.
TEST(ShipPanelNumbers, FactorRoundedHalfUpThenCut) {
  const struct {
    double factor, value;
    std::int64_t shown;
  } cases[] = {{0.875, 1234, 1085}, {1, 99.9, 99}, {0.004, 1000, 0}, {0.005, 1000, 10}, {1.5, -3, -4}};
  for (const auto& c : cases) EXPECT_EQ(ship::shipAttributeShown(c.factor, c.value), c.shown) << c.factor;
}

// A whole percentage loses its decimal point, so 0.05 gives "5" and not "5.0", while 0.1234 is
// 12.34 percent and shows one decimal, "12.3".
TEST(ShipPanelNumbers, SetBonusPercentHasAtMostOneDecimal) {
  EXPECT_EQ(ship::setBonusPercent(0.055), "5.5");
  EXPECT_EQ(ship::setBonusPercent(0.05), "5");
  EXPECT_EQ(ship::setBonusPercent(0.1234), "12.3");
  EXPECT_EQ(ship::setBonusPercent(0), "0");
}

TEST(ShipPanel, SetBonusListInTableOrderFromTheTop) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  // The two rows differ in level and percentage, so a swapped order shows up in the texts; 0.055
  // also needs a decimal and 0.05 does not.
  for (int id : {501, 502}) {
    host::TableItem& row = host.tableItem("ShipSkinTableManager", id);
    row.set_activelevel(id == 501 ? 10 : 20);
    row.set_addpercent(id == 501 ? 0.055 : 0.05);
  }
  // The level equals row 502's active level, yet that row is expected grey below. Row 501, the one
  // listed in the ship suits, is the one expected white.
  host.serverData().getUserBasicInfo().set_level(20);
  host.serverData().getUserBasicInfo().add_shipsuits(501);
  host.board().setField("mainPageShipEnhanceTag", host::Value(5));
  host.board().setField("TeamShowIndex", host::Value(5));
  layer.start();
  host.showPage("TeamPage");
  ship::ShipEnhancePage& panel = *layer.module<ship::ShipEnhancePage>();
  ASSERT_NE(panel.shipCCB, nullptr);
  host.press(*panel.shipCCB, "onIntensifyBtn");
  ASSERT_NE(panel.dashi, nullptr);
  EXPECT_TRUE(panel.dashi->asNode()->isVisible());
  // Both table rows are listed, including the one whose bonus the player does not have.
  EXPECT_EQ(host.rowCount(*panel.dashi, "mSV"), 2);
  // The filler puts its first element at the bottom: the last table row.
  host::PageContainer* top = host.findCell(*panel.dashi, 2, "mSV");
  host::PageContainer* bottom = host.findCell(*panel.dashi, 1, "mSV");
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(top->getVarLabelBMFont("mIntrnsifyLV")->getString(), "强化10级");
  EXPECT_EQ(top->getVarLabelBMFont("mTitleText")->getString(), "船体四个部件均强化至10级，可额外提升5.5%船舱属性");
  EXPECT_EQ(top->getVarNode("mTitleText")->getColor(), (host::Color3B{255, 255, 255}));
  EXPECT_EQ(bottom->getVarLabelBMFont("mTitleText")->getString(), "船体四个部件均强化至20级，可额外提升5%船舱属性");
  EXPECT_EQ(bottom->getVarNode("mTitleText")->getColor(), (host::Color3B{126, 126, 126}));
  // Closing: hidden when its closing timeline ends.
  host.press(*panel.dashi, "onClose");
  host.animationDone(*panel.dashi, "Timeline2");
  EXPECT_FALSE(panel.dashi->asNode()->isVisible());
}

}  // namespace

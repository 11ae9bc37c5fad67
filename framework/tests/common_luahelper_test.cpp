/*
 * Checks the helper functions for dotted field paths, wrap-around and grid arithmetic, bisection,
 * repeating tasks and 32-bit operations on doubles. Most are pure functions compared against small
 * tables of inputs and results. Only the task test needs the layer fixture, because its runs are
 * driven by advancing the host's clock.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "common_fixture.h"
#include "framework/common/LuaHelper.h"

namespace {

using fl::bit;
using fl::GridPosition;
using fl::LuaHelper;

TEST(commonLuaHelper, FieldsByPath) {
  host::Table base;
  EXPECT_EQ(LuaHelper::getField("a.b.c", 0, base), host::Value(0));
  LuaHelper::setField("x.y", 1, base);
  LuaHelper::setField("x.z", 2, base);
  // Holds the same table that base holds, so the check at the end sees whatever later setField
  // calls did to it.
  auto x = base.fields.at("x").asTable();
  ASSERT_TRUE(x);
  EXPECT_EQ(x->fields, (std::map<std::string, host::Value>{{"y", 1}, {"z", 2}}));
  EXPECT_EQ(LuaHelper::getField("x.y", 0, base), host::Value(1));
  // A stored false reads like a missing field: getField returns the default 0, not false.
  LuaHelper::setField("a.b.c", false, base);
  EXPECT_EQ(LuaHelper::getField("a.b.c", 0, base), host::Value(0));
  LuaHelper::setField("a.b.c", 5, base);
  EXPECT_EQ(LuaHelper::getField("a.b.c", 0, base), host::Value(5));
  // A value on the way that is no table: the default, and setField stops.
  EXPECT_EQ(LuaHelper::getField("x.y.q", -1, base), host::Value(-1));
  LuaHelper::setField("x.y.q", 9, base);
  EXPECT_EQ(x->fields.at("y"), host::Value(1));
}

TEST(commonLuaHelper, WrapAroundGridsAndBisection) {
  // Results run from 1 to m instead of 0 to m - 1, as list positions do: 0 and 10 both give 10,
  // and -1 gives 9. A range of 0 gives 0.
  const std::tuple<double, double, double> mods[] = {{1, 10, 1}, {11, 10, 1}, {0, 10, 10}, {10, 10, 10},
                                                     {20, 10, 10}, {-1, 10, 9}, {5, 0, 0}};
  for (const auto& [n, m, want] : mods) EXPECT_EQ(LuaHelper::modToRange(n, m), want) << n << " mod " << m;

  // Four rows of three are flipped top to bottom with the columns kept. Index 4 starts the second
  // row and maps to the start of the third, 2 * 3 + 1 = 7.
  const std::pair<double, double> grid[] = {{1, 10}, {2, 11}, {3, 12}, {4, 7}, {10, 1}};
  for (const auto& [i, want] : grid) EXPECT_EQ(LuaHelper::translateGridIndex(i, 4, 3), want) << i;

  // Three items in two columns give four positions here, as the last row is filled up; the
  // MathHelper function of the same name stops at three.
  EXPECT_EQ(LuaHelper::getPostionsByFixedColumn(3, 2, {0, 0}, {100, 50}),
            (std::vector<GridPosition>{{0, 0}, {100, 0}, {0, 50}, {100, 50}}));
  EXPECT_EQ(fl::MathHelper::getPostionsByFixedColumn(3, 2, {0, 0}, {100, 50}),
            (std::vector<GridPosition>{{0, 0}, {100, 0}, {0, 50}}));
  // The gap is added to the cell size: 10 + 100 + 5 = 115.
  EXPECT_EQ(LuaHelper::getPostionsByFixedColumn(2, 2, {10, 20}, {100, 50}, fl::GridSize{5, 7}),
            (std::vector<GridPosition>{{10, 20}, {115, 20}}));
  EXPECT_TRUE(LuaHelper::getPostionsByFixedColumn(3, 0, {0, 0}, {1, 1}).empty());

  const std::vector<double> t = {1, 10, 20, 30, 50};
  // The result is the number of elements strictly below x, so 10 gives 1 although it is in the
  // list, and 100 gives all 5.
  const std::pair<double, int> bounds[] = {{5, 1}, {11, 2}, {100, 5}, {0, 0}, {10, 1}, {50, 4}};
  for (const auto& [x, want] : bounds) EXPECT_EQ(LuaHelper::lowerBound(t, x), want) << x;
  EXPECT_EQ(LuaHelper::lowerBound({}, 3), 0);
}

class commonTasks : public commontest::LayerTest {};

TEST_F(commonTasks, ARepeatingTaskIsScheduledOncePerHandle) {
  auto* helper = layer.module<LuaHelper>();
  fl::TaskHandle handle;
  int runs = 0;
  helper->scheduleTask(handle, [&runs] { ++runs; }, 1);
  // The handle is already working, so this second task is ignored. Had it run, runs would have
  // passed 300.
  helper->scheduleTask(handle, [&runs] { runs += 100; }, 1);
  EXPECT_TRUE(handle.working);
  host.advance(3);
  EXPECT_EQ(runs, 3);
  helper->unscheduleTask(handle);
  EXPECT_FALSE(handle.working);
  // Stopping a task that is already stopped has no effect.
  helper->unscheduleTask(handle);
  host.advance(3);
  EXPECT_EQ(runs, 3);
}

TEST(commonBit, UnsignedThirtyTwoBitOperations) {
  const double top = 4294967295.0;
  // Operands are cut to whole numbers and held to 32 bits: 5.9 counts as 5, negatives as 0, and
  // values above the top as all ones. Bits shifted past either end are lost.
  const std::pair<double, double> cases[] = {
      {bit::band(12, 10), 8},          {bit::bor(12, 10), 14},        {bit::bxor(12, 10), 6},
      {bit::bnot(0), top},             {bit::brshift(256, 4), 16},    {bit::blshift(1, 31), 2147483648.0},
      {bit::blshift(2147483648.0, 1), 0}, {bit::brshift(5, 0), 0},    {bit::band(-1, 7), 0},
      {bit::band(5.9, 7), 5},          {bit::bnot(top + 10), 0},      {bit::brshift(5, 32), 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
  EXPECT_EQ(bit::b2d(bit::d2b(123456)), 123456);
  EXPECT_EQ(bit::d2b(top + 1)[0], 1);
  EXPECT_EQ(bit::d2b(-5), bit::Pattern{});
  // Index 0 is the most significant bit, worth 2 to the power 31, and index 31 the least.
  EXPECT_EQ(bit::data32()[0], 2147483648.0);
  EXPECT_EQ(bit::data32()[31], 1);
  std::ostringstream out;
  bit::print(bit::d2b(5), out);
  EXPECT_EQ(out.str(), std::string(29, '0') + "101\n");
}

}  // namespace

#pragma once
// General-purpose helpers without game rules: fields by dotted path,
// wrap-around numbering, grid positions, bisection, repeating tasks, and
// bitwise operations on numbers taken as unsigned 32-bit values.
#include <array>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/FeatureLayer.h"

namespace fl {

struct GridPosition {
  double x = 0;
  double y = 0;
  friend bool operator==(const GridPosition&, const GridPosition&) = default;
};

struct GridSize {
  double width = 0;
  double height = 0;
};

// A caller-owned handle of one repeating task.
struct TaskHandle {
  bool working = false;
  int id = 0;
};

class LuaHelper final : public Module {
 public:
  static constexpr const char* kName = "LuaHelper";
  explicit LuaHelper(FeatureLayer& layer) : layer_(layer) {}

  // The value at the end of the path below `base`; the default when a step is
  // absent or false, or a value on the way is no table.
  static host::Value getField(std::string_view path, const host::Value& fallback, const host::Table& base);
  // Stores the value, creating missing tables on the way; stops where an
  // entry it must enter is no table.
  static void setField(std::string_view path, const host::Value& value, host::Table& base);
  // n mod `mod` with the sign of `mod`, a remainder of 0 giving `mod`; 0 for a
  // `mod` of 0.
  static double modToRange(double n, double mod);
  // Positions of n elements filling rows of `columns` from the origin to the
  // right and upward; the last row is filled up.
  static std::vector<GridPosition> getPostionsByFixedColumn(int n, int columns, GridPosition origin, GridSize size,
                                                            std::optional<GridSize> gap = {});
  static double translateGridIndex(double i, double rows, double columns);
  static int lowerBound(const std::vector<double>& t, double x);
  // Runs `fn` every `interval` seconds until unscheduled; once per handle.
  void scheduleTask(TaskHandle& handle, std::function<void()> fn, double interval);
  void unscheduleTask(TaskHandle& handle);

 private:
  FeatureLayer& layer_;
};

class MathHelper final : public Module {
 public:
  static constexpr const char* kName = "MathHelper";
  explicit MathHelper(FeatureLayer&) {}
  static double modToRange(double n, double mod) { return LuaHelper::modToRange(n, mod); }
  // Exactly n positions (the last row is not filled up).
  static std::vector<GridPosition> getPostionsByFixedColumn(int n, int columns, GridPosition origin, GridSize size,
                                                            std::optional<GridSize> gap = {});
};

// Bitwise operations; every operand is first clamped to 0 ... 2^32 - 1 and
// rounded down.
class bit final : public Module {
 public:
  static constexpr const char* kName = "bit";
  using Pattern = std::array<int, 32>;  // most significant bit first
  explicit bit(FeatureLayer&) {}

  static const std::array<double, 32>& data32();
  static Pattern d2b(double a);
  static double b2d(const Pattern& bits);
  static double band(double a, double b);
  static double bor(double a, double b);
  static double bxor(double a, double b);
  static double bnot(double a);
  static double brshift(double a, double n);
  static double blshift(double a, double n);
  static void print(const Pattern& bits, std::ostream& out = std::cout);
};

}  // namespace fl

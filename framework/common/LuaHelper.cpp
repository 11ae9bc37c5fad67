#include "framework/common/LuaHelper.h"

#include <cctype>
#include <cmath>

namespace fl {

namespace {
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The words of a path, each with the character that follows it ('\0' at the end).
std::vector<std::pair<std::string, char>> pathWords(std::string_view path) {
  std::vector<std::pair<std::string, char>> out;
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && !isWordChar(path[i])) ++i;
    std::size_t start = i;
    while (i < path.size() && isWordChar(path[i])) ++i;
    if (start == i) break;
    out.emplace_back(std::string(path.substr(start, i - start)), i < path.size() ? path[i] : '\0');
  }
  return out;
}

std::uint32_t clamp32(double a) {
  if (!(a >= 0)) return 0;
  if (a >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(std::floor(a));
}

// A shift count the operations accept: a whole number from 1 to 31.
std::optional<int> shiftCount(double n) {
  if (!(n >= 1 && n <= 31) || n != std::floor(n)) return std::nullopt;
  return static_cast<int>(n);
}
}  // namespace

host::Value LuaHelper::getField(std::string_view path, const host::Value& fallback, const host::Table& base) {
  const host::Table* current = &base;
  host::Value v;
  bool first = true;
  for (const auto& [word, sep] : pathWords(path)) {
    (void)sep;
    if (!first) {
      auto t = v.asTable();
      if (!t) return fallback;
      current = t.get();
    }
    first = false;
    auto it = current->fields.find(word);
    if (it == current->fields.end() || !it->second.truthy()) return fallback;
    v = it->second;
  }
  return first ? fallback : v;
}

void LuaHelper::setField(std::string_view path, const host::Value& value, host::Table& base) {
  host::Table* current = &base;
  for (const auto& [word, sep] : pathWords(path)) {
    if (sep != '.') {
      current->fields[word] = value;
      continue;
    }
    auto& slot = current->fields[word];
    if (!slot.truthy()) slot = host::Value(std::make_shared<host::Table>());
    auto t = slot.asTable();
    if (!t) return;
    current = t.get();
  }
}

double LuaHelper::modToRange(double n, double mod) {
  if (mod == 0 || !std::isfinite(mod)) return 0;
  double r = n - std::floor(n / mod) * mod;
  return r == 0 ? mod : r;
}

namespace {
std::vector<GridPosition> grid(int n, int columns, GridPosition origin, GridSize size, std::optional<GridSize> gap) {
  std::vector<GridPosition> out;
  if (n <= 0 || columns <= 0) return out;
  out.reserve(static_cast<std::size_t>(n));
  int row = 1;
  for (int i = 1; i <= n; ++i) {
    const int c = static_cast<int>(LuaHelper::modToRange(i, columns));
    GridPosition p{origin.x + (c - 1) * size.width, origin.y + (row - 1) * size.height};
    if (gap) {
      p.x += (c - 1) * gap->width;
      p.y += (row - 1) * gap->height;
    }
    out.push_back(p);
    if (c == columns) ++row;
  }
  return out;
}
}  // namespace

std::vector<GridPosition> LuaHelper::getPostionsByFixedColumn(int n, int columns, GridPosition origin, GridSize size,
                                                              std::optional<GridSize> gap) {
  if (columns > 0 && n > 0 && n % columns != 0) n = columns * (n / columns + 1);
  return grid(n, columns, origin, size, gap);
}

std::vector<GridPosition> MathHelper::getPostionsByFixedColumn(int n, int columns, GridPosition origin, GridSize size,
                                                               std::optional<GridSize> gap) {
  return grid(n, columns, origin, size, gap);
}

double LuaHelper::translateGridIndex(double i, double rows, double columns) {
  if (columns == 0) return 0;
  return (rows - std::ceil(i / columns)) * columns + modToRange(i, columns);
}

int LuaHelper::lowerBound(const std::vector<double>& t, double x) {
  if (t.empty()) return 0;
  int low = 1, high = static_cast<int>(t.size()), mid = 0;
  auto at = [&t](int i) { return t[static_cast<std::size_t>(i - 1)]; };
  while (low <= high) {
    mid = (low + high) / 2;
    if (x < at(mid))
      high = mid - 1;
    else if (x > at(mid))
      low = mid + 1;
    else
      return mid - 1;
  }
  return x > at(mid) ? mid : mid - 1;
}

void LuaHelper::scheduleTask(TaskHandle& handle, std::function<void()> fn, double interval) {
  if (handle.working) return;
  handle.id = layer_.host().scheduler().scheduleScriptFunc([fn = std::move(fn)](double) { if (fn) fn(); }, interval,
                                                          false);
  handle.working = true;
}

void LuaHelper::unscheduleTask(TaskHandle& handle) {
  if (!handle.working) return;
  layer_.host().scheduler().unscheduleScriptEntry(handle.id);
  handle.working = false;
}

const std::array<double, 32>& bit::data32() {
  static const std::array<double, 32> values = [] {
    std::array<double, 32> v{};
    for (int i = 0; i < 32; ++i) v[static_cast<std::size_t>(i)] = std::ldexp(1.0, 31 - i);
    return v;
  }();
  return values;
}

bit::Pattern bit::d2b(double a) {
  std::uint32_t v = clamp32(a);
  Pattern p{};
  for (int i = 0; i < 32; ++i) p[static_cast<std::size_t>(i)] = (v >> (31 - i)) & 1u;
  return p;
}

double bit::b2d(const Pattern& bits) {
  double sum = 0;
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (bits[i] == 1) sum += data32()[i];
  return sum;
}

double bit::band(double a, double b) { return clamp32(a) & clamp32(b); }
double bit::bor(double a, double b) { return clamp32(a) | clamp32(b); }
double bit::bxor(double a, double b) { return clamp32(a) ^ clamp32(b); }
double bit::bnot(double a) { return static_cast<std::uint32_t>(~clamp32(a)); }

double bit::brshift(double a, double n) {
  auto k = shiftCount(n);
  return k ? clamp32(a) >> *k : 0;
}

double bit::blshift(double a, double n) {
  auto k = shiftCount(n);
  return k ? static_cast<std::uint32_t>(clamp32(a) << *k) : 0;
}

void bit::print(const Pattern& bits, std::ostream& out) {
  for (int b : bits) out << b;
  out << '\n';
}

}  // namespace fl

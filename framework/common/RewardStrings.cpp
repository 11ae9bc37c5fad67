#include "framework/common/RewardStrings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/common/LuaCompat.h"

namespace fl {

namespace {
// A number that fits the host's int parameters, else nullopt.
std::optional<int> asInt(std::string_view text) {
  auto n = toNumber(text);
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(std::trunc(*n));
}
// A count that fits the host's 64-bit parameter: beyond it, the nearest end.
std::int64_t asCount(double n) { return static_cast<std::int64_t>(std::clamp(n, -9.2e18, 9.2e18)); }
}  // namespace

std::vector<std::optional<ResEntry>> getResTable(std::string_view str) {
  std::vector<std::optional<ResEntry>> out;
  for (const auto& entry : Split(str, ",")) {
    auto parts = Split(entry, ":");
    if (parts.size() == 3)
      out.push_back(ResEntry{parts[0], parts[1], parts[2]});
    else
      out.push_back(std::nullopt);
  }
  return out;
}

std::optional<std::string> getRewardInfo(host::Host& host, const std::optional<std::string>& str) {
  if (!str) return std::nullopt;
  std::string out;
  bool first = true;
  for (const auto& entry : getResTable(*str)) {
    if (!entry) continue;
    auto type = asInt(entry->type), id = asInt(entry->itemId);
    auto count = toNumber(entry->count);
    // Parts that are no numbers cannot be looked up; such an entry is left out.
    if (!type || !id || !count) continue;
    auto info = host.resources().getResInfoByTypeAndId(*type, *id, asCount(*count));
    if (!info) continue;
    if (!first) out += ", ";
    first = false;
    out += info->name() + " x " + std::to_string(info->count());
  }
  return out;
}

std::vector<ParsedReward> parseRewardConfig(std::string_view str, std::string_view entrySep,
                                            std::string_view partSep) {
  std::vector<ParsedReward> out;
  for (const auto& entry : Split(str, entrySep)) {
    auto parts = Split(entry, partSep);
    ParsedReward r;
    if (parts.size() > 0) r.itemType = toNumber(parts[0]);
    if (parts.size() > 1) r.itemId = toNumber(parts[1]);
    if (parts.size() > 2) r.count = toNumber(parts[2]);
    out.push_back(r);
  }
  return out;
}

std::vector<std::string> parseConfigString(const host::Value& list) {
  if (list.isNil()) return {};
  std::string text = valueText(list);
  if (text.empty()) return {};
  return Split(text, ",");
}

std::vector<host::Value> parseConfigString(const host::Value& list, const host::Value& converter) {
  std::vector<host::Value> out;
  for (auto& s : parseConfigString(list)) out.push_back(converter.isFunction() ? converter({host::Value(s)}) : host::Value(s));
  return out;
}

}  // namespace fl

#include "framework/common/RewardStrings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "framework/common/ByteScan.h"
#include "framework/common/LuaCompat.h"
#include "host/ResourceSummaries.h"

namespace fl {

namespace {
// A number that fits the host's int parameters, else nullopt.
std::optional<int> asInt(std::string_view text) {
  return toInteger<int>(text);
}
// A count that fits the host's 64-bit parameter: beyond it, the nearest end.
std::int64_t asCount(double n) { return toIntegerClamped<std::int64_t>(std::clamp(n, -9.2e18, 9.2e18)); }
}  // namespace

// The parts of `str` between single-byte delimiters, as Split gives them
// (the whole text when the byte occurs nowhere), without building a list.
template <class F>
void eachPart(std::string_view str, char delim, F f) {
  std::size_t pos = 0;
  for (std::size_t at = findByte(str, delim); at != std::string_view::npos; at = findByte(str, delim, pos)) {
    f(str.substr(pos, at - pos));
    pos = at + 1;
  }
  f(str.substr(pos));
}

std::vector<std::optional<ResEntry>> getResTable(std::string_view str) {
  std::vector<std::optional<ResEntry>> out;
  // One pass over the text finds both separators; an entry is its run up to
  // the next ',' (or the end), and holds three parts when it has two ':'.
  std::size_t entries = 1;
  bytescan::eachOf(str, ',', [&entries](std::size_t) { return ++entries, true; });
  out.reserve(entries);
  std::size_t start = 0, colons = 0, first = 0, second = 0;
  auto finish = [&](std::size_t end) {
    if (colons == 2)
      out.emplace_back(ResEntry{std::string(str.data() + start, first - start),
                                std::string(str.data() + first + 1, second - first - 1),
                                std::string(str.data() + second + 1, end - second - 1)});
    else
      out.emplace_back();
    start = end + 1;
    colons = 0;
  };
  bytescan::eachOf(str, ',', ':', [&](std::size_t i) {
    if (str[i] == ',') {
      finish(i);
    } else {
      if (colons == 0) first = i;
      else if (colons == 1) second = i;
      ++colons;
    }
    return true;
  });
  finish(str.size());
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
  auto record = [&out](auto&& parts, std::size_t n) {
    ParsedReward r;
    if (n > 0) r.itemType = toNumber(parts[0]);
    if (n > 1) r.itemId = toNumber(parts[1]);
    if (n > 2) r.count = toNumber(parts[2]);
    out.push_back(r);
  };
  if (entrySep.size() == 1 && partSep.size() == 1) {
    // One-byte separators are literal: the parts are found without building lists.
    out.reserve(static_cast<std::size_t>(std::count(str.begin(), str.end(), entrySep[0])) + 1);
    eachPart(str, entrySep[0], [&](std::string_view entry) {
      std::array<std::string_view, 3> parts;
      std::size_t n = 0;
      eachPart(entry, partSep[0], [&](std::string_view part) {
        if (n < parts.size()) parts[n] = part;
        ++n;
      });
      record(parts, n);
    });
    return out;
  }
  for (const auto& entry : Split(str, entrySep)) {
    auto parts = Split(entry, partSep);
    record(parts, parts.size());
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

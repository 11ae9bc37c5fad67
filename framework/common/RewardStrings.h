#pragma once
// Reward strings ("10:1002:5000,60:1001:5": type, item id and count joined by
// ":", entries joined by ",") and comma lists, in the shapes callers expect.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Host.h"

namespace fl {

// A reward-string entry: its three parts as texts, exactly as they stand.
struct ResEntry {
  std::string type;
  std::string itemId;
  std::string count;
  friend bool operator==(const ResEntry&, const ResEntry&) = default;
};

// A parsed reward entry: each part as a number, nullopt when missing or no number.
struct ParsedReward {
  std::optional<double> itemType;
  std::optional<double> itemId;
  std::optional<double> count;
  friend bool operator==(const ParsedReward&, const ParsedReward&) = default;
};

// One position per entry of the string; a malformed entry (not exactly three
// parts) leaves its position empty and later entries keep their positions.
std::vector<std::optional<ResEntry>> getResTable(std::string_view str);

// "name x count" of every well-formed entry the host can resolve, joined by
// ", "; nullopt in, nullopt out.
std::optional<std::string> getRewardInfo(host::Host& host, const std::optional<std::string>& str);

// Every entry yields a record, malformed or not.
std::vector<ParsedReward> parseRewardConfig(std::string_view str, std::string_view entrySep = ",",
                                            std::string_view partSep = ":");

// A comma list: nil or the empty text gives an empty list; any other value is
// turned into text and split on ",".
std::vector<std::string> parseConfigString(const host::Value& list);
// The same with every element replaced by the converter's result; a
// converter that is no function leaves the elements as texts.
std::vector<host::Value> parseConfigString(const host::Value& list, const host::Value& converter);
template <class F>
auto parseConfigString(const host::Value& list, F convert) -> std::vector<decltype(convert(std::string{}))> {
  std::vector<decltype(convert(std::string{}))> out;
  for (const auto& s : parseConfigString(list)) out.push_back(convert(s));
  return out;
}

}  // namespace fl

/*
 * Turns three kinds of raw text into values a page can draw: table rows into tiers, a JSON status
 * into a counter with claimed ids, and a reward string into numbered slots. tierStates joins the
 * first two by matching a tier's index text with the claimed names. The functions share no state.
 * Bad rows and status texts are logged and passed over, while a bad reward entry just leaves its
 * slot empty.
 */
#include "events/rewards/AccumulationTiers.h"

#include <algorithm>
#include <map>

#include "framework/common/Json.h"
#include "framework/common/LuaCompat.h"

namespace events {

std::vector<AccumulationTier> readTierTable(fl::FeatureLayer& layer, const host::TableReader& table, int firstRow,
                                            bool withBarAndColour) {
  std::vector<AccumulationTier> tiers;
  std::set<int> seen;
  for (int row = firstRow; row < table.getLineCount(); ++row) {
    AccumulationTier t;
    t.index = table.getData(row, 0);
    const auto number = fl::toNumber(t.index);
    const auto id = fl::toInteger<int>(number);
    // A text that is no number gives no id, so number is read only after that test. The comparison
    // turns away fractions: 2.5 can equal no int.
    if (!id || static_cast<double>(*id) != *number) {
      layer.log("tier table: row " + std::to_string(row) + " has no whole-number id '" + t.index + "'; skipped");
      continue;
    }
    if (!seen.insert(*id).second) {
      layer.log("tier table: row " + std::to_string(row) + " repeats id " + t.index + "; skipped");
      continue;
    }
    t.id = *id;
    t.threshold = fl::toNumber(table.getData(row, 1)).value_or(0);
    t.rewardContent = table.getData(row, 2);
    if (withBarAndColour) {
      t.scale = fl::toNumber(table.getData(row, 3)).value_or(0);
      auto channel = [&](int col) {
        // Text that is no number counts as 255, and the clamp runs before the cast to a byte: 300
        // becomes 255 and -4 becomes 0 instead of wrapping.
        return static_cast<std::uint8_t>(std::clamp(fl::toIntegerClamped<int>(fl::toNumber(table.getData(row, col)).value_or(255), 255), 0, 255));
      };
      t.color = host::Color3B{channel(4), channel(5), channel(6)};
    }
    tiers.push_back(std::move(t));
  }
  return tiers;
}

TierStatus readTierStatus(fl::FeatureLayer& layer, const std::string& page, const std::string& text,
                          const std::string& counterName) {
  TierStatus status;
  auto json = fl::parseJson(text);
  const fl::JsonValue* counter = json ? json->member(counterName) : nullptr;
  if (!json || !json->isObject() || !counter || !counter->number()) {
    layer.log(page + ": status text is no object with a number \"" + counterName + "\"; read as 0, nothing claimed");
    return status;
  }
  status.counter = *counter->number();
  for (const auto& [name, value] : *json->object())
    if (value.number() == 1.0) status.claimed.insert(name);
  return status;
}

std::vector<int> tierStates(std::vector<AccumulationTier>& tiers, const TierStatus& status) {
  // Equal thresholds keep their table order. The caller's own vector is reordered, so that
  // states[i] belongs to tiers[i] afterwards.
  std::stable_sort(tiers.begin(), tiers.end(),
                   [](const AccumulationTier& a, const AccumulationTier& b) { return a.threshold > b.threshold; });
  std::vector<int> states;
  for (const auto& t : tiers) {
    // With a counter of 50, thresholds 100, 50 and 10, and the last one claimed, the states are
    // -1, 0 and 1.
    int s = status.claimed.count(t.index) ? kTierClaimed : kTierClaimable;
    if (t.threshold > status.counter) s = kTierNotReached;
    states.push_back(s);
  }
  return states;
}

std::vector<std::optional<RewardTriple>> tierRewards(const std::string& rewardContent, int slots) {
  // The result has exactly as many elements as slots asks for, however short the string is, so a
  // caller may index up to slots - 1.
  std::vector<std::optional<RewardTriple>> out(static_cast<std::size_t>(slots));
  auto parts = fl::Split(rewardContent, ",", 5);
  for (int s = 0; s < slots && s < static_cast<int>(parts.size()); ++s) {
    auto fields = fl::Split(parts[static_cast<std::size_t>(s)], ":");
    if (fields.size() < 3) continue;
    auto type = fl::toInteger<int>(fl::trim(fields[0]));
    auto id = fl::toInteger<int>(fl::trim(fields[1]));
    auto count = fl::toInteger<std::int64_t>(fl::trim(fields[2]));
    if (!type || !id || !count) continue;
    out[static_cast<std::size_t>(s)] = RewardTriple{*type, *id, *count};
  }
  return out;
}

}  // namespace events

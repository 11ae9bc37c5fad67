#pragma once
// The tiers of the cumulative events (spending and login): the tier table,
// the status text with its counter and claimed tiers, the tier states and the
// order of the list, and the reward entries of a row.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "events/ActivityPage.h"

namespace events {

struct AccumulationTier {
  // The id as the table writes it: the status text names tiers by it.
  std::string index;
  int id = 0;
  double threshold = 0;
  std::string rewardContent;
  double scale = 0;
  host::Color3B color{255, 255, 255};
};

// Tier rows from `firstRow` to the end of the table. A row whose id is no
// whole number, or repeats an id already read, is skipped with a log line.
std::vector<AccumulationTier> readTierTable(fl::FeatureLayer& layer, const host::TableReader& table, int firstRow,
                                            bool withBarAndColour);

// Tier states: not yet reached, reached and not claimed, claimed.
constexpr int kTierNotReached = -1;
constexpr int kTierClaimable = 0;
constexpr int kTierClaimed = 1;

// The status text: the counter member and the ids marked claimed (the number
// 1). A text that is no JSON object or lacks the counter reads as a counter
// of 0 with nothing claimed, and is logged.
struct TierStatus {
  double counter = 0;
  std::set<std::string> claimed;
};
TierStatus readTierStatus(fl::FeatureLayer& layer, const std::string& page, const std::string& text,
                          const std::string& counterName);

// Sorts the tiers by threshold, highest first, and gives each position its
// state; the reach test comes last, so a claimed tier above the counter shows
// as not yet reached.
std::vector<int> tierStates(std::vector<AccumulationTier>& tiers, const TierStatus& status);

// The reward entries of a tier's reward string, at most `slots`; an entry
// that is no type:id:count of whole numbers is absent, hiding its slot only.
std::vector<std::optional<RewardTriple>> tierRewards(const std::string& rewardContent, int slots);

// The list shows position 1 (the highest threshold) at the bottom; list row
// r, counted from the top, is position N - r + 1.
inline int positionOfRow(int row, int tierCount) { return tierCount - row + 1; }

}  // namespace events

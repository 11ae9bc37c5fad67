#pragma once
// What the alliance's list pages share: the host's recycling list over a
// scroll view, with row 1 at the top, and the row of an alliance in the
// ranking (badge, rank, name, level, leader, win rate, members), which the
// join page and the ranking page draw alike.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"

namespace alliance {

class AllianceList {
 public:
  // Makes the list over the page's scroll view (init 6 and 6) and keeps it on
  // the container; false, with a log line, when the layout has no such view.
  static bool create(fl::FeatureLayer& layer, host::PageContainer& c, const std::string& scrollView);
  // Rows 1 to n, placed upward from the bottom from row n, so row 1 stands at
  // the top; the list opens at the top. Only the first live cells are made;
  // they are returned, for pages that mark one of them.
  static std::vector<std::weak_ptr<host::PageContainer>> build(fl::FeatureLayer& layer, host::PageContainer& c, int n,
                                                               const std::string& cellLayout,
                                                               const host::PageContainer::EventHandler& handler);
  static void clear(host::PageContainer& c);
  // Clears the rows and lets the list go.
  static void remove(host::PageContainer& c);
  // The row a cell shows now (its mID), when it lies within 1 to n.
  static std::optional<int> shownRow(const host::PageContainer& cell, int n);
};

// The alliances of ranks 1 to n, n being the number of ranks from 1 that the
// list holds without a gap: the ranks after a gap have no row.
std::vector<RankEntry> rankRows(const std::map<int, RankEntry>& ranks);
// The win rate as a whole percentage: times 100, rounded up, at most 100.
int winRatePercent(double rate);
// The image of ranks 1 to 3; empty for any other rank.
std::string rankPicture(int rank);
// Shows a rank as its picture (ranks 1 to 3) or as its number.
void drawRank(fl::FeatureLayer& layer, host::PageContainer& cell, int rank, const std::string& pictureSprite,
              const std::string& numberLabel);
// The banner of a member's grade; empty for a grade outside 1 to 4.
std::string gradeBanner(int grade);
// Draws an alliance's row of the ranking.
void drawRankRow(fl::FeatureLayer& layer, host::PageContainer& cell, const RankEntry& entry,
                 const std::map<int, BadgeRow>& badges);

}  // namespace alliance

#pragma once
// What the alliance's list pages draw alike: the row of an alliance in the
// ranking (badge, rank, name, level, leader, win rate, members), which the
// join page and the ranking page share, and the rank and grade pictures.
#include <map>
#include <string>
#include <vector>

#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"

namespace alliance {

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
// Draws a member's grade banner on a row's sprite; a grade without one shows
// the layout's picture.
void drawGradeBanner(fl::FeatureLayer& layer, host::PageContainer& cell, const std::string& sprite, int grade);
// Draws an alliance's row of the ranking.
void drawRankRow(fl::FeatureLayer& layer, host::PageContainer& cell, const RankEntry& entry,
                 const std::map<int, BadgeRow>& badges);

}  // namespace alliance

/*
 * Turns alliance records into list rows and chooses the pictures for ranks and grades. drawRankRow
 * drives a whole row: it looks up the badge, leaves the rank to drawRank and writes the texts,
 * with the win rate passing through winRatePercent. The functions keep no state of their own. A
 * rank or grade without a picture travels as an empty string.
 */
#include "alliance/AllianceList.h"

#include <algorithm>
#include <cmath>

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace alliance {

// --- the ranking's rows

std::vector<RankEntry> rankRows(const std::map<int, RankEntry>& ranks) {
  std::vector<RankEntry> rows;
  // The next key wanted is always the row count plus one. Keys 1, 2 and 4 give two rows: at 4 the
  // count is 2, so 3 was wanted and the walk ends. Without key 1 the result is empty.
  for (auto it = ranks.find(1); it != ranks.end() && it->first == static_cast<int>(rows.size()) + 1; ++it)
    rows.push_back(it->second);
  return rows;
}

int winRatePercent(double rate) {
  // The wire's float holds 0.1 as a hair above it, which rounded up would
  // show 10 per cent as 11; an allowance well above a float's error, and far
  // below a hundredth of a per cent, keeps whole percentages whole.
  constexpr double kFloatError = 1e-4;
  // A rate of 0.125 becomes 12.4999 and so 13; a rate of 0.1 becomes about 9.9999 and so 10.
  const int percent = fl::toIntegerClamped<int>(std::ceil(rate * 100 - kFloatError), 0);
  return std::min(percent, 100);
}

std::string rankPicture(int rank) {
  switch (rank) {
    case 1: return "mainScene/u_LianMengNum01.png";
    case 2: return "mainScene/u_LianMengNum02.png";
    case 3: return "mainScene/u_LianMengNum03.png";
    default: return {};
  }
}

void drawRank(fl::FeatureLayer& layer, host::PageContainer& cell, int rank, const std::string& pictureSprite,
              const std::string& numberLabel) {
  const std::string picture = rankPicture(rank);
  // Both elements are set on each call, so a cell drawn before with another kind of rank does not
  // keep the wrong one showing.
  fl::pages::setVisible(layer, cell, pictureSprite, !picture.empty());
  fl::pages::setVisible(layer, cell, numberLabel, picture.empty());
  if (picture.empty())
    fl::pages::setLabel(layer, cell, numberLabel, std::to_string(rank));
  else
    fl::pages::setSprite(layer, cell, pictureSprite, picture);
}

std::string gradeBanner(int grade) {
  switch (grade) {
    case 4: return "lianmeng/u_LianMengBanner02.png";
    case 3: return "lianmeng/u_LianMengBanner03.png";
    case 2: return "lianmeng/u_LianMengBanner04.png";
    case 1: return "lianmeng/u_LianMengBanner05.png";
    default: return {};
  }
}

void drawGradeBanner(fl::FeatureLayer& layer, host::PageContainer& cell, const std::string& sprite, int grade) {
  fl::pages::setRowSprite(layer, cell, sprite, gradeBanner(grade));
}

void drawRankRow(fl::FeatureLayer& layer, host::PageContainer& cell, const RankEntry& e,
                 const std::map<int, BadgeRow>& badges) {
  const auto badge = badges.find(e.medalID);
  if (badge == badges.end())
    layer.log(cell.pageName() + ": no badge " + std::to_string(e.medalID) + "; the flag shows the layout's picture");
  fl::pages::setRowSprite(layer, cell, "mflagpic", badge == badges.end() ? std::string() : badge->second.filename);
  drawRank(layer, cell, e.leaguaRank, "mrankingpic", "mRankingNum");
  fl::pages::setTTFLabel(layer, cell, "mteamname", e.leaguaName);
  fl::pages::setTTFLabel(layer, cell, "mmpLevel", std::to_string(e.leaguaLevel));
  fl::pages::setTTFLabel(layer, cell, "mname", e.ownerName);
  fl::pages::setLabel(layer, cell, "mteamnum", std::to_string(winRatePercent(e.leaguaWinRate)) + "%");
  fl::pages::setLabel(layer, cell, "mteampeople",
                      std::to_string(e.leaguaCurMemberCount) + "/" + std::to_string(e.leaguaMaxMemberCount));
}

}  // namespace alliance

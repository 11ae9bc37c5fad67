#pragma once
// The relic maze's automatic search as the player watches it: the progress
// popup (relic, floor, time left, power bought, a stop button), the result
// popup with the reason the search ended, and the rewards gathered floor by
// floor with the clear rewards.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LiteratureSearching_pb.pb.h"
#include "modes/maze/LiterMazePopups.h"

namespace modes {

class LiterMazeAutoSearchingPage final : public LiterMazePopup {
 public:
  static constexpr const char* kName = "LiterMazeAutoSearchingPage";
  static constexpr const char* kLayout = "MazeExploreSummaryPop.ccbi";
  static constexpr const char* kAnimLayout = "MazeExploreSummaryAnim.ccbi";
  static constexpr const char* kTimer = "AUTO_SEARCH_LEFT_TIME";
  explicit LiterMazeAutoSearchingPage(fl::FeatureLayer& layer);

  // Unset until a running status is drawn; false after the stop answer.
  std::optional<bool> beginAuto;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void refreshAutoSearchData(host::PageContainer& c);
  void declareAnswers();

  std::shared_ptr<host::PageContainer> anim_;
};

class LiterMazeAutoSearchingResultPage final : public LiterMazePopup {
 public:
  static constexpr const char* kName = "LiterMazeAutoSearchingResultPage";
  static constexpr const char* kLayout = "MazeExploreSummaryPop.ccbi";
  explicit LiterMazeAutoSearchingResultPage(fl::FeatureLayer& layer);

  // The reason's text: reason 4 names the floor and the boss it stopped at.
  std::string reasonText(const LiteratureSearching_pb::OPLiterSearchAutoGameOverRet& over);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onClose();

  std::shared_ptr<host::PageContainer> anim_;
};

class LiterMazeAutoSearchingRewardsPage final : public LiterMazePopup {
 public:
  static constexpr const char* kName = "LiterMazeAutoSearchingRewardsPage";
  static constexpr const char* kLayout = "MazeExploreRewardPage.ccbi";
  static constexpr const char* kRewardCell = "MazeExploreRewardPop2.ccbi";
  static constexpr const char* kHeaderCell = "MazeExploreRewardPop1.ccbi";
  explicit LiterMazeAutoSearchingRewardsPage(fl::FeatureLayer& layer);

  // One cell of the list, from the top: a group's header, or a reward at
  // its row and column (0 left, 1 right).
  struct Placed {
    bool header = false;
    std::string text;  // a header's text
    UserRewardInfo_pb::OPRewardInfoRet::RewardInfo reward;
    int column = 0;
  };
  // The list from the bottom up, as it is built: clear rewards first, then
  // the floors from the last; each group's rewards worst first, the later of
  // a row in the left column, the header above its rows.
  std::vector<std::vector<Placed>> layoutRows(const LiteratureSearching_pb::OPLiterSearchRewardsRet& rewards);

 private:
  void buildItem(host::PageContainer& c);
  void clearItems(host::PageContainer& c);
  void fillReward(host::PageContainer& cell, const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& reward);
};

}  // namespace modes

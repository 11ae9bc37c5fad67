#pragma once
// The arena's rank board over terms: the rank tab lists the ranked players
// with their line-up heads, the reward tab the rank bands of the current
// term, the countdown to its end, and the claim of the last term's reward.
// The board's state (page_info) and its countdown outlive the page.
#include <optional>
#include <string>
#include <vector>

#include "BullFight_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/ConfigManager.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class BullFightRankPage final : public fl::Module {
 public:
  static constexpr const char* kName = "BullFightRankPage";
  static constexpr const char* kLayout = "BullfightRank.ccbi";
  static constexpr const char* kRankRow = "BullfightContent.ccbi";
  static constexpr const char* kRewardRow = "BullfightRankContent.ccbi";
  static constexpr int RankTab = 1, RewardTab = 2;

  struct PageInfo {
    int version = 1;
    int current_tab = RankTab;
    std::string left_time_key = "BullFightRewardLefttime";
    int reward_status = 0;
    int current_rank = 0;
    int term_id = 1;
    int last_rank = 0;
    int win_point = 0;
    std::vector<BullFight_pb::OPBullFightOpponentListRet::BullFightRankInfo> rank_data;
    bool has_inited = false;
  };

  explicit BullFightRankPage(fl::FeatureLayer& layer);

  PageInfo page_info;

  // The reward string of term `term` (1 to 4) for rank `rank`: the first row
  // whose band ("x", or a rank number not below it) holds the rank; none
  // without the table or a matching row.
  static std::optional<std::string> bandReward(const fl::ConfigTable* rows, int term, int rank);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void onRankTab(host::PageContainer& c);
  void onRewardTab(host::PageContainer& c);
  void onHelp();
  void requestBoard();
  void refreshPage(host::PageContainer& c);
  void declarePresses();
  void onRow(const std::string& event, host::PageContainer& cell);
  void onViewLineUp(host::PageContainer& cell);
  void onRewardItem(host::PageContainer& cell, int i);
  void drawRankRow(host::PageContainer& cell, int r);
  void drawRewardRow(host::PageContainer& cell, int r);
  std::optional<std::string> rowReward(int r, std::string* caption, bool* topThree, std::string* rankStr);
  const fl::ConfigTable* rewardConfig();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  WarList list_;
  host::PageContainer* page_ = nullptr;
  double counterMs_ = 0;
};

}  // namespace competitions

#pragma once
// The score event's stage rewards: every stage reward of the event with its
// icon, a bar of the player's score against the stage's requirement and its
// state (not open, ahead, issued); once any has been reached, a button leads
// on to the system messages.
#include <map>
#include <string>
#include <vector>

#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

// A row of the stage table; row n describes stage n.
struct PeakStageRow {
  std::string stageId;
  std::string stageName;
  int nextStageNeedScore = 0;
  int rewardNeedScore = 0;
};

class BattleOfThePeakRewardPage final : public fl::Module {
 public:
  static constexpr const char* kName = "BattleOfThePeakRewardPage";
  static constexpr const char* kLayout = "BattleOfThePeakPopUp.ccbi";
  static constexpr const char* kCell = "BattleOfThePeakPopUpContent.ccbi";
  static constexpr const char* kTable = "PeakWarStageReward.txt";
  static constexpr float kFullBar = 7.0f;

  explicit BattleOfThePeakRewardPage(fl::FeatureLayer& layer);

  // What the popup shows, kept from one opening to the next; the stage lists
  // come with each opening. Lists by stage from 1: index 0 is stage 1.
  struct Info {
    std::vector<PeakStageRow> stageInfo;
    std::vector<int> personalStageScores;
    int currentStageId = 1;
    std::vector<bool> isReached;
    // The visit flags, by stage; a stage without an entry was never set.
    std::map<long long, bool> hasComeInAfterScoreReached{{1, false}, {2, false}, {3, false}};
  };
  Info BattleOfThePeakRewardPageInfo;

  // What the main page's prize button opens it with, from the latest event
  // info; the visit flags stay the main page's to set.
  struct Opening {
    std::vector<PeakStageRow> stageInfo;
    std::vector<int> personalStageScores;
    std::vector<bool> isReached;
    int currentStageId = 1;
  };
  // The popup standing on top is redrawn with the stages it is opened with.
  void onOpen(const Opening& opening, host::PageContainer* shown);

  struct RewardRow {
    int rewardId = 0, stageId = 0, itemType = 0, itemId = 0;
    std::string icon;
  };

  bool hasReachedReward() const;
  // The bar's horizontal scale of a stage at or below the current one whose
  // reward is still ahead: full for a threshold of 0 or less.
  static float barScale(int score, int threshold);

 private:
  fl::LifeCycle lifeCycle();
  void getRewardItemFromConfig();
  void refreshPage(host::PageContainer& c);
  void onCell(const std::string& event, host::PageContainer& cell);
  void drawRow(host::PageContainer& cell, const RewardRow& row);

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  fl::Guard guard_;
  std::vector<RewardRow> rows_;
  WarList list_;
};

}  // namespace competitions

#pragma once
// The sea train's five small popups: choosing the face of the next roll,
// confirming a paid roll or buying ten dice, the rolled face, one big reward
// with the lap count, and the hints (barriers, a failed roll, a small reward);
// and the roll request that the chooser and the board both send.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "framework/runtime/CommonPage.h"
#include "host/RecordTypes.h"

namespace events {

enum OceanTrainRodType { RodType_Lose = 1, RodType_OnlySingle = 2, RodType_OnlyEvent = 3, RodType_Reward = 4 };

class OceanTrainPopups final : public fl::Module {
 public:
  static constexpr const char* kName = "OceanTrainPopups";
  static constexpr const char* kChooser = "OceanTrainChooseRice";
  static constexpr const char* kConsume = "OceanTrainConsumeDice";
  static constexpr const char* kDice = "OceanTrainDiceAnimation";
  static constexpr const char* kCircle = "OceanTrainCircleReward";
  static constexpr const char* kRod = "OceanTrainRod";
  static constexpr int costControlDiceGold = 100;
  static constexpr int kTenDicePrice = 200;

  using Rewards = std::vector<fl::RewardItem>;

  explicit OceanTrainPopups(fl::FeatureLayer& layer);

  // The roll and the ten-dice purchase are the sea train page's requests:
  // they are asked on its answer table, so a tap while one is on its way
  // sends nothing until its answer, its failure or the page's exit.
  void sendMsgForDice(bool isUseGold, std::optional<int> assignNum);
  void PopupOceanTrainChooseRice();
  // The other popups are opened with what they show, taken as each is
  // entered (or, standing on top, drawn again in place): a close or another
  // opening in the same frame cannot change what an opening shows.
  // With a roll mode the popup offers the ten-dice purchase beside the roll.
  void PopupOceanTrainConsumeDice(int costGoldNum, std::function<void()> callback, std::optional<int> mbuyTimes);
  void PopupOceanTrainDiceAnimation(int mDiceNum);
  void PopupOceanTrainCircleReward(Rewards rewardInfos, int mCirclenum);
  // The rod's hint (a barrier, a failed roll, a small reward).
  void PopupOceanTrainRod(std::optional<int> rodType, std::optional<Rewards> rewardItem);

  std::optional<int> rodType() const { return rod_.type; }
  int diceFace() const { return diceNum_; }

 private:
  struct Consume {
    std::function<void()> CallBack;
    int costGoldNum = 0;
    std::optional<int> mbuyTenTimes;
  };
  struct Rod {
    std::optional<int> type;
    std::optional<Rewards> rewardItem;
  };

  // The sea train page's answer table; nullptr, logged, without the page.
  const fl::Answers* trainAnswers();
  std::shared_ptr<fl::CommonPage> makePage(const char* name, const char* layout);
  void open(const char* page, fl::FeatureLayer::Opening opening);
  void closeConsume();
  void enterConsume(host::PageContainer& c);
  void enterDice(host::PageContainer& c);
  void enterCircle(host::PageContainer& c);
  void enterRod(host::PageContainer& c);
  // Icon, scale and badges of a reward's picture; the display data, or none
  // when the host does not know the item (the picture is then left alone).
  std::optional<host::ResInfo> drawRewardPicture(host::PageContainer& c, const std::string& sprite, const fl::RewardItem& r,
                                                 double largeFactor);
  void showFirstReward(const std::optional<Rewards>& rewards);

  fl::FeatureLayer& layer_;
  std::vector<std::shared_ptr<fl::CommonPage>> pages_;
  Consume consume_;
  int diceNum_ = 1;
  Rewards circleRewards_;
  int circleNum_ = 0;
  Rod rod_;
};

}  // namespace events

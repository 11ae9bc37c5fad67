#pragma once
// The sea train: a train on a looped track of 60 tiles, moved by dice rolls
// that the server decides. The board scrolls under the moving train, the
// tile reached gives its reward, a barrier may hold the train until a roll of
// the right parity, every lap gives a lap reward, and a whole lap can be
// bought at once. Two fold-out panels show the tier texts with two featured
// items and the six lap rewards of the current case.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "OceanTrain_pb.pb.h"
#include "events/voyage/OceanTrainTable.h"
#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "framework/pages/TouchBlock.h"

namespace host {
class SpineContainer;
}

namespace events {

class OceanTrainPopups;

class OceanTrainPage final : public fl::Module {
 public:
  static constexpr const char* kName = "OceanTrainPage";
  static constexpr int MaxLimitDice = 20;
  static constexpr int costCommonDiceGold = 20;
  static constexpr double delayTime = 0.5;
  static constexpr const char* kRecoverKey = "OCEANTRAIN_RECOVER_USERINFO_KEY";
  static constexpr const char* kResetKey = "OCEANTRAIN_RESET_PAGEINFO_KEY";


  struct OceanTrainInfo {
    // Tile on which the train is drawn; none until the first page info after
    // the board is built.
    std::optional<int> trainPosCount = 0;
    int resetPosition = 0;
    int moveAheadCount = 0;
    std::optional<int> currentCircle;
    int caseId = 1;
    int luckDiceCount = 0;
    int barrierType = BARRIER_TYPE_NONE;
    int oneCircleGold = 0;
    std::optional<OceanTrain_pb::DiceResult> diceReward;
    std::optional<OceanTrain_pb::CircleReward> circleReward;
  };

  explicit OceanTrainPage(fl::FeatureLayer& layer);

  const OceanTrainInfo& info() const { return info_; }
  // The page's answers, on which the popups ask for the roll and the purchase.
  const fl::Answers& answers() const { return page_->answers(); }

 private:
  struct Figure {
    std::shared_ptr<host::PageContainer> person;
    std::shared_ptr<host::PageContainer> effect;
    std::shared_ptr<host::SpineContainer> skeleton;
  };

  // --- life cycle
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void onReceiveMessage(host::PageContainer& c);
  void buildBoard(host::PageContainer& c);
  Figure makeFigure(host::Node* holder);
  // --- requests and answers
  void getOceanUserInfoHandle();
  void getOceanPageInfoHandle();
  void onPageInfo(host::PageContainer& c, const OceanTrain_pb::OPGetPageInfoRet& m);
  void refreshPageInfoRet(host::PageContainer& c, const OceanTrain_pb::OPGetPageInfoRet& m);
  // What a page or user record says of the player, and what the board shows of it.
  void recordPageInfo(const OceanTrain_pb::OPGetPageInfoRet& m);
  void recordUserinfo(const OceanTrain_pb::OPGetUserInfoRet& m);
  void showUserinfo(host::PageContainer& c, const OceanTrain_pb::OPGetUserInfoRet& m);
  // --- board
  void refreshCircleNum(host::PageContainer& c);
  void resetMapOffset(host::PageContainer& c);
  void refreshPage(host::PageContainer& c);
  void refreshTopAndBottemInfo(host::PageContainer& c);
  void onExitTopOrBottomPage(host::PageContainer& c);
  void showBottomCircleRewardPage(host::PageContainer& c);
  void showTopCircleRewardPage(host::PageContainer& c);
  void showReward(host::PageContainer& c, std::size_t index);
  void onShowHelpPage(host::PageContainer& c);
  void showBarrierTips();
  void showRodPage(int type, std::optional<std::vector<fl::RewardItem>> rewards);
  void placeGuard();
  void removeGuard();
  void updateFacing();
  // Position and sprite height of a tile of the map layer; none when the
  // layout lacks the tile.
  std::optional<std::pair<host::Point, float>> tile(int n) const;
  FaceDirection faceAt(int n) const;
  // --- rolls, moves and rewards
  void onStart(host::PageContainer& c);
  void onChooseControlDice(host::PageContainer& c);
  void onCircleStart(host::PageContainer& c);
  void getDiceRet(host::PageContainer& c, const OceanTrain_pb::OPDoDiceRet& m);
  void doResultRice(host::PageContainer& c);
  void startMoveMap(host::PageContainer& c, int steps);
  void moveMap();
  void step();
  void arrive();
  void showCircleReward();
  void showDiceReward();
  void getOceanOneCircleInfoRet(host::PageContainer& c, const OceanTrain_pb::OPOneCircleRet& m);
  void runLapAnimation(host::PageContainer& c, std::vector<fl::RewardItem> rewards);
  // A delayed call on the page's container; dropped when the page leaves.
  void after(double seconds, std::function<void()> fn);
  bool lapRewardPending() const;

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  OceanTrainTable* table_ = nullptr;
  OceanTrainPopups* popups_ = nullptr;
  OceanTrainInfo info_;
  std::optional<OceanTrain_pb::OPDoDiceRet> lastRoll_;
  float rewardPicScale_ = 1;
  bool showCircleRewardPage = false;
  bool showBottomVisible = false;
  bool showTopVisible = false;
  host::PageContainer* shown_ = nullptr;
  std::shared_ptr<host::PageContainer> map_;
  std::array<Figure, 2> heads_;
  std::shared_ptr<host::SpineContainer> lapTrain_;
  std::shared_ptr<host::SpineContainer> guard_spine_;
  // Touches this page blocked and has not freed yet.
  fl::pages::TouchBlock touch_;
  fl::Guard guard_;
};

}  // namespace events

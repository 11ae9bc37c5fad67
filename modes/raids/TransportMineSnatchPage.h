#pragma once
// The rob list of the mine transport: players whose cargo is under way, a rob
// button on each row and a button for the next batch. A rob plays its battle
// on the fight page; when that closes, the rob result popup follows.
#include <optional>
#include <string>
#include <vector>

#include "TransportMineStruct_pb.pb.h"
#include "UserRewardInfo_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace modes {

class TransportMinePage;

class TransportMineSnatchPage final : public fl::Module {
 public:
  static constexpr const char* kName = "TransportMineSnatchPage";
  static constexpr const char* kLayout = "yunbaosnatch.ccbi";
  static constexpr const char* kList = "mYunbaoFriendsview";
  static constexpr const char* kRowLayout = "yunbaosnachcontent1.ccbi";
  static constexpr const char* kButtonLayout = "LongButton.ccbi";

  using Reward = UserRewardInfo_pb::OPRewardInfoRet::RewardInfo;
  // The last rob, for the result popup (lives for the run).
  struct Param {
    int mStatus = 0;
    int mMineQuality = 1;
    int mSnatchPlayerId = 0;
    std::optional<std::vector<Reward>> mNormalReward;
    std::optional<Reward> mSpecialReward;
  };

  explicit TransportMineSnatchPage(fl::FeatureLayer& layer);

  // Clears the status and both rewards; the target stays.
  void resetSnatch();
  // The vitality and robs-left checks; false (the player told why) when one refuses.
  bool canSnatch();
  // Sends the rob request for the player; false, with nothing sent, while a
  // rob asked by a tap is on its way.
  bool sendSnatch(int playerId);

  Param TransportMineSnatchPageParam;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void onBattle(host::PageContainer& c);
  void recordSnatchResult(const TransportMineStruct_pb::OPTransportSnatchRet& m);
  void onSnatchResult(const TransportMineStruct_pb::OPTransportSnatchRet& m);
  void onChangeOpponent();
  void rebuildAllItem();
  void clearList();
  // TransportSnatchContent: the row cells; a rob of the player a cell drew.
  void onSnatch(host::PageContainer& cell);
  void drawRow(host::PageContainer& cell);
  TransportMinePage& home() { return home_; }

  fl::FeatureLayer& layer_;
  // The home page owns the rob list and the transport record.
  TransportMinePage& home_;
  fl::Answers answers_{layer_, kName};
  fl::Presses presses_{layer_, kName};
  fl::pages::RowList list_;
  // The next-batch button under the rows, kept while it is shown.
  std::shared_ptr<host::PageContainer> button_;
  fl::Guard guard_;
};

}  // namespace modes

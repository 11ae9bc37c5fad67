#pragma once
// The mine transport activity, a sub-page of the activity hub. It also owns
// the mode's state for the whole run: the player's transport record, the
// grade table, the cargo left, the rank, the broadcasts and the rob list,
// which the grade view, the rob list and the result popups read and write.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TransportMineStruct_pb.pb.h"
#include "UserRewardInfo_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace AdventureStatus_pb {
class RewardDisplayInfo;
}

namespace modes {

class TransportMinePage final : public fl::Module {
 public:
  static constexpr const char* kName = "TransportMinePage";
  static constexpr const char* kLayout = "yunbaohome1.ccbi";
  static constexpr const char* kSurplusKey = "TransportMinePageSurplus";
  static constexpr const char* TransportMinePageDelayKey = "TransportMinePage_DelayKey";
  static constexpr const char* kTransportTimeSetting = "TransportMineTranstTime";
  static constexpr int DOUBLE_REWARD_ID = 43;
  static constexpr double kPollSeconds = 6;

  struct GradeRow {
    int quality = 0;
    std::string name;
    int gold = 0;
    int exp = 0;
  };
  struct Broadcast {
    int index = 0;
    int msgType = 0;
    std::string msgContent;
    int isSelf = 0;
    std::optional<std::string> msgCastInfo;
  };
  struct RankRow {
    int playerId = 0;
    std::string playerName;
    int guardTimes = 0;
  };
  // The last arrival, for the arrival popup.
  struct ArrivalResult {
    int mStatus = 0;
    std::vector<UserRewardInfo_pb::OPRewardInfoRet::RewardInfo> mNormal;
    std::optional<UserRewardInfo_pb::OPRewardInfoRet::RewardInfo> mSpecial;
    // The grade of the cargo that arrived, taken before the answer replaced it.
    int mineQuality = 0;
  };

  explicit TransportMinePage(fl::FeatureLayer& layer);

  // "h:mm:ss" above an hour, else "mm:ss"; below zero shows 00:00.
  static std::string countdownText(double secondsLeft);
  // The letter of a grade 1 to 5; empty for any other.
  static std::string gradeLetter(int quality);
  // The panel a record's panelType is drawn as (1 for anything outside 2 to 4).
  static int panelOf(int panelType) { return panelType >= 2 && panelType <= 4 ? panelType : 1; }

  void readMineTable(const google::protobuf::RepeatedPtrField<AdventureStatus_pb::RewardDisplayInfo>& rows);
  // The grade table's row at the grade's position; nullptr when there is none.
  const GradeRow* gradeRow(int quality) const;
  // The letter that row names; empty when the table has no row for the grade.
  std::string gradeName(int quality) const {
    const GradeRow* row = gradeRow(quality);
    return row ? row->name : std::string();
  }
  // A non-empty rank replaces the kept one whole, then sorted; an empty one leaves it.
  void takeRank(const google::protobuf::RepeatedPtrField<TransportMineStruct_pb::TransportRankInfo>& rows);
  // Keys already held are never replaced.
  void addBroadcasts(const google::protobuf::RepeatedPtrField<TransportMineStruct_pb::TransportBroadcastInfo>& rows);
  void takeLeftReward(const google::protobuf::RepeatedPtrField<TransportMineStruct_pb::TransportRewardInfo>& rows);
  bool hasSurplusTime() const;
  // The display text of a broadcast; content that is no JSON object is shown unchanged.
  std::string castText(int msgType, const std::string& msgContent);
  // A kept broadcast's display text, made once and then reused.
  const std::string& onSplitCastInfo(Broadcast& b);

  // Module state (lives for the run; none is reset on exit).
  TransportMineStruct_pb::TransportMineBaseInfo mTransportMineBaseInfo;
  std::vector<GradeRow> mTransportMineTable;
  std::map<int, TransportMineStruct_pb::TransportRewardInfo> mTransportRewardInfo;
  std::map<int, Broadcast> mTransportBroadcastInfo;
  std::vector<RankRow> mRankData;
  std::vector<TransportMineStruct_pb::TransportLootPlayer> mSnatchLootTable;
  bool mReqQuality = false;
  bool mPageChange = false;
  bool mIsInitData = false;
  int mLastInitDay = 0;
  bool mCurrSyncData = false;
  bool mCurrReqRank = false;
  std::int64_t mCurrRankDay = 1;
  ArrivalResult TransportMineAutoReceiveResultReward;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void onCheckOpenStatus();
  // askRank false: a drawing caused by a rank answer never asks again.
  void onChangePanel(host::PageContainer& c, bool askRank = true);
  void onRefreshTimes(host::PageContainer& c);
  void onInitTransportEscortPanel(host::PageContainer& c);
  void setEscortRank(host::PageContainer& c);
  void onRefreshCast(host::PageContainer& c);
  void onSetRefreshCast(host::PageContainer& c, const std::string& viewName, bool aboutSelf);
  // Asks for the grade table (the double-reward adventure).
  void startTransportMine(host::PageContainer& c);
  void onGetMineScort(host::PageContainer& c);
  void onSnatchLoot(host::PageContainer& c);
  void createSurplusTimer();
  double transportSeconds();
  std::int64_t now();

  fl::FeatureLayer& layer_;
  fl::Answers answers_{layer_, kName};
  fl::Presses presses_{layer_, kName};
  // The escort button was tapped in this visit and its grade table has not
  // come; an answer for another activity leaves it set, leaving clears it.
  bool isOnClickTansportMine = false;
  fl::Guard guard_;
};

}  // namespace modes

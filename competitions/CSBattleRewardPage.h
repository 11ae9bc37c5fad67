#pragma once
// The rewards of one war edition in four tabs: the local and the cross-server
// rank rewards (each for the winner and the loser group), the player's bets
// round by round, and the war's item exchanges. Claims and exchanges arrive
// as reward pushes and exchange answers, which the page lists.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Convert_pb.pb.h"
#include "competitions/CSTools.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class CSBattleRewardPage final : public fl::Module {
 public:
  static constexpr const char* kName = "CSBattleRewardPage";
  static constexpr const char* kLayout = "CrossServerWarReward.ccbi";
  static constexpr const char* kRankRow = "CrossServerWarRewardContent1.ccbi";
  static constexpr const char* kBetRow = "CrossServerWarRewardContent2.ccbi";
  static constexpr const char* kExchangeRow = "MidAutumnExchangeContent.ccbi";
  static constexpr int kExchangeActivity = 52;

  enum RewardType { LocalServer = 1, CrossServer = 2, Bet = 3, Exchange = 4 };
  enum GroupId { Winner = 1, Loser = 2 };
  enum RewardState { UNABLE = 1, ENABLE = 2, RECEIVED = 3 };

  struct Consume {
    int type = 0, id = 0, count = 0, ownedCount = 0;
  };
  struct ExchangeEntry {
    Consume target;  // ownedCount unused
    std::vector<Consume> consumes;
  };
  struct RewardInfo {
    int battleId = 1;
    RewardType rewardType = LocalServer;
    GroupId groupId = Winner;
    std::vector<ExchangeEntry> exchanges;
  };
  struct RankStatus {
    int rank = 0;
    bool state = false;  // claimed
  };
  struct BetStatus {
    PlayerRecord leftPlayer;
    std::optional<PlayerRecord> rightPlayer;
    std::string betPlayerId;
    int state = 0;
    std::optional<std::string> winner;
  };

  explicit CSBattleRewardPage(fl::FeatureLayer& layer);

  // Sets the edition, opens the bet tab and pushes the page.
  void CSBattle_ShowMyBet(int battleId);

  // What its callers open it with: the edition, and the tab when they choose one.
  struct Opening {
    int battleId = 1;
    std::optional<RewardType> rewardType;
  };
  // The page standing on top shows the tab it is opened on; another
  // edition's rewards are asked for.
  void onOpen(const Opening& opening, host::PageContainer* shown);

  RewardInfo rewardInfo;
  std::map<int, RankStatus> rankStatus;
  std::map<int, BetStatus> betStatus;

 private:
  enum class RowKind { Rank, Bet, Exchange };

  // The host's hook: sets the edition; the tab and the group stay. The
  // caller pushes the page.
  void CSBattleReward_SetBattleId(int battleId);

  void setEdition(int battleId);
  void declarePresses();
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void askAwards();
  void onExit(host::PageContainer& c);
  void declareAnswers();
  // Whether an answer to a request for that edition (none: a push) is the
  // edition shown.
  bool sameEdition(std::optional<int> asked) const;
  // What the answers keep, apart from what they show.
  void recordAwardInfo(const CsBattle_pb::OPCSBattleRequestAwardInfoRet& m, const CsBattle_pb::OPCSBattleRequestAwardInfo* asked);
  void recordConverted(const Convert_pb::OPConvertRet& m);
  void onConverted(host::PageContainer& c, const Convert_pb::OPConvertRet& m);
  void switchRewardType(host::PageContainer& c, RewardType tab);
  void switchGroupId(host::PageContainer& c, GroupId group);
  void goExchange();
  int rankType() const { return (rewardInfo.rewardType - 1) * 2 + rewardInfo.groupId; }
  // The kind of the rows the tab lists: the list is built anew whenever the
  // tab changes on the open page.
  RowKind rowKind() const;
  void rebuildAllItem(host::PageContainer& c);
  std::map<int, std::string> rankRewards() const;
  void takeExchangeInfo(const google::protobuf::Message& info);

  void onRow(RowKind kind, const std::string& event, host::PageContainer& cell);
  // The key of the row a cell shows when the tab lists rows of that kind.
  std::optional<int> shownKey(const host::PageContainer& cell, RowKind kind) const;
  void onRankFrame(host::PageContainer& cell, int k);
  void onBetDraw(host::PageContainer& cell);
  void onExchange(host::PageContainer& cell);
  void onExchangeTarget(host::PageContainer& cell);
  void drawRankRow(host::PageContainer& cell, int key);
  void drawBetRow(host::PageContainer& cell, int stage);
  void drawExchangeRow(host::PageContainer& cell, int key);
  std::string titleNumberImage(int key) const;
  // A row layout's icon scale: the one kept, else the cell's, which is kept.
  static double layoutScaleOf(std::optional<double>& kept, host::PageContainer& cell, const std::string& icon);

  fl::FeatureLayer& layer_;
  CSTools& tools_;
  fl::Answers answers_;
  fl::Presses presses_;
  WarList list_;
  // The icon scales the row layouts give, read from the first cell drawn: a
  // reused cell holds the scale an earlier row gave it.
  std::optional<double> rankIconScale_, exchangeIconScale_;
  fl::Guard guard_;
};

// "CS_Reward_Title_Num" names an image with one integer placeholder: the first
// "%d" (or "%i") takes the number, "%%" is a percent sign, and anything else
// is kept as written. The setting never reaches a printf-style formatter.
std::string fillIntegerPlaceholder(const std::string& pattern, long long n);

}  // namespace competitions

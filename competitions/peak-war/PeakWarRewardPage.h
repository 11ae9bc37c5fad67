#pragma once
// The peak war's rewards: the round-match rewards by rank tier, the knockout
// rewards in the Skyreign and Brightling groups, and the player's bets with
// their outcome. The player claims the row of their own tier, or a decided
// bet; the server says what was claimed already.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CSSuperBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PeakWarRewardPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PeakWarRewardPage";
  static constexpr const char* kLayout = "CrossServerWarReward.ccbi";
  static constexpr const char* kRankCell = "CrossServerAllWarRewardContent1.ccbi";
  static constexpr const char* kBetCell = "CrossServerWarRewardContent2.ccbi";
  static constexpr const char* kTable = "PeakWarRewardConfig.txt";
  static constexpr int USER_PROPERTY = 11001;
  static constexpr int USER_PROPERTY_SILVER_COINS = 1002;

  enum Tab { IntegralReward = 1, EliminateReward = 2, BettingReward = 3 };
  enum Group { Skyreign = 1, TheBrightling = 2 };
  // The list a row was drawn for.
  enum class ListKind { Round, Skyreign, Brightling, Bets };

  explicit PeakWarRewardPage(fl::FeatureLayer& layer);

  struct Standing {
    bool receiveTime = false;
    int playerRankId = 0;
    bool receiveAlready = false;
    bool isInMatch = false;
    bool isNormalReceiveTime = false;
  };
  struct RewardState {
    Standing roundMatch, elimiMatch;
  };
  struct Claim {
    ListKind list = ListKind::Round;
    int row = 0;
  };
  struct Page {
    int currentState = IntegralReward;
    int currentTerm = 0, stage = 0;
    ListKind list = ListKind::Round;
    int selectGetRewardIndex = 0;
    int selectBetIndex = 0;
  };

  // Reward strings by table row id: round tiers 1-6, Skyreign 1-5,
  // Brightling 1-5, and one further string.
  std::map<int, std::vector<std::string>> RewardList1, RewardList2, RewardList3;
  std::map<int, std::string> RewardListAll;
  RewardState rewardState;
  std::vector<CSSuperBattle_pb::OPCSSBBetRewardRet::BetRewardInfo> BetInfo;
  Page PageInfo;
  bool isSkyreign = true;
  int rewardType = IntegralReward;
  int groupId = Skyreign;

  // What its callers open it with: the term, the stage and the tab.
  struct Opening {
    int currentTerm = 0, stage = 0, state = IntegralReward;
  };
  // The page standing on top shows the tab it is opened on.
  void onOpen(const Opening& opening, host::PageContainer* shown);
  void readTable();
  std::string roundRankText() const;
  std::string eliminateRankText() const;
  // Whether row r of a rank list may be claimed now, and whether it reads as
  // claimed already.
  bool claimable(ListKind list, int r) const;
  bool claimed(ListKind list, int r) const;

 private:
  // The term, stage and tab shown, as an opening or the host's hook sets them.
  void initRewardInfoPageData(int curTerm, int stage, int state);
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void chooseTab(host::PageContainer& c, int tab);
  void chooseGroup(host::PageContainer& c, int group);
  void onIntegralReward(host::PageContainer& c);
  void onEliminateReward(host::PageContainer& c);
  void onGroup(host::PageContainer& c, bool skyreign);
  void onBettingReward(host::PageContainer& c);
  void showList(host::PageContainer& c, ListKind list);
  const std::vector<std::string>* rewardsOf(ListKind list) const;
  int rowTier(ListKind list, int r) const;

  // The row a rank-reward cell shows, when it is one of the list's rows.
  std::optional<int> rankRowOf(const host::PageContainer& cell, ListKind list) const;
  void onRankRow(const std::string& event, host::PageContainer& cell, ListKind list);
  void onRankDraw(host::PageContainer& cell);
  void onRewardFrame(host::PageContainer& cell, int k);
  void drawRankRow(host::PageContainer& cell, ListKind list, int r);
  void drawClaimButton(host::PageContainer& cell, ListKind list, int r);
  void onBetRow(const std::string& event, host::PageContainer& cell);
  void onBetDraw(host::PageContainer& cell);
  void drawBetRow(host::PageContainer& cell, const CSSuperBattle_pb::OPCSSBBetRewardRet::BetRewardInfo& b);

  // Each answer's records (the standing, the claims) apart from what it shows.
  void recordRewardInfo(const CSSuperBattle_pb::OPCSSBRewardInfoRet& m);
  void onRewardInfo(host::PageContainer& c);
  void recordRankClaim(const CSSuperBattle_pb::OPCSSBGetRankRewardRet& m, const CSSuperBattle_pb::OPCSSBGetRankReward& asked);
  void onRankClaim(const CSSuperBattle_pb::OPCSSBGetRankRewardRet& m, const CSSuperBattle_pb::OPCSSBGetRankReward* asked);
  void recordBetClaim(const CSSuperBattle_pb::OPCSSBGetBetRewardRet& m, const CSSuperBattle_pb::OPCSSBGetBetReward& asked);
  void onBetClaim(const CSSuperBattle_pb::OPCSSBGetBetRewardRet& m, const CSSuperBattle_pb::OPCSSBGetBetReward* asked);
  // What a rank claim names, by its key and by its request.
  static std::string rankKey(int type, int id);
  static std::optional<Claim> claimOf(const CSSuperBattle_pb::OPCSSBGetRankReward& asked);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  WarList list_;
  std::map<int, host::PageContainer*> ContainerTable;
  // The claim caption each rank-reward cell's layout gave it, read when the
  // cell is first drawn, for the rows that keep the layout's caption.
  std::map<const host::PageContainer*, std::string> layoutCaption_;
};

}  // namespace competitions

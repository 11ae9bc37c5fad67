#pragma once
// The alliance's members over the strongholds during the battle: own and
// enemy members and scores at each of six strongholds, the own members at
// the chosen one, and for the officers a refresh after a cool-down and the
// dispatch of a member to another stronghold through the popup.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "alliance/battle/BattlePage.h"
#include "framework/pages/RowList.h"

namespace alliance {

class LianMengBattleDistributionPage final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengBattleDistributionPage";
  static constexpr const char* kLayout = "LianMengBattleFighting.ccbi";
  static constexpr const char* kCell = "LianMengBattleFightingContent.ccbi";
  static constexpr const char* kTimer = "LianMengDistribution";
  static constexpr int STRONGHOLDNUM = 6;

  explicit LianMengBattleDistributionPage(fl::FeatureLayer& layer);

 private:
  // The members of the chosen stronghold, in answer order.
  const std::vector<LeagueStruct_battle_pb::StrongHoldMemberSingle>& chosenMembers() const;
  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);
  void onAnswer(host::PageContainer& c, const LeagueStruct_battle_pb::OPLianMengDistributionRet& answer);
  void redraw(host::PageContainer& c);
  void select(host::PageContainer& c, int number);
  void request(host::PageContainer& c);
  void onDispatch(host::PageContainer& cell);

  // The last answer, kept for the next showing.
  std::vector<LeagueStruct_battle_pb::StrongHoldDistribution> strongHoldDistribution;
  std::map<int, LeagueStruct_battle_pb::StrongHoldMember> strongHoldMember;
  int LianMengCurItem = 1;
  int LMDistributionMemberId = 0;

  double coolDown_ = 0;
  fl::pages::RowList list_;
  // Members drawn from the table that the list was last built from.
  std::vector<LeagueStruct_battle_pb::StrongHoldMemberSingle> listed_;
  // The slot whose mark is showing; none before the first choice.
  std::optional<int> marked_;
};

// Which entry of the distribution choice slot k (from 1) of the popup stands
// for: the entries in order, skipping the chosen stronghold's. Without the
// chosen stronghold in the list, every entry is offered. nullopt past the end.
std::optional<std::size_t> dispatchTarget(const std::vector<LeagueStruct_battle_pb::StrongHoldDistribution>& list,
                                          int chosen, int slot);

class LianMengBattleDistributionPopup final : public BattlePage {
 public:
  static constexpr const char* kName = "LianMengBattleDistributionPopup";
  static constexpr const char* kLayout = "LianMengBattleFightingContent2.ccbi";

  explicit LianMengBattleDistributionPopup(fl::FeatureLayer& layer);

  // What the distribution page opens the popup with (fl::pages::openNow):
  // the member to dispatch, and the strongholds to offer as the page shows
  // them: its list and the chosen one, which the choices skip. A refresh
  // answered while the popup stands leaves the choices as shown.
  struct Opening {
    int memberId = 0;
    std::vector<LeagueStruct_battle_pb::StrongHoldDistribution> holds;
    int chosen = 1;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  fl::LifeCycle lifeCycle();
  void layOut(host::PageContainer& c);
  void send(int slot);

  // What the popup was opened with; no member (0) before an opening.
  Opening opening_;
};

}  // namespace alliance

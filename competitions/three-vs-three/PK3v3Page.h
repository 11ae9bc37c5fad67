#pragma once
// The home page of the three-versus-three team mode: the stage with its
// countdowns, the player's team or the ways to get one, the current turn's
// pairing with its results and replays. It owns PK33Data, the record every
// page of the mode reads; the record and the host timers outlive the page.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PK3v3_pb.pb.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

// The current turn's pairing.
struct PK33FightInfo {
  std::optional<std::string> myTeamName, opponentTeamName;
  std::vector<PK3v3_pb::OPTeamMember> myTeamMembers, opponentTeamMembers;
  std::vector<std::int32_t> vsIdentifys;
  std::optional<int> turn;
};

// The current turn's results, kept only while the turn is over.
struct PK33FightResult {
  std::vector<std::int32_t> winnerIds, personalScoreAdd;
  int myTeamScoreAdd = 0, opponentTeamScoreAdd = 0;
};

struct PK33Record {
  int version = 0;  // never set: every request of the mode sends 0
  int status = 1;   // the mode's stage
  int fightStage = 1;
  bool needRequireNewTeamInfo = false;
  bool isCaptain = false;
  bool hasTeam = false;
  std::optional<PK3v3_pb::OPTeamInfo> teamInfo;
  std::optional<PK33FightInfo> fightInfo;
  std::optional<PK33FightResult> fightResultInfo;
  int selectedPlayer = 1;
  int createTeamCostGold = 0;
  std::optional<std::vector<PK3v3_pb::OPTeamInfo>> quickAddTeams;
  std::optional<std::string> helpInfo, rewardHelpInfo;
};

class PK3v3Page final : public fl::Module {
 public:
  static constexpr const char* kName = "PK3v3Page";
  static constexpr const char* kLayout = "PK3v3Page.ccbi";
  static constexpr const char* kQuickJoinPage = "PK3v3QuickJoinTeamPage";
  static constexpr const char* kCreateTeamPage = "PK3v3CreateTeamPage";
  static constexpr const char* kSearchTeamPage = "PK3v3SearchTeamPage";
  static constexpr const char* kApplyInfoPage = "PK3v3ApplyInfoPage";
  static constexpr const char* kRewardPreviewPage = "PK3v3RewardPreviewPage";
  static constexpr const char* kTeamMessagePage = "PK3v3TeamMessagePage";
  static constexpr const char* kTeamRankPage = "PK3v3TeamRankPage";
  static constexpr const char* kMatchRecordPage = "PK3v3MatchRecordPage";
  static constexpr const char* kChangePositionPage = "PK3v3ChangePositionPopPage";

  static constexpr int kStagePrepare = 1, kStageFight = 2, kStageReward = 3;
  static constexpr int kFightPrepare = 1, kFightFighting = 2, kFightPlayback = 3;
  static constexpr int kQuickAddCoolTime = 30;
  static constexpr int kCreateTeamLevel = 23;

  explicit PK3v3Page(fl::FeatureLayer& layer);

  PK33Record PK33Data;

  // The swap buttons' order for a tap on position `tapped` with `selected`
  // chosen: two members swap positions 1 and 2 whatever was tapped, three
  // exchange the two positions and keep the third.
  static std::array<std::int32_t, 3> newTeamIndex(const PK3v3_pb::OPTeamInfo& team, int selected, int tapped);

  using NameLook = fl::competitions::NameLook;
  // A team slot (1 to 3) of the members panel, which the position popup draws
  // too: banner, member or "no member", name in its look.
  static void drawTeamSlot(fl::FeatureLayer& layer, host::PageContainer& c, int slot,
                           const PK3v3_pb::OPTeamMember* member, const NameLook& name);
  // The swap buttons for the selected position of a team of `members`: none
  // for a member or a team of one, the other position for two (never the
  // third), the two others for three.
  static void swapButtons(fl::FeatureLayer& layer, host::PageContainer& c, bool captain, int selected, int members);

  // Sends the status request; its answer redraws the live page.
  void requestAdventureStatus();
  // Redraws the live page from PK33Data; nothing while the page is not entered.
  void showPageViewByStatus();

  // The groups to join a quick-join answer names, and the cooldown it
  // starts: the mode's record, whichever page asked.
  void recordQuickAdd(const PK3v3_pb::OPQuickAddTeamRet& m);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void onReceiveMessage(host::PageContainer& c);
  void updateCD(host::PageContainer& c);

  void onStatus(const PK3v3_pb::OPBattleStatusRet& m);
  void drawPanels(host::PageContainer& c);
  void drawTeamSlots(host::PageContainer& c);
  void refreshMemberItem(host::PageContainer& c, int slot, const PK3v3_pb::OPTeamMember* member, bool fightPanel);
  void showFightView(host::PageContainer& c);
  void refreshFightItem(host::PageContainer& c, int slot, const PK3v3_pb::OPTeamMember* member);
  void refreshTeamInfoLabels(host::PageContainer& c);
  void setChangePostionButtonStatus(host::PageContainer& c);
  static void drawMember(fl::FeatureLayer& layer, host::PageContainer& c, int slot,
                         const PK3v3_pb::OPTeamMember* member, const NameLook& name);
  int shownPanel(host::PageContainer& c) const;

  // --- actions
  void onPerson(int j);
  void onChangePosition(int tapped);
  void onQuitTeam();
  void onQuickJoinTeam();
  void onCreateTeam();
  void onSearchTeam();
  void onViewApplyInfo();
  void onSeePlan();
  void onUpdateSquad();
  void onViewTeamMessage();
  void onShowBattleArray(int j);
  void onVSPlayback(int i);
  void push(const std::string& page);

  bool inTurnFight() const { return PK33Data.status == kStageFight && PK33Data.fightStage == kFightFighting; }
  int memberCount() const { return PK33Data.teamInfo ? PK33Data.teamInfo->teammembers_size() : 0; }
  int secondsLeft(const std::string& key) const;
  void message(const std::string& key);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  fl::competitions::ReplayHold replay_{layer_};
  // The names of the members panel and of the fight panel, read again on
  // every entry.
  NameLook memberName_, fightName_;
};

}  // namespace competitions

#pragma once
// The peak score event: the player attacks the opponents of his stage, once
// with the battle played back or in quick battles within his gold, power,
// vitality and the daily limit, climbs the score rank and earns stage
// rewards. A main view shows progress and rank, the fight view the stage, its
// score bar, the reward reminder and the opponents.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PeakWar_pb.pb.h"
#include "competitions/cross-server/BattleOfThePeakRewardPage.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class BattleOfThePeak final : public fl::Module {
 public:
  static constexpr const char* kName = "BattleOfThePeak";
  static constexpr const char* kLayout = "BattleOfThePeak.ccbi";
  static constexpr const char* kCell = "BattleOfThePeakContent.ccbi";
  static constexpr const char* kVersionKey = "PeakWarVersion";
  static constexpr const char* kFlagsKey = "PeakWarShowAniSetting";
  static constexpr const char* kFightTimer = "BattleOfThePeakLastTime";
  static constexpr const char* kShowTimer = "PeakWarShowLastTime";
  static constexpr int kAdventureId = 41;
  static constexpr float kFullBar = 8.5f;
  // Stages beyond this are bad data: no visit flags are kept or stored for them.
  static constexpr long long kMaxStage = 1000;

  explicit BattleOfThePeak(fl::FeatureLayer& layer);

  struct NpcRow {
    int npcId = 0, stageId = 0;
    std::string npcName;
    int costGoldCoins = 0, costBattleWill = 0, costPower = 0;
    std::string gainScore, headPic, fightBackgroundPic;
  };

  struct AdventureInfo {
    int adventureId = kAdventureId;
    int version = 0;
    int tag = 0;
    std::optional<std::string> helpInfo;
    bool isOver = false;
    std::vector<PeakStageRow> stageConfig;
    std::vector<NpcRow> npcList;
    std::vector<NpcRow> currentStageNpcList;
  };
  AdventureInfo adventureInfo;

  struct Flags {
    int currentViewType = 1;  // 1 main, 2 fight
    bool isFirstEnter = true;
    bool isVersionChanged = false;
    bool needUpdate = true;
    int quickBattleCount = 1;
    bool agreeToQuickBattle = false;
    std::optional<host::Point> fightScrollViewOffset;
    int quickBattleNpcId = 0;
  };
  Flags PeakWarFlags;

  std::optional<PeakWar_pb::ServerPeakWarInfo> serverInfo;
  std::optional<PeakWar_pb::PersonalPeakWarInfo> personalInfo;

  // The largest quick battle the player can pay for within the fights left;
  // a cost of 0 bounds nothing.
  static long long quickBattleBound(long long gold, long long power, long long vitality, const NpcRow& npc, int fightsLeft);
  // The visit-flag text of the current stage: "3#true#false#nil".
  static std::string flagText(long long stage, const std::map<long long, bool>& flags);
  // Reads a stored visit-flag text into the flags; false when it holds none.
  static bool readFlagText(const std::string& text, std::map<long long, bool>& flags);
  // The reminder blinks while the current stage's reward waits unseen or an
  // earlier stage was never looked at.
  static bool showReminder(long long stage, bool stageReached, const std::map<long long, bool>& flags);

 private:
  fl::LifeCycle lifeCycle();
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  void declarePresses();
  void onReceiveMessage(host::PageContainer& c);
  // A tap's switch: the view, then the state asked for again.
  void switchView(host::PageContainer& c, int view);
  void showView(host::PageContainer& c, int view);
  void requestState();
  void readStageTable();
  void readNpcTable();
  // What each answer keeps of the event and writes of the player's totals,
  // apart from what it shows.
  void recordState(const PeakWar_pb::OPPeakWarInfoRet& m);
  void onState(host::PageContainer& c);
  void redraw(host::PageContainer& c);
  void drawMain(host::PageContainer& c);
  void drawFight(host::PageContainer& c);
  void onCell(const std::string& event, host::PageContainer& cell);
  // The opponent a cell shows, when it is one of the stage's.
  std::optional<NpcRow> shownNpc(const host::PageContainer& cell) const;
  void drawCell(host::PageContainer& cell, std::size_t k);
  bool passesChecks(const NpcRow& npc);
  void attack(int npcId);
  void quickBattle(const NpcRow& npc);
  void sendQuickBattle(int count);
  void recordAttack(const PeakWar_pb::OPPeakWarBattleResultInfoRet& m);
  void onAttackAnswer(const PeakWar_pb::OPPeakWarBattleResultInfoRet& m);
  void recordQuickBattle(const PeakWar_pb::OPPeakWarQuickBattleRet& m);
  void onQuickBattleAnswer(const PeakWar_pb::OPPeakWarQuickBattleRet& m);
  void onPrize(host::PageContainer& c);
  void keepListPosition();
  void dropBattleRegistration();
  // The version and visit-flag store.
  void loadVersion();
  void versionChangeStep();
  void saveFlags();
  void loadFlags();
  std::map<long long, bool>& flags();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  host::PageContainer* page_ = nullptr;
  bool battleRegistered_ = false;
  // The visit flags live with the stage rewards popup; these serve only when
  // it is not built.
  std::map<long long, bool> ownFlags_{{1, false}, {2, false}, {3, false}};
  WarList list_;
};

}  // namespace competitions

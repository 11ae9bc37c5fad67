#pragma once
// The popup of war games: the player's own matches of an edition under a
// summary line (wins, losses, rank), or the games of one match with their
// winners; a game or knockout match can be watched as a replay.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "competitions/CSTools.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class CSBattleListPage final : public fl::Module {
 public:
  static constexpr const char* kName = "CSBattleListPage";
  static constexpr const char* kLayout = "CrossServerWarPopUp.ccbi";
  static constexpr const char* kRow = "CrossServerWarPopUpContent.ccbi";
  static constexpr int Type_MyBattle = 1;
  static constexpr int Type_Playback = 2;

  struct Row {
    std::int64_t id = 0;
    int battleId = 0, stage = 0, groupId = 0;
    PlayerRecord leftPlayer;
    std::optional<PlayerRecord> rightPlayer;
    bool hasChangePos = false;
    std::optional<std::string> winner;
    bool isKnockout = false;
  };
  struct Summary {
    bool isCsKnockout = false, isInWinnerGroup = false;
    int loseCount = 0, winCount = 0, rankStage = 0;
  };
  struct BattleInfo {
    int battleId = 1;
    int battleType = Type_MyBattle;
    std::vector<Row> battleList;
    Summary result;
    std::optional<Row> vsInfo;
  };

  explicit CSBattleListPage(fl::FeatureLayer& layer);

  // What its callers open it with: the player's own fights of a war, or the
  // fights of one match (`vs`, seen from the player `playerIdentify`).
  struct Opening {
    int battleId = 1;
    int type = Type_MyBattle;
    std::optional<VsRecord> vs;
    std::optional<std::string> playerIdentify;
  };
  static Opening myBattles(int battleId) { return {battleId, Type_MyBattle, std::nullopt, std::nullopt}; }
  static Opening playback(const VsRecord& vs, const std::optional<std::string>& playerId) {
    return {vs.battleId, Type_Playback, vs, playerId};
  }
  // The popup standing on top asks for the fights it is opened on.
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  // BattleList: what the popup lists, as its opening gives it.
  void setType(int battleId, int type);
  void setVSInfo(const VsRecord& vs, const std::optional<std::string>& playerId);
  BattleInfo battleInfo;

  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void declareAnswers();
  // `asked`: the request the answer pays (nullptr for none of this page's).
  void onVsInfo(host::PageContainer& c, const CsBattle_pb::OPCSBattleRequestVsInfoRet& m,
                const CsBattle_pb::OPCSBattleRequestVsInfo* asked);
  void onMyBattles(host::PageContainer& c, const CsBattle_pb::OPCSBattleFetchMyBattleRet& m,
                   const CsBattle_pb::OPCSBattleFetchMyBattle* asked);
  void getBattleList();
  void rebuildAllItem(host::PageContainer& c);
  std::string summaryText() const;

  void onRow(const std::string& event, host::PageContainer& cell);
  void drawRow(host::PageContainer& cell, const Row& row);
  void onViewBattle(host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  WarList list_;
  host::PageContainer* page_ = nullptr;
  fl::Guard guard_;
};

}  // namespace competitions

#pragma once
// The relic maze's main page: the relic map with eight slots and the floor
// view, a four-by-four grid under fog that the player walks along the paths
// the server returns. The module also keeps the maze's shared state for the
// whole run, through which the page and its popups hand each other answers
// and how each popup ended.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LiteratureSearching_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace modes {

namespace ls = LiteratureSearching_pb;

// How the last maze popup ended.
enum class EnumCloseState {
  CLOSED_NONE = 1,
  ENTRY_CLOSED_ENTERMAZE = 2,
  TREASURE_BOX_OPENSUCCESS = 3,
  MONSTRE_CHALLENGE_SUCCESS = 4,
};

namespace squareType {
constexpr int OP_MAZESQURE_TYPE_WALL = 0;
constexpr int OP_MAZESQURE_TYPE_EMPTY = 1;
constexpr int OP_MAZESQURE_TYPE_BOX = 2;
constexpr int OP_MAZESQURE_TYPE_MONSTER = 3;
}  // namespace squareType

class LiteratureSearching final : public fl::Module {
 public:
  static constexpr const char* kName = "LiteratureSearching";
  static constexpr const char* kLayout = "MazeExplorePage.ccbi";
  static constexpr const char* kHelpTable = "LiteratureSerchHelp.txt";
  static constexpr const char* kFightEnemyKey = "fightEnemyNameKey";
  static constexpr const char* kPowerTimerKey = "ACTIVITY_POWER_LEFT_TIME";
  static constexpr const char* kFogEffectLayout = "MazeExploreSpallAni.ccbi";
  static constexpr const char* kDoorLayout = "MazeExploreDoorAni.ccbi";
  static constexpr const char* kLockPopup = "LiterMazeLockPopPage";
  static constexpr const char* kEntryPopup = "LiterSearchMapMazeEntryInfoPage";
  static constexpr const char* kSquarePopup = "LiterMazeGoodsPopPage";
  static constexpr const char* kAutoPage = "LiterMazeAutoSearchingPage";
  static constexpr const char* kResultPage = "LiterMazeAutoSearchingResultPage";
  static constexpr const char* kRewardListPage = "GoodsShowListPage";

  static constexpr int kSlots = 8;
  static constexpr int kSquares = 16;
  static constexpr double kStepSeconds = 0.5;
  static constexpr double kFogEffectSeconds = 3.0;
  static constexpr double kDoorSeconds = 1.3;
  static constexpr float kTokenScale = 1.2f;
  static constexpr float kPulseScale = 1.5f;
  static constexpr float kBoxScale = 0.5f;
  // How long a relic detail may take before its answer is taken as lost.
  static constexpr double kDetailLostSeconds = 10;

  // The maze's own names for the registry's opcodes.
  static constexpr int OPCODE_LITERSEARCH_INFO_C = OP_pb::OPCODE_LITERSEARCH_INFO_C;
  static constexpr int OPCODE_LITERSEARCH_INFO_S = OP_pb::OPCODE_LITERSEARCH_INFO_S_RET;
  static constexpr int OPCODE_LITERSEARCH_MAZEENTRY_INFO_C = OP_pb::OPCODE_LITERSEARCH_MAZEENTRY_INFO_C;
  static constexpr int OPCODE_LITERSEARCH_MAZEENTRY_INFO_S = OP_pb::OPCODE_LITERSEARCH_MAZEENTRY_INFO_S_RET;
  static constexpr int OPCODE_LITERSEARCH_MAZE_ENTER_INFO_C = OP_pb::OPCODE_LITERSEARCH_MAZE_ENTER_INFO_C;
  static constexpr int OPCODE_LITERSEARCH_MAZE_ENTER_INFO_S = OP_pb::OPCODE_LITERSEARCH_MAZE_ENTER_INFO_S_RET;
  static constexpr int OPCODE_LITERSEARCH_MAZE_CLICK_SQUARE_C = OP_pb::OPCODE_LITERSEARCH_MAZE_CLICK_SQUARE_C;
  static constexpr int OPCODE_LITERSEARCH_MAZE_CLICK_SQUARE_S = OP_pb::OPCODE_LITERSEARCH_MAZE_CLICK_SQUARE_S_RET;
  static constexpr int OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_C = OP_pb::OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_C;
  static constexpr int OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_S = OP_pb::OPCODE_LITERSEARCH_MAZE_MOVETO_SQUARE_S_RET;
  static constexpr int OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_C = OP_pb::OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_C;
  static constexpr int OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_S =
      OP_pb::OPCODE_LITERSEARCH_MAZE_ACTIVITYPOWER_BUY_S_RET;
  static constexpr int OPCODE_LITERSEARCH_MAZE_FINALROUND_REWARD_S =
      OP_pb::OPCODE_LITERSEARCH_MAZE_FINALROUND_REWARD_S_RET;
  static constexpr int OPCODE_LITERSEARCH_MAZE_EXIT_CURRENT_MAZE_C = OP_pb::OPCODE_LITERSEARCH_MAZE_EXIT_CURRENT_MAZE_C;
  static constexpr int OPCODE_LITERSEARCH_MAZE_EXIT_CURRENT_MAZE_S =
      OP_pb::OPCODE_LITERSEARCH_MAZE_EXIT_CURRENT_MAZE_S_RET;
  static constexpr int OPCODE_LITERSEARCH_ACTIVITYPOWERBUY_C = OP_pb::OPCODE_LITERSEARCH_ACTIVITYPOWERBUY_C;
  static constexpr int OPCODE_LITERSEARCH_ACTIVITYPOWERBUY_S = OP_pb::OPCODE_LITERSEARCH_ACTIVITYPOWERBUY_S_RET;
  static constexpr int OPCODE_LITERSEARCH_UNLOCK_C = OP_pb::OPCODE_LITERSEARCH_UNLOCK_C;
  static constexpr int OPCODE_LITERSEARCH_UNLOCK_S = OP_pb::OPCODE_LITERSEARCH_UNLOCK_S_RET;
  static constexpr int OPCODE_LITERSEARCH_REFRESH_ACTIVITYPOWER_C = OP_pb::OPCODE_LITERSEARCH_REFRESH_ACTIVITYPOWER_C;
  static constexpr int OPCODE_LITERSEARCH_REFRESH_ACTIVITYPOWER_S = OP_pb::OPCODE_LITERSEARCH_REFRESH_ACTIVITYPOWER_S;
  static constexpr int OPCODE_LITERSEARCH_GOTO_MAP_C = OP_pb::OPCODE_LITERSEARCH_GOTO_MAP_C;
  static constexpr int OPCODE_LITERSEARCH_GOTO_MAP_S = OP_pb::OPCODE_LITERSEARCH_GOTO_MAP_S_RET;
  static constexpr int OPCODE_LITERSEARCH_STOP_AUTO_C = OP_pb::OPCODE_LITERSEARCH_STOP_AUTO_C;
  static constexpr int OPCODE_LITERSEARCH_STOP_AUTO_S = OP_pb::OPCODE_LITERSEARCH_STOP_AUTO_S_RET;
  static constexpr int OPCODE_LITERSEARCH_GET_RELIC_REWARDS_C = OP_pb::OPCODE_LITERSEARCH_GET_RELIC_REWARDS_C;
  static constexpr int OPCODE_LITERSEARCH_GET_RELIC_REWARDS_S = OP_pb::OPCODE_LITERSEARCH_GET_RELIC_REWARDS_S_RET;
  static constexpr int OPCODE_LITERSEARCH_GET_AUTO_STATUS_C = OP_pb::OPCODE_LITERSEARCH_GET_AUTO_STATUS_C;
  static constexpr int OPCODE_LITERSEARCH_GET_AUTO_STATUS_S = OP_pb::OPCODE_LITERSEARCH_GET_AUTO_STATUS_S_RET;
  static constexpr int OPCODE_LITERSEARCH_AUTO_RESULT_CLOSE_C = OP_pb::OPCODE_LITERSEARCH_AUTO_RESULT_CLOSE_C;
  static constexpr int OPCODE_LITERSEARCH_AUTO_RESULT_CLOSE_S = OP_pb::OPCODE_LITERSEARCH_AUTO_RESULT_CLOSE_S_RET;
  static constexpr int OPCODE_LITERSEARCH_AUTO_RESULT_GAMEOVER_S = OP_pb::OPCODE_LITERSEARCH_AUTO_RESULT_GAMEOVER_S_RET;

  // The shared state; it lives for the run and nothing clears it on exit.
  struct MapData {
    ls::OPLiterSearchMapInfoRet mapInfoRets;
    ls::OPLiterSearchMapEntryInfoRet mazeEntryInfoRet;
    ls::OPLiterSearchMazeEnterInfoRet mazeEnterInfoRet;
    bool hasFloor = false;
    ls::OPLiterSearchMazeClickSquareRet mazedClickSquareRet;
    std::optional<ls::OPLiterSearchFinalRoundRewardsRet> OPLiterSearchFinalRoundRewardsRet;
    ls::OPLiterSearchAutoStatusRet OPLiterSearchAutoStatusRet;
    ls::OPLiterSearchRewardsRet autoSearchRewardsRet;
    bool refreshAutoRewardData = false;
    ls::OPLiterSearchAutoGameOverRet autoGameOverRet;
    std::optional<int> SelectedEntryID;
    // The relic chosen, when one is: a reset selection (0) holds none, since
    // relic ids are their places 1 to 8 on the map.
    std::optional<int> heldRelic() const {
      return SelectedEntryID && *SelectedEntryID > 0 ? SelectedEntryID : std::nullopt;
    }
    // The relic the held detail (mazeEntryInfoRet) is for.
    std::optional<int> detailRelic;
    std::optional<int> SelectedSquareID = 0;
    std::optional<int> RealSelectedSquareID = 0;
    int InitiativeBuyPower = 0;
    EnumCloseState closeState = EnumCloseState::CLOSED_NONE;
    bool inAutoSearchingPage = false;
  };
  MapData LiteratureSearchingMapData;

  explicit LiteratureSearching(fl::FeatureLayer& layer);

  // The neighbours of a square in the order right, left, below, above.
  static std::vector<int> neighbours(int square);
  // The seed of a floor's art: 12523 x floor + floor^2.
  static std::uint32_t floorSeed(int level);
  // The selected relic's map entry; nullptr when none is selected or the map
  // holds no such entry.
  const ls::OPLiterSearchMapInfoRet::MazeEntry* selectedEntry() const;
  // The map entry of a relic; nullptr when the map holds none.
  const ls::OPLiterSearchMapInfoRet::MazeEntry* entryOf(std::optional<int> relic) const;
  // Names are cut to their last `bytes` bytes, moved forward to a character
  // boundary so that no character is split.
  static std::string lastBytes(const std::string& text, std::size_t bytes);

  // Pushes a popup unless it already shows: a repeated answer redraws the
  // open one instead of stacking a copy over it.
  void pushOnce(const char* page);
  // Opens the purchase popup with an action-power offer, in the wording of
  // an offer the player asked for when his tap asked for one since the last.
  void openPurchase(const ls::OPLiterSearchActivityPowerBuyRet& offer);
  // What an unlock's key and a maze entry's cost write into the player's
  // tools: the records of those answers, whichever page asked.
  void takeUnlockKey(const ls::OPLiterFirstUnlockRet& m);
  void takeEntryCost(const ls::OPLiterSearchMazeEnterInfoRet& m);
  // Used by the popups.
  void playDoorAnimation(host::PageContainer& c);
  void refreshMazeUIAllInOnce();
  void setFightPageEnenyName();
  // Draws the floor's action power on the page, when it is open.
  void refreshStrengthPower();

 private:
  struct MoveInfo {
    int oldPos = 0;
    int newPos = 0;
    std::vector<int> newOpenSquare;
  };
  struct Action {
    int from = 0;
    int to = 0;
    host::Node* fromNode = nullptr;
    host::Point frompos;
  };

  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void onReceiveMessage(host::PageContainer& c);
  void onLocation(int slot);
  void onRelicDetail(std::optional<int> relic, const ls::OPLiterSearchMapEntryInfoRet& m);
  // A detail is asked without the host's wait, so nothing tells when its
  // answer is lost: a question left unanswered this long is ended with
  // those before it, so that the next detail answers the next tap and the
  // relic can be asked again.
  void forgetLostDetails();
  // The relic of the kept map whose name a detail carries; else `otherwise`
  // (the chosen relic, for the one-argument form).
  std::optional<int> namedRelic(const ls::OPLiterSearchMapEntryInfoRet& m, std::optional<int> otherwise) const;
  std::optional<int> namedRelic(const ls::OPLiterSearchMapEntryInfoRet& m) const;
  void onMazeSquare(int square);
  void onShowHelp();
  void onSelector();
  void onBackMap();

  void setMapUIVisible(host::PageContainer& c, bool isVisible);
  void onRefreshMapUI(host::PageContainer& c);
  void onRefreshMazeUI(host::PageContainer& c);
  void takeMap(host::PageContainer& c, const ls::OPLiterSearchMapInfoRet& map);
  void refreshActivityPower(const ls::OPLiterSearchMazeEnterInfoRet::ActivePower& ap);
  void refreshMazeResource(host::PageContainer& c);
  void onRewardGoodsPageClosed();

  void onClickSquareRet(host::PageContainer& c, const ls::OPLiterSearchMazeClickSquareRet& m);
  void animateStep(host::PageContainer& c, int a, int b, std::function<void()> end);
  void playerMoveRecursion(host::PageContainer& c, std::vector<int> path, std::size_t i);
  void playerMoveRecursionEndFunc(host::PageContainer& c, std::vector<int> path, std::size_t i);
  void moveEndFunction(host::PageContainer& c);
  void playFogBrokenEffect(host::PageContainer& c, int square);
  void showPlayerOn(host::PageContainer& c, int square);
  void stopDoorAnimation(host::PageContainer& c);
  void stopPlayerAnimation(host::PageContainer& c);
  // Asks about a square; false when a tap's question is on its way and a
  // tap asked (a page's own question always goes).
  bool sendSquare(int id);

  const ls::Square* square(const ls::OPLiterSearchMazeEnterInfoRet& floor, int id) const;

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::Guard guard_;
  host::PageContainer* container_ = nullptr;

  ls::OPLiterSearchMazeEnterInfoRet oldEnterInfoRet;
  bool canMoveFlag = true;
  bool showMapUI = true;
  bool FirstShowUI = true;
  MoveInfo playerMoveInfo;
  Action LiterMazeAction;
  std::optional<ls::Square> selMonsterSquare;
  // When each relic's detail on its way was asked, on the host's running clock.
  std::map<int, double> detailAskedAt_;
  bool isFullPower = false;
};

}  // namespace modes

#pragma once
// Pieces the cross-server contests share: named countdown records that
// outlive their pages, a recycling list and the entry its cell shows, the
// stack of entered contest pages (who shows a reward push), the line-up
// answers, the pushes made from taps, the edition number in digit images and
// a contestant's crew picture.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CsBattle_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Packets.h"
#include "framework/pages/RowList.h"

namespace competitions {

// One side of a match as the pages keep it; an empty identity and card 0
// for no player.
struct PlayerSide {
  std::string playerIdentify, playerName, serverName;
  int playerItemId = 0;
  int playerLevel = 0;
};
PlayerSide playerSideOf(const CsBattle_pb::CSPlayerInfo& info);

// One match. A match whose second player is the viewer is kept with its sides
// exchanged, so that the viewer stands on the left.
struct VsRecord {
  std::int64_t vsIdentify = 0;
  int battleId = 0, battleStage = 0, battleGroup = 0;
  PlayerSide player1, player2;
  bool hasPlayer2 = false;
  std::string winnerPlayer;
  bool hasChangePos = false;
};
VsRecord vsRecordOf(const CsBattle_pb::CSPlayerVSInfo& info, const std::string& viewer);

// The activity id every countdown key of the war ends with.
constexpr int kWarActivityId = 49;

// A named host countdown the page counts on. The record outlives the page, so
// a countdown started on one visit is found again on the next.
struct TimerRecord {
  std::string timerName;   // the record's name; the host key adds "_49"
  bool timerExist = false;
  double defaultTime = 1;  // the next countdown's length, then the time left
  double laterTime = 0;    // the length of every countdown after the first

  std::string key() const { return timerName + "_" + std::to_string(kWarActivityId); }
  // Creates the host countdown unless one is already counted on.
  void start(host::TimeCalculator& timers);
  // Reads the time left; true once it is over, after which the countdown is
  // removed and the next one will last laterTime.
  bool poll(host::TimeCalculator& timers);
};

// The contests' lists are the shared recycling list.
using WarList = fl::pages::RowList;

// The contest pages that hold the reward push and are entered now, in the
// order they were entered: a push that several pages hold is shown by the
// topmost of them. (An answer to a request is the asking page's: its answer
// table has the request on its way.)
class EnteredPages final : public fl::Module {
 public:
  static constexpr const char* kName = "CompetitionEnteredPages";
  explicit EnteredPages(fl::FeatureLayer&) {}

  void enter(const std::string& page);
  void exit(const std::string& page);
  bool isTopmost(const std::string& page) const;

 private:
  std::vector<std::string> entered_;
};

// The universal reward push as a contest page takes it: the items reach the
// player's data once per arrival; the list, or the error, is shown only by
// the topmost entered contest page. The wars show the error text
// "@CSRewardError" with the code and the list of the reward page; the arena
// shows "@GetRewardError" and the list of the second reward page.
enum class RewardPushLook { War, Arena };
void takeRewardPush(fl::FeatureLayer& layer, const std::string& page, const UserRewards_pb::OPUserRewardRet& m,
                    RewardPushLook look = RewardPushLook::War);

// The line-up answers that the war's main page and its bracket view both
// hold (the view of a line-up and its refresh): only the page whose request
// is on its way shows how it went. Both answers declared on a page's table.
void declareLineupAnswers(fl::Answers& answers, fl::FeatureLayer& layer);

// An answer that acts on its arrival before it is read, so that one that does
// not parse still does: `arrival` (host::PageContainer&) runs first and says
// whether the answer is this page's to read; the handler then takes
// (host::PageContainer&, const M&) once it parses.
template <class M, class Arrival, class F>
void declareArrivingAnswer(fl::Answers& answers, fl::FeatureLayer& layer, int opcode, Arrival arrival, F handler) {
  answers.onReceiver<M>(opcode, [&layer, a = std::move(arrival), h = std::move(handler)](host::PageContainer& c) {
    if (!a(c)) return;
    fl::Global_OnReceivePacketRet<M>(layer, c, [&](const host::PacketReceiver&, const M& m) { h(c, m); });
  });
}
// The transient message of a language key.
void showMessage(fl::FeatureLayer& layer, const std::string& key);

// Where the edition number goes on one view.
struct EditionControls {
  const char* single;      // the one-image sprite
  const char* singleNode;  // its node
  const char* doubleNode;  // the node of the two images
  const char* first;       // tens
  const char* second;      // units
};
// Up to 99 in the digit images; 100 and more leave the title as it was.
void drawEditionNumber(fl::FeatureLayer& layer, host::PageContainer& c, int n, const EditionControls& controls);
// A number from 0 in the plain digit images of the cross-server titles: below
// 10 the one image in its node, else the tens and the units in theirs.
void drawTitleDigits(fl::FeatureLayer& layer, host::PageContainer& c, int n, const EditionControls& controls);

// How a contestant's crew card looks: its icon when its row has one, and its
// quality (4 without a row).
struct CrewLook {
  bool known = false;  // the crew table has the item's row
  std::optional<std::string> icon;
  int quality = 4;
};
CrewLook crewLook(fl::FeatureLayer& layer, int itemId);
// What the icon sprite of a crew card shows when the item's crew row has no
// picture: the empty-slot image, or what it showed. An item without a row
// shows the empty slot either way.
enum class NoPicture { EmptySlot, Keep };
// Draws a crew card into an icon sprite and a frame button.
void drawCrew(fl::FeatureLayer& layer, host::PageContainer& c, const std::string& icon, const std::string& frame,
              int itemId, NoPicture noPicture = NoPicture::EmptySlot);

// The image a crew card without a row, or an empty slot, shows.
constexpr const char* kEmptySlotIcon = "mainScene/u_icobg08.png";

// One side's head in a row of the war's match lists: the crew card of the
// item, or for item 0 the empty icon of the setting "CSBattleEmpty_Icon" in a
// frame of quality 4.
void drawListHead(fl::FeatureLayer& layer, host::PageContainer& cell, const std::string& icon, const std::string& frame,
                  int itemId);
// The point size of the player names in the match lists of the wars.
constexpr float kListNameSize = 20;
// A point size from a setting: the number it holds, or nullopt when it is
// absent or no positive number a label can take.
std::optional<float> fontSizeSetting(fl::FeatureLayer& layer, const std::string& key);

// A silver count as the reward rows show it: the count in ten thousands, as
// the shortest decimal, followed by "w" (15000 shows as "1.5w").
std::string silverInTenThousands(std::int64_t count);
// An amount in ten thousands as the shortest decimal ("1.5", "0.25", "5").
std::string tenThousandsText(double amount);

// An id next to one the server sent (the term before, the edition after);
// nullopt, with a line naming `what`, when it does not fit, since a clamped
// id would name another record.
std::optional<int> idPlus(fl::FeatureLayer& layer, const std::string& what, int id, int by);

// The backgrounds and marks of a match-list row, from the settings
// "CSBattlePlayerBg_<Left|Right>_<Win|Lose>" and "CSBattle_<Win|Lose>_Icon".
void drawListResult(fl::FeatureLayer& layer, host::PageContainer& cell, bool leftWins, bool rightWins);

}  // namespace competitions

#pragma once
// The calendar of the cross-server knockout war: from an edition's time row,
// the four duration settings and the server time it tells the stage, the
// sub-phase of a round, the countdown targets and the dates the pages print,
// the bet cost of the round and the rank a player's last stage stands for.
// Nothing is cached: every question looks the rows up again.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CsBattle_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "host/RecordTypes.h"

namespace competitions {

// Big stages of an edition. Even numbers; 3 only marks the end of sign-up.
namespace stage {
constexpr int kNotStart = 0;
constexpr int kSignUp = 2;
constexpr int kSignUpEnd = 3;
constexpr int kLsKnockout = 4;
constexpr int kLs16To8 = 6;
constexpr int kLs8To4 = 8;
constexpr int kLs4To2 = 10;
constexpr int kLs2To1 = 12;
constexpr int kCsKnockout = 14;
constexpr int kCs16To8 = 16;
constexpr int kCs8To4 = 18;
constexpr int kCs4To2 = 20;
constexpr int kCs2To1 = 22;
constexpr int kFinalReview = 24;
constexpr int kFinished = 26;
}  // namespace stage

// The eight rounds that take bets.
bool canBet(int bigStage);
// The detail stage of a round's bet (its battle is +1, its playback +2), or
// of a stage without bets; nullopt for a number that is no big stage.
std::optional<int> detailStageOf(int bigStage);
// The rank a player's last stage stands for: 1, 2, 4, 8, 16, or 0 for none.
int stageToRank(int lastStage, bool local);
// Epoch seconds of a "YYYY-MM-DD#hh:mm:ss" wall-clock text in UTC+8, on any
// device; nullopt for a missing, blank or malformed text.
std::optional<std::int64_t> strToTime(const std::optional<std::string>& text);
// A text field of a table row by name; nullopt when the row lacks it.
std::optional<std::string> rowText(const host::TableItem& row, const std::string& field);

struct Durations {
  std::int64_t period = 0, bet = 0, battle = 0, playback = 0;
};

enum class SubPhase { None, Bet, Battle, Playback };

// The stage questions for one time row at one moment. Pure: the row, the
// durations and the time are all it reads.
class Calendar {
 public:
  using Log = std::function<void(const std::string&)>;
  Calendar(const host::TableItem* timeRow, Durations durations, std::int64_t now, Log log = {});

  bool hasRow() const { return row_ != nullptr; }
  // S(x): the start of big stage x, 0 (and a log line) without a usable time.
  std::int64_t startOf(int bigStage) const;
  bool timeAtStage(int bigStage) const;
  int currentStage() const;
  bool openWarState() const;
  // The sub-phase tests of a round; both bounds inclusive, so two may hold.
  bool inBet(int bigStage) const;
  bool inBattle(int bigStage) const;
  bool inPlayback(int bigStage) const;
  bool checkBetStage() const;
  bool checkBattleStage() const;
  bool checkReviewStage() const;
  // The detail stages running now: the one of the moment and, when the next
  // big stage is a round, that round's bet.
  std::vector<int> ongoingStages() const;
  std::optional<int> nextStage() const;
  std::optional<std::int64_t> detailStageStart(int detailStage) const;
  std::int64_t stageRemainTime(int detailStage) const;
  bool battleReviewEnded() const;
  bool isBetGoingOn(int bigStage) const;
  bool isKnockOutEnd() const;
  bool isCrossBattleBegin() const;
  bool isBeforeTheFinal(bool cross) const;
  // The current round's fight: [start, end]; nullopt outside the rounds.
  std::optional<std::pair<std::int64_t, std::int64_t>> currentBattleTime() const;

 private:
  std::optional<std::string> attrText(int bigStage) const;
  const host::TableItem* row_;
  Durations d_;
  std::int64_t now_;
  Log log_;
};

struct BetConfig {
  std::string bet;     // the cost entry "type:itemId:count"
  std::string reward;  // the reward string of a won bet
};
// The bet row's texts per round; empty without a row.
std::map<int, BetConfig> betConfigOf(const host::TableItem* betRow);
// The price of a bet in the round: the cost entry's count; 0 when none.
std::int64_t betCostOf(const std::map<int, BetConfig>& config, int bigStage);

// The small player record the list and reward pages draw.
struct PlayerRecord {
  int discipleId = 0;
  std::string name;
  std::string id;
  std::string serverName;
};
PlayerRecord getPlayerInfo(const CsBattle_pb::CSPlayerInfo& info);

class CSTools final : public fl::Module {
 public:
  static constexpr const char* kName = "CSTools";
  explicit CSTools(fl::FeatureLayer& layer);

  Calendar calendar(int battleId) const;
  const host::TableItem* getTimeItem(int battleId) const;

  int getCurrentStage(int battleId) const { return calendar(battleId).currentStage(); }
  bool timeAtStage(int battleId, int bigStage) const { return calendar(battleId).timeAtStage(bigStage); }
  bool openWarState(int battleId) const { return calendar(battleId).openWarState(); }
  // "d" or "d1#d2"; nullopt when none runs.
  std::optional<std::string> getOngoingStages(int battleId) const;
  std::optional<int> getNextStage(int battleId) const { return calendar(battleId).nextStage(); }
  std::int64_t getStageRemainTime(int battleId, int detailStage) const {
    return calendar(battleId).stageRemainTime(detailStage);
  }
  std::string getStartDateStr(int battleId, int detailStage) const;
  std::string getBigStageStartDateStr(int battleId, int bigStage) const;
  std::string getWarStartTime(int battleId) const;
  bool checkBetStage(int battleId) const { return calendar(battleId).checkBetStage(); }
  bool checkBattleStage(int battleId) const { return calendar(battleId).checkBattleStage(); }
  bool checkReviewStage(int battleId) const { return calendar(battleId).checkReviewStage(); }
  std::optional<std::string> getCurrentStageBattleTime(int battleId) const;
  bool battleReviewEnded(int battleId) const { return calendar(battleId).battleReviewEnded(); }
  bool isBetGoingOn(int battleId, int bigStage) const { return calendar(battleId).isBetGoingOn(bigStage); }
  bool isKnockOutEnd(int battleId) const { return calendar(battleId).isKnockOutEnd(); }
  bool isCrossBattleBegin(int battleId) const { return calendar(battleId).isCrossBattleBegin(); }
  bool isBeforeTheFinal(int battleId, bool cross) const { return calendar(battleId).isBeforeTheFinal(cross); }
  std::map<int, BetConfig> getBetConfig(int battleId) const;
  std::int64_t getCurrentBetCost(int battleId) const;
  std::string getKnockoutBattleName(bool cross) const;
  // "@MonthDay" of an epoch time, through the host's date text.
  std::string timeToDateStr(std::int64_t time) const;

  const Durations& durations() const { return durations_; }

 private:
  fl::FeatureLayer& layer_;
  Durations durations_;
};

}  // namespace competitions

#pragma once
// The peak war's calendar: the stage numbers, each term's stage times from
// its time table, the sub-phase (bet, battle, playback) of a knockout stage,
// the date texts the pages print, the reward tiers of a rank and the silver
// check of a bet. The current term chooses the row of every lookup.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CSSuperBattle_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"

namespace competitions {

namespace peak {
constexpr int NOTSTART = 0;
constexpr int SIGNUPSTART = 1;
constexpr int SIGNUPEND = 2;
constexpr int ROUND_MATCH = 3;
constexpr int RIICHI_16_8 = 4;
constexpr int RIICHI_8_4 = 5;
constexpr int RIICHI_4_2 = 6;
constexpr int RIICHI_2_1 = 7;
constexpr int TOP_16_8 = 8;
constexpr int TOP_8_4 = 9;
constexpr int TOP_4_2 = 10;
constexpr int TOP_2_1 = 11;
constexpr int REVIEW = 12;
constexpr int FINISH = 13;
constexpr int PLAYERNOTENOUGH = 14;
constexpr int NEXTPEAKWAR = 15;

// Sub-phases of a knockout stage.
constexpr int kBet = 1;
constexpr int kBattle = 2;
constexpr int kPlayback = 3;
}  // namespace peak

// The time table's fifteen columns after the term, in file order.
enum class TimeColumn {
  RegisterStartTime,
  RegisterEndTime,
  RoundBattleBeginTime,
  RoundBattleEndTime,
  Riichi16to8Time,
  Riichi8to4Time,
  Riichi4to2Time,
  Riichi2to1Time,
  Top16to8Time,
  Top8to4Time,
  Top4to2Time,
  Top2to1Time,
  ReviewEndTime,
  PeakWarFinishTime,
  nextPeakWar,
};

// "PeakWarTimeConfig.txt" by term, read once per run; the first row of a term
// wins.
struct PeakSpanServiceTimeTable {
  static constexpr const char* kFile = "PeakWarTimeConfig.txt";
  using Row = std::array<std::string, 15>;
  std::optional<std::map<int, Row>> data;

  void readTable(fl::FeatureLayer& layer);
  // A cell of a term's row; nullopt without the row.
  std::optional<std::string> cell(int term, TimeColumn column) const;
};

// The time column of a stage; none for stage 14 and numbers outside 0 to 15.
std::optional<TimeColumn> timeColumnOf(int stage);

// The sub-phase `elapsed` seconds into a knockout stage of `period` seconds,
// bounds inclusive; none after the period.
std::optional<int> subPhaseAt(std::int64_t elapsed, std::int64_t period, std::int64_t bet, std::int64_t battle);
// The round-match tier 1 to 6 of a rank under five ascending bounds.
int roundTierOf(std::int64_t rank, const std::array<std::int64_t, 5>& bounds);
// The five bounds of a "b1,b2,b3,b4,b5" text; none unless all five are numbers.
std::optional<std::array<std::int64_t, 5>> roundBoundsOf(const std::string& text);

// Asks for a player's line-up in a term (4073) from a page that holds its
// answer (4074): while a tap's line-up request of the page is on its way, a
// further tap sends nothing.
bool requestPeakLineup(fl::FeatureLayer& layer, const fl::Answers& answers, const std::string& viewIdentify, int term);

class PeakWarTools final : public fl::Module {
 public:
  static constexpr const char* kName = "PeakWarTools";
  explicit PeakWarTools(fl::FeatureLayer& layer);

  int curTerm = 1;
  // Read by the main page on entry; a page reached without it reads it on
  // its first lookup.
  mutable PeakSpanServiceTimeTable timeTable;

  // A stage's time text of the current term; "" without a column or a row.
  std::string getCurrentTimeStr(int stageType) const;
  std::string getTimeStr(int term, TimeColumn column) const;
  // Epoch seconds of a time text (UTC+8 wall clock); none for a blank or
  // malformed one, so a stage without a time has no boundary.
  static std::optional<std::int64_t> strToTime(const std::string& text);
  std::optional<std::int64_t> stageTime(int stageType) const { return strToTime(getCurrentTimeStr(stageType)); }

  // {year-month-day text, hour-minute text} and {month-day, hour-minute},
  // leading zeros kept.
  std::pair<std::string, std::string> dateConvert1(const std::string& text) const;
  std::pair<std::string, std::string> dateConvert2(const std::string& text) const;
  // The round title of a knockout stage; none for the others.
  std::optional<std::string> getNowBattleStage(int stageType) const;
  static bool isCanBet(int stage) { return stage >= peak::RIICHI_16_8 && stage <= peak::TOP_2_1; }
  std::optional<int> getCurrentBattleState(int stageType) const;
  std::optional<std::string> getCurrentStageBattleTime(int stage) const;
  bool checkBetCostEnough(std::int64_t betCost) const;
  // None (and a log line) when "PeakWarRoundRewardPart" is not five numbers.
  std::optional<int> getRoundRewardPart(std::int64_t playerRank) const;
  static int getEliminateRewardPart(std::int64_t playerRank);
  static bool numAEqualsToNumB(const host::Value& a, const host::Value& b);

  std::optional<std::int64_t> betDuration() const { return bet_; }
  std::optional<std::int64_t> battleDuration() const { return battle_; }

 private:
  fl::FeatureLayer& layer_;
  std::optional<std::int64_t> bet_, battle_;
};

}  // namespace competitions

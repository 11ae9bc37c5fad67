/*
 * Turns the peak war's time table and settings into what callers ask for: the time of a stage, the
 * phase inside it, and reward tiers by rank. A stage number is mapped to a table column, the
 * column's text is looked up by term, and the resulting times are combined with the bet and battle
 * durations. The table is loaded on the first lookup and kept, while the two durations are read
 * once at construction. Missing or unreadable input comes back as an empty optional or an empty
 * string, so callers must handle both.
 */
#include "competitions/peak-war/PeakWarTools.h"

#include "CSSuperBattle_pb.pb.h"
#include "OP_pb.pb.h"
#include "competitions/CSTools.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

// A missing setting and one that does not parse end the same way: one log line and an empty
// result, which callers must not treat as zero seconds.
std::optional<std::int64_t> durationSetting(fl::FeatureLayer& layer, const char* key) {
  const auto text = layer.host().settings().find(key);
  // Kept to int's range, so that sums of durations and times cannot overflow.
  const auto n = text ? fl::toInteger<int>(fl::trim(*text)) : std::nullopt;
  if (!n) layer.log(std::string("PeakWarTools: setting ") + key + " is not a number of seconds");
  return n;
}

// The parts of a "y-m-d#h:mi:s" text as written; a part the text lacks is "".
std::array<std::string, 6> partsOf(const std::string& text) {
  // Both loops stop at three parts, so surplus pieces are dropped and short texts leave "" behind.
  // "2030-4-9#18:30" gives 2030, 4, 9, 18, 30 and "".
  std::array<std::string, 6> out;
  const auto halves = fl::Split(fl::trim(text), "#");
  const auto date = fl::Split(halves[0], "-");
  for (std::size_t i = 0; i < 3 && i < date.size(); ++i) out[i] = date[i];
  if (halves.size() > 1) {
    const auto time = fl::Split(halves[1], ":");
    for (std::size_t i = 0; i < 3 && i < time.size(); ++i) out[3 + i] = time[i];
  }
  return out;
}

}  // namespace

// --- time table

void PeakSpanServiceTimeTable::readTable(fl::FeatureLayer& layer) {
  // Once data is set, even to an empty map, the table is not read again.
  if (data) return;
  std::map<int, Row> rows;
  host::TableReaderManager& tables = layer.host().tables();
  if (const host::TableReader* reader = tables.getTableReader(kFile)) {
    for (int r = 1; r < reader->getLineCount(); ++r) {
      const std::optional<int> term = fl::toInteger<int>(fl::trim(reader->getData(r, 0)));
      if (!term) {
        layer.log("PeakWarTools: time row " + std::to_string(r) + " has no term");
        continue;
      }
      // The first row of a term wins; later rows with the same term are ignored.
      if (rows.count(*term)) continue;
      Row row;
      // File column 0 holds the term, so the row is shifted by one: row[0] is file column 1 and
      // row[14] is file column 15. The values of TimeColumn index this shifted row, so the enum's
      // order must match the file's.
      for (int c = 0; c < 15; ++c) row[static_cast<std::size_t>(c)] = reader->getData(r, c + 1);
      rows.emplace(*term, std::move(row));
    }
  } else {
    layer.log(std::string("PeakWarTools: cannot read ") + kFile);
  }
  // Also stored when the file could not be read, so the failure is logged once and later lookups
  // simply find no term.
  data = std::move(rows);
  tables.removeTableReader(kFile);
}

// Empty before the table is loaded and for an unknown term; a blank cell is still a value, the
// empty string.
std::optional<std::string> PeakSpanServiceTimeTable::cell(int term, TimeColumn column) const {
  if (!data) return std::nullopt;
  auto it = data->find(term);
  if (it == data->end()) return std::nullopt;
  return it->second[static_cast<std::size_t>(column)];
}

// A war that has not started shares the sign-up start column, so both stages give the same time. A
// stage number outside the list has no column.
std::optional<TimeColumn> timeColumnOf(int stage) {
  switch (stage) {
    case peak::NOTSTART:
    case peak::SIGNUPSTART: return TimeColumn::RegisterStartTime;
    case peak::SIGNUPEND: return TimeColumn::RegisterEndTime;
    case peak::ROUND_MATCH: return TimeColumn::RoundBattleBeginTime;
    case peak::RIICHI_16_8: return TimeColumn::Riichi16to8Time;
    case peak::RIICHI_8_4: return TimeColumn::Riichi8to4Time;
    case peak::RIICHI_4_2: return TimeColumn::Riichi4to2Time;
    case peak::RIICHI_2_1: return TimeColumn::Riichi2to1Time;
    case peak::TOP_16_8: return TimeColumn::Top16to8Time;
    case peak::TOP_8_4: return TimeColumn::Top8to4Time;
    case peak::TOP_4_2: return TimeColumn::Top4to2Time;
    case peak::TOP_2_1: return TimeColumn::Top2to1Time;
    case peak::REVIEW: return TimeColumn::ReviewEndTime;
    case peak::FINISH: return TimeColumn::PeakWarFinishTime;
    case peak::NEXTPEAKWAR: return TimeColumn::nextPeakWar;
    default: return std::nullopt;
  }
}

// --- pure rules

std::optional<int> subPhaseAt(std::int64_t elapsed, std::int64_t period, std::int64_t bet, std::int64_t battle) {
  // The end of each span is inclusive. With period 3600, bet 1800 and battle 600, elapsed 1800 is
  // still betting, 1801 to 2400 is battle, 2401 to 3600 is playback, and 3601 has no phase.
  if (elapsed > period) return std::nullopt;
  if (elapsed <= bet) return peak::kBet;
  if (elapsed <= bet + battle) return peak::kBattle;
  return peak::kPlayback;
}

// Bounds are inclusive upper ranks and must ascend, because the first one that holds the rank
// decides. With 1, 4, 10, 50, 100, rank 4 is tier 2, rank 5 is tier 3 and rank 101 falls through
// to tier 6.
int roundTierOf(std::int64_t rank, const std::array<std::int64_t, 5>& bounds) {
  for (std::size_t i = 0; i < bounds.size(); ++i)
    if (rank <= bounds[i]) return static_cast<int>(i) + 1;
  return 6;
}

std::optional<std::array<std::int64_t, 5>> roundBoundsOf(const std::string& text) {
  const auto parts = fl::Split(fl::trim(text), ",");
  // Fewer than five parts fail the whole text, as does a bad number among the first five; parts
  // after the fifth are ignored.
  if (parts.size() < 5) return std::nullopt;
  std::array<std::int64_t, 5> out{};
  for (std::size_t i = 0; i < 5; ++i) {
    auto n = fl::toInteger<std::int64_t>(fl::trim(parts[i]));
    if (!n) return std::nullopt;
    out[i] = *n;
  }
  return out;
}

// --- module

bool requestPeakLineup(fl::FeatureLayer& layer, const fl::Answers& answers, const std::string& viewIdentify, int term) {
  CSSuperBattle_pb::OPCSSBArrayInfo m;
  m.set_version(1);
  m.set_viewidentify(viewIdentify);
  m.set_termid(term);
  return fl::pages::ask(layer, answers, OP_pb::OPCODE_CSSB_BATTLEARRAY_INFO_S, OP_pb::OPCODE_CSSB_BATTLEARRAY_INFO_C, m,
                        true);
}

PeakWarTools::PeakWarTools(fl::FeatureLayer& layer) : layer_(layer) {
  bet_ = durationSetting(layer_, "PWBattleDuration_Bet");
  battle_ = durationSetting(layer_, "PWBattleDuration_Battle");
}

// Loading here lets callers ask in any order. An unknown term, an unreadable table and a blank
// cell all come back as "".
std::string PeakWarTools::getTimeStr(int term, TimeColumn column) const {
  timeTable.readTable(layer_);
  return timeTable.cell(term, column).value_or("");
}

std::string PeakWarTools::getCurrentTimeStr(int stageType) const {
  const auto column = timeColumnOf(stageType);
  return column ? getTimeStr(curTerm, *column) : std::string();
}

// The qualified call reaches the namespace's function; the bare name would find this member
// instead.
std::optional<std::int64_t> PeakWarTools::strToTime(const std::string& text) {
  // The table's texts are UTC+8 wall clock; the device's zone plays no part.
  return competitions::strToTime(std::optional<std::string>(text));
}

// The first text gets year, month and day, the second hour and minute; the seconds are left out.
std::pair<std::string, std::string> PeakWarTools::dateConvert1(const std::string& text) const {
  const auto p = partsOf(text);
  return {fl::pages::langString(layer_, "@PeakWarHelpDes", {host::Value(p[0]), host::Value(p[1]), host::Value(p[2])}),
          fl::pages::langString(layer_, "@PeakWarHelpDes2", {host::Value(p[3]), host::Value(p[4])})};
}

// Like dateConvert1, but the date text gets only month and day.
std::pair<std::string, std::string> PeakWarTools::dateConvert2(const std::string& text) const {
  const auto p = partsOf(text);
  return {fl::pages::langString(layer_, "@MonthDay", {host::Value(p[1]), host::Value(p[2])}),
          fl::pages::langString(layer_, "@PeakWarHelpDes2", {host::Value(p[3]), host::Value(p[4])})};
}

// The two bracket series share a title per round, so the result does not tell a RIICHI stage from
// a TOP one.
std::optional<std::string> PeakWarTools::getNowBattleStage(int stageType) const {
  const char* key = nullptr;
  switch (stageType) {
    case peak::RIICHI_16_8:
    case peak::TOP_16_8: key = "@CSTimeStage16To8Title"; break;
    case peak::RIICHI_8_4:
    case peak::TOP_8_4: key = "@CSTimeStage8To4Title"; break;
    case peak::RIICHI_4_2:
    case peak::TOP_4_2: key = "@CSTimeStage4To2Title"; break;
    case peak::RIICHI_2_1:
    case peak::TOP_2_1: key = "@CSTimeStage2To1Title"; break;
    default: return std::nullopt;
  }
  return fl::pages::str(layer_, key);
}

std::optional<int> PeakWarTools::getCurrentBattleState(int stageType) const {
  if (!isCanBet(stageType) || !bet_ || !battle_) return std::nullopt;
  // The stage lasts until the time of the next stage number, so bettable stages must be numbered
  // in the order they are played. Past that time subPhaseAt gives no phase.
  const auto start = stageTime(stageType), next = stageTime(stageType + 1);
  if (!start || !next) return std::nullopt;
  const std::int64_t now = layer_.host().gamePrecedure().getServerTime();
  return subPhaseAt(now - *start, *next - *start, *bet_, *battle_);
}

std::optional<std::string> PeakWarTools::getCurrentStageBattleTime(int stage) const {
  const auto start = stageTime(stage);
  if (!start || !bet_ || !battle_) return std::nullopt;
  // The fight begins when betting closes: a start of 1000 with bet 600 and battle 300 runs from
  // 1600 to 1900.
  const std::int64_t from = *start + *bet_, to = from + *battle_;
  host::GameMaths& maths = layer_.host().maths();
  const std::string end = maths.formatTimeToDate(to);
  const auto blank = end.find(' ');
  // The start is shown in full, the end only from after its first blank, so "2030-04-09 18:30:00"
  // becomes "18:30:00". An end without a blank is shown whole.
  return fl::pages::langString(layer_, "@CSBattleFightDuration",
                               {host::Value(maths.formatTimeToDate(from)),
                                host::Value(blank == std::string::npos ? end : end.substr(blank + 1))});
}

bool PeakWarTools::checkBetCostEnough(std::int64_t betCost) const {
  return layer_.host().scriptMath().compareSilverCoins(std::to_string(betCost));
}

// The bounds are read from the settings on each call, unlike the durations. An empty result means
// the setting is unusable, which differs from tier 6, the tier for ranks beyond the last bound.
std::optional<int> PeakWarTools::getRoundRewardPart(std::int64_t playerRank) const {
  const auto bounds = roundBoundsOf(layer_.host().settings().getSetting("PeakWarRoundRewardPart"));
  if (!bounds) {
    layer_.log("PeakWarTools: setting PeakWarRoundRewardPart is not five numbers");
    return std::nullopt;
  }
  return roundTierOf(playerRank, *bounds);
}

// Tiers follow the knockout bracket, so rank 7, out among the last eight, is tier 4. A rank below
// 1 or above 16 gives 0, which is no tier.
int PeakWarTools::getEliminateRewardPart(std::int64_t rank) {
  if (rank == 1) return 1;
  if (rank == 2) return 2;
  if (rank >= 3 && rank <= 4) return 3;
  if (rank >= 5 && rank <= 8) return 4;
  if (rank >= 9 && rank <= 16) return 5;
  return 0;
}

// A value that is not a number equals nothing, not even an identical value.
bool PeakWarTools::numAEqualsToNumB(const host::Value& a, const host::Value& b) {
  const auto x = fl::toNumber(a), y = fl::toNumber(b);
  return x && y && *x == *y;
}

}  // namespace competitions

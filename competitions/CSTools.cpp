/*
 * Turns an edition's time row, the duration settings and the server time into the stage of the war
 * and the texts derived from it. Row texts go through rowText and strToTime into
 * Calendar::startOf; timeAtStage builds intervals from those starts and currentStage takes the
 * first that holds. Phase, countdown and date answers build on these. CSTools makes a new Calendar
 * for each stage question. Two numberings run side by side: big stages 0 to 26 and detail stages 0
 * to 29, where a round takes three numbers; detailStageOf maps the first to the second.
 */
#include "competitions/CSTools.h"

#include <cctype>

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace competitions {

namespace {

constexpr std::int64_t kUtc8 = 8 * 3600;

// kNotStart and kSignUp share a column, because the first ends at the moment the second begins.
// kFinished has no column: it begins where the reviewTime of kFinalReview lies.
const char* attrName(int bigStage) {
  switch (bigStage) {
    case stage::kNotStart:
    case stage::kSignUp: return "signUpStartTime";
    case stage::kSignUpEnd: return "signUpEndTime";
    case stage::kLsKnockout: return "perKonckoutStartTime";
    case stage::kLs16To8: return "per16To8StartTime";
    case stage::kLs8To4: return "per8To4StartTime";
    case stage::kLs4To2: return "per4To2StartTime";
    case stage::kLs2To1: return "per2To1StartTime";
    case stage::kCsKnockout: return "croKonckoutStartTime";
    case stage::kCs16To8: return "cro16To8StartTime";
    case stage::kCs8To4: return "cro8To4StartTime";
    case stage::kCs4To2: return "cro4To2StartTime";
    case stage::kCs2To1: return "cro2To1StartTime";
    case stage::kFinalReview: return "reviewTime";
    default: return nullptr;
  }
}

// The column prefix of a round in the bet row.
const char* betColumn(int bigStage) {
  switch (bigStage) {
    case stage::kLs16To8: return "per16To8";
    case stage::kLs8To4: return "per8To4";
    case stage::kLs4To2: return "per4To2";
    case stage::kLs2To1: return "per2To1";
    case stage::kCs16To8: return "cro16To8";
    case stage::kCs8To4: return "cro8To4";
    case stage::kCs4To2: return "cro4To2";
    case stage::kCs2To1: return "cro2To1";
    default: return nullptr;
  }
}

// The big stages that take bets, in rising order; 14 is left out because the cross-server knockout
// has no bets. A number added here also needs a case in betColumn, whose null result would go
// straight into a std::string, and a place in the arithmetic of detailStageOf.
constexpr int kRounds[] = {6, 8, 10, 12, 16, 18, 20, 22};

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // Years are counted from March, so the leap day falls at the end of a year and the month formula
  // needs no leap test. 1970-01-01 becomes year 1969, era 4, day 135080 of the era: 4 * 146097 +
  // 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::optional<std::int64_t> digits(const std::string& s) {
  // At most nine digits pass, so std::stoll can neither throw nor overflow. Signs and blanks are
  // refused too.
  if (s.empty() || s.size() > 9) return std::nullopt;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::stoll(s);
}

// Month and day of a date text, as numbers without leading zeros.
std::optional<std::pair<std::int64_t, std::int64_t>> monthDay(const std::vector<std::string>& parts) {
  // Parts after the third are ignored, so a text with a time behind the date works as well. "03"
  // comes out as 3; the range of month and day is not tested.
  if (parts.size() < 3) return std::nullopt;
  auto m = digits(fl::trim(parts[1])), d = digits(fl::trim(parts[2]));
  if (!m || !d) return std::nullopt;
  return std::pair{*m, *d};
}

}  // namespace

bool canBet(int bigStage) {
  for (int r : kRounds)
    if (r == bigStage) return true;
  return false;
}

std::optional<int> detailStageOf(int bigStage) {
  switch (bigStage) {
    case stage::kNotStart: return 0;
    case stage::kSignUp: return 1;
    case stage::kLsKnockout: return 2;
    case stage::kCsKnockout: return 15;
    case stage::kFinalReview: return 28;
    case stage::kFinished: return 29;
    default: break;
  }
  if (!canBet(bigStage)) return std::nullopt;
  // Each round takes three detail numbers, and big stages rise by two: 6, 8, 10, 12 give 3, 6, 9,
  // 12, and 16, 18, 20, 22 give 16, 19, 22, 25. The numbers 13 and 14 belong to the local final's
  // battle and playback, which is why the cross-server knockout is 15.
  return bigStage < stage::kCsKnockout ? 3 + (bigStage - stage::kLs16To8) / 2 * 3
                                       : 16 + (bigStage - stage::kCs16To8) / 2 * 3;
}

int stageToRank(int lastStage, bool local) {
  // The distance from the knockout stage, taken in 64 bits so that an extreme lastStage can't
  // overflow. Distance 2 gives 1 << 4 = 16, 4 gives 8, 6 gives 4 and 8 gives 2. Distance 9, one
  // past the final, is the winner: 13 in the local war, 23 in the cross-server war.
  const std::int64_t r = static_cast<std::int64_t>(lastStage) - (local ? stage::kLsKnockout : stage::kCsKnockout);
  if (r == 9) return 1;
  if (r <= 0 || r > 8 || r % 2 != 0) return 0;
  return 1 << ((8 - r) / 2 + 1);
}

std::optional<std::int64_t> strToTime(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string t = fl::trim(*text);
  if (t.empty()) return std::nullopt;
  const auto parts = fl::Split(t, "[-:#]");
  if (parts.size() != 6) return std::nullopt;
  std::int64_t v[6];
  for (std::size_t i = 0; i < 6; ++i) {
    auto n = digits(parts[i]);
    if (!n) return std::nullopt;
    v[i] = *n;
  }
  if (v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > 31 || v[3] > 23 || v[4] > 59 || v[5] > 60) return std::nullopt;
  // The text is UTC+8 wall-clock time, so eight hours come off to reach epoch seconds:
  // "1970-01-01#08:00:00" gives 0. The device's time zone plays no part.
  return daysFromCivil(v[0], v[1], v[2]) * 86400 + v[3] * 3600 + v[4] * 60 + v[5] - kUtc8;
}

std::optional<std::string> rowText(const host::TableItem& row, const std::string& field) {
  const auto* f = row.GetDescriptor()->FindFieldByName(field);
  // The type is tested first because protobuf reflection aborts the program when HasField meets a
  // repeated field or GetString a field of another type. An unset field then gives nullopt instead
  // of its default text.
  if (!f || f->is_repeated() || f->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_STRING) return std::nullopt;
  if (!row.GetReflection()->HasField(row, f)) return std::nullopt;
  return row.GetReflection()->GetString(row, f);
}

// --- the calendar of one moment

Calendar::Calendar(const host::TableItem* timeRow, Durations durations, std::int64_t now, Log log)
    : row_(timeRow), d_(durations), now_(now), log_(std::move(log)) {}

std::optional<std::string> Calendar::attrText(int bigStage) const {
  const char* name = attrName(bigStage);
  if (!name || !row_) return std::nullopt;
  return rowText(*row_, name);
}

std::int64_t Calendar::startOf(int bigStage) const {
  auto t = strToTime(attrText(bigStage));
  // A stage without a usable time counts as begun in 1970, so at a real server time it lies far in
  // the past. Each call logs again, and a single stage question may call this many times.
  if (!t) {
    if (log_) log_("CSTools: no start time for stage " + std::to_string(bigStage) + "; counted as 0");
    return 0;
  }
  return *t;
}

bool Calendar::timeAtStage(int x) const {
  if (!row_) return false;
  const std::int64_t p = d_.period;
  // Every interval leaves out its start and includes its end, so at the very second a stage starts
  // the one before it still holds. The two knockout stages and the final review run between the
  // times of their neighbours: 14 lasts from the end of round 12's period to the start of round
  // 16.
  switch (x) {
    case stage::kNotStart: return now_ <= startOf(0);
    case stage::kSignUp: return startOf(2) < now_ && now_ <= startOf(3);
    case stage::kLsKnockout: return startOf(3) < now_ && now_ <= startOf(6);
    case stage::kCsKnockout: return startOf(12) + p < now_ && now_ <= startOf(16);
    case stage::kFinalReview: return startOf(22) + p < now_ && now_ <= startOf(24);
    case stage::kFinished: return startOf(24) < now_;
    default: break;
  }
  if (!canBet(x)) return false;
  // A round lasts one period from its own start, whatever the next round's start is.
  const std::int64_t s = startOf(x);
  return s < now_ && now_ <= s + p;
}

int Calendar::currentStage() const {
  if (!row_) return stage::kNotStart;
  // Stages are tried in their order, so a row whose intervals overlap gives
  // the earlier stage.
  for (int x = stage::kNotStart; x <= stage::kFinished; x += 2)
    if (timeAtStage(x)) return x;
  // A moment that no interval covers, such as one between a round's period and a later start of
  // the next round, gives the same answer as a missing row.
  return stage::kNotStart;
}

bool Calendar::openWarState() const {
  if (!row_) return false;
  return startOf(stage::kSignUpEnd) < now_ && now_ <= startOf(stage::kFinalReview);
}

// There is no lower bound: this also holds before the round starts, so callers first make sure
// that x is the current stage.
bool Calendar::inBet(int x) const { return now_ <= startOf(x) + d_.bet; }

bool Calendar::inBattle(int x) const {
  // The windows follow each other from the round's start. With a start of 1000, bet 100, battle 50
  // and playback 30, the battle runs from 1100 to 1150 and the playback from 1150 to 1180.
  const std::int64_t s = startOf(x) + d_.bet;
  return s <= now_ && now_ <= s + d_.battle;
}

bool Calendar::inPlayback(int x) const {
  const std::int64_t s = startOf(x) + d_.bet + d_.battle;
  return s <= now_ && now_ <= s + d_.playback;
}

bool Calendar::checkBetStage() const {
  const int c = currentStage();
  return row_ && canBet(c) && inBet(c);
}

bool Calendar::checkBattleStage() const {
  const int c = currentStage();
  return row_ && canBet(c) && inBattle(c);
}

bool Calendar::checkReviewStage() const {
  if (!row_) return false;
  const int c = currentStage();
  return c == stage::kFinalReview || (canBet(c) && inPlayback(c));
}

std::vector<int> Calendar::ongoingStages() const {
  if (!row_) return {};
  const int c = currentStage();
  const int n = c + 2;
  std::optional<int> first;
  if (!canBet(c)) {
    first = detailStageOf(c);
    // Outside the rounds the bet of a following round is the next detail number: stage 4 gives {2,
    // 3} and stage 14 gives {15, 16}.
    if (first && canBet(n)) return {*first, *first + 1};
  } else {
    const int d = *detailStageOf(c);
    // The bet is tested before the battle, so the second both windows share counts as bet.
    if (inBet(c)) return {d};
    if (inBattle(c))
      first = d + 1;
    else if (inPlayback(c))
      first = d + 2;
    // From the battle on, the next round's bet is listed as well: round 6 gives {4, 6} in battle
    // and {5, 6} in playback. Rounds 12 and 22 have no round behind them and give one number. Once
    // the playback is over but the period is not, the list is empty.
    if (first && canBet(n)) return {*first, *detailStageOf(n)};
  }
  if (first) return {*first};
  return {};
}

std::optional<int> Calendar::nextStage() const {
  if (!row_) return stage::kSignUp;
  const int c = currentStage();
  // While bets are open the round itself is the answer, as its fight is still to come.
  if (canBet(c) && inBet(c)) return c;
  if (c == stage::kFinalReview || c == stage::kFinished) return std::nullopt;
  return c == stage::kSignUp ? stage::kLsKnockout : c + 2;
}

std::optional<std::int64_t> Calendar::detailStageStart(int detail) const {
  if (!row_) return std::nullopt;
  switch (detail) {
    case 0:
    case 1: return startOf(stage::kSignUp);
    case 2: return startOf(stage::kLsKnockout);
    case 15: return startOf(stage::kCsKnockout);
    // The review begins when the cross-server final's period ends; the row's reviewTime is its
    // end, and so the start of 29.
    case 28: return startOf(stage::kCs2To1) + d_.period;
    case 29: return startOf(stage::kFinalReview);
    default: break;
  }
  for (int x : kRounds) {
    const int d = *detailStageOf(x);
    if (detail == d) return startOf(x);
    if (detail == d + 1) return startOf(x) + d_.bet;
    if (detail == d + 2) return startOf(x) + d_.bet + d_.battle;
  }
  return std::nullopt;
}

std::int64_t Calendar::stageRemainTime(int detail) const {
  auto start = detailStageStart(detail);
  // An unknown detail stage and one already begun both give 0, so a countdown can't turn negative.
  if (!start || *start < now_) return 0;
  return *start - now_;
}

bool Calendar::battleReviewEnded() const {
  const int c = currentStage();
  return c == stage::kCsKnockout || c == stage::kFinished;
}

// Still true during the fight; it turns false at the second the fight ends, which inPlayback
// includes.
bool Calendar::isBetGoingOn(int x) const { return row_ && x == currentStage() && !inPlayback(x); }

bool Calendar::isKnockOutEnd() const {
  if (!row_) return false;
  const int c = currentStage();
  return (c == stage::kLsKnockout || c == stage::kCsKnockout) && startOf(c) + d_.period < now_;
}

bool Calendar::isCrossBattleBegin() const { return currentStage() >= stage::kCsKnockout; }

bool Calendar::isBeforeTheFinal(bool cross) const {
  const int finalStage = cross ? stage::kCs2To1 : stage::kLs2To1;
  const int c = currentStage();
  // The final itself counts as still ahead until its bet window closes.
  if (c == finalStage) return inBet(finalStage);
  return c < finalStage;
}

std::optional<std::pair<std::int64_t, std::int64_t>> Calendar::currentBattleTime() const {
  const int c = currentStage();
  if (!row_ || !canBet(c)) return std::nullopt;
  const std::int64_t start = startOf(c) + d_.bet;
  return std::pair{start, start + d_.battle};
}

// --- bets and players

std::map<int, BetConfig> betConfigOf(const host::TableItem* betRow) {
  std::map<int, BetConfig> out;
  if (!betRow) return out;
  for (int x : kRounds) {
    const std::string col = betColumn(x);
    out[x] = {rowText(*betRow, col + "BetCost").value_or(""), rowText(*betRow, col + "BetReward").value_or("")};
  }
  return out;
}

std::int64_t betCostOf(const std::map<int, BetConfig>& config, int bigStage) {
  auto it = config.find(bigStage);
  if (it == config.end()) return 0;
  const auto parts = fl::Split(fl::trim(it->second.bet), ":");
  if (parts.size() < 3) return 0;
  // The count is the third part, so "1:2:500" costs 500. A short entry or a count that is no
  // number costs 0.
  return fl::toInteger<std::int64_t>(parts[2]).value_or(0);
}

PlayerRecord getPlayerInfo(const CsBattle_pb::CSPlayerInfo& info) {
  // The values follow the field order of PlayerRecord. Three of them are strings, so a swap would
  // compile unnoticed.
  return {info.playeritemid(), info.playername(), info.playeridentify(),
          info.has_servername() ? info.servername() : std::string()};
}

// --- the module

CSTools::CSTools(fl::FeatureLayer& layer) : layer_(layer) {
  // Read once: a changed setting takes effect at the next start.
  const auto read = [&](const char* key) -> std::int64_t {
    auto v = layer_.host().settings().find(key);
    auto n = v ? fl::toInteger<std::int64_t>(*v) : std::nullopt;
    if (!n) {
      layer_.log(std::string("CSTools: setting ") + key + " is no number; 0 seconds");
      return 0;
    }
    return *n;
  };
  // The reads stand in the field order of Durations. A period of 0 leaves every round an empty
  // interval, and currentStage then never answers with a round.
  durations_ = {read("CSBattleDuration_Period"), read("CSBattleDuration_Bet"), read("CSBattleDuration_Battle"),
                read("CSBattleDuration_Playback")};
}

const host::TableItem* CSTools::getTimeItem(int battleId) const {
  return layer_.host().tableManagers().find("CSTimeTableManager", battleId);
}

Calendar CSTools::calendar(int battleId) const {
  // The server time is read once here, so all answers of one Calendar belong to the same moment.
  // The log callback holds this module's address, so the Calendar must not outlive it.
  return Calendar(getTimeItem(battleId), durations_, layer_.host().gamePrecedure().getServerTime(),
                  [this](const std::string& line) { layer_.log(line); });
}

std::optional<std::string> CSTools::getOngoingStages(int battleId) const {
  const auto s = calendar(battleId).ongoingStages();
  if (s.empty()) return std::nullopt;
  if (s.size() == 1) return std::to_string(s[0]);
  return std::to_string(s[0]) + "#" + std::to_string(s[1]);
}

std::string CSTools::timeToDateStr(std::int64_t time) const {
  const auto md = monthDay(fl::Split(layer_.host().maths().formatTimeToDate(time), "[-%s]"));
  if (!md) return "";
  return fl::pages::langString(layer_, "@MonthDay", {host::Value(md->first), host::Value(md->second)});
}

std::string CSTools::getStartDateStr(int battleId, int detailStage) const {
  auto start = calendar(battleId).detailStageStart(detailStage);
  return start ? timeToDateStr(*start) : "";
}

std::string CSTools::getBigStageStartDateStr(int battleId, int bigStage) const {
  const host::TableItem* row = getTimeItem(battleId);
  if (!row) return "";
  // The reviewTime column holds the end of the review, so its start date comes from detail stage
  // 28 instead.
  if (bigStage == stage::kFinalReview) return getStartDateStr(battleId, 28);
  const char* name = attrName(bigStage);
  auto text = name ? rowText(*row, name) : std::nullopt;
  const auto md = text ? monthDay(fl::Split(fl::trim(*text), "[-#]")) : std::nullopt;
  if (!md) {
    layer_.log("CSTools: no start date for stage " + std::to_string(bigStage));
    return "";
  }
  return fl::pages::langString(layer_, "@MonthDay", {host::Value(md->first), host::Value(md->second)});
}

std::string CSTools::getWarStartTime(int battleId) const {
  const host::TableItem* row = getTimeItem(battleId);
  if (!row) return "";
  // The parts are printed as written, leading zeros included, unlike the dates that go through
  // monthDay.
  const auto parts = fl::Split(fl::trim(rowText(*row, "signUpStartTime").value_or("")), "[-#]");
  if (parts.size() < 3) return "";
  return fl::pages::langString(layer_, "@CSBeginTime",
                               {host::Value(parts[0]), host::Value(parts[1]), host::Value(parts[2])});
}

std::optional<std::string> CSTools::getCurrentStageBattleTime(int battleId) const {
  const auto t = calendar(battleId).currentBattleTime();
  if (!t) return std::nullopt;
  host::GameMaths& maths = layer_.host().maths();
  const std::string end = maths.formatTimeToDate(t->second);
  const auto blank = end.find(' ');
  // The end shows just its time of day: everything up to the first blank is cut, and a text
  // without a blank stays whole.
  return fl::pages::langString(
      layer_, "@CSBattleFightDuration",
      {host::Value(maths.formatTimeToDate(t->first)), host::Value(blank == std::string::npos ? end : end.substr(blank + 1))});
}

std::map<int, BetConfig> CSTools::getBetConfig(int battleId) const {
  return betConfigOf(layer_.host().tableManagers().find("CSBetTableManager", battleId));
}

std::int64_t CSTools::getCurrentBetCost(int battleId) const {
  const int c = getCurrentStage(battleId);
  // 0 stands both for a moment without a bet round and for a round without a usable cost entry.
  if (!canBet(c)) return 0;
  return betCostOf(getBetConfig(battleId), c);
}

std::string CSTools::getKnockoutBattleName(bool cross) const {
  return fl::pages::str(layer_, cross ? "@CSBattleName_14" : "@CSBattleName_4");
}

}  // namespace competitions

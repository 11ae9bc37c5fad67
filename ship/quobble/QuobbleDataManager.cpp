/*
 * Reads the quobbles and the disciples' limits on them from two tables at construction, then
 * filters and sorts the quobbles into the list to show. Limits are found by the disciple's item id
 * and then by the quobble id as text. The limit, the count eaten and the count owned meet in
 * quobbleState, whose result orders the list for a selected disciple.
 */
#include "ship/quobble/QuobbleDataManager.h"

#include <algorithm>

#include "host/Records.h"
#include "crew/growth/PickerList.h"
#include "framework/common/LuaCompat.h"
#include "host/ServerDateManager.h"

namespace ship {

// "101:5,102:3,x" gives 101 a limit of 5 and 102 one of 3; the x is logged and skipped without
// losing the rest. An empty log function is allowed.
std::map<std::string, std::int64_t> parseQuobbleLimits(const std::string& cell,
                                                       const std::function<void(const std::string&)>& log) {
  std::map<std::string, std::int64_t> out;
  for (const std::string& entry : fl::Split(cell, ",")) {
    const auto parts = fl::Split(entry, ":");
    const auto count = parts.size() == 2 ? fl::toInteger<std::int64_t>(parts[1]) : std::nullopt;
    const auto id = parts.size() == 2 ? fl::toInteger<int>(parts[0]) : std::nullopt;
    if (!id || !count) {
      if (log) log("QuobbleDataManager: limit entry \"" + entry + "\" is no id:count pair; skipped");
      continue;
    }
    // The id is written out again from its number, so the key equals the text
    // getDiscipleQuobbleLimitCount looks up. The first entry for an id wins.
    out.try_emplace(std::to_string(*id), *count);
  }
  return out;
}

// The result doubles as a sort key, higher first: 3 has room and stock, 2 has room but none owned,
// 1 has reached its limit. A limit of 5 with 2 eaten gives 3 or 2 by stock; with 5 eaten it gives
// 1.
int quobbleState(std::int64_t limit, std::int64_t eaten, std::int64_t owned) {
  if (limit <= eaten) return 1;
  return owned > 0 ? 3 : 2;
}

QuobbleDataManager::QuobbleDataManager(fl::FeatureLayer& layer) : layer_(layer) { readTables(); }

void QuobbleDataManager::readTables() {
  host::TableReaderManager& tables = layer_.host().tables();
  auto log = [this](const std::string& line) { layer_.log(line); };
  if (const host::TableReader* t = tables.getTableReader(kBallTable)) {
    for (int row = 1; row < t->getLineCount(); ++row) {
      QuobbleRow r;
      const auto id = fl::toInteger<int>(t->getData(row, 0));
      const auto tool = fl::toInteger<int>(t->getData(row, 1));
      const auto quality = fl::toInteger<int>(t->getData(row, 2));
      const auto attr = fl::toInteger<int>(t->getData(row, 3));
      const auto value = fl::toInteger<std::int64_t>(t->getData(row, 4));
      if (t->getColumnCount(row) < 5 || !id || !tool || !quality || !attr || !value) {
        log(std::string("QuobbleDataManager: row ") + std::to_string(row) + " of " + kBallTable + " is short; skipped");
        continue;
      }
      balls_.try_emplace(*id, QuobbleRow{*id, *tool, *quality, *attr, *value});
    }
  } else {
    log(std::string("QuobbleDataManager: no table ") + kBallTable);
  }
  if (const host::TableReader* t = tables.getTableReader(kLimitTable)) {
    for (int row = 1; row < t->getLineCount(); ++row) {
      const auto id = fl::toInteger<int>(t->getData(row, 0));
      if (t->getColumnCount(row) < 2 || !id) {
        log(std::string("QuobbleDataManager: row ") + std::to_string(row) + " of " + kLimitTable + " is short; skipped");
        continue;
      }
      // The first row for a disciple wins; testing before the parse also keeps a repeated row's
      // bad entries out of the log.
      if (limits_.count(*id)) continue;
      limits_.emplace(*id, parseQuobbleLimits(t->getData(row, 1), log));
    }
  } else {
    log(std::string("QuobbleDataManager: no table ") + kLimitTable);
  }
}

std::int64_t QuobbleDataManager::getDiscipleQuobbleLimitCount(int discipleItemId, int quobbleId) const {
  auto row = limits_.find(discipleItemId);
  // An unlisted disciple or quobble has a limit of 0, which quobbleState treats as reached.
  if (row == limits_.end()) return 0;
  auto limit = row->second.find(std::to_string(quobbleId));
  return limit == row->second.end() ? 0 : limit->second;
}

std::int64_t QuobbleDataManager::getUserQuobbleItemCount(int quobbleId) const {
  for (const auto& [id, used] : chosen_.quobbleInfo)
    if (id == quobbleId) return used;
  return 0;
}

std::int64_t QuobbleDataManager::getDiscipleUseQuobbleCount(std::int64_t discipleId) const {
  for (const UseInfo& u : totals_)
    if (u.discipleId == discipleId) return u.usedCount;
  return 0;
}

std::int64_t QuobbleDataManager::ownedCount(const QuobbleRow& row) const {
  const host::ToolInfo* tool = layer_.host().serverData().getUserToolInfoByItemId(row.toolItemId);
  return tool ? tool->count() : 0;
}

void QuobbleDataManager::setShowQuobbleList() {
  // The order reflects the selection and counts at this moment, so the list has to be rebuilt when
  // they change.
  shown_.clear();
  for (const auto& [id, row] : balls_)
    if (fileterQuobble(row)) shown_.push_back(row);
  std::stable_sort(shown_.begin(), shown_.end(), [this](const QuobbleRow& a, const QuobbleRow& b) { return sortQuobble(a, b); });
}

bool QuobbleDataManager::sortQuobble(const QuobbleRow& a, const QuobbleRow& b) const {
  const host::DiscipleInfo* chosen =
      selectDisicipleId != 0 ? layer_.host().serverData().getUserDiscipleInfoByID(selectDisicipleId) : nullptr;
  // These start as owned counts and turn into states once a disciple is found. Of two quobbles
  // owned 9 and 2 times, the first leads without a disciple, but trails if its limit is reached
  // and the other's is not (1 against 3). Equal keys fall back to the lower id.
  std::int64_t ka = ownedCount(a), kb = ownedCount(b);
  if (chosen) {
    ka = quobbleState(getDiscipleQuobbleLimitCount(chosen->itemid(), a.quobbleItemId), getUserQuobbleItemCount(a.quobbleItemId), ka);
    kb = quobbleState(getDiscipleQuobbleLimitCount(chosen->itemid(), b.quobbleItemId), getUserQuobbleItemCount(b.quobbleItemId), kb);
  }
  if (ka != kb) return ka > kb;
  return a.quobbleItemId < b.quobbleItemId;
}

bool QuobbleDataManager::sortDisciple(const crew::DiscipleList& block, const crew::PickRow& a, const crew::PickRow& b) const {
  host::CrewViews& views = layer_.host().crewViews();
  const auto va = views.disciple(a.id), vb = views.disciple(b.id);
  const bool battleA = va && va->isInBattle, battleB = vb && vb->isInBattle;
  // Battle and then lineup come first whatever the sort direction; sortDesc turns round only
  // quality and level. A disciple without a view counts as out of battle with quality 0.
  if (battleA != battleB) return battleA;
  const bool lineupA = views.isInLineup(a.id), lineupB = views.isInLineup(b.id);
  if (lineupA != lineupB) return lineupA;
  const int ra = crew::qualityRank(va ? va->quality : 0), rb = crew::qualityRank(vb ? vb->quality : 0);
  if (ra != rb) return block.sortDesc ? ra > rb : ra < rb;
  if (a.level != b.level) return block.sortDesc ? a.level > b.level : a.level < b.level;
  return false;
}

}  // namespace ship

/*
 * Turns the host's text tables into typed rows and keeps each result for later calls. Plain tables
 * go through cachedTable, which calls loadCfg and files the rows in tables_ under a cache name;
 * the wish, help and exchange tables have parsers and optional members of their own. A result is
 * stored only once its whole file has been walked, so a half-built table is never handed out.
 * Nothing here erases or replaces a stored table, so a returned pointer holds as long as the
 * manager does.
 */
#include "framework/runtime/ConfigManager.h"

#include "framework/common/LuaCompat.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace fl {

namespace {

const std::map<std::string, int> kHelpFields = {{"title", 0}, {"content", 1}};

std::string nameOfDisciple(host::Host& host, std::optional<double> id) {
  // An id beyond the table's id range names nobody; converting it would not.
  const std::optional<int> itemId = toInteger<int>(id);
  if (!itemId) return {};
  const host::TableItem* item = host.tableManagers().find("DiscipleTableManager", *itemId);
  // A crew member missing from the table names nobody rather than failing the help.
  return item ? item->name() : std::string{};
}

}  // namespace

std::optional<int> wholeCell(const ConfigRow& row, const std::string& column) {
  auto it = row.find(column);
  return it == row.end() ? std::nullopt : toInteger<int>(it->second);
}

// Row 0 is passed over, so a file with that line alone gives an empty table, which counts as a
// success; only a missing reader gives nullopt. Cells stay text, and callers convert them, for
// example with wholeCell.
std::optional<ConfigTable> ConfigManager::loadCfg(const std::string& file, const std::map<std::string, int>& fields,
                                                  std::optional<int> keyColumn) const {
  const host::TableReader* reader = layer_.host().tables().getTableReader(file);
  if (!reader) {
    layer_.log("ConfigManager: cannot read " + file);
    return std::nullopt;
  }
  ConfigTable rows;
  for (int row = 1; row < reader->getLineCount(); ++row) {
    // The row number is the fallback key: in row 3, a key cell of "12" files the record under 12,
    // while a cell that is no number leaves it under 3.
    double key = row;
    if (keyColumn)
      if (std::optional<double> k = toNumber(reader->getData(row, *keyColumn))) key = *k;
    ConfigRow record;
    for (const auto& [field, column] : fields) record[field] = reader->getData(row, column);
    // A later row with the same key replaces the earlier.
    rows[key] = std::move(record);
  }
  return rows;
}

// "3:120:5" gives type 3, id 120 and count 5, while "3:120" leaves count absent. Parts after the
// third are ignored, and a part that is no number leaves just its own field absent.
ItemCfg ConfigManager::_getItemCfg(const std::string& text) {
  std::vector<std::string> parts = Split(text, ":");
  ItemCfg item;
  if (parts.size() > 0) item.type = toNumber(parts[0]);
  if (parts.size() > 1) item.id = toNumber(parts[1]);
  if (parts.size() > 2) item.count = toNumber(parts[2]);
  return item;
}

const ConfigTable* ConfigManager::cachedTable(const std::string& cacheName, const std::string& file,
                                              const std::map<std::string, int>& fields) {
  // The cache name alone decides a hit; file and fields are not compared. Two getters must
  // therefore not share a name, or the second would get the first one's rows.
  if (auto it = tables_.find(cacheName); it != tables_.end()) return &it->second;
  std::optional<ConfigTable> loaded = loadCfg(file, fields);
  if (!loaded) return nullptr;
  // No key column was passed to loadCfg, so these tables are keyed by row number from 1. A map's
  // elements stay put when others are added, so pointers given out earlier survive this insertion.
  return &tables_.emplace(cacheName, std::move(*loaded)).first->second;
}

const std::map<double, WishRecord>* ConfigManager::getWishingTreeCfg() {
  if (wishingTree_) return &*wishingTree_;
  const host::TableReader* reader = layer_.host().tables().getTableReader("WishingTreeList.txt");
  if (!reader) {
    layer_.log("ConfigManager: cannot read WishingTreeList.txt");
    return nullptr;
  }
  std::map<double, WishRecord> wishes;
  for (int row = 1; row < reader->getLineCount(); ++row) {
    std::optional<double> from = toNumber(reader->getData(row, 0));
    if (!from) continue;
    WishRecord w;
    w.from = *from;
    // An option is pushed for each of the four columns even when its cell holds no numbers, so
    // options has four entries and front() below has an element to read.
    for (int column = 1; column <= 4; ++column) {
      std::vector<std::string> parts = Split(reader->getData(row, column), ":", 3);
      ItemCfg option;
      if (parts.size() > 0) option.type = toNumber(parts[0]);
      if (parts.size() > 1) option.id = toNumber(parts[1]);
      if (parts.size() > 2) option.count = toNumber(parts[2]);
      w.options.push_back(option);
    }
    w.isOpen = toNumber(reader->getData(row, 5));
    // The first option's id doubles as the wish's target: with "3:120:1" in column 1, to becomes
    // 120. It stays absent when that id is no number.
    w.to = w.options.front().id;
    wishes[*from] = std::move(w);
  }
  wishingTree_ = std::move(wishes);
  return &*wishingTree_;
}

const ConfigTable* ConfigManager::getWishTimesCfg() {
  return cachedTable("wishingTreeTimes", "WishingTreeVipData.txt",
                     {{"vipLevel", 0}, {"freeTimes", 1}, {"totalTimes", 2}});
}

// Rows keep the file's order, and those whose first cell is no number are left out.
const std::vector<HelpRow>* ConfigManager::getWishingTreeHelpInfo() {
  if (wishingTreeHelp_) return &*wishingTreeHelp_;
  const host::TableReader* reader = layer_.host().tables().getTableReader("WishingTreeHelp.txt");
  if (!reader) {
    layer_.log("ConfigManager: cannot read WishingTreeHelp.txt");
    return nullptr;
  }
  std::vector<HelpRow> rows;
  for (int row = 1; row < reader->getLineCount(); ++row) {
    std::optional<double> type = toNumber(reader->getData(row, 0));
    if (!type) continue;
    HelpRow help{reader->getData(row, 1), reader->getData(row, 2)};
    // A type 3 row's content is a template, filled once for each open wish with the names for from
    // and to, in ascending order of from. With three wishes of which two are open, the content
    // becomes two lines; with none open it becomes empty.
    if (*type == 3) {
      const std::map<double, WishRecord>* wishes = getWishingTreeCfg();
      // Leaving before wishingTreeHelp_ is set keeps the help uncached, so a later call can build
      // it once the wishes can be read.
      if (!wishes) return nullptr;
      std::string lines;
      bool first = true;
      for (const auto& [key, wish] : *wishes) {
        if (!wish.isOpen || *wish.isOpen == 0) continue;
        std::string line = fill(help.content, {host::Value(nameOfDisciple(layer_.host(), wish.from)),
                                               host::Value(nameOfDisciple(layer_.host(), wish.to))});
        if (!first) lines += "\n";
        lines += line;
        first = false;
      }
      help.content = std::move(lines);
    }
    rows.push_back(std::move(help));
  }
  wishingTreeHelp_ = std::move(rows);
  return &*wishingTreeHelp_;
}

const std::map<double, ExchangeRecord>* ConfigManager::getExchanges() {
  if (exchanges_) return &*exchanges_;
  const host::TableReader* reader = layer_.host().tables().getTableReader("Exchanges.txt");
  if (!reader) {
    layer_.log("ConfigManager: cannot read Exchanges.txt");
    return nullptr;
  }
  std::map<double, ExchangeRecord> exchanges;
  for (int row = 1; row < reader->getLineCount(); ++row) {
    std::optional<double> id = toNumber(reader->getData(row, 0));
    if (!id) continue;
    ExchangeRecord e;
    e.from = _getItemCfg(reader->getData(row, 1));
    // Semicolons part the items and colons the numbers within one: "1:10:2;1:11:3" gives two add
    // items, with ids 10 and 11. When two rows share an id, the later one replaces the earlier.
    for (const auto& part : Split(reader->getData(row, 2), ";")) e.add.push_back(_getItemCfg(part));
    for (const auto& part : Split(reader->getData(row, 3), ";")) e.to.push_back(_getItemCfg(part));
    e.rewardType = toNumber(reader->getData(row, 4));
    exchanges[*id] = std::move(e);
  }
  exchanges_ = std::move(exchanges);
  return &*exchanges_;
}

// The name shares tables_ with the other plain getters, so it must differ from their cache names,
// such as "SeaGodSystems".
const ConfigTable* ConfigManager::getHelpInfo(const std::string& name, const std::optional<std::string>& file) {
  return cachedTable(name, file.value_or(name + ".txt"), kHelpFields);
}

const ConfigTable* ConfigManager::getCallOfTavikHelpInfo() { return getHelpInfo("CallOfTavikHelp"); }

const ConfigTable* ConfigManager::getBullFightRewardConfig() {
  return cachedTable("BullFightReward", "BullFightReward.txt",
                     {{"rank_str", 0}, {"reward1", 1}, {"reward2", 2}, {"reward3", 3}, {"reward4", 4}});
}

const ConfigTable* ConfigManager::getSnatchMineLevelConfig() {
  return cachedTable("SnatchMineLevel", "NewSnatchMineLevel.txt", {{"mineLevel", 0}, {"rate", 1}});
}

const ConfigTable* ConfigManager::getSnatch7pRewards() {
  return cachedTable("NewSnatch7pRewards", "NewSnatch7pRewards.txt", {{"rank", 0}, {"reward", 1}});
}

const ConfigTable* ConfigManager::getSnatch8pRewards() {
  return cachedTable("NewSnatch8pRewards", "NewSnatch8pRewards.txt", {{"rank", 0}, {"reward", 1}});
}

const ConfigTable* ConfigManager::getSnatchBuyConfig() {
  return cachedTable("NewSnatchBuyConfig", "NewSnatchBuyConfig.txt", {{"count", 0}, {"cost", 1}});
}

const ConfigTable* ConfigManager::getSeaGodSystemConfig() {
  return cachedTable("SeaGodSystems", "SeaGodSystems.txt",
                     {{"id", 0},
                      {"name", 1},
                      {"way", 2},
                      {"contri", 3},
                      {"contriLimit", 4},
                      {"gainWay", 5},
                      {"gainRates", 6},
                      {"icon", 7},
                      {"jumpPage", 8},
                      {"subPage", 9},
                      {"order", 10}});
}

// Three names stand for the members kept outside tables_; the rest are looked up there. Names are
// case-sensitive and are cache names, not files: "SnatchMineLevel" is the one for
// NewSnatchMineLevel.txt.
bool ConfigManager::isCached(const std::string& cacheName) const {
  if (cacheName == "WishingTree") return wishingTree_.has_value();
  if (cacheName == "wishingTreeHelp") return wishingTreeHelp_.has_value();
  if (cacheName == "exchanges") return exchanges_.has_value();
  return tables_.count(cacheName) != 0;
}

// Results are dropped because the calls are made for their caching and for the log line a failed
// read leaves. The wishes come first, so the help, which may need them, normally finds them
// cached.
void ConfigManager::checkConfigFiles() {
  getWishingTreeCfg();
  getWishTimesCfg();
  getWishingTreeHelpInfo();
  getExchanges();
  getCallOfTavikHelpInfo();
  getBullFightRewardConfig();
  getSnatchMineLevelConfig();
  getSnatch7pRewards();
  getSnatch8pRewards();
  getSnatchBuyConfig();
  getSeaGodSystemConfig();
}

}  // namespace fl

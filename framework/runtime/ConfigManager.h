#pragma once
// A cache of data tables, each read on first use by its getter and kept for
// the run, with the generic row reader loadCfg. A getter whose file cannot be
// read caches nothing, so its next call tries again.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"

namespace fl {

// An item of three numbers (type, id, count), each absent when missing or no number.
struct ItemCfg {
  std::optional<double> type, id, count;
};

// Fields by name, as text.
using ConfigRow = std::map<std::string, std::string>;
// Rows by key: a key column's number, else the row number.
using ConfigTable = std::map<double, ConfigRow>;
// A row's column as a whole number: nullopt when the column is missing or its
// text is no whole number within int.
std::optional<int> wholeCell(const ConfigRow& row, const std::string& column);

struct WishRecord {
  double from = 0;
  std::vector<ItemCfg> options;
  std::optional<double> isOpen;
  std::optional<double> to;
};

struct HelpRow {
  std::string title, content;
};

struct ExchangeRecord {
  ItemCfg from;
  std::vector<ItemCfg> add, to;
  std::optional<double> rewardType;
};

class ConfigManager {
 public:
  explicit ConfigManager(FeatureLayer& layer) : layer_(layer) {}

  // Each returns the cached table, reading its file only when nothing is
  // cached under its name; nullptr when the file cannot be read.
  const std::map<double, WishRecord>* getWishingTreeCfg();
  const ConfigTable* getWishTimesCfg();
  const std::vector<HelpRow>* getWishingTreeHelpInfo();
  const std::map<double, ExchangeRecord>* getExchanges();
  const ConfigTable* getCallOfTavikHelpInfo();
  // Cached under the name; the file defaults to the name followed by ".txt".
  const ConfigTable* getHelpInfo(const std::string& name, const std::optional<std::string>& file = std::nullopt);
  const ConfigTable* getBullFightRewardConfig();
  const ConfigTable* getSnatchMineLevelConfig();
  const ConfigTable* getSnatch7pRewards();
  const ConfigTable* getSnatch8pRewards();
  const ConfigTable* getSnatchBuyConfig();
  const ConfigTable* getSeaGodSystemConfig();

  // Reads a table into rows without caching it; nullopt when it cannot be read.
  std::optional<ConfigTable> loadCfg(const std::string& file, const std::map<std::string, int>& fields,
                                     std::optional<int> keyColumn = std::nullopt) const;
  static ItemCfg _getItemCfg(const std::string& text);

  // Whether a getter has succeeded under that cache name.
  bool isCached(const std::string& cacheName) const;
  // Every getter that takes no argument; a failing one leaves its entry absent.
  void checkConfigFiles();

 private:
  const ConfigTable* cachedTable(const std::string& cacheName, const std::string& file,
                                 const std::map<std::string, int>& fields);

  FeatureLayer& layer_;
  std::optional<std::map<double, WishRecord>> wishingTree_;
  std::optional<std::vector<HelpRow>> wishingTreeHelp_;
  std::optional<std::map<double, ExchangeRecord>> exchanges_;
  std::map<std::string, ConfigTable> tables_;
};

}  // namespace fl

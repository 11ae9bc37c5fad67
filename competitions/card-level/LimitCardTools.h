#pragma once
// The card-level war's titles by final rank and points, and its help text
// template, read from its table once per run.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"

namespace competitions {

// The help table as read: entry id to its help template.
struct LimitCardRoleTable {
  struct Entry {
    std::string helpInfo;
  };
  std::optional<std::map<int, Entry>> data;

  // Reads "LimitCardHelpConfig.txt" unless it was read already; the first
  // row of an id wins, a row whose id is no number is skipped.
  void readTable(fl::FeatureLayer& layer);
};

class LimitCardTools final : public fl::Module {
 public:
  static constexpr const char* kName = "LimitCardTools";
  static constexpr const char* kHelpTable = "LimitCardHelpConfig.txt";
  static constexpr int kNoTitle = 7;
  static constexpr int kMaxHelpSlots = 6;

  explicit LimitCardTools(fl::FeatureLayer& layer) : layer_(layer) {}

  // The title number 2 to 7 for points and a final rank; none for a negative
  // rank, or a rank above 8 with negative points.
  static std::optional<int> titleNumber(int point, int rank);
  // Its text; none where the number is none.
  std::optional<std::string> getTitleByRankAndPoint(int point, int rank);
  // The text of a title number the server sends.
  std::string titleText(int number);

  // The template of entry 1, unfilled; empty when the table has none.
  std::string getHelpInfo();
  // Fills the template's text slots ("%s") in order; "%%" is one percent
  // sign. Values beyond the slots are dropped, slots beyond the values (or
  // beyond six) stay empty, and any other conversion is kept as written.
  static std::string fillHelp(const std::string& tmpl, const std::vector<std::string>& values);

  LimitCardRoleTable roleTable;

 private:
  fl::FeatureLayer& layer_;
};

}  // namespace competitions

#pragma once
// The fourteen small data tables the pet pages read, each read once when the
// feature layer starts and kept for the whole run.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"

namespace pets {

// A numeric cell: absent when empty or not a number.
using Num = std::optional<double>;

struct PetSkillCountRow {
  Num level;  // the pet level at which the skill slot of this row's number opens
  Num count;
};
struct PetLevelParamRow {
  Num id, factor;
};
struct PetBattleArrayUnlockRow {
  Num pos, consume;
};
struct PetSoulSkillRow {
  Num id;
  std::string name;
  Num quality;
  std::string describe;
  Num type, property, initValue, growthValue;
  std::string icon, body, nameIcon;
  Num orderID;
};
struct PetTrialRow {
  Num id, vip, price;
};
// PetEvolutionParam and PetSoulSkillLevelParam: a quality and five levels.
struct PetLevelsRow {
  Num quality;
  std::array<Num, 5> levels;  // level1 to level5
  // level<k> for k from 1 to 5; absent otherwise.
  Num level(int k) const { return k >= 1 && k <= 5 ? levels[static_cast<std::size_t>(k - 1)] : Num{}; }
};
struct PetBoxRow {
  Num id;
  std::string name;
  Num onePrice, tenPrice, freeTime;
};
struct PetHelpRow {
  std::string name, describe;
};
struct TidepathTitleRow {
  std::string title;
};

// How the rows of a file are keyed.
enum class KeyRule {
  RowNumber,  // the data row's number, 1, 2, ...
  FirstWins,  // column 0; a repeated key keeps its first row
  LastWins,   // column 0; a repeated key takes its last row
};

template <class Row>
class PetTable {
 public:
  using Parse = std::function<Row(const host::TableReader&, int row)>;
  PetTable(std::string file, KeyRule rule, Parse parse)
      : file_(std::move(file)), rule_(rule), parse_(std::move(parse)) {}

  // Absent until the table has been read.
  std::optional<std::map<int, Row>> data;

  // Reads the file into data once; later calls do nothing.
  void readTable(fl::FeatureLayer& layer);
  // The row of a key; nullptr when the table has none.
  const Row* find(int key) const {
    if (!data) return nullptr;
    auto it = data->find(key);
    return it == data->end() ? nullptr : &it->second;
  }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  KeyRule rule_;
  Parse parse_;
};

class PetTables final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTables";
  explicit PetTables(fl::FeatureLayer& layer);

  PetTable<PetSkillCountRow> PetSkillCountTable;
  PetTable<PetLevelParamRow> PetLevelParamTable;
  PetTable<PetBattleArrayUnlockRow> PetBattleArrayUnlockTable;
  PetTable<PetSoulSkillRow> PetSoulSkillTable;
  PetTable<PetTrialRow> PetTrialTable;
  PetTable<PetLevelsRow> PetEvolutionParam;
  PetTable<PetLevelsRow> PetSoulSkillLevelParam;
  PetTable<PetBoxRow> PetBoxTable;
  PetTable<PetHelpRow> PetHelpTrialTable;
  PetTable<PetHelpRow> PetHelpEvolutionTable;
  PetTable<PetHelpRow> PetHelpInheritTable;
  PetTable<TidepathTitleRow> TidepathTitleTable;
  PetTable<PetHelpRow> PetHelpTrainTable;
  PetTable<PetHelpRow> PetHelpSkillEvolutionTable;

  // Every table in load order.
  void readAll();

 private:
  fl::FeatureLayer& layer_;
};

}  // namespace pets

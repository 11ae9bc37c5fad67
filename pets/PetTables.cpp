/*
 * Turns the pet text files into maps of typed rows held in memory. The PetTables constructor gives
 * its tables a file name, a key rule and a row parser, then readAll runs readTable over them; that
 * fetches a reader from the host, parses the lines and stores the finished map in data. Lookups go
 * through find. A missing file or a bad key is tolerated, so find may return null even after
 * loading.
 */
#include "pets/PetTables.h"

#include "framework/common/LuaCompat.h"

namespace pets {

namespace {

// An empty or non-numeric cell stays absent instead of turning into 0, and the rest of its row is
// still kept.
Num num(const host::TableReader& t, int row, int col) { return fl::toNumber(t.getData(row, col)); }
std::string text(const host::TableReader& t, int row, int col) { return t.getData(row, col); }

PetHelpRow helpRow(const host::TableReader& t, int r) { return {text(t, r, 1), text(t, r, 2)}; }

// Column 0 is the quality and columns 1 to 5 land in levels[0] to levels[4], so level(3) returns
// levels[2], which came from column 3.
PetLevelsRow levelsRow(const host::TableReader& t, int r) {
  PetLevelsRow row;
  row.quality = num(t, r, 0);
  for (int k = 0; k < 5; ++k) row.levels[static_cast<std::size_t>(k)] = num(t, r, k + 1);
  return row;
}

}  // namespace

template <class Row>
void PetTable<Row>::readTable(fl::FeatureLayer& layer) {
  // data is set even when the file is missing, so a second call returns here and neither reads nor
  // logs again.
  if (data) return;
  host::TableReaderManager& tables = layer.host().tables();
  const host::TableReader* reader = tables.getTableReader(file_);
  std::map<int, Row> rows;
  if (!reader) {
    layer.log("PetTables: no table " + file_ + "; it stays empty");
  } else {
    const int n = reader->getLineCount() - 1;
    for (int i = 1; i <= n; ++i) {
      int key = i;
      if (rule_ != KeyRule::RowNumber) {
        auto k = fl::toInteger<int>(reader->getData(i, 0));
        if (!k) {
          // Help files carry comment rows; elsewhere a key that is no number is a fault in the file.
          if (rule_ != KeyRule::LastWins)
            layer.log("PetTables: " + file_ + " row " + std::to_string(i) + " has no numeric key; skipped");
          continue;
        }
        key = *k;
      }
      // For two rows with key 7, try_emplace leaves the first in place and insert_or_assign
      // replaces it with the second. parse_ runs for both rows either way.
      if (rule_ == KeyRule::FirstWins)
        rows.try_emplace(key, parse_(*reader, i));
      else
        rows.insert_or_assign(key, parse_(*reader, i));
    }
  }
  data = std::move(rows);
  // The rows own their strings, so the map does not depend on the reader once it is removed.
  tables.removeTableReader(file_);
}

// readTable is defined in this file alone, so a table with a new row type needs its own
// instantiation here or the program does not link.
template class PetTable<PetSkillCountRow>;
template class PetTable<PetLevelParamRow>;
template class PetTable<PetBattleArrayUnlockRow>;
template class PetTable<PetSoulSkillRow>;
template class PetTable<PetTrialRow>;
template class PetTable<PetLevelsRow>;
template class PetTable<PetBoxRow>;
template class PetTable<PetHelpRow>;
template class PetTable<TidepathTitleRow>;

PetTables::PetTables(fl::FeatureLayer& layer)
    : PetSkillCountTable("PetSkillCount.txt", KeyRule::RowNumber,
                         [](const host::TableReader& t, int r) { return PetSkillCountRow{num(t, r, 0), num(t, r, 1)}; }),
      PetLevelParamTable("PetLevelParam.txt", KeyRule::FirstWins,
                         [](const host::TableReader& t, int r) { return PetLevelParamRow{num(t, r, 0), num(t, r, 1)}; }),
      PetBattleArrayUnlockTable(
          "PetBattleArrayUnlock.txt", KeyRule::FirstWins,
          [](const host::TableReader& t, int r) { return PetBattleArrayUnlockRow{num(t, r, 0), num(t, r, 1)}; }),
      PetSoulSkillTable("PetSoulSkill.txt", KeyRule::FirstWins,
                        [](const host::TableReader& t, int r) {
                          return PetSoulSkillRow{num(t, r, 0),  text(t, r, 1), num(t, r, 2),  text(t, r, 3),
                                                 num(t, r, 4),  num(t, r, 5),  num(t, r, 6),  num(t, r, 7),
                                                 text(t, r, 8), text(t, r, 9), text(t, r, 10), num(t, r, 11)};
                        }),
      PetTrialTable("PetTrialTable.txt", KeyRule::FirstWins,
                    [](const host::TableReader& t, int r) { return PetTrialRow{num(t, r, 0), num(t, r, 1), num(t, r, 2)}; }),
      PetEvolutionParam("PetEvolutionParam.txt", KeyRule::FirstWins, levelsRow),
      PetSoulSkillLevelParam("PetSoulSkillLevelParam.txt", KeyRule::FirstWins, levelsRow),
      PetBoxTable("PetTreasureBox.txt", KeyRule::FirstWins,
                  [](const host::TableReader& t, int r) {
                    return PetBoxRow{num(t, r, 0), text(t, r, 1), num(t, r, 2), num(t, r, 3), num(t, r, 4)};
                  }),
      PetHelpTrialTable("PetHelpTrial.txt", KeyRule::LastWins, helpRow),
      PetHelpEvolutionTable("PetHelpEvolution.txt", KeyRule::LastWins, helpRow),
      PetHelpInheritTable("PetHelpInherit.txt", KeyRule::LastWins, helpRow),
      TidepathTitleTable("TidepathTitle.txt", KeyRule::LastWins,
                         [](const host::TableReader& t, int r) { return TidepathTitleRow{text(t, r, 1)}; }),
      PetHelpTrainTable("PetHelpTrain.txt", KeyRule::LastWins, helpRow),
      PetHelpSkillEvolutionTable("PetHelpSkillEvolution.txt", KeyRule::LastWins, helpRow),
      layer_(layer) {
  // The tables and layer_ are initialized by now, which readAll needs because it hands layer_ to
  // each readTable.
  readAll();
}

void PetTables::readAll() {
  PetSkillCountTable.readTable(layer_);
  PetLevelParamTable.readTable(layer_);
  PetBattleArrayUnlockTable.readTable(layer_);
  PetSoulSkillTable.readTable(layer_);
  PetTrialTable.readTable(layer_);
  PetEvolutionParam.readTable(layer_);
  PetSoulSkillLevelParam.readTable(layer_);
  PetBoxTable.readTable(layer_);
  PetHelpTrialTable.readTable(layer_);
  PetHelpEvolutionTable.readTable(layer_);
  PetHelpInheritTable.readTable(layer_);
  TidepathTitleTable.readTable(layer_);
  PetHelpTrainTable.readTable(layer_);
  PetHelpSkillEvolutionTable.readTable(layer_);
}

}  // namespace pets

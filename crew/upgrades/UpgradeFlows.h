#pragma once
// What the evolution, super-evolution and rebirth flows share between their
// hub panel, their candidate list and their animation page: the rebirth and
// evolution tables (read once for the run) and one selection state per flow.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"

namespace crew {

// A row of "DiscipleRebirth.txt", keyed by card quality x 10000 + rebirth number.
struct RebirthRow {
  std::int64_t rebirthID = 0;
  std::string rebirthCount;  // kept as the table has it; nothing reads it
  std::int64_t limitLevel = 0;
  std::int64_t limitBreakLevel = 0;
  std::int64_t expendDrugs = 0;
  std::int64_t expendLevel = 0;
  std::int64_t expendAttribute = 0;
  std::int64_t rewardPotential = 0;
};
using RebirthTable = std::map<std::int64_t, RebirthRow>;

// A row of "CrewEvolution.txt" or "CrewSuperEvolution.txt", keyed by card item id.
struct EvolutionRow {
  std::int64_t itemId = 0;
  std::string name;
  std::int64_t canEvolution = 0;
  std::int64_t evolutionId = 0;
  std::int64_t limitLevel = 0;
  std::int64_t limitBreakLevel = 0;
  std::int64_t limitDrugCount = 0;
  std::string limitEssence;  // one reward entry "type:itemId:count"
  std::int64_t limitEssenceCount = 0;
  // Gains per level may be fractional; the previews floor their sums.
  double potentialValue = 0;
  double attackGrowthValue = 0;
  double defenseGrowthValue = 0;
  double healthGrowthValue = 0;
  double volutionGrowthValue = 0;
  std::int64_t decreaseLVValue = 0;
};
using EvolutionTable = std::map<std::int64_t, EvolutionRow>;

// Rows from 1 to the line count - 1; the first row of a key wins, a row whose
// key is no number is skipped with a log line. A missing file gives an empty map.
RebirthTable readRebirthTable(fl::FeatureLayer& layer);
EvolutionTable readEvolutionTable(fl::FeatureLayer& layer, const std::string& file);

// The snapshot of the chosen crew member a panel draws from.
struct CrewSnapshot {
  int level = 0;
  int upgradelevel = 0;
  std::optional<int> rebirthCount;
};

// One flow's selection, written by its list and read by its panel. Card item
// ids name the chosen crew member; server ids only mark the list's row.
struct FlowSelection {
  std::optional<int> selectedCrew;   // SelectedCrew: the chosen card's item id
  std::optional<int> upgradedCrew;   // EvolutionCrew / RebirthCrew: the card after a success
  std::int64_t selectedCrewId = 0;   // SelectedCrewId: server id of the confirmed choice
  std::int64_t markedId = 0;         // the list's highlighted server id (xContentSelectedItemid)
  bool toSelect = false;             // the hand-over flag: the panel is leaving for its list
  std::optional<CrewSnapshot> before;
};

class UpgradeFlows final : public fl::Module {
 public:
  static constexpr const char* kName = "CrewUpgradeFlows";
  static constexpr const char* kRebirthTable = "DiscipleRebirth.txt";
  explicit UpgradeFlows(fl::FeatureLayer& layer) : layer_(layer) {}

  // The rebirth table, read on the first call (one map serves all three flows).
  const RebirthTable& rebirthTable();
  const RebirthRow* rebirthRow(std::int64_t key);
  // The crew-table quality of a card, 0 when the table lacks it.
  int cardQuality(int itemId) const;
  // Quality x 10000 + rebirth count (+ 1 for the next rebirth); nullopt when
  // the card has no crew-table row.
  std::optional<std::int64_t> rebirthKey(int itemId, int rebirthCount, bool next) const;

  FlowSelection evolution;
  FlowSelection superEvolution;
  FlowSelection rebirth;
  std::optional<EvolutionTable> evolutionTable;
  std::optional<EvolutionTable> superEvolutionTable;

 private:
  fl::FeatureLayer& layer_;
  std::optional<RebirthTable> rebirth_;
};

}  // namespace crew

namespace crew {

// "person/u_q<grade>bg.png" for qualities 1 to 5; empty for any other.
std::string qualityBackground(int quality);
// "person/u_q<grade>.png" for qualities 1 to 5; empty for any other.
std::string gradePicture(int quality);

}  // namespace crew

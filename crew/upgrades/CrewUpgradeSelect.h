#pragma once
// The candidate lists of the evolution, super-evolution and rebirth panels:
// the crew members a panel's filter lets through, those that meet the flow's
// level and break-level requirements first. The player marks one (or none)
// and confirms; the choice goes into the flow's selection and the hub comes
// back. One page design with three configurations.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Records.h"
#include "crew/growth/PickerList.h"
#include "crew/upgrades/UpgradeFlows.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "host/ServerDateManager.h"

namespace crew {

enum class UpgradeFlow { Evolution, SuperEvolution, Rebirth };

struct UpgradeSelectConfig {
  const char* name;
  const char* createLog;
  UpgradeFlow flow;
  const char* levelKey;
  const char* breakLevelKey;
  const char* hostKey;
  const char* dollKey;
};

class UpgradeSelect : public fl::Module {
 public:
  static constexpr const char* kLayout = "MemberReplace.ccbi";
  static constexpr const char* kRowLayout = "MemberReplaceContent.ccbi";
  static constexpr int kAdventurePageType = 0;

  using Filter = std::function<bool(const host::DiscipleInfo&)>;
  // Whether row a's crew member comes before row b's in the default order.
  using Comparator = std::function<bool(const host::DiscipleInfo&, const host::DiscipleInfo&)>;

  struct Row {
    int flag = 0;  // 1 eligible, 0 short of a requirement
    host::DiscipleInfo content;
    std::int64_t limitLevel = 0;
    std::int64_t limitBreakLevel = 0;
    std::int64_t levelsMissing = -1;
    std::int64_t breakLevelsMissing = -1;
  };

  // Keeps, for each record the filter passes, the player's record of its card.
  void setList(const std::vector<host::DiscipleInfo>& list, const Filter& filter = {}, Comparator sortFunc = {},
               std::optional<bool> descending = {});
  // The panel cleared its selection: no cell keeps the mark reference.
  void forgetMarkedCell() { markedCell_ = nullptr; }

  struct Status {
    std::optional<std::string> title;
    std::optional<std::string> prevPage;  // not used: confirm always returns to the hub
  } status;

  const std::vector<Row>& rows() const { return sorted_; }

 protected:
  UpgradeSelect(fl::FeatureLayer& layer, const UpgradeSelectConfig& config);

 private:
  fl::LifeCycle lifeCycle();
  host::PageContainer::EventHandler pageHandler();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void buildRows();
  void drawCell(host::PageContainer& cell);
  void select(host::PageContainer& cell);
  void confirm();
  bool before(const Row& a, const Row& b) const;
  std::optional<std::pair<std::int64_t, std::int64_t>> requirement(const host::DiscipleInfo& d) const;
  const Row* rowOf(const host::PageContainer& cell) const;
  FlowSelection& flow() const;

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  UpgradeFlows& flows_;
  UpgradeSelectConfig config_;
  PickerList view_;
  std::vector<host::DiscipleInfo> candidates_;
  std::vector<Row> sorted_;
  Comparator sortFunction_;
  bool sortRule_ = false;
  bool clickConfirm_ = false;
  // The cell that shows the marked row; only to take its mark off.
  host::PageContainer* markedCell_ = nullptr;
  fl::Guard guard_;
};

class CrewEvolutionSelect final : public UpgradeSelect {
 public:
  static constexpr const char* kName = "CrewEvolutionSelect";
  explicit CrewEvolutionSelect(fl::FeatureLayer& layer);
};

class CrewSuperEvolutionSelect final : public UpgradeSelect {
 public:
  static constexpr const char* kName = "CrewSuperEvolutionSelect";
  explicit CrewSuperEvolutionSelect(fl::FeatureLayer& layer);
};

class CrewRebirthSelect final : public UpgradeSelect {
 public:
  static constexpr const char* kName = "CrewRebirthSelect";
  explicit CrewRebirthSelect(fl::FeatureLayer& layer);
};

}  // namespace crew

#pragma once
// The skill picker: the player chooses one skill from the list a calling page
// prepared. `selectedId` is the live mark, `selectedConfirmId` the confirmed
// result; callers reset both once they have taken the result.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crew/growth/DiscipleSelect.h"
#include "crew/growth/PickerList.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "host/RecordTypes.h"

namespace crew {

class SkillList {
 public:
  using Filter = std::function<host::Value(const host::SkillInfo&)>;
  using Comparator = std::function<bool(const SkillList&, const host::SkillView&, const host::SkillView&)>;

  explicit SkillList(fl::FeatureLayer& layer) : layer_(layer) {}

  void setList(const std::vector<host::SkillInfo>& records, const Filter& filter, Comparator sortFunc,
               std::optional<bool> descending = {});
  bool sortByQualityAndLevel(const host::SkillView& a, const host::SkillView& b) const;

  int open() { return ++visits_; }
  bool confirmedFor(int ticket) const { return ticket != 0 && ticket == confirmedVisit_; }

  std::optional<std::vector<host::SkillView>> list;
  std::int64_t selectedId = 0;
  std::int64_t selectedConfirmId = 0;
  Comparator sortFunc;
  bool sortDesc = true;

 private:
  friend class SkillSelect;
  fl::FeatureLayer& layer_;
  int visits_ = 0;
  int confirmedVisit_ = 0;
};

// Every skill record the player owns, by position from 0.
std::vector<host::SkillInfo> allSkills(host::ServerDateManager& data);

class SkillSelect final : public fl::Module {
 public:
  static constexpr const char* kName = "SkillSelect";
  static constexpr const char* kLayout = "SkillEvolutionChanged.ccbi";
  static constexpr const char* kRowLayout = "SkillChangedContent.ccbi";

  explicit SkillSelect(fl::FeatureLayer& layer);

  SkillList list;
  PickerStatus status;  // SkillSelectStatus

 private:
  fl::LifeCycle lifeCycle();
  host::PageContainer::EventHandler pageHandler();
  void rebuild(host::PageContainer& c);
  void drawRow(host::PageContainer& cell);
  void tap(host::PageContainer& cell);
  void confirm();
  std::optional<std::size_t> shownRow(const host::PageContainer& cell) const;

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  PickerList view_;
  // The cell that last showed the mark; valid while the list holds it.
  host::PageContainer* markedCell_ = nullptr;
  fl::Guard guard_;
};

}  // namespace crew

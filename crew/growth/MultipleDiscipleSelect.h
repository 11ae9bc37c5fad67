#pragma once
// The multi-crew picker: the player marks up to a caller's maximum of crew
// members. The choice is a list of server ids that the picker edits in place
// and, on confirm, puts in the order of the rows.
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

namespace crew {

class MultipleDiscipleList {
 public:
  using Filter = DiscipleList::Filter;
  using Comparator = std::function<bool(const MultipleDiscipleList&, const PickRow&, const PickRow&)>;

  explicit MultipleDiscipleList(fl::FeatureLayer& layer) : layer_(layer) {}

  void setList(const std::vector<PickRow>& records, const Filter& filter = {}, Comparator sortFunc = {},
               std::optional<bool> descending = {});
  bool sortByLevel(const PickRow& a, const PickRow& b) const;
  bool sortByQualityAndLevel(const PickRow& a, const PickRow& b) const;
  bool sortByIndex(std::int64_t id1, std::int64_t id2) const;
  // From 1; 0 when no row has it.
  int getIndexInListByServerId(std::int64_t serverId) const;
  bool isSelected(std::int64_t serverId) const;
  int getIndexInSelectedItems(std::int64_t serverId) const;

  // Sorts the list with the current comparator (the page does so at each build).
  void sortList();

  int open() { return ++visits_; }
  bool confirmedFor(int ticket) const { return ticket != 0 && ticket == confirmedVisit_; }

  std::optional<std::vector<PickRow>> list;
  std::optional<std::vector<std::int64_t>> selected;
  Comparator sortFunc;
  bool sortDesc = false;
  std::optional<int> maxSelectedCount;

 private:
  friend class MultipleDiscipleSelect;
  fl::FeatureLayer& layer_;
  int visits_ = 0;
  int confirmedVisit_ = 0;
};

class MultipleDiscipleSelect final : public fl::Module {
 public:
  static constexpr const char* kName = "MultipleDiscipleSelect";

  explicit MultipleDiscipleSelect(fl::FeatureLayer& layer);

  MultipleDiscipleList list;
  PickerStatus status;  // MultipleDiscipleSelectStatus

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
  fl::Guard guard_;
};

}  // namespace crew

#pragma once
// The equipment pickers: lists of owned pieces from which the equipment flows
// choose one piece (EquipSelect) or up to five (EquipMultiSelect). A caller
// fills the picker's list block, changes to the picker and marks its own page
// to return to; every tap writes the choice into the picker's choice block at
// once, and confirm changes back. Both blocks outlive the picker's showings.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Presses.h"
#include "host/RecordTypes.h"

namespace fl::equip {

// Which owned records a caller offers.
using EquipFilter = std::function<bool(const host::UserEquipInfo&)>;
// A strict order on views: true when the first goes before the second.
using EquipOrder = std::function<bool(const host::EquipView&, const host::EquipView&)>;

// Every owned equipment record, in the host's order.
std::vector<const host::UserEquipInfo*> ownedEquipment(FeatureLayer& layer);

// The list a caller hands a picker (EquipList, EquipMultiList).
struct EquipListBlock {
  // Absent until the first setList.
  std::optional<std::vector<host::EquipView>> list;
  EquipOrder sortFunc;
  // True: best first.
  bool sortDesc = true;
};

// Where confirm goes back to (EquipSelectStatus, EquipMultiSelectStatus).
struct ReturnMark {
  std::optional<std::string> prevPage;
  // The caller's action, kept with the return page and not shown.
  std::string title;
};

// What the two pickers share: the layout, the rows, the list building and the
// order. A picker adds how it holds and taps the choice.
class EquipPicker : public Module {
 public:
  static constexpr const char* kLayout = "EquipReplace.ccbi";
  static constexpr const char* kRowLayout = "EquipmentSellContentStone.ccbi";
  static constexpr const char* kStoneLayout = "EquipmentContentStoneItem.ccbi";
  static constexpr const char* kEmptyLayout = "LongButton.ccbi";
  static constexpr const char* kScrollView = "mEquipContent";

  EquipPicker(FeatureLayer& layer, std::string pageName);

  // Every record the filter passes (all without one) becomes a view in the
  // list, in the source's order; the order becomes the comparison (the
  // block's own sortByQualityAndLevel without one); the direction is true
  // when absent. The list is sorted when the picker builds it.
  void setList(const std::vector<const host::UserEquipInfo*>& records, const EquipFilter& filter,
               EquipOrder sortFunc, std::optional<bool> descending = {});
  // The picker's order (it reads the direction and, for the multiple
  // picker, the choice when it compares).
  bool sortByQualityAndLevel(const host::EquipView& a, const host::EquipView& b) const;
  EquipOrder qualityAndLevelOrder() const;
  void markPrevPage(const std::string& prevPage, const std::string& title);

  EquipListBlock block;
  ReturnMark mark;

 protected:
  // The choice, as the rows show it.
  virtual bool isChosen(std::int64_t id) const = 0;
  // A tap on the row that drew this id.
  virtual void tap(std::int64_t id) = 0;
  // Whether chosen pieces sort first.
  virtual bool choiceSortsFirst() const { return false; }

  FeatureLayer& layer_;
  // Redraws the mark of every live row from the choice.
  void redrawMarks();

 private:
  LifeCycle lifeCycle();
  void onRowEvent(const std::string& event, host::PageContainer& cell);
  void onSelected(host::PageContainer& cell);
  void build(host::PageContainer& c);
  void showEmpty(host::ScrollView& view);
  void drawRow(host::PageContainer& cell);
  void drawMark(host::PageContainer& cell, bool chosen);
  void drawStones(host::PageContainer& cell, const host::EquipView& e);
  const host::EquipView* viewAt(int row) const;

  std::string pageName_;
  Presses presses_;
  // The live cells of the current list, for redrawing their marks; emptied
  // whenever the list's cells go.
  std::vector<host::PageContainer*> rows_;
};

}  // namespace fl::equip

#pragma once
// What the picker pages do alike on top of their list: which records a
// caller's filter lets through, the build of title, empty list or rows, the
// events of a row, and the life cycle they start from.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "crew/growth/PickerList.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/LifeCycle.h"

namespace crew {

// A record passes when there is no filter, or when the filter gives exactly true.
template <class Filter, class Record>
bool passesFilter(const Filter& filter, const Record& record) {
  if (!filter) return true;
  const host::Value pass = filter(record);
  return pass.isBool() && pass.asBool();
}

// How a picker shows itself on each build.
struct PickerLook {
  const char* titleLabel;
  std::optional<std::string> titleKey;
  // The long button's text and the tip of an empty list.
  std::string emptyButtonKey, emptyTipKey;
  bool descending = true;
  const char* rowLayout;
};

// The title; for no rows the long button (its press to the page's handler)
// and the tip; else the order label, the rows put in order by sortRows and
// the list of them.
void buildPicker(PickerList& view, host::PageContainer& page, const PickerLook& look, std::size_t rows,
                 const std::function<void()>& sortRows, const host::PageContainer::EventHandler& pageHandler,
                 const host::PageContainer::EventHandler& rowHandler);

// A row's events other than its presses (the tap is the page's row press on
// PickerList::kList): drawing; any other is logged as unexpected.
void onPickerRow(fl::FeatureLayer& layer, const std::string& event, host::PageContainer& cell,
                 const std::function<void(host::PageContainer&)>& draw);

// The life cycle a picker declares its own events on: the host's init, tick,
// unload and animation end pass; any other event it does not take, a host
// event among them, gets the pickers' own line.
fl::LifeCycle pickerLifeCycle(fl::FeatureLayer& layer);

}  // namespace crew

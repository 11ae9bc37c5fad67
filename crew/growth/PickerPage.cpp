/*
 * Gives the picker pages one shared build sequence, one row event dispatcher and one starting life
 * cycle, and leaves the drawing itself to PickerList and the callbacks passed in.
 */
#include "crew/growth/PickerPage.h"

namespace crew {

void buildPicker(PickerList& view, host::PageContainer& page, const PickerLook& look, std::size_t rows,
                 const std::function<void()>& sortRows, const host::PageContainer::EventHandler& pageHandler,
                 const host::PageContainer::EventHandler& rowHandler) {
  view.setTitle(page, look.titleLabel, look.titleKey);
  if (rows == 0) return view.showEmpty(page, pageHandler, look.emptyButtonKey, look.emptyTipKey);
  view.setOrderLabel(page, look.descending);
  // Sorting has to come before the build, so that cells drawn by position read the rows in their
  // final order.
  if (sortRows) sortRows();
  view.build(page, static_cast<int>(rows), look.rowLayout, rowHandler);
}

void onPickerRow(fl::FeatureLayer& layer, const std::string& event, host::PageContainer& cell,
                 const std::function<void(host::PageContainer&)>& draw) {
  if (event == "luaRefreshItemView") return draw(cell);
  layer.log("unExpected event Name : " + event);
}

fl::LifeCycle pickerLifeCycle(fl::FeatureLayer& layer) {
  // The empty handlers mark these events as taken, which keeps them out of the unexpected log.
  return fl::LifeCycle()
      .init([] {})
      .execute([] {})
      .unload([] {})
      .animationDone([] {})
      .unexpected(layer, "unExpected event Name : ");
}

}  // namespace crew

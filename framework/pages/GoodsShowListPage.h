#pragma once
// The preview of several items: the goods preview feed of the helper table
// (GoodsViewPage) as it was when the copy opened, one list row per entry. It closes through the message bus,
// since many pages redraw on its pop.
#include <map>

#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace fl {

class GoodsShowListPage final : public Module {
 public:
  static constexpr const char* kName = "GoodsShowListPage";
  static constexpr const char* kLayout = "PackPreivew.ccbi";
  static constexpr const char* kCellLayout = "PackPreviewContent.ccbi";

  explicit GoodsShowListPage(FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void refreshCell(const GoodsViewFeed& feed, host::PageContainer& cell);

  FeatureLayer& layer_;
  Common& common_;  // the helper library holds the feed and the list recipe
  // What each copy lists: the feed it was opened with. Copies stand over one
  // another, one per opening.
  std::map<const host::PageContainer*, GoodsViewFeed> feeds_;
  Presses presses_;
  Guard guard_;
};

}  // namespace fl

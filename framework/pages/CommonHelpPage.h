#pragma once
// The popup help page: titled paragraphs from the helper table's help input
// (CommonHelpPageVar), one real cell per row since each row grows to fit
// its text.
#include <memory>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace fl {

class Common;
struct HelpRecord;

class CommonHelpPage final : public Module {
 public:
  static constexpr const char* kName = "CommonHelpPage";
  static constexpr const char* kLayout = "MidAutumnPopUp.ccbi";
  static constexpr const char* kCellLayout = "MidAutumnPopUpContent.ccbi";
  // Width at which each paragraph is wrapped.
  static constexpr int kLineWidth = 19;

  explicit CommonHelpPage(FeatureLayer& layer);

  CommonPage& page() { return *page_; }

  // Fills a cell of the row layout and fits its height to its text; the
  // cell's height. Other help pages build their rows with it too.
  float fillCell(host::PageContainer& cell, const HelpRecord& row);

 private:
  void onEnter(host::PageContainer& c);
  void clearRows(host::PageContainer& c);

  FeatureLayer& layer_;
  Common& common_;
  std::shared_ptr<CommonPage> page_;
};

}  // namespace fl

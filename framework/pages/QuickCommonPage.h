#pragma once
// The quick result popup: shows a finished result text; both buttons close.
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace fl {

class QuickCommonPage final : public Module {
 public:
  static constexpr const char* kName = "QuickCommonPage";
  static constexpr const char* kLayout = "EquipEnhanceQuickResult.ccbi";

  explicit QuickCommonPage(FeatureLayer& layer);

  // initQuickCommonPageData: the title is kept but not shown.
  void initQuickCommonPageData(const std::string& title, const std::string& context);

  std::string title;
  std::string context;

  // What a caller opens the popup with (fl::pages::open).
  struct Opening {
    std::string title, context;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

  CommonPage& page() { return *page_; }

 private:
  void draw(host::PageContainer& c);

  FeatureLayer& layer_;
  std::shared_ptr<CommonPage> page_;
};

}  // namespace fl

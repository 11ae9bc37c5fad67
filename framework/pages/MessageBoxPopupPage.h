#pragma once
// A message with one button that may lead on to another page. Callers set
// the fields and push the page; fields they leave alone keep their values.
// The page closes through the message bus, since other pages watch its pop.
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace fl {

class MessageBoxPopupPage final : public Module {
 public:
  static constexpr const char* kName = "MessageBoxPopupPage";
  static constexpr const char* kLayout = "RebateCouponPopUp.ccbi";

  explicit MessageBoxPopupPage(FeatureLayer& layer);

  std::string mTitle = "@ShowMsgBoxTitle";   // key
  std::string mPopMsg = "@PackPreviewMsgView";  // finished text
  std::string mConfrim = "@Sure";           // key of the button caption
  std::string mGoToPage;                    // page the button leads to

 private:
  void onFunction(const std::string& event, host::PageContainer& c);
  void close();

  FeatureLayer& layer_;
  Presses presses_;
  Guard guard_;
};

}  // namespace fl

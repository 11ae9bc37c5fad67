#pragma once
// A message with one button that may lead on to another page. Callers open
// it with the fields they set (fl::pages::open); fields they leave alone keep
// their values.
// The page closes through the message bus, since other pages watch its pop.
#include <optional>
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

  struct Opening {
    std::optional<std::string> mTitle, mPopMsg, mConfrim, mGoToPage;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

  std::string mTitle = "@ShowMsgBoxTitle";   // key
  std::string mPopMsg = "@PackPreviewMsgView";  // finished text
  std::string mConfrim = "@Sure";           // key of the button caption
  std::string mGoToPage;                    // page the button leads to

 private:
  fl::LifeCycle lifeCycle();
  void close();
  void draw(host::PageContainer& c);

  FeatureLayer& layer_;
  Presses presses_;
  Guard guard_;
};

}  // namespace fl

#pragma once
// The small confirmation popup: a finished message, a title and two button
// captions by key, and a callback given true on confirm, false on cancel.
#include <functional>
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/CommonPage.h"

namespace fl {

class DecisionPageSmall final : public Module {
 public:
  static constexpr const char* kName = "DecisionPageSmall";
  static constexpr const char* kLayout = "PopUpN.ccbi";
  using Callback = std::function<void(bool yes)>;

  explicit DecisionPageSmall(FeatureLayer& layer);

  // ShowDecisionPageSmall: absent keys fall back to "@ShowMsgBoxTitle",
  // "@Sure" and "@Cancle".
  void show(const std::string& popMsg, Callback cb = nullptr, std::optional<std::string> titleKey = {},
            std::optional<std::string> confirmKey = {}, std::optional<std::string> cancelKey = {});

  std::string pop_msg;
  Callback callback;
  std::string title;
  std::string confirm_button_text;
  std::string cancel_button_text;

  CommonPage& page() { return *page_; }

 private:
  void onEnter(host::PageContainer& c);
  void answer(bool yes);

  FeatureLayer& layer_;
  std::shared_ptr<CommonPage> page_;
  pages::OneShowing showing_;
};

}  // namespace fl

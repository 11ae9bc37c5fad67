#pragma once
// A message with one confirm button; the callback is given true on confirm
// and false on close. The text is set on load, afresh on every showing.
#include <functional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace fl {

class SimpleMessagePage final : public Module {
 public:
  static constexpr const char* kName = "SimpleMessagePage";
  static constexpr const char* kLayout = "RebateCouponPopUp.ccbi";
  using Callback = std::function<void(bool confirmed)>;

  explicit SimpleMessagePage(FeatureLayer& layer);

  // ShowSimpleMessagePage: a key or a finished text, and the callback.
  void show(const std::string& tex, Callback func = nullptr);

  std::string mMessageTex;
  Callback mMessageCallBack;

 private:
  fl::LifeCycle lifeCycle();
  void draw(host::PageContainer& c);
  void answer(bool confirmed);

  FeatureLayer& layer_;
  Presses presses_;
  Guard guard_;
  pages::OneShowing showing_;
};

}  // namespace fl

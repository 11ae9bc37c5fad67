#pragma once
// The count picker: one down, one up, a step down and a step up within
// [minNum, maxNum]; confirm hands the count to the caller's callback. There
// is one picker: asked again while it shows, or before its push lands, it
// shows the newest request instead of stacking a second.
#include <functional>
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/CommonPage.h"

namespace fl {

class AddCountPage final : public Module {
 public:
  static constexpr const char* kName = "AddCountPage";
  static constexpr const char* kLayout = "lianmengjsjuanxian.ccbi";
  using Callback = std::function<void(double count)>;

  // The parameters of one showing, replaced whole by every popup call.
  struct Block {
    double curNum = 0;
    double minNum = 0;
    double maxNum = 0;
    double step = 10;
    std::string title;
    std::string notice;
    Callback callback;
  };

  explicit AddCountPage(FeatureLayer& layer);

  // PopupAddCountPage; the numbers are read as numbers, with 0, 0 and 10 for
  // a missing minimum, maximum and step.
  void popup(const host::Value& maxNum, Callback callback, const std::string& title = "",
             const std::string& notice = "", const host::Value& minNum = {}, const host::Value& step = {});

  Block block;

  CommonPage& page() { return *page_; }

 private:
  void draw(host::PageContainer& c);
  void redraw(host::PageContainer& c);
  void change(host::PageContainer& c, bool allowed, double to);
  void close(bool confirmed);
  void leave(host::PageContainer& c);

  FeatureLayer& layer_;
  std::shared_ptr<CommonPage> page_;
  pages::OneShowing showing_;
};

}  // namespace fl

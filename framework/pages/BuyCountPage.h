#pragma once
// The count picker with a unit price and the resulting total. Steps are cut
// at the bounds; while the page is open the board key "ExchangeNum" holds the
// count shown. There is one picker: asked again while it shows, or before its
// push lands, it shows the newest goods instead of stacking a second.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/CommonPage.h"

namespace fl {

class BuyCountPage final : public Module {
 public:
  static constexpr const char* kName = "BuyCountPage";
  static constexpr const char* kLayout = "PropsBuyPopUp.ccbi";
  static constexpr const char* kBoardKey = "ExchangeNum";
  using Callback = std::function<void(double count)>;

  struct Block {
    double curNum = 0;
    double minNum = 1;
    double maxNum = 0;
    double step = 10;
    double price = 0;
    std::string title;
    std::string notice;
    std::optional<std::string> priceText;
    bool isShowGold = false;
    bool isShow = false;
    std::string showText;
    Callback callback;
  };

  explicit BuyCountPage(FeatureLayer& layer);

  // PopupBuyCountPage. A start count, when given, replaces the count as it
  // is, without bringing it within the bounds.
  void popup(const host::Value& price, const host::Value& maxNum, Callback callback, const std::string& title = "",
             const std::string& notice = "", const host::Value& minNum = {}, const host::Value& step = {},
             std::optional<std::string> priceText = {}, bool isShowGold = false,
             const host::Value& displayText = {});
  // Turns the maximum tip on the current block; callers pair it with popup.
  void isShowMaxNumTip(bool isShow, const std::string& showText);

  // The count times the price, a fraction raised to the next whole number.
  static double total(double count, double price);

  Block block;

  CommonPage& page() { return *page_; }

 private:
  void draw(host::PageContainer& c);
  void redraw(host::PageContainer& c);
  void showTip();
  void closeWith(bool confirmed);
  void leave(host::PageContainer& c);
  void forgetCount();

  FeatureLayer& layer_;
  std::shared_ptr<CommonPage> page_;
  pages::OneShowing showing_;
};

}  // namespace fl

#include "framework/pages/BuyCountPage.h"

#include <algorithm>
#include <cmath>

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace fl {

BuyCountPage::BuyCountPage(FeatureLayer& layer) : layer_(layer) {
  page_ = CommonPage::create(layer_, kName, pages::countPickerOptions(kLayout));
  auto on = [this](const char* name, std::function<void(host::PageContainer&)> fn) {
    page_->setHandler(name, std::move(fn));
  };
  Presses& press = page_->presses();
  on("onEnter", [this](host::PageContainer& c) {
    showing_.shown(c);
    draw(c);
  });
  press.on("onAddNum", [this](host::PageContainer& c) {
    Block& b = block;
    if (b.isShow && b.curNum == b.maxNum) return showTip();
    if (b.curNum < b.maxNum) {
      b.curNum += 1;
      redraw(c);
    }
    // Only a start count above the maximum gets here.
    if (b.isShow && b.curNum > b.maxNum) showTip();
  });
  press.on("onAddNum10", [this](host::PageContainer& c) {
    Block& b = block;
    if (b.isShow && b.curNum == b.maxNum) return showTip();
    b.curNum = std::min(b.curNum + b.step, b.maxNum);
    redraw(c);
  });
  press.on("onReduceNum", [this](host::PageContainer& c) {
    if (block.curNum > block.minNum) {
      block.curNum -= 1;
      redraw(c);
    }
  });
  press.on("onReduceNum10", [this](host::PageContainer& c) {
    block.curNum = std::max(block.curNum - block.step, block.minNum);
    redraw(c);
  });
  // However the page closes (its buttons, a pop by name, a change of page),
  // the count it showed leaves the board with it.
  on("onExit", [this](host::PageContainer& c) {
    leave(c);
    forgetCount();
  });
  on("onUnload", [this](host::PageContainer& c) { leave(c); });
  press.confirm("onConfirm", [this] { closeWith(true); });
  press.close("onClose", [this] { closeWith(false); });

  layer_.setHook("PopupBuyCountPage", [this](const host::Args& a) -> host::Value {
    host::Value fn = pages::arg(a, 2);
    popup(pages::arg(a, 0), pages::arg(a, 1),
          fn.isFunction() ? Callback([fn](double n) { fn({host::Value(n)}); }) : nullptr,
          pages::textArg(pages::arg(a, 3)).value_or(""), pages::textArg(pages::arg(a, 4)).value_or(""),
          pages::arg(a, 5), pages::arg(a, 6), pages::textArg(pages::arg(a, 7)), pages::arg(a, 8).truthy(),
          pages::arg(a, 9));
    return {};
  });
  layer_.setHook("isShowMaxNumTip", [this](const host::Args& a) -> host::Value {
    isShowMaxNumTip(pages::arg(a, 0).truthy(), pages::textArg(pages::arg(a, 1)).value_or(""));
    return {};
  });
}

void BuyCountPage::popup(const host::Value& price, const host::Value& maxNum, Callback callback,
                         const std::string& title, const std::string& notice, const host::Value& minNum,
                         const host::Value& step, std::optional<std::string> priceText, bool isShowGold,
                         const host::Value& displayText) {
  Block b;
  b.maxNum = toNumber(maxNum).value_or(0);
  b.minNum = toNumber(minNum).value_or(1);
  b.step = toNumber(step).value_or(10);
  b.curNum = b.maxNum > 0 ? 1 : 0;
  if (!displayText.isNil()) {
    if (auto start = toNumber(displayText))
      b.curNum = *start;
    else
      layer_.log("BuyCountPage: start count is no number: " + valueText(displayText));
  }
  if (auto p = toNumber(price))
    b.price = *p;
  else
    layer_.log("BuyCountPage: price is no number: " + valueText(price));
  b.title = title;
  b.notice = notice;
  b.priceText = std::move(priceText);
  b.isShowGold = isShowGold;
  b.callback = std::move(callback);
  block = std::move(b);
  if (host::PageContainer* open = showing_.ask(layer_, kName)) draw(*open);
}

void BuyCountPage::isShowMaxNumTip(bool isShow, const std::string& showText) {
  block.isShow = isShow;
  block.showText = showText;
}

double BuyCountPage::total(double count, double price) {
  const double product = count * price;
  // A product such as 10 x 0.7 lands a hair above its whole value in binary;
  // that is no fraction to charge for.
  const double nearest = std::round(product);
  if (std::fabs(product - nearest) < 1e-9) return nearest;
  return std::ceil(product);
}

void BuyCountPage::draw(host::PageContainer& c) {
  pages::setLabel(layer_, c, "mTitle", block.title);
  pages::setLabel(layer_, c, "mPropNote", block.notice);
  // Without a caption the layout's own stays; an empty one replaces it.
  if (block.priceText) pages::setLabel(layer_, c, "mNeedTex", *block.priceText);
  if (host::Sprite* banner = c.getVarSprite("mBanner"))
    banner->setVisible(block.isShowGold);
  else
    layer_.log("no such var sprite ====>mBanner");
  redraw(c);
}

void BuyCountPage::redraw(host::PageContainer& c) {
  pages::setLabel(layer_, c, "mNum", numberToText(block.curNum));
  pages::setLabel(layer_, c, "mTotalNum", numberToText(total(block.curNum, block.price)));
  host::BlackBoard& board = layer_.host().board();
  const std::string count = numberToText(block.curNum);
  if (board.hasVarible(kBoardKey))
    board.setVarible(kBoardKey, count);
  else
    board.addVarible(kBoardKey, count);
}

void BuyCountPage::leave(host::PageContainer& c) {
  // A picker closed by its buttons is already gone; a push asked for since stays pending.
  if (showing_.container() == &c) showing_.gone();
}

void BuyCountPage::showTip() { layer_.host().messageBox().Msg_Box_Lan(block.showText); }

void BuyCountPage::closeWith(bool confirmed) {
  // The callback may still read the count from the board.
  const int opening = showing_.openings();
  if (confirmed)
    if (Callback cb = block.callback) cb(block.curNum);
  // The callback asked again: the picker stays, with the new goods.
  if (showing_.openings() != opening) return;
  forgetCount();
  // The pop lands later; a picker asked for meanwhile is a new one.
  showing_.gone();
  pages::postPopPage(layer_, kName);
}

void BuyCountPage::forgetCount() {
  if (layer_.host().board().hasVarible(kBoardKey)) layer_.host().board().delVarible(kBoardKey);
}

}  // namespace fl

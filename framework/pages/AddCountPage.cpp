/*
 * Runs a popup in which the player steps a number up and down and hands it to a callback on
 * confirming. popup() stores the request in block and asks for the page; a container returned at
 * once is drawn there, otherwise onEnter draws it. Presses pass through change(), which updates
 * block and redraws from it. The two closing buttons share close(), while onExit and onUnload
 * share leave().
 */
#include "framework/pages/AddCountPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace fl {

AddCountPage::AddCountPage(FeatureLayer& layer) : layer_(layer) {
  page_ = CommonPage::create(layer_, kName, pages::countPickerOptions(kLayout));
  auto on = [this](const char* name, std::function<void(host::PageContainer&)> fn) {
    page_->setHandler(name, std::move(fn));
  };
  Presses& press = page_->presses();
  on("onEnter", [this](host::PageContainer& c) {
    showing_.shown(c);
    draw(c);
  });
  on("onExit", [this](host::PageContainer& c) { leave(c); });
  on("onUnload", [this](host::PageContainer& c) { leave(c); });
  // Whole steps only: a press that would leave the bounds does nothing.
  press.on("onAddNum", [this](host::PageContainer& c) { change(c, block.curNum < block.maxNum, block.curNum + 1); });
  // The step is not cut to fit: from 1 with a step of 10, a maximum of 11 allows the press, but a
  // maximum of 10 refuses it.
  press.on("onAddNum10", [this](host::PageContainer& c) {
    change(c, block.curNum + block.step <= block.maxNum, block.curNum + block.step);
  });
  press.on("onReduceNum", [this](host::PageContainer& c) { change(c, block.curNum > block.minNum, block.curNum - 1); });
  press.on("onReduceNum10", [this](host::PageContainer& c) {
    change(c, block.curNum - block.step >= block.minNum, block.curNum - block.step);
  });
  press.confirm("onConfirm", [this] { close(true); });
  press.close("onClose", [this] { close(false); });

  // Arguments in order: maximum, callback, title, notice, minimum, step. Without a function as the
  // second, confirming just closes the picker.
  layer_.setHook("PopupAddCountPage", [this](const host::Args& a) -> host::Value {
    host::Value fn = pages::arg(a, 1);
    popup(pages::arg(a, 0), fn.isFunction() ? Callback([fn](double n) { fn({host::Value(n)}); }) : nullptr,
          pages::textArg(pages::arg(a, 2)).value_or(""), pages::textArg(pages::arg(a, 3)).value_or(""),
          pages::arg(a, 4), pages::arg(a, 5));
    return {};
  });
}

void AddCountPage::popup(const host::Value& maxNum, Callback callback, const std::string& title,
                         const std::string& notice, const host::Value& minNum, const host::Value& step) {
  Block b;
  b.maxNum = toNumber(maxNum).value_or(0);
  b.minNum = toNumber(minNum).value_or(0);
  b.step = toNumber(step).value_or(10);
  // With a maximum of 0 and the default minimum and step, the number stays 0 and all four step
  // buttons are disabled.
  b.curNum = b.maxNum > 0 ? 1 : 0;
  b.title = title;
  b.notice = notice;
  b.callback = std::move(callback);
  block = std::move(b);
  if (host::PageContainer* open = showing_.ask(layer_, kName)) draw(*open);
}

void AddCountPage::close(bool confirmed) {
  // Taken before the callback runs, so that a popup() made inside it shows up as a changed count.
  const int opening = showing_.openings();
  // The callback runs from a copy, because a popup() inside it replaces block and the callback
  // stored there.
  if (confirmed)
    if (Callback cb = block.callback) cb(block.curNum);
  // The callback asked again: the picker stays, with the new request.
  if (showing_.openings() != opening) return;
  // The pop lands later; a picker asked for meanwhile is a new one.
  showing_.gone();
  pages::postPopPage(layer_, kName);
}

void AddCountPage::leave(host::PageContainer& c) {
  // A picker closed by its buttons is already gone; a push asked for since stays pending.
  if (showing_.container() == &c) showing_.gone();
}

void AddCountPage::change(host::PageContainer& c, bool allowed, double to) {
  if (!allowed) return;
  block.curNum = to;
  redraw(c);
}

// Title and notice change only with a new request, so presses skip them and call redraw() alone.
void AddCountPage::draw(host::PageContainer& c) {
  pages::setLabel(layer_, c, "mlmjsjuanxiantitle", block.title);
  pages::setLabel(layer_, c, "mjuanxianNote", block.notice);
  redraw(c);
}

// Each button's condition repeats the test its press handler passes to change(); the two must be
// changed together.
void AddCountPage::redraw(host::PageContainer& c) {
  const Block& b = block;
  pages::setLabel(layer_, c, "mNum", numberToText(b.curNum));
  pages::setEnabled(layer_, c, "mAddButton1w", b.curNum < b.maxNum);
  pages::setEnabled(layer_, c, "mAddButton10w", b.curNum + b.step <= b.maxNum);
  pages::setEnabled(layer_, c, "mReduceButton1w", b.curNum > b.minNum);
  pages::setEnabled(layer_, c, "mReduceButton10w", b.curNum - b.step >= b.minNum);
}

}  // namespace fl

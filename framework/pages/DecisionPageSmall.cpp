/*
 * Builds a confirmation popup on a CommonPage, whose life cycle and presses are wired up in the
 * constructor. The show method stores the texts and the callback and then asks showing_ for an
 * open container; if it gets one, onEnter redraws it at once, otherwise the page's enter does the
 * drawing. Both cancelling presses and the confirming one meet in answer.
 */
#include "framework/pages/DecisionPageSmall.h"

#include "framework/pages/PageKit.h"

namespace fl {

DecisionPageSmall::DecisionPageSmall(FeatureLayer& layer) : layer_(layer) {
  CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) {
        showing_.shown(c);
        onEnter(c);
      })
      .exit([this] { showing_.gone(); })
      .unload([this] { showing_.gone(); });
  page_->presses()
      .confirm("onViewPackage", [this] { answer(true); })
      .close("onClose", [this] { answer(false); })
      .close("onFunction2", [this] { answer(false); });

  layer_.setHook("ShowDecisionPageSmall", [this](const host::Args& a) -> host::Value {
    host::Value func = pages::arg(a, 1);
    // An argument that yields no text leaves its key to show's default, and anything but a
    // function becomes a null callback, so the answer then just closes the popup.
    show(pages::textArg(pages::arg(a, 0)).value_or(""),
         func.isFunction() ? Callback([func](bool yes) { func({host::Value(yes)}); }) : nullptr,
         pages::textArg(pages::arg(a, 2)), pages::textArg(pages::arg(a, 3)), pages::textArg(pages::arg(a, 4)));
    return {};
  });
}

void DecisionPageSmall::show(const std::string& popMsg, Callback cb, std::optional<std::string> titleKey,
                             std::optional<std::string> confirmKey, std::optional<std::string> cancelKey) {
  // All members are set before the ask below, because an open popup is redrawn from them
  // immediately.
  pop_msg = popMsg;
  callback = std::move(cb);
  title = titleKey.value_or("@ShowMsgBoxTitle");
  confirm_button_text = confirmKey.value_or("@Sure");
  cancel_button_text = cancelKey.value_or("@Cancle");
  if (host::PageContainer* open = showing_.ask(layer_, kName)) onEnter(*open);
}

void DecisionPageSmall::onEnter(host::PageContainer& c) {
  // The message is wrapped as one piece, without a split at its line breaks.
  pages::setLabel(layer_, c, "mPopMsg", pages::wrapWhole(layer_, pop_msg, "PopupPageLineCount"));
  pages::setLabel(layer_, c, "mTitle", pages::langString(layer_, title));
  pages::setLabel(layer_, c, "mFunction1", pages::langString(layer_, confirm_button_text));
  pages::setLabel(layer_, c, "mFunction", pages::langString(layer_, cancel_button_text));
}

void DecisionPageSmall::answer(bool yes) {
  const int opening = showing_.openings();
  // Called through a copy, as a callback that calls show assigns a new one to the member during
  // the call.
  if (Callback cb = callback) cb(yes);
  // The callback asked again: the popup stays, with the new message.
  if (showing_.openings() != opening) return;
  // Once cleared, a further press that still reaches this popup cannot run the same callback
  // again.
  callback = nullptr;
  pop_msg.clear();
  pages::postPopPage(layer_, kName);
}

}  // namespace fl

/*
 * Shows a message popup and passes the player's choice to a callback. show stores the text and
 * callback, then redraws the open container or pushes the page, whose load step draws it. Both
 * buttons end in answer, which runs the callback and then closes the page unless the callback
 * asked for another message.
 */
#include "framework/pages/SimpleMessagePage.h"

#include "framework/pages/PageKit.h"

namespace fl {

SimpleMessagePage::SimpleMessagePage(FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  presses_.confirm("onButton", [this] { answer(true); });
  presses_.close("onClose", [this] { answer(false); });
  layer_.setHook("luaCreat_SimpleMessagePage", [this](const host::Args& args) -> host::Value {
    if (host::PageContainer* c = pages::creationContainer(args))
      c->registerFunctionHandler(guard_.wrap(presses_.routed(lifeCycle())));
    return {};
  });
  layer_.setHook("ShowSimpleMessagePage", [this](const host::Args& a) -> host::Value {
    // An argument that is no function leaves the callback empty, and answer then just closes the
    // page.
    host::Value func = pages::arg(a, 1);
    show(pages::textArg(pages::arg(a, 0)).value_or(""),
         func.isFunction() ? Callback([func](bool ok) { func({host::Value(ok)}); }) : nullptr);
    return {};
  });
}

void SimpleMessagePage::show(const std::string& tex, Callback func) {
  mMessageTex = tex;
  mMessageCallBack = std::move(func);
  showing_.opened();
  // An open popup is redrawn in place, so no second page is pushed over it.
  if (host::PageContainer* open = showing_.container()) return draw(*open);
  pages::pushPageNow(layer_, kName);
}

fl::LifeCycle SimpleMessagePage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        draw(c);
      })
      .enter([this](host::PageContainer& c) { showing_.shown(c); })
      .exit([this] { showing_.gone(); })
      .unload([this] { showing_.gone(); });
}

void SimpleMessagePage::draw(host::PageContainer& c) {
  pages::setLabel(layer_, c, "mPopMsg", pages::str(layer_, mMessageTex));
  pages::setLabel(layer_, c, "mTitle", pages::str(layer_, "@PackPreviewPageMsg"));
  pages::setLabel(layer_, c, "mConfirm", pages::str(layer_, "@YesTex"));
}

void SimpleMessagePage::answer(bool confirmed) {
  const int opening = showing_.openings();
  // Runs a copy, because the callback may call show, which replaces mMessageCallBack while it is
  // still running.
  if (Callback cb = mMessageCallBack) cb(confirmed);
  // The callback asked again: the message stays, with the new text.
  if (showing_.openings() != opening) return;
  mMessageTex.clear();
  mMessageCallBack = nullptr;
  pages::popPageNow(layer_, kName);
}

}  // namespace fl

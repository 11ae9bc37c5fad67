/*
 * Shows a titled message whose confirm button runs a function given by the opener. The texts and
 * the function are first stored on the module, by setText or onOpen, and drawn from there on
 * enter, so they must be set before the page is pushed. Confirm runs the function and then pops
 * the page, while close only pops it.
 */
#include "framework/pages/CommPopupPage.h"

#include "framework/pages/PageKit.h"

namespace fl {

CommPopupPage::CommPopupPage(FeatureLayer& layer) : layer_(layer) {
  CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle().enter([this](host::PageContainer& c) { onEnter(c); });
  page_->presses()
      .confirm("onFunction2",
               [this] {
                 // The copy keeps the function alive while it runs, even if it calls setText and
                 // so replaces confirmFun.
                 if (auto fn = confirmFun) fn();
                 pages::popPageNow(layer_, kName);
               })
      .close("onClose", [this] { pages::popPageNow(layer_, kName); });

  layer_.setHook("CommPopupPage.setText", [this](const host::Args& a) -> host::Value {
    host::Value fn = pages::arg(a, 3);
    setText(pages::textArg(pages::arg(a, 0)).value_or(""), pages::textArg(pages::arg(a, 1)).value_or(""),
            pages::textArg(pages::arg(a, 2)).value_or(""),
            fn.isFunction() ? std::function<void()>([fn] { fn(); }) : nullptr);
    return {};
  });
}

void CommPopupPage::setText(const std::string& title, const std::string& note1, const std::string& note2,
                            std::function<void()> confirm) {
  mTitle = title;
  mNote1 = note1;
  mNote2 = note2;
  confirmFun = std::move(confirm);
}

void CommPopupPage::onOpen(const Opening& o, host::PageContainer* shown) {
  setText(o.mTitle, o.mNote1, o.mNote2, o.confirmFun);
  // With no container shown yet, the stored fields wait for the enter event.
  if (shown) onEnter(*shown);
}

void CommPopupPage::onEnter(host::PageContainer& c) {
  pages::setLabel(layer_, c, "mTitle", pages::autoReturn(layer_, pages::langString(layer_, mTitle), width));
  pages::setLabel(layer_, c, "mPopMsg", pages::autoReturn(layer_, mNote1, width));
  pages::setLabel(layer_, c, "mFunction", pages::autoReturn(layer_, pages::langString(layer_, mNote2), width));
}

}  // namespace fl

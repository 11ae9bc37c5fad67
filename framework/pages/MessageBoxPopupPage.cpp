/*
 * Runs a one-button message dialog: onOpen stores the fields a caller gave, draw puts the stored
 * fields on the labels at entry or at once on a showing page, and the presses post the pop.
 */
#include "framework/pages/MessageBoxPopupPage.h"

#include "framework/pages/PageKit.h"

namespace fl {

MessageBoxPopupPage::MessageBoxPopupPage(FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  presses_
      .confirm("onButton",
               [this] {
                 // The pop is posted ahead of the page change, so the messages go out in that
                 // order. With mGoToPage empty the button only closes.
                 close();
                 if (!mGoToPage.empty()) pages::postChangePage(layer_, mGoToPage);
               })
      .close("onClose", [this] { close(); });
  layer_.setHook("luaCreat_MessageBoxPopupPage", [this](const host::Args& args) -> host::Value {
    if (host::PageContainer* c = pages::creationContainer(args))
      c->registerFunctionHandler(guard_.wrap(presses_.routed(lifeCycle())));
    return {};
  });
}

fl::LifeCycle MessageBoxPopupPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { draw(c); });
}

void MessageBoxPopupPage::onOpen(const Opening& o, host::PageContainer* shown) {
  // A field given as empty text still overwrites; only nullopt keeps the old value, mGoToPage of
  // an earlier opening included.
  for (auto [field, given] : {std::pair{&mTitle, &o.mTitle}, {&mPopMsg, &o.mPopMsg}, {&mConfrim, &o.mConfrim},
                              {&mGoToPage, &o.mGoToPage}})
    if (*given) *field = **given;
  if (shown) draw(*shown);
}

void MessageBoxPopupPage::draw(host::PageContainer& c) {
  pages::setLabel(layer_, c, "mTitle", pages::str(layer_, mTitle));
  pages::setLabel(layer_, c, "mPopMsg", pages::wrapWhole(layer_, mPopMsg, "MsgBoxPopupLineCount"));
  pages::setLabel(layer_, c, "mConfirm", pages::str(layer_, mConfrim));
}

void MessageBoxPopupPage::close() { pages::postPopPage(layer_, kName); }

}  // namespace fl

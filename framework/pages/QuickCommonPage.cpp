/*
 * Keeps a result text and draws it into the popup's label when the page is entered, or at once
 * when the popup is already shown. The text arrives through onOpen or the initQuickCommonPageData
 * hook, and has to be stored before the draw that reads it.
 */
#include "framework/pages/QuickCommonPage.h"

#include "framework/pages/PageKit.h"

namespace fl {

QuickCommonPage::QuickCommonPage(FeatureLayer& layer) : layer_(layer) {
  CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle().enter([this](host::PageContainer& c) { draw(c); });
  page_->presses().close("onClose", [this] { pages::postPopPage(layer_, kName); });
  page_->presses().confirm("onConform", [this] { pages::postPopPage(layer_, kName); });
  layer_.setHook("initQuickCommonPageData", [this](const host::Args& a) -> host::Value {
    initQuickCommonPageData(pages::textArg(pages::arg(a, 0)).value_or(""),
                            pages::textArg(pages::arg(a, 1)).value_or(""));
    return {};
  });
}

void QuickCommonPage::onOpen(const Opening& o, host::PageContainer* shown) {
  initQuickCommonPageData(o.title, o.context);
  // Without a shown container the stored text waits for the enter handler to draw it.
  if (shown) draw(*shown);
}

void QuickCommonPage::draw(host::PageContainer& c) {
  // Only layouts that have the label show the text.
  const int width = pages::settingNumber(layer_, "QuickEnhanceDescribe").value_or(0);
  pages::setLabelIfAny(layer_, c, "mQuickResult", pages::autoReturn(layer_, context, width));
}

void QuickCommonPage::initQuickCommonPageData(const std::string& t, const std::string& c) {
  title = t;
  context = c;
}

}  // namespace fl

/*
 * Builds and shows the summary text of one batch of trainings. onOpen stores the result in shown_
 * and draw turns it into wrapped text; the enter handler draws when the popup comes up, while
 * onOpen draws only when it is given a container already standing. The tool's name and the cost
 * per training are asked of SoulResonancePage at each draw, not carried in the opening. Both
 * buttons just pop the page, so the exit handler is where shown_ is cleared and the opener told.
 */
#include "crew/growth/ResonanceQuickPage.h"

#include <algorithm>

#include "crew/growth/SoulResonancePage.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"

namespace crew {

namespace {
// The tool's resource type for its name.
constexpr int kToolResType = 61001;
}  // namespace

ResonanceQuickPage::ResonanceQuickPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->presses()
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .confirm("onConform", [this] { fl::pages::postPopPage(layer_, kName); });
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { draw(c); })
      .exit([this](host::PageContainer&) {
        // The callback is moved out and shown_ emptied before the call, so that a callback which
        // opens this popup again does not have its new data wiped afterwards.
        const std::function<void()> closed = std::move(shown_.closed);
        shown_ = {};
        if (closed) closed();
      });
}

void ResonanceQuickPage::onOpen(const Opening& o, host::PageContainer* shown) {
  // An opening without its own close callback keeps the one of the showing
  // it redraws.
  std::function<void()> closed = o.closed ? o.closed : std::move(shown_.closed);
  // closed has to be settled before this assignment, which overwrites the callback still held in
  // shown_.
  shown_ = o;
  shown_.closed = std::move(closed);
  if (shown) draw(*shown);
}

void ResonanceQuickPage::draw(host::PageContainer& c) {
  const auto width = fl::pages::settingNumber(layer_, "QuickEnhanceDescribe");
  fl::pages::setLabel(layer_, c, "mQuickResult", fl::pages::autoReturn(layer_, resultText(), width.value_or(0)));
}

std::string ResonanceQuickPage::resultText() {
  // One entry per training: entries 10, 1, 10 at 5 tools each give n = 3, tens = 2 and 15 tools in
  // the text.
  const auto n = static_cast<double>(shown_.multiple.size());
  const auto tens = static_cast<double>(std::ranges::count(shown_.multiple, 10));
  std::string toolName;
  double perTraining = 0;
  if (SoulResonancePage* owner = layer_.module<SoulResonancePage>()) {
    const ResonanceCost cost = owner->cost();
    perTraining = static_cast<double>(cost.perTraining);
    if (auto info = layer_.host().resources().getResInfoByTypeAndId(kToolResType, cost.toolId, 100)) toolName = info->name();
  }
  std::string text = fl::pages::langString(layer_, "@ResonanceContent1",
                                           {host::Value(n), host::Value(shown_.addExp), host::Value(toolName),
                                            host::Value(perTraining * n)});
  if (tens != 0) text += fl::pages::langString(layer_, "@ResonanceContent2", {host::Value(tens)});
  if (shown_.addLevel != 0)
    text += fl::pages::langString(layer_, "@ResonanceContent3", {host::Value(shown_.addLevel)});
  if (shown_.levelLimit) text += fl::pages::str(layer_, "@ResonanceContent4");
  return text;
}

}  // namespace crew

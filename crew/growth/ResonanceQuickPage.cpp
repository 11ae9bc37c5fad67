#include "crew/growth/ResonanceQuickPage.h"

#include <algorithm>

#include "crew/growth/SoulResonancePage.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "host/Resources.h"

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
  page_->setHandler("onEnter", [this](host::PageContainer& c) { draw(c); });
  page_->setHandler("onExit", [this](host::PageContainer&) {
    multiple.clear();
    addExp = 0;
    addLevel = 0;
    levelLimit = false;
    if (SoulResonancePage* owner = layer_.module<SoulResonancePage>()) owner->isClickResonance = false;
  });
}

void ResonanceQuickPage::onOpen(const Opening& o, host::PageContainer* shown) {
  initResonanceQuickPageData(o.multiple, o.addExp, o.addLevel, o.levelLimit);
  if (shown) draw(*shown);
}

void ResonanceQuickPage::draw(host::PageContainer& c) {
  const auto width = fl::pages::settingNumber(layer_, "QuickEnhanceDescribe");
  fl::pages::setLabel(layer_, c, "mQuickResult", fl::pages::autoReturn(layer_, resultText(), width.value_or(0)));
}

void ResonanceQuickPage::initResonanceQuickPageData(std::vector<int> m, int exp, int level, bool limit) {
  multiple = std::move(m);
  addExp = exp;
  addLevel = level;
  levelLimit = limit;
}

std::string ResonanceQuickPage::resultText() {
  const auto n = static_cast<double>(multiple.size());
  const auto tens = static_cast<double>(std::ranges::count(multiple, 10));
  std::string toolName;
  double perTraining = 0;
  if (SoulResonancePage* owner = layer_.module<SoulResonancePage>()) {
    const ResonanceCost cost = owner->cost();
    perTraining = static_cast<double>(cost.perTraining);
    if (auto info = layer_.host().resources().getResInfoByTypeAndId(kToolResType, cost.toolId, 100)) toolName = info->name();
  }
  std::string text = fl::pages::langString(
      layer_, "@ResonanceContent1", {host::Value(n), host::Value(addExp), host::Value(toolName), host::Value(perTraining * n)});
  if (tens != 0) text += fl::pages::langString(layer_, "@ResonanceContent2", {host::Value(tens)});
  if (addLevel != 0) text += fl::pages::langString(layer_, "@ResonanceContent3", {host::Value(addLevel)});
  if (levelLimit) text += fl::pages::str(layer_, "@ResonanceContent4");
  return text;
}

}  // namespace crew

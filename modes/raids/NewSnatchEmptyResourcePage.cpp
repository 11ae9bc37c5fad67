#include "modes/raids/NewSnatchEmptyResourcePage.h"

#include "framework/pages/PageKit.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/NewSnatchIslandPage.h"
#include "modes/raids/SnatchPageKit.h"

namespace modes {

NewSnatchEmptyResourcePage::NewSnatchEmptyResourcePage(fl::FeatureLayer& layer)
    : SnatchPointPage(layer, layer.required<NewSnatchDataManager>()) {
  fl::CommonPage::Options o;
  o.handlerMap = {{"onClose", "onClose"}, {"onOccupyBtn", "onOccupy"}};
  for (int k = 1; k <= 3; ++k) o.handlerMap["onSelectionBtn" + std::to_string(k)] = "onSelectBattleRate";
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  using Page = fl::CommonPage;
  page_->setHandler("onLoad", [this](Page&, host::PageContainer& c, const std::string&) {
    c.loadCcbiFile(kLayout);
    loadTexts(c, 0.15f, false);
  });
  page_->setHandler("onEnter", [this](Page&, host::PageContainer& c, const std::string&) { onEnter(c); });
  page_->setHandler("onExit", [](Page&, host::PageContainer& c, const std::string&) {
    c.removeMessage(host::MSG_SEVERINFO_UPDATE);
  });
  page_->setHandler("onReceiveMessage",
                    [this](Page&, host::PageContainer& c, const std::string&) { onReceiveMessage(c); });
  page_->setHandler("onSelectBattleRate", [this](Page&, host::PageContainer& c, const std::string& event) {
    onSelectBattleRate(c, event);
  });
  page_->setHandler("onOccupy", [this](Page&, host::PageContainer&, const std::string&) { onOccupy(); });
  page_->setHandler("onClose",
                    [this](Page&, host::PageContainer&, const std::string&) { fl::pages::postPopPage(layer_, kName); });
}

void NewSnatchEmptyResourcePage::onEnter(host::PageContainer& c) {
  c.registerMessage(host::MSG_SEVERINFO_UPDATE);
  selectDefaultRate();
  updateSelectInfo(c);
  refreshSelfMinesInfo(c);
}

void NewSnatchEmptyResourcePage::onOccupy() {
  if (currentCheck == 0) {
    kit::say(layer_, "@NewSnatchEarnEmpty");
    return;
  }
  sendTake(-1);
}

void NewSnatchEmptyResourcePage::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  const auto* update = m ? m->getTrueType<host::MsgSeverInfoUpdate>() : nullptr;
  if (!update || update->opcode() != NewSnatchDataManager::OPCODE_NEW_SNATCH_TAKE_S) return;
  const int status = manager_.takenStatus.value_or(-1);
  if (status == 0) kit::setBoard(layer_, NewSnatchIslandPage::kOccupyResultKey, "1");
  if (status == 2) kit::say(layer_, "@NewSnatchAlreadyTaken");
  fl::pages::postPopPage(layer_, kName);
}

}  // namespace modes

/*
 * Lets the player pick one of three battle rates and take an empty point, then waits for the
 * server's answer. The answer arrives as a server-info message, at which the popup reads the taken
 * status from the manager and pops itself. On success it first sets a board flag, which the island
 * page reads once it learns of the pop, so the flag has to come before it.
 */
#include "modes/raids/NewSnatchEmptyResourcePage.h"

#include <utility>

#include "framework/pages/PageKit.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/NewSnatchIslandPage.h"
#include "modes/raids/SnatchPageKit.h"

namespace modes {

NewSnatchEmptyResourcePage::NewSnatchEmptyResourcePage(fl::FeatureLayer& layer)
    : SnatchPointPage(layer, layer.required<NewSnatchDataManager>()) {
  fl::CommonPage::Options o;
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  page_->lifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        loadTexts(c, 0.15f, false);
      })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([](host::PageContainer& c) { c.removeMessage(host::MSG_SEVERINFO_UPDATE); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
  declareTakeAnswer(page_->answers());
  page_->presses()
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .on("onOccupyBtn", [this] { onOccupy(); })
      .numbered("onSelectionBtn", 1, 3, [this](host::PageContainer& c, int k) { onSelectBattleRate(c, k); });
}

void NewSnatchEmptyResourcePage::onEnter(host::PageContainer& c) {
  c.registerMessage(host::MSG_SEVERINFO_UPDATE);
  // An answer noted during an earlier visit must not close this one.
  takeAnswered_ = false;
  selectDefaultRate();
  updateSelectInfo(c);
  refreshSelfMinesInfo(c);
}

void NewSnatchEmptyResourcePage::onOccupy() {
  if (currentCheck == 0) {
    kit::say(layer_, "@NewSnatchEarnEmpty");
    return;
  }
  sendTake(page_->answers(), -1);
}

void NewSnatchEmptyResourcePage::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  const auto* update = m ? m->getTrueType<host::MsgSeverInfoUpdate>() : nullptr;
  if (!update || update->opcode() != NewSnatchDataManager::OPCODE_NEW_SNATCH_TAKE_S) return;
  // The exchange uses up the note, so one answer closes the popup once.
  if (!std::exchange(takeAnswered_, false)) return;
  // A missing status becomes -1, which closes the popup without flag or notice.
  const int status = manager_.takenStatus.value_or(-1);
  if (status == 0) kit::setBoard(layer_, NewSnatchIslandPage::kOccupyResultKey, "1");
  if (status == 2) kit::say(layer_, "@NewSnatchAlreadyTaken");
  fl::pages::postPopPage(layer_, kName);
}

}  // namespace modes

/*
 * Shows the fruits of a multiple pick on numbered cards, together with the seed panel. The fruits
 * and seeds must be set before the page is entered, since onEnter draws from them. While the page
 * is up it listens to the page stack, hiding beneath other pages and returning when they are
 * popped; a press on a card opens the page of that fruit's kind.
 */
#include "items/noxpod/PickedMultiNoxpod.h"

#include <cstdio>

#include "GameMessages.pb.h"
#include "host/Records.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "items/noxpod/PickedOneNoxpod.h"
#include "host/ServerDateManager.h"

namespace items {

namespace {
// onEnter registers these and onExit removes them from the same list, so a message added here is
// covered on both sides.
constexpr int kStackMessages[] = {host::MSG_MAINFRAME_POPPAGE, host::MSG_MAINFRAME_PUSHPAGE,
                                  host::MSG_MAINFRAME_CHANGEPAGE};

// Matches the control names, which pad to two digits: 3 gives "03" and 10 gives "10". The card
// presses differ, as they put a fixed 0 before the number.
std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}
}  // namespace

PickedMultiNoxpod::PickedMultiNoxpod(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onMessage(c); });
  page_->presses()
      .on("onFruitList", [this] { showFruitBag(layer_, kName); })
      .close("onContinue", [this] { fl::pages::postHideCover(layer_, kName); })
      // The cover leaves by its continue; its close does nothing.
      .on("onClose", [] {})
      // The tenth card's callback is "onReward010".
      .numbered("onReward0", 1, kCards, [this](int n) { showFruit(n); });
}

void PickedMultiNoxpod::onEnter(host::PageContainer& c) {
  host::NoxpodServices& noxpods = layer_.host().noxpodServices();
  fl::Common* common = layer_.module<fl::Common>();
  for (int n = 1; n <= kCards; ++n) {
    const std::string k = twoDigits(n);
    // Visibility is set for used and unused cards alike. With eight fruits, card 9 is hidden and
    // skipped, which also keeps the index below within the list.
    const bool shown = n <= static_cast<int>(fruitIds.size());
    for (const char* control : {"mReward", "mFruitPic", "mFruitName"}) fl::pages::setVisible(layer_, c, control + k, shown);
    if (!shown) continue;
    const auto fruit = noxpods.noxpod(fruitIds[static_cast<std::size_t>(n - 1)]);
    if (!fruit) {
      layer_.log("PickedMultiNoxpod: fruit " + std::to_string(fruitIds[static_cast<std::size_t>(n - 1)]) +
                 " is not held; its card stays blank");
      continue;
    }
    if (common) common->setFrameQuality(c.getVarMenuItemImage("mReward" + k), host::Value(fruit->quality));
    fl::pages::setSprite(layer_, c, "mFruitPic" + k, fruit->iconPic);
    fl::pages::setLabel(layer_, c, "mFruitName" + k, fruit->name);
  }
  drawSeedPanel(layer_, c, seedMap);
  for (int m : kStackMessages) c.registerMessage(m);
}

void PickedMultiNoxpod::onExit(host::PageContainer& c) {
  for (int m : kStackMessages) c.removeMessage(m);
}

// A page pushed above hides the cover through the frame, and the pop shows it again; the one page
// name tested below closes the cover through postHideCover instead. A change to AdventurePage
// leaves the visibility as it is, while other changes hide the cover.
void PickedMultiNoxpod::onMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m) return;
  host::MainFrame& frame = layer_.host().mainFrame();
  if (fl::pages::poppedPage(c)) {
    frame.setCoverVisible(true);
  } else if (const auto* push = m->getTrueType<host::MsgMainFramePushPage>()) {
    if (push->pagename() == "PopupWeixinPage") {
      fl::pages::postHideCover(layer_, kName);
    } else {
      frame.setCoverVisible(false);
    }
  } else if (const auto* change = m->getTrueType<host::MsgMainFrameChangePage>()) {
    if (change->pagename() != "AdventurePage") frame.setCoverVisible(false);
  }
}

// Position 3 reads fruitIds[2]; a position past the list or a fruit without a record does nothing.
// The lookup uses the record id, but the page is opened by the record's itemid, after the board
// key is set.
void PickedMultiNoxpod::showFruit(int position) {
  if (position < 1 || position > static_cast<int>(fruitIds.size()) || position > kCards) return;
  const host::NoxpodInfo* record =
      layer_.host().serverData().getUserNoxpodById(fruitIds[static_cast<std::size_t>(position - 1)]);
  if (!record) return;
  layer_.host().board().setVarible("JumpFruitFromPage", "AdventurePage");
  layer_.host().noxpodServices().showNoxpodPage(record->itemid(), true, false);
}

}  // namespace items

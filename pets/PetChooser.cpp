/*
 * Runs a full-screen choice of one pet or skill on behalf of a caller's page. Entry starts a Visit
 * from the caller's block, rebuild hands the visit's choice and order to the shared list builder,
 * and taps move the choice and its mark. Confirming either writes the choice into the block's
 * result and changes page at once, or sends the caller's request and leaves the page change to
 * confirmed. Without a live visit, taps, order changes and confirms do nothing.
 */
#include "pets/PetChooser.h"

#include <algorithm>

#include "framework/pages/PageKit.h"
#include "framework/runtime/GeneralPacketHandler.h"

namespace pets {

namespace fp = fl::pages;

// The block holds pointers into the caller's data, and the two texts are kept as bare pointers, so
// all of them must outlive the chooser.
PetChooser::PetChooser(fl::FeatureLayer& layer, PetChooseList& builder, ChooserBlock block, const char* pageName,
                       const char* titleKey, std::function<void(SelectFunction)> registerSelect)
    : layer_(layer),
      builder_(builder),
      block_(std::move(block)),
      pageName_(pageName),
      titleKey_(titleKey),
      registerSelect_(std::move(registerSelect)) {}

void PetChooser::onEnter(host::PageContainer& c) {
  visit_.emplace();
  // Visits are numbered from 1, so a late confirm answer can be matched to the visit that asked
  // for it.
  visit_->serial = ++visits_;
  return_.opened();
  visit_->container = &c;
  visit_->list.make(layer_, c, "mChangeContent", 4, 4);
  visit_->desOrder = true;
  const auto& pre = *block_.preselect;
  // Set before rebuild, which marks the choice. An absent or empty preselect list starts the visit
  // with no choice.
  if (pre && !pre->empty()) visit_->choice = pre->front();
  rebuild();
  block_.result->reset();
  registerSelect_(guard_.wrap([this](host::PageContainer& cell) { select(cell); }));
  fp::setLabel(layer_, c, "mRepLaceMem", fp::str(layer_, titleKey_));
}

void PetChooser::onExit(host::PageContainer&) {
  if (visit_) visit_->list.destroy();
  visit_.reset();
}

void PetChooser::rebuild() {
  if (!visit_) return;
  std::optional<PetIds> mark;
  if (visit_->choice) mark = PetIds{*visit_->choice};
  // Other pages use the same builder, so each parameter is set again. A leftover include list
  // would hide rows here.
  builder_.sortFunction = *block_.sortFunction;
  builder_.exclude = *block_.exclude;
  builder_.selected = mark;
  builder_.include.reset();
  visit_->list.clear();
  if (host::CCReViScrollViewFacade* f = visit_->list.facade()) builder_.buildItem(*f, visit_->desOrder);
  fp::setLabel(layer_, *visit_->container, "mFuncLable",
               fp::str(layer_, visit_->desOrder ? "@OrderByAsce" : "@OrderByDesc"));
}

void PetChooser::select(host::PageContainer& cell) {
  if (!visit_) return;
  auto id = fl::pages::shownId(cell);
  if (!id) return;
  // With 5 chosen, a tap on 8 unmarks 5 and marks 8; a second tap on 8 leaves no choice.
  if (visit_->choice == *id) {
    builder_.setMarked(*id, false);
    visit_->choice.reset();
  } else {
    if (visit_->choice) builder_.setMarked(*visit_->choice, false);
    builder_.setMarked(*id, true);
    visit_->choice = *id;
  }
  builder_.redrawMarks();
}

void PetChooser::onChangeOrder() {
  if (!visit_) return;
  visit_->desOrder = !visit_->desOrder;
  rebuild();
}

// Goes by store order, not by the list's sorting: store 3, 7, 9 with 3 excluded gives 7. If every
// id is excluded, the current choice stays.
void PetChooser::selectFirst(const PetIds& storeOrder) {
  if (!visit_) return;
  const auto& ex = *block_.exclude;
  for (std::int64_t id : storeOrder) {
    if (ex && std::find(ex->begin(), ex->end(), id) != ex->end()) continue;
    visit_->choice = id;
    rebuild();
    return;
  }
}

void PetChooser::onConfirm() {
  if (!visit_) return;
  const std::optional<std::int64_t> choice = visit_->choice;
  const auto& callback = *block_.confirmCallback;
  const auto& opcode = *block_.confirmOpcode;
  // Without a callback or a positive choice, the choice, even an absent one, goes straight back
  // through the block's result.
  if (choice && *choice > 0 && callback) {
    auto* handler = layer_.module<fl::GeneralPacketHandler>();
    // Tested before sending, because after a request only its answer leads on to the page change.
    if (!opcode || !handler) {
      layer_.log(std::string(pageName_) + ": a confirm request without an answer to wait for; not sent");
      return;
    }
    auto send = callback;
    send(*choice);
    handler->waitForOpcode(*opcode, guard_.wrap([this, serial = visit_->serial] { confirmed(serial); }));
    return;
  }
  *block_.result = choice;
  return_.returnTo(*block_.jump2Page);
  fp::postChangePage(layer_, *block_.jump2Page);
}

void PetChooser::confirmed(std::uint64_t serial) {
  // The player left this visit before the answer came: the answer has been
  // applied to the player's data already; the screen and the block stay as
  // the player and the next caller left them.
  if (!visit_ || visit_->serial != serial) {
    layer_.log(std::string(pageName_) + ": confirm answer after the chooser was left; no page change");
    return;
  }
  visit_->choice.reset();
  block_.result->reset();
  // Taken before clear runs on the block that holds the page name.
  const std::string target = *block_.jump2Page;
  return_.returnTo(target);
  fp::postChangePage(layer_, target);
  block_.clear();
}

}  // namespace pets

/*
 * Lets the player choose an owned item for one slot. Entry reads the slot from the board, fetches
 * the items of its type and builds a sorted scroll list; tapping a row marks or unmarks it, and
 * confirm sends the marked item with the slot's position and type. A successful answer leads back
 * to the team page. The choice is held as an id, because a cell can be redrawn for another item;
 * the pointer to the marked cell only serves to repaint it and must be dropped whenever the cells
 * are.
 */
#include "items/vantaform/VantaformSelectPage.h"

#include <algorithm>
#include <cmath>

#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "UserVantaformMoves_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "items/vantaform/VantaformUntil.h"

namespace items {

namespace pb = UserVantaformMoves_pb;

VantaformSelectPage::VantaformSelectPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers().on<pb::OPVantastepUpBattleRet>(OP_pb::OPCODE_VANTASTEP_UP_BATTLE_S,
                                                  [this](const pb::OPVantastepUpBattleRet& m) { onPlaced(m); });
  page_->presses()
      .confirm("onConfirm", [this](host::PageContainer& c) { onConfirm(c); })
      .on("onOrderByDesc", [this](host::PageContainer& c) { onOrder(c); })
      .row(kScrollView, "onSelected", [this](host::PageContainer& cell) { onSelected(cell); });
}

// --- life cycle

bool VantaformSelectPage::readSlot() {
  // The slot is written as position, type and current item id, joined by #. For example, "2#3#15"
  // gives position 2, type 3 and item 15; parts after the third are ignored.
  host::BlackBoard& board = layer_.host().board();
  if (!board.hasVarible(kSlotKey)) return false;
  const std::vector<std::string> parts = fl::Split(board.getVarible(kSlotKey), "#");
  if (parts.size() < 3) return false;
  const auto pos = fl::toInteger<int>(parts[0]);
  const auto type = fl::toInteger<int>(parts[1]);
  const auto current = fl::toInteger<std::int64_t>(parts[2]);
  // All three parts must be numbers before a field is set, so a bad text never leaves half a slot
  // behind.
  if (!pos || !type || !current) return false;
  position = *pos;
  selectType = *type;
  battleSixId = *current;
  return true;
}

void VantaformSelectPage::onEnter(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mTabSkill", fl::pages::str(layer_, "@Vantaform"));
  selectedId = 0;
  markedCell_ = nullptr;
  vantaFormSelectList.clear();
  if (readSlot()) {
    if (VantaformManager* manager = layer_.module<VantaformManager>())
      vantaFormSelectList = manager->getVantaformInfoByType(selectType, battleSixId);
  } else {
    // Without a readable slot there is nothing to place: an empty list, and
    // confirm goes back to the team page without a request.
    layer_.log(std::string(kName) + ": no readable " + kSlotKey + "; the list stays empty");
  }
  // The scroll view has to be set up before buildList clears and fills it; onExit deletes it
  // again.
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kScrollView, 6, 6);
  buildList(c);
}

void VantaformSelectPage::onExit(host::PageContainer& c) {
  // The slot text serves one visit. Left on the board, it would be read again by a later entry
  // that brought no slot of its own.
  layer_.host().board().delVarible(kSlotKey);
  if (fl::Common* common = layer_.module<fl::Common>()) {
    common->clearScrollView(&c);
    common->deleteScrollView(&c);
  }
  selectedId = 0;
  selectType = 0;
  battleSixId = 0;
  position = 0;
  markedCell_ = nullptr;
  vantaFormSelectList.clear();
  isDesc = true;
}

// Builds all rows anew from vantaFormSelectList. Rows find their item by index in this list, so
// any change to its order or content needs another call.
void VantaformSelectPage::buildList(host::PageContainer& c) {
  VantaformManager* manager = layer_.module<VantaformManager>();
  fl::Common* common = layer_.module<fl::Common>();
  if (!manager || !common) return;
  common->clearScrollView(&c);
  // Clearing the view discards the cells, so the pointer must not outlive them.
  markedCell_ = nullptr;
  // Items equal in every key can land in either order, since std::sort does not keep the order of
  // equals.
  std::sort(vantaFormSelectList.begin(), vantaFormSelectList.end(), [this, manager](std::int64_t a, std::int64_t b) {
    return isDesc ? manager->sortVantaformIdByDesc(a, b) : manager->sortVantaformIdByAsce(a, b);
  });
  common->buildItems(&c, static_cast<int>(vantaFormSelectList.size()), kRowLayout,
                     page_->presses().rows(kScrollView, [this](const std::string& event, host::PageContainer& cell) {
                       if (event != "luaRefreshItemView") return;
                       // Drawing also notes the item's id on the cell; onSelected reads that note
                       // to learn which item was tapped.
                       if (const auto id = noteShownVantaform(cell, vantaFormSelectList)) drawRow(cell, *id);
                     }));
}

// --- presses

void VantaformSelectPage::onOrder(host::PageContainer& c) {
  // Turning the order also drops the choice, so after the rebuild no row is marked and confirm
  // would place nothing.
  isDesc = !isDesc;
  selectedId = 0;
  markedCell_ = nullptr;
  fl::pages::setLabel(layer_, c, "mFuncLable", fl::pages::str(layer_, isDesc ? "@OrderByDesc" : "@OrderByAsce"));
  buildList(c);
}

void VantaformSelectPage::onConfirm(host::PageContainer&) {
  // An id of 0 stands for no choice: confirm then just leaves, without a request.
  if (selectedId == 0) return fl::pages::postChangePage(layer_, "TeamPage");
  // Ids are held in 64 bits but the message takes 32. An id that does not fit is not sent, as a
  // cut-off value could name another item.
  const auto id = fl::fittingId<std::int32_t>(layer_, kName, "item", selectedId);
  if (!id) return;
  fl::pages::ask<pb::OPVantastepUpBattle>(layer_, page_->answers(), OP_pb::OPCODE_VANTASTEP_UP_BATTLE_S,
                                          OP_pb::OPCODE_VANTASTEP_UP_BATTLE_C, true,
                                          [this, &id](pb::OPVantastepUpBattle& m) {
                                            m.set_position(position);
                                            m.set_vantasteptype(selectType);
                                            m.set_vantastepid(*id);
                                          });
}

void VantaformSelectPage::onPlaced(const pb::OPVantastepUpBattleRet& m) {
  // On failure the page stays with its mark, so the player can confirm again or choose another
  // item.
  if (m.success()) fl::pages::postChangePage(layer_, "TeamPage");
}

// --- rows

void VantaformSelectPage::onSelected(host::PageContainer& cell) {
  const auto id = drawnVantaform(cell);
  if (!id) return;
  // A second tap on the marked row takes the choice back.
  if (*id == selectedId) {
    selectedId = 0;
    markedCell_ = nullptr;
    return drawMark(cell, false);
  }
  // Only one row may carry the mark. The pointer is null when the marked item's cell has since
  // been redrawn for another item; there is then no old mark to paint over.
  if (markedCell_ && markedCell_ != &cell) drawMark(*markedCell_, false);
  selectedId = *id;
  markedCell_ = &cell;
  drawMark(cell, true);
}

void VantaformSelectPage::drawRow(host::PageContainer& cell, std::int64_t id) {
  const auto v = layer_.host().vantaformServices().vantaform(id);
  VantaformManager* manager = layer_.module<VantaformManager>();
  // Without a view of the item the row keeps its note but nothing is drawn.
  if (!v || !manager) {
    layer_.log(std::string(kName) + ": item " + std::to_string(id) + " is not held; its row stays blank");
    return;
  }
  fl::pages::setSprite(layer_, cell, "mMemQuality", v->qualityImage);
  fl::pages::setLabel(layer_, cell, "mName", v->name);
  // The value is rounded down, so 1234.9 shows as 1234; one that gives no integer shows as 0.
  fl::pages::setLabel(layer_, cell, "mMemValue",
                      std::to_string(fl::toInteger<std::int64_t>(std::floor(v->value)).value_or(0)));
  fl::pages::setSprite(layer_, cell, "mHeadPic", v->iconPic);
  fl::pages::setMenuImages(cell, "mQualityFrame", v->frameNormal, v->frameSelected);
  manager->drawStars(cell, "mStar", v->starLevel);
  const bool carried = !v->carriedBy.empty();
  // Set both ways, because a reused cell may still show the carrier of its former item.
  fl::pages::setVisible(layer_, cell, "mResonanceNode", carried);
  fl::pages::setVisible(layer_, cell, "mSubscriptPic", carried);
  if (carried) {
    // The name has a label of its own, so the text is built with an empty one.
    fl::pages::setLabel(layer_, cell, "mResonance", manager->carriedByText(""));
    fl::pages::setLabel(layer_, cell, "mResonanceName", v->carriedBy);
  }
  // The mark follows the id, not the cell. If item 7 is marked and its cell is redrawn for item 9,
  // the pointer is cleared and the cell unmarked; when item 7 is drawn again, in whichever cell,
  // that cell becomes the marked one.
  const bool marked = id == selectedId;
  if (marked) markedCell_ = &cell;
  else if (markedCell_ == &cell) markedCell_ = nullptr;
  drawMark(cell, marked);
}

void VantaformSelectPage::drawMark(host::PageContainer& cell, bool marked) {
  host::Frames& frames = layer_.host().frames();
  const std::string image =
      marked ? frames.getContentSelectedSpirte("Normal") : frames.getContentUnselectedSpirte("Normal");
  // Both button states get the same image, so pressing the button does not make the mark flicker.
  fl::pages::setMenuImages(cell, "mSelect", image, image);
}

}  // namespace items

/*
 * Lists equipment as rows and hands a tapped piece's id to the derived picker. A caller fills
 * block with setList and the return page with markPrevPage; entering the page or pressing the
 * order button runs build, which sorts block.list in place and creates the rows. Each row stores
 * the id it drew, and both onSelected and redrawMarks work from that id, not the row number. rows_
 * points at cells the scroll view owns, so it has to be emptied whenever that view is cleared or
 * deleted.
 */
#include "equipment/EquipPicker.h"

#include <algorithm>

#include "host/Records.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "GameMessages.pb.h"
#include "host/ServerDateManager.h"

namespace fl::equip {

namespace {

constexpr const char* kDrawnId = "drawnId";

// S ranks before A: quality 5 counts as 0.
int rank(int quality) { return quality == 5 ? 0 : quality; }

// Empty for a row that drew no piece, because drawRow clears the field then.
std::optional<std::int64_t> drawnId(const host::PageContainer& cell) {
  return toInteger<std::int64_t>(cell.getField(kDrawnId));
}

}  // namespace

std::vector<const host::UserEquipInfo*> ownedEquipment(FeatureLayer& layer) {
  host::ServerDateManager& data = layer.host().serverData();
  std::vector<const host::UserEquipInfo*> out;
  const int n = data.getUserEquipInfoTotalNum();
  // Indexes without a record are skipped, so the result can be shorter than the host's total.
  for (int i = 0; i < n; ++i)
    if (const host::UserEquipInfo* r = data.getEquipInfoByIndex(i)) out.push_back(r);
  return out;
}

// presses_ is built from the member pageName_, since the parameter has been moved from by then.
// This needs pageName_ declared before presses_.
EquipPicker::EquipPicker(FeatureLayer& layer, std::string pageName)
    : layer_(layer), pageName_(std::move(pageName)), presses_(layer, pageName_) {
  const auto toCareer = [this] { pages::postChangePage(layer_, "CareerPage"); };
  // The mark is read at the press, not here, so a caller may set it at any time before; without
  // one, confirm goes to AdventurePage.
  presses_.confirm("onConfirm", [this] { pages::postChangePage(layer_, mark.prevPage.value_or("AdventurePage")); })
      .on("onOrderByDesc",
          [this](host::PageContainer& c) {
            block.sortDesc = !block.sortDesc;
            build(c);
          })
      .on("onFunciton", toCareer)
      .row(kScrollView, "onSelected", [this](host::PageContainer& cell) { onSelected(cell); })
      // The empty list's button, which stands in the list.
      .under(kScrollView, "onFunciton", toCareer);
  // The hook's name joins a fixed prefix and the page name, as in OnCreate__EquipMultiSelect.
  pages::defineCreationHook(layer_, pageName_, "OnCreate__" + pageName_, presses_.routed(lifeCycle()));
}

void EquipPicker::setList(const std::vector<const host::UserEquipInfo*>& records, const EquipFilter& filter,
                          EquipOrder sortFunc, std::optional<bool> descending) {
  std::vector<host::EquipView> views;
  host::EquipViews& equips = layer_.host().equipViews();
  // Null records are dropped before the filter runs, which takes a reference.
  for (const host::UserEquipInfo* r : records)
    if (r && (!filter || filter(*r))) views.push_back(equips.equip(r->id()));
  block.list = std::move(views);
  block.sortFunc = sortFunc ? std::move(sortFunc) : qualityAndLevelOrder();
  block.sortDesc = descending.value_or(true);
}

// The first difference decides, in the order choice, in battle, carried, quality, level, quantity.
// The first three ignore the direction, so chosen and fighting pieces stay on top when the list is
// turned round.
bool EquipPicker::sortByQualityAndLevel(const host::EquipView& a, const host::EquipView& b) const {
  if (choiceSortsFirst()) {
    const bool ca = isChosen(a.id), cb = isChosen(b.id);
    if (ca != cb) return ca;
  }
  if (a.isInBattle != b.isInBattle) return a.isInBattle;
  if (a.isInBattle && a.isEquipCarriedBy != b.isEquipCarriedBy) return a.isEquipCarriedBy;
  const bool desc = block.sortDesc;
  // Descending puts the smaller rank first. Qualities 1, 5 and 4 rank 1, 0 and 4, which gives 5,
  // 1, 4 descending and 4, 1, 5 ascending.
  if (rank(a.quality) != rank(b.quality)) return desc ? rank(a.quality) < rank(b.quality) : rank(a.quality) > rank(b.quality);
  if (a.level != b.level) return desc ? a.level > b.level : a.level < b.level;
  if (a.quantity != b.quantity) return desc ? a.quantity > b.quantity : a.quantity < b.quantity;
  // Equal pieces must compare false both ways, as the standard sort requires a strict order.
  return false;
}

EquipOrder EquipPicker::qualityAndLevelOrder() const {
  // Captures the picker itself, so a flipped sortDesc takes effect without a new function, but the
  // function must not outlive the picker.
  return [this](const host::EquipView& a, const host::EquipView& b) { return sortByQualityAndLevel(a, b); };
}

void EquipPicker::markPrevPage(const std::string& prevPage, const std::string& title) {
  mark.prevPage = prevPage;
  mark.title = title;
}

// --- page events

LifeCycle EquipPicker::lifeCycle() {
  return LifeCycle()
      .init([] {})
      .execute([] {})
      .unload([] {})
      .animationDone([] {})
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        if (Common* common = layer_.module<Common>()) common->initScrollView(&c, kScrollView, 6, 6);
        build(c);
      })
      .exit([this](host::PageContainer& c) {
        // Emptied before the scroll view is deleted, so no pointer to a deleted cell remains for
        // redrawMarks.
        rows_.clear();
        if (Common* common = layer_.module<Common>()) common->deleteScrollView(&c);
      })
      .unexpected(layer_, "unExpected event Name : ");
}

void EquipPicker::build(host::PageContainer& c) {
  Common* common = layer_.module<Common>();
  // Done before the first early return, so rows_ holds no old cells on whichever path build ends.
  rows_.clear();
  if (!common) return;
  common->clearScrollView(&c);
  host::ScrollView* view = c.getVarScrollView(kScrollView);
  if (!view) {
    layer_.log(pageName_ + ": the layout has no " + std::string(kScrollView));
    return;
  }
  // An absent list, before the first setList, is treated like an empty one.
  if (!block.list || block.list->empty()) {
    showEmpty(*view);
    return;
  }
  // The label names the order the next press brings: while the list is descending it offers
  // ascending.
  pages::setLabel(layer_, c, "mFuncLabel", pages::str(layer_, block.sortDesc ? "@OrderByAsce" : "@OrderByDesc"));
  // Pieces the order cannot tell apart keep the order the caller gave.
  std::stable_sort(block.list->begin(), block.list->end(),
                   block.sortFunc ? block.sortFunc : qualityAndLevelOrder());
  common->buildItems(&c, static_cast<int>(block.list->size()), kRowLayout,
                     presses_.rows(kScrollView, [this](const std::string& event, host::PageContainer& cell) {
                       onRowEvent(event, cell);
                     }, fl::Presses::Unknown::CellsOwnLine));
  view->forceRecaculateChildren();
}

void EquipPicker::showEmpty(host::ScrollView& view) {
  host::Node* content = view.getContainer();
  if (!content) return;
  auto button = layer_.host().createContainer(kEmptyLayout);
  // The button is routed as a row of the list, so its press reaches the handler registered under
  // the scroll view and opens CareerPage.
  button->registerFunctionHandler(presses_.rows(kScrollView, {}));
  pages::setLabel(layer_, *button, "mButtonLabel", pages::str(layer_, "@GoCreerGetEquip"));
  auto node = button->asNode();
  node->setPosition({0, 0});
  content->addChild(node);
  view.setContentSize(node->getContentSize());
  // The offset is the height left over: a view 600 high with a button 100 high gives 500.
  view.setContentOffset({0, view.getViewSize().height - node->getContentSize().height});

  const host::Size area = view.getViewSize();
  pages::addShadowedTip(layer_, *content, pages::str(layer_, "@NoEquipToReplace"), {area.width / 2, area.height / 2});
}

// --- rows

const host::EquipView* EquipPicker::viewAt(int row) const {
  // Rows count from 1, so row 1 is the first entry; 0 or a number past the end gives null.
  if (!block.list || row < 1 || row > static_cast<int>(block.list->size())) return nullptr;
  return &(*block.list)[static_cast<std::size_t>(row - 1)];
}

void EquipPicker::onRowEvent(const std::string& event, host::PageContainer& cell) {
  if (event == "luaRefreshItemView") {
    drawRow(cell);
  } else {
    layer_.log("unExpected event Name : " + event);
  }
}

void EquipPicker::onSelected(host::PageContainer& cell) {
  // The piece this row drew, even when the list changed under it.
  const auto id = drawnId(cell);
  if (!id) return;
  // setList may have replaced the list since the row was drawn; an id no longer in it is not
  // passed to tap.
  const bool known = block.list && std::any_of(block.list->begin(), block.list->end(),
                                               [&](const host::EquipView& e) { return e.id == *id; });
  if (known) tap(*id);
}

void EquipPicker::drawRow(host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  const host::EquipView* e = row ? viewAt(row->mID) : nullptr;
  // The list's cells live until the list is cleared, which empties this too.
  if (std::find(rows_.begin(), rows_.end(), &cell) == rows_.end()) rows_.push_back(&cell);
  if (!e) {
    // Without an id the row ignores taps and redrawMarks passes over it.
    cell.setField(kDrawnId, {});
    return;
  }
  // Stored as a double, which holds whole numbers exactly up to 2 to the power of 53.
  cell.setField(kDrawnId, host::Value(static_cast<double>(e->id)));
  Common* common = layer_.module<Common>();
  if (!common) return;
  common->setTextureForSprite(&cell, {{"mHeadPic", e->iconPic},
                                      {"mEquipBuffType", e->atkTypePic},
                                      {"mEquipQuality", e->qualityImage}});
  if (host::MenuItemImage* face = cell.getVarMenuItemImage("mFace")) {
    face->setNormalImage(e->frameNormal);
    face->setSelectedImage(e->frameSelected);
  }
  drawStones(cell, *e);
  // The carrier is named only for a piece that is both in battle and carried; otherwise the empty
  // text clears what the cell showed before.
  const std::string carried =
      e->isInBattle && e->isEquipCarriedBy ? pages::str(layer_, "@InbornSkillCarriedBy") + e->carrierName : "";
  common->setStringForLabel(&cell, {{"mEquipName", e->name},
                                    {"mEquipLevel", e->level},
                                    {"mBuffValue", e->quantity},
                                    {"mEquipValue", e->equipValue},
                                    {"mIncreasedBuff", ""},
                                    {"mCarriedBy", carried}});
  Common::setNodeVisible(cell.getVarSprite("mMPInBattlePic"), e->isInBattle);
  drawMark(cell, isChosen(e->id));
}

void EquipPicker::drawStones(host::PageContainer& cell, const host::EquipView& e) {
  host::Node* holder = cell.getVarNode("mStone");
  if (!holder) return;
  holder->setVisible(true);
  // Drawing a cell again would otherwise add a second set of stones to the first.
  holder->removeAllChildren();
  host::Host& h = layer_.host();
  host::StoneTableManager& stones = h.stoneTable();
  const auto locked = stones.getStoneStatusItemBySign("locked");
  const auto opened = stones.getStoneStatusItemBySign("opened");
  const auto inlaid = stones.getStoneStatusItemBySign("inlaid");
  float x = 0;
  // Positions count from 1 while the stones vector counts from 0.
  for (int pos = 1; pos <= e.stoneNum(); ++pos) {
    const host::EquipStone& s = e.stones[static_cast<std::size_t>(pos - 1)];
    auto item = h.createContainer(kStoneLayout);
    item->asNode()->setPosition({x, 0});
    // Each stone starts where the one before ends: items 20 wide stand at 0, 20 and 40.
    x += item->asNode()->getContentSize().width;
    host::Sprite* pic = item->getVarSprite("mStonePic");
    host::Sprite* colour = item->getVarSprite("mStoneColor");
    auto setPic = [](host::Sprite* sprite, const std::optional<host::StoneItem>& it) {
      // A missing table item or sprite leaves the layout's own picture.
      if (sprite && it) sprite->setTexture(it->iconPic);
    };
    // Each status is compared only if the table has it. A stone matching none of the three is
    // still added, with the layout's pictures unchanged.
    if (locked && s.status == locked->status) {
      if (pic) pic->setVisible(true);
      setPic(pic, stones.getStoneItemBySign("locked"));
      setPic(colour, stones.getStoneColorItemBySign("grey"));
    } else if (opened && s.status == opened->status) {
      // An opened slot holds no stone to show, so only its colour is drawn.
      if (pic) pic->setVisible(false);
      setPic(colour, stones.getStoneColorItemByStatus(s.color));
    } else if (inlaid && s.status == inlaid->status) {
      if (pic) pic->setVisible(true);
      setPic(pic, stones.getStoneItemByID(s.stoneId));
      setPic(colour, stones.getStoneColorItemByStatus(s.color));
    }
    holder->addChild(item->asNode());
  }
}

void EquipPicker::drawMark(host::PageContainer& cell, bool chosen) {
  host::MenuItemImage* rowMark = cell.getVarMenuItemImage("mSelected");
  if (!rowMark) return;
  host::EquipViews& views = layer_.host().equipViews();
  const std::string picture =
      chosen ? views.getContentSelectedSpirte("Normal") : views.getContentUnselectedSpirte("Normal");
  // Both states get the same picture, so holding the item down doesn't make the mark look changed.
  rowMark->setNormalImage(picture);
  rowMark->setSelectedImage(picture);
}

void EquipPicker::redrawMarks() {
  for (host::PageContainer* cell : rows_)
    if (auto id = drawnId(*cell)) drawMark(*cell, isChosen(*id));
}

}  // namespace fl::equip

/*
 * Lists the fruits offered for awakening, lets one row be marked and hands its id back to
 * NoxpodAwake on confirm. The opener fills NoxpodAwakeList through setList before changing to this
 * page; entering sorts that list and builds the rows, whose 1-based ids index it. The selection is
 * kept as a fruit id, while markedCell_ merely follows the cell that shows it. Leaving without a
 * confirm clears the choice in both pages.
 */
#include "items/noxpod/NoxpodAwakeSelect.h"

#include <algorithm>

#include "crew/growth/PickerPage.h"
#include "framework/pages/PageKit.h"
#include "items/noxpod/NoxpodAwake.h"

namespace items {

namespace {
constexpr const char* kLowRow = "mainScene/u_contenA01.png";

void changeToHub(fl::FeatureLayer& layer) { fl::pages::postChangePage(layer, "AdventurePage"); }
}  // namespace

// Takes copies of the fruits found, so the rows show their state at this moment. Ids that are not
// found are skipped, an empty filter keeps every fruit found, and sorting waits for rebuild.
void NoxpodAwakeSelect::Block::setList(host::NoxpodServices& noxpods, const std::vector<std::int64_t>& records,
                                       const Filter& filter, Order order, std::optional<bool> descending) {
  list.clear();
  for (std::int64_t id : records) {
    const auto v = noxpods.noxpod(id);
    if (v && (!filter || filter(*v))) list.push_back(*v);
  }
  sortFunc = order;
  sortDesc = descending.value_or(true);
}

NoxpodAwakeSelect::NoxpodAwakeSelect(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName), view_(layer, 4) {
  presses_
      .confirm("onConfirm",
               [this] {
                 // Opened with 7 chosen: marking 9 writes 9, pressing 7 again unmarks it and
                 // writes 0, and an untouched 7 writes nothing. The copy has to come before
                 // selectedId is zeroed below.
                 if (NoxpodAwakeList.selectedId != NoxpodAwakeList.selectedConfirmId)
                   if (NoxpodAwake* page = layer_.module<NoxpodAwake>())
                     page->NoxpodAwakeInfo.awakeNoxpodId = NoxpodAwakeList.selectedId;
                 confirmed_ = true;
                 NoxpodAwakeList.selectedId = 0;
                 changeToHub(layer_);
               })
      .on("onOrderByDesc",
          [this](host::PageContainer& c) {
            NoxpodAwakeList.sortDesc = !NoxpodAwakeList.sortDesc;
            // Dropped before the rows are cleared, so the pointer is not left on a cell that is
            // gone.
            markedCell_ = nullptr;
            view_.clear(c);
            rebuild(c);
          })
      .on("onFunciton",
          [this] {
            host::BlackBoard& board = layer_.host().board();
            board.setField("ToAdventruePageType", host::Value(135));
            // The board's operation, not its plain field: the game host sets the hub's tab through it.
            board.setAdventureMainType(2);
            changeToHub(layer_);
          })
      .row(crew::PickerList::kList, "onSelected", [this](host::PageContainer& cell) { onSelected(cell); });
  fl::pages::defineQuietCreationHook(layer_, kName, pageEvents());
}

host::PageContainer::EventHandler NoxpodAwakeSelect::pageEvents() {
  return guard_.wrap(presses_.routed(lifeCycle()));
}

fl::LifeCycle NoxpodAwakeSelect::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        view_.open(c);
        markedCell_ = nullptr;
        confirmed_ = false;
        rebuild(c);
      })
      .exit([this](host::PageContainer& c) {
        markedCell_ = nullptr;
        view_.close(c);
        // A confirm has already delivered its result; other ways out, the empty list's button
        // included, also drop the choice made earlier.
        if (!confirmed_) {
          NoxpodAwakeList.selectedId = 0;
          NoxpodAwakeList.selectedConfirmId = 0;
          if (NoxpodAwake* page = layer_.module<NoxpodAwake>()) page->NoxpodAwakeInfo.awakeNoxpodId = 0;
        }
      })
      .init([] {})
      .execute([] {})
      .unload([] {})
      .animationDone([] {})
      .unexpected(layer_, "unExpected event Name : ");
}

void NoxpodAwakeSelect::rebuild(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mRepLaceMem", fl::pages::str(layer_, "@ChooseNoxpod"));
  Block& b = NoxpodAwakeList;
  if (b.list.empty()) {
    // The empty list's button hands its presses to the page's function.
    view_.showEmpty(c, pageEvents(), "@NoneNoxpod", "@GoPickNoxpod");
    return;
  }
  view_.setOrderLabel(c, b.sortDesc);
  // Must run before build, as a row's number is its place in the sorted list. The sort is stable,
  // so fruits that compare equal keep their previous order; without a sortFunc the order from
  // setList stays.
  if (b.sortFunc)
    std::stable_sort(b.list.begin(), b.list.end(),
                     [&b](const host::NoxpodView& x, const host::NoxpodView& y) { return b.sortFunc(b.sortDesc, x, y); });
  view_.build(c, static_cast<int>(b.list.size()), kRowLayout,
              guard_.wrap(presses_.rows(crew::PickerList::kList, [this](const std::string& event, host::PageContainer& cell) {
                crew::onPickerRow(layer_, event, cell, [this](host::PageContainer& row) { drawRow(row); });
              }, fl::Presses::Unknown::CellsOwnLine)));
}

// Maps a cell to its fruit: with 3 in the list, mID 1 to 3 gives index 0 to 2, while 0, 4 or a
// cell without data gives null. Don't keep the pointer: refilling the list invalidates it, and
// sorting puts another fruit behind it.
const host::NoxpodView* NoxpodAwakeSelect::shown(const host::PageContainer& cell) const {
  const host::CCReViSvItemData* row = cell.getItemDate();
  const auto& list = NoxpodAwakeList.list;
  if (!row || row->mID < 1 || row->mID > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(row->mID - 1)];
}

void NoxpodAwakeSelect::onSelected(host::PageContainer& cell) {
  const host::NoxpodView* v = shown(cell);
  if (!v || v->level < kAwakeLevel) return;
  if (v->id == NoxpodAwakeList.selectedId) {
    NoxpodAwakeList.selectedId = 0;
    markedCell_ = nullptr;
    return view_.drawMark(cell, false);
  }
  if (markedCell_ && markedCell_ != &cell) view_.drawMark(*markedCell_, false);
  NoxpodAwakeList.selectedId = v->id;
  markedCell_ = &cell;
  view_.drawMark(cell, true);
}

void NoxpodAwakeSelect::drawRow(host::PageContainer& cell) {
  const host::NoxpodView* v = shown(cell);
  if (!v) return;
  view_.seen(cell);
  fl::pages::setSprite(layer_, cell, "mSkillPic", v->iconPic);
  fl::pages::setMenuImages(cell, "mQualityFrame", v->frameNormal, v->frameSelected);
  fl::pages::setSprite(layer_, cell, "mSkillQuality", v->qualityImage);
  fl::pages::setLabel(layer_, cell, "mSkillName", v->name);
  fl::pages::setLabel(layer_, cell, "mSkillLevel", std::to_string(v->level));
  fl::pages::setLabel(layer_, cell, "mSkillValue", std::to_string(v->value));
  fl::pages::setLabel(layer_, cell, "mSkillCarriedBy", "");
  for (const char* hidden : {"mMPInBattlePic", "u_BannerNode", "u_BannerNode2"})
    fl::pages::setVisible(layer_, cell, hidden, false);
  if (v->level < kAwakeLevel) {
    // This cell may have held the marked fruit before; without the reset, markedCell_ would go on
    // pointing to a row that cannot be marked.
    if (markedCell_ == &cell) markedCell_ = nullptr;
    fl::pages::setMenuImages(cell, "mSelect", kLowRow, kLowRow);
    fl::pages::setVisible(layer_, cell, "mSkillAtkType", true);
    fl::pages::setLabel(layer_, cell, "mSkillAtkType",
                        fl::pages::langString(layer_, "@NeedAwakeNoxpodLevel", {host::Value(v->level), host::Value(kAwakeLevel)}));
    return;
  }
  fl::pages::setVisible(layer_, cell, "mSkillAtkType", false);
  // Decided by fruit id, not by cell, so the mark returns when the selected fruit is drawn again,
  // and markedCell_ moves to the cell that now holds it.
  const bool on = v->id == NoxpodAwakeList.selectedId;
  if (on) markedCell_ = &cell;
  else if (markedCell_ == &cell) markedCell_ = nullptr;
  view_.drawMark(cell, on);
}

}  // namespace items

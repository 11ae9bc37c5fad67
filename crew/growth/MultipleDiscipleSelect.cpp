/*
 * Lets the player mark several owned crew members, up to a limit, and confirm them together. The
 * parameter block holds the rows, their order and the marked ids, and the page draws from it. Its
 * list has to be set before the page is entered: entering sorts and builds the rows, taps add or
 * remove ids, and confirming puts the ids in list order, stamps the visit and returns to the
 * caller. The layouts are those of DiscipleSelect.
 */
#include "crew/growth/MultipleDiscipleSelect.h"

#include <algorithm>

#include "crew/growth/PickerPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace crew {

// --- the parameter block

void MultipleDiscipleList::setList(const std::vector<PickRow>& records, const Filter& filter, Comparator sort,
                                   std::optional<bool> descending) {
  list = ownedCrewRows(layer_.host().serverData(), records, filter);
  // Without a comparator the rows go by level, and without a direction the highest comes first.
  sortFunc = sort ? std::move(sort) : Comparator(&MultipleDiscipleList::sortByLevel);
  sortDesc = descending.value_or(true);
}

bool MultipleDiscipleList::sortByLevel(const PickRow& a, const PickRow& b) const {
  return byLevelThenId(a, b, sortDesc);
}

// Quality decides first, then level, both in the direction of sortDesc: descending, level 30
// stands before level 20 of the same quality. A kind without a view ranks as quality 0. Full ties
// return false, as std::sort requires of its comparator, and their order is then left open.
bool MultipleDiscipleList::sortByQualityAndLevel(const PickRow& a, const PickRow& b) const {
  host::CrewViews& views = layer_.host().crewViews();
  const auto va = views.disciple(a.itemid, true), vb = views.disciple(b.itemid, true);
  const int ra = qualityRank(va ? va->quality : 0), rb = qualityRank(vb ? vb->quality : 0);
  if (ra != rb) return sortDesc ? ra > rb : ra < rb;
  if (a.level != b.level) return sortDesc ? a.level > b.level : a.level < b.level;
  return false;
}

// Positions count from 1, so the third row gives 3; 0 means the id is not listed or no list is
// set.
int MultipleDiscipleList::getIndexInListByServerId(std::int64_t serverId) const {
  if (!list) return 0;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].id == serverId) return static_cast<int>(i) + 1;
  return 0;
}

// An id that is not in the list has position 0 and so comes before all listed ones.
bool MultipleDiscipleList::sortByIndex(std::int64_t id1, std::int64_t id2) const {
  return getIndexInListByServerId(id1) < getIndexInListByServerId(id2);
}

bool MultipleDiscipleList::isSelected(std::int64_t serverId) const { return getIndexInSelectedItems(serverId) != 0; }

// Counts from 1 like the list position, which lets 0 stand for not marked; tap subtracts 1 before
// erasing.
int MultipleDiscipleList::getIndexInSelectedItems(std::int64_t serverId) const {
  if (!selected) return 0;
  for (std::size_t i = 0; i < selected->size(); ++i)
    if ((*selected)[i] == serverId) return static_cast<int>(i) + 1;
  return 0;
}

void MultipleDiscipleList::sortList() {
  if (!list || !sortFunc) return;
  const MultipleDiscipleList& block = *this;
  // The block is handed to the comparator as its first argument, so member functions such as
  // sortByLevel fit and read the current sortDesc.
  std::sort(list->begin(), list->end(), [&block](const PickRow& a, const PickRow& b) { return block.sortFunc(block, a, b); });
}

// --- the page

MultipleDiscipleSelect::MultipleDiscipleSelect(fl::FeatureLayer& layer)
    : list(layer), layer_(layer), presses_(layer, kName), view_(layer, 6) {
  presses_.confirm("onConfirm", [this] { confirm(); })
      .on("onOrderByDesc",
          [this](host::PageContainer& c) {
            // The comparators read sortDesc while sorting, so turning it over and building again
            // is enough; the old rows are cleared first.
            list.sortDesc = !list.sortDesc;
            view_.clear(c);
            rebuild(c);
          })
      .on("onFunciton", [this] { fl::pages::postChangePage(layer_, "MarketPage"); })
      .row(PickerList::kList, "onSelected", [this](host::PageContainer& cell) { tap(cell); });
  fl::pages::defineCreationHook(layer_, "MultipleDiscipleSelect", "OnCreate__MultipleDiscipleSelect", pageHandler());
}

host::PageContainer::EventHandler MultipleDiscipleSelect::pageHandler() {
  return guard_.wrap(presses_.routed(lifeCycle()));
}

fl::LifeCycle MultipleDiscipleSelect::lifeCycle() {
  return pickerLifeCycle(layer_)
      .load([](host::PageContainer& c) { c.loadCcbiFile(DiscipleSelect::kLayout); })
      .enter([this](host::PageContainer& c) {
        view_.open(c);
        rebuild(c);
      })
      .exit([this](host::PageContainer& c) { view_.close(c); });
}

void MultipleDiscipleSelect::rebuild(host::PageContainer& c) {
  const PickerLook look{"mReplaceMem", status.title, "@GoMarketGetDisciple", "@noDiscipleToWish", list.sortDesc,
                        DiscipleSelect::kRowLayout};
  // The sort is passed as a callback that works on the block, and a missing list counts as no
  // rows.
  buildPicker(view_, c, look, list.list ? list.list->size() : 0, [this] { list.sortList(); },
              pageHandler(),
              guard_.wrap(presses_.rows(PickerList::kList, [this](const std::string& event, host::PageContainer& cell) {
                onPickerRow(layer_, event, cell, [this](host::PageContainer& row) { drawRow(row); });
              }, fl::Presses::Unknown::CellsOwnLine)));
}

// Gives nothing without a list or when the cell matches no row; drawing and tapping then both stop
// before they index the list.
std::optional<std::size_t> MultipleDiscipleSelect::shownRow(const host::PageContainer& cell) const {
  return list.list ? shownPosition(cell, list.list->size()) : std::nullopt;
}

void MultipleDiscipleSelect::drawRow(host::PageContainer& cell) {
  const auto at = shownRow(cell);
  if (!at) return;
  view_.seen(cell);
  const PickRow& row = (*list.list)[*at];
  fl::Common* common = layer_.module<fl::Common>();
  // Looked up by item id, this is the view of the kind. If it is missing, the pictures and name
  // are left alone, but level, value and mark are still drawn.
  if (const auto v = layer_.host().crewViews().disciple(row.itemid, true)) {
    if (common) {
      common->setTextureForSprite(&cell, {{"mHeadPic", host::Value(v->iconPic)}, {"mMemQuality", host::Value(v->qualityImage)}});
    }
    if (host::MenuItemImage* f = cell.getVarMenuItemImage("mQualityFrame")) {
      f->setNormalImage(v->frameNormal);
      f->setSelectedImage(v->frameSelected);
    }
    fl::pages::setLabel(layer_, cell, "mName", v->name);
  }
  if (common) common->setTextureForSprite(&cell, {{"mBanners", host::Value(common->getSettingVar("SmallIcon_GoldCoins"))}});
  fl::pages::setLabel(layer_, cell, "mMemLevel", fl::numberToText(row.level));
  // The value is the owned crew member's, which the kind's view cannot know.
  const auto owned = layer_.host().crewViews().disciple(row.id);
  fl::pages::setLabel(layer_, cell, "mMemValue", owned ? fl::numberToText(static_cast<double>(owned->value)) : "");
  view_.drawMark(cell, list.isSelected(row.id));
}

void MultipleDiscipleSelect::tap(host::PageContainer& cell) {
  const auto at = shownRow(cell);
  if (!at) return;
  const std::int64_t id = (*list.list)[*at].id;
  // The selection may not exist before the first tap. Marks already in it are kept and count
  // towards the limit.
  if (!list.selected) list.selected.emplace();
  std::vector<std::int64_t>& chosen = *list.selected;
  if (const int i = list.getIndexInSelectedItems(id)) {
    chosen.erase(chosen.begin() + (i - 1));
  } else {
    if (!list.maxSelectedCount) layer_.log("MultipleDiscipleSelect: no maxSelectedCount set; nothing can be chosen");
    // An unset limit counts as 0, so nothing can be added, though existing marks can still be
    // removed. With a limit of 3, a fourth tap is refused with a message naming the 3.
    const int most = list.maxSelectedCount.value_or(0);
    if (static_cast<int>(chosen.size()) >= most) {
      layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, "@MultipleDiscipleSelectTooMuch", {host::Value(most)}));
      return;
    }
    chosen.push_back(id);
  }
  view_.drawMark(cell, list.isSelected(id));
}

void MultipleDiscipleSelect::confirm() {
  // Ids are stored in the order they were tapped; sorting them here gives the caller the order
  // shown in the list.
  if (list.selected) {
    const MultipleDiscipleList& block = list;
    std::sort(list.selected->begin(), list.selected->end(),
              [&block](std::int64_t a, std::int64_t b) { return block.sortByIndex(a, b); });
  }
  // The stamp marks this visit as the confirmed one, and it is set before control goes back to the
  // caller.
  list.confirmedVisit_ = list.visits_;
  status.returnToCaller(layer_);
}

}  // namespace crew

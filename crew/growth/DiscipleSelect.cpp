/*
 * Loads the rows a calling page offers, sorts and draws them, and turns a tap into a choice the
 * caller can read back. DiscipleList is the shared state: fill loads it, open numbers the visit,
 * and CrewChoiceList works on it by reference while the page is up. The tapped row is held twice,
 * as a position in current_ and as ids in the block, because a new sort changes positions but not
 * ids. On exit, leave puts back the choice found on entry unless confirm came first.
 */
#include "crew/growth/DiscipleSelect.h"

#include <algorithm>

#include "host/Records.h"
#include "crew/growth/PickerPage.h"
#include "crew/growth/PotentialTrainFlag.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace crew {

PickRow rowOf(const host::DiscipleInfo& d) { return {d.id(), d.itemid(), d.level()}; }
// Soul rows carry level 0, so the default level order decides them by server id alone: ids 4 and 9
// come out as 9, 4 when descending.
PickRow rowOf(const host::SoulInfo& s) { return {s.id(), s.itemid(), 0}; }

std::vector<PickRow> allCrew(host::ServerDateManager& data) {
  std::vector<PickRow> rows;
  const int n = data.getDiscipleInfoTotalNum();
  // A position that yields no record is skipped, so the result can be shorter than the total.
  for (int i = 0; i < n; ++i)
    if (const host::DiscipleInfo* d = data.getUserDiscipleInfoByIndex(i)) rows.push_back(rowOf(*d));
  return rows;
}

std::vector<PickRow> ownedCrewRows(host::ServerDateManager& data, const std::vector<PickRow>& records,
                                   const DiscipleList::Filter& filter) {
  std::vector<PickRow> rows;
  for (const PickRow& r : records) {
    // The filter judges the caller's row, before the current record is looked up, so a level
    // changed since then is not what it sees.
    if (!passesFilter(filter, r)) continue;
    // By server id, so that two members of one card are two rows.
    const host::DiscipleInfo* d = data.getUserDiscipleInfoByID(r.id);
    if (!d || d->itemid() != r.itemid) d = data.getUserDiscipleInfoByItemID(r.itemid);
    if (!d) continue;
    const std::int64_t id = d->id();
    // The fallback by card can land on a member already listed: with records 7 and 9 of card 100
    // and 9 gone, both may resolve to 7, which is kept once.
    if (std::none_of(rows.begin(), rows.end(), [id](const PickRow& row) { return row.id == id; }))
      rows.push_back(rowOf(*d));
  }
  return rows;
}

// Both keys turn with the direction: at equal level, ids 3 and 5 give 5 first when descending. A
// row never comes before itself, as std::stable_sort requires.
bool byLevelThenId(const PickRow& a, const PickRow& b, bool descending) {
  if (a.level != b.level) return descending ? a.level > b.level : a.level < b.level;
  return descending ? a.id > b.id : a.id < b.id;
}

void PickerStatus::returnToCaller(fl::FeatureLayer& layer) const {
  fl::pages::postChangePage(layer, prevPage.value_or("AdventurePage"));
}

// --- the parameter block

void DiscipleList::setList(const std::vector<PickRow>& records, const Filter& filter, Comparator sort,
                           std::optional<bool> descending) {
  // The flag is read at this call, so a caller that wants souls sets isSelectingSoul before it.
  fill(records, filter, isSelectingSoul, std::move(sort), descending);
}

void DiscipleList::setDiscipleList(const std::vector<PickRow>& records, const Filter& filter, Comparator sort,
                                   std::optional<bool> descending) {
  fill(records, filter, false, std::move(sort), descending);
}

void DiscipleList::setSoulList(const std::vector<PickRow>& records, const Filter& filter, Comparator sort,
                               std::optional<bool> descending) {
  // This decides only how the rows are loaded. Drawing and the empty-list texts follow
  // isSelectingSoul, which stays as the caller left it.
  fill(records, filter, true, std::move(sort), descending);
}

void DiscipleList::fill(const std::vector<PickRow>& records, const Filter& filter, bool souls, Comparator sort,
                        std::optional<bool> descending) {
  // Rows are gathered aside and moved in at the end, so the records passed may even be the block's
  // own current list.
  std::vector<PickRow> rows;
  if (souls) {
    for (const PickRow& r : records)
      if (passesFilter(filter, r)) rows.push_back(r);
  } else {
    rows = ownedCrewRows(layer_.host().serverData(), records, filter);
  }
  list = std::move(rows);
  sortFunc = sort ? std::move(sort) : Comparator(&DiscipleList::sortByLevel);
  // The direction starts over with each fill; an order the player reversed earlier does not carry
  // on.
  sortDesc = descending.value_or(true);
  // A new caller's list: what it presets, or hands to open, is the choice.
  if (choiceFromCaller_) {
    // A choice set before the fill is lost here, so a caller fills first and then presets or
    // opens.
    selected.reset();
    markedId = 0;
  }
}

int DiscipleList::open(Held held) {
  // Taken first, because open() zeroes markedId and would wipe the member set below.
  const int ticket = open();
  selected = held.itemId;
  markedId = held.itemId != 0 ? held.id : 0;
  return ticket;
}

int DiscipleList::open() {
  // The caller named no member: no server id of an earlier visit picks one of the card's.
  markedId = 0;
  // Counting starts at 1, which leaves 0 free to mean that no ticket is held.
  return ++visits_;
}

bool DiscipleList::sortByLevel(const PickRow& a, const PickRow& b) const { return byLevelThenId(a, b, sortDesc); }

// Members in battle lead in both directions; only quality and level turn with sortDesc. A member
// without a view counts as not in battle and of quality 0.
bool DiscipleList::sortByQualityAndLevel(const PickRow& a, const PickRow& b) const {
  host::CrewViews& views = layer_.host().crewViews();
  const auto va = views.disciple(a.id), vb = views.disciple(b.id);
  const bool battleA = va && va->isInBattle, battleB = vb && vb->isInBattle;
  if (battleA != battleB) return battleA;
  const int ra = qualityRank(va ? va->quality : 0), rb = qualityRank(vb ? vb->quality : 0);
  if (ra != rb) return sortDesc ? ra > rb : ra < rb;
  if (a.level != b.level) return sortDesc ? a.level > b.level : a.level < b.level;
  // A full tie says neither comes first, and the stable sort then leaves the two in their present
  // order.
  return false;
}

bool DiscipleList::sortSoulByQuality(const PickRow& a, const PickRow& b) const {
  host::CrewViews& views = layer_.host().crewViews();
  const auto va = views.soul(a.id), vb = views.soul(b.id);
  const int ra = qualityRank(va ? va->quality : 0), rb = qualityRank(vb ? vb->quality : 0);
  if (ra != rb) return sortDesc ? ra > rb : ra < rb;
  return sortDesc ? a.id > b.id : a.id < b.id;
}

bool DiscipleList::isChosen(const PickRow& row) const {
  if (!selected || *selected == 0 || row.itemid != *selected) return false;
  // With members 7 and 9 of card 100, a markedId of 9 matches one row, while 0 matches both and
  // leaves it to drawMark to settle on one.
  return markedId == 0 || row.id == markedId;
}

std::optional<std::size_t> DiscipleList::shownRow(const host::PageContainer& cell) const {
  return list ? shownPosition(cell, list->size()) : std::nullopt;
}

void DiscipleList::sortRows() {
  if (!list || !sortFunc) return;
  const DiscipleList& block = *this;
  std::stable_sort(list->begin(), list->end(),
                   [&block](const PickRow& a, const PickRow& b) { return block.sortFunc(block, a, b); });
}

// Positions count from 1: of 3 rows, position 3 reads index 2, and 0 or 4 clears the choice.
// selectedId is left alone, since it changes only on confirm.
void DiscipleList::choose(std::optional<int> position) {
  if (position && list && *position >= 1 && *position <= static_cast<int>(list->size())) {
    const PickRow& row = (*list)[static_cast<std::size_t>(*position - 1)];
    selected = row.itemid;
    markedId = row.id;
  } else {
    selected.reset();
    markedId = 0;
  }
}

void DiscipleList::confirmChoice(std::optional<int> position) {
  if (position && list && *position >= 1 && *position <= static_cast<int>(list->size())) {
    const PickRow& row = (*list)[static_cast<std::size_t>(*position - 1)];
    selected = row.itemid;
    selectedId = markedId = row.id;
  } else {
    // Confirming with no row writes 0 rather than emptying the value, so a caller finds a definite
    // "none".
    selected = 0;
    selectedId = markedId = 0;
  }
}

// --- the one-choice list

void CrewChoiceList::setHandlers(host::PageContainer::EventHandler page, host::PageContainer::EventHandler row) {
  pageHandler_ = std::move(page);
  rowHandler_ = std::move(row);
}

void CrewChoiceList::enter(host::PageContainer& c, const std::optional<std::string>& title) {
  // Saved before the rows are built, because taps write straight into the block and leave needs
  // the earlier values.
  foundSelected_ = block_.selected;
  foundMarkedId_ = block_.markedId;
  confirmed_ = false;
  view_.open(c);
  current_.reset();
  rebuild(c, title);
}

void CrewChoiceList::leave(host::PageContainer& c) {
  view_.close(c);
  if (confirmed_) return;
  block_.selected = foundSelected_;
  block_.markedId = foundMarkedId_;
}

void CrewChoiceList::reorder(host::PageContainer& c, const std::optional<std::string>& title) {
  // The remembered position means another row after sorting, so it is dropped; drawMark finds the
  // chosen row again by its ids.
  block_.sortDesc = !block_.sortDesc;
  current_.reset();
  view_.clear(c);
  rebuild(c, title);
}

void CrewChoiceList::rebuild(host::PageContainer& c, const std::optional<std::string>& title) {
  const bool souls = block_.isSelectingSoul;
  const PickerLook look{"mReplaceMem",
                        title,
                        souls ? "@GoMarketGetSoul" : "@GoMarketGetDisciple",
                        souls ? "@NoSoulToTransform" : "@noDiscipleToWish",
                        block_.sortDesc,
                        DiscipleSelect::kRowLayout};
  // Sorting is handed over as a callback that reads sortDesc when it runs, so a flipped direction
  // takes effect without a new fill.
  buildPicker(view_, c, look, block_.list ? block_.list->size() : 0, [this] { block_.sortRows(); }, pageHandler_,
              rowHandler_);
}

void CrewChoiceList::drawMark(host::PageContainer& cell, std::size_t at) {
  view_.seen(cell);
  // Once a row carries the choice only that row is marked; before, the row
  // the block names becomes it when drawn.
  const int position = static_cast<int>(at) + 1;
  bool on = current_ == position;
  // The first matching row drawn takes the mark, so two members of one card chosen by item id
  // alone do not both show it.
  if (!current_ && block_.list && at < block_.list->size() && block_.isChosen((*block_.list)[at])) {
    on = true;
    current_ = position;
  }
  view_.drawMark(cell, on);
}

void CrewChoiceList::tap(host::PageContainer& cell) {
  // A cell that stands for no row is ignored, which keeps the current choice from being replaced
  // by an invalid position.
  if (!block_.list || !block_.shownRow(cell)) return;
  current_ = view_.toggle(current_, cell, block_.list->size());
  block_.choose(current_);
}

// --- the page

DiscipleSelect::DiscipleSelect(fl::FeatureLayer& layer)
    : list(layer, /*choiceFromCaller=*/true), layer_(layer), presses_(layer, kName), choice_(layer, list, 16) {
  presses_.confirm("onConfirm", [this] { confirm(); })
      .on("onOrderByDesc", [this](host::PageContainer& c) { choice_.reorder(c, status.title); })
      .on("onFunciton",
          [this] {
            list.isSelectingSoul = false;
            fl::pages::postChangePage(layer_, "MarketPage");
          })
      .row(PickerList::kList, "onSelected", [this](host::PageContainer& cell) { choice_.tap(cell); });
  const host::PageContainer::EventHandler page = guard_.wrap(presses_.routed(lifeCycle()));
  // The handlers are stored before the creation hook is defined, so the first enter already has
  // them to pass to the list.
  choice_.setHandlers(page, guard_.wrap(presses_.rows(PickerList::kList, [this](const std::string& event,
                                                                                host::PageContainer& cell) {
    onPickerRow(layer_, event, cell, [this](host::PageContainer& c) { drawRow(c); });
  }, fl::Presses::Unknown::CellsOwnLine)));
  fl::pages::defineCreationHook(layer_, "DiscipleSelect", "OnCreate__DiscipleSelect", page);
}

fl::LifeCycle DiscipleSelect::lifeCycle() {
  return pickerLifeCycle(layer_)
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { choice_.enter(c, status.title); })
      .exit([this](host::PageContainer& c) {
        choice_.leave(c);
        // Soul mode ends with the visit, however the player left: crew callers
        // never turn it off themselves.
        list.isSelectingSoul = false;
      });
}

void DiscipleSelect::drawRow(host::PageContainer& cell) {
  const auto at = list.shownRow(cell);
  if (!at) return;
  const PickRow& row = (*list.list)[*at];
  fl::Common* common = layer_.module<fl::Common>();
  host::Host& h = layer_.host();
  const auto image = [&](const char* name, const std::string& file) {
    if (common) common->setTextureForSprite(&cell, {{name, host::Value(file)}});
  };
  const auto frame = [&](const std::string& normal, const std::string& selected) {
    if (host::MenuItemImage* f = cell.getVarMenuItemImage("mQualityFrame")) {
      f->setNormalImage(normal);
      f->setSelectedImage(selected);
    }
  };
  const auto visible = [&](const char* name, bool on) {
    if (host::Node* n = cell.getVarNode(name)) n->setVisible(on);
  };
  if (!list.isSelectingSoul) {
    const auto v = h.crewViews().disciple(row.id);
    // Without a view the pictures are left untouched and the name and value are blank, while the
    // level still comes from the row itself.
    if (v) {
      image("mHeadPic", v->iconPic);
      frame(v->frameNormal, v->frameSelected);
      image("mMemQuality", v->qualityImage);
    }
    visible("mBanners", true);
    if (common) image("mBanners", common->getSettingVar("SmallIcon_GoldCoins"));
    fl::pages::setLabel(layer_, cell, "mName", v ? v->name : "");
    fl::pages::setLabel(layer_, cell, "mMemLevel", fl::numberToText(row.level));
    fl::pages::setLabel(layer_, cell, "mMemValue", v ? fl::numberToText(static_cast<double>(v->value)) : "");
    visible("mSubscriptPic", v && v->isInBattle);
    // The progress label is handled only while the board holds exactly the text "true" under this
    // key.
    if (h.board().hasVarible(kPotentialKey) && h.board().getVarible(kPotentialKey) == "true") {
      const PotentialTrainFlag* flag = layer_.module<PotentialTrainFlag>();
      const DisciplePotential* p = flag ? flag->potentialOf(row.id) : nullptr;
      if (host::Label* label = cell.getVarLabelBMFont("mMemTrainingCTex")) {
        label->setVisible(p != nullptr);
        // A member trained 30 of 100 shows the two numbers with a slash; at 100 or above the fixed
        // "reached max" text replaces them.
        if (p)
          fl::pages::setLabel(layer_, cell, "mMemTrainingCTex",
                              p->trainedValue >= p->maxTrainValue
                                  ? fl::pages::str(layer_, "@PotentialTrainPotentialReachMax")
                                  : fl::numberToText(static_cast<double>(p->trainedValue)) + "/" +
                                        fl::numberToText(static_cast<double>(p->maxTrainValue)));
      }
    }
  } else {
    const auto v = h.crewViews().soul(row.id);
    if (v) {
      image("mHeadPic", v->iconPic);
      frame(v->frameNormal, v->frameSelected);
      image("mMemQuality", v->qualityImage);
    }
    // A stack has no price icon, level or battle state, so those parts are hidden or set to 0, and
    // the value label shows the quantity.
    visible("mBanners", false);
    fl::pages::setLabel(layer_, cell, "mName", v ? v->name : "");
    fl::pages::setLabel(layer_, cell, "mMemLevel", "0");
    fl::pages::setLabel(layer_, cell, "mMemValue",
                        fl::pages::str(layer_, "@MPQuantity") + (v ? fl::numberToText(static_cast<double>(v->count)) : "0"));
    visible("mSubscriptPic", false);
  }
  choice_.drawMark(cell, *at);
}

// The choice and the visit number are stored before the page change, so leave keeps the choice and
// the caller's ticket matches on its next entry.
void DiscipleSelect::confirm() {
  choice_.confirm();
  list.confirmedVisit_ = list.visits_;
  status.returnToCaller(layer_);
  list.isSelectingSoul = false;
}

}  // namespace crew

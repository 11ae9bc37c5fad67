/*
 * Lets the player mark one skill in a scrolling list that a calling page has prepared, and hands
 * the confirmed choice back. The caller fills the list through setList; entering the page sorts
 * the rows and draws them, and a tap moves the live mark. Confirming copies the mark to the
 * confirmed id before returning to the caller. The mark is held as an id, so it survives sorting
 * and cell reuse, while the pointer to the marked cell is dropped before the cells are cleared or
 * closed.
 */
#include "crew/growth/SkillSelect.h"

#include <algorithm>
#include <tuple>

#include "host/Records.h"
#include "crew/growth/PickerPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace crew {

// The records are copied out, and an index that yields null is skipped, so the result can be
// shorter than the reported total.
std::vector<host::SkillInfo> allSkills(host::ServerDateManager& data) {
  std::vector<host::SkillInfo> out;
  const int n = data.getSkillInfoTotalNum();
  for (int i = 0; i < n; ++i)
    if (const host::SkillInfo* s = data.getUserSkillInfoByIndex(i)) out.push_back(*s);
  return out;
}

// Rows are built aside and then replace the old list whole. They stay in record order here,
// because sorting waits for rebuild. A missing direction means descending, and the current mark is
// left alone.
void SkillList::setList(const std::vector<host::SkillInfo>& records, const Filter& filter, Comparator sort,
                        std::optional<bool> descending) {
  std::vector<host::SkillView> rows;
  host::CrewViews& views = layer_.host().crewViews();
  for (const host::SkillInfo& r : records) {
    if (!passesFilter(filter, r)) continue;
    if (auto v = views.skill(r.id()))
      rows.push_back(std::move(*v));
    else
      layer_.log("SkillSelect: no skill view for " + std::to_string(r.id()) + "; row left out");
  }
  list = std::move(rows);
  sortFunc = std::move(sort);
  sortDesc = descending.value_or(true);
}

namespace {
// Six keys, each smaller-first when descending except the level.
auto skillKeys(const host::SkillView& s) {
  const int carried = s.isSkillCarriedBy || s.isBornSkill ? 0 : 1;
  const int battle = s.isInBattle ? 0 : 1;
  const int innate = s.isBornSkill ? 0 : 1;
  // Quality 5 becomes 0 and so sorts ahead of quality 1 when descending.
  const int quality = s.quality == 5 ? 0 : s.quality;
  // The level is negated so that higher levels lead: with the earlier keys equal, levels 30 and 12
  // compare as -30 and -12, which puts 30 first.
  return std::make_tuple(carried, battle, innate, quality, -s.level, s.itemID);
}
}  // namespace

bool SkillList::sortByQualityAndLevel(const host::SkillView& a, const host::SkillView& b) const {
  const auto ka = skillKeys(a), kb = skillKeys(b);
  // Ascending order swaps the operands instead of negating the result. Equal keys then give false
  // both ways, as std::sort requires.
  return sortDesc ? ka < kb : kb < ka;
}

// --- the page

SkillSelect::SkillSelect(fl::FeatureLayer& layer)
    : list(layer), layer_(layer), presses_(layer, kName), view_(layer, 6) {
  presses_.confirm("onConfirm", [this] { confirm(); })
      .on("onOrderByDesc",
          [this](host::PageContainer& c) {
            list.sortDesc = !list.sortDesc;
            // Forget the cell before the view clears it. The mark itself lives in selectedId, so
            // drawRow finds the marked cell again after the rebuild.
            markedCell_ = nullptr;
            view_.clear(c);
            rebuild(c);
          })
      .on("onFunciton", [this] { fl::pages::postChangePage(layer_, "CareerPage"); })
      .row(PickerList::kList, "onSelected", [this](host::PageContainer& cell) { tap(cell); });
  fl::pages::defineQuietCreationHook(layer_, "SkillSelect", pageHandler());
}

host::PageContainer::EventHandler SkillSelect::pageHandler() {
  return guard_.wrap(presses_.routed(lifeCycle()));
}

fl::LifeCycle SkillSelect::lifeCycle() {
  return pickerLifeCycle(layer_)
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        view_.open(c);
        markedCell_ = nullptr;
        rebuild(c);
      })
      .exit([this](host::PageContainer& c) {
        markedCell_ = nullptr;
        view_.close(c);
      });
}

void SkillSelect::rebuild(host::PageContainer& c) {
  const PickerLook look{"mTabSkill", status.title, "@GoCreerGetSkill", "@InbornSkillNoSkillToReplace", list.sortDesc,
                        kRowLayout};
  // The sort dereferences list.list, so it needs a list that setList has filled.
  const auto sortRows = [this] {
    if (!list.sortFunc) return layer_.log("SkillSelect: no comparator given; the rows keep their order");
    // The comparator receives the list as well as the two rows, so one such as
    // sortByQualityAndLevel can read sortDesc.
    const SkillList& block = list;
    std::sort(list.list->begin(), list.list->end(),
              [&block](const host::SkillView& a, const host::SkillView& b) { return block.sortFunc(block, a, b); });
  };
  buildPicker(view_, c, look, list.list ? list.list->size() : 0, sortRows,
              pageHandler(),
              guard_.wrap(presses_.rows(PickerList::kList, [this](const std::string& event, host::PageContainer& cell) {
                onPickerRow(layer_, event, cell, [this](host::PageContainer& row) { drawRow(row); });
              }, fl::Presses::Unknown::CellsOwnLine)));
}

std::optional<std::size_t> SkillSelect::shownRow(const host::PageContainer& cell) const {
  const host::CCReViSvItemData* row = cell.getItemDate();
  // Row indexes count from 1: with 8 rows, index 1 gives position 0 and index 8 gives 7, while 0
  // and 9 give nothing.
  if (!row || !list.list || row->m_iIdx < 1 || row->m_iIdx > static_cast<int>(list.list->size())) return std::nullopt;
  return static_cast<std::size_t>(row->m_iIdx - 1);
}

void SkillSelect::drawRow(host::PageContainer& cell) {
  const auto at = shownRow(cell);
  if (!at) return;
  view_.seen(cell);
  const host::SkillView& s = (*list.list)[*at];
  fl::Common* common = layer_.module<fl::Common>();
  if (common)
    common->setTextureForSprite(&cell, {{"mSkillPic", host::Value(s.iconPic)},
                                        {"mSkillBuffPic", host::Value(s.atkTypePic)},
                                        {"mSkillQuality", host::Value(s.qualityImage)}});
  if (host::MenuItemImage* f = cell.getVarMenuItemImage("mQualityFrame")) {
    f->setNormalImage(s.frameNormal);
    f->setSelectedImage(s.frameSelected);
  }
  fl::pages::setLabel(layer_, cell, "mSkillName", s.name);
  fl::pages::setLabel(layer_, cell, "mSkillLevel", fl::numberToText(s.level));
  fl::pages::setLabel(layer_, cell, "mBuffValue", s.quantityStr);
  fl::pages::setLabel(layer_, cell, "mSkillValue", fl::numberToText(static_cast<double>(s.value)));
  fl::pages::setLabel(layer_, cell, "mSkillAtkType", s.atkType);

  host::Sprite* flag = cell.getVarSprite("mMPInBattlePic");
  const auto showFlag = [&](const char* setting) {
    if (!flag) return;
    flag->setVisible(true);
    flag->setTexture(common ? common->getSettingVar(setting) : "");
  };
  std::string carrier;
  if (s.isInBattle || s.isBornSkill) {
    // A row in battle that is neither carried nor inborn gets the spared flag.
    showFlag(s.isSkillCarriedBy || s.isBornSkill ? "Flag_Equiped" : "Flag_Spared");
    if (s.isSkillCarriedBy) carrier = fl::pages::str(layer_, "@InbornSkillCarriedBy") + s.carriedBy;
    // The inborn owner replaces the carrier text when both are known.
    if (!s.bornedBy.empty()) carrier = s.bornedBy + fl::pages::str(layer_, "@bornSkill");
  } else if (s.isSkillCarriedInCabin) {
    showFlag("Flag_InLineup");
    carrier = fl::pages::str(layer_, "@InbornSkillCarriedBy") + s.cabinCarrier;
  } else if (flag) {
    // Cells are reused, so a flag left by an earlier row has to be hidden.
    flag->setVisible(false);
  }
  fl::pages::setLabel(layer_, cell, "mSkillCarriedBy", carrier);

  // Id 0 means no selection, so a row without an id is never marked.
  const bool on = s.id != 0 && s.id == list.selectedId;
  if (on) markedCell_ = &cell;
  // A cell that showed the mark and now shows another row lets it go.
  else if (markedCell_ == &cell) markedCell_ = nullptr;
  view_.drawMark(cell, on);
}

void SkillSelect::tap(host::PageContainer& cell) {
  const auto at = shownRow(cell);
  if (!at) return;
  const std::int64_t id = (*list.list)[*at].id;
  // Tapping the marked row takes the mark off, which lets the player confirm with nothing chosen.
  if (id == list.selectedId) {
    list.selectedId = 0;
    markedCell_ = nullptr;
    view_.drawMark(cell, false);
    return;
  }
  if (markedCell_ && markedCell_ != &cell) view_.drawMark(*markedCell_, false);
  list.selectedId = id;
  markedCell_ = &cell;
  view_.drawMark(cell, true);
}

void SkillSelect::confirm() {
  list.selectedConfirmId = list.selectedId;
  // Stamps the confirmation with the current visit: if open returned 3, confirmedFor(3) is now
  // true and confirmedFor(2) is false. Both values are set before control goes back to the caller.
  list.confirmedVisit_ = list.visits_;
  status.returnToCaller(layer_);
}

}  // namespace crew

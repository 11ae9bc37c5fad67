/*
 * Runs one candidate page for three upgrade flows, which differ in the configuration their
 * constructors pass. setList() has to run before the page opens: it stores copies of the player's
 * records, and entering the page turns those into sorted rows by the flow's requirements. A tap
 * changes only markedId in the shared FlowSelection; confirm() turns that mark into selectedCrew
 * and goes back to the hub. Leaving the page without pressing confirm clears both.
 */
#include "crew/upgrades/CrewUpgradeSelect.h"

#include <algorithm>

#include "crew/growth/PickerPage.h"
#include "crew/upgrades/UpgradeCandidates.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace crew {

namespace {
constexpr const char* kCrewTable = "DiscipleTableManager";

// S first, then A to D; a quality outside 1 to 5 after D.
int listRank(int quality) { return quality == 5 ? 0 : quality >= 1 && quality <= 4 ? quality : 6; }
}  // namespace

UpgradeSelect::UpgradeSelect(fl::FeatureLayer& layer, const UpgradeSelectConfig& config)
    : layer_(layer),
      presses_(layer, config.name),
      flows_(layer.required<UpgradeFlows>()),
      config_(config),
      view_(layer, 6) {
  // Both spellings of the function event lead to the market, so a layout may send either one.
  const auto toMarket = [this] { fl::pages::postChangePage(layer_, "MarketPage"); };
  presses_.confirm("onConfirm", [this] { confirm(); })
      .on("onFunction", toMarket)
      .on("onFunciton", toMarket)
      .row(PickerList::kList, "onSelected", [this](host::PageContainer& cell) { select(cell); });
  fl::pages::defineCreationHook(layer_, config_.name, config_.createLog, pageHandler());
}

host::PageContainer::EventHandler UpgradeSelect::pageHandler() {
  return guard_.wrap(presses_.routed(lifeCycle()));
}

CrewEvolutionSelect::CrewEvolutionSelect(fl::FeatureLayer& layer)
    : UpgradeSelect(layer, {kName, "OnCreate_CrewEvolutionSelect", UpgradeFlow::Evolution, "@EvolutionCrewLevel",
                            "@EvolutionCrewBreakLevel", "@DiscipleIsHostNotEvo", "@DiscipleIsDollNotEvo"}) {}

// Shares its requirement and refusal texts with the evolution list. The flow value makes the
// difference: it selects the super-evolution table and makes confirm() store the member's id as
// well.
CrewSuperEvolutionSelect::CrewSuperEvolutionSelect(fl::FeatureLayer& layer)
    : UpgradeSelect(layer, {kName, "OnCreate_CrewSuperEvolutionSelect", UpgradeFlow::SuperEvolution,
                            "@EvolutionCrewLevel", "@EvolutionCrewBreakLevel", "@DiscipleIsHostNotEvo",
                            "@DiscipleIsDollNotEvo"}) {}

CrewRebirthSelect::CrewRebirthSelect(fl::FeatureLayer& layer)
    : UpgradeSelect(layer, {kName, "onCreat_CrewRebirthSelect", UpgradeFlow::Rebirth, "@RebirthCrewLevel",
                            "@RebirthCrewBreakLevel", "@DiscipleIsHostNotRebirth", "@DiscipleIsDollNotRebirth"}) {}

// Returns a reference into the shared UpgradeFlows, so writes through it are at once visible to
// the other users of that flow. Rebirth leaves the switch and takes the final return, which gives
// the function a result on every path.
FlowSelection& UpgradeSelect::flow() const {
  UpgradeFlows& flows = flows_;
  switch (config_.flow) {
    case UpgradeFlow::Evolution: return flows.evolution;
    case UpgradeFlow::SuperEvolution: return flows.superEvolution;
    case UpgradeFlow::Rebirth: break;
  }
  return flows.rebirth;
}

// Replaces candidates, comparator and direction together, so nothing lingers from an earlier
// opener. The candidates are copies made now; a record that changes later shows up here only after
// another call.
void UpgradeSelect::setList(const std::vector<host::DiscipleInfo>& list, const Filter& filter, Comparator sortFunc,
                            std::optional<bool> descending) {
  candidates_ = ownedCandidates(layer_.host().serverData(), list, filter);
  sortFunction_ = std::move(sortFunc);
  sortRule_ = descending.value_or(false);
}

// Gives the level and break level a member must reach, in that order. No value means the flow has
// no row for this card or its table is not there; buildRows() then leaves the member out instead
// of listing it as short.
std::optional<std::pair<std::int64_t, std::int64_t>> UpgradeSelect::requirement(const host::DiscipleInfo& d) const {
  UpgradeFlows& flows = flows_;
  if (config_.flow == UpgradeFlow::Rebirth) {
    const auto key = flows.rebirthKey(d.itemid(), d.rebirthcount(), true);
    const RebirthRow* r = key ? flows.rebirthRow(*key) : nullptr;
    if (!r) return std::nullopt;
    return std::make_pair(r->limitLevel, r->limitBreakLevel);
  }
  const std::optional<EvolutionTable>& table =
      config_.flow == UpgradeFlow::Evolution ? flows.evolutionTable : flows.superEvolutionTable;
  if (!table) return std::nullopt;
  const auto it = table->find(d.itemid());
  if (it == table->end()) return std::nullopt;
  return std::make_pair(it->second.limitLevel, it->second.limitBreakLevel);
}

// An opener's comparator decides alone, and the descending flag has no effect on it. Otherwise the
// keys are quality rank, then for rebirth level and break level, then item id. A card without a
// table row counts as quality 0 and so gets rank 6.
bool UpgradeSelect::before(const Row& a, const Row& b) const {
  if (sortFunction_) return sortFunction_(a.content, b.content);
  const host::TableManagers& tables = layer_.host().tableManagers();
  const host::TableItem* ca = tables.find(kCrewTable, a.content.itemid());
  const host::TableItem* cb = tables.find(kCrewTable, b.content.itemid());
  const int ra = listRank(ca ? ca->quality() : 0), rb = listRank(cb ? cb->quality() : 0);
  // Each key is compared in the default direction, or the other way when
  // the opener asked for the reverse order.
  const auto order = [this](auto x, auto y) { return sortRule_ ? x > y : x < y; };
  if (ra != rb) return order(ra, rb);
  if (config_.flow == UpgradeFlow::Rebirth) {
    // The operands are swapped so that higher levels come first in the default direction: levels
    // 80 and 60 compare as 60 < 80, which puts 80 ahead.
    if (a.content.level() != b.content.level()) return order(b.content.level(), a.content.level());
    if (a.content.upgradelevel() != b.content.upgradelevel())
      return order(b.content.upgradelevel(), a.content.upgradelevel());
  }
  return order(a.content.itemid(), b.content.itemid());
}

void UpgradeSelect::buildRows() {
  std::vector<Row> eligible, short_;
  for (const host::DiscipleInfo& d : candidates_) {
    const auto need = requirement(d);
    if (!need) continue;
    Row row;
    row.content = d;
    row.limitLevel = need->first;
    row.limitBreakLevel = need->second;
    // Missing one requirement is enough to be short, and the other difference may then be zero or
    // negative. With 50 and 3 required, a member at level 60 and break level 1 gets -10 and 2, so
    // drawCell() shows only the break-level text. Eligible rows keep the default -1 in both.
    if (d.level() < need->first || d.upgradelevel() < need->second) {
      row.flag = 0;
      row.levelsMissing = need->first - d.level();
      row.breakLevelsMissing = need->second - d.upgradelevel();
      short_.push_back(row);
    } else {
      row.flag = 1;
      eligible.push_back(row);
    }
  }
  const auto cmp = [this](const Row& a, const Row& b) { return before(a, b); };
  sorted_ = eligibleFirst(std::move(eligible), std::move(short_), cmp);
}

// --- events

fl::LifeCycle UpgradeSelect::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .init([] {})
      .execute([] {})
      .animationDone([] {})
      .unexpected(layer_, "unExpected eventName : ");
}

void UpgradeSelect::onEnter(host::PageContainer& c) {
  view_.open(c);
  view_.clear(c);
  // The pointer refers to a cell of an earlier showing; drawCell() sets it again when the marked
  // row is drawn.
  markedCell_ = nullptr;
  view_.setTitle(c, "mReplaceMem", status.title);
  if (candidates_.empty()) {
    sorted_.clear();
    view_.showEmpty(c, pageHandler(), "@GoMarketGetDisciple", "@noDiscipleToWish");
  } else {
    buildRows();
    view_.build(
        c, static_cast<int>(sorted_.size()), kRowLayout,
        guard_.wrap(presses_.rows(PickerList::kList, [this](const std::string& event, host::PageContainer& cell) {
          onPickerRow(layer_, event, cell, [this](host::PageContainer& r) { drawCell(r); });
        }, fl::Presses::Unknown::CellsOwnLine)));
  }
  fl::pages::setVisible(layer_, c, "mDescButton", false);
  fl::pages::setVisible(layer_, c, "mFuncLable", false);
  clickConfirm_ = false;
  // The flow's markedId is left alone here, so a mark that survived the last visit is drawn again
  // on its row.
  FlowSelection& f = flow();
  f.toSelect = false;
  f.upgradedCrew.reset();
  if (config_.flow == UpgradeFlow::SuperEvolution && c.getVarLabelBMFont("mRepLaceMem")) {
    fl::Common* common = layer_.module<fl::Common>();
    fl::pages::setLabel(layer_, c, "mRepLaceMem", common ? common->getLanguageString("@CrewSuperEvolutionSelect") : "");
  }
}

void UpgradeSelect::onExit(host::PageContainer& c) {
  view_.close(c);
  markedCell_ = nullptr;
  // After a confirm the selection must outlive the page, because the hub reads it next.
  if (!clickConfirm_) {
    FlowSelection& f = flow();
    f.selectedCrew.reset();
    f.markedId = 0;
  }
}

// The pointer goes into sorted_ and holds only until the rows are rebuilt or cleared, so callers
// use it at once. It is null when the cell has no valid position.
const UpgradeSelect::Row* UpgradeSelect::rowOf(const host::PageContainer& cell) const {
  const auto at = shownPosition(cell, sorted_.size());
  return at ? &sorted_[*at] : nullptr;
}

void UpgradeSelect::drawCell(host::PageContainer& cell) {
  const Row* row = rowOf(cell);
  if (!row) return;
  view_.seen(cell);
  CandidateLook look;
  look.eligible = row->flag == 1;
  look.levelText = fl::fill(fl::pages::str(layer_, config_.levelKey), row->limitLevel);
  look.levelShort = row->levelsMissing > 0;
  look.breakLevelText = fl::fill(fl::pages::str(layer_, config_.breakLevelKey), row->limitBreakLevel);
  look.breakLevelShort = row->breakLevelsMissing > 0;
  drawCandidate(layer_, cell, row->content, look);
  drawCandidateMark(view_, cell, row->content.id(), flow().markedId, markedCell_);
}

void UpgradeSelect::select(host::PageContainer& cell) {
  const Row* row = rowOf(cell);
  if (!row) return;
  tapCandidate(view_, cell, row->content.id(), flow().markedId, markedCell_);
}

void UpgradeSelect::confirm() {
  clickConfirm_ = true;
  FlowSelection& f = flow();
  if (refusedAsBound(layer_, f.markedId, config_.hostKey, config_.dollKey)) return;
  // An id of 0 stands for no mark and must never match a row. With no mark, or a mark on a member
  // outside this list, the selection is emptied and the hub still opens.
  const auto it = std::find_if(sorted_.begin(), sorted_.end(),
                               [&](const Row& r) { return f.markedId != 0 && r.content.id() == f.markedId; });
  if (it != sorted_.end()) {
    f.selectedCrew = it->content.itemid();
    if (config_.flow == UpgradeFlow::SuperEvolution) f.selectedCrewId = it->content.id();
  } else {
    f.selectedCrew.reset();
  }
  returnToHub(layer_, kAdventurePageType);
}

}  // namespace crew

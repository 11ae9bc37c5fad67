/*
 * Shows one pet help table as a list of headings with wrapped paragraphs. A caller first fills
 * data with the rows and the page to return to, through showPetHelp or the script hook, and then
 * changes to this page. Entry copies the rows into shown_, from which cells are drawn as they come
 * into view. Leaving clears both, so data has to be filled again before each visit.
 */
#include "pets/PetHelpPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace pets {

namespace fp = fl::pages;

PetHelpPage::PetHelpPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  layer_.require(PetTables::kName);
  presses_.close("onReturn", [this] {
    // Opened without a page to return to: there is nowhere to change to.
    if (data.backPage.empty()) {
      layer_.log("PetHelpPage: no page to return to");
      return;
    }
    fp::postChangePage(layer_, data.backPage);
  });
  fp::defineCreationHook(layer_, kName, "OnCreat_PetHelpPage",
                         guard_.wrap(presses_.routed(lifeCycle())));
  // For callers that name a help table rather than hold its rows.
  layer_.setHook("PetHelpData.initParameters", [this](const host::Args& a) -> host::Value {
    const std::string back = fp::textArg(fp::arg(a, 0)).value_or("");
    const std::string file = fp::textArg(fp::arg(a, 1)).value_or("");
    // The rows stay empty when no loaded table has this file name. The page then counts as opened
    // with a table, so entry shows an empty list without logging it.
    auto* tables = layer_.module<PetTables>();
    std::map<int, PetHelpRow> rows;
    if (tables)
      for (auto* t : {&tables->PetHelpTrialTable, &tables->PetHelpEvolutionTable, &tables->PetHelpInheritTable,
                      &tables->PetHelpTrainTable, &tables->PetHelpSkillEvolutionTable})
        if (t->file() == file && t->data) rows = *t->data;
    data.initParameters(back, std::move(rows));
    return {};
  });
}

fl::LifeCycle PetHelpPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this] {
        // The list goes first because its cells draw from shown_. Resetting data also drops the
        // return page, so a later visit can't go back to a stale one.
        list_.destroy();
        shown_.clear();
        data = PetHelpData{};
      });
}

// The member pointer picks which help table to copy. Data is filled before the page change because
// entry reads it. If either module is absent, the page still changes, but without new rows.
void showPetHelp(fl::FeatureLayer& layer, const std::string& backPage, PetTable<PetHelpRow> PetTables::*table) {
  auto* help = layer.module<PetHelpPage>();
  auto* tables = layer.module<PetTables>();
  if (help && tables) help->data.initParameters(backPage, (tables->*table).data.value_or(std::map<int, PetHelpRow>{}));
  fp::postChangePage(layer, PetHelpPage::kName);
}

// Counting stops at the first gap: rows 1, 2 and 4 give 2, so row 4 isn't shown.
int PetHelpPage::rowCount(const std::map<int, PetHelpRow>& table) {
  int n = 0;
  while (table.count(n + 1)) ++n;
  return n;
}

// The text "a#b" becomes two pieces, each wrapped on its own and ended by a line break, the last
// one included. A missing width setting is passed on as 0.
std::string PetHelpPage::body(const std::string& describe) {
  const int width = fp::settingNumber(layer_, "ForgeEquipHelpLineCount").value_or(0);
  std::string out;
  for (const std::string& piece : fl::Split(describe, "#")) out += fp::autoReturn(layer_, piece, width) + "\n";
  return out;
}

void PetHelpPage::onEnter(host::PageContainer& c) {
  list_.make(layer_, c, "mDZtuview", 6, 6);
  // Entered without rows (they are cleared on leaving): an empty help.
  shown_ = data.table.value_or(std::map<int, PetHelpRow>{});
  if (!data.table) layer_.log("PetHelpPage: entered without help rows; the list stays empty");
  if (!list_.exists()) return;
  std::vector<std::int64_t> ids;
  // The ids are the row numbers themselves, which lets drawRow look a cell's id up directly in
  // shown_.
  for (int i = 1, n = rowCount(shown_); i <= n; ++i) ids.push_back(i);
  auto drawn = guard_.wrap([this](const std::string& ev, host::PageContainer& cell) {
    if (ev == "luaRefreshItemView") drawRow(cell);
  });
  // The rows stand 20 above the plain stacking, in content 25 taller.
  list_.buildIds(layer_, "pet list", ids, kCellLayout, drawn, {20, 25});
}

void PetHelpPage::drawRow(host::PageContainer& cell) {
  auto id = fp::shownId(cell);
  // A cell without an id, or with one not in shown_, keeps its labels as they are.
  if (!id) return;
  auto it = shown_.find(static_cast<int>(*id));
  if (it == shown_.end()) return;
  fp::setLabel(layer_, cell, "mDZHelpT1", it->second.name);
  fp::setLabel(layer_, cell, "mDZHelpT2", body(it->second.describe));
}

}  // namespace pets

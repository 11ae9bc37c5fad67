/*
 * Draws the rows of a quick battle's results and runs the opener's callback when the page closes.
 * onOpen stores the results and redraws at once if it is given a standing page; entering the page
 * rebuilds from the same stored copy. onLoad has to make the list before rebuild can fill it, and
 * unloading drops both the list and the scroll view pointer so that neither outlives the layout.
 * Rows carry just a number, and drawCell uses it to look the result up in shown_ whenever a cell
 * is refreshed.
 */
#include "modes/trial/UltimateTestQuickBattle.h"

#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace modes {

UltimateTestQuickBattle::UltimateTestQuickBattle(fl::FeatureLayer& layer) : layer_(layer) {
  // Both spellings of the event lead to the same handler, so either one closes the page.
  presses_.close("onclose", [this] { close(); }).close("onClose", [this] { close(); });
  fl::pages::defineQuietCreationHook(layer_, kName, guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle UltimateTestQuickBattle::lifeCycle() {
  // The list view goes with the layout; the next load makes a new list.
  const auto forgetList = [this] {
    list_ = fl::pages::RowList();
    view_ = nullptr;
  };
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .on("luaUnload", forgetList)
      .unload(forgetList)
      .init([] {})
      .execute([] {})
      .packet([] {})
      .enter([this](host::PageContainer& c) {
        fl::pages::setLabel(layer_, c, "mlianSubBtnTitle", fl::pages::str(layer_, "@UltimateQuickBattle"));
        rebuild(c);
      })
      .exit([this] { list_.clear(); })
      .unexpected(layer_, "unExpected eventName : ");
}

void UltimateTestQuickBattle::onOpen(const Opening& opening, host::PageContainer* shown) {
  shown_ = opening;
  if (shown) rebuild(*shown);
}

void UltimateTestQuickBattle::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  view_ = c.getVarScrollView("mlianchuangContent");
  if (!list_.make(layer_.host(), c, "mlianchuangContent")) {
    view_ = nullptr;
    layer_.log("UltimateTestQuickBattle: the layout has no list mlianchuangContent");
  }
}

void UltimateTestQuickBattle::rebuild(host::PageContainer& c) {
  (void)c;
  // There is no list when onLoad did not find one or the layout has been unloaded; the results
  // stay in shown_ for a later entry.
  if (!list_.exists()) return;
  list_.clear();
  std::vector<int> ids;
  // Row ids count from 1, and id k stands for battleResults[k - 1]; three results give ids 1, 2
  // and 3.
  for (std::size_t k = 1; k <= shown_.battleResults.size(); ++k) ids.push_back(static_cast<int>(k));
  // The first result lies at the bottom, the last on top.
  list_.build(layer_.host(), ids, kCellLayout, guard_.wrap([this](const std::string& event, host::PageContainer& cell) {
                if (event == "luaRefreshItemView") drawCell(cell);
              }));
  if (view_) layer_.host().scriptMath().setSwallowsTouches(view_);
}

void UltimateTestQuickBattle::drawCell(host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  const auto& results = shown_.battleResults;
  const int n = static_cast<int>(results.size());
  // The id is checked against the results held now before it is used as an index. With three
  // results, ids 0 and 4 leave the cell undrawn.
  if (!row || row->mID < 1 || row->mID > n) return;
  const int k = row->mID;
  const BattleResult& r = results[static_cast<std::size_t>(k - 1)];
  // The title number runs against the row id: with three results, id 3 is titled 1 and id 1 is
  // titled 3.
  fl::pages::setLabel(layer_, cell, "mlianSubTitle",
                      fl::pages::langString(layer_, "@CareerQuickResultTitleIndex", {host::Value(n - k + 1)}));
  fl::pages::setLabel(layer_, cell, "mlianSubMsgn1", std::to_string(r.gotExps));
  fl::pages::setLabel(layer_, cell, "mlianSubMsgan2", std::to_string(r.gotCoins));
  std::string crew;
  for (const DiscipleResult& d : r.discipleResult) {
    // A disciple the table does not know still shows its gain, with an empty name. Each entry ends
    // in a comma, the last one too, as in "A+30,B+5,".
    const host::TableItem* kind = layer_.host().tableManagers().find("DiscipleTableManager", d.itemId);
    crew += (kind ? kind->name() : std::string()) + "+" + std::to_string(d.gainExp) + ",";
  }
  // The line is broken only when the setting yields a number; without it the crew text stays on
  // one line.
  if (const auto width = fl::pages::settingNumber(layer_, kLineSetting))
    crew = fl::pages::autoReturn(layer_, crew, *width);
  fl::pages::setLabel(layer_, cell, "mlianSubMsga", crew);
  const auto item =
      layer_.host().resources().getResInfoByTypeAndId(r.gotItem.itemType, r.gotItem.itemId, r.gotItem.counts);
  fl::pages::setLabel(layer_, cell, "mlianSubMsgb", item ? item->name() : std::string());
}

void UltimateTestQuickBattle::close() {
  fl::pages::postPopPage(layer_, kName);
  // Taken out first, so one showing runs its callback once.
  std::function<void()> callback = std::move(shown_.onCloseCallBack);
  // A moved-from std::function may still hold something, so it is emptied by hand. This happens
  // before the call, so an opening made inside the callback keeps the new callback it stores.
  shown_.onCloseCallBack = nullptr;
  if (callback) callback();
}

}  // namespace modes

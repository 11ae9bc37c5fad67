/*
 * Shows the help entries of one topic and lets a press on an entry jump to the page it names.
 * Opening stores the topic and, if the popup already stands, rebuilds it; entering builds the list
 * from the stored topic. A row takes its entry from the help item table in TaskSystem and leaves
 * the entry's id on its cell, where a later press reads it back.
 */
#include "tasks/TaskSystemHelpPopPage.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "tasks/JumpPage.h"
#include "tasks/TaskSystem.h"

namespace tasks {

namespace {
constexpr const char* kDrawnEntry = "helpItemID";
constexpr const char* kList = "ESHCPopSv";
}  // namespace

TaskSystemHelpPopPage::TaskSystemHelpPopPage(fl::FeatureLayer& layer)
    : layer_(layer), tasks_(layer.required<TaskSystem>()) {
  layer_.require(JumpPage::kName);
  presses_.close("ESHCBack", [this] { fl::pages::postPopPage(layer_, kName); })
      .row(kList, "onESHCGoAhead", [this](host::PageContainer& cell) { goAhead(cell); });
  fl::pages::defineCreationHook(
      layer_, kName, "OnCreat_TaskSystemHelpPopPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle TaskSystemHelpPopPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        lists_[&c].make(layer_.host(), c, kList);
      })
      .enter([this](host::PageContainer& c) { rebuild(c); })
      .exit([this](host::PageContainer& c) {
        // The list is destroyed before its map entry goes; from then on rebuild finds nothing for
        // this container and returns.
        if (auto it = lists_.find(&c); it != lists_.end()) {
          it->second.destroy();
          lists_.erase(it);
        }
      })
      // An event the page does not name passes without a word.
      .silent();
}

void TaskSystemHelpPopPage::onOpen(const Opening& opening, host::PageContainer* shown) {
  topic_ = opening.topic;
  if (shown) rebuild(*shown);
}

void TaskSystemHelpPopPage::rebuild(host::PageContainer& c) {
  auto it = lists_.find(&c);
  // A container without a loaded list is passed over, which also keeps the at() in build from
  // throwing.
  if (it == lists_.end()) return;
  it->second.clear();
  build(c);
}

void TaskSystemHelpPopPage::build(host::PageContainer& c) {
  // Pairs of entry id and place from 0: a topic owning items 4, 7 and 9 gives (4,0), (7,1), (9,2).
  // An item without an owner matches no topic, since an empty optional equals no number.
  std::vector<std::pair<int, int>> rows;
  // The topic's entries in id order; the first at the bottom.
  for (const auto& [id, item] : tasks_.TaskHelpItemTable)
    if (item.ownerID == topic_) rows.emplace_back(id, static_cast<int>(rows.size()));
  lists_.at(&c).build(layer_.host(), rows, kCell,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                        if (e == "luaRefreshItemView") drawCell(cell);
                      })));
}

void TaskSystemHelpPopPage::drawCell(host::PageContainer& cell) {
  const host::CCReViSvItemData* data = cell.getItemDate();
  auto it = data ? tasks_.TaskHelpItemTable.find(data->mID) : tasks_.TaskHelpItemTable.end();
  const HelpItem* item = it == tasks_.TaskHelpItemTable.end() ? nullptr : &it->second;
  // A nil field marks a row that drew no entry, and goAhead stops on it.
  cell.setField(kDrawnEntry, item ? host::Value(item->id) : host::Value{});
  fl::pages::setLabel(layer_, cell, "mESHCTitle", item ? item->name : "");
  fl::pages::setLabel(layer_, cell, "mESHCTextLabel",
                      item ? fl::pages::wrapWhole(layer_, item->describe, "TaskSystemHelpLineCount") : "");
  fl::pages::setVisible(layer_, cell, "mESHCButtonNode", item && item->taskJumpPage != "none");
  // No star level counts as 0 and hides all five stars; 3 shows the first three, and 2.5 shows
  // two.
  const double stars = item && item->starlevel ? *item->starlevel : 0;
  for (int i = 1; i <= 5; ++i) fl::pages::setVisible(layer_, cell, "mEncHelpStars" + std::to_string(i), i <= stars);
}

void TaskSystemHelpPopPage::goAhead(host::PageContainer& cell) {
  host::Value drawn = cell.getField(kDrawnEntry);
  if (!drawn.isNumber()) return;
  const auto drawnId = fl::toInteger<int>(drawn.asNumber());
  if (!drawnId) return;
  auto found = tasks_.TaskHelpItemTable.find(*drawnId);
  if (found == tasks_.TaskHelpItemTable.end() || found->second.taskJumpPage == "none") return;
  const HelpItem& e = found->second;
  if (JumpPage* jump = layer_.module<JumpPage>())
    jump->jumpPage(e.taskJumpPage, e.taskJumSubTabId, e.taskJumpType, e.taskJumpCondition, e.taskJumpFailedStr);
}

}  // namespace tasks

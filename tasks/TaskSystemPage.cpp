/*
 * Draws the task page's daily, growing and help tabs from the state kept in TaskSystem, and turns
 * presses into claims, jumps and previews. Entering chooses a tab, and a change of tab redraws the
 * header and rebuilds the list shown. A drawn row leaves its id on the cell, so a press finds the
 * entry by id even after the list was sorted or replaced. A claim's answer has two parts: a record
 * step that updates TaskSystem and hands over the reward, and a visit step that shows the message
 * and, for task rewards, redraws from the updated lists.
 */
#include "tasks/TaskSystemPage.h"

#include <algorithm>
#include <functional>

#include "OP_TaskSystem_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/RewardStrings.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"
#include "tasks/GuideLogic.h"
#include "tasks/JumpPage.h"
#include "tasks/TaskSystemHelpPopPage.h"
#include "tasks/TaskText.h"

namespace tasks {

namespace {

namespace op = OP_TaskSystem_pb;
namespace pb = TaskSystem_pb;

constexpr const char* kClaimImage = "mainScene/u_buttenB02.png";
// What a cell keeps about the entry it drew.
constexpr const char* kDrawnTask = "taskID";
constexpr const char* kLayoutImage = "layoutNormalImage";
// The daily list's scroll view, and the one the growing tasks and the help
// topics take turns in. The two kinds are rows of their own, keyed apart, so
// that neither takes the other's presses.
constexpr const char* kDailyList = "mESACSv";
constexpr const char* kSecondList = "mESRCSv";
constexpr const char* kGrowingRows = kSecondList;
constexpr const char* kHelpRows = TaskSystemPage::kHelpCell;
// The package buttons, onESACIcoPic1 to 4.
constexpr int kPackageButtons = 4;

// Reads back the id a row's draw left on its cell. It is empty when the row drew nothing or the
// number does not fit an int, and the press handlers then do nothing.
std::optional<int> drawnTask(const host::PageContainer& cell) {
  host::Value v = cell.getField(kDrawnTask);
  if (!v.isNumber()) return std::nullopt;
  return fl::toInteger<int>(v.asNumber());
}

// A table count handed to the host's 64-bit lookup: beyond its range, the
// nearest end rather than a wrapped, negative count.
std::int64_t countOf(double n) { return fl::toIntegerClamped<std::int64_t>(std::clamp(n, -9.2e18, 9.2e18)); }

// The first reward of a reward string, as numbers; nullopt when it has none.
struct FirstReward {
  int type = 0, itemId = 0;
  double count = 0;
};
std::optional<FirstReward> firstReward(const std::string& rewards) {
  auto entries = fl::getResTable(rewards);
  // Just the first entry counts: when it cannot be read, a later good one is not tried.
  if (entries.empty() || !entries[0]) return std::nullopt;
  auto type = fl::toInteger<int>(entries[0]->type), id = fl::toInteger<int>(entries[0]->itemId);
  auto count = fl::toNumber(entries[0]->count);
  // A type or id that is no number, or none the host's ids can hold, is no reward.
  if (!type || !id) return std::nullopt;
  // A count that is no number becomes 0 and the reward is still returned, because type and id are
  // enough to show it.
  return FirstReward{*type, *id, count.value_or(0)};
}

}  // namespace

TaskSystemPage::TaskSystemPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName), tasks_(layer.required<TaskSystem>()) {
  layer_.require(JumpPage::kName);
  layer_.require(GuideLogic::kName);
  // What a claim's answer gives is the player's whichever page stands when
  // it comes; its message and redraw are the visit's that claimed.
  answers_
      .on<pb::OPGetEverydayTaskRewardRet>(op::OPCODE_GETEVERYDAYTASKREWARDRET_S,
                                          [this](host::PageContainer& c, const auto& m) { onEverydayReward(c, m); })
      .records([this](const pb::OPGetEverydayTaskRewardRet& m) { recordEverydayReward(m); })
      .on<pb::OPGetGrowingTaskRewardRet>(op::OPCODE_GETGROWINGTASKREWARDRET_S,
                                         [this](host::PageContainer& c, const auto& m) { onGrowingReward(c, m); })
      .records([this](const pb::OPGetGrowingTaskRewardRet& m) { recordGrowingReward(m); })
      .onceAsked<pb::OPGetTaskRewardPackageRet>(
          op::OPCODE_GETTASKREWARDPACKAGERET_S,
          [this](host::PageContainer&, const pb::OPGetTaskRewardPackageRet& m, const pb::OPGetTaskRewardPackage& asked) {
            onPackageReward(m, asked);
          })
      .records([this](const pb::OPGetTaskRewardPackageRet& m, const pb::OPGetTaskRewardPackage&) {
        recordPackageReward(m);
      });
  // The numbers are the values sellectTab takes: 1 daily, 2 growing, 3 help. refreshPage and
  // rebuildAllItem treat what is not 1 as the second scroll view.
  presses_.on("onActivityButton", [this](host::PageContainer& c) { ChangeTab(c, 1); })
      .on("onRewardsButton", [this](host::PageContainer& c) { ChangeTab(c, 2); })
      .on("onHelpButton", [this](host::PageContainer& c) { ChangeTab(c, 3); })
      .close("onEncQuit", [this] { fl::pages::postPopPage(layer_, kName); })
      .numbered("onESACIcoPic", 1, kPackageButtons, [this](host::PageContainer& c, int i) { onPackagePress(c, i); })
      // Buttons of the layout that do nothing here.
      .on("onDirectBtn", [] {})
      .on("onFreeBtn", [] {});
  declareRowPresses();
  fl::pages::defineCreationHook(layer_, answers_, "OnCreat_TaskSystemPage", guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle TaskSystemPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onMessage(c); })
      // The page's answers go to its table, which also frees a claim's tap
      // when its answer fails.
      .packet([] {})
      .failure([] {})
      .unexpected(layer_, "unExpected eventName : ");
}

void TaskSystemPage::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  // Lists are kept per container, so two containers of the page do not share rows; the chosen tab
  // is one value for both. The entry made here is removed in onExit.
  Lists& lists = lists_[&c];
  lists.daily.make(layer_.host(), c, kDailyList);
  lists.second.make(layer_.host(), c, kSecondList);
  // The layout's own scale stands for a full bar. It has to be read before refreshPage first
  // scales the sprite, since every later width is a share of it.
  if (host::Sprite* bar = c.getVarSprite("mESACExp")) mExpbarInitScale = bar->getScaleX();
}

void TaskSystemPage::onEnter(host::PageContainer& c) {
  // The moment from which onExecute judges whether the day has changed.
  serverTime = layer_.host().gamePrecedure().getServerTime();
  chooseAskedTab(c);
  c.registerMessage(host::MSG_MAINFRAME_REFRESH);
}

void TaskSystemPage::chooseAskedTab(host::PageContainer& c) {
  // From nothing, so that the choice always draws.
  sellectTab = 0;
  host::BlackBoard& board = layer_.host().board();
  int tab = 1;
  // The key is read and left on the board, so a later entry finds the same tab until another value
  // is written. Without the key the first tab opens.
  if (board.hasVarible("TaskSystemPageTab")) {
    auto t = fl::toNumber(board.getVarible("TaskSystemPageTab"));
    // Only 1 and 2 name the task tabs; 0 means the first, and any other value,
    // a fraction or no number among them, opens the help topics.
    tab = !t ? 3 : *t == 0 || *t == 1 ? 1 : *t == 2 ? 2 : 3;
  }
  ChangeTab(c, tab);
  // The tab is the same by now, so this call rebuilds nothing and just sets the button marks once
  // more.
  ChangeTab(c, sellectTab);
}

void TaskSystemPage::onMessage(host::PageContainer& c) {
  // A jump into the page while it is the page shown does not enter it again:
  // the jump's refresh brings the tab it wrote.
  const host::GameMessage* m = c.getMessage();
  // Null when there is no message or it is of another type; a refresh meant for a different page
  // is passed over by the name check.
  const auto* refresh = m ? m->getTrueType<host::MsgMainFrameRefreshPage>() : nullptr;
  if (refresh && refresh->pagename() == kName) chooseAskedTab(c);
}

void TaskSystemPage::onExecute(host::PageContainer& c) {
  // This runs on each execute event, so the usual case has to leave at once.
  if (!isCrossDay(serverTime)) return;
  fl::pages::send<pb::OPGetTaskInfo>(layer_, op::OPCODE_GETTASKINFO_C, true,
                                     [](pb::OPGetTaskInfo& m) { m.set_version(1); });
  // Moving the reference time forward makes the request go out once per change of day; with the
  // old time kept, the next execute would ask again.
  serverTime = layer_.host().gamePrecedure().getServerTime();
  // The daily rows are built again from the entries held at this moment, without waiting for the
  // answer to the request above. The other tabs keep their rows.
  if (sellectTab == 1) {
    auto it = lists_.find(&c);
    if (it != lists_.end()) it->second.daily.clear();
    buildDailyList(c);
  }
}

void TaskSystemPage::onExit(host::PageContainer& c) {
  // Undoes the registration made in onEnter, then destroys both lists before their map entry is
  // erased. Later calls for this container find no lists and return.
  c.removeMessage(host::MSG_MAINFRAME_REFRESH);
  if (auto it = lists_.find(&c); it != lists_.end()) {
    it->second.daily.destroy();
    it->second.second.destroy();
    lists_.erase(it);
  }
}

bool TaskSystemPage::isCrossDay(std::int64_t time) const {
  fl::Common* common = layer_.module<fl::Common>();
  // Without the Common module no change of day is reported, so the page does not ask again by
  // itself.
  return common && common->isCrossDay(time);
}

void TaskSystemPage::ChangeTab(host::PageContainer& c, int index) {
  if (index != sellectTab) {
    // The new tab has to be stored before the two calls below, because both read sellectTab to
    // decide what to show and build.
    sellectTab = index;
    refreshPage(c);
    rebuildAllItem(c);
  }
  // The marks are set even when the tab did not change, so a press on the current tab's button
  // leaves that button selected. A button absent from the layout is skipped.
  const auto mark = [&](const char* name, bool on) {
    if (host::MenuItemImage* b = c.getVarMenuItemImage(name)) on ? b->selected() : b->unselected();
  };
  mark("mActivityButton", index == 1);
  mark("mRewardsButton", index == 2);
  mark("mHelpButton", index != 1 && index != 2);
}

void TaskSystemPage::colourPackage(host::PageContainer& c, const PackageEntry& entry) {
  // The tier picks the button: an entry of Type 3 colours mESACIcoPic3. Status 1 is drawn grey,
  // and the other statuses get full white, which leaves the image as it is.
  if (host::MenuItemImage* b = c.getVarMenuItemImage("mESACIcoPic" + std::to_string(entry.Type)))
    b->setColor(entry.taskStatus == 1 ? host::Color3B{128, 128, 128} : host::Color3B{255, 255, 255});
}

void TaskSystemPage::refreshPage(host::PageContainer& c) {
  const int activity = tasks_.TaskSystemBaseInfo.activity;
  fl::pages::setLabel(layer_, c, "mESACLveNum", fl::numberToText(activity));
  if (sellectTab == 1) {
    fl::pages::setVisible(layer_, c, "mESACNode", true);
    fl::pages::setVisible(layer_, c, "mESRCSv", false);
    // Walked from the back so that, if two entries share a tier, the one earlier in the list
    // colours the button last and wins.
    for (auto it = tasks_.ActivityPackageInfoList.rbegin(); it != tasks_.ActivityPackageInfoList.rend(); ++it)
      colourPackage(c, *it);
    // 100 activity points fill the bar: 45 gives 0.45 of the layout's scale, and 130 is held at
    // 1.0 so the bar does not outgrow its frame.
    if (host::Sprite* bar = c.getVarSprite("mESACExp"))
      bar->setScaleX(std::min(static_cast<float>(activity) / 100.0f, 1.0f) * mExpbarInitScale);
  } else {
    fl::pages::setVisible(layer_, c, "mESACNode", false);
    fl::pages::setVisible(layer_, c, "mESRCSv", true);
  }
  // Counts the entries that hold a reward to claim. The status that means this differs between the
  // lists, 3 for daily and 4 for growing tasks, so the caller passes it. At zero the node is
  // hidden and the old number may stay in its label.
  const auto badge = [&](const std::vector<TaskEntry>& list, int claimable, const std::string& node,
                         const std::string& label) {
    const auto n = std::count_if(list.begin(), list.end(), [&](const TaskEntry& e) { return e.taskStatus == claimable; });
    fl::pages::setVisible(layer_, c, node, n > 0);
    if (n > 0) fl::pages::setLabel(layer_, c, label, std::to_string(n));
  };
  badge(tasks_.EverydayTaskInfoList, 3, "mEncNew1", "mEncNewNum1");
  badge(tasks_.GrowingTaskInfoList, 4, "mEncNew2", "mEncNewNum2");
  fl::pages::setLabel(layer_, c, "mESACLveText", fl::pages::str(layer_, "@TaskSystemEveryDes"));
}

void TaskSystemPage::rebuildAllItem(host::PageContainer& c) {
  auto it = lists_.find(&c);
  if (it == lists_.end()) return;
  // Just the list of the shown tab is rebuilt; another is built when ChangeTab moves to it. The
  // growing and help rows share one scroll view, so the clear also removes the rows of the other
  // kind before new ones are added.
  if (sellectTab == 1) {
    it->second.daily.clear();
    buildDailyList(c);
  } else {
    it->second.second.clear();
    buildItem2(c);
  }
}

namespace {
// Positions n .. 1: the last entry is added first, at the bottom.
std::vector<std::pair<int, int>> positionsBottomUp(std::size_t count) {
  // Three entries give (3,3), (2,2), (1,1), and an empty list gives no rows. Positions start at 1,
  // so the draw methods subtract one to index the list.
  std::vector<std::pair<int, int>> rows;
  for (int p = static_cast<int>(count); p >= 1; --p) rows.emplace_back(p, p);
  return rows;
}
// A row's event that is no press of its kind: drawn on a refresh, else logged.
host::PageContainer::EventHandler rowEvents(fl::FeatureLayer& layer, std::function<void(host::PageContainer&)> draw) {
  // The handler owns the draw function but holds the layer by reference, so the layer has to
  // outlive the rows built with it.
  return [&layer, draw = std::move(draw)](const std::string& event, host::PageContainer& cell) {
    if (event == "luaRefreshItemView") return draw(cell);
    layer.log("unExpected event Name : " + event);
  };
}
}  // namespace

void TaskSystemPage::declareRowPresses() {
  // Presses are declared once per kind of row, and the builds attach them to their cells by the
  // same key. The flag passed on tells a press on the row's picture (true) from one on its button
  // (false).
  presses_.row(kDailyList, "onAceeptBtn", [this](host::PageContainer& cell) { onDailyPress(cell, false); })
      .row(kDailyList, "onESACFace", [this](host::PageContainer& cell) { onDailyPress(cell, true); })
      .row(kGrowingRows, "onProceedButton", [this](host::PageContainer& cell) { onGrowingPress(cell, false); })
      .row(kGrowingRows, "onESRCFace", [this](host::PageContainer& cell) { onGrowingPress(cell, true); })
      .row(kHelpRows, "onESHCMenuItem", [this](host::PageContainer& cell) { onHelpPress(cell); });
}

void TaskSystemPage::buildDailyList(host::PageContainer& c) {
  auto it = lists_.find(&c);
  if (it == lists_.end()) return;
  // Sorts TaskSystem's own list in place, and this has to come before the build: drawDaily uses a
  // row's position as an index into that same list.
  sortDailyTasks(tasks_.EverydayTaskInfoList);
  it->second.daily.build(layer_.host(), positionsBottomUp(tasks_.EverydayTaskInfoList.size()), kDailyCell,
                         guard_.wrap(presses_.rows(kDailyList, rowEvents(layer_, [this](host::PageContainer& cell) {
                           drawDaily(cell);
                         }), fl::Presses::Unknown::CellsOwnLine)));
}

void TaskSystemPage::buildItem2(host::PageContainer& c) {
  auto it = lists_.find(&c);
  if (it == lists_.end()) return;
  // The growing list is sorted in place for the same reason as the daily one. The help topics need
  // no sort here, since drawHelp asks helpCategoryAt for the topic at a position.
  if (sellectTab == 2) {
    sortGrowingTasks(tasks_.GrowingTaskInfoList);
    it->second.second.build(
        layer_.host(), positionsBottomUp(tasks_.GrowingTaskInfoList.size()), kGrowingCell,
        guard_.wrap(presses_.rows(kGrowingRows,
                                  rowEvents(layer_, [this](host::PageContainer& cell) { drawGrowing(cell); }), fl::Presses::Unknown::CellsOwnLine)));
  } else {
    it->second.second.build(
        layer_.host(), positionsBottomUp(static_cast<std::size_t>(tasks_.helpCategoryCount())), kHelpCell,
        guard_.wrap(presses_.rows(kHelpRows, rowEvents(layer_, [this](host::PageContainer& cell) { drawHelp(cell); }), fl::Presses::Unknown::CellsOwnLine)));
  }
}

// --- daily rows

void TaskSystemPage::onDailyPress(host::PageContainer& cell, bool face) {
  // Found by id and not by position, because an answer may have replaced or reordered the list
  // since the row was drawn. An entry that is gone, or has no table row, makes the press do
  // nothing.
  auto id = drawnTask(cell);
  TaskEntry* entry = id ? tasks_.EverydayTaskInfoList_getInfobyTaskID(*id) : nullptr;
  const TaskRow* row = entry ? tasks_.taskRow(entry->taskID) : nullptr;
  if (!entry || !row) return;
  // A jump is offered for a task in progress whose row names a page; a press on the picture can do
  // this much but does not claim.
  const bool canGo = entry->taskStatus == 2 && row->taskJumpPage != "none";
  if (face) {
    if (canGo) go(*row);
    return;
  }
  if (entry->taskStatus == 3) {
    // The id is copied so that the request builder holds no pointer into a list that an answer may
    // replace. The entry keeps status 3 here; its new status comes with the recorded answer.
    const int taskId = entry->taskID;
    fl::pages::ask<pb::OPGetEverydayTaskReward>(layer_, answers_, op::OPCODE_GETEVERYDAYTASKREWARDRET_S,
                                                op::OPCODE_GETEVERYDAYTASKREWARD_C, true,
                                                [taskId](pb::OPGetEverydayTaskReward& m) { m.set_taskid(taskId); });
  } else if (canGo) {
    go(*row);
  }
}

void TaskSystemPage::drawDaily(host::PageContainer& cell) {
  const host::CCReViSvItemData* data = cell.getItemDate();
  host::MenuItemImage* button = cell.getVarMenuItemImage("mAceeptBtn");
  // The layout's own image, before any claim row changed it.
  if (button && cell.getField(kLayoutImage).isNil())
    cell.setField(kLayoutImage, button->getImage(host::MenuItemImage::State::Normal));
  // A cell without data counts as position 0, which fails the range check below and is drawn
  // empty.
  const int position = data ? data->mID : 0;
  const auto& list = tasks_.EverydayTaskInfoList;
  const TaskEntry* entry =
      position >= 1 && position <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(position - 1)] : nullptr;
  const TaskRow* row = entry ? tasks_.taskRow(entry->taskID) : nullptr;
  if (!entry || !row) {
    // A row past the end of the list (or of a task without a table row) draws empty.
    cell.setField(kDrawnTask, host::Value{});
    for (const char* label : {"mESACName", "mIcoName", "mIntroLabel", "mESACActive"}) fl::pages::setLabel(layer_, cell, label, "");
    for (const char* node : {"mAceeptBtn", "mESACAceept", "mRewardNode", "mESACNum"})
      fl::pages::setVisible(layer_, cell, node, false);
    return;
  }
  // From here on a press on this cell means this task, whatever later moves to its position.
  cell.setField(kDrawnTask, host::Value(entry->taskID));
  // With progress 3 and taskTimes "5" the goal is followed by " (3/5)".
  fl::pages::setLabel(layer_, cell, "mESACName", row->taskGoal + " (" + std::to_string(entry->taskProgress) + "/" + row->taskTimes + ")");
  fl::pages::setLabel(layer_, cell, "mIcoName", row->taskGoal);
  fl::pages::setVisible(layer_, cell, "mRewardNode", false);
  fl::pages::setVisible(layer_, cell, "mESACNum", false);
  fl::pages::setLabel(layer_, cell, "mIntroLabel", fl::pages::wrapWhole(layer_, row->taskDescribe, "EverydayTSHelpLineCount"));
  if (host::Sprite* icon = cell.getVarSprite("mIcoPic")) icon->setTexture(row->taskJumpIcon);
  fl::pages::setLabel(layer_, cell, "mESACActive", row->taskActivityNum);
  // Shown again first, since an earlier draw of the same cell may have hidden them; the switch
  // below hides them where nothing can be pressed.
  fl::pages::setVisible(layer_, cell, "mAceeptBtn", true);
  fl::pages::setVisible(layer_, cell, "mESACAceept", true);
  // Statuses 1 and 2 put this image back, because the cell may last have drawn a claim row and
  // still carry the claim image.
  const std::string layoutImage = cell.getField(kLayoutImage).asString();
  const auto setButton = [&](bool enabled, const std::string& image) {
    if (!button) return;
    button->setEnabled(enabled);
    button->setNormalImage(image);
  };
  // Status 1 is finished and leaves the button disabled, 2 is in progress and offers the jump if
  // there is a page, and 3 is ready to claim.
  switch (entry->taskStatus) {
    case 1:
      fl::pages::setLabel(layer_, cell, "mESACAceept", fl::pages::str(layer_, "@Task_HasFinish"));
      setButton(false, layoutImage);
      break;
    case 2:
      if (row->taskJumpPage != "none") {
        fl::pages::setLabel(layer_, cell, "mESACAceept", fl::pages::str(layer_, "@Task_JumpPage"));
        setButton(true, layoutImage);
      } else {
        fl::pages::setVisible(layer_, cell, "mAceeptBtn", false);
        fl::pages::setVisible(layer_, cell, "mESACAceept", false);
      }
      break;
    case 3:
      fl::pages::setLabel(layer_, cell, "mESACAceept", fl::pages::str(layer_, "@Task_Finish"));
      setButton(true, kClaimImage);
      break;
    default:
      // A status the daily list does not know offers nothing to press.
      fl::pages::setVisible(layer_, cell, "mAceeptBtn", false);
      fl::pages::setVisible(layer_, cell, "mESACAceept", false);
      break;
  }
}

void TaskSystemPage::go(const TaskRow& row) {
  JumpPage* jump = layer_.module<JumpPage>();
  if (!jump) return;
  // The guide waits for the jump's result: a jump that reports false starts none, and neither does
  // a row without a guide.
  const bool jumped = jump->jumpPage(row.taskJumpPage, row.taskJumSubTabId, row.taskJumpType, row.taskJumpCondition,
                                     row.taskJumpFailedStr);
  if (jumped && row.taskGuideFunc)
    if (GuideLogic* guides = layer_.module<GuideLogic>()) guides->start(*row.taskGuideFunc);
}

// --- packages

void TaskSystemPage::onPackagePress(host::PageContainer& c, int index) {
  auto& packages = tasks_.ActivityPackageInfoList;
  // The button number is a place in the list: button 2 takes the second entry, and a button past
  // the end does nothing.
  if (index < 1 || index > static_cast<int>(packages.size())) return;
  // Taken as a copy, so the colouring at the end uses the status as it was when the press came.
  const PackageEntry entry = packages[static_cast<std::size_t>(index - 1)];
  host::Host& h = layer_.host();
  switch (entry.taskStatus) {
    // A package not yet claimable shows what it holds. Its contents come from the tool row with
    // the entry's taskID, and a reward that cannot be read or resolved is left out while the rest
    // are still shown.
    case 1: {
      const host::TableItem* tool = h.tableManagers().find("ToolTableManager", entry.taskID);
      if (!tool) {
        layer_.log("TaskSystemPage: no tool row for package " + std::to_string(entry.taskID));
        break;
      }
      host::GiftPreviewPage& preview = h.giftPreview();
      for (const auto& reward : fl::getResTable(tool->includestr())) {
        if (!reward) continue;
        auto type = fl::toInteger<int>(reward->type), id = fl::toInteger<int>(reward->itemId);
        auto count = fl::toNumber(reward->count);
        if (!type || !id) continue;
        auto res = h.resources().getResInfoByTypeAndId(*type, *id, countOf(count.value_or(0)));
        if (res) preview.addContent(res->name(), res->icon(), res->count(), res->quality());
      }
      preview.showPage("@GiftPackPreviewText");
      break;
    }
    case 2: {
      pb::OPGetTaskRewardPackage request;
      // The claim names the package by tier, not by item id. onPackageReward looks for the same
      // number among the Type values to find which package to preview.
      request.set_packageid(entry.Type);
      // A tap held while the first package's request is on its way leaves
      // the preview to the package that request is for.
      fl::pages::ask(layer_, answers_, c, op::OPCODE_GETTASKREWARDPACKAGERET_S, op::OPCODE_GETTASKREWARDPACKAGE_C,
                     request, true);
      break;
    }
    case 3:
      h.messageBox().Msg_Box_Lan("@Task_ActivityPackage_AlreadyReward");
      break;
    default:
      break;
  }
  // Reached from each case, also when the tool row was not found, so after a press the button
  // carries the colour of its status.
  colourPackage(c, entry);
}

// --- answers

void TaskSystemPage::recordEverydayReward(const pb::OPGetEverydayTaskRewardRet& m) {
  // A field the answer leaves out keeps its old value, and so does a list that comes empty: an
  // empty list cannot be told from one that was not sent.
  if (m.has_activity()) tasks_.TaskSystemBaseInfo.activity = m.activity();
  if (m.everydaytaskinfos_size() > 0) tasks_.EverydayTaskInfoList = TaskSystem::entriesOf(m.everydaytaskinfos(), false);
  // Comes after the daily list is replaced, because the badge is counted from the kept lists.
  tasks_.setNewTask();
  if (m.activitypackageinfos_size() > 0) {
    tasks_.ActivityPackageInfoList.clear();
    for (const auto& p : m.activitypackageinfos())
      tasks_.ActivityPackageInfoList.push_back({p.taskid(), p.taskstatus(), p.type()});
  }
  if (m.has_taskreward()) TaskReward(m.taskreward());
}

void TaskSystemPage::onEverydayReward(host::PageContainer& c, const pb::OPGetEverydayTaskRewardRet& m) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  // Status 1 is the success that redraws; the header shows the activity and the claim counts, and
  // the rows their new statuses. The other known statuses just tell the player why nothing was
  // given.
  switch (m.status()) {
    case 1:
      box.Msg_Box_Lan("@EverydayTask_GetReward_Success");
      refreshPage(c);
      rebuildAllItem(c);
      break;
    case 0: box.Msg_Box_Lan("@EverydayTask_GetReward_Faild"); break;
    case 2: box.Msg_Box_Lan("@EverydayTask_GetReward_AlreadyFinish"); break;
    case 3: box.Msg_Box_Lan("@EverydayTask_GetReward_UpMaxNum"); break;
    default: break;
  }
}

void TaskSystemPage::recordPackageReward(const pb::OPGetTaskRewardPackageRet& m) {
  if (m.has_activitypackageinfo()) {
    const auto& info = m.activitypackageinfo();
    // One package is updated in place, found by its item id. An id that is not in the list is
    // ignored and adds no entry.
    if (PackageEntry* kept = tasks_.ActivityPackageInfoList_getInfobyTaskID(info.taskid())) {
      kept->taskStatus = info.taskstatus();
      kept->Type = info.type();
    }
  }
  if (m.has_taskreward()) TaskReward(m.taskreward());
}

void TaskSystemPage::onPackageReward(const pb::OPGetTaskRewardPackageRet& m, const pb::OPGetTaskRewardPackage& asked) {
  // The preview shows the package of the tier the claim named.
  if (m.has_taskreward()) {
    const auto& packages = tasks_.ActivityPackageInfoList;
    // If two entries share the tier, the first one is shown.
    const auto claimed = std::find_if(packages.begin(), packages.end(),
                                      [&asked](const PackageEntry& e) { return e.Type == asked.packageid(); });
    if (claimed != packages.end())
      showPackagePreview(claimed->taskID);
    else
      layer_.log("TaskSystemPage: no package of tier " + std::to_string(asked.packageid()) + "; no preview");
  }
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (m.status()) {
    case 1: box.Msg_Box_Lan("@Task_GetActivityPackage_Success"); break;
    case 0: box.Msg_Box_Lan("@Task_GetActivityPackage_AlreadyFinish"); break;
    case 2: box.Msg_Box_Lan("@Task_GetActivityPackage_LowActivity"); break;
    case 4: box.Msg_Box_Lan("@Task_GetActivityPackage_NoItem"); break;
    default: break;
  }
}

void TaskSystemPage::showPackagePreview(int packageItemId) {
  host::Host& h = layer_.host();
  // The order is push the page, fill its reward slots, then post the source message, so the slots
  // are written before that message is posted.
  fl::pages::postPushPage(layer_, "PackPreviewPage");
  const host::TableItem* tool = h.tableManagers().find("ToolTableManager", packageItemId);
  if (tool) {
    int k = 0;
    for (const auto& reward : fl::getResTable(tool->includestr())) {
      // Counts the entries that are skipped as well, so a slot's number is the entry's place in
      // the string: with the second of three unreadable, slots 1 and 3 are written.
      ++k;
      if (!reward) continue;
      auto type = fl::toInteger<int>(reward->type), id = fl::toInteger<int>(reward->itemId);
      auto count = fl::toNumber(reward->count);
      if (!type || !id) continue;
      auto res = h.resources().getResInfoByTypeAndId(*type, *id, countOf(count.value_or(0)));
      if (!res) continue;
      host::ResInfo* slot = h.serverData().getAndCreateResInfo(k);
      slot->set_count(res->count());
      slot->set_itemid(res->itemid());
      slot->set_type(res->type());
      slot->set_describe(res->describe());
      slot->set_icon(res->icon());
      slot->set_name(res->name());
      slot->set_quality(res->quality());
    }
  } else {
    layer_.log("TaskSystemPage: no tool row for package " + std::to_string(packageItemId));
  }
  // Posted also when the tool row was not found and no slot was written.
  host::MsgPackPreviewSourceMsg source;
  source.set_index(2);
  fl::pages::postMessage(layer_, host::GameMessage::make(source));
}

void TaskSystemPage::recordGrowingReward(const pb::OPGetGrowingTaskRewardRet& m) {
  // Creation times are kept here, unlike for daily tasks, because sortGrowingTasks puts newer
  // tasks first by them. An empty list leaves the old one in place.
  if (m.growingtaskinfos_size() > 0) tasks_.GrowingTaskInfoList = TaskSystem::entriesOf(m.growingtaskinfos(), true);
  tasks_.setNewTask();
  if (m.has_taskreward()) TaskReward(m.taskreward());
}

void TaskSystemPage::onGrowingReward(host::PageContainer& c, const pb::OPGetGrowingTaskRewardRet& m) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (m.status()) {
    case 1:
      box.Msg_Box_Lan("@GrowingTask_GetReward_Success");
      // Redrawn on success alone, from the lists in TaskSystem, so the claimed task's row and the
      // count on the tab's badge change together.
      refreshPage(c);
      rebuildAllItem(c);
      break;
    case 0: box.Msg_Box_Lan("@GrowingTask_GetReward_NoTask"); break;
    case 2: box.Msg_Box_Lan("@GrowingTask_GetReward_NoFinish"); break;
    default: break;
  }
}

void TaskSystemPage::TaskReward(const pb::TaskReward& reward) {
  fl::DropManager* drops = fl::pages::need<fl::DropManager>(layer_, kName);
  // Without the DropManager nothing of the reward is applied, while the task lists have been
  // updated by the caller already.
  if (!drops) return;
  // Handed over as one reward, so that an answer held by two containers of
  // the page is applied once per arrival. The totals replace the player's.
  fl::RewardRecord record;
  // The record holds pointers to the answer's own items and no copies, so it must be used while
  // the answer lives. It is handed over before this method returns and not kept.
  const auto list = [&record](const char* name, const auto& items) {
    auto& out = record.lists[name];
    for (const auto& item : items) out.push_back(&item);
  };
  list("toolInfo", reward.toolinfo());
  list("equipInfo", reward.equipinfo());
  list("skillInfo", reward.skillinfo());
  list("soulInfo", reward.soulinfo());
  list("discipleInfo", reward.disciple());
  // A total is set just when the answer carries it; otherwise the record's field stays as it was
  // created, so a missing total is not taken for 0.
  if (reward.has_goldcoins()) record.gold = reward.goldcoins();
  // Decimal digits: a large silver total keeps every digit.
  if (reward.has_silvercoins()) record.silver = std::to_string(reward.silvercoins());
  drops->gotRewards(record);
}

// --- growing rows

void TaskSystemPage::onGrowingPress(host::PageContainer& cell, bool face) {
  auto id = drawnTask(cell);
  TaskEntry* entry = id ? tasks_.GrowingTaskInfoList_getInfobyTaskID(*id) : nullptr;
  const TaskRow* row = entry ? tasks_.taskRow(entry->taskID) : nullptr;
  if (!entry || !row) return;
  // A press on the picture shows the first reward's details whatever the task's status, and
  // neither claims nor jumps.
  if (face) {
    auto reward = firstReward(row->taskRewards);
    fl::Common* common = layer_.module<fl::Common>();
    if (reward && common) common->showResInfo(reward->type, reward->itemId);
    return;
  }
  // Status 4 is ready to claim. The entry is left as it is until the answer's list is recorded.
  if (entry->taskStatus == 4) {
    const int taskId = entry->taskID;
    fl::pages::ask<pb::OPGetGrowingTaskReward>(layer_, answers_, op::OPCODE_GETGROWINGTASKREWARDRET_S,
                                               op::OPCODE_GETGROWINGTASKREWARD_C, true,
                                               [taskId](pb::OPGetGrowingTaskReward& m) { m.set_taskid(taskId); });
    return;
  }
  // What remains is a jump, so statuses above 3 and rows without a page end here.
  if (entry->taskStatus > 3 || row->taskJumpPage == "none") return;
  // The first jump raises the entry to 3 and tells the server. A second press finds 3, skips this
  // block and just jumps, so the message is not repeated for the same entry.
  if (entry->taskStatus < 3) {
    entry->taskStatus = 3;
    const int taskId = entry->taskID;
    fl::pages::send<pb::OPGrowingTaskJump>(layer_, op::OPCODE_GROWINGTASKJUMP_C, false,
                                           [taskId](pb::OPGrowingTaskJump& m) { m.set_taskid(taskId); });
  }
  go(*row);
}

void TaskSystemPage::drawGrowing(host::PageContainer& cell) {
  const host::CCReViSvItemData* data = cell.getItemDate();
  const int position = data ? data->mID : 0;
  // Not const, because drawing a new task raises its status at the end of this method.
  auto& list = tasks_.GrowingTaskInfoList;
  TaskEntry* entry =
      position >= 1 && position <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(position - 1)] : nullptr;
  const TaskRow* row = entry ? tasks_.taskRow(entry->taskID) : nullptr;
  if (!entry || !row) {
    cell.setField(kDrawnTask, host::Value{});
    for (const char* label : {"mObjLabel", "mESRCTem", "mIntroLabel", "mESRCnum1", "mProLabel"}) fl::pages::setLabel(layer_, cell, label, "");
    for (const char* node : {"mProceedButton", "mProLabel", "mBlingBlingEffect", "mEncFinish"})
      fl::pages::setVisible(layer_, cell, node, false);
    return;
  }
  cell.setField(kDrawnTask, host::Value(entry->taskID));
  host::Host& h = layer_.host();
  fl::pages::setLabel(layer_, cell, "mObjLabel", row->taskGoal);
  fl::pages::setLabel(layer_, cell, "mESRCTem", std::to_string(entry->taskProgress) + "/" + row->taskTimes);
  fl::pages::setLabel(layer_, cell, "mIntroLabel", fl::pages::wrapWhole(layer_, row->taskDescribe, "GrowingTSHelpLineCount"));
  if (auto reward = firstReward(row->taskRewards)) {
    // A reward the host cannot resolve leaves the picture as it was, but its count is still
    // written.
    auto res = h.resources().getResInfoByTypeAndId(reward->type, reward->itemId, countOf(reward->count));
    if (host::Sprite* pic = cell.getVarSprite("mEncItemPic"); pic && res) pic->setTexture(res->icon());
    fl::pages::setLabel(layer_, cell, "mESRCnum1", formatRewardCount(reward->count));
  } else {
    fl::pages::setLabel(layer_, cell, "mESRCnum1", "");
  }
  fl::pages::setVisible(layer_, cell, "mProceedButton", true);
  fl::pages::setVisible(layer_, cell, "mProLabel", true);
  // Turned off first, since the cell may last have drawn another task; below it comes back for
  // tasks under status 3 that name a page.
  fl::pages::setVisible(layer_, cell, "mBlingBlingEffect", false);
  if (entry->taskStatus <= 3) {
    fl::pages::setVisible(layer_, cell, "mEncFinish", false);
    if (row->taskJumpPage != "none") {
      fl::pages::setLabel(layer_, cell, "mProLabel", fl::pages::str(layer_, "@Task_JumpPage"));
      if (entry->taskStatus < 3) {
        fl::pages::setVisible(layer_, cell, "mBlingBlingEffect", true);
        cell.runAnimation("Default Timeline");
      }
    } else {
      fl::pages::setVisible(layer_, cell, "mProceedButton", false);
      fl::pages::setVisible(layer_, cell, "mProLabel", false);
    }
  } else if (entry->taskStatus == 4) {
    fl::pages::setLabel(layer_, cell, "mProLabel", fl::pages::str(layer_, "@Task_Finish"));
    fl::pages::setVisible(layer_, cell, "mEncFinish", true);
  }
  // Being drawn counts as being seen: a status below 2 becomes 2 and the server is told. The next
  // draw finds 2 and sends nothing, so scrolling back and forth does not repeat the message.
  if (entry->taskStatus < 2) {
    entry->taskStatus = 2;
    fl::pages::send<pb::OPGrowingTaskView>(layer_, op::OPCODE_GROWINGTASKVIEW_C, false,
                                           [](pb::OPGrowingTaskView& m) { m.set_version(1); });
  }
}

// --- help rows

void TaskSystemPage::drawHelp(host::PageContainer& cell) {
  const host::CCReViSvItemData* data = cell.getItemDate();
  // The position starts at 1. Past the last topic the pointer is null, and the row gets an empty
  // name and a nil id.
  const HelpCategory* topic = data ? tasks_.helpCategoryAt(data->mID) : nullptr;
  fl::pages::setLabel(layer_, cell, "mESHCIndex", topic ? topic->name : "");
  // On help rows this field holds a topic id, not a task id; onHelpPress reads it as such.
  cell.setField(kDrawnTask, topic ? host::Value(topic->id) : host::Value{});
}

void TaskSystemPage::onHelpPress(host::PageContainer& cell) {
  auto id = drawnTask(cell);
  // The topic is checked against the table again, so a row that drew nothing opens no popup.
  if (!id || !tasks_.TaskHelpTable.count(*id)) return;
  SellectHelpID = *id;
  fl::pages::open<TaskSystemHelpPopPage>(layer_, {SellectHelpID});
}

}  // namespace tasks

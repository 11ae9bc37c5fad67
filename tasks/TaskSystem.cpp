/*
 * Holds the player's task state and keeps it in step with the server. The constructor reads two
 * tables, then registers two packet receivers and the help button hooks. A button press requests
 * the full state; the answer replaces the lists and opens the task page, while later change
 * packets edit single entries in place. Both packet paths finish in setNewTask, which turns the
 * lists into the badge on the board. Change packets need the task table, because a row's type
 * decides which list an entry belongs to.
 */
#include "tasks/TaskSystem.h"

#include <algorithm>
#include <cmath>

#include "OP_TaskSystem_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/Host.h"
#include "framework/common/LuaCompat.h"

namespace tasks {

namespace {

// An id column: a whole number that fits the server's int32 ids.
std::optional<int> idOf(const std::string& cell) {
  // "12" gives 12, while "1.5" and text that is no number give nothing, so the caller skips that
  // row.
  auto n = fl::toNumber(cell);
  if (!n || *n != std::floor(*n)) return std::nullopt;
  return fl::toInteger<int>(*n);
}

// "0" means no name in both tables. "none" means the same just where the caller asks for it: the
// task table does, while the help table keeps "none" as an ordinary name.
std::optional<std::string> nameOrNone(const std::string& cell, bool noneToo) {
  if (cell == "0" || (noneToo && cell == "none")) return std::nullopt;
  return cell;
}

// The id of data row r, or nullopt (told to `log`) when it has none.
std::optional<int> rowId(const host::TableReader& table, const char* name, int r, const TableLog& log) {
  const std::string cell = table.getData(r, 0);
  auto id = idOf(cell);
  if (!id && log) log(std::string("TaskSystem: ") + name + " row " + std::to_string(r) + " skipped: id \"" + cell +
                      "\" is no whole number");
  return id;
}

// Notes a row that replaces an earlier one of the same id (`rowOf`: the row
// each id was last read from).
void noteReplaced(std::map<int, int>& rowOf, const char* name, int r, int id, const TableLog& log) {
  // The insert fails when the id was seen before, leaving the iterator on the earlier row; that
  // row is logged and then replaced, so a third duplicate names the second.
  auto [it, fresh] = rowOf.try_emplace(id, r);
  if (fresh) return;
  if (log)
    log(std::string("TaskSystem: ") + name + " row " + std::to_string(r) + " replaces row " + std::to_string(it->second) +
        " of the same id " + std::to_string(id));
  it->second = r;
}

}  // namespace

// Data begins at row 1, and row 0 is not read. Rows without a usable id are skipped and the rest
// still load. For a repeated id the last row wins, because the map entry is overwritten as a
// whole.
std::map<int, TaskRow> parseTaskTable(const host::TableReader& table, const TableLog& log) {
  std::map<int, TaskRow> rows;
  std::map<int, int> rowOf;
  for (int r = 1; r < table.getLineCount(); ++r) {
    auto id = rowId(table, "Task.txt", r, log);
    if (!id) continue;
    noteReplaced(rowOf, "Task.txt", r, *id, log);
    TaskRow row;
    row.taskID = *id;
    // Numeric columns stay optional: a cell that is no number leaves the field empty and does not
    // reject the row.
    row.taskType = fl::toNumber(table.getData(r, 1));
    row.taskGoal = table.getData(r, 2);
    row.taskDescribe = table.getData(r, 3);
    row.taskQuality = table.getData(r, 4);
    row.taskActivityNum = table.getData(r, 5);
    row.taskTimes = table.getData(r, 6);
    row.taskRewards = table.getData(r, 7);
    row.taskJumpPage = table.getData(r, 8);
    row.taskJumSubTabId = fl::toNumber(table.getData(r, 9));
    row.taskJumpType = fl::toNumber(table.getData(r, 10));
    row.taskJumpCondition = nameOrNone(table.getData(r, 11), true);
    row.taskGuideFunc = nameOrNone(table.getData(r, 12), true);
    row.taskJumpIcon = table.getData(r, 13);
    row.taskJumpFailedStr = table.getData(r, 14);
    rows[*id] = std::move(row);
  }
  return rows;
}

// One table holds two kinds of row: "1" in column 4 marks a category, anything else an item. They
// go to separate maps, so a category and an item may share an id.
HelpTables parseTaskHelpTable(const host::TableReader& table, const TableLog& log) {
  HelpTables out;
  std::map<int, int> categoryRow, itemRow;
  for (int r = 1; r < table.getLineCount(); ++r) {
    auto id = rowId(table, "TaskHelp.txt", r, log);
    if (!id) continue;
    // Duplicates are tracked per kind for the same reason; with a single tracker, category 1 and
    // item 1 would be logged as replacing each other.
    noteReplaced(table.getData(r, 4) == "1" ? categoryRow : itemRow, "TaskHelp.txt", r, *id, log);
    if (table.getData(r, 4) == "1") {
      out.categories[*id] = HelpCategory{*id, table.getData(r, 1)};
      continue;
    }
    HelpItem item;
    item.id = *id;
    item.name = table.getData(r, 1);
    item.describe = table.getData(r, 2);
    item.starlevel = fl::toNumber(table.getData(r, 3));
    item.ownerID = fl::toNumber(table.getData(r, 5));
    item.taskJumpPage = table.getData(r, 6);
    item.taskJumSubTabId = fl::toNumber(table.getData(r, 7));
    item.taskJumpType = fl::toNumber(table.getData(r, 8));
    item.taskJumpCondition = nameOrNone(table.getData(r, 9), false);
    item.taskJumpFailedStr = table.getData(r, 10);
    out.items[*id] = std::move(item);
  }
  return out;
}

// Three outcomes: a count of waiting tasks, 0 for a fresh growing task with none waiting, or no
// badge at all. Growing tasks wait at status 4 and daily ones at 3. Growing statuses 4 and 1 with
// a daily 3 give 2; a growing 1 alone gives 0; a growing 2 alone gives no badge.
std::optional<int> badgeValue(const std::vector<TaskEntry>& daily, const std::vector<TaskEntry>& growing) {
  int waiting = 0;
  bool fresh = false;
  for (const auto& g : growing) {
    if (g.taskStatus == 4) ++waiting;
    if (g.taskStatus < 2) fresh = true;
  }
  for (const auto& d : daily)
    if (d.taskStatus == 3) ++waiting;
  if (waiting > 0) return waiting;
  if (fresh) return 0;
  return std::nullopt;
}

// Highest status first, then highest id: (status 1, id 9), (3, 4), (3, 7) become (3, 7), (3, 4),
// (1, 9).
void sortDailyTasks(std::vector<TaskEntry>& daily) {
  std::stable_sort(daily.begin(), daily.end(), [](const TaskEntry& a, const TaskEntry& b) {
    if (a.taskStatus != b.taskStatus) return a.taskStatus > b.taskStatus;
    return a.taskID > b.taskID;
  });
}

// Tasks at status 4 lead; within each group the newest creation time comes first, and equal times
// fall back to the lower id. The other statuses are deliberately not told apart.
void sortGrowingTasks(std::vector<TaskEntry>& growing) {
  std::stable_sort(growing.begin(), growing.end(), [](const TaskEntry& a, const TaskEntry& b) {
    const bool ca = a.taskStatus == 4, cb = b.taskStatus == 4;
    if (ca != cb) return ca;
    if (a.taskCreateTime != b.taskCreateTime) return a.taskCreateTime > b.taskCreateTime;
    return a.taskID < b.taskID;
  });
}

// A missing table is logged and leaves its map empty, so construction goes on. Without task rows,
// though, later change packets are dropped, as no task can be assigned to a list.
TaskSystem::TaskSystem(fl::FeatureLayer& layer) : layer_(layer) {
  host::Host& h = layer_.host();
  if (const host::TableReader* t = h.tables().getTableReader("Task.txt"))
    TaskTable = parseTaskTable(*t, [this](const std::string& line) { layer_.log(line); });
  else
    layer_.log("TaskSystem: no table Task.txt");
  if (const host::TableReader* t = h.tables().getTableReader("TaskHelp.txt")) {
    HelpTables help = parseTaskHelpTable(*t, [this](const std::string& line) { layer_.log(line); });
    TaskHelpTable = std::move(help.categories);
    TaskHelpItemTable = std::move(help.items);
  } else {
    layer_.log("TaskSystem: no table TaskHelp.txt");
  }

  // The handlers are stored in a member so that they last beyond the constructor.
  receivers_.push_back(h.newPacketScriptHandler(
      OP_TaskSystem_pb::OPCODE_GETTASKINFORET_S,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& handler) {
        // The handler is told of other events too; parsing is attempted just for the one that
        // announces a received packet.
        if (event != "luaReceivePacket") return;
        fl::Global_OnReceivePacketRet<TaskSystem_pb::OPGetTaskInfoRet>(
            layer_, handler, [this](const host::PacketReceiver&, TaskSystem_pb::OPGetTaskInfoRet& m) { onTaskInfo(m); });
      })));
  receivers_.push_back(h.newPacketScriptHandler(
      OP_TaskSystem_pb::OPCODE_TASKCHANGERET_S,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& handler) {
        if (event != "luaReceivePacket") return;
        fl::Global_OnReceivePacketRet<TaskSystem_pb::OPTaskChangeRet>(
            layer_, handler, [this](const host::PacketReceiver&, TaskSystem_pb::OPTaskChangeRet& m) { onTaskChange(m); });
      })));

  // One hook per button owner, all leading to the same request. An owner added to kButtonOwners
  // gets its hook here without further code.
  for (const char* owner : kButtonOwners)
    layer_.setHook(std::string(owner) + "_onEncHelp", [this](const host::Args&) -> host::Value {
      openTaskPage();
      return host::Value(1);
    });
}

// The text "0" and an absent key mean different things: "0" is a fresh task with nothing waiting,
// absence is no badge. The key is therefore deleted and not set to zero.
void TaskSystem::setNewTask() {
  host::BlackBoard& board = layer_.host().board();
  const char* key = "NewTaskNum";
  if (auto badge = badgeValue(EverydayTaskInfoList, GrowingTaskInfoList)) {
    const std::string text = std::to_string(*badge);
    if (board.hasVarible(key))
      board.setVarible(key, text);
    else
      board.addVarible(key, text);
  } else if (board.hasVarible(key)) {
    board.delVarible(key);
  }
  // Sent in every case, including after a deletion, so that the title can drop an old badge.
  layer_.host().messageManager().sendMessageForScript(host::GameMessage::make(host::MsgTitleStatusChange{}));
}

namespace {
template <class Entry>
Entry* lastWithId(std::vector<Entry>& list, int id) {
  // Searches from the back, so the last of several entries with one id is found. The pointer
  // refers into the vector and is void once that list is replaced or grows.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->taskID == id) return &*it;
  return nullptr;
}
}  // namespace

TaskEntry* TaskSystem::EverydayTaskInfoList_getInfobyTaskID(int id) { return lastWithId(EverydayTaskInfoList, id); }
TaskEntry* TaskSystem::GrowingTaskInfoList_getInfobyTaskID(int id) { return lastWithId(GrowingTaskInfoList, id); }
PackageEntry* TaskSystem::ActivityPackageInfoList_getInfobyTaskID(int id) {
  return lastWithId(ActivityPackageInfoList, id);
}

const TaskRow* TaskSystem::taskRow(int id) const {
  auto it = TaskTable.find(id);
  return it == TaskTable.end() ? nullptr : &it->second;
}

int TaskSystem::helpCategoryCount() const {
  // Categories are numbered 1, 2, 3 ...; the list ends at the first gap.
  int n = 0;
  while (TaskHelpTable.count(n + 1)) ++n;
  // With ids 1, 2 and 4 the count is 2, and category 4 is out of reach by position.
  return n;
}

const HelpCategory* TaskSystem::helpCategoryAt(int position) const {
  // Positions start at 1. This bound also keeps the at() below from throwing, since each id up to
  // the count is known to exist.
  if (position < 1 || position > helpCategoryCount()) return nullptr;
  return &TaskHelpTable.at(position);
}

// Without the creation time flag the field is 0, as for daily tasks, whose sort does not use it.
std::vector<TaskEntry> TaskSystem::entriesOf(const google::protobuf::RepeatedPtrField<TaskSystem_pb::TaskInfo>& infos,
                                             bool withCreateTime) {
  std::vector<TaskEntry> out;
  out.reserve(static_cast<std::size_t>(infos.size()));
  for (const auto& t : infos)
    out.push_back({t.taskid(), t.taskstatus(), t.taskprogress(), withCreateTime ? t.taskcreatetime() : 0});
  return out;
}

void TaskSystem::openTaskPage() {
  fl::pages::send<TaskSystem_pb::OPGetTaskInfo>(layer_, OP_TaskSystem_pb::OPCODE_GETTASKINFO_C, true,
                                                [](TaskSystem_pb::OPGetTaskInfo& m) { m.set_version(1); });
  // Marks that the coming answer should open the page. An answer that arrives without this mark
  // updates the lists and the badge and opens nothing.
  isNeedEnter_ = true;
}

void TaskSystem::onTaskInfo(const TaskSystem_pb::OPGetTaskInfoRet& answer) {
  // An answer cut short of its points leaves the player's as they were.
  if (answer.has_activity()) TaskSystemBaseInfo.activity = answer.activity();
  // The lists are rebuilt from the answer, so a task missing from it disappears, and entry
  // pointers obtained earlier must not be used afterwards.
  EverydayTaskInfoList = entriesOf(answer.everydaytaskinfos(), false);
  GrowingTaskInfoList = entriesOf(answer.growingtaskinfos(), true);
  ActivityPackageInfoList.clear();
  for (const auto& p : answer.activitypackageinfos())
    ActivityPackageInfoList.push_back({p.taskid(), p.taskstatus(), p.type()});
  setNewTask();
  if (isNeedEnter_) {
    // Cleared before the push, so one request opens the page once even if further answers follow.
    isNeedEnter_ = false;
    fl::pages::postPushPage(layer_, "TaskSystemPage");
  }
}

void TaskSystem::onTaskChange(const TaskSystem_pb::OPTaskChangeRet& push) {
  for (const auto& info : push.taskinfos()) {
    const TaskRow* row = taskRow(info.taskid());
    if (!row) {
      // Without its row the task belongs to neither list.
      layer_.log("TaskSystem: task change for unknown task " + std::to_string(info.taskid()) + " dropped");
      continue;
    }
    // A row whose type is empty or differs from the daily type is handled as a growing task.
    if (row->taskType == kDailyTaskType) {
      // A daily task that is not listed is ignored; daily entries are added by the full answer
      // alone.
      if (TaskEntry* e = EverydayTaskInfoList_getInfobyTaskID(info.taskid())) {
        e->taskStatus = info.taskstatus();
        e->taskProgress = info.taskprogress();
      }
      continue;
    }
    if (TaskEntry* e = GrowingTaskInfoList_getInfobyTaskID(info.taskid())) {
      e->taskStatus = info.taskstatus();
      e->taskProgress = info.taskprogress();
    } else {
      // An unlisted growing task is new to the player, so it is appended with its creation time. A
      // listed one keeps the time it had and takes just status and progress.
      GrowingTaskInfoList.push_back({info.taskid(), info.taskstatus(), info.taskprogress(), info.taskcreatetime()});
    }
  }
  // Runs once after the whole batch, so the badge reflects all changes and a single title message
  // goes out.
  setNewTask();
}

}  // namespace tasks

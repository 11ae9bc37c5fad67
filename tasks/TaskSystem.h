#pragma once
// The client's copy of the player's task state: the day's activity points,
// the daily tasks, the activity packages and the growing tasks as the server
// last reported them, the two task tables, the title-bar badge, and the task
// buttons of the host's layouts.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "host/Services.h"
#include "TaskSystem_pb.pb.h"

namespace tasks {

struct TaskBaseInfo {
  int taskMaxNum = 20;
  int taskNum = 0;
  int lastRefreshNum = 10;
  int refreshPrice = 8;
  int lastDoneNum = 10;
  int donePrice = 8;
  int activity = 0;
};

// A daily or growing task; taskCreateTime is kept for growing tasks only.
struct TaskEntry {
  int taskID = 0;
  int taskStatus = 0;
  int taskProgress = 0;
  int taskCreateTime = 0;
};

struct PackageEntry {
  int taskID = 0;  // the package's tool item id
  int taskStatus = 0;
  int Type = 0;  // tier 1 to 4
};

// A row of Task.txt. Number columns that hold no number are absent.
struct TaskRow {
  int taskID = 0;
  std::optional<double> taskType;
  std::string taskGoal, taskDescribe, taskQuality, taskActivityNum, taskTimes, taskRewards, taskJumpPage;
  std::optional<double> taskJumSubTabId, taskJumpType;
  // Absent: no condition, no guide ("0" and "none" in the table).
  std::optional<std::string> taskJumpCondition, taskGuideFunc;
  std::string taskJumpIcon, taskJumpFailedStr;
};

struct HelpCategory {
  int id = 0;
  std::string name;
};

struct HelpItem {
  int id = 0;
  std::string name, describe;
  std::optional<double> starlevel, ownerID;
  std::string taskJumpPage;
  std::optional<double> taskJumSubTabId, taskJumpType;
  std::optional<std::string> taskJumpCondition;
  std::string taskJumpFailedStr;
};

struct HelpTables {
  std::map<int, HelpCategory> categories;
  std::map<int, HelpItem> items;
};

// Reading the two tables (a later row with the same id replaces the earlier).
// A row skipped for its id, or replaced by a later one, is told to `log`
// with the table and the row, for whoever debugs the data.
using TableLog = std::function<void(const std::string&)>;
std::map<int, TaskRow> parseTaskTable(const host::TableReader& table, const TableLog& log = {});
HelpTables parseTaskHelpTable(const host::TableReader& table, const TableLog& log = {});

// The badge rule: the number of rewards waiting when above 0, else 0 when a
// growing task is still new, else no badge.
std::optional<int> badgeValue(const std::vector<TaskEntry>& daily, const std::vector<TaskEntry>& growing);

// Daily tasks: claimable first, then in progress, then finished; equal
// statuses by task id, higher first.
void sortDailyTasks(std::vector<TaskEntry>& daily);
// Growing tasks: claimable first, then newer, then lower id.
void sortGrowingTasks(std::vector<TaskEntry>& growing);

class TaskSystem final : public fl::Module {
 public:
  static constexpr const char* kName = "TaskSystem";
  static constexpr int kDailyTaskType = 1;
  // The layouts whose task button opens the task page.
  static constexpr std::array<const char*, 13> kButtonOwners = {
      "PetMainScene", "MainScene",       "CareerPage",         "Fair",          "FriendsPage",
      "PackagePage",  "Props",           "SysMsgPage",         "SysMsgLeavePage", "PetTrialIslandPage",
      "PetChestPage", "PetShop",         "PetTeamPage"};

  explicit TaskSystem(fl::FeatureLayer& layer);

  // The badge rule on the board key NewTaskNum, then a title-status message.
  void setNewTask();

  // The kept record of that task id (the last one when duplicated); nullptr
  // when none. Changes through it change the list.
  TaskEntry* EverydayTaskInfoList_getInfobyTaskID(int id);
  TaskEntry* GrowingTaskInfoList_getInfobyTaskID(int id);
  PackageEntry* ActivityPackageInfoList_getInfobyTaskID(int id);

  const TaskRow* taskRow(int id) const;
  // A help category by its place 1, 2, ...; nullptr past the end.
  const HelpCategory* helpCategoryAt(int position) const;
  int helpCategoryCount() const;

  // Replacing lists from answers.
  static std::vector<TaskEntry> entriesOf(const google::protobuf::RepeatedPtrField<TaskSystem_pb::TaskInfo>& infos,
                                          bool withCreateTime);

  // A task button: asks for the task state and opens the page with the answer.
  void openTaskPage();
  bool isNeedEnter() const { return isNeedEnter_; }

  void onTaskInfo(const TaskSystem_pb::OPGetTaskInfoRet& answer);
  void onTaskChange(const TaskSystem_pb::OPTaskChangeRet& push);

  TaskBaseInfo TaskSystemBaseInfo;
  std::vector<TaskEntry> EverydayTaskInfoList;
  std::vector<TaskEntry> GrowingTaskInfoList;
  std::vector<PackageEntry> ActivityPackageInfoList;
  std::map<int, TaskRow> TaskTable;
  std::map<int, HelpCategory> TaskHelpTable;
  std::map<int, HelpItem> TaskHelpItemTable;

 private:
  fl::FeatureLayer& layer_;
  bool isNeedEnter_ = false;
  std::vector<std::shared_ptr<host::PacketScriptHandler>> receivers_;
  fl::Guard guard_;
};

}  // namespace tasks

#pragma once
// The task screen: daily tasks with the day's activity points and packages
// (tab 1), growing tasks (tab 2) and help topics (tab 3). The page keeps no
// task data of its own; it draws and updates the task state of TaskSystem.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "TaskSystem_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "tasks/TaskList.h"
#include "tasks/TaskSystem.h"

namespace tasks {

class JumpPage;
class GuideLogic;

class TaskSystemPage final : public fl::Module {
 public:
  static constexpr const char* kName = "TaskSystemPage";
  static constexpr const char* kLayout = "EncSystemPage.ccbi";
  static constexpr const char* kDailyCell = "EncSystemActivityContent1.ccbi";
  static constexpr const char* kGrowingCell = "EncSystemRewardsContent.ccbi";
  static constexpr const char* kHelpCell = "EncSystemHelpContent.ccbi";

  explicit TaskSystemPage(fl::FeatureLayer& layer);

  void ChangeTab(host::PageContainer& container, int index);
  void refreshPage(host::PageContainer& container);
  void rebuildAllItem(host::PageContainer& container);
  // Writes a claim's reward into the player's data; once per packet arrival.
  void TaskReward(const TaskSystem_pb::TaskReward& reward);

  int sellectTab = 0;
  // TaskSystemPageInfo.serverTime: the server time at entry or the last day change.
  std::int64_t serverTime = 0;
  float mExpbarInitScale = 1;
  // The help topic last pressed; the help popup is opened with it.
  int SellectHelpID = 0;

 private:
  fl::LifeCycle lifeCycle();
  struct Lists {
    TaskList daily;   // "mESACSv"
    TaskList second;  // "mESRCSv": growing tasks or help topics
  };

  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onMessage(host::PageContainer& c);
  // The tab the board's key names (the daily tasks without it), drawn afresh.
  void chooseAskedTab(host::PageContainer& c);
  void onPackagePress(host::PageContainer& c, int index);
  void colourPackage(host::PageContainer& c, const PackageEntry& entry);
  void buildDailyList(host::PageContainer& c);
  void buildItem2(host::PageContainer& c);

  // Each claim's answer: what it gives the player's task state and data
  // (records), and what the visit that claimed shows of it.
  void recordEverydayReward(const TaskSystem_pb::OPGetEverydayTaskRewardRet& m);
  void onEverydayReward(host::PageContainer& c, const TaskSystem_pb::OPGetEverydayTaskRewardRet& m);
  void recordPackageReward(const TaskSystem_pb::OPGetTaskRewardPackageRet& m);
  void onPackageReward(const TaskSystem_pb::OPGetTaskRewardPackageRet& m,
                       const TaskSystem_pb::OPGetTaskRewardPackage& asked);
  void recordGrowingReward(const TaskSystem_pb::OPGetGrowingTaskRewardRet& m);
  void onGrowingReward(host::PageContainer& c, const TaskSystem_pb::OPGetGrowingTaskRewardRet& m);
  void showPackagePreview(int packageItemId);

  // Rows: EverydayTaskSystemContent, GrowingTaskSystemContent and
  // TaskSystemHelpContent. A cell remembers which task it drew and acts on
  // that task only.
  void declareRowPresses();
  void onDailyPress(host::PageContainer& cell, bool face);
  void onGrowingPress(host::PageContainer& cell, bool face);
  void onHelpPress(host::PageContainer& cell);
  void drawDaily(host::PageContainer& cell);
  void drawGrowing(host::PageContainer& cell);
  void drawHelp(host::PageContainer& cell);
  void go(const TaskRow& row);

  bool isCrossDay(std::int64_t time) const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  TaskSystem& tasks_;
  std::map<host::PageContainer*, Lists> lists_;
  fl::Guard guard_;
};

}  // namespace tasks

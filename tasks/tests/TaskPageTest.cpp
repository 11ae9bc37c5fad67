// The task page's answer registrations and the tutorial guides, driven
// through the headless host.
#include <gtest/gtest.h>

#include "TaskSystem_pb.pb.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "tasks/GuideLogic.h"
#include "tasks/TaskSystem.h"

namespace {

// Each test, and each table case where state could leak, builds its own TaskRun. The layer is
// constructed with a reference to the host, so host has to be declared first: it is then built
// before the layer and destroyed after it.
struct TaskRun {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  TaskRun() {
    host.setTable("Task.txt", {{"id"}, {"1", "1", "Fight", "", "", "5", "1", "1:1:1", "none", "0", "0", "none",
                                        "none", "", ""}});
    layer.start();
  }
  // Ties a new container to the page through the creation hook, then sends load and enter in that
  // order. The hook gets only the raw pointer, so the caller keeps the returned pointer for as
  // long as it sends events. EXPECT is used because gtest's ASSERT macros can't stand in a
  // function that returns a value.
  std::shared_ptr<host::PageContainer> openTaskPage() {
    auto c = host.createContainer("EncSystemPage.ccbi");
    EXPECT_TRUE(layer.callHook("luaCreat_TaskSystemPage", {host::Value(c.get())}).has_value());
    host.sendEvent(*c, "luaLoad");
    host.sendEvent(*c, "luaEnter");
    return c;
  }
  // The recording keeps adding up over a run, so callers compare the count before and after a
  // step.
  std::size_t msgboxes() { return host.recording().msgboxes.size(); }
};

// The partial form serializes even when required fields are unset, which lets the tests fill in
// only a status.
std::string bytesOf(const google::protobuf::Message& m) {
  std::string out;
  m.SerializePartialToString(&out);
  return out;
}

TEST(TaskPage, LetsGoOfItsAnswersWhenItExits) {
  TaskRun run;
  auto page = run.openTaskPage();
  TaskSystem_pb::OPGetEverydayTaskRewardRet daily;
  daily.set_status(2);
  TaskSystem_pb::OPGetGrowingTaskRewardRet growing;
  growing.set_status(0);
  TaskSystem_pb::OPGetTaskRewardPackageRet package;
  package.set_status(0);

  // A claimable package makes the page take the package answer too.
  auto* tasks = run.layer.module<tasks::TaskSystem>();
  ASSERT_NE(tasks, nullptr);
  // The entry goes in after the page has entered, so the press has to find it in the task state as
  // it stands now.
  tasks->ActivityPackageInfoList = {{9001, 2, 1}};
  run.host.sendEvent(*page, "onESACIcoPic1");

  const struct {
    int opcode;
    const google::protobuf::Message* answer;
  } answers[] = {{312, &daily}, {318, &growing}, {314, &package}};
  for (const auto& a : answers) {
    // Earlier deliveries have left their boxes in the recording, so the count is taken anew for
    // each answer; before + 1 also catches an answer handled twice.
    const std::size_t before = run.msgboxes();
    run.host.deliverPacket(a.opcode, bytesOf(*a.answer));
    EXPECT_EQ(run.msgboxes(), before + 1) << "opcode " << a.opcode << " while shown";
  }

  // The container outlives the page's exit (the host keeps it): late answers
  // must not reach a page whose lists are gone.
  run.host.sendEvent(*page, "luaExit");
  // The same three packets are sent again, so the exit is the only difference from the loop above.
  for (const auto& a : answers) {
    const std::size_t before = run.msgboxes();
    run.host.deliverPacket(a.opcode, bytesOf(*a.answer));
    EXPECT_EQ(run.msgboxes(), before) << "opcode " << a.opcode << " after exit";
  }
}

struct RowCase {
  const char* name;
  // {task id, status} before the page drew its rows, and after the list was
  // replaced without a redraw.
  std::vector<std::pair<int, int>> drawn, now;
  // Counted from 1 in the order drawn, which is not the order of the list: with equal status the
  // higher id comes first.
  int row;
  // The task id the press must claim; nullopt means the press must send nothing.
  std::optional<int> claimed;
};

// Drawing 21, 22 and 23 at status 3 gives rows 23, 22, 21. With only 22 left, row 2 still claims
// 22 while rows 1 and 3 send nothing. In the reordered case row 1 drew 23 but 22 now stands first,
// so going by position would claim the wrong task.
TEST(TaskPage, RowsActOnTheTaskTheyDrew) {
  const RowCase cases[] = {
      {"shorter list: row 1 drew a task that is gone", {{21, 3}, {22, 3}, {23, 3}}, {{22, 3}}, 1, std::nullopt},
      {"shorter list: row 2 drew a task still held", {{21, 3}, {22, 3}, {23, 3}}, {{22, 3}}, 2, 22},
      {"shorter list: row 3 lies past the end", {{21, 3}, {22, 3}, {23, 3}}, {{22, 3}}, 3, std::nullopt},
      {"same tasks in another order", {{22, 3}, {23, 3}}, {{22, 3}, {23, 3}}, 1, 23},
      {"the drawn task is no longer claimable", {{22, 3}, {23, 3}}, {{23, 1}, {22, 3}}, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    TaskRun run;
    auto* tasks = run.layer.module<tasks::TaskSystem>();
    ASSERT_NE(tasks, nullptr);
    // The Task.txt of TaskRun holds only task 1, so the table rows for the listed tasks are added
    // by hand.
    for (int id : {21, 22, 23}) {
      tasks::TaskRow row;
      row.taskID = id;
      row.taskType = 1;
      row.taskJumpPage = "none";
      tasks->TaskTable[id] = row;
    }
    const auto entries = [](const std::vector<std::pair<int, int>>& l) {
      std::vector<tasks::TaskEntry> out;
      for (auto [id, status] : l) out.push_back({id, status, 0, 0});
      return out;
    };
    tasks->EverydayTaskInfoList = entries(c.drawn);
    auto page = run.openTaskPage();
    // No refresh follows, so the cells still show the old list when the press comes.
    tasks->EverydayTaskInfoList = entries(c.now);
    host::PageContainer* cell = run.host.findCell(*page, c.row, "mESACSv");
    ASSERT_NE(cell, nullptr) << c.name;
    auto& sent = run.host.recording().sent;
    // Drops whatever opening the page sent, leaving only packets caused by the press. The
    // reference stays bound to the live recording and sees the later ones.
    sent.clear();
    run.host.sendEvent(*cell, "onAceeptBtn");
    if (!c.claimed) {
      EXPECT_TRUE(sent.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.name;
    TaskSystem_pb::OPGetEverydayTaskReward claim;
    ASSERT_TRUE(claim.ParseFromString(sent[0].bytes)) << c.name;
    EXPECT_EQ(sent[0].opcode, 311) << c.name;
    EXPECT_EQ(claim.taskid(), *c.claimed) << c.name;
  }
}

struct GuideCase {
  const char* name;
  const char* guide;
  // Main pages changed to, in order, after the guide started.
  std::vector<std::string> pages;
  // Host calls after start: +id begin, -id end.
  std::vector<int> calls;
  // Whether the guide still waits for page changes after the last one.
  bool listeningAfter;
};

// Guide_SkillUpgrade begins 10 and then 9; reaching SkillUpgradePage ends 9 and begins 10 again,
// and the guide keeps listening. Going to MainPage early in Guide_DiscipleTrain_Common instead
// ends both 3 and 4. Guide_SoulRecruit sees two page changes yet must end 6 just once.
TEST(Guides, PageChangesEndTheirGuides) {
  const GuideCase cases[] = {
      {"two steps, there and back", "Guide_DiscipleTrain_Common", {"DisciplePage", "TrainPage", "DisciplePage"},
       {+4, +3, -3, +4, -4}, false},
      {"two steps, left before the step page", "Guide_DiscipleTrain_Common", {"MainPage"}, {+4, +3, -3, -4}, false},
      {"two steps, still on the step page", "Guide_SkillUpgrade", {"SkillUpgradePage"}, {+10, +9, -9, +10}, true},
      {"two steps, careful training", "Guide_DiscipleTrain_Carefully", {"TrainPage", "ShopPage"},
       {+5, +3, -3, +5, -3, -5}, false},
      {"one page, stays", "Guide_EquipEnhance", {"EquipPage"}, {+8}, true},
      {"one page, leaves", "Guide_EquipEnhance", {"EquipPage", "TeamPage"}, {+8, -8}, false},
      {"one page, team buff", "Guide_TeamBuffUpgrade", {"MainPage"}, {+11, -11}, false},
      {"one page, soul recruit", "Guide_SoulRecruit", {"DisciplePage", "MainPage"}, {+6, -6}, false},
  };
  for (const auto& c : cases) {
    TaskRun run;
    auto* guides = run.layer.module<tasks::GuideLogic>();
    ASSERT_NE(guides, nullptr);
    auto& rec = run.host.recording().guides;
    // Cleared before the start, because the begin calls made by start itself are part of the
    // expected list.
    rec.clear();
    ASSERT_TRUE(guides->start(c.guide)) << c.name;
    for (const auto& p : c.pages) {
      host::MsgMainFrameChangePage change;
      change.set_pagename(p);
      run.host.postMessage(host::GameMessage::make(change));
    }
    std::vector<int> calls;
    // Folding begin and end into the sign lets one vector comparison check ids, kinds and order
    // together.
    for (const auto& g : rec) calls.push_back(g.begin ? g.id : -g.id);
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_EQ(guides->listening(c.guide), c.listeningAfter) << c.name;
    if (!c.listeningAfter) {
      // An ended guide must be back at step 1, whichever step it had reached.
      EXPECT_EQ(guides->step(c.guide), 1) << c.name;
    }
  }
}

TEST(Guides, UnknownNameStartsNothing) {
  TaskRun run;
  auto* guides = run.layer.module<tasks::GuideLogic>();
  ASSERT_NE(guides, nullptr);
  run.host.recording().guides.clear();
  EXPECT_FALSE(guides->start("Guide_Nothing"));
  EXPECT_TRUE(run.host.recording().guides.empty());
}

}  // namespace

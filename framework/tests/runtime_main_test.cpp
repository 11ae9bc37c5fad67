// The entry module: start-up order, the first-tick requests, the update
// handler registry and the host's life-cycle hooks.
#include "host/Records.h"
#include "framework/Modules.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "framework/runtime/Main.h"
#include "runtime_fixture.h"
#include "host/ServerDateManager.h"

namespace rt {
namespace {

using fl::FeatureLayer;
using fl::Main;
using fl::Module;
using fl::ModuleRegistry;

TEST(RuntimeStartupOrder, IsTheContractList) {
  const std::vector<std::string> want = {
      "GoddessAutoReceive",   "TableManagerForLua", "IncScriptPage", "TaskSystem",
      "ListenMessage",        "OP_TaskSystem_pb",   "TaskSystem_pb", "AnalyticsManager",
      "GeneralPacketHandler", "Tidereach",          "ResType",       "ShipEnhancePage",
      "ShipInstructionSys"};
  EXPECT_EQ(std::vector<std::string>(Main::startupOrder().begin(), Main::startupOrder().end()), want);
}

// A registry whose start-up modules record when they load, over the real
// factories where there are any; the modules of later subsystems are
// stand-ins that also look at what is defined while they load.
struct RecordingRegistry {
  std::vector<std::string> loaded;
  std::vector<std::string> hooksSeenWhileLoading;
  ModuleRegistry registry;

  RecordingRegistry() {
    fl::registerFrameworkModules(registry);
    std::vector<std::string> names(Main::startupOrder().begin(), Main::startupOrder().end());
    names.push_back("IncPbCommon");
    names.push_back("LianMeng");
    for (const std::string& name : names) {
      if (name.ends_with("_pb")) continue;
      const ModuleRegistry::Factory* real = registry.find(name);
      ModuleRegistry::Factory inner = real ? *real : ModuleRegistry::Factory{};
      registry.add(name, [this, name, inner](FeatureLayer& l) -> std::unique_ptr<Module> {
        loaded.push_back(name);
        for (const char* hook : {"GamePrecedure_update", "RegisterUpdateHandler", "checkConfigFiles"})
          if (l.hasHook(hook)) hooksSeenWhileLoading.push_back(name + ":" + hook);
        if (inner) return inner(l);
        return std::make_unique<Module>();
      });
    }
  }
};

TEST(RuntimeStartup, LoadsTheModulesInOrderAndDefinesTheHooksAfterwards) {
  headless::HeadlessHost host;
  RecordingRegistry r;
  FeatureLayer layer(host, r.registry);
  layer.start();
  // IncPbCommon comes with TableManagerForLua and brings ResType along, so
  // step 11 finds it loaded; LianMeng comes with ListenMessage.
  const std::vector<std::string> want = {
      "GoddessAutoReceive", "TableManagerForLua", "IncPbCommon",       "ResType",          "IncScriptPage",
      "TaskSystem",         "ListenMessage",      "LianMeng",          "AnalyticsManager", "GeneralPacketHandler",
      "Tidereach",          "ShipEnhancePage",    "ShipInstructionSys"};
  EXPECT_EQ(r.loaded, want);
  // checkConfigFiles comes with TableManagerForLua; the entry module's own hooks
  // exist only after every load.
  for (const std::string& seen : r.hooksSeenWhileLoading) {
    EXPECT_EQ(seen.find("GamePrecedure_update"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("RegisterUpdateHandler"), std::string::npos) << seen;
  }
  for (const char* hook : {"GamePrecedure_update", "GamePrecedure_preEnterMainMenu", "GamePrecedure_enterBackGround",
                           "GamePrecedure_enterForeground", "RegisterUpdateHandler", "RemoveUpdateHandler",
                           "checkConfigFiles", "b_jiesuan_onReplay"})
    EXPECT_TRUE(layer.hasHook(hook)) << hook;
}

class RuntimeMain : public RuntimeTest {};

TEST_F(RuntimeMain, StartLogsTheEntryLineAfterItsLoadsAndLoadsTheHostModules) {
  layer.start();
  EXPECT_TRUE(layer.isLoaded("main"));
  EXPECT_TRUE(layer.isLoaded("fightbugRepair"));
  long entry = logIndex("main excute");
  ASSERT_GE(entry, 0);
  // Every skipped start-up module is reported before the entry line.
  for (const std::string_view view : Main::startupOrder()) {
    const std::string name(view);
    long skipped = logIndex(" " + name + " is not built; skipped");
    if (skipped >= 0) {
      EXPECT_LT(skipped, entry) << name;
    } else if (!name.ends_with("_pb")) {
      EXPECT_TRUE(layer.isLoaded(name)) << name;
    }
  }
}

// Every name the product loads at start-up resolves to what builds it: a log
// that says a module is not built would tell a reader that a feature is missing.
TEST_F(RuntimeMain, AFreshStartUpOfTheProductLogsNoModuleAsNotBuilt) {
  headless::HeadlessHost h;
  FeatureLayer l(h, fl::productRegistry());
  l.start();
  h.pump();
  l.callHook("checkConfigFiles", {});
  l.callHook("GamePrecedure_preEnterMainMenu", {});
  h.tick();
  for (const std::string& line : h.recording().logs) EXPECT_EQ(line.find("is not built"), std::string::npos) << line;
}

// A page name that a module of several pages answers to loads that module,
// once, whichever name comes first.
struct SeveralPages final : Module {
  static constexpr const char* kName = "Pages";
  explicit SeveralPages(FeatureLayer&) {}
};

TEST_F(RuntimeMain, APageNameOfAModuleOfSeveralPagesLoadsThatModule) {
  using Pages = SeveralPages;
  ModuleRegistry r;
  r.add<Pages>();
  r.alias("FirstPopup", Pages::kName);
  r.alias("SecondPopup", Pages::kName);
  headless::HeadlessHost h;
  FeatureLayer l(h, r);
  Module* first = l.require("FirstPopup");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(l.require("SecondPopup"), first);
  EXPECT_EQ(l.require(Pages::kName), first);
  EXPECT_TRUE(l.isLoaded("FirstPopup"));
  EXPECT_EQ(l.require("ThirdPopup"), nullptr);
}

struct FirstTickCase {
  int level;
  std::vector<int> opcodes;
};

TEST_F(RuntimeMain, FirstTickSendsTheAllianceRequestFromLevel17ThenTheTaskRequest) {
  const std::vector<FirstTickCase> cases = {{0, {301}}, {16, {301}}, {17, {523, 301}}, {80, {523, 301}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    headless::HeadlessHost h;
    FeatureLayer l(h, fl::productRegistry());
    h.serverData().getUserBasicInfo().set_level(c.level);
    l.start();
    h.tick();
    std::vector<int> got;
    for (const auto& s : h.recording().sent) {
      got.push_back(s.opcode);
      EXPECT_TRUE(s.wait);
      const char* type = s.opcode == 523 ? "LeagueStruct_pb.OPGetUserLeaguaInfo" : "TaskSystem_pb.OPGetTaskInfo";
      auto m = parse(type, s.bytes);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->ShortDebugString(), "version: 1");
    }
    EXPECT_EQ(got, c.opcodes);
    // Once per run.
    h.tick(3);
    EXPECT_EQ(h.recording().sent.size(), c.opcodes.size());
  }
}

TEST_F(RuntimeMain, ALaterRegistrationUnderTheSameNameReplacesTheEarlier) {
  layer.start();
  auto* main = layer.module<Main>();
  ASSERT_NE(main, nullptr);
  int first = 0, second = 0;
  main->RegisterUpdateHandler("timer", [&] { ++first; });
  main->RegisterUpdateHandler("timer", [&] { ++second; });
  host.tick(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  main->RemoveUpdateHandler("timer");
  host.tick();
  EXPECT_EQ(second, 2);
}

TEST_F(RuntimeMain, RemovingANameThatHoldsNothingChangesNothing) {
  layer.start();
  int calls = 0;
  layer.callHook("RegisterUpdateHandler", {"kept", host::Value(host::Function([&](const host::Args&) {
                                             ++calls;
                                             return host::Value{};
                                           }))});
  layer.callHook("RemoveUpdateHandler", {});
  layer.callHook("RemoveUpdateHandler", {"never registered"});
  layer.callHook("RemoveUpdateHandler", {host::Value{}});
  host.tick();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(layer.module<Main>()->updateHandlerCount(), 1u);
}

TEST_F(RuntimeMain, AHandlerRemovedDuringATickBeforeItRanDoesNotRun) {
  layer.start();
  auto* main = layer.module<Main>();
  // Whichever runs first removes the other: one call per tick in all.
  int calls = 0;
  main->RegisterUpdateHandler("a", [&] {
    ++calls;
    main->RemoveUpdateHandler("b");
  });
  main->RegisterUpdateHandler("b", [&] {
    ++calls;
    main->RemoveUpdateHandler("a");
  });
  host.tick();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(main->updateHandlerCount(), 1u);
}

TEST_F(RuntimeMain, AHandlerMayRemoveOrReplaceItselfWhileItRuns) {
  layer.start();
  auto* main = layer.module<Main>();
  int once = 0, replaced = 0, after = 0;
  main->RegisterUpdateHandler("once", [&, main] {
    ++once;
    main->RemoveUpdateHandler("once");
  });
  main->RegisterUpdateHandler("swap", [&, main] {
    ++replaced;
    main->RegisterUpdateHandler("swap", [&] { ++after; });
  });
  host.tick(3);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(after, 2);
}

TEST_F(RuntimeMain, ChangesDuringATickTakeEffectAsTheirNamesAreReached) {
  layer.start();
  auto* main = layer.module<Main>();
  std::vector<std::string> ran;
  // "a" runs first (names in order): it replaces "c", adds "b2" and replaces
  // itself, then reads what it captured after its own replacement.
  const std::string tag = "a-still-alive";
  main->RegisterUpdateHandler("a", [&, main, tag] {
    main->RegisterUpdateHandler("c", [&] { ran.push_back("c-new"); });
    main->RegisterUpdateHandler("b2", [&] { ran.push_back("b2"); });
    main->RegisterUpdateHandler("a", [&] { ran.push_back("a-new"); });
    ran.push_back(tag);
  });
  main->RegisterUpdateHandler("c", [&] { ran.push_back("c-old"); });
  host.tick();
  // The replaced "c" runs in its turn; "b2" is new and waits for the next tick.
  EXPECT_EQ(ran, (std::vector<std::string>{"a-still-alive", "c-new"}));
  ran.clear();
  host.tick();
  EXPECT_EQ(ran, (std::vector<std::string>{"a-new", "b2", "c-new"}));
  EXPECT_EQ(main->updateHandlerCount(), 3u);
}

TEST_F(RuntimeMain, MainMenuRegistersThePageIndependentOpcodesAndRequestsTheTrialEachTime) {
  layer.start();
  host.tick();  // the first-tick requests
  rec().sent.clear();
  int snatchChecks = 0;
  layer.setHook("CheckNewSnatchWar", [&](const host::Args&) {
    ++snatchChecks;
    return host::Value{};
  });
  for (int entry = 1; entry <= 2; ++entry) {
    host.callHook("GamePrecedure_preEnterMainMenu", {});
    ASSERT_EQ(rec().sent.size(), static_cast<std::size_t>(entry));
    const auto& s = rec().sent.back();
    EXPECT_EQ(s.opcode, 1085);
    EXPECT_FALSE(s.wait);
    auto m = parse("PetTrial_pb.OPPetTrialInfo", s.bytes);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ShortDebugString(), "version: 1");
  }
  EXPECT_EQ(snatchChecks, 2);
  for (int op : {2158, 1070, 1068, 1086, 1002, 1514, 4002, 1516, 1072})
    EXPECT_TRUE(host.luaPacketHandler().holds(op)) << op;
  for (int op : {2159, 1085}) EXPECT_FALSE(host.luaPacketHandler().holds(op)) << op;
  EXPECT_EQ(logCount("register general packet handlers"), 2);
  EXPECT_EQ(logCount("GamePrecedure_preEnterMainMenu"), 2);
}

TEST_F(RuntimeMain, ForegroundRequestsTheTrialOnlyOnThePetTrialPage) {
  struct Case {
    std::string page;
    bool sends;
  };
  for (const Case& c : std::vector<Case>{{"PetTrialPage", true}, {"MainPage", false}, {"", false}}) {
    SCOPED_TRACE(c.page);
    headless::HeadlessHost h;
    FeatureLayer l(h, fl::productRegistry());
    l.start();
    if (!c.page.empty()) h.showPage(c.page);
    // The trial page asks for the trial itself when it is entered.
    const std::size_t before = h.recording().sent.size();
    h.callHook("GamePrecedure_enterForeground", {});
    ASSERT_EQ(h.recording().sent.size() - before, c.sends ? 1u : 0u);
    if (c.sends) {
      EXPECT_EQ(h.recording().sent[before].opcode, 1085);
      EXPECT_FALSE(h.recording().sent[before].wait);
    }
    EXPECT_EQ(h.recording().logs.back(), "GamePrecedure_enterForeground");
  }
}

TEST_F(RuntimeMain, BackgroundWithNoTimersSchedulesNothingAndStillStopsTheTrialAnimations) {
  layer.start();
  int stops = 0;
  layer.setHook("Global_NotifyPetTrialPageEnterBackGround", [&](const host::Args&) {
    ++stops;
    return host::Value{};
  });
  host.callHook("GamePrecedure_enterBackGround", {});
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(rec().notifications.empty());
  EXPECT_TRUE(logged("GamePrecedure_enterBackGround"));
}

}  // namespace
}  // namespace rt

// Page registration at start-up, and the globals of modules that only their
// registration loads.
#include <set>

#include "framework/Modules.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/IncScriptPage.h"
#include "framework/runtime/Packets.h"
#include "runtime_fixture.h"

namespace rt {
namespace {

using fl::CommonPage;
using fl::FeatureLayer;
using fl::Module;
using fl::ModuleRegistry;

TEST(RuntimeRegistrationList, HoldsTheDistinctNamesWithTheTitleAfterThePromotionPage) {
  const auto& pages = fl::IncScriptPage::pages();
  // The count is pinned, so adding or removing a page name means changing this number too. The set
  // comparison after it fails if a name stands twice.
  EXPECT_EQ(pages.size(), 142u);
  EXPECT_EQ(std::set<std::string_view>(pages.begin(), pages.end()).size(), pages.size());
  EXPECT_EQ(pages.front(), "LianMengPage");
  EXPECT_EQ(pages.back(), "LimitCardServicePage");
  // Gives the position in the list, or the list's size when the name is absent, so a position
  // below the size means the name was found.
  auto at = [&](const char* name) { return std::find(pages.begin(), pages.end(), name) - pages.begin(); };
  // The order matters because both modules set the creation hook of the promotion page and the one
  // loaded later keeps it; a test below plays this out.
  EXPECT_LT(at("EquipPromotion"), at("EquipQuenchTitle"));
  for (const char* helper : {"LibraryHelpPage", "PetInstructionSys", "EquipQuenchPage", "EquipQuenDecompose",
                             "EquipQuenEvolution", "EquipQuenSynthesis", "NewSnatchWarPreparePage"})
    EXPECT_LT(at(helper), static_cast<long>(pages.size())) << helper;
}

// A page module that records its load and builds its page with the base.
class StandInPage final : public Module {
 public:
  // The load is recorded on construction, the events later from the handler. Both vectors are held
  // by reference and must outlive the layer, while the name is copied into the handler because the
  // parameter is gone by then.
  StandInPage(FeatureLayer& layer, const std::string& name, std::vector<std::string>& loads,
              std::vector<std::string>& events)
      : page_(CommonPage::create(layer, name, CommonPage::Options{})) {
    loads.push_back(name);
    page_->setHandler("onEnter", [&events, name](CommonPage&, host::PageContainer&, const std::string& ev) {
      events.push_back(name + ":" + ev);
    });
  }

 private:
  std::shared_ptr<CommonPage> page_;
};

// Defines the creation hook of another page, as the equipment title does.
class TitleStandIn final : public Module {
 public:
  // Creates the page under its own name first, then takes over the hook of EquipPromotion. That
  // works only if the promotion page's module was built earlier; otherwise its creation would set
  // the hook again.
  TitleStandIn(FeatureLayer& layer, std::vector<std::string>& loads, std::vector<std::string>& events)
      : own_(CommonPage::create(layer, "EquipQuenchTitle", CommonPage::Options{})) {
    loads.push_back("EquipQuenchTitle");
    layer.setHook("luaCreat_EquipPromotion", [&events](const host::Args& args) -> host::Value {
      // With no argument, or one that is not a container, the hook registers nothing and still
      // returns an empty value.
      if (auto* c = args.empty() ? nullptr : args[0].asContainer())
        c->registerFunctionHandler(
            [&events](const std::string& ev, host::PageContainer&) { events.push_back("EquipQuenchTitle:" + ev); });
      return {};
    });
  }

 private:
  std::shared_ptr<CommonPage> own_;
};

// The island war's manager takes 4002 from the page-independent receiver.
class SnatchManagerStandIn final : public Module, public fl::PacketConsumer {
 public:
  explicit SnatchManagerStandIn(std::vector<std::string>& got) : got_(got) {}
  void onReceivePacket(const host::PacketReceiver& r) override {
    // Stores opcode and raw bytes as one string, such as "4002:bytes", so a single comparison
    // checks both the routing and the untouched buffer.
    got_.push_back(std::to_string(r.getRecPacketOpcode()) + ":" + r.getRecPacketBuffer());
  }

 private:
  std::vector<std::string>& got_;
};

class RuntimeRegistration : public ::testing::Test {
 protected:
  std::vector<std::string> loads, events, snatchPackets;
  int snatchChecks = 0;
  ModuleRegistry registry;
  headless::HeadlessHost host;

  void SetUp() override {
    fl::registerFrameworkModules(registry);
    // Added in another order than the one they load in: EquipPromotion comes before PetTrialPage
    // here but after it in the expected loads. The test can thus tell the page list's order from
    // the order of add().
    for (const char* name : {"LianMengPage", "EquipPromotion", "PetTrialPage"})
      registry.add(name, [this, n = std::string(name)](FeatureLayer& l) {
        return std::make_unique<StandInPage>(l, n, loads, events);
      });
    registry.add("EquipQuenchTitle",
                 [this](FeatureLayer& l) { return std::make_unique<TitleStandIn>(l, loads, events); });
    registry.add("NewSnatchWarPreparePage", [this](FeatureLayer& l) {
      loads.push_back("NewSnatchWarPreparePage");
      // The hook is set while the factory runs, so merely loading the module defines this global;
      // the module returned below is an empty one that only satisfies the registry.
      l.setHook("CheckNewSnatchWar", [this](const host::Args&) {
        ++snatchChecks;
        return host::Value{};
      });
      return std::make_unique<Module>();
    });
    // This factory adds nothing to loads, so the expected load list neither shows nor rules out
    // that the manager was built.
    registry.add("NewSnatchDataManager",
                 [this](FeatureLayer&) { return std::make_unique<SnatchManagerStandIn>(snatchPackets); });
  }
};

TEST_F(RuntimeRegistration, ModulesLoadInRegistrationOrderAndTheLaterCreationHookWins) {
  FeatureLayer layer(host, registry);
  layer.start();
  const std::vector<std::string> want = {"LianMengPage", "PetTrialPage", "EquipPromotion", "EquipQuenchTitle",
                                         "NewSnatchWarPreparePage"};
  EXPECT_EQ(loads, want);
  host.showPage("LianMengPage");
  host.showPage("EquipPromotion");
  EXPECT_EQ(events, (std::vector<std::string>{"LianMengPage:luaEnter", "EquipQuenchTitle:luaInit",
                                              "EquipQuenchTitle:luaLoad", "EquipQuenchTitle:luaEnter"}));
  // Names without a module are reported, once each.
  EXPECT_EQ(std::count(host.recording().logs.begin(), host.recording().logs.end(),
                       "module LianMengAddPage is not built; skipped"),
            1);
}

TEST_F(RuntimeRegistration, TheIslandWarCheckAndItsManagerAreReachedFromTheMainMenu) {
  FeatureLayer layer(host, registry);
  layer.start();
  // No page is shown in this test: the menu hook alone must lead to the check, exactly once, and
  // the packet after it must reach the manager without a page to receive it.
  host.callHook("GamePrecedure_preEnterMainMenu", {});
  EXPECT_EQ(snatchChecks, 1);
  host.deliverPacket(4002, "bytes");
  EXPECT_EQ(snatchPackets, std::vector<std::string>{"4002:bytes"});
}

}  // namespace
}  // namespace rt

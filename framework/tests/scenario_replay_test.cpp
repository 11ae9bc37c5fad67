// Every scenario is played again with what the server and the player may
// do (tools/scenario/Replay.h): each answer the ledger pairs with a request
// the scenario sent, after a timeout, twice, after its page was left and
// opened again, after a lost connection and the press again; and two
// presses on one page that follow each other, in one frame. Judged: what
// the scenario expects as written still holds (the player's records alone
// where the variant changes the screen by its nature), and an answer twice
// opens no second reward list. A finding is the variant written out as a
// scenario that runs as it stands and fails at its first differing line.
//
// FL_SCENARIO=TEXT plays the scenarios whose path holds TEXT, FL_PAGE=NAME
// the variants of that page's requests and presses, FL_REPLAY_ALL=1 also
// prints each variant that could not be compared and why; FL_FUZZ_SEED and
// FL_FUZZ_RUNS choose the sample the sanitizer build plays (FL_FUZZ_RUNS
// variants a scenario; every variant in the default build).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Ping_pb.pb.h"
#include "base/FuzzSettings.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/runtime/Presses.h"
#include "framework/tests/page_checks.h"
#include "host/Records.h"
#include "layer/AllFeatures.h"
#include "scenario/Replay.h"
#include "scenario/Runner.h"

namespace rt::checking {
namespace {

constexpr int kReplayShards = 24;

// The scenarios of the product (the test pages' need a host of their own), by path below scenarios/.
std::vector<std::string> allScenarios() {
  std::vector<std::string> out;
  const std::filesystem::path root(FL_SCENARIOS);
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".scn") continue;
    const std::string rel = std::filesystem::relative(e.path(), root).generic_string();
    if (rel.rfind("testpages/", 0) == 0) continue;
    out.push_back(rel);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ScenarioReplay : public ::testing::TestWithParam<int> {};

TEST_P(ScenarioReplay, EveryScenarioIsPlayedAgain) {
  const fl::fuzz::Settings settings = fl::fuzz::settings("ScenarioReplay", 2, 20261229);
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  const char* onlyScenario = std::getenv("FL_SCENARIO");
  const char* onlyPage = std::getenv("FL_PAGE");
  const bool aimed = (onlyScenario && *onlyScenario) || (onlyPage && *onlyPage);
  const std::vector<std::string> scenarios = allScenarios();
  std::size_t played = 0, variants = 0, comparable = 0, findings = 0;
  scenario::DataTypes types;
  const scenario::DataKindTypes dataTypes = [&types](const std::string& kind) { return types(kind); };
  for (std::size_t n = 0; n < scenarios.size(); ++n) {
    const std::string& rel = scenarios[n];
    if (onlyScenario && *onlyScenario) {
      if (rel.find(onlyScenario) == std::string::npos || GetParam() != 0) continue;
    } else if (static_cast<int>(n % kReplayShards) != GetParam()) {
      continue;
    }
    const std::string path = std::string(FL_SCENARIOS) + "/" + rel;
    const std::string text = readAll(path);
    scenario::Script script;
    try {
      script = scenario::parseScript(text, dataTypes);
    } catch (const scenario::Malformed&) {
      continue;  // the scenario's own test reports it
    }
    const scenario::replay::Observation seen = scenario::replay::observe(script, fl::productRegistry());
    if (!seen.passed) continue;  // the scenario's own test reports it
    ++played;
    std::vector<scenario::replay::Case> cases = scenario::replay::casesOf(text, script, seen);
    if (onlyPage && *onlyPage)
      cases.erase(std::remove_if(cases.begin(), cases.end(), [&](const auto& c) { return c.page != onlyPage; }),
                  cases.end());
    if (kSampled && cases.size() > static_cast<std::size_t>(settings.runs)) {
      std::shuffle(cases.begin(), cases.end(), rng);
      cases.resize(static_cast<std::size_t>(settings.runs));
    }
    for (const scenario::replay::Case& c : cases) {
      ++variants;
      const scenario::replay::Outcome o = scenario::replay::play(c, seen, dataTypes, fl::productRegistry());
      if (o.ended == scenario::replay::Outcome::Ended::NotComparable) {
        if (std::getenv("FL_REPLAY_ALL"))
          std::cout << "not compared: " << rel << ":" << c.line << " " << scenario::replay::nameOf(c.variant) << ": "
                    << o.failure << "\n";
        continue;
      }
      ++comparable;
      if (o.ended == scenario::replay::Outcome::Ended::Held) continue;
      const std::string variant = scenario::replay::nameOf(c.variant);
      const std::string what = rel + ":" + std::to_string(c.line) + " " + variant + ": " + o.failure;
      if (excepted(rel, kReplay, what) || excepted(c.page, kReplay, what)) continue;
      ++findings;
      // Written out where the test runs, to be run as it stands.
      std::string file = rel.substr(0, rel.size() - 4) + "_line" + std::to_string(c.line) + "_" +
                         std::to_string(static_cast<int>(c.variant)) + ".scn";
      std::replace(file.begin(), file.end(), '/', '_');
      std::filesystem::create_directories("replay-findings");
      std::ofstream("replay-findings/" + file) << "# " << what << " (" << c.what << ")\n" << o.text;
      std::ostringstream shown;
      for (std::istringstream lines(o.text); !lines.eof();) {
        std::string l;
        std::getline(lines, l);
        shown << "    " << l << "\n";
      }
      ADD_FAILURE() << "scenario " << what << "\n  " << c.what << "; written to replay-findings/" << file
                    << "\n  scenario:\n"
                    << shown.str();
    }
  }
  std::cout << "replay: " << played << " scenarios, " << variants << " variants, " << comparable << " compared, "
            << findings << " findings" << (kSampled ? " (sampled)" : "") << "\n";
  if (!aimed) {
    EXPECT_GT(played, 0u) << "a shard that plays no scenario reaches nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Shard, ScenarioReplay, ::testing::Range(0, kReplayShards));


// --- the variants caught: a fixture page whose tap asks for a tool and
// whose answer gives one more of it (tool 1001) and says so, each
// fault caught by the variant that plays its road.

constexpr int kToolAnswer = 9211, kToolRequest = 9212;
constexpr std::int64_t kTool = 1001;

enum class ToolFault {
  None,
  // The tool is given by the handler, which runs only on the visit that
  // asked: an answer after the page was left gives nothing.
  RecordsInTheHandler,
  // A timeout forgets the tap, so its late answer shows nothing.
  ForgetsOnATimeout,
  // A page-less receiver of the page's own gives the tool for every
  // arrival, asked or not: twice is two.
  GivesForEveryAnswer,
  // The page counts the taps waiting itself and gives that many; a lost
  // connection does not reset it, so the tap again gets two.
  CountsItsOwnWaiting,
};
ToolFault gFault = ToolFault::None;

class ReplayToolPage final : public fl::Module {
 public:
  static constexpr const char* kName = "ReplayToolPage";
  explicit ReplayToolPage(fl::FeatureLayer& layer)
      : layer_(layer), fault_(gFault), answers_(layer, kName), presses_(layer, kName) {
    answers_
        .on<Ping_pb::OPPing>(kToolAnswer,
                             [this](host::PageContainer& c, const Ping_pb::OPPing&, const Ping_pb::OPPing* asked) {
                               if (asked && fault_ == ToolFault::RecordsInTheHandler) give(1);
                               if (!asked || (fault_ == ToolFault::ForgetsOnATimeout && forgotten_)) return;
                               fl::pages::setLabel(layer_, c, "mShown", "@ToolGiven");
                             })
        .records([this](const Ping_pb::OPPing&, const Ping_pb::OPPing&) {
          if (fault_ == ToolFault::RecordsInTheHandler || fault_ == ToolFault::GivesForEveryAnswer) return;
          give(fault_ == ToolFault::CountsItsOwnWaiting ? std::exchange(waiting_, 0) : 1);
        });
    if (fault_ == ToolFault::GivesForEveryAnswer)
      receiver_ = layer.host().newPacketScriptHandler(kToolAnswer, [this](const std::string& event, host::PacketScriptHandler&) {
        if (event == "luaReceivePacket") give(1);
      });
    presses_.on("onAsk", [this](host::PageContainer& c) {
      Ping_pb::OPPing request;
      request.set_time(1);
      ++waiting_;
      forgotten_ = false;
      fl::pages::ask(layer_, answers_, c, kToolAnswer, kToolRequest, request, true);
    });
    fl::pages::defineCreationHook(layer_, answers_, "OnCreat_ReplayToolPage",
                                  presses_.routed(fl::LifeCycle()
                                                      .load([](host::PageContainer& c) { c.loadCcbiFile("ReplayToolPage.ccbi"); })
                                                      .on("luaTimeout", [this] { forgotten_ = true; })));
  }

 private:
  void give(std::int64_t amount) {
    if (amount == 0) return;
    host::ToolInfo* tool = layer_.host().serverData().getAndCreatToolInfo(kTool);
    tool->set_count(tool->count() + amount);
  }
  fl::FeatureLayer& layer_;
  ToolFault fault_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::shared_ptr<host::PacketScriptHandler> receiver_;
  std::int64_t waiting_ = 0;
  bool forgotten_ = false;
};

const fl::ModuleRegistry& toolRegistry() {
  static const fl::ModuleRegistry registry = [] {
    fl::ModuleRegistry r;
    fl::registerAllFeatures(r);
    r.add<ReplayToolPage>();
    fl::ModuleRegistry::Factory product = *r.find("main");
    r.add("main", [product](fl::FeatureLayer& layer) {
      std::unique_ptr<fl::Module> made = product(layer);
      layer.require(ReplayToolPage::kName);
      return made;
    });
    return r;
  }();
  return registry;
}

// Each variant of the scenario that differed, as "variant: failure".
std::vector<std::string> variantsDiffering(ToolFault fault) {
  gFault = fault;
  const std::string text =
      "start\n"
      "push ReplayToolPage\n"
      "press ReplayToolPage onAsk\n"
      "expect sent 9212 wait=true\n"
      "recv 9211 Ping_pb.OPPing { time: 1 }\n"
      "expect data Tool 1001 { count: 1 }\n"
      "expect label ReplayToolPage mShown \"@ToolGiven\"\n";
  scenario::DataTypes types;
  const scenario::DataKindTypes dataTypes = [&types](const std::string& kind) { return types(kind); };
  const scenario::Script script = scenario::parseScript(text, dataTypes);
  const scenario::replay::Observation seen = scenario::replay::observe(script, toolRegistry());
  EXPECT_TRUE(seen.passed) << "the scenario as written holds";
  std::vector<std::string> out;
  std::set<scenario::replay::Variant> played;
  for (const scenario::replay::Case& c : scenario::replay::casesOf(text, script, seen)) {
    played.insert(c.variant);
    const scenario::replay::Outcome o = scenario::replay::play(c, seen, dataTypes, toolRegistry());
    EXPECT_NE(o.ended, scenario::replay::Outcome::Ended::NotComparable) << o.failure;
    if (o.ended == scenario::replay::Outcome::Ended::Differed)
      out.push_back(std::string(scenario::replay::nameOf(c.variant)) + ": " + o.failure);
  }
  EXPECT_EQ(played.size(), 4u) << "a timeout, twice, a reopening and a lost connection are played";
  gFault = ToolFault::None;
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(ScenarioReplayCatches, EachFaultOnTheRoadItsVariantPlays) {
  EXPECT_TRUE(variantsDiffering(ToolFault::None).empty()) << joined(variantsDiffering(ToolFault::None));
  const struct {
    ToolFault fault;
    const char* variant;
    const char* failure;
  } cases[] = {
      {ToolFault::RecordsInTheHandler, "answered after its page was left and opened again",
       "expected Tool record 1001"},
      {ToolFault::ForgetsOnATimeout, "answered after a timeout", "mShown"},
      {ToolFault::GivesForEveryAnswer, "answered twice", "count: 1, found count: 2"},
      {ToolFault::CountsItsOwnWaiting, "answered after a lost connection and the press again",
       "count: 1, found count: 2"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> found = variantsDiffering(c.fault);
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_EQ(found[0].rfind(c.variant, 0), 0u) << found[0];
    EXPECT_NE(found[0].find(c.failure), std::string::npos) << found[0];
  }
}

}  // namespace
}  // namespace rt::checking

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
#include <sstream>
#include <string>
#include <vector>

#include "base/FuzzSettings.h"
#include "framework/tests/page_checks.h"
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

}  // namespace
}  // namespace rt::checking

// The rules of the crew growth pages that are arithmetic (value texts,
// chance, exp bar, doll order), and arbitrary bytes to every answer the soul
// imprint, innate-skill, skill evolution and resonance pages hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "host/Records.h"
#include "crew/growth/InbornSkillReplace.h"
#include "crew/growth/SkillEvolution.h"
#include "crew/growth/SoulResonancePage.h"
#include "crew/growth/SoulResonanceSelectPage.h"
#include "base/FuzzSettings.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

// Growth counts once per level above the first, so type 2 with 100, 25.1 and level 3 is 100 + 2 *
// 25.1 = 150.2, shown as 151. The small allowance comes off before rounding up; without it, noise
// in the last binary digits could lift an exact 12% to 13%.
TEST(SkillEvolutionValue, RoundsUpAfterTakingOffTheErrorAllowance) {
  struct Case {
    int type;
    double init, growth;
    int level;
    const char* text;
  } cases[] = {
      {3, 0.1, 0.01, 3, "12%"},     // 0.12
      {4, 0.1234, 0, 1, "12%"},     // 1234 hundredths of a percent, then down to whole percent
      {3, 0.12999, 0, 1, "13%"},
      {2, 100, 25.1, 3, "151"},     // 150.2
      {2, 150, 0, 1, "150"},        // exactly whole stays
      {2, -150.5, 0, 1, "150"},     // no sign
      {1, 0.1, 0.1, 3, "1"},        // 0.30000000000000004 is 1 after rounding up
  };
  for (const Case& c : cases)
    EXPECT_EQ(crew::evolutionQuantityString(c.type, c.init, c.growth, c.level), c.text) << c.init << " " << c.level;
}

TEST(InbornSkillChance, WholePercentRoundedDownWithAHair) {
  // 0.29 * 100 is 28.999999999999996 in doubles, so a plain floor would show 28; the float form of
  // 0.29 lies lower still and is a key of its own. The hair must stay small enough that 0.999
  // still gives 99. Chances outside 0 to 1 are clamped, as 1.3 and -0.5 show.
  const std::map<double, int> cases = {{0.29, 29},      {static_cast<double>(0.29f), 29}, {0.456, 45}, {1.3, 100},
                                       {0.0, 0},        {-0.5, 0},                        {1.0, 100},  {0.999, 99},
                                       {std::nan(""), 0}};
  for (const auto& [chance, percent] : cases) EXPECT_EQ(crew::successPercentText(chance), percent) << chance;
}

// Resonance levels from a table of thresholds, as the host gives them.
class Levels final : public host::ParasiticManager {
 public:
  // Thresholds must be given in ascending order, because the level search stops at the first one
  // above the experience.
  explicit Levels(std::vector<std::int64_t> thresholds) : t_(std::move(thresholds)) {}
  // The level is the number of thresholds reached: with {0, 100, 300}, 150 passes two and gives
  // level 2. Experience below the first threshold, or an empty table, gives 0.
  int getLevelByExp(std::int64_t exp) const override {
    int level = 0;
    for (std::size_t i = 0; i < t_.size() && t_[i] <= exp; ++i) level = static_cast<int>(i) + 1;
    return level;
  }
  double getAddtionByLevel(int) const override { return 0; }
  // Levels count from 1 while the vector counts from 0. The range check comes before the
  // subtraction, so level 0 never turns into a huge unsigned index.
  std::int64_t getUpgradeExpByLevel(int level) const override {
    return level >= 1 && level <= static_cast<int>(t_.size()) ? t_[static_cast<std::size_t>(level - 1)] : 0;
  }
  int getTotalNum() const override { return static_cast<int>(t_.size()); }
  std::int64_t getMaxExp() const override { return t_.empty() ? 0 : t_.back(); }

 private:
  std::vector<std::int64_t> t_;
};

// At 150 the level runs from 100 to 300, so 50 of 200 is done and the scale is 0.25. At the last
// threshold and beyond it the bar keeps the final span, 200 of 200, instead of growing past full.
TEST(ResonanceBar, ShareOfTheLevelAndAFullBarAtTheTop) {
  const Levels levels({0, 100, 300});
  struct Case {
    std::int64_t exp;
    double scale;
    std::int64_t done, span;
  } cases[] = {{0, 0, 0, 100}, {50, 0.5, 50, 100}, {150, 0.25, 50, 200}, {300, 1, 200, 200}, {999, 1, 200, 200}};
  for (const Case& c : cases) {
    const crew::ResonanceBar bar = crew::resonanceBar(levels, c.exp);
    EXPECT_DOUBLE_EQ(bar.scale, c.scale) << c.exp;
    EXPECT_EQ(bar.done, c.done) << c.exp;
    EXPECT_EQ(bar.span, c.span) << c.exp;
  }
  // Equal thresholds, or no levels at all, draw a full bar instead of dividing by nothing.
  EXPECT_DOUBLE_EQ(crew::resonanceBar(Levels({0, 0}), 0).scale, 1);
  EXPECT_DOUBLE_EQ(crew::resonanceBar(Levels({}), 5).scale, 1);
}

TEST(DollCandidates, OrderedByChoiceDollQualityLevelValueAndId) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  // Quality belongs to the item, not to the crew member, so each member here gets an item id of
  // its own; a shared one would take the quality written last.
  const auto crew = [&](std::int64_t id, int itemId, int quality, int level, std::int64_t attack) {
    host::DiscipleInfo* d = host.serverData().getAndCreatDiscipleInfo(id);
    d->set_itemid(itemId);
    d->set_level(level);
    d->set_attack(attack);
    host.tableItem("DiscipleTableManager", itemId).set_quality(quality);
    return d;
  };
  crew(1, 101, 5, 50, 0);                  // the host itself: left out
  crew(2, 102, 1, 10, 0);                  // A
  crew(3, 103, 5, 10, 9);                  // S, more value
  crew(4, 104, 5, 10, 1);                  // S
  crew(5, 105, 5, 10, 1);                  // S, same as 4, higher id
  crew(6, 106, 4, 99, 0)->set_hostid(50);  // another host's doll
  crew(7, 107, 3, 1, 0)->set_dollid(8);    // a host: left out
  crew(9, 109, 7, 1, 0);                   // no quality: ranks as D
  crew(10, 110, 4, 2, 0);                  // D
  host.board().setVarible("ResonanceDisciple", "1");
  layer.start();
  auto* page = layer.module<crew::SoulResonanceSelectPage>();
  ASSERT_NE(page, nullptr);
  page->initSoulResonanceSelectData(2);
  // Crew 2 leads as the current choice despite its lower quality, then crew 6 as a doll already
  // bound. Crew 3 beats 5 and 4 by value, and 5 beats 4 only by its higher id.
  EXPECT_EQ(page->candidates(), (std::vector<std::int64_t>{2, 6, 3, 5, 4, 10, 9}));
}

// The generator is passed by reference so that its sequence runs on across opcodes and pages, and
// one seed repeats the whole run. Lengths start at 0, so empty answers occur too.
void fuzz(headless::HeadlessHost& host, const std::vector<int>& opcodes, std::mt19937& rng, int runs) {
  std::uniform_int_distribution<int> byte(0, 255), length(0, 48);
  for (int opcode : opcodes)
    for (int round = 0; round < runs; ++round) {
      std::string bytes(static_cast<std::size_t>(length(rng)), '\0');
      for (char& b : bytes) b = static_cast<char>(byte(rng));
      host.deliverPacket(opcode, bytes);
    }
}

TEST(GrowthReceivers, SurviveArbitraryBytes) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  host.setTable("InbornSkillReplaceConfig.txt", {{"q"}, {"1", "10", "1,2"}});
  host.setTable("SkillEvolution.txt", {{"s"}, {"1", "2", "60:1:1,60:2:1"}});
  host.serverData().getAndCreatDiscipleInfo(1)->set_itemid(101);
  host.board().setVarible("ResonanceDisciple", "1");
  layer.start();
  const fl::fuzz::Settings fuzzing = fl::fuzz::settings("GrowthReceivers", 200, 20261227);
  std::mt19937 rng(fuzzing.seed);
  for (const char* page : {"DiscipleSoulImprint", "InbornSkillReplace", "SkillEvolution", "SoulResonancePage"}) {
    // Comparing the held opcodes before and after the page is shown leaves just those this page
    // added, so the bytes go to its own receivers.
    const auto before = host.heldOpcodes();
    host.showPage(page);
    std::vector<int> taken;
    for (int op : host.heldOpcodes())
      if (std::find(before.begin(), before.end(), op) == before.end()) taken.push_back(op);
    // Without this check a page that registered nothing would pass with no packet delivered.
    EXPECT_FALSE(taken.empty()) << page;
    fuzz(host, taken, rng, fuzzing.runs);
    EXPECT_EQ(host.mainPageName(), page);
  }
}

}  // namespace

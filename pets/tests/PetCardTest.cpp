// The pet card: the level the extra exp reaches and the bar it draws.
#include "pets/PetCard.h"
#include "pets/tests/pets_fixture.h"

namespace {

using pets::PetCard;
using pets_test::PetsTest;

// Level n is reached at 100 x (n - 1) accumulated exp.
host::Pet petAt(int quality, int level, std::int64_t exp, std::int64_t levelExp = 0, std::int64_t needed = 0) {
  host::Pet p;
  p.quality = quality;
  p.level = level;
  p.exp = exp;
  p.providerExp = exp;
  p.levelExp = levelExp;
  p.levelupNeededExp = needed;
  p.expForLevel = [](int n) { return static_cast<std::int64_t>(100) * (n - 1); };
  return p;
}

struct LevelCase {
  const char* name;
  int quality, level;
  std::int64_t exp;
  double extra;
  std::optional<int> qualityArg;
  int expected;
};

TEST(PetCardLevels, CanGetUpgradeLevel) {
  const LevelCase cases[] = {
      {"not reaching the next level", 3, 5, 430, 50, {}, 5},
      {"reaching two levels", 3, 5, 430, 200, {}, 7},
      {"quality 3 stops at 180", 3, 170, 16900, 1e9, {}, 180},
      {"quality 5 walks to 240", 5, 239, 23800, 1e9, {}, 240},
      {"a quality argument of 5 raises the cap", 2, 170, 16900, 1e9, 5, 240},
      {"another quality argument does not", 2, 170, 16900, 1e9, 4, 180},
      {"a pet at its cap keeps its level", 3, 180, 17900, 1e9, {}, 180},
      {"no extra exp", 3, 5, 400, 0, {}, 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PetCard::canGetUpgradeLevel(petAt(c.quality, c.level, c.exp), c.extra, c.qualityArg), c.expected)
        << c.name;
}

class PetCardTest : public PetsTest {
 protected:
  PetCard& card() { return mod<PetCard>(); }
};

TEST_F(PetCardTest, PreviewWithinTheLevel) {
  // 30 exp into level 5 (400 to 500), previewed with 50 more.
  auto bar = card().expBar(petAt(3, 5, 430), 50);
  EXPECT_EQ(bar.text, "80/100");
  EXPECT_DOUBLE_EQ(bar.scale, 0.8);
}

TEST_F(PetCardTest, PreviewToTheCapIsFull) {
  h.setLanguage("@LevelFull", "MAX");
  auto bar = card().expBar(petAt(5, 239, 23830), 500);
  EXPECT_EQ(bar.text, "MAX");
  EXPECT_DOUBLE_EQ(bar.scale, 1.0);
}

TEST_F(PetCardTest, PlainBarAndItsEmptyRequirement) {
  auto plain = card().expBar(petAt(3, 5, 430, 30, 70), std::nullopt);
  EXPECT_EQ(plain.text, "30/100");
  EXPECT_DOUBLE_EQ(plain.scale, 0.3);
  auto zero = card().expBar(petAt(3, 5, 430, 30, 70), 0.0);
  EXPECT_EQ(zero.text, "30/100");
  auto none = card().expBar(petAt(3, 5, 0, 0, 0), std::nullopt);
  EXPECT_DOUBLE_EQ(none.scale, 0.0);
}

TEST_F(PetCardTest, TwoLevelsAtTheSameExpDrawAnEmptyBarInsteadOfDividingByZero) {
  // Levels 5 and 6 are both reached at 500; the pet gives less than its own
  // exp, so the preview stays on level 5 with nothing between it and level 6.
  host::Pet p = petAt(3, 5, 430);
  p.providerExp = 0;
  p.expForLevel = [](int n) { return static_cast<std::int64_t>(n <= 4 ? 100 * (n - 1) : 500); };
  ASSERT_EQ(PetCard::canGetUpgradeLevel(p, 10), 5);
  auto bar = card().expBar(p, 10);
  EXPECT_DOUBLE_EQ(bar.scale, 0.0);
  EXPECT_EQ(bar.text, "-60/0");
}

TEST_F(PetCardTest, RefreshDrawsTheLevelItWouldReach) {
  petItem(1003, 3, "Moss");
  for (int n = 1; n <= 10; ++n) h.tableItem("PetLevelExpTableManager", n).set_exp(100 * (n - 1));
  pet(15, 1003, 5).set_exp(430);
  auto c = h.createContainer(PetCard::kLayout);
  card().refresh(*c, 15, false, 200, false);
  EXPECT_EQ(c->getVarLabelBMFont("mMemLV")->getString(), "7");
  EXPECT_EQ(c->getVarLabelBMFont("mExp")->getString(), "30/100");
  EXPECT_FALSE(c->getVarSprite("mShadowPic")->isVisible());
  card().refresh(*c, 99, true, std::nullopt, false);  // a pet the host does not know draws nothing
  EXPECT_TRUE(logged("PetCard: no pet 99"));
}

}  // namespace

// The pet helpers against pets the player owns: the eight orderings, the
// level cap, the two progress bars and the lookups.
#include <algorithm>
#include <cmath>

#include "host/Records.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PetUtility.h"
#include "framework/tests/pages_fixture.h"
#include "host/ServerDateManager.h"

namespace pages_test {
namespace {

// Fills the headless host's item tables and player records, then calls the pet helpers on them and
// compares the orderings, level caps, bar values and looked-up ids. An item id carries its
// quality: 100 + q and 200 + q are both of quality q, so two pets can tie on quality and level and
// still differ by item id. SetUp prepares the tables, each test adds the pets and skills it needs,
// and the helpers are called after that. The soul skill fixture further down works differently: it
// supplies its own table and a small layout, and checks what a helper draws on the controls.
class pagesPets : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    pets = &mod<fl::PetUtility>();
    for (int q = 1; q <= 5; ++q) {
      h.tableItem("PetTableManager", 100 + q).set_quality(q);
      h.tableItem("PetTableManager", 200 + q).set_quality(q);
      h.tableItem("PetSkillTableManager", 100 + q).set_quality(q);
      h.tableItem("PetSkillTableManager", 200 + q).set_quality(q);
    }
  }
  // A pet of that quality (item id 100 + quality, or 200 + quality with `alt`).
  host::PetInfo& addPet(std::int64_t id, int quality, int level, bool alt = false) {
    host::PetInfo* p = h.serverData().getAndCreatPetInfo(id);
    p->set_itemid((alt ? 200 : 100) + quality);
    p->set_level(level);
    return *p;
  }
  // The carried flag is stored as inbattle 1 or 0, which is what the carried-first orderings are
  // tested against. The returned reference is to the stored record, so changes made through it
  // reach the helpers.
  host::PetSkillInfo& addSkill(std::int64_t id, int quality, int level, bool carried, bool alt = false) {
    host::PetSkillInfo* s = h.serverData().getAndCreatPetSkillInfo(id);
    s->set_itemid((alt ? 200 : 100) + quality);
    s->set_level(level);
    s->set_inbattle(carried ? 1 : 0);
    return *s;
  }
  // The battle record gets its own id, the pet id plus 1000, so a helper that confused the two ids
  // would not find the pet; the link runs through petid.
  void inBattle(std::int64_t petId) { h.serverData().getAndCreatPetBattleInfo(petId + 1000)->set_petid(petId); }
  // The ids come in by value, so the caller's list keeps its order and can be sorted again with
  // the next ordering. The sort is stable: ids an ordering treats as equal stay in input order,
  // which makes a missing tie-break visible.
  std::vector<std::int64_t> sorted(std::vector<std::int64_t> ids, bool (fl::PetUtility::*order)(std::int64_t, std::int64_t)) {
    std::stable_sort(ids.begin(), ids.end(), [&](std::int64_t a, std::int64_t b) { return (pets->*order)(a, b); });
    return ids;
  }

  fl::PetUtility* pets = nullptr;
};

TEST_F(pagesPets, SortQualityRanksSFirst) {
  struct Case {
    int a, b, result;
  };
  // The result is 1 when the first quality outranks the second, -1 when it is outranked and 0 when
  // they are equal. Quality 5 stands above 1, and below that the smaller number wins: 1 beats 4,
  // and 2 beats 4.
  for (const Case& c : std::vector<Case>{{5, 1, 1}, {1, 5, -1}, {1, 4, 1}, {4, 2, -1}, {3, 3, 0}, {5, 5, 0}})
    EXPECT_EQ(fl::PetUtility::sortQuality(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST_F(pagesPets, PetOrderings) {
  addPet(1, 5, 10);        // S 10
  addPet(2, 1, 90);        // A 90
  addPet(3, 1, 50);        // A 50, item 101
  addPet(4, 1, 50, true);  // A 50, item 201
  addPet(5, 4, 60);        // D 60
  inBattle(5);
  // Pet 3 stands before pet 4 here, and they tie on quality and level. Each expected list has 4
  // first, so the larger item id (201 over 101) leads both upwards and downwards; the down list is
  // therefore not the exact reverse of the up list.
  const std::vector<std::int64_t> all = {1, 2, 3, 4, 5};
  using P = fl::PetUtility;
  struct Case {
    const char* name;
    bool (P::*order)(std::int64_t, std::int64_t);
    std::vector<std::int64_t> expected;
  };
  // Pet 5 has the lowest rank but is in battle. That moves it to the front of the "in battle up"
  // list and to the back of the "in battle down" list, while the other pets keep their plain
  // order.
  const std::vector<Case> cases = {
      {"up", &P::sortPetByQualityAndLevel_Up, {1, 2, 4, 3, 5}},
      {"down", &P::sortPetByQualityAndLevel_Down, {5, 4, 3, 2, 1}},
      {"in battle up", &P::sortPetByQualityAndLevelAndInBattle_Up, {5, 1, 2, 4, 3}},
      {"in battle down", &P::sortPetByQualityAndLevelAndInBattle_Down, {4, 3, 2, 1, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(sorted(all, c.order), c.expected) << c.name;
}

TEST_F(pagesPets, PetSkillOrderings) {
  addSkill(1, 5, 1, false);
  // Skills 2 and 3 tie on quality and level, with items 102 and 202. The larger item id puts 3
  // ahead of 2 in both plain orderings, and being carried puts 2 ahead of the rest in the other
  // two.
  addSkill(2, 2, 9, true);
  addSkill(3, 2, 9, false, true);
  addSkill(4, 3, 3, false);
  const std::vector<std::int64_t> all = {1, 2, 3, 4};
  using P = fl::PetUtility;
  struct Case {
    const char* name;
    bool (P::*order)(std::int64_t, std::int64_t);
    std::vector<std::int64_t> expected;
  };
  const std::vector<Case> cases = {
      {"up", &P::sortPetSkillByQualityAndLevel_Up, {1, 3, 2, 4}},
      {"down", &P::sortPetSkillByQualityAndLevel_Down, {4, 3, 2, 1}},
      {"carried", &P::sortPetSkillByQualityAndLevelAndEquiped, {2, 1, 3, 4}},
      // The picker reverses this one itself.
      {"carried down", &P::sortPetSkillByQualityAndLevelAndEquipedDown, {2, 1, 3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(sorted(all, c.order), c.expected) << c.name;
}

TEST_F(pagesPets, UnownedIdsSortWithoutFailing) {
  addPet(1, 3, 5);
  // A sort comparator must answer false for an element against itself, even when the id has no
  // record behind it.
  EXPECT_FALSE(pets->sortPetByQualityAndLevel_Up(99, 99));
  // Exactly one of the two directions may be true; if both were, a sort over a list with a stale
  // id would have undefined behaviour.
  EXPECT_NE(pets->sortPetByQualityAndLevel_Up(1, 99), pets->sortPetByQualityAndLevel_Up(99, 1));
}

TEST_F(pagesPets, LevelCap) {
  struct Case {
    int playerLevel;
    std::optional<int> level, quality;
    bool over;
  };
  // Reaching the cap already counts as over it. At player level 40, quality 3 is over from 120 and
  // quality 5 from 160; at 70, quality 2 is over from 180 and quality 5 from 240. Without a
  // quality, 120 is still over at player level 40; without a level, or with quality 6, the answer
  // is false.
  const std::vector<Case> cases = {
      {40, 120, 3, true},   {40, 119, 3, false},  {40, 159, 5, false}, {40, 160, 5, true},
      {70, 180, 2, true},   {70, 179, 2, false},  {70, 240, 5, true},  {70, 239, 5, false},
      {40, 120, std::nullopt, true},               {40, std::nullopt, 3, false}, {40, 500, 6, false},
  };
  for (const Case& c : cases) {
    h.serverData().getUserBasicInfo().set_level(c.playerLevel);
    EXPECT_EQ(pets->isPetLevelOverLimit(c.level, c.quality), c.over)
        << c.playerLevel << " " << c.level.value_or(-1) << " " << c.quality.value_or(-1);
  }
}

TEST_F(pagesPets, LevelBar) {
  h.setLanguage("@LevelFull", "MAX");
  addPet(1, 5, 240);
  addPet(2, 4, 180);
  addPet(3, 4, 20).set_exp(30);
  // The needed experience is what is still missing, not the whole step: 30 held plus 90 missing
  // gives the text "30/120" and the fraction 0.25.
  h.serverData().pets().byId(3)->set_levelupneededexp(90);
  addPet(4, 5, 200).set_exp(0);
  using Bar = fl::PetUtility::Bar;
  EXPECT_EQ(pets->getPetSkillBarInfo(1), (Bar{1.0, "MAX"}));
  EXPECT_EQ(pets->getPetSkillBarInfo(2), (Bar{1.0, "MAX"}));
  EXPECT_EQ(pets->getPetSkillBarInfo(3), (Bar{0.25, "30/120"}));
  // Nothing held and nothing missing would divide zero by zero, so the bar must come back as 0.0
  // and not as NaN.
  EXPECT_EQ(pets->getPetSkillBarInfo(4), (Bar{0.0, "0/0"}));
}

TEST_F(pagesPets, EvolutionBar) {
  h.setLanguage("@LevelFull", "MAX");
  host::PetInfo& p = addPet(1, 3, 10);
  p.set_evolutionexp(30);
  p.set_expnextevolution(60);
  using Bar = fl::PetUtility::Bar;
  // The second argument is experience added on top of the stored 30. 30 + 50 = 80 passes the
  // needed 60: the fraction stops at 1.0 while the text keeps the real sum.
  EXPECT_EQ(pets->getPetEvolutionInfo(1, 50), (Bar{1.0, "80/60"}));
  EXPECT_EQ(pets->getPetEvolutionInfo(1, 0), (Bar{0.5, "30/60"}));
  p.set_expnextevolution(0);
  EXPECT_EQ(pets->getPetEvolutionInfo(1, 10), (Bar{0.0, "40/0"}));
  // The need is still 0 here, yet the bar is full: the top evolution level is decided ahead of the
  // zero need.
  p.set_evolutionlevel(5);
  EXPECT_EQ(pets->getPetEvolutionInfo(1, 10), (Bar{1.0, "MAX"}));
}

// A hook id from outside that no 64-bit id can hold names no pet, never a
// wrapped one.
TEST_F(pagesPets, HookIdsOutsideTheIdRangeNameNoPet) {
  addPet(7, 2, 1);
  // Pet 7 has item 102, found by number and by numeric text alike. 9.3e18 lies just above the
  // largest signed 64-bit value, about 9.22e18, so it tests the edge where a plain cast would be
  // undefined.
  const std::pair<host::Value, double> cases[] = {
      {host::Value(7), 102},     {host::Value("7"), 102},     {host::Value(1e300), 0},
      {host::Value(-1e300), 0},  {host::Value("1e300"), 0},   {host::Value(std::nan("")), 0},
      {host::Value(9.3e18), 0},
  };
  for (const auto& [id, want] : cases) {
    auto got = layer.callHook("Global_GetPetItemIDfromID", {id});
    ASSERT_TRUE(got.has_value());
    // The fallback of -1 keeps an answer that is no number apart from the expected 0.
    EXPECT_EQ(got->asNumber(-1), want) << fl::valueText(id);
  }
}

TEST_F(pagesPets, Lookups) {
  addPet(7, 2, 1);
  addPet(8, 2, 1);
  addPet(9, 3, 1);
  addSkill(4, 1, 1, false);
  EXPECT_EQ(pets->Global_GetPetItemIDfromID(7), 102);
  EXPECT_EQ(pets->Global_GetPetItemIDfromID(std::nullopt), 0);
  EXPECT_EQ(pets->Global_GetPetItemIDfromID(70), 0);
  EXPECT_EQ(pets->Global_GetPetSkillItemIDfromID(4), 101);
  EXPECT_EQ(pets->Global_GetPetSkillItemIDfromID(std::nullopt), 0);
  EXPECT_EQ(pets->Global_GetPetSkillItemIDfromID(5), 0);
  // Pets 7 and 8 both have quality 2 and so share item 102.
  EXPECT_EQ(pets->getPetCountsByItemID(102), 2);
  EXPECT_EQ(pets->getPetCountsByItemID(999), 0);
  EXPECT_TRUE(pets->isHavePetById(9));
  EXPECT_FALSE(pets->isHavePetById(10));
  EXPECT_EQ(layer.callHook("Global_GetPetItemIDfromID", {9}), host::Value(103));
  EXPECT_EQ(layer.callHook("Global_GetPetItemIDfromID", {}), host::Value(0));
}

}  // namespace
}  // namespace pages_test

namespace pages_test {
namespace {

class pagesPetSoulSkill : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    // The first row names the columns and the others hold one skill each. Both names have eight
    // letters, so a difference in name scale cannot come from their length.
    h.setTable("PetSoulSkill.txt", {{"id", "name", "quality", "describe", "type", "property", "initValue", "growthValue",
                                     "icon", "body", "nameIcon", "orderID"},
                                    {"11", "Tidecall", "4", "d", "1", "2", "3", "4", "tide.png", "b", "n", "1"},
                                    {"12", "Stormeye", "5", "d", "1", "2", "3", "4", "storm.png", "b", "n", "2"}});
    h.declareLayout("SoulProbe", {ctl("mIcon", host::NodeKind::Sprite), ctl("mFrame", host::NodeKind::MenuItem),
                                  ctl("mName", host::NodeKind::Label)});
    probe = h.createContainer("SoulProbe");
  }
  std::shared_ptr<host::PageContainer> probe;
};

TEST_F(pagesPetSoulSkill, DrawsIconNameAndFrameOfTheRow) {
  auto& pets = mod<fl::PetUtility>();
  struct Case {
    int id, petQuality;
    std::string icon, name;
    float nameScale;
    int frameQuality;
  };
  // The frame follows the skill's own quality, 4 and 5, and not the pet's, which is 5 and 3 in
  // these cases.
  for (const Case& c : std::vector<Case>{{11, 5, "tide.png", "Tidecall", 0.67f, 4}, {12, 3, "storm.png", "Stormeye", 0.8f, 5}}) {
    SCOPED_TRACE(c.id);
    // A leftover scale from an earlier drawing must not survive: the helper has to put the icon
    // back to 1.0.
    probe->getVarSprite("mIcon")->setScale(0.3f);
    pets.showPetSoulSkill(c.id, probe->getVarSprite("mIcon"), probe->getVarMenuItemImage("mFrame"),
                          probe->getVarLabelBMFont("mName"), c.petQuality);
    EXPECT_EQ(probe->getVarSprite("mIcon")->getTexture(), c.icon);
    EXPECT_FLOAT_EQ(probe->getVarSprite("mIcon")->getScaleX(), 1.0f);
    EXPECT_EQ(probe->getVarLabelBMFont("mName")->getString(), c.name);
    EXPECT_FLOAT_EQ(probe->getVarLabelBMFont("mName")->getScaleX(), c.nameScale);
    EXPECT_EQ(probe->getVarMenuItemImage("mFrame")->getImage(host::MenuItemImage::State::Normal),
              h.frames().getFrameNormalSpirte(c.frameQuality));
    EXPECT_EQ(probe->getVarMenuItemImage("mFrame")->getImage(host::MenuItemImage::State::Selected),
              h.frames().getFrameSelectedSpirte(c.frameQuality));
  }
}

TEST_F(pagesPetSoulSkill, NoFrameAndUnknownSkill) {
  auto& pets = mod<fl::PetUtility>();
  pets.showPetSoulSkill(12, probe->getVarSprite("mIcon"), nullptr, probe->getVarLabelBMFont("mName"), 1);
  EXPECT_EQ(probe->getVarLabelBMFont("mName")->getString(), "Stormeye");
  // An unknown id leaves the label as the previous call drew it and is reported in the log.
  pets.showPetSoulSkill(99, probe->getVarSprite("mIcon"), nullptr, probe->getVarLabelBMFont("mName"), 1);
  EXPECT_EQ(probe->getVarLabelBMFont("mName")->getString(), "Stormeye");
  EXPECT_TRUE(logged("showPetSoulSkill: no soul skill 99"));
}

}  // namespace
}  // namespace pages_test

// The pet team queries, the roster's orders and the soul-skill value.
#include "pets/PetChooseUtility.h"
#include "pets/roster/PetListPage.h"
#include "pets/PetSoulSkillInfoPage.h"
#include "pets/PetTeamPageUtility.h"
#include "pets/tests/pets_fixture.h"
#include "host/ServerDateManager.h"

namespace {

using pets::PetTeamData;
using pets::PetTeamPageUtility;
using pets_test::PetsTest;

// The position counts from 0, while the battle records count from 1: at(0) reads record 1 and
// at(1) reads record 2.
PetTeamData at(int position) {
  PetTeamData d;
  d.curBattlePosition = position;
  return d;
}

// Two team records for all the queries: pet 11 fights with skills 5 and 7, pet 12 is in the team
// without fighting and carries skill 8.
class PetTeamQueriesTest : public PetsTest {
 protected:
  void SetUp() override {
    // Set ahead of the first mod call, since a table that has been read ignores a later
    // replacement. At level 30, pet 11 meets the rows for 1 and 20 but not those for 40 and 60.
    h.setTable("PetSkillCount.txt", {{"level", "count"}, {"1", "1"}, {"20", "1"}, {"40", "1"}, {"60", "1"}});
    petItem(1001, 5);
    pet(11, 1001, 30);
    pet(12, 1001, 50);
    slot(1, 11, true, {5, 0, 7, 0});
    slot(2, 12, false, {0, 8, 0, 0});
  }
  // skills holds slots 1 to 4 in order, and 0 stands for a slot without a skill.
  void slot(std::int64_t id, std::int64_t petId, bool onBattle, std::array<std::int64_t, 4> skills) {
    auto* r = static_cast<host::PetBattleInfo*>(h.dataRecord("PetBattle", id, true));
    r->set_petid(petId);
    r->set_onbattle(onBattle ? 1 : 0);
    r->set_skill1(skills[0]);
    r->set_skill2(skills[1]);
    r->set_skill3(skills[2]);
    r->set_skill4(skills[3]);
  }
  PetTeamPageUtility& q() { return mod<PetTeamPageUtility>(); }
};

TEST_F(PetTeamQueriesTest, TwoUnlockedPositions) {
  const PetTeamData first = at(0), third = at(2);
  EXPECT_FALSE(q().isPetSlotLocked(first));
  EXPECT_TRUE(q().isPetSlotLocked(third));
  // The index takes the place of the position in the data and also counts from 0, so 2 asks about
  // the third position although first is passed.
  EXPECT_TRUE(q().isPetSlotLockedByIndex(first, 2));
  EXPECT_FALSE(q().isPetSlotHasPetByIndex(first, 2));
  EXPECT_TRUE(q().isPetSlotHasPetByIndex(first, 1));
  // Pet 12 is listed though its onbattle flag is 0: being in a team record is enough here, unlike
  // for isOnBattle below.
  EXPECT_EQ(q().getInbattlePets(), (pets::PetIds{11, 12}));
  // Skills come record by record with the zeros left out: {5, 0, 7, 0} and {0, 8, 0, 0} give 5, 7,
  // 8.
  EXPECT_EQ(q().getInBattlePetSkills(), (pets::PetIds{5, 7, 8}));
  EXPECT_EQ(q().getCurEquipedPet(at(1)), 12);
  EXPECT_TRUE(q().isOnBattle(first));
  EXPECT_FALSE(q().isOnBattle(at(1)));
  EXPECT_FALSE(q().isOnBattle(third));
}

TEST_F(PetTeamQueriesTest, EachCallMakesANewList) {
  auto list = q().getInbattlePets();
  list.push_back(99);
  EXPECT_EQ(q().getInbattlePets().size(), 2u);
}

TEST_F(PetTeamQueriesTest, OnlyTheFightingPetIsOnBattle) {
  EXPECT_TRUE(q().isPetOnBattle(11));
  EXPECT_FALSE(q().isPetOnBattle(12));  // in the team, not fighting
  EXPECT_FALSE(q().isPetOnBattle(13));
}

// A slot opens when the pet's level reaches the level in the table row of the same number. Pet 11
// is level 30, so slot 2 (20) is open and slot 3 (40) is locked. The table has four rows, so slot
// 5 is locked with no level to show.
TEST_F(PetTeamQueriesTest, SkillSlotsOpenByLevel) {
  const PetTeamData first = at(0);
  struct Case {
    int slot;
    bool locked;
    std::optional<int> level;
  };
  const Case cases[] = {{1, false, 1}, {2, false, 20}, {3, true, 40}, {4, true, 60}, {5, true, std::nullopt}};
  for (const auto& c : cases) {
    auto r = q().isSkillSlotLocked(first, c.slot);
    EXPECT_EQ(r.locked, c.locked) << c.slot;
    EXPECT_EQ(r.level, c.level) << c.slot;
  }
  // The locked position decides before the table does: slot 1 would need only level 1, yet no
  // level is given.
  EXPECT_TRUE(q().isSkillSlotLocked(at(2), 1).locked);  // a locked position
  EXPECT_FALSE(q().isSkillSlotLocked(at(2), 1).level.has_value());
  EXPECT_TRUE(q().isSkillSlotHasSkill(first, 3));
  EXPECT_FALSE(q().isSkillSlotHasSkill(first, 2));
  EXPECT_EQ(q().getEquipedSkill(first, 1), 5);
  // Skill slots count from 1. A null record and slot 0 both answer 0, the same as an empty slot.
  EXPECT_EQ(PetTeamPageUtility::getSkillByIndex(nullptr, 1), 0);
  EXPECT_EQ(PetTeamPageUtility::getSkillByIndex(h.serverData().getPetBattleInfoByIndex(0), 0), 0);
}

class RosterOrdersTest : public PetsTest {};

// The keys apply in turn, and true means the first pet goes before the second. Pet 11 has the
// lowest quality of the three but leads because it fights; pets 12 and 13 tie on quality and
// level, so team membership parts them.
TEST_F(RosterOrdersTest, FightingPetThenTeamPetsThenQuality) {
  petItem(1001, 5);
  petItem(1004, 4);
  pet(11, 1004, 10);  // quality D, the fighting pet
  pet(12, 1001, 10);  // quality S, in the team
  pet(13, 1001, 10);  // quality S, outside the team
  auto* a = static_cast<host::PetBattleInfo*>(h.dataRecord("PetBattle", 1, true));
  a->set_petid(11);
  a->set_onbattle(1);
  static_cast<host::PetBattleInfo*>(h.dataRecord("PetBattle", 2, true))->set_petid(12);
  auto& roster = mod<pets::PetListPage>();
  EXPECT_TRUE(roster.sortPetByQualityAndLevel_PetList(11, 12));
  EXPECT_TRUE(roster.sortPetByQualityAndLevel_PetList(12, 13));
  EXPECT_FALSE(roster.sortPetByQualityAndLevel_PetList(13, 12));
  // Same quality and level: no order either way.
  pet(14, 1001, 10);
  // Equal pets must answer false both ways, or the comparator would not be a strict order and a
  // sort using it could misbehave.
  EXPECT_FALSE(roster.sortPetByQualityAndLevel_PetList(13, 14));
  EXPECT_FALSE(roster.sortPetByQualityAndLevel_PetList(14, 13));
}

// Quality numbers are not in order of worth: 5 ranks highest, then 1, 2, 3 and 4. Other numbers
// rank 0, below them all.
TEST_F(RosterOrdersTest, QualityRanks) {
  const std::pair<int, int> ranks[] = {{5, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {0, 0}, {9, 0}};
  for (auto [quality, rank] : ranks) EXPECT_EQ(pets::PetListPage::qualityRank(quality), rank) << quality;
}

// Sums such as 0.01 + 6 x 0.01 are not exact in binary, yet must read 7 with no stray decimals. At
// most two decimals are shown, so 12.345 gives 12.34, and trailing zeros are dropped, so 7.5 does
// not become 7.50.
TEST(SoulSkillValue, PercentKeepsWholeNumbersWhole) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.05 + 3 * 0.01, "8"},  {0.01 + 6 * 0.01, "7"}, {0.075, "7.5"}, {0.1225, "12.25"},
      {0.12345, "12.34"},      {0.0, "0"},             {0.3, "30"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pets::PetSoulSkillInfoPage::percentText(pets::PetSoulSkillInfoPage::percentOf(c.value)), c.text)
        << c.value;
}

// The levels are equal and the qualities are 3, 5 and 1 for pets 11, 12 and 13, so store order
// (11, 12, 13) and quality order (12, 13, 11) can be told apart.
class ChooseListTest : public PetsTest {
 protected:
  void SetUp() override {
    petItem(1001, 5);
    petItem(1002, 1);
    petItem(1003, 3);
    pet(11, 1003, 10);
    pet(12, 1001, 10);
    pet(13, 1002, 10);
  }
};

TEST_F(ChooseListTest, IncludeAndExcludeLists) {
  auto& b = mod<pets::PetChoosePetUtility>();
  b.initParameters(nullptr, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(b.getAllPetsFromServer(), (pets::PetIds{11, 12, 13}));  // store order
  // The second argument excludes and the fourth limits the list to its ids: 12 and 13 are allowed,
  // 12 is then dropped, and 13 remains.
  b.initParameters(nullptr, pets::PetIds{12}, std::nullopt, pets::PetIds{12, 13});
  EXPECT_EQ(b.getAllPetsFromServer(), (pets::PetIds{13}));  // held by both lists: not shown
  // Despite the Up in its name, this comparator puts the best quality first: ranks 5, 4 and 2 give
  // 12, 13, 11.
  b.initParameters(pets::comparatorNamed(layer, "sortPetByQualityAndLevel_Up"), std::nullopt, std::nullopt,
                   std::nullopt);
  EXPECT_EQ(b.getAllPetsFromServer(), (pets::PetIds{12, 13, 11}));
}

TEST_F(ChooseListTest, OnlyFalseReversesTheBuild) {
  auto& b = mod<pets::PetChoosePetUtility>();
  h.showPage("MainPage");
  auto page = h.createContainer("MemberReplace.ccbi");
  auto facade = h.createScrollViewFacade(*page->getVarScrollView("mChangeContent"));
  b.initParameters(pets::comparatorNamed(layer, "sortPetByQualityAndLevel_Up"), std::nullopt, pets::PetIds{13},
                   std::nullopt);
  // Reads the rows back from top to bottom whatever order they are stored in; m_iIdx starts at 1,
  // so place 1 goes to ids[0].
  auto order = [&] {
    // facadeData runs from the last id up; m_iIdx is the place from the top.
    pets::PetIds ids(b.facadeData().size());
    for (const auto& row : b.facadeData()) ids[static_cast<std::size_t>(row.m_iIdx - 1)] = row.mID;
    return ids;
  };
  b.buildItem(*facade);
  EXPECT_EQ(order(), (pets::PetIds{12, 13, 11}));
  // Marks come from the third argument of initParameters, which does not filter: all three pets
  // are still listed.
  EXPECT_TRUE(b.isMarked(13));
  EXPECT_FALSE(b.isMarked(12));
  facade->clearAllItems();
  b.buildItem(*facade, false);
  EXPECT_EQ(order(), (pets::PetIds{11, 13, 12}));
  facade->clearAllItems();
  b.buildItem(*facade, true);
  EXPECT_EQ(order(), (pets::PetIds{12, 13, 11}));
}

// Pet 11 has a lower quality than 12 but goes first because it is selected. Between 12 and 13,
// neither selected, quality decides again.
TEST_F(ChooseListTest, SelectedPetsFirst) {
  auto& b = mod<pets::PetChoosePetUtility>();
  b.initParameters(nullptr, std::nullopt, pets::PetIds{11}, std::nullopt);
  EXPECT_TRUE(b.sortPetByQualityAndLevelAndSelected(11, 12));
  EXPECT_FALSE(b.sortPetByQualityAndLevelAndSelected(12, 11));
  EXPECT_TRUE(b.sortPetByQualityAndLevelAndSelected(12, 13));
}

TEST(IdListArgs, CommaSeparatedIds) {
  // No value means no list at all, which callers can tell from a list without ids.
  EXPECT_FALSE(pets::idListArg(host::Value()).has_value());
  // Spaces around an id are accepted, and parts that are not numbers are dropped without spoiling
  // the rest.
  EXPECT_EQ(pets::idListArg(host::Value("5, 6,x,")), (pets::PetIds{5, 6}));
  EXPECT_EQ(pets::idListArg(host::Value(7)), (pets::PetIds{7}));
  EXPECT_EQ(pets::idListArg(host::Value("")), (pets::PetIds{}));
}

}  // namespace

// The headless host's pet views and silver arithmetic, as the pet pages read them.
#include "pets/tests/pets_fixture.h"
#include "host/ServerDateManager.h"

namespace {

using pets_test::PetsTest;

// Totals and differences are passed as text: 5600 against 5000 held gives 600, and 4000 gives
// -1000.
TEST_F(PetsTest, SilverDifferenceIsNewTotalMinusOld) {
  h.serverData().getUserBasicInfo().set_silvercoins("5000");
  host::ScriptMathToLua& math = h.scriptMath();
  EXPECT_EQ(math.getDifferenceToSilverCoins("5600"), "600");
  EXPECT_EQ(math.getDifferenceToSilverCoins("4000"), "-1000");
  EXPECT_EQ(math.getDifferenceToSilverCoins("lots"), "-5000");  // no number: no silver
  // The true difference is twice the largest 64-bit signed value, so the result is held at that
  // value instead of wrapping to a negative number.
  h.serverData().getUserBasicInfo().set_silvercoins("-9223372036854775807");
  EXPECT_EQ(math.getDifferenceToSilverCoins("9223372036854775807"), "9223372036854775807");  // held at the end
}

TEST_F(PetsTest, ViewsOfRecordsAndTableItems) {
  petItem(1001, 5, "Sable");
  h.tableItem("PetTableManager", 1001).set_soulcount(10);
  pet(11, 1001, 7).set_exp(250);
  // An owned pet is looked up by its record id; its name comes from the table item its record
  // points to.
  auto owned = h.petViews().pet(11);
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->name, "Sable");
  EXPECT_EQ(owned->level, 7);
  // This test sets no level exp rows, and the exp within the level comes out as the whole 250.
  EXPECT_EQ(owned->levelExp, 250);
  EXPECT_EQ(owned->providerExp, 250);
  // With true the id is a table item's, not a record's, and the view describes a pet at level 1.
  auto item = h.petViews().pet(1001, true);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->level, 1);
  EXPECT_FALSE(h.petViews().pet(1001));       // no owned pet 1001
  EXPECT_FALSE(h.petViews().pet(2002, true));  // no table item 2002
  // 2 to the power 40 has only zeros in its low 32 bits, so an id cut to 32 bits would look up
  // item 0.
  EXPECT_FALSE(h.petViews().pet(std::int64_t{1} << 40, true));  // no item id is that large
  EXPECT_FALSE(h.petViews().petSkill(std::int64_t{1} << 40, true));

  // The soul points at item 1001, whose soulcount of 10 is the target: 4 held leaves a gap of 6.
  auto* soul = static_cast<host::PetSoulInfo*>(h.dataRecord("PetSoul", 21, true));
  soul->set_itemid(1001);
  soul->set_count(4);
  auto view = h.petViews().petSoul(21);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->canRecruit);
  EXPECT_EQ(view->gapNum, 6);
  EXPECT_EQ(view->numText, "4/10");

  h.tableItem("PetSkillTableManager", 2001).set_name("Bite");
  auto* skill = static_cast<host::PetSkillInfo*>(h.dataRecord("PetSkill", 31, true));
  skill->set_itemid(2001);
  skill->set_inbattle(1);
  // The carrier is found through the battle record: skill 31 sits in its second slot, its pet is
  // 11, and that pet's item gives the name Sable.
  auto* slot = static_cast<host::PetBattleInfo*>(h.dataRecord("PetBattle", 1, true));
  slot->set_petid(11);
  slot->set_skill2(31);
  auto s = h.petViews().petSkill(31);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->isPetSkillCarriedBy);
  EXPECT_EQ(s->petSkillCarriedBy, "Sable");
  EXPECT_TRUE(h.serverData().getPetSkillView(31)->isPetSkillCarriedBy);
}

}  // namespace

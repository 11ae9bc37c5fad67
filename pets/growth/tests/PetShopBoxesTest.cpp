// The awakening fate bonus over the team record and the pet's own values,
// what the shop may decompose (precious items, the table read once, a stale
// picker choice), and the pet reveal's index check.
#include <cmath>

#include "pets/growth/PetAwakenIncreProPage.h"
#include "pets/growth/PetShopDecompUtility.h"
#include "pets/PetTeamPageUtility.h"
#include "pets/growth/PetTreasureBoxAnimation.h"
#include "pets/tests/pets_fixture.h"
#include "host/ServerDateManager.h"

namespace {

using pets_test::PetsTest;

// Appends without looking for the id, so two calls with one id leave two entries.
void fight(google::protobuf::RepeatedPtrField<host::FightAttr>* attrs, int id, double value) {
  host::FightAttr* a = attrs->Add();
  a->set_attrid(id);
  a->set_value(value);
}

TEST(PetShopDecomposePrecious, QualityOneOrFiveOrAboveLevelFive) {
  struct Case {
    int quality, level;
    bool precious;
  };
  // Level 5 is still ordinary and level 6 is precious; qualities 2 and 4 are the neighbours that
  // must not count as 1 or 5.
  const Case cases[] = {{1, 1, true}, {5, 1, true}, {2, 5, false}, {4, 5, false}, {3, 6, true}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.quality) + "/" + std::to_string(c.level));
    EXPECT_EQ(pets::PetShopDecompUtility::isPrecious(c.quality, c.level), c.precious);
  }
}

class PetAwakenBonusTest : public PetsTest {
 protected:
  // Pet 40 has the S form 2005, whose single fate 12 raises by 20 percent. The board key names
  // that S form as text, and the tests below change it to break the lookup.
  void SetUp() override {
    layer.start();
    h.pump();
    petItem(2001, 1, "Ash");
    petItem(2005, 5, "Ash Risen");
    h.tableItem("PetTableManager", 2005).add_yuanfens(12);
    h.tableItem("PetFateTableManager", 12).set_increvalue(20);
    h.board().setVarible("SPetIncreProItemId", "2005");
    host::PetInfo& p = pet(40, 2001, 60);
    fight(p.mutable_fightattrs(), 2, 1234);  // attack
    fight(p.mutable_fightattrs(), 5, 999);   // momentum is not shown
  }
  // Sums and kAttributeLabels share their index, so the label gives the position of an attribute.
  // NAN for an attribute without a label equals nothing, which makes the caller's expectation fail
  // instead of passing on a stray 0.
  double bonus(const pets::AttributeSums& sums, int attribute) {
    for (std::size_t i = 0; i < sums.size(); ++i)
      if (pets::kAttributeLabels[i].attribute == attribute) return sums[i];
    return NAN;
  }
  // Fills both halves a skill needs: the table row with its type and quantity, and the owned
  // record pointing at that row.
  void skill(std::int64_t id, int itemId, int typeA, double quantityA) {
    h.tableItem("PetSkillTableManager", itemId).set_attritypea(typeA);
    h.tableItem("PetSkillTableManager", itemId).set_quantitya(quantityA);
    static_cast<host::PetSkillInfo*>(h.dataRecord("PetSkill", id, true))->set_itemid(itemId);
  }
};

TEST_F(PetAwakenBonusTest, OutsideTheTeamTheOwnValuesTimesTheFate) {
  auto sums = mod<pets::PetAwakenIncreProPage>().getProperties(40);
  ASSERT_TRUE(sums);
  // 1234 x 20 / 100 = 246.8.
  EXPECT_DOUBLE_EQ(bonus(*sums, 2), 246.8);
  // The pet has no entry for attribute 1; it still gets a sum, of 0.
  EXPECT_DOUBLE_EQ(bonus(*sums, 1), 0);
  EXPECT_EQ(mod<pets::PetAwakenIncreProPage>().shown().increValue, 20);
  EXPECT_EQ(mod<pets::PetAwakenIncreProPage>().shown().name, "Ash Risen");
}

TEST_F(PetAwakenBonusTest, InTheTeamTheLastSkillOfATypeIsTakenOff) {
  // Skills 501 and 502 share type 2, so only the later 300 comes off; taking off both would give
  // 120 instead of 140. Skill 503 has a type the slot holds no value for: (0 - 2) x 0.2 = -0.4.
  skill(501, 9001, 2, 100);
  skill(502, 9002, 2, 300);
  skill(503, 9003, 3, 2);
  auto* slot = static_cast<host::PetBattleInfo*>(h.dataRecord("PetBattle", 1, true));
  slot->set_petid(40);
  slot->set_skill1(501);
  slot->set_skill2(502);
  // The third skill place stays unset, so the gap must not end the walk before the fourth.
  slot->set_skill4(503);
  fight(slot->mutable_fightattrs(), 2, 1000);
  auto sums = mod<pets::PetAwakenIncreProPage>().getProperties(40);
  ASSERT_TRUE(sums);
  EXPECT_DOUBLE_EQ(bonus(*sums, 2), 140);           // (1000 - 300) x 0.2, not the pet's own 1234
  EXPECT_NEAR(bonus(*sums, 3), -0.4, 1e-9);         // below zero stays below zero
  EXPECT_EQ(pets::rounded(bonus(*sums, 3)), "-1");  // and is shown rounded down
}

TEST_F(PetAwakenBonusTest, MissingPiecesGiveNoBonus) {
  struct Case {
    const char* name;
    std::int64_t pet;
    const char* sForm;
  };
  // Each case breaks one link: the pet itself, the row behind the S form's id, or the id, which is
  // no number.
  const Case cases[] = {{"unowned pet", 99, "2005"}, {"no S form row", 40, "2999"}, {"no S form", 40, "x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.board().setVarible("SPetIncreProItemId", c.sForm);
    EXPECT_FALSE(mod<pets::PetAwakenIncreProPage>().getProperties(c.pet));
  }
  // The valid key is put back first, so that the cleared fates alone explain the absent result.
  h.board().setVarible("SPetIncreProItemId", "2005");
  h.tableItem("PetTableManager", 2005).clear_yuanfens();
  EXPECT_FALSE(mod<pets::PetAwakenIncreProPage>().getProperties(40));
}

class PetDecomposeTest : public PetsTest {};

TEST_F(PetDecomposeTest, TheTableIsReadOnceAndAStaleChoiceKeepsWhatMayStillGo) {
  // Type 62 lists pet items and 64 skill items. The last row has no numeric type and must not show
  // up in either list.
  h.setTable("PetShopDecompose.txt", {{"typeID", "itemID", "count", "outTypeID", "outItemID", "outCount"},
                                      {"62", "3001", "1", "60000", "1513001", "5"},
                                      {"64", "9101", "1", "60000", "1513001", "2"},
                                      {"x", "3002", "", "", "", ""}});
  layer.start();
  h.pump();
  auto& decomp = mod<pets::PetShopDecompUtility>();
  EXPECT_EQ(decomp.getShowItemList(62), std::vector<int>{3001});
  // The new table lists 3002 in place of 3001, so a second read would change the answer below and
  // also make pet 73 choosable.
  h.setTable("PetShopDecompose.txt", {{"typeID", "itemID"}, {"62", "3002"}});
  EXPECT_EQ(decomp.getShowItemList(62), std::vector<int>{3001});  // kept from the first read

  for (std::int64_t id : {70, 71, 72}) pet(id, 3001, 1);
  pet(73, 3002, 1);  // not listed
  for (std::int64_t id : {80, 81}) static_cast<host::PetSkillInfo*>(h.dataRecord("PetSkill", id, true))->set_itemid(9101);
  // One team slot holds pet 71 and carries skill 81, which rules both out.
  auto* slot = static_cast<host::PetBattleInfo*>(h.dataRecord("PetBattle", 1, true));
  slot->set_petid(71);
  slot->set_skill1(81);

  // Of the pets only the first 70 passes: 71 is in the team, 73 has an unlisted item, 99 is not
  // owned and the last 70 is a repeat.
  pets::DecomposeSelection stale{pets::PetIds{70, 71, 73, 99, 70}, pets::PetIds{81, 80}};
  const pets::DecomposeSelection kept = decomp.stillChoosable(stale);
  EXPECT_EQ(kept.selPets, (pets::PetIds{70}));   // team, unlisted, unowned and repeated ids go
  EXPECT_EQ(kept.selSkills, (pets::PetIds{80}));  // a skill a team pet carries goes
  // A list that was never chosen stays absent and does not turn into an empty one.
  const pets::DecomposeSelection none = decomp.stillChoosable({});
  EXPECT_FALSE(none.selPets);
  EXPECT_FALSE(none.selSkills);

  // Two pets and four skills make six ids, each choosable by itself. The limit counts both lists
  // together, so size() is compared and not one list's length.
  pets::DecomposeSelection tooMany{pets::PetIds{70, 72}, pets::PetIds{80}};
  for (std::int64_t id : {82, 83, 84}) {
    static_cast<host::PetSkillInfo*>(h.dataRecord("PetSkill", id, true))->set_itemid(9101);
    tooMany.selSkills->push_back(id);
  }
  EXPECT_EQ(decomp.stillChoosable(tooMany).size(), pets::PetShopDecompUtility::kLimit);
}

TEST_F(PetsTest, ARevealPastTheRewardListIsLogged) {
  layer.start();
  h.pump();
  auto data = std::make_shared<pets::PetTreasureBoxData>();
  // Makes a list holding one default reward, so a reward push counts as received and only the
  // index can be wrong.
  data->reward.emplace(1);
  auto& animation = mod<pets::PetTreasureBoxAnimation>();
  // Both 0 and 2 miss a list of one, because reward positions count from one.
  for (int index : {0, 2}) {
    // Without clearing, the line logged for index 0 would satisfy the check for index 2.
    h.recording().logs.clear();
    animation.aniData.initParameters(false, nullptr, data, index);
    h.pushPage("PetTreasureBoxAnimation");
    h.pump();
    EXPECT_TRUE(logged("reward index error")) << index;
    EXPECT_FALSE(animation.aniData.curAniName);
    // Leaving the page lets the next push enter it anew with the next index.
    h.showPage("MainPage");
    h.pump();
  }
}

}  // namespace

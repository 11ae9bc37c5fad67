// Pet growth rules that scenarios reach only partly: consume rows, the cap
// warning, the upgrade chooser's order, short training answers, and the
// skill evolution's success kept safe.
#include "OP_pb.pb.h"
#include "PetSkillEvolution_pb.pb.h"
#include "TrainPet_pb.pb.h"
#include "pets/growth/PetInheritPage.h"
#include "pets/growth/PetSkillEvolution.h"
#include "pets/growth/PetSkillUpChoosePage.h"
#include "pets/growth/PetTrainPage.h"
#include "pets/tests/pets_fixture.h"
#include "host/ServerDateManager.h"

namespace {

using pets_test::PetsTest;

class PetGrowthTest : public PetsTest {
 protected:
  void SetUp() override { layer.start(); }
  void deliver(int opcode, const google::protobuf::Message& m) {
    std::string bytes;
    m.SerializePartialToString(&bytes);
    h.deliverPacket(opcode, bytes);
  }
  host::PetSkillInfo& skill(std::int64_t id, int itemId, int quality, int level = 1) {
    h.tableItem("PetSkillTableManager", itemId).set_quality(quality);
    auto* s = static_cast<host::PetSkillInfo*>(h.dataRecord("PetSkill", id, true));
    s->set_itemid(itemId);
    s->set_level(level);
    return *s;
  }
};

TEST_F(PetGrowthTest, ConsumeEntriesReadOrNeedNothing) {
  auto& panel = mod<pets::PetSkillEvolution>();
  struct Case {
    std::vector<std::string> need;
    int item0;
    std::int64_t count0;
    int item1;
    std::int64_t count1;
  };
  const Case cases[] = {
      {{"61001:2511005:3", "61001:1513001:2"}, 2511005, 3, 1513001, 2},
      {{"61001:2511005:3"}, 0, 0, 0, 0},                   // one entry
      {{}, 0, 0, 0, 0},                                    // none
      {{"61001:x:3", "61001:1513001:2"}, 0, 0, 1513001, 2},  // an item that is no number
      {{"2511005:3", "61001:1513001:many"}, 0, 0, 0, 0},   // short entry, count no number
  };
  for (const Case& c : cases) {
    pets::PetSkillCostRow row{9005, c.need, 9006};
    const pets::PetSkillCost a = panel.costOf(row, 0), b = panel.costOf(row, 1);
    EXPECT_EQ(a.itemId, c.item0);
    EXPECT_EQ(a.count, c.count0);
    EXPECT_EQ(b.itemId, c.item1);
    EXPECT_EQ(b.count, c.count1);
  }
  EXPECT_TRUE(logged("does not name two growth items"));
  // No table: every skill takes the default row.
  EXPECT_EQ(panel.rowFor(12345).targetSkill, 500001);
  EXPECT_EQ(panel.costOf(panel.rowFor(12345), 1).itemId, 1508003);
}

TEST_F(PetGrowthTest, CapWarningWhenTheSwallowedExpReachesTheCap) {
  h.tableItem("PetLevelExpTableManager", 180).set_exp(5000);
  h.tableItem("PetLevelExpTableManager", 240).set_exp(9000);
  petItem(1, 2);
  petItem(5, 5);
  struct Case {
    int item;
    int level;
    std::int64_t exp, swallowed;
    bool warns;
  };
  const Case cases[] = {
      {1, 179, 1000, 3999, false},  // one short of level 180
      {1, 179, 1000, 4000, true},   // exactly the cap's exp
      {1, 180, 0, 10, true},        // already at the cap
      {5, 179, 1000, 4000, false},  // grade S: the cap is 240
      {5, 239, 1000, 8000, true},
  };
  auto& page = mod<pets::PetInheritPage>();
  for (const Case& c : cases) {
    pet(10, c.item, c.level).set_exp(c.exp);
    pet(11, 1, 20).set_exp(c.swallowed);
    EXPECT_EQ(page.reachesCap(10, 11), c.warns) << c.level << " " << c.swallowed;
  }
  EXPECT_FALSE(page.reachesCap(10, 99));  // a pet no longer owned
}

TEST_F(PetGrowthTest, UpgradeChooserFloatsTheBoardsSetAndStaysStrict) {
  skill(1, 901, 4, 1);
  skill(2, 902, 3, 1);
  skill(3, 903, 1, 2);
  skill(4, 903, 1, 2);  // a twin: same item, same level
  h.board().resetPetSkillConsume();
  h.board().addPetSkillConsume(3);
  auto& chooser = mod<pets::PetSkillUpChoosePage>();
  const std::vector<std::int64_t> ids = {1, 2, 3, 4};
  for (bool desc : {true, false}) {
    chooser.desOrder = desc;
    for (std::int64_t a : ids) {
      EXPECT_FALSE(chooser.sortUpgradeAsc(a, a));
      for (std::int64_t b : ids)
        if (a != b) {
          EXPECT_NE(chooser.sortUpgradeAsc(a, b), chooser.sortUpgradeAsc(b, a)) << a << " " << b;
        }
    }
    // Descending: the set's skill before all; ascending sorts it last, which
    // the reversed build brings to the top again.
    EXPECT_EQ(chooser.sortUpgradeAsc(3, 1), desc);
  }
}

TEST_F(PetGrowthTest, ShortTrainingAnswerChangesNothingOnThatSide) {
  auto& result = mod<pets::PetTrainResult>();
  TrainPet_pb::OPTrainPetRet m;
  m.add_addpetattr(2);
  m.add_addpetattr(7);
  m.add_reducepetattr(3);  // no amount
  result.initAttrData("trainPetAttr", m);
  EXPECT_EQ(result.trainAdd.pro, 2);
  EXPECT_EQ(result.trainAdd.num, 7);
  EXPECT_EQ(result.trainMinus.pro, 0);
  EXPECT_EQ(result.trainMinus.num, 0);
  // A message of the other kind is not read as this one.
  result.initAttrData("resetPetAttr", m);
  EXPECT_EQ(result.resetData.trainTimes, 0);
}

TEST_F(PetGrowthTest, TrainTypeFallsBackToOne) {
  pets::TrainBoard board(layer);
  struct Case {
    const char* value;  // nullptr: no key
    int type;
  };
  const Case cases[] = {{nullptr, 1}, {"3", 3}, {"5", 5}, {"abc", 1}, {"9", 1}, {"0", 1}};
  for (const Case& c : cases) {
    if (c.value)
      h.board().setVarible("PetTrainType", c.value);
    else
      h.board().delVarible("PetTrainType");
    EXPECT_EQ(board.trainType(), c.type) << (c.value ? c.value : "none");
  }
  EXPECT_TRUE(logged("board key PetTrainType is not a number"));
}

TEST_F(PetGrowthTest, EvolvedRecordGoesBeforeTheNewOneIsStored) {
  skill(300, 9005, 1, 2);
  // The default row's growth items, ten of each.
  for (auto [id, item] : {std::pair{60, 1503002}, std::pair{61, 1508003}}) {
    auto* tool = static_cast<host::ToolInfo*>(h.dataRecord("Tool", id, true));
    tool->set_itemid(item);
    tool->set_count(10);
  }
  auto& panel = mod<pets::PetSkillEvolution>();
  // Coming back from the picker with skill 300 chosen.
  panel.data.selectedSkillId = 300;
  panel.data.confirmExit = true;
  h.showPage("PetSkillEvolution");
  h.press(*h.findPage("PetSkillEvolution"), "onEvolutionBtn");
  ASSERT_FALSE(h.recording().sent.empty());
  EXPECT_EQ(h.recording().sent.back().opcode, OP_pb::OPCODE_PET_SKILL_EVOLUTION_C);
  PetSkillEvolution_pb::OPPetSkillEvolutionRet m;
  m.set_state(1);
  auto* s = m.mutable_petskill();
  s->set_id(300);
  s->set_itemid(9006);
  s->set_level(1);
  s->set_consume(0);
  deliver(OP_pb::OPCODE_PET_SKILL_EVOLUTION_S, m);
  auto* kept = static_cast<host::PetSkillInfo*>(h.dataRecord("PetSkill", 300, false));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->itemid(), 9006);
  // Leaving during the effect frees the touches; its end never comes.
  h.tick();
  EXPECT_TRUE(h.noTouchShown());
  h.showPage("MainPage");
  EXPECT_FALSE(h.noTouchShown());
  h.advance(3.5);
  EXPECT_FALSE(h.noTouchShown());
}

}  // namespace

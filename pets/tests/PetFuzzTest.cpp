// Arbitrary bytes to every answer the pet pages hold while they are open:
// nothing crashes (the sanitizer build checks memory too) and the pages keep
// working afterwards.
#include <random>

#include "PetSkillScrapBuild_pb.pb.h"
#include "base/FuzzSettings.h"
#include "pets/tests/pets_fixture.h"
#include "host/ServerDateManager.h"

namespace {

using pets_test::PetsTest;

TEST_F(PetsTest, RandomAndTruncatedBytesReachEveryPetAnswerWithoutHarm) {
  layer.start();
  h.pump();
  layer.callHook("GamePrecedure_preEnterMainMenu");
  petItem(1001, 3, "Moss");
  pet(11, 1001, 5);
  h.tableItem("PetSkillScrapTableManager", 3001).set_quality(3);
  auto* stack = static_cast<host::PetSkillScrapInfo*>(h.dataRecord("PetSkillScrap", 41, true));
  stack->set_itemid(3001);
  stack->set_count(9);
  auto* slot = static_cast<host::PetBattleInfo*>(h.dataRecord("PetBattle", 1, true));
  slot->set_petid(11);

  // A valid synthesis answer, to cut at every length.
  PetSkillScrapBuild_pb::OPPetSkillScrapBuildRet built;
  built.set_status(1);
  auto* skill = built.add_petskill();
  skill->set_id(51);
  skill->set_itemid(2001);
  skill->set_level(1);
  skill->set_consume(0);
  const std::string whole = built.SerializePartialAsString();

  const fl::fuzz::Settings fuzzing = fl::fuzz::settings("PetPages", 30, 20261227);
  std::mt19937 rng(fuzzing.seed);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 48);
  for (const char* page : {"PetListPage", "PetSellPage", "PetSkillSellPage", "PetChoosePage", "PetTeamPage", "PetTrialPage"}) {
    h.showPage(page);
    h.pump();
    for (int opcode : h.heldOpcodes()) {
      for (int round = 0; round < fuzzing.runs; ++round) {
        std::string bytes(static_cast<std::size_t>(length(rng)), '\0');
        for (char& c : bytes) c = static_cast<char>(byte(rng));
        h.deliverPacket(opcode, bytes);
        h.pump();
      }
      for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        h.deliverPacket(opcode, whole.substr(0, cut));
        h.pump();
      }
    }
    h.showPage("MainPage");
    h.pump();
  }

  // Still working: the roster opens and lists every pet the player has (the
  // page-independent pet pushes among the random bytes may have added some).
  h.showPage("PetListPage");
  h.pump();
  host::PageContainer* roster = h.findPage("PetListPage");
  ASSERT_NE(roster, nullptr);
  h.press(*roster, "onToggleMemberButton");
  EXPECT_GE(h.serverData().pets().count(), 1);
  EXPECT_EQ(h.rowCount(*roster), h.serverData().pets().count());
}

}  // namespace

// The trial's derived team states and its countdowns, and the pet team's
// attribute sums.
#include <algorithm>
#include <ostream>

#include "PetTrial_pb.pb.h"
#include "pets/roster/PetTeamInfoPages.h"
#include "pets/roster/PetTeamPage.h"
#include "pets/roster/PetTrialPage.h"
#include "pets/tests/pets_fixture.h"
#include "host/ServerDateManager.h"

namespace {

using pets_test::PetsTest;
using PetTrial_pb::PetTrialTeam;
using PetTrial_pb::TRIALSTATUS;

// An absent petid leaves the field unset, which differs on the record from a petid of 0. The trial
// time goes to TRAINING panels only, and the others get 0.
PetTrialTeam teamOf(int id, std::optional<int> petid, std::vector<TRIALSTATUS> panels, int trialTime = 0) {
  PetTrialTeam t;
  t.set_teamid(id);
  if (petid) t.set_petid(*petid);
  for (TRIALSTATUS s : panels) {
    auto* p = t.add_panel();
    p->set_status(s);
    p->set_trialtime(s == PetTrial_pb::TRAINING ? trialTime : 0);
  }
  return t;
}

// One record of team 2 and the three states the page should derive from it.
struct StateCase {
  const char* name;
  std::optional<int> petid;
  std::vector<TRIALSTATUS> panels;
  bool hasPet;
  int trainingPanel;  // 0: not training
  bool finished;
};

// The list of tests names each case by its name, not by its bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class TrialStatesTest : public PetsTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(TrialStatesTest, DerivedFromTheRecord) {
  const StateCase& c = GetParam();
  layer.start();
  auto& page = mod<pets::PetTrialPage>();
  // The teams are written straight into the page's data, so no page has to be shown and no answer
  // delivered.
  page.trial.teams.emplace();
  // The only record sits at index 0 but carries team number 2. Team 1 being locked and team 2 open
  // shows that the lookup goes by number, not by place in the list.
  page.trial.teams->push_back(teamOf(2, c.petid, c.panels));
  EXPECT_TRUE(page.isTeamLocked(1));
  EXPECT_FALSE(page.isTeamLocked(2));
  EXPECT_EQ(page.hasPetInteam(2), c.hasPet);
  auto training = page.hasPetInTrainingStatus(2);
  // Panel positions start at 1, which leaves 0 free to stand for no training panel.
  EXPECT_EQ(training ? training->second : 0, c.trainingPanel);
  EXPECT_EQ(page.hasPetInOverStatus(2), c.finished);
}

using PetTrial_pb::FORBIDEN;
using PetTrial_pb::OVER;
using PetTrial_pb::TRAINING;
using PetTrial_pb::WAITING;

// A missing petid and a petid of 0 both mean no pet. The order of precedence shows in two cases:
// {WAITING, TRAINING, TRAINING} gives panel 2, and {OVER, WAITING, TRAINING} gives panel 3 and
// does not count as finished.
INSTANTIATE_TEST_SUITE_P(
    Teams, TrialStatesTest,
    ::testing::Values(StateCase{"NoPetField", std::nullopt, {WAITING, WAITING, WAITING}, false, 0, false},
                      StateCase{"PetZero", 0, {WAITING, WAITING, WAITING}, false, 0, false},
                      StateCase{"Idle", 11, {WAITING, WAITING, WAITING}, true, 0, false},
                      StateCase{"FirstTrainingPanelWins", 11, {WAITING, TRAINING, TRAINING}, true, 2, false},
                      StateCase{"TrainingBeatsOver", 11, {OVER, WAITING, TRAINING}, true, 3, false},
                      StateCase{"Finished", 11, {WAITING, OVER, WAITING}, true, 0, true},
                      StateCase{"AllBarredIsIdle", 11, {FORBIDEN, FORBIDEN, FORBIDEN}, true, 0, false},
                      StateCase{"NoPanels", 11, {}, true, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

class TrialCountdownTest : public PetsTest {
 protected:
  // The page is shown here already, so its entry request has been sent before a test body starts.
  void SetUp() override {
    layer.start();
    petItem(1001, 3, "Moss");
    pet(11, 1001, 5);
    h.showPage("PetTrialPage");
    h.pump();
  }
  template <class M>
  void deliver(int opcode, const M& m) {
    h.deliverPacket(opcode, m.SerializePartialAsString());
    h.pump();
  }
  // Delivers a trial-info answer in which team 1 trains pet 11 in its second panel with the given
  // seconds left.
  void info(int trialTime) {
    PetTrial_pb::OPPetTrialInfoRet m;
    *m.add_team() = teamOf(1, 11, {WAITING, TRAINING, WAITING}, trialTime);
    m.set_moveupleft(1);
    m.set_moveuptotal(2);
    deliver(1086, m);
  }
  // The key comes from the page itself, so the test reads the very timer that the page sets.
  double left() { return h.timers().getTimeLeft(pets::PetTrialPage::countdownKey(1)); }
};

TEST_F(TrialCountdownTest, EveryAnswerCarryingTheTrainingSetsTheCountdown) {
  info(14400);
  EXPECT_DOUBLE_EQ(left(), 14400);
  // Without a new answer the countdown would now be at 14300, so the 3600 read below can come only
  // from the speed-up's answer.
  h.advance(100);
  // The speed-up's answer brings the server's new time.
  PetTrial_pb::OPMoveUpTrialRet up;
  *up.mutable_team() = teamOf(1, 11, {WAITING, TRAINING, WAITING}, 3600);
  deliver(1096, up);
  EXPECT_DOUBLE_EQ(left(), 3600);
  h.advance(100);
  // So does the resync's answer.
  info(3000);
  EXPECT_DOUBLE_EQ(left(), 3000);
}

TEST_F(TrialCountdownTest, DrawingKeptRecordsOnEntryLeavesTheCountdownRunning) {
  info(3600);
  // The kept record still says 3600 while the clock has used up 600. Setting the countdown again
  // from that record on entry would give 3600 instead of 3000. No answer is delivered after the
  // first one, so nothing else may change it.
  h.advance(600);
  h.showPage("MainPage");
  h.showPage("PetTrialPage");
  h.pump();
  EXPECT_DOUBLE_EQ(left(), 3000);
}

TEST_F(TrialCountdownTest, ResyncEverySixtySecondsWhileThePageShows) {
  auto asked = [this] {
    // Counts the trial-info requests, opcode 1085, that were sent with the wait flag set.
    // Comparing counts before and after a step shows what that step sent.
    return std::count_if(h.recording().sent.begin(), h.recording().sent.end(),
                         [](const auto& p) { return p.opcode == 1085 && p.wait; });
  };
  const auto onEntry = asked();
  EXPECT_EQ(onEntry, 1);
  // Nothing may go out at 59 seconds, and the next second brings exactly one request.
  h.advance(59);
  EXPECT_EQ(asked(), onEntry);
  h.advance(1);
  EXPECT_EQ(asked(), onEntry + 1);
  h.showPage("MainPage");
  h.pump();
  // This covers two full resync periods, so a timer still running after the page is left would
  // show up as extra requests.
  h.advance(120);
  EXPECT_EQ(asked(), onEntry + 1);
}

// --- attribute sums

class TeamSumsTest : public PetsTest {
 protected:
  // Items 1001 and 1002 share the name Sable and fate 5, which is worth 20 percent. Item 1003 has
  // another name and no fate, so its pet serves as the one that must not count.
  void SetUp() override {
    layer.start();
    petItem(1001, 5, "Sable");
    petItem(1002, 4, "Sable");
    petItem(1003, 3, "Moss");
    h.tableItem("PetTableManager", 1001).add_yuanfens(5);
    h.tableItem("PetTableManager", 1002).add_yuanfens(5);
    h.tableItem("PetFateTableManager", 5).set_increvalue(20);
    pet(11, 1001, 10);
    pet(12, 1002, 10);
    pet(13, 1003, 10);
  }
  void slot(std::int64_t id, std::int64_t petId, int attack, int blood) {
    auto* r = static_cast<host::PetBattleInfo*>(h.dataRecord("PetBattle", id, true));
    r->set_petid(petId);
    // Record ids start at 1 and positions at 0, so record 1 stands at position 0.
    r->set_position(static_cast<int>(id - 1));
    auto* a = r->add_fightattrs();
    a->set_attrid(pets::ATTACK);
    a->set_value(attack);
    auto* b = r->add_fightattrs();
    b->set_attrid(pets::BLOOD);
    b->set_value(blood);
  }
  // In the sums blood comes before attack, at indexes 0 and 1.
  static double attack(const pets::AttributeSums& s) { return s[1]; }
  static double blood(const pets::AttributeSums& s) { return s[0]; }
};

TEST_F(TeamSumsTest, FateZeroOfThePetOnShowRoundedDown) {
  slot(1, 11, 1234, 0);
  h.showPage("PetTeamPage");
  h.pump();
  auto& single = mod<pets::PetTeamInfoSingle>();
  // 20 percent of 1234 is 246.8. The sum keeps its fraction, and only the label drops it: 246,
  // where rounding to the nearest would show 247.
  EXPECT_NEAR(attack(single.getProperties()), 246.8, 1e-9);
  h.pushPage("PetTeamInfoSingle");
  h.pump();
  host::PageContainer* popup = h.findPage("PetTeamInfoSingle");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getVarLabelBMFont("mAttacNum")->getString(), "246");
}

TEST_F(TeamSumsTest, KindsOfTheSameNameAddUpAndOthersAddNothing) {
  slot(1, 11, 100, 10);
  // Pet 13 has by far the largest values, so counting it by mistake could not go unnoticed. Pets
  // 11 and 12 are of different items and still add up, because they share a name: (100 + 50) * 0.2
  // is 30 attack, and (10 + 0) * 0.2 is 2 blood.
  slot(2, 13, 1000, 1000);
  slot(3, 12, 50, 0);
  auto sums = mod<pets::PetTeamInfoSingle>().getProperties();
  EXPECT_NEAR(attack(sums), (100 + 50) * 0.2, 1e-9);
  EXPECT_NEAR(blood(sums), 2, 1e-9);
}

TEST_F(TeamSumsTest, TotalTakesPlacedPetsAndPropertiesEveryRecord) {
  slot(1, 11, 100, 1);
  // A record with pet 0 is an empty place that still has attributes. The total leaves it out, 100
  // + 20 = 120, while the properties page counts it, 100 + 7 + 20 = 127.
  slot(2, 0, 7, 7);
  slot(3, 13, 20, 2);
  EXPECT_EQ(attack(mod<pets::PetTeamInfoTotal>().getProperties()), 120);
  EXPECT_EQ(attack(mod<pets::PetTeamProperties>().getProperties()), 127);
  EXPECT_EQ(blood(mod<pets::PetTeamProperties>().getProperties()), 10);
}

}  // namespace

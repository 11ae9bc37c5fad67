// Popups whose button closes them and hands on to the next step (a page, a
// request): the hand-on happens while the popup is still open, so nothing of
// its visit acts once it has gone.
#include <functional>
#include <ostream>

#include "OpenPetTreasure_pb.pb.h"
#include "PetTrial_pb.pb.h"
#include "pets/roster/PetTeamPage.h"
#include "pets/tests/pets_fixture.h"
#include "host/ServerDateManager.h"

namespace {

using pets_test::PetsTest;

struct HandOnCase {
  const char* popup;
  const char* press;
  // What opens the popup over the page it belongs to.
  std::function<void(headless::HeadlessHost&)> open;
  // The step the press hands on to: an opcode sent, or a page on top.
  int sent;
  const char* top;
};

void PrintTo(const HandOnCase& c, std::ostream* os) { *os << c.popup << " " << c.press; }

template <class M>
void deliver(headless::HeadlessHost& h, int opcode, const M& m) {
  h.deliverPacket(opcode, m.SerializePartialAsString());
  h.pump();
}

void openTeamSingle(headless::HeadlessHost& h) {
  auto* slot = static_cast<host::PetBattleInfo*>(h.dataRecord("PetBattle", 1, true));
  slot->set_petid(11);
  h.showPage("PetTeamPage");
  h.pump();
  h.pushPage("PetTeamInfoSingle");
  h.pump();
}

// The box page with both boxes drawn, a box opened and its result page over it.
void openBoxResult(headless::HeadlessHost& h, const char* buy, const char* result) {
  h.showPage("PetTreasureBoxPage");
  h.pump();
  OpenPetTreasure_pb::OPPetTreasureInfoRet info;
  for (int kind = 1; kind <= 2; ++kind) {
    auto* box = info.add_boxinfo();
    box->set_kind(kind);
    box->set_resttime(1);
    box->set_colddowntime(0);
  }
  info.set_version(1);
  deliver(h, 1084, info);
  h.press(*h.findPage("PetTreasureBoxPage"), buy);
  h.pump();
  // The open is answered before its result shows (it plays the animation).
  OpenPetTreasure_pb::OPOpenPetTreasureRet opened;
  *opened.mutable_info() = info;
  deliver(h, 1066, opened);
  h.pushPage(result);
  h.pump();
}

void openTrialMode(headless::HeadlessHost& h) {
  h.showPage("PetTrialPage");
  h.pump();
  PetTrial_pb::OPPetTrialInfoRet m;
  PetTrial_pb::PetTrialTeam* team = m.add_team();
  team->set_teamid(1);
  team->set_petid(11);
  for (int mode = 0; mode < 3; ++mode) team->add_panel()->set_status(PetTrial_pb::WAITING);
  deliver(h, 1086, m);
  h.press(*h.findPage("PetTrialPage"), "onUnlock1");
  h.pump();
}

class PopupHandOnTest : public PetsTest, public ::testing::WithParamInterface<HandOnCase> {};

TEST_P(PopupHandOnTest, HandsOnWhileOpenAndNothingAfterItLeft) {
  const HandOnCase& c = GetParam();
  layer.start();
  h.pump();
  petItem(1001, 3, "Sable");
  pet(11, 1001, 10);
  c.open(h);
  host::PageContainer* popup = h.findPage(c.popup);
  ASSERT_NE(popup, nullptr);
  const std::size_t sentBefore = h.recording().sent.size();
  h.clearStrays();
  h.press(*popup, c.press);
  h.pump();
  EXPECT_EQ(h.findPage(c.popup), nullptr);
  if (c.sent) {
    ASSERT_EQ(h.recording().sent.size(), sentBefore + 1);
    EXPECT_EQ(h.recording().sent.back().opcode, c.sent);
  }
  if (c.top) {
    ASSERT_FALSE(h.pushedPages().empty());
    EXPECT_EQ(h.pushedPages().back(), c.top);
  }
  for (const headless::Stray& s : h.strays()) ADD_FAILURE() << s.page << ": " << s.what << " after it left";
}

INSTANTIATE_TEST_SUITE_P(
    Popups, PopupHandOnTest,
    ::testing::Values(
        HandOnCase{"PetTeamInfoSingle", "onView", openTeamSingle, 0, "PetTeamInfoTotal"},
        HandOnCase{"PetTreBoxOpenOnePage", "onFruitList",
                   [](headless::HeadlessHost& h) { openBoxResult(h, "onBuy1", "PetTreBoxOpenOnePage"); }, 1065,
                   nullptr},
        HandOnCase{"PetTreBoxOpenMultiPage", "onFruitList",
                   [](headless::HeadlessHost& h) { openBoxResult(h, "onBuy2", "PetTreBoxOpenMultiPage"); }, 1065,
                   nullptr},
        HandOnCase{"PetTrialModePage", "onBtn2", openTrialMode, 1089, nullptr}));

}  // namespace

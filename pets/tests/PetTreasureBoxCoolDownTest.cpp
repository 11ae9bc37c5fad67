// The treasure boxes' cool-down end outlives the page, on a node above every
// page; every visit's answer repeats the cool-down that is running, so a
// run of visits leaves one end pending, not one per visit.
#include "OpenPetTreasure_pb.pb.h"
#include "host/Nodes.h"
#include "pets/tests/pets_fixture.h"

namespace {

using pets_test::PetsTest;

// The info answer: box 1 free, box 2 cooling down for `seconds`.
void deliverInfo(headless::HeadlessHost& h, int seconds) {
  OpenPetTreasure_pb::OPPetTreasureInfoRet info;
  for (int kind = 1; kind <= 2; ++kind) {
    auto* box = info.add_boxinfo();
    box->set_kind(kind);
    box->set_resttime(2);
    box->set_colddowntime(kind == 2 ? seconds : 0);
  }
  info.set_version(1);
  h.deliverPacket(1084, info.SerializePartialAsString());
  h.pump();
}

bool bannerShown(headless::HeadlessHost& h) {
  host::PageContainer* page = h.findPage("PetTreasureBoxPage");
  return page && page->getVarNode("mBanner2") && page->getVarNode("mBanner2")->isVisible();
}

TEST_F(PetsTest, TreasureBoxVisitsLeaveOneCoolDownEndPending) {
  layer.start();
  h.pump();
  host::Node& above = h.mainFrame().getInstructionNode();
  const int before = above.numberOfRunningActions();
  for (int visit = 0; visit < 20; ++visit) {
    h.showPage("PetTreasureBoxPage");
    h.pump();
    deliverInfo(h, 600);
    h.showPage("PetTeamPage");
    h.pump();
  }
  EXPECT_EQ(above.numberOfRunningActions(), before + 1);

  // A cool-down the server restarted gets its own end, and that end shows.
  h.showPage("PetTreasureBoxPage");
  h.pump();
  deliverInfo(h, 120);
  EXPECT_TRUE(bannerShown(h));
  h.advance(121);
  h.pump();
  EXPECT_FALSE(bannerShown(h));
  // The first end, now stale, still goes when its time comes, and then
  // nothing of the boxes is pending.
  h.advance(600);
  h.pump();
  EXPECT_EQ(above.numberOfRunningActions(), before);
}

}  // namespace

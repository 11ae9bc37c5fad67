// The goddess page blocks touches while a give animation plays; every way
// out lifts the block: the animation's end, and leaving the page mid-way.
#include <gtest/gtest.h>

#include "GoddessRebate_pb.pb.h"
#include "events/rewards/GoddessFeedback.h"
#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

// Every test of this fixture starts in the middle of a give animation: SetUp opens the page,
// delivers an info answer with a total of 10, presses the give button and delivers the give answer
// with 9 left.
class GoddessTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    layer.start();
    host.showPage("AdventurePage");
    host.pushPage("GoddessFeedback");
    GoddessRebate_pb::OPGoddessRebateInfoRet info;
    info.set_totlecount(10);
    host.deliverPacket(226, info.SerializeAsString());
    host.press(*host.findPage("GoddessFeedback"), "onQmdButten1");
    GoddessRebate_pb::OPGoddessGiveFlowerRet give;
    give.set_totalcount(9);
    host.deliverPacket(228, give.SerializeAsString());
  }
  // Must stay declared before layer, which is built with it; members are destroyed in reverse
  // order, so the host also outlives the layer.
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
};

TEST_F(GoddessTouch, AnimationEndLiftsTheBlockAndShowsTheGift) {
  EXPECT_TRUE(host.noTouchShown());
  // Ending the animation by hand stands for the time passing; the gift list must not wait for
  // anything else.
  host.animationDone(*host.findPage("GoddessFeedback"), "animation1");
  EXPECT_FALSE(host.noTouchShown());
  EXPECT_EQ(host.topPageName(), "GoodsShowListPage");
}

TEST_F(GoddessTouch, LeavingMidAnimationLiftsTheBlock) {
  EXPECT_TRUE(host.noTouchShown());
  host.popPage("GoddessFeedback");
  EXPECT_FALSE(host.noTouchShown());
  // Back again, giving works: the give under way ended with the page.
  host.pushPage("GoddessFeedback");
  // Drops what was sent so far, including by opening the page again, so the count below covers the
  // press alone.
  host.recording().sent.clear();
  host.press(*host.findPage("GoddessFeedback"), "onQmdButten1");
  // An ASSERT, because the next line reads sent[0].
  ASSERT_EQ(host.recording().sent.size(), 1u);
  EXPECT_EQ(host.recording().sent[0].opcode, 227);
}

}  // namespace

namespace {

TEST(GoddessRecords, IdsPastTheFourSlotsAreKeptButNotDrawn) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  layer.start();
  host.showPage("AdventurePage");
  host.pushPage("GoddessFeedback");
  GoddessRebate_pb::OPGoddessRebateInfoRet info;
  // One id within the four slots, one past them, and 0, which must not be stored.
  for (int id : {1, 6, 0}) {
    auto* g = info.add_basicinfo();
    g->set_id(id);
    g->set_intimacy(2);
    g->set_price(3);
    g->set_needtimes(9);
  }
  host.deliverPacket(226, info.SerializeAsString());
  auto* page = layer.module<events::GoddessFeedback>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->mIntimate.count(6), 1u);
  EXPECT_EQ(page->mIntimate.count(0), 0u);  // no goddess 0
  host::PageContainer* c = host.findPage("GoddessFeedback");
  ASSERT_NE(c, nullptr);
  // Finding control 4 shows that the lookup works on this page, which gives the missing control 6
  // its meaning.
  EXPECT_NE(host.findControl(*c, "mQinmidu4"), nullptr);
  EXPECT_EQ(host.findControl(*c, "mQinmidu6"), nullptr);
}

}  // namespace

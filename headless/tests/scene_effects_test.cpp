// Scene effects of the headless host: a swipe reaches the page's touch layer
// only when the layer takes the touch, blend factors stay on the sprite,
// skeletal figures log what they play, and the friend store answers to
// deletes by the player id a record names.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/Records.h"
#include "headless/HeadlessHost.h"
#include "headless/HeadlessNodes.h"
#include "host/ServerDateManager.h"

namespace {

TEST(SceneEffects, SwipeGoesThroughTheTouchLayer) {
  headless::HeadlessHost host;
  auto page = host.createContainer("Page.ccbi");
  std::vector<std::pair<host::TouchEvent, float>> seen;
  bool take = true;
  auto layer = host.sceneEffects().createTouchLayer({100, 40}, [&](host::TouchEvent e, host::Point at) {
    seen.emplace_back(e, at.x);
    return take;
  });
  EXPECT_FALSE(host.swipe(*page, 30));
  page->getVarNode("mTouchNode")->addChild(layer);
  ASSERT_TRUE(host.swipe(*page, -60));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, host::TouchEvent::Began);
  EXPECT_FLOAT_EQ(seen[0].second, 50);
  EXPECT_EQ(seen[2].first, host::TouchEvent::Ended);
  EXPECT_FLOAT_EQ(seen[2].second, -10);
  // A touch the layer refuses gets no further events.
  take = false;
  seen.clear();
  ASSERT_TRUE(host.swipe(*page, 80));
  EXPECT_EQ(seen.size(), 1u);
}

TEST(SceneEffects, BlendAndFigures) {
  headless::HeadlessHost host;
  auto page = host.createContainer("Page.ccbi");
  host::Sprite* light = page->getVarSprite("mLight");
  host.sceneEffects().setBlendFunc(*light, host::GL_ONE, host::GL_DST_ALPHA);
  auto* node = dynamic_cast<headless::HNode*>(light);
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(node->blendFunc);
  EXPECT_EQ(node->blendFunc->first, 1);
  EXPECT_EQ(node->blendFunc->second, 0x0304);
  auto figure = host.spines().create("spine/a", "walker");
  ASSERT_NE(figure, nullptr);
  figure->runAnimation(1, "walk", -1);
  const auto& logs = host.recording().logs;
  EXPECT_NE(std::find(logs.begin(), logs.end(), "SpineContainer create spine/a walker"), logs.end());
  EXPECT_NE(std::find(logs.begin(), logs.end(), "SpineContainer walker runAnimation 1 walk -1"), logs.end());
}

TEST(SceneEffects, FriendDeleteByTheNamedPlayer) {
  headless::HeadlessHost host;
  host::ServerDateManager& data = host.serverData();
  data.getAndCreatFriendInfo(55)->set_id(12);
  data.getAndCreatFriendInfo(9);
  EXPECT_TRUE(data.delUserFriendsInfoById(12));
  EXPECT_EQ(data.friends().byId(55), nullptr);
  EXPECT_TRUE(data.delUserFriendsInfoById(9));
  EXPECT_FALSE(data.delUserFriendsInfoById(9));
  EXPECT_EQ(data.getUserFriendsInfoTotalNum(1), 0);
}

}  // namespace

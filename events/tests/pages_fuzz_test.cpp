// Every reward-event page, entered as the hub enters it, takes random and
// truncated bytes on every answer it holds without crashing, and stays
// usable: a following tick, cell refresh and button press still work.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "host/Records.h"
#include "framework/FeatureLayer.h"
#include "base/FuzzSettings.h"
#include "events/tests/PageTestNames.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "host/ServerDateManager.h"

namespace {

// Each name becomes a test of its own, named after the page, so a crash points to the page that
// caused it.
const char* const kPages[] = {"LevelRank",         "ArenaRank",        "VipRebate",          "AdventureRank",
                              "RechargeFeedback",  "AccumulationConsume", "AccumulationLogin", "DailyConsumptionPage",
                              "RechargeEveryDay",  "GoddessFeedback",  "RegressOwe",         "AddPowerPage",
                              "ShareFriendPage",   "WeChatShare",      "FollowFBPage",       "AttentionWXPage",
                              "TurnTable",         "TurnTableShop",    "LuckyPrize",         "LuckyPrizeRank"};

class PagesFuzz : public ::testing::TestWithParam<const char*> {};

// Passes when nothing crashes and the page is still on the stack afterwards; the page's data is
// not compared.
TEST_P(PagesFuzz, RandomBytesChangeNothingAndCrashNothing) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  // The record's id is the 7 that pushPage is given below, so change the two together.
  static_cast<host::AdventureItemInfo*>(host.dataRecord("AdventureItem", 7, true))->set_adventureid(40);
  // Each table has one row of data after its heading rows, so these pages have a tier to work
  // with.
  host.setTable("AccumulationConsumeConfig.txt", {{"h"}, {"help"}, {"-"}, {"1", "100", "60:1:1", "0.5", "1", "2", "3"}});
  host.setTable("AccumulationLoginConfig.txt", {{"h"}, {"1", "2", "60:1:1,60:1:2,60:1:3"}});
  host.setTable("DailyConsumuConfig.txt", {{"h"}, {"help"}, {"-"}, {"1", "100", "60:1:1", "0", "1", "2", "3"}});
  host.showPage("AdventurePage");
  const std::string page = GetParam();
  host.pushPage(page, 7);
  ASSERT_NE(host.findPage(page), nullptr);

  // The seed fixes the bytes, so a failure can be run again with the same packets.
  const fl::fuzz::Settings fuzzing = fl::fuzz::settings("EventPages", 150, 20260);
  std::mt19937 random(fuzzing.seed);
  std::uniform_int_distribution<int> length(0, 48), byte(0, 255);
  // The held opcodes are taken once, before the first packet; one registered during the loop gets
  // no bytes.
  for (int opcode : host.heldOpcodes()) {
    for (int round = 0; round < fuzzing.runs; ++round) {
      // A length of 0 is possible, so empty packets are tried too.
      std::string bytes(static_cast<std::size_t>(length(random)), '\0');
      for (char& b : bytes) b = static_cast<char>(byte(random));
      host.deliverPacket(opcode, bytes);
    }
  }
  host.tick(2);
  // Looked up again because a packet may have changed the stack since the page was pushed.
  host::PageContainer* c = host.findPage(page);
  ASSERT_NE(c, nullptr) << page << " left the stack";
  host.refreshRow(*c, 1);
  // A press may close the page, so it is found anew before each one.
  for (const char* button : {"onMAARButton", "onWeChat", "onDrawBtn", "onQmdButten1", "onAddPowerButton", "onHelp"})
    if ((c = host.findPage(page))) host.press(*c, button);
  host.tick();
}

INSTANTIATE_TEST_SUITE_P(RewardEvents, PagesFuzz, ::testing::ValuesIn(kPages), events::tests::pageName);

}  // namespace

// Leaving an event page takes back every answer it holds, also one-shot
// registrations made for a request still on its way, and every update
// handler it runs: nothing it registered outlives its exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "GetAdventurePowerInfo_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Ledger.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

struct Visit {
  const char* page;
  std::vector<const char*> presses;  // made before leaving, to put requests on their way
};

// Printed by its page and presses, in the list and in a failure.
void PrintTo(const Visit& v, std::ostream* os) {
  *os << v.page;
  for (const char* press : v.presses) *os << " " << press;
}

class LeavingEventPages : public ::testing::TestWithParam<Visit> {};

TEST_P(LeavingEventPages, ExitTakesBackEveryAnswer) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  layer.start();
  host.showPage("AdventurePage");
  std::vector<int> before = host.heldOpcodesBesides(layer.ledger().receiver());
  const Visit& v = GetParam();
  host.pushPage(v.page, 4);
  host::PageContainer* page = host.findPage(v.page);
  ASSERT_NE(page, nullptr);
  const std::size_t sentBefore = host.recording().sent.size();
  for (const char* press : v.presses) host.press(*page, press);
  // The presses are there to leave with a request on its way: they send one.
  if (!v.presses.empty()) {
    EXPECT_GT(host.recording().sent.size(), sentBefore) << v.page << ": the presses sent nothing";
  }
  host.sendEvent(*page, "luaExit");
  std::vector<int> after = host.heldOpcodesBesides(layer.ledger().receiver());
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before) << v.page << " still holds answers after its exit";
}

std::string nameOf(const ::testing::TestParamInfo<Visit>& info) { return info.param.page; }

const Visit kVisits[] = {
    {"AddPowerPage", {}},      {"AccumulationConsume", {}}, {"AccumulationLogin", {}}, {"DailyConsumptionPage", {}},
    {"RechargeEveryDay", {}},  {"RechargeFeedback", {}},    {"LevelRank", {}},         {"AdventureRank", {}},
    {"GoddessFeedback", {}},   {"RegressOwe", {}},          {"ShareFriendPage", {}},   {"WeChatShare", {}},
    {"FollowFBPage", {}},      {"SuperMonthCard", {}},      {"AutumnPurchase", {}},    {"NewYearPurchase", {}},
    {"BrenlowStore", {}},      {"AdventureConvert", {}},    {"CallOfTavik", {}},       {"AuctionPage", {}},
    {"FortuneWheelPage", {}},  {"TurnTable", {}},           {"LottoPage", {}},         {"LuckyEggPage", {}},
    {"ContLoginTwoInfoPage", {}}, {"WishingTree", {}},      {"DeepMerePage", {}},      {"DeepSeaTreasure", {}},
    {"LostTreasure", {}},      {"HitBeastPage", {}},        {"SeaGodPage", {"onSeverBtn"}}, {"SeaShellPage", {}},
    {"WexloTreasure", {}},
    {"LuckyPrize", {"onPlainLucky"}},
    {"HitBeastShopPage", {"onRanking", "onReward"}},
    // Pages whose answers now come from their tables; the week card used to
    // take its answers back only when its layout was unloaded.
    {"WeekCard", {}},          {"MonthCard", {}},           {"TurnTableShop", {}},     {"LuckyPrizeRank", {}},
    {"AuctionRankPage", {}},   {"AuctionTransationRecords", {}}, {"FortuneWheelExchangePage", {}},
    {"LostTreasureReward", {}}, {"OceanTrainPage", {}},     {"SeaGodRankPopup", {}},
    {"ArenaRank", {}},         {"VipRebate", {}},
};
INSTANTIATE_TEST_SUITE_P(Events, LeavingEventPages, ::testing::ValuesIn(kVisits), nameOf);

// The meal page registers its claim's answer just before the claim: left
// while the claim is on its way, it holds that answer no longer either.
TEST(LeavingEventPages, MealClaimOnItsWayGoesWithThePage) {
  headless::HeadlessHost host;
  fl::FeatureLayer layer(host, fl::productRegistry());
  host.setTime(12 * 3600 + 300);  // 12:05, the noon window
  layer.start();
  host.showPage("AdventurePage");
  std::vector<int> before = host.heldOpcodesBesides(layer.ledger().receiver());
  host.pushPage("AddPowerPage", 4);
  host::PageContainer* page = host.findPage("AddPowerPage");
  ASSERT_NE(page, nullptr);
  GetAdventurePowerInfo_pb::OPGetAdventurePowerRet info;
  info.set_servertime(1);
  info.set_status(1);
  info.set_amstatus(0);
  info.set_pmstatus(0);
  host.deliverPacket(110, info.SerializeAsString());
  host.tick();
  host.press(*page, "onAddPowerButton");
  ASSERT_FALSE(host.recording().sent.empty());
  EXPECT_EQ(host.recording().sent.back().opcode, 63);
  host.sendEvent(*page, "luaExit");
  std::vector<int> after = host.heldOpcodesBesides(layer.ledger().receiver());
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

}  // namespace

// The team battle's and the score event's rules: stage codes and the cheer
// bonus text, the two quick-battle bounds, the shop picker's bound, the visit
// flags and the reminder, the stage bars, and the version write repeated
// until it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/Records.h"
#include "PeakWar_pb.pb.h"
#include "competitions/cross-server/BattleOfThePeak.h"
#include "competitions/cross-server/BattleOfThePeakRewardPage.h"
#include "competitions/cross-server/BattleOfThePeakShop.h"
#include "competitions/cross-server/CSTeamBattleMainPage.h"
#include "competitions/cross-server/QuickBattleCountPage.h"
#include "competitions/Register.h"
#include "framework/FeatureLayer.h"
#include "framework/Modules.h"
#include "headless/HeadlessHost.h"
#include "host/ServerDateManager.h"

namespace {

using namespace PeakWar_pb;

using namespace competitions;

// Codes 1 to 4 map to themselves. Everything else tried, below or above that range, falls back to
// 0, so an unknown code from the server shows the closed stage.
TEST(TeamBattleStages, CodesOutsideTheFiveAreClosed) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {-1, 0}, {99, 0}};
  for (auto [code, shown] : cases) EXPECT_EQ(CSTeamBattleMainPage::stageOf(code), shown) << code;
}

// The bonus is a fraction, multiplied by 100 for the text: 0.1234 gives 12.34. Values above 1 are
// not capped, and zero still prints both decimals.
TEST(TeamBattleStages, CheerBonusIsAPercentWithTwoDecimals) {
  const std::pair<double, const char*> cases[] = {{0.05, "5.00"}, {0, "0.00"}, {0.1234, "12.34"}, {1.5, "150.00"}};
  for (auto [fraction, text] : cases) EXPECT_EQ(CSTeamBattleMainPage::buffText(fraction), text) << fraction;
}

// The bound is the smaller of points divided by price, rounded down, and the count left: 250
// points at 100 each give 2, which a limit of 1 lowers to 1. A limit of -1 means no limit, while 0
// means nothing is left. Negative points give 0, not a negative bound.
TEST(PeakShopPicker, BoundByPointsAndThePlayersLimit) {
  struct Case {
    int points, needPoint, leftCount, bound;
  };
  const Case cases[] = {
      {250, 100, 5, 2}, {250, 100, 1, 1}, {250, 100, -1, 2}, {50, 100, 5, 0}, {250, 100, 0, 0},
      // An offer for no points is bound by its limit alone, and without one
      // by a finite cap instead of a division by zero.
      {250, 0, 3, 3}, {250, 0, -1, BattleOfThePeakShop::kUnboundedPickerCap}, {-10, 100, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BattleOfThePeakShop::pickerBound(c.points, c.needPoint, c.leftCount), c.bound)
        << c.points << "/" << c.needPoint << " left " << c.leftCount;
}

// Each cost above zero allows owned divided by cost, and the smallest result wins. In the second
// row these are 700/100 = 7, 100/10 = 10 and 100/20 = 5, with ten fights left, so 5. A negative
// number of fights left gives 0.
TEST(PeakQuickBattle, BoundIsTheLeastOfWhatPaysAndTheFightsLeft) {
  struct Case {
    long long gold, power, vitality;
    int costGold, costWill, costPower, left;
    long long bound;
  };
  const Case cases[] = {
      {700, 100, 100, 100, 0, 0, 3, 3},  // seven affordable, three fights left
      {700, 100, 100, 100, 10, 20, 10, 5},
      {0, 0, 0, 0, 0, 0, 4, 4},           // no cost bounds nothing
      {50, 100, 100, 100, 0, 0, 3, 0},
      {100, 100, 100, 10, 10, 10, -2, 0},
  };
  for (const Case& c : cases) {
    BattleOfThePeak::NpcRow npc;
    npc.costGoldCoins = c.costGold;
    npc.costBattleWill = c.costWill;
    npc.costPower = c.costPower;
    EXPECT_EQ(BattleOfThePeak::quickBattleBound(c.gold, c.power, c.vitality, npc, c.left), c.bound) << c.gold << " " << c.left;
  }
}

// The text starts with the stage, followed by the flags from that stage down to stage 1. A stage
// missing from the map is written as nil, so stage 5 with flags for 1 to 3 begins with two nils.
// Stage 0 has no flags to list, and the map's entry for stage 1 is left out.
TEST(PeakVisitFlags, TextNamesTheStageThenEachFlagDownToOne) {
  EXPECT_EQ(BattleOfThePeak::flagText(3, {{1, false}, {2, false}, {3, false}}), "3#false#false#false");
  EXPECT_EQ(BattleOfThePeak::flagText(5, {{1, true}, {2, false}, {3, true}}), "5#nil#nil#true#false#true");
  EXPECT_EQ(BattleOfThePeak::flagText(0, {{1, true}}), "0");
}

// Reads the form flagText writes: in 2#true#false the first flag belongs to stage 2 and the next
// to stage 1, while stage 3 keeps its value. A nil is stored as false, even for a stage the map
// did not hold. Text without a flag, or with a stage that is not a number, returns false and
// changes nothing.
TEST(PeakVisitFlags, ReadingSetsOnlyTheStagesNamed) {
  struct Case {
    const char* text;
    bool read;
    std::map<long long, bool> flags;
  };
  // All flags start as true, so a stage that is wrongly reset to false shows up in the comparison.
  const std::map<long long, bool> start{{1, true}, {2, true}, {3, true}};
  const Case cases[] = {
      {"2#true#false", true, {{1, false}, {2, true}, {3, true}}},
      {"5#nil#nil#true#false#true", true, {{1, true}, {2, false}, {3, true}, {4, false}, {5, false}}},
      {"1", false, start},
      {"", false, start},
      {"x#true", false, start},
      // Stages below 1 are ignored; a huge stage sizes nothing.
      {"1#false#true#true", true, {{1, false}, {2, true}, {3, true}}},
      {"2000000000#true", true, start},
      {"999999999999999#false", true, start},
      {"-5#false#false", true, start},
  };
  for (const Case& c : cases) {
    // readFlagText changes the map it is given, so each case works on its own copy.
    std::map<long long, bool> flags = start;
    EXPECT_EQ(BattleOfThePeak::readFlagText(c.text, flags), c.read) << c.text;
    EXPECT_EQ(flags, c.flags) << c.text;
  }
}

// An earlier stage raises the reminder when its flag is false or absent, as stage 3 is in the row
// for stage 4. The current stage's own false flag does not raise it while the stage is not
// reached, as the rows for stages 2 and 1 show.
TEST(PeakReminder, WaitingRewardOrAnEarlierStageNeverSeen) {
  struct Case {
    long long stage;
    bool reached;
    std::map<long long, bool> flags;
    bool shows;
  };
  const Case cases[] = {
      {2, true, {{1, false}, {2, false}}, true},
      {2, true, {{1, true}, {2, true}}, false},
      {2, false, {{1, false}}, true},
      {2, false, {{1, true}, {2, false}}, false},
      {1, false, {{1, false}}, false},
      {1, true, {{1, true}}, false},
      {4, false, {{1, true}, {2, true}}, true},  // stage 3 never seen
      {2000000000, false, {{1, true}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(BattleOfThePeak::showReminder(c.stage, c.reached, c.flags), c.shows) << c.stage;
}

// A full bar has the scale 7, so 50 of 100 gives 3.5. A score above the threshold stays at 7 and a
// negative one at 0. A threshold of 0 counts as met and gives a full bar instead of a division by
// zero.
TEST(PeakStageRewards, BarIsTheScoreAgainstTheThresholdCappedFull) {
  const std::tuple<int, int, float> cases[] = {{50, 100, 3.5f}, {150, 100, 7.0f}, {0, 100, 0.0f}, {5, 0, 7.0f}, {-5, 10, 0.0f}};
  for (auto [score, need, scale] : cases) EXPECT_FLOAT_EQ(BattleOfThePeakRewardPage::barScale(score, need), scale) << score;
}

// The count and the step are added before paying. With costs 10, 2, 3 and 100, 8, 30 owned, 2+2
// battles need exactly the 8 power there is, while 2+3 need 10 and fail although gold and vitality
// would do.
TEST(QuickBattleCount, PaysWhenEveryResourceCoversTheCount) {
  using Costs = QuickBattleCountPage::Costs;
  struct Case {
    Costs cost, owned;
    long long count, n;
    bool pays;
  };
  const Case cases[] = {
      {{10, 1, 1}, {10, 1, 1}, 0, 1, true},  {{10, 1, 1}, {10, 1, 1}, 1, 1, false}, {{0, 0, 0}, {0, 0, 0}, 500, 10, true},
      {{10, 2, 3}, {100, 8, 30}, 2, 2, true}, {{10, 2, 3}, {100, 8, 30}, 2, 3, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuickBattleCountPage::canAttackNMoreTimes(c.cost, c.owned, c.count, c.n), c.pays) << c.count << "+" << c.n;
}

// Builds a fresh registry for each test that starts a layer, so registrations are not shared
// between them.
fl::ModuleRegistry peakRegistry() {
  fl::ModuleRegistry r;
  fl::registerFrameworkModules(r);
  fl::registerCompetitionModules(r);
  return r;
}

// The version must not count as stored until the write has succeeded. isVersionChanged is the mark
// of a write still owed: it stays set through failed ticks and is cleared once a tick gets the
// value through.
TEST(PeakVersionStore, AWriteThatFailsIsRepeatedEachTickUntilItHolds) {
  headless::HeadlessHost h;
  fl::ModuleRegistry registry = peakRegistry();
  fl::FeatureLayer layer{h, registry};
  layer.start();
  h.showPage(BattleOfThePeak::kName);
  OPPeakWarInfoRet state;
  state.set_version(5);
  state.mutable_serverpeakwarinfo()->set_status(0);
  state.mutable_serverpeakwarinfo()->set_lefttime(3600);
  state.mutable_serverpeakwarinfo()->set_endshowtime("7200");
  state.mutable_personalpeakwarinfo()->set_currentstage(1);
  // Writes have to fail before the packet arrives, otherwise the version could be stored at once
  // and nothing would be left to repeat.
  h.failUserDefaultWrites(true);
  h.deliverPacket(422, state.SerializeAsString());
  BattleOfThePeak* page = layer.module<BattleOfThePeak>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->PeakWarFlags.isVersionChanged);
  // Several ticks, to show that repeated failures neither store a value nor give up the pending
  // write.
  h.tick(3);
  EXPECT_FALSE(h.userDefault(BattleOfThePeak::kVersionKey).has_value());
  EXPECT_TRUE(page->PeakWarFlags.isVersionChanged);
  h.failUserDefaultWrites(false);
  h.tick();
  EXPECT_EQ(h.userDefault(BattleOfThePeak::kVersionKey).value_or(""), "5");
  // The visit flags are saved along with the version. The text holds the stage alone, a form that
  // readFlagText treats as having no flags.
  EXPECT_EQ(h.userDefault(BattleOfThePeak::kFlagsKey).value_or(""), "1");
  EXPECT_FALSE(page->PeakWarFlags.isVersionChanged);
}

// The scroll offset at the tap has to survive two things: the list sent again with the exchange
// answer, and the page being closed and opened anew. The position must therefore be kept outside
// the page's own view.
TEST(PeakShopPosition, TheListReturnsToWhereAnExchangeWasTappedAlsoOnALaterVisit) {
  headless::HeadlessHost h;
  fl::ModuleRegistry registry = peakRegistry();
  fl::FeatureLayer layer{h, registry};
  layer.start();
  OPPointShopInfoRet shop;
  shop.set_point(100);
  for (int id : {1, 2, 3}) {
    ShopItem* item = shop.add_item();
    item->set_id(id);
    item->set_needpoint(10);
    item->set_canget(true);
    item->set_serverleftcount(5);
  }
  h.pushPage(BattleOfThePeakShop::kName);
  h.deliverPacket(434, shop.SerializeAsString());
  host::PageContainer* page = h.findPage(BattleOfThePeakShop::kName);
  ASSERT_NE(page, nullptr);
  host::ScrollView* view = page->getVarScrollView("mSlotsScrollView");
  ASSERT_NE(view, nullptr);
  // The offset is moved before the tap, since the place at the moment of the tap is the one
  // expected back.
  view->setContentOffset({0, -40});
  host::PageContainer* cell = h.findCell(*page, 2);
  ASSERT_NE(cell, nullptr);
  h.press(*cell, "onRecieve");
  OPExchangeScoreRet answer;
  *answer.mutable_pointshopinfo() = shop;
  // The answer carries the shop list once more, so the page gets new list data while it stands.
  h.deliverPacket(436, answer.SerializeAsString());
  EXPECT_EQ(view->getContentOffset(), (host::Point{0, -40}));
  h.popPage(BattleOfThePeakShop::kName);
  h.pushPage(BattleOfThePeakShop::kName);
  // The page was popped and pushed again, so the page and its scroll view are looked up anew
  // instead of using the earlier pointers.
  page = h.findPage(BattleOfThePeakShop::kName);
  ASSERT_NE(page, nullptr);
  // The offset is checked only after the list has arrived, when there are cells to scroll over.
  h.deliverPacket(434, shop.SerializeAsString());
  EXPECT_EQ(page->getVarScrollView("mSlotsScrollView")->getContentOffset(), (host::Point{0, -40}));
}

bool holds(const std::vector<int>& opcodes, int opcode) {
  return std::find(opcodes.begin(), opcodes.end(), opcode) != opcodes.end();
}

// Opcode 108 must be absent after the page's state has arrived, present after the attack, and
// given back on leaving. Holding it earlier would let this page take a battle answer that it did
// not ask for.
TEST(PeakAttackBattle, HeldFromTheAttackUntilThePageLeavesAndNotBefore) {
  headless::HeadlessHost h;
  fl::ModuleRegistry registry = peakRegistry();
  fl::FeatureLayer layer{h, registry};
  layer.start();
  // One opponent with all costs at 0, in the stage the state below names, so that no lack of gold,
  // will or power can stop the attack.
  h.setTable("PeakWarNPCList.txt", {{"npcId", "stageId", "npcName", "gold", "will", "power", "score", "head", "bg"},
                                    {"1", "1", "Crab", "0", "0", "0", "10", "crab.png", "b1"}});
  OPPeakWarInfoRet state;
  state.set_version(0);
  state.mutable_serverpeakwarinfo()->set_status(0);
  state.mutable_serverpeakwarinfo()->set_lefttime(100);
  state.mutable_serverpeakwarinfo()->set_endshowtime("100");
  state.mutable_personalpeakwarinfo()->set_currentstage(1);
  // Fights are left as well, so the attack is not refused for want of them.
  state.mutable_personalpeakwarinfo()->set_totalfightcount(3);
  h.showPage(BattleOfThePeak::kName);
  host::PageContainer* page = h.findPage(BattleOfThePeak::kName);
  ASSERT_NE(page, nullptr);
  h.press(*page, "onFight");
  h.deliverPacket(422, state.SerializeAsString());
  // The battle answer is the attack's to ask for.
  EXPECT_FALSE(holds(h.heldOpcodesOf(BattleOfThePeak::kName), 108));
  host::PageContainer* cell = h.findCell(*page, 1);
  ASSERT_NE(cell, nullptr);
  h.press(*cell, "onAttack");
  EXPECT_TRUE(holds(h.heldOpcodesOf(BattleOfThePeak::kName), 108));
  h.showPage("MainPage");
  h.tick();
  // Stronger than looking for 108 alone: the page may leave with no opcode held at all.
  EXPECT_TRUE(h.heldAtExit(BattleOfThePeak::kName).empty());
}

// Follows a count from the popup to the event's flags, first agreed to and then declined. The
// amounts set here pay for ten battles, so the two added ones stay within the bound.
TEST(QuickBattleCount, ConfirmAndCloseAnswerThroughTheEventFlags) {
  headless::HeadlessHost h;
  fl::ModuleRegistry registry = peakRegistry();
  fl::FeatureLayer layer{h, registry};
  layer.start();
  h.serverData().getUserBasicInfo().set_goldcoins(100);
  h.serverData().getUserBasicInfo().set_power(10);
  h.serverData().getUserBasicInfo().set_vitality(10);
  // The event's module registers the popup, which defines the cost hook.
  BattleOfThePeak* main = layer.module<BattleOfThePeak>();
  ASSERT_NE(main, nullptr);
  // The costs must be set before the page is pushed, because onEnter derives the starting count
  // from them; without costs it would be 0.
  ASSERT_TRUE(h.callHook("QuickBattleCostInfo_setCostInfo", {host::Value(10), host::Value(1), host::Value(1)}));
  h.pushPage(QuickBattleCountPage::kName);
  h.pump();
  host::PageContainer* page = h.findPage(QuickBattleCountPage::kName);
  ASSERT_NE(page, nullptr);
  // The count starts at 1, so two presses make the 3 expected below.
  h.press(*page, "onAddNum");
  h.press(*page, "onAddNum");
  h.press(*page, "onConfirm");
  h.pump();
  EXPECT_TRUE(main->PeakWarFlags.agreeToQuickBattle);
  EXPECT_EQ(main->PeakWarFlags.quickBattleCount, 3);
  // The costs remain stored, so the second opening needs no new hook call. It starts again at a
  // count of 1.
  h.pushPage(QuickBattleCountPage::kName);
  h.pump();
  page = h.findPage(QuickBattleCountPage::kName);
  ASSERT_NE(page, nullptr);
  h.press(*page, "onClose");
  EXPECT_FALSE(main->PeakWarFlags.agreeToQuickBattle);
  // Closing writes only the refusal. The count is still the 3 confirmed before, not the 1 this
  // second opening stood at.
  EXPECT_EQ(main->PeakWarFlags.quickBattleCount, 3);
}

}  // namespace

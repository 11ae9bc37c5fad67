// The trial page's fights: a level or boss fought (the battle, the refusals
// and the reward push), and the boss's quick battle with its result page.
#include "FinalTrial_pb.pb.h"
#include "host/Records.h"
#include "UltimateTrialQuickBattle_pb.pb.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "modes/trial/UltimateTest.h"
#include "modes/trial/UltimateTestBossNoTimes.h"
#include "modes/trial/UltimateTestLottery.h"
#include "modes/trial/UltimateTestQuickBattle.h"
#include "host/ServerDateManager.h"

namespace modes {

namespace qb = UltimateTrialQuickBattle_pb;

namespace {

constexpr const char* kEnemyNameKey = "fightEnemyNameKey";
constexpr const char* kNotEnoughPower = "0";

}  // namespace

const UltimateTest::LevelRow* UltimateTest::chapterRow(int careerId) const {
  for (const LevelRow& r : currentChapterInfo)
    if (r.id == careerId) return &r;
  return nullptr;
}

// --- fighting a level or the boss

// The column's containers carry the career they show as their tag: a level
// cell fights it, the boss block quick-battles the boss.
void UltimateTest::declareFightPresses() {
  presses_
      .numberedRow(kLevelColumn, "onButton", 1, 2,
                   [this](host::PageContainer& cell, int) {
                     if (&cell != levelsCellUI.bossMain.get()) requireFightInfo(cell.getTag());
                   })
      .row(kLevelColumn, "onQuickAttackButton", [this](host::PageContainer& cell) {
        if (&cell == levelsCellUI.bossMain.get()) requireQuickBattle(cell.getTag());
      });
}

void UltimateTest::requireFightInfo(int careerId) {
  if (!MainCCBIContainer) return;
  // The fight waits for its battle: registered as the request goes, and a
  // second fight tapped before it comes (or is refused) sends nothing.
  FinalTrial_pb::OPFinalTrialBattle m;
  m.set_adventureid(ADVENTURE_ID);
  m.set_careerid(careerId);
  m.set_version(1);
  if (!fl::pages::ask(layer_, answers_, *MainCCBIContainer, OP_pb::OPCODE_USER_BATTLERET_S,
                      OP_pb::OPCODE_FINAL_TRIAL_FIGHT_C, m, true))
    return;
  awaitingBattle_ = true;
  const LevelRow* row = chapterRow(careerId);
  if (row) fightTitle = row->levelName;
  fightCareerId = careerId;
  if (row) {
    if (auto* lottery = layer_.module<UltimateTestLottery>())
      lottery->UltimateTestLotteryObj.careerInfo.rewardItems = row->rewardItems;
  }
}

void UltimateTest::dropBattleWait() {
  if (!awaitingBattle_) return;
  awaitingBattle_ = false;
  if (MainCCBIContainer) answers_.answered(*MainCCBIContainer, OP_pb::OPCODE_USER_BATTLERET_S);
}

void UltimateTest::onBattle(host::PageContainer& c) {
  if (fl::Common* helpers = common()) helpers->setBlackBoardVariable(host::Value(kEnemyNameKey), host::Value(fightTitle));
  fl::pages::postShowFight(layer_, c.getRecPacketBuffer());
  answers_.answered(c, OP_pb::OPCODE_USER_BATTLERET_S);
  awaitingBattle_ = false;
}

void UltimateTest::onNoMoreTimes(host::PageContainer&, const FinalTrial_pb::OPFinalTrialBattleNoMoreTimeRet& m) {
  // The fight was refused: no battle answer will come for it.
  dropBattleWait();
  if (!fl::pages::need<UltimateTestBossNoTimes>(layer_, kName)) return;
  fl::pages::open<UltimateTestBossNoTimes>(layer_,
                                           UltimateTestBossNoTimes::Opening{m.refreshcost(), m.count(), fightCareerId});
}

void UltimateTest::onFightEnd(host::PageContainer&, const FinalTrial_pb::OPFinalTrialBattleResultInfoRet& m) {
  if (m.errorcode() != ERROR_NO_POWER) return;
  dropBattleWait();
  layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@UlTimesNoPower"));
  layer_.host().popupPage().Pop_NotEnough_Box(kNotEnoughPower);
}

// --- the reward push

void UltimateTest::onReward(host::PageContainer& c, const UserRewards_pb::OPUserRewardRet& m) {
  // A push that reports a failure is no reward: it neither replaces the
  // one held nor is shown later.
  if (m.errorcode() != 0) return;
  rewardMsg = m;
  auto& bossReward = currentChapterAndLevelStatus.bossReward;
  bossReward.clear();
  for (const auto& r : m.reward()) bossReward.push_back({r.itemtype(), r.itemid(), r.count()});
  if (fl::DropManager* drop = layer_.module<fl::DropManager>()) {
    for (const auto& s : m.soulinfo()) drop->gotSoul(s);
    for (const auto& s : m.skillinfo()) drop->gotSkill(s);
    for (const auto& e : m.equipinfo()) drop->gotEquipment(e);
    for (const auto& t : m.toolinfo()) drop->gotTool(t);
    for (const auto& d : m.discipleinfo()) drop->gotDisciple(d);
  }
  if (m.has_gold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.gold());
  if (m.has_silver() && !m.silver().empty()) layer_.host().scriptMath().modifySilverCoins(m.silver());
  if (!watchingFightExit_) {
    c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
    watchingFightExit_ = true;
  }
}

void UltimateTest::onFightPageExit() {
  if (MainCCBIContainer && watchingFightExit_) MainCCBIContainer->removeMessage(host::MSG_FIGHTPAGE_EXIT);
  watchingFightExit_ = false;
  if (rewardMsg) popTheRewardResultPage();
}

void UltimateTest::popTheRewardResultPage() {
  if (!rewardMsg) return;
  const std::vector<fl::RewardItem> rewards = fl::Common::rewardItems(rewardMsg->reward());
  rewardMsg.reset();
  if (fl::Common* helpers = common()) helpers->showRewardPage(rewards, "@UlRewardTitle", "@UlRewardContent");
}

// --- the quick battle

void UltimateTest::requireQuickBattle(int careerId) {
  if (!MainCCBIContainer) return;
  qb::OPUltimateTrialQuickBattle m;
  m.set_version(1);
  m.set_adventureid(ADVENTURE_ID);
  m.set_careerid(careerId);
  // One quick battle until its answer: a second tap meanwhile sends nothing.
  if (!fl::pages::ask(layer_, answers_, *MainCCBIContainer, OP_pb::OPCODE_FINAL_TRIAL_QUICK_BATTLE_RET_S,
                      OP_pb::OPCODE_FINAL_TRIAL_QUICK_BATTLE_C, m, true))
    return;
  fightCareerId = careerId;
}

void UltimateTest::onQuickBattle(host::PageContainer&, const qb::OPUltimateTrialQuickBattleRet& m) {
  switch (m.status()) {
    case 0:
      pushQuickBattleResultPage(m);
      return;
    case -1:
      layer_.host().popupPage().Pop_NotEnough_Box(kNotEnoughPower);
      return;
    case -2:
      layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@UltimateQuickNoTimes"));
      return;
    case -3:
      layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@UltimateQuickCantBattle"));
      return;
    default:
      return;
  }
}

void UltimateTest::refreshLocalDataAfterQuickBattle(const qb::OPUltimateTrialQuickBattleRet& m) {
  host::ServerDateManager& data = layer_.host().serverData();
  if (fl::DropManager* drop = layer_.module<fl::DropManager>())
    for (const auto& d : m.discipleinfo()) drop->gotDisciple(d);
  for (const auto& a : m.battlearrayinfo()) {
    // The record's position names the line-up slot by its place in the
    // host's line-up, whatever position that slot held before.
    host::UserBattleInfo* slot = a.position() >= 0 ? data.getUserBattleInfo(a.position()) : nullptr;
    if (!slot) {
      layer_.log("UltimateTest: no line-up slot at position " + std::to_string(a.position()) + "; not written");
      continue;
    }
    fl::copyBattleArrayInfo(*slot, a);
  }
  host::UserBasicInfo& me = data.getUserBasicInfo();
  if (m.has_userpower()) me.set_power(m.userpower());
  if (m.has_vitality()) me.set_vitality(m.vitality());
  if (m.has_exp()) me.set_exp(m.exp());
  if (m.has_usergolds()) me.set_goldcoins(m.usergolds());
  if (m.has_usercoins() && !m.usercoins().empty()) layer_.host().scriptMath().modifySilverCoins(m.usercoins());
}

void UltimateTest::pushQuickBattleResultPage(const qb::OPUltimateTrialQuickBattleRet& m) {
  if (!fl::pages::need<UltimateTestQuickBattle>(layer_, kName)) return;
  UltimateTestQuickBattle::Opening obj;
  for (const auto& r : m.result()) {
    UltimateTestQuickBattle::BattleResult b;
    b.gotCoins = r.gotcoins();
    b.gotExps = r.gotexps();
    b.gotGolds = r.gotgolds();
    if (r.has_gotitem()) b.gotItem = {r.gotitem().itemid(), r.gotitem().itemtype(), r.gotitem().counts()};
    for (const auto& d : r.discipleresult())
      b.discipleResult.push_back({d.itemid(), d.gainexp(), d.level(), d.isupgarade()});
    obj.battleResults.push_back(std::move(b));
  }
  obj.onCloseCallBack = guard_.wrap([this] { popTheRewardResultPage(); });
  fl::pages::open<UltimateTestQuickBattle>(layer_, std::move(obj));
}

}  // namespace modes

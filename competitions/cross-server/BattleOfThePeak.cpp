/*
 * Runs the page of a timed cross-server event: it asks the server for the event state, draws a
 * main or a fight view from it, and sends single or repeated attacks. The state, attack and quick
 * battle answers are each split in two: a record method copies the packet into members or the
 * player's totals, and an on method draws or reports. Entering reads tables and stored flags
 * before the first request, because recordState filters the opponents found there. The visit flags
 * drive a blinking reminder and are kept on the device beside the state version, which a per-tick
 * step writes until it reads back the same.
 */
#include "competitions/cross-server/BattleOfThePeak.h"

#include <algorithm>
#include <limits>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "competitions/cross-server/BattleOfThePeakErrorManager.h"
#include "competitions/cross-server/BattleOfThePeakShop.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/pages/AddCountPage.h"
#include "framework/pages/MessageBoxPopupPage.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace competitions {

using namespace PeakWar_pb;

namespace {

// onEnter registers exactly this list and onExit removes it, so a message added here is covered on
// both sides.
constexpr int kMessages[] = {host::MSG_MAINFRAME_POPPAGE, host::MSG_FIGHTPAGE_EXIT};
constexpr const char* kList = "mFightSV";

// The line-up slot a received record names: its position is the slot's
// place in the host's line-up, whatever position that slot held before.
host::UserBattleInfo* slotAt(host::ServerDateManager& data, int position) {
  // A negative position never reaches the host, and the result may be null, so the caller has to
  // test it before copying into it.
  return position >= 0 ? data.getUserBattleInfo(position) : nullptr;
}

// Reads a repeated field by stage number, which counts from 1 while the field counts from 0. With
// three entries, stage 3 reads index 2, and stages 0 and 4 both give the fallback. The range test
// runs on the long long before the narrowing cast, so the cast cannot cut a huge stage down to a
// valid index.
template <class List>
auto entry(const List& list, long long stage, decltype(list.Get(0)) fallback) {
  return stage >= 1 && stage <= list.size() ? list.Get(static_cast<int>(stage - 1)) : fallback;
}

}  // namespace

// Answers and presses are declared before the creation hook is defined, since the hook takes the
// life cycle already routed through presses_.
BattleOfThePeak::BattleOfThePeak(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  declarePresses();
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreate__BattleOfThePeak",
      guard_.wrap(presses_.routed(lifeCycle())));
  for (const char* page : {"BattleOfThePeakRank", "BattleOfThePeakShop", "QuickBattleCountPage", "BattleOfThePeakRewardPage"})
    layer_.host().registerScriptPage(page);
}

void BattleOfThePeak::declarePresses() {
  // The fight view and the main view are two faces of the page; each shows
  // with the state asked for again.
  presses_.on("onFight", [this](host::PageContainer& c) { switchView(c, 2); })
      .on("onBack", [this](host::PageContainer& c) { switchView(c, 1); })
      .on("onHelp",
          [this] {
            if (fl::Common* common = layer_.module<fl::Common>())
              common->goHelpPage(adventureInfo.helpInfo.value_or("Sorry_There is no help now!"));
          })
      .on("onRankingList", [this] { fl::pages::postPushPage(layer_, "BattleOfThePeakRank"); })
      .on("onIntegralShop", [this] { fl::pages::postPushPage(layer_, "BattleOfThePeakShop"); })
      .on("onPrize", [this](host::PageContainer& c) { onPrize(c); })
      .row(kList, "onAttack",
           [this](host::PageContainer& cell) {
             // The opponent is looked up again at the moment of the press, so a cell that no
             // longer matches a listed row does nothing. The checks run before anything is sent.
             if (const std::optional<NpcRow> npc = shownNpc(cell); npc && passesChecks(*npc)) attack(npc->npcId);
           })
      .row(kList, "onContinuousAttack", [this](host::PageContainer& cell) {
        if (const std::optional<NpcRow> npc = shownNpc(cell); npc && passesChecks(*npc)) quickBattle(*npc);
      });
}

// Gives the reward popup's map when that module is there and the page's own map otherwise. Callers
// get a reference and write through it, so code that reads or changes visit flags should come
// through here to reach the same map.
std::map<long long, bool>& BattleOfThePeak::flags() {
  if (BattleOfThePeakRewardPage* popup = layer_.module<BattleOfThePeakRewardPage>())
    return popup->BattleOfThePeakRewardPageInfo.hasComeInAfterScoreReached;
  return ownFlags_;
}

// --- rules

long long BattleOfThePeak::quickBattleBound(long long gold, long long power, long long vitality, const NpcRow& npc,
                                            int fightsLeft) {
  // The smallest of the limits wins. With 4 fights left, 1000 gold at 300 each and 50 power at 10
  // each, the limits are 4, 3 and 5, so the bound is 3. A cost of 0 sets no limit and is skipped,
  // which also keeps it out of the division.
  long long bound = fightsLeft;
  if (npc.costGoldCoins > 0) bound = std::min(bound, gold / npc.costGoldCoins);
  if (npc.costPower > 0) bound = std::min(bound, power / npc.costPower);
  if (npc.costBattleWill > 0) bound = std::min(bound, vitality / npc.costBattleWill);
  // A negative balance would give a negative quotient; the caller gets 0 instead.
  return std::max(0LL, bound);
}

// Writes the stage and then one flag per stage, from that stage down to 1. Stage 3 with {3: false,
// 2: true} becomes "3#false#true#nil". A stage below 1 gives the bare number, which readFlagText
// turns down.
std::string BattleOfThePeak::flagText(long long stage, const std::map<long long, bool>& flags) {
  std::string text = std::to_string(stage);
  for (long long s = stage; s >= 1; --s) {
    auto it = flags.find(s);
    text += it == flags.end() ? "#nil" : it->second ? "#true" : "#false";
  }
  return text;
}

// Reads what flagText writes and merges it into the map: stages that the text doesn't name keep
// their flags. False means the text had no usable form and the map was not touched.
bool BattleOfThePeak::readFlagText(const std::string& text, std::map<long long, bool>& flags) {
  if (text.empty()) return false;
  std::vector<std::string> parts;
  std::size_t from = 0;
  // Empty pieces between two marks are kept, because a flag's stage follows from its place in the
  // text.
  for (std::size_t at; (at = text.find('#', from)) != std::string::npos; from = at + 1) parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  // A bare number such as the "1" that versionChangeStep stores has one part and carries no flags.
  if (parts.size() < 2) return false;
  const std::optional<long long> n = fl::toInteger<long long>(parts[0]);
  if (!n) return false;
  // Every part names a stage at or below the first: none is 1 or more.
  if (*n < 1) return true;
  // Only the named stages are kept: a huge stage number sizes nothing.
  for (std::size_t i = 2; i <= parts.size(); ++i) {
    // parts[1] belongs to the first number and each later part to one stage less. In
    // "3#false#true#nil", i = 2 is stage 3, i = 3 is stage 2 and i = 4 is stage 1.
    const long long stage = *n - static_cast<long long>(i - 2);
    if (stage < 1 || stage > kMaxStage) continue;
    // Only the exact word "true" counts as visited. A "nil" is therefore stored as false, so after
    // one save and load an absent flag is a present false one; showReminder treats both alike.
    flags[stage] = parts[i - 1] == "true";
  }
  return true;
}

// Two reasons raise the reminder: the current stage's reward is reached but not yet looked at, or
// some lower stage was not looked at. At stage 3 with {1: true, 2: false} one lower stage of two
// was seen, so it shows. With both true and the reward not reached it stays off.
bool BattleOfThePeak::showReminder(long long stage, bool stageReached, const std::map<long long, bool>& flags) {
  auto flag = [&](long long s) {
    auto it = flags.find(s);
    return it != flags.end() && it->second;
  };
  if (stageReached && !flag(stage)) return true;
  // Every stage below the current one must have been looked at.
  long long seen = 0;
  // Starting at key 1 and stopping before the current stage keeps stray keys out of the count,
  // which is compared with exactly stage - 1.
  for (auto it = flags.lower_bound(1); it != flags.end() && it->first < stage; ++it) seen += it->second ? 1 : 0;
  return seen < stage - 1;
}

// --- life cycle

fl::LifeCycle BattleOfThePeak::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
}

// The stored version is read here so that the first requestState, sent from onEnter, already
// carries it.
void BattleOfThePeak::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  fl::pages::setSprite(layer_, c, "mPackageItem", "itemposter/poster_item_libao.png");
  loadVersion();
}

void BattleOfThePeak::onEnter(host::PageContainer& c) {
  // Held from enter to exit only. attack and keepListPosition run from presses or a popup and test
  // it for null.
  page_ = &c;
  // A layout without the list is logged and the page goes on; the main view does not need it.
  if (!list_.make(layer_.host(), c, kList)) layer_.log("BattleOfThePeak: no mFightSV; the opponents are not listed");
  for (int m : kMessages) c.registerMessage(m);
  // This block runs once per visit, as onExit sets the flag again. The opponent table has to be
  // filled before an event state arrives, or recordState has nothing to filter into the current
  // stage's list.
  if (PeakWarFlags.isFirstEnter) {
    adventureInfo.tag = c.getTag();
    if (BattleOfThePeakShop* shop = layer_.module<BattleOfThePeakShop>()) shop->BattleOfThePeakShopVar.setBasic(kAdventureId, OP_pb::OPCODE_PEAK_WAR_EXCHANGE_SCORE_INFO_C);
    readStageTable();
    readNpcTable();
    loadFlags();
    PeakWarFlags.isFirstEnter = false;
  }
  // The view is set first because the answer to the request draws by currentViewType.
  showView(c, PeakWarFlags.currentViewType);
  requestState();
}

void BattleOfThePeak::onExit(host::PageContainer& c) {
  // The flags are written while personalInfo still tells the stage they belong to.
  saveFlags();
  for (int m : kMessages) c.removeMessage(m);
  // An attack whose battle never came must not leave 108 here for another
  // feature's battle: leaving takes it back with the rest of the table.
  dropBattleRegistration();
  list_.destroy();
  PeakWarFlags.isFirstEnter = true;
  page_ = nullptr;
}

void BattleOfThePeak::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  // The fight timer is created by the first recorded state, so before that there is no countdown
  // to draw and no end to check.
  if (timers.hasKey(kFightTimer)) {
    // Once the show time has run out the whole event entry is removed, and the early return leaves
    // out the label and the version step for that tick.
    if (timers.hasKey(kShowTimer) && timers.getTimeLeft(kShowTimer) <= 0) {
      if (fl::PageManager* pm = layer_.module<fl::PageManager>()) pm->removeAdventure(host::Value(adventureInfo.tag));
      return;
    }
    if (fl::Common* common = layer_.module<fl::Common>())
      fl::pages::setLabel(layer_, c, "mCD", fl::pages::str(layer_, "@BattlePeakCD") + common->secondToDateXXYY(timers.getTimeLeft(kFightTimer)));
  }
  // Runs outside the timer test, so a pending version change is stored whether or not the timers
  // exist.
  versionChangeStep();
}

void BattleOfThePeak::onReceiveMessage(host::PageContainer& c) {
  const std::optional<std::string> popped = fl::pages::poppedPage(c);
  if (!popped) return;
  // Closing the shop asks the server again, while closing the reward popup below only redraws:
  // that popup affects the visit flags, which are held locally, so the data at hand is enough.
  if (*popped == "BattleOfThePeakShop") return requestState();
  if (*popped == BattleOfThePeakRewardPage::kName) return redraw(c);
}

void BattleOfThePeak::switchView(host::PageContainer& c, int view) {
  // The answer draws whichever view shows when it comes: while the state a
  // tap asked for is on its way, another view would take that tap's answer.
  if (answers_.tapsRequestOnItsWay(OP_pb::OPCODE_PEAK_WAR_INFO_RET_S))
    return layer_.log("BattleOfThePeak: the state a tap asked for is on its way; the view stays");
  showView(c, view);
  // Switching shows the other node at once with what it last held; its contents are drawn anew
  // when the answer comes.
  requestState();
}

void BattleOfThePeak::showView(host::PageContainer& c, int view) {
  // Any value other than 2 falls back to the main view, so exactly one of the two nodes is asked
  // to be visible.
  PeakWarFlags.currentViewType = view == 2 ? 2 : 1;
  fl::pages::setVisible(layer_, c, "mMainNode", PeakWarFlags.currentViewType == 1);
  fl::pages::setVisible(layer_, c, "mFightNode", PeakWarFlags.currentViewType == 2);
}

// --- tables

void BattleOfThePeak::readStageTable() {
  // Cleared before the file is opened, so an unreadable table leaves no stages. drawFight then
  // falls back to an empty name and a threshold of 0.
  adventureInfo.stageConfig.clear();
  const host::TableReader* reader = layer_.host().tables().getTableReader("PeakWarStageConfig.txt");
  if (!reader) return layer_.log("BattleOfThePeak: cannot read PeakWarStageConfig.txt");
  // Row 0 is skipped, so table row n lands at index n - 1, the place where drawFight looks for
  // stage n.
  for (int r = 1; r < reader->getLineCount(); ++r) {
    PeakStageRow row;
    row.stageId = reader->getData(r, 0);
    row.stageName = reader->getData(r, 1);
    row.nextStageNeedScore = fl::toInteger<int>(reader->getData(r, 2)).value_or(0);
    // A threshold that does not parse becomes 0, which drawFight shows as a full bar.
    const std::optional<int> need = fl::toInteger<int>(reader->getData(r, 3));
    if (!need) layer_.log("BattleOfThePeak: stage " + std::to_string(r) + " has no reward threshold; 0 is used");
    row.rewardNeedScore = need.value_or(0);
    // Stages are looked up by row number, so a bad row keeps its place.
    adventureInfo.stageConfig.push_back(std::move(row));
  }
}

void BattleOfThePeak::readNpcTable() {
  const host::TableReader* reader = layer_.host().tables().getTableReader("PeakWarNPCList.txt");
  if (!reader) return layer_.log("BattleOfThePeak: cannot read PeakWarNPCList.txt");
  // Unlike the stage table, the old rows are cleared only once the file could be opened, so a
  // failed read keeps the earlier opponents.
  adventureInfo.npcList.clear();
  for (int r = 1; r < reader->getLineCount(); ++r) {
    const auto id = fl::toInteger<int>(reader->getData(r, 0));
    const auto stage = fl::toInteger<int>(reader->getData(r, 1));
    const auto gold = fl::toInteger<int>(reader->getData(r, 3));
    const auto will = fl::toInteger<int>(reader->getData(r, 4));
    const auto power = fl::toInteger<int>(reader->getData(r, 5));
    // All five numbers must parse. The costs feed passesChecks and quickBattleBound, where a
    // made-up 0 would count as free.
    if (!id || !stage || !gold || !will || !power) {
      layer_.log("BattleOfThePeak: opponent row " + std::to_string(r) + " has a missing or non-numeric cell; skipped");
      continue;
    }
    // The values are matched to NpcRow by position. Several neighbours are plain ints, so a
    // swapped pair would still compile and charge the wrong resource.
    adventureInfo.npcList.push_back({*id, *stage, reader->getData(r, 2), *gold, *will, *power, reader->getData(r, 6),
                                     reader->getData(r, 7), reader->getData(r, 8)});
  }
}

// --- the event state

void BattleOfThePeak::requestState() {
  // The update flag is up after loadVersion and after recordState has met a new version, so the
  // next request in both cases asks for an update. If sending fails the flag stays up for the
  // following request.
  OPPeakWarInfo m;
  m.set_adventureid(kAdventureId);
  m.set_bneedupdate(PeakWarFlags.needUpdate);
  m.set_version(adventureInfo.version);
  // The full state is asked for once it has gone.
  if (fl::pages::ask(layer_, answers_, OP_pb::OPCODE_PEAK_WAR_INFO_RET_S, OP_pb::OPCODE_PEAK_WAR_INFO_C, m, true))
    PeakWarFlags.needUpdate = false;
}

void BattleOfThePeak::declareAnswers() {
  // Every event state redraws the page, asked for or not (after a battle),
  // whenever it comes.
  answers_
      .on<OPPeakWarInfoRet>(OP_pb::OPCODE_PEAK_WAR_INFO_RET_S,
                            [this](host::PageContainer& c, const OPPeakWarInfoRet&) { onState(c); })
      .records([this](const OPPeakWarInfoRet& m) { recordState(m); })
      .takenWhenever();
  // The success path has nothing to show here: the battle arrives in its own packet. The page part
  // of this answer matters for refusals.
  answers_
      .on<OPPeakWarBattleResultInfoRet>(OP_pb::OPCODE_PEAK_WAR_FIGHT_RET_S,
                                        [this](const OPPeakWarBattleResultInfoRet& m) { onAttackAnswer(m); })
      .records([this](const OPPeakWarBattleResultInfoRet& m) { recordAttack(m); });
  answers_
      .on<OPPeakWarQuickBattleRet>(OP_pb::OPCODE_PEAK_WAR_QUICK_FIGHT_RET_S,
                                   [this](const OPPeakWarQuickBattleRet& m) { onQuickBattleAnswer(m); })
      .records([this](const OPPeakWarQuickBattleRet& m) { recordQuickBattle(m); });
  // The battle of an attack, asked for by the attack alone; it stays
  // registered until the page leaves, but only the awaited one is shown.
  answers_.onReceiver<UserBattle_pb::OPUserBattleRet>(
      OP_pb::OPCODE_USER_BATTLERET_S,
      [this](host::PageContainer& c) {
        // A battle packet that no attack is waiting for is ignored, even though the receiver is
        // still registered.
        if (!battleRegistered_) return;
        // Lowered before the fight is shown, so one attack opens at most one battle.
        dropBattleRegistration();
        fl::pages::postShowFight(layer_, c.getRecPacketBuffer());
      },
      true);
}

void BattleOfThePeak::recordState(const OPPeakWarInfoRet& m) {
  // Both parts are stored together, and redraw refuses to draw until both are there.
  serverInfo = m.serverpeakwarinfo();
  personalInfo = m.personalpeakwarinfo();
  adventureInfo.isOver = serverInfo->lefttime() <= 0;
  // The new version is taken over at once, so a second state with the same number does not trigger
  // this again. One flag makes versionChangeStep store it, the other makes the next request ask
  // for an update.
  if (m.version() != adventureInfo.version) {
    adventureInfo.version = m.version();
    PeakWarFlags.isVersionChanged = true;
    PeakWarFlags.needUpdate = true;
  }
  // Help text that the packet leaves out does not erase the text already held.
  if (serverInfo->has_helpinfo()) adventureInfo.helpInfo = serverInfo->helpinfo();
  if (!adventureInfo.npcList.empty()) {
    // The list is rebuilt for each state, because the player may have moved to another stage.
    // Cells drawn earlier are matched against the new list when pressed.
    adventureInfo.currentStageNpcList.clear();
    for (const NpcRow& npc : adventureInfo.npcList)
      if (npc.stageId == personalInfo->currentstage()) adventureInfo.currentStageNpcList.push_back(npc);
  }
  host::TimeCalculator& timers = layer_.host().timers();
  // Timers are created only when their key is absent, so later states don't restart a countdown
  // that is already running.
  if (!timers.hasKey(kFightTimer)) timers.createTimeCalcultor(kFightTimer, serverInfo->lefttime());
  if (!timers.hasKey(kShowTimer)) {
    // The end time arrives as text, unlike lefttime, and needs a parse before it can feed a timer.
    const std::optional<long long> show = fl::toInteger<long long>(serverInfo->endshowtime());
    if (!show) layer_.log("BattleOfThePeak: endShowTime \"" + serverInfo->endshowtime() + "\" is no number; 0 is used");
    timers.createTimeCalcultor(kShowTimer, static_cast<double>(show.value_or(0)));
  }
}

void BattleOfThePeak::onState(host::PageContainer& c) { redraw(c); }

// The common way to the screen for a new state and for a closed reward popup. The draw methods
// dereference personalInfo without a test and depend on the one made here.
void BattleOfThePeak::redraw(host::PageContainer& c) {
  if (!serverInfo || !personalInfo) return layer_.host().messageBox().Msg_Box_Lan("@BattlePeakErrorNoFightData");
  if (PeakWarFlags.currentViewType == 2) return drawFight(c);
  drawMain(c);
}

void BattleOfThePeak::drawMain(host::PageContainer& c) {
  const PersonalPeakWarInfo& p = *personalInfo;
  // The label may exist under either font type; when neither is in the layout the text is not
  // built.
  if (c.getVarLabelBMFont("mIntegralTex") || c.getVarLabelTTF("mIntegralTex"))
    fl::pages::setLabel(layer_, c, "mIntegralTex",
                        fl::pages::langString(layer_, "@BattlePeakProgress",
                                              {host::Value(p.currentstage()), host::Value(p.leftpersonaltotalscore()),
                                               host::Value(p.personaltotalscore())}));
  if (c.getVarLabelBMFont("mTodayRankTex") || c.getVarLabelTTF("mTodayRankTex"))
    fl::pages::setLabel(layer_, c, "mTodayRankTex",
                        fl::pages::langString(layer_, "@BattlePeakMyRank", {host::Value(p.currentscorerank())}));
}

void BattleOfThePeak::drawFight(host::PageContainer& c) {
  const PersonalPeakWarInfo& p = *personalInfo;
  const long long s = p.currentstage();
  // Stages count from 1, so anything lower has no table row, and the s - 1 below would not be a
  // valid index.
  if (s < 1) return layer_.host().messageBox().Msg_Box_Lan("@BattlePeakErrorWrongFightData");
  // A stage beyond the table shows an empty name and asks for nothing.
  const PeakStageRow stage =
      s <= static_cast<long long>(adventureInfo.stageConfig.size()) ? adventureInfo.stageConfig[static_cast<std::size_t>(s - 1)] : PeakStageRow{};
  fl::pages::setLabel(layer_, c, "mSpeedOfProgressNum",
                      fl::pages::langString(layer_, "@BattlePeakFightLimits",
                                            {host::Value(p.currentfightcount()), host::Value(p.totalfightcount())}));
  fl::pages::setLabel(layer_, c, "mSpeedOfProgress",
                      fl::pages::langString(layer_, "@BattlePeakFightProgress", {host::Value(s), host::Value(stage.stageName)}));
  const int score = entry(p.currentstagescore(), s, 0);
  fl::pages::setLabel(layer_, c, "mExpNum2", std::to_string(score) + " / " + std::to_string(stage.rewardNeedScore));
  // The bar is the share of the threshold, held between 0 and 1: 30 of 120 gives a quarter of
  // kFullBar, and 150 of 120 gives all of it. A threshold of 0 or less means a full bar and avoids
  // the division.
  const float scale = stage.rewardNeedScore <= 0
                          ? kFullBar
                          : static_cast<float>(kFullBar * std::clamp(static_cast<double>(score) / stage.rewardNeedScore, 0.0, 1.0));
  if (host::Node* bar = c.getVarSprite("mExp2")) bar->setScaleX(scale);
  // A missing entry counts as not reached, so a short packet does not raise the reminder by this
  // reason; unseen lower stages still can.
  const bool reached = entry(p.stagerewardtrig(), s, false);
  const bool blink = showReminder(s, reached, flags());
  fl::pages::setVisible(layer_, c, "mPrizeAni", blink);
  if (blink) c.runAnimation("IcoAni");
  // Cleared even if no opponents follow, so that cells of an earlier stage do not stay on screen.
  list_.clear();
  std::vector<int> rows;
  // Row numbers start at 1; onCell takes the 1 off again before it indexes the list.
  for (int k = 1; k <= static_cast<int>(adventureInfo.currentStageNpcList.size()); ++k) rows.push_back(k);
  if (!rows.empty())
    list_.buildTopFirst(layer_.host(), rows, kCell,
                        guard_.wrap(presses_.rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                          onCell(e, cell);
                        })));
  if (host::ScrollView* view = c.getVarScrollView(kList)) {
    // The first draw records the offset of the freshly built list. Later draws rebuild the list
    // and put it back at the offset that was last kept, so the player does not lose their place
    // after an attack.
    if (!PeakWarFlags.fightScrollViewOffset) PeakWarFlags.fightScrollViewOffset = view->getContentOffset();
    view->setContentOffset(*PeakWarFlags.fightScrollViewOffset);
  }
}

void BattleOfThePeak::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  // The row is checked against the present list size, so a refresh for a row that is gone draws
  // nothing.
  if (const std::optional<int> id = fl::pages::shownRow(cell, static_cast<int>(adventureInfo.currentStageNpcList.size())))
    drawCell(cell, static_cast<std::size_t>(*id - 1));
}

// Hands out a copy, not a pointer, so what the caller does next cannot be upset by a new state
// rebuilding the list.
std::optional<BattleOfThePeak::NpcRow> BattleOfThePeak::shownNpc(const host::PageContainer& cell) const {
  const NpcRow* npc = fl::pages::shownIn(cell, adventureInfo.currentStageNpcList);
  return npc ? std::optional<NpcRow>(*npc) : std::nullopt;
}

void BattleOfThePeak::drawCell(host::PageContainer& cell, std::size_t k) {
  const NpcRow& npc = adventureInfo.currentStageNpcList[k];
  fl::pages::setSprite(layer_, cell, "mMem", npc.headPic);
  cell.setTag(npc.npcId);
  fl::pages::setLabel(layer_, cell, "mName", npc.npcName);
  fl::pages::setLabel(layer_, cell, "mExpendNum1", std::to_string(npc.costGoldCoins));
  fl::pages::setLabel(layer_, cell, "mExpendNum2", std::to_string(npc.costBattleWill));
  fl::pages::setLabel(layer_, cell, "mExpendNum3", std::to_string(npc.costPower));
  fl::pages::setLabel(layer_, cell, "mIntegralNum", fl::pages::langString(layer_, "@BattlePeakScore", {host::Value(npc.gainScore)}));
  // k counts from 0 and entry counts from 1, hence the + 1. An opponent without a status entry
  // gets a disabled quick battle button.
  const bool open = personalInfo && entry(personalInfo->fightstatus(), static_cast<long long>(k) + 1, false);
  fl::pages::setEnabled(layer_, cell, "mContinuousAttack", open);
}

// --- attacks

bool BattleOfThePeak::passesChecks(const NpcRow& npc) {
  // The tests go from the event's end through the fights left to gold, power and vitality. The
  // first that fails shows its own message and ends the run, so the player sees a single reason. A
  // balance equal to the cost passes.
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (adventureInfo.isOver) return box.Msg_Box_Lan("@BattlePeakIsOver"), false;
  // Without any state a default message stands in; with both counts at 0 the next test reads 0 >=
  // 0 and refuses the attack.
  const PersonalPeakWarInfo p = personalInfo.value_or(PersonalPeakWarInfo{});
  if (p.currentfightcount() >= p.totalfightcount()) return box.Msg_Box_Lan("@BattlePeakError14"), false;
  const host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  if (basic.goldcoins() < npc.costGoldCoins) return layer_.host().popupPage().Pop_Box("NotEnoughGold"), false;
  if (basic.power() < npc.costPower) return layer_.host().popupPage().Pop_NotEnough_Box("PowerNotEnough"), false;
  if (basic.vitality() < npc.costBattleWill) return layer_.host().popupPage().Pop_NotEnough_Box("VitalityNotEnough"), false;
  return true;
}

void BattleOfThePeak::keepListPosition() {
  if (!page_) return;
  // drawFight restores this offset, so it is taken after a request has gone and before the answer
  // redraws the list.
  if (host::ScrollView* view = page_->getVarScrollView(kList)) PeakWarFlags.fightScrollViewOffset = view->getContentOffset();
}

void BattleOfThePeak::dropBattleRegistration() { battleRegistered_ = false; }

void BattleOfThePeak::attack(int npcId) {
  OPPeakWarBattleResultInfo m;
  m.set_adventureid(kAdventureId);
  m.set_npcid(npcId);
  // If the request could not be sent no battle is awaited, and the registration below must not
  // happen.
  if (!fl::pages::ask(layer_, answers_, OP_pb::OPCODE_PEAK_WAR_FIGHT_RET_S, OP_pb::OPCODE_PEAK_WAR_FIGHT_C, m, true)) return;
  // The battle comes after the request has gone; nothing arrives in between.
  if (page_) {
    answers_.asked(*page_, OP_pb::OPCODE_USER_BATTLERET_S);
    // Opens the way for the one battle this attack brings; the receiver in declareAnswers closes
    // it again, as do a refusal and leaving the page.
    battleRegistered_ = true;
  } else {
    layer_.log("ERROR !!! :PeakWar : fail to register UserBattle Packet handler! because mainCcbiContainer is nil. ");
  }
  keepListPosition();
}

void BattleOfThePeak::onAttackAnswer(const OPPeakWarBattleResultInfoRet& m) {
  // An absent code and a 0 both mean success, the same reading as in recordAttack.
  if (!m.has_errorcode() || m.errorcode() == 0) return;
  // No battle follows a refused attack.
  dropBattleRegistration();
  layer_.host().messageBox().Msg_Box(BattleOfThePeakErrorManager::getErrorString(layer_, m.errorcode()));
}

void BattleOfThePeak::recordAttack(const OPPeakWarBattleResultInfoRet& m) {
  if (m.has_errorcode() && m.errorcode() != 0) return;
  // A total the answer does not carry stays as it was.
  host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  // Totals replace the local ones and are not added to them. A negative value is stored as 0.
  if (m.has_power()) basic.set_power(std::max(0, m.power()));
  if (m.has_vitality()) basic.set_vitality(std::max(0, m.vitality()));
  if (m.has_gold()) basic.set_goldcoins(std::max(0, m.gold()));
}

void BattleOfThePeak::quickBattle(const NpcRow& npc) {
  // The picker later returns nothing but a count, so the chosen opponent has to be remembered
  // until sendQuickBattle builds the request.
  PeakWarFlags.quickBattleNpcId = npc.npcId;
  const host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  const PersonalPeakWarInfo p = personalInfo.value_or(PersonalPeakWarInfo{});
  // Widened before subtracting, so the difference cannot overflow an int. With 12 of 10 fights
  // used it is -2, which the clamp below turns into 0.
  const long long left = static_cast<long long>(p.totalfightcount()) - p.currentfightcount();
  const long long bound = quickBattleBound(basic.goldcoins(), basic.power(), basic.vitality(), npc,
                                           static_cast<int>(std::clamp(left, 0LL, static_cast<long long>(std::numeric_limits<int>::max()))));
  fl::AddCountPage* picker = fl::pages::need<fl::AddCountPage>(layer_, kName);
  if (!picker) return;
  // The bound is handed over as a double and the choice comes back as one. A choice that does not
  // convert to an int sends nothing.
  picker->popup(host::Value(static_cast<double>(bound)), guard_.wrap([this](double n) {
                  if (const std::optional<int> count = fl::toInteger<int>(n)) sendQuickBattle(*count);
                }),
                fl::pages::str(layer_, "@BattlePeakQuickBattle"), fl::pages::str(layer_, "@BattlePeakQuickBattleCount"));
}

void BattleOfThePeak::sendQuickBattle(int count) {
  // The picker can be opened with a bound of 0, and a count of 0 is not worth a request.
  if (count <= 0) return;
  OPPeakWarQuickBattle m;
  m.set_version(adventureInfo.version);
  m.set_adventureid(kAdventureId);
  m.set_npcid(PeakWarFlags.quickBattleNpcId);
  m.set_battletimes(count);
  if (!fl::pages::ask(layer_, answers_, OP_pb::OPCODE_PEAK_WAR_QUICK_FIGHT_RET_S, OP_pb::OPCODE_PEAK_WAR_QUICK_FIGHT_C, m,
                      true))
    return;
  // Reached only when the request has gone; after a failed send the kept offset stays as it was.
  keepListPosition();
}

void BattleOfThePeak::recordQuickBattle(const OPPeakWarQuickBattleRet& m) {
  // A refused quick battle changes no totals, drops or line-up slots; onQuickBattleAnswer tells
  // the player why.
  if (m.errorid() != 0) return;
  host::Host& h = layer_.host();
  if (fl::DropManager* drops = layer_.module<fl::DropManager>())
    for (const auto& d : m.discipleinfo()) drops->gotDisciple(d);
  for (const auto& a : m.battlearrayinfo()) {
    host::UserBattleInfo* slot = slotAt(h.serverData(), a.position());
    // One unknown position skips that record alone, and the remaining slots and the totals below
    // are still taken over.
    if (!slot) {
      layer_.log("BattleOfThePeak: no line-up slot at position " + std::to_string(a.position()) + "; skipped");
      continue;
    }
    fl::copyBattleArrayInfo(*slot, a);
  }
  host::UserBasicInfo& basic = h.serverData().getUserBasicInfo();
  // Each total is taken only if the packet carries it; an absent one would otherwise read as its
  // default and overwrite the balance.
  if (m.has_userpower()) basic.set_power(std::max(0, m.userpower()));
  if (m.has_vitality()) basic.set_vitality(std::max(0, m.vitality()));
  if (m.has_exp()) basic.set_exp(std::max(0, m.exp()));
  if (m.has_usergolds()) basic.set_goldcoins(m.usergolds());
  // The silver amount is passed on as text and goes through the host's script arithmetic, not
  // through a setter like the other totals.
  if (m.has_usercoins()) h.scriptMath().modifySilverCoins(std::to_string(m.usercoins()));
}

void BattleOfThePeak::onQuickBattleAnswer(const OPPeakWarQuickBattleRet& m) {
  if (m.errorid() != 0)
    return layer_.host().messageBox().Msg_Box(BattleOfThePeakErrorManager::getErrorString(layer_, m.errorid()));
  // The popup reports the number of battles and the score gained from the answer itself, not the
  // count that was asked for.
  fl::pages::open<fl::MessageBoxPopupPage>(
      layer_, {"@ShowMsgBoxTitle",
               fl::pages::langString(layer_, "@BattlePeakQuickBattleGainScore",
                                     {host::Value(m.battletimes()), host::Value(m.gainscore())}),
               "@Confirm", {}});
}

// --- reminder, prize and the device store

void BattleOfThePeak::onPrize(host::PageContainer&) {
  // Before any event state there is no stage to show.
  if (!personalInfo) return layer_.host().messageBox().Msg_Box_Lan("@BattlePeakErrorNoFightData");
  const PersonalPeakWarInfo& p = *personalInfo;
  const long long s = p.currentstage();
  // Without the popup module nothing is marked as visited, since the player would not get to see
  // the stages.
  if (!fl::pages::need<BattleOfThePeakRewardPage>(layer_, kName)) return;
  // The limit also bounds the loop below, which writes one map entry per stage.
  if (s >= 1 && s <= kMaxStage) {
    std::map<long long, bool>& visited = flags();
    // The current stage is marked seen only if its reward is already reached. At stage 3, not
    // reached, the flags become {3: false, 2: true, 1: true}: no reminder now, but one as soon as
    // the reward is reached.
    visited[s] = entry(p.stagerewardtrig(), s, false);
    for (long long k = s - 1; k >= 1; --k) visited[k] = true;
    // Stored at once, so the visit is not lost if the page is never left in the normal way.
    saveFlags();
  } else {
    layer_.log("BattleOfThePeak: stage " + std::to_string(s) + " is out of range; the visit flags stay");
  }
  fl::pages::open<BattleOfThePeakRewardPage>(
      layer_, {adventureInfo.stageConfig, {p.currentstagescore().begin(), p.currentstagescore().end()},
               {p.stagerewardtrig().begin(), p.stagerewardtrig().end()}, p.currentstage()});
}

void BattleOfThePeak::loadVersion() {
  const std::optional<std::string> stored = layer_.host().userDefaults().get(kVersionKey);
  // Nothing stored and text that is no number both count as version 0.
  adventureInfo.version = stored ? fl::toInteger<int>(*stored).value_or(0) : 0;
  PeakWarFlags.needUpdate = true;
}

void BattleOfThePeak::versionChangeStep() {
  // Called on every tick, so the usual case has to end here before the device store is touched.
  if (!PeakWarFlags.isVersionChanged) return;
  host::UserDefaults& store = layer_.host().userDefaults();
  // This text has no flags in it. If the page is opened again before saveFlags has run, loadFlags
  // finds nothing to restore.
  store.set(kFlagsKey, "1");
  store.flush();
  // The flags in memory are replaced along with the stored ones; otherwise saveFlags would write
  // the earlier version's visits back on leaving.
  flags() = {{1, false}, {2, false}, {3, false}};
  store.set(kVersionKey, std::to_string(adventureInfo.version));
  store.flush();
  // A write that did not take is repeated on the next tick.
  const std::optional<std::string> back = store.get(kVersionKey);
  // The step is finished only when the stored text parses to the current version. Until then the
  // flag stays up and the whole step, the flag reset included, runs again.
  PeakWarFlags.isVersionChanged = !back || fl::toInteger<int>(*back) != adventureInfo.version;
}

void BattleOfThePeak::saveFlags() {
  // Without an event state the stage is unknown, and returning here leaves the stored text as it
  // is.
  if (!personalInfo) return;
  const long long s = personalInfo->currentstage();
  // flagText writes one entry per stage, so the limit keeps the stored text from growing with a
  // huge stage number.
  if (s > kMaxStage) return layer_.log("BattleOfThePeak: stage " + std::to_string(s) + " is out of range; the visit flags are not stored");
  host::UserDefaults& store = layer_.host().userDefaults();
  store.set(kFlagsKey, flagText(s, flags()));
  store.flush();
}

void BattleOfThePeak::loadFlags() {
  const std::optional<std::string> text = layer_.host().userDefaults().get(kFlagsKey);
  // The result is not needed: unusable text leaves the map as it was, the same as nothing stored.
  if (text) readFlagText(*text, flags());
}

}  // namespace competitions

/*
 * Runs the arena page, where the player picks one of three opponents, fights, buys fights,
 * refreshes the opponents and claims gifts by score. Presses send requests; the recorders of the
 * answers write the results into BullFightData, and refreshPage then redraws the whole page from
 * that state. Because the state and the refresh cooldown outlive a visit, an answer may arrive
 * with the page closed and still count. The page pointer, the gift box and the awaited fight
 * belong to one visit and are dropped in onExit. A fight takes two answers: one updates the arena
 * state, the other carries the battle record that is passed to the fight page.
 */
#include "competitions/arena/BullFight.h"

#include <algorithm>
#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "competitions/arena/BullFightViewPage.h"
#include "competitions/WarKit.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/pages/BuyCountPage.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace competitions {

namespace {

namespace pb = BullFight_pb;

constexpr float kCardScale = 1.6f;
constexpr const char* kBattleBackground = "BattleBG_Colosseum.ccbi#Default Timeline";

}  // namespace

// The popup module is required up front because choose looks it up by type and does nothing
// without it. Answers and presses are declared before the creation hook is defined, so a page
// created through the hook finds both tables filled.
BullFight::BullFight(fl::FeatureLayer& layer)
    : layer_(layer),  answers_(layer, kName), presses_(layer, kName) {
  layer_.require(BullFightViewPage::kName);
  layer_.host().registerScriptPage(kRankPage);
  declareAnswers();
  declarePresses();
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreate__BullFight",
      guard_.wrap(presses_.routed(lifeCycle())));
}

void BullFight::declarePresses() {
  presses_.on("onHelp", [this] { onHelp(); })
      .on("onBox", [this] { onBox(); })
      .on("onBuyBtn", [this] { onBuyBtn(); })
      .on("onRefreshBtn",
          [this] {
            fl::pages::ask<pb::OPRefreshPlayers>(layer_, answers_, OP_pb::OPCODE_BULL_FIGHT_REFRESH_S,
                                                 OP_pb::OPCODE_BULL_FIGHT_REFRESH_C, true,
                                                 [&](pb::OPRefreshPlayers& m) { m.set_version(BullFightData.version); });
          })
      // The buttons follow the layout positions: 1 is slot 1, 2 slot 0, 3 slot 2.
      .numbered("onPicBtn", 1, 3, [this](int position) { choose(position == 1 ? 1 : position == 2 ? 0 : 2); })
      .on("mRankBtn", [this] { fl::pages::postPushPage(layer_, kRankPage); });
}

fl::LifeCycle BullFight::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); })
      .unload([this] { layer_.log("onUnLoad"); })
      // An event the page does not name passes without a word.
      .silent();
}

void BullFight::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  // The bar's full width is read at load, before refreshPage scales it. Read after a redraw, it
  // would be the shortened width, and the bar would shrink further with each visit.
  if (host::Node* bar = c.getVarNode("mESACExp")) BullFightData.standardScale = bar->getScaleX();
}

void BullFight::onEnter(host::PageContainer& c) {
  page_ = &c;
  // The layout's own opponent pictures are hidden until the state arrives, and refreshPage keeps
  // them hidden because it puts cards in their place.
  for (int i = 1; i <= 3; ++i) fl::pages::setVisible(layer_, c, fl::pages::numbered("mPic", i), false);
  // The gift table is kept across visits, so it is read once; if the read gave nothing, the next
  // entry tries again.
  if (BullFightGiftsInfo.empty()) loadGifts();
  c.registerMessage(host::MSG_MAINFRAME_COVERHIDE);
  // The name must be the one given to takeRewardPush below, or the arena would never count as the
  // topmost page.
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->enter(kName);
  fl::pages::ask<pb::OPBullFightInfo>(layer_, answers_, OP_pb::OPCODE_BULL_FIGHT_INIT_S, OP_pb::OPCODE_BULL_FIGHT_INIT_C, true,
                                      [&](pb::OPBullFightInfo& m) { m.set_version(BullFightData.version); });
}

void BullFight::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_COVERHIDE);
  // A fight still awaited would otherwise play over the next page; leaving
  // takes its answer back with the rest of the table.
  battleHeld_ = false;
  // Dropping the box makes the first redraw of the next visit build a new one and attach it to
  // that visit's layout.
  boxItem_.reset();
  if (EnteredPages* entered = layer_.module<EnteredPages>()) entered->exit(kName);
  // With page_ null, a fight started from a popup that is still open no longer waits for a battle
  // record.
  page_ = nullptr;
}

// Reads the gift levels from row 1 on, row 0 being skipped. A row whose level is no integer is
// passed over, and when a level is repeated the first row wins.
void BullFight::loadGifts() {
  host::TableReaderManager& tables = layer_.host().tables();
  const host::TableReader* reader = tables.getTableReader("BullFightGifts.txt");
  if (!reader) return layer_.log("BullFight: cannot read BullFightGifts.txt");
  for (int row = 1; row < reader->getLineCount(); ++row) {
    const std::optional<int> level = fl::toInteger<int>(reader->getData(row, 0));
    if (!level || BullFightGiftsInfo.count(*level)) continue;
    BullFightGift g;
    g.index = *level;
    // The score stays optional so that a level without one can be told from a level with score 0.
    // Such a level can be neither claimed nor previewed, and the bar is not moved for it.
    g.score = fl::toNumber(reader->getData(row, 1));
    if (!g.score) layer_.log("BullFight: gift level " + std::to_string(*level) + " has no score");
    g.id = fl::toInteger<int>(reader->getData(row, 2)).value_or(0);
    g.pic = reader->getData(row, 3);
    BullFightGiftsInfo[*level] = std::move(g);
  }
  tables.removeTableReader("BullFightGifts.txt");
}

const BullFightGift* BullFight::gift(int level) const {
  auto it = BullFightGiftsInfo.find(level);
  return it == BullFightGiftsInfo.end() ? nullptr : &it->second;
}

// Gives 0 both for a countdown that has run out and for one that does not exist, so callers can
// treat either as no cooldown.
int BullFight::timeLeft() const {
  host::TimeCalculator& timers = layer_.host().timers();
  if (!timers.hasKey(BullFightData.timerName)) return 0;
  return fl::toIntegerClamped<int>(timers.getTimeLeft(BullFightData.timerName), 0);
}

// --- answers

void BullFight::applyState(const pb::OPBullFightInfoRet& m, int slot) {
  // Each field is taken only when the message has it, so a partial answer leaves the rest of the
  // state as it was.
  BullFightState& d = BullFightData;
  if (m.has_leftfightcount()) d.leftFightCount = m.leftfightcount();
  if (m.has_fightscore()) d.fightScore = m.fightscore();
  if (m.has_giftlevel()) d.giftLevel = m.giftlevel();
  if (m.has_helpinfo()) d.helpInfo = m.helpinfo();
  if (m.has_leftbuycount()) d.leftBuyCount = m.leftbuycount();
  if (m.has_refreshprice()) d.refreshPrice = m.refreshprice();
  if (m.has_buyprice()) d.buyPrice = m.buyprice();
  // Three records replace all opponents, while a single record replaces only the one in the given
  // slot. After a fight against slot 2, one returned record changes playerinfo[2] and leaves slots
  // 0 and 1 alone. Any other number of records, or a slot outside 0 to 2, changes no opponent.
  if (m.playerinfo_size() == 3) {
    for (int i = 0; i < 3; ++i) d.playerinfo[i] = m.playerinfo(i);
  } else if (m.playerinfo_size() == 1 && slot >= 0 && slot <= 2) {
    d.playerinfo[slot] = m.playerinfo(0);
  }
  if (m.has_refreshtime()) {
    d.refreshTime = m.refreshtime();
    host::TimeCalculator& timers = layer_.host().timers();
    // A running cooldown is never restarted by a later answer.
    if (d.refreshTime != 0 && !timers.hasKey(d.timerName)) {
      timers.createTimeCalcultor(d.timerName, d.refreshTime);
      // lastTime must start at the new countdown's length, since onExecute compares against it to
      // decide when the label is due.
      d.lastTime = timeLeft();
    }
  }
}

void BullFight::declareAnswers() {
  // The arena's state outlives the page: every answer's state, gold and
  // silver are kept whenever it comes, the page open or not; the page
  // redraws once it is taken by the visit that stands.
  answers_
      .on<pb::OPBullFightInfoRet>(OP_pb::OPCODE_BULL_FIGHT_INIT_S,
                                  [this](host::PageContainer& c, const pb::OPBullFightInfoRet&) { refreshPage(c); })
      .records([this](const pb::OPBullFightInfoRet& m) { applyState(m); });
  answers_
      .on<pb::OPBuyFightCountRet>(OP_pb::OPCODE_BULL_FIGHT_BUY_S,
                                  [this](host::PageContainer& c, const pb::OPBuyFightCountRet&) { refreshPage(c); })
      .records([this](const pb::OPBuyFightCountRet& m) {
        if (m.has_leftgold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.leftgold());
        applyState(m.initinfo());
      });
  answers_
      .on<pb::OPRefreshPlayersRet>(OP_pb::OPCODE_BULL_FIGHT_REFRESH_S,
                                   [this](host::PageContainer& c, const pb::OPRefreshPlayersRet&) { refreshPage(c); })
      .records([this](const pb::OPRefreshPlayersRet& m) {
        // The answer holds the silver that is left, not the amount spent, and it is passed on as
        // text.
        if (m.has_leftsilver()) layer_.host().scriptMath().modifySilverCoins(std::to_string(m.leftsilver()));
        applyState(m.initinfo());
      });
  answers_
      .on<pb::OPGetGiftRet>(OP_pb::OPCODE_BULL_FIGHT_GET_GIFT_S,
                            [this](host::PageContainer& c, const pb::OPGetGiftRet&) {
                              // The message belongs to the page handler, so a claim answered after
                              // the page has closed updates the gift level without showing it.
                              layer_.host().messageBox().Msg_Box_Lan("@BullFightGetGift");
                              refreshPage(c);
                            })
      .records([this](const pb::OPGetGiftRet& m) { BullFightData.giftLevel = m.giftlevel(); });
  // The fought opponent's new record goes to the slot the fight named, not
  // to one chosen since.
  answers_
      .on<pb::OPBullFightInfoRet>(OP_pb::OPCODE_BULL_FIGHT_FIGHT_S,
                                  [this](host::PageContainer& c, const pb::OPBullFightInfoRet&) { refreshPage(c); })
      .records([this](const pb::OPBullFightInfoRet& m, const pb::OPFight* asked) {
        // The slot comes from the request itself; chosenEnemy serves only when no request is known
        // for the answer.
        applyState(m, asked ? asked->enemyposition() : BullFightData.chosenEnemy);
      });
  answers_.on<pb::OPFightRankRet>(OP_pb::OPCODE_BULL_FIGHT_RANK_FIGHT_S,
                                  [this](host::PageContainer& c, const pb::OPFightRankRet& m) {
                                    // The points are kept for onReceiveMessage, which shows them
                                    // when the fight page goes away. A negative value is stored as
                                    // 0.
                                    if (m.has_addwinpoint()) BullFightData.add_win_point = std::max(0, m.addwinpoint());
                                    refreshPage(c);
                                  });
  answers_.on<UserRewards_pb::OPUserRewardRet>(OP_pb::OPCODE_GOT_REWARDS,
                                               [this](host::PageContainer& c, const UserRewards_pb::OPUserRewardRet& m) {
                                                 // The reward goes to the player's data first, so the
                                                 // redraw that follows already sees it. The redraw
                                                 // happens even when another contest page is topmost
                                                 // and shows the list.
                                                 takeRewardPush(layer_, kName, m, RewardPushLook::Arena);
                                                 refreshPage(c);
                                               });
  // The fight's record is asked for by the fight tap alone and handed to the
  // fight page as it came.
  answers_.onReceiver<UserBattle_pb::OPUserBattleRet>(
      OP_pb::OPCODE_USER_BATTLERET_S, [this](host::PageContainer& c) { onBattleResult(c); }, true);
}

void BullFight::onBattleResult(host::PageContainer& c) {
  // Only the fight this page asked for is shown; the answer stays registered
  // until the page leaves, and later records are not this page's.
  if (!battleHeld_) return;
  // Cleared before the fight is posted, so one request shows one fight and a further record is
  // ignored until fight sets the flag again.
  battleHeld_ = false;
  // The background is put on the blackboard before the fight page is posted, so that it is already
  // there when that page opens.
  if (fl::Common* common = layer_.module<fl::Common>())
    common->setBlackBoardVariable(host::Value("FightPage_Ani_Background"), host::Value(kBattleBackground));
  const std::string& bytes = c.getRecPacketBuffer();
  fl::pages::postShowFight(layer_, bytes, true);
  refreshPage(c);
}

// Announces the win points once the fight page has been hidden. Other messages, and the hiding of
// other pages, are ignored. If no rank answer brought points since the fight was asked for, the
// number shown is 0, as fight resets it.
void BullFight::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* msg = c.getMessage();
  const auto* hide = msg ? msg->getTrueType<host::MsgMainFrameCoverHide>() : nullptr;
  if (!hide || hide->pagename() != "FightPage") return;
  layer_.host().messageBox().Msg_Box(
      fl::pages::langString(layer_, "@BullFightGotWinPoint", {host::Value(BullFightData.add_win_point)}));
}

// --- drawing

double BullFight::barFraction(double score, std::optional<double> from, double to) {
  // Gives the filled part of the bar between two gift scores. From 100 to 300, a score of 150
  // gives 50 / 200 = 0.25, and scores outside the span are held to 0 or 1. Without a lower score
  // the span starts at 0. An empty or reversed span counts as full, which also avoids dividing by
  // zero.
  const double base = from.value_or(0);
  if (to - base <= 0) return 1;
  return std::clamp((score - base) / (to - base), 0.0, 1.0);
}

// Redraws everything from BullFightData and takes nothing from the answer that caused it, so the
// state must be recorded first. It runs many times in one visit, which is why the box is reused
// and old opponent cards are removed.
void BullFight::refreshPage(host::PageContainer& c) {
  BullFightState& d = BullFightData;
  host::Host& h = layer_.host();
  fl::pages::setLabel(layer_, c, "mSurplusNum", std::to_string(d.leftFightCount));
  fl::pages::setLabel(layer_, c, "mPoints", std::to_string(d.fightScore));
  fl::pages::setLabel(layer_, c, "mPlayerLV", std::to_string(h.serverData().getUserBasicInfo().level()));
  fl::pages::setVisible(layer_, c, "mExpNum", false);
  if (host::UserBattleInfo* first = h.serverData().getUserBattleInfo(0))
    if (auto view = h.crewViews().disciple(first->discipleid()); view && !view->iconPic.empty())
      fl::pages::setSprite(layer_, c, "mMember", view->iconPic);

  // The gift track.
  const int level = giftLevelOnShow(d.giftLevel);
  d.toGetGiftLevel = level;
  const BullFightGift* g = gift(level);
  const BullFightGift* below = level > 1 ? gift(level - 1) : nullptr;
  // Level 1 needs only its own score because its bar starts at 0; a higher level also needs the
  // score of the level below as its starting point.
  const bool scored = g && g->score && (level == 1 || (below && below->score));
  if (scored) {
    // The fraction is multiplied by the width saved at load, not by the bar's present scale, so
    // repeated redraws do not add up.
    const double fraction = barFraction(d.fightScore, level == 1 ? std::optional<double>() : below->score, *g->score);
    if (host::Node* bar = c.getVarNode("mESACExp")) bar->setScaleX(static_cast<float>(fraction * d.standardScale));
  } else {
    layer_.log("BullFight: no gift scores for level " + std::to_string(level));
  }
  // The box is created on the first redraw of a visit and kept for later ones. The holder is
  // emptied before the box goes in.
  if (!boxItem_) {
    boxItem_ = h.createContainer(kBoxLayout);
    if (host::Node* holder = c.getVarNode("mBoxPic"); holder && boxItem_) {
      holder->removeAllChildren();
      if (auto node = boxItem_->asNode()) holder->addChild(node);
    }
  }
  if (boxItem_) {
    if (g) fl::pages::setSprite(layer_, *boxItem_, "mBox", g->pic);
    // A gift is claimable when its score is reached exactly or passed: with a gift score of 500, a
    // fight score of 500 already plays the claim animation. onBox applies the same limit, so the
    // animation and the tap agree.
    const bool claimable = d.giftLevel != kGiftLevels && g && g->score && *g->score <= d.fightScore;
    boxItem_->runAnimation(claimable ? "Timeline1" : "Default Timeline");
  }
  if (d.giftLevel == kGiftLevels)
    fl::pages::setLabel(layer_, c, "mExplain", fl::pages::str(layer_, "@BullFightGiftNone"));
  else if (g && g->score)
    fl::pages::setLabel(layer_, c, "mExplain",
            fl::pages::langString(layer_, "@BullFightGiftDecribe", {host::Value(fl::numberToText(*g->score))}));

  // The opponents.
  for (int slot = 0; slot < 3; ++slot) {
    const auto& info = d.playerinfo[slot];
    // A slot that has received no record yet keeps the look it has.
    if (!info) continue;
    const int p = positionOf(slot);
    const CsCommon_pb::CSPlayBasicInfo& player = info->playerinfo();
    const std::string pic = fl::pages::numbered("mPic", p);
    fl::pages::setVisible(layer_, c, pic, false);
    fl::pages::setLabel(layer_, c, pic + "LV", std::to_string(player.playerlevel()));
    fl::pages::setTTFLabel(layer_, c, pic + "Name", player.playername());
    fl::pages::setLabel(layer_, c, fl::pages::numbered("mValueNum", p), std::to_string(player.playervalue()));
    host::Node* holder = c.getVarNode(fl::pages::numbered("mPicNode", p));
    // The holder is cleared only if a card was put there before; without this, every redraw would
    // stack another card on the last.
    if (holder && cardDrawn_[slot]) holder->removeAllChildren();
    // An opponent whose crew view is not found still gets a card, drawn with the empty-slot image.
    const auto view = h.crewViews().disciple(player.playericon(), true);
    auto card = h.createFightCardSprite(view ? view->iconPic : std::string(kEmptySlotIcon));
    // Status 1 marks a beaten opponent: the card's life is drawn empty and the "mLose" mark
    // appears. fight refuses such an opponent by the same test.
    const bool beaten = info->fightstatus() == 1;
    if (card) {
      card->setScale(kCardScale);
      card->setLifeTo(beaten ? 0.0f : 1.0f);
      if (holder) holder->addChild(card);
      cardDrawn_[slot] = holder != nullptr;
    }
    fl::pages::setVisible(layer_, c, fl::pages::numbered("mLose", p), beaten);
  }
  // The button's state is worked out from the countdown each time, so reopening the page during a
  // cooldown shows it still running.
  drawRefreshButton(c, timeLeft() > 0);
}

// Shows either the remaining cooldown on a disabled button or the refresh price on an enabled one.
// The two nodes are switched together so that only one of them is visible.
void BullFight::drawRefreshButton(host::PageContainer& c, bool cooling) {
  BullFightState& d = BullFightData;
  if (cooling) {
    d.lastTime = timeLeft();
    fl::Common* common = layer_.module<fl::Common>();
    const std::string left = common ? common->second2DateString(d.lastTime) : std::to_string(d.lastTime);
    fl::pages::setLabel(layer_, c, "mPrice", fl::pages::langString(layer_, "@TimeLeft", {host::Value(left)}));
  } else {
    fl::pages::setLabel(layer_, c, "mPriceGold", std::to_string(d.refreshPrice));
    // The finished countdown has to be removed because applyState starts a new one only when the
    // key is absent. Left in place, it would block the cooldown of the next refresh.
    layer_.host().timers().removeTimeCalcultor(d.timerName);
  }
  fl::pages::setEnabled(layer_, c, "mRefreshBtn", !cooling);
  fl::pages::setVisible(layer_, c, "mPriceNode", cooling);
  fl::pages::setVisible(layer_, c, "mPriceGoldNode", !cooling);
}

void BullFight::onExecute(host::PageContainer& c) {
  BullFightState& d = BullFightData;
  // With no cooldown there is nothing to update, and this also ends the work once
  // drawRefreshButton has removed the key.
  if (!layer_.host().timers().hasKey(d.timerName)) return;
  const int left = timeLeft();
  // The label changes once per second.
  if (left + 1 > d.lastTime) return;
  d.lastTime = left;
  if (left <= 0) {
    d.lastTime = 0;
    // Reaching 0 turns the button back to its price and removes the countdown, so this branch runs
    // once per cooldown.
    drawRefreshButton(c, false);
  } else {
    drawRefreshButton(c, true);
  }
}

// --- actions

void BullFight::onBox() {
  // A tap on the box claims the gift when the score is high enough and otherwise previews its
  // contents. Once the last gift level is taken, it does nothing.
  const BullFightState& d = BullFightData;
  if (d.giftLevel >= kGiftLevels) return;
  const BullFightGift* g = gift(giftLevelOnShow(d.giftLevel));
  if (!g || !g->score) return layer_.log("BullFight: no gift for level " + std::to_string(giftLevelOnShow(d.giftLevel)));
  if (d.fightScore < *g->score) {
    // The preview uses the gift's id to find its row in the tool table, whose content string lists
    // what is inside. A gift whose id could not be read has id 0.
    const host::TableItem* tool = layer_.host().tableManagers().find("ToolTableManager", g->id);
    if (!tool) return layer_.log("BullFight: no tool " + std::to_string(g->id));
    if (fl::Common* common = layer_.module<fl::Common>())
      common->showRewardPage2(tool->includestr(), "@PackPreviewTitleView", "@PackPreviewMsgView");
    return;
  }
  fl::pages::ask<pb::OPGetGift>(layer_, answers_, OP_pb::OPCODE_BULL_FIGHT_GET_GIFT_S, OP_pb::OPCODE_BULL_FIGHT_GET_GIFT_C,
                                true, [&](pb::OPGetGift& m) { m.set_version(d.version); });
}

BullFight::BuyLimit BullFight::buyLimit(std::int64_t gold, int price, int leftBuyCount, int leftFightCount) {
  // A price of 0 or less buys nothing: no fight is affordable.
  const std::int64_t affordable = price > 0 ? std::max<std::int64_t>(gold, 0) / price : 0;
  // The order of the checks decides which message the player sees: too little gold comes first,
  // then no purchases left, then a full count of fights. With 250 gold and a price of 50, 5 fights
  // are affordable; with 3 purchases left the count is 3, and with room for only 2 more fights it
  // is 2.
  if (affordable == 0) return {0, "@error_-3"};
  if (leftBuyCount <= 0) return {0, "@BullFightBuyNone"};
  std::int64_t count = std::min<std::int64_t>(affordable, leftBuyCount);
  if (leftFightCount == kMaxFights) return {0, "@BullFightBuyMax"};
  // Worked out in 64 bits: the count held comes from the server.
  count = std::min<std::int64_t>(count, std::int64_t{kMaxFights} - leftFightCount);
  // The count never exceeds leftBuyCount, which is an int, so the cast loses nothing. The lower
  // bound covers a held count already above kMaxFights.
  return {static_cast<int>(std::max<std::int64_t>(count, 0)), std::nullopt};
}

void BullFight::onBuyBtn() {
  const BullFightState& d = BullFightData;
  const BuyLimit limit =
      buyLimit(layer_.host().serverData().getUserBasicInfo().goldcoins(), d.buyPrice, d.leftBuyCount, d.leftFightCount);
  // A refusal ends here with its message, before the count picker is opened.
  if (limit.refusal) return layer_.host().messageBox().Msg_Box_Lan(*limit.refusal);
  fl::BuyCountPage* picker = layer_.module<fl::BuyCountPage>();
  if (!picker) return;
  picker->popup(host::Value(d.buyPrice), host::Value(limit.count),
                [this](double count) {
                  // The picker reports its count later, as a double; 0 or less sends no request.
                  // The new gold and fight count are not guessed here but come with the answer.
                  if (count <= 0) return;
                  const int n = fl::toIntegerClamped<int>(count, 0);
                  fl::pages::ask<pb::OPBuyFightCount>(layer_, answers_, OP_pb::OPCODE_BULL_FIGHT_BUY_S,
                                                      OP_pb::OPCODE_BULL_FIGHT_BUY_C, true,
                                                      [&](pb::OPBuyFightCount& m) { m.set_buycount(n); });
                },
                fl::pages::str(layer_, "@BullFightBuyTitle"), fl::pages::str(layer_, "@BullFightBuyCount"));
}

void BullFight::choose(int slot) {
  // The choice is stored even for an empty slot. It indexes the opponents directly, so it has to
  // be 0, 1 or 2.
  BullFightData.chosenEnemy = slot;
  const auto& info = BullFightData.playerinfo[slot];
  // No opponent has arrived in this slot yet: nothing to fight or view.
  if (!info) return layer_.log("BullFight: no opponent in slot " + std::to_string(slot));
  // The popup's title is the name followed by the level in brackets, so a player "Ann" of level 12
  // appears as "Ann(12)".
  const std::string text =
      info->playerinfo().playername() + "(" + std::to_string(info->playerinfo().playerlevel()) + ")";
  if (BullFightViewPage* popup = layer_.module<BullFightViewPage>())
    // Each button acts on the opponent its popup shows, whichever was chosen since.
    popup->ShowBullFightViewPage(text, [this, slot] { fight(slot); }, [this, slot] { view(slot); });
}

// Asks for a fight against the given slot and prepares the page for the battle record that comes
// separately. Nothing in the state changes if the opponent is already beaten or the request is not
// made.
void BullFight::fight(int slot) {
  BullFightState& d = BullFightData;
  const auto& info = d.playerinfo[slot];
  if (info && info->fightstatus() == 1) return layer_.host().messageBox().Msg_Box_Lan("@BullFightFightAgain");
  pb::OPFight m;
  m.set_enemyposition(slot);
  if (!fl::pages::ask(layer_, answers_, OP_pb::OPCODE_BULL_FIGHT_FIGHT_S, OP_pb::OPCODE_BULL_FIGHT_FIGHT_C, m, true)) return;
  // The win points shown after this fight are this fight's only.
  d.add_win_point = 0;
  // The record is marked as asked for only if none is awaited yet, so a second fight tapped before
  // the first record arrives does not register it twice.
  if (page_ && !battleHeld_) answers_.asked(*page_, OP_pb::OPCODE_USER_BATTLERET_S);
  // Without an open page there is nobody to show the fight, so the record is not waited for.
  battleHeld_ = page_ != nullptr;
}

void BullFight::view(int slot) {
  // Sent without waiting on this page's answer table, which declares no handler for the line-up it
  // asks about.
  fl::pages::send<pb::OPBattleInfo>(layer_, OP_pb::OPCODE_BULL_FIGHT_BATTLE_INFO_C, false,
                                    [&](pb::OPBattleInfo& m) { m.set_enemyposition(slot); });
}

void BullFight::onHelp() {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // The help texts live in the Common module and are read only while its table is empty. Row 0 is
  // skipped, rows without an integer key are left out, and for a repeated key the last row wins,
  // unlike in loadGifts.
  if (common->ForgeEquipHelpInfo.empty()) {
    host::TableReaderManager& tables = layer_.host().tables();
    if (const host::TableReader* reader = tables.getTableReader("BullFightHelp.txt")) {
      for (int row = 1; row < reader->getLineCount(); ++row)
        if (const std::optional<int> k = fl::toInteger<int>(reader->getData(row, 0)))
          common->ForgeEquipHelpInfo[*k] = {reader->getData(row, 1), reader->getData(row, 2)};
    } else {
      layer_.log("BullFight: cannot read BullFightHelp.txt");
    }
  }
  // The help page is opened even when the table could not be read.
  fl::pages::postChangePage(layer_, "ForgeEquipHelpPage");
}

}  // namespace competitions

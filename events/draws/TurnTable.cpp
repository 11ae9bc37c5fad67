/*
 * Asks the server for the wheel's state when the page is entered, keeps it in info_, and draws the
 * pool named by status_.poolId. Presses send requests, and the answers come back through answers_:
 * the recording handlers update info_ and the player's holdings, while the showing handlers work
 * on the page. A draw passes through takeDraw, which finds the stop slot, then showDraw, which
 * starts the wheel, and ends in onAnimationDone, which opens the reward list. In between,
 * status_.btnClicked refuses further draws and refreshes, so each path that ends a draw or refresh
 * has to clear it.
 */
#include "events/draws/TurnTable.h"

#include <algorithm>
#include <cstdio>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "events/draws/TurnTableShop.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/GameMessage.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = TurnPlate_pb;
using Reward = UserRewardInfo_pb::OPRewardInfoRet::RewardInfo;

// Pads to two digits, as the page's numbered names need: 7 gives "07" and 12 gives "12".
std::string two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}
// The count is part of the match, so 10 and 20 of one item are different prizes. Both the wheel's
// stop and the limited corner marks rest on this.
bool samePrize(const Reward& a, const Reward& b) {
  return a.itemtype() == b.itemtype() && a.itemid() == b.itemid() && a.count() == b.count();
}
// Silver coins are a user property, not an item type of their own, so type and id must both match.
bool isSilver(const Reward& r) {
  return r.itemtype() == TurnTable::USER_PROPERTY && r.itemid() == TurnTable::USER_PROPERTY_SILVER_COINS;
}
}  // namespace

TurnTable::TurnTable(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  declarePresses();
  // The page's events enter through this one hook: lifeCycle() supplies the handlers, presses_
  // adds the button routing, and guard_ wraps the result.
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
  layer_.host().registerScriptPage("TurnTableShop");
  // Both icon maps are filled here for the same two currencies. redrawWheel relies on that: it
  // tests currencyIcon_ for a key and then reads itemIcon_ with it. Without the Common module both
  // stay empty and the icons are left alone.
  if (fl::Common* common = layer_.module<fl::Common>()) {
    currencyIcon_[CurrencyId::GoldCoins] = common->getSettingVar("SmallIcon_GoldCoins");
    currencyIcon_[CurrencyId::SilverCoins] = common->getSettingVar("SmallIcon_SilverCoins");
    itemIcon_[CurrencyId::GoldCoins] = common->getSettingVar("FreeDrawIcon_Diamond");
    itemIcon_[CurrencyId::SilverCoins] = common->getSettingVar("FreeDrawIcon_Pexel");
  }
}

// Each free draw, up to ten, takes one single-draw price off the ten-draw price. With drawcost 100
// and drawcost10 900, 3 free draws give 900 - 300 = 600, while 12 free draws count as 10 and give
// 900 - 1000, raised to 0. The 64-bit type keeps the product from overflowing.
std::int64_t TurnTable::tenDrawPrice(const pb::OPTurnPlate& pool) {
  const std::int64_t free = std::max(0, pool.freedrawtimes());
  return std::max<std::int64_t>(0, pool.drawcost10() - std::min<std::int64_t>(free, 10) * pool.drawcost());
}

// Slots past the twelfth are not searched, since the wheel has no place for them. When two slots
// hold equal prizes the lower one wins.
std::optional<int> TurnTable::stopSlot(const pb::OPTurnPlate& pool, const Reward& won) {
  const int slots = std::min(pool.reward_size(), PrizeCountPerSlot);
  for (int i = 0; i < slots; ++i)
    if (samePrize(pool.reward(i), won)) return i + 1;
  return std::nullopt;
}

fl::LifeCycle TurnTable::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("Slots.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .animationDone([this](host::PageContainer& c) { onAnimationDone(c); })
      .message([this](host::PageContainer& c) {
        // An exchange in the shop changes info_.point through takeExchange, which has no page to
        // draw on, so the label is brought up to date when the shop closes.
        if (fl::pages::poppedPage(c) == "TurnTableShop") fl::pages::setLabel(layer_, c, "mMySlotsPoint", std::to_string(info_.point));
      })
      .failure([this] { status_.btnClicked = false; });
}

void TurnTable::declarePresses() {
  presses_.on("onRecharge", [this] { pushRechargePage(layer_); })
      .on("onSlotsHelp", [this] { onHelp(); })
      .on("onPointShop",
          [this] {
            // The press only asks; the shop page is opened by the answer's handler, once items and
            // points are there.
            pb::OPPointShopInfo m;
            m.set_adventureid(info_.adventureId);
            fl::pages::ask(layer_, answers_, OP_pb::OPCODE_TURN_PLATE_SHOP_INFO_S, OP_pb::OPCODE_TURN_PLATE_SHOP_INFO_C, m,
                           true);
          })
      .on("onRefreshPrize", [this](host::PageContainer& c) { refreshPrize(c); })
      .on("onUsePexel", [this](host::PageContainer& c) { switchPool(c, PoolId::PEXEL); })
      .on("onUseDiamond", [this](host::PageContainer& c) { switchPool(c, PoolId::DIAMOND); })
      .on("onMyPrize",
          [this] {
            pb::OPPrize m;
            m.set_adventureid(info_.adventureId);
            // The history asked for is that of the pool on show, so switching pools changes what
            // this button lists.
            m.set_turnplatetype(status_.poolId);
            fl::pages::ask(layer_, answers_, OP_pb::OPCODE_TURN_PLATE_PRIZE_HISTORY_S,
                           OP_pb::OPCODE_TURN_PLATE_PRIZE_HISTORY_C, m, true);
          })
      .on("onDraw1time", [this] { draw(1); })
      .on("onDraw10time", [this] { draw(10); });
  // The prizes are named by two digits ("onSlotsPraze07").
  presses_.numberedTwoDigits("onSlotsPraze", 1, PrizeCountPerSlot, [this](int slot) { showResInfo(slot); });
  // The limited places use two digits as well, "onDefinitivePrize01" to "onDefinitivePrize04".
  presses_.numberedTwoDigits("onDefinitivePrize", 1, DefinitivePrizeCount,
                             [this](int place) { showDefinitivePrize(place); });
}


// --- life cycle

void TurnTable::onEnter(host::PageContainer& c) {
  // With no activity id, 0 stands in for it, so the store keys below are still well formed
  // ("AdventureHelp_0"), but no state is requested.
  ActivityIdentity id = identityOf(layer_, c);
  info_.adventureId = id.adventureId.value_or(0);
  // The keys carry the activity id, so the help text and version of one activity do not overwrite
  // those of another. They must be set before the answer comes, because takeState writes under
  // them.
  status_.helpKey = "AdventureHelp_" + std::to_string(info_.adventureId);
  status_.versionKey = "AdventureVersion_" + std::to_string(info_.adventureId);

  host::UserDefaults& store = layer_.host().userDefaults();
  pb::OPTurnPlateInfo m;
  // Becomes 1 when either the help text or the version is missing or empty in the store. One of
  // them alone is not enough to leave the flag at 0.
  int needUpdate = 0;
  if (auto help = store.get(status_.helpKey); help && !help->empty())
    info_.help = *help;
  else
    needUpdate = 1;
  if (auto version = store.get(status_.versionKey); version && !version->empty()) {
    // A stored version that is no whole number keeps the one in memory.
    if (auto v = fl::toInteger<int>(*version)) info_.version = *v;
  } else {
    needUpdate = 1;
  }
  m.set_adventureid(info_.adventureId);
  m.set_bneedupdate(needUpdate);
  // On a first visit with nothing stored this is the default version, 1.
  m.set_version(info_.version);
  if (id.adventureId)
    fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_TURN_PLATE_INFO_S, OP_pb::OPCODE_TURN_PLATE_INFO_C, m, true);
  else
    layer_.log("TurnTable: no activity id; the state is not asked for");
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
}

void TurnTable::onExit(host::PageContainer& c) {
  // Pairs with the registerMessage at the end of onEnter.
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  // A spin cut short by leaving never reports its end: the block and the busy flag go with it.
  if (touch_.up()) {
    // touch_ is up only between showDraw starting the wheel and onAnimationDone, so this branch
    // runs just for a spin still under way. The rewards were already credited in takeDraw; only
    // the list is not shown.
    touch_.lift(layer_);
    status_.animation = "static";
    status_.btnClicked = false;
  }
  // A draw or a refresh not answered is given up with the page: its busy
  // flag goes too, or no later visit could draw again.
  for (int answer : {OP_pb::OPCODE_TURN_PLATE_DRAW_S, OP_pb::OPCODE_TURN_PLATE_REFRESH_S})
    if (answers_.onItsWay(answer) > 0) status_.btnClicked = false;
}

// --- answers

void TurnTable::declareAnswers() {
  answers_.on<pb::OPTurnPlateInfoRet>(OP_pb::OPCODE_TURN_PLATE_INFO_S,
                                      [this](host::PageContainer& c, const pb::OPTurnPlateInfoRet&) { drawState(c); })
      .records([this](const pb::OPTurnPlateInfoRet& m) { takeState(m); });
  // showDraw reads the stop_ that takeDraw leaves behind, so the recording handler has to run
  // before the showing one.
  answers_.on<pb::OPDrawRet>(OP_pb::OPCODE_TURN_PLATE_DRAW_S,
                             [this](host::PageContainer& c, const pb::OPDrawRet& m) { showDraw(c, m); })
      .records([this](const pb::OPDrawRet& m) { takeDraw(m); });
  answers_
      .on<pb::OPTurnPlateRefreshRet>(OP_pb::OPCODE_TURN_PLATE_REFRESH_S,
                                     [this](host::PageContainer& c, const pb::OPTurnPlateRefreshRet&) {
                                       // The flag is freed after the redraw, so a new press meets
                                       // the new prizes and prices.
                                       drawState(c);
                                       status_.btnClicked = false;
                                     })
      .records([this](const pb::OPTurnPlateRefreshRet& m) {
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) {
          fl::RewardRecord totals;
          // Only totals present in the answer are passed on; a missing field stays unset in the
          // record instead of being reported as zero. Silver travels as text, gold as a number.
          if (m.has_gold()) totals.gold = m.gold();
          if (m.has_silver()) totals.silver = std::to_string(m.silver());
          drops->gotRewards(totals);
        }
        takeState(m.turnplateinfo());
      });
  answers_
      .on<pb::OPPointShopInfoRet>(OP_pb::OPCODE_TURN_PLATE_SHOP_INFO_S,
                                  [this](const pb::OPPointShopInfoRet& m) {
                                    // The shop is handed a pointer to this module's answers_
                                    // together with the exchange opcodes, so the exchange answer
                                    // is handled by the handlers declared just below and not by
                                    // the shop. answers_ must outlive the shop's use of it.
                                    fl::pages::open<TurnTableShop>(
                                        layer_, {{m.item().begin(), m.item().end()},
                                                 m.point(),
                                                 info_.adventureId,
                                                 OP_pb::OPCODE_TURN_PLATE_SHOP_GET_C,
                                                 &answers_,
                                                 OP_pb::OPCODE_TURN_PLATE_SHOP_GET_S});
                                  })
      .records([this](const pb::OPPointShopInfoRet& m) { info_.point = m.point(); });
  answers_.on<pb::OPGetShopItemRet>(OP_pb::OPCODE_TURN_PLATE_SHOP_GET_S,
                                    [this](const pb::OPGetShopItemRet& m) { showExchange(m); })
      .records([this](const pb::OPGetShopItemRet& m) { takeExchange(m); });
  answers_.on<pb::OPPrizeRet>(OP_pb::OPCODE_TURN_PLATE_PRIZE_HISTORY_S,
                              [this](const pb::OPPrizeRet& m) { takeHistory(m); });
  answers_
      .on<pb::OPLimitReward>(OP_pb::OPCODE_TURN_PLATE_LIMIT_ITEM_INFO_S,
                             [this](host::PageContainer& c, const pb::OPLimitReward& m) {
                               // An answer may concern the pool that is not on show. It is
                               // recorded either way, and switchPool draws it later from
                               // info_.limits.
                               if (m.turnplatetype() == status_.poolId) redrawLimits(c);
                             })
      .records([this](const pb::OPLimitReward& m) { info_.limits[m.turnplatetype()] = m; });
}

void TurnTable::takeState(const pb::OPTurnPlateInfoRet& m) {
  host::UserDefaults& store = layer_.host().userDefaults();
  bool stored = false;
  // An answer without help text keeps the one held. An unchanged text is not written again.
  if (m.has_help() && info_.help != m.help()) {
    info_.help = m.help();
    store.set(status_.helpKey, m.help());
    stored = true;
  }
  if (m.version() != info_.version) {
    info_.version = m.version();
    store.set(status_.versionKey, std::to_string(m.version()));
    stored = true;
  }
  // One flush covers both keys, and none happens when neither changed.
  if (stored) store.flush();
  info_.point = m.shoppoint();
  // Replaces the pools outright, so pointers from shownPool() and references to its prizes are
  // invalid after this call.
  info_.pools.assign(m.turnplate().begin(), m.turnplate().end());
  info_.termId = m.termid();
  // Keys count from 1 to match poolId and the turnplatetype of the separate limits answer:
  // turnplate(0) goes to key 1. Positions beyond the list keep their earlier entry.
  for (int k = 1; k <= m.turnplate_size(); ++k) info_.limits[k] = m.turnplate(k - 1).limitreward();
}

void TurnTable::drawState(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mMySlotsPoint", std::to_string(info_.point));
  redrawLimits(c);
  redrawWheel(c);
}

void TurnTable::takeDraw(const pb::OPDrawRet& m) {
  // On an error stop_ is left as it was, which does no harm because showDraw returns on the same
  // error before reading it.
  if (m.has_errorcode()) return;
  // The stop is found before the answer's state replaces the pools: the
  // wheel stops where the pool it shows holds the prize.
  stop_.reset();
  // This pointer is good only until takeState below, which is why Stop holds its own copy of the
  // prize.
  const pb::OPTurnPlate* pool = shownPool();
  // The wheel stops on the last reward of the answer: for ten rewards that is index 9. stop_ stays
  // empty when there is no pool, no reward or no matching slot.
  if (pool && m.reward_size() > 0)
    if (const std::optional<int> slot = stopSlot(*pool, m.reward(m.reward_size() - 1)))
      stop_ = Stop{*slot, pool->reward(*slot - 1)};
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m);
  if (m.has_turnplateinfo()) takeState(m.turnplateinfo());
}

void TurnTable::showDraw(host::PageContainer& c, const pb::OPDrawRet& m) {
  if (m.has_errorcode()) {
    layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, keyWithCode("@TurnTableError", m.errorcode())));
    status_.btnClicked = false;
    return;
  }
  fl::Common* common = layer_.module<fl::Common>();
  // Only prepares the list. It is opened when the wheel stops, or at once when there is nothing to
  // stop on.
  if (common) common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
  if (stop_) {
    // Busy until the wheel stops, also for an answer that comes after a
    // failure freed the buttons.
    status_.btnClicked = true;
    touch_.block(layer_);
    // Slot 7 runs the animation "Praze07", while status_.animation holds plain "7". Any value
    // other than "static" there tells onAnimationDone that a spin is under way.
    c.runAnimation("Praze" + two(stop_->slot));
    status_.animation = std::to_string(stop_->slot);
    // Number 13 lies past the wheel's twelve slots and addresses the result's own count node,
    // "mSlotsItemNode13". The empty frame name skips the quality frame. The copy in stop_ is drawn
    // because the pool may already hold new prizes.
    drawPrize(c, stop_->prize, "mResultPic", "", 13);
  }
  // The wheel, limited panel and points show the new state while the wheel turns.
  if (m.has_turnplateinfo()) drawState(c);
  if (!stop_) {
    // Nothing to stop on: the rewards are listed at once and the page is free again.
    layer_.log("TurnTable: the draw's last reward is on no slot of the pool shown; the wheel does not spin");
    fl::pages::openRewardListNow(layer_);
    status_.btnClicked = false;
  }
}

void TurnTable::onAnimationDone(host::PageContainer& c) {
  // The resting animation also reports its end, and that must not open a reward list.
  if (c.getField("animationName").asString() == "static") return;
  // Ignores an end that belongs to no spin. Since "static" is set below, a second report for the
  // same spin also stops here and the list opens once.
  if (!status_.animation || *status_.animation == "static") return;
  touch_.lift(layer_);
  fl::pages::openRewardListNow(layer_);
  status_.animation = "static";
  status_.btnClicked = false;
}

void TurnTable::takeExchange(const pb::OPGetShopItemRet& m) {
  if (m.has_errorcode()) return;
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m);
  // The rewards count even when the answer brings no new shop state; points and items then stay as
  // they are.
  if (!m.has_pointshopinfo()) return;
  const pb::OPPointShopInfoRet& shopInfo = m.pointshopinfo();
  info_.point = shopInfo.point();
  // The shop module may be absent, so it is updated only if found. The points label of the wheel
  // page follows when the shop closes.
  if (auto* shop = layer_.module<TurnTableShop>()) shop->set({shopInfo.item().begin(), shopInfo.item().end()}, shopInfo.point());
}

void TurnTable::showExchange(const pb::OPGetShopItemRet& m) {
  if (m.has_errorcode())
    return layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, keyWithCode("@TurnTableShopError", m.errorcode())));
  if (fl::Common* common = layer_.module<fl::Common>())
    common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
  fl::pages::openRewardListNow(layer_);
}

void TurnTable::takeHistory(const pb::OPPrizeRet& m) {
  fl::Common* common = layer_.module<fl::Common>();
  // The help page's content lives in Common, so without that module there is nowhere to put the
  // history and no page is pushed.
  if (!common) return;
  host::ResManager& res = layer_.host().resources();
  std::vector<fl::HelpRecord> sections;
  // Each day becomes one section titled with its date, in the order of the answer. An answer
  // without days still opens the page, with no sections.
  for (const pb::DayPrize& day : m.dayprize()) {
    fl::HelpRecord section;
    section.title = day.date();
    std::string lines;
    for (const pb::DayPrizeItem& item : day.dayprize()) {
      const Reward& r = item.reward();
      auto info = res.getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
      // The break goes before every line but the first, so the text has no empty line at its end.
      if (!lines.empty()) lines += "\n";
      // An item the resources don't know keeps its line, with an empty name.
      lines += fl::pages::langString(layer_, "@TurnTablePrizeItem",
                                     {host::Value(item.time()), host::Value(info ? info->name() : std::string()), host::Value(r.count())});
    }
    section.content = std::move(lines);
    sections.push_back(std::move(section));
  }
  // The content must be set before the page is pushed, as the page is named here without any data
  // of its own.
  common->CommonHelpPageVar.set(layer_.host().language(), std::move(sections), "@PrizeHistoryList");
  fl::pages::postPushPage(layer_, "CommonHelpPage");
}

// --- redraw

const pb::OPTurnPlate* TurnTable::shownPool() const {
  // poolId counts from 1 and the vector from 0. With one pool held, poolId 1 gives index 0 and
  // poolId 2 gives null; before the first state every id gives null, so callers must check.
  const int k = status_.poolId;
  return k >= 1 && k <= static_cast<int>(info_.pools.size()) ? &info_.pools[static_cast<std::size_t>(k - 1)] : nullptr;
}

const pb::OPLimitReward* TurnTable::shownLimits() const {
  auto it = info_.limits.find(status_.poolId);
  return it == info_.limits.end() ? nullptr : &it->second;
}

// Shared by the wheel, the limited panel and the draw result. An empty frame skips the quality
// frame, and a countSlot of 0 leaves the count nodes untouched.
void TurnTable::drawPrize(host::PageContainer& c, const Reward& prize, const std::string& icon, const std::string& frame,
                          int countSlot) {
  auto r = layer_.host().resources().getResInfoByTypeAndId(prize.itemtype(), prize.itemid(), prize.count());
  // A prize the resources don't know keeps whatever icon was there, and its frame falls back to
  // quality 4.
  if (r) fl::pages::setSprite(layer_, c, icon, r->icon());
  if (!frame.empty())
    if (fl::Common* common = layer_.module<fl::Common>())
      common->setFrameQuality(c.getVarMenuItemImage(frame), host::Value(r ? r->quality() : 4));
  if (countSlot <= 0) return;
  // The count is hidden for silver coins. For other prizes the node is shown again explicitly,
  // because the slot may have held silver before a refresh or a pool switch.
  const bool silver = isSilver(prize);
  fl::pages::setVisible(layer_, c, "mSlotsItemNode" + std::to_string(countSlot), !silver);
  if (!silver) fl::pages::setLabel(layer_, c, "mSlotsItemNum" + std::to_string(countSlot), std::to_string(prize.count()));
}

void TurnTable::redrawLimits(host::PageContainer& c) {
  const pb::OPLimitReward* limits = shownLimits();
  const bool any = limits && limits->limitreward_size() > 0;
  // With no limited prizes the whole panel is hidden, and the places inside need no update.
  fl::pages::setVisible(layer_, c, "mDefinitivePrize", any);
  if (!any) return;
  for (int k = 1; k <= DefinitivePrizeCount; ++k) {
    const bool shown = k <= limits->limitreward_size();
    // The place's node takes a plain number, "mDefinitivePrize2", while its picture, frame and
    // count label take two digits, "mDefinitivePrize02".
    fl::pages::setVisible(layer_, c, "mDefinitivePrize" + std::to_string(k), shown);
    if (!shown) continue;
    const pb::LimitReward& limit = limits->limitreward(k - 1);
    drawPrize(c, limit.reward(), "mDefinitivePic" + two(k), "mDefinitivePrize" + two(k), 0);
    const std::string count = "mDefinitivePrizeNum" + two(k);
    // The beginners' term keeps the server-wide counts to itself.
    fl::pages::setVisible(layer_, c, count, info_.termId != 0);
    if (info_.termId != 0) fl::pages::setLabel(layer_, c, count, "*" + std::to_string(limit.count()));
  }
}

void TurnTable::redrawWheel(host::PageContainer& c) {
  const pb::OPTurnPlate* pool = shownPool();
  if (!pool) return layer_.log("TurnTable: the state has no pool " + std::to_string(status_.poolId) + "; the wheel stays as it was");
  // A wrong number of prizes is only logged. With 10 prizes slots 11 and 12 are hidden; with 14
  // the last two are not drawn, just as stopSlot does not look at them.
  if (pool->reward_size() != PrizeCountPerSlot)
    layer_.log("TurnTable: pool " + std::to_string(status_.poolId) + " holds " + std::to_string(pool->reward_size()) + " prizes; slots without one are hidden");
  const pb::OPLimitReward* limits = shownLimits();
  for (int i = 1; i <= PrizeCountPerSlot; ++i) {
    const std::string k = two(i);
    const bool has = i <= pool->reward_size();
    fl::pages::setVisible(layer_, c, "mSlotsPrazePic" + k, has);
    if (!has) {
      // The corner and count node are hidden along with the picture, or they would remain from the
      // pool drawn before.
      fl::pages::setVisible(layer_, c, "mSlotsPrazeCorner" + k, false);
      fl::pages::setVisible(layer_, c, "mSlotsItemNode" + std::to_string(i), false);
      continue;
    }
    const Reward& prize = pool->reward(i - 1);
    // A slot gets the corner mark when its prize equals one of the pool's limited prizes in type,
    // id and count.
    bool limited = false;
    if (limits)
      for (const pb::LimitReward& l : limits->limitreward()) limited = limited || samePrize(l.reward(), prize);
    fl::pages::setVisible(layer_, c, "mSlotsPrazeCorner" + k, limited);
    drawPrize(c, prize, "mSlotsPrazePic" + k, "mSlotsPraze" + k, i);
  }
  const int free = std::max(0, pool->freedrawtimes());
  fl::pages::setLabel(layer_, c, "mTodayCDTimes", " " + std::to_string(pool->leftfreerefreshtimes()));
  fl::pages::setLabel(layer_, c, "mTodayTimes", std::to_string(free));
  host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  // The balance shown follows the pool's own currency, not its id. For any other currency the
  // label and the icons keep what they had.
  const int currency = pool->cointtype();
  if (currency == CurrencyId::SilverCoins)
    fl::pages::setLabel(layer_, c, "mMyDiamond", basic.silvercoins());
  else if (currency == CurrencyId::GoldCoins)
    fl::pages::setLabel(layer_, c, "mMyDiamond", std::to_string(basic.goldcoins()));
  if (auto icon = currencyIcon_.find(currency); icon != currencyIcon_.end()) {
    // Each sprite is looked up first, and those the page does not have are passed over.
    for (const char* name : {"mSlotsMoney2", "mSlotsMoney1", "mSlotsMoney5", "mSlotsMoney6"})
      if (c.getVarSprite(name)) fl::pages::setSprite(layer_, c, name, icon->second);
    fl::pages::setSprite(layer_, c, "mSlotsTicketIco", itemIcon_[currency]);
  }
  for (const char* name : {"mSlotsMoney5", "mSlotsMoney6"})
    if (c.getVarSprite(name)) fl::pages::setVisible(layer_, c, name, true);
  fl::pages::setLabel(layer_, c, "mRefreshCosts", fl::pages::langString(layer_, "@RefreshPrize", {host::Value(pool->refreshcost())}));
  // While free draws remain a single draw shows 0. With 3 left the ten-draw label still shows the
  // rest from tenDrawPrice.
  fl::pages::setLabel(layer_, c, "mDraw1Spend", std::to_string(free > 0 ? 0 : pool->drawcost()));
  fl::pages::setLabel(layer_, c, "mDraw10Spend", std::to_string(tenDrawPrice(*pool)));
}

// --- presses

void TurnTable::switchPool(host::PageContainer& c, int pool) {
  // Pressing the pool already shown does nothing, and so does asking for one the state does not
  // hold, such as pool 2 when one pool came.
  if (pool == status_.poolId || pool > static_cast<int>(info_.pools.size())) return;
  status_.poolId = pool;
  // Puts the wheel back to rest, so it does not keep pointing at a slot of the pool being left.
  c.runAnimation("static");
  redrawLimits(c);
  redrawWheel(c);
}

// Tells the player when the balance is too low and returns false. A cost equal to the balance
// passes, and so does any currency other than gold or silver.
bool TurnTable::checkCurrency(int currency, std::int64_t cost) {
  host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  if (currency == CurrencyId::GoldCoins && cost > basic.goldcoins()) {
    layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@BUYNotEnoughRMB"));
    return false;
  }
  // The silver balance is text, so it is compared as a double. Text that is no number counts as 0,
  // and then only a cost of 0 or less passes.
  if (currency == CurrencyId::SilverCoins && static_cast<double>(cost) > fl::toNumber(basic.silvercoins()).value_or(0)) {
    layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@BUYNotEnoughPX"));
    return false;
  }
  return true;
}

void TurnTable::refreshPrize(host::PageContainer& c) {
  if (status_.btnClicked) return;
  const pb::OPTurnPlate* pool = shownPool();
  if (!pool) return layer_.log("TurnTable: no pool " + std::to_string(status_.poolId) + " to refresh");
  // A free refresh left over skips the balance check, so a player without coins can still use it.
  if (pool->leftfreerefreshtimes() <= 0 && !checkCurrency(pool->cointtype(), pool->refreshcost())) return;
  pb::OPTurnPlateRefresh m;
  m.set_adventureid(info_.adventureId);
  m.set_turnplatetype(status_.poolId);
  // The flag is set only after ask reports success; a request that was not sent must not leave the
  // buttons dead, as no answer would come to free them.
  if (!fl::pages::ask(layer_, answers_, OP_pb::OPCODE_TURN_PLATE_REFRESH_S, OP_pb::OPCODE_TURN_PLATE_REFRESH_C, m, true))
    return;
  c.runAnimation("static");
  status_.btnClicked = true;
}

void TurnTable::draw(int times) {
  if (status_.btnClicked) return;
  const pb::OPTurnPlate* pool = shownPool();
  if (!pool) return layer_.log("TurnTable: no pool " + std::to_string(status_.poolId) + " to draw from");
  // The balance is looked at only when no free draw is left: against drawcost for one draw,
  // against drawcost10 for ten.
  if (pool->freedrawtimes() <= 0 && !checkCurrency(pool->cointtype(), times == 1 ? pool->drawcost() : pool->drawcost10())) return;
  // Held through the request and the spin. It is given back by showDraw on an error or without a
  // stop, by onAnimationDone, by the failure handler, or by leaving the page.
  status_.btnClicked = true;
  pb::OPDraw m;
  m.set_adventureid(info_.adventureId);
  m.set_turnplatetype(status_.poolId);
  m.set_drawtimes(times);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_TURN_PLATE_DRAW_S, OP_pb::OPCODE_TURN_PLATE_DRAW_C, m, true);
}

void TurnTable::onHelp() {
  // Without a text the help page would open empty.
  if (!info_.help || info_.help->empty()) return layer_.log("TurnTable: no help text held; the help page is not opened");
  if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(*info_.help);
}

void TurnTable::showResInfo(int slot) {
  const pb::OPTurnPlate* pool = shownPool();
  // The buttons cover all twelve slots, but the pool may hold fewer prizes; a press on an empty
  // slot is ignored.
  if (!pool || slot > pool->reward_size()) return;
  const Reward& r = pool->reward(slot - 1);
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(r.itemtype(), r.itemid());
}

void TurnTable::showDefinitivePrize(int place) {
  const pb::OPLimitReward* limits = shownLimits();
  // Of the four places, those beyond the pool's limited prizes have nothing to show, so the press
  // is dropped before the index is used.
  if (!limits || place > limits->limitreward_size()) return;
  const Reward& r = limits->limitreward(place - 1).reward();
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(r.itemtype(), r.itemid());
}

}  // namespace events

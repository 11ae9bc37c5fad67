/*
 * Runs an event page on which the player explores islands for rewards, with a ticker of other
 * players' awards. Answers are first recorded into the object's fields and then drawn from them,
 * so a page opened later can show what is already held. An explore ends in three events: its
 * answer, the reward push and the end of the island's timeline. The push may come before or after
 * the other two, so three flags remember what has happened and the reward list opens once, when
 * the last one is in. Touches are blocked from the tap until the explore is over.
 */
#include "events/voyage/DeepMerePage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/GameMessage.h"
#include "host/Host.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = DeepMere_pb;
constexpr const char* kTicker = "mNoticeSV";
constexpr const char* kRoom = "DeepMereTreasureRoom";
constexpr const char* kPreview = "DeepMereRewardDetailPage";
constexpr const char* kNoHelp = "Sorry_There is no help now!";
// The key both kinds of explore are asked under.
constexpr const char* kExploreKey = "the explore";
}  // namespace

// The handlers keep a pointer to this object, so it must stay where it is for as long as page_ can
// call them. page_ has to be made before declareAnswers, which adds to it.
DeepMerePage::DeepMerePage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = "DeepMerePage.ccbi";
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  declareAnswers();
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); })
      .animationDone([this](host::PageContainer& c) { onAnimationDone(c); })
      .failure([this](host::PageContainer& c) { onPacketError(c); });
  page_->presses()
      .on("onExploreOne", [this] { explore(false); })
      .on("onExploreBest", [this] { explore(true); })
      .on("onTreasureRoom", [this] { fl::pages::postPushPage(layer_, kRoom); })
      .on("onRecharge", [this] { pushRechargePage(layer_); })
      .on("onHelp", [this] { onHelp(); })
      .numbered("onIslandPic", 1, 4, [this](int i) { showRewardDetail(i); });
  // Both pages are opened by name from here, so their names are made known to the host up front.
  layer_.host().registerScriptPage(kPreview);
  layer_.host().registerScriptPage(kRoom);
}

// --- life cycle

void DeepMerePage::onEnter(host::PageContainer& c) {
  // Kept because removeFromHub needs it later, when the event's showing time is over.
  tag_ = c.getTag();
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  if (fl::Common* common = layer_.module<fl::Common>()) {
    common->initScrollView(&c, kTicker, 4, 4);
    // The offset is set by onExecute on each tick; a drag by the player would only fight with it.
    if (host::ScrollView* sv = c.getVarScrollView(kTicker)) sv->setTouchEnabled(false);
  }
  // Draws at once from what is held, without touching the ticker; the answer to the request below
  // redraws everything.
  refreshPage(c, Withou_ScrollView);
  requestInitInfo();
}

void DeepMerePage::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  if (fl::Common* common = layer_.module<fl::Common>()) {
    common->clearScrollView(&c);
    common->deleteScrollView(&c);
  }
  // An explore left half-way neither holds the touches nor opens a list later.
  rewardTimeline_ = exploreSucceeded_ = rewardPrepared_ = timelineOver_ = false;
  // The lift that would wait for the next tick is done right here, since the page is on its way
  // out.
  unblockNextTick_ = false;
  touch_.lift(layer_);
}

void DeepMerePage::requestInitInfo() {
  pb::OPDeepMereInit m;
  // Tells the server which version is held. recordInitInfo takes a new help text only when the
  // version in the answer differs.
  m.set_version(version_);
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_DEEP_MERE_INIT_S, OP_pb::OPCODE_DEEP_MERE_INIT_C, m, true);
}

void DeepMerePage::onExecute(host::PageContainer& c) {
  // Touches are freed here, one tick after an explore ended or failed, and not inside the callback
  // that ended it.
  if (unblockNextTick_) {
    unblockNextTick_ = false;
    touch_.lift(layer_);
  }
  host::TimeCalculator& timers = layer_.host().timers();
  // Once the showing time is over the page is taken from the hub, and the tick stops before it
  // uses the page's controls again.
  if (timers.hasKey(kLeftShowTime) && timers.getTimeLeft(kLeftShowTime) <= 0) {
    removeFromHub(layer_, tag_);
    return;
  }
  if (fl::Common* common = layer_.module<fl::Common>())
    common->updateTimeWithKeyAndFormatFunc(&c, kLeftTime, "mRemainingTimeText",
                                           [common](double s) { return common->secondToDateXXYY(s); });
  host::ScrollView* sv = c.getVarScrollView(kTicker);
  if (!sv) return;
  currentOffset_ += 1;
  // The list has left the view at the top. With a content height of 200 and a view of 60 one round
  // runs from -200 to 60, which is 260 ticks. Awards from a broadcast are built into rows here,
  // between two rounds, so that the text does not jump while it moves.
  if (currentOffset_ >= sv->getViewSize().height) {
    if (broadcastSeen_)
      rebuildAllItem(c);
    else
      currentOffset_ = startOffset_;
  }
  sv->setContentOffset({0, currentOffset_});
}

// --- explores

void DeepMerePage::explore(bool best) {
  // One explore at a time, of either kind: a tap before the last one's
  // answer sends nothing and leaves that explore as it stands.
  if (page_->answers().keyOnItsWay(kExploreKey)) {
    layer_.log(std::string(kName) + ": " + kExploreKey + " has a request on its way; the tap sends nothing");
    return;
  }
  // From here on each way out has to free the touches again: the lack of gold does it at once,
  // while an answer, a failure or the page's exit does it later.
  touch_.block(layer_);
  // A lift still due from the last explore would otherwise end this block at the next tick.
  unblockNextTick_ = false;
  const std::optional<int> price = best ? exploreBestPrice_ : explorePrice_;
  // Free tries count for the normal explore only; the best one is always paid.
  const bool free = !best && leftFree_.value_or(0) > 0;
  // Gold equal to the price is enough. While no price is known yet the check is skipped and the
  // request goes out, so the server's answer decides.
  if (!free && price && layer_.host().serverData().getUserBasicInfo().goldcoins() < *price) {
    touch_.lift(layer_);
    layer_.host().popupPage().Pop_Box("NotEnoughGold");
    return;
  }
  // Clears what the last explore left, or its reward push could open a list for this one. This
  // happens only once the request is sure to be sent.
  exploreSucceeded_ = rewardPrepared_ = timelineOver_ = false;
  pb::OPDeepMereExplore m;
  m.set_version(version_);
  fl::pages::askFor(layer_, page_->answers(), kExploreKey,
                    best ? OP_pb::OPCODE_DEEP_MERE_EXPLORE_BEST_S : OP_pb::OPCODE_DEEP_MERE_EXPLORE_NORMAL_S,
                    best ? OP_pb::OPCODE_DEEP_MERE_EXPLORE_BEST_C : OP_pb::OPCODE_DEEP_MERE_EXPLORE_NORMAL_C, m, true);
}

// Adds up the answers still due for both kinds, so a caller need not know which explore was asked
// for.
bool DeepMerePage::exploreOwed() const {
  const fl::Answers& a = page_->answers();
  return a.owed(OP_pb::OPCODE_DEEP_MERE_EXPLORE_NORMAL_S) + a.owed(OP_pb::OPCODE_DEEP_MERE_EXPLORE_BEST_S) > 0;
}

void DeepMerePage::onPacketError(host::PageContainer&) {
  // The player may tap again; an explore still owed keeps the reward push
  // that may have come before its answer.
  if (!exploreOwed()) rewardPrepared_ = false;
  // Lifts only a block that is in place, and only at the next tick.
  if (touch_.up()) unblockNextTick_ = true;
}

void DeepMerePage::declareAnswers() {
  using Push = UserRewards_pb::OPUserRewardRet;
  // An explore's answer that does not parse ends the explore as a failure
  // would, so the page reads those two itself; what one gives is the
  // player's once, whichever page stands (an answer no request waits for
  // is taken here).
  const auto explore = [this](bool best) {
    // One handler serves both kinds, with the kind bound in. The request is looked at only for
    // whether there is one.
    return [this, best](host::PageContainer& c, const google::protobuf::Message* asked) {
      const bool parsed = fl::Global_OnReceivePacketRet<pb::OPDeepMereExploreRet>(
          layer_, c, [&](const host::PacketReceiver&, pb::OPDeepMereExploreRet& m) {
            if (!asked) recordExplore(m);
            onReceiveExplore(c, m, best);
          });
      // A readable answer, good or bad, was dealt with in onReceiveExplore. What follows repeats
      // the steps of onPacketError for bytes that could not be read; without it the touches would
      // stay blocked.
      if (parsed) return;
      if (!exploreOwed()) rewardPrepared_ = false;
      if (touch_.up()) unblockNextTick_ = true;
    };
  };
  const auto recorded = [this](const pb::OPDeepMereExploreRet& m) { recordExplore(m); };
  page_->answers()
      .on<pb::OPDeepMereInitRet>(
          OP_pb::OPCODE_DEEP_MERE_INIT_S,
          [this](host::PageContainer& c, const pb::OPDeepMereInitRet& m) { onReceiveInitInfo(c, m); })
      .records([this](const pb::OPDeepMereInitRet& m) { recordInitInfo(m); })
      .onReceiverAsked<pb::OPDeepMereExploreRet>(OP_pb::OPCODE_DEEP_MERE_EXPLORE_NORMAL_S, explore(false))
      .records(recorded)
      .onReceiverAsked<pb::OPDeepMereExploreRet>(OP_pb::OPCODE_DEEP_MERE_EXPLORE_BEST_S, explore(true))
      .records(recorded)
      // The ticker and the shop are the module's, for every visit.
      .on<pb::OPDeepMereBroadcast>(OP_pb::OPCODE_DEEP_MERE_BROADCAST_S, [](const pb::OPDeepMereBroadcast&) {})
      .records([this](const pb::OPDeepMereBroadcast& m) {
        // Replaces the list at once, but the rows on show are built again only when the ticker has
        // finished its round.
        awards_.assign(m.playeraward().begin(), m.playeraward().end());
        broadcastSeen_ = true;
      })
      .on<pb::OPDeepMereShopInfoRet>(OP_pb::OPCODE_DEEP_MERE_REFRESH_SHOP_S, [](const pb::OPDeepMereShopInfoRet&) {})
      .records([this](const pb::OPDeepMereShopInfoRet& m) { shared_.takeShop(m); })
      .on<Push>(OP_pb::OPCODE_GOT_REWARDS, [this](const Push& m) {
        // With the room above, its exchange's rewards are the room's to apply and list.
        if (layer_.host().mainFrame().isPageShowing(kRoom)) return;
        // A refused push gives nothing: neither the records nor the list are touched.
        if (m.has_errorcode()) return layer_.host().messageBox().Msg_Box_Lan("@GetRewardError");
        // The rewards are the player's whether or not an explore waits for them, so they are
        // applied before any check of the explore's flags.
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m);
        if (fl::Common* common = layer_.module<fl::Common>())
          common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
        // The push may come before its explore's answer: it is kept for it.
        if (!exploreOwed() && !exploreSucceeded_) return;
        // Noted for endExplore, which opens the list if the timeline is still running or the
        // answer is still to come.
        rewardPrepared_ = true;
        if (!exploreSucceeded_) return;
        // The push came after the timeline ended: the list opens now.
        if (timelineOver_) {
          // Cleared before opening, so that a second push cannot open the list again for the same
          // explore.
          exploreSucceeded_ = false;
          fl::pages::openRewardListNow(layer_);
        }
      })
      // The exchange's answer is the treasure room's: the page holds it and
      // reads nothing of it.
      .unread(OP_pb::OPCODE_DEEP_MERE_EXCHANGE_S);
}

// Takes over the state without drawing. A failed answer changes nothing. A single value that the
// answer leaves out keeps what was held, while the lists are replaced as a whole, so an empty one
// clears them.
void DeepMerePage::recordInitInfo(const pb::OPDeepMereInitRet& m) {
  if (m.status() != 0) return;
  if (m.version() != version_) {
    version_ = m.version();
    if (m.has_helpinfo()) help_ = m.helpinfo();
  }
  host::TimeCalculator& timers = layer_.host().timers();
  // Two separate times: this one feeds the label for the time left, the other decides when the
  // page leaves the hub.
  timers.createTimeCalcultor(kLeftTime, m.lefttime());
  timers.createTimeCalcultor(kLeftShowTime, m.leftshowtime());
  if (m.has_buff()) buff_ = m.buff();
  if (m.has_leftfree()) leftFree_ = m.leftfree();
  if (m.has_exploreprice()) explorePrice_ = m.exploreprice();
  if (m.has_explorebestprice()) exploreBestPrice_ = m.explorebestprice();
  awards_.assign(m.playeraward().begin(), m.playeraward().end());
  rareTools_.assign(m.raretools().begin(), m.raretools().end());
  shared_.pools.assign(m.pools().begin(), m.pools().end());
  shared_.takeShop(m.shopinfo());
}

// Draws from the fields that recordInitInfo fills, so the recording has to come first. After a
// failure the message appears and the page is redrawn with the values held before.
void DeepMerePage::onReceiveInitInfo(host::PageContainer& c, const pb::OPDeepMereInitRet& m) {
  if (m.status() != 0) layer_.host().messageBox().Msg_Box_Lan(errorKey(m.status()));
  refreshPage(c, All);
}

// Takes what an explore changed: gold, shop, buff, free tries and pool. It needs no page, so it
// also serves an answer that comes when none is open.
void DeepMerePage::recordExplore(const pb::OPDeepMereExploreRet& m) {
  if (m.status() != 0) return;
  if (m.has_playergold()) {
    PlayerTotals t;
    // A negative total counts as 0. The other totals stay unset in t, as this answer speaks of
    // gold only.
    t.gold = std::max(0, m.playergold());
    applyTotals(layer_, t);
  }
  if (m.has_shopinfo()) shared_.takeShop(m.shopinfo());
  if (m.has_buff()) buff_ = m.buff();
  if (m.has_leftfree()) leftFree_ = m.leftfree();
  if (m.has_poolid()) poolId_ = m.poolid();
}

// Uses poolId_ to choose the island, so recordExplore must have run for this answer before it.
void DeepMerePage::onReceiveExplore(host::PageContainer& c, const pb::OPDeepMereExploreRet& m, bool best) {
  if (m.status() != 0) {
    if (!exploreOwed()) rewardPrepared_ = false;
    layer_.host().messageBox().Msg_Box_Lan(errorKey(m.status()));
    // No timeline follows a failure, so the block ends at the next tick.
    unblockNextTick_ = true;
    return;
  }
  exploreSucceeded_ = true;
  std::optional<std::string> timeline;
  // The best explore has one fixed timeline; a normal one takes its island from the pool through
  // treasureMap. If the map gave 3 for the pool, the name would be "03". The range check also
  // keeps the index inside the map's entries for 1 to 4.
  if (best)
    timeline = "05";
  else if (poolId_ && *poolId_ >= 1 && *poolId_ <= 4)
    timeline = "0" + std::to_string(treasureMap[*poolId_]);
  if (!timeline) {
    // No island to animate: the explore ends at once, as at a timeline's end.
    layer_.log(std::string(kName) + ": no island timeline for pool " + (poolId_ ? std::to_string(*poolId_) : std::string("none")));
    return endExplore(c);
  }
  // Touches stay blocked through the timeline, also for an answer that
  // came after its timeout freed them.
  touch_.block(layer_);
  // A failure noted earlier may have a lift waiting, which would free the touches in the middle of
  // the timeline.
  unblockNextTick_ = false;
  // Set before the timeline starts, because onAnimationDone ignores an end it was not told to
  // expect.
  rewardTimeline_ = true;
  c.runAnimation(*timeline);
}

// Other animations of the page end here too; only the one started for an explore may end it.
void DeepMerePage::onAnimationDone(host::PageContainer& c) {
  if (!rewardTimeline_) return;
  rewardTimeline_ = false;
  endExplore(c);
}

// Opens the list if the push has come already. If it has not, timelineOver_ stays set and the
// push's handler opens the list when it arrives.
void DeepMerePage::endExplore(host::PageContainer&) {
  timelineOver_ = true;
  unblockNextTick_ = true;
  if (exploreSucceeded_ && rewardPrepared_) {
    // Marks the explore as dealt with, so a later push finds none waiting and does not open a
    // second list.
    exploreSucceeded_ = false;
    fl::pages::openRewardListNow(layer_);
  }
}

void DeepMerePage::onReceiveMessage(host::PageContainer& c) {
  // Closing the reward list is the moment to show the new gold, score and free tries. The ticker
  // is left alone, so it does not start over.
  if (fl::pages::poppedPage(c) == "GoodsShowListPage") refreshPage(c, Withou_ScrollView);
}

// --- drawing

void DeepMerePage::refreshPage(host::PageContainer& c, RefreshType type) {
  using fl::pages::setLabel;
  using fl::pages::str;
  setLabel(layer_, c, "mRemainingTime", str(layer_, "@RemainingTime") + ": ");
  // No buff and a buff of 0 both show the text for none. Any other number picks its own text: 2
  // reads "@DeepMereBuff2".
  const std::string bonus = buff_.value_or(0) == 0 ? str(layer_, "@CSBattleRank_999") : str(layer_, "@DeepMereBuff" + std::to_string(*buff_));
  setLabel(layer_, c, "mCurrentCondition", str(layer_, "@DeepMereBuff") + bonus);
  if (host::Node* line = c.getVarNode("mCurrentCondition")) line->setColor({240, 240, 0});
  std::string rare = str(layer_, "@DeepMereRareTool") + ": ";
  std::vector<std::string> names;
  host::ResManager& res = layer_.host().resources();
  // A tool the resources do not know is left out. If none is left, the line shows the same text as
  // for an empty list.
  for (const auto& t : rareTools_)
    if (auto d = res.getResInfoByTypeAndId(t.itemtype(), t.itemid(), t.count())) names.push_back(d->name());
  if (names.empty()) {
    rare += str(layer_, "@CSBattleRank_999");
  } else {
    const std::string sep = str(layer_, "@DeepMereSeperator");
    // The separator goes before each name but the first, so the line neither starts nor ends with
    // one.
    for (std::size_t i = 0; i < names.size(); ++i) rare += (i ? sep : "") + names[i];
  }
  setLabel(layer_, c, "mGoodsContent", rare);
  // Free tries hide the price. A price not yet received shows as 0.
  setLabel(layer_, c, "mConsumeNum1", leftFree_.value_or(0) > 0 ? str(layer_, "@DeepMereFreeExplore") : std::to_string(explorePrice_.value_or(0)));
  setLabel(layer_, c, "mConsumeNum2", std::to_string(exploreBestPrice_.value_or(0)));
  setLabel(layer_, c, "mHaveDiamondNum", std::to_string(layer_.host().serverData().getUserBasicInfo().goldcoins()));
  setLabel(layer_, c, "mHaveIntegralNum", std::to_string(shared_.score));
  if (type == All) rebuildAllItem(c);
}

void DeepMerePage::rebuildAllItem(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  host::ScrollView* sv = c.getVarScrollView(kTicker);
  if (!common || !sv) return;
  common->clearScrollView(&c);
  // Reset before the check for an empty list, so that no offset of the old rows remains when there
  // is nothing to build.
  startOffset_ = currentOffset_ = 0;
  if (awards_.empty()) return;
  common->buildItems(&c, static_cast<int>(awards_.size()), "DeepMereInfo.ccbi",
                     guard_.wrap([this](const std::string& event, host::PageContainer& cell) {
                       if (event == "luaRefreshItemView") drawTickerCell(cell);
                     }));
  // The whole list starts just below the view and moves up a point a tick.
  const float below = -sv->getContentSize().height * sv->getScaleY();
  // The height counts as it is drawn: 300 at a scale of 0.5 starts at -150. The same value is kept
  // as startOffset_, where a round without new awards begins again.
  sv->setContentOffset({0, below});
  startOffset_ = currentOffset_ = below;
}

// A broadcast can replace awards_ while the old rows are still on show, so a row may point past
// the end of a shorter list and is checked at each draw. Rows count from 1: row 1 reads
// awards_[0].
void DeepMerePage::drawTickerCell(host::PageContainer& cell) {
  // A line without its award or item shows empty rather than the line this cell drew before.
  auto row = cellRow(cell);
  if (!row || *row < 1 || *row > static_cast<int>(awards_.size())) return fl::pages::setTTFLabel(layer_, cell, "mText", "");
  const auto& a = awards_[static_cast<std::size_t>(*row - 1)];
  const auto& r = a.rewarditem();
  auto d = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
  if (!d) return fl::pages::setTTFLabel(layer_, cell, "mText", "");
  fl::pages::setTTFLabel(layer_, cell, "mText",
                         fl::pages::langString(layer_, "@TurnTablePrizeItem",
                                               {host::Value(a.playername()), host::Value(d->name()), host::Value(static_cast<double>(r.count()))}));
}

void DeepMerePage::showRewardDetail(int island) {
  // The preview page is opened by name alone, so the kind of treasure is passed through the shared
  // blackboard and must be there before the page is pushed. The presses give islands 1 to 4 only.
  if (fl::Common* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(host::Value("DeepMereTreasureType"), host::Value(treasureMap[island]));
  fl::pages::postPushPage(layer_, kPreview);
}

void DeepMerePage::onHelp() {
  // The fixed text stands in until an answer has brought a help text; one that came empty is
  // passed on as it is.
  if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(help_.value_or(kNoHelp));
}

}  // namespace events

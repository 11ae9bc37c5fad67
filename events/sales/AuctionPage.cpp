/*
 * Runs the auction room and the bid view, which are two node groups of one page. Room requests
 * carry a kind (enter, reveal one lot, paid refresh, automatic refresh), and the answer is read by
 * the kind of the request it belongs to. takeRoom merges the answer into basic_, and showRoom then
 * draws the lots and restarts the countdowns from it, so the merge has to come first. onExecute
 * watches the countdowns and asks for the automatic refresh. The bid view works from bid_, which
 * holds the chosen lot and the typed price and is cleared on the way back to the room.
 */
#include "events/sales/AuctionPage.h"

#include <cctype>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = UndergroundAuction_pb;
// How long the goods wait after a refresh, and how long a paid refresh blocks touches.
constexpr double kRevealDelay = 0.5;
constexpr double kTouchBlock = 0.8;
}  // namespace

// Accepts an optional sign, then digits only. "+0050" loses its sign and leading zeros and gives
// 50. "000" shrinks to "0" and is refused, as is "-5", so an accepted price is at least 1. A null
// refusal marks success.
AuctionPage::TypedPrice AuctionPage::parsePrice(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return {0, "@AuctionMustBeANumber"};
  // The cast is needed because isdigit is undefined for negative char values, which bytes of
  // non-English text can have.
  for (std::size_t k = i; k < text.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return {0, "@AuctionMustBeANumber"};
  while (i + 1 < text.size() && text[i] == '0') ++i;
  // The loop above stops before the last character, so at least one digit is left.
  const std::string digits = text.substr(i);
  if (digits == "0" || negative) return {0, "@AuctionMustBeANumber"};
  // Counted by digits first, so no length of text can overflow.
  if (digits.size() > 8) return {0, "@AuctionANumberIsLarge"};
  // At most eight digits reach this point, so the value is at most 99999999 and fits an int.
  const int value = std::stoi(digits);
  if (value > kHighestPrice) return {0, "@AuctionANumberIsLarge"};
  return {value, nullptr};
}

// Declares the answers and taps, then ties them to the page's creation hook. The lot buttons are
// bound as numbered groups, so their handlers receive a lot position from 1 to kLots.
AuctionPage::AuctionPage(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onHelpBtn", [this] { fl::pages::showTableHelp(layer_, "AuctionHelp", "@Explanation"); })
      .on("onRefresh", [this](host::PageContainer& c) { onBuyRefreshTime(c); })
      .on("omRankReward", [this] { fl::pages::postPushPage(layer_, "AuctionRankPage"); })
      .on("onRecordBtn", [this] { fl::pages::postPushPage(layer_, "AuctionTransationRecords"); })
      .numbered("onBtn", 1, kLots, [this](int lot) { onLotButton(lot); })
      .numbered("onClick", 1, kLots, [this](int lot) { onShowResItem(lot); })
      .on("mSaleItemsBtn", [this] { onShowResItem(bid_.auctionID); })
      // Back from the bid view to the room; the page stays.
      .on("mBackBtn",
          [this](host::PageContainer& c) {
            // The bid view opens with its answer: a back tapped before it
            // would be undone by the view opening after it.
            if (answers_.onItsWay(OP_pb::OPCODE_GET_AUCTION_BID_INFO_S) > 0) {
              layer_.log(std::string(kName) + ": the bid view is on its way; the tap on mBackBtn does nothing");
              return;
            }
            backToRoomPage(c);
          })
      .on("mClickBtn", [this](host::PageContainer& c) { layer_.host().os().showInputbox(c, 0, ""); })
      .on("onBidBtn1", [this](host::PageContainer& c) { confirAuctionPrice(c); });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
  layer_.host().registerScriptPage("AuctionRankPage");
  layer_.host().registerScriptPage("AuctionTransationRecords");
}

fl::LifeCycle AuctionPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("AuctionRoomPage.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .on("luaInputboxEnter", [this](host::PageContainer& c) { onInputboxEnter(c); })
      .init([] {})
      .unload([] {})
      .message([] {})
      .unexpected(layer_, "unExpected eventName : ");
}

// Builds the lot panels and fixed labels, then enters the room through backToRoomPage, so entering
// and returning from a bid share one request and one view reset.
void AuctionPage::onEnter(host::PageContainer& c) {
  page_ = &c;
  for (int i = 1; i <= kLots; ++i) {
    const std::string n = std::to_string(i);
    // The panels are held in panels_ as well as attached to the page, because showRoom runs their
    // animations later.
    panels_[static_cast<std::size_t>(i - 1)] = layer_.host().createContainer("AuctionRoomPageAnim" + n + ".ccbi");
    if (host::Node* anim = c.getVarNode("mAnim" + n)) {
      // Emptied first, so that a panel left from before does not stay beneath the new one.
      anim->removeAllChildren();
      anim->addChild(panels_[static_cast<std::size_t>(i - 1)]->asNode());
    }
  }
  const std::pair<const char*, const char*> texts[] = {{"mActivityTime", "@SurplusTimes"},
                                                       {"mRefreshTime", "@RefreshTimes"},
                                                       {"mRankReward", "@AuctionRankReward"},
                                                       {"mRecord", "@AuctionRecord"},
                                                       {"mBid1", "@AuctionBid"}};
  for (const auto& [label, key] : texts) fl::pages::setLabel(layer_, c, label, fl::pages::str(layer_, key));
  // The goods stay hidden until a room answer has filled them.
  setGoodsVisible(c, false);
  layer_.host().social().registerLibOS(c);
  backToRoomPage(c);
}

void AuctionPage::onExit(host::PageContainer& c) {
  bid_ = {};
  layer_.host().social().removeLibOS(c);
  // True means that a countdown is not being followed, so onExecute does no work for either of
  // these two until showRoom starts them again.
  IsCoolDownShowEndTime_ = true;
  IsCoolDownRefreshTime_ = true;
  host::TimeCalculator& timers = layer_.host().timers();
  for (const char* key : {kActivityEnd, kRefreshEnd, kShowEnd}) timers.removeTimeCalcultor(key);
  // Nothing scheduled by the room outlives it: the pending reveal is
  // dropped, and stopping the block's delay unblocks touches here.
  cancelReveal();
  if (host::Node* node = c.getVarNode("mNode1")) node->stopAllActions();
  touch_.lift(layer_);
  for (auto& panel : panels_) panel.reset();
  if (page_ == &c) page_ = nullptr;
}

// A countdown that was not created counts as run out, so callers need no separate check for it.
double AuctionPage::timeLeft(const std::string& key) const {
  const host::TimeCalculator& timers = layer_.host().timers();
  return timers.hasKey(key) ? timers.getTimeLeft(key) : 0;
}

// Updates the countdown labels and acts when one ends. The flags make an ending act once, although
// this method runs again and again while the page is open.
void AuctionPage::onExecute(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!IsCoolDownShowEndTime_) {
    if (common) fl::pages::setLabel(layer_, c, "mActivity", common->secondToDateXXYY(timeLeft(kActivityEnd)));
    if (timeLeft(kShowEnd) <= 0) {
      // Set before the removal, so that the next run does not remove the page from the hub a
      // second time.
      IsCoolDownShowEndTime_ = true;
      removeFromHub(layer_, c.getTag());
    }
  }
  if (timeLeft(kActivityEnd) <= 0) {
    // Once the activity is over, the refresh countdown is dropped as well, so the block below
    // cannot ask for a new room.
    IsCoolDownRefreshTime_ = true;
    fl::pages::setLabel(layer_, c, "mRefresh", fl::pages::str(layer_, "@TimeEnd"));
  }
  if (!IsCoolDownRefreshTime_) {
    const double left = timeLeft(kRefreshEnd);
    fl::pages::setLabel(layer_, c, "mRefresh", fl::Common::secondsToHHMMSS(std::max(left, 0.0)));
    if (left <= 0) {
      // Set before the request goes out; otherwise the following runs would find the time still at
      // zero and send it again.
      IsCoolDownRefreshTime_ = true;
      sendRoomRequest(AUCTION_REQUEST_INFO_PASSIVE);
    }
  }
}

// Returns whether the request went out. Callers change the view or block touches only after a true
// result, since a request that was held back brings no answer of its own.
bool AuctionPage::sendRoomRequest(int kind, int auctionID) {
  pb::OPGetAuctionInfo m;
  m.set_type(kind);
  // Only a reveal names a lot; the other kinds send 0, which takeRoom and showRoom treat as no
  // lot.
  m.set_auctionid(kind == AUCTION_REQUEST_INFO_SEE ? auctionID : 0);
  // A tap's room request on its way holds back the next tap's; the room's
  // own (entering, the automatic refresh) always go.
  return fl::pages::ask(layer_, answers_, OP_pb::OPCODE_GET_AUCTIONINFO_S, OP_pb::OPCODE_GET_AUCTIONINFO_C, m, true);
}

// Positions count from 1, so 0 and numbers past the last lot give nullptr. bid_.auctionID is also
// passed in here, so a lot's id is taken to be its position. The pointer refers into basic_ and
// must not be kept past the next room answer.
const pb::OPGetAuctionInfoRet::AuctionInfo* AuctionPage::lotAt(int position) const {
  if (position < 1 || position > basic_.auctioninfos_size()) return nullptr;
  return &basic_.auctioninfos(position - 1);
}

void AuctionPage::setGoodsVisible(host::PageContainer& c, bool on) {
  for (int i = 1; i <= kLots; ++i) {
    fl::pages::setVisible(layer_, c, "mItemIco" + std::to_string(i), on);
    fl::pages::setVisible(layer_, c, "mItemName" + std::to_string(i), on);
  }
}

// Does nothing when no reveal is pending, so it can be called freely on exit and before a new
// reveal is set up.
void AuctionPage::cancelReveal() {
  if (!revealEntry_) return;
  layer_.host().scheduler().unscheduleScriptEntry(*revealEntry_);
  revealEntry_.reset();
  timer_ = 0;
}

// Merges a room answer into basic_ and takes the player's gold and the refresh cost from it. It
// needs no page, so it can run after the visit that asked has ended.
void AuctionPage::takeRoom(const pb::OPGetAuctionInfoRet& m, const pb::OPGetAuctionInfo* asked) {
  // The answer is read as the request it answers asked: the kind and lot of
  // a later request would take or reveal the wrong lots. One no request
  // asked for is the whole room.
  const int kind = asked ? asked->type() : AUCTION_REQUEST_INFO_NONE;
  const int revealed = asked ? asked->auctionid() : 0;
  if (kind == AUCTION_REQUEST_INFO_SEE) {
    // A reveal answer carries its one lot at index 0, and that lot replaces the one at the asked
    // position: revealing lot 2 overwrites index 1. The other lots stay untouched.
    if (m.auctioninfos_size() == 0)
      layer_.log(std::string(kName) + ": a reveal answer without its lot");
    else if (revealed >= 1 && revealed <= basic_.auctioninfos_size())
      *basic_.mutable_auctioninfos(revealed - 1) = m.auctioninfos(0);
  } else {
    basic_ = m;
  }
  if (m.has_golds()) {
    PlayerTotals totals;
    totals.gold = m.golds();
    applyTotals(layer_, totals);
  }
  // The cost is sent only at times; an answer without it keeps the last known value.
  if (m.has_refreshcostgolds()) refreshCostGolds_ = m.refreshcostgolds();
}

// Draws the room from basic_ as takeRoom left it. The request's kind decides which countdowns
// restart, which animation the panels play and whether the goods appear at once or after a delay.
void AuctionPage::showRoom(host::PageContainer& c, const pb::OPGetAuctionInfoRet& m, const pb::OPGetAuctionInfo* asked) {
  const int kind = asked ? asked->type() : AUCTION_REQUEST_INFO_NONE;
  const int revealed = asked ? asked->auctionid() : 0;

  // A reveal restarts only the countdowns it carries times for; the room
  // data's times date from the last enter or refresh.
  const pb::OPGetAuctionInfoRet& times = kind == AUCTION_REQUEST_INFO_SEE ? m : basic_;
  host::TimeCalculator& timers = layer_.host().timers();
  if (times.has_activityendtime()) timers.createTimeCalcultor(kActivityEnd, times.activityendtime());
  if (times.has_leftrefreshtime()) timers.createTimeCalcultor(kRefreshEnd, times.leftrefreshtime());
  if (times.has_leftshowendtime()) timers.createTimeCalcultor(kShowEnd, times.leftshowendtime());
  IsCoolDownShowEndTime_ = false;
  // The automatic refresh waits for a countdown with time left: without one
  // the room would ask again on every frame and never let the player bid.
  IsCoolDownRefreshTime_ = timeLeft(kRefreshEnd) <= 0;
  // onExecute does not touch this label while the flag is true, so the zero is written here.
  if (IsCoolDownRefreshTime_) fl::pages::setLabel(layer_, c, "mRefresh", fl::Common::secondsToHHMMSS(0));
  fl::pages::setLabel(layer_, c, "mAuctionItemNum", std::to_string(refreshCostGolds_));

  setGoodsVisible(c, false);
  if (basic_.auctioninfos_size() < kLots)
    layer_.log(std::string(kName) + ": " + std::to_string(basic_.auctioninfos_size()) + " lots came; those are drawn");
  AuctionLogic* logic = layer_.module<AuctionLogic>();
  // Bounded by the panels and by the lots received, so a short answer draws what it has.
  for (int i = 1; i <= kLots && i <= basic_.auctioninfos_size(); ++i) {
    const auto& lot = basic_.auctioninfos(i - 1);
    host::PageContainer* panel = panels_[static_cast<std::size_t>(i - 1)].get();
    if (panel) {
      // On entering, lots still to be revealed get their own animation and the others the default
      // one. A reveal animates just the lot it was for, and the remaining kinds animate the whole
      // room.
      if (kind == AUCTION_REQUEST_INFO_ENTER)
        panel->runAnimation(lot.auctionstatus() == AuctionLogic::AUCTION_ITEM_STATUS_SEE ? "Timeline3" : "Default Timeline");
      else if (kind == AUCTION_REQUEST_INFO_SEE) {
        if (i == revealed) panel->runAnimation("Timeline1");
      } else
        panel->runAnimation("Timeline2");
    }
    // Goods of a lot that is still hidden are not filled in.
    if (lot.auctionstatus() != AuctionLogic::AUCTION_ITEM_STATUS_SEE)
      setResIconInfo(layer_, c, lot.reward(), {"mItemIco" + std::to_string(i), "mItemName" + std::to_string(i), {}, {}, {}, 0.72, true});
    if (logic) logic->setStatusValue(c, i, lot.auctionstatus());
  }
  // Only the newest answer reveals the goods.
  cancelReveal();
  // After a paid or automatic refresh the goods wait for the animation; for the other kinds they
  // show straight away.
  if (kind == AUCTION_REQUEST_INFO_ACTIVITY || kind == AUCTION_REQUEST_INFO_PASSIVE) {
    timer_ = 0;
    // With an interval of 0 the function runs on each frame and adds up the elapsed time itself.
    // At 0.2 seconds a frame, the sum passes 0.5 on the third run and the goods appear.
    revealEntry_ = layer_.host().scheduler().scheduleScriptFunc(guard_.wrap([this](double dt) {
      timer_ += dt;
      if (timer_ < kRevealDelay) return;
      // The entry is copied and the member cleared first, so by the time the goods show,
      // cancelReveal finds nothing pending.
      const std::optional<int> entry = revealEntry_;
      revealEntry_.reset();
      timer_ = 0;
      if (entry) layer_.host().scheduler().unscheduleScriptEntry(*entry);
      // The page is read from page_ when the delay ends, because it may have exited since the
      // delay began.
      if (page_) setGoodsVisible(*page_, true);
    }), 0, false);
  } else {
    setGoodsVisible(c, true);
    fl::pages::freeTouches(layer_);
  }
}

void AuctionPage::declareAnswers() {
  // The room's lots and the player's gold are taken once as each room answer
  // comes, whichever visit asked; the panels and countdowns follow on the
  // visit that asked.
  answers_
      .on<pb::OPGetAuctionInfoRet>(
          OP_pb::OPCODE_GET_AUCTIONINFO_S,
          [this](host::PageContainer& c, const pb::OPGetAuctionInfoRet& m, const pb::OPGetAuctionInfo* asked) {
            showRoom(c, m, asked);
          })
      .records([this](const pb::OPGetAuctionInfoRet& m, const pb::OPGetAuctionInfo* asked) { takeRoom(m, asked); });
  answers_.on<pb::OPGetAuctionBidInfoRet>(
      OP_pb::OPCODE_GET_AUCTION_BID_INFO_S,
      [this](host::PageContainer& c, const pb::OPGetAuctionBidInfoRet& m, const pb::OPGetAuctionBidInfo* asked) {
        bidStatus_ = m;
        // The bid view shows the lot its request named.
        if (asked) bid_.auctionID = asked->auctionid();
        openBidView(c, m);
      });
  answers_.on<pb::OPStartBidRet>(OP_pb::OPCODE_START_BID_S,
                                 [this](host::PageContainer& c, const pb::OPStartBidRet& m, const pb::OPStartBid* asked) {
                                   bidResult_ = m;
                                   // The price is taken from the request being answered, because
                                   // the player may have typed another one since. bid_ is the
                                   // fallback when no request is known.
                                   showBidResult(c, m, asked ? asked->auctionprice() : bid_.auctionPrice);
                                 });
  // With the rank popup open above the room, the push is the popup's.
  const auto rankAbove = [this] { return layer_.host().mainFrame().isPageShowing("AuctionRankPage"); };
  answers_
      .on<UserRewards_pb::OPUserRewardRet>(OP_pb::OPCODE_GOT_REWARDS,
                                           [this, rankAbove](const UserRewards_pb::OPUserRewardRet& m) {
                                             if (rankAbove()) return;
                                             if (AuctionLogic* logic = layer_.module<AuctionLogic>()) logic->listAuctionReward(m);
                                           })
      .records([this, rankAbove](const UserRewards_pb::OPUserRewardRet& m) {
        // The same check guards both halves, so a push that belongs to the popup is neither
        // applied nor listed here.
        if (rankAbove()) return;
        if (AuctionLogic* logic = layer_.module<AuctionLogic>()) logic->applyAuctionReward(m);
      });
}

// Checks the gold first, then the time left, and asks for confirmation only if a lot is still
// unrevealed, since a refresh would replace it unseen.
void AuctionPage::onBuyRefreshTime(host::PageContainer& c) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (layer_.host().serverData().getUserBasicInfo().goldcoins() < refreshCostGolds_) return box.Msg_Box_Lan("@BUYNotEnoughRMB");
  if (timeLeft(kActivityEnd) <= 0) return box.Msg_Box_Lan("@error_1036");
  bool hidden = false;
  for (const auto& lot : basic_.auctioninfos()) hidden = hidden || lot.auctionstatus() == AuctionLogic::AUCTION_ITEM_STATUS_SEE;
  if (!hidden) return refreshNow(c);
  if (fl::DecisionPageSmall* decision = layer_.module<fl::DecisionPageSmall>())
    decision->show(fl::pages::str(layer_, "@AuctionConfirRefresh"), guard_.wrap([this](bool yes) {
      // The question may be answered after the page has closed, so page_ is used and the container
      // from the tap is not captured.
      if (yes && page_) refreshNow(*page_);
    }));
}

void AuctionPage::refreshNow(host::PageContainer& c) {
  // A refresh held back by a room request on its way blocks nothing.
  if (!sendRoomRequest(AUCTION_REQUEST_INFO_ACTIVITY)) return;
  touch_.block(layer_);
  // The block is lifted by a delayed action on the node. Leaving the page stops that action, which
  // is why onExit lifts the block itself.
  if (host::Node* node = c.getVarNode("mNode1"))
    node->runAction(host::Action::sequence({host::Action::delay(kTouchBlock), host::Action::callFunc(guard_.wrap([this] { touch_.lift(layer_); }))}));
  timer_ = 0;
}

// The same button does different things by lot status: it reveals a hidden lot or opens the bid
// view of one that is open to bids.
void AuctionPage::onLotButton(int lot) {
  const auto* info = lotAt(lot);
  if (!info) return;
  switch (info->auctionstatus()) {
    case AuctionLogic::AUCTION_ITEM_STATUS_SEE: sendRoomRequest(AUCTION_REQUEST_INFO_SEE, info->auctionid()); return;
    case AuctionLogic::AUCTION_ITEM_STAUTS_BID: {
      pb::OPGetAuctionBidInfo m;
      m.set_auctionid(info->auctionid());
      // The lot is remembered only when the request has gone out, so a tap that was held back does
      // not switch the lot of a bid view already in use.
      if (fl::pages::ask(layer_, answers_, OP_pb::OPCODE_GET_AUCTION_BID_INFO_S, OP_pb::OPCODE_GET_AUCTION_BID_INFO_C, m,
                         true))
        bid_.auctionID = m.auctionid();
      return;
    }
    // Lots that are sold or failed have no action.
    default: return;
  }
}

void AuctionPage::onShowResItem(int lot) {
  const auto* info = lotAt(lot);
  // The goods of an unrevealed lot must not be shown early. The bid view's button passes
  // bid_.auctionID, which is 0 when no lot is chosen and so finds nothing.
  if (!info || info->auctionstatus() == AuctionLogic::AUCTION_ITEM_STATUS_SEE) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(info->reward().itemtype(), info->reward().itemid());
}

void AuctionPage::setPriceEntryVisible(host::PageContainer& c, bool on) {
  fl::pages::setVisible(layer_, c, "mHideNode", on);
  fl::pages::setVisible(layer_, c, "mClickBtn", on);
}

// Switches from the room to the bid view and fills it from the answer. The lot's goods come from
// basic_, while the bidders, the stage and the earlier price come from the message.
void AuctionPage::openBidView(host::PageContainer& c, const pb::OPGetAuctionBidInfoRet& m) {
  fl::pages::setVisible(layer_, c, "mNode1", false);
  fl::pages::setVisible(layer_, c, "mNode2", true);
  fl::pages::setVisible(layer_, c, "mBPriceExplain1", true);
  setPriceEntryVisible(c, true);
  // The room's countdowns are not followed while the bid view is open, so no automatic refresh
  // replaces the lots beneath it. The room answer after going back starts them again.
  IsCoolDownShowEndTime_ = true;
  IsCoolDownRefreshTime_ = true;
  if (const auto* lot = lotAt(bid_.auctionID))
    setResIconInfo(layer_, c, lot->reward(), {"mSaleItemsPic", "mBItemName", std::string("mSCbanner"), {}, {}, 0.44, false});
  fl::pages::setVisible(layer_, c, "mSCbanner", false);
  for (const char* n : {"mBnode1", "mHideNode", "mPlayerHideNode", "mBHideNode"}) fl::pages::setVisible(layer_, c, n, true);
  // Stage 1 shows one node group and other stages show the other; exactly one of the two is
  // visible.
  const bool first = m.bidstagestatus() == 1;
  fl::pages::setVisible(layer_, c, "mBnode4", first);
  fl::pages::setVisible(layer_, c, "mBnode3", !first);
  if (m.playerinfos_size() < 2)
    layer_.log(std::string(kName) + ": " + std::to_string(m.playerinfos_size()) + " bidders came; those are drawn");
  for (int p = 0; p < 2 && p < m.playerinfos_size(); ++p) {
    const pb::BidPlayerInfo& player = m.playerinfos(p);
    // A bidder's name appears on two labels: the first bidder fills numbers 1 and 2, the second 3
    // and 4.
    for (int k = 1; k <= 2; ++k) fl::pages::setTTFLabel(layer_, c, "mBPlayerName" + std::to_string(2 * p + k), player.playername());
    const host::TableItem* crew = layer_.host().tableManagers().find("DiscipleTableManager", player.discipleid());
    if (crew && !crew->bodypic().empty())
      fl::pages::setSprite(layer_, c, "mPic" + std::to_string(p + 1), crew->bodypic());
    else
      layer_.log(std::string(kName) + ": no crew row " + std::to_string(player.discipleid()) + "; the picture stays");
  }
  fl::pages::setLabel(layer_, c, "mBPrice1", " ");
  fl::pages::setLabel(layer_, c, "mBPriceExplain1", fl::pages::str(layer_, "@AuctionResetPrice"));
  fl::pages::setLabel(layer_, c, "mBPrice2", "0");
  fl::pages::setLabel(layer_, c, "mSaleItemsText", " ");
  fl::pages::setLabel(layer_, c, "mBid2", " ");
  // A price in the answer replaces the blank defaults set just above, with the same text that
  // showBidResult uses for result 2.
  if (m.has_auctionprice()) {
    fl::pages::setLabel(layer_, c, "mSaleItemsText", fl::pages::str(layer_, "@AuctionFailed1"));
    fl::pages::setLabel(layer_, c, "mBPrice2", std::to_string(m.auctionprice()));
  }
}

// A refused text leaves the earlier price and its label as they were; an accepted one replaces
// both and blanks the prompt.
void AuctionPage::onInputboxEnter(host::PageContainer& c) {
  const TypedPrice typed = parsePrice(c.getInputboxContent());
  if (typed.refusal) return layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, typed.refusal));
  bid_.auctionPrice = typed.value;
  fl::pages::setLabel(layer_, c, "mBPrice1", std::to_string(typed.value));
  fl::pages::setLabel(layer_, c, "mBPriceExplain1", " ");
}

void AuctionPage::confirAuctionPrice(host::PageContainer&) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (layer_.host().serverData().getUserBasicInfo().goldcoins() < bid_.auctionPrice)
    return box.Msg_Box(fl::pages::str(layer_, "@BUYNotEnoughRMB"));
  // 0 stands for no price typed yet. It cannot be a typed price, because parsePrice refuses zero.
  if (bid_.auctionPrice == 0) return box.Msg_Box(fl::pages::str(layer_, "@AuctionHaveNoneNumber"));
  fl::DecisionPageSmall* decision = layer_.module<fl::DecisionPageSmall>();
  if (!decision) return;
  // Copied so that the bid sent is the one the player confirmed, even if bid_ changes or is
  // cleared while the question is open.
  const int id = bid_.auctionID, price = bid_.auctionPrice;
  decision->show(replaceAll(fl::pages::str(layer_, "@AuctionConfigPrice"), "#v1#", std::to_string(price)),
                 guard_.wrap([this, id, price](bool yes) {
                   if (!yes) return;
                   pb::OPStartBid m;
                   m.set_auctionid(id);
                   m.set_auctionprice(price);
                   fl::pages::ask(layer_, answers_, OP_pb::OPCODE_START_BID_S, OP_pb::OPCODE_START_BID_C, m, true);
                 }));
}

// Result 1 is a win and closes the price entry. Result 2 lets the player bid again, so the entry
// is not hidden. Other results close the entry and leave both prices on view.
void AuctionPage::showBidResult(host::PageContainer& c, const pb::OPStartBidRet& m, int bidPrice) {
  using fl::pages::setLabel;
  fl::pages::setVisible(layer_, c, "mBnode1", true);
  fl::pages::setVisible(layer_, c, "mBnode3", true);
  fl::pages::setVisible(layer_, c, "mBnode4", false);
  if (m.auctionresult() == 1) {
    setPriceEntryVisible(c, false);
    fl::pages::setVisible(layer_, c, "mBHideNode", false);
    setLabel(layer_, c, "mSaleItemsText", fl::pages::str(layer_, "@AuctionSuccess"));
    AuctionLogic* logic = layer_.module<AuctionLogic>();
    // Despite its name, this method returns one of the two win lines.
    setLabel(layer_, c, "mBid2", logic ? logic->getRandFailedDes() : "");
    setLabel(layer_, c, "mBPrice2", "0");
  } else if (m.auctionresult() == 2) {
    setLabel(layer_, c, "mBPrice2", std::to_string(m.auctionprice()));
    setLabel(layer_, c, "mBPrice1", " ");
    setLabel(layer_, c, "mBPriceExplain1", fl::pages::str(layer_, "@AuctionResetPrice"));
    setLabel(layer_, c, "mSaleItemsText", fl::pages::str(layer_, "@AuctionFailed1"));
    setLabel(layer_, c, "mBid2", "");
    // Back to 0, so that confirming again without typing a new price is turned down by
    // confirAuctionPrice.
    bid_.auctionPrice = 0;
  } else {
    setPriceEntryVisible(c, false);
    setLabel(layer_, c, "mBPrice2", std::to_string(m.auctionprice()));
    // Shows the price that was sent, which the caller takes from the request and not from the
    // label.
    setLabel(layer_, c, "mBPrice1", std::to_string(bidPrice));
    setLabel(layer_, c, "mSaleItemsText", fl::pages::str(layer_, "@AuctionFailed2"));
    setLabel(layer_, c, "mBid2", "");
  }
}

// Sends the enter request and returns the page to its room state. It serves the back button and
// onEnter, so it must also work when no bid view was open.
void AuctionPage::backToRoomPage(host::PageContainer& c) {
  // A back held back by a room request on its way leaves the view as it is.
  if (!sendRoomRequest(AUCTION_REQUEST_INFO_ENTER)) return;
  fl::pages::setVisible(layer_, c, "mNode1", true);
  fl::pages::setVisible(layer_, c, "mNode2", false);
  fl::pages::setVisible(layer_, c, "mBPriceExplain1", false);
  setPriceEntryVisible(c, true);
  // The countdowns rest until the answer to this request reaches showRoom, which sets both flags
  // anew.
  IsCoolDownShowEndTime_ = true;
  IsCoolDownRefreshTime_ = true;
  // Drops the chosen lot and typed price, so the next bid view does not begin with values from
  // this one.
  bid_ = {};
}


}  // namespace events

/*
 * Serves several hub pages from one base, each with its own answers and presses but all sharing
 * one state. Entering a page makes it the owner of that state and asks for its activity's info.
 * The records steps store what an answer carries under the activity its request named, and the
 * page steps draw it if the page still owns the state. takeInfo then fills the list and starts the
 * countdown, which onExecute keeps moving. A claim saves the list offset, and closing its reward
 * popup removes the event from the hub.
 */
#include "events/rewards/RankFeedback.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
constexpr const char* kLayout = "MidAutumnARecharge.ccbi";
constexpr const char* kCell = "MidAutumnARechargeContent.ccbi";
// onEnter registers both messages and onExit removes them; onReceiveMessage removes them earlier
// when the hub moves to another entry.
constexpr int kMessages[] = {host::MSG_MAINFRAME_POPPAGE, host::MSG_ADVENTUREPAGE_HASCHANGE};
constexpr const char* kList = "mMAESv";
}  // namespace

// Sets up the pages this event relies on. onReceiveMessage later compares popped page names with
// GoodsShowListPage and AdventureRank, so the names must stay the same in both places.
RankFeedback::RankFeedback(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require("CommonHelpPage");
  layer_.require("GoodsShowListPage");
  layer_.host().registerScriptPage("AdventureRank");
}

// Builds everything one page name needs: its answers, its presses and its creation hook. The
// handlers keep the Presses object by reference; it sits on the heap under pages_, so adding more
// pages does not move it. Building the same name twice would replace the object that the earlier
// handlers refer to.
void RankFeedback::newRankFeedback(const std::string& pageName) {
  PageState& state = pages_[pageName];
  state.answers = std::make_unique<fl::Answers>(layer_, pageName);
  state.presses = std::make_unique<fl::Presses>(layer_, pageName);
  const fl::Presses& presses = *state.presses;
  // What an answer keeps is taken once, for the activity its request named
  // (an answer no request waits for, by the page that owns the state); the
  // owner draws only an answer of its own activity.
  state.answers
      ->onceAsked<ChargeInfoRet>(OP_pb::OPCODE_GET_RANK_INFORET_S,
                                 [this, pageName, &presses](host::PageContainer& c, const ChargeInfoRet& m) {
                                   if (drawsAnswer(pageName)) takeInfo(presses, c, m);
                                 })
      .records([this, pageName](const ChargeInfoRet& m, const ChargeInfo* asked) {
        // With no request to name the activity, the answer could belong to any page of the base,
        // so a page that does not own the state leaves it alone.
        if (!asked && !owns(pageName)) return;
        keepInfo(answered(asked ? std::optional<int>(asked->adventureid()) : std::nullopt), m);
      })
      .onceAsked<ChargeClaimRet>(OP_pb::OPCODE_GET_RANK_REWARDRET_S,
                                 [this, pageName, &presses](host::PageContainer& c, const ChargeClaimRet& m) {
                                   if (drawsAnswer(pageName)) takeClaimAnswer(presses, c, m);
                                 })
      .records([this, pageName](const ChargeClaimRet& m, const ChargeClaim* asked) {
        if (!asked && !owns(pageName)) return;
        // Noted before the error check because drawsAnswer compares this activity with the
        // owner's; otherwise the page step could judge an error answer by the activity of an
        // earlier one.
        const int activity = answered(asked ? std::optional<int>(asked->adventureid()) : std::nullopt);
        // A refused claim carries nothing to record; its message is shown by takeClaimAnswer.
        if (m.has_errorcode()) return;
        recordChargeClaim(layer_, m);
        keepInfo(activity, m.chargeinfo());
      });
  // The same button name serves two places: on the page it leads to the place to make progress,
  // and inside a list row it claims that row's tier.
  state.presses->on("onMAARButton", [this](host::PageContainer& c) { onUpRank(c); })
      .on("onExplanation", [this] { showHelp(layer_, shared_.texts.help); })
      .row(kList, "onMAARButton",
           [this, pageName](host::PageContainer& cell) {
             if (std::optional<int> row = rowOf(cell)) onClaim(pageName, *row);
           })
      .numberedRow(kList, "onMAARCFace", 1, 3, [this](host::PageContainer& cell, int k) {
        if (std::optional<int> row = rowOf(cell)) onRewardFace(*row, k);
      });
  fl::pages::defineCreationHook(layer_, *state.answers, "OnCreate__" + pageName,
                                guard_.wrap(presses.routed(lifeCycle(pageName))));
}

fl::LifeCycle RankFeedback::lifeCycle(const std::string& page) {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this, page](host::PageContainer& c) { onEnter(page, c); })
      .exit([this, page](host::PageContainer& c) { onExit(page, c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .message([this, page](host::PageContainer& c) { onReceiveMessage(page, c); });
}

// A page starts with activity -1 and the shared id starts at 0, so no page owns the state before
// one is entered with a hub entry. An unknown name owns nothing.
bool RankFeedback::owns(const std::string& page) const {
  auto it = pages_.find(page);
  return it != pages_.end() && it->second.advenId == shared_.adventureId;
}

// Remembers the result for drawsAnswer, which runs in the page step, so the records step has to
// come first. A request for activity 12 gives 12 even if activity 15 now owns the state; without a
// request the result is 15.
int RankFeedback::answered(std::optional<int> activity) {
  answeredActivity_ = activity.value_or(shared_.adventureId);
  return answeredActivity_;
}

bool RankFeedback::drawsAnswer(const std::string& page) const {
  // An answer to another activity's request (one asked by a page built from
  // the base before this one was entered) is no answer of the owner's.
  return owns(page) && answeredActivity_ == shared_.adventureId;
}

void RankFeedback::keepInfo(int activity, const ChargeInfoRet& info) {
  if (activity != shared_.adventureId) {
    // Another activity's texts go to that activity's cache, not to the held ones.
    ActivityTexts theirs;
    // Starts from what that activity has cached, so the answer is applied over its own texts and
    // not over the owner's.
    loadCachedTexts(layer_.host().userDefaults(), TextCacheKeys::of(activity), theirs);
    takeChargeTexts(layer_, activity, theirs, info);
    return;
  }
  takeChargeTexts(layer_, activity, shared_.texts, info);
  // A figure the answer leaves out keeps its last value: an answer with just a rank changes the
  // rank and leaves the level as it was.
  if (info.has_level()) shared_.level = info.level();
  if (info.has_rank()) shared_.rank = info.rank();
  if (info.has_rechargenum()) shared_.rechargeNum = info.rechargenum();
  if (info.has_viplevel()) shared_.vipLevel = info.viplevel();
}

// Makes the page the owner of the shared state. The activity id must be in place before sendInfo,
// which reads it for the request.
void RankFeedback::onEnter(const std::string& page, host::PageContainer& c) {
  ActivityIdentity id = identityOf(layer_, c);
  PageState& state = pages_[page];
  state.tag = id.tag;
  // Without a hub entry there is no activity to ask about: the page stays
  // empty and leaves the shared state to its owner.
  if (!id.adventureId) {
    // Drops any activity from an earlier visit, so owns() does not match this page to the present
    // owner.
    state.advenId = -1;
    return;
  }
  state.advenId = *id.adventureId;
  shared_.adventureId = state.advenId;
  shared_.owner = &c;
  // The offset and the popup flag belong to the list and claim of the visit before; kept, they
  // would scroll this list or end this event wrongly.
  shared_.savedOffset.reset();
  shared_.claimPopupOpen = false;
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
  // The answers were declared when the page was built but are asked for this container only now;
  // the early return above leaves them unasked.
  state.answers->asked(c, OP_pb::OPCODE_GET_RANK_INFORET_S);
  state.answers->asked(c, OP_pb::OPCODE_GET_RANK_REWARDRET_S);
  for (int m : kMessages) c.registerMessage(m);
  sendInfo(page);
}

void RankFeedback::sendInfo(const std::string& page) {
  if (const fl::Answers* answers = pages_[page].answers.get())
    sendChargeInfo(layer_, *answers, OP_pb::OPCODE_GET_RANK_INFORET_S, OP_pb::OPCODE_GET_RANK_INFO_C, shared_.adventureId,
                   shared_.texts);
}

void RankFeedback::onExit(const std::string& page, host::PageContainer& c) {
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
  for (int m : kMessages) c.removeMessage(m);
  // Another page built from the base may own the shared state: its list,
  // offset and countdown label stay.
  if (shared_.owner == &c) {
    shared_.owner = nullptr;
    // With no items, rowOf finds no row, so a late press on a cell does nothing. The texts and
    // figures stay in the shared state.
    shared_.items.clear();
    shared_.savedOffset.reset();
    shared_.timerLabel.clear();
    shared_.claimPopupOpen = false;
  }
  (void)page;
}

void RankFeedback::onExecute(host::PageContainer& c) {
  // The label name is empty until buildItem has picked one, so there is nothing to tick before the
  // first info is drawn. A container that is not the owner must not step the countdown.
  if (&c != shared_.owner || shared_.timerLabel.empty()) return;
  // step yields a value just when there is a time to write; on other frames the label is left
  // alone.
  if (auto left = shared_.countdown.step(layer_.host().timers()))
    fl::pages::setLabel(layer_, c, shared_.timerLabel, timeLeftText(layer_, *left));
}

// On an error it shows the message and leaves the list and the popup flag untouched. On success it
// shows the rewards and redraws from the info inside the claim answer, with no second request.
void RankFeedback::takeClaimAnswer(const fl::Presses& presses, host::PageContainer& c, const ChargeClaimRet& m) {
  if (m.has_errorcode()) {
    layer_.host().messageBox().Msg_Box_Lan(keyWithCode("@AdventureRechargeError", m.errorcode()));
    return;
  }
  showClaimedRewards(layer_, m.reward());
  // Lets onReceiveMessage tell this popup's close from that of a reward preview.
  shared_.claimPopupOpen = true;
  takeInfo(presses, c, m.chargeinfo());
  // Has to follow takeInfo, which clears and rebuilds the list the offset applies to.
  if (shared_.savedOffset) setListOffset(c, *shared_.savedOffset);
}

void RankFeedback::takeInfo(const fl::Presses& presses, host::PageContainer& c, const ChargeInfoRet& info) {
  shared_.lastTime = info.lasttime();
  shared_.items.assign(info.items().begin(), info.items().end());
  shared_.type = info.chargetype();
  if (fl::Common* common = layer_.module<fl::Common>()) common->clearScrollView(&c);
  buildItem(presses, c);
}

// Draws the page by the answer's kind: 2 shows the level rank, 3 the arena rank, and 4 or any
// other value the recharge figures. The kind also picks the label the countdown writes to.
void RankFeedback::buildItem(const fl::Presses& presses, host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  fl::pages::setLabel(layer_, c, "mMidAutumnTitle1", shared_.texts.head.value_or(""));
  fl::pages::setLabel(layer_, c, "mMAARPrompt", shared_.texts.tail.value_or(""));
  const int kind = shared_.type;
  fl::Common::setNodeVisible(c.getVarNode("mMAARMod"), false);
  // The two panels exclude each other: the level rank uses mOSANode, and every other kind uses
  // mMACumMode.
  fl::Common::setNodeVisible(c.getVarNode("mMACumMode"), kind != LEVEL_RANK);
  fl::Common::setNodeVisible(c.getVarNode("mOSANode"), kind == LEVEL_RANK);
  // Figures an answer has not carried yet show as empty.
  auto figure = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string{}; };
  host::Language& lang = layer_.host().language();
  if (kind == LEVEL_RANK) {
    fl::pages::setLabel(layer_, c, "mMenuName", common->getLanguageString("@TopRank", 10));
    fl::pages::setLabel(layer_, c, "mOSALV", lang.getString("@CurrLevel") + figure(shared_.level));
    fl::pages::setLabel(layer_, c, "mOSARank", lang.getString("@Rank") + figure(shared_.rank));
    // buildItem and onExecute both write the time to this label, so each branch must name one
    // inside the panel it shows.
    shared_.timerLabel = "mOSANum1";
  } else if (kind == ARENA_RANK) {
    fl::pages::setLabel(layer_, c, "mMenuName", lang.getString("@GoArena"));
    fl::pages::setLabel(layer_, c, "mMACumNum2", lang.getString("@CurrRank") + figure(shared_.rank));
    shared_.timerLabel = "mMACumNum1";
  } else {
    fl::pages::setLabel(layer_, c, "mMenuName", lang.getString("@ImmRecharge"));
    fl::pages::setLabel(layer_, c, "mMACumNum2",
                    common->getLanguageString("@CurrRecharge", figure(shared_.rechargeNum), figure(shared_.vipLevel)));
    shared_.timerLabel = "mMACumNum1";
  }
  common->buildItems(&c, static_cast<int>(shared_.items.size()), kCell,
                     guard_.wrap(presses.rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                       if (event != "luaRefreshItemView") return;
                       // Rows count from 1 and the vector from 0, so row 1 draws items[0].
                       if (std::optional<int> row = rowOf(cell))
                         drawChargeTier(layer_, cell, shared_.items[static_cast<std::size_t>(*row - 1)], {});
                     })));
  if (host::CCReViScrollViewFacade* f = c.getFacadeField("m_pScrollViewFacade"))
    layer_.host().scriptMath().setSwallowsTouches(f->scrollView());
  // The activity id in the name keeps the timers of two activities apart, as with RankFeedback_12
  // and RankFeedback_15. It must be set before start uses it.
  shared_.countdown.timer = "RankFeedback_" + std::to_string(shared_.adventureId);
  // When the countdown does not start, the label shows a time left of 0.
  if (shared_.countdown.start(layer_.host().timers(), shared_.lastTime))
    fl::pages::setLabel(layer_, c, shared_.timerLabel, timeLeftText(layer_, shared_.lastTime));
  else
    fl::pages::setLabel(layer_, c, shared_.timerLabel, common->getLanguageString("@TimeLeft", 0));
}

std::optional<int> RankFeedback::rowOf(const host::PageContainer& cell) const {
  // A row past the end of a shorter list draws nothing and ignores presses.
  return fl::pages::shownRow(cell, static_cast<int>(shared_.items.size()));
}

void RankFeedback::onClaim(const std::string& page, int row) {
  const fl::Answers* answers = pages_[page].answers.get();
  if (!answers) return;
  AdventureCharge_pb::OPAdventureChargeGetRewards m;
  m.set_adventureid(shared_.adventureId);
  // The tier is named by its row number from 1, not by an id taken from the item.
  m.set_id(row);
  // A tier's claim on its way holds back that tier's taps only.
  if (!fl::pages::askFor(layer_, *answers, fl::pages::rowKey(row), OP_pb::OPCODE_GET_RANK_REWARDRET_S,
                         OP_pb::OPCODE_GET_RANK_REWARD_C, m, true))
    return;
  // Saved once the claim has gone out, for takeClaimAnswer to put back after the rebuild.
  if (shared_.owner) shared_.savedOffset = listOffset(*shared_.owner);
}

void RankFeedback::onRewardFace(int row, int k) {
  // The row must come from rowOf, as the press handler ensures; there is no range check here.
  const ChargeItem& item = shared_.items[static_cast<std::size_t>(row - 1)];
  // A tier may fill fewer than its three frames: with two rewards, a tap on frame 3 does nothing.
  if (k > item.rewards_size()) return;
  // A preview opened from a frame is not the claim's popup.
  shared_.claimPopupOpen = false;
  if (fl::Common* common = layer_.module<fl::Common>())
    common->showResInfo(item.rewards(k - 1).rewardstype(), item.rewards(k - 1).rewardsid());
}

// Sends the player where progress is made, by the kind of the last info drawn: the arena, the rank
// list or, for any other kind, the recharge page.
void RankFeedback::onUpRank(host::PageContainer& c) {
  (void)c;
  if (shared_.type == ARENA_RANK) {
    // A missing or unreadable setting opens the arena at any level.
    const int needed = fl::toInteger<int>(layer_.host().settings().getSetting("oepnArenaLevel")).value_or(0);
    // The needed level itself is enough: with a setting of 20, level 20 enters and level 19 gets
    // the message. Without the common module the message shows the bare text key.
    if (layer_.host().serverData().getUserBasicInfo().level() < needed) {
      fl::Common* common = layer_.module<fl::Common>();
      layer_.host().messageBox().Msg_Box(common ? common->getLanguageString("@LevelForArena", needed) : "@LevelForArena");
      return;
    }
    return fl::pages::postChangePage(layer_, "ArenaPage");
  }
  if (shared_.type == LEVEL_RANK) {
    // The id is put on the blackboard before the push is posted, so it is already there when the
    // AdventureRank page opens.
    if (fl::Common* common = layer_.module<fl::Common>())
      common->setBlackBoardVariable(host::Value("AdventureRank_ID"), host::Value(shared_.adventureId));
    return fl::pages::postPushPage(layer_, "AdventureRank");
  }
  fl::pages::postPushPage(layer_, "RechargePage");
}

void RankFeedback::onReceiveMessage(const std::string& page, host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m) return;
  if (m->getTypeId() == host::MSG_ADVENTUREPAGE_HASCHANGE) {
    const auto* sw = m->getTrueType<host::MsgAdventurePageHasChange>();
    // The hub still points at this page's entry, so its messages stay registered.
    if (sw && sw->index() == pages_[page].tag) return;
    // Once the hub has moved on, the page stops listening, and a later popup close no longer
    // reaches it.
    for (int t : kMessages) c.removeMessage(t);
    return;
  }
  const std::optional<std::string> popped = fl::pages::poppedPage(c);
  // A popup closing over another page of the base is not this page's business, so ownership is
  // checked before the name.
  if (!popped || !owns(page)) return;
  if (*popped == "GoodsShowListPage") {
    // Only the close of this event's own claim result ends it for the player.
    if (!shared_.claimPopupOpen) return;
    shared_.claimPopupOpen = false;
    removeFromHub(layer_, pages_[page].tag);
  } else if (*popped == "AdventureRank") {
    // The info is asked again on return, which redraws the list and figures through takeInfo.
    sendInfo(page);
  }
}

}  // namespace events

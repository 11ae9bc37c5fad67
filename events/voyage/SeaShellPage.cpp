/*
 * Turns server answers into the drawn picking page. applyInfo folds the info answer and both kinds
 * of pick answer into info_, and refreshPage draws from info_ alone, so a reopened page starts
 * from what was last known. A pick goes through onPick and sendPick; its answer starts an
 * animation with touches blocked, and the reward push waits in reward_ready until that animation
 * ends. The feed of recent picks and the two countdowns advance from onExecute. page_ is set only
 * between enter and exit, and the code that uses it tests it first.
 */
#include "events/voyage/SeaShellPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "events/voyage/SeaShellRank.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = SeaShell_pb;
constexpr const char* kLayout = "SeashellPik.ccbi";
constexpr const char* kAnimLayout = "SeashellPikAnim.ccbi";
constexpr const char* kFeedCell = "DeepMereInfo.ccbi";
constexpr const char* kMarquee = "mSV";
constexpr int kMarqueeCells = 10;
constexpr float kMarqueeStep = 4;
// A feed this long, all of the best colour, is full: every new one restarts the line.
constexpr int kFullFeed = 30;

}  // namespace

// Lays the segments end to end from originX, each centred on its own share. Counts {10, 10, 20,
// 30, 30} with scale 1, width 200 and left edge 0 give scales 0.1, 0.1, 0.2, 0.3, 0.3 and centres
// 10, 30, 60, 110, 170. Missing counts are taken as 0, so the result has Max entries whatever the
// input length.
std::vector<SeaShellPage::Segment> SeaShellPage::ratioBar(const std::vector<int>& counts, float originScale,
                                                          float originWidth, float originX) {
  // A double, so that count / total below is not an integer division, which would give 0 for
  // nearly every share.
  double total = 0;
  for (int i = 0; i < Max; ++i) total += i < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(i)] : 0;
  std::vector<Segment> out;
  float x = originX;
  for (int i = 0; i < Max; ++i) {
    const int count = i < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(i)] : 0;
    // No shells at all: nothing to share out, every segment is empty.
    const float ratio = total > 0 ? static_cast<float>(count / total) * originScale : 0.0f;
    const float width = originWidth * ratio;
    out.push_back({ratio, x + width / 2});
    x += width;
  }
  return out;
}

// The result runs from Timeline1 to Timeline5: quality 3 gives Timeline4, 5 wraps to Timeline1,
// and -1 gives Timeline5, because adding Max undoes the negative remainder C++ leaves.
std::string SeaShellPage::pickTimeline(int quality) {
  // Floored, so a quality the server sends out of range still names one of the five.
  const int r = ((quality % Max) + Max) % Max;
  return "Timeline" + std::to_string(r + 1);
}

SeaShellPage::SeaShellPage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.host().registerScriptPage("SeaShellRankPage");
  // Must exist before declareAnswers and the handler setup below, which all register on it.
  commonPage_ = fl::CommonPage::create(layer_, kName, fl::CommonPage::Options{});
  declareAnswers();
  using F = std::function<void(host::PageContainer&)>;
  commonPage_->lifeCycle()
      .load(F(guard_.wrap([this](host::PageContainer& c) { onLoad(c); })))
      .enter(F(guard_.wrap([this](host::PageContainer& c) { onEnter(c); })))
      .exit(F(guard_.wrap([this](host::PageContainer& c) { onExit(c); })))
      .execute(F(guard_.wrap([this](host::PageContainer& c) { onExecute(c); })));
  commonPage_->presses()
      .on("onBuy", guard_.wrap([this](host::PageContainer& c) { onPick(c, false); }))
      .on("onBuyTen", guard_.wrap([this](host::PageContainer& c) { onPick(c, true); }))
      .on("onIntegral", guard_.wrap([this](host::PageContainer&) {
            fl::pages::open<SeaShellRankPage>(layer_, {info_.version});
          }))
      .on("onHelp", guard_.wrap([this](host::PageContainer&) {
            if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(info_.help_info.value_or(""));
          }))
      .numbered("onShellBtn", 1, Max, guard_.wrap([this](host::PageContainer&, int i) { showPreview(i); }));
}

// --- life cycle

void SeaShellPage::onLoad(host::PageContainer& c) {
  // Kept for countdown, which passes it to removeFromHub once both timers have run out.
  info_.adventure_tag = c.getTag();
  c.loadCcbiFile(kLayout);
  // The bar's base values are taken once, before refreshPage first rescales and moves mSlot1;
  // measuring a slot already drawn would shrink the bar. The flag is set even when the node is
  // missing, so the scale and width then stay 0 and the miss is logged once.
  if (!info_.measured) {
    info_.measured = true;
    if (host::Node* first = c.getVarNode("mSlot1")) {
      info_.origin_scale = first->getScaleX();
      info_.origin_width = first->getContentSize().width;
      // The segment is centred on its position: this is its left edge.
      info_.origin_x = first->getPosition().x - info_.origin_scale * info_.origin_width / 2;
    } else {
      layer_.log("SeaShellPage: the layout has no mSlot1; the bar has no width");
    }
  }
  // The holder is emptied first so that a second load does not stack another animation on the old
  // one. anim_ keeps a reference of its own, since picks start timelines on it later.
  if (host::Node* holder = c.getVarNode("mAniNode")) {
    holder->removeAllChildren();
    anim_ = layer_.host().createContainer(kAnimLayout);
    anim_->registerFunctionHandler(guard_.wrap([this](const std::string& event, host::PageContainer&) {
      if (event == "luaOnAnimationDone") onPickAnimationDone();
    }));
    holder->addChild(anim_->asNode());
  }
}

// Asks for fresh info with the version last received (0 before any answer), then draws what info_
// already holds. page_ has to be set before rebuildMarquee, which does nothing without it.
void SeaShellPage::onEnter(host::PageContainer& c) {
  page_ = &c;
  pb::OPSeaShellInfo m;
  m.set_version(info_.version);
  fl::pages::ask(layer_, commonPage_->answers(), c, OP_pb::OPCODE_SEASHELL_INFO_S, OP_pb::OPCODE_SEASHELL_INFO_C, m, true);
  refreshPage(c);
  fl::Common* common = layer_.module<fl::Common>();
  host::ScrollView* view = c.getVarScrollView(kMarquee);
  // Set up once per entry: onExit deletes the scroll view and clears the flag. If the common
  // module or the view is absent the flag stays false and rebuildMarquee returns early.
  if (!marqueeReady_ && common && view) {
    // stepMarquee sets the offset on every frame, so a drag by the player would only fight with
    // it.
    view->setTouchEnabled(false);
    common->initScrollView(&c, kMarquee, kMarqueeCells);
    marqueeReady_ = true;
  }
  if (view) info_.messages_offset_x = view->getViewSize().width / 2;
  rebuildMarquee();
}

void SeaShellPage::onExit(host::PageContainer& c) {
  // Leaving in the middle of a pick animation would otherwise keep the touch block that
  // startPickAnimation put on.
  touch_.lift(layer_);
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
  marqueeReady_ = false;
  page_ = nullptr;
}

void SeaShellPage::onExecute(host::PageContainer& c) {
  stepMarquee();
  countdown(c);
}

// --- answers

void SeaShellPage::declareAnswers() {
  // The event info (counts, prices, the version, the gold) is kept while the
  // module lives: taken once from each answer, whichever page stands.
  commonPage_->answers()
      .on<pb::OPSeaShellInfoRet>(OP_pb::OPCODE_SEASHELL_INFO_S,
                                 [this](host::PageContainer& c, const pb::OPSeaShellInfoRet&) { refreshPage(c); })
      .records([this](const pb::OPSeaShellInfoRet& m) { applyInfo(m); });
  commonPage_->answers()
      .on<pb::OPCollectRet>(OP_pb::OPCODE_SEASHELL_COLLECT_S,
                            [this](host::PageContainer& c, const pb::OPCollectRet& m) {
                              startPickAnimation(pickTimeline(m.quality()));
                              refreshPage(c);
                            })
      .records([this](const pb::OPCollectRet& m) { applyInfo(m.shellinfo()); });
  commonPage_->answers()
      .on<pb::OPTenCollectRet>(OP_pb::OPCODE_SEASHELL_TENCOLLECT_S,
                               [this](host::PageContainer& c, const pb::OPTenCollectRet&) {
                                 // Ten shells have no single quality, so they share one timeline,
                                 // outside the five that pickTimeline can return.
                                 startPickAnimation("Timeline6");
                                 refreshPage(c);
                               })
      .records([this](const pb::OPTenCollectRet& m) { applyInfo(m.shellinfo()); });
  commonPage_->answers().on<pb::OPSeaShellMessageRet>(OP_pb::OPCODE_SEASHELL_SEASHELLMESSAGE_S,
                                                      [this](const pb::OPSeaShellMessageRet& m) { onFeed(m); });
  commonPage_->answers().on<UserRewards_pb::OPUserRewardRet>(
      OP_pb::OPCODE_GOT_REWARDS, [this](const UserRewards_pb::OPUserRewardRet& m) {
        // With the ranking above, the push is the ranking's claim: it applies and lists it.
        if (layer_.host().mainFrame().isPageShowing(SeaShellRankPage::kName)) return;
        onRewardPush(m);
      });
  // The ranking's answers are the ranking page's: the page holds them and
  // reads nothing of them.
  commonPage_->answers()
      .unread(OP_pb::OPCODE_SEASHELL_RANKINFO_S)
      .unread(OP_pb::OPCODE_SEASHELL_REWARD_INFO_S)
      .unread(OP_pb::OPCODE_SEASHELL_GETGIFT_S);
}

// Takes only the fields the answer carries; an absent one keeps its earlier value, so a pick's
// answer may hold just what changed.
void SeaShellPage::applyInfo(const pb::OPSeaShellInfoRet& m) {
  if (m.has_version()) info_.version = m.version();
  // has_inited is only ever switched on here. Until then countdown draws nothing and cannot
  // mistake timers not yet started for an event that is over.
  if (startEventTimers(layer_.host().timers(), info_.left_time_key, info_.show_left_time_key, m)) info_.has_inited = true;
  if (m.has_helpinfo()) info_.help_info = m.helpinfo();
  if (m.has_maxcount()) info_.max_count = m.maxcount();
  if (m.has_freecount()) info_.free_count = m.freecount();
  if (m.has_drawcost()) info_.draw_cost = m.drawcost();
  if (m.has_currentpoint()) info_.current_point = m.currentpoint();
  if (m.has_tencollneed()) info_.ten_CollNeed = m.tencollneed();
  // shell_left must keep exactly Max entries, because refreshPage indexes it without a check. An
  // answer with {3, 4} becomes {3, 4, 0, 0, 0}, entries past the fifth are dropped, and an empty
  // list leaves the old counts.
  if (m.shellleft_size() > 0) {
    info_.shell_left.assign(Max, 0);
    for (int i = 0; i < Max && i < m.shellleft_size(); ++i) info_.shell_left[static_cast<std::size_t>(i)] = m.shellleft(i);
  }
  if (m.rewards_size() > 0) info_.reward_items.assign(m.rewards().begin(), m.rewards().end());
  if (m.has_currentgold()) {
    PlayerTotals totals;
    // A negative amount from the server is stored as 0.
    totals.gold = std::max(0, m.currentgold());
    applyTotals(layer_, totals);
  }
}

// --- drawing

void SeaShellPage::refreshPage(host::PageContainer& c) {
  using fl::pages::setLabel;
  // Node names count from 1 and shell_left from 0: mSeashellNum1 shows shell_left[0].
  for (int i = 1; i <= Max; ++i) setLabel(layer_, c, "mSeashellNum" + std::to_string(i), std::to_string(info_.shell_left[static_cast<std::size_t>(i - 1)]));
  setLabel(layer_, c, "mStoneNum", std::to_string(info_.ten_CollNeed));
  fl::pages::setVisible(layer_, c, "mStoneNode", true);
  // Free picks and the price use separate labels. Only the one in use gets new text, and the
  // visibility calls below hide the other side.
  const bool free = info_.free_count > 0;
  if (free) {
    setLabel(layer_, c, "mCostSeashell2", fl::pages::str(layer_, "@MorviaLeftFreeTime") + std::to_string(info_.free_count));
  } else {
    setLabel(layer_, c, "mCostSeashell", std::to_string(info_.draw_cost));
  }
  fl::pages::setVisible(layer_, c, "mCostSeashell2", free);
  fl::pages::setVisible(layer_, c, "mBannerNode", !free);
  const auto bar = ratioBar(info_.shell_left, info_.origin_scale, info_.origin_width, info_.origin_x);
  for (int i = 1; i <= Max; ++i) {
    host::Node* slot = c.getVarNode("mSlot" + std::to_string(i));
    if (!slot) continue;
    const Segment& s = bar[static_cast<std::size_t>(i - 1)];
    slot->setScaleX(s.scaleX);
    // Only the horizontal place changes; the height comes from the layout.
    slot->setPosition({s.x, slot->getPosition().y});
  }
}

// --- picks

void SeaShellPage::onPick(host::PageContainer&, bool ten) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (info_.game_over) return box.Msg_Box_Lan("@DeepMereError2");
  // A max_count of -1 means no limit, so only 0 and other negative values stop the pick.
  if (info_.max_count != -1 && info_.max_count < 1) return box.Msg_Box_Lan("@SeaShellNoChance");
  if (!ten && info_.free_count > 0) return sendPick(false);
  const int price = ten ? info_.ten_CollNeed : info_.draw_cost;
  if (price > layer_.host().serverData().getUserBasicInfo().goldcoins())
    return layer_.host().popupPage().Pop_Box("NotEnoughGold");
  fl::DecisionPageSmall* decision = fl::pages::need<fl::DecisionPageSmall>(layer_, kName);
  if (!decision) return;
  // The answer to this question comes later, when the page may already be closed; sendPick
  // therefore tests page_ again.
  decision->show(fl::pages::langString(layer_, "@SeaShellPagePickConfirm", {host::Value(price)}),
                 guard_.wrap([this, ten](bool yes) {
                   if (yes) sendPick(ten);
                 }));
}

void SeaShellPage::sendPick(bool ten) {
  if (!page_) return layer_.log("SeaShellPage: the page has gone; the pick is not sent");
  // Both picks carry the version alone.
  pb::OPCollect m;
  m.set_version(info_.version);
  // One pick of a kind at a time: a second tap before its answer sends nothing.
  fl::pages::ask(layer_, commonPage_->answers(), ten ? OP_pb::OPCODE_SEASHELL_TENCOLLECT_S : OP_pb::OPCODE_SEASHELL_COLLECT_S,
                 ten ? OP_pb::OPCODE_SEASHELL_TENCOLLECT_C : OP_pb::OPCODE_SEASHELL_COLLECT_C, m, true);
}

void SeaShellPage::startPickAnimation(const std::string& timeline) {
  // Remembered so that onPickAnimationDone can tell a pick's timeline from the idle one.
  info_.timeline = timeline;
  if (anim_) anim_->runAnimation(timeline);
  touch_.block(layer_);
}

void SeaShellPage::onPickAnimationDone() {
  // The idle timeline started below runs on the same container and can report its own end; with no
  // pick under way that event is ignored.
  if (info_.timeline == kNoTimeline) return;
  touch_.lift(layer_);
  if (anim_) anim_->runAnimation("Default Timeline");
  info_.timeline = kNoTimeline;
  // The flag is cleared before the list opens, so one push opens one list.
  if (info_.reward_ready) {
    info_.reward_ready = false;
    fl::pages::openRewardList(layer_);
  }
}

// Applies the rewards at once but only prepares their list; opening it here would cover the
// running animation and give away the result. The mere presence of an error code counts as
// failure, and nothing is applied then.
void SeaShellPage::onRewardPush(const UserRewards_pb::OPUserRewardRet& m) {
  if (m.has_errorcode()) return layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@GetRewardError"));
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(m);
  if (fl::Common* common = layer_.module<fl::Common>())
    common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
  info_.reward_ready = true;
}

// --- the marquee of recent picks

void SeaShellPage::onFeed(const pb::OPSeaShellMessageRet& m) {
  info_.shell_messages.assign(m.messages().begin(), m.messages().end());
  if (!info_.shell_messages.empty()) {
    const int best = static_cast<int>(std::count_if(info_.shell_messages.begin(), info_.shell_messages.end(),
                                                    [](const auto& e) { return e.shellcolor() == White; }));
    const auto& first = info_.shell_messages.front();
    // News means more White entries than the count last recorded, a feed with kFullFeed of them,
    // where the count can grow no further, or a White entry at the front under another name. With
    // 3 recorded, a feed holding 4 restarts the line; one holding 3 does so only through the front
    // name.
    if (best > info_.last_num_of_best || best == kFullFeed ||
        (first.shellcolor() == White && first.name() != info_.last_first_best_name)) {
      info_.last_num_of_best = best;
      info_.last_first_best_name = first.name();
      info_.received_best = true;
    }
  }
  info_.received_new_message = true;
  if (!info_.scrollview_builded) {
    info_.scrollview_builded = true;
    rebuildMarquee();
  }
}

// Builds a cell per message and puts the line back to its start. The new-message flag is cleared
// even on an early return; nothing is lost, as the messages stay in info_ and onEnter builds
// again.
void SeaShellPage::rebuildMarquee() {
  info_.received_new_message = false;
  if (!page_ || !marqueeReady_) return;
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->clearScrollView(page_);
  common->buildScrollViewHorizontalAscend(
      page_, static_cast<int>(info_.shell_messages.size()), kFeedCell,
      guard_.wrap([this](const std::string& event, host::PageContainer& cell) { onMarqueeCell(event, cell); }), 0);
  if (host::ScrollView* view = page_->getVarScrollView(kMarquee)) info_.messages_offset_x = view->getViewSize().width / 2;
}

// Rows count from 1. A cell without a valid row gets an empty text, so it cannot keep one from an
// earlier use.
void SeaShellPage::onMarqueeCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const auto row = cellRow(cell);
  const auto& feed = info_.shell_messages;
  std::string text;
  if (row && *row >= 1 && *row <= static_cast<int>(feed.size())) {
    const auto& e = feed[static_cast<std::size_t>(*row - 1)];
    text = e.name() + " " + fl::pages::str(layer_, "@SeaShellMessage" + std::to_string(e.shellcolor()));
  }
  fl::pages::setTTFLabel(layer_, cell, "mText", text);
}

void SeaShellPage::stepMarquee() {
  if (!page_ || info_.shell_messages.empty()) return;
  host::ScrollView* view = page_->getVarScrollView(kMarquee);
  if (!view) return;
  if (info_.received_best) {
    info_.received_best = false;
    return rebuildMarquee();
  }
  // The line starts at half the view's width and moves left until its scaled content has passed.
  // With a view of 400 and content of 1000 it goes from 200 to -1000 in 300 steps of 4, then
  // starts over, taking in a waiting feed if there is one.
  if (info_.messages_offset_x <= -(view->getContentSize().width * view->getScaleX())) {
    if (info_.received_new_message)
      rebuildMarquee();
    else
      info_.messages_offset_x = view->getViewSize().width / 2;
  } else {
    info_.messages_offset_x -= kMarqueeStep;
  }
  view->setContentOffset({info_.messages_offset_x, 0});
}

// --- countdown, previews

void SeaShellPage::countdown(host::PageContainer& c) {
  frameSum_ += layer_.host().gamePrecedure().getFrameTime() * 1000;
  // Redraws about once a second: at a frame time of 0.03 each call adds 30, and the 34th passes
  // 1000. Before has_inited the sum goes on growing, so the first call after the timers start
  // draws without delay.
  if (frameSum_ <= 1000 || !info_.has_inited) return;
  frameSum_ = 0;
  host::TimeCalculator& timers = layer_.host().timers();
  fl::Common* common = layer_.module<fl::Common>();
  // A key the timers do not hold counts as time run out.
  const auto left = [&](const std::string& key) { return timers.hasKey(key) ? timers.getTimeLeft(key) : 0.0; };
  const auto show = [&](const char* key, double seconds) {
    fl::pages::setLabel(layer_, c, "mCDseashell", fl::pages::str(layer_, key) + ": ");
    fl::pages::setLabel(layer_, c, "mCDseashellTex", common ? common->secondToDateXXYY(seconds) : "");
  };
  // Three stages: while picking time is left it is shown; after that game_over makes onPick refuse
  // and the display time is shown; when that has ended too, the event leaves the hub.
  if (const double picking = left(info_.left_time_key); picking > 0) return show("@RemainingTimeTex", picking);
  info_.game_over = true;
  if (const double shown = left(info_.show_left_time_key); shown > 0) return show("@FortuneWheelExchangeLeftTime", shown);
  removeFromHub(layer_, info_.adventure_tag);
}

void SeaShellPage::showPreview(int i) {
  // The buttons go up to Max, but reward_items is empty until an answer fills it and may be
  // shorter; button 3 needs at least three entries and shows the third.
  if (i < 1 || i > static_cast<int>(info_.reward_items.size())) return layer_.host().messageBox().Msg_Box_Lan("@InvalidData");
  if (fl::Common* common = layer_.module<fl::Common>())
    common->showRewardPage(fl::Common::rewardItems(info_.reward_items[static_cast<std::size_t>(i - 1)].rewards()),
                           "@RewardTitle", "@GiftPackPreviewText");
}

}  // namespace events

/*
 * Holds the wheel's state in info_, draws it, and plays the chain of spins that a draw answer
 * brings. takeState folds the answers into info_ and refreshPage draws from it; after a draw the
 * screen stays behind until finishChain redraws. playDraw starts the chain, then rotateTarget,
 * endOfSpin, runComboAnimation and beginNextDraw hand it on spin by spin, with draw_step_ as the
 * position. The waits between these steps run as actions on the wheel node, so leaving the page
 * can stop them together. Until the chain is over, draw_time_finished_ is false and no draw, reset
 * or collect is sent.
 */
#include "events/draws/FortuneWheelPage.h"

#include <algorithm>
#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "events/ActivityPage.h"
#include "events/draws/FortuneWheelLists.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/GameMessage.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = FortuneWheel_pb;

// One leg of a spin: the seconds it takes and the degrees it adds to the wheel's rotation.
struct Phase {
  double time;
  float angle;
};
// Phase 5 (index 4) is computed for every spin so that the spin ends on its slot.
constexpr Phase kPhases[7] = {{0.25, 45}, {0.25, 90}, {0.125, 90}, {0.5, 360}, {0, 0}, {0.25, 90}, {0.25, 45}};
// Longer than kResultShown, so the success or fail banner is hidden again before finishChain
// redraws the page.
constexpr double kFinishWait = 1.5;
// Must stay shorter than the way to the next combo. After a click the next one comes no sooner
// than kNextSpinWait plus the six fixed phases, 0.5 + 1.625 = 2.125 seconds, so the old 1.5 second
// timer has fired by then. A longer wait could hide the next combo layer and start its spin too
// early.
constexpr double kComboWait = 1.5;
constexpr double kNextSpinWait = 0.5;
constexpr double kResultShown = 1.0;
const char* const kStarPicture = "mainScene/u_MorviaTurntableBG07.png";
// The holder of the combo layer the page puts over the wheel.
constexpr const char* kComboHolder = "mAni";

}  // namespace

FortuneWheelPage::FortuneWheelPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  // The answers and presses are declared before the creation hook is defined, since the hook is
  // given both.
  declareAnswers();
  presses_.on("onDraw", [this] { onDraw(); })
      .on("onReset", [this](host::PageContainer& c) { onReset(c); })
      .on("onCheck", [this] { onCheck(); })
      .on("onShop", [this] { onShop(); })
      .on("onHelp",
          [this] {
            if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(info_.help_info.value_or(""));
          })
      .numbered("onRewardBtn", 1, kSlots, [this](int i) { showRewardPreview(i); })
      .under(kComboHolder, "onClick", [this](host::PageContainer& lc) { onComboClick(lc); });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
  layer_.host().registerScriptPage("FortuneWheelExchangePage");
  layer_.host().registerScriptPage("FortuneWheelAllRewardPage");
}

fl::LifeCycle FortuneWheelPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onGameMessage(c); })
      .unload([this](host::PageContainer& c) {
        // Cleared only for the container that is held, so the unload of an older one does not drop
        // a page loaded after it.
        if (page_ == &c) page_ = nullptr;
        ani_node_.reset();
      })
      .init([] {})
      .animationDone([] {})
      .failure([] {})
      .unexpected(layer_, std::string(kName) + " unExpected eventName : ");
}

// Null without a loaded page or without the node, so callers check it before they turn the wheel
// or run actions on it.
host::Node* FortuneWheelPage::wheel() const { return page_ ? page_->getVarNode("mTurnTableNode") : nullptr; }

void FortuneWheelPage::setWheelRotation(float r) {
  if (host::Node* w = wheel()) w->setRotation(r);
}

void FortuneWheelPage::onLoad(host::PageContainer& c) {
  // The tag is kept because onExecute later names this event by it when it takes the event off the
  // hub.
  info_.adventure_tag = c.getTag();
  c.loadCcbiFile("MorviaTurntable.ccbi");
  // Set before the rotation is reset: setWheelRotation finds the wheel through page_ and would do
  // nothing without it.
  page_ = &c;
  setWheelRotation(0);
  for (int i = 1; i <= kSlots; ++i)
    fl::pages::setLabel(layer_, c, "mRewardName" + std::to_string(i), fl::pages::langString(layer_, "@MorviaReward", {host::Value(i)}));
  if (host::Node* holder = c.getVarNode(kComboHolder)) {
    // Emptied first, so that a reload does not stack a second combo layer on the holder. Without
    // the holder ani_node_ stays unset, and runComboAnimation goes on without the layer.
    holder->removeAllChildren();
    ani_node_ = layer_.host().createContainer("MorviaTurntableAni.ccbi");
    ani_node_->registerFunctionHandler(guard_.wrap(presses_.rows(
        kComboHolder, [this](const std::string& event, host::PageContainer& lc) { onComboEvent(event, lc); })));
    holder->addChild(ani_node_->asNode());
    ani_node_->asNode()->setVisible(false);
  }
}

// Shows the held state at once and then asks for a fresh one, whose answer redraws the page. page_
// has to be set before recoverRotation, which reaches the wheel through it.
void FortuneWheelPage::onEnter(host::PageContainer& c) {
  leave_page_ = false;
  page_ = &c;
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  refreshPage(c);
  recoverRotation();
  sendVersioned(OP_pb::OPCODE_FORTUNEWHEEL_INFO_C);
}

void FortuneWheelPage::onExit(host::PageContainer& c) {
  exitSteps();
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
}

void FortuneWheelPage::sendVersioned(int opcode) {
  // The four requests share one shape: the version alone. Each is one at a
  // time: a tap while its last one is on its way sends nothing.
  pb::OPFortuneWheelInfo m;
  m.set_version(info_.version);
  // Pairs each request with the answer it waits for. An opcode not named here falls to the info
  // answer, so a new request needs its own line.
  const int answer = opcode == OP_pb::OPCODE_FORTUNEWHEEL_DRAW_C         ? OP_pb::OPCODE_FORTUNEWHEEL_DRAW_S
                     : opcode == OP_pb::OPCODE_FORTUNEWHEEL_RESET_C      ? OP_pb::OPCODE_FORTUNEWHEEL_RESET_S
                     : opcode == OP_pb::OPCODE_FORTUNEWHEEL_GETREWARDS_C ? OP_pb::OPCODE_FORTUNEWHEEL_GETREWARDS_S
                                                                         : OP_pb::OPCODE_FORTUNEWHEEL_INFO_S;
  fl::pages::ask(layer_, answers_, answer, opcode, m, true);
}

// --- taking in a state

void FortuneWheelPage::takeState(const pb::OPFortuneWheelInfoRet& m) {
  if (m.has_version()) info_.version = m.version();
  if (m.has_helpinfo()) info_.help_info = m.helpinfo();
  if (startEventTimers(layer_.host().timers(), info_.left_time_key, info_.show_left_time_key, m)) info_.has_inited = true;
  info_.wheel_status.assign(m.wheelstatus().begin(), m.wheelstatus().end());
  if (m.rewarditems_size() > 0) {
    info_.reward_items.assign(m.rewarditems().begin(), m.rewarditems().end());
    // Sorted by star so that, with one tier for each of 1 to 8, tier i sits at index i - 1.
    // showRewardPreview relies on that position.
    std::stable_sort(info_.reward_items.begin(), info_.reward_items.end(),
                     [](const pb::FWRewardItem& a, const pb::FWRewardItem& b) { return a.star() < b.star(); });
  }
  if (m.shopitems_size() > 0) {
    // Two or more entries are a whole list and replace the held one. A single entry is an update,
    // written over the held entry of the same id; with no list held, or no such id in it, it
    // changes nothing.
    if (m.shopitems_size() >= 2) {
      info_.shop_items.emplace(m.shopitems().begin(), m.shopitems().end());
    } else if (info_.shop_items) {
      for (auto& held : *info_.shop_items)
        if (held.id() == m.shopitems(0).id()) held = m.shopitems(0);
    }
    if (auto* exchange = layer_.module<FortuneWheelExchangePage>())
      exchange->set(info_.shop_items.value_or(std::vector<pb::FWShopItem>{}), info_.current_point.value_or(0));
  }
  if (m.has_leftrewardcount()) info_.left_reward_count = m.leftrewardcount();
  if (m.has_totalrewardcount()) info_.total_reward_count = m.totalrewardcount();
  if (m.has_freecount()) info_.free_count = m.freecount();
  if (m.has_lefttools()) info_.left_tools = m.lefttools();
  if (m.has_drawcost()) info_.draw_cost = m.drawcost();
  if (m.has_resetcost()) info_.reset_cost = m.resetcost();
  if (m.has_currentstar()) info_.current_stars = m.currentstar();
  if (m.has_currentpoint()) info_.current_point = m.currentpoint();
  if (m.has_nextrate()) info_.next_rate = m.nextrate();
  if (m.has_currentgold()) {
    PlayerTotals totals;
    totals.gold = std::max(0, m.currentgold());
    applyTotals(layer_, totals);
  }
  if (m.has_drawstatus()) info_.draw_status = m.drawstatus();
  // Resolved once: the first answer that carries the item sets picture and scale, and later ones
  // are not looked at. An item the host does not know gets a fixed picture, so no_star_pic is set
  // either way.
  if (!info_.no_star_pic && m.has_nostartools()) {
    const auto& t = m.nostartools();
    host::ResManager& res = layer_.host().resources();
    if (auto r = res.getResInfoByTypeAndId(t.itemtype(), t.itemid(), t.count())) {
      const int main = res.getResMainType(t.itemtype());
      info_.no_star_pic = r->icon();
      info_.no_star_scale = main == 31 || main == 32 ? 0.7 : 0.2;
    } else {
      info_.no_star_pic = "members/m2.png";
      info_.no_star_scale = 0.2;
    }
  }
}

// Starts the chain for a draw answer. The results are slot indexes from 0 to 7, and they are all
// checked before the first spin, because they later index kRestingAngle and pick the mStar
// sprites. The consolation of the draw before is cleared first, as endOfSpin decides between
// success and fail by it.
void FortuneWheelPage::playDraw(host::PageContainer& c, const pb::OPDrawRet& m) {
  fail_reward_.reset();
  if (m.has_emptystarrewards()) fail_reward_ = m.emptystarrewards();
  draw_results_.assign(m.drawresults().begin(), m.drawresults().end());
  if (draw_results_.empty()) {
    layer_.log("FortuneWheelPage draw result error: draw_results length <= 0");
    return;
  }
  for (int slot : draw_results_) {
    if (slot < 0 || slot >= kSlots) {
      // A chain that names no slot cannot be played: the answer's state is shown at once.
      layer_.log("FortuneWheelPage draw result error: slot index " + std::to_string(slot) + " is outside 0 to 7");
      draw_results_.clear();
      fail_reward_.reset();
      refreshPage(c);
      return;
    }
  }
  runDrawAnimation();
  draw_time_finished_ = false;
}

void FortuneWheelPage::declareAnswers() {
  using Push = UserRewards_pb::OPUserRewardRet;
  using State = pb::OPFortuneWheelInfoRet;
  // What an answer says of the wheel is the module's, for every later visit,
  // and the gold and silver it carries the player's: taken once as it comes,
  // whichever visit asked. The screen follows on the visit that asked.
  const auto exchangeAbove = [this] {
    // With the exchange above the wheel, a claim's rewards are the exchange's to apply and list.
    return layer_.host().mainFrame().isPageShowing("FortuneWheelExchangePage");
  };
  answers_
      .on<pb::OPDrawRet>(OP_pb::OPCODE_FORTUNEWHEEL_DRAW_S,
                         [this](host::PageContainer& c, const pb::OPDrawRet& m, const pb::OPFortuneWheelInfo* asked) {
                           if (!asked && m.emptystarrewards().count() > 0)
                             layer_.log("FortuneWheelPage: a draw answer no draw waits for; its consolation is not added");
                           playDraw(c, m);
                         })
      .records([this](const pb::OPDrawRet& m, const pb::OPFortuneWheelInfo* asked) {
        // The consolation is the draw's: added at once, for the draw it answers.
        if (asked && m.has_emptystarrewards() && m.emptystarrewards().count() > 0)
          addToSilver(layer_, m.emptystarrewards().count(), kName);
        // Taken without a redraw: the screen keeps the state from before the
        // draw until the chain is over.
        takeState(m.wheelinfo());
      })
      .on<Push>(OP_pb::OPCODE_GOT_REWARDS,
                [this, exchangeAbove](const Push& m) {
                  if (!exchangeAbove()) listPushedRewards(layer_, m);
                })
      .records([this, exchangeAbove](const Push& m) {
        if (!exchangeAbove()) applyPushedRewards(layer_, m);
      })
      .on<State>(OP_pb::OPCODE_FORTUNEWHEEL_INFO_S, [this](host::PageContainer& c, const State&) { refreshPage(c); })
      .records([this](const State& m) { takeState(m); })
      .on<State>(OP_pb::OPCODE_FORTUNEWHEEL_RESET_S,
                 [this](host::PageContainer& c, const State&) {
                   setWheelRotation(0);
                   refreshPage(c);
                   layer_.host().messageBox().Msg_Box_Lan("@FortuneWheelResetSuccess");
                 })
      .records([this](const State& m) { takeState(m); })
      // The collect's redraw waits for its reward list to close.
      .on<State>(OP_pb::OPCODE_FORTUNEWHEEL_GETREWARDS_S, [this](const State&) { setWheelRotation(0); })
      .records([this](const State& m) { takeState(m); })
      .on<State>(OP_pb::OPCODE_FORTUNEWHEEL_GETGIFT_S, [](const State&) {})
      .records([this](const State& m) { takeState(m); })
      // A claim's answer carries the one entry it changed: the entry claimed.
      .names([](const State& m, const pb::OPGetGift& asked) {
        // Returns false only when the answer carries exactly one entry and its id differs from the
        // one asked for. With entry 7 in the answer, a claim of entry 5 is not matched; an answer
        // with no entry or several matches any claim.
        return m.shopitems_size() != 1 || m.shopitems(0).id() == asked.id();
      });
}

// Closing the reward list is what redraws the page after a collect. The message arrives because
// onEnter registers for it, and onExit takes that back.
void FortuneWheelPage::onGameMessage(host::PageContainer& c) {
  if (fl::pages::poppedPage(c) == "GoodsShowListPage") refreshPage(c);
}

// --- redraw

void FortuneWheelPage::refreshPage(host::PageContainer& c) {
  using fl::pages::setLabel;
  using fl::pages::setVisible;
  using fl::pages::str;
  const bool inDraw = info_.draw_status == InDraw;
  setLabel(layer_, c, "mTotalStarsNum", std::to_string(info_.current_stars));
  setLabel(layer_, c, "mPoints", std::to_string(info_.current_point.value_or(0)));
  if (inDraw) {
    // The rate is a fraction and is rounded down to whole percent: 0.125 gives 12.5 and shows as
    // 12%.
    const int rate = fl::toIntegerClamped<int>(std::floor(info_.next_rate.value_or(0) * 100));
    setLabel(layer_, c, "mProbability", str(layer_, "@FortuneWheelNextRate") + ": " + std::to_string(rate) + "%");
    setVisible(layer_, c, "mProbability", true);
    setVisible(layer_, c, "mResidueDegree", false);
  } else {
    setLabel(layer_, c, "mResidueDegree", str(layer_, "@FortuneWheelLeftRewardTimes") + ": " + std::to_string(info_.left_reward_count.value_or(0)));
    setVisible(layer_, c, "mResidueDegree", true);
    setVisible(layer_, c, "mProbability", false);
  }
  // Until the timers have started, onExecute writes no countdown, so a placeholder of 0 is put
  // there.
  if (!info_.has_inited) {
    setLabel(layer_, c, "mTimeCountdown", str(layer_, "@RemainingTimeTex"));
    setLabel(layer_, c, "mCountdown", "0");
  }

  if (info_.wheel_status.size() < kSlots)
    layer_.log("FortuneWheelPage: " + std::to_string(static_cast<int>(info_.wheel_status.size())) + " slot states held; the others keep their picture");
  for (int i = 1; i <= kSlots && i <= static_cast<int>(info_.wheel_status.size()); ++i) {
    host::Sprite* star = c.getVarSprite("mStar" + std::to_string(i));
    if (!star) continue;
    // Status 1 gets the same picture and scale that increaseStar gives a slot just won.
    if (info_.wheel_status[static_cast<std::size_t>(i - 1)] == 1) {
      if (info_.no_star_pic) star->setTexture(*info_.no_star_pic);
      star->setScale(static_cast<float>(info_.no_star_scale));
    } else {
      star->setTexture(kStarPicture);
      star->setScale(1.0f);
    }
  }

  // Free draws are shown before tools, and tools before gold. With no free draw and 3 tools the
  // label reads 3 with the tool text; with neither it shows draw_cost beside the gold banner.
  // onDraw tests the same three.
  if (info_.free_count > 0 || info_.left_tools > 0) {
    setVisible(layer_, c, "mFreeNumTex", true);
    setVisible(layer_, c, "mDrawGoldBanner", false);
    const bool free = info_.free_count > 0;
    setLabel(layer_, c, "mFreeNum", std::to_string(free ? info_.free_count : info_.left_tools));
    setLabel(layer_, c, "mFreeNumTex", str(layer_, free ? "@MorviaLeftFreeTime" : "@MorviaLeftFreeTool"));
  } else {
    setVisible(layer_, c, "mFreeNumTex", false);
    setVisible(layer_, c, "mDrawGoldBanner", true);
    setLabel(layer_, c, "mFreeNum", std::to_string(info_.draw_cost));
  }

  // A reset is paid with tools when there are any, otherwise with gold, and free draws play no
  // part. During a draw the button collects instead, so its cost is hidden.
  if (!inDraw) {
    setVisible(layer_, c, "mResetCostNum", true);
    const bool tools = info_.left_tools > 0;
    setVisible(layer_, c, "mResetCostTex", tools);
    setVisible(layer_, c, "mResetGoldBanner", !tools);
    setLabel(layer_, c, "mResetCostNum", std::to_string(tools ? info_.left_tools : info_.reset_cost));
  } else {
    for (const char* name : {"mResetCostNum", "mResetCostTex", "mResetGoldBanner"}) setVisible(layer_, c, name, false);
  }

  if (info_.reward_items.empty()) {
    layer_.log("FortuneWheelPage error: no reward_items");
  } else if (info_.reward_items.size() < kSlots) {
    layer_.log("FortuneWheelPage: " + std::to_string(static_cast<int>(info_.reward_items.size())) + " tiers held; the tiers stay as they were");
  } else {
    fl::Common* common = layer_.module<fl::Common>();
    host::ResManager& res = layer_.host().resources();
    for (const auto& tier : info_.reward_items) {
      // The widgets are named by the tier's star, not by its place in the list, so a star outside
      // 1 to 8 has none and is skipped.
      const int s = tier.star();
      if (s < 1 || s > kSlots) {
        layer_.log("FortuneWheelPage: a tier of " + std::to_string(s) + " stars is not drawn");
        continue;
      }
      setLabel(layer_, c, "mRewardName" + std::to_string(s), fl::pages::langString(layer_, "@MorviaReward", {host::Value(s)}));
      // The frame colour falls back to quality 4 when the tier has no reward or the host does not
      // know its first item.
      int quality = 4;
      std::optional<host::ResInfo> r;
      if (tier.rewards_size() > 0) {
        const auto& first = tier.rewards(0);
        r = res.getResInfoByTypeAndId(first.itemtype(), first.itemid(), first.count());
      }
      // A tier whose item the host does not know shows no picture, not the last one drawn there.
      if (host::Sprite* pic = c.getVarSprite("mRewardPic" + std::to_string(s))) {
        pic->setTexture(r ? r->icon() : std::string());
        if (r) {
          const int main = res.getResMainType(tier.rewards(0).itemtype());
          pic->setScale(main == 62 || main == 63 || main == 64 ? 0.6f : 0.26f);
        }
      }
      if (r) quality = r->quality();
      if (common) common->setQualityColor(c.getVarMenuItemImage("mRewardBtn" + std::to_string(s)), host::Value(quality));
      // A tier is lit once the stars reach it: with 3 stars, tiers 1 to 3 are lit and 4 to 8 are
      // not.
      setVisible(layer_, c, "mPicBG" + std::to_string(s), info_.current_stars >= s);
    }
  }
  // One button serves both uses; onReset splits on the same draw_status.
  setLabel(layer_, c, "mUlTimesReset", str(layer_, inDraw ? "@ReceiveReward" : "@UlTimesReset"));
}

// --- buttons

void FortuneWheelPage::onDraw() {
  // Until the chain is over, the held state is ahead of the screen: nothing is sent.
  if (!draw_time_finished_) return layer_.log("FortuneWheelPage: a draw while the chain plays is refused");
  if (info_.game_over) return layer_.host().messageBox().Msg_Box_Lan("@error_1036");
  // Gold matters only when there is neither a free draw nor a tool. Gold equal to the cost is
  // enough.
  const std::int64_t gold = layer_.host().serverData().getUserBasicInfo().goldcoins();
  if (info_.free_count < 1 && info_.left_tools < 1 && gold < info_.draw_cost)
    return layer_.host().popupPage().Pop_Box("NotEnoughGold");
  sendVersioned(OP_pb::OPCODE_FORTUNEWHEEL_DRAW_C);
}

// Collects during a draw and resets outside one. The collect branch comes before the game_over
// test, so stars already won can still be collected after the draw time has run out.
void FortuneWheelPage::onReset(host::PageContainer&) {
  if (!draw_time_finished_) return layer_.log("FortuneWheelPage: a reset or collect while the chain plays is refused");
  fl::DecisionPageSmall* decision = layer_.module<fl::DecisionPageSmall>();
  auto sendLater = [this](int opcode) {
    return guard_.wrap([this, opcode](bool yes) {
      // The player may answer the popup after the page has closed, so the page is checked again
      // before sending.
      if (yes && page_ && !leave_page_) sendVersioned(opcode);
    });
  };
  if (info_.draw_status == InDraw) {
    // With all eight stars there is nothing left to win by drawing on, so the collect goes out
    // without a question.
    if (info_.current_stars >= kSlots) {
      if (page_) sendVersioned(OP_pb::OPCODE_FORTUNEWHEEL_GETREWARDS_C);
      return;
    }
    if (decision) decision->show(fl::pages::str(layer_, "@FortuneWheelGetRewardConfirm"), sendLater(OP_pb::OPCODE_FORTUNEWHEEL_GETREWARDS_C));
    return;
  }
  if (info_.game_over) return layer_.host().messageBox().Msg_Box_Lan("@error_1036");
  // A count that no answer has given yet counts as zero and refuses the reset.
  if (info_.left_reward_count.value_or(0) <= 0) return layer_.host().messageBox().Msg_Box_Lan("@error_1121");
  const std::int64_t gold = layer_.host().serverData().getUserBasicInfo().goldcoins();
  if (info_.left_tools < 1 && gold < info_.reset_cost) return layer_.host().popupPage().Pop_Box("NotEnoughGold");
  if (decision) decision->show(fl::pages::str(layer_, "@FortuneWheelResetConfirm"), sendLater(OP_pb::OPCODE_FORTUNEWHEEL_RESET_C));
}

// The press routing passes i from 1 to kSlots, so only the upper end is checked against the held
// tiers.
void FortuneWheelPage::showRewardPreview(int i) {
  if (info_.reward_items.empty()) return layer_.host().messageBox().Msg_Box_Lan("@FortuneWheelPageNoRewardData");
  if (i > static_cast<int>(info_.reward_items.size())) return layer_.log("FortuneWheelPage: no tier " + std::to_string(i) + " to preview");
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->prepareRewardPage2(fl::Common::rewardItems(info_.reward_items[static_cast<std::size_t>(i - 1)].rewards()), "@RewardTitle",
                             "@GiftPackPreviewText");
  fl::pages::openRewardList(layer_);
}

void FortuneWheelPage::onCheck() {
  if (info_.reward_items.empty()) return layer_.host().messageBox().Msg_Box_Lan("@FortuneWheelPageNoRewardData");
  // The popup gets its own copy of the tiers and the star count as they are now.
  fl::pages::open<FortuneWheelAllRewardPage>(layer_, {info_.reward_items, info_.current_stars});
}

void FortuneWheelPage::onShop() {
  // A list never received and an empty one are treated alike. The exchange works on a copy, which
  // takeState renews through set when an answer brings shop entries.
  if (!info_.shop_items || info_.shop_items->empty()) return layer_.host().messageBox().Msg_Box_Lan("@FortuneWheelShopNoItems");
  fl::pages::open<FortuneWheelExchangePage>(layer_, {*info_.shop_items, info_.current_point.value_or(0)});
}

// --- countdown

void FortuneWheelPage::onExecute(host::PageContainer& c) {
  // Adds up frame time in thousandths, so the work below runs only after the sum passes 1000.
  // Frames of 0.016 add 16 each, and the 63rd brings it to 1008. The sum also grows before
  // has_inited, so the first countdown does not wait once the timers have started.
  frameSum_ += layer_.host().gamePrecedure().getFrameTime() * 1000;
  if (frameSum_ <= 1000 || !info_.has_inited) return;
  frameSum_ = 0;
  host::TimeCalculator& timers = layer_.host().timers();
  fl::Common* common = layer_.module<fl::Common>();
  auto running = [&](const std::string& key) { return timers.hasKey(key) && timers.getTimeLeft(key) > 0; };
  auto show = [&](const std::string& key) {
    if (common) common->updateTimeWithKeyAndFormatFunc(&c, key, "mCountdown", [common](double s) { return common->secondToDateXXYY(s); });
  };
  // The event has two spans, the draw time and then the exchange time. Reaching the second sets
  // game_over, which refuses draws and resets; when neither timer runs, the event leaves the hub.
  if (running(info_.left_time_key)) {
    fl::pages::setLabel(layer_, c, "mTimeCountdown", fl::pages::str(layer_, "@RemainingTimeTex"));
    show(info_.left_time_key);
  } else if (running(info_.show_left_time_key)) {
    fl::pages::setLabel(layer_, c, "mTimeCountdown", fl::pages::str(layer_, "@FortuneWheelExchangeLeftTime"));
    show(info_.show_left_time_key);
    info_.game_over = true;
  } else {
    removeFromHub(layer_, info_.adventure_tag);
  }
}

// --- the chain of spins

void FortuneWheelPage::runDrawAnimation() {
  touch_.block(layer_);
  rotate_step_ = 0;
  draw_step_ = 1;
  setRotateResultOfSingleStep();
  rotateTarget();
}

// Turns the result of the current spin into the number used in widget names. With results 2 and 5
// at draw_step_ 2 it gives 6, so the star is mStar6. It needs draw_step_ between 1 and the chain's
// length.
int FortuneWheelPage::currentSlot() const {
  return draw_results_[static_cast<std::size_t>(draw_step_ - 1)] + 1;
}

void FortuneWheelPage::setRotateResultOfSingleStep() {
  if (draw_step_ < 1 || draw_step_ > static_cast<int>(draw_results_.size())) {
    layer_.log("FortuneWheelPage draw_step error!!! set to 1.");
    draw_step_ = 1;
  }
  const float r = kRestingAngle[currentSlot() - 1];
  host::Node* w = wheel();
  const float now = w ? std::fmod(w->getRotation(), 360.0f) : 0;
  // The other six phases add 45 + 90 + 90 + 360 + 90 + 45 = 720 degrees, two full turns, so this
  // one alone decides where the wheel stops. From 45 to a resting angle of 90 it turns 90 - 45 +
  // 360 = 405 degrees. The wheel must not move between this and rotateTarget.
  result_angle_ = r - now + 360;
  // Half a second per turn, the speed of the phases before it, so the wheel does not jerk: 405
  // degrees take 0.5625 seconds.
  result_time_ = result_angle_ * 0.5 / 360;
}

void FortuneWheelPage::rotateTarget() {
  host::Node* w = wheel();
  if (!w) return;
  // The seven phases as one sequence, so each follows the last at once on
  // the host clock; the counter moves as each phase starts.
  std::vector<host::Action> steps;
  for (int i = 1; i <= 7; ++i) {
    Phase p = kPhases[i - 1];
    if (i == 5) p = {result_time_, result_angle_};
    steps.push_back(host::Action::callFunc(guard_.wrap([this, i] { rotate_step_ = i; })));
    steps.push_back(host::Action::rotateBy(p.time, p.angle));
  }
  steps.push_back(host::Action::callFunc(guard_.wrap([this] {
    rotate_step_ = 8;
    if (host::Node* node = wheel()) {
      // The spins add up to several turns, so the angle is brought back to within one turn without
      // a visible change: 1170 becomes 90.
      float r = std::fmod(node->getRotation(), 360.0f);
      if (r < 0) r += 360;
      node->setRotation(r);
    }
    endOfSpin();
  })));
  w->runAction(host::Action::sequence(std::move(steps)));
}

// The count is read from the label because info_.current_stars already includes the whole draw,
// while the label grows star by star. A missing or unreadable label counts as 0.
int FortuneWheelPage::starsOnScreen() {
  host::Label* label = page_ ? page_->getVarLabelBMFont("mTotalStarsNum") : nullptr;
  return label ? fl::toInteger<int>(label->getString()).value_or(0) : 0;
}

// Decides what follows a spin. Every spin before the last wins a star: with 7 already shown it is
// the eighth and ends the chain, otherwise the combo layer leads to the next spin. The last spin
// wins only when it is also the first and no consolation came; in a longer chain it is the miss
// that ended it.
void FortuneWheelPage::endOfSpin() {
  const int chain = static_cast<int>(draw_results_.size());
  const int c = starsOnScreen();
  if (draw_step_ < chain && c >= 7) {
    increaseStar();
    showFinalSuccess();
    return finishChain();
  }
  if (draw_step_ < chain) return runComboAnimation();
  if (chain == 1 && !fail_reward_) {
    showFinalSuccess();
    increaseStar();
    return finishChain();
  }
  showDrawFail();
  finishChain();
}

// Adds the star of the current spin on screen only; info_ is not touched. It must run before
// beginNextDraw moves draw_step_ on, or the next spin's slot would be marked.
void FortuneWheelPage::increaseStar() {
  if (!page_) return;
  const int c = starsOnScreen();
  fl::pages::setLabel(layer_, *page_, "mTotalStarsNum", std::to_string(c + 1));
  if (host::Sprite* star = page_->getVarSprite("mStar" + std::to_string(currentSlot()))) {
    if (info_.no_star_pic) star->setTexture(*info_.no_star_pic);
    star->setScale(static_cast<float>(info_.no_star_scale));
  }
  fl::pages::setVisible(layer_, *page_, "mPicBG" + std::to_string(c + 1), true);
}

void FortuneWheelPage::showFinalSuccess() {
  if (!page_) return;
  // Step 8 or later means eight spins won in one draw, which has its own text.
  fl::pages::setLabel(layer_, *page_, "mDrawSuccessTex",
                      fl::pages::str(layer_, draw_step_ >= 8 ? "@FortuneWheelBigSuccess" : "@FortuneWheelFinalSuccess"));
  if (host::Node* node = page_->getVarNode("mSuccessNode"))
    node->runAction(host::Action::sequence({host::Action::show(), host::Action::delay(kResultShown), host::Action::hide()}));
}

// Without a consolation the fail banner is shown; with one a message names it. Nothing is added to
// the player here: that was done when the answer was recorded.
void FortuneWheelPage::showDrawFail() {
  if (!page_) return;
  if (!fail_reward_) {
    if (host::Node* node = page_->getVarNode("mFailNode"))
      node->runAction(host::Action::sequence({host::Action::show(), host::Action::delay(kResultShown), host::Action::hide()}));
    return;
  }
  auto r = layer_.host().resources().getResInfoByTypeAndId(fail_reward_->itemtype(), fail_reward_->itemid(), fail_reward_->count());
  layer_.host().messageBox().Msg_Box(fl::pages::langString(
      layer_, "@FortuneWheelFailReward", {host::Value(fail_reward_->count()), host::Value(r ? r->name() : std::string())}));
}

// Ends the chain after a pause: touches are allowed again, the page catches up with the held
// state, and only then may a new draw be sent.
void FortuneWheelPage::finishChain() {
  host::Node* w = wheel();
  if (!w) return;
  w->runAction(host::Action::sequence({host::Action::delay(kFinishWait), host::Action::callFunc(guard_.wrap([this] {
                                         touch_.lift(layer_);
                                         if (page_) refreshPage(*page_);
                                         draw_time_finished_ = true;
                                       }))}));
}

// Touches are let through so that the combo layer can be clicked, but its button stays off until
// the timeline ends. combo_flag_ allows one move to the next spin, whether the click or the timer
// comes first.
void FortuneWheelPage::runComboAnimation() {
  touch_.lift(layer_);
  if (!ani_node_) {
    // Without the combo layer the chain goes on at once.
    combo_flag_ = true;
    increaseStar();
    return beginNextDraw();
  }
  ani_node_->asNode()->setVisible(true);
  fl::pages::setEnabled(layer_, *ani_node_, "mClick", false);
  fl::pages::setVisible(layer_, *ani_node_, "mInfo", false);
  combo_flag_ = true;
  timeline_ = "Timeline1";
  ani_node_->runAnimation("Timeline1");
}

void FortuneWheelPage::onComboEvent(const std::string& event, host::PageContainer& lc) {
  if (leave_page_) return;
  if (event == "luaOnAnimationDone") {
    // Clearing timeline_ makes the end count once, so a repeated event cannot add a second star.
    if (lc.getField("animationName").asString() != "Timeline1" || timeline_ != "Timeline1") return;
    timeline_.clear();
    fl::pages::setVisible(layer_, lc, "mInfo", true);
    fl::pages::setEnabled(layer_, lc, "mClick", true);
    increaseStar();
    if (host::Node* w = wheel())
      w->runAction(host::Action::sequence({host::Action::delay(kComboWait), host::Action::callFunc(guard_.wrap([this] {
                                             if (ani_node_) ani_node_->asNode()->setVisible(false);
                                             beginNextDraw();
                                           }))}));
  }
}

void FortuneWheelPage::onComboClick(host::PageContainer& lc) {
  if (leave_page_) return;
  // The button is disabled while the timeline runs: the star is not added yet.
  if (!timeline_.empty()) return;
  lc.asNode()->setVisible(false);
  beginNextDraw();
}

// Reached by both the click and the timer of one combo. The first takes combo_flag_ and the second
// returns here, so draw_step_ moves on by one only. runComboAnimation is entered only before the
// last spin, so the new step is still inside the chain.
void FortuneWheelPage::beginNextDraw() {
  if (!combo_flag_) return;
  combo_flag_ = false;
  touch_.block(layer_);
  rotate_step_ = 0;
  ++draw_step_;
  setRotateResultOfSingleStep();
  if (host::Node* w = wheel())
    w->runAction(host::Action::sequence(
        {host::Action::delay(kNextSpinWait), host::Action::callFunc(guard_.wrap([this] { rotateTarget(); }))}));
}

float FortuneWheelPage::getRotationWhenDrawOver() const {
  if (draw_results_.empty()) return 0;
  return kRestingAngle[draw_results_.back()];
}

// Stopping the wheel's actions also drops the pending waits of the chain, so touches are released
// here. If the chain was cut short, the resting angle of its last slot is kept instead of the
// angle where the wheel happened to be.
void FortuneWheelPage::exitSteps() {
  leave_page_ = true;
  host::Node* w = wheel();
  if (w) w->stopAllActions();
  touch_.lift(layer_);
  last_rotation_ = draw_time_finished_ ? (w ? w->getRotation() : 0) : getRotationWhenDrawOver();
}

// Puts the wheel back where the last visit left it and clears what a cut chain left behind. The
// chain is not resumed: the held state already has its result, so drawing is allowed again.
void FortuneWheelPage::recoverRotation() {
  if (host::Node* w = wheel()) {
    w->stopAllActions();
    w->setRotation(std::fmod(last_rotation_, 360.0f));
  }
  combo_flag_ = false;
  timeline_.clear();
  draw_time_finished_ = true;
  if (ani_node_) {
    ani_node_->asNode()->setVisible(false);
    fl::pages::setEnabled(layer_, *ani_node_, "mClick", false);
  }
}

}  // namespace events

/*
 * Shows daily recharge tiers in a list and lets the player claim them. Entry asks for the info,
 * whose records step keeps the help text and the end timer, while takeInfo copies the rest into
 * data_ and rebuilds the rows. Cells find their tier through itemOf, both for drawing and for
 * presses. A claim remembers the list offset in savedOffset_, and its answer brings fresh info, so
 * the list is redrawn and scrolled back. The execute step takes the event off the hub once the
 * timer has run out.
 */
#include "events/rewards/RechargeEveryDay.h"

#include "OP_pb.pb.h"
#include "events/ChargeEvent.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"

namespace events {

namespace {
namespace pb = RechargeEveryDay_pb;
constexpr const char* kList = "mMAESv";
}  // namespace

RechargeEveryDay::RechargeEveryDay(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  // On the page this button opens the recharge page; the same name inside a list row claims that
  // row's tier.
  presses_.on("onMAARButton", [this] { pushRechargePage(layer_); })
      .on("onExplanation", [this] { showHelp(layer_, data_.help); })
      .row(kList, "onMAARButton",
           [this](host::PageContainer& cell) {
             // The item is null for a cell that shows no held tier. The pointer leads into
             // data_.items, so it is used at once and not kept: the next takeInfo replaces the
             // list.
             const pb::EveryDayItem* item = itemOf(cell);
             if (item && layer_.module<fl::Common>()) onClaim(*item);
           })
      .numberedRow(kList, "onMAARCFace", 1, 3, [this](host::PageContainer& cell, int k) {
        const pb::EveryDayItem* item = itemOf(cell);
        fl::Common* common = layer_.module<fl::Common>();
        // A tier may have fewer than three rewards; a frame past the last one ignores the tap.
        if (item && common && k <= item->reward_size())
          common->showResInfo(item->reward(k - 1).itemtype(), item->reward(k - 1).itemid());
      });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreate__") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle RechargeEveryDay::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("DailyRecharge.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this] {
        host::TimeCalculator& timers = layer_.host().timers();
        // The timer exists only after the first info has been recorded. Without the hasKey test, a
        // page still waiting for that info would depend on the time left of a missing timer.
        if (timers.hasKey(kTimeLeftKey) && timers.getTimeLeft(kTimeLeftKey) <= 0) removeFromHub(layer_, tag_);
      })
      .exit([this](host::PageContainer& c) {
        if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
        // Cleared only if it still points at this container, so a late exit does not drop the
        // pointer to a newer one.
        if (page_ == &c) page_ = nullptr;
        savedOffset_.reset();
      });
}

void RechargeEveryDay::onEnter(host::PageContainer& c) {
  tag_ = c.getTag();
  page_ = &c;
  // An offset from an earlier visit must not scroll this visit's list.
  savedOffset_.reset();
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
  sendInfo();
}

void RechargeEveryDay::sendInfo() {
  pb::OPRechargeEveryDayInfo m;
  m.set_version(1);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_CONSUME_EVERY_DAY_INFO_S, OP_pb::OPCODE_CONSUME_EVERY_DAY_INFO_C, m, true);
}

void RechargeEveryDay::declareAnswers() {
  // The help text and the event's end outlive the visit, and a claim's items
  // and totals are the player's: taken once, whichever page stands.
  answers_.on<Info>(OP_pb::OPCODE_CONSUME_EVERY_DAY_INFO_S, [this](host::PageContainer& c, const Info& m) { takeInfo(c, m); })
      .records([this](const Info& m) { keepInfo(m); });
  answers_
      .on<pb::OPRechargeEveryDayGetRewardRet>(
          OP_pb::OPCODE_CONSUME_EVERY_DAY_GET_REWARD_S,
          [this](host::PageContainer& c, const pb::OPRechargeEveryDayGetRewardRet& m) {
        // Asks for the info again, but does not wait for it: the info inside the claim answer is
        // drawn right below.
        sendInfo();
        showClaimedRewards(layer_, m.reward(), "@DailyRechargeRewardTitle", "@DailyRechargeRewardContent");
        takeInfo(c, m.inforet());
        // Comes after takeInfo, because the rebuild there clears the list the offset applies to.
        if (savedOffset_) setListOffset(c, *savedOffset_);
      })
      .records([this](const pb::OPRechargeEveryDayGetRewardRet& m) {
        takeClaim(layer_, m);
        // A claim's info goes through the same step as a plain one, so either can bring the help
        // text or create the timer.
        keepInfo(m.inforet());
      });
}

// An info without help leaves the held text as it is. If the first info says 7200 seconds and a
// later one 5000, the timer created with 7200 stays.
void RechargeEveryDay::keepInfo(const Info& info) {
  if (info.has_help()) data_.help = info.help();
  host::TimeCalculator& timers = layer_.host().timers();
  // The first info of the run fixes the event's end.
  if (!timers.hasKey(kTimeLeftKey)) timers.createTimeCalcultor(kTimeLeftKey, static_cast<double>(info.stoptime()));
}

// The values are stored before the common module is looked up, so data_ is up to date even when
// nothing can be drawn.
void RechargeEveryDay::takeInfo(host::PageContainer& c, const Info& info) {
  data_.serverTime = info.servertime();
  data_.stopTime = info.stoptime();
  data_.rechargeDays = info.rechargedays();
  data_.rechargeNum = info.rechargenum();
  data_.items.assign(info.everydayitems().begin(), info.everydayitems().end());
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->clearScrollView(&c);
  fl::pages::setLabel(layer_, c, "mRechargeNum1", std::to_string(data_.rechargeNum));
  fl::pages::setLabel(layer_, c, "mOSALV", std::to_string(data_.rechargeDays));
  // The stop time is counted in seconds left and shown as days and hours: 183600 / 3600 = 51
  // hours, which gives 2 days and 3 hours. Zero or a negative value shows 0 and 0, and so does
  // anything under an hour.
  const std::int64_t hours = data_.stopTime > 0 ? data_.stopTime / 3600 : 0;
  fl::pages::setLabel(layer_, c, "mFinishTime", common->getLanguageString("@TeachersDayTime", hours / 24, hours % 24));
  common->buildItems(&c, static_cast<int>(data_.items.size()), "DailyRechargeContent.ccbi",
                     guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                       // Just the refresh event draws a cell; itemOf leaves cells past the end of
                       // the list undrawn.
                       if (ev != "luaRefreshItemView") return;
                       if (const pb::EveryDayItem* item = itemOf(cell)) drawCell(cell, *item);
                     })));
  if (host::CCReViScrollViewFacade* f = c.getFacadeField("m_pScrollViewFacade"))
    layer_.host().scriptMath().setSwallowsTouches(f->scrollView());
}

const pb::EveryDayItem* RechargeEveryDay::itemOf(const host::PageContainer& cell) const {
  return fl::pages::shownIn(cell, data_.items);
}

void RechargeEveryDay::drawCell(host::PageContainer& cell, const pb::EveryDayItem& item) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  SlotStyle style;
  // The shop's reward names wrap at the width the recharge feedback uses.
  style.wrapWidth = fl::pages::settingNumber(layer_, "RechargeFeedbackCount");
  const SlotControls controls{"mMAARCIcoPic", "mMAARCFace", "mNode", "mMAARCEqNameNum"};
  // All three slots are drawn each time, an unused one with no reward, so a cell used again for
  // another tier does not keep the old picture.
  for (int k = 1; k <= 3; ++k) {
    std::optional<RewardTriple> r;
    if (k <= item.reward_size()) r = RewardTriple{item.reward(k - 1).itemtype(), item.reward(k - 1).itemid(), item.reward(k - 1).count()};
    drawRewardSlot(layer_, cell, controls, k, r, style);
  }
  fl::pages::setLabel(layer_, cell, "mMAECARechargeNum", common->getLanguageString("@RechargeEveryDayNum", item.needconsume()));
  // A tier with any other flag has its button disabled, so the flag alone decides whether a claim
  // can be pressed.
  fl::pages::setEnabled(layer_, cell, "mMAARButton", item.flag() == pb::CAN_GET);
}

void RechargeEveryDay::onClaim(const pb::EveryDayItem& item) {
  pb::OPRechargeEveryDayGetReward m;
  m.set_version(1);
  // The tier is named by its own id, not by its row, and the same id keys the pending claim.
  m.set_id(item.id());
  // A tier's claim on its way holds back that tier's taps only.
  if (!fl::pages::askFor(layer_, answers_, fl::pages::rowKey(item.id()), OP_pb::OPCODE_CONSUME_EVERY_DAY_GET_REWARD_S,
                         OP_pb::OPCODE_CONSUME_EVERY_DAY_GET_REWARD_C, m, true))
    return;
  // Saved after the request has gone out; a claim held back leaves the earlier offset in place.
  if (page_) savedOffset_ = listOffset(*page_);
}

}  // namespace events

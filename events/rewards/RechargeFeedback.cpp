/*
 * Asks the server for one recharge activity and shows its reward tiers as a list whose rows can be
 * claimed. The activity id found on entry goes into the request; the answer's recorder keeps the
 * texts and the total, while the page handler refills items_ and rebuilds the list with its
 * countdown. A claim's answer carries a fresh info and takes the same path, so the tiers are
 * redrawn from what the server last said. Rows are counted from 1 throughout, and a cell is
 * resolved against items_ at the moment it is drawn or pressed.
 */
#include "events/rewards/RechargeFeedback.h"

#include "OP_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Packets.h"

namespace events {

namespace {
constexpr const char* kList = "mMAESv";
}  // namespace

RechargeFeedback::RechargeFeedback(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onMAARButton", [this] { pushRechargePage(layer_); })
      .on("onExplanation", [this] { showHelp(layer_, texts_.help); })
      .row(kList, "onMAARButton",
           [this](host::PageContainer& cell) {
             if (std::optional<int> row = rowOf(cell)) onClaim(*row);
           })
      .numberedRow(kList, "onMAARCFace", 1, 3, [this](host::PageContainer& cell, int k) {
        // Both numbers count from 1: row 2 reads items_[1], and its frame 3 reads rewards(2). A
        // frame past the tier's rewards is ignored, since indexing the message there would be out
        // of range.
        const std::optional<int> row = rowOf(cell);
        if (!row) return;
        const ChargeItem& item = items_[static_cast<std::size_t>(*row - 1)];
        if (k > item.rewards_size()) return;
        if (fl::Common* common = layer_.module<fl::Common>())
          common->showResInfo(item.rewards(k - 1).rewardstype(), item.rewards(k - 1).rewardsid());
      });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreate__") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle RechargeFeedback::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("MidAutumnARecharge.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) {
        // Until buildItem has chosen a label for this visit there is nothing to write the time
        // into.
        if (&c != page_ || timerLabel_.empty()) return;
        // The step yields a value only when the label is due to change; on other ticks the text is
        // left alone.
        if (auto left = countdown_.step(layer_.host().timers())) fl::pages::setLabel(layer_, c, timerLabel_, timeLeftText(layer_, *left));
      });
}

void RechargeFeedback::onEnter(host::PageContainer& c) {
  // Tiers of an earlier visit go first, so no row resolves until this visit's answer has come.
  items_.clear();
  page_ = &c;
  savedOffset_.reset();
  auto id = identityOf(layer_, c).adventureId;
  // Without a hub entry there is no activity to ask about: the page stays empty.
  if (!id) {
    // Forgetting the page again keeps the execute step from acting on a visit that has no
    // activity.
    page_ = nullptr;
    return;
  }
  adventureId_ = *id;
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
  sendChargeInfo(layer_, answers_, OP_pb::OPCODE_ADVENTURE_CHARGE_INFO_S, OP_pb::OPCODE_ADVENTURE_CHARGE_INFO_C,
                 adventureId_, texts_);
}

void RechargeFeedback::onExit(host::PageContainer& c) {
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
  // Only the container that is leaving is forgotten; if another one has already entered, page_
  // points at that one and must stay.
  if (page_ == &c) page_ = nullptr;
  savedOffset_.reset();
  items_.clear();
  timerLabel_.clear();
}

void RechargeFeedback::declareAnswers() {
  // The texts (the activity's, by the request's activity id) and the total
  // outlive the visit, and a claim's items are the player's: taken once,
  // whichever page stands.
  answers_.on<ChargeInfoRet>(OP_pb::OPCODE_ADVENTURE_CHARGE_INFO_S,
                             [this](host::PageContainer& c, const ChargeInfoRet& m) { takeInfo(c, m); })
      .records([this](const ChargeInfoRet& m, const ChargeInfo* asked) {
        // The request names the activity the answer belongs to, which may differ from the one now
        // open; without a request at hand the current id is used.
        keepInfo(asked ? asked->adventureid() : adventureId_, m);
      });
  answers_
      .on<ChargeClaimRet>(OP_pb::OPCODE_ADVENTURE_CHARGE_GET_REWARD_S,
                          [this](host::PageContainer& c, const ChargeClaimRet& m) {
                            if (m.has_errorcode()) {
                              layer_.host().messageBox().Msg_Box_Lan(keyWithCode("@AdventureRechargeError", m.errorcode()));
                              return;
                            }
                            showClaimedRewards(layer_, m.reward());
                            // takeInfo clears and rebuilds the list, so the scroll position can
                            // only be put back after it. The offset exists only if a claim was
                            // sent during this visit.
                            takeInfo(c, m.chargeinfo());
                            if (savedOffset_) setListOffset(c, *savedOffset_);
                          })
      .records([this](const ChargeClaimRet& m, const ChargeClaim* asked) {
        // A refused claim pays nothing and leaves the kept texts and total as they were.
        if (m.has_errorcode()) return;
        recordChargeClaim(layer_, m);
        keepInfo(asked ? asked->adventureid() : adventureId_, m.chargeinfo());
      });
}

void RechargeFeedback::keepInfo(int adventureId, const ChargeInfoRet& info) {
  takeChargeTexts(layer_, adventureId, texts_, info);
  // An answer without a total leaves the last known one standing instead of resetting it to 0.
  if (info.has_totalcharged()) totalRecharged_ = info.totalcharged();
}

void RechargeFeedback::takeInfo(host::PageContainer& c, const ChargeInfoRet& info) {
  lastTime_ = info.lasttime();
  // The tiers are copied, so rows can be drawn and pressed after the answer itself is gone.
  items_.assign(info.items().begin(), info.items().end());
  isSingle_ = info.chargetype() == ADVENTURE_TYPE_SINGLE;
  if (fl::Common* common = layer_.module<fl::Common>()) common->clearScrollView(&c);
  buildItem(c);
}

void RechargeFeedback::buildItem(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  fl::pages::setLabel(layer_, c, "mMidAutumnTitle1", texts_.head.value_or(""));
  fl::pages::setLabel(layer_, c, "mMAARPrompt", texts_.tail.value_or(""));
  fl::Common::setNodeVisible(c.getVarNode("mMAARMod"), isSingle_);
  fl::Common::setNodeVisible(c.getVarNode("mMACumMode"), !isSingle_);
  fl::Common::setNodeVisible(c.getVarNode("mOSANode"), false);
  if (isSingle_) {
    // The two modes have separate countdown labels; the name kept here tells the execute step
    // which one to write.
    timerLabel_ = "mMAECNum1";
  } else {
    // Before any answer has carried a total, the cumulative view shows 0.
    fl::pages::setLabel(layer_, c, "mMACumNum2", common->getLanguageString("@CurrRechargeCout", totalRecharged_.value_or(0)));
    timerLabel_ = "mMACumNum1";
  }
  common->buildItems(&c, static_cast<int>(items_.size()), "MidAutumnARechargeContent.ccbi",
                     guard_.wrap(presses_.rows(kList, [this](const std::string& event, host::PageContainer& cell) {
                       if (event != "luaRefreshItemView") return;
                       const std::optional<int> row = rowOf(cell);
                       if (!row) return;
                       SlotStyle style;
                       style.wrapWidth = fl::pages::settingNumber(layer_, "RechargeFeedbackCount");
                       drawChargeTier(layer_, cell, items_[static_cast<std::size_t>(*row - 1)], style);
                     })));
  if (host::CCReViScrollViewFacade* f = c.getFacadeField("m_pScrollViewFacade"))
    layer_.host().scriptMath().setSwallowsTouches(f->scrollView());
  // The timer's name carries the activity id, so activity 7 counts under "RechargeFeedback_7",
  // apart from other activities. If the countdown does not start, the label is written once with
  // 0, as no later step would fill it.
  countdown_.timer = "RechargeFeedback_" + std::to_string(adventureId_);
  // The label is first written once a whole second has passed.
  if (!countdown_.start(layer_.host().timers(), lastTime_))
    fl::pages::setLabel(layer_, c, timerLabel_, common->getLanguageString("@TimeLeft", 0));
}

std::optional<int> RechargeFeedback::rowOf(const host::PageContainer& cell) const {
  // Bounding the row by the held tiers is what lets callers index items_ with row - 1 unchecked.
  return fl::pages::shownRow(cell, static_cast<int>(items_.size()));
}

void RechargeFeedback::onClaim(int row) {
  AdventureCharge_pb::OPAdventureChargeGetRewards m;
  m.set_adventureid(adventureId_);
  // The server is told the row number, not an id read from the tier, so items_ must keep the order
  // in which the server sent it.
  m.set_id(row);
  // A tier's claim on its way holds back that tier's taps only.
  if (!fl::pages::askFor(layer_, answers_, fl::pages::rowKey(row), OP_pb::OPCODE_ADVENTURE_CHARGE_GET_REWARD_S,
                         OP_pb::OPCODE_ADVENTURE_CHARGE_GET_REWARD_C, m, true))
    return;
  // The offset is taken at the tap, once the claim is accepted for sending, because the answer
  // will rebuild the list.
  if (page_) savedOffset_ = listOffset(*page_);
}

}  // namespace events

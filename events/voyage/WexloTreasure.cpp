/*
 * Runs an exchange of diamonds for silver on a hub page, from the request for its terms to the
 * reward list. Entering the page reads the wallet, asks for the terms and draws at once from the
 * kept state; a press passes two local checks before it sends the exchange. Each kind of answer
 * has two handlers: one records the data, the other works on the page that asked. The recording
 * handler must run first, because the page handler shows what it left in the state and in the
 * yield set aside for the reward list.
 */
#include "events/voyage/WexloTreasure.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/Host.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = WexloTreasure_pb;
}  // namespace

WexloTreasure::WexloTreasure(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onRecharge", [this] { pushRechargePage(layer_); }).on("onExchange", [this] { onExchange(); });
  fl::pages::defineCreationHook(layer_, answers_, "OnCreate__WexloTreasure", guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle WexloTreasure::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("WexloTreasure.ccbi"); })
      .enter([this](host::PageContainer& c) {
        // The wallet is read before the draw below, so the balances are fresh while the counts and
        // the price are still the last ones known.
        readWallet();
        pb::OPGetWexloTreasureInfo m;
        m.set_version(WexloTreasureData.version);
        fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_GET_WEXLO_TREASURE_INFO_RET_S, OP_pb::OPCODE_GET_WEXLO_TREASURE_INFO_C,
                       m, true);
        refreshPage(c);
      })
      .unload([this] { layer_.log("onUnLoad"); })
      // An event the page does not name passes without a word.
      .silent();
}

void WexloTreasure::readWallet() {
  state.diamonds = layer_.host().serverData().getUserBasicInfo().goldcoins();
  state.silver = layer_.host().scriptMath().getSilverCoins();
}

void WexloTreasure::onExchange() {
  // The count used is compared with the limit, so the starting 1 of 2 leaves one exchange and 2 of
  // 2 is turned away without a request.
  if (state.payCount >= state.paySum) return layer_.host().popupPage().Pop_Box("NotEnoughVIPLevel");
  // A balance equal to the cost passes: 10 diamonds pay a cost of 10, 9 do not.
  if (state.diamondResume > state.diamonds) return layer_.host().popupPage().Pop_Box("NotEnoughGold");
  pb::OPWexloTreasure m;
  m.set_activityid(WexloTreasureData.ActivityId);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_DO_WEXLO_TREASURE_RET_S, OP_pb::OPCODE_DO_WEXLO_TREASURE_C, m, true);
}

void WexloTreasure::declareAnswers() {
  // What an answer gives is taken once, whichever page stands; each answer
  // of the visit that asked redraws the page after it.
  answers_
      .on<pb::OPGetWexloTreasureInfoRet>(OP_pb::OPCODE_GET_WEXLO_TREASURE_INFO_RET_S,
                                         [this](host::PageContainer& c, const pb::OPGetWexloTreasureInfoRet&) {
                                           refreshPage(c);
                                         })
      .records([this](const pb::OPGetWexloTreasureInfoRet& m) { onReceiveWexloTreasureInfo(m); })
      .on<pb::OPWexloTreasureRet>(OP_pb::OPCODE_DO_WEXLO_TREASURE_RET_S,
                                  [this](host::PageContainer& c, const pb::OPWexloTreasureRet& m) {
                                    // Reads the yield that the recording handler below set aside,
                                    // so it depends on that handler having taken the answer first.
                                    showWexloTreasureResult(m);
                                    refreshPage(c);
                                  })
      .records([this](const pb::OPWexloTreasureRet& m) { onReceiveWexloTreasureResult(m); });
}

void WexloTreasure::setPayData(const pb::OPGetWexloTreasureInfoRet& m) {
  // Unlike the three fields after it, the count is taken without a presence check, so it is
  // overwritten by each state that arrives.
  state.payCount = m.paycount();
  // A limit, yield or cost the answer leaves out stays as it was, not 0.
  if (m.has_paysum()) state.paySum = m.paysum();
  if (m.has_pexelacquired()) state.pexelAcquired = m.pexelacquired();
  if (m.has_diamondresume()) state.diamondResume = m.diamondresume();
  readWallet();
}

void WexloTreasure::onReceiveWexloTreasureInfo(const pb::OPGetWexloTreasureInfoRet& m) {
  // Kept for the next visit, whose request sends this version back.
  WexloTreasureData.version = m.version();
  setPayData(m);
  if (m.has_helpinfo()) WexloTreasureData.helpInfo = m.helpinfo();
}

// These are the statuses that have a message of their own in showWexloTreasureResult; the two
// lists must stay in step, since any other status counts as granted.
bool WexloTreasure::refused(int status) { return status == 2 || status == 3 || status == 4; }

void WexloTreasure::onReceiveWexloTreasureResult(const pb::OPWexloTreasureRet& m) {
  // A refusal leaves the counts, the wallet and the yield untouched.
  if (refused(m.status())) return;
  // The list shows the yield held before this answer: its next state may
  // raise it.
  yieldGiven_ = state.pexelAcquired;
  // A total the answer does not carry stays as it was.
  fl::RewardRecord totals;
  if (m.has_diamondleft()) totals.gold = m.diamondleft();
  if (m.has_pexelleft()) totals.silver = m.pexelleft();
  // The new totals are handed over before either branch below reads the wallet again.
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(totals);
  // Without the next state the counts stay as they were rather than drop to zero.
  if (m.has_resumeinfo())
    setPayData(m.resumeinfo());
  else
    readWallet();
}

void WexloTreasure::showWexloTreasureResult(const pb::OPWexloTreasureRet& m) {
  // Each refusal returns here, so the reward list opens only for a granted exchange.
  switch (m.status()) {
    case 2: return layer_.host().messageBox().Msg_Box_Lan("@LottoDiamondNotEnough");
    case 3: return layer_.host().messageBox().Msg_Box_Lan("@BattlePeakError103");
    case 4: return layer_.host().messageBox().Msg_Box_Lan("@NewYearPurchaseBuyError3");
    default: break;
  }
  if (fl::Common* common = layer_.module<fl::Common>()) {
    common->prepareRewardPage2({{USER_PROPERTY_TYPE, USER_PROPERTY_SILVER_COINS, yieldGiven_}}, "@RewardTitle",
                               "@RewardMsgContent");
    fl::pages::openRewardListNow(layer_);
  }
}

void WexloTreasure::refreshPage(host::PageContainer& c) {
  using fl::pages::setLabel;
  setLabel(layer_, c, "mDiamondsNum", std::to_string(state.diamonds));
  setLabel(layer_, c, "mGoldCoinNum", state.silver);
  setLabel(layer_, c, "mGetNum", std::to_string(state.pexelAcquired));
  setLabel(layer_, c, "mConsumptionNum", std::to_string(state.diamondResume));
  // Reads as used over allowed, such as 1/2 with the starting values.
  setLabel(layer_, c, "mTodayRemainingNum", std::to_string(state.payCount) + "/" + std::to_string(state.paySum));
}

}  // namespace events

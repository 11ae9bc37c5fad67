/*
 * Runs a coupon page: entering it requests the store's state, and the receive button claims the
 * coupon. Both answers have the same message type, are merged into controllersInfo_ by takeAnswer
 * and are shown by showAnswer, which reads mainly that merged state and so needs it recorded
 * first. The server's status picks which nodes are visible. The page's execute event drives the
 * countdown, which takes the store off the hub when it ends.
 */
#include "events/sales/BrenlowStore.h"

#include <cmath>

#include "OP_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/SimpleMessagePage.h"
#include "framework/runtime/Packets.h"

namespace events {

namespace {
namespace pb = BrenlowShop_pb;
}  // namespace

BrenlowStore::BrenlowStore(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_
      .on("onHelp",
          [this] {
            if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(controllersInfo_.help);
          })
      .on("onRecharge", [this] { postRechargePage(layer_); })
      .on("onReceive", [this] {
        pb::OPBrelowShopGetCoupon m;
        m.set_adventureid(ADVENTURE_ID);
        // One coupon claim at a time: a second tap before its answer sends nothing.
        fl::pages::ask(layer_, answers_, OP_pb::OPCODE_BRENLOW_SHOP_GET_COUPONRET_S,
                       OP_pb::OPCODE_BRENLOW_SHOP_GET_COUPON_C, m, true);
      });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle BrenlowStore::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) {
        // The tag is kept for tick, which passes it to removeFromHub when the countdown ends.
        tag_ = c.getTag();
        pb::OPBrenlowShopInfo m;
        m.set_adventureid(ADVENTURE_ID);
        m.set_bneedupdate(1);
        m.set_version(1);
        fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_BRENLOW_SHOP_GET_INFORET_S, OP_pb::OPCODE_BRENLOW_SHOP_GET_INFO_C, m,
                       true);
      })
      .execute([this](host::PageContainer& c) { tick(c); })
      .exit([this] { labelHeld_ = false; })
      .init([] {})
      .unload([] {})
      .message([] {})
      .unexpected(layer_, "unExpected eventName : ");
}

void BrenlowStore::onLoad(host::PageContainer& c) {
  c.loadCcbiFile("RebateCoupon.ccbi");
  // Buttons and state nodes stay hidden until an answer brings a status, so nothing can be claimed
  // from a page whose state is unknown. showState turns them on again.
  for (const char* b : {"mHelp", "mReceive"}) {
    fl::pages::setVisible(layer_, c, b, false);
    if (host::MenuItemImage* item = c.getVarMenuItemImage(b)) item->setEnabled(false);
  }
  for (const char* n : {"mTime", "mHaveReceived", "mFinished", "mLabelNode", "mRCPLabel"}) fl::pages::setVisible(layer_, c, n, false);
}

void BrenlowStore::declareAnswers() {
  // Both answers carry the whole state, the module's as each comes whichever
  // visit asked; the coupon's also ends a claim, whose popup shows on the
  // visit that asked.
  answers_
      .on<pb::OPBrenlowShopInfoRet>(
          OP_pb::OPCODE_BRENLOW_SHOP_GET_INFORET_S,
          [this](host::PageContainer& c, const pb::OPBrenlowShopInfoRet& m) { showAnswer(c, m, false); })
      .records([this](const pb::OPBrenlowShopInfoRet& m) { takeAnswer(m); })
      .on<pb::OPBrenlowShopInfoRet>(
          OP_pb::OPCODE_BRENLOW_SHOP_GET_COUPONRET_S,
          [this](host::PageContainer& c, const pb::OPBrenlowShopInfoRet& m) { showAnswer(c, m, true); })
      .records([this](const pb::OPBrenlowShopInfoRet& m) { takeAnswer(m); });
}

void BrenlowStore::takeAnswer(const pb::OPBrenlowShopInfoRet& m) {
  auto& info = controllersInfo_;
  // The first help received stays for the module's life.
  if (info.help.empty() && m.has_help()) info.help = m.help();
  info.lastTime = m.lasttime();
  info.tailTitle = m.tailtitle();
  info.status = m.status();
  // Coupons are merged by position. With two held and one in the answer, the first is replaced and
  // the second stays; an answer without coupons leaves the held ones as they were.
  for (int i = 0; i < m.coupon_size(); ++i) {
    if (static_cast<std::size_t>(i) < info.coupon.size())
      info.coupon[static_cast<std::size_t>(i)] = m.coupon(i);
    else
      info.coupon.push_back(m.coupon(i));
  }
}

void BrenlowStore::showAnswer(host::PageContainer& c, const pb::OPBrenlowShopInfoRet& m, bool claim) {
  auto& info = controllersInfo_;
  fl::pages::setLabel(layer_, c, "mRCPLabel", info.tailTitle);
  // Only the first coupon is shown, and its title fills two labels. Without a coupon the labels
  // keep their present text.
  if (!info.coupon.empty()) {
    fl::pages::setLabel(layer_, c, "mRCLabel1", info.coupon[0].title());
    fl::pages::setLabel(layer_, c, "mRCLabel2", info.coupon[0].title());
    fl::pages::setLabel(layer_, c, "mRCLabel3", info.coupon[0].desc());
  }
  labelHeld_ = true;
  host::TimeCalculator& timers = layer_.host().timers();
  // The timer is restarted from each answer that has time left, which brings the countdown back in
  // line with the server.
  if (info.lastTime > 0) {
    timers.createTimeCalcultor(timer_, info.lastTime);
    counting_ = true;
    fl::pages::setLabel(layer_, c, "mTime", timeLeftText(layer_, info.lastTime));
  } else if (fl::Common* common = layer_.module<fl::Common>()) {
    fl::pages::setLabel(layer_, c, "mTime", common->getLanguageString("@TimeLeft", 0));
  }
  // The state is drawn before the claim is examined, so a refused claim still refreshes the page.
  showState(c, info.status);
  if (!claim) return;
  // A refused claim, or one that left no coupon to name, shows no popup.
  if (m.has_errorcode()) {
    layer_.log(std::string(kName) + ": claim refused with code " + std::to_string(m.errorcode()));
    return;
  }
  if (info.coupon.empty()) {
    layer_.log(std::string(kName) + ": claim answer without a coupon; no popup");
    return;
  }
  if (fl::SimpleMessagePage* popup = layer_.module<fl::SimpleMessagePage>()) popup->show(info.coupon[0].title());
}

// The server's status is translated to the page's own states: 1 and 2 keep their numbers, while 0
// becomes 3. Status 0 thus shows "mFinished" and "mLabelNode" and hides "mReceive". An unknown
// status returns before a node is touched, so on a freshly loaded page they all stay hidden.
void BrenlowStore::showState(host::PageContainer& c, int status) {
  int state = 0;
  switch (status) {
    case 1: state = CAN_GET_COUPON; break;
    case 2: state = CAN_USE_COUPON; break;
    case 0: state = NOT_CAN_GETANDUSE_COUPON; break;
    default:
      layer_.log(std::string(kName) + ": status " + std::to_string(status) + " leaves the page as it is");
      return;
  }
  fl::pages::setVisible(layer_, c, "mReceive", state == CAN_GET_COUPON);
  fl::pages::setEnabled(layer_, c, "mReceive", state == CAN_GET_COUPON);
  fl::pages::setVisible(layer_, c, "mHaveReceived", state == CAN_USE_COUPON);
  fl::pages::setVisible(layer_, c, "mFinished", state == NOT_CAN_GETANDUSE_COUPON);
  fl::pages::setVisible(layer_, c, "mLabelNode", state != CAN_GET_COUPON);
  fl::pages::setVisible(layer_, c, "mHelp", true);
  fl::pages::setEnabled(layer_, c, "mHelp", true);
  fl::pages::setVisible(layer_, c, "mTime", true);
  fl::pages::setVisible(layer_, c, "mRCPLabel", true);
}

void BrenlowStore::tick(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  if (!counting_ || !timers.hasKey(timer_)) return;
  const double left = timers.getTimeLeft(timer_);
  // The label moves in steps of at least a second: from 10, a reading of 9.4 gives 10.4 > 10 and
  // waits, while 9 is stored and shown. Once 0 is stored, a further reading of 0 gives 1 > 0 and
  // returns, so the removal below is not repeated.
  if (left + 1 > controllersInfo_.lastTime) return;
  controllersInfo_.lastTime = left;
  if (controllersInfo_.lastTime <= 0) {
    controllersInfo_.lastTime = 0;
    removeFromHub(layer_, tag_);
  }
  if (labelHeld_) fl::pages::setLabel(layer_, c, "mTime", timeLeftText(layer_, controllersInfo_.lastTime));
}

}  // namespace events

/*
 * Runs a tab that swaps between two nodes: one whose three buttons pick a smelt type and one whose
 * buttons send one smelt or ten. A pick plays the first node out, and the end of that animation
 * makes getSubNode put the quick node in its place; the quit button comes back through
 * backToChoice. status.curTimeline says what the running animation is for, and the event handlers
 * act on it, so it must be set along with the animation. Smelt answers refill receiveInfo, from
 * which refreshPage draws the rate and the tool icon.
 */
#include "equipment/EquipQuenchPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "equipment/EquipPromotion.h"
#include "equipment/EquipSelect.h"
#include "equipment/EquipSmelt.h"
#include "equipment/EquipText.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/QuickCommonPage.h"
#include "host/ServerDateManager.h"

namespace fl::equip {

namespace {

TabStatus quenchStatus() {
  TabStatus s;
  s.Select = "u_EquipFrameBtnB1.png";
  s.UnSelect = "u_EquipFrameBtnB2.png";
  return s;
}

}  // namespace

EquipQuenchPage::EquipQuenchPage(FeatureLayer& layer) : EquipPromotionTab(layer, kName, quenchStatus()) {
  // Each node's buttons act only while that node is the one in use.
  const auto choose = [this](int type) {
    if (!quick_) onChooseFlag(type);
  };
  const auto smeltOn = [this](int times) {
    if (quick_) smelt(times);
  };
  presses_.under(kTabHolder, "onReformInitial", [choose] { choose(1); })
      .under(kTabHolder, "onReformMedium", [choose] { choose(2); })
      .under(kTabHolder, "onReformUltimate", [choose] { choose(3); })
      .under(kTabHolder, "onReformBtn", [smeltOn] { smeltOn(1); })
      .under(kTabHolder, "onQuickBtn", [smeltOn] { smeltOn(10); })
      .under(kTabHolder, "onQuitBtn", [this] {
        // The quick node plays kTimeline2 but records kSubTimeline2, the one state onQuickEvent
        // answers, so the end of this animation leads to backToChoice.
        if (!quick_ || !node) return;
        node->runAnimation(timeline::kTimeline2);
        status.curTimeline = kSubTimeline2;
      });
  // The quick run's summary popup.
  layer_.host().registerScriptPage(QuickCommonPage::kName);
  // The older smelt page shares this tab's filter; nothing registers it, the
  // host creates it by name, so its module is loaded here.
  layer_.require(EquipSmelt::kName);
}

// The choice node is built only when there is no node yet; otherwise the node in use is handed
// back, which can be the quick one.
host::PageContainer& EquipQuenchPage::getNode(host::PageContainer&) {
  if (!node) {
    node = layer_.host().createContainer(kChoiceLayout);
    node->registerFunctionHandler(nodeEvents(false));
    quick_ = false;
  }
  return *node;
}

void EquipQuenchPage::hideBanners(int upTo, bool consumption) {
  if (!node) return;
  // getOut passes a tool count, while the control names used here end in 1 to 3: a count of 5 is
  // cut to 3, and 0 hides nothing.
  upTo = std::min(upTo, 3);
  for (int i = 1; i <= upTo; ++i) {
    const std::string n = std::to_string(i);
    Common::setNodeVisible(node->getVarNode("mBannerBtn" + n), false);
    if (consumption) Common::setNodeVisible(node->getVarNode("mConsumptionNode" + n), false);
  }
}

void EquipQuenchPage::getOut(host::PageContainer&) {
  hideBanners(static_cast<int>(receiveInfo.needToolsInfo.size()), true);
}

void EquipQuenchPage::onExit(host::PageContainer& c) {
  getOut(c);
  layer_.log("EquipQuenchPage.onExit");
}

void EquipQuenchPage::initNeedTools(host::PageContainer&) {
  const std::vector<std::string> res = Split(layer_.host().settings().getSetting("EquipQuenchNeedTools"), ",", 3);
  if (EquipPromotion* h = hub()) h->refreshNeedTools(&res);
}

void EquipQuenchPage::onInitParam(host::PageContainer&) {
  hideBanners(3, false);
  changeWord();
}

void EquipQuenchPage::changeWord() {
  if (!node) return;
  Common* common = layer_.module<Common>();
  if (!common) return;
  // Only the node in use is drawn; a control it lacks is skipped quietly.
  auto label = [&](const char* name, const std::string& text) { pages::setLabelIfAny(layer_, *node, name, text); };
  label("mReformInitial", pages::str(layer_, "@equipReformInitial"));
  label("mReformMedium", pages::str(layer_, "@equipReformMedium"));
  label("mReformUltimate", pages::str(layer_, "@equipReformUltimate"));
  label("mConsumeNum", "X1");
}

void EquipQuenchPage::refreshPage(host::PageContainer* c) {
  if (!node) return;
  auto label = [&](const char* name, const std::string& text) { pages::setLabelIfAny(layer_, *node, name, text); };
  if (selectEquipId == 0) {
    label("mConsumeNum", "X1");
    label("mBannerText", "+0%");
    return;
  }
  // getSubNode passes null, so a swap to the quick node draws that node without refreshing the
  // hub's tools.
  if (c) initNeedTools(*c);
  const int type = EquipSmeltTypeId;
  label("mReformType", pages::str(layer_, "@EquipReformType" + std::to_string(type)));
  label("mBannerText", "+" + numberToText(receiveInfo.increase(type)) + "%");
  if (host::Sprite* s = node->getVarSprite("mBanner"))
    s->setTexture(kindPicture(layer_.host().equipViews().equip(selectEquipId).type));
  if (host::Sprite* s = node->getVarSprite("mBanner1")) {
    // A base info with fewer tools than types gives that type no icon.
    const SmeltTool* tool = receiveInfo.tool(type);
    s->setTexture(tool ? tool->icon : "");
    s->setScale(0.2f);
    s->setVisible(tool != nullptr);
  }
  label("mReform", pages::str(layer_, "@ShortQuench"));
  label("mQuickReform", pages::str(layer_, "@EquipQuckQuench"));
  label("mConsume", pages::str(layer_, "@ConsumeLabel"));
}

// --- the picker

EquipFilter EquipQuenchPage::equipFilter() const {
  // Both lists are read once and copied into the filter, so a filter already handed out keeps its
  // values. It also holds this page's pointer and must not be called after the page is gone. A
  // piece passes only if its kind and its quality are both listed.
  const std::vector<int> kinds = digitList(layer_, "EquipSmeltType", 5);
  const std::vector<int> qualities = digitList(layer_, "EquipSmeltQuality", 5);
  return [this, kinds, qualities](const host::UserEquipInfo& r) {
    const host::EquipView e = layer_.host().equipViews().equip(r.id());
    return std::find(kinds.begin(), kinds.end(), e.type) != kinds.end() &&
           std::find(qualities.begin(), qualities.end(), e.quality) != qualities.end();
  };
}

void EquipQuenchPage::showEquipList(host::PageContainer&) {
  if (auto* select = layer_.module<EquipSelect>()) select->offer(equipFilter());
}

// --- the nodes

host::PageContainer::EventHandler EquipQuenchPage::nodeEvents(bool quick) {
  // The quick argument is fixed when the handler is made, so a node keeps its own event path even
  // after quick_ has changed for its successor.
  return presses_.rows(kTabHolder, [this, quick](const std::string& e, host::PageContainer&) {
    if (quick)
      onQuickEvent(e);
    else
      onChoiceEvent(e);
  });
}

void EquipQuenchPage::onChoiceEvent(const std::string& event) {
  if (event != "luaOnAnimationDone") return;
  const std::string& t = status.curTimeline;
  // The ends of these three are reported to the hub. kChangePage is set by onChooseFlag and means
  // that the choice node has played out and can be swapped.
  if (t == timeline::kTimeline1 || t == timeline::kTimeline2 || t == timeline::kQuench) {
    if (EquipPromotion* h = hub()) h->onChildAnimationDone();
  } else if (t == kChangePage) {
    getSubNode();
  }
}

void EquipQuenchPage::onQuickEvent(const std::string& event) {
  if (event == "luaOnAnimationDone" && status.curTimeline == kSubTimeline2) backToChoice();
}

void EquipQuenchPage::onChooseFlag(int type) {
  if (selectEquipId == 0) {
    message(layer_, "@PleaseChooseEquip");
    return;
  }
  if (EquipPromotion* h = hub()) h->changeArm(type);
  // Set before the swap, since refreshPage draws this type on the new node: choosing 2 gives the
  // text of @EquipReformType2 and the increase of type 2, and smelt then sends 2.
  EquipSmeltTypeId = type;
  if (node) node->runAnimation(timeline::kTimeline2);
  // The animation is the same kTimeline2, but this state turns its end into getSubNode instead of
  // a report to the hub.
  status.curTimeline = kChangePage;
}

void EquipQuenchPage::replaceNode(const char* layout, bool quick) {
  if (node) {
    node->asNode()->removeAllChildren();
    node->asNode()->removeFromParent();
  }
  // The assignment lets go of the node retired one swap earlier; the one just detached lives on
  // while its handler returns.
  retired_ = std::move(node);
  node = layer_.host().createContainer(layout);
  node->registerFunctionHandler(nodeEvents(quick));
  quick_ = quick;
  if (EquipPromotion* h = hub())
    if (host::Node* holder = h->nodeHolder()) holder->addChild(node->asNode());
}

void EquipQuenchPage::getSubNode() {
  replaceNode(kQuickLayout, true);
  // Drawn before the animation starts, so the node comes in with its texts and icon set. The
  // kSubTimeline1 recorded below is matched by neither event handler, so the end of the way in
  // does nothing here.
  refreshPage(nullptr);
  changeWord();
  status.curTimeline = kSubTimeline1;
  node->runAnimation(timeline::kTimeline1);
}

void EquipQuenchPage::backToChoice() {
  replaceNode(kChoiceLayout, false);
  changeWord();
  node->runAnimation(timeline::kTimeline1);
  status.curTimeline = timeline::kTimeline1;
}

void EquipQuenchPage::smelt(int times) {
  if (selectEquipId == 0) {
    message(layer_, "@PleaseChooseEquip");
    return;
  }
  const auto wire = fl::fittingId<std::int32_t>(layer_, "EquipQuenchPage", "piece", selectEquipId);
  if (!wire) return;
  EquipSmelt_pb::OPDoSmelt m;
  m.set_equipid(*wire);
  m.set_type(EquipSmeltTypeId);
  m.set_smelttimes(times);
  // One smelt on its way at a time, a quick run's too.
  if (!ask(OP_pb::OPCODE_DO_EQUIP_SMELT_RET_S, OP_pb::OPCODE_DO_EQUIP_SMELT_C, m)) return;
  // A quick run keeps touches free.
  if (times == 1) {
    blockTouches();
    // Marks that a touch block is up, so onSmeltFailed lifts it after a single smelt and returns
    // early after a quick run, which set none.
    singleSmeltPending_ = true;
  }
}

void EquipQuenchPage::onSmeltFailed() {
  if (!singleSmeltPending_) return;
  singleSmeltPending_ = false;
  liftTouches();
}

// --- answers

void EquipQuenchPage::receiveOpGetBaseInfoRet(const EquipSmelt_pb::OpGetBaseInfoRet& msg) {
  receiveInfo.baseSmeltStatus = msg.status();
  takeSmeltNumbers(layer_, msg, receiveInfo);
  takeSmeltTools(layer_, msg, receiveInfo, false);
  if (msg.status() != 1) statusMessage(layer_, "@EquipSmeltBaseError", msg.status());
}

void EquipQuenchPage::recordSmelt(const EquipSmelt_pb::OPDoSmeltRet& msg) {
  // A success, a failed blow and a quick run spend the tools and change the piece.
  const int s = msg.status();
  if (s == 1 || s == 9 || s == 10) takeSmeltRecords(layer_, msg);
}

void EquipQuenchPage::receiveOPDoSmeltRet(const EquipSmelt_pb::OPDoSmeltRet& msg) {
  singleSmeltPending_ = false;
  const int s = msg.status();
  receiveInfo.smeltStatus = s;
  switch (s) {
    case 1:
      receiveOpGetBaseInfoRet(msg.baseinfo());
      liftTouches();
      playEffect(layer_, kSoundConfirm);
      break;
    case 2:
      receiveOpGetBaseInfoRet(msg.baseinfo());
      statusMessage(layer_, "@EquipSmeltError", s);
      // Reset here so that the hub's redraw finds no result to act on.
      receiveInfo.smeltStatus = 0;
      liftTouches();
      break;
    case 5:
      statusMessage(layer_, "@EquipSmeltError", s);
      receiveOpGetBaseInfoRet(msg.baseinfo());
      liftTouches();
      break;
    case 9:
      receiveOpGetBaseInfoRet(msg.baseinfo());
      liftTouches();
      playEffect(layer_, kSoundFailed);
      break;
    case 10: {
      receiveOpGetBaseInfoRet(msg.baseinfo());
      // Looked up after the base info is taken, so the name comes from the new tool list; with no
      // tool for the type it is empty. The rate is divided by ten for display, so an addrate of 25
      // reads 2.5. No touch block is lifted, as a run of ten set none.
      const SmeltTool* tool = receiveInfo.tool(EquipSmeltTypeId);
      const std::string body =
          pages::langString(layer_, "@EquipQuicklySmeltResult",
                            {host::Value(msg.quicksmelttimes()), host::Value(msg.successtimes()),
                             host::Value(msg.addrate() / 10.0), host::Value(tool ? tool->name : std::string()),
                             host::Value(msg.consumematerialnum())});
      pages::open<QuickCommonPage>(layer_, {pages::str(layer_, "@Quench"), body});
      break;
    }
    default:
      statusMessage(layer_, "@EquipSmeltError", s);
      liftTouches();
      break;
  }
}

}  // namespace fl::equip

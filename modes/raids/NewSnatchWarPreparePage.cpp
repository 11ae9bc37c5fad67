/*
 * Asks the server for the war's state and runs the waiting page with its countdown. The two hooks
 * send the request from outside the page, while entry and the attack button go through
 * askBasicInfo and the page's answer table. A one-second checker writes the time left and, once
 * checkWarBegin holds, shows the attack button and stops itself. A basic info answer that reaches
 * the page starts the checker again if it has stopped.
 */
#include "modes/raids/NewSnatchWarPreparePage.h"

#include "host/Records.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/NewSnatchWarUtility.h"
#include "host/ServerDateManager.h"

namespace modes {

namespace {

void showControl(host::Node* node, bool on) { fl::Common::setNodeVisible(node, on); }

}  // namespace

NewSnatchWarPreparePage::NewSnatchWarPreparePage(fl::FeatureLayer& layer)
    : layer_(layer), manager_(layer.required<NewSnatchDataManager>()), utility_(layer.required<NewSnatchWarUtility>()) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
  // The war's state keeper reads the state answer wherever it lands; the page
  // holds it too, so that its attack asks once until the answer comes.
  // The server also sends the basic info unasked, so one that repeats the
  // last answer is taken as a push.
  page_->answers()
      .onReceiver<NewSnatchWar_pb::OPSnatchBasicInfoRet>(NewSnatchDataManager::OPCODE_NEW_SNATCH_BASICINFO_S,
                                                         [](host::PageContainer&) {})
      .takenWhenever();
  page_->presses()
      .on("onFightBtn", [this] { onAttack(); })
      .on("onRank", [this] { onRank(); })
      .on("onShop", [this] { fl::pages::postPushPage(layer_, "NewSnatchShopPage"); });

  layer_.setHook("MainSceneButten_onNewSnatchWar", [this](const host::Args&) -> host::Value {
    MainSceneButten_onNewSnatchWar();
    return {};
  });
  layer_.setHook("CheckNewSnatchWar", [this](const host::Args&) -> host::Value {
    CheckNewSnatchWar();
    return {};
  });

  for (const char* name : {"NewSnatchWarPage", "NewSnatchShopPage", "NewSnatchRankPage"})
    layer_.host().registerScriptPage(name);
}

// --- hooks

bool NewSnatchWarPreparePage::belowLevel() const {
  // Level 9 is turned away, level 10 gets in.
  return layer_.host().serverData().getUserBasicInfo().level() < kLowestLevel;
}

// Bypasses the page's answer table, so each press of the main scene's button or login check sends
// a request, even while another is unanswered.
void NewSnatchWarPreparePage::sendBasicInfoRequest() {
  fl::pages::send<NewSnatchWar_pb::OPSnatchBasicInfo>(
      layer_, NewSnatchDataManager::OPCODE_NEW_SNATCH_BASICINFO_C, true,
      [this](NewSnatchWar_pb::OPSnatchBasicInfo& m) { m.set_version(manager_.version); });
}

bool NewSnatchWarPreparePage::askBasicInfo() {
  NewSnatchWar_pb::OPSnatchBasicInfo m;
  m.set_version(manager_.version);
  return fl::pages::ask(layer_, page_->answers(), NewSnatchDataManager::OPCODE_NEW_SNATCH_BASICINFO_S,
                        NewSnatchDataManager::OPCODE_NEW_SNATCH_BASICINFO_C, m, true);
}

void NewSnatchWarPreparePage::MainSceneButten_onNewSnatchWar() {
  if (belowLevel()) {
    layer_.host().messageBox().Msg_Box_Lan("@NewSnatchLowLevel");
    return;
  }
  // The switch is not read here: when it turns the war off, the router
  // ignores the answer and no page opens.
  if (auto* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(NewSnatchDataManager::kEnterGameKey, 1);
  // Sent after the blackboard mark, so the mark is in place when the answer arrives;
  // CheckNewSnatchWar sends the same request without setting it.
  sendBasicInfoRequest();
}

// Stays silent where the button would show a message: a low level, or a setting other than exactly
// "true", just sends nothing.
void NewSnatchWarPreparePage::CheckNewSnatchWar() {
  if (belowLevel()) return;
  if (layer_.host().settings().find(NewSnatchDataManager::kOpenFlagSetting) != "true") return;
  sendBasicInfoRequest();
}

// --- the waiting page

void NewSnatchWarPreparePage::onEnter(host::PageContainer& c) {
  // Hidden on every entry until the checker finds the war begun.
  showControl(c.getVarMenuItemImage("mFightBtn"), false);
  showControl(c.getVarLabelBMFont("mAttackLabel"), false);
  // Asked on every entry, so that a start missed while away is learned.
  askBasicInfo();
  // Uses the info already at hand without waiting for the answer, and falls back to [19:30] when
  // no begintime is set. The checker's first run overwrites this label.
  const auto& info = manager_.getBasicInfo();
  const host::Value beginTime =
      info.has_begintime() ? host::Value(fl::numberToText(static_cast<double>(info.begintime()))) : host::Value("[19:30]");
  fl::pages::setLabel(layer_, c, "mBeginTime", fl::pages::langString(layer_, "@NewSnatchBeginTime", {beginTime}));
  // The checker reads shown_, so it is set before the checker is scheduled.
  shown_ = &c;
  c.registerMessage(host::MSG_SEVERINFO_UPDATE);
  scheduleBeginChecker();
}

void NewSnatchWarPreparePage::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_SEVERINFO_UPDATE);
  // This also marks the record as not working, without which the next entry could not schedule a
  // checker.
  utility_.unscheduleTask(manager_.schedulerForWarBegin);
  if (shown_ == &c) shown_ = nullptr;
}

void NewSnatchWarPreparePage::scheduleBeginChecker() {
  utility_.scheduleTask(manager_.schedulerForWarBegin, [this](double) { checkBegin(); }, 1);
}

void NewSnatchWarPreparePage::checkBegin() {
  host::PageContainer* c = shown_;
  if (manager_.checkWarBegin()) {
    utility_.unscheduleTask(manager_.schedulerForWarBegin);
    if (!c) return;
    showControl(c->getVarMenuItemImage("mFightBtn"), true);
    showControl(c->getVarLabelBMFont("mAttackLabel"), true);
    fl::pages::setLabel(layer_, *c, "mBeginTime", fl::pages::str(layer_, "@NewSnatchHasBegin"));
    return;
  }
  if (!c) return;
  // The button can be visible here if the checker stopped at a start and a later basic info answer
  // restarted it while checkWarBegin no longer holds; it is then hidden again.
  if (host::Node* button = c->getVarMenuItemImage("mFightBtn"); button && button->isVisible()) {
    showControl(button, false);
    showControl(c->getVarLabelBMFont("mAttackLabel"), false);
  }
  // Without a timer under warBeginKey the label shows zero seconds left.
  const double left = layer_.host().timers().hasKey(manager_.warBeginKey)
                          ? layer_.host().timers().getTimeLeft(manager_.warBeginKey)
                          : 0;
  fl::pages::setLabel(layer_, *c, "mBeginTime", fl::Common::secondsToHHMMSS(left));
}

void NewSnatchWarPreparePage::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m || m->getTypeId() != host::MSG_SEVERINFO_UPDATE) return;
  const auto* update = m->getTrueType<host::MsgSeverInfoUpdate>();
  // Has no effect while the checker runs; it matters after checkBegin has stopped it, when the new
  // info may change whether the war has begun.
  if (update && update->opcode() == NewSnatchDataManager::OPCODE_NEW_SNATCH_BASICINFO_S) scheduleBeginChecker();
}

void NewSnatchWarPreparePage::onAttack() {
  // Tested again at the press, because the button only shows what the checker found last, and the
  // checker stops once the war has begun.
  if (!manager_.checkWarBegin()) {
    layer_.host().messageBox().Msg_Box_Lan("@NewSnatchNotBegin");
    return;
  }
  // A second tap while the state is asked for sends nothing and leaves the
  // board as the first tap set it.
  if (!askBasicInfo()) return;
  if (auto* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(NewSnatchDataManager::kEnterGameKey, 1);
}

void NewSnatchWarPreparePage::onRank() {
  const auto& info = manager_.getBasicInfo();
  // One filled board, rank7 or rank8, is enough to open the page.
  if (info.rank7_size() > 0 || info.rank8_size() > 0)
    fl::pages::postPushPage(layer_, "NewSnatchRankPage");
  else
    layer_.host().messageBox().Msg_Box_Lan("@NewSnatchNoRankData");
}

}  // namespace modes

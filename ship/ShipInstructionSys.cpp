/*
 * Plays the ship tutorial as an overlay on the main frame's instruction node. start checks level,
 * progress and a flag on the board, then the server's progress decides between asking the player,
 * resuming at a later step and showing nothing. From there it is a loop: ShowCurStep draws a step,
 * the next button carries out its press, and moveOn raises curStep after a delay, at once or when
 * an awaited packet is in. movingOn_ blocks further presses in between. The loop ends in
 * stopInstruction, which also reports completion to the server.
 */
#include "ship/ShipInstructionSys.h"

#include "Instruction_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/PageKit.h"
#include "ship/ShipEnhancePage.h"
#include "ship/ShipEnhanceSuitSkin.h"
#include "ship/ShipInstructionCfg.h"
#include "ship/Tidereach.h"
#include "host/ServerDateManager.h"

namespace ship {

namespace {
// The server's progress and the step each resumes at.
int resumeStep(int serverStep) {
  // Progress counts sections, not steps: 3 resumes at step 12, the first of its section. Progress
  // 1 is handled before this is called, and 0 means no step.
  switch (serverStep) {
    case 2: return 9;
    case 3: return 12;
    case 4: return 15;
    case 5: return 18;
    case 6: return 24;
    default: return 0;
  }
}

void place(host::Node* node, float x, float y) {
  if (node) node->setPosition({x, y});
}
}  // namespace

ShipInstructionSys::ShipInstructionSys(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  layer_.require(ShipInstructionCfg::kName);
  // The overlay's buttons.
  presses_.on("onNext", [this] { nextMenuClicked(); }).on("stopTeach", [this] {
    // Stopping needs a yes in the dialog; after a no the current step simply stays.
    if (fl::DecisionPage* d = layer_.module<fl::DecisionPage>())
      d->show("@StopTeach", guard_.wrap([this](bool yes) {
        if (yes) stopInstruction();
      }));
  });
}

void ShipInstructionSys::start() {
  const auto level = fl::pages::settingNumber(layer_, "ShipEnhance_Limit_Level");
  const host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  // A missing setting counts as level 0.
  if (basic.level() < level.value_or(0)) return;
  layer_.host().mainFrame().getInstructionNode().removeAllChildren();
  // Negative progress means there is nothing to teach. The instruction node has been cleared by
  // then, so no old overlay stays behind.
  if (basic.shipinstructionstep() < 0) return;
  host::BlackBoard& board = layer_.host().board();
  // The flag lives on the board and is set before the tutorial begins, so a later start with the
  // same board returns here and does not restart a running tutorial.
  if (board.getField("beginShipInstruction").asBool()) return;
  board.setField("beginShipInstruction", host::Value(true));
  enterInstructionSys();
}

void ShipInstructionSys::enterInstructionSys() {
  const int serverStep = layer_.host().serverData().getUserBasicInfo().shipinstructionstep();
  // Progress 1 lets the player choose first; the step data is then reloaded only after a yes.
  if (serverStep == 1) return popConfirmDialog();
  if (ShipInstructionCfg* cfg = layer_.module<ShipInstructionCfg>()) cfg->reloadData();
  // Later steps act inside the ship view, so resuming first presses the main page button that step
  // 1 would have pressed. It relies on reloadData above for the button's tag.
  pressFirstStepButton();
  // Values without a resume point show no step.
  curStep = resumeStep(serverStep);
  if (curStep > 0) ShowCurStep();
}

void ShipInstructionSys::pressFirstStepButton() {
  ShipInstructionCfg* cfg = layer_.module<ShipInstructionCfg>();
  if (!cfg || cfg->steps.empty()) return;
  const InstructionStep& first = cfg->steps.front();
  host::MainFrame& frame = layer_.host().mainFrame();
  if (host::PageContainer* page = frame.getPageContainer(first.pageName))
    frame.onMenuItemAction(first.itemName, *page, first.itemTag);
}

// Asks whether to take the tutorial. A no leads to a second question, and backing out of that one
// calls this method again, so the player leaves only by starting the tutorial or by confirming the
// skip.
void ShipInstructionSys::popConfirmDialog() {
  fl::DecisionPage* dialog = layer_.module<fl::DecisionPage>();
  if (!dialog) return;
  dialog->showWithBtnTex("恭喜船长到达10级，开启新功能船舱\n改造。我们将为您详细讲解该功能，您\n也可以选择跳过讲解。", "我要讲解",
                         "我要跳过", guard_.wrap([this](bool yes) {
                           if (yes) {
                             if (ShipInstructionCfg* cfg = layer_.module<ShipInstructionCfg>()) cfg->reloadData();
                             curStep = 1;
                             ShowCurStep();
                             return;
                           }
                           fl::DecisionPageSmall* small = layer_.module<fl::DecisionPageSmall>();
                           if (!small) return;
                           small->show(
                               "您确定跳过该功能的讲解吗？若您跳过讲解，我们将为您发放讲解过程中赠送的强化材料到您的包裹中，请注意查收哦。",
                               guard_.wrap([this](bool sure) {
                                 // Skipping takes the same way out as finishing, so the server
                                 // gets the same completion message.
                                 if (sure)
                                   stopInstruction();
                                 else
                                   popConfirmDialog();
                               }));
                         }));
}

void ShipInstructionSys::ShowCurStep() {
  ShipInstructionCfg* cfg = layer_.module<ShipInstructionCfg>();
  // Keeps the index curStep - 1 inside the list; a number outside it leaves the screen as it is.
  if (!cfg || curStep < 1 || curStep > static_cast<int>(cfg->steps.size())) return;
  const InstructionStep& step = cfg->steps[static_cast<std::size_t>(curStep - 1)];
  host::Host& h = layer_.host();
  host::PageContainer* page = step.pageName.empty() ? nullptr : h.mainFrame().getPageContainer(step.pageName);
  host::Node& node = h.mainFrame().getInstructionNode();
  // The new step is about to be drawn, so its next button may act again.
  movingOn_ = false;
  // The touch layer and overlay of the previous step are children of this node. Without this they
  // would pile up with each step.
  node.removeAllChildren();
  node.setVisible(true);
  // Takes every touch that reaches it, so only the overlay's buttons act.
  auto touch = h.sceneEffects().createTouchLayer({738, 1152}, [](host::TouchEvent, host::Point) { return true; });
  touch->setPosition({0, 0});
  touch->setAnchorPoint({0, 0});
  touch->setTag(kTouchLayerTag);
  node.addChild(touch);
  overlay_ = h.createContainer(kOverlay);
  overlay_->registerFunctionHandler(guard_.wrap(presses_.routed(fl::LifeCycle())));
  node.addChild(overlay_->asNode());
  if (step.scrollName && page)
    if (host::ScrollView* view = page->getVarScrollView(*step.scrollName)) {
      // The far end: the smallest horizontal offset the content allows.
      const float minX = view->getViewSize().width - view->getContainer()->getContentSize().width * view->getScaleX();
      // With a view 640 wide and content 900 wide at scale 1, minX is -260 and the row moves
      // there. Content narrower than the view gives a positive minX, which the minimum turns into
      // 0.
      view->getContainer()->runAction(host::Action::moveTo(0.1, {std::min(0.f, minX), view->getContentOffset().y}));
    }
  host::PageContainer& o = *overlay_;
  if (step.guidPos) {
    place(o.getVarNode("mGuider"), step.guidPos->x, step.guidPos->y);
    const int width = fl::pages::settingNumber(layer_, "InstructionDialogs").value_or(0);
    fl::pages::setLabel(layer_, o, "mWords", fl::pages::autoReturn(layer_, step.text, width));
  }
  // Each part is shown only when the step has a position for it, so a step may leave out the
  // guide, the arrow or the box.
  fl::pages::setVisible(layer_, o, "mGuider", step.guidPos.has_value());
  if (step.arrowPos) place(o.getVarNode("mArrow"), step.arrowPos->x, step.arrowPos->y);
  fl::pages::setVisible(layer_, o, "mArrow", step.arrowPos.has_value());
  if (step.boxPos)
    if (host::Node* box = o.getVarNode("mNode")) {
      box->setPosition({step.boxPos->x, step.boxPos->y});
      box->setScaleX(step.boxPos->scaleX);
      box->setScaleY(step.boxPos->scaleY);
    }
  fl::pages::setVisible(layer_, o, "mNode", step.boxPos.has_value());
  // Both portraits get the picture, and the two lines below show just the one on the step's side.
  for (const char* npc : {"mNPC1", "mNPC2"}) fl::pages::setSprite(layer_, o, npc, step.npcPicture.pic);
  fl::pages::setVisible(layer_, o, "mNPC1", step.npcPicture.left);
  fl::pages::setVisible(layer_, o, "mNPC2", !step.npcPicture.left);
}

// Carries out the current step's press and tells whether the tutorial may move on. It does not
// check the configuration or curStep itself; nextMenuClicked does so before calling.
bool ShipInstructionSys::performAction() {
  ShipInstructionCfg* cfg = layer_.module<ShipInstructionCfg>();
  const InstructionStep& step = cfg->steps[static_cast<std::size_t>(curStep - 1)];
  host::MainFrame& frame = layer_.host().mainFrame();
  switch (step.itemtype) {
    case ITEMTYPE_ONMEMU:
    case ITEMTYPE_ONMEMU_TAG:
      if (host::PageContainer* page = frame.getPageContainer(step.pageName))
        frame.onMenuItemAction(step.itemName, *page,
                               step.itemtype == ITEMTYPE_ONMEMU_TAG ? std::optional<int>(step.itemTag) : std::nullopt);
      // Moves on even when the page was not found, unlike the enhance panel's case below.
      return true;
    case ITEMTYPE_SHIP_ENHANCE: {
      ShipEnhancePage* panel = layer_.module<ShipEnhancePage>();
      host::PageContainer* cell = panel ? panel->cellByName(step.ccbName) : nullptr;
      // Without the panel the step stays put; pressing again retries.
      if (!cell) return false;
      panel->onMenuAction(step.itemName, *cell);
      return true;
    }
    case ITEMTYPE_SHIP_SKIN:
      if (ShipEnhanceSuitSkin* skins = layer_.module<ShipEnhanceSuitSkin>()) {
        if (step.itemName == "onClose") {
          skins->onClose();
        } else {
          // Gallery presses always go to page 1, so "onActivationBtn1" becomes cell 1 there. An
          // event name that fits no cell presses nothing.
          for (int n = 1; n <= 4; ++n)
            if (step.itemName == "onActivationBtn" + std::to_string(n)) skins->onActivationBtn(n, 1);
        }
      }
      return true;
    case ITEMTYPE_MAIN_FRAME:
      if (host::PageContainer* c = frame.getMainFrameContainer()) frame.onMenuItemAction(step.itemName, *c);
      return true;
    default: return true;
  }
}

void ShipInstructionSys::nextMenuClicked() {
  ShipInstructionCfg* cfg = layer_.module<ShipInstructionCfg>();
  if (!cfg || curStep < 1 || curStep > static_cast<int>(cfg->steps.size())) return;
  // A second next before the following step shows would act on this step
  // again and then skip the next one.
  if (movingOn_) return;
  if (!performAction()) return;
  // Set only after the press was carried out. Setting it earlier would block the retry when
  // performAction returns false.
  movingOn_ = true;
  const InstructionStep& step = cfg->steps[static_cast<std::size_t>(curStep - 1)];
  if (step.nextStepType == NEXTTYPE_FINISHI_STEP) return stopInstruction();
  if (step.nextStepType == NEXTTYPE_WAITOPCODE) {
    // The button stays disabled until the packet comes; the next step brings a new overlay with
    // its own button.
    if (overlay_) fl::pages::setEnabled(layer_, *overlay_, "mNext", false);
    waiter_ = layer_.host().newLuaPacketHandler();
    waiter_->registerPacket(step.waitopcode);
    const int opcode = step.waitopcode;
    waiter_->registerFunctionHandler(guard_.wrap([this, opcode](const std::string& event) {
      // Other events and other opcodes are ignored, as is a call after stopInstruction has dropped
      // the waiter.
      if (event != "luaReceivePacket" || !waiter_ || waiter_->getRecPacketOpcode() != opcode) return;
      // Unregistered before moving on, so that a second packet with this opcode does not raise
      // curStep twice.
      waiter_->removePacket(opcode);
      moveOn();
    }));
    return;
  }
  moveOn();
}

// Schedules the following step using the current step's delay. Like performAction it expects
// curStep to be valid already.
void ShipInstructionSys::moveOn() {
  ShipInstructionCfg* cfg = layer_.module<ShipInstructionCfg>();
  const double delay = cfg->steps[static_cast<std::size_t>(curStep - 1)].delay;
  // The delay runs as an action on the instruction node, which is what lets stopInstruction cancel
  // it.
  layer_.host().mainFrame().getInstructionNode().runAction(
      host::Action::sequence({host::Action::delay(delay), host::Action::callFunc(guard_.wrap([this] {
                                // curStep changes only here, when the delay is over. Until then it
                                // still names the step just pressed: after step 6 is answered it
                                // stays 6 for 0.1 and then becomes 7.
                                ++curStep;
                                ShowCurStep();
                              }))}));
}

void ShipInstructionSys::stopInstruction() {
  host::Node& node = layer_.host().mainFrame().getInstructionNode();
  // A step on its way would bring the stopped tutorial back.
  node.stopAllActions();
  movingOn_ = false;
  // Only hides the overlay; its nodes stay until start or ShowCurStep clears them.
  node.setVisible(false);
  if (waiter_) {
    // These are the two opcodes the steps wait for, in steps 6, 10 and 18. Both are removed
    // whichever step is current, and a step awaiting another opcode would need it added here.
    for (int opcode : {OP_pb::OPCODE_CORSAIR_COMPOSE_UPGRADE_S_RET, OP_pb::OPCODE_COSAIRE_CHANGE_PAINTSUIT_S_RET})
      waiter_->removePacket(opcode);
    waiter_.reset();
  }
  // Sent on each way out: the last step, the stop button and the confirmed skip.
  Instruction_pb::OPInstructionStep m;
  m.set_opertype(1);
  fl::pages::send(layer_, OP_pb::OPCODE_SHIP_INSTRUCTION_COMPLETE_C, m, false);
}

}  // namespace ship

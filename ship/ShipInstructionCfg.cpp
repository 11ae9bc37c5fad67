/*
 * Builds the ship tutorial's script, a fixed list of 24 steps, and fits the first step to values
 * known only at run time. Each step starts as plain text from say; panel and gallery wrap it to
 * add a press, and awaiting makes it hold until a server packet comes. A step's place in the list
 * is its number, and the tutorial's resume points count on it. reloadData has to run before step 1
 * is shown or pressed, since its button tag is filled in there.
 */
#include "ship/ShipInstructionCfg.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace ship {

namespace {
constexpr const char* kPortrait = "story/poster_story_lihui2.png";

// Leaves the item type and the next-step type at their defaults, so a step made by this alone
// presses nothing and moves on after its 0.1 delay.
InstructionStep say(std::string text, InstructionStep::Pos guid, InstructionStep::Pos arrow, InstructionStep::Box box) {
  InstructionStep s;
  s.text = std::move(text);
  s.guidPos = guid;
  s.arrowPos = arrow;
  s.boxPos = box;
  s.npcPicture = {kPortrait, true};
  return s;
}

// The cell name is looked up with the enhance panel's cellByName, and the event is handed to its
// onMenuAction. A name the panel does not know keeps the tutorial on this step.
InstructionStep panel(std::string cell, std::string event, InstructionStep s) {
  s.itemtype = ITEMTYPE_SHIP_ENHANCE;
  s.ccbName = std::move(cell);
  s.itemName = std::move(event);
  return s;
}

// Takes no cell name: the tutorial acts on the gallery directly and reads the cell number from the
// event's ending, on page 1.
InstructionStep gallery(std::string event, InstructionStep s) {
  s.itemtype = ITEMTYPE_SHIP_SKIN;
  s.itemName = std::move(event);
  return s;
}

// The step's own press has to bring about this packet, because the next button is disabled until
// it arrives.
InstructionStep awaiting(int opcode, InstructionStep s) {
  s.nextStepType = NEXTTYPE_WAITOPCODE;
  s.waitopcode = opcode;
  return s;
}

std::vector<InstructionStep> makeSteps() {
  const InstructionStep::Box wide{620, 530, 99, 99};
  // Adding or removing a step shifts all later ones, so the resume points 9, 12, 15, 18 and 24 in
  // resumeStep would have to move with them.
  std::vector<InstructionStep> s;
  // 1 to 5: from the main page into the ship view and its parts.
  InstructionStep first = say("恭喜船长到达10级！请点击船舱改造按钮，开始改造您的船只。", {75, 400}, {495, 930, 390},
                              {495, 825, 1.0f, 1.0f, 388});
  first.itemtype = ITEMTYPE_ONMEMU_TAG;
  first.pageName = "MainPage";
  first.itemName = "onFrameButton";
  // Has the member row scrolled to its far end when the step is shown, before the arrow's target
  // is pressed.
  first.scrollName = "mMembers";
  s.push_back(first);
  s.push_back(say("船只由船头、船舱、船尾、船帆四个部件组成，强化部件可以提升船员们的战斗力。", {75, 285}, {550, 250}, wide));
  s.push_back(panel("part1", "onBtn", say("请选择一个要强化的部件。", {75, 285}, {620, 655}, {620, 530, 1.0f, 0.9f})));
  s.push_back(say("欢迎来到船坞！在这里可以用材料强化船只的各个部件。", {75, 700}, {580, 650}, wide));
  s.push_back(say("部件强化到特定等级时，需要特殊材料才能突破，突破后将获得强大的属性。", {75, 700}, {580, 650}, wide));
  // 6 to 8: the first upgrade.
  s.push_back(awaiting(OP_pb::OPCODE_CORSAIR_COMPOSE_UPGRADE_S_RET,
                       panel("partDetail", "onStrengthen", say("点击强化按钮，强化船头。", {75, 700}, {560, 300}, wide))));
  s.push_back(say("强化成功！船头的属性得到了提升。", {75, 700}, {580, 650}, wide));
  s.push_back(panel("partDetail", "onClose", say("关闭部件详情，看看其他部件吧。", {75, 700}, {640, 820}, wide)));
  // 9 to 11: the second part.
  s.push_back(panel("part2", "onBtn", say("再选择船舱进行强化。", {75, 285}, {420, 655}, {420, 530, 1.0f, 0.9f})));
  s.push_back(awaiting(OP_pb::OPCODE_CORSAIR_COMPOSE_UPGRADE_S_RET,
                       panel("partDetail", "onStrengthen", say("点击强化按钮，强化船舱。", {75, 700}, {560, 300}, wide))));
  s.push_back(panel("partDetail", "onClose", say("船舱也更坚固了，关闭部件详情。", {75, 700}, {640, 820}, wide)));
  // 12 to 14: the ship's attributes and the set bonuses.
  s.push_back(say("船只的十项属性会加到出战的船员身上。", {75, 285}, {320, 460}, wide));
  // Opens the set-bonus list that the next step closes. Such pairs depend on their order, as do
  // the skin button in step 16 and the gallery presses in steps 18 and 20.
  s.push_back(panel("shipCCB", "onIntensifyBtn", say("点击强化大师，查看套装加成。", {75, 285}, {150, 760}, wide)));
  s.push_back(panel("dashi", "onClose", say("四个部件都强化到指定等级后，船只属性将额外提升。", {75, 285}, {640, 880}, wide)));
  // 15 to 17: the skin gallery.
  s.push_back(say("达成套装加成后，还可以为船只换上新的涂装。", {75, 285}, {580, 650}, wide));
  s.push_back(panel("shipCCB", "onChangeBtn", say("点击涂装按钮，打开涂装图鉴。", {75, 285}, {150, 660}, wide)));
  s.push_back(say("这里展示了所有涂装和它们的开启条件。", {75, 700}, {580, 650}, wide));
  // 18 to 23: wearing a skin and back to the sea.
  s.push_back(awaiting(OP_pb::OPCODE_COSAIRE_CHANGE_PAINTSUIT_S_RET,
                       gallery("onActivationBtn1", say("点击激活按钮，换上第一套涂装。", {75, 700}, {200, 300}, wide))));
  s.push_back(say("换装成功！主界面的海面上也会显示新的船只。", {75, 700}, {580, 650}, wide));
  s.push_back(gallery("onClose", say("关闭涂装图鉴。", {75, 700}, {650, 1000}, wide)));
  s.push_back(say("强化材料可以在冒险和活动中获得。", {75, 700}, {580, 650}, wide));
  s.push_back(say("船只越强，船员们在战斗中就越勇猛。", {75, 700}, {580, 650}, wide));
  s.push_back(say("有不明白的地方，可以点击帮助按钮查看说明。", {75, 700}, {580, 650}, wide));
  // 24: the end.
  InstructionStep last = say("船舱改造讲解到此结束，祝船长一路顺风！", {75, 700}, {580, 650}, wide);
  // Ends the tutorial instead of moving on, so no step may follow this one.
  last.nextStepType = NEXTTYPE_FINISHI_STEP;
  s.push_back(last);
  return s;
}
}  // namespace

ShipInstructionCfg::ShipInstructionCfg(fl::FeatureLayer& layer) : steps(makeSteps()), layer_(layer) {}

void ShipInstructionCfg::reloadData() {
  if (steps.empty()) return;
  InstructionStep& first = steps.front();
  // The tag is kept on the board by other code; a field that does not convert to an integer gives
  // 0.
  first.itemTag = fl::toInteger<int>(layer_.host().board().getField("mainPageShipEnhanceTag")).value_or(0);
  const auto high = fl::pages::settingNumber(layer_, "GLOpen_Limit_Level");
  if (high && layer_.host().serverData().getUserBasicInfo().level() >= *high) {
    // From the limit level on, the arrow moves from x 495 to 390, and the box below from 495 to
    // 388. highLevelX itself is kept, so calling this again writes the same values.
    if (first.arrowPos && first.arrowPos->highLevelX) first.arrowPos->x = *first.arrowPos->highLevelX;
    if (first.boxPos && first.boxPos->highLevelX) first.boxPos->x = *first.boxPos->highLevelX;
  }
}

}  // namespace ship

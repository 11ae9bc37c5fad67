/*
 * Transforms a chosen piece into another item by one of up to three types, each with its own
 * button. chooseFlag holds the state of each button: 0 is available, 1 is picked and waiting for a
 * second press, 2 is impossible and 9 means no piece is chosen. onInitParam sets these flags and
 * refreshPage works out the target items; onChooseFlag relies on both. A successful answer clears
 * the selection, so the next transform starts with choosing a piece again.
 */
#include "equipment/EquipQuenSynthesis.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "equipment/EquipPromotion.h"
#include "equipment/EquipSelect.h"
#include "equipment/EquipText.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace fl::equip {

namespace {

TabStatus synthesisStatus() {
  TabStatus s;
  s.Select = "u_EquipFrameBtnC1.png";
  s.UnSelect = "u_EquipFrameBtnC2.png";
  return s;
}

}  // namespace

EquipQuenSynthesis::EquipQuenSynthesis(FeatureLayer& layer) : EquipPromotionTab(layer, kName, synthesisStatus()) {
  presses_.numberedUnder(kTabHolder, "onSynthesisBtn", 1, 3, [this](int n) { onChooseFlag(n); });
}

// Rows stay in table order and none are merged, since one source item can have a row for each
// type. A row needs all three numbers; the cost is kept as text.
void EquipQuenSynthesis::readTables(host::PageContainer&) {
  if (!equipList.empty()) return;
  host::TableReaderManager& tables = layer_.host().tables();
  const host::TableReader* reader = tables.getTableReader(kTable);
  if (!reader) return;
  for (int row = 1; row < reader->getLineCount(); ++row) {
    auto source = toInteger<int>(reader->getData(row, 0));
    auto type = toInteger<int>(reader->getData(row, 1));
    auto target = toInteger<int>(reader->getData(row, 2));
    if (!source || !type || !target) {
      layer_.log(std::string(kTable) + ": row " + std::to_string(row) + " is not numbers; skipped");
      continue;
    }
    equipList.push_back({*source, *type, *target, reader->getData(row, 3)});
  }
  tables.removeTableReader(kTable);
}

host::PageContainer& EquipQuenSynthesis::getNode(host::PageContainer&) {
  return node ? *node : makeReportingNode(kLayout);
}

void EquipQuenSynthesis::initNeedTools(host::PageContainer&) {
  std::vector<std::string> res;
  // Shows the costs of the first three rows, or fewer if the table is shorter.
  for (std::size_t i = 0; i < equipList.size() && i < 3; ++i) res.push_back(equipList[i].needTools);
  if (EquipPromotion* h = hub()) h->refreshNeedTools(&res);
}

int EquipQuenSynthesis::chosenItemId() const { return layer_.host().equipViews().equip(selectEquipId).itemID; }

void EquipQuenSynthesis::onInitParam(host::PageContainer&) {
  if (selectEquipId == 0) {
    chooseFlag = {9, 9, 9};
  } else {
    // Every type counts as impossible until a row for this item proves otherwise: rows of type 1
    // and 3 turn 2, 2, 2 into 0, 2, 0.
    chooseFlag = {2, 2, 2};
    const int item = chosenItemId();
    for (const Transform& t : equipList)
      if (t.sourceId == item && t.type >= 1 && t.type <= 3) chooseFlag[static_cast<std::size_t>(t.type - 1)] = 0;
  }
  drawButtons();
}

void EquipQuenSynthesis::drawButtons() {
  if (!node) return;
  host::Sprite* poster = node->getVarSprite("mItemposter");
  host::Label* posterNum = node->getVarLabelBMFont("mItemposterNum");
  // Hidden first, so the cost is in view only while a button is waiting for its second press.
  Common::setNodeVisible(poster, false);
  Common::setNodeVisible(posterNum, false);
  const int item = chosenItemId();
  for (int i = 1; i <= 3; ++i) {
    const std::string name = pages::numbered("mSynthesisBtnName", i);
    if (chooseFlag[static_cast<std::size_t>(i - 1)] != 1) {
      pages::setLabelIfAny(layer_, *node, name, pages::str(layer_, "@EquipSynthesis" + std::to_string(i)));
      continue;
    }
    pages::setLabelIfAny(layer_, *node, name, pages::str(layer_, "@EquipSynthesisConfirm"));
    for (const Transform& t : equipList) {
      if (t.sourceId != item || t.type != i) continue;
      if (auto cost = resEntry(t.needTools)) showCost(layer_, poster, posterNum, *cost, std::to_string(cost->count));
    }
  }
}

// Finds the item the piece derives from and the targets reachable from it. With rows 100 to 201,
// 202 and 203 for types 1, 2 and 3, a piece of item 202 keeps 202 as its real item, gets 100 as
// source, and has all three as targets.
void EquipQuenSynthesis::refreshPage(host::PageContainer*) {
  realSourceEquipItemId = sourceEquipItemId = chosenItemId();
  // Cleared first, so types without a row don't keep the target of the previous piece.
  targetEquipItemId = {};
  // The test uses the value as it changes, so a later row can lead back one step further; the
  // outcome depends on row order.
  for (const Transform& t : equipList)
    if (sourceEquipItemId == t.targetId) sourceEquipItemId = t.sourceId;
  for (const Transform& t : equipList)
    if (t.sourceId == sourceEquipItemId && t.type >= 1 && t.type <= 3)
      targetEquipItemId[static_cast<std::size_t>(t.type - 1)] = t.targetId;
}

void EquipQuenSynthesis::onExit(host::PageContainer&) { layer_.log("EquipQuenSynthesis.onExit"); }

// Accepts items on either side of a row, so pieces that are already transformed are offered too.
EquipFilter EquipQuenSynthesis::equipFilter() const {
  return [this](const host::UserEquipInfo& r) {
    if (r.inbattle()) return false;
    for (const Transform& t : equipList)
      if (r.itemid() == t.sourceId || r.itemid() == t.targetId) return true;
    return false;
  };
}

void EquipQuenSynthesis::showEquipList(host::PageContainer&) {
  if (auto* select = layer_.module<EquipSelect>()) select->offer(equipFilter());
}

// The first press on an available button picks it and shows its cost, and the second sends the
// request. n runs from 1 to 3, as registered in the constructor.
void EquipQuenSynthesis::onChooseFlag(int n) {
  const auto at = static_cast<std::size_t>(n - 1);
  if (selectEquipId == 0) {
    message(layer_, "@PleaseChooseEquip");
    return;
  }
  if (chooseFlag[at] == 2) {
    message(layer_, "@CanNotSynthesisEquip");
    return;
  }
  // Refuses a transform into the item the piece already is.
  if (targetEquipItemId[at] && *targetEquipItemId[at] == realSourceEquipItemId) {
    message(layer_, "@SamePantsuitTransform");
    return;
  }
  if (chooseFlag[at] == 0) {
    // Keeps at most one button picked: with 1, 0, 2 a press on the second gives 0, 1, 2.
    for (int& f : chooseFlag)
      if (f == 1) f = 0;
    chooseFlag[at] = 1;
  } else if (chooseFlag[at] == 1) {
    const auto wire = fl::fittingId<std::int32_t>(layer_, "EquipQuenSynthesis", "piece", selectEquipId);
    if (wire) {
      EquipFactory_pb::OPDoEquipPantsuitTransform m;
      m.set_equipid(*wire);
      m.set_pantsuittype(n);
      ask(OP_pb::OPCODE_DO_EQUIP_PANTSUIT_TRANSFORM_RET_S, OP_pb::OPCODE_DO_EQUIP_PANTSUIT_TRANSFORM_C, m);
    }
  }
  drawButtons();
}

void EquipQuenSynthesis::recordSynthesis(const EquipFactory_pb::OPDoEquipPantsuitTransformRet& msg) {
  // A refused transform adds no pieces or tools and leaves nothing with the hub.
  if (msg.status() != 1) return;
  if (DropManager* drops = layer_.module<DropManager>()) {
    for (const auto& t : msg.toolinfo()) drops->gotTool(t);
    for (const auto& e : msg.equipinfo()) drops->gotEquipment(e);
  }
  // The rewards are kept for the end of the blow.
  if (EquipPromotion* h = hub()) h->keepResult(4, msg, {});
}

void EquipQuenSynthesis::onReceiveOPDoEquipPantsuitTransformRet(
    const EquipFactory_pb::OPDoEquipPantsuitTransformRet& msg) {
  EquipPromotion* h = hub();
  if (!h) return;
  h->flags.status = msg.status();
  if (msg.status() != 1) {
    statusMessage(layer_, "@EquipPantsuitError", msg.status());
    return;
  }
  // The tab and the picker each hold the chosen id, so both are reset together. Until a new piece
  // is chosen, a press on a button only brings up the request to choose one.
  selectEquipId = 0;
  if (auto* select = layer_.module<EquipSelect>()) select->selectedId = 0;
  playEffect(layer_, kSoundConfirm);
}

}  // namespace fl::equip

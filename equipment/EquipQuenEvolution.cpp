/*
 * Raises a chosen piece in two stages behind one main button: refining while refinexp is below
 * refineTopExp, evolution once it has reached it. refreshPage and onAnagenesis both make that
 * comparison, one to draw the button and the other to act on it. selectEquipId and check are the
 * state shared by drawing and sending. For each answer, a record method writes the player's data,
 * while the matching onReceive method reports the status and starts the hub's animation.
 */
#include "equipment/EquipQuenEvolution.h"

#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "equipment/EquipPromotion.h"
#include "equipment/EquipSelect.h"
#include "equipment/EquipText.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/CommPopupPage.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace fl::equip {

namespace {

TabStatus evolutionStatus() {
  TabStatus s;
  s.Select = "u_EquipFrameBtnD1.png";
  s.UnSelect = "u_EquipFrameBtnD2.png";
  return s;
}

// The amount of a cost string: its third part.
double costAmount(const std::string& cost) {
  // A string such as "5:7:300" gives 300. Anything without exactly three parts, or with a third
  // part that is no number, gives 0.
  const auto parts = Split(cost, ":", 3);
  return parts.size() == 3 ? toNumber(parts[2]).value_or(0) : 0;
}

}  // namespace

EquipQuenEvolution::EquipQuenEvolution(FeatureLayer& layer) : EquipPromotionTab(layer, kName, evolutionStatus()) {
  // The quick button goes directly to sendRefine and skips the checks of onAnagenesis, so
  // sendRefine has to cope with no piece being chosen.
  presses_.under(kTabHolder, "onAnagenesis", [this] { onAnagenesis(); })
      .under(kTabHolder, "onQuickAnagenesis", [this] { sendRefine(true); })
      .under(kTabHolder, "onCheck", [this] {
        // Flips between 0 and 1. It starts at 1, so keeping the level is the preset choice.
        check = 1 - check;
        refreshPage(nullptr);
      });
}

std::string EquipQuenEvolution::amountText(double amount) {
  // 10000 itself is still written in full; 25000 becomes "2.5W" and 10001 becomes "1.0001W".
  if (amount <= 10000) return numberToText(amount);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.14g", amount / 10000);
  return std::string(buf) + "W";
}

std::string EquipQuenEvolution::percentText(std::int64_t progress, std::int64_t cap) {
  // Keeps a cap of 0 out of the division below.
  if (cap <= 0) return "0%";
  // Cuts to tenths of a percent: 2 of 3 is 666.67 per mille, cut to 666 and shown as 66.6%.
  // Rounding down also means 9999 of 10000 shows 99.9% and not 100% before the piece is really
  // full.
  const double permille = std::floor(static_cast<double>(progress) / static_cast<double>(cap) * 1000);
  return numberToText(permille / 10) + "%";
}

void EquipQuenEvolution::readTables(host::PageContainer&) {
  if (!equipList.empty()) return;
  host::TableReaderManager& tables = layer_.host().tables();
  const host::TableReader* reader = tables.getTableReader(kTable);
  if (!reader) return;
  for (int row = 1; row < reader->getLineCount(); ++row) {
    auto source = toInteger<int>(reader->getData(row, 0));
    if (!source) {
      layer_.log(std::string(kTable) + ": row " + std::to_string(row) + " has no item id; skipped");
      continue;
    }
    Evolution e;
    e.sourceId = *source;
    // Only the source id is required. An unreadable number here becomes 0 and the row is kept.
    e.targetId = toInteger<int>(reader->getData(row, 1)).value_or(0);
    e.topRefineTimes = toInteger<int>(reader->getData(row, 2)).value_or(0);
    // The costs stay as text and are taken apart only when they are drawn or named.
    e.refineNeedSilver = reader->getData(row, 3);
    e.refineNeedTools = reader->getData(row, 4);
    e.evolutionNeedGold = reader->getData(row, 5);
    e.evolutionNeedSilver = reader->getData(row, 6);
    e.evolutionNeedTools = reader->getData(row, 7);
    // If a source id appears twice, the first row is kept.
    equipList.try_emplace(*source, std::move(e));
  }
  tables.removeTableReader(kTable);
}

host::PageContainer& EquipQuenEvolution::getNode(host::PageContainer&) {
  return node ? *node : makeReportingNode(kLayout);
}

// refreshPage only ever switches these nodes on, so this is what clears them when the tab is set
// up, left or closed.
void EquipQuenEvolution::hideExtras() {
  if (!node) return;
  for (const char* name : {"mBtn2", "mCheckNode", "mExpNode"}) Common::setNodeVisible(node->getVarNode(name), false);
}

void EquipQuenEvolution::getOut(host::PageContainer&) { hideExtras(); }

void EquipQuenEvolution::initNeedTools(host::PageContainer&) {
  std::vector<std::string> res;
  if (auto it = equipList.find(1); it != equipList.end())
    res = {it->second.refineNeedTools, it->second.evolutionNeedTools};
  if (EquipPromotion* h = hub()) h->refreshNeedTools(&res);
}

// Starts from a blank page. refreshPage returns without drawing while no piece is chosen, so the
// costs of an earlier piece would otherwise stay in view.
void EquipQuenEvolution::onInitParam(host::PageContainer&) {
  if (!node) return;
  for (const char* name : {"mIntoPic1", "mIntoPicNum1", "mIntoPic2", "mIntoPicNum2"})
    Common::setNodeVisible(node->getVarNode(name), false);
  hideExtras();
}

// The caller must have checked node, as refreshPage does. A cost that resEntry can't read leaves
// the slot as it was.
void EquipQuenEvolution::drawCost(int slot, const std::string& cost) {
  const std::string n = std::to_string(slot);
  auto entry = resEntry(cost);
  host::Sprite* pic = node->getVarSprite("mIntoPic" + n);
  host::Label* num = node->getVarLabelBMFont("mIntoPicNum" + n);
  if (entry) showCost(layer_, pic, num, *entry, amountText(entry->count));
}

// Draws one of two faces for the chosen piece: refine costs with a progress bar, or evolution
// costs with the keep-level box. The parameter is ignored and everything is drawn on node, which
// is why the check button can pass null.
void EquipQuenEvolution::refreshPage(host::PageContainer*) {
  if (!node || selectEquipId == 0) return;
  const host::EquipView e = layer_.host().equipViews().equip(selectEquipId);
  // A piece without a refine cap has neither stage, and stopping here also keeps 0 out of the
  // bar's division.
  if (e.refineTopExp == 0) return;
  auto row = equipList.find(e.itemID);
  auto setButton = [&](const char* picture) {
    if (host::MenuItemImage* b = node->getVarMenuItemImage("mAnagenesis")) {
      b->setNormalImage(picture);
      b->setSelectedImage(picture);
    }
  };
  auto setText = [&](const char* name, const std::string& text) { pages::setLabelIfAny(layer_, *node, name, text); };
  if (e.refinexp < e.refineTopExp) {
    if (row == equipList.end()) return;
    drawCost(1, row->second.refineNeedTools);
    drawCost(2, row->second.refineNeedSilver);
    setButton("u_EquipEvolutionBtn1.png");
    Common::setNodeVisible(node->getVarNode("mBtn2"), true);
    Common::setNodeVisible(node->getVarNode("mExpNode"), true);
    // A full bar has a scale of 3: progress 50 of 200 gives 0.25 times 3, which is 0.75.
    if (host::Node* bar = node->getVarNode("mExp"))
      bar->setScaleX(static_cast<float>(static_cast<double>(e.refinexp) / static_cast<double>(e.refineTopExp) * 3));
    setText("mExpText", percentText(e.refinexp, e.refineTopExp));
    return;
  }
  if (host::Sprite* box = node->getVarSprite("mCheck"))
    box->setTexture(check == 1 ? "mainScene/u_buttenselect2a.png" : "mainScene/u_buttenselect2b.png");
  Common::setNodeVisible(node->getVarNode("mCheckNode"), true);
  setText("mExpText", percentText(e.refinexp, e.refineTopExp));
  setButton("u_EquipEvolutionBtn2.png");
  // An evolved item may have no row: no costs, and no keep-level gold to name.
  if (row == equipList.end()) {
    setText("mEquipEvolutionText1", "");
    return;
  }
  setText("mEquipEvolutionText1",
          pages::langString(layer_, "@EquipEvolutionText1", {host::Value(costAmount(row->second.evolutionNeedGold))}));
  drawCost(1, row->second.evolutionNeedTools);
  drawCost(2, row->second.evolutionNeedSilver);
}

void EquipQuenEvolution::onExit(host::PageContainer&) {
  hideExtras();
  layer_.log("EquipQuenEvolution.onExit");
}

// Locked pieces pass, unlike in the decompose tab. The filter looks at equipList when it is run,
// not when it is made, and it must not be used after the tab is gone.
EquipFilter EquipQuenEvolution::equipFilter() const {
  return [this](const host::UserEquipInfo& r) { return !r.inbattle() && equipList.count(r.itemid()) != 0; };
}

void EquipQuenEvolution::showEquipList(host::PageContainer&) {
  if (auto* select = layer_.module<EquipSelect>()) select->offer(equipFilter());
}

void EquipQuenEvolution::onAnagenesis() {
  if (selectEquipId == 0) {
    message(layer_, "@PleaseChooseEquip");
    return;
  }
  const host::EquipView e = layer_.host().equipViews().equip(selectEquipId);
  if (e.refineTopExp == 0) return;
  // The same test as in refreshPage. If the two differed, the button would show one action and
  // perform the other.
  if (e.refinexp < e.refineTopExp) {
    sendRefine(false);
    return;
  }
  // Without the box ticked no gold is involved in the question, so the request goes out with no
  // popup.
  if (check != 1) {
    sendEvolution(false);
    return;
  }
  // An evolved item may have no row of its own: what keeping the level costs
  // is then unknown, and the player is told so rather than asked to pay 0.
  auto row = equipList.find(e.itemID);
  if (row == equipList.end()) {
    layer_.log("EquipQuenEvolution: no evolution row for item " + std::to_string(e.itemID) +
               "; the keep-level cost is unknown and nothing is sent");
    message(layer_, "@EquipEvolutionCostUnknown");
    return;
  }
  const double gold = costAmount(row->second.evolutionNeedGold);
  // The popup only names the price. The piece is read from selectEquipId when the player confirms,
  // and the request carries the wish to keep the level, not the amount.
  pages::open<CommPopupPage>(layer_, {"@SkillEvolutionTitle",
                                      pages::langString(layer_, "@EquipEvolutionText2", {host::Value(gold)}),
                                      "@Confirm", [this] { sendEvolution(true); }});
}

void EquipQuenEvolution::sendRefine(bool quick) {
  const auto wire = fl::fittingId<std::int32_t>(layer_, "EquipQuenEvolution", "piece", selectEquipId);
  // Ends quietly both for an id too large for the message and for 0, which means no piece is
  // chosen.
  if (!wire || *wire == 0) return;
  EquipFactory_pb::OPDoEquipRefine m;
  m.set_equipid(*wire);
  m.set_usequickupdate(quick);
  // If the request isn't sent, touches stay free, as no answer would follow.
  if (!ask(OP_pb::OPCODE_REFINE_EQUIPRET_S, OP_pb::OPCODE_REFINE_EQUIP_C, m)) return;
  blockTouches();
}

void EquipQuenEvolution::sendEvolution(bool saveLevel) {
  const auto wire = fl::fittingId<std::int32_t>(layer_, "EquipQuenEvolution", "piece", selectEquipId);
  if (!wire || *wire == 0) return;
  EquipFactory_pb::OPDoEquipEvolution m;
  m.set_equipid(*wire);
  m.set_savelevel(saveLevel);
  if (!ask(OP_pb::OPCODE_DO_EQUIP_EVOLUTION_RET_S, OP_pb::OPCODE_DO_EQUIP_EVOLUTION_C, m)) return;
  blockTouches();
}

// Writes the results of a successful refine into the player's data; a refused one changes nothing.
// The silver in the answer is the new total, so it is not added to the old one.
void EquipQuenEvolution::recordRefine(const EquipFactory_pb::OPDoEquipRefineRet& msg) {
  if (msg.status() != 1) return;
  // An answer without a total leaves the player's total as it was.
  if (msg.has_silvercoins()) layer_.host().scriptMath().modifySilverCoins(std::to_string(msg.silvercoins()));
  if (DropManager* drops = layer_.module<DropManager>()) {
    for (const auto& e : msg.equipinfo()) drops->gotEquipment(e);
    for (const auto& t : msg.toolinfo()) drops->gotTool(t);
  }
}

void EquipQuenEvolution::onReceiveEquipRefineInfo(const EquipFactory_pb::OPDoEquipRefineRet& msg) {
  EquipPromotion* h = hub();
  if (!h) return;
  // The hub gets the status even on failure, before the early return below.
  h->flags.status = msg.status();
  if (msg.status() != 1) {
    statusMessage(layer_, "@RefineEquipError", msg.status());
    return;
  }
  // Prepares the hub for a refine and only then starts the animation; evolution follows the same
  // path with onQuench3.
  h->onQuench2();
  h->quench();
  playEffect(layer_, kSoundConfirm);
}

void EquipQuenEvolution::recordEvolution(const EquipFactory_pb::OPDoEquipEvolutionRet& msg) {
  if (msg.status() != 1) return;
  // The rewards are kept for the end of the blow; a result still kept from
  // before is applied now.
  if (EquipPromotion* h = hub()) h->keepResult(3, msg, {});
  if (DropManager* drops = layer_.module<DropManager>()) {
    for (const auto& e : msg.equipinfo()) drops->gotEquipment(e);
    for (const auto& t : msg.toolinfo()) drops->gotTool(t);
  }
  // Both totals are tested for presence, because an absent field reads as 0 and would wipe out the
  // player's silver or gold.
  if (msg.has_silvercoins()) layer_.host().scriptMath().modifySilverCoins(std::to_string(msg.silvercoins()));
  if (msg.has_gold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(msg.gold());
}

void EquipQuenEvolution::onReceiveEquipEvolutionInfo(const EquipFactory_pb::OPDoEquipEvolutionRet& msg) {
  EquipPromotion* h = hub();
  if (!h) return;
  h->flags.status = msg.status();
  if (msg.status() != 1) {
    statusMessage(layer_, "@EvolutionEquipError", msg.status());
    return;
  }
  h->onQuench3();
  h->quench();
  playEffect(layer_, kSoundConfirm);
}

}  // namespace fl::equip

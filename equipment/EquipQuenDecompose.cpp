#include "equipment/EquipQuenDecompose.h"

#include "OP_pb.pb.h"
#include "equipment/EquipMultiSelect.h"
#include "equipment/EquipPromotion.h"
#include "equipment/EquipText.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace fl::equip {

namespace {

TabStatus decomposeStatus() {
  TabStatus s;
  s.Select = "u_EquipFrameBtnA1.png";
  s.UnSelect = "u_EquipFrameBtnA2.png";
  s.opcodes = {{"OPCODE_DO_EQUIP_DECOMPOSE_C", OP_pb::OPCODE_DO_EQUIP_DECOMPOSE_C},
               {"OPCODE_DO_EQUIP_DECOMPOSE_RET_S", OP_pb::OPCODE_DO_EQUIP_DECOMPOSE_RET_S}};
  return s;
}

}  // namespace

EquipQuenDecompose::EquipQuenDecompose(FeatureLayer& layer) : EquipPromotionTab(layer, decomposeStatus()) {}

void EquipQuenDecompose::readTables(host::PageContainer&) {
  if (!equipList.empty()) return;
  host::TableReaderManager& tables = layer_.host().tables();
  const host::TableReader* reader = tables.getTableReader(kTable);
  if (!reader) return;
  for (int row = 1; row < reader->getLineCount(); ++row) {
    auto index = toInteger<int>(reader->getData(row, 0));
    auto item = toInteger<int>(reader->getData(row, 1));
    if (!index || !item) {
      layer_.log(std::string(kTable) + ": row " + std::to_string(row) + " is not two numbers; skipped");
      continue;
    }
    equipList.try_emplace(*index, *item);
  }
  tables.removeTableReader(kTable);
}

host::PageContainer& EquipQuenDecompose::getNode(host::PageContainer&) {
  return node ? *node : makeReportingNode(kLayout);
}

void EquipQuenDecompose::initNeedTools(host::PageContainer&) {
  const std::vector<std::string> res =
      Split(layer_.host().settings().getSetting("EquipDecomposeGenerationTools"), ",", 3);
  if (EquipPromotion* h = hub()) h->refreshNeedTools(&res);
}

void EquipQuenDecompose::onInitParam(host::PageContainer&) {
  auto* multi = layer_.module<EquipMultiSelect>();
  if (!multi) return;
  // Pieces sold, locked or put in battle since they were chosen drop out; the rest close up.
  std::vector<std::int64_t> kept;
  host::ServerDateManager& data = layer_.host().serverData();
  for (std::int64_t id : multi->chosen()) {
    const host::UserEquipInfo* r = data.getUserEquipInfoByID(id);
    if (!r || r->islock() == 1 || r->inbattle()) continue;
    kept.push_back(id);
  }
  multi->mSelectedContents = kept;
  multi->curContentsNum = static_cast<int>(kept.size());
  drawSlots();
}

void EquipQuenDecompose::drawSlots() {
  auto* multi = layer_.module<EquipMultiSelect>();
  if (!node || !multi) return;
  const std::vector<std::int64_t> chosen = multi->chosen();
  host::EquipViews& views = layer_.host().equipViews();
  for (int slot = 1; slot <= EquipMultiSelect::mSelectedContentsSize; ++slot) {
    const std::string n = std::to_string(slot);
    host::Sprite* pic = node->getVarSprite("mPic" + n);
    host::Node* black = node->getVarNode("mBlack" + n);
    host::Sprite* banner = node->getVarSprite("mUPBanner" + n);
    const bool filled = slot <= static_cast<int>(chosen.size());
    Common::setNodeVisible(pic, filled);
    Common::setNodeVisible(black, filled);
    Common::setNodeVisible(banner, filled);
    if (!filled) continue;
    const host::EquipView e = views.equip(chosen[static_cast<std::size_t>(slot - 1)]);
    if (pic) pic->setTexture(e.iconPic);
    if (banner) banner->setTexture(e.qualityImage);
  }
}

void EquipQuenDecompose::beforeQuench(host::PageContainer&) {
  if (!node) return;
  for (int slot = 1; slot <= EquipMultiSelect::mSelectedContentsSize; ++slot)
    Common::setNodeVisible(node->getVarSprite("mUPBanner" + std::to_string(slot)), false);
}

bool EquipQuenDecompose::equipFilter(const host::UserEquipInfo& r) const {
  if (r.inbattle() || r.islock() == 1) return false;
  for (const auto& [index, item] : equipList)
    if (item == r.itemid()) return true;
  return false;
}

void EquipQuenDecompose::onNodeEvent(const std::string& event, host::PageContainer&) {
  // The five slot buttons, "mBtn1" to "mBtn5", all open the same picker.
  if (event.size() == 5 && event.rfind("mBtn", 0) == 0) openPicker();
}

void EquipQuenDecompose::openPicker() {
  auto* multi = layer_.module<EquipMultiSelect>();
  if (!multi) return;
  multi->setList(ownedEquipment(layer_), [this](const host::UserEquipInfo& r) { return equipFilter(r); },
                 multi->qualityAndLevelOrder(), multi->block.sortDesc);
  pages::changePage(layer_, EquipMultiSelect::kName);
  multi->markPrevPage(EquipPromotion::kName, "@Number");
}

void EquipQuenDecompose::onExit(host::PageContainer&) { layer_.log("EquipQuenDecompose.onExit"); }

void EquipQuenDecompose::onReceiveEquipDecomposeInfo(const EquipFactory_pb::OPEquipDoDecomposeRet& msg) {
  layer_.host().mainFrame().hideNoTouch();
  EquipPromotion* h = hub();
  if (!h) return;
  h->flags.status = msg.status();
  if (msg.status() != 1) {
    statusMessage(layer_, "@DecomposeEquipError", msg.status());
    return;
  }
  h->keepResult(2, msg, {msg.equipid().begin(), msg.equipid().end()});
  playEffect(layer_, kSoundConfirm);
}

}  // namespace fl::equip

/*
 * Trades a chosen pet skill and two growth items for another skill, and keeps that choice alive
 * while the player visits helper pages. draw() turns the choice into costs and stores the owned
 * and needed counts, onEvolution() tests those stored counts and sends the request, and the answer
 * is split: recordEvolved() updates the player's records, onEvolved() shows a refusal or the
 * effect. Two flags guard the choice: changePageState is read when the panel closes, confirmExit
 * when it opens. The selection page writes its pick straight into data.
 */
#include "pets/growth/PetSkillEvolution.h"

#include "OP_pb.pb.h"
#include "PetSkillEvolution_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/ForgeEquipHelpPage.h"
#include "framework/pages/PageKit.h"
#include "pets/PetGrowthData.h"
#include "pets/PetTables.h"
#include "pets/growth/PetSkillSelect.h"
#include "host/Records.h"

namespace pets {

namespace fp = fl::pages;

namespace {
// Shown when nothing is chosen.
constexpr int kIdleAgentItem = 2511005;
constexpr int kIdleEssenceItem = 1513001;
const host::Color3B kRed{255, 0, 0};
const host::Color3B kGreen{0, 255, 0};

// Colours by has < need, so an exact match is green: 9 of 10 shows "9/10" in red, 10 of 10 shows
// "10/10" in green. With a need of 0, as on the idle panel, a count of 0 or more is green.
void setCount(fl::FeatureLayer& layer, host::PageContainer& c, const char* name, std::int64_t has, std::int64_t need) {
  fp::setLabel(layer, c, name, std::to_string(has) + "/" + std::to_string(need));
  if (host::Node* n = c.getVarNode(name)) n->setColor(has < need ? kRed : kGreen);
}
}  // namespace

PetSkillEvolution::PetSkillEvolution(fl::FeatureLayer& layer) : layer_(layer) {
  // onHelp() and the return action below look modules up with module(), so what they use is
  // required first.
  for (const char* m : {PetSkillSelect::kName, PetTables::kName, fl::ForgeEquipHelpPage::kName}) layer_.require(m);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  // One answer feeds two handlers. recordEvolved() must work without an open page and so tests
  // container_ itself, while onEvolved() is handed the page it draws on.
  page_->answers()
      .on<PetSkillEvolution_pb::OPPetSkillEvolutionRet>(
          OP_pb::OPCODE_PET_SKILL_EVOLUTION_S,
          [this](host::PageContainer& c, const PetSkillEvolution_pb::OPPetSkillEvolutionRet& m,
                 const PetSkillEvolution_pb::OPPetSkillEvolution* asked) { onEvolved(c, m, asked); })
      .records([this](const PetSkillEvolution_pb::OPPetSkillEvolutionRet& m,
                      const PetSkillEvolution_pb::OPPetSkillEvolution* asked) { recordEvolved(m, asked); })
      // The help answer is heard while the page is open and left alone.
      .on<PetSkillEvolution_pb::OPGetHelpInfoRet>(OP_pb::OPCODE_PET_SKILL_EVOLUTION_HELP_S,
                                                  [](const PetSkillEvolution_pb::OPGetHelpInfoRet&) {});
  // Handlers that set changePageState to 1 before leaving carry the choice through onExit(). The
  // decomposition button does not set it, so leaving that way drops the choice unless another
  // handler set the flag earlier in the visit.
  page_->presses()
      .on("onExchangeBtn", [this] { onExchange(); })
      .on("onClick",
          [this] {
            data.changePageState = 1;
            fp::postChangePage(layer_, PetSkillSelect::kName);
          })
      .on("onEvolutionBtn", [this] { onEvolution(); })
      .on("onDecompositionBtn", [this] { fl::pages::changePageNow(layer_, "PetShopPage"); })
      .on("onHelpBtn", [this] { onHelp(); });
  // The shared help page comes back to the hub with the choice kept.
  if (auto* help = layer_.module<fl::ForgeEquipHelpPage>())
    help->addReturnAction(kName, [this] { data.confirmExit = true; });
}

// Appends to costConfig without clearing it, so a second call would double the rows; firstEnter in
// onEnter() holds it to one call.
void PetSkillEvolution::readTable() {
  const host::TableReader* t = layer_.host().tables().getTableReader(kTable);
  if (!t) {
    layer_.log("PetSkillEvolution: no " + std::string(kTable) + "; every skill takes the default row");
    return;
  }
  // Row 0 is skipped. A skill id that is not a number becomes 0 and the row is still kept.
  for (int row = 1; row < t->getLineCount(); ++row) {
    PetSkillCostRow r;
    r.sourceSkill = fl::toInteger<int>(t->getData(row, 0)).value_or(0);
    r.needToolStr = fl::Split(t->getData(row, 1), ",");
    r.targetSkill = fl::toInteger<int>(t->getData(row, 2)).value_or(0);
    data.costConfig.push_back(std::move(r));
  }
}

// A linear search in table order: when two rows name the same source skill, the earlier one wins.
PetSkillCostRow PetSkillEvolution::rowFor(int itemId) const {
  for (const PetSkillCostRow& r : data.costConfig)
    if (r.sourceSkill == itemId) return r;
  // The fallback has the same shape as a table row, so costOf() parses it the same way: ten of
  // item 1503002 and ten of item 1508003, leading to skill 500001.
  return {100001, {"61001:1503002:10", "61001:1508003:10"}, 500001};
}

// Entry 0 is the agent and entry 1 the essence in draw(). "61001:1503002:10" gives item 1503002
// and count 10; the first part is not used.
PetSkillCost PetSkillEvolution::costOf(const PetSkillCostRow& row, std::size_t n) const {
  // This test covers both values of n, so the index below stays in range for 0 and 1. A row with
  // one entry is refused as a whole, even for n = 0.
  if (row.needToolStr.size() < 2) {
    layer_.log("PetSkillEvolution: the row of skill " + std::to_string(row.sourceSkill) +
               " does not name two growth items; it needs none");
    return {};
  }
  const std::vector<std::string> parts = fl::Split(row.needToolStr[n], ":");
  auto item = parts.size() == 3 ? fl::toInteger<int>(parts[1]) : std::nullopt;
  auto count = parts.size() == 3 ? fl::toInteger<std::int64_t>(parts[2]) : std::nullopt;
  // A wrong number of parts and a part that is not a number both end here, because both leave an
  // optional empty.
  if (!item || !count) {
    layer_.log("PetSkillEvolution: growth item \"" + row.needToolStr[n] + "\" is not type:item:count; it needs none");
    return {};
  }
  return {*item, *count};
}

// The choice must be settled before draw(), which reads it. It survives entry when a helper page
// set confirmExit; any other way in starts with nothing chosen.
void PetSkillEvolution::onEnter(host::PageContainer& c) {
  container_ = &c;
  if (data.firstEnter) {
    readTable();
    data.firstEnter = false;
  }
  data.changePageState = 0;
  if (!data.confirmExit) dropChoice();
  draw(c);
}

// The choice lives in two places, the id here and the board variable that PetSkillSelect reads for
// its tick. Both go together, or the selection page would open with a skill ticked that this panel
// no longer shows.
void PetSkillEvolution::dropChoice() {
  data.selectedSkillId = 0;
  layer_.host().board().delVarible(PetSkillSelect::kBoardKey);
}

void PetSkillEvolution::onExit(host::PageContainer& c) {
  if (data.changePageState == 0) dropChoice();
  // The permission to keep the choice is good for one entry. The next helper page has to set it
  // again after this exit.
  data.confirmExit = false;
  // Leaving during the success effect must not leave the screen untouchable.
  effect_.stop(c, true);
  touch_.lift(layer_);
  // Answers and effect callbacks may still arrive after the page has closed; they test this
  // pointer before drawing.
  container_ = nullptr;
}

// Besides drawing, this refreshes the four counts that onEvolution() compares, so it has to run
// again after the choice or the items change.
void PetSkillEvolution::draw(host::PageContainer& c) {
  fp::setLabel(layer_, c, "mExchangeText", fp::str(layer_, "@arena_reward_change"));
  fp::setLabel(layer_, c, "mDecomposition", fp::str(layer_, "@Disassemble"));
  fp::setLabel(layer_, c, "mEvolution", fp::str(layer_, "@CrewAnagenesis"));
  fp::setLabel(layer_, c, "mItemNumText01", fp::str(layer_, "@PetSeaGodAgent"));
  fp::setLabel(layer_, c, "mItemNumText02", fp::str(layer_, "@PetKela"));
  fl::Common* common = layer_.module<fl::Common>();
  // Item 0 is what costOf() gives for a malformed entry; it counts as 0 owned, which shows "0/0".
  auto owned = [common](int item) -> std::int64_t { return common && item ? common->getToolsCount(item) : 0; };
  // A chosen skill the player no longer owns counts as none.
  std::optional<host::PetSkill> skill;
  if (data.selectedSkillId && *data.selectedSkillId != 0) skill = layer_.host().petViews().petSkill(*data.selectedSkillId);
  const bool chosen = skill.has_value();
  for (const char* n : {"mHide1", "mHide2"}) fp::setVisible(layer_, c, n, !chosen);
  for (const char* n : {"mSkillBefore", "mSkillAfter", "mExplainNode", "mExplainNode2"}) fp::setVisible(layer_, c, n, chosen);
  if (!chosen) {
    // An id that resolves to no skill is cleared here too, so later reads see a plain 0.
    data.selectedSkillId = 0;
    hasAgentCount_ = owned(kIdleAgentItem);
    hasEssenceCount_ = owned(kIdleEssenceItem);
    // The costs of the skill shown before must not linger beside an empty choice.
    costAgentCount_ = costEssenceCount_ = 0;
    setCount(layer_, c, "mItemNum01", hasAgentCount_, 0);
    setCount(layer_, c, "mItemNum02", hasEssenceCount_, 0);
    return;
  }
  fp::setSprite(layer_, c, "mSkillBefore", skill->iconPic);
  fp::setLabel(layer_, c, "mExplain1", skill->name);
  const PetSkillCostRow row = rowFor(skill->itemID);
  const PetSkillCost agent = costOf(row, 0), essence = costOf(row, 1);
  hasAgentCount_ = owned(agent.itemId);
  costAgentCount_ = agent.count;
  hasEssenceCount_ = owned(essence.itemId);
  costEssenceCount_ = essence.count;
  setCount(layer_, c, "mItemNum01", hasAgentCount_, costAgentCount_);
  setCount(layer_, c, "mItemNum02", hasEssenceCount_, costEssenceCount_);
  // The target id comes from the consume row, not from the player's choice. If the lookup finds
  // nothing, icon and name are blanked, so the previous target does not stay on screen.
  auto target = layer_.host().petViews().petSkill(row.targetSkill, true);
  fp::setSprite(layer_, c, "mSkillAfter", target ? target->iconPic : "");
  fp::setLabel(layer_, c, "mExplain2", target ? target->name : "");
}

// Checks run from the choice to the items to the battle state, and the first failure picks the
// message. The skill is looked up afresh, but the item counts are those of the last draw().
void PetSkillEvolution::onEvolution() {
  host::MessageBoxPage& box = layer_.host().messageBox();
  std::optional<host::PetSkill> skill;
  if (data.selectedSkillId && *data.selectedSkillId != 0) skill = layer_.host().petViews().petSkill(*data.selectedSkillId);
  if (!skill) return box.Msg_Box_Lan("@PleaseChoosePetSkill");
  if (hasAgentCount_ < costAgentCount_) return box.Msg_Box_Lan("@EquipSmeltError6");
  if (hasEssenceCount_ < costEssenceCount_) return box.Msg_Box_Lan("@error_1068");
  if (skill->isInBattle) return box.Msg_Box_Lan("@PetInTheBattleNotEvo");
  // Ids are 64-bit here and 32-bit in the request. One that does not fit gives an empty optional,
  // and nothing is sent.
  auto id = fl::toInteger<std::int32_t>(static_cast<double>(*data.selectedSkillId));
  if (!id) {
    layer_.log("PetSkillEvolution: skill id does not fit the request");
    return;
  }
  fp::ask<PetSkillEvolution_pb::OPPetSkillEvolution>(
      layer_, page_->answers(), OP_pb::OPCODE_PET_SKILL_EVOLUTION_S, OP_pb::OPCODE_PET_SKILL_EVOLUTION_C, true,
      [&](PetSkillEvolution_pb::OPPetSkillEvolution& m) { m.set_petskillid(*id); });
}

// The exchange page is prepared before the switch: its data file and first-entry flag are set,
// then the board records this panel as the page it was opened from.
void PetSkillEvolution::onExchange() {
  data.changePageState = 1;
  if (auto* owner = dynamic_cast<PetAgentExchangeDataOwner*>(layer_.require("PetAgentExchangePage"))) {
    PetAgentExchangeData& exchange = owner->exchangeData();
    exchange.curFileName = "PetSkillEvolutionAgentInfo.txt";
    // Set again on each visit from here, because the file name above has just been assigned anew.
    exchange.firstEnter = true;
  } else {
    fl::pages::logNotBuilt(layer_, kName, "PetAgentExchangePage");
  }
  layer_.host().board().setVarible("ExchangePrePage", kName);
  fl::pages::changePageNow(layer_, "PetAgentExchangePage");
}

// The help page is shared, so its text has to be filled in before it opens.
void PetSkillEvolution::onHelp() {
  data.changePageState = 1;
  if (fl::Common* common = layer_.module<fl::Common>()) {
    // Cleared first, or entries left by another opener would stay under numbers this table does
    // not use.
    common->ForgeEquipHelpInfo.clear();
    if (auto* tables = layer_.module<PetTables>(); tables && tables->PetHelpSkillEvolutionTable.data)
      for (const auto& [n, row] : *tables->PetHelpSkillEvolutionTable.data)
        common->ForgeEquipHelpInfo[n] = {row.name, row.describe};
  }
  // The same name was given to addReturnAction() in the constructor; that action sets confirmExit,
  // which lets the choice survive the way back.
  if (auto* help = layer_.module<fl::ForgeEquipHelpPage>()) help->openedBy(kName);
  fp::postChangePage(layer_, fl::ForgeEquipHelpPage::kName);
}

// Changes the player's data whether or not the page is open. Without a DropManager the items and
// the new skill are not recorded, yet the evolved skill is still removed.
void PetSkillEvolution::recordEvolved(const PetSkillEvolution_pb::OPPetSkillEvolutionRet& m,
                                      const PetSkillEvolution_pb::OPPetSkillEvolution* asked) {
  if (m.state() != 1) return;
  auto* drops = layer_.module<fl::DropManager>();
  if (drops)
    for (const auto& tool : m.toolinfo()) drops->gotTool(tool);
  // The evolved skill is the one the request named, whichever visit sent it;
  // an answer that pays no request takes none (the skill chosen now is not
  // the player's to lose). It goes first: the server may hand the new skill
  // the same record id.
  const std::optional<std::int64_t> evolved =
      asked ? std::optional<std::int64_t>(asked->petskillid()) : std::nullopt;
  if (evolved) layer_.host().serverData().removePetSkillInfoById(*evolved);
  if (drops && m.has_petskill()) drops->gotPetSkill(m.petskill());
  // Another skill shown draws the items as they are now; the skill shown,
  // when it is the one evolved, gives way through the success effect.
  if (container_ && !effectRunning() && (!evolved || data.selectedSkillId != evolved)) draw(*container_);
}

// States 2 to 7 index the refusal texts from 0, so state 4 shows entry 2, "@EquipSmeltError6".
// Other states apart from 1 end without a message.
void PetSkillEvolution::onEvolved(host::PageContainer& c, const PetSkillEvolution_pb::OPPetSkillEvolutionRet& m,
                                  const PetSkillEvolution_pb::OPPetSkillEvolution* asked) {
  static const char* const kRefusals[] = {"@ActivityNotStart",       "@SkillEvolutionError3",
                                          "@EquipSmeltError6",       "@PetSkillNotIntheEvoList",
                                          "@LianMengCreat_LowLevel", "@PetInTheBattleNotEvo"};
  if (m.state() >= 2 && m.state() <= 7) {
    layer_.host().messageBox().Msg_Box_Lan(kRefusals[m.state() - 2]);
    return;
  }
  // The effect and the emptied panel are the request's.
  if (m.state() != 1 || !asked) return;
  // With 1 here onExit() leaves the choice alone. endEffect() drops it, or the next onEnter() does
  // when confirmExit is not set.
  data.changePageState = 1;
  playSuccess(c);
}

// The first callback hides the old skill, blocks touches and shows the effect; the second,
// endEffect(), clears up. Both are wrapped by guard_, and the first tests container_ again because
// the page may have closed in between.
void PetSkillEvolution::playSuccess(host::PageContainer& c) {
  auto start = guard_.wrap([this] {
    if (!container_) return;
    host::PageContainer& page = *container_;
    touch_.block(layer_);
    fp::setVisible(layer_, page, "mHide1", true);
    fp::setVisible(layer_, page, "mSkillBefore", false);
    fp::setVisible(layer_, page, "mExplainNode", false);
    effect_.show(layer_.host(), page, "PetAwakenPageEffectSkill.ccbi", "Timeline2");
  });
  // When run() returns false the clearing is done directly, so the choice is dropped on both
  // paths.
  if (AwakenEffect::run(c, kEffectSeconds, start, guard_.wrap([this] { endEffect(); }))) return;
  layer_.log("PetSkillEvolution: no effect holder; the panel empties at once");
  endEffect();
}

// The choice is dropped before draw(), so the panel comes up empty. Dropping it and lifting the
// touch block do not depend on an open page.
void PetSkillEvolution::endEffect() {
  dropChoice();
  if (container_) draw(*container_);
  if (auto* builder = layer_.module<PetChooseSkillUtility>()) builder->clearSelectedItem();
  touch_.lift(layer_);
}

}  // namespace pets

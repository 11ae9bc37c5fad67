/*
 * Runs the awakening panel around one chosen pet id kept in info_. Drawing that pet also works out
 * the shortage flags and board keys that the button handlers read later, so the handlers depend on
 * the last draw. A successful answer takes two paths: one updates the stored pets and tools, the
 * other blocks touches and plays the effect, after which the choice is cleared and the panel
 * redrawn. Whether the choice outlives a trip to another page depends on changePageState at the
 * exit and confirmExit at the next entry.
 */
#include "pets/growth/PetAwakePage.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "PetAwake_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/ForgeEquipHelpPage.h"
#include "framework/pages/PageKit.h"
#include "pets/PetTables.h"
#include "pets/growth/PetAwakeSelect.h"
#include "pets/growth/PetAwakenIncreProPage.h"
#include "pets/growth/ShowSPetInfoPage.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

namespace {
const host::Color3B kRed{255, 0, 0};
const host::Color3B kGreen{0, 255, 0};
constexpr float kSpineScale = 0.5f;

// Red means short: 19 of 20 is red, while 20 of 20 is green.
void setCount(fl::FeatureLayer& layer, host::PageContainer& c, const char* name, std::int64_t has, std::int64_t need) {
  fp::setLabel(layer, c, name, std::to_string(has) + "/" + std::to_string(need));
  if (host::Node* n = c.getVarNode(name)) n->setColor(has < need ? kRed : kGreen);
}
}  // namespace

PetAwakePage::PetAwakePage(fl::FeatureLayer& layer) : layer_(layer) {
  // Requires these modules up front. The handlers still check each module pointer they look up, so
  // a missing one skips its part of the work.
  for (const char* m : {PetAwakeConsumeInfo::kName, PetAwakeSelect::kName, PetTables::kName,
                        fl::ForgeEquipHelpPage::kName})
    layer_.require(m);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<PetAwake_pb::OPPetAwakeRet>(
          OP_pb::OPCODE_PET_AWAKE_S,
          [this](host::PageContainer& c, const PetAwake_pb::OPPetAwakeRet& m, const PetAwake_pb::OPPetAwake* asked) {
            onAwoken(c, m, asked);
          })
      .records([this](const PetAwake_pb::OPPetAwakeRet& m, const PetAwake_pb::OPPetAwake* asked) {
        recordAwoken(m, asked);
      })
      // An answer that names its pet answers the request for that pet: one
      // whose answer never came takes no later awakening's.
      .names([](const PetAwake_pb::OPPetAwakeRet& m, const PetAwake_pb::OPPetAwake& asked) {
        return !m.has_petawakeid() || m.petawakeid() == asked.petid();
      });
  page_->presses()
      .on("onAwakenBtn", [this] { onAwaken(); })
      .on("onClick", [this] { onClick(); })
      .on("onExchangeBtn", [this] { onExchange(); })
      .on("onCheckBtn", [this] { onCheck(); })
      .on("onHelpBtn", [this] { onHelp(); })
      .on("onSee", [this] { onSee(); });
  // Coming back from the help page sets confirmExit, which lets the next onEnter() keep the chosen
  // pet.
  if (auto* help = layer_.module<fl::ForgeEquipHelpPage>())
    help->addReturnAction(kName, [this] { info_.confirmExit = true; });
}

void PetAwakePage::onEnter(host::PageContainer& c) {
  container_ = &c;
  // At 0 an exit drops the chosen pet. The handlers that lead to the picker, the help page and the
  // exchange page set it to 1, so the id outlives the exit.
  info_.changePageState = 0;
  // An id kept by the exit is still dropped here unless confirmExit was set in the meantime, so
  // both flags are needed for a choice to survive.
  if (!info_.confirmExit) {
    info_.selectedPetId = 0;
    layer_.host().board().delVarible(kPetKey);
  }
  draw(c);
}

void PetAwakePage::onExit(host::PageContainer& c) {
  if (info_.changePageState == 0) info_.selectedPetId = 0;
  host::BlackBoard& board = layer_.host().board();
  // Both keys describe the pet on the panel and go with it; drawChosen() writes them again from
  // the id if the choice was kept.
  board.delVarible(kPetKey);
  board.delVarible(kSFormKey);
  firstShort_ = secondShort_ = unlisted_ = false;
  info_.confirmExit = false;
  effect_.stop(c, effectRan_);
  effectRan_ = false;
  petSpine_.reset();
  sFormSpine_.reset();
  // Leaving during the success sequence must not leave the screen untouchable.
  touch_.lift(layer_);
  // A null container_ tells recordAwoken(), the effect's start callback and endEffect() that no
  // panel is there to draw on.
  container_ = nullptr;
}

// An id that no longer resolves to a pet draws the same empty panel as no choice at all; the id
// itself is left unchanged.
void PetAwakePage::draw(host::PageContainer& c) {
  std::optional<host::Pet> pet;
  if (info_.selectedPetId != 0) pet = layer_.host().petViews().pet(info_.selectedPetId);
  if (pet)
    drawChosen(c, *pet);
  else
    drawEmpty(c);
  fp::setLabel(layer_, c, "mExchangeText", fp::str(layer_, "@arena_reward_change"));
  fp::setLabel(layer_, c, "mAwaken", fp::str(layer_, "@Awaken"));
  fp::setLabel(layer_, c, "mCheck", fp::str(layer_, "@ViewAdditionToUpgrade"));
}

// Replaces the skeleton under the holder. The old node leaves the holder before keep lets go of
// it, and when the table row is missing or creation fails, keep stays empty and the holder bare.
void PetAwakePage::addSpine(host::PageContainer& c, const char* holderName, int itemId,
                            std::shared_ptr<host::SpineContainer>& keep) {
  host::Node* holder = c.getVarNode(holderName);
  if (holder) holder->removeAllChildren();
  keep.reset();
  const host::TableItem* row = host::getPetItemByID(layer_.host().tableManagers(), itemId);
  if (!row || row->spineanimation().empty()) {
    layer_.log("PetAwakePage: pet item " + std::to_string(itemId) + " has no skeleton in the pet table");
    return;
  }
  keep = layer_.host().spines().create("spine/pet/" + row->spineanimation(), row->spineanimation());
  if (!keep) return;
  keep->node()->setScale(kSpineScale);
  if (holder) holder->addChild(keep->node());
  keep->runAnimation(1, "respire", -1);
}

// Besides drawing, this sets what the buttons rely on: the board keys for onCheck() and onSee(),
// and the unlisted and shortage flags for onAwaken(). A change in owned tools therefore counts
// only after the next draw.
void PetAwakePage::drawChosen(host::PageContainer& c, const host::Pet& pet) {
  host::BlackBoard& board = layer_.host().board();
  board.setVarible(kPetKey, std::to_string(info_.selectedPetId));
  fp::setVisible(layer_, c, "mPetAnimNode1", true);
  addSpine(c, "mPetAnimNode1", pet.itemID, petSpine_);
  fp::setVisible(layer_, c, "mHideNode1", false);
  fp::setVisible(layer_, c, "mHideNode2", false);
  for (const char* n : {"mHideNode3", "mBanner", "mSkillText"}) fp::setVisible(layer_, c, n, true);

  PetAwakeConsumeInfo* consume = layer_.module<PetAwakeConsumeInfo>();
  const PetAwakeConsumeRow row =
      consume ? consume->getPetConsumeInfoById(pet.itemID) : PetAwakeConsumeRow{pet.itemID, "0", 0, false};
  unlisted_ = !row.listed;
  fl::Common* common = layer_.module<fl::Common>();
  // Item 0, or a missing Common module, counts as nothing owned.
  auto owned = [common](int item) -> std::int64_t { return common && item ? common->getToolsCount(item) : 0; };
  const PetAwakeCost agent = row.cost(0), essence = row.cost(1);
  // An unlisted pet shows nothing owned against nothing needed.
  const std::int64_t hasAgent = unlisted_ ? 0 : owned(agent.itemId), hasEssence = unlisted_ ? 0 : owned(essence.itemId);
  // Owning exactly the cost is enough: 20 of 20 is not short, 19 of 20 is. An unlisted pet
  // compares 0 with 0, so neither flag is set and onAwaken() refuses it through unlisted_.
  firstShort_ = hasAgent < agent.count;
  secondShort_ = hasEssence < essence.count;

  std::optional<host::Pet> sForm;
  if (row.sItemId != 0) sForm = layer_.host().petViews().pet(row.sItemId, true);
  if (sForm) {
    board.setVarible(kSFormKey, std::to_string(sForm->itemID));
    fp::setVisible(layer_, c, "mPetAnimNode2", true);
    addSpine(c, "mPetAnimNode2", sForm->itemID, sFormSpine_);
  } else {
    // The key, the node's children and the skeleton are all cleared, or the S form of a pet chosen
    // earlier would remain.
    board.delVarible(kSFormKey);
    fp::setVisible(layer_, c, "mPetAnimNode2", false);
    if (host::Node* holder = c.getVarNode("mPetAnimNode2")) holder->removeAllChildren();
    sFormSpine_.reset();
  }

  setCount(layer_, c, "mPetText", pet.level, kAwakeLevel);
  // With a need of 0, evolution level 3 reads "3/0" in green.
  setCount(layer_, c, "mIntensifyText", pet.evolutionLevel, 0);
  setCount(layer_, c, "mAgentText", hasAgent, agent.count);
  setCount(layer_, c, "mEssenceText", hasEssence, essence.count);
  const std::int64_t level = layer_.host().serverData().getUserBasicInfo().level();
  // This line follows the player's level, not the pet's: level 50 reads "150>>200".
  fp::setLabel(layer_, c, "mLVText", std::to_string(3 * level) + ">>" + std::to_string(4 * level));
  fp::setLabel(layer_, c, "mPlusText",
               firstFateBonus(pet) + "%>>" + (sForm ? firstFateBonus(*sForm) : std::string()) + "%");
  fp::setLabel(layer_, c, "mSkillText", fp::str(layer_, "@PetGetNewSoulKill"));
}

std::string PetAwakePage::firstFateBonus(const host::Pet& pet) {
  // A pet without fates, or a fate the table lacks, draws empty.
  const host::TableItem* fate =
      pet.firstFateId() ? host::getFateItemByID(layer_.host().tableManagers(), pet.firstFateId()) : nullptr;
  return fate ? fl::numberToText(fate->increvalue()) : std::string();
}

// Also resets the flags of the last drawn pet, so that its shortages do not outlast it.
void PetAwakePage::drawEmpty(host::PageContainer& c) {
  for (const char* n : {"mPetText", "mIntensifyText", "mAgentText", "mEssenceText", "mLVText", "mPlusText"})
    fp::setLabel(layer_, c, n, "0");
  for (const char* n : {"mHideNode3", "mExplain1", "mPetAnimNode1", "mPetAnimNode2"})
    fp::setVisible(layer_, c, n, false);
  fp::setVisible(layer_, c, "mHideNode1", true);
  fp::setVisible(layer_, c, "mHideNode2", true);
  firstShort_ = secondShort_ = unlisted_ = false;
}

// Refills the picker's list on each press from the player's records, keeping the pets whose view
// has quality 1. The list and the current choice are handed over before the page change is posted,
// so the picker finds both on entry.
void PetAwakePage::onClick() {
  info_.changePageState = 1;
  auto* picker = layer_.module<PetAwakeSelect>();
  if (!picker) return;
  picker->PetAwakeSelectList.clear();
  host::RecordStore<host::PetInfo>& store = layer_.host().serverData().pets();
  for (int i = 0; i < store.count(); ++i)
    if (const host::PetInfo* r = store.byIndex(i))
      if (auto pet = layer_.host().petViews().pet(r->id()); pet && pet->quality == 1)
        picker->PetAwakeSelectList.push_back(r->id());
  picker->sortList();
  picker->data.selectedPetId = info_.selectedPetId;
  fp::postChangePage(layer_, PetAwakeSelect::kName);
}

// Looks the pet up again, since it may have gone or joined a battle after the last draw, while the
// cost flags are taken from that draw. The checks run in order and the first that fails shows its
// message and ends the press, so a pet in battle that is also short of tools reports only the
// battle.
void PetAwakePage::onAwaken() {
  host::MessageBoxPage& box = layer_.host().messageBox();
  std::optional<host::Pet> pet;
  if (info_.selectedPetId != 0) pet = layer_.host().petViews().pet(info_.selectedPetId);
  if (!pet) return box.Msg_Box_Lan("@FirstChooseOnePet");
  if (pet->isInBattle) return box.Msg_Box_Lan("@PetNotAwakeInBattle");
  // Without a cost row there is nothing to pay and no form to become.
  if (unlisted_) return box.Msg_Box_Lan("@PetNotInTheAwakeList");
  if (firstShort_) return box.Msg_Box_Lan("@PetAgentNotEnough");
  if (secondShort_) return box.Msg_Box_Lan("@PetEssenceNotEnough");
  // The request carries a 32-bit id. An id outside that range is logged and nothing is sent, so a
  // cut-off number cannot name another pet.
  auto id = fl::toInteger<std::int32_t>(static_cast<double>(info_.selectedPetId));
  if (!id) {
    layer_.log("PetAwakePage: pet id does not fit the request");
    return;
  }
  fp::ask<PetAwake_pb::OPPetAwake>(layer_, page_->answers(), OP_pb::OPCODE_PET_AWAKE_S, OP_pb::OPCODE_PET_AWAKE_C, true,
                                   [&](PetAwake_pb::OPPetAwake& m) { m.set_petid(*id); });
}

// drawChosen() writes the key, so the press does nothing until a pet has been drawn.
void PetAwakePage::onCheck() {
  if (!layer_.host().board().hasVarible(kPetKey)) return;
  fl::pages::pushPageNow(layer_, PetAwakenIncreProPage::kName);
}

void PetAwakePage::onSee() {
  if (info_.selectedPetId == 0) return;
  host::BlackBoard& board = layer_.host().board();
  // Without an S form on the board, the info page is given item id 0 beside the chosen pet's id.
  const int sItem = board.hasVarible(kSFormKey) ? fl::toInteger<int>(board.getVarible(kSFormKey)).value_or(0) : 0;
  fl::pages::openNow<ShowSPetInfoPage>(layer_, {info_.selectedPetId, sItem});
}

void PetAwakePage::onHelp() {
  info_.changePageState = 1;
  if (fl::Common* common = layer_.module<fl::Common>()) {
    // The help rows sit in the shared Common module, so those already there are cleared before
    // this page's own go in.
    common->ForgeEquipHelpInfo.clear();
    if (auto* tables = layer_.module<PetTables>(); tables && tables->PetHelpTrainTable.data)
      for (const auto& [n, row] : *tables->PetHelpTrainTable.data) common->ForgeEquipHelpInfo[n] = {row.name, row.describe};
  }
  // This is the name the constructor registered its return action under.
  if (auto* help = layer_.module<fl::ForgeEquipHelpPage>()) help->openedBy(kName);
  fp::postChangePage(layer_, fl::ForgeEquipHelpPage::kName);
}

void PetAwakePage::onExchange() {
  info_.changePageState = 1;
  // The exchange page is reached by name and through its owner interface, so its header is not
  // needed here. The table name and firstEnter are set before the page change, ready for its
  // entry.
  if (auto* owner = dynamic_cast<PetAgentExchangeDataOwner*>(layer_.require("PetAgentExchangePage"))) {
    owner->exchangeData().curFileName = "PetAwakeAgentInfo.txt";
    owner->exchangeData().firstEnter = true;
  }
  layer_.host().board().setVarible("ExchangePrePage", kName);
  fl::pages::changePageNow(layer_, "PetAgentExchangePage");
}

std::optional<std::int64_t> PetAwakePage::awokenBy(const PetAwake_pb::OPPetAwakeRet& m,
                                                   const PetAwake_pb::OPPetAwake* asked) {
  if (asked) return asked->petid();
  if (m.has_petawakeid()) return m.petawakeid();
  return std::nullopt;
}

// Works on stored data and may run with no panel shown, hence the check of container_ before
// drawing. A state other than 1 changes nothing. When no pet can be told from the answer, the
// empty optional differs from the chosen id, so a shown panel is still redrawn with the new tool
// counts.
void PetAwakePage::recordAwoken(const PetAwake_pb::OPPetAwakeRet& m, const PetAwake_pb::OPPetAwake* asked) {
  if (m.state() != 1) return;
  // An answer that pays no request and names no pet takes none: the pet
  // chosen now is not the player's to lose.
  const std::optional<std::int64_t> awoken = awokenBy(m, asked);
  if (awoken) layer_.host().serverData().removePetInfoById(*awoken);
  if (auto* drops = layer_.module<fl::DropManager>())
    for (const auto& tool : m.toolinfo()) drops->gotTool(tool);
  // Another pet shown draws the tools as they are now; the pet shown, when
  // it is the one awoken, gives way through the success sequence.
  if (container_ && !effectRunning() && awoken != info_.selectedPetId) draw(*container_);
}

void PetAwakePage::onAwoken(host::PageContainer& c, const PetAwake_pb::OPPetAwakeRet& m,
                            const PetAwake_pb::OPPetAwake* asked) {
  if (m.state() != 1) return;
  // The sequence is the request's; an answer no request waits for plays it
  // only for the pet shown.
  const std::optional<std::int64_t> awoken = awokenBy(m, asked);
  if (!asked && !(awoken && *awoken == info_.selectedPetId && !effectRunning())) return;
  // The block must come before playSuccess(): without an effect holder that call reaches
  // endEffect() at once, and a block set afterwards would stay up until the page is left. While it
  // is up, effectRunning() is true.
  touch_.block(layer_);
  playSuccess(c);
}

void PetAwakePage::playSuccess(host::PageContainer& c) {
  // Reads container_ when it runs instead of capturing c, because the panel may have been left by
  // then.
  auto start = guard_.wrap([this] {
    if (!container_) return;
    host::PageContainer& page = *container_;
    effect_.show(layer_.host(), page, "PetAwakenPageEffect.ccbi", "Timeline1");
    fp::setVisible(layer_, page, "mPetAnimNode1", false);
    fp::setVisible(layer_, page, "mHideNode1", true);
    fp::setVisible(layer_, page, "mExplain1", false);
  });
  // On success endEffect() is left to the effect's end callback; otherwise it is called directly
  // below, so the touch block is lifted either way.
  if (AwakenEffect::run(c, kEffectSeconds, start, guard_.wrap([this] { endEffect(); }))) {
    effectRan_ = true;
    return;
  }
  layer_.log("PetAwakePage: no effect holder; the panel empties at once");
  endEffect();
}

// The id is cleared before draw(), so the panel comes up empty and does not look for the pet that
// was awoken.
void PetAwakePage::endEffect() {
  touch_.lift(layer_);
  info_.changePageState = 1;
  info_.selectedPetId = 0;
  if (container_) draw(*container_);
}

}  // namespace pets

/*
 * Draws the rebirth page for one chosen crew member, previews what the next rebirth takes and
 * gives, and sends the request for it. The choice lives in the shared rebirth selection of
 * UpgradeFlows, which chooseDisciple, the drawing, the request and the answer work on. A press
 * runs the checks and asks the server. A successful answer first has its records handed to
 * DropManager, whichever way the page is drawn, while onReborn starts the animation and redraws.
 * The snapshot and drug counts taken by showMainPage feed the later steps, so a drawing has to
 * come before them.
 */
#include "crew/upgrades/CrewRebirth.h"

#include <algorithm>
#include <cstdlib>

#include "CrewRebirth_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "crew/upgrades/CrewUpgradeSelect.h"
#include "crew/upgrades/UpgradeAnimation.h"
#include "crew/upgrades/UpgradeCandidates.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "host/ServerDateManager.h"

namespace crew {

namespace {

constexpr const char* kCrewTable = "DiscipleTableManager";
constexpr host::Color3B kGreen{0, 255, 0};
constexpr host::Color3B kRed{255, 0, 0};
constexpr host::Color3B kWhite{255, 255, 255};
// Index i here, in kAfter and in the two value arrays of showMainPage means the same attribute,
// and the loop there runs to 6. A new attribute has to go into all four at the same place, with
// the loop bound raised.
constexpr const char* kBefore[] = {"mLVNum", "mPotentialNum", "mAttackNum", "mDefenseNum", "mBloodNum", "mVolitionNum"};
constexpr const char* kAfter[] = {"mLVNumB",     "mPotentialNumB", "mAttackNumB",
                                  "mDefenseNumB", "mBloodNumB",     "mVolitionNumB"};

std::string text(std::int64_t n) { return std::to_string(n); }
// Text that does not parse as an integer counts as 0.
std::int64_t numberOf(const std::string& s) { return fl::toInteger<std::int64_t>(s).value_or(0); }

}  // namespace

// Takes the cost from the smallest attribute first, emptying each to its floor before touching the
// next. The order is attack, defence, health, rp, as showMainPage passes them. With {50, 30, 20,
// 30} and a cost of 60, health gives 19 and stays at 1, rp gives 30 and drops to 0, and defence
// gives the last 11, so the result is {50, 19, 1, 0}.
std::array<std::int64_t, 4> payAttributeCost(const std::array<std::int64_t, 4>& values, std::int64_t cost) {
  static constexpr std::array<std::int64_t, 4> kFloors{0, 0, 1, 0};
  std::array<int, 4> order{0, 1, 2, 3};
  // Equal values are ordered by the higher index first, so rp pays before defence when both are
  // 30. The tie rule makes the preview the same for the same input.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return values[static_cast<std::size_t>(a)] != values[static_cast<std::size_t>(b)]
               ? values[static_cast<std::size_t>(a)] < values[static_cast<std::size_t>(b)]
               : a > b;
  });
  std::array<std::int64_t, 4> after = values;
  std::int64_t left = cost;
  for (int i : order) {
    const auto at = static_cast<std::size_t>(i);
    // What the attribute can give is its value down to its floor, so health
    // never previews below 1.
    const std::int64_t room = std::max<std::int64_t>(0, values[at] - kFloors[at]);
    if (left <= room) {
      // A cost from the table may be negative; the preview then gains, held to 64 bits.
      after[at] = fl::saturatedSub(values[at], left);
      return after;
    }
    // The min keeps a value that is already below its floor: health of 0 stays 0 and is not raised
    // to 1.
    after[at] = std::min(values[at], kFloors[at]);
    left -= room;
  }
  // Reached only when the cost is larger than all the room together; the unpaid rest is dropped.
  return after;
}

CrewRebirth::CrewRebirth(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName), flows_(layer.required<UpgradeFlows>()) {
  answers_
      .on<CrewRebirth_pb::OPCrewRebirthHelpInfoRet>(OP_pb::OPCODE_HELP_CREWREBIRTH_S,
                                                    [this](host::PageContainer& c, const auto&) { showHelp(c); })
      // Kept for the module's life, so a later visit shows it without asking.
      .records([this](const CrewRebirth_pb::OPCrewRebirthHelpInfoRet& m) { helpInfo = m.helpinfo(); })
      .on<CrewRebirth_pb::OPCrewRebirthRet>(OP_pb::OPCODE_DO_CREWREBIRTH_S,
                                            [this](host::PageContainer& c, const CrewRebirth_pb::OPCrewRebirthRet& m,
                                                   const CrewRebirth_pb::OPCrewRebirth* asked) { onReborn(c, m, asked); })
      .records([this](const CrewRebirth_pb::OPCrewRebirthRet& m) {
        // A refused rebirth must not change the player's data, so its lists are ignored.
        if (m.result() != kSuccess) return;
        if (fl::DropManager* drop = layer_.module<fl::DropManager>()) {
          for (const auto& d : m.currentdisciplelist()) drop->gotRebirthDisciple(d);
          for (const auto& t : m.currenttoollist()) drop->gotTool(t);
        }
      });
  presses_.on("mMembersReplace", [this] { chooseDisciple(); })
      .on("onDZHelp", [this](host::PageContainer& c) { showHelp(c); })
      .on("onRenascence", [this](host::PageContainer& c) { rebirthDisciple(c); });
  fl::pages::defineCreationHook(layer_, answers_, "luaCreat_CrewRebirth", guard_.wrap(presses_.routed(lifeCycle())));
  layer_.host().registerScriptPage(CrewRebirthSelect::kName);
  layer_.host().registerScriptPage(CrewRebirthAnimation::kName);
}

// The hooks capture this module, and state that has to outlast one page visit is kept in the
// module or in the shared selection, not in the container.
fl::LifeCycle CrewRebirth::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .init([] {})
      .execute([] {})
      // The page's answers go to its table.
      .packet([] {})
      .message([this](host::PageContainer& c) { onMessage(c); })
      .unexpected(layer_, "unExpected eventName : ");
}

void CrewRebirth::onEnter(host::PageContainer& c) {
  flows_.rebirthTable();
  // So that a switch of the hub to another panel clears the choice.
  c.registerMessage(host::MSG_ADVENTUREPAGE_HASCHANGE);
  showMainPage(c);
}

void CrewRebirth::onExit(host::PageContainer& c) {
  clearSelectCrew();
  // The label may still be red or green from the last drawing.
  if (host::Label* l = c.getVarLabelBMFont("mConsumeNum")) l->setColor(kWhite);
  c.removeMessage(host::MSG_ADVENTUREPAGE_HASCHANGE);
}

void CrewRebirth::onMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m || m->getTypeId() != host::MSG_ADVENTUREPAGE_HASCHANGE) return;
  const auto* change = m->getTrueType<host::MsgAdventurePageHasChange>();
  // The message carries the index of the panel switched to; only an index other than this
  // container's tag means that the player left this panel.
  if (change && change->index() != c.getTag()) clearSelectCrew();
}

void CrewRebirth::clearSelectCrew() {
  FlowSelection& f = flows_.rebirth;
  // While the player is on the way to the selection list the choice has to survive the page's
  // exit, which also calls this method.
  if (f.toSelect) return;
  drugOwned_ = drugNeeded_ = "0";
  f.selectedCrew.reset();
  f.upgradedCrew.reset();
  f.markedId = 0;
  f.before.reset();
  if (CrewRebirthSelect* list = layer_.module<CrewRebirthSelect>()) list->forgetMarkedCell();
}

// --- drawing

void CrewRebirth::drawEmpty(host::PageContainer& c) {
  // Puts the page in the state without a member: zeros on the left, and the preview column hidden
  // as well as zeroed.
  for (const char* name : kBefore) fl::pages::setLabel(layer_, c, name, "0");
  for (const char* name : kAfter) {
    fl::pages::setLabel(layer_, c, name, "0");
    fl::pages::setVisible(layer_, c, name, false);
  }
  drugOwned_ = drugNeeded_ = "0";
  fl::pages::setLabel(layer_, c, "mConsumeNum", "0/0");
  if (host::Label* l = c.getVarLabelBMFont("mConsumeNum")) l->setColor(kWhite);
  fl::pages::setVisible(layer_, c, "mJTNode", false);
  // The card node leaves the slot before card_ lets go of its container; showMainPage keeps the
  // same order when it replaces a card.
  if (host::Node* slot = c.getVarNode("mAddMem")) slot->removeAllChildren();
  card_.reset();
}

void CrewRebirth::showMainPage(host::PageContainer& c) {
  UpgradeFlows& flows = flows_;
  FlowSelection& f = flows.rebirth;
  host::Host& h = layer_.host();
  const host::TableItem* card = f.selectedCrew ? h.tableManagers().find(kCrewTable, *f.selectedCrew) : nullptr;
  const host::DiscipleInfo* rec = f.selectedCrew ? h.serverData().getUserDiscipleInfoByItemID(*f.selectedCrew) : nullptr;
  if (!card || !rec) {
    // Logged only if a card was chosen; an empty choice is the normal first state of the page.
    if (f.selectedCrew) layer_.log("CrewRebirth: no row or record of card " + text(*f.selectedCrew) + "; drawn empty");
    return drawEmpty(c);
  }
  // Remembers the member as it stands before a rebirth, for the animation. An unset rebirth count
  // stays distinct from a count of 0.
  f.before = CrewSnapshot{rec->level(), rec->upgradelevel(),
                          rec->has_rebirthcount() ? std::optional<int>(rec->rebirthcount()) : std::nullopt};
  // The key names the coming rebirth, not the last one: quality 4 with 2 rebirths done gives
  // 40003. Null means there is no further rebirth.
  const RebirthRow* next = flows.rebirthRow(static_cast<std::int64_t>(card->quality()) * 10000 + rec->rebirthcount() + 1);
  // At its last rebirth the member is no longer offered: no cell of the list
  // keeps its mark reference.
  if (!next)
    if (CrewRebirthSelect* list = layer_.module<CrewRebirthSelect>()) list->forgetMarkedCell();
  const host::ToolInfo* drugs = h.serverData().getUserToolInfoByItemId(kDrugId);
  drugOwned_ = text(drugs ? drugs->count() : 0);
  drugNeeded_ = text(next ? next->expendDrugs : 0);
  const std::array<std::int64_t, 4> now{rec->attack(), rec->defence(), rec->health(), rec->rp()};
  const std::array<std::int64_t, 4> after = next ? payAttributeCost(now, next->expendAttribute) : now;
  const std::int64_t before[] = {rec->level(), rec->potentiality(), now[0], now[1], now[2], now[3]};
  // The zeros without a next row are never seen, since the loop below hides those labels.
  const std::int64_t afterValues[] = {next ? fl::saturatedSub(rec->level(), next->expendLevel) : 0,
                                      next ? fl::saturatedAdd(rec->potentiality(), next->rewardPotential) : 0,
                                      after[0], after[1], after[2], after[3]};
  for (std::size_t i = 0; i < 6; ++i) {
    fl::pages::setLabel(layer_, c, kBefore[i], text(before[i]));
    fl::pages::setLabel(layer_, c, kAfter[i], text(afterValues[i]));
    fl::pages::setVisible(layer_, c, kAfter[i], next != nullptr);
  }
  fl::pages::setLabel(layer_, c, "mConsumeNum", drugOwned_ + "/" + drugNeeded_);
  if (host::Label* l = c.getVarLabelBMFont("mConsumeNum")) {
    const std::int64_t need = numberOf(drugNeeded_);
    // White when nothing is needed, otherwise green if the stock covers it: 5/5 is green, 3/5 is
    // red, 3/0 is white.
    l->setColor(need == 0 ? kWhite : numberOf(drugOwned_) >= need ? kGreen : kRed);
  }
  fl::pages::setVisible(layer_, c, "mJTNode", next != nullptr);
  host::Node* slot = c.getVarNode("mAddMem");
  // The labels are already drawn here, so a layout without the slot loses only the card picture.
  if (!slot) return;
  slot->removeAllChildren();
  auto node = h.createContainer("UpgradeCardsMem.ccbi");
  fl::pages::setLabel(layer_, *node, "mMemNameTex", card->name());
  fl::pages::setLabel(layer_, *node, "mMemLV", text(rec->level()));
  fl::pages::setLabel(layer_, *node, "mBreakNum", "+" + text(rec->upgradelevel()));
  fl::pages::setSprite(layer_, *node, "mMemPic", card->bodypic());
  fl::pages::setLabel(layer_, *node, "mRenascenceSubscriptNum", text(rec->rebirthcount()));
  if (const std::string bg = qualityBackground(card->quality()); !bg.empty())
    fl::pages::setSprite(layer_, *node, "mQualitybg", bg);
  slot->addChild(node->asNode());
  card_ = std::move(node);
}

// --- choosing, checking, sending

void CrewRebirth::chooseDisciple() {
  CrewRebirthSelect* list = layer_.module<CrewRebirthSelect>();
  if (!list) return;
  UpgradeFlows& flows = flows_;
  // Only records that have an item id and a row for their next rebirth are offered, so a member at
  // its last rebirth does not appear.
  list->setList(allCrewRecords(layer_.host().serverData()), [&flows](const host::DiscipleInfo& d) {
    const auto key = d.has_itemid() ? flows.rebirthKey(d.itemid(), d.rebirthcount(), true) : std::nullopt;
    return key && flows.rebirthRow(*key) != nullptr;
  });
  list->status.title = "@SelectRebirthCrew";
  list->status.prevPage = kName;
  fl::pages::postChangePage(layer_, CrewRebirthSelect::kName);
  // Set after the change is posted: the exit that the change brings must
  // keep the choice.
  flows.rebirth.toSelect = true;
}

// The checks run in a fixed order and the first that fails shows its message and ends the press.
// The record and row are looked up again here, while the drug counts are the ones showMainPage
// last wrote.
void CrewRebirth::rebirthDisciple(host::PageContainer&) {
  UpgradeFlows& flows = flows_;
  FlowSelection& f = flows.rebirth;
  host::Host& h = layer_.host();
  const auto refuse = [&](const std::string& key) { h.messageBox().Msg_Box(fl::pages::str(layer_, key)); };
  const host::DiscipleInfo* rec = f.selectedCrew ? h.serverData().getUserDiscipleInfoByItemID(*f.selectedCrew) : nullptr;
  if (!rec) return refuse("@RebirthSelect");
  const auto key = flows.rebirthKey(rec->itemid(), rec->rebirthcount(), true);
  const RebirthRow* next = key ? flows.rebirthRow(*key) : nullptr;
  if (!next) return refuse("@RebirthError4");
  if (rec->level() < next->limitLevel) return refuse("@RebirthError1");
  if (rec->upgradelevel() < next->limitBreakLevel) return refuse("@RebirthError2");
  if (numberOf(drugOwned_) < numberOf(drugNeeded_)) return refuse("@RebirthError3");
  // Lineup and battle state are looked up by the record's own id, not by the item id used for the
  // choice and the request.
  if (h.crewViews().isInLineup(rec->id())) return refuse("@RebirthInCabin");
  if (const auto v = h.crewViews().disciple(rec->id()); v && v->isInBattle) return refuse("@RebirthInBattle");
  CrewRebirth_pb::OPCrewRebirth m;
  m.set_itemid(*f.selectedCrew);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_DO_CREWREBIRTH_S, OP_pb::OPCODE_DO_CREWREBIRTH_C, m, true);
}

// Serves both the button and the help answer. Without a stored text it asks; the answer's handler
// then comes back here and finds helpInfo set. The text has to be stored before that handler runs,
// or the answer would send another request.
void CrewRebirth::showHelp(host::PageContainer&) {
  if (helpInfo) {
    if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(*helpInfo);
    return;
  }
  CrewRebirth_pb::OPCrewRebirthHelpInfo m;
  m.set_version(1);
  m.set_adventuresid(kAdventureId);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_HELP_CREWREBIRTH_S, OP_pb::OPCODE_HELP_CREWREBIRTH_C, m, true);
}

void CrewRebirth::onReborn(host::PageContainer& c, const CrewRebirth_pb::OPCrewRebirthRet& m,
                           const CrewRebirth_pb::OPCrewRebirth* asked) {
  if (m.result() != kSuccess) {
    // The sign is dropped for the message key, so -3 and 3 both give "@RebirthFailed3". Widening
    // first keeps the smallest int from overflowing when negated.
    layer_.host().messageBox().Msg_Box(
        fl::pages::str(layer_, "@RebirthFailed" + text(std::llabs(static_cast<long long>(m.result())))));
    return;
  }
  FlowSelection& f = flows_.rebirth;
  // The card the answered request named; the choice for an answer no request waits for.
  const std::optional<int> card = asked ? std::optional<int>(asked->itemid()) : f.selectedCrew;
  if (card) f.upgradedCrew = card;
  // Without a choice there is nothing to animate: the records are kept and
  // the page drawn as it stands.
  if (card) {
    if (CrewRebirthAnimation* animation = layer_.module<CrewRebirthAnimation>()) {
      // The old values come from the snapshot because the player's records may already hold the
      // new ones. The params have to be filled before showMainPage below, which overwrites the
      // snapshot.
      const CrewSnapshot before = f.before.value_or(CrewSnapshot{});
      animation->params = {*card, before.level, before.upgradelevel, before.rebirthCount, *f.upgradedCrew};
      fl::pages::postShowCover(layer_, CrewRebirthAnimation::kName);
    }
  }
  f.upgradedCrew.reset();
  // The choice is kept, so the page now previews the member's following rebirth, or hides the
  // preview if there is none.
  showMainPage(c);
}

}  // namespace crew

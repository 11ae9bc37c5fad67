/*
 * Runs one page with four tabs, moving between them by two animation chains that call back when a
 * motion ends: flags.curTotalTimeline drives the current tab's node and flags.curEquipArmStatus
 * drives the arm. A tab's request goes out through ask(); its answer is handed to the tab, which
 * leaves a status that redraw() uses up to pick the next motion. Successful answers can be parked
 * by keepResult() and reach the player's data in settleResult(), at the end of "quench3", before
 * the next result or on leaving. container_ is set only between onEnter and onExit, and the
 * drawing methods do nothing without it.
 */
#include "equipment/EquipPromotion.h"

#include <algorithm>

#include "EquipFactory_pb.pb.h"
#include "EquipSmelt_pb.pb.h"
#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "UserRewards_pb.pb.h"
#include "equipment/EquipMultiSelect.h"
#include "equipment/EquipQuenDecompose.h"
#include "equipment/EquipQuenEvolution.h"
#include "equipment/EquipQuenSynthesis.h"
#include "equipment/EquipQuenchPage.h"
#include "equipment/EquipQuenchTitle.h"
#include "equipment/EquipSelect.h"
#include "equipment/EquipText.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "host/ServerDateManager.h"

namespace fl::equip {

namespace {

using namespace timeline;

// Indexed by tab number minus one, so the order is part of the contract: tab 3 is entry 2,
// EquipQuenEvolution. The reward keys, flags.arms, the help rows and the switch in redraw() use
// the same numbering.
constexpr const char* kTabModules[] = {EquipQuenchPage::kName, EquipQuenDecompose::kName, EquipQuenEvolution::kName,
                                       EquipQuenSynthesis::kName};

// The reward keys of the tabs whose success ends in "quench3".
struct RewardKeys {
  const char* title;
  const char* content;
};
// Tab 1 and the 0 of "no result kept" give nullopt, and settleResult() then opens no reward page.
std::optional<RewardKeys> rewardKeys(int tab) {
  switch (tab) {
    case 2: return RewardKeys{"@SkillDecomposeTitle", "@SkillDecomposeContent"};
    case 3: return RewardKeys{"@SkillEvolutionTitle", "@SkillEvolutionContent"};
    case 4: return RewardKeys{"@SkillSynthesisTitle", "@SkillSynthesisContent"};
    default: return std::nullopt;
  }
}

// The idle motions of the arm. startArm() puts up no touch block for them and onAnimationDone()
// ignores their end, so a new idle motion has to be added here or it would be treated as an
// action.
bool isBreathing(const std::string& arm) { return arm == "respire1" || arm == "respire3" || arm == "respire5"; }

// The rewards a kept answer of type M carries, read through its accessors;
// false when the answer is of another type.
template <class M>
bool rewardsOf(const google::protobuf::Message& answer, const UserRewards_pb::OPUserRewardRet*& rewards) {
  const auto* m = dynamic_cast<const M*>(&answer);
  if (!m) return false;
  // A matching type without rewards still returns true with a null pointer, so the caller can tell
  // "nothing granted" from "not this type".
  rewards = m->has_rewards() ? &m->rewards() : nullptr;
  return true;
}

// The rewards a kept answer carries in its "rewards" field: the factory's
// own answers through their accessors, which builds no descriptor; any other
// by the field's name.
const UserRewards_pb::OPUserRewardRet* keptRewards(const google::protobuf::Message& answer) {
  const UserRewards_pb::OPUserRewardRet* rewards = nullptr;
  // The chain stops at the first type that matches, even when its rewards are null; the lookup by
  // name below is reached only by other message types.
  if (rewardsOf<EquipFactory_pb::OPEquipDoDecomposeRet>(answer, rewards) ||
      rewardsOf<EquipFactory_pb::OPDoEquipEvolutionRet>(answer, rewards) ||
      rewardsOf<EquipFactory_pb::OPDoEquipPantsuitTransformRet>(answer, rewards))
    return rewards;
  // The checks on type, repetition and presence come first because GetMessage may only be called
  // on a singular message field. The final cast gives null if the field holds some other kind of
  // message.
  const auto* field = answer.GetDescriptor()->FindFieldByName("rewards");
  const auto* refl = answer.GetReflection();
  if (field && field->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE && !field->is_repeated() &&
      refl->HasField(answer, field))
    return dynamic_cast<const UserRewards_pb::OPUserRewardRet*>(&refl->GetMessage(answer, field));
  return nullptr;
}

}  // namespace

// Looked up at each call and null when the module is not there, so callers test the result.
EquipPromotion* EquipPromotionTab::hub() { return layer_.module<EquipPromotion>(); }

void EquipPromotionTab::blockTouches() {
  if (EquipPromotion* h = hub()) h->touchBlock().block(layer_);
}

void EquipPromotionTab::liftTouches() {
  if (EquipPromotion* h = hub()) h->touchBlock().lift(layer_);
}

bool EquipPromotionTab::ask(int answer, int opcode, std::shared_ptr<const google::protobuf::Message> request) {
  EquipPromotion* h = hub();
  if (!h) {
    // Without the hub no answer reaches the tab; the request still goes as asked.
    pages::send(layer_, opcode, *request, true);
    return true;
  }
  return h->ask(answer, opcode, std::move(request));
}

bool EquipPromotion::ask(int answer, int opcode, std::shared_ptr<const google::protobuf::Message> request) {
  return pages::ask(layer_, page_->answers(), nullptr, answer, opcode, std::move(request), true);
}

host::PageContainer& EquipPromotionTab::makeReportingNode(const std::string& layout) {
  // Assigning node releases the tab's hold on the earlier container. The handler reads
  // status.curTimeline when the animation ends, not when it is registered, so one handler serves
  // all the timelines.
  node = layer_.host().createContainer(layout);
  node->registerFunctionHandler(presses_.rows(kTabHolder, [this](const std::string& event, host::PageContainer&) {
    if (event != "luaOnAnimationDone") return;
    const std::string& t = status.curTimeline;
    // The end of "Default Timeline" is not reported: onEnter() starts it on the tabs in turn, and
    // those ends must not push the hub's chain forward.
    if (t == kTimeline1 || t == kTimeline2 || t == kRespire || t == kQuench)
      if (EquipPromotion* h = hub()) h->onChildAnimationDone();
  }));
  return *node;
}

EquipPromotion::EquipPromotion(FeatureLayer& layer) : layer_(layer) {
  CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  // This answer has no record function: it goes to the tab for display and is then redrawn, while
  // the action answers below also name what records them.
  declareAnswer(OP_pb::OPCODE_GET_EQUIP_SMELT_INFO_RET_S, &EquipQuenchPage::receiveOpGetBaseInfoRet);
  declareAnswer(OP_pb::OPCODE_DO_EQUIP_SMELT_RET_S, &EquipQuenchPage::receiveOPDoSmeltRet,
                &EquipQuenchPage::recordSmelt);
  declareAnswer(OP_pb::OPCODE_DO_EQUIP_DECOMPOSE_RET_S, &EquipQuenDecompose::onReceiveEquipDecomposeInfo,
                &EquipQuenDecompose::recordDecompose);
  declareAnswer(OP_pb::OPCODE_REFINE_EQUIPRET_S, &EquipQuenEvolution::onReceiveEquipRefineInfo,
                &EquipQuenEvolution::recordRefine);
  declareAnswer(OP_pb::OPCODE_DO_EQUIP_EVOLUTION_RET_S, &EquipQuenEvolution::onReceiveEquipEvolutionInfo,
                &EquipQuenEvolution::recordEvolution);
  declareAnswer(OP_pb::OPCODE_DO_EQUIP_PANTSUIT_TRANSFORM_RET_S,
                &EquipQuenSynthesis::onReceiveOPDoEquipPantsuitTransformRet, &EquipQuenSynthesis::recordSynthesis);
  // The requests that block touches are held too, so that their transport
  // failures reach the hub; what arrives under them is dropped.
  auto drop = [](host::PageContainer&) {};
  page_->answers()
      .onReceiver<EquipSmelt_pb::OPDoSmelt>(OP_pb::OPCODE_DO_EQUIP_SMELT_C, drop)
      .onReceiver<EquipFactory_pb::OPEquipDoDecompose>(OP_pb::OPCODE_DO_EQUIP_DECOMPOSE_C, drop)
      .onReceiver<EquipFactory_pb::OPDoEquipRefine>(OP_pb::OPCODE_REFINE_EQUIP_C, drop)
      .onReceiver<EquipFactory_pb::OPDoEquipEvolution>(OP_pb::OPCODE_DO_EQUIP_EVOLUTION_C, drop);
  page_->lifeCycle()
      .failure([this](host::PageContainer& c) { onPacketError(c); })
      .animationDone([this] { onAnimationDone(); });
  page_->presses()
      .numbered("onTopBtn", 1, 4, [this](int n) { onTopBtn(n); })
      .on("onAddEquip", [this] { onAddEquip(); })
      .on("onHelp", [this] { showHelpPage(); });

  for (int n = 1; n <= 4; ++n) {
    // curStatus is set before the page change because onEnter() reads it to decide which tab to
    // open.
    layer_.setHook("MainSceneButten_onEquipPromotion" + std::to_string(n), [this, n](const host::Args&) -> host::Value {
      flags.curStatus = n;
      fl::pages::changePageNow(layer_, kName);
      layer_.log("OnCreat_EquipPromotion");
      return host::Value(1);
    });
  }
}

EquipPromotionTab* EquipPromotion::tab(int n) {
  if (n < 1 || n > 4) return nullptr;
  return dynamic_cast<EquipPromotionTab*>(layer_.require(kTabModules[n - 1]));
}

// --- life cycle

void EquipPromotion::onEnter(host::PageContainer& c) {
  playEffect(layer_, kSoundConfirm);
  container_ = &c;

  for (int n = 1; n <= 4; ++n)
    if (EquipPromotionTab* t = tab(n)) t->readTables(c);

  nodeBG_ = c.getVarNode(kTabHolder);
  nodeTitle_ = c.getVarNode("mEquipTitle");
  if (nodeBG_) nodeBG_->removeAllChildren();
  for (int n = 1; n <= 4; ++n) {
    EquipPromotionTab* t = tab(n);
    if (!t) continue;
    t->getNode(c);
    if (nodeBG_ && t->node) nodeBG_->addChild(t->node->asNode());
    // startTabTimeline() works on flags.current, so it is pointed at each tab in turn to reset
    // that tab's node. The real tab is put back after the loop.
    flags.current = n;
    startTabTimeline(kDefault);
  }
  if (auto* title = layer_.module<EquipQuenchTitle>(); title && nodeTitle_) {
    nodeTitle_->removeAllChildren();
    nodeTitle_->addChild(title->getNode().asNode());
  }

  flags.current = flags.curStatus;
  // The buttons are set here as well because changeTab() returns early when the tab is the one
  // shown last. Coming back to tab 3 after leaving on tab 3 would otherwise skip them.
  setTabButtons(flags.curStatus);
  changeTab(flags.curStatus);

  // The current tab and the title fly in.
  flags.curTotalTimeline = kTimeline2;
  onChildAnimationDone();

  // The table is read until it yields something; once the map has entries, later visits reuse it.
  if (flags.helpContent.empty()) readHelp();
  // True means that tab 1 has asked for the numbers of the chosen piece, and the answer's handler
  // does the entry and redraw instead.
  if (takeChoice()) return;
  startArm("respire1");
  subPageEntry();
  redraw();
}

void EquipPromotion::onExit(host::PageContainer& c) {
  layer_.log("EquipPromotion.onExit");
  for (int n = 1; n <= 4; ++n)
    if (EquipPromotionTab* t = tab(n)) t->onExit(c);
  // A success whose animation did not finish still reaches the player's data.
  settleResult(false);
  touch_.lift(layer_);
  if (nodeBG_) nodeBG_->removeAllChildren();
  if (nodeTitle_) nodeTitle_->removeAllChildren();
  nodeBG_ = nodeTitle_ = nullptr;
  // Cleared last, since isShown() rests on it. From here on keepResult() applies an answer at
  // once, as no "quench3" will end to do it.
  container_ = nullptr;
}

// Copies the picker's choice into the current tab's own selection when the page is entered.
// Returns true only on the path of tab 1 that asks for the piece's numbers.
bool EquipPromotion::takeChoice() {
  auto* select = layer_.module<EquipSelect>();
  EquipPromotionTab* t = tab(flags.curStatus);
  std::int64_t* chosen = t ? t->selection() : nullptr;
  if (!select || !chosen || flags.curStatus == 2) return false;
  *chosen = select->selectedId.value_or(0);
  const host::EquipView e = layer_.host().equipViews().equip(*chosen);
  // A piece that is not found, or one in battle on the evolution tab, is dropped both here and in
  // the picker, so the next entry does not pick it up again.
  if (e.itemID == 0 || (flags.curStatus == 3 && e.isInBattle)) {
    *chosen = 0;
    select->selectedId = 0;
  }
  if (flags.curStatus != 1 || *chosen == 0) return false;
  // Ids are 64 bits wide here but 32 bits in the request. One that does not fit sends nothing, and
  // onEnter() goes on with its normal drawing.
  const auto wire = fl::fittingId<std::int32_t>(layer_, "EquipPromotion", "piece", *chosen);
  if (!wire) return false;
  auto m = std::make_shared<EquipSmelt_pb::OpGetBaseInfo>();
  m->set_version(1);
  m->set_equipid(*wire);
  // Asked, so that the numbers of a piece an earlier visit asked about are not shown as this one's.
  ask(OP_pb::OPCODE_GET_EQUIP_SMELT_INFO_RET_S, OP_pb::OPCODE_GET_EQUIP_SMELT_INFO_C, std::move(m));
  return true;
}

void EquipPromotion::readHelp() {
  host::TableReaderManager& tables = layer_.host().tables();
  const host::TableReader* reader = tables.getTableReader(kHelpTable);
  if (!reader) return;
  // Reading starts at row 1, leaving out row 0. Rows whose first column is not a number from 1 to
  // 4 are skipped, and for a repeated tab number the first row wins because try_emplace does not
  // overwrite.
  for (int row = 1; row < reader->getLineCount(); ++row) {
    auto n = toInteger<int>(reader->getData(row, 0));
    if (!n || *n < 1 || *n > 4) continue;
    flags.helpContent.try_emplace(*n, reader->getData(row, 1));
  }
  tables.removeTableReader(kHelpTable);
}

// --- tabs

void EquipPromotion::onTopBtn(int n) {
  flags.curStatus = n;
  changeTab(n);
}

void EquipPromotion::changeTab(int n) {
  if (n < 1 || n > 4) return;
  // Done before the early return, so the arm gets its tab's picture even when the tab does not
  // change. Tabs 1, 2, 3 and 4 start with hands 1, 4, 5 and 6.
  setArmPicture(flags.arms[static_cast<std::size_t>(n - 1)]);
  flags.lastEquipPromotionStatus = flags.curEquipPromotionStatus;
  flags.curEquipPromotionStatus = n;
  if (flags.lastEquipPromotionStatus == flags.curEquipPromotionStatus) return;
  if (auto* title = layer_.module<EquipQuenchTitle>()) title->getOut(n);
  setTabButtons(n);
  // flags.current still names the old tab, so the fly-out plays on the old node. Going from 1 to
  // 3, "Timeline2" runs on tab 1, current becomes 3, and when the fly-out ends "Timeline1" starts
  // on tab 3. Moving the assignment above this block would fly out the new tab instead.
  if (EquipPromotionTab* old = tab(flags.current)) {
    startTabTimeline(kTimeline2);
    if (container_) old->onExit(*container_);
  }
  flags.current = n;
  clearSelections();
  subPageEntry();
  redraw();
}

// Empties the pickers and the tabs' own selections together; a leftover in either would carry a
// piece from one tab to the next.
void EquipPromotion::clearSelections() {
  if (auto* multi = layer_.module<EquipMultiSelect>()) {
    multi->curContentsNum = 0;
    multi->mSelectedContents.clear();
  }
  if (auto* select = layer_.module<EquipSelect>()) select->selectedId = 0;
  for (int n : {1, 3, 4})
    if (EquipPromotionTab* t = tab(n))
      if (std::int64_t* s = t->selection()) *s = 0;
}

void EquipPromotion::setTabButtons(int n) {
  if (!container_) return;
  for (int i = 1; i <= 4; ++i) {
    EquipPromotionTab* t = tab(i);
    host::MenuItemImage* b = container_->getVarMenuItemImage("mTopBtn" + std::to_string(i));
    if (!t || !b) continue;
    // The same picture serves both button states, so pressing a tab button does not change its
    // look.
    const std::string& picture = i == n ? t->status.Select : t->status.UnSelect;
    b->setNormalImage(picture);
    b->setSelectedImage(picture);
  }
}

// Runs far more often than once a visit: on entry, on a tab change, at the start of "Timeline1",
// after an answer and at the end of "quench3". A tab's onEnter, initNeedTools and onInitParam must
// therefore bear being repeated, in this order.
void EquipPromotion::subPageEntry() {
  EquipPromotionTab* t = tab(flags.current);
  if (!t || !container_) return;
  t->onEnter(*container_);
  t->initNeedTools(*container_);
  t->onInitParam(*container_);
}

// Plays a timeline on the current tab's node and calls the tab's matching hook. Does nothing when
// the tab, its node or the page container is absent.
void EquipPromotion::startTabTimeline(const std::string& name) {
  EquipPromotionTab* t = tab(flags.current);
  if (!t || !t->node || !container_) return;
  host::PageContainer& c = *container_;
  // Both names are written before the animation starts because its end is judged by them: the
  // tab's name decides whether the end is reported, the hub's which timeline follows.
  t->status.curTimeline = name;
  flags.curTotalTimeline = name;
  if (name == kQuench) t->beforeQuench(c);
  t->node->runAnimation(name);
  if (name == kDefault || name == kRespire || name == kQuench) {
    t->runDefault(c);
  } else if (name == kTimeline1) {
    t->comeIn(c);
    subPageEntry();
  } else if (name == kTimeline2) {
    t->getOut(c);
  }
}

// The step from one tab timeline to the next: "Timeline2" leads to "Timeline1", which leads to
// "respire", and "respire" restarts itself, so the idle motion loops. "quench" falls back to
// "respire" too.
void EquipPromotion::onChildAnimationDone() {
  touch_.lift(layer_);
  const std::string t = flags.curTotalTimeline;
  if (t == kTimeline1 || t == kRespire || t == kQuench) {
    startTabTimeline(kRespire);
  } else if (t == kTimeline2) {
    startTabTimeline(kTimeline1);
    if (auto* title = layer_.module<EquipQuenchTitle>()) title->comeIn(flags.current);
  }
}

// --- the arm

void EquipPromotion::setArmPicture(int hand) {
  if (!container_) return;
  for (const char* name : {"mAnimation1", "mAnimation2"})
    if (host::Sprite* s = container_->getVarSprite(name)) s->setTexture(handPicture(hand));
}

// Starts an arm motion and remembers its name, which onAnimationDone() needs to choose the next
// one. Motions that are not idle put up the touch block until they end.
void EquipPromotion::startArm(const std::string& name) {
  if (!container_) return;
  if (!isBreathing(name)) touch_.block(layer_);
  flags.curEquipArmStatus = name;
  container_->runAnimation(name);
}

void EquipPromotion::changeArm(int hand) {
  // The new hand is only noted here; the picture changes when "switch1" ends, between the two
  // halves of the switch.
  flags.nextArm = hand;
  startArm("switch1");
  playEffect(layer_, kSoundChange);
}

void EquipPromotion::onAnimationDone() {
  // A copy, because startArm() below overwrites the field with the name of the next motion.
  const std::string ended = flags.curEquipArmStatus;
  if (isBreathing(ended)) return;
  if (ended == "switch1") {
    setArmPicture(flags.nextArm);
    startArm("switch2");
  } else if (ended == "quench2" || ended == "respire4") {
    startArm("respire5");
  } else if (ended == "quench3") {
    // The selections are cleared before settleResult(true), which runs the tab's entry again; that
    // entry must not find the piece that was just worked on.
    if (EquipPromotionTab* evo = tab(3))
      if (std::int64_t* s = evo->selection()) *s = 0;
    if (auto* select = layer_.module<EquipSelect>()) select->selectedId = 0;
    hideAnvil();
    settleResult(true);
    startArm("respire1");
  } else {
    // "respire2", "switch2", "quench", "quenchLose"
    startArm("respire3");
  }
  touch_.lift(layer_);
}

// --- results

void EquipPromotion::keepResult(int tabNumber, const google::protobuf::Message& answer,
                                std::vector<std::int64_t> removeIds) {
  // There is room for one result only, so the earlier one is applied before its message and piece
  // ids are overwritten.
  settleResult(false);
  flags.msg.reset(answer.New());
  // Into an empty message a merge is a copy; a copy by the base class would
  // build the descriptors of the answer's file to compare the two types.
  flags.msg->MergeFrom(answer);
  flags.msgTab = tabNumber;
  flags.removeEquipIds = std::move(removeIds);
  if (!isShown()) settleResult(false);
}

// Hands a kept result to the player's data: rewards first, then the removal of used pieces.
// withList adds what the player sees, the reward page and a fresh entry of the tab; without it
// only the data changes.
void EquipPromotion::settleResult(bool withList) {
  // With nothing kept, the end of "quench3" still refreshes the tab, and the calls made as a
  // precaution cost nothing.
  if (!flags.msg && flags.removeEquipIds.empty()) {
    if (withList) subPageEntry();
    return;
  }
  const int from = flags.msgTab;
  // The message is moved out of the flags so that it is applied once. The tab number is saved
  // first because it is reset here and still needed to choose the reward texts.
  std::unique_ptr<google::protobuf::Message> msg = std::move(flags.msg);
  flags.msgTab = 0;
  std::vector<RewardItem> shown;
  if (msg) {
    if (const UserRewards_pb::OPUserRewardRet* rewards = keptRewards(*msg)) {
      if (DropManager* drops = layer_.module<DropManager>()) {
        // The five kinds a factory answer grants, with the new gold and silver totals.
        RewardRecord record;
        // The record holds pointers to the entries, not copies. They point into msg, which
        // therefore has to live until gotRewards() has returned.
        auto list = [&record](const char* name, const auto& entries) {
          auto& into = record.lists[name];
          for (const auto& e : entries) into.push_back(&e);
        };
        list("soulInfo", rewards->soulinfo());
        list("skillInfo", rewards->skillinfo());
        list("equipInfo", rewards->equipinfo());
        list("toolInfo", rewards->toolinfo());
        list("discipleInfo", rewards->discipleinfo());
        // The totals are set only when the answer carries them, so a missing field is not taken
        // for a total of zero.
        if (rewards->has_gold()) record.gold = rewards->gold();
        if (rewards->has_silver()) record.silver = rewards->silver();
        drops->gotRewards(record);
        shown = Common::rewardItems(rewards->reward());
      }
    }
  }
  if (withList && !shown.empty())
    if (auto keys = rewardKeys(from))
      if (Common* common = layer_.module<Common>()) common->showRewardPage(shown, keys->title, keys->content);
  if (withList)
    if (EquipPromotionTab* t = tab(flags.current); t && container_) t->initNeedTools(*container_);
  auto* multi = layer_.module<EquipMultiSelect>();
  if (multi && (withList || !flags.removeEquipIds.empty())) multi->curContentsNum = 0;
  for (std::int64_t id : flags.removeEquipIds) layer_.host().serverData().removeEquipInfoById(id);
  flags.removeEquipIds.clear();
  // Comes last so that the tab's entry sees the data after the used pieces are gone.
  if (withList) subPageEntry();
}

// --- answers

template <class Tab, class M>
void EquipPromotion::declareAnswer(int opcode, void (Tab::*take)(const M&), void (Tab::*record)(const M&)) {
  // The tab is looked up when the answer arrives. It must take the answer before the entry and
  // redraw, because redraw() acts on the status the tab has just written.
  page_->answers().on<M>(opcode, [this, take](const M& m) {
    Tab* t = layer_.module<Tab>();
    if (!t) return;
    (t->*take)(m);
    subPageEntry();
    redraw();
  });
  if (record)
    page_->answers().records([this, record](const M& m) {
      if (Tab* t = layer_.module<Tab>()) (t->*record)(m);
    });
}

void EquipPromotion::onPacketError(host::PageContainer& c) {
  // The failure may be reported under the request's opcode or the answer's, so both are tested
  // here and in the switch.
  const int opcode = c.getRecPacketOpcode();
  if (opcode == OP_pb::OPCODE_DO_EQUIP_SMELT_C || opcode == OP_pb::OPCODE_DO_EQUIP_SMELT_RET_S)
    if (auto* quench = layer_.module<EquipQuenchPage>()) quench->onSmeltFailed();
  // A decompose, refine or evolution that never got its answer leaves nothing changed but the cover.
  switch (opcode) {
    case OP_pb::OPCODE_DO_EQUIP_DECOMPOSE_C:
    case OP_pb::OPCODE_DO_EQUIP_DECOMPOSE_RET_S:
    case OP_pb::OPCODE_REFINE_EQUIP_C:
    case OP_pb::OPCODE_REFINE_EQUIPRET_S:
    case OP_pb::OPCODE_DO_EQUIP_EVOLUTION_C:
    case OP_pb::OPCODE_DO_EQUIP_EVOLUTION_RET_S:
      touch_.lift(layer_);
      break;
    default: break;
  }
}

// --- drawing

void EquipPromotion::hideAnvil() {
  if (!container_) return;
  for (const char* name : {"mPic", "mPicBlackBG", "mQualityPic"})
    if (host::Node* n = container_->getVarNode(name)) n->setVisible(false);
}

// Draws the chosen piece over the anvil. With attributeLine false, as for synthesis, or for a kind
// that has no attribute key, the first text label keeps what it had.
void EquipPromotion::drawAnvil(std::int64_t equipId, bool attributeLine, double attributeValue) {
  if (!container_) return;
  host::PageContainer& c = *container_;
  const host::EquipView e = layer_.host().equipViews().equip(equipId);
  if (host::Sprite* pic = c.getVarSprite("mPic")) {
    pic->setTexture(e.iconPic);
    pic->setVisible(true);
  }
  if (host::Node* back = c.getVarNode("mPicBlackBG")) back->setVisible(true);
  if (attributeLine)
    if (auto key = kindAttributeKey(e.type))
      pages::setLabel(layer_, c, "mAddEquipText1", pages::str(layer_, *key) + numberToText(attributeValue));
  // C and D have no letter: the badge stays hidden rather than show another grade.
  if (host::Sprite* q = c.getVarSprite("mQualityPic")) {
    auto letter = qualityLetter(e.quality);
    if (letter) q->setTexture(*letter);
    q->setVisible(letter.has_value());
  }
}

// Redraws the anvil, the arm and the tab from the current state. Action statuses are used up here:
// each is reset as it is read, so a later redraw shows the idle state instead of playing the
// action again.
void EquipPromotion::redraw() {
  if (!container_) return;
  host::PageContainer& c = *container_;
  // The anvil starts out hidden and is shown again only by the branches below, so a tab without a
  // chosen piece leaves it empty.
  hideAnvil();
  EquipPromotionTab* t = tab(flags.current);
  const std::int64_t chosen = t && t->selection() ? *t->selection() : 0;
  switch (flags.current) {
    case 1: {
      auto* quench = layer_.module<EquipQuenchPage>();
      if (!quench) break;
      EquipQuenchReceiveInfo& info = quench->receiveInfo;
      if (chosen == 0) {
        startArm("respire1");
        break;
      }
      drawAnvil(chosen, true, info.baseValue);
      pages::setLabel(layer_, c, "mAddEquipText2", "+" + numberToText(info.totalRate) + "%");
      pages::setLabel(layer_, c, "mAddEquipText3", "(+" + numberToText(info.totalAdd) + ")");
      // Read once and zeroed. 0 gives the plain "respire2", 9 the losing motion, and 1 the
      // "quench" of both the arm and the tab node; other values start no motion.
      const int smelt = info.smeltStatus;
      info.smeltStatus = 0;
      if (smelt == 0) {
        startArm("respire2");
      } else if (smelt == 9) {
        startArm("quenchLose");
      } else if (smelt == 1) {
        startArm("quench");
        startTabTimeline(timeline::kQuench);
      }
      setArmPicture(flags.nextArm);
      if (host::Sprite* kind = c.getVarSprite("mPBAdd"))
        kind->setTexture(kindPicture(layer_.host().equipViews().equip(chosen).type));
      break;
    }
    case 2:
      // status is an optional: an empty one is not equal to 1 and takes the idle branch.
      if (flags.status == 1) {
        flags.status = 0;
        startArm("quench3");
        startTabTimeline(timeline::kQuench);
      } else {
        startArm("respire1");
      }
      break;
    case 3:
      // Neither status 1 nor 7 starts an arm motion here. For 7 the touch block is lifted at once,
      // as this branch begins no motion whose end would lift it.
      if (flags.status == 1) {
        flags.status = 0;
      } else if (flags.status == 7) {
        flags.status = 0;
        touch_.lift(layer_);
      } else {
        startArm(chosen == 0 ? "respire1" : "respire4");
      }
      if (chosen != 0) drawAnvil(chosen, true, layer_.host().equipViews().equip(chosen).quantity);
      break;
    case 4:
      if (flags.status == 1) {
        // Undoes hideAnvil() above, so the pictures stay on the anvil during "quench3"; the end of
        // that motion hides them again.
        for (const char* name : {"mPic", "mPicBlackBG", "mQualityPic"})
          if (host::Node* n = c.getVarNode(name)) n->setVisible(true);
        flags.status = 0;
        startArm("quench3");
        startTabTimeline(timeline::kQuench);
      } else {
        startArm("respire1");
      }
      if (chosen != 0) drawAnvil(chosen, false, 0);
      break;
    default: break;
  }
  if (t) {
    t->initNeedTools(c);
    t->refreshPage(&c);
  }
}

void EquipPromotion::refreshNeedTools(const std::vector<std::string>* res) {
  // Null leaves the strip as it is, while an empty list hides all three places.
  if (!res || !container_) return;
  host::PageContainer& c = *container_;
  host::Host& h = layer_.host();
  int slot = 0;
  for (const std::string& entry : *res) {
    if (slot == 3) break;
    auto r = resEntry(entry);
    if (!r) {
      layer_.log("EquipPromotion: material \"" + entry + "\" is not type:id:count; skipped");
      continue;
    }
    // Counted only after the entry has parsed, so a bad entry leaves no gap. With a good, a bad
    // and a good entry, places 1 and 2 are filled and the loop below hides place 3.
    ++slot;
    const std::string n = std::to_string(slot);
    const auto info = h.resources().getResInfoByTypeAndId(r->type, r->itemId, r->count);
    const host::ToolInfo* owned = h.serverData().getUserToolInfoByItemId(r->itemId);
    // The label shows how many the player owns, not how many are needed; a material without a
    // record counts as 0.
    pages::setLabel(layer_, c, "mOwnText" + n, numberToText(static_cast<double>(owned ? owned->count() : 0)));
    if (host::Label* l = c.getVarLabelBMFont("mOwnText" + n)) l->setVisible(true);
    if (host::Sprite* s = c.getVarSprite("mRes" + n)) {
      s->setTexture(info ? info->icon() : "");
      s->setVisible(true);
    }
  }
  for (int i = slot + 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    if (host::Label* l = c.getVarLabelBMFont("mOwnText" + n)) l->setVisible(false);
    if (host::Sprite* s = c.getVarSprite("mRes" + n)) s->setVisible(false);
  }
}

// --- buttons

void EquipPromotion::onAddEquip() {
  auto* select = layer_.module<EquipSelect>();
  EquipPromotionTab* t = tab(flags.current);
  // Tab 2 has no title here, so the add button does nothing on it.
  const char* title = flags.current == 1 ? "@Quench" : flags.current == 3 ? "@Evolution" : flags.current == 4 ? "@Synthesis" : nullptr;
  if (!t || !select || !title || !container_) return;
  t->showEquipList(*container_);
  select->markPrevPage(kName, title);
}

void EquipPromotion::showHelpPage() {
  auto it = flags.helpContent.find(flags.current);
  Common* common = layer_.module<Common>();
  if (it == flags.helpContent.end() || it->second.empty() || !common) {
    // Without a help row there is nothing to show; the button does nothing.
    layer_.log("EquipPromotion: no help for tab " + std::to_string(flags.current));
    return;
  }
  // The map holds language keys, not texts, so the key is resolved only when the page is opened.
  common->goHelpPage(pages::str(layer_, it->second));
}

}  // namespace fl::equip

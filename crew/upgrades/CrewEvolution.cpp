/*
 * Drives two evolution panels, normal and super, with one class and a configuration whose flag
 * picks the message types, the table and the selection. The choice lives in a FlowSelection held
 * by UpgradeFlows, so it survives the trip to the selection page and back. Drawing a chosen card
 * fills values_ with texts, and the upgrade press checks those same texts, so the draw has to come
 * before the request. An answer is first recorded into the player's data and then shown: the
 * animation is set up, the page is redrawn from the new record, and the choice is cleared last.
 */
#include "crew/upgrades/CrewEvolution.h"

#include <cmath>
#include <cstdlib>

#include "CrewEvolution_pb.pb.h"
#include "CrewSuperEvolution_pb.pb.h"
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
constexpr const char* kCardLayout = "UpgradeCardsMem.ccbi";
constexpr host::Color3B kGreen{0, 255, 0};
constexpr host::Color3B kRed{255, 0, 0};
constexpr host::Color3B kWhite{255, 255, 255};
// Nodes that viewPlayerInfo shows or hides together through its right flag. They hold the
// projected side, which differs from the current one just while a chosen card is previewed.
constexpr const char* kRightColumn[] = {"mQc", "mQa", "mQLNumNode2", "mGOngNumNode2", "mFangNumNode2", "mTiNumNode2",
                                        "mYiNumNode2"};

// Text that does not parse counts as 0, so an empty entry of values_ compares like a zero
// requirement or a zero stock.
std::int64_t numberOf(const std::string& text) { return fl::toInteger<std::int64_t>(text).value_or(0); }
std::string text(std::int64_t n) { return std::to_string(n); }

// The essence items and the number of their name key "@CEEssenceType<n>".
int essenceNumber(int itemId) { return itemId >= 1101009 && itemId <= 1101014 ? itemId - 1101008 : 0; }

// floor(value) as a whole number; a sum past the 64-bit range shows its end.
std::string floored(double value) { return text(fl::toIntegerClamped<std::int64_t>(std::floor(value))); }

// A row's target card; an id past a card id names no card (wrapped it would
// name another).
std::optional<int> targetOf(const EvolutionRow& r) { return fl::narrowed<int>(r.evolutionId); }

}  // namespace

EvolutionPanel::EvolutionPanel(fl::FeatureLayer& layer, const EvolutionPanelConfig& config)
    : layer_(layer),
      config_(config),
      answers_(layer, config.name),
      presses_(layer, config.name),
      flows_(layer.required<UpgradeFlows>()) {
  // Message types have to be fixed at compile time while the flag is known at run time, so each
  // branch instantiates the same declarations with one variant's three types. The opcodes stay in
  // config_.
  if (config_.super)
    declareAnswers<CrewSuperEvolution_pb::OPCrewSuperEvolutionHelpInfoRet, CrewSuperEvolution_pb::OPCrewSuperEvolutionRet,
                   CrewSuperEvolution_pb::OPCrewSuperEvolution>();
  else
    declareAnswers<CrewEvolution_pb::OPCrewEvolutionHelpInfoRet, CrewEvolution_pb::OPCrewEvolutionRet,
                   CrewEvolution_pb::OPCrewEvolution>();
  // The panel's buttons, named by its configuration.
  presses_.on(config_.chooseEvent, [this] { chooseDisciple(); })
      .on(config_.helpEvent, [this](host::PageContainer& c) { showHelp(c); })
      .on(config_.upgradeEvent, [this](host::PageContainer& c) { evolutionDisciple(c); });
  fl::pages::defineCreationHook(layer_, answers_, std::string("luaCreat_") + config_.name,
                                guard_.wrap(presses_.routed(lifeCycle())));
  // Both pages are opened later by name: selectPage by chooseDisciple, animationPage by onEvolved.
  layer_.host().registerScriptPage(config_.selectPage);
  layer_.host().registerScriptPage(config_.animationPage);
}

// The configuration is filled by position and many neighbouring fields share a type. A swapped
// pair still compiles, but sends a press, an opcode or a card to the wrong place.
CrewEvolution::CrewEvolution(fl::FeatureLayer& layer)
    : EvolutionPanel(layer, {kName, "CrewAnagenesisPage.ccbi", "CrewEvolution.txt", CrewEvolutionSelect::kName,
                             CrewEvolutionAnimation::kName, OP_pb::OPCODE_CREW_EVOLUTION_HELPINFO_C,
                             OP_pb::OPCODE_CREW_EVOLUTION_HELPINFO_S, OP_pb::OPCODE_CREW_EVOLUTION_C,
                             OP_pb::OPCODE_CREW_EVOLUTION_S, "mMembersReplace", "mHelp", "onMemUpgrade", "mAddMem",
                             "mMemUpgrade", "@EvolutionError4", false}) {}

// The closing true switches this panel to its own selection, table and messages. It also hides the
// card's name and the break level label, and shows the target card with the member's break level
// instead of +0.
CrewSuperEvolution::CrewSuperEvolution(fl::FeatureLayer& layer)
    : EvolutionPanel(layer, {kName, "MemberSuperEvolutionPage.ccbi", "CrewSuperEvolution.txt",
                             CrewSuperEvolutionSelect::kName, CrewSuperEvolutionAnimation::kName,
                             OP_pb::OPCODE_CREW_SUPER_EVOLUTION_HELPINFO_C, OP_pb::OPCODE_CREW_SUPER_EVOLUTION_HELPINFO_S,
                             OP_pb::OPCODE_CREW_SUPER_EVOLUTION_C, OP_pb::OPCODE_CREW_SUPER_EVOLUTION_S,
                             "onShowMemInfo", "onHelpBtn", "onEvolutionBtn", "mPicNode1", "mPicNode2",
                             "@EvolutionError5", true}) {}

// The three types must belong to one variant and match the opcodes in config_, because showHelp
// and evolutionDisciple send through those same opcodes.
template <class HelpAnswer, class Answer, class Request>
void EvolutionPanel::declareAnswers() {
  // The opcodes come with the panel's configuration, by their registry names.
  answers_
      // Asked again on every press until one comes.
      .on<HelpAnswer>(config_.helpAnswer, [this](host::PageContainer& c, const HelpAnswer&) { showHelp(c); })
      .everyTapAsks()
      // Kept for the module's life, so a later visit shows it without asking.
      .records([this](const HelpAnswer& m) { helpInfo = m.helpinfo(); })
      // Each tap asks for its own evolution; the answers pay them in order.
      .template on<Answer>(config_.answer,
                           [this](host::PageContainer& c, const Answer& m) {
                             // The page needs just the result code. The lists in the answer are
                             // taken in by the records step below, and goPageEvolution then reads
                             // the new member from the player's data.
                             onEvolved(c, m.result());
                           })
      .everyTapAsks()
      .records([this](const Answer& m, const Request* asked) {
        // Without the request there is no member to name; the 0 passed instead tells recordEvolved
        // to remove nobody.
        recordEvolved(m.result(), m.currentdisciplelist(), m.currenttoollist(), m.currentskilllist(),
                      asked ? asked->itemid() : 0);
      });
}

// Each variant has its own selection, so choosing or clearing a member in one panel leaves the
// other panel's choice alone.
FlowSelection& EvolutionPanel::flow() { return config_.super ? flows_.superEvolution : flows_.evolution; }

// The table is read on first use and kept in flows_, not in the panel. Later calls return the
// stored one, which is why row can hand out pointers into it.
const EvolutionTable& EvolutionPanel::table() {
  std::optional<EvolutionTable>& t = config_.super ? flows_.superEvolutionTable : flows_.evolutionTable;
  if (!t) t = readEvolutionTable(layer_, config_.table);
  return *t;
}

// The pointer refers to the stored table, so it must not outlive it. A card without a row gives
// nullptr, which chooseDisciple uses to leave that card out of the list.
const EvolutionRow* EvolutionPanel::row(std::int64_t itemId) {
  const EvolutionTable& t = table();
  const auto it = t.find(itemId);
  return it == t.end() ? nullptr : &it->second;
}

// Follows the chosen card's row to its target and collects the row and card entry of both. If card
// 100's row names 200, then 100 and 200 must each appear in the evolution table and in the card
// table.
std::optional<EvolutionPanel::Preview> EvolutionPanel::preview(int card) {
  Preview p;
  const host::TableManagers& cards = layer_.host().tableManagers();
  p.rowX = row(card);
  p.cardX = cards.find(kCrewTable, card);
  const auto target = p.rowX ? targetOf(*p.rowX) : std::nullopt;
  if (target) {
    p.target = *target;
    p.rowY = row(*target);
    p.cardY = cards.find(kCrewTable, *target);
  }
  // One missing piece gives nullopt, so a caller that gets a value may dereference the four
  // pointers without further tests.
  if (!p.rowX || !p.rowY || !p.cardX || !p.cardY) return std::nullopt;
  return p;
}

// --- events

fl::LifeCycle EvolutionPanel::lifeCycle() {
  // The init step asks for the rebirth table ahead of drawing, since goPageSelected looks up a
  // rebirth row for its projected stats.
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { c.loadCcbiFile(config_.layout); })
      .init([this] { flows_.rebirthTable(); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([] {})
      // The panel's answers go to its table.
      .packet([] {})
      .message([this](host::PageContainer& c) { onMessage(c); })
      .unexpected(layer_, "unExpected eventName : ");
}

void EvolutionPanel::onEnter(host::PageContainer& c) {
  // Called for its effect: the first visit reads the evolution table here, before anything is
  // drawn from it.
  table();
  // So that a switch of the hub to another panel clears the choice.
  c.registerMessage(host::MSG_ADVENTUREPAGE_HASCHANGE);
  // False because no answer has just arrived; what is drawn then depends on the selection alone.
  // Coming back from the selection page with a card chosen therefore leads to goPageSelected.
  showMainPage(c, false);
}

void EvolutionPanel::onExit(host::PageContainer& c) {
  // Leaves the choice in place when toSelect is set, which is the case when the exit was caused by
  // opening the selection page.
  clearSelectCrew();
  c.removeMessage(host::MSG_ADVENTUREPAGE_HASCHANGE);
  clearBeforeColor(c);
}

void EvolutionPanel::onMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m || m->getTypeId() != host::MSG_ADVENTUREPAGE_HASCHANGE) return;
  const auto* change = m->getTrueType<host::MsgAdventurePageHasChange>();
  // A change whose index equals this container's tag concerns this panel itself and keeps the
  // choice; any other index means the hub moved elsewhere.
  if (change && change->index() != c.getTag()) clearSelectCrew();
}

// --- choosing, checking, sending

void EvolutionPanel::chooseDisciple() {
  // The casts give both branches one type, as the two list modules share just a base class. If the
  // module is absent the press does nothing.
  UpgradeSelect* list = config_.super ? static_cast<UpgradeSelect*>(layer_.module<CrewSuperEvolutionSelect>())
                                      : static_cast<UpgradeSelect*>(layer_.module<CrewEvolutionSelect>());
  if (!list) return;
  // The filter looks up each record's card in this variant's table. A record without an item id, a
  // card without a row, or a row whose canEvolution is not 1 stays out of the list.
  list->setList(allCrewRecords(layer_.host().serverData()), [this](const host::DiscipleInfo& d) {
    const EvolutionRow* r = d.has_itemid() ? row(d.itemid()) : nullptr;
    return r && r->canEvolution == 1;
  });
  list->status.title = "@SelectEvolutionCrew";
  list->status.prevPage = config_.name;
  fl::pages::postChangePage(layer_, config_.selectPage);
  // Set after the change is posted: the exit that the change brings must
  // keep the choice.
  flow().toSelect = true;
}

// Runs the checks in a fixed order and reports the first that fails: choice, table rows, level,
// break level, drug, essence, lineup, battle. The request goes out after the last one passes.
void EvolutionPanel::evolutionDisciple(host::PageContainer&) {
  FlowSelection& f = flow();
  host::Host& h = layer_.host();
  const host::DiscipleInfo* rec = f.selectedCrew ? h.serverData().getUserDiscipleInfoByItemID(*f.selectedCrew) : nullptr;
  const auto refuse = [&](const std::string& key) { h.messageBox().Msg_Box(fl::pages::str(layer_, key)); };
  // A choice whose crew member has gone counts as no choice, and so does one
  // whose rows are missing: the panel shows it empty, with nothing to check.
  if (!rec) return refuse("@EvolutionSelect");
  if (!preview(*f.selectedCrew)) {
    layer_.log(std::string(config_.name) + ": no rows for card " + text(*f.selectedCrew) + "; nothing is sent");
    return refuse("@EvolutionSelect");
  }
  // These four checks compare the texts goPageSelected stored, so the player is judged by the
  // numbers on screen. Level 79 against a limit of 80 is refused, 80 passes. Anything that changes
  // the contents of values_ changes these checks too.
  if (numberOf(values_.lv) < numberOf(values_.lvMain)) return refuse("@EvolutionError1");
  if (numberOf(values_.breakLv) < numberOf(values_.breakLvMain)) return refuse("@EvolutionError2");
  if (numberOf(values_.drug) < numberOf(values_.drugMain)) return refuse("@EvolutionError3");
  if (numberOf(values_.essence) < numberOf(values_.essenceMain)) return refuse(config_.essenceShortKey);
  // Lineup and battle are asked by the member's server id, not by the card id used for the choice,
  // because two members can share a card.
  if (h.crewViews().isInLineup(rec->id())) return refuse("@EvolutionInCabin");
  if (const auto v = h.crewViews().disciple(rec->id()); v && v->isInBattle) return refuse("@EvolutionInBattle");
  // The request carries a 32-bit id. One that does not fit ends the press here, since cutting it
  // down could name another member.
  const auto id = fl::fittingId<std::int32_t>(layer_, config_.name, "server id", rec->id());
  if (!id) return;
  if (config_.super)
    fl::pages::ask<CrewSuperEvolution_pb::OPCrewSuperEvolution>(layer_, answers_, config_.answer, config_.request, true,
                                                                [&](auto& m) { m.set_itemid(*id); });
  else
    fl::pages::ask<CrewEvolution_pb::OPCrewEvolution>(layer_, answers_, config_.answer, config_.request, true,
                                                      [&](auto& m) { m.set_itemid(*id); });
}

// Works in two passes. The first press finds no helpInfo and asks; the answer's records step
// stores the text, and its page handler calls this method again, which now opens the help page.
// Storing has to come before that second call, or it would ask once more.
void EvolutionPanel::showHelp(host::PageContainer&) {
  if (helpInfo) {
    if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(*helpInfo);
    return;
  }
  if (config_.super)
    fl::pages::ask<CrewSuperEvolution_pb::OPCrewSuperEvolutionHelpInfo>(
        layer_, answers_, config_.helpAnswer, config_.helpRequest, true, [](auto& m) { m.set_version(1); });
  else
    fl::pages::ask<CrewEvolution_pb::OPCrewEvolutionHelpInfo>(layer_, answers_, config_.helpAnswer,
                                                              config_.helpRequest, true,
                                                              [](auto& m) { m.set_version(1); });
}

// Brings the player's data up to date from a successful answer: takes in the returned members,
// tools and skills, then drops the consumed member. A failed result changes nothing.
void EvolutionPanel::recordEvolved(
    int result,
    const google::protobuf::RepeatedPtrField<UserDiscipleInfo_pb::OPUserDiscipleInfoRet_DiscipleInfo>& disciples,
    const google::protobuf::RepeatedPtrField<UserToolInfo_pb::OPUserToolInfoRet_ToolInfo>& tools,
    const google::protobuf::RepeatedPtrField<UserSkillInfo_pb::OPUserSkillInfoRet_SkillInfo>& skills,
    std::int64_t consumed) {
  if (result != kSuccess) return;
  // Without a DropManager the returned items are skipped, but the consumed member is still removed
  // below.
  if (fl::DropManager* drop = layer_.module<fl::DropManager>()) {
    for (const auto& d : disciples) drop->gotRebirthDisciple(d);
    for (const auto& t : tools) drop->gotTool(t);
    for (const auto& s : skills) drop->gotSkill(s);
  }
  // The consumed crew member is the one the request named, not whichever
  // record of its card a look-up finds; the answer may have written it back.
  if (consumed == 0) return;
  bool writtenBack = false;
  for (const auto& d : disciples) writtenBack = writtenBack || d.id() == consumed;
  // Example: the request named member 501. If the answer lists 501 again, the record just written
  // stays; if it lists 502 alone, 501 is removed. Removing without this test would delete a member
  // that evolved in place.
  if (!writtenBack) layer_.host().serverData().removeDiscipleInfoById(consumed);
}

// Shows the outcome of an answer. On failure it reports and returns early, so the choice and the
// drawn values stay as they were and the player can press again.
void EvolutionPanel::onEvolved(host::PageContainer& c, int result) {
  host::Host& h = layer_.host();
  if (result != kSuccess) {
    // The message key uses the size of the code, so a failing result of -3 gives
    // "@EvolutionFailed3". Widening before llabs keeps even the lowest int representable.
    h.messageBox().Msg_Box(fl::pages::str(layer_, "@EvolutionFailed" + text(std::llabs(static_cast<long long>(result)))));
    return;
  }
  FlowSelection& f = flow();
  // The card of the choice as it stands: one the hub cleared while the answer
  // was on its way (a switch to another panel) plays no animation.
  // Read as a plain number: GCC misjudges a copied optional as uninitialized.
  const int card = f.selectedCrew.value_or(0);
  // Null both when the choice was cleared meanwhile and when its card has no row; either way the
  // page is redrawn without an animation.
  const EvolutionRow* chosen = f.selectedCrew ? row(card) : nullptr;
  if (chosen) {
    if (const auto target = targetOf(*chosen))
      f.upgradedCrew = *target;
    else
      layer_.log(std::string(config_.name) + ": target card " + text(chosen->evolutionId) + " is no card id");
  }
  // Without a target card there is nothing to animate it into.
  if (chosen && f.upgradedCrew) {
    CardAnimation* animation = config_.super ? static_cast<CardAnimation*>(layer_.module<CrewSuperEvolutionAnimation>())
                                             : static_cast<CardAnimation*>(layer_.module<CrewEvolutionAnimation>());
    if (animation) {
      // The snapshot was taken by goPageSelected before the request. It is needed because the
      // player's data may already hold the result, so the old level and break level can no longer
      // be read from there.
      const CrewSnapshot before = f.before.value_or(CrewSnapshot{});
      // The parameters are set before the cover is posted, so the animation page finds them when
      // it opens.
      animation->params = {card, before.level, before.upgradelevel, before.rebirthCount, *f.upgradedCrew};
      fl::pages::postShowCover(layer_, config_.animationPage);
    }
  }
  // The order of these last steps matters. showMainPage still reads selectedCrew and upgradedCrew,
  // so clearSelectCrew must follow it. In between, just the chosen slot is emptied, which leaves
  // the evolved card standing in the target slot.
  clearBeforeColor(c);
  showMainPage(c, chosen != nullptr);
  clearSelectCrewPic(c, true, false);
  clearSelectCrew();
}

// --- drawing

void EvolutionPanel::showMainPage(host::PageContainer& c, bool isEvolution) {
  const FlowSelection& f = flow();
  // Evolution is tested first because selectedCrew is still set while an answer is being shown;
  // the other order would draw the old preview again.
  const Status status = isEvolution || f.upgradedCrew ? Status::Evolution
                        : f.selectedCrew             ? Status::Selected
                                                     : Status::Normal;
  if (status == Status::Evolution) goPageEvolution(c, isEvolution);
  else if (status == Status::Selected) goPageSelected(c);
  else goPageNormal(c);
  if (config_.super && c.getVarLabelBMFont("mDescribeText")) {
    fl::Common* common = layer_.module<fl::Common>();
    fl::pages::setLabel(layer_, c, "mDescribeText", common ? common->getLanguageString("@DiscipleSuperEvoDes") : "");
  }
}

// Fills values_ with what the chosen member has, what the row demands and what the stats would
// become, then draws both cards. showMainPage comes here when selectedCrew holds a value, which
// the dereference below relies on.
void EvolutionPanel::goPageSelected(host::PageContainer& c) {
  FlowSelection& f = flow();
  host::Host& h = layer_.host();
  host::ServerDateManager& data = h.serverData();
  const int x = *f.selectedCrew;
  const host::DiscipleInfo* rec = data.getUserDiscipleInfoByItemID(x);
  const std::optional<Preview> p = preview(x);
  // A card without its rows or record cannot be previewed.
  if (!p || !rec) {
    layer_.log(std::string(config_.name) + ": no rows or record for card " + text(x) + "; drawn empty");
    return goPageNormal(c);
  }
  const EvolutionRow* rowX = p->rowX;
  const EvolutionRow* rowY = p->rowY;
  const host::TableItem* cardX = p->cardX;
  const host::TableItem* cardY = p->cardY;
  // The super panel takes the snapshot from the confirmed crew member, which
  // may be another record of the same card.
  const host::DiscipleInfo* shot = rec;
  if (config_.super && f.selectedCrewId != 0)
    if (const host::DiscipleInfo* confirmed = data.getUserDiscipleInfoByID(f.selectedCrewId);
        confirmed && confirmed->itemid() == x)
      shot = confirmed;
  // Kept for the animation, which starts from these numbers. A record without a rebirth count
  // stays an empty optional here and is read as 0 in the calculation below.
  f.before = CrewSnapshot{shot->level(), shot->upgradelevel(),
                          shot->has_rebirthcount() ? std::optional<int>(shot->rebirthcount()) : std::nullopt};
  EvolutionValues& v = values_;
  v = {};
  v.lv = text(rec->level());
  v.lvMain = text(rowX->limitLevel);
  v.breakLv = text(rec->upgradelevel());
  v.breakLvMain = text(rowX->limitBreakLevel);
  const host::ToolInfo* drug = data.getUserToolInfoByItemId(kDrugId);
  v.drug = text(drug ? drug->count() : 0);
  v.drugMain = text(rowX->limitDrugCount);
  // The essence entry "type:itemId:count" names the item whose stack counts.
  const std::vector<std::string> parts = fl::Split(rowX->limitEssence, ":", 4);
  // 0 stands for no item. An entry with fewer than three parts, a part that is not a number, or an
  // unknown resource leaves it so, and the owned essence then shows as 0.
  int essenceItem = 0;
  if (parts.size() >= 3) {
    const auto type = fl::toInteger<int>(parts[0]), id = fl::toInteger<int>(parts[1]);
    const auto count = fl::toInteger<std::int64_t>(parts[2]);
    if (type && id && count)
      if (const auto res = h.resources().getResInfoByTypeAndId(*type, *id, *count)) essenceItem = res->itemid();
  }
  const host::ToolInfo* essence = essenceItem ? data.getUserToolInfoByItemId(essenceItem) : nullptr;
  v.essence = text(essence ? essence->count() : 0);
  // The amount needed comes from limitEssenceCount; the count inside the entry is just passed to
  // the resource look-up.
  v.essenceMain = text(rowX->limitEssenceCount);
  // Item 1101010 gives number 2 and so the key "@CEEssenceType2". An item outside 1101009 to
  // 1101014, or none, gives 0.
  v.essenceName = fl::pages::str(layer_, "@CEEssenceType" + text(essenceNumber(essenceItem)));
  v.quantity = gradePicture(cardX->quality());
  v.quantityMain = gradePicture(cardY->quality());
  const std::int64_t r = f.before->rebirthCount.value_or(0);
  // The key joins quality and rebirth count: quality 4 with 2 rebirths looks up 40002. Without
  // such a row expendLevel counts as 0, and n below is simply the level minus 1.
  const RebirthRow* rebirth = flows_.rebirthRow(static_cast<std::int64_t>(cardX->quality()) * 10000 + r);
  const std::int64_t e = rebirth ? rebirth->expendLevel : 0;
  // Levels gained count in doubles: a level and rebirth row from outside may
  // lie anywhere in their ranges.
  const double n = static_cast<double>(rec->level()) - 1 + static_cast<double>(e) * static_cast<double>(r);
  v.potential = text(rec->potentiality());
  // Example: level 50, 2 rebirths and expendLevel 10 give n = 49 + 20 = 69. With potential 200 and
  // 1.5 more per level on the target row, the result is 200 + 103.5, shown as 303.
  v.potentialMain = floored(rec->potentiality() + n * (rowY->potentialValue - rowX->potentialValue));
  // Projects one stat by adding the difference of the starting values and n times the difference
  // in growth. With 500 now, starts of 100 and 130, growth 2 and 2.5 and n = 69, it is 500 + 30 +
  // 34.5, shown as 564. Converting to double before subtracting avoids integer overflow.
  const auto stat = [&](std::int64_t now, std::int64_t initX, std::int64_t initY, double growX, double growY,
                        std::string& left, std::string& right) {
    left = text(now);
    right = floored(static_cast<double>(now) + (static_cast<double>(initY) - static_cast<double>(initX)) +
                    n * (growY - growX));
  };
  stat(rec->attack(), cardX->initattack(), cardY->initattack(), rowX->attackGrowthValue, rowY->attackGrowthValue,
       v.attack, v.attackMain);
  stat(rec->defence(), cardX->initdefence(), cardY->initdefence(), rowX->defenseGrowthValue, rowY->defenseGrowthValue,
       v.defense, v.defenseMain);
  stat(rec->health(), cardX->inithealth(), cardY->inithealth(), rowX->healthGrowthValue, rowY->healthGrowthValue,
       v.health, v.healthMain);
  stat(rec->rp(), cardX->initpower(), cardY->initpower(), rowX->volutionGrowthValue, rowY->volutionGrowthValue,
       v.volition, v.volitionMain);
  targetCard_ = p->target;
  viewPlayerInfo(c, true, true, true, true, false);
  // The chosen card.
  putCard(c, false, *cardX, rowX->name, text(rec->level()), "+" + text(rec->upgradelevel()),
          rec->has_rebirthcount() ? std::optional<int>(rec->rebirthcount()) : std::nullopt);
  // The target card before the evolution: the level it will drop to.
  putCard(c, true, *cardY, rowY->name, text(fl::saturatedSub(rec->level(), rowX->decreaseLVValue)),
          config_.super ? "+" + text(rec->upgradelevel()) : "+0",
          rec->has_rebirthcount() ? std::optional<int>(rec->rebirthcount()) : std::nullopt);
}

// Draws the evolved card from the player's own record of it, so recordEvolved has to have stored
// that record first. If the record or the card entry is missing, the empty page is drawn instead.
void EvolutionPanel::goPageEvolution(host::PageContainer& c, bool afterEvolution) {
  FlowSelection& f = flow();
  host::Host& h = layer_.host();
  const int y = f.upgradedCrew.value_or(0);
  const host::DiscipleInfo* rec2 = h.serverData().getUserDiscipleInfoByItemID(y);
  const host::TableItem* cardY = h.tableManagers().find(kCrewTable, y);
  if (!rec2 || !cardY) {
    layer_.log(std::string(config_.name) + ": no record of card " + text(y) + " to show; drawn empty");
    return goPageNormal(c);
  }
  // Still available right after an answer, because onEvolved clears the choice after drawing.
  // Without it the old grade picture stays blank and viewPlayerInfo leaves the sprite as it is.
  const host::TableItem* cardX = f.selectedCrew ? h.tableManagers().find(kCrewTable, *f.selectedCrew) : nullptr;
  const EvolutionRow* rowY = row(y);
  EvolutionValues& v = values_;
  v = {};
  v.lv = v.lvMain = v.breakLv = v.breakLvMain = v.drug = v.drugMain = v.essence = v.essenceMain = "0";
  v.quantity = cardX ? gradePicture(cardX->quality()) : "";
  v.quantityMain = gradePicture(cardY->quality());
  // Both sides get the same number from here on, as nothing is left to project; the right column
  // is hidden in this state.
  v.potential = v.potentialMain = text(rec2->potentiality());
  v.attack = v.attackMain = text(rec2->attack());
  v.defense = v.defenseMain = text(rec2->defence());
  v.health = v.healthMain = text(rec2->health());
  v.volition = v.volitionMain = text(rec2->rp());
  targetCard_ = y;
  viewPlayerInfo(c, false, true, true, false, afterEvolution);
  putCard(c, true, *cardY, rowY ? rowY->name : cardY->name(), text(rec2->level()),
          config_.super ? "+" + text(rec2->upgradelevel()) : "+0",
          rec2->has_rebirthcount() ? std::optional<int>(rec2->rebirthcount()) : std::nullopt);
}

// The empty state, also used by the other two draws when data is missing. It resets values_ and
// the target card but not the selection. The texts are set to "0" so the labels show a number and
// not a blank.
void EvolutionPanel::goPageNormal(host::PageContainer& c) {
  values_ = {};
  EvolutionValues& v = values_;
  v.lv = v.lvMain = v.breakLv = v.breakLvMain = v.drug = v.drugMain = v.essence = v.essenceMain = "0";
  v.potential = v.potentialMain = v.attack = v.attackMain = v.defense = v.defenseMain = "0";
  v.health = v.healthMain = v.volition = v.volitionMain = "0";
  targetCard_ = 0;
  viewPlayerInfo(c, false, false, false, false, false);
}

void EvolutionPanel::viewPlayerInfo(host::PageContainer& c, bool before, bool after, bool left, bool right,
                                    bool afterEvolution) {
  // Copies values_ to the labels, so the caller must fill it first. The before flag adds
  // requirements and colours, after and left or right choose the grade pictures, and
  // afterEvolution puts the new grade in the left one.
  const EvolutionValues& v = values_;
  const auto both = [](const std::string& have, const std::string& need) { return have + "/" + need; };
  if (before) {
    fl::pages::setLabel(layer_, c, "mCrewLVNum1", both(v.lv, v.lvMain));
    setVarColor(c, "mCrewLVNum1", v.lv, v.lvMain);
    // The super panel does not show the break level requirement, although evolutionDisciple checks
    // it for both variants.
    if (!config_.super) {
      fl::pages::setLabel(layer_, c, "mBreachLVNum1", both(v.breakLv, v.breakLvMain));
      setVarColor(c, "mBreachLVNum1", v.breakLv, v.breakLvMain);
    }
    fl::pages::setLabel(layer_, c, "mAgentiaNum1", both(v.drug, v.drugMain));
    setVarColor(c, "mAgentiaNum1", v.drug, v.drugMain);
    fl::pages::setLabel(layer_, c, "mSourceNum1",
                        (config_.super ? std::string() : v.essenceName) + both(v.essence, v.essenceMain));
    setVarColor(c, "mSourceNum1", v.essence, v.essenceMain);
  } else {
    // These labels show bare numbers and keep their present colour; onExit and onEvolved turn them
    // white again through clearBeforeColor.
    fl::pages::setLabel(layer_, c, "mCrewLVNum1", v.lv);
    if (!config_.super) fl::pages::setLabel(layer_, c, "mBreachLVNum1", v.breakLv);
    fl::pages::setLabel(layer_, c, "mAgentiaNum1", v.drug);
    fl::pages::setLabel(layer_, c, "mSourceNum1", v.essence);
  }
  // With neither card to show, both slots are emptied, so cards from an earlier draw do not linger
  // on the empty page.
  if (!before && !after) clearSelectCrewPic(c, true, true);
  fl::pages::setLabel(layer_, c, "mQLNum1", v.potential);
  fl::pages::setLabel(layer_, c, "mGongNum1", v.attack);
  fl::pages::setLabel(layer_, c, "mFangNum1", v.defense);
  fl::pages::setLabel(layer_, c, "mTiNum1", v.health);
  fl::pages::setLabel(layer_, c, "mYiNum1", v.volition);
  fl::pages::setLabel(layer_, c, "mQLNum2", v.potentialMain);
  fl::pages::setLabel(layer_, c, "mGongNum2", v.attackMain);
  fl::pages::setLabel(layer_, c, "mFangNum2", v.defenseMain);
  fl::pages::setLabel(layer_, c, "mTiNum2", v.healthMain);
  fl::pages::setLabel(layer_, c, "mYiNum2", v.volitionMain);
  // An empty picture name is skipped, which keeps the sprite that is already there.
  if (after && right && !v.quantityMain.empty()) fl::pages::setSprite(layer_, c, "mQa", v.quantityMain);
  if (after && left) {
    const std::string& pic = afterEvolution ? v.quantityMain : v.quantity;
    if (!pic.empty()) fl::pages::setSprite(layer_, c, "mQb", pic);
  }
  for (const char* name : kRightColumn) fl::pages::setVisible(layer_, c, name, right);
  fl::pages::setVisible(layer_, c, "mQb", left);
}

// Colours a label by whether the stock covers the need: 80 of 80 is green, 79 of 80 red. A need of
// 0 gives white, and a layout without the label is passed over.
void EvolutionPanel::setVarColor(host::PageContainer& c, const char* label, const std::string& have,
                                 const std::string& need) {
  host::Label* l = c.getVarLabelBMFont(label);
  if (!l) return;
  const std::int64_t n = numberOf(need);
  l->setColor(n == 0 ? kWhite : numberOf(have) >= n ? kGreen : kRed);
}

// Passing a need of 0 is what makes setVarColor paint white, so this resets the colours without
// touching the texts.
void EvolutionPanel::clearBeforeColor(host::PageContainer& c) {
  setVarColor(c, "mCrewLVNum1", "0", "0");
  if (!config_.super) setVarColor(c, "mBreachLVNum1", "0", "0");
  setVarColor(c, "mAgentiaNum1", "0", "0");
  setVarColor(c, "mSourceNum1", "0", "0");
}

// Builds a card container, fills it and hangs it in the chosen or target slot in place of what was
// there. Without the slot nothing is built, and cards_ keeps its old entry.
void EvolutionPanel::putCard(host::PageContainer& c, bool target, const host::TableItem& card, const std::string& name,
                             const std::string& level, const std::string& breakLevel, std::optional<int> rebirths) {
  host::Node* slot = c.getVarNode(target ? config_.targetSlot : config_.chosenSlot);
  if (!slot) return;
  slot->removeAllChildren();
  auto node = layer_.host().createContainer(kCardLayout);
  if (config_.super) {
    fl::pages::setVisible(layer_, *node, "mMemNameTex", false);
  } else {
    fl::pages::setLabel(layer_, *node, "mMemNameTex", name);
  }
  fl::pages::setLabel(layer_, *node, "mMemLV", level);
  fl::pages::setLabel(layer_, *node, "mBreakNum", breakLevel);
  fl::pages::setSprite(layer_, *node, "mMemPic", card.bodypic());
  // A member without a rebirth count is shown with 0.
  fl::pages::setLabel(layer_, *node, "mRenascenceSubscriptNum", text(rebirths.value_or(0)));
  if (const std::string bg = qualityBackground(card.quality()); !bg.empty())
    fl::pages::setSprite(layer_, *node, "mQualitybg", bg);
  if (!config_.super) {
    node->asNode()->setScale(0.6f);
    node->asNode()->setPosition({5, 18});
  }
  slot->addChild(node->asNode());
  // Index 1 is the target card and 0 the chosen one, as in clearSelectCrewPic. The container is
  // held here while its node hangs in the slot; the previous one is released after its node was
  // taken out above.
  cards_[target ? 1 : 0] = std::move(node);
}

// Empties the slots asked for. The node leaves the slot before its container is released, so the
// slot is not left holding a child whose container has gone.
void EvolutionPanel::clearSelectCrewPic(host::PageContainer& c, bool chosen, bool target) {
  const auto empty = [&](const char* slotName, int at) {
    if (host::Node* slot = c.getVarNode(slotName)) slot->removeAllChildren();
    cards_[at].reset();
  };
  if (chosen) empty(config_.chosenSlot, 0);
  if (target) empty(config_.targetSlot, 1);
}

void EvolutionPanel::clearSelectCrew() {
  FlowSelection& f = flow();
  // While the selection page is being opened the whole state must survive, so nothing below may
  // run. This is the test that chooseDisciple relies on when it sets the flag.
  if (f.toSelect) return;
  values_ = {};
  f.upgradedCrew.reset();
  f.selectedCrew.reset();
  f.markedId = 0;
  f.before.reset();
  // The list keeps its own mark, so it is told as well; otherwise it would still hold a marked
  // cell for a choice that no longer exists.
  if (UpgradeSelect* list = config_.super ? static_cast<UpgradeSelect*>(layer_.module<CrewSuperEvolutionSelect>())
                                          : static_cast<UpgradeSelect*>(layer_.module<CrewEvolutionSelect>()))
    list->forgetMarkedCell();
}

}  // namespace crew

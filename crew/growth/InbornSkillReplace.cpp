/*
 * Runs the page on which a crew member outside the line-up gives up its innate skill for one from
 * the bag. The chosen pair and its chance live in the flags module, so they outlast a visit to the
 * page. A press opens one of the two pickers, and the next enter takes the choice back through a
 * black board key and a visit ticket, drops what no longer fits, asks the server for the chance
 * and redraws. Answers have a half that stores player data and a half that draws. A successful
 * replacement blocks touch, plays a timeline, then opens a message box, and closing that box
 * clears the pair.
 */
#include "crew/growth/InbornSkillReplace.h"

#include <algorithm>
#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "crew/growth/DiscipleSelect.h"
#include "crew/growth/SkillSelect.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/MessageBoxPopupPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "host/ServerDateManager.h"

namespace crew {

namespace pb = InbornSkillReplace_pb;

namespace {
constexpr const char* kEmptyCrew = "mainScene/u_icobg01.png";
constexpr const char* kEmptySkill = "mainScene/u_icobg02.png";
constexpr const char* kReplaceTimeline = "ReplaceSkillAni";

using R = InbornSkillReplace;

fl::CommonPage::Options pageOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = R::kLayout;
  return o;
}

// A name the layout does not have is skipped without a word.
void setScale(host::PageContainer& c, const char* name, float scale) {
  if (host::Node* n = c.getVarNode(name)) n->setScale(scale);
}

// The record's position names the line-up slot by its place in the host's
// line-up, whatever position that slot held before; a place the line-up
// lacks is logged and not written.
void gotBattleArray(fl::FeatureLayer& layer, const UserBattleArray_pb::OPUserBattleArrayRet::BattleArrayInfo& b) {
  // A negative position never reaches the lookup; it ends in the same log line as a missing slot.
  host::UserBattleInfo* s = b.position() >= 0 ? layer.host().serverData().getUserBattleInfo(b.position()) : nullptr;
  if (!s) {
    layer.log("InbornSkillReplace: no line-up slot at position " + std::to_string(b.position()) + "; not written");
    return;
  }
  fl::copyBattleArrayInfo(*s, b);
  // The fates are replaced as a whole. Without the clear, each further answer for the same slot
  // would append its fates to those already stored.
  s->clear_fates();
  for (const auto& f : b.fates()) {
    host::FateRecord* r = s->add_fates();
    r->set_fateid(f.fateid());
    r->set_status(f.status());
  }
}
}  // namespace

// The small addition undoes binary rounding: 0.57 * 100 comes out just under 57, which floor alone
// would turn into 56. It is too small to lift a real fraction, so 0.999 still reads 99. Zero,
// negative, NaN and infinite chances all give 0; the finite test comes first because a cast of NaN
// to int is undefined.
int successPercentText(double chance) {
  if (!std::isfinite(chance) || chance <= 0) return 0;
  return static_cast<int>(std::floor(std::min(chance, 1.0) * 100 + 1e-4));
}

InbornSkillReplace::InbornSkillReplace(fl::FeatureLayer& layer)
    : layer_(layer),
      flags_(layer.required<InbornSkillFlags>()),
      page_(fl::CommonPage::create(layer, kName, pageOptions())) {
  layer_.require(DiscipleSelect::kName);
  layer_.require(SkillSelect::kName);
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); });
  // The info and replacement answers are registered in two halves. The records half changes player
  // data and counters and takes no container, while the other half needs the page to draw on. The
  // chance answer has only the page half, since its number matters just for the bar.
  page_->answers()
      .on<pb::OPInbornSkillReplaceInfoRet>(OP_pb::OPCODE_INBORN_SKILL_REPALCE_RET_S,
                                           [this](host::PageContainer& c, const auto& m) { onInfo(c, m); })
      .records([this](const pb::OPInbornSkillReplaceInfoRet& m) { recordInfo(m); })
      .on<pb::OPInbornSkillReplaceCountRet>(
          OP_pb::OPCODE_INBORN_SKILL_REPALCE_COUNT_RET_S,
          [this](host::PageContainer& c, const auto& m) {
            // An error or an answer without the field sets the chance to 0, so the bar does not go
            // on showing the number of an earlier pair.
            flags_.successPercentage = m.errorcode() == 0 && m.has_successpercentage() ? m.successpercentage() : 0.0;
            drawBar(c);
          })
      .on<pb::OPInbornSkillReplaceResultRet>(OP_pb::OPCODE_INBORN_SKILL_REPALCE_RESULT_RET_S,
                                             [this](host::PageContainer& c, const auto& m) { onReplaceResult(c, m); })
      .records([this](const pb::OPInbornSkillReplaceResultRet& m) { recordReplaceResult(m); });
  page_->lifeCycle()
      .message([this](host::PageContainer& c) { onReceiveMessage(c); })
      .animationDone([this](host::PageContainer& c) { onAnimationDone(c); });
  page_->presses()
      .on("onFrame", [this] { onChooseDisciple(); })
      .on("onSkillFrame", [this] { showSkillInfo(); })
      .on("onNewSkillFrame", [this] { onChooseSkill(); })
      .on("onSkillReplaceBtn", [this](host::PageContainer& c) { doReplace(c); })
      .on("onHelp", [this] {
        if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(helpInfo);
      });
}

// --- rules

const ReplaceCostRow* InbornSkillReplace::rowOfQuality(int quality) const {
  // A quality without a row allows no skill and costs nothing.
  if (quality < 1 || quality > static_cast<int>(costConfig.size())) return nullptr;
  // Qualities count from 1 and the vector from 0, so quality 3 reads index 2. The row's own
  // quality field is not consulted: the order of the table's lines decides which row serves which
  // quality.
  return &costConfig[static_cast<std::size_t>(quality - 1)];
}

// While no crew member is chosen every skill passes, so a skill choice is not thrown away before
// there is a quality to test it against. With a crew member chosen, an empty skill choice or an id
// the views cannot resolve fails. The row lists item ids, so the skill's itemID is compared and
// not its record id: for a member of quality 2, the skill must have an itemID listed in the second
// row.
bool InbornSkillReplace::canReplaceSkill(std::int64_t discipleId, std::int64_t skillId) {
  if (discipleId == 0) return true;
  if (skillId == 0) return false;
  host::CrewViews& views = layer_.host().crewViews();
  const auto crew = views.disciple(discipleId);
  const auto skill = views.skill(skillId);
  if (!crew || !skill) return false;
  const ReplaceCostRow* row = rowOfQuality(crew->quality);
  return row && std::ranges::find(row->canReplaceItemIds, skill->itemID) != row->canReplaceItemIds.end();
}

// Called for the bag's records when the skill picker's list is set. The first test is stricter
// than canReplaceSkill, which lets everything pass while no crew member is chosen. Skills that are
// born, in battle or carried in the cabin are left out, and so is the record the crew member
// already holds as skill1.
bool InbornSkillReplace::skillFilter(const host::SkillInfo& record) {
  if (flags_.selectedDiscipleId == 0 || costConfig.empty()) return false;
  host::CrewViews& views = layer_.host().crewViews();
  const auto skill = views.skill(record.id());
  if (!skill || skill->isBornSkill || skill->isInBattle || skill->isSkillCarriedInCabin) return false;
  const auto crew = views.disciple(flags_.selectedDiscipleId);
  if (crew && record.id() == crew->skill1) return false;
  return canReplaceSkill(flags_.selectedDiscipleId, record.id());
}

// --- life cycle

void InbornSkillReplace::onEnter(host::PageContainer& c) {
  host::Host& h = layer_.host();
  // onReceiveMessage relies on this registration to learn that the result box was closed; onExit
  // takes it back.
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  host::BlackBoard& board = h.board();
  // onChooseDisciple sets the key to "true" before it opens the picker. It is reset before
  // anything else so that a later enter does not read the same visit again.
  if (board.hasVarible(kCrewKey) && board.getVarible(kCrewKey) == "true") {
    board.setVarible(kCrewKey, "false");
    // Only a visit this page opened and the player confirmed changes the choice.
    DiscipleSelect* picker = layer_.module<DiscipleSelect>();
    if (picker && picker->list.confirmedFor(crewTicket_)) {
      flags_.selectedDiscipleId = picker->list.selectedId;
      picker->list.selectedId = 0;
      // The new crew member may have a quality whose row does not list the skill chosen earlier,
      // and that skill is then dropped. If the confirmed choice is 0, the skill stays, because
      // canReplaceSkill accepts anything without a crew member.
      if (!canReplaceSkill(flags_.selectedDiscipleId, flags_.selectedSkillId)) flags_.selectedSkillId = 0;
    }
    // The ticket is used up whether or not the visit was confirmed.
    crewTicket_ = 0;
  }
  if (board.hasVarible(kSkillKey) && board.getVarible(kSkillKey) == "true") {
    board.setVarible(kSkillKey, "false");
    if (SkillSelect* picker = layer_.module<SkillSelect>()) {
      // Only a confirmed visit changes the skill, but the picker's marks are cleared in either
      // case, unlike the crew picker's above.
      if (picker->list.confirmedFor(skillTicket_)) flags_.selectedSkillId = picker->list.selectedConfirmId;
      picker->list.selectedConfirmId = 0;
      picker->list.selectedId = 0;
    }
    skillTicket_ = 0;
  }
  // The flag sits in the flags module, so the cost table is read and the info asked for once a
  // run, not once a visit. The tag is kept because onExecute needs it to remove the activity when
  // its time is up.
  if (flags_.isFirstEnter) {
    tag_ = c.getTag();
    getCostInfoFromConfig();
    pb::OPInbornSkillReplaceInfo m;
    m.set_adventureid(kAdventureId);
    m.set_version(version_);
    // Asked once a run: its answer is kept even when it comes after the page was left.
    fl::pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_INBORN_SKILL_REPALCE_RET_S,
                   OP_pb::OPCODE_INBORN_SKILL_REPALCE_C, m, true);
    flags_.isFirstEnter = false;
  }
  // The order matters: stale choices must go before the chance is asked for, since the request
  // names both ids, and drawing comes last so that it shows the cleaned pair.
  checkReplaceData();
  getSuccessPercentage(c);
  refreshPage(c);
}

void InbornSkillReplace::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  // Leaving during the replacement animation must lift the touch block here, as the block
  // otherwise waits for onAnimationDone.
  releaseTouch();
}

void InbornSkillReplace::releaseTouch() { touchBlock_.lift(layer_); }

void InbornSkillReplace::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  // The timer exists only after recordInfo has created it. Without the hasKey test, the time
  // before the first answer could be taken for an expired activity.
  if (timers.hasKey(kTimerKey) && timers.getTimeLeft(kTimerKey) <= 0) {
    if (fl::PageManager* pm = layer_.module<fl::PageManager>()) pm->removeAdventure(host::Value(tag_));
    return;
  }
  if (flags_.selectedSkillId != 0) fl::pages::setVisible(layer_, c, "mNewSkillTex", false);
}

void InbornSkillReplace::getCostInfoFromConfig() {
  costConfig.clear();
  const host::TableReader* reader = layer_.host().tables().getTableReader(kTable);
  // Without the table costConfig stays empty, so rowOfQuality finds no row, the skill filter
  // refuses every record and the cost reads 0.
  if (!reader) {
    layer_.log(std::string("InbornSkillReplace: ") + kTable + " cannot be read; no skill may be replaced");
    return;
  }
  for (int i = 1; i < reader->getLineCount(); ++i) {
    ReplaceCostRow row;
    // A quality or cost that is no integer becomes 0, while an unreadable item id is left out of
    // the list. The row is added even then: dropping it would shift all later rows to the wrong
    // quality.
    row.quality = fl::toInteger<int>(reader->getData(i, 0)).value_or(0);
    row.cost = fl::toInteger<std::int64_t>(reader->getData(i, 1)).value_or(0);
    for (const std::string& id : fl::Split(reader->getData(i, 2), ","))
      if (auto n = fl::toInteger<int>(id)) row.canReplaceItemIds.push_back(*n);
    costConfig.push_back(std::move(row));
  }
}

// The choices outlive the page, so what they name may have changed since. A crew member that is
// gone, has no icon or has joined the line-up is dropped, and so is a skill that is gone, has no
// icon or is now in battle. Each is judged on its own, so losing one keeps the other.
void InbornSkillReplace::checkReplaceData() {
  host::Host& h = layer_.host();
  host::CrewViews& views = h.crewViews();
  if (flags_.selectedDiscipleId != 0) {
    const auto crew = views.disciple(flags_.selectedDiscipleId);
    if (!crew || crew->id == 0 || crew->iconPic.empty() || views.isInLineup(crew->id)) flags_.selectedDiscipleId = 0;
  }
  if (flags_.selectedSkillId != 0) {
    const auto skill = views.skill(flags_.selectedSkillId);
    if (!skill || skill->id == 0 || skill->iconPic.empty() || skill->isInBattle) flags_.selectedSkillId = 0;
  }
}

// The ids are held in 64 bits but the messages take 32. If either does not fit, there is no
// message at all and the callers send nothing, rather than naming some other record by a truncated
// id. The chance and replacement requests have the same two setters, hence one template for both.
template <class Pair>
std::optional<Pair> InbornSkillReplace::pair() const {
  const auto crewId = fl::fittingId<std::int32_t>(layer_, kName, "crew member", flags_.selectedDiscipleId);
  const auto skillId = fl::fittingId<std::int32_t>(layer_, kName, "skill", flags_.selectedSkillId);
  if (!crewId || !skillId) return std::nullopt;
  Pair m;
  m.set_discipleid(*crewId);
  m.set_newskillid(*skillId);
  return m;
}

void InbornSkillReplace::getSuccessPercentage(host::PageContainer& c) {
  // Half a pair has no chance to ask for, so the bar falls to 0 at once, without a request.
  if (flags_.selectedDiscipleId == 0 || flags_.selectedSkillId == 0) {
    flags_.successPercentage = 0;
    return drawBar(c);
  }
  if (const auto m = pair<pb::OPInbornSkillReplaceCount>())
    fl::pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_INBORN_SKILL_REPALCE_COUNT_RET_S,
                   OP_pb::OPCODE_INBORN_SKILL_REPALCE_COUNT_C, *m, true);
}

// --- presses

void InbornSkillReplace::onChooseDisciple() {
  DiscipleSelect* picker = fl::pages::need<DiscipleSelect>(layer_, kName);
  // The picker is checked before the key is set, so a missing picker leaves no "true" behind for
  // the next enter to act on.
  if (!picker) return;
  host::Host& h = layer_.host();
  if (fl::Common* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(kCrewKey, "true");
  // Crew members in the line-up are marked as not eligible by the filter. The picker's own
  // sortDesc is passed back in, so the direction the player last used there is kept.
  picker->list.setList(allCrew(h.serverData()),
                       [&h](const PickRow& row) { return host::Value(!h.crewViews().isInLineup(row.id)); },
                       &DiscipleList::sortByQualityAndLevel, picker->list.sortDesc);
  const auto crew = h.crewViews().disciple(flags_.selectedDiscipleId);
  picker->status.markPrevPage("AdventurePage", "@ChooseMem");
  // The picker is opened with the current choice, by item id and by own id; the item id is 0 if
  // the member cannot be resolved. The ticket must be kept, since onEnter accepts a choice only if
  // confirmedFor recognises it.
  crewTicket_ = picker->list.open({crew ? crew->itemID : 0, flags_.selectedDiscipleId});
  fl::pages::postChangePage(layer_, DiscipleSelect::kName);
}

void InbornSkillReplace::onChooseSkill() {
  host::Host& h = layer_.host();
  // Which skills are allowed depends on the crew member's quality, so the crew member has to be
  // chosen first.
  if (flags_.selectedDiscipleId == 0) return h.messageBox().Msg_Box_Lan("@InbornSkillSelectDiscipleFirst");
  SkillSelect* picker = fl::pages::need<SkillSelect>(layer_, kName);
  if (!picker) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(kSkillKey, "true");
  picker->list.setList(allSkills(h.serverData()), [this](const host::SkillInfo& s) { return host::Value(skillFilter(s)); },
                       &SkillList::sortByQualityAndLevel, picker->list.sortDesc);
  // The visit marks the skill this page holds, nothing an earlier visit marked.
  picker->list.selectedId = flags_.selectedSkillId;
  picker->list.selectedConfirmId = flags_.selectedSkillId;
  picker->status.markPrevPage("AdventurePage", "@InbornSkillChooseSkill");
  skillTicket_ = picker->list.open();
  fl::pages::postChangePage(layer_, SkillSelect::kName);
}

void InbornSkillReplace::showSkillInfo() {
  host::Host& h = layer_.host();
  if (flags_.selectedDiscipleId == 0) return h.messageBox().Msg_Box_Lan("@InbornSkillSelectDiscipleFirst");
  const auto crew = h.crewViews().disciple(flags_.selectedDiscipleId);
  if (!crew || crew->skill1 == 0) return;
  // skill1 holds one of two kinds of number: the item id of the born skill, or the id of a skill
  // record the player owns. Only the second has a record to show, so the born skill opens the
  // general item information instead.
  if (crew->skill1 == crew->bornSkillItemID) {
    if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(SKILL_TYPE, crew->bornSkillItemID);
    return;
  }
  h.skillHandInfoPage().showSkillPage(crew->skill1, false);
}

void InbornSkillReplace::doReplace(host::PageContainer&) {
  host::Host& h = layer_.host();
  host::MessageBoxPage& box = h.messageBox();
  if (flags_.selectedDiscipleId == 0) return box.Msg_Box_Lan("@InbornSkillNoSelectedDisciple");
  if (flags_.selectedSkillId == 0) return box.Msg_Box_Lan("@InbornSkillNoSelectedSkill");
  const auto skill = h.crewViews().skill(flags_.selectedSkillId);
  if (!skill || skill->id == 0) return;
  const auto crew = h.crewViews().disciple(flags_.selectedDiscipleId);
  if (!crew) return;
  // The server is not asked when the chosen skill is the one the member already has. skill1 may be
  // an item id or a record id, so it is compared directly and then through its record: with skill1
  // = 700 and record 700 of itemid 12, a chosen skill of itemID 12 counts as the same. Without a
  // skill1, the born skill is the one in place.
  bool same = false;
  if (crew->skill1 > 0) {
    const host::SkillInfo* innate = h.serverData().getUserSkillInfoByID(crew->skill1);
    same = crew->skill1 == skill->itemID || (innate && innate->itemid() == skill->itemID);
  } else {
    same = crew->bornSkillItemID == skill->itemID;
  }
  if (same) return box.Msg_Box_Lan("@InbornSkillError9");
  // A skill raised above level 1 needs the player's yes first; one at level 1 is sent straight
  // away.
  if (skill->level > 1) {
    fl::DecisionPageSmall* decision = layer_.module<fl::DecisionPageSmall>();
    if (!decision) return;
    // The container may be gone when the answer comes; the request does not need it.
    decision->show(fl::pages::str(layer_, "@InbornSkillNotifyLevel"), [this](bool yes) {
      if (!yes) return;
      // The pair is read from the flags at this moment, not when the question was opened.
      sendReplace();
    });
    return;
  }
  sendReplace();
}

void InbornSkillReplace::sendReplace() {
  // One replacement on its way at a time.
  if (const auto m = pair<pb::OPInbornSkillReplaceResult>())
    fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_INBORN_SKILL_REPALCE_RESULT_RET_S,
                   OP_pb::OPCODE_INBORN_SKILL_REPALCE_RESULT_C, *m, true);
}

// --- drawing

void InbornSkillReplace::refreshPage(host::PageContainer& c) {
  host::Host& h = layer_.host();
  fl::Common* common = layer_.module<fl::Common>();
  fl::pages::setLabel(layer_, c, "mMemNumTex",
                      fl::pages::langString(layer_, "@InbornSkillPersonLimit",
                                            {host::Value(static_cast<double>(flags_.usedReplaceCount)),
                                             host::Value(static_cast<double>(flags_.totalReplaceCount))}));
  // An id may be set while its view cannot be resolved; the page then draws the empty frame, just
  // as with no choice.
  const auto crew = flags_.selectedDiscipleId ? h.crewViews().disciple(flags_.selectedDiscipleId) : std::nullopt;
  if (crew) {
    fl::pages::setSprite(layer_, c, "mMemPic", crew->iconPic);
    setScale(c, "mMemPic", 1.0f);
    if (common) common->setFrameQuality(c.getVarMenuItemImage("mFrame"), host::Value(crew->quality));
    // A skill1 that differs from the born skill is looked up as an owned record. In every other
    // case the born skill is looked up by item id, which the second argument selects.
    const auto innate = crew->skill1 > 0 && crew->skill1 != crew->bornSkillItemID
                            ? h.crewViews().skill(crew->skill1)
                            : h.crewViews().skill(crew->bornSkillItemID, true);
    fl::pages::setSprite(layer_, c, "mSkillPic", innate ? innate->iconPic : std::string{});
    // The same node shows skill icons at 0.32 and the empty picture at full size, so both branches
    // must set the scale or the one left by the previous draw would remain.
    setScale(c, "mSkillPic", 0.32f);
    if (common && innate) common->setFrameQuality(c.getVarMenuItemImage("mSkillFrame"), host::Value(innate->quality));
    fl::pages::setLabel(layer_, c, "mMemName", crew->name);
    fl::pages::setLabel(layer_, c, "mSkillName", innate ? innate->name : std::string{});
    const ReplaceCostRow* row = rowOfQuality(crew->quality);
    fl::pages::setLabel(layer_, c, "mGoldNum", std::to_string(row ? row->cost : 0));
  } else {
    fl::pages::setSprite(layer_, c, "mMemPic", kEmptyCrew);
    fl::pages::setSprite(layer_, c, "mSkillPic", kEmptySkill);
    setScale(c, "mMemPic", 1.0f);
    setScale(c, "mSkillPic", 1.0f);
    fl::pages::setLabel(layer_, c, "mMemName", fl::pages::str(layer_, "@InbornSkillEmpty"));
    fl::pages::setLabel(layer_, c, "mSkillName", fl::pages::str(layer_, "@InbornSkillEmpty"));
    fl::pages::setLabel(layer_, c, "mGoldNum", "0");
  }
  const auto skill = flags_.selectedSkillId ? h.crewViews().skill(flags_.selectedSkillId) : std::nullopt;
  if (skill) {
    fl::pages::setSprite(layer_, c, "mNewSkillPic", skill->iconPic);
    setScale(c, "mNewSkillPic", 0.32f);
    if (common) common->setFrameQuality(c.getVarMenuItemImage("mNewSkillFrame"), host::Value(skill->quality));
    fl::pages::setLabel(layer_, c, "mNewSkillName", skill->name);
    fl::pages::setVisible(layer_, c, "mNewSkillTex", false);
  } else {
    fl::pages::setSprite(layer_, c, "mNewSkillPic", kEmptyCrew);
    setScale(c, "mNewSkillPic", 1.0f);
    fl::pages::setVisible(layer_, c, "mNewSkillTex", true);
    fl::pages::setLabel(layer_, c, "mNewSkillName", fl::pages::str(layer_, "@InbornSkillEmpty"));
  }
  drawBar(c);
}

void InbornSkillReplace::drawBar(host::PageContainer& c) {
  // The stored chance itself is brought into 0 to 1, not just the drawn one. NaN has to be caught
  // here, because std::min would let it through.
  if (!std::isfinite(flags_.successPercentage) || flags_.successPercentage < 0) flags_.successPercentage = 0;
  flags_.successPercentage = std::min(flags_.successPercentage, 1.0);
  if (host::Node* bar = c.getVarNode("mExp")) {
    // The bar's width follows the chance: 0.5 gives a scale of 4.25 and the label 50%, and 1 gives
    // the widest bar, 8.5.
    bar->setScaleX(static_cast<float>(flags_.successPercentage * 8.5));
    bar->setScaleY(0.9f);
  }
  fl::pages::setLabel(layer_, c, "mPerCentTex", std::to_string(successPercentText(flags_.successPercentage)) + "%");
}

// --- answers

void InbornSkillReplace::recordInfo(const pb::OPInbornSkillReplaceInfoRet& m) {
  // A failed info answer changes nothing and creates no timer.
  if (m.errorcode() != 0) return;
  leftTime_ = m.lefttime();
  host::TimeCalculator& timers = layer_.host().timers();
  // A countdown that already runs under this key is not restarted.
  if (!timers.hasKey(kTimerKey)) timers.createTimeCalcultor(kTimerKey, leftTime_);
  if (m.has_version()) version_ = m.version();
  if (m.has_helpinfo()) helpInfo = m.helpinfo();
  if (m.has_totalreplacecount()) flags_.totalReplaceCount = m.totalreplacecount();
  if (m.has_usedreplacecount()) flags_.usedReplaceCount = m.usedreplacecount();
  // The counts have just changed, so a page that is standing is redrawn; with none entered the
  // values wait for the next enter.
  if (host::PageContainer* c = page_->answers().entered()) refreshPage(*c);
}

void InbornSkillReplace::onInfo(host::PageContainer& c, const pb::OPInbornSkillReplaceInfoRet&) { refreshPage(c); }

void InbornSkillReplace::recordReplaceResult(const pb::OPInbornSkillReplaceResultRet& m) {
  host::Host& h = layer_.host();
  // An answer without the total leaves the player's gold as it was.
  if (m.has_gold()) h.serverData().getUserBasicInfo().set_goldcoins(std::max(0, m.gold()));
  // The counts, like the gold, are taken before the error test, so a refused attempt still updates
  // them. The crew member, line-up and skill records below change only on success.
  if (m.has_totalreplacecount()) flags_.totalReplaceCount = m.totalreplacecount();
  if (m.has_usedreplacecount()) flags_.usedReplaceCount = m.usedreplacecount();
  if (m.errorcode() != 0) return;
  fl::DropManager* drops = layer_.module<fl::DropManager>();
  if (m.has_replaceddiscipleinfo() && drops) drops->gotDisciple(m.replaceddiscipleinfo());
  for (const auto& b : m.battlearray()) gotBattleArray(layer_, b);
  if (m.has_skillinfo() && drops) drops->gotSkill(m.skillinfo());
  if (m.has_oldskillid()) h.serverData().removeSkillInfoById(m.oldskillid());
  // The skill given up is no one's choice any more.
  if (SkillSelect* picker = layer_.module<SkillSelect>()) {
    picker->list.selectedId = 0;
    picker->list.selectedConfirmId = 0;
  }
}

void InbornSkillReplace::onReplaceResult(host::PageContainer& c, const pb::OPInbornSkillReplaceResultRet& m) {
  host::Host& h = layer_.host();
  if (m.errorcode() != 0) {
    // A refusal may bring a new chance; without one the bar stays as it is.
    if (m.has_successpercentage()) {
      flags_.successPercentage = m.successpercentage();
      refreshPage(c);
    }
    // The code is negative; its magnitude names the key.
    h.messageBox().Msg_Box_Lan("@InbornSkillError" + std::to_string(-static_cast<std::int64_t>(m.errorcode())));
    return;
  }
  // Tells onAnimationDone which timeline is playing, so it has to be set before the timeline
  // starts.
  animation_ = "replace";
  c.runAnimation(kReplaceTimeline);
  touchBlock_.block(layer_);
}

void InbornSkillReplace::onAnimationDone(host::PageContainer& c) {
  // The end of any other timeline is ignored. The name is cleared below, so one replacement opens
  // the result box once.
  if (animation_ != "replace") return;
  releaseTouch();
  fl::pages::openNow<fl::MessageBoxPopupPage>(
      layer_, {"@ShowMsgBoxTitle", fl::pages::str(layer_, "@InbornSkillSuccess"), "@Confirm", ""});
  c.runAnimation("Default Timeline");
  animation_.clear();
}

void InbornSkillReplace::onReceiveMessage(host::PageContainer& c) {
  // Other pages that are popped leave the choices alone. The pair is cleared only when the result
  // box closes, so it stays in view during the animation and behind the box.
  if (fl::pages::poppedPage(c) != fl::MessageBoxPopupPage::kName) return;
  flags_.selectedSkillId = 0;
  flags_.selectedDiscipleId = 0;
  flags_.successPercentage = 0;
  refreshPage(c);
}

}  // namespace crew

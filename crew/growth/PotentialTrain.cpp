/*
 * Runs the page where a chosen crew member is trained by one of five teacher levels. Presses check
 * the limits locally and send a request; the answer then goes through a record function, which
 * updates flag_, and an on function, which reports the status and draws. The record functions also
 * redraw the page if it is entered, so the state stays current either way. Choosing a crew member
 * leaves for DiscipleSelect, and onEnter picks up the result through a blackboard key and a
 * ticket. The costs and allowances come from a table that is read again on each entry.
 */
#include "crew/growth/PotentialTrain.h"

#include <algorithm>
#include <cstdlib>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "crew/growth/DiscipleSelect.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/MessageBoxPopupPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "host/ServerDateManager.h"

namespace crew {

namespace pb = PotentialTrain_pb;

namespace {
// Teacher levels run from 1 to this number, which sizes the frame presses and the drawing loop and
// picks the top contribution for the direct invitation prompt.
constexpr int kTeachers = 5;
// Tints for the teacher pictures: the current level is drawn in kFull and the others in kGrey.
constexpr host::Color3B kGrey{90, 90, 90};
constexpr host::Color3B kFull{255, 255, 255};

fl::CommonPage::Options pageOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = PotentialTrain::kLayout;
  return o;
}

// Levels count from 1, so level 3 reads the third entry. Level 0 or a level past the end of a
// short column gives 0 instead of reading outside the list.
std::int64_t at(const std::vector<std::int64_t>& list, int level) {
  return level >= 1 && level <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(level - 1)] : 0;
}
}  // namespace

PotentialTrain::PotentialTrain(fl::FeatureLayer& layer)
    : layer_(layer),
      flag_(layer.required<PotentialTrainFlag>()),
      page_(fl::CommonPage::create(layer, kName, pageOptions())) {
  page_->lifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); });
  // Each answer has a handler that needs the page and a record function that does not. The
  // training pair also receives the request that was sent, so the result can be matched to the
  // crew member it named.
  page_->answers()
      .on<pb::OPRefreshTeacherRet>(OP_pb::OPCODE_REFRESH_TEACHER_RET_S,
                                   [this](host::PageContainer& c, const auto& m) { onRefresh(c, m); })
      .records([this](const pb::OPRefreshTeacherRet& m) { recordRefresh(m); })
      .on<pb::OPDirectInviteRet>(OP_pb::OPCODE_DIRECT_INVITE_C_RET_S,
                                 [this](host::PageContainer& c, const auto& m) { onInvite(c, m); })
      .records([this](const pb::OPDirectInviteRet& m) { recordInvite(m); })
      .on<pb::OPPotentialTrainRet>(
          OP_pb::OPCODE_POTENTIAL_TRAIN_TRAIN_RET_S,
          [this](host::PageContainer& c, const pb::OPPotentialTrainRet& m, const pb::OPPotentialTrain* asked) {
            onTrain(c, m, asked);
          })
      .records([this](const pb::OPPotentialTrainRet& m, const pb::OPPotentialTrain* asked) { recordTrain(m, asked); })
      .on<pb::OPPotentialTrainInfoRet>(OP_pb::OPCODE_POTENTIAL_TRAIN_INFO_RET_S,
                                       [this](host::PageContainer& c, const auto& m) { onInfo(c, m); })
      .records([this](const pb::OPPotentialTrainInfoRet& m) { recordInfo(m); });
  page_->presses()
      .on("onChooseMem", [this] { selectDiscipleToTrain(); })
      .on("onDirectInvitation", [this](host::PageContainer& c) { inviteDirectly(c); })
      .on("onRefresh", [this](host::PageContainer& c) { refreshTeacher(c); })
      .on("onTrainBtn", [this](host::PageContainer& c) { trainDisciple(c); })
      // The teachers' frames show nothing yet; their taps are taken and dropped.
      .numbered("onFrame", 1, kTeachers, [](int) {});
}

// --- life cycle

void PotentialTrain::onLoad(host::PageContainer& c) {
  // The layout is loaded first, because the label set next is one of its nodes.
  c.loadCcbiFile(kLayout);
  fl::pages::setLabel(layer_, c, "mMemExplain",
                      layer_.host().maths().stringAutoReturnForLua(fl::pages::str(layer_, "@PotentialTrainExplain"), 22, 0));
}

void PotentialTrain::onEnter(host::PageContainer& c) {
  // The config must be in place before either path below draws, since drawTeachers does nothing
  // without it.
  readConfig();
  host::BlackBoard& board = layer_.host().board();
  // The key is "true" only after selectDiscipleToTrain sent the player to the picker. It is put
  // back to "false" at once, so the next plain entry requests fresh info again.
  if (board.hasVarible(kPickerKey) && board.getVarible(kPickerKey) == "true") {
    board.setVarible(kPickerKey, "false");
    // A visit left without confirm, or another caller's, brings no choice.
    DiscipleSelect* picker = layer_.module<DiscipleSelect>();
    if (picker && picker->list.confirmedFor(pickerTicket_)) {
      flag_.selectedDiscipleId = picker->list.selectedId;
      // The choice is used up here: once copied, the picker's id returns to 0, which this page
      // treats as nobody selected.
      picker->list.selectedId = 0;
    }
    pickerTicket_ = 0;
    // The new id needs its place in the potentials list before drawing, because drawCrewSlot shows
    // an empty slot for index 0.
    updateIndex();
    drawCrewSlot(c);
    drawTeachers(c);
    fl::Common* common = layer_.module<fl::Common>();
    // Coming back from the picker normally reuses the data already held. The time stored by
    // recordInfo decides whether a day has passed and a new request is due; with no readable time,
    // no request is sent.
    std::optional<std::int64_t> last;
    if (board.hasVarible(kTimeKey)) last = fl::toInteger<std::int64_t>(board.getVarible(kTimeKey));
    if (last && common && common->isCrossDay(*last)) requestInfo(c);
    return;
  }
  requestInfo(c);
}

void PotentialTrain::readConfig() {
  host::TableReaderManager& tables = layer_.host().tables();
  const host::TableReader* reader = tables.getTableReader(kTable);
  // The old config is dropped before the check, so a table without data leaves none at all.
  // getMaxTrainingCount then gives 0 and drawTeachers returns early.
  config.reset();
  if (!reader || reader->getLineCount() < 2) {
    layer_.log(std::string("PotentialTrain: ") + kTable + " has no data row; nothing to train with");
    return;
  }
  const auto number = [&](int column) -> std::int64_t {
    const std::string text = reader->getData(1, column);
    if (auto n = fl::toInteger<std::int64_t>(text)) return *n;
    layer_.log(std::string(kTable) + ": column " + std::to_string(column) + " is no number: \"" + text + "\"; read as 0");
    return 0;
  };
  const auto numbers = [&](int column) {
    std::vector<std::int64_t> out;
    for (const std::string& v : fl::Common::parseConfigString(host::Value(reader->getData(1, column)))) {
      if (auto n = fl::toInteger<std::int64_t>(v)) {
        out.push_back(*n);
      } else {
        layer_.log(std::string(kTable) + ": column " + std::to_string(column) + " holds no number: \"" +
                   v + "\"; read as 0");
        // A bad entry still takes up its place. For entries 10, x, 30 the result is 10, 0, 30, and
        // the third value stays with level 3.
        out.push_back(0);
      }
    }
    return out;
  };
  // The values are gathered in a local and moved over in one step, so config is either absent or
  // completely filled.
  TrainingConfig t;
  t.maxTrainingCounts = numbers(1);
  t.teacherIds = numbers(2);
  t.teacherContribs = numbers(3);
  t.directInvitationCost = number(4);
  t.freeRefreshCount = number(5);
  t.refreshCost = number(6);
  config = std::move(t);
}

// The VIP level indexes the list from 0, unlike the teacher levels. With allowances 3, 5, 8, VIP
// level 2 gives 8.
std::int64_t PotentialTrain::getMaxTrainingCount() {
  if (!config || config->maxTrainingCounts.empty()) return 0;
  const int vip = layer_.host().serverData().getUserBasicInfo().viplevel();
  // A VIP level the list does not reach has no allowance.
  if (vip < 0 || vip >= static_cast<int>(config->maxTrainingCounts.size())) return 0;
  return config->maxTrainingCounts[static_cast<std::size_t>(vip)];
}

// Sends the version kept from the last info answer that was taken. The reply reaches recordInfo
// and onInfo.
void PotentialTrain::requestInfo(host::PageContainer&) {
  pb::OPPotentialTrainInfo m;
  m.set_version(infoVersion);
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_POTENTIAL_TRAIN_INFO_RET_S, OP_pb::OPCODE_POTENTIAL_TRAIN_INFO_C,
                 m, true);
}

// Finds the selected id in the potentials and stores its place counted from 1, so the first entry
// gives 1. An index of 0 means that nobody is selected or that the id is not in the list. It has
// to run again whenever the id or the list changes.
void PotentialTrain::updateIndex() {
  flag_.selectedDiscipleIndex = 0;
  if (flag_.selectedDiscipleId == 0) return;
  for (std::size_t i = 0; i < flag_.disciplePotentials.size(); ++i)
    if (flag_.disciplePotentials[i].discipleId == flag_.selectedDiscipleId) {
      flag_.selectedDiscipleIndex = static_cast<int>(i) + 1;
      return;
    }
}

// --- presses

void PotentialTrain::selectDiscipleToTrain() {
  DiscipleSelect* picker = fl::pages::need<DiscipleSelect>(layer_, kName);
  if (!picker) return;
  // The key is set before the page changes, so that the next onEnter treats the entry as a return
  // from the picker.
  if (fl::Common* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(kPickerKey, "true");
  host::Host& h = layer_.host();
  // The picker's own sort direction is handed back to it, so the order the player last used there
  // stays.
  picker->list.setDiscipleList(allCrew(h.serverData()), {}, &DiscipleList::sortByQualityAndLevel, picker->list.sortDesc);
  const auto v = h.crewViews().disciple(flag_.selectedDiscipleId);
  picker->status.markPrevPage("AdventurePage", "@ChooseMemToTrain");
  // The ticket names this one visit. onEnter takes a choice only if the picker confirms that same
  // ticket.
  pickerTicket_ = picker->list.open({v ? v->itemID : 0, flag_.selectedDiscipleId});
  fl::pages::postChangePage(layer_, DiscipleSelect::kName);
}

// The checks run from the general to the particular: the daily allowance, then a valid selection,
// then the crew member's own cap. The index check must precede the lookup, since it keeps the
// access inside the list. A member at 50 of 50 is refused, while one at 49 of 50 goes on.
void PotentialTrain::trainDisciple(host::PageContainer&) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (flag_.trainedCount >= getMaxTrainingCount()) return box.Msg_Box_Lan("@NoTrainCount");
  if (flag_.selectedDiscipleId == 0 || flag_.selectedDiscipleIndex == 0 ||
      flag_.selectedDiscipleIndex > static_cast<int>(flag_.disciplePotentials.size()))
    return box.Msg_Box_Lan("@PotentialTrainNoDisciple");
  const DisciplePotential& p = flag_.disciplePotentials[static_cast<std::size_t>(flag_.selectedDiscipleIndex - 1)];
  if (p.trainedValue >= p.maxTrainValue) return box.Msg_Box_Lan("@PotentialTrainDiscipleTop");
  // Ids are held in 64 bits but the message field takes 32. If the id does not fit, no request is
  // sent.
  const auto crewId = fl::fittingId<std::int32_t>(layer_, kName, "crew member", flag_.selectedDiscipleId);
  if (!crewId) return;
  pb::OPPotentialTrain m;
  m.set_discipleid(*crewId);
  m.set_currentlevel(flag_.currentLevel);
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_POTENTIAL_TRAIN_TRAIN_RET_S,
                 OP_pb::OPCODE_POTENTIAL_TRAIN_TRAIN_C, m, true);
}

void PotentialTrain::refreshTeacher(host::PageContainer& c) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  // Level 5 is the last teacher, so neither a refresh nor an invitation is sent from there.
  if (flag_.currentLevel == 5) return box.Msg_Box_Lan("@PotentialTrainError3");
  if (flag_.trainedCount >= getMaxTrainingCount()) return box.Msg_Box_Lan("@PotentialTrainCannotInvite");
  pb::OPRefreshTeacher m;
  m.set_currentlevel(flag_.currentLevel);
  // With 3 free refreshes, counts 0, 1 and 2 are sent without a gold check or prompt, and count 3
  // takes the paid path below.
  if (config && flag_.refreshedCount < config->freeRefreshCount) {
    fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_REFRESH_TEACHER_RET_S, OP_pb::OPCODE_REFRESH_TEACHER_C, m,
                   true);
    return;
  }
  const std::int64_t cost = config ? config->refreshCost : 0;
  // Holding exactly the cost is enough: 100 gold passes for a cost of 100, and 99 opens the popup
  // instead.
  if (layer_.host().serverData().getUserBasicInfo().goldcoins() < cost)
    return layer_.host().popupPage().Pop_Box("NotEnoughGold");
  sendPaid(c, OP_pb::OPCODE_REFRESH_TEACHER_RET_S, OP_pb::OPCODE_REFRESH_TEACHER_C, m,
           fl::pages::langString(layer_, "@InvitePirate", {host::Value(static_cast<double>(cost))}));
}

void PotentialTrain::inviteDirectly(host::PageContainer& c) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (flag_.trainedCount >= getMaxTrainingCount()) return box.Msg_Box_Lan("@PotentialTrainCannotInvite");
  if (flag_.currentLevel == 5) return box.Msg_Box_Lan("@PotentialTrainError3");
  const std::int64_t cost = config ? config->directInvitationCost : 0;
  if (layer_.host().serverData().getUserBasicInfo().goldcoins() < cost)
    return layer_.host().popupPage().Pop_Box("NotEnoughGold");
  pb::OPDirectInvite m;
  m.set_currentlevel(flag_.currentLevel);
  // The prompt quotes the contribution of the highest teacher level. If that column has fewer than
  // five entries, it shows +0.
  const std::int64_t top = config ? at(config->teacherContribs, kTeachers) : 0;
  sendPaid(c, OP_pb::OPCODE_DIRECT_INVITE_C_RET_S, OP_pb::OPCODE_DIRECT_INVITE_C, m,
           fl::pages::langString(layer_, "@InvitePirateDirectly",
                                 {host::Value(static_cast<double>(cost)), host::Value("+" + fl::numberToText(static_cast<double>(top)))}));
}

// Sends a request that costs gold. With the warning toggle off it goes out directly; otherwise the
// warning page gets the prompt, the request opcode and the serialized message. The answer opcode
// is used only on the direct path.
template <class M>
void PotentialTrain::sendPaid(host::PageContainer&, int answer, int opcode, const M& m, const std::string& prompt) {
  host::CostWarningPage& warning = layer_.host().costWarning();
  if (!warning.getToggleStatus()) {
    fl::pages::ask(layer_, page_->answers(), answer, opcode, m, true);
    return;
  }
  // The confirmation sends the bytes itself once the player agrees.
  std::string bytes;
  // The partial form serializes without checking that required fields are set.
  m.SerializePartialToString(&bytes);
  warning.showPage(fl::pages::str(layer_, "@DoConfirm"), prompt, opcode, bytes, true);
}

// --- answers

void PotentialTrain::showStatus(int status) {
  if (status == pb::SUCCESS) return;
  // The sign is dropped to build the text key, so a status of -3 shows "@PotentialTrainError3".
  // Widening first keeps the absolute value defined even for the smallest int.
  layer_.host().messageBox().Msg_Box_Lan("@PotentialTrainError" + std::to_string(std::abs(static_cast<long long>(status))));
}

void PotentialTrain::takeGold(std::int32_t gold) {
  // A negative amount is stored as 0.
  layer_.host().serverData().getUserBasicInfo().set_goldcoins(std::max<std::int32_t>(gold, 0));
}

void PotentialTrain::redrawIfShown() {
  // Answers can be recorded while the page is not entered; the state is then updated without any
  // drawing.
  if (host::PageContainer* c = page_->answers().entered()) {
    drawCrewSlot(*c);
    drawTeachers(*c);
  }
}

void PotentialTrain::recordInfo(const pb::OPPotentialTrainInfoRet& m) {
  // On FAILED_UNKNOWN the earlier version, potentials and counts stay as they were.
  if (m.status() != pb::FAILED_UNKNOWN) {
    infoVersion = m.version();
    // The answer replaces the whole list, so the old entries go first. Negative level and counts
    // are raised to 0.
    flag_.disciplePotentials.clear();
    for (const pb::DisciplePotential& p : m.disciplepotentials())
      flag_.disciplePotentials.push_back({p.discipleid(), p.trainedvalue(), p.maxtrainvalue()});
    flag_.currentLevel = m.currentlevel() > 0 ? m.currentlevel() : 0;
    flag_.trainedCount = std::max(m.trainedcount(), 0);
    flag_.refreshedCount = std::max(m.refreshedcount(), 0);
  }
  // The chosen crew member's place follows the list just taken.
  updateIndex();
  // A selected member whose view is missing, or has no id or icon, is deselected. The id and index
  // are reset together, because the checks elsewhere read both.
  const auto v = layer_.host().crewViews().disciple(flag_.selectedDiscipleId);
  if (!v || v->id == 0 || v->iconPic.empty()) {
    flag_.selectedDiscipleId = 0;
    flag_.selectedDiscipleIndex = 0;
  }
  // Keeps the server time for onEnter, which tests it for a change of day when the player returns
  // from the picker.
  if (fl::Common* common = layer_.module<fl::Common>())
    common->setBlackBoardVariable(kTimeKey, host::Value(static_cast<double>(layer_.host().gamePrecedure().getServerTime())));
  redrawIfShown();
}

void PotentialTrain::onInfo(host::PageContainer& c, const pb::OPPotentialTrainInfoRet& m) {
  showStatus(m.status());
  drawCrewSlot(c);
  drawTeachers(c);
}

void PotentialTrain::recordRefresh(const pb::OPRefreshTeacherRet& m) {
  // These two statuses leave the level, refresh count and gold untouched; any other status is
  // taken over, even if showStatus then reports it as an error.
  if (m.status() == pb::FAILED_UNKNOWN || m.status() == pb::LIMIT_TRAINED) return;
  flag_.currentLevel = m.resultlevel();
  flag_.refreshedCount = m.refreshedcount();
  // Gold is taken only when the answer carries it, since an unset field would read as its default
  // and overwrite the player's amount.
  if (m.has_goldcoins()) takeGold(m.goldcoins());
  redrawIfShown();
}

void PotentialTrain::onRefresh(host::PageContainer& c, const pb::OPRefreshTeacherRet& m) {
  showStatus(m.status());
  // A refresh changes the level, the count and the gold but no potential, so redrawing the
  // teachers is enough here.
  drawTeachers(c);
}

void PotentialTrain::recordInvite(const pb::OPDirectInviteRet& m) {
  if (m.status() == pb::FAILED_UNKNOWN) return;
  // An invitation moves the level without touching the refresh count, so the remaining free
  // refreshes stay the same.
  flag_.currentLevel = m.resultlevel();
  if (m.has_goldcoins()) takeGold(m.goldcoins());
  redrawIfShown();
}

void PotentialTrain::onInvite(host::PageContainer& c, const pb::OPDirectInviteRet& m) {
  showStatus(m.status());
  drawTeachers(c);
}

void PotentialTrain::recordTrain(const pb::OPPotentialTrainRet& m, const pb::OPPotentialTrain* asked) {
  // The gain is reset before any early return, so an answer that changes no potential cannot leave
  // an older gain for onTrain to show.
  trainGain_ = 0;
  const pb::Status s = m.status();
  // With these four statuses nothing in the answer is used. Any other status still updates the
  // trained count, and a potential if one is included.
  const bool takes = s != pb::FAILED_UNKNOWN && s != pb::DISCIPLE_NOT_EXISTED && s != pb::NOT_ENOUGH_LEVEL &&
                     s != pb::FAILED_INIT;
  if (!takes) return;
  flag_.trainedCount = m.trainedcount();
  // The crew member trained is the one the request named.
  const std::int64_t trained = asked ? asked->discipleid() : flag_.selectedDiscipleId;
  // The current selection is only the fallback when no request is known. Otherwise the place is
  // searched by the requested id, because the player may have selected someone else before the
  // answer came.
  int index = flag_.selectedDiscipleIndex;
  if (asked) {
    index = 0;
    for (std::size_t i = 0; i < flag_.disciplePotentials.size(); ++i)
      if (flag_.disciplePotentials[i].discipleId == trained) {
        index = static_cast<int>(i) + 1;
        break;
      }
  }
  const bool held = index >= 1 && index <= static_cast<int>(flag_.disciplePotentials.size());
  if (m.has_disciplepotential() && held) {
    DisciplePotential& entry = flag_.disciplePotentials[static_cast<std::size_t>(index - 1)];
    const pb::DisciplePotential& got = m.disciplepotential();
    // The gain has to be computed before the entry is overwritten: going from 30 to 37 gives 7.
    // The same gain is then added to the owned crew record, clamped to what 32 bits can hold.
    trainGain_ = got.trainedvalue() - entry.trainedValue;
    entry = {got.discipleid(), got.trainedvalue(), got.maxtrainvalue()};
    // A crew member that has gone meanwhile gets no record made for it.
    if (host::DiscipleInfo* d = layer_.host().serverData().getUserDiscipleInfoByID(trained))
      d->set_potentiality(
          fl::toIntegerClamped<std::int32_t>(static_cast<double>(d->potentiality()) + static_cast<double>(trainGain_)));
    else
      layer_.log("PotentialTrain: trained crew member " + std::to_string(trained) + " is not owned");
  } else {
    layer_.log("PotentialTrain: training answer without a potential to take; no potential changed");
  }
  // A successful training starts again from the first teacher; any other status keeps the current
  // level.
  if (s == pb::SUCCESS) flag_.currentLevel = 1;
  redrawIfShown();
}

void PotentialTrain::onTrain(host::PageContainer& c, const pb::OPPotentialTrainRet& m, const pb::OPPotentialTrain*) {
  showStatus(m.status());
  // The popup shows trainGain_, so recordTrain must have handled this same answer before this
  // point.
  if (m.status() == pb::SUCCESS) {
    // The popup only closes: no earlier caller's page to go to.
    fl::pages::open<fl::MessageBoxPopupPage>(
        layer_, {"@ShowMsgBoxTitle",
                 fl::pages::langString(layer_, "@PotentialTrainTrainSuccess", {host::Value(static_cast<double>(trainGain_))}),
                 "@Confirm", ""});
  }
  drawCrewSlot(c);
  drawTeachers(c);
}

// --- drawing

void PotentialTrain::drawCrewSlot(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  host::Sprite* pic = c.getVarSprite("mMemPic");
  host::MenuItemImage* frame = c.getVarMenuItemImage("mChooseMem");
  host::Label* percent = c.getVarLabelBMFont("mTrainPerCent");
  std::optional<host::DiscipleView> v;
  // Both values are needed: an id without a place in the potentials list is drawn as an empty
  // slot.
  if (flag_.selectedDiscipleId != 0 && flag_.selectedDiscipleIndex != 0)
    v = layer_.host().crewViews().disciple(flag_.selectedDiscipleId);
  // The empty slot gets the placeholder picture, a frame of quality 4 and no progress text.
  if (!v) {
    if (pic) pic->setTexture("u_icobg01.png");
    if (common) common->setFrameQuality(frame, host::Value(4));
    if (percent) percent->setVisible(false);
    return;
  }
  if (pic) pic->setTexture(v->iconPic);
  if (common) common->setFrameQuality(frame, host::Value(v->quality));
  const int index = flag_.selectedDiscipleIndex;
  const bool held = index >= 1 && index <= static_cast<int>(flag_.disciplePotentials.size());
  if (!percent) return;
  // Visibility is set in both directions, so a label hidden by an earlier empty slot comes back.
  // For 30 trained out of 50 it reads "30/50".
  percent->setVisible(held);
  if (held) {
    const DisciplePotential& p = flag_.disciplePotentials[static_cast<std::size_t>(index - 1)];
    fl::pages::setLabel(layer_, c, "mTrainPerCent",
                        fl::numberToText(static_cast<double>(p.trainedValue)) + "/" +
                            fl::numberToText(static_cast<double>(p.maxTrainValue)));
  }
}

void PotentialTrain::drawTeachers(host::PageContainer& c) {
  if (!config) return;
  fl::Common* common = layer_.module<fl::Common>();
  host::CrewViews& views = layer_.host().crewViews();
  fl::pages::setLabel(layer_, c, "mDirectInvitationCostNum", fl::numberToText(static_cast<double>(config->directInvitationCost)));
  for (int level = 1; level <= kTeachers; ++level) {
    const std::string k = std::to_string(level);
    const auto v = views.disciple(at(config->teacherIds, level), true);
    // A teacher without a view keeps the picture already on the sprite but still gets the tint. At
    // level 0 no teacher matches, so all five are grey.
    if (host::Sprite* pic = c.getVarSprite("mMainPic" + k)) {
      if (v) pic->setTexture(v->iconPic);
      pic->setColor(level == flag_.currentLevel ? kFull : kGrey);
    }
    if (common) common->setFrameQuality(c.getVarMenuItemImage("mFrame" + k), host::Value(v ? v->quality : 4));
    fl::pages::setLabel(layer_, c, "mAddNum" + k, "+" + fl::numberToText(static_cast<double>(at(config->teacherContribs, level))));
  }
  // With 3 free refreshes and 1 used, the label shows 2 left and the gold picture is hidden. Once
  // none are left it shows the cost, and the picture is turned on again because an earlier draw
  // may have hidden it.
  if (flag_.refreshedCount < config->freeRefreshCount) {
    fl::pages::setLabel(layer_, c, "mRefreshCostNum",
                        fl::pages::langString(layer_, "@RecruitPageFreeCount",
                                              {host::Value(static_cast<double>(
                                                  fl::saturatedSub(config->freeRefreshCount, flag_.refreshedCount)))}));
    if (host::Node* gold = c.getVarNode("mRefreshPic")) gold->setVisible(false);
  } else {
    fl::pages::setLabel(layer_, c, "mRefreshCostNum", fl::numberToText(static_cast<double>(config->refreshCost)));
    if (host::Node* gold = c.getVarNode("mRefreshPic")) gold->setVisible(true);
  }
  // The remainder stops at 0: an allowance of 5 with 7 trainings done shows 0, not -2.
  const std::int64_t left = std::max<std::int64_t>(fl::saturatedSub(getMaxTrainingCount(), flag_.trainedCount), 0);
  fl::pages::setLabel(layer_, c, "mTrainingExplainTex",
                      fl::pages::langString(layer_, "@TodayLeftTrainCount", {host::Value(static_cast<double>(left))}));
}

}  // namespace crew

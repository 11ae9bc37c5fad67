/*
 * Keeps the server's record of every trial team, draws each team as an island and sends the
 * player's unlock, put, start, speed-up and stop requests. An answer is stored in trial first,
 * then copied to the general packet handler, used to reset the team's countdown, and drawn if the
 * page stands. While a put pet is walking in, the island's newest record is parked in aniData_ and
 * drawn only by finishArrival, so other draws cannot break the walk. Choosing a pet leaves for the
 * chooser page; trial.selTeamID and the return flag carry the choice back to onEnter, which sends
 * the put. The mode popup reads its team from the page and hands the chosen mode back through a
 * callback.
 */
#include "pets/roster/PetTrialPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/PetUtility.h"
#include "framework/pages/RefreshTitleInfo.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "framework/runtime/Packets.h"
#include "pets/PetChoosePage.h"
#include "pets/PetChooseUtility.h"
#include "pets/PetHelpPage.h"
#include "pets/PetTables.h"
#include "pets/PetTitledPage.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;
using PetTrial_pb::PetTrialTeam;
using PetTrial_pb::TrailPanel;

namespace {

constexpr const char* kFloorLayout = "PetTrialIslandPageAnim.ccbi";
constexpr const char* kExpLayout = "PetTrialISlandContentAnim.ccbi";
// Positions of a pet's holder: it walks at kBottomY, hops to kTopY and rests at kMiddleY. kMaxX is
// how far to the side a walk starts or ends, to the left for odd teams and to the right for even
// ones.
constexpr float kBottomY = -130, kMiddleY = -66, kTopY = -50, kMaxX = 330, kSpineScale = 0.6f;
constexpr host::Color3B kLit{225, 225, 225}, kGrey{110, 110, 110};

// The currency icon of a gold or silver cost; nullopt for any other item.
std::optional<std::string> currencyIcon(int itemId) {
  if (itemId == 1001) return "mainScene/u_banner01.png";
  if (itemId == 1002) return "mainScene/u_banner02.png";
  return std::nullopt;
}

// A missing, zero or negative id becomes 0, so callers need only test for a value above 0.
std::int64_t petOf(const PetTrialTeam& t) { return t.has_petid() && t.petid() > 0 ? t.petid() : 0; }

// An answer's team names the request for that team; one without a number
// answers the oldest, as an answer that names nothing does.
bool namesTeam(const PetTrialTeam& t, int asked) { return !t.has_teamid() || t.teamid() == asked; }

}  // namespace

// Wires the page once: answers change trial and redraw, while presses only send requests or open
// other pages. An island therefore changes state when its answer arrives, apart from the countdown
// that onStartTrialPet starts early.
PetTrialPage::PetTrialPage(fl::FeatureLayer& layer) : layer_(layer) {
  for (const char* m : {PetChoosePage::kName, PetHelpPage::kName, PetTables::kName, PetTrialModePage::kName})
    layer_.require(m);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .message(titleBarMessages(layer_));
  // What each answer tells of the teams is the player's at once, whichever
  // visit asked and whether the page stands; the page draws it when it does.
  // A put's arrival and the exp effects are the visit's that sees them.
  page_->answers()
      .on<PetTrial_pb::OPPetTrialInfoRet>(OP_pb::OPCODE_PET_TRIAL_INFO_S_RET,
                                          [](const PetTrial_pb::OPPetTrialInfoRet&) {})
      .records([this](const PetTrial_pb::OPPetTrialInfoRet& m) {
        // This answer replaces the whole list, where the single-team answers merge one record
        // through storeTeam. It must be stored before the countdowns are taken, because
        // takeCountdown looks the team up in trial.teams rather than in its argument.
        trial.teams.emplace(m.team().begin(), m.team().end());
        syncGeneral();
        for (const auto& t : m.team()) takeCountdown(t);
        trial.moveUpLeft = m.moveupleft();
        trial.moveUpTotal = m.moveuptotal();
        refreshUI();
      })
      .on<PetTrial_pb::OpPutPetRet>(OP_pb::OPCODE_PET_TRIAL_PUT_PET_S_RET,
                                    [this](const PetTrial_pb::OpPutPetRet& m) { onPutInPetSucess(m.team()); })
      .records([this](const PetTrial_pb::OpPutPetRet& m) { recordTeam(m.team()); })
      .names([](const PetTrial_pb::OpPutPetRet& m, const PetTrial_pb::OpPutPet& asked) {
        // A put for team 2 is settled by an answer for team 2 or by one without a number; an
        // answer for team 3 leaves it waiting.
        return namesTeam(m.team(), asked.teamid());
      })
      .on<PetTrial_pb::OPStartTrialRet>(OP_pb::OPCODE_PET_TRIAL_START_S_RET, [](const PetTrial_pb::OPStartTrialRet&) {})
      .records([this](const PetTrial_pb::OPStartTrialRet& m) { recordAndDraw(m.startteam()); })
      .names([](const PetTrial_pb::OPStartTrialRet& m, const PetTrial_pb::OPStartTrial& asked) {
        return namesTeam(m.startteam(), asked.teamid());
      })
      .on<PetTrial_pb::OPStopTrialRet>(OP_pb::OPCODE_PET_TRIAL_STOP_S_RET, [](const PetTrial_pb::OPStopTrialRet&) {})
      .records([this](const PetTrial_pb::OPStopTrialRet& m) { recordAndDraw(m.stopteam()); })
      .names([](const PetTrial_pb::OPStopTrialRet& m, const PetTrial_pb::OPStopTrial& asked) {
        return namesTeam(m.stopteam(), asked.teamid());
      })
      .on<PetTrial_pb::OpPetTrailTeamInfoRet>(OP_pb::OPCODE_PET_TRIAL_TEAM_INFO_S_RET,
                                              [this](const PetTrial_pb::OpPetTrailTeamInfoRet& m) {
                                                // A pending speed-up plays the effect itself, once.
                                                if (!moveUpFlag()) addExperienceAnimation(m.team().teamid());
                                              })
      .records([this](const PetTrial_pb::OpPetTrailTeamInfoRet& m) { recordAndDraw(m.team()); })
      .on<PetTrial_pb::OPMoveUpTrialRet>(OP_pb::OPCODE_PET_TRIAL_MOVE_UP_S_RET,
                                         [this](const PetTrial_pb::OPMoveUpTrialRet& m) {
                                           addExperienceAnimation(m.team().teamid());
                                         })
      .records([this](const PetTrial_pb::OPMoveUpTrialRet& m) {
        recordAndDraw(m.team());
        // The count is set between the two draws because only refreshUI writes the speed-up label;
        // drawing the team alone would leave the old number on show.
        trial.moveUpLeft = m.moveupleft();
        refreshUI();
      })
      .names([](const PetTrial_pb::OPMoveUpTrialRet& m, const PetTrial_pb::OPMoveUpTrial& asked) {
        return namesTeam(m.team(), asked.teamid());
      })
      .on<PetTrial_pb::OpPetTrailUnlockTeamRet>(OP_pb::OPCODE_PET_TRIAL_UNLOCK_TEAM_S_RET,
                                                [](const PetTrial_pb::OpPetTrailUnlockTeamRet&) {})
      .records([this](const PetTrial_pb::OpPetTrailUnlockTeamRet& m) {
        recordAndDraw(m.team());
        refreshUI();
      })
      .names([](const PetTrial_pb::OpPetTrailUnlockTeamRet& m, const PetTrial_pb::OpPetTrailUnlockTeam& asked) {
        return namesTeam(m.team(), asked.teamid());
      })
      .on<PetTrial_pb::OpPetTrailCloseOverTeamRet>(OP_pb::OPCODE_PET_TRIAL_CLOSE_OVER_S_RET,
                                                   [](const PetTrial_pb::OpPetTrailCloseOverTeamRet&) {})
      .records([this](const PetTrial_pb::OpPetTrailCloseOverTeamRet& m) { recordAndDraw(m.team()); });
  page_->presses()
      .on("onPlayerInfo", [this] { fl::pages::pushPageNow(layer_, "PlayerInfPage"); })
      .on("onHelp", [this] { showPetHelp(layer_, kName, &PetTables::PetHelpTrialTable); })
      .numbered("onUnlock", 1, kTeams, [this](int n) { onUnlockImgmenu(n); })
      .numbered("onTrialClose", 1, kTeams, [this](int n) { onPetTrialStop(n); })
      .numbered("onPetClick", 1, kTeams, [this](int n) { onChooseTrialPet(n); });
  layer_.setHook("Global_NotifyPetTrialPageEnterBackGround", [this](const host::Args&) -> host::Value {
    // Ends each walk in progress at once and draws its parked record, so no island stays disabled
    // waiting for a walk to finish.
    stopSpineAnimation();
    return {};
  });
}

// --- the teams

bool PetTrialPage::moveUpFlag() const {
  // A speed-up this visit asked for, of a team with a pet, whose answer may
  // still come (a timeout does not end it; a failed send or a lost
  // connection does): its own answer plays the effect.
  for (const google::protobuf::Message* m : page_->answers().owedRequests(OP_pb::OPCODE_PET_TRIAL_MOVE_UP_S_RET, true)) {
    // The requests come as base messages, so one of another type casts to null and is passed over.
    // The count test comes before at(), which would throw for a team that has no entry yet.
    const auto* asked = dynamic_cast<const PetTrial_pb::OPMoveUpTrial*>(m);
    if (asked && trial.PetInTrial && trial.PetInTrial->count(asked->teamid()) &&
        trial.PetInTrial->at(asked->teamid()) > 0)
      return true;
  }
  return false;
}

// The pointer leads into trial.teams, so it is good only until the list is replaced or a team is
// appended. Null means that no answer has come yet or that the list has no such team.
const PetTrialTeam* PetTrialPage::team(int n) const {
  if (!trial.teams) return nullptr;
  for (const auto& t : *trial.teams)
    if (t.teamid() == n) return &t;
  return nullptr;
}

bool PetTrialPage::hasPetInteam(int n) const {
  const PetTrialTeam* t = team(n);
  return t && petOf(*t) > 0;
}

// Finds the first panel in training and returns it with its mode number, which counts from 1: if
// the second of three panels is training, the result is panel(1) and 2. The panel pointer lives no
// longer than the stored record.
std::optional<std::pair<const TrailPanel*, int>> PetTrialPage::hasPetInTrainingStatus(int n) const {
  const PetTrialTeam* t = team(n);
  if (!t) return std::nullopt;
  for (int i = 0; i < t->panel_size(); ++i)
    if (t->panel(i).status() == PetTrial_pb::TRAINING) return std::make_pair(&t->panel(i), i + 1);
  return std::nullopt;
}

// A running training outranks finished ones: with one panel OVER and another TRAINING this is
// false, and the island shows the countdown instead of the continue label.
bool PetTrialPage::hasPetInOverStatus(int n) const {
  const PetTrialTeam* t = team(n);
  if (!t || hasPetInTrainingStatus(n)) return false;
  return std::any_of(t->panel().begin(), t->panel().end(),
                     [](const TrailPanel& p) { return p.status() == PetTrial_pb::OVER; });
}

// Replaces the record with the same number or appends a new one. The list is created here when a
// single-team answer arrives before the full one. Appending can move the records, which ends the
// life of pointers taken from team().
void PetTrialPage::storeTeam(const PetTrialTeam& t) {
  if (!trial.teams) trial.teams.emplace();
  auto it = std::find_if(trial.teams->begin(), trial.teams->end(),
                         [&](const PetTrialTeam& k) { return k.teamid() == t.teamid(); });
  if (it != trial.teams->end())
    *it = t;
  else
    trial.teams->push_back(t);
}

void PetTrialPage::recordTeam(const PetTrialTeam& t) {
  const int n = t.teamid();
  // Team numbers index the per-island arrays from 1 to kTeams, so a number outside that range must
  // not get into the list.
  if (n < 1 || n > kTeams) {
    layer_.log("PetTrialPage: team " + std::to_string(n) + " has no island; not kept");
    return;
  }
  // Storing comes first: both calls below read trial.teams, and takeCountdown would otherwise
  // judge the team by its previous record.
  storeTeam(t);
  syncGeneral();
  takeCountdown(t);
}

void PetTrialPage::takeCountdown(const PetTrialTeam& t) {
  // The server's time wins whenever an answer carries a training.
  const int n = t.teamid();
  if (n < 1 || n > kTeams) return;
  if (auto training = hasPetInTrainingStatus(n)) {
    auto& timers = layer_.host().timers();
    const std::string key = countdownKey(n);
    if (timers.hasKey(key)) timers.removeTimeCalcultor(key);
    timers.createTimeCalcultor(key, training->first->trialtime());
  }
}

// The record is kept even when nothing can be drawn: without a container the draw returns early,
// and during a walk it only replaces the parked record.
void PetTrialPage::recordAndDraw(const PetTrialTeam& t) {
  recordTeam(t);
  refreshUnlockedContent(t);
}

// Hands over the whole list each time. Every team gets its own copy of the record, so later
// changes to trial.teams reach the handler only through another call; whoever changes the list has
// to call this again.
void PetTrialPage::syncGeneral() {
  auto* general = layer_.module<fl::GeneralPacketHandler>();
  if (!general || !trial.teams) return;
  std::vector<fl::General_PetTrial::Team> teams;
  for (const auto& t : *trial.teams) {
    fl::General_PetTrial::Team g;
    g.teamId = t.teamid();
    if (t.has_petid()) g.petid = t.petid();
    g.record = std::make_shared<PetTrialTeam>(t);
    teams.push_back(std::move(g));
  }
  general->petTrial().setTeams(std::move(teams));
}

// --- entering and leaving

void PetTrialPage::onEnter(host::PageContainer& c) {
  // Set before anything is drawn, since holder, refreshUI and setIslandEnabled do nothing while it
  // is null.
  container_ = &c;
  for (int n = 1; n <= kTeams; ++n) {
    floorAni_[n] = layer_.host().createContainer(kFloorLayout);
    // An island whose floor layout could not be created goes without it; later uses of floorAni_
    // test for null.
    if (!floorAni_[n]) continue;
    if (host::Node* at = c.getVarNode(fp::numbered("mPageAnim", n))) at->addChild(floorAni_[n]->asNode());
    floorAni_[n]->runAnimation("Default Timeline");
  }
  c.registerMessage(host::MSG_SEVERINFO_UPDATE);
  c.registerMessage(host::MSG_TITLESTATUS_CHANGE);
  if (auto* title = layer_.module<fl::RefreshTitleInfo>()) title->showTitle(c);
  // Draws the records kept from earlier answers, so the islands are filled before a new answer
  // comes. It also refreshes PetInTrial, which the comparison with the chosen pet below relies on.
  refreshUI();
  // Only the chooser's own confirm comes back with a choice: a chooser left
  // by the host's navigation leaves the team as it was, and this entry is
  // like any other.
  auto* chooser = layer_.module<PetChoosePage>();
  // The flag is tested first, so takeReturn is called only after this page has opened the chooser.
  // The flag is then cleared whatever the result, so that it counts for one entry only.
  const bool returned = trial.enterFromSellecingPage && chooser && chooser->takeReturn(kName);
  trial.enterFromSellecingPage = false;
  if (!returned) {
    sendGetTrialInfoPacket();
  } else {
    // No choice counts as 0. If the team held pet 12 and the player cleared it, 0 differs from 12
    // and a put with pet 0 is sent; if pet 12 was confirmed again, nothing is sent.
    const std::int64_t chosen = chooser->block.selPetID.value_or(0);
    const std::int64_t held = trial.PetInTrial ? (*trial.PetInTrial)[trial.selTeamID] : 0;
    if (chosen != held) {
      // The request is sent only if the id converts to the 32-bit integer that is put in the
      // message.
      auto pedId = fl::toInteger<std::int32_t>(static_cast<double>(chosen));
      const int teamId = trial.selTeamID;
      if (pedId)
        fl::pages::ask<PetTrial_pb::OpPutPet>(layer_, page_->answers(), OP_pb::OPCODE_PET_TRIAL_PUT_PET_S_RET,
                                              OP_pb::OPCODE_PET_TRIAL_PUT_PET_C, true, [&](PetTrial_pb::OpPutPet& m) {
                                                m.set_pedid(*pedId);
                                                m.set_teamid(teamId);
                                              });
    }
    chooser->initParameters();
  }
  // Makes sure that the map exists even if no team has been drawn yet.
  if (!trial.PetInTrial) trial.PetInTrial.emplace();
  // Effect tags count up from here during the visit, so two effects on the same island never share
  // a tag.
  digitID_ = 999;
  layer_.host().serverData().clearTrialFinishedStatus();
  auto& timers = layer_.host().timers();
  if (timers.hasKey(kCostTimer)) timers.removeTimeCalcultor(kCostTimer);
  // Counts down to the next full request for the teams; onExecute sends it when the time is up and
  // starts the timer again.
  timers.createTimeCalcultor(kCostTimer, defaultTime_);
}

void PetTrialPage::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_SEVERINFO_UPDATE);
  c.removeMessage(host::MSG_TITLESTATUS_CHANGE);
  layer_.host().serverData().clearTrialFinishedStatus();
  // Has to run while container_ is still set: ending a walk needs the holder to stop its actions
  // and the container to draw the parked record.
  stopSpineAnimation();
  // Only the resync timer is removed. The teams' countdowns stay in place, so the next entry can
  // go on showing them.
  layer_.host().timers().removeTimeCalcultor(kCostTimer);
  defaultTime_ = kResyncSeconds;
  for (int n = 1; n <= kTeams; ++n) {
    if (host::Node* h = holder(n)) h->stopAllActions();
    spine_[n].reset();
    if (floorAni_[n]) floorAni_[n]->asNode()->removeFromParent();
    floorAni_[n].reset();
  }
  // From here on, answers still update trial but draw nothing, and callbacks that test the
  // container return early.
  container_ = nullptr;
}

void PetTrialPage::sendGetTrialInfoPacket() {
  fl::pages::ask<PetTrial_pb::OPPetTrialInfo>(layer_, page_->answers(), OP_pb::OPCODE_PET_TRIAL_INFO_S_RET,
                                              OP_pb::OPCODE_PET_TRIAL_INFO_C, true,
                                              [](PetTrial_pb::OPPetTrialInfo& m) { m.set_version(1); });
}

void PetTrialPage::onExecute(host::PageContainer& c) {
  auto& timers = layer_.host().timers();
  for (int n = 1; n <= kTeams; ++n) {
    const std::string key = countdownKey(n);
    // A team without a timer, or with one past its end, shows zero rather than a negative time.
    const double left = timers.hasKey(key) ? std::max(0.0, timers.getTimeLeft(key)) : 0.0;
    fp::setLabel(layer_, c, fp::numbered("mRemainingTime", n), fl::Common::secondsToHHMMSS(left));
  }
  if (!timers.hasKey(kCostTimer)) return;
  // The rest is mirrored in defaultTime_, the value that onEnter starts the timer with; onExit
  // sets it back to the full period.
  defaultTime_ = fl::toIntegerClamped<int>(std::max(0.0, timers.getTimeLeft(kCostTimer)), 0);
  if (defaultTime_ > 0) return;
  // The timer is started again before the request goes out, so the next passes see time left and
  // one request is sent per period.
  defaultTime_ = kResyncSeconds;
  timers.removeTimeCalcultor(kCostTimer);
  timers.createTimeCalcultor(kCostTimer, kResyncSeconds);
  sendGetTrialInfoPacket();
}

// --- drawing

float PetTrialPage::expBarScale(host::PageContainer& c) {
  if (!expBarScale_) {
    host::Node* bar = c.getVarNode("mPetExp1");
    expBarScale_ = bar ? bar->getScaleX() : 1.0f;
  }
  return *expBarScale_;
}

// Null while the page does not stand or when the layout has no such node; the walks use this to
// end at once.
host::Node* PetTrialPage::holder(int n) {
  return container_ ? container_->getVarNode(fp::numbered("mPetAnime", n)) : nullptr;
}

// Switches the island's two buttons together. The walks turn them off, and refreshUnlockedContent
// turns them on again when it draws the record at the end.
void PetTrialPage::setIslandEnabled(int n, bool on) {
  if (!container_) return;
  fp::setEnabled(layer_, *container_, fp::numbered("mUnlock", n), on);
  fp::setEnabled(layer_, *container_, fp::numbered("mPetClick", n), on);
}

void PetTrialPage::refreshUI() {
  if (!trial.teams || !container_) return;
  // Copies: a team drawn may end an arrival, which draws too.
  const std::vector<PetTrialTeam> teams = *trial.teams;
  for (const auto& t : teams) refreshUnlockedContent(t);
  // Locked islands are drawn in a pass of their own over all numbers, because a team the server
  // has not listed has no record for the loop above to draw.
  for (int n = 1; n <= kTeams; ++n)
    if (isTeamLocked(n)) refreshLockedContent(n);
  // The label keeps its layout text until a count is known. With 3 left of 5 it reads "3/5";
  // without a total it reads "3/0".
  if (trial.moveUpLeft)
    fp::setLabel(layer_, *container_, "mAccelerationTimes",
                 std::to_string(*trial.moveUpLeft) + "/" + std::to_string(trial.moveUpTotal.value_or(0)));
}

void PetTrialPage::refreshUnlockedContent(const PetTrialTeam& t) {
  const int n = t.teamid();
  if (n < 1 || n > kTeams) {
    layer_.log("PetTrialPage: team " + std::to_string(n) + " has no island; not drawn");
    return;
  }
  // An island whose pet is still arriving shows the newest record when the
  // arrival ends, not an older one.
  if (aniData_[n]) {
    aniData_[n] = t;
    return;
  }
  if (!container_) return;
  host::PageContainer& c = *container_;
  // Only logged: the panel lookups loop up to panel_size(), so a shorter record is drawn without
  // reading past its end.
  if (t.panel_size() < 3)
    layer_.log("PetTrialPage: team " + std::to_string(n) + " has " + std::to_string(t.panel_size()) +
               " panels; the missing modes draw nothing");
  setIslandEnabled(n, true);
  fp::setVisible(layer_, c, fp::numbered("mUnlockNode", n), false);
  fp::setVisible(layer_, c, fp::numbered("mPlus", n), false);
  fp::setEnabled(layer_, c, fp::numbered("mTrialClose", n), false);
  const std::int64_t pet = petOf(t);
  // The first draw of a visit can come before onEnter creates the map, so it is created here if
  // needed.
  auto& inTrial = trial.PetInTrial ? *trial.PetInTrial : trial.PetInTrial.emplace();
  if (pet > 0) {
    fp::setVisible(layer_, c, fp::numbered("mEmptyNode", n), false);
    if (host::Node* g = c.getVarNode(fp::numbered("mTrialBG0", n))) g->setColor(kLit);
    fp::setVisible(layer_, c, fp::numbered("mPetAnime", n), true);
    auto view = layer_.host().petViews().pet(pet);
    fp::setLabel(layer_, c, fp::numbered("mPetLVNum", n), view ? std::to_string(view->level) : "0");
    fp::setVisible(layer_, c, fp::numbered("mPetExp", n), true);
    inTrial[n] = pet;
    fl::PetUtility::Bar bar;
    if (auto* util = layer_.module<fl::PetUtility>()) bar = util->getPetSkillBarInfo(pet);
    const float full = expBarScale(c);
    // The fraction is applied to the layout's own scale: with a full scale of 0.8 and a fraction
    // of 0.5 the bar gets 0.4.
    if (host::Node* e = c.getVarNode(fp::numbered("mPetExp", n))) e->setScaleX(static_cast<float>(bar.fraction) * full);
    fp::setLabel(layer_, c, fp::numbered("mPetLVNumText", n), bar.text);
  } else {
    fp::setVisible(layer_, c, fp::numbered("mEmptyNode", n), true);
    if (host::Node* g = c.getVarNode(fp::numbered("mTrialBG0", n))) g->setColor(kGrey);
    fp::setVisible(layer_, c, fp::numbered("mPetExp", n), false);
    fp::setLabel(layer_, c, fp::numbered("mPetLVNum", n), "0");
    fp::setLabel(layer_, c, fp::numbered("mPetLVNumText", n), "0");
    // The 0 replaces any earlier pet, so onChooseTrialPet no longer excludes that pet for other
    // teams and moveUpFlag ignores this one.
    inTrial[n] = 0;
  }
  // Read from trial.teams by number, not from t, so a record has to be stored before it is drawn
  // or the island would show the old training state.
  auto training = hasPetInTrainingStatus(n);
  if (training) {
    const TrailPanel& panel = *training->first;
    fp::setVisible(layer_, c, fp::numbered("mLockBtn", n), false);
    fp::setVisible(layer_, c, fp::numbered("mRemainTimeNode", n), true);
    fp::setLabel(layer_, c, fp::numbered("mAcceleration", n), fp::str(layer_, "@TrialSpeedUp"));
    // A training past its end shows zero, never a negative time.
    fp::setLabel(layer_, c, fp::numbered("mRemainingTime", n),
                 layer_.host().maths().formatSecondsToTime(std::max<std::int64_t>(0, panel.trialtime())));
    if (panel.has_consumemoveup()) {
      const auto& cost = panel.consumemoveup();
      auto res = layer_.host().resources().getResInfoByTypeAndId(cost.itemtype(), cost.itemid(), cost.count());
      // The count from the resource lookup is preferred; the count in the message is used when the
      // lookup gives none.
      fp::setLabel(
          layer_, c, fp::numbered("mBannerNum", n),
          layer_.host().strings().toString(static_cast<double>(res && res->has_count() ? res->count() : cost.count())));
      // An item other than the two currencies leaves the icon as it is.
      if (auto icon = currencyIcon(cost.itemid())) fp::setSprite(layer_, c, fp::numbered("mBanner", n), *icon);
    }
    // An answer set the countdown when it came; a kept record drawn on entry
    // leaves the running one alone.
    auto& timers = layer_.host().timers();
    if (const std::string key = countdownKey(n); !timers.hasKey(key))
      timers.createTimeCalcultor(key, panel.trialtime());
    fp::setEnabled(layer_, c, fp::numbered("mTrialClose", n), true);
  } else {
    fp::setLabel(layer_, c, fp::numbered("mLockBtn", n),
                 fp::str(layer_, hasPetInOverStatus(n) ? "@ContinueTrial" : "@TrialMode"));
    fp::setVisible(layer_, c, fp::numbered("mLockBtn", n), true);
    fp::setVisible(layer_, c, fp::numbered("mRemainTimeNode", n), false);
  }
  // Rebuilds the skeleton and puts the holder back at its resting height, which also cleans up
  // after a walk that was cut short.
  addSpineAnimation(t);
  if (floorAni_[n]) floorAni_[n]->runAnimation(training ? "Timeline1" : "Default Timeline");
}

void PetTrialPage::refreshLockedContent(int n) {
  if (!container_) return;
  host::PageContainer& c = *container_;
  fp::setVisible(layer_, c, fp::numbered("mRemainTimeNode", n), false);
  fp::setVisible(layer_, c, fp::numbered("mEmptyNode", n), false);
  fp::setEnabled(layer_, c, fp::numbered("mTrialClose", n), false);
  fp::setLabel(layer_, c, fp::numbered("mLockBtn", n), fp::str(layer_, "@Unlock"));
  fp::setVisible(layer_, c, fp::numbered("mLockBtn", n), true);
  // Without the tables, the row or a usable number the price stays empty and is shown as 0.
  std::optional<std::int64_t> price;
  if (auto* tables = layer_.module<PetTables>())
    if (const PetTrialRow* row = tables->PetTrialTable.find(n)) price = fl::toInteger<std::int64_t>(row->price);
  fp::setLabel(layer_, c, fp::numbered("mUnlockText", n),
               fp::langString(layer_, "@UnlockPanelConsume", {host::Value(static_cast<double>(price.value_or(0)))}));
  fp::setVisible(layer_, c, fp::numbered("mPlus", n), false);
  fp::setVisible(layer_, c, fp::numbered("mUnlockNode", n), true);
  fp::setVisible(layer_, c, fp::numbered("mPetAnime", n), false);
  if (host::Node* g = c.getVarNode(fp::numbered("mTrialBG0", n))) g->setColor(kGrey);
  // Called for its side effect: the full scale must be remembered before the next line sets a bar
  // to 0. If island 1 were locked and drawn first, its 0 would otherwise be cached and every bar
  // would stay empty.
  const float full = expBarScale(c);
  (void)full;
  if (host::Node* e = c.getVarNode(fp::numbered("mPetExp", n))) e->setScaleX(0);
}

// --- the controls

void PetTrialPage::onUnlockImgmenu(int n) {
  // Before the first answer there is nothing to act on; an arriving pet's
  // island waits for its arrival.
  if (!trial.teams || aniData_[n]) return;
  // One button serves four states, tested in this order: a locked team offers the unlock, a team
  // without a pet gets a message, a running training offers the speed-up, and anything else opens
  // the mode popup.
  auto* decision = layer_.module<fl::DecisionPage>();
  if (isTeamLocked(n)) {
    std::optional<std::int64_t> price;
    if (auto* tables = layer_.module<PetTables>())
      if (const PetTrialRow* row = tables->PetTrialTable.find(n)) price = fl::toInteger<std::int64_t>(row->price);
    if (decision)
      decision->show(fp::langString(layer_, "@PetTrialUnlockTips", {host::Value(static_cast<double>(price.value_or(0)))}),
                     guard_.wrap([this, n](bool yes) {
                       if (!yes) return;
                       // The request is keyed by the team's number, so it does not hold up the
                       // same request for another island. The island changes only when the answer
                       // is recorded.
                       fl::pages::askFor<PetTrial_pb::OpPetTrailUnlockTeam>(
                           layer_, page_->answers(), fl::pages::rowKey(n), OP_pb::OPCODE_PET_TRIAL_UNLOCK_TEAM_S_RET,
                           OP_pb::OPCODE_PET_TRIAL_UNLOCK_TEAM_C, true,
                           [n](PetTrial_pb::OpPetTrailUnlockTeam& m) { m.set_teamid(n); });
                     }));
    return;
  }
  if (!hasPetInteam(n)) {
    layer_.host().messageBox().Msg_Box_Lan("@PutTrialPetFirst");
    return;
  }
  if (auto training = hasPetInTrainingStatus(n)) {
    // A training without a speed-up cost is offered with a price of 0 in the question.
    const std::int64_t count = training->first->has_consumemoveup() ? training->first->consumemoveup().count() : 0;
    if (decision)
      decision->show(fp::langString(layer_, "@PetTrialSpeedupTips", {host::Value(static_cast<double>(count))}),
                     guard_.wrap([this, n](bool yes) {
                       if (!yes) return;
                       fl::pages::askFor<PetTrial_pb::OPMoveUpTrial>(
                           layer_, page_->answers(), fl::pages::rowKey(n), OP_pb::OPCODE_PET_TRIAL_MOVE_UP_S_RET,
                           OP_pb::OPCODE_PET_TRIAL_MOVE_UP_C, true,
                           [n](PetTrial_pb::OPMoveUpTrial& m) { m.set_teamid(n); });
                     }));
    return;
  }
  // Walks on the other islands are ended before the popup opens; this island has none, as tested
  // at the top.
  stopSpineAnimation();
  fp::open<PetTrialModePage>(layer_, {n, guard_.wrap([this, n](int p) { onStartTrialPet(n, p); })});
}

void PetTrialPage::onStartTrialPet(int n, int mode) {
  // Sent while the mode popup whose button asked for it is still open; a
  // second mode's tap before the answer starts nothing. Each team's
  // requests wait for their own answers: another island's go meanwhile.
  if (!fl::pages::askFor<PetTrial_pb::OPStartTrial>(layer_, page_->answers(), fl::pages::rowKey(n),
                                                    OP_pb::OPCODE_PET_TRIAL_START_S_RET, OP_pb::OPCODE_PET_TRIAL_START_C,
                                                    true, [n, mode](PetTrial_pb::OPStartTrial& m) {
                                                      m.set_teamid(n);
                                                      // The popup's button number, 1 to 3, is used
                                                      // directly as the protocol's trial type, so the
                                                      // order of the buttons has to match that enum.
                                                      m.set_trialtype(static_cast<PetTrial_pb::TRIALTYPE>(mode));
                                                    }))
    return;
  auto& timers = layer_.host().timers();
  const std::string key = countdownKey(n);
  if (timers.hasKey(key)) timers.removeTimeCalcultor(key);
  // Reached only when the request was accepted for sending. The full training time is counted from
  // now so the label moves at once; the answer's own time replaces it in takeCountdown.
  timers.createTimeCalcultor(key, kTrialSeconds);
  fl::pages::popPageNow(layer_, PetTrialModePage::kName);
}

void PetTrialPage::onPetTrialStop(int n) {
  // Only a training can be stopped; the button is enabled only then.
  if (!hasPetInTrainingStatus(n)) return;
  // Neither the record nor the countdown is touched here; the island changes when the stop answer
  // is recorded and drawn.
  if (auto* decision = layer_.module<fl::DecisionPage>())
    decision->show(fp::str(layer_, "@PetTrialStopTips"), guard_.wrap([this, n](bool yes) {
      if (!yes) return;
      fl::pages::askFor<PetTrial_pb::OPStopTrial>(layer_, page_->answers(), fl::pages::rowKey(n),
                                                  OP_pb::OPCODE_PET_TRIAL_STOP_S_RET, OP_pb::OPCODE_PET_TRIAL_STOP_C,
                                                  true, [n](PetTrial_pb::OPStopTrial& m) { m.set_teamid(n); });
    }));
}

void PetTrialPage::onChooseTrialPet(int n) {
  const PetTrialTeam* t = team(n);
  if (!t || aniData_[n]) return;
  if (hasPetInTrainingStatus(n)) {
    // A copy, because t points into trial.teams and a redraw should not depend on that record
    // staying where it is.
    const PetTrialTeam copy = *t;
    refreshUnlockedContent(copy);
    layer_.host().messageBox().Msg_Box_Lan("@error_1050");
    return;
  }
  stopSpineAnimation();
  auto& inTrial = trial.PetInTrial ? *trial.PetInTrial : trial.PetInTrial.emplace();
  // The pet the team holds now, or 0 for none; a missing entry is added as 0.
  const std::int64_t own = inTrial[n];
  std::optional<PetIds> preselected;
  if (own > 0) preselected = PetIds{own};
  PetIds excluded;
  // Pets of the other teams cannot be chosen. With team 1 holding 7, team 2 holding 9 and team 3
  // empty, opening team 1 preselects 7 and excludes 9.
  for (const auto& [k, id] : inTrial)
    if (k != n && id > 0) excluded.push_back(id);
  auto& data = layer_.host().serverData();
  auto* util = layer_.module<fl::PetUtility>();
  const int count = data.pets().count();
  for (int i = 0; i < count; ++i)
    if (const host::PetInfo* p = data.pets().byIndex(i)) {
      auto view = layer_.host().petViews().pet(p->id());
      // Pets at their level limit are left out as well. The limit test takes the quality, which is
      // passed as empty when the pet has no view.
      if (util && util->isPetLevelOverLimit(p->level(), view ? std::optional<int>(view->quality) : std::nullopt))
        excluded.push_back(p->id());
    }
  // The team's own pet stays listed, even at its cap.
  std::erase(excluded, own);
  auto* chooser = layer_.module<PetChoosePage>();
  auto* builder = layer_.module<PetChoosePetUtility>();
  if (!chooser || !builder) return;
  chooser->initParameters(
      std::nullopt,
      [builder](std::int64_t a, std::int64_t b) { return builder->sortPetByQualityAndLevelAndSelected(a, b); },
      excluded, kName, preselected);
  fp::postChangePage(layer_, PetChoosePage::kName);
  // Remembered for the put's answer: a value above 0 makes the old pet walk off before the new one
  // comes in.
  beforeChoosePet_ = own;
  // These two fields are what onEnter reads on the way back: which team the choice is for, and
  // that the chooser was opened from here.
  trial.selTeamID = n;
  trial.enterFromSellecingPage = true;
}

// --- animations

void PetTrialPage::addSpineAnimation(const PetTrialTeam& t) {
  const int n = t.teamid();
  host::Node* h = holder(n);
  if (!h) return;
  // The old skeleton is taken out of the holder before its container is released, so at most one
  // skeleton stands there.
  h->removeAllChildren();
  spine_[n].reset();
  const std::int64_t pet = petOf(t);
  if (pet > 0) {
    auto* util = layer_.module<fl::PetUtility>();
    const int itemId = util ? util->Global_GetPetItemIDfromID(pet) : 0;
    const host::TableItem* row = host::getPetItemByID(layer_.host().tableManagers(), itemId);
    if (!row || row->spineanimation().empty()) {
      layer_.log("PetTrialPage: pet " + std::to_string(pet) + " has no skeleton in the pet table");
    } else if ((spine_[n] = layer_.host().spines().create("spine/pet/" + row->spineanimation(), row->spineanimation()))) {
      auto node = spine_[n]->node();
      // Teams 2 and 4 face the other way.
      node->setScaleX(n % 2 == 0 ? -kSpineScale : kSpineScale);
      node->setScaleY(kSpineScale);
      // The tag lets playLeaveAwayAnimation find the skeleton in the holder and turn it round.
      node->setTag(kSkeletonTag);
      h->addChild(node);
      spine_[n]->runAnimation(1, hasPetInTrainingStatus(n) ? "run" : "respire", -1);
    }
  }
  // Done even without a pet or skeleton. A caller that wants the holder elsewhere must set its
  // position after this call.
  h->setPosition({0, kMiddleY});
}

void PetTrialPage::onPutInPetSucess(const PetTrialTeam& t) {
  const int n = t.teamid();
  if (n < 1 || n > kTeams) return;
  // A pending arrival of this island ends first, so that its record is kept.
  if (aniData_[n]) {
    // Stopping the actions also drops the callback that would have ended the walk, so
    // finishArrival has to be called by hand.
    if (host::Node* h = holder(n)) h->stopAllActions();
    finishArrival(n);
  }
  // From here until finishArrival, refreshUnlockedContent stores newer records in this slot
  // instead of drawing them.
  aniData_[n] = t;
  // If the team held a pet and the new record has none, the old pet walks off and
  // playComeInAnimation then ends at once, drawing the empty island.
  if (beforeChoosePet_ > 0)
    playLeaveAwayAnimation(t);
  else
    playComeInAnimation(t);
}

void PetTrialPage::finishArrival(int n) {
  if (!aniData_[n]) return;
  // Copied and cleared before drawing: with the slot still filled, refreshUnlockedContent would
  // only park the record again and the island would stay disabled.
  const PetTrialTeam t = *aniData_[n];
  aniData_[n].reset();
  refreshUnlockedContent(t);
}

void PetTrialPage::playComeInAnimation(const PetTrialTeam& t) {
  // t can be the parked record itself, which finishArrival destroys, so the number is copied out
  // first and t is not used after that call.
  const int n = t.teamid();
  setIslandEnabled(n, false);
  host::Node* h = holder(n);
  if (petOf(t) <= 0 || !h || !container_) {
    finishArrival(n);
    return;
  }
  // Odd teams get -1 and even teams 1, so team 1 starts at x = -330 and team 2 at x = 330, both
  // walking to 0.
  const float s = n % 2 == 1 ? -1.0f : 1.0f;
  addSpineAnimation(t);
  // Has to follow addSpineAnimation, which leaves the holder at its resting place.
  h->setPosition({kMaxX * s, kBottomY});
  fp::setVisible(layer_, *container_, fp::numbered("mEmptyNode", n), false);
  if (host::Node* g = container_->getVarNode(fp::numbered("mTrialBG0", n))) g->setColor(kLit);
  auto loop = [this, n](const char* animation) {
    return host::Action::callFunc(guard_.wrap([this, n, animation] {
      if (spine_[n]) spine_[n]->runAnimation(1, animation, -1);
    }));
  };
  // The walk takes 1 second and the hop up and down 0.2 each, 1.4 in all. The last step draws the
  // newest parked record, which also enables the buttons again.
  h->runAction(host::Action::sequence({loop("run"), host::Action::moveTo(1.0, {0, kBottomY}), loop("respire"),
                                       host::Action::moveTo(0.2, {0, kTopY}), host::Action::moveTo(0.2, {0, kMiddleY}),
                                       host::Action::callFunc(guard_.wrap([this, n] { finishArrival(n); }))}));
}

void PetTrialPage::playLeaveAwayAnimation(const PetTrialTeam& t) {
  const int n = t.teamid();
  setIslandEnabled(n, false);
  host::Node* h = holder(n);
  if (!h) {
    finishArrival(n);
    return;
  }
  const float s = n % 2 == 1 ? -1.0f : 1.0f;
  // Turned to the opposite of the side set in addSpineAnimation, so the pet faces the way it
  // leaves: team 1 goes from a positive to a negative x scale.
  if (host::Node* skeleton = h->getChildByTag(kSkeletonTag)) skeleton->setScaleX(n % 2 == 1 ? -kSpineScale : kSpineScale);
  // Leaving takes 1.4 seconds and a following arrival another 1.4, so swapping one pet for another
  // keeps the island's buttons off for about 2.8 seconds.
  h->runAction(host::Action::sequence(
      {host::Action::moveTo(0.2, {0, kTopY}), host::Action::moveTo(0.2, {0, kBottomY}),
       host::Action::callFunc(guard_.wrap([this, n] {
         if (spine_[n]) spine_[n]->runAnimation(1, "run", -1);
       })),
       host::Action::moveTo(1.0, {kMaxX * s, kBottomY}), host::Action::callFunc(guard_.wrap([this, n] {
         // The newest record of the island comes in.
         if (aniData_[n]) playComeInAnimation(*aniData_[n]);
       }))}));
}

void PetTrialPage::stopSpineAnimation() {
  for (int n = 1; n <= kTeams; ++n) {
    if (!aniData_[n]) continue;
    // The holder's sequence is stopped first, or its later steps would go on moving an island that
    // is already drawn at rest.
    if (host::Node* h = holder(n)) h->stopAllActions();
    finishArrival(n);
  }
}

void PetTrialPage::addExperienceAnimation(int n) {
  // Team numbers come straight from answers here, so they are checked before being used to find a
  // node.
  if (!container_ || n < 1 || n > kTeams) return;
  host::Node* at = container_->getVarNode(fp::numbered("mContNode", n));
  auto effect = layer_.host().createContainer(kExpLayout);
  if (!at || !effect) return;
  fp::setVisible(layer_, *effect, "mExpNum", false);
  // Effects can overlap on one island: the first gets tag 999 and the second 1000, so each delayed
  // step removes its own and not the other's.
  const int tag = digitID_++;
  effect->asNode()->setTag(tag);
  at->addChild(effect->asNode());
  effect->runAnimation("Timeline1");
  // The holder keeps the effect until it goes 1.2 seconds later.
  at->runAction(host::Action::sequence({host::Action::delay(1.2), host::Action::callFunc(guard_.wrap([this, n, tag, effect] {
    // The page may have been left within the 1.2 seconds, and then there is no container to look
    // in.
    if (!container_) return;
    if (host::Node* node = container_->getVarNode(fp::numbered("mContNode", n)))
      if (host::Node* child = node->getChildByTag(tag)) node->removeChild(child);
  }))}));
}

// --- the mode popup

PetTrialModePage::PetTrialModePage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle().enter([this](host::PageContainer& c) { onEnter(c); });
  page_->presses()
      .numbered("onBtn", 1, 3,
                [this](int p) {
                  // The callback is copied before the call, because starting a training pops this
                  // popup and data may change while the callback is still running.
                  if (auto cb = data.callback) cb(p);
                })
      .close("onClose", [this] {
        data.initdata();
        fl::pages::popPageNow(layer_, kName);
      });
}

void PetTrialModePage::onOpen(const Opening& o, host::PageContainer* shown) {
  data = o;
  // When the popup is already on show it is drawn again for the new team; otherwise the enter
  // handler draws it later.
  if (shown) onEnter(*shown);
}

void PetTrialModePage::onEnter(host::PageContainer& c) {
  // The team is looked up at each draw rather than kept, so the popup shows the record the page
  // holds at that time.
  const PetTrialPage* trialPage = layer_.module<PetTrialPage>();
  const PetTrialTeam* t = trialPage ? trialPage->team(data.teamID) : nullptr;
  for (int p = 1; p <= 3; ++p) {
    fp::setLabel(layer_, c, fp::numbered("mRemainingTime", p),
                 layer_.host().maths().formatSecondsToTime(PetTrialPage::kTrialSeconds));
    fp::setVisible(layer_, c, fp::numbered("mBannerNum", p), true);
    fp::setVisible(layer_, c, fp::numbered("mBanner", p), true);
    // Without a record, or with fewer panels than modes, the mode keeps its layout texts for
    // reward and cost: with two panels, only mode 3 is skipped.
    if (!t || p > t->panel_size()) continue;
    // Modes count from 1 and panels from 0.
    const TrailPanel& panel = t->panel(p - 1);
    fp::setLabel(layer_, c, fp::numbered("mGainExp", p),
                 fp::langString(layer_, "@PetTrialReward", {host::Value(static_cast<double>(panel.addexp()))}));
    if (!panel.has_consumetotal()) continue;
    const auto& cost = panel.consumetotal();
    auto res = layer_.host().resources().getResInfoByTypeAndId(cost.itemtype(), cost.itemid(), cost.count());
    const std::string count = layer_.host().strings().toString(static_cast<double>(res && res->has_count() ? res->count() : cost.count()));
    if (auto icon = currencyIcon(cost.itemid())) {
      fp::setLabel(layer_, c, fp::numbered("mBannerNum", p), count);
      fp::setSprite(layer_, c, fp::numbered("mBanner", p), *icon);
    } else {
      // An item without a currency icon is named in text instead, with its name directly after the
      // count; if the lookup gives nothing, only the count is shown.
      fp::setLabel(layer_, c, fp::numbered("mBannerNum", p), count + (res ? res->name() : ""));
    }
  }
}

}  // namespace pets

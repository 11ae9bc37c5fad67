/*
 * Draws the own alliance's totems on every tick and turns taps into requests whose answers change
 * the totem data held by LianMeng. That module owns the list, the contribution and the automatic
 * repair switch; this page keeps only flags, a clock and the open question. Each tick runs draw
 * first, because it sets the two flags that decide whether the automatic repair clock advances and
 * whether a request goes out. Repair and draw answers are handled in two halves: a record method
 * updates the shared data, and an on method shows the result on the page.
 */
#include "alliance/totems/LianMengTotem.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "alliance/totems/LianMengTotemPopUp.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"

namespace alliance {

namespace {
// Caps the loops over the totem list and the numbered repair buttons, so a longer list from the
// server never reaches a sixth label or timer.
constexpr std::size_t kTotems = 5;

// The position counts from 1. restartTimers and draw must build the same name for a totem, or draw
// would not find the countdown the other one started.
std::string repairTimer(std::size_t position) { return "LMTotemRepair" + std::to_string(position); }
}  // namespace

// A negative time counts as zero and gives "0:0:0". The minutes are the whole minutes with full
// hours taken off: 7384 seconds are 123 minutes, 123 % 60 is 3, so the text is "2:3:4".
std::string repairClock(int seconds) {
  seconds = std::max(0, seconds);
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" + std::to_string(seconds % 60);
}

const TotemLook* totemLook(int totemID) {
  // The order of the rows is the order of the ids, since the id less kFirst is the index: id 5
  // takes row 2, "mbloodshui". A row moved or inserted would give totems another one's label and
  // icon.
  static constexpr TotemLook kLooks[] = {{"mbloodjin", "lianmeng/u_LianMengRBIcePic.png"},
                                         {"mbloodmu", "lianmeng/u_LianMengRBFirePic.png"},
                                         {"mbloodshui", "lianmeng/u_LianMengRBWindPic.png"},
                                         {"mbloodhuo", "lianmeng/u_LianMengRBDustPic.png"},
                                         {"mbloodtu", "lianmeng/u_LianMengRBThunderPic.png"}};
  constexpr int kFirst = 3;
  // The upper bound follows the table's size: with five rows, 3 + 5 makes 8 the first id refused.
  if (totemID < kFirst || totemID >= kFirst + static_cast<int>(std::size(kLooks))) return nullptr;
  return &kLooks[totemID - kFirst];
}

std::string totemHpLabel(int totemID) {
  const TotemLook* look = totemLook(totemID);
  return look ? look->hpLabel : "";
}

// The cost and contribution answers are tied to the request that was sent, which is how onCost
// learns the totem the quote is for. The repair answer is taken without its request, as both
// recordRepair and onRepair work from the answer alone.
LianMengTotem::LianMengTotem(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  layer_.require(LianMengTotemPopUp::kName);
  // The repair and the draw change the totems and the contribution whether
  // or not the page still stands when their answers come.
  answers_
      .on<LeagueStruct_pb::OPRepairTotemRet>(OP_League_pb::OPCODE_REPAIR_TOTEMRET_S,
                                             [this](host::PageContainer& c, const auto& m) { onRepair(c, m); })
      .records([this](const LeagueStruct_pb::OPRepairTotemRet& m) { recordRepair(m); })
      .onceAsked<LeagueStruct_ext_pb::OPGetTotemRepairCostRet>(
          OP_League_pb::OPCODE_TOTEM_REPAIR_COSTRET_S,
          [this](host::PageContainer& c, const LeagueStruct_ext_pb::OPGetTotemRepairCostRet& m,
                 const LeagueStruct_ext_pb::OPGetTotemRepairCost& asked) { onCost(c, m, asked.totemid()); })
      .onceAsked<LeagueStruct_ext_pb::OPReceiveTotemContributionRet>(
          OP_League_pb::OPCODE_RECEIVE_TOTEMCONTRIBUTIONRET_S,
          [this](host::PageContainer& c, const LeagueStruct_ext_pb::OPReceiveTotemContributionRet& m,
                 const LeagueStruct_ext_pb::OPReceiveTotemContribution&) { onDrawn(c, m); })
      .records([this](const LeagueStruct_ext_pb::OPReceiveTotemContributionRet& m,
                      const LeagueStruct_ext_pb::OPReceiveTotemContribution&) { recordDrawn(m); });
  // The way back asks the model for the alliance; one tap's request at a time.
  readsAllianceInfo(answers_);
  // The numbered buttons hand their position, 1 to 5, to onRepairButton, which uses it as an index
  // after taking 1 off; the range given here is what keeps that index valid.
  presses_
      .numbered("onLMT", 1, static_cast<int>(kTotems), [this](host::PageContainer& c, int n) { onRepairButton(c, n); })
      .on("onLMTRepair", [this] { onSwitch(); })
      .on("onDraw", [this](host::PageContainer& c) { onDraw(c); })
      .on("onAttack", [this] { fl::pages::changePageNow(layer_, "LianMengRobRank"); })
      .close("onRevert",
             [this] {
               // The main page shows on its answer.
               if (LianMeng* m = model(); m && m->LianMeng_gotoMainPage(&answers_)) fl::pages::leavesOnItsAnswer(layer_);
             })
      .on("onLMTotemMSG", [this] { layer_.host().messageBox().Msg_Box_Lan("@MAINPAGE_COMINGSOON"); })
      .on("onHelp", [this] {
        layer_.host().board().setField("LianMengHelpType", host::Value(2));
        fl::pages::changePageNow(layer_, "LianMengHelpPage");
      })
      // Buttons of the layout that do nothing here.
      .on("onLMTotem", [] {});
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengTotem",
      guard_.wrap(presses_.routed(lifeCycle())));
}

LianMeng* LianMengTotem::model() {
  return fl::pages::need<LianMeng>(layer_, kName);
}

// Also false when the model is missing. onRepairButton and onSwitch depend on that: they use the
// model without a null test once this has returned true.
bool LianMengTotem::officer() {
  const LianMeng* m = model();
  return m && (m->LeaguaBaseInfo.playerGrade == 3 || m->LeaguaBaseInfo.playerGrade == 4);
}

fl::LifeCycle LianMengTotem::lifeCycle() {
  return fl::LifeCycle()
      .init([this] { layer_.log("LianMengTotem.luaInit"); })
      .unload([this] { layer_.log("LianMengTotem.luaUnLoad"); })
      .message([this] { layer_.log("LianMengTotem.luaGameMessage"); })
      .exit([this] { layer_.log("LianMengTotem.luaExit"); })
      .load([this](host::PageContainer& c) {
        layer_.log("LianMengTotem.luaLoad");
        c.loadCcbiFile(kLayout);
        layer_.log("LianMengTotem layout " + c.loadedLayout());
      })
      .enter([this](host::PageContainer& c) {
        layer_.log("LianMengTotem.luaEnter");
        onEnter(c);
      })
      .execute([this](host::PageContainer& c) { onTick(c); });
}

// The contribution can be drawn only while its status is 1. recordDrawn sets the status to 3 on
// success, so a further tap after that gets the message and sends nothing.
void LianMengTotem::onDraw(host::PageContainer& c) {
  const LianMeng* m = model();
  if (m && m->LeagueTotemInfo.status == 1) {
    LeagueStruct_ext_pb::OPReceiveTotemContribution request;
    request.set_version(1);
    fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_RECEIVE_TOTEMCONTRIBUTIONRET_S,
                   OP_League_pb::OPCODE_RECEIVE_TOTEMCONTRIBUTION_C, request, true);
  } else {
    layer_.host().messageBox().Msg_Box_Lan("@TotemGetContributionNotCurrectTime");
  }
}

// Starts a countdown for each totem under repair from the time stored in its record. It runs on
// entry and after a repair answer has replaced the records, so that the timers follow the new
// times.
void LianMengTotem::restartTimers() {
  const LianMeng* m = model();
  if (!m) return;
  const auto& list = m->LeagueTotemInfo._totemInfoList;
  for (std::size_t i = 0; i < list.size() && i < kTotems; ++i)
    if (list[i].status == 3 && list[i].repairTime > 0)
      layer_.host().timers().createTimeCalcultor(repairTimer(i + 1), list[i].repairTime);
}

void LianMengTotem::onEnter(host::PageContainer& c) {
  restartTimers();
  draw(c);
  drawContribution(c);
  if (const LianMeng* m = model())
    fl::pages::setLabel(
        layer_, c, "mOpen",
        fl::pages::str(layer_, m->LeagueTotemInfo.autoRepairStatus ? "@AutoRepairOpen" : "@AutoRepairClose"));
}

// Status 1 or 2 shows received over total, for instance "20/100", and 3 shows that it was already
// drawn. With any other status the text stays empty, which clears what the label showed before.
void LianMengTotem::drawContribution(host::PageContainer& c) {
  const LianMeng* m = model();
  if (!m) return;
  const TotemInfo& t = m->LeagueTotemInfo;
  std::string text;
  if (t.status == 1 || t.status == 2)
    text = std::to_string(t.ReceiveContribution) + "/" + std::to_string(t.totalContribution);
  else if (t.status == 3)
    text = fl::pages::str(layer_, "@LMTotemContributionGained");
  fl::pages::setLabel(layer_, c, "mcontribution", text);
}

// Besides drawing, this works out repairing_ and waiting_ afresh: the first when a totem is being
// repaired, the second when a standing totem lacks hit points. onTick and onSwitch act on these
// values, so they are only as recent as the last draw.
void LianMengTotem::draw(host::PageContainer& c) {
  repairing_ = false;
  waiting_ = false;
  LianMeng* m = model();
  if (!m) return;
  host::TimeCalculator& timers = layer_.host().timers();
  auto& list = m->LeagueTotemInfo._totemInfoList;
  for (std::size_t i = 0; i < list.size() && i < kTotems; ++i) {
    TotemEntry& r = list[i];
    const std::size_t k = i + 1;
    const std::string overlay = "mLMTDestroy" + std::to_string(k);
    // Hidden first for each totem, so that one which is no longer ruined loses its overlay; only
    // status 2 shows it again.
    fl::pages::setVisible(layer_, c, overlay, false);
    std::string text;
    if (r.status == 1) {
      text = std::to_string(r.totemLeftHP) + "/" + std::to_string(r.totemTotalHP);
      if (r.totemLeftHP < r.totemTotalHP) waiting_ = true;
    } else if (r.status == 2) {
      text = fl::pages::str(layer_, "@LMTotemRuined");
      fl::pages::setVisible(layer_, c, overlay, true);
    } else if (r.status == 3 && r.repairTime <= 0) {
      // A repair whose time has run out is shown with full hit points, although the record keeps
      // its status 3 until an answer replaces the list.
      text = std::to_string(r.totemTotalHP) + "/" + std::to_string(r.totemTotalHP);
    } else if (r.status == 3) {
      repairing_ = true;
      const std::string timer = repairTimer(k);
      // A countdown already running under this name is left alone, and its remaining time is
      // written back into the record on the next line. The record therefore counts down with the
      // timer.
      if (!timers.hasKey(timer)) timers.createTimeCalcultor(timer, r.repairTime);
      r.repairTime = fl::toIntegerClamped<int>(timers.getTimeLeft(timer));
      if (r.repairTime <= 0) {
        repairing_ = false;
        // The end of a repair starts the wait for the next automatic request from zero.
        clock_ = 0;
        timers.removeTimeCalcultor(timer);
      }
      text = fl::pages::str(layer_, "@TotemRepairing") + repairClock(r.repairTime);
    } else {
      // An unknown status leaves the label with its earlier text.
      continue;
    }
    // A record without a known totem id has no label; the others still draw.
    const std::string label = totemHpLabel(r.totemID);
    if (!label.empty()) fl::pages::setLabel(layer_, c, label, text);
  }
}

void LianMengTotem::onTick(host::PageContainer& c) {
  draw(c);
  host::Host& h = layer_.host();
  // The repair question lapses here: once its timer has run out, the timer is removed and the
  // question withdrawn by the number kept when it was shown.
  if (h.timers().hasKey(kEnsureTimer) && h.timers().getTimeLeft(kEnsureTimer) <= 0) {
    h.timers().removeTimeCalcultor(kEnsureTimer);
    // Another question (an expulsion) may hold the dialog now: it stays.
    fl::DecisionPage* decision = layer_.module<fl::DecisionPage>();
    if (decision && ensureQuestion_) decision->withdraw(*ensureQuestion_);
    ensureQuestion_.reset();
  }
  // The clock stands still while a totem is under repair, so that time does not count towards the
  // next automatic request.
  if (repairing_) return;
  clock_ += h.gamePrecedure().getFrameTime();
  if (clock_ > kAutoRepairEvery) {
    // Taking the interval off instead of setting zero keeps the remainder: 15.2 becomes 0.2, and
    // the average interval stays at 15 seconds. This happens even when the conditions below let no
    // request go out.
    clock_ -= kAutoRepairEvery;
    const LianMeng* m = model();
    if (waiting_ && m && m->LeagueTotemInfo.autoRepairStatus && enoughMoney_) sendRepair(-1, true);
  }
}

// A totem id repairs that one totem. Both the automatic repair and the change of the switch pass
// -1 instead, with autoRepair carrying the wanted state of the switch.
void LianMengTotem::sendRepair(int totemID, bool autoRepair) {
  LeagueStruct_pb::OPRepairTotem request;
  request.set_totemid(totemID);
  request.set_type(1);
  request.set_autorepair(autoRepair);
  // The table keeps the repair as on its way: a player's second repair or
  // switch waits for the first one's answer. Asked after the page left (a
  // dialog answered late), its answer still reaches the totems.
  fl::pages::ask(layer_, answers_, OP_League_pb::OPCODE_REPAIR_TOTEMRET_S, OP_League_pb::OPCODE_REPAIR_TOTEM_C, request,
                 true);
}

void LianMengTotem::onRepairButton(host::PageContainer& c, int position) {
  if (!officer()) {
    layer_.host().messageBox().Msg_Box_Lan("@LianMengTotemRepairCantStart");
    return;
  }
  const LianMeng* m = model();
  const int id = LianMeng::LeagueTotemIndex[static_cast<std::size_t>(position - 1)];
  const auto& list = m->LeagueTotemInfo._totemInfoList;
  // The list may hold fewer totems than the layout has buttons; this test must come before the
  // access by position below.
  if (static_cast<std::size_t>(position) > list.size()) {
    layer_.log("LianMengTotem: no totem at position " + std::to_string(position));
    return;
  }
  const TotemEntry& r = list[static_cast<std::size_t>(position - 1)];
  // Full hit points are tested before the status. A damaged totem already under repair (status 3)
  // matches neither branch, so its tap does nothing.
  if (r.totemLeftHP >= r.totemTotalHP) {
    layer_.host().messageBox().Msg_Box_Lan("@TotemRepairingBloodFull");
  } else if (r.status == 1 || r.status == 2) {
    // One quote on its way (the kit holds a second tap's), and the dialog
    // quotes the totem its request named.
    LeagueStruct_ext_pb::OPGetTotemRepairCost request;
    request.set_totemid(id);
    fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_TOTEM_REPAIR_COSTRET_S,
                   OP_League_pb::OPCODE_TOTEM_REPAIR_COST_C, request, true);
  }
}

// While a repair runs, the automatic repair cannot be switched on, but an alliance that has it on
// can still open the popup and switch it off.
void LianMengTotem::onSwitch() {
  if (!officer()) {
    layer_.host().messageBox().Msg_Box_Lan("@LianMengTotemRepairCantStart");
    return;
  }
  const LianMeng* m = model();
  if (repairing_ && !m->LeagueTotemInfo.autoRepairStatus) {
    layer_.host().messageBox().Msg_Box_Lan("@LianMengTotemNotAutoRepair");
    return;
  }
  // The switch is read again when the choice is made, since an answer may have changed it while
  // the popup was open. Choosing the state it already has sends nothing.
  LianMengTotemPopUp::Callback chosen = guard_.wrap([this](bool on) {
    const LianMeng* model_ = model();
    if (model_ && on != model_->LeagueTotemInfo.autoRepairStatus) sendRepair(-1, on);
  });
  fl::pages::open<LianMengTotemPopUp>(layer_, {std::move(chosen)});
}

void LianMengTotem::onCost(host::PageContainer& c, const LeagueStruct_ext_pb::OPGetTotemRepairCostRet& a, int target) {
  // One quote per tap: with none owed any more, a further quote asks nothing.
  answers_.answeredAll(c, OP_League_pb::OPCODE_TOTEM_REPAIR_COSTRET_S);
  fl::DecisionPage* decision = layer_.module<fl::DecisionPage>();
  if (!decision) return;
  host::Host& h = layer_.host();
  // The number returned by show identifies this question, so that onTick can withdraw it without
  // touching another one in the same dialog.
  ensureQuestion_ = decision->show(std::to_string(a.cost()) + fl::pages::str(layer_, "@LianMengTotemRepairEnsure"),
                                   guard_.wrap([this, target](bool yes) {
                                     // An answered question has nothing left to lapse.
                                     layer_.host().timers().removeTimeCalcultor(kEnsureTimer);
                                     ensureQuestion_.reset();
                                     // The totem this dialog quotes, whatever was tapped since.
                                     if (yes) sendRepair(target, false);
                                   }));
  // Starts the five seconds the player has to answer; onTick looks at this timer.
  h.timers().createTimeCalcultor(kEnsureTimer, kEnsureSeconds);
}

// The order matters: the timers restart from the list just stored, and the notice is chosen before
// the last line overwrites the old switch. If the switch was off and the answer has it on with
// status 1, the notice is "@AutoRepairOpenMsg"; an unchanged switch leaves it empty.
void LianMengTotem::recordRepair(const LeagueStruct_pb::OPRepairTotemRet& a) {
  LianMeng* m = model();
  if (!m) return;
  TotemInfo& t = m->LeagueTotemInfo;
  storeTotems(t._totemInfoList, a._toteminfolist());
  restartTimers();
  // Status 2 means the money did not suffice; from then on onTick sends no automatic repair.
  if (a.status() == 2) enoughMoney_ = false;
  repairNotice_.clear();
  if (a.autorepair()) {
    if (a.status() != 2 && !t.autoRepairStatus) repairNotice_ = "@AutoRepairOpenMsg";
  } else if (t.autoRepairStatus) {
    repairNotice_ = "@AutoRepairCloseMsg";
  }
  t.autoRepairStatus = a.autorepair();
}

void LianMengTotem::onRepair(host::PageContainer& c, const LeagueStruct_pb::OPRepairTotemRet& a) {
  if (!model()) return;
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (a.status()) {
    case 1:
      box.Msg_Box_Lan("@LianMengTotemRepairDone");
      break;
    case 2:
      box.Msg_Box_Lan("@LianMengTotemRepairFailed2");
      break;
    case 3:
      box.Msg_Box_Lan("@LianMengTotemRepairFailed3");
      break;
    default:
      box.Msg_Box_Lan("@LianMengTotemRepairFailed");
      break;
  }
  // A switch that is off decides the text before the status is looked at, so the lack of money is
  // named only while the automatic repair is on.
  const char* text = !a.autorepair()   ? "@AutoRepairClose"
                     : a.status() == 2 ? "@LianMengTotemAutoRepairNoMoney"
                                       : "@AutoRepairOpen";
  if (!repairNotice_.empty()) box.Msg_Box_Lan(repairNotice_);
  fl::pages::setLabel(layer_, c, "mOpen", fl::pages::str(layer_, text));
}

// Any status but 1 leaves the figures alone. The amount received is added to what the player has
// left, while the player's total is replaced by the server's figure, and only if the answer
// carries one.
void LianMengTotem::recordDrawn(const LeagueStruct_ext_pb::OPReceiveTotemContributionRet& a) {
  LianMeng* m = model();
  if (!m || a.status() != 1) return;
  m->LeaguaBaseInfo.playerLeftContribution += a.receivecontribution();
  if (a.has_playercontribution()) m->LeaguaBaseInfo.playerTotalContribution = a.playercontribution();
  m->LeagueTotemInfo.status = 3;
  // The page, when it stands, shows the contribution drawn.
  if (host::PageContainer* c = answers_.entered())
    fl::pages::setLabel(layer_, *c, "mcontribution", fl::pages::str(layer_, "@LMTotemContributionGained"));
}

// Only reports the outcome; the figures and the label are the work of recordDrawn.
void LianMengTotem::onDrawn(host::PageContainer& c, const LeagueStruct_ext_pb::OPReceiveTotemContributionRet& a) {
  answers_.answeredAll(c, OP_League_pb::OPCODE_RECEIVE_TOTEMCONTRIBUTIONRET_S);
  if (!model()) return;
  layer_.host().messageBox().Msg_Box_Lan(a.status() == 1 ? "@LianMengTotemReceiveSuccess"
                                                         : "@LianMengTotemReceiveFailed");
}

}  // namespace alliance

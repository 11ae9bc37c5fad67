/*
 * Drives a page with two panels from one state struct: status 0 shows the offer to buy a trial,
 * another value the coach's offer. The trial and motivate presses check the state and send a
 * request but leave the state as it is; the answers' records update it along with the player's
 * balances, and the page handlers redraw from it. The version starts at 0, becomes 1 with an init
 * answer and goes out with the requests. A talk bubble runs beside this on a timer that ends after
 * about two seconds or when the page exits.
 */
#include "ship/auren-trial/AurenTrial.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "tasks/JumpPage.h"
#include "host/ServerDateManager.h"

namespace ship {

namespace pb = Auren_pb;

namespace {
constexpr host::Color3B kRed{255, 0, 0};
constexpr host::Color3B kWhite{255, 255, 255};

// Sets white as well as red, because the same label is painted again at the next redraw and would
// otherwise stay red after the shortage is over.
void paint(host::PageContainer& c, const char* name, bool red) {
  if (host::Label* l = c.getVarLabelBMFont(name)) l->setColor(red ? kRed : kWhite);
}
}  // namespace

AurenTrial::AurenTrial(fl::FeatureLayer& layer) : layer_(layer) {
  // Registers the answer handlers before the creation hook below makes the page reachable.
  declareAnswers();
  presses_.on("onTrial", [this](host::PageContainer& c) { onTrial(c); })
      .on("onMotivatePotential", [this](host::PageContainer& c) { onMotivate(c); })
      .on("onTrialEnd",
          [this](host::PageContainer& c) {
            pb::OPEnd m;
            m.set_version(AurenTrialData.version);
            fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_AUREN_TRIAL_END_S, OP_pb::OPCODE_AUREN_TRIAL_END_C, m,
                           true);
          })
      .on("onDZHelp", [this] { showHelp(); })
      .on("onTeam", [this] {
        // Written before the jump so that the value is already on the board when the team page
        // comes up.
        layer_.host().board().setVarible("JumpPageContentType", "2");
        if (auto* jump = layer_.module<tasks::JumpPage>()) jump->jumpPage("TeamPage", 1, 0, std::nullopt, std::nullopt);
      });
  fl::pages::defineCreationHook(layer_, answers_, "OnCreate__AurenTrial", guard_.wrap(presses_.routed(lifeCycle())));
}

// --- helpers

double AurenTrial::silver() const {
  // Silver is kept as text in the user record, unlike gold, so it is parsed at each call and
  // compared as a double.
  const std::string text = layer_.host().serverData().getUserBasicInfo().silvercoins();
  const auto n = fl::toNumber(text);
  if (!n) layer_.log("AurenTrial: silver \"" + text + "\" is no number; 0 is used");
  return n.value_or(0);
}

std::int64_t AurenTrial::gold() const { return layer_.host().serverData().getUserBasicInfo().goldcoins(); }

std::int64_t AurenTrial::points() const {
  // A player without a record for this item has no points yet.
  const host::ToolInfo* tool = layer_.host().serverData().getUserToolInfoByItemId(AurenToolItemID);
  return tool ? tool->count() : 0;
}

void AurenTrial::say(const std::string& key, const std::vector<host::Value>& values) {
  layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, key, values));
}

// --- events

fl::LifeCycle AurenTrial::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        // Kept for the bubble's timer, which fires outside any page event and has no container of
        // its own.
        shown_ = &c;
        // Copied now, so the message carries the version as it was on entry: 0 until an init
        // answer has arrived, 1 afterwards.
        const int version = AurenTrialData.version;
        fl::pages::send<pb::OPInit>(layer_, OP_pb::OPCODE_AUREN_TRIAL_INIT_C, true,
                                    [version](pb::OPInit& m) { m.set_version(version); });
      })
      .exit([this] {
        // The bubble's timer must not reach a page that is gone.
        stopBubble();
        shown_ = nullptr;
      })
      .unload([this] { layer_.log("onUnLoad"); });
}

void AurenTrial::showHelp() {
  std::vector<fl::HelpRecord> rows;
  // Entries are separated by "#" and their two parts by "_": "1_first#2_second" gives two rows.
  // Parts after the second are ignored.
  for (const std::string& entry : fl::Split(state.helpInfo, "#")) {
    const auto parts = fl::Split(entry, "_");
    if (parts.size() < 2) {
      layer_.log("AurenTrial: help entry \"" + entry + "\" has no \"_\"; skipped");
      continue;
    }
    rows.push_back({parts[0], parts[1]});
  }
  if (fl::Common* common = layer_.module<fl::Common>())
    common->CommonHelpPageVar.set(layer_.host().language(), std::move(rows), "@Explanation");
  fl::pages::postPushPage(layer_, "CommonHelpPage");
}

void AurenTrial::onTrial(host::PageContainer& c) {
  // The same two conditions disable the button in refreshPage. They are checked again here because
  // silver can change between a redraw and the press.
  if (state.trialLeftCount <= 0) return say("@AurenTrialError1");
  if (static_cast<double>(state.trialCost) > silver()) return say("@AurenTrialError2");
  pb::OPTrial m;
  m.set_version(AurenTrialData.version);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_AUREN_TRIAL_S, OP_pb::OPCODE_AUREN_TRIAL_C, m, true);
}

void AurenTrial::onMotivate(host::PageContainer& c) {
  if (state.motivateLeftCount <= 0) return say("@AurenTrialError3");
  if (state.motivateCost > gold()) return say("@AurenTrialError4");
  pb::OPMotivate m;
  m.set_version(AurenTrialData.version);
  host::CostWarningPage& warning = layer_.host().costWarning();
  // With the warning switched on, this method sends nothing itself: the finished request is handed
  // over as bytes with its opcode. The answer still arrives at the handler registered in
  // declareAnswers, whichever way the request went out.
  if (warning.getToggleStatus()) {
    const host::Label* cost = c.getVarLabelBMFont("mCost2");
    // The dialog quotes the cost as the page displays it and falls back to the state when the
    // label is missing.
    const std::string shown = cost ? cost->getString() : std::to_string(state.motivateCost);
    warning.showPage(fl::pages::str(layer_, "@DoConfirm"),
                     fl::pages::langString(layer_, "@CW_MotivatePotential", {host::Value(shown)}),
                     OP_pb::OPCODE_AUREN_TRIAL_MOTIVATE_C, m.SerializePartialAsString(), true);
    return;
  }
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_AUREN_TRIAL_MOTIVATE_S, OP_pb::OPCODE_AUREN_TRIAL_MOTIVATE_C, m,
                 true);
}

// --- answers

void AurenTrial::applyTrial(const pb::TrialInfo& t) {
  state.trialCost = t.trialcost();
  state.trialLeftCount = t.trialleftcount();
  state.trialMaxCount = t.trialmaxcount();
  // The total goes into the player's existing item record, which is where points() reads it.
  // Without that record nothing is stored.
  if (t.has_totalaurenpoint())
    if (host::ToolInfo* tool = layer_.host().serverData().getUserToolInfoByItemId(AurenToolItemID))
      tool->set_count(t.totalaurenpoint());
}

void AurenTrial::applyMotivate(const pb::MotivateInfo& m) {
  state.coachItemId = m.coachitemid();
  state.aurenPoint = m.aurenpoint();
  state.motivateCost = m.motivatecost();
  state.motivateLeftCount = m.motivateleftcount();
  state.motivateMaxCount = m.motivatemaxcount();
  // Silver and gold are optional in the answer; when absent, the balance on hand stays as it is.
  if (m.has_leftsilver()) layer_.host().scriptMath().modifySilverCoins(std::to_string(m.leftsilver()));
  if (m.has_leftgold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.leftgold());
}

// Every answer redraws the whole page. What an answer spends and gives (the
// silver, gold and points, and the trial's counts) is taken as its records,
// so a trial or a motivation answered after the page was left still counts.
void AurenTrial::declareAnswers() {
  answers_
      .on<pb::OPInitRet>(OP_pb::OPCODE_AUREN_TRIAL_INIT_S,
                         [this](host::PageContainer& c, const pb::OPInitRet&) { refreshPage(c); })
      .records([this](const pb::OPInitRet& m) {
        // The init answer restores whichever panel fits the trial's stage, so a trial begun
        // earlier reopens on the coach's offer.
        state.status = m.endflag();
        // An answer without help text leaves the earlier text in place for showHelp.
        if (m.has_helpinfo()) state.helpInfo = m.helpinfo();
        if (m.has_trialinfo()) applyTrial(m.trialinfo());
        if (m.has_motivateinfo()) applyMotivate(m.motivateinfo());
        AurenTrialData.version = 1;
      })
      .on<pb::MotivateInfo>(OP_pb::OPCODE_AUREN_TRIAL_S,
                            [this](host::PageContainer& c, const pb::MotivateInfo&) { refreshPage(c); })
      .records([this](const pb::MotivateInfo& m) {
        // This answer carries just the coach's offer. The trial's cost and remaining count stay
        // unchanged until an init or end answer brings new ones.
        state.status = 1;
        applyMotivate(m);
      })
      .on<pb::OPMotivateRet>(OP_pb::OPCODE_AUREN_TRIAL_MOTIVATE_S,
                             [this](host::PageContainer& c, const pb::OPMotivateRet& m) {
                               // The multiple is announced from the message and only while a page
                               // is there to receive it; the record below stores it in either
                               // case.
                               say("@MotivateTimes", {host::Value(static_cast<double>(m.multiple()))});
                               refreshPage(c);
                             })
      .records([this](const pb::OPMotivateRet& m) {
        applyMotivate(m.motivateinfo());
        state.multiple = m.multiple();
      })
      .on<pb::OPEndRet>(OP_pb::OPCODE_AUREN_TRIAL_END_S,
                        [this](host::PageContainer& c, const pb::OPEndRet&) { refreshPage(c); })
      .records([this](const pb::OPEndRet& m) {
        applyTrial(m.trialinfo());
        // Back to the first panel, whose numbers have just been renewed by applyTrial.
        state.status = 0;
      });
}

// --- drawing

void AurenTrial::refreshPage(host::PageContainer& c) {
  auto label = [&](const char* name, const std::string& text) { fl::pages::setLabel(layer_, c, name, text); };
  const bool first = state.status == 0;
  fl::pages::setVisible(layer_, c, "mNode1", first);
  fl::pages::setVisible(layer_, c, "mNode2", !first);
  if (first) {
    // Having exactly the cost is enough: with a cost of 500, silver of 499 is poor and 500 is not.
    // A shortage turns the cost red, an exhausted count turns the count red, and either one
    // disables the button.
    const bool poor = static_cast<double>(state.trialCost) > silver();
    const bool none = state.trialLeftCount <= 0;
    label("mCost", std::to_string(state.trialCost));
    paint(c, "mCost", poor);
    label("mResidueDegreeNum", std::to_string(state.trialLeftCount) + "/" + std::to_string(state.trialMaxCount));
    paint(c, "mResidueDegreeNum", none);
    fl::pages::setEnabled(layer_, c, "mTrialBtn", !poor && !none);
    label("mExistingNum", std::to_string(points()));
    return;
  }
  // An unknown coach gives an empty name in the hint.
  const auto coach = layer_.host().crewViews().disciple(state.coachItemId, true);
  label("mHint", fl::pages::langString(layer_, "@AurenGuide", {host::Value(coach ? coach->name : std::string())}));
  fl::Common* common = layer_.module<fl::Common>();
  // The picture's name is the configured prefix followed by the coach's id; without the common
  // module the prefix is empty.
  fl::pages::setSprite(layer_, c, "mPoster",
                       (common ? common->getSettingVar("AurenTrialCaochPic") : std::string()) + std::to_string(state.coachItemId));
  const bool poor = state.motivateCost > gold();
  const bool none = state.motivateLeftCount <= 0;
  label("mCost2", std::to_string(state.motivateCost));
  paint(c, "mCost2", poor);
  label("mResidueDegreeNum2", std::to_string(state.motivateLeftCount) + "/" + std::to_string(state.motivateMaxCount));
  paint(c, "mResidueDegreeNum2", none);
  label("mThisTime", fl::pages::str(layer_, "@ThisTime"));
  label("mThisTimeNume", std::to_string(state.aurenPoint));
  fl::pages::setEnabled(layer_, c, "mMotivatePotentialBtn", !poor && !none);
  // A redraw while a bubble is up, such as after a motivation, must not start a second timer:
  // bubbleTimer_ holds one id, and the first could no longer be stopped.
  if (state.noBubble) startBubble(c);
}

void AurenTrial::startBubble(host::PageContainer& c) {
  host::Host& h = layer_.host();
  // This seeds the host's random source, not a private one, so later draws from it follow this
  // seed too.
  h.random().seed(static_cast<std::uint32_t>(h.gamePrecedure().getServerTime()));
  const int n = h.random().uniform(1, 2);
  // Coach 12 with a draw of 2 shows the text under "@AurenTrialTalk12_2".
  fl::pages::setLabel(layer_, c, "mTalk",
                      fl::pages::str(layer_, "@AurenTrialTalk" + std::to_string(state.coachItemId) + "_" + std::to_string(n)));
  fl::pages::setVisible(layer_, c, "mTalkNode", true);
  state.noBubble = false;
  bubbleElapsed_ = 0;
  // Interval 0 runs the function at every frame, and it sums the frame times itself. At 1.9 a
  // further 0.2 makes 2.1, which reaches the limit and hides the bubble.
  bubbleTimer_ = h.scheduler().scheduleScriptFunc(guard_.wrap([this](double dt) {
    bubbleElapsed_ += dt;
    if (bubbleElapsed_ < kBubbleSeconds) return;
    // The page is taken from shown_ and not captured from startBubble, where the reference could
    // outlive its container.
    host::PageContainer* page = shown_;
    stopBubble();
    if (page) fl::pages::setVisible(layer_, *page, "mTalkNode", false);
  }), 0, false);
}

void AurenTrial::stopBubble() {
  // Also called when no timer runs, as on leaving the page before a bubble was started. Setting
  // noBubble lets the next redraw of the coach's panel show a new one.
  if (bubbleTimer_) layer_.host().scheduler().unscheduleScriptEntry(*bubbleTimer_);
  bubbleTimer_.reset();
  state.noBubble = true;
}

}  // namespace ship

/*
 * Drives a page on which one piece is smelted in one of three types. onEnter takes the piece from
 * EquipSelect and asks for its base info; the answer fills flags and redraws through refreshPage,
 * and a smelt answer can send its own base info down the same path. armState names the arm
 * animation started last and onAnimationDone picks the next one from it, so animations have to be
 * started through startArm. The entries of flags.chooseFlag decide whether a tap arms a type or
 * sends the request.
 */
#include "equipment/EquipSmelt.h"

#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "equipment/EquipPicker.h"
#include "equipment/EquipQuenchPage.h"
#include "equipment/EquipSelect.h"
#include "equipment/EquipText.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"

namespace fl::equip {

namespace {

// These tables are indexed by type minus 1, so their order must follow the types 1 to 3 that the
// buttons pass and the request carries.
const char* const kTypeLabels[] = {"mReformInitial", "mReformMedium", "mReformUltimate"};
const char* const kTypeKeys[] = {"@equipReformInitial", "@equipReformMedium", "@equipReformUltimate"};
const char* const kIncreaseLabels[] = {"mPBInitialText", "mPBMediumText", "mPBUltimateText"};

}  // namespace

EquipSmelt::EquipSmelt(FeatureLayer& layer) : layer_(layer) {
  CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .animationDone([this](host::PageContainer& c) { onAnimationDone(c); });
  page_->answers()
      .on<EquipSmelt_pb::OpGetBaseInfoRet>(
          OP_pb::OPCODE_GET_EQUIP_SMELT_INFO_RET_S,
          [this](host::PageContainer& c, const EquipSmelt_pb::OpGetBaseInfoRet& m) { onReceiveReplaceInfo(c, m); })
      .on<EquipSmelt_pb::OPDoSmeltRet>(
          OP_pb::OPCODE_DO_EQUIP_SMELT_RET_S,
          [this](host::PageContainer& c, const EquipSmelt_pb::OPDoSmeltRet& m, const EquipSmelt_pb::OPDoSmelt* asked) {
            onReceiveSmeltInfo(c, m, asked);
          })
      // The tools were spent and the piece changed on a success, and on a
      // failed smelt too.
      .records([this](const EquipSmelt_pb::OPDoSmeltRet& m) {
        if (m.status() == 1 || m.status() == 9) takeSmeltRecords(layer_, m);
      });
  page_->presses()
      .on("onAddEquip", [this] { onAddEquip(); })
      .on("onReformInitial", [this](host::PageContainer& c) { onChooseFlag(c, 1); })
      .on("onReformMedium", [this](host::PageContainer& c) { onChooseFlag(c, 2); })
      .on("onReformUltimate", [this](host::PageContainer& c) { onChooseFlag(c, 3); })
      .on("onHelp",
          [this] {
            if (Common* common = layer_.module<Common>()) common->goHelpPage(helpText);
          })
      // The layout's other buttons do nothing on this page.
      .on("onDisassemble", [] {})
      .on("onQualityFrame", [] {})
      .on("onUpgrade", [] {});

  // The host's own creation hook for this page: its log line, then the page's handler.
  pages::defineOwnCreationHook(layer_, *page_, "OnCreat_EquipSmelt");
}

void EquipSmelt::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  if (host::Label* d = c.getVarLabelBMFont("mDescription")) {
    d->setVisible(false);
    pages::setLabel(layer_, c, "mDescription", "");
  }
}

void EquipSmelt::onEnter(host::PageContainer& c) {
  auto* select = layer_.module<EquipSelect>();
  flags.selectEquipId = select ? select->selectedId.value_or(0) : 0;
  // An item id of 0 means the view has no such piece. The choice is then cleared in the picker as
  // well, so that it does not go on marking that piece or hand it over on the next visit.
  if (layer_.host().equipViews().equip(flags.selectEquipId).itemID == 0) {
    flags.selectEquipId = 0;
    if (select) select->selectedId = 0;
  }

  EquipSmelt_pb::OpGetBaseInfo m;
  m.set_version(1);
  // A choice that does not fit the request is dropped: the page asks as with none.
  const auto wire = fl::fittingId<std::int32_t>(layer_, "EquipSmelt", "piece", flags.selectEquipId);
  if (!wire) flags.selectEquipId = 0;
  // With no piece the request still goes out, with the equipid field left unset.
  if (wire && *wire != 0) m.set_equipid(*wire);
  pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_GET_EQUIP_SMELT_INFO_RET_S, OP_pb::OPCODE_GET_EQUIP_SMELT_INFO_C,
             m, true);

  for (int i = 1; i <= 3; ++i) Common::setNodeVisible(c.getVarNode("mBannerBtn" + std::to_string(i)), false);
  setArm(c, 1);
  setAllTypes(flags.selectEquipId == 0 ? kDirect : kReady);
  changeWord(c, 0);
  for (const char* name : kIncreaseLabels) pages::setLabel(layer_, c, name, "0%");
  startArm(c, "respire1");

  // The line-up and cabin pages leave these behind; a later line-up visit must not act on them.
  if (Common* common = layer_.module<Common>()) {
    common->getBlackBoardVariable(host::Value("CurrFruitPosition"), true);
    common->getBlackBoardVariable(host::Value("ChangeFromCabin"), true);
  }
}

void EquipSmelt::onExit(host::PageContainer&) {
  layer_.log("EquipSmelt.onExit");
  // Leaving during the quench animation would otherwise keep the block up, since its usual release
  // waits for that animation to end.
  touch_.lift(layer_);
}

// --- the arm

void EquipSmelt::setArm(host::PageContainer& c, int hand) {
  for (const char* name : {"mAnimation1", "mAnimation2"})
    if (host::Sprite* s = c.getVarSprite(name)) s->setTexture(handPicture(hand));
}

void EquipSmelt::startArm(host::PageContainer& c, const std::string& name) {
  armState = name;
  c.runAnimation(name);
}

// Chains the arm animations. After a tap on type 2, switch1 ends, the hand picture becomes that of
// nextArm, 2, and switch2 runs, followed by respire3. The picture changes between the two halves
// of the switch. The ends of respire1 and respire3 start nothing here.
void EquipSmelt::onAnimationDone(host::PageContainer& c) {
  const std::string ended = armState;
  if (ended == "respire2" || ended == "switch2") {
    startArm(c, "respire3");
  } else if (ended == "switch1") {
    setArm(c, flags.nextArm);
    startArm(c, "switch2");
  } else if (ended == "quench") {
    touch_.lift(layer_);
    startArm(c, "respire3");
  }
}

// --- buttons

void EquipSmelt::onAddEquip() {
  auto* select = layer_.module<EquipSelect>();
  auto* quench = layer_.module<EquipQuenchPage>();
  if (!select || !quench) return;
  flags.lastArm = 0;
  select->offer(quench->equipFilter());
  // The picker comes back here, the page the host created.
  select->markPrevPage(kName, "");
}

void EquipSmelt::onChooseFlag(host::PageContainer& c, int type) {
  if (type < 1 || type > 3) return;
  int& state = flags.chooseFlag[static_cast<std::size_t>(type - 1)];
  if (state == kReady) {
    // The type armed before goes back to ready: with type 1 armed, a tap on 2 turns {1, 0, 0} into
    // {0, 1, 0}. This must come before the line below, because lastArm outlives a visit and can be
    // the tapped type itself, which has to end up armed.
    if (flags.lastArm >= 1 && flags.lastArm <= 3) flags.chooseFlag[static_cast<std::size_t>(flags.lastArm - 1)] = kReady;
    state = kArmed;
    flags.lastArm = type;
    changeWord(c, type);
    flags.nextArm = type;
    startArm(c, "switch1");
    playEffect(layer_, kSoundChange);
  } else {
    // Reached for an armed and for a direct type. Sending does not change the state, so the type
    // stays armed for another smelt.
    sendSmelt(type);
  }
}

void EquipSmelt::sendSmelt(int type) {
  const auto wire = fl::fittingId<std::int32_t>(layer_, "EquipSmelt", "piece", flags.selectEquipId);
  if (!wire) return;
  // One smelt per request, and one on its way at a time.
  pages::ask<EquipSmelt_pb::OPDoSmelt>(layer_, page_->answers(), OP_pb::OPCODE_DO_EQUIP_SMELT_RET_S,
                                       OP_pb::OPCODE_DO_EQUIP_SMELT_C, true, [&](EquipSmelt_pb::OPDoSmelt& m) {
                                         m.set_equipid(*wire);
                                         m.set_type(type);
                                       });
}

// --- answers

void EquipSmelt::onReceiveReplaceInfo(host::PageContainer& c, const EquipSmelt_pb::OpGetBaseInfoRet& msg) {
  flags.status = msg.status();
  // Only these two statuses bring values to draw; with others the earlier values and the drawing
  // stay. A 2 is both drawn and reported.
  if (msg.status() == 1 || msg.status() == 2) {
    takeSmeltTools(layer_, msg, flags, true);
    takeSmeltNumbers(layer_, msg, flags);
    helpText = msg.helpinfo();
    refreshPage(c);
  }
  if (msg.status() != 1) statusMessage(layer_, "@EquipSmeltBaseError", msg.status());
}

void EquipSmelt::onReceiveSmeltInfo(host::PageContainer& c, const EquipSmelt_pb::OPDoSmeltRet& msg,
                                    const EquipSmelt_pb::OPDoSmelt* asked) {
  // Stored before the base info is handled, because refreshPage reads it to decide whether to
  // restart the arm.
  flags.smeltStatus = msg.status();
  switch (msg.status()) {
    case 1:
      // The redraw comes first, since it may start respire2 itself. Started after it, quench is
      // the state onAnimationDone sees, and that end lifts the block set here.
      onReceiveReplaceInfo(c, msg.baseinfo());
      touch_.block(layer_);
      startArm(c, "quench");
      playEffect(layer_, kSoundConfirm);
      break;
    case 2:
      onReceiveReplaceInfo(c, msg.baseinfo());
      statusMessage(layer_, "@EquipSmeltError", 2);
      break;
    case 9:
      onReceiveReplaceInfo(c, msg.baseinfo());
      statusMessage(layer_, "@EquipSmeltError", 9);
      playEffect(layer_, kSoundFailed);
      break;
    default:
      statusMessage(layer_, "@EquipSmeltError", msg.status());
      break;
  }
  // The kind the answered request smelted; the one armed last for an answer no request waits for.
  const int armed = asked ? asked->type() : flags.lastArm;
  // A base info status of 5 takes the type out of the armed state: for type 3, {0, 0, 1} becomes
  // {0, 0, 2} and its label shows the type's name again. The request's own type is used because
  // the player may have armed another one while waiting.
  if (armed >= 1 && armed <= 3 && flags.chooseFlag[static_cast<std::size_t>(armed - 1)] == kArmed && flags.status == 5) {
    flags.chooseFlag[static_cast<std::size_t>(armed - 1)] = kDirect;
    changeWord(c, 0);
  }
}

// --- drawing

void EquipSmelt::refreshPage(host::PageContainer& c) {
  const host::EquipView e = layer_.host().equipViews().equip(flags.selectEquipId);
  const bool chosen = flags.selectEquipId != 0;
  if (auto key = kindAttributeKey(e.type))
    pages::setLabel(layer_, c, "mAddEquipText1", pages::str(layer_, *key) + numberToText(flags.baseValue));
  pages::setLabel(layer_, c, "mAddEquipText2", "+" + numberToText(flags.totalRate) + "%");
  pages::setLabel(layer_, c, "mAddEquipText3", "(+" + numberToText(flags.totalAdd) + ")");
  if (host::Sprite* pic = c.getVarSprite("mPic")) pic->setTexture(e.iconPic);
  // C and D have no letter: the badge is hidden rather than show another piece's grade.
  if (host::Sprite* q = c.getVarSprite("mQualityPic")) {
    auto letter = qualityLetter(e.quality);
    if (letter) q->setTexture(*letter);
    q->setVisible(letter.has_value());
  }
  // Only rows with a tool are written, at most three: two tools fill rows 1 and 2 and leave row 3
  // as it was.
  for (std::size_t i = 0; i < flags.needToolsInfo.size() && i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    const SmeltTool& t = flags.needToolsInfo[i];
    pages::setLabel(layer_, c, "mOwnText" + n, pages::str(layer_, "@alreadyGot") + ":" + numberToText(static_cast<double>(t.count)));
    if (host::Sprite* s = c.getVarSprite("mRes" + n)) s->setTexture(t.icon);
    Common::setNodeVisible(c.getVarNode("mBannerBtn" + n), chosen);
  }
  // After a failed smelt, status 9, the arm keeps the animation it has.
  if (flags.smeltStatus != 9) startArm(c, chosen ? "respire2" : "respire1");
  setArm(c, flags.nextArm);
  // With a piece the states are kept, so an armed type stays armed through a redraw. Without one,
  // taps send directly.
  if (!chosen) {
    setAllTypes(kDirect);
    changeWord(c, 0);
  }
  for (int t = 1; t <= 3; ++t)
    pages::setLabel(layer_, c, kIncreaseLabels[t - 1], "+" + numberToText(flags.increase(t)) + "%");
  const std::string kind = kindPicture(e.type);
  for (const char* name : {"mPBInitial", "mPBMedium", "mPBUltimate", "mPBAdd"})
    if (host::Sprite* s = c.getVarSprite(name)) s->setTexture(kind);
}

// The names are written first, so a type armed earlier loses its confirm text. A flag of 0 stops
// there and leaves the consumption nodes alone; a flag of 2 shows only mConsumptionNode2, sets its
// number to x1 and puts the confirm text on the second label.
void EquipSmelt::changeWord(host::PageContainer& c, int flag) {
  for (int t = 1; t <= 3; ++t) pages::setLabel(layer_, c, kTypeLabels[t - 1], pages::str(layer_, kTypeKeys[t - 1]));
  if (flag < 1 || flag > 3) return;
  for (int t = 1; t <= 3; ++t) Common::setNodeVisible(c.getVarNode("mConsumptionNode" + std::to_string(t)), t == flag);
  pages::setLabel(layer_, c, "mConsumptionNum" + std::to_string(flag), "x1");
  pages::setLabel(layer_, c, kTypeLabels[flag - 1], pages::str(layer_, "@equipReformConfirm"));
}

}  // namespace fl::equip

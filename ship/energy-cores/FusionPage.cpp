/*
 * Draws the fusion tab, sends its requests and acts on the answers. The target type and the two
 * material ids live on the host's board, so they can outlast a trip to the choosing pages, and
 * drawing and requests read them from there. A won answer plays an animation, whose end clears the
 * choices and opens the new core's page. A lost one in quick mode starts a timer, and retryTick,
 * which has to be called regularly, sends the next request when it runs out.
 */
#include "ship/energy-cores/FusionPage.h"

#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "UserEnergyCore_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/OutsideNumbers.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "ship/energy-cores/EnergyCorePage.h"
#include "host/ServerDateManager.h"

namespace ship {

namespace ec = UserEnergyCore_pb;

namespace {
// Indexed by slot number less one, so the order must stay target, main, sub to match the panel's
// numbered nodes.
constexpr const char* kSlotKeys[] = {FusionPage::kTargetKey, FusionPage::kMainKey, FusionPage::kSubKey};
constexpr const char* kQuickButton = "mQuickFusionBtn";
constexpr const char* kQuickRunning = "mainScene/u_EnergyCoreFuseBtn03.png";
constexpr const char* kQuickIdle = "mainScene/u_EnergyCoreFuseBtn02.png";
// The retry after a repeated request leaves room for an answer that never came.
constexpr double kRetrySeconds = FusionPage::Fusion_CD_Second + 10;
}  // namespace

// 25 of 100 gives a scale of 1.0225 and "25%". The percent multiplies before it divides: 29 of 100
// is 2900 / 100 = 29, while 0.29 * 100 falls just under 29 in doubles and would floor to 28.
// Rounding down keeps 199 of 200 at "99%".
FusionBar fusionBar(std::int64_t count, std::int64_t maximum) {
  if (maximum <= 0) return {0, "0%"};
  const double part = static_cast<double>(count) / static_cast<double>(maximum);
  const auto percent = fl::toInteger<std::int64_t>(std::floor(static_cast<double>(count) * 100 / static_cast<double>(maximum)));
  return {part * FusionPage::kFullBar, std::to_string(percent.value_or(0)) + "%"};
}

// --- what the frame calls

void FusionPage::resetFigures() {
  mergerCount = 0;
  maxCount = 100;
  costOne = 0;
  fusionType = noneFusion;
}

void FusionPage::declarePresses(fl::Presses& presses) {
  presses_ = &presses;
  presses.numberedUnder(kHolder, "onClick", 1, 3, [this](int slot) { onChooseSkillPage(slot); })
      .under(kHolder, "onFusionBtn", [this] { onFusion(false); })
      .under(kHolder, "onQuickFusionBtn", [this] { onFusion(true); })
      .under(kHolder, "onHelp",
             [this] { fl::pages::showTableHelp(layer_, "EnergyCoreFusionHelp", "@FusionEnergyCoreHelp"); });
}

void FusionPage::create(host::PageContainer& page) {
  panel_ = layer_.host().createContainer(kLayout);
  if (!panel_) return;
  const host::PageContainer::EventHandler own = [this](const std::string& event, host::PageContainer&) {
    if (event == "luaOnAnimationDone") onAnimationDone();
  };
  // Without a declared press table the panel hears only its animation's end and its buttons do
  // nothing, so declarePresses must come before create.
  panel_->registerFunctionHandler(guard_.wrap(presses_ ? presses_->rows(kHolder, own) : own));
  if (host::Node* node = page.getVarNode(kHolder)) {
    node->removeAllChildren();
    node->addChild(panel_->asNode());
  }
}

std::optional<std::int64_t> FusionPage::choice(const char* key) const {
  const host::BlackBoard& board = layer_.host().board();
  if (!board.hasVarible(key)) return std::nullopt;
  const auto id = fl::toInteger<std::int64_t>(board.getVarible(key));
  // A missing key, a value that is no whole number and 0 all mean that nothing is chosen, so
  // callers have a single empty case to test.
  return id && *id != 0 ? id : std::nullopt;
}

void FusionPage::deleteChoices() {
  for (const char* key : kSlotKeys) layer_.host().board().delVarible(key);
}

void FusionPage::requestInfo() {
  const auto target = choice(kTargetKey);
  if (!target) return;
  const auto type = fl::fittingId<std::int32_t>(layer_, "EnergyCorePage", "target type", *target);
  if (!type) return;
  fl::pages::send<ec::OPCoreFusionInfo>(layer_, OP_pb::OPCODE_ENERGYCORE_FUSION_INFO_C, true,
                                        [&](ec::OPCoreFusionInfo& m) { m.set_targettype(*type); });
}

void FusionPage::onInfo(const ec::OPCoreFusionInfoRet& m) {
  if (m.has_mergecount()) mergerCount = m.mergecount();
  if (m.has_maxcount()) maxCount = m.maxcount();
  if (m.has_goldcost1()) costOne = m.goldcost1();
  drawBar();
}

void FusionPage::setQuickPicture(const std::string& file) {
  if (!panel_) return;
  if (host::MenuItemImage* button = panel_->getVarMenuItemImage(kQuickButton)) button->setNormalImage(file);
}

void FusionPage::stopQuickFusion() {
  if (!panel_) return;
  // The retry timer is left alone here; when it runs out, retryTick sees that fusionType is not
  // moreFusion and removes it.
  fusionType = noneFusion;
  setQuickPicture(kQuickIdle);
}

// --- drawing

std::string FusionPage::attributeText(std::optional<std::int64_t> value, const host::EnergyCoreView& core, int k) const {
  const int id = core.attrIds[k];
  if (id == 0) return "";
  // With no value given, a present value of 0 gives way to the initial one: 0 and 120 print
  // "+120". A given value, as from drawPrediction, is printed even when it is 0.
  std::int64_t v = value ? *value : core.getFightAttrValueById(id);
  if (!value && v == 0) v = core.initAttrValues[k];
  return fl::pages::str(layer_, "@FightAttr_" + std::to_string(id)) + "+" + std::to_string(v);
}

void FusionPage::drawSlot(int slot) {
  host::PageContainer& c = *panel_;
  const std::string i = std::to_string(slot);
  const auto id = choice(kSlotKeys[slot - 1]);
  // Slot 1 holds a core type, looked up with true; slots 2 and 3 hold ids of owned cores.
  const auto core = id ? layer_.host().energyCoreServices().energyCore(*id, slot == 1) : std::nullopt;
  if (!core) {
    fl::pages::setVisible(layer_, c, "mPicInfoNode" + i, false);
    fl::pages::setVisible(layer_, c, "mCorePic" + i, false);
    if (host::Node* node = c.getVarNode("mCorePicNode" + i)) node->removeAllChildren();
    return;
  }
  fl::pages::setVisible(layer_, c, "mPicInfoNode" + i, true);
  fl::pages::setLabel(layer_, c, "mCoreName" + i, core->name);
  fl::pages::setLabel(layer_, c, "mFusionCoreLV" + i, std::to_string(core->level));
  std::string nature = attributeText({}, *core, 0);
  if (slot == 1) nature += attributeText({}, *core, 1);
  fl::pages::setLabel(layer_, c, "mFCNature" + i, nature);
  addEffectForEnergyCore(layer_, c, *core, "mCorePicNode" + i, "mCorePic" + i, "mCore" + i, 0.75f);
}

void FusionPage::drawBar() {
  if (!panel_) return;
  const FusionBar bar = fusionBar(mergerCount, maxCount);
  if (host::Sprite* exp = panel_->getVarSprite("mExp")) exp->setScaleX(static_cast<float>(bar.scale));
  fl::pages::setLabel(layer_, *panel_, "mExpNum", bar.percent);
  fl::pages::setLabel(layer_, *panel_, "mBannerNum1", std::to_string(costOne));
}

// Shows what the fusion would yield by overwriting slot 1's level and attributes, so it must run
// after drawSlot(1). With a choice missing it returns, and slot 1 keeps what drawSlot gave it.
void FusionPage::drawPrediction() {
  const auto target = choice(kTargetKey);
  const auto first = choice(kMainKey);
  const auto second = choice(kSubKey);
  if (!target || !first || !second) return;
  host::EnergyCoreServices& cores = layer_.host().energyCoreServices();
  const auto targetView = cores.energyCore(*target, true);
  const auto a = cores.energyCore(*first, false);
  const auto b = cores.energyCore(*second, false);
  if (!targetView || !a || !b) return;
  const int type = targetView->type;
  // The materials' experience is added and scaled by a factor for the target type: 300 and 500 at
  // a factor of 0.5 give 400, from which the level and then both attribute values follow.
  const double exp = static_cast<double>(a->exp + b->exp) * cores.getEnergyCoreFusionWreckById(type);
  const int level = cores.getlevelByCoreIDAndExp(type, exp);
  fl::pages::setLabel(layer_, *panel_, "mFusionCoreLV1", std::to_string(level));
  fl::pages::setLabel(layer_, *panel_, "mFCNature1",
                      attributeText(cores.getFightAttrValueByIndex(type, level, 0), *targetView, 0) +
                          attributeText(cores.getFightAttrValueByIndex(type, level, 1), *targetView, 1));
}

void FusionPage::refreshFusion() {
  if (!panel_) return;
  for (int slot = 1; slot <= 3; ++slot) drawSlot(slot);
  drawBar();
  drawPrediction();
}

// --- presses

void FusionPage::onChooseSkillPage(int slot) {
  // The choices are locked while a fusion is under way: requestFusion reads the board anew on a
  // quick retry, so a changed choice would be spent in place of the confirmed one.
  if (fusionType != noneFusion) return;
  host::EnergyCoreServices& cores = layer_.host().energyCoreServices();
  if (slot == 1) {
    // Tells onExit that the player leaves only to choose, so the choices already made must stay on
    // the board.
    Fusion_choose = true;
    cores.showFusionChoosePage();
    return;
  }
  if (!choice(kTargetKey)) {
    layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@ChooseFusionEnergyCoreText1"));
    return;
  }
  Fusion_choose = true;
  layer_.host().board().setVarible(kChooseTypeKey, slot == 2 ? "1" : "2");
  cores.showEnergyCoreFusionChoosePage();
}

void FusionPage::onFusion(bool quick) {
  auto say = [this](const char* key) { layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, key)); };
  if (!choice(kTargetKey)) return say("@ChooseFusionEnergyCoreText1");
  if (!choice(kMainKey)) return say("@FusionMainCoreWarning");
  if (!choice(kSubKey)) return say("@FusionSubCoreWarning");
  if (!quick) {
    // This resets fusionType to noneFusion, so it has to come before onceFusion is set. It also
    // ends a running quick fusion, which the single button replaces.
    stopQuickFusion();
    fusionType = onceFusion;
    return requestFusion();
  }
  if (fusionType == moreFusion) return stopQuickFusion();
  if (layer_.host().serverData().getUserBasicInfo().goldcoins() < costOne) return say("@BUYNotEnoughRMB");
  if (auto* decision = layer_.module<fl::DecisionPageSmall>())
    decision->show(fl::pages::str(layer_, "@FusionEnergyconFirmFusion"), guard_.wrap([this](bool yes) {
      if (yes) startQuickFusion();
    }));
}

void FusionPage::startQuickFusion() {
  if (!panel_) return;
  // Mode and picture are set before the request, because requestFusion may refuse and call
  // stopQuickFusion, whose reset must come last.
  fusionType = moreFusion;
  setQuickPicture(kQuickRunning);
  requestFusion();
}

void FusionPage::requestFusion() {
  // Checked here as well as in onFusion, since quick retries arrive without a press. With 250 gold
  // and 100 lost per try, the third try finds 50 and stops.
  if (layer_.host().serverData().getUserBasicInfo().goldcoins() < costOne) {
    layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@BUYNotEnoughRMB"));
    stopQuickFusion();
    return;
  }
  // A choice that is gone or does not fit its field is refused: 0 or the
  // end of the range would name another core.
  auto fitting = [this](const char* key, const char* what) -> std::optional<std::int32_t> {
    const auto v = choice(key);
    if (!v) {
      layer_.log(std::string("EnergyCorePage: no ") + what + " is chosen; the fusion is not sent");
      return std::nullopt;
    }
    return fl::fittingId<std::int32_t>(layer_, "EnergyCorePage", what, *v);
  };
  const auto target = fitting(kTargetKey, "target type");
  const auto first = fitting(kMainKey, "first material core");
  const auto second = fitting(kSubKey, "second material core");
  if (!target || !first || !second) {
    stopQuickFusion();
    return;
  }
  fl::pages::ask<ec::OPCoreFusion>(layer_, frame_.answers(), OP_pb::OPCODE_ENERGYCORE_FUSION_S,
                                   OP_pb::OPCODE_ENERGYCORE_FUSION_C, true, [&](ec::OPCoreFusion& m) {
                                     m.set_targettype(*target);
                                     m.set_costcore1id(*first);
                                     m.set_costcore2id(*second);
                                   });
}

// --- answers and time

void FusionPage::recordFusion(const ec::OPCoreFusionRet& m) {
  if (m.status() != -2 && m.has_leftgold()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.leftgold());
}

// Status 0 is a success and -1 a failed fusion; -2 ends quick mode and leaves the bar and the gold
// as they were. Other values only update the bar.
void FusionPage::onFusionAnswer(const ec::OPCoreFusionRet& m) {
  const int status = m.status();
  if (status != -2) {
    // What the answer leaves out stays as it was.
    if (m.has_fusioncount()) mergerCount = m.fusioncount();
    if (m.has_maxcount()) maxCount = m.maxcount();
    drawBar();
  }
  if (status == 0) {
    newCoreId = m.targetcore().id();
    if (panel_) panel_->runAnimation("win");
    touch_.block(layer_);
  } else if (status == -1) {
    // Only quick mode tries again, 3 seconds after the answer; the losing animation is started in
    // either mode.
    if (fusionType == moreFusion) layer_.host().timers().createTimeCalcultor(kRetryTimer, Fusion_CD_Second);
    if (panel_) panel_->runAnimation("lose");
  } else if (status == -2) {
    stopQuickFusion();
  }
}

void FusionPage::onAnimationDone() {
  // newCoreId tells a won animation from a lost one. The choices go before the refresh so that the
  // slots are drawn empty, and the id is reset last because the page call still needs it.
  if (newCoreId) {
    touch_.lift(layer_);
    deleteChoices();
    refreshFusion();
    stopQuickFusion();
    layer_.host().board().setVarible(EnergyCorePage::kFromPageKey, EnergyCorePage::kName);
    layer_.host().energyCoreServices().showEnergyCorePage(*newCoreId, false, false);
    newCoreId.reset();
  }
  if (fusionType != moreFusion) fusionType = noneFusion;
}

void FusionPage::retryTick() {
  host::TimeCalculator& timers = layer_.host().timers();
  if (!timers.hasKey(kRetryTimer) || timers.getTimeLeft(kRetryTimer) > 0) return;
  if (fusionType == moreFusion) {
    // This 13 second wait covers a request that gets no answer. A failure answer sets the timer to
    // 3 seconds again, so a normal round waits 3 seconds and a silent one 13.
    timers.createTimeCalcultor(kRetryTimer, kRetrySeconds);
    requestFusion();
  } else {
    timers.removeTimeCalcultor(kRetryTimer);
  }
}

void FusionPage::onExit() {
  layer_.host().timers().removeTimeCalcultor(kRetryTimer);
  // Choices survive only a trip to a choosing page outside quick mode. Both fields are tested
  // before the lines below reset them.
  if (fusionType == moreFusion || !Fusion_choose) deleteChoices();
  fusionType = noneFusion;
  Fusion_choose = false;
  // Leaving during the success timeline must not leave the screen blocked.
  touch_.lift(layer_);
  newCoreId.reset();
}

}  // namespace ship

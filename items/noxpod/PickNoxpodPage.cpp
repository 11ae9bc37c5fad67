/*
 * Runs the picking activity from the state request to the result page. Entering asks the server
 * for the state, and onState stores the answer and draws it; a press goes through pick, either
 * straight to the server or by way of the cost warning. onPicked hands the fruits and seeds to a
 * result module before that module's cover is shown: at once for ten picks, after an animation for
 * one. freeTimes and coldTime tie the parts together, as they decide the price test, the warning
 * and the countdown that onExecute advances.
 */
#include "items/noxpod/PickNoxpodPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "items/noxpod/PickFruitPopPage.h"
#include "items/noxpod/PickedMultiNoxpod.h"
#include "items/noxpod/PickedOneNoxpod.h"
#include "host/ServerDateManager.h"

namespace items {

namespace pb = PickNoxpod_pb;

namespace {
// onPicked draws an index from 0 to 2 into this array, so those bounds must change with the number
// of entries.
constexpr const char* kPickAnimations[] = {"01", "02", "03"};
constexpr const char* kResting = "00";

fl::CommonPage::Options pageOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = PickNoxpodPage::kLayout;
  return o;
}
}  // namespace

PickNoxpodPage::PickNoxpodPage(fl::FeatureLayer& layer)
    : layer_(layer), page_(fl::CommonPage::create(layer, kName, pageOptions())) {
  // The prices stay text: the labels show them as read, and affords parses them at each press.
  host::VaribleManager& settings = layer.host().settings();
  priceOnce = settings.getSetting("PickFruit_Price_Once");
  priceTen = settings.getSetting("PickFruit_Price_TenTimes");
  for (const char* page : {PickedOneNoxpod::kName, PickedMultiNoxpod::kName, PickFruitPopPage::kName})
    layer.host().registerScriptPage(page);
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      .animationDone([this](host::PageContainer& c) { onAnimationDone(c); });
  page_->answers()
      .on<pb::OPFetchPickInfoRet>(OP_pb::OPCODE_PICK_NOXPOD_INFO_RET_S,
                                  [this](host::PageContainer& c, const pb::OPFetchPickInfoRet& m) { onState(c, m); })
      .on<pb::OPPickFruitRet>(
          OP_pb::OPCODE_PICK_NOXPOD_RET_S,
          [this](host::PageContainer& c, const pb::OPPickFruitRet& m, const pb::OPPickFruit* asked) {
            onPicked(c, m, asked);
          })
      // The gold total after the pick, once, whichever page stands.
      .records([this](const pb::OPPickFruitRet& m) {
        if (m.has_usergoldcoins()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(m.usergoldcoins());
      });
  page_->presses()
      .on("onPick",
          [this] {
            // A free pick skips the gold test here; pick looks at freeTimes again to skip the cost
            // warning as well.
            if (freeTimes <= 0 && !affords(priceOnce)) return layer_.host().messageBox().Msg_Box_Lan("@BUYNotEnoughRMB");
            pick(kPickOnce);
          })
      .on("onPickten",
          [this] {
            if (!affords(priceTen)) return layer_.host().messageBox().Msg_Box_Lan("@BUYNotEnoughRMB");
            pick(kPickTen);
          })
      .on("onHelp", [this] { fl::pages::showTableHelp(layer_, "PickNoxpodHelp"); })
      .on("onCultivate", [this] { fl::pages::postChangePage(layer_, "ExchangeNoxpodPage"); })
      .numbered("onNoxpodPop", 1, 3, [this](int) { showEventPopup(); })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); });
}

// --- life cycle

void PickNoxpodPage::onEnter(host::PageContainer& c) {
  // Taken once, while the bar still has its layout scale. drawState later overwrites that scale,
  // and reading a shortened bar as full would shrink it further at the next drawing.
  if (!fullBarScale)
    if (host::Sprite* bar = c.getVarSprite("mExpBar")) fullBarScale = bar->getScaleX();
  for (const char* name : {"mIntroduction", "mFreeTimes", "mFreeTimesB"}) fl::pages::setLabel(layer_, c, name, "");
  drawFeatured(c);
  requestState();
  host::BlackBoard& board = layer_.host().board();
  for (const char* key : {"CurrFruitPosition", "ChangeFromCabin"}) board.delVarible(key);
}

void PickNoxpodPage::onExit(host::PageContainer&) {
  layer_.host().timers().removeTimeCalcultor(kTimer);
  countdownLabels.clear();
  // A pick animation cut short by leaving must not leave every touch blocked.
  touchBlock_.lift(layer_);
  // With the name empty, an animation end reported after leaving opens no result cover.
  animationName.clear();
}

// Advances the countdown kept in coldTime, which holds the last time counted. Without a timer
// there is nothing to do, which is the case until drawState starts one and again once the
// countdown has granted a free pick.
void PickNoxpodPage::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  if (!timers.hasKey(kTimer)) return;
  double left = timers.getTimeLeft(kTimer);
  // Goes on after at least a full second: from coldTime 10, a left of 9.4 is skipped because 10.4
  // > 10, while 9 passes and becomes the new coldTime.
  if (left + 1 > coldTime) return;
  left = std::max(left, 0.0);
  coldTime = left;
  if (countdownLabels.empty()) return;
  if (left > 0) {
    fl::Common* common = layer_.module<fl::Common>();
    const std::string text =
        fl::pages::langString(layer_, "@TimeLeft", {host::Value(common ? common->second2DateString(left) : "")});
    for (const std::string& name : countdownLabels) fl::pages::setLabel(layer_, c, name, text);
    return;
  }
  // The free pick is granted here without asking for the state again. Removing the timer below
  // keeps this branch from running at the next call.
  freeTimes = 1;
  showFreeTimes(c, 1);
  timers.removeTimeCalcultor(kTimer);
}

// Ends a single pick: touch returns, the result cover opens and the page goes back to rest. The
// first test ignores the end of the resting animation, which would otherwise open the cover a
// second time.
void PickNoxpodPage::onAnimationDone(host::PageContainer& c) {
  if (animationName.empty() || animationName == kResting) return;
  touchBlock_.lift(layer_);
  fl::pages::postShowCover(layer_, PickedOneNoxpod::kName);
  animationName = kResting;
  c.runAnimation(kResting);
}

// --- presses

bool PickNoxpodPage::affords(const std::string& price) {
  const std::optional<double> cost = fl::toNumber(price);
  if (!cost) {
    layer_.log("PickNoxpodPage: price \"" + price + "\" is no number; the pick is refused");
    return false;
  }
  // An exact match is enough: price "100" passes with 100 gold and fails with 99.
  return static_cast<double>(layer_.host().serverData().getUserBasicInfo().goldcoins()) >= *cost;
}

// Sends a pick by one of two routes. A paid one, with the warning switched on, is serialized and
// handed to the warning page with its opcode; the others go out through ask. pickType is stored
// before the split because onPicked falls back on it when an answer comes without its request.
void PickNoxpodPage::pick(int type) {
  pb::OPPickFruit m;
  m.set_typeid_(type);
  std::string bytes;
  m.SerializePartialToString(&bytes);
  pickType = type;
  const bool free = type == kPickOnce && freeTimes > 0;
  host::CostWarningPage& warning = layer_.host().costWarning();
  if (warning.getToggleStatus() && !free) {
    const std::string prompt = type == kPickOnce
                                   ? fl::pages::langString(layer_, "@PickNoxpod1", {host::Value(priceOnce)})
                                   : fl::pages::langString(layer_, "@PickNoxpod2", {host::Value(priceTen)});
    warning.showPage(fl::pages::str(layer_, "@DoConfirm"), prompt, OP_pb::OPCODE_PICK_NOXPOD_C, bytes, true);
    return;
  }
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_PICK_NOXPOD_RET_S, OP_pb::OPCODE_PICK_NOXPOD_C, m, true);
}

void PickNoxpodPage::showEventPopup() {
  if (seedIds.empty() || !beginTime || !endTime) return;
  host::NoxpodServices& noxpods = layer_.host().noxpodServices();
  std::string names;
  for (int seedId : seedIds) {
    const auto row = noxpods.getSeedItemById(seedId);
    // Seeds without a table row are left out of the text; a seed whose fruit is unknown
    // contributes its suffix alone.
    if (!row) continue;
    const auto fruit = noxpods.noxpod(row->fruitId, true);
    if (!names.empty()) names += ", ";
    names += (fruit ? fruit->name : std::string()) + row->nameSuf;
  }
  fl::pages::open<PickFruitPopPage>(
      layer_, {fl::pages::langString(layer_, "@PickFruitPopMsg",
                                     {host::Value(*beginTime), host::Value(*endTime), host::Value(names)})});
}

// --- answers

void PickNoxpodPage::onState(host::PageContainer& c, const pb::OPFetchPickInfoRet& m) {
  // Free times, lucky points and seeds are replaced by each answer, while the two event times and
  // the cold time keep their earlier values when the answer omits them.
  freeTimes = m.freetimes();
  luckyPoint = m.luckypoint();
  seedIds.assign(m.seedid().begin(), m.seedid().end());
  if (m.has_begintime()) beginTime = m.begintime();
  if (m.has_endtime()) endTime = m.endtime();
  if (m.has_coldtime()) coldTime = m.coldtime();
  drawState(c);
}

void PickNoxpodPage::onPicked(host::PageContainer& c, const pb::OPPickFruitRet& m, const pb::OPPickFruit* asked) {
  // The free pick is spent: the next one is tested and confirmed like any
  // paid one. Only a single pick of this visit sent at once while a free one
  // was left can be the free one; one the confirmation sent is paid. The
  // state asked again says what is left. An earlier visit's pick spends
  // nothing here: the entry asked for the state since.
  if (asked && asked->typeid_() == kPickOnce && freeTimes > 0) {
    freeTimes = std::max(freeTimes - 1, 0);
    drawState(c);
    requestState();
  }
  // An answer without fruits shows no result, though the free pick has been settled above by then.
  if (m.fruitid_size() == 0) return;
  // Repeated seed ids are summed and a missing count adds 0: ids 7, 7, 9 with counts 2, 1 give {7:
  // 3, 9: 0}.
  SeedMap seeds;
  for (int i = 0; i < m.seedid_size(); ++i)
    seeds[m.seedid(i)] += i < m.seedcount_size() ? m.seedcount(i) : 0;
  // The pick this answers decides how it shows; one the cost confirmation
  // sent is the last asked for.
  const int type = asked ? asked->typeid_() : pickType;
  if (type == kPickOnce) {
    // The result is set before the animation starts, because the end of the animation opens the
    // cover that shows it.
    if (PickedOneNoxpod* result = layer_.module<PickedOneNoxpod>()) result->set(m.fruitid(0), std::move(seeds));
    // Touch stays blocked until onAnimationDone or onExit lifts it.
    touchBlock_.block(layer_);
    animationName = kPickAnimations[layer_.host().noxpodServices().randomInt(0, 2)];
    fl::pages::setVisible(layer_, c, "mFruitNameNode1", false);
    c.runAnimation(animationName);
  } else if (type == kPickTen) {
    if (PickedMultiNoxpod* result = layer_.module<PickedMultiNoxpod>())
      result->set({m.fruitid().begin(), m.fruitid().end()}, std::move(seeds));
    fl::pages::postShowCover(layer_, PickedMultiNoxpod::kName);
  }
}

// --- drawing

void PickNoxpodPage::requestState() {
  fl::pages::ask<pb::OPFetchPickInfo>(layer_, page_->answers(), OP_pb::OPCODE_PICK_NOXPOD_INFO_RET_S,
                                      OP_pb::OPCODE_PICK_NOXPOD_INFO_C, true,
                                      [](pb::OPFetchPickInfo& m) { m.set_version(1); });
}

// Writes to the labels named in countdownLabels, so it does nothing until drawState has filled
// that list.
void PickNoxpodPage::showFreeTimes(host::PageContainer& c, int n) {
  const std::string text = fl::pages::langString(layer_, "@PickNoxpodFreeTimes", {host::Value(n)});
  for (const std::string& name : countdownLabels) fl::pages::setLabel(layer_, c, name, text);
}

void PickNoxpodPage::drawState(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mIntroduction", fl::pages::str(layer_, "@PickNoxpodDescribe"));
  fl::pages::setLabel(layer_, c, "mExpText", std::to_string(luckyPoint) + "%");
  fl::pages::setLabel(layer_, c, "mGoldOne", priceOnce);
  fl::pages::setLabel(layer_, c, "mGoldTen", priceTen);
  countdownLabels = {"mFreeTimes", "mFreeTimesB"};
  // A countdown starts when no free pick is left and some cold time remains. The labels stay blank
  // until onExecute writes the first time, a second or more later.
  if (freeTimes <= 0 && coldTime > 0) {
    for (const std::string& name : countdownLabels) fl::pages::setLabel(layer_, c, name, "");
    layer_.host().timers().createTimeCalcultor(kTimer, coldTime);
  } else {
    showFreeTimes(c, freeTimes);
  }
  // The bar takes the lucky points as a percentage of its full scale: with a full scale of 0.8, 50
  // points give 0.4. Without a recorded full scale, 1 is used.
  if (host::Sprite* bar = c.getVarSprite("mExpBar"))
    bar->setScaleX(static_cast<float>(luckyPoint / 100.0 * fullBarScale.value_or(1.0f)));
  drawFeatured(c);
}

void PickNoxpodPage::drawFeatured(host::PageContainer& c) {
  host::VaribleManager& settings = layer_.host().settings();
  for (int i = 1; i <= 3; ++i) {
    const std::string k = std::to_string(i);
    if (host::Node* name = c.getVarNode("mFruitNameNode" + k)) name->setVisible(false);
    // An empty setting leaves the picture that is already there.
    const std::string image = settings.getSetting("PickFruit_Special_" + k);
    if (!image.empty()) fl::pages::setSprite(layer_, c, "mFruitChange" + k, image);
  }
}

}  // namespace items
